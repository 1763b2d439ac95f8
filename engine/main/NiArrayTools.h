#pragma once
// The new[] arrays engine objects own: compare and replace them.
#include <algorithm>
#include <cstdint>

// Both absent, or both present with count equal entries.
template <class T> bool NiSameArrays(const T* a, const T* b, std::uint64_t count)
{
    if (!a || !b)
        return !a && !b;
    return std::equal(a, a + count, b);
}

// slot takes array; the old array is freed unless it is the new one.
template <class T> void NiReplaceArray(T*& slot, T* array)
{
    if (slot != array)
        delete[] slot;
    slot = array;
}

// A new[] copy of count entries, or null for an absent array or count 0.
template <class T> T* NiCopyArray(const T* array, std::uint64_t count)
{
    if (!array || count == 0)
        return nullptr;
    T* copy = new T[count];
    std::copy(array, array + count, copy);
    return copy;
}
