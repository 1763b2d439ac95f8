#pragma once
// Doubly linked list of plain pointers to engine objects: the list never keeps an element
// alive, so its owner must take elements out before they go away.
#include "engine/main/NiPtrListBase.h"

template <class T> class NiPlainPtrList : public NiPtrListBase
{
public:
    explicit NiPlainPtrList(NiNodeAllocator* allocator = nullptr) : NiPtrListBase(allocator, false) {}

    void AddHead(T* element) { RawAddHead(element); }
    void AddTail(T* element) { RawAddTail(element); }
    T* GetHead() const { return static_cast<T*>(RawGetHead()); }
    T* GetTail() const { return static_cast<T*>(RawGetTail()); }
    // The element at pos; pos moves on to the next node (null past the tail).
    static T* GetNext(NiListPos& pos) { return static_cast<T*>(RawGetNext(pos)); }
    static T* GetAt(NiListPos pos) { return static_cast<T*>(RawGetAt(pos)); }
    NiListPos FindPos(const T* element) const { return RawFindPos(element); }
    bool Contains(const T* element) const { return RawFindPos(element) != nullptr; }
    // Unlinks the first node holding element; false when none did.
    bool Remove(T* element) { return RawRemove(element); }
    // The element at pos; pos moves to the next node.
    T* RemovePos(NiListPos& pos) { return static_cast<T*>(RawRemovePos(pos)); }
    T* RemoveHead()
    {
        NiListPos pos = GetHeadPos();
        return RemovePos(pos);
    }
};
