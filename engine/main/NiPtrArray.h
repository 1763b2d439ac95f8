#pragma once
// Array of T pointers with holes; it does not own its elements (see NiRefPtrArray).
#include "engine/main/NiPtrArrayBase.h"

template <class T> class NiPtrArray : public NiPtrArrayBase
{
public:
    explicit NiPtrArray(std::uint32_t capacity = 0, std::uint32_t growBy = 1) : NiPtrArrayBase(capacity, growBy) {}

    T* GetAt(std::uint32_t index) const { return static_cast<T*>(RawGetAt(index)); }
    std::uint32_t SetAt(std::uint32_t index, T* value) { return RawSetAt(index, const_cast<void*>(static_cast<const void*>(value))); }
    std::uint32_t Add(T* value) { return RawAdd(const_cast<void*>(static_cast<const void*>(value))); }
    std::int32_t AddFirstEmpty(T* value) { return RawAddFirstEmpty(const_cast<void*>(static_cast<const void*>(value))); }
    T* RemoveAt(std::uint32_t index) { return static_cast<T*>(RawRemoveAt(index)); }
    void RemoveAll() { RawRemoveAll(); }
};

// The engine's second allocator is the first here.
template <class T> using NiObjectPtrArray = NiPtrArray<T>;
