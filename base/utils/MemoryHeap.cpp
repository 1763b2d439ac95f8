/*
 * Serves a request from the designated block, the tree or a fresh region, tried in that order, and
 * makes the unused rest the new designated block. Release merges a block with its free neighbours
 * at once, so two free blocks never lie side by side and one step each way finds all there is to
 * merge. Payload size decides where a free block is filed, so a block must be taken out before its
 * size changes. Nothing here locks: calls on one heap must not overlap.
 */
#include "base/utils/MemoryHeap.h"

#include <sys/mman.h>

#include <algorithm>

// Sits right before each payload. Next follows the size and Prev follows the distance, so both
// fields must be right before either walk is made.
struct MemoryHeap::Header
{
    // Distance back to the previous header in bytes: 32 bits keep the header at 8 bytes
    // on any pointer size.
    std::uint32_t prevDistance;
    // Payloads are multiples of 8, which leaves the low bits free for flags: 104 in use is stored
    // as 105.
    std::uint32_t sizeAndFlags;

    static constexpr std::uint32_t kInUse = 1;
    static constexpr std::uint32_t kFlagMask = 3;

    std::uint32_t Payload() const { return sizeAndFlags & ~kFlagMask; }
    bool InUse() const { return (sizeAndFlags & kInUse) != 0; }
    void Set(std::uint32_t payload, bool inUse) { sizeAndFlags = payload | (inUse ? kInUse : 0); }
    void* Data() { return this + 1; }
    Header* Next() { return reinterpret_cast<Header*>(reinterpret_cast<char*>(this + 1) + Payload()); }
    Header* Prev() { return reinterpret_cast<Header*>(reinterpret_cast<char*>(this) - prevDistance); }
    static Header* Of(const void* payload)
    {
        return const_cast<Header*>(static_cast<const Header*>(payload) - 1);
    }
};

// Free blocks under 68 bytes: a doubly linked list through their payload.
struct MemoryHeap::ListNode
{
    ListNode* next;
    ListNode* prev;
};

// Free blocks of 68 bytes or more: a treap ordered by payload (priorities from the
// address keep it balanced without randomness); blocks of a size already in the tree
// hang in the ring of that size's node.
struct MemoryHeap::TreeNode
{
    TreeNode* left;
    TreeNode* right;
    TreeNode* parent;
    TreeNode* ringNext;
    TreeNode* ringPrev;
    std::uint32_t priority;
    std::uint32_t inTree; // 0: only a ring member

    std::uint32_t Payload() const { return Header::Of(this)->Payload(); }
};

// The node overlays the payload, so its fields hold only while the block is free; the owner's data
// overwrites them.
template <class T> T* MemoryHeap::NodeOf(Header* block) noexcept
{
    return static_cast<T*>(block->Data());
}

namespace
{
constexpr std::uint32_t kRoundTo = 8;
constexpr std::uint32_t kRegionOverhead = 3 * MemoryHeap::kHeaderSize;
// Largest request whose region size still fits 32 bits.
constexpr std::size_t kMaxRequest = 0xFFFF0000u - kRegionOverhead;
} // namespace

const void* MemoryHeap::DesignatedBlock() const noexcept
{
    return m_designated ? m_designated->Data() : nullptr;
}

std::uint32_t MemoryHeap::PayloadSize(const void* payload) noexcept
{
    return Header::Of(payload)->Payload();
}

bool MemoryHeap::InUse(const void* payload) noexcept
{
    return Header::Of(payload)->InUse();
}

