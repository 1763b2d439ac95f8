#pragma once
// Hash map from a zero-terminated string (byte-wise equality) to a pointer-sized value.
// A map that copies its keys may be given temporary strings; one that does not must
// only be given static or longer-lived ones.
#include "engine/main/NiHashMap.h"

class NiStringMap : public NiHashMap
{
public:
    explicit NiStringMap(std::uint32_t bucketCount = 37, bool copyKeys = true)
        : NiHashMap(bucketCount), m_bCopyKeys(copyKeys)
    {
    }
    ~NiStringMap() override { ClearAll(); }

    bool CopiesKeys() const { return m_bCopyKeys; }

protected:
    Word Hash(Word key) const override;
    bool Equal(Word a, Word b) const override;
    void SetNode(Node* node, Word key, Word value) override;
    void ClearNode(Node* node) override;

    static Word KeyWord(const char* key) { return ToWord(key); }

private:
    bool m_bCopyKeys;
};

// Typed view: string to V (V a pointer or an integer no wider than a pointer).
template <class V> class NiTStringMap : public NiStringMap
{
public:
    explicit NiTStringMap(std::uint32_t bucketCount = 37, bool copyKeys = true) : NiStringMap(bucketCount, copyKeys) {}

    void SetAt(const char* key, V value)
    {
        if (key)
            RawSetAt(KeyWord(key), ToWord(value));
    }
    bool GetAt(const char* key, V& value) const
    {
        Word word = 0;
        if (!key || !RawGetAt(KeyWord(key), word))
            return false;
        value = FromWord<V>(word);
        return true;
    }
    bool RemoveAt(const char* key) { return key && RawRemoveAt(KeyWord(key)); }
};
