#pragma once
// Chained hash map with pointer-sized keys and values; its nodes (next, key, value)
// come from the node pool. The variants differ only in the operations below. A walk
// visits the buckets in index order and each chain from its front.
#include <cstdint>

class NiHashMap
{
public:
    using Word = std::uintptr_t;
    // An iteration position: a node, or null past the end.
    using Pos = void*;

    // growing: the map rehashes to about twice its element count when chains get
    // long (for maps that may hold very many elements and are never walked in order).
    NiHashMap(std::uint32_t bucketCount, bool growing = false);
    virtual ~NiHashMap();
    NiHashMap(const NiHashMap&) = delete;
    NiHashMap& operator=(const NiHashMap&) = delete;

    // Pointer keys: the address; string keys: h = h * 33 + c over the signed characters
    // in 32-bit arithmetic, starting at 0.
    static Word HashPointer(const void* key) { return reinterpret_cast<Word>(key); }
    static std::uint32_t HashString(const char* key);

    // Values of the typed maps travel as words: pointers (object or function) by
    // address, integers by value.
    template <class V> struct WordCast
    {
        static Word To(V value) { return static_cast<Word>(value); }
        static V From(Word word) { return static_cast<V>(word); }
    };
    template <class P> struct WordCast<P*>
    {
        static Word To(P* value) { return reinterpret_cast<Word>(value); }
        static P* From(Word word) { return reinterpret_cast<P*>(word); }
    };
    template <class V> static Word ToWord(V value) { return WordCast<V>::To(value); }
    template <class V> static V FromWord(Word word) { return WordCast<V>::From(word); }

    std::uint32_t GetCount() const { return m_uiCount; }
    std::uint32_t GetBucketCount() const { return m_uiBuckets; }

    // Clears and gives back every node (the buckets stay).
    void RemoveAll();

    Pos GetFirstPos() const;
    // Key and value at pos; pos moves to the next node.
    void GetNext(Pos& pos, Word& key, Word& value) const;

protected:
    struct Node
    {
        Node* m_pkNext;
        Word m_uKey;
        Word m_uValue;
    };

    // Hash of key (the bucket is it modulo the bucket count).
    virtual Word Hash(Word key) const = 0;
    virtual bool Equal(Word a, Word b) const = 0;
    virtual void SetNode(Node* node, Word key, Word value);
    virtual void ClearNode(Node* node);
    virtual Node* TakeNode();
    virtual void GiveNode(Node* node);

    // Replaces the value of an equal key, else adds a node at the chain's front.
    void RawSetAt(Word key, Word value);
    bool RawGetAt(Word key, Word& value) const;
    // Adds the entry unless an equal key is present; true when it was added.
    bool RawAddUnique(Word key, Word value);
    bool RawRemoveAt(Word key);

    // Subclass destructors call this while their ClearNode is still theirs.
    void ClearAll();

private:
    Node* Insert(Word bucket, Word key, Word value);
    void Grow();
    // The first non-empty bucket at or after bucket, or m_uiBuckets.
    std::uint32_t NextUsedBucket(std::uint32_t bucket) const;
    void MarkBucket(Word bucket, bool used);

    Node** m_ppBuckets;
    // One bit per bucket, set while it holds a node: large maps with few entries are walked
    // every frame, and the walk skips 64 empty buckets at a time.
    std::uint64_t* m_puiUsed;
    std::uint32_t m_uiBuckets;
    std::uint32_t m_uiCount = 0;
    bool m_bGrowing;
};
