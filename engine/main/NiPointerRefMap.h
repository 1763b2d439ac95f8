#pragma once
// Hash map from a pointer to a counted reference (the map holds one per value).
#include "engine/main/NiHashMap.h"

class NiRefObject;

class NiPointerRefMap : public NiHashMap
{
public:
    explicit NiPointerRefMap(std::uint32_t bucketCount = 37, bool growing = false) : NiHashMap(bucketCount, growing)
    {
    }
    ~NiPointerRefMap() override { ClearAll(); }

    void SetAt(const void* key, NiRefObject* value);
    NiRefObject* GetAt(const void* key) const;
    bool RemoveAt(const void* key) { return RawRemoveAt(HashPointer(key)); }

protected:
    Word Hash(Word key) const override { return key; }
    bool Equal(Word a, Word b) const override { return a == b; }
    void SetNode(Node* node, Word key, Word value) override;
    void ClearNode(Node* node) override;
};
