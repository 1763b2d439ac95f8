#pragma once
// Array of counted references to T (a NiRefObject) with holes.
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRefPtrArrayBase.h"

class NiRefObject;

template <class T> class NiRefPtrArray : public NiRefPtrArrayBase
{
public:
    explicit NiRefPtrArray(std::uint32_t capacity = 0, std::uint32_t growBy = 1)
        : NiRefPtrArrayBase(capacity, growBy)
    {
    }

    T* GetAt(std::uint32_t index) const { return FromRaw(RawGetAt(index)); }
    std::uint32_t SetAt(std::uint32_t index, T* value) { return RawSetAt(index, ToRaw(value)); }
    std::uint32_t Add(T* value) { return RawAdd(ToRaw(value)); }
    std::int32_t AddFirstEmpty(T* value) { return RawAddFirstEmpty(ToRaw(value)); }
    // The removed element; the array's reference passes to the returned pointer.
    NiRefPtr<T> RemoveAt(std::uint32_t index)
    {
        T* value = FromRaw(RawRemoveAt(index));
        NiRefPtr<T> result(value);
        if (value)
            Release(ToRaw(value));
        return result;
    }
    // Drops every element's reference; the capacity stays.
    void RemoveAll() { RawRemoveAll(); }

private:
    static void* ToRaw(T* value) { return static_cast<NiRefObject*>(value); }
    static T* FromRaw(void* raw) { return static_cast<T*>(static_cast<NiRefObject*>(raw)); }
};
