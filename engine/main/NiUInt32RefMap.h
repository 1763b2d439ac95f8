#pragma once
// Hash map from a 32-bit unsigned key to a counted engine object (the map holds one
// reference per value): the camera and light tables keyed by id.
#include "engine/main/NiHashMap.h"
#include "engine/main/NiRefPtr.h"

class NiRefObject;

class NiUInt32RefMap : public NiHashMap
{
public:
    explicit NiUInt32RefMap(std::uint32_t bucketCount) : NiHashMap(bucketCount) {}
    ~NiUInt32RefMap() override { ClearAll(); }

    void SetAt(std::uint32_t key, NiRefObject* value);
    // value takes a reference to the entry's object; untouched when the key is absent.
    bool GetAt(std::uint32_t key, NiRefPtr<NiRefObject>& value) const;
    bool RemoveAt(std::uint32_t key) { return RawRemoveAt(key); }
    // Key and value (not counted) at pos; pos moves on.
    void GetNext(Pos& pos, std::uint32_t& key, NiRefObject*& value) const;

protected:
    Word Hash(Word key) const override { return key; }
    bool Equal(Word a, Word b) const override { return a == b; }
    void SetNode(Node* node, Word key, Word value) override;
    void ClearNode(Node* node) override;
};
