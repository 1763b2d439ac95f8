/*
 * Links engine objects through nodes borrowed from an allocator, which the list does not own and
 * which must outlive it, since the destructor gives nodes back. In a counted list, adding takes a
 * reference and RemoveAll drops it, while the single-node removals leave the reference to the
 * caller. Null elements are allowed and take a node like others. Positions are bare node pointers,
 * so one becomes invalid once its node is removed.
 */
#include "engine/main/NiPtrListBase.h"

#include "engine/main/NiNodeAllocator.h"
#include "engine/main/NiRefObject.h"

// Laid over a pool node: next, previous, element.
struct NiPtrListBase::ListNode
{
    // The nodes are reinterpreted pool memory, so a pool node must have room for these three
    // pointers.
    ListNode* m_pkNext;
    ListNode* m_pkPrev;
    NiRefObject* m_pkElement;
};

NiPtrListBase::NiPtrListBase(NiNodeAllocator* allocator, bool counted)
    : m_pkAllocator(allocator ? allocator : &NiNodeAllocator::GetDefault()), m_bCounted(counted)
{
}

NiPtrListBase::~NiPtrListBase()
{
    RemoveAll();
}

void NiPtrListBase::RemoveAll()
{
    ListNode* node = m_pkHead;
    // The list is made empty before any reference is dropped, so a destructor run by DropReference
    // that reaches this list finds no half-freed chain.
    m_pkHead = m_pkTail = nullptr;
    m_uiCount = 0;
    while (node)
    {
        // Both fields are read first because the node belongs to the allocator again after
        // GiveNode.
        ListNode* next = node->m_pkNext;
        NiRefObject* element = node->m_pkElement;
        m_pkAllocator->GiveNode(reinterpret_cast<NiNodePool::Node*>(node));
        if (element && m_bCounted)
            element->DropReference();
        node = next;
    }
}

void NiPtrListBase::RawAddHead(NiRefObject* element)
{
    auto* node = reinterpret_cast<ListNode*>(m_pkAllocator->TakeNode());
    node->m_pkElement = element;
    if (element && m_bCounted)
        element->AddReference();
    node->m_pkNext = m_pkHead;
    node->m_pkPrev = nullptr;
    if (m_pkHead)
        m_pkHead->m_pkPrev = node;
    else
        m_pkTail = node;
    m_pkHead = node;
    ++m_uiCount;
}

void NiPtrListBase::RawAddTail(NiRefObject* element)
{
    auto* node = reinterpret_cast<ListNode*>(m_pkAllocator->TakeNode());
    node->m_pkElement = element;
    if (element && m_bCounted)
        element->AddReference();
    node->m_pkPrev = m_pkTail;
    node->m_pkNext = nullptr;
    if (m_pkTail)
        m_pkTail->m_pkNext = node;
    else
        m_pkHead = node;
    m_pkTail = node;
    ++m_uiCount;
}

NiRefObject* NiPtrListBase::RawGetHead() const
{
    // Null means either an empty list or a head node that holds null.
    return m_pkHead ? m_pkHead->m_pkElement : nullptr;
}

NiRefObject* NiPtrListBase::RawGetTail() const
{
    return m_pkTail ? m_pkTail->m_pkElement : nullptr;
}

NiRefObject* NiPtrListBase::RawGetNext(NiListPos& pos)
{
    auto* node = static_cast<ListNode*>(pos);
    if (!node)
        return nullptr;
    // pos has already moved on when the element is returned, so the caller may remove that
    // element's node and continue the walk.
    pos = node->m_pkNext;
    return node->m_pkElement;
}

NiListPos NiPtrListBase::PreviousPos(NiListPos pos)
{
    // The null position past the tail has no predecessor here; a backward walk starts from
    // GetTailPos.
    return pos ? static_cast<ListNode*>(pos)->m_pkPrev : nullptr;
}

NiRefObject* NiPtrListBase::RawGetAt(NiListPos pos)
{
    return pos ? static_cast<ListNode*>(pos)->m_pkElement : nullptr;
}

// Leaves the element's reference alone. For the only node both neighbours are null, so head and
// tail both become null.
void NiPtrListBase::Unlink(ListNode* node)
{
    if (node->m_pkPrev)
        node->m_pkPrev->m_pkNext = node->m_pkNext;
    else
        m_pkHead = node->m_pkNext;
    if (node->m_pkNext)
        node->m_pkNext->m_pkPrev = node->m_pkPrev;
    else
        m_pkTail = node->m_pkPrev;
    --m_uiCount;
    m_pkAllocator->GiveNode(reinterpret_cast<NiNodePool::Node*>(node));
}

bool NiPtrListBase::RawRemove(NiRefObject* element)
{
    for (ListNode* node = m_pkHead; node; node = node->m_pkNext)
    {
        if (node->m_pkElement == element)
        {
            // The search must end here, as the node is no longer the list's to read. Searching for
            // null finds the first node that holds null.
            Unlink(node);
            return true;
        }
    }
    return false;
}

NiRefObject* NiPtrListBase::RawRemovePos(NiListPos& pos)
{
    auto* node = static_cast<ListNode*>(pos);
    if (!node)
        return nullptr;
    NiRefObject* element = node->m_pkElement;
    // The successor is read before Unlink gives the node away.
    pos = node->m_pkNext;
    Unlink(node);
    return element;
}

NiListPos NiPtrListBase::RawFindPos(const NiRefObject* element) const
{
    for (ListNode* node = m_pkHead; node; node = node->m_pkNext)
        if (node->m_pkElement == element)
            return node;
    return nullptr;
}
