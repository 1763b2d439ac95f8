#pragma once
// Recycles the small objects the default shader rebuilds for every changed draw. Objects
// come in blocks (the first block size, then doubling); a taken object is handed back
// once cleared. Blocks go only when every object is back, so nothing taken dangles. T
// has IsPooled() and a Reset() that clears it and its pooled flag (the pool may be its
// friend).
#include <cstdint>
#include <vector>

template <class T> class NiD3DObjectPool
{
public:
    explicit NiD3DObjectPool(std::uint32_t firstBlock) : m_uiFirstBlock(firstBlock), m_uiNextBlock(firstBlock) {}
    ~NiD3DObjectPool() { FreeBlocks(); }
    NiD3DObjectPool(const NiD3DObjectPool&) = delete;
    NiD3DObjectPool& operator=(const NiD3DObjectPool&) = delete;

    T* Take()
    {
        if (m_kFree.empty())
            Grow();
        T* object = m_kFree.back();
        m_kFree.pop_back();
        ++m_uiTaken;
        return object;
    }
    void Give(T* object)
    {
        m_kFree.push_back(object);
        --m_uiTaken;
    }
    // A pooled object is cleared and handed back; any other is deleted.
    void Recycle(T* object)
    {
        if (!object->IsPooled())
        {
            delete object;
            return;
        }
        object->Reset();
        Give(object);
    }
    // False while objects are still out.
    bool FreeBlocks()
    {
        if (m_uiTaken)
            return false;
        for (T* block : m_kBlocks)
            delete[] block;
        m_kBlocks.clear();
        m_kFree.clear();
        m_uiNextBlock = m_uiFirstBlock;
        return true;
    }
    std::uint32_t GetTakenCount() const { return m_uiTaken; }
    std::uint32_t GetFreeCount() const { return static_cast<std::uint32_t>(m_kFree.size()); }

private:
    void Grow()
    {
        T* block = new T[m_uiNextBlock];
        m_kBlocks.push_back(block);
        m_kFree.reserve(m_kFree.size() + m_uiNextBlock);
        for (std::uint32_t i = m_uiNextBlock; i-- > 0;)
            m_kFree.push_back(&block[i]);
        m_uiNextBlock *= 2;
    }

    std::uint32_t m_uiFirstBlock;
    std::uint32_t m_uiNextBlock;
    std::uint32_t m_uiTaken = 0;
    std::vector<T*> m_kBlocks;
    std::vector<T*> m_kFree;
};
