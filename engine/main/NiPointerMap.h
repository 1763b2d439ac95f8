#pragma once
// Hash map from a pointer to a pointer-sized value (key by address).
#include "engine/main/NiHashMap.h"

class NiPointerMap : public NiHashMap
{
public:
    explicit NiPointerMap(std::uint32_t bucketCount = 37, bool growing = false) : NiHashMap(bucketCount, growing) {}
    ~NiPointerMap() override { ClearAll(); }

protected:
    Word Hash(Word key) const override { return key; }
    bool Equal(Word a, Word b) const override { return a == b; }
};

// Typed view: K* to V (V a pointer or an integer no wider than a pointer).
template <class K, class V> class NiTPointerMap : public NiPointerMap
{
public:
    explicit NiTPointerMap(std::uint32_t bucketCount = 37, bool growing = false) : NiPointerMap(bucketCount, growing) {}

    void SetAt(const K* key, V value) { RawSetAt(HashPointer(key), ToWord(value)); }
    bool GetAt(const K* key, V& value) const
    {
        Word word = 0;
        if (!RawGetAt(HashPointer(key), word))
            return false;
        value = FromWord<V>(word);
        return true;
    }
    bool RemoveAt(const K* key) { return RawRemoveAt(HashPointer(key)); }
    // Adds the entry unless the key is present; true when it was added.
    bool AddUnique(const K* key, V value) { return RawAddUnique(HashPointer(key), ToWord(value)); }
};
