#pragma once
// Hash map from a zero-terminated string to a counted reference.
#include "engine/main/NiStringMap.h"

class NiRefObject;

class NiStringRefMap : public NiStringMap
{
public:
    explicit NiStringRefMap(std::uint32_t bucketCount = 37, bool copyKeys = true) : NiStringMap(bucketCount, copyKeys)
    {
    }
    ~NiStringRefMap() override { ClearAll(); }

    void SetAt(const char* key, NiRefObject* value);
    // The value, or null when absent.
    NiRefObject* GetAt(const char* key) const;
    bool RemoveAt(const char* key) { return key && RawRemoveAt(KeyWord(key)); }

protected:
    void SetNode(Node* node, Word key, Word value) override;
    void ClearNode(Node* node) override;
};
