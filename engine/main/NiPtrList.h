#pragma once
// Doubly linked list of counted references to T (a NiRefObject); iteration goes from
// head to tail through positions.
#include "engine/main/NiPtrListBase.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

template <class T> class NiPtrList : public NiPtrListBase
{
public:
    explicit NiPtrList(NiNodeAllocator* allocator = nullptr) : NiPtrListBase(allocator) {}

    void AddHead(T* element) { RawAddHead(element); }
    void AddTail(T* element) { RawAddTail(element); }
    T* GetHead() const { return static_cast<T*>(RawGetHead()); }
    T* GetTail() const { return static_cast<T*>(RawGetTail()); }
    // The element at pos; pos moves on to the next node (null past the tail).
    static T* GetNext(NiListPos& pos) { return static_cast<T*>(RawGetNext(pos)); }
    static T* GetAt(NiListPos pos) { return static_cast<T*>(RawGetAt(pos)); }
    NiListPos FindPos(const T* element) const { return RawFindPos(element); }

    // Unlinks the first node holding element and returns the element (which the list
    // no longer holds), or, when no node holds it, the element itself unchanged.
    NiRefPtr<T> Remove(T* element)
    {
        NiRefPtr<T> result(element);
        if (RawRemove(element) && element)
            element->DropReference();
        return result;
    }
    // The element at pos; pos moves to the next node.
    NiRefPtr<T> RemovePos(NiListPos& pos)
    {
        T* element = static_cast<T*>(RawRemovePos(pos));
        NiRefPtr<T> result(element);
        if (element)
            element->DropReference();
        return result;
    }
};
