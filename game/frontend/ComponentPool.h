#pragma once
// A pool of GUI components that an item grid hands out again at every fill rather than making
// new ones: blocks of a hundred, made in place when the pool needs them and kept until the pool
// goes. Rewind makes every object free again without destroying any; what the objects hold
// (parents, children, controllers) is the caller's to clear when it takes one.
#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class ComponentPool
{
public:
    static constexpr std::size_t kBlockSize = 100;
    // Room for this many blocks is made at once, so that growing never moves the block list.
    static constexpr std::size_t kReservedBlocks = 1000;

    // The first block waits for the first Allocate: many pools are made with their window
    // at start and never filled in a run that does not open it.
    ComponentPool() { m_blocks.reserve(kReservedBlocks); }
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;
    ~ComponentPool() { DeletePictureArrays(); }

    // The next free object; a new block when every one made so far is handed out.
    T* Allocate()
    {
        if (m_blocks.empty())
            AddBlock();
        if (m_uNext >= kBlockSize)
        {
            ++m_uBlock;
            m_uNext = 0;
            if (m_uBlock >= m_blocks.size())
                AddBlock();
        }
        return &m_blocks[m_uBlock][m_uNext++];
    }
    void Rewind()
    {
        m_uBlock = 0;
        m_uNext = 0;
    }
    // Destroys every block with its objects; the pool is empty until the next Allocate.
    void DeletePictureArrays()
    {
        m_blocks.clear();
        m_uBlock = 0;
        m_uNext = 0;
    }
    std::size_t GetBlockCount() const { return m_blocks.size(); }
    // Objects handed out since the last rewind.
    std::size_t GetAllocatedCount() const { return m_blocks.empty() ? 0 : m_uBlock * kBlockSize + m_uNext; }
    // Visits every object made so far, free or not.
    template <class Visit>
    void ForEach(Visit visit)
    {
        for (auto& block : m_blocks)
            for (std::size_t i = 0; i < kBlockSize; ++i)
                visit(block[i]);
    }

private:
    void AddBlock() { m_blocks.push_back(std::make_unique<T[]>(kBlockSize)); }

    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_uBlock = 0;
    std::size_t m_uNext = 0;
};
