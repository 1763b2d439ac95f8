#pragma once
// Hash map from a 32-bit unsigned key (an object or sequence id) to a plain value; the
// bucket is the key modulo the bucket count, so a walk meets ids bucket by bucket.
#include "engine/main/NiHashMap.h"

class NiUInt32Map : public NiHashMap
{
public:
    explicit NiUInt32Map(std::uint32_t bucketCount) : NiHashMap(bucketCount) {}
    ~NiUInt32Map() override { ClearAll(); }

protected:
    Word Hash(Word key) const override { return key; }
    bool Equal(Word a, Word b) const override { return a == b; }
};

// Typed view: 32-bit key to V (a pointer, not owned, or an integer no wider than a pointer).
template <class V> class NiTUInt32Map : public NiUInt32Map
{
public:
    explicit NiTUInt32Map(std::uint32_t bucketCount) : NiUInt32Map(bucketCount) {}

    void SetAt(std::uint32_t key, V value) { RawSetAt(key, ToWord(value)); }
    // value is left as it was when the key is absent.
    bool GetAt(std::uint32_t key, V& value) const
    {
        Word word = 0;
        if (!RawGetAt(key, word))
            return false;
        value = FromWord<V>(word);
        return true;
    }
    bool RemoveAt(std::uint32_t key) { return RawRemoveAt(key); }
    // Key and value at pos; pos moves on, so the caller may remove the key it got.
    void GetNext(Pos& pos, std::uint32_t& key, V& value) const
    {
        Word rawKey = 0, rawValue = 0;
        NiHashMap::GetNext(pos, rawKey, rawValue);
        key = static_cast<std::uint32_t>(rawKey);
        value = FromWord<V>(rawValue);
    }
};
