#pragma once
// A best-fit heap for a few long-lived objects, carved from regions of whole 64 KiB
// units of virtual memory that are never given back. Every block has an 8-byte header
// (distance back to the previous block's header, payload size with the in-use bit);
// each region starts and ends with an empty in-use header, so merging free neighbours
// never runs past a region.
//
// Free blocks are kept in three places: the designated block (the latest split
// remainder or merged block, tried first), a size-ordered tree of blocks of 68 bytes
// or more (equal sizes share a node in a ring) searched for the best fit, and a list of
// smaller blocks that comes back into use only by merging with a neighbour.
#include <cstddef>
#include <cstdint>

class MemoryHeap
{
public:
    static constexpr std::uint32_t kRegionUnit = 65536;
    static constexpr std::uint32_t kHeaderSize = 8;
    static constexpr std::uint32_t kMinPayload = 20;
    static constexpr std::uint32_t kTreeMinPayload = 68;
    // A block is split only when the rest makes a block of its own.
    static constexpr std::uint32_t kSplitSlack = 28;

    MemoryHeap() = default;
    MemoryHeap(const MemoryHeap&) = delete;
    MemoryHeap& operator=(const MemoryHeap&) = delete;

    // The payload address of a block of at least size bytes, or null when no region
    // could be reserved.
    static void* Allocate(std::size_t size, MemoryHeap& heap) noexcept;
    // Null is ignored.
    static void Free(void* p, MemoryHeap& heap) noexcept;

    // Bytes reserved from the operating system.
    std::size_t RegionBytes() const noexcept { return m_regionBytes; }
    // The block tried first by the next allocation, or null.
    const void* DesignatedBlock() const noexcept;
    // The payload size of the block at a payload address, free or in use.
    static std::uint32_t PayloadSize(const void* payload) noexcept;
    static bool InUse(const void* payload) noexcept;

private:
    struct Header;
    struct ListNode;
    struct TreeNode;

    template <class T> static T* NodeOf(Header* block) noexcept;
    Header* NewRegion(std::uint32_t payload) noexcept;
    // Files a free block in the list or the tree by its payload.
    void Keep(Header* block) noexcept;
    // Takes a free block out of the designated slot, the list or the tree.
    void Take(Header* block) noexcept;
    void ListInsert(Header* block) noexcept;
    void ListRemove(Header* block) noexcept;
    void TreeInsert(Header* block) noexcept;
    void TreeRemove(TreeNode* node) noexcept;
    TreeNode* TreeBestFit(std::uint32_t payload) const noexcept;
    void RotateUp(TreeNode* node) noexcept;
    void ReplaceChild(TreeNode* parent, TreeNode* from, TreeNode* to) noexcept;

    Header* m_designated = nullptr;
    TreeNode* m_root = nullptr;
    ListNode* m_small = nullptr;
    std::size_t m_regionBytes = 0;
};