void* MemoryHeap::Allocate(std::size_t size, MemoryHeap& heap) noexcept
{
    if (size > kMaxRequest)
        return nullptr;
    // Raised to the minimum, then rounded up to 8: 1 becomes 24, 100 becomes 104.
    const auto n = static_cast<std::uint32_t>((std::max<std::size_t>(size, kMinPayload) + kRoundTo - 1) &
                                              ~std::size_t{kRoundTo - 1});

    Header* block = nullptr;
    // The designated block is taken whenever it is large enough, even if the tree holds a closer
    // fit.
    if (heap.m_designated && heap.m_designated->Payload() >= n)
    {
        block = heap.m_designated;
        heap.m_designated = nullptr;
    }
    else if (TreeNode* node = heap.TreeBestFit(n))
    {
        // Prefer a ring member: taking it leaves the tree as it is.
        if (node->ringNext != node)
            node = node->ringNext;
        heap.TreeRemove(node);
        block = Header::Of(node);
    }
    else
    {
        block = heap.NewRegion(n);
        if (!block)
            return nullptr;
    }

    const std::uint32_t payload = block->Payload();
    // Payloads step by 8, so a split needs at least 32 spare bytes: 8 for the rest's header and 24
    // for its payload. A request for 100 bytes from a 65512-byte block leaves 65512 - 104 - 8 =
    // 65400.
    if (payload >= n + kSplitSlack)
    {
        block->Set(n, false);
        Header* rest = block->Next();
        rest->prevDistance = kHeaderSize + n;
        rest->Set(payload - n - kHeaderSize, false);
        rest->Next()->prevDistance = kHeaderSize + rest->Payload();
        // Still set only when it was too small for this request; it is filed to make room for the
        // new rest.
        if (heap.m_designated)
            heap.Keep(heap.m_designated);
        heap.m_designated = rest;
    }
    block->Set(block->Payload(), true);
    return block->Data();
}

void MemoryHeap::Free(void* p, MemoryHeap& heap) noexcept
{
    if (!p)
        return;
    Header* block = Header::Of(p);
    block->Set(block->Payload(), false);

    Header* next = block->Next();
    if (!next->InUse())
    {
        // Take looks the block up by its size, so it comes before the sizes are joined.
        heap.Take(next);
        block->Set(block->Payload() + kHeaderSize + next->Payload(), false);
        block->Next()->prevDistance = kHeaderSize + block->Payload();
    }
    Header* prev = block->Prev();
    if (!prev->InUse())
    {
        heap.Take(prev);
        prev->Set(prev->Payload() + kHeaderSize + block->Payload(), false);
        prev->Next()->prevDistance = kHeaderSize + prev->Payload();
        block = prev;
    }
    // Null if the designated block was one of the merged neighbours, since Take cleared it.
    if (heap.m_designated)
        heap.Keep(heap.m_designated);
    heap.m_designated = block;
}

MemoryHeap::Header* MemoryHeap::NewRegion(std::uint32_t payload) noexcept
{
    // Payload plus overhead, rounded up to whole units: 104 + 24 gives one unit of 65536 bytes and
    // a free block of 65512.
    const std::size_t bytes =
        (std::size_t{payload} + kRegionOverhead + kRegionUnit - 1) / kRegionUnit * kRegionUnit;
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    m_regionBytes += bytes;

    static_assert(sizeof(Header) == kHeaderSize);
    auto* start = static_cast<Header*>(memory);
    start->prevDistance = 0;
    start->Set(0, true);
    Header* block = start->Next();
    block->prevDistance = kHeaderSize;
    block->Set(static_cast<std::uint32_t>(bytes - kRegionOverhead), false);
    Header* end = block->Next();
    end->prevDistance = kHeaderSize + block->Payload();
    end->Set(0, true);
    return block;
}

void MemoryHeap::Keep(Header* block) noexcept
{
    if (block->Payload() < kTreeMinPayload)
        ListInsert(block);
    else
        TreeInsert(block);
}

void MemoryHeap::Take(Header* block) noexcept
{
    if (block == m_designated)
        m_designated = nullptr;
    else if (block->Payload() < kTreeMinPayload)
        ListRemove(block);
    else
        TreeRemove(NodeOf<TreeNode>(block));
}

void MemoryHeap::ListInsert(Header* block) noexcept
{
    auto* node = NodeOf<ListNode>(block);
    node->prev = nullptr;
    node->next = m_small;
    if (m_small)
        m_small->prev = node;
    m_small = node;
}

