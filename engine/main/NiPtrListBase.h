#pragma once
// The untyped core of NiPtrList and NiPlainPtrList: a doubly linked list of engine objects,
// its nodes (next, previous, element) taken from a node allocator. A counted list holds a
// reference per node; a plain one only points.
#include <cstdint>

class NiNodeAllocator;
class NiRefObject;

// An iteration position: a node of the list, or null past the end.
using NiListPos = void*;

class NiPtrListBase
{
public:
    explicit NiPtrListBase(NiNodeAllocator* allocator = nullptr, bool counted = true);
    virtual ~NiPtrListBase();
    NiPtrListBase(const NiPtrListBase&) = delete;
    NiPtrListBase& operator=(const NiPtrListBase&) = delete;

    std::uint32_t GetSize() const { return m_uiCount; }
    bool IsEmpty() const { return m_uiCount == 0; }
    NiListPos GetHeadPos() const { return m_pkHead; }
    NiListPos GetTailPos() const { return m_pkTail; }
    // The node before pos (null before the head).
    static NiListPos PreviousPos(NiListPos pos);
    // Gives every node back, dropping the elements' references when counted.
    void RemoveAll();

protected:
    void RawAddHead(NiRefObject* element);
    void RawAddTail(NiRefObject* element);
    NiRefObject* RawGetHead() const;
    NiRefObject* RawGetTail() const;
    // The element at pos; pos moves to the next node.
    static NiRefObject* RawGetNext(NiListPos& pos);
    static NiRefObject* RawGetAt(NiListPos pos);
    // Unlinks the first node holding element; true when there was one. The reference
    // the node held (when counted) passes to the caller.
    bool RawRemove(NiRefObject* element);
    // The element at pos (its reference the caller's), pos moved to the next node.
    NiRefObject* RawRemovePos(NiListPos& pos);
    NiListPos RawFindPos(const NiRefObject* element) const;

private:
    struct ListNode;
    void Unlink(ListNode* node);

    NiNodeAllocator* m_pkAllocator;
    ListNode* m_pkHead = nullptr;
    ListNode* m_pkTail = nullptr;
    std::uint32_t m_uiCount = 0;
    bool m_bCounted;
};
