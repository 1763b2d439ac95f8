#pragma once
// Free list of three-pointer nodes shared by every engine list and map. Empty, it
// allocates a block (2048 nodes unless the pool is made with another size): the first
// links the block into the chain of blocks, the others go onto the free list. Taking and
// giving back are locked.
#include <cstddef>
#include <cstdint>

class NiCriticalSection;

class NiNodePool
{
public:
    struct Node
    {
        void* m_apWords[3];
    };
    static constexpr std::uint32_t kBlockNodes = 2048;

    explicit NiNodePool(std::uint32_t blockNodes = kBlockNodes);
    ~NiNodePool();
    NiNodePool(const NiNodePool&) = delete;
    NiNodePool& operator=(const NiNodePool&) = delete;

    // A node with all three words cleared.
    Node* Take();
    void Give(Node* node);
    // Frees every block and empties the free list, but only when no node is out:
    // freeing nodes still in a container would leave it pointing at freed memory.
    // True when the blocks were freed.
    bool FreeAll();

    std::uint32_t GetBlockCount() const { return m_uiBlocks; }
    std::size_t GetNodesOut() const { return m_uiNodesOut; }

    // The process-wide pool.
    static NiNodePool& Get();

private:
    Node* m_pkFree = nullptr;
    Node* m_pkBlocks = nullptr;
    std::uint32_t m_uiBlocks = 0;
    std::size_t m_uiNodesOut = 0;
    std::uint32_t m_uiBlockNodes;
    NiCriticalSection* m_pkLock;
};