void MemoryHeap::ListRemove(Header* block) noexcept
{
    auto* node = NodeOf<ListNode>(block);
    if (node->prev)
        node->prev->next = node->next;
    else
        m_small = node->next;
    if (node->next)
        node->next->prev = node->prev;
}

// Each node that fits is smaller than the fitting one before it, so the last one kept is the best.
// With 72, 104 and 200 in the tree, a request for 96 gives 104.
MemoryHeap::TreeNode* MemoryHeap::TreeBestFit(std::uint32_t payload) const noexcept
{
    TreeNode* best = nullptr;
    for (TreeNode* node = m_root; node;)
    {
        if (node->Payload() >= payload)
        {
            best = node;
            node = node->left;
        }
        else
        {
            node = node->right;
        }
    }
    return best;
}

void MemoryHeap::TreeInsert(Header* block) noexcept
{
    auto* node = NodeOf<TreeNode>(block);
    const std::uint32_t payload = block->Payload();
    TreeNode* parent = nullptr;
    TreeNode** link = &m_root;
    while (*link)
    {
        parent = *link;
        if (parent->Payload() == payload)
        {
            // Only the ring fields are set: the tree links and the priority stay unwritten and
            // must not be read while inTree is 0.
            node->inTree = 0;
            node->ringNext = parent->ringNext;
            node->ringPrev = parent;
            parent->ringNext->ringPrev = node;
            parent->ringNext = node;
            return;
        }
        link = payload < parent->Payload() ? &parent->left : &parent->right;
    }
    node->left = nullptr;
    node->right = nullptr;
    node->parent = parent;
    node->ringNext = node;
    node->ringPrev = node;
    node->inTree = 1;
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    node->priority = static_cast<std::uint32_t>((address * 0x9E3779B97F4A7C15ull) >> 32);
    *link = node;
    // Rotations lift the node until its parent's priority is no lower; they keep the size order.
    while (node->parent && node->parent->priority < node->priority)
        RotateUp(node);
}

void MemoryHeap::TreeRemove(TreeNode* node) noexcept
{
    if (node->ringNext != node)
    {
        node->ringPrev->ringNext = node->ringNext;
        node->ringNext->ringPrev = node->ringPrev;
        if (!node->inTree)
            return;
        // A ring member takes the node's place in the tree.
        TreeNode* heir = node->ringNext;
        // The heir takes over the priority too, so the order of priorities above and below it
        // stays intact.
        heir->left = node->left;
        heir->right = node->right;
        heir->parent = node->parent;
        heir->priority = node->priority;
        heir->inTree = 1;
        if (heir->left)
            heir->left->parent = heir;
        if (heir->right)
            heir->right->parent = heir;
        ReplaceChild(heir->parent, node, heir);
        return;
    }
    // The child of higher priority goes up, so the priority order holds among the others while the
    // node sinks to a place with at most one child.
    while (node->left && node->right)
        RotateUp(node->left->priority > node->right->priority ? node->left : node->right);
    TreeNode* child = node->left ? node->left : node->right;
    if (child)
        child->parent = node->parent;
    ReplaceChild(node->parent, node, child);
}

// Changes only the downward link; callers set the parent of the new child themselves. A null
// parent means that from was the root.
void MemoryHeap::ReplaceChild(TreeNode* parent, TreeNode* from, TreeNode* to) noexcept
{
    if (!parent)
        m_root = to;
    else if (parent->left == from)
        parent->left = to;
    else
        parent->right = to;
}

// The node must have a parent. Its inner subtree, whose sizes lie between the two, changes over to
// the parent.
void MemoryHeap::RotateUp(TreeNode* node) noexcept
{
    TreeNode* parent = node->parent;
    TreeNode* grand = parent->parent;
    if (parent->left == node)
    {
        parent->left = node->right;
        if (node->right)
            node->right->parent = parent;
        node->right = parent;
    }
    else
    {
        parent->right = node->left;
        if (node->left)
            node->left->parent = parent;
        node->left = parent;
    }
    parent->parent = node;
    node->parent = grand;
    ReplaceChild(grand, parent, node);
}
