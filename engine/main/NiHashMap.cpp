/*
 * Finds entries by reducing the subclass's Hash modulo the bucket count and comparing keys with
 * its Equal along one chain. Lookups, removals and additions share that path, and each addition
 * ends in Insert, which may trigger Grow. A bitmap mirrors which buckets hold nodes, so walks and
 * ClearAll can skip empty ones; code that fills or empties a chain must keep its bit in step.
 * SetNode and ClearNode let a subclass manage what a key or value holds.
 */
#include "engine/main/NiHashMap.h"

#include <bit>

#include "engine/main/NiNodePool.h"

namespace
{
std::uint32_t UsedWords(std::uint32_t buckets)
{
    // Rounds up: 64 buckets need one word, 65 need two.
    return (buckets + 63u) / 64u;
}
} // namespace

// A count of 0 becomes 1, because every lookup divides by the bucket count. The trailing
// parentheses start all chains null and all bits clear.
NiHashMap::NiHashMap(std::uint32_t bucketCount, bool growing)
    : m_ppBuckets(nullptr), m_puiUsed(nullptr), m_uiBuckets(bucketCount ? bucketCount : 1), m_bGrowing(growing)
{
    m_ppBuckets = new Node*[m_uiBuckets]();
    m_puiUsed = new std::uint64_t[UsedWords(m_uiBuckets)]();
}

void NiHashMap::MarkBucket(Word bucket, bool used)
{
    const std::uint64_t bit = std::uint64_t{1} << (bucket % 64u);
    if (used)
        m_puiUsed[bucket / 64u] |= bit;
    else
        m_puiUsed[bucket / 64u] &= ~bit;
}

std::uint32_t NiHashMap::NextUsedBucket(std::uint32_t bucket) const
{
    // GetNext and ClearAll ask for the bucket after the last one, whose word may lie past the
    // bitmap.
    if (bucket >= m_uiBuckets)
        return m_uiBuckets;
    std::uint32_t word = bucket / 64u;
    // Drops the bits below the starting bucket. For bucket 70 this is word 1 with bits 0-5 masked
    // off; if bit 9 is the lowest one left, the answer is 64 + 9 = 73.
    std::uint64_t bits = m_puiUsed[word] & (~std::uint64_t{0} << (bucket % 64u));
    const std::uint32_t words = UsedWords(m_uiBuckets);
    while (!bits)
    {
        if (++word >= words)
            return m_uiBuckets;
        bits = m_puiUsed[word];
    }
    return word * 64u + static_cast<std::uint32_t>(std::countr_zero(bits));
}

std::uint32_t NiHashMap::HashString(const char* key)
{
    // "ab" gives 97, then 97 * 33 + 98 = 3299. Bytes from 0x80 up count as negative, so 0xE9
    // subtracts 23 modulo 2^32. The key must not be null.
    std::uint32_t h = 0;
    for (; *key; ++key)
        h = h * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*key)));
    return h;
}

// Virtual calls here would reach only this class's versions, so a subclass with its own ClearNode
// or GiveNode has to call ClearAll in its destructor. After that, this loop finds empty chains.
NiHashMap::~NiHashMap()
{
    // Nodes left by a subclass that did not clear them go back without clearing.
    for (std::uint32_t b = 0; b < m_uiBuckets; ++b)
    {
        Node* node = m_ppBuckets[b];
        while (node)
        {
            Node* next = node->m_pkNext;
            NiNodePool::Get().Give(reinterpret_cast<NiNodePool::Node*>(node));
            node = next;
        }
    }
    delete[] m_ppBuckets;
    delete[] m_puiUsed;
}

void NiHashMap::SetNode(Node* node, Word key, Word value)
{
    node->m_uKey = key;
    node->m_uValue = value;
}

void NiHashMap::ClearNode(Node*) {}

NiHashMap::Node* NiHashMap::TakeNode()
{
    return reinterpret_cast<Node*>(NiNodePool::Get().Take());
}

void NiHashMap::GiveNode(Node* node)
{
    NiNodePool::Get().Give(reinterpret_cast<NiNodePool::Node*>(node));
}

void NiHashMap::RawSetAt(Word key, Word value)
{
    const Word bucket = Hash(key) % m_uiBuckets;
    for (Node* node = m_ppBuckets[bucket]; node; node = node->m_pkNext)
    {
        if (Equal(node->m_uKey, key))
        {
            // Set the new entry aside before clearing the old one: the old value may
            // hold the only reference to the new.
            Node fresh{};
            SetNode(&fresh, key, value);
            ClearNode(node);
            // Only key and value are replaced: the node keeps its link and place in the chain, and
            // the count stays the same.
            node->m_uKey = fresh.m_uKey;
            node->m_uValue = fresh.m_uValue;
            return;
        }
    }
    Insert(bucket, key, value);
}

bool NiHashMap::RawAddUnique(Word key, Word value)
{
    const Word bucket = Hash(key) % m_uiBuckets;
    for (const Node* node = m_ppBuckets[bucket]; node; node = node->m_pkNext)
        if (Equal(node->m_uKey, key))
            return false;
    Insert(bucket, key, value);
    return true;
}

NiHashMap::Node* NiHashMap::Insert(Word bucket, Word key, Word value)
{
    Node* node = TakeNode();
    SetNode(node, key, value);
    // SetNode leaves the link alone, so it is set here.
    node->m_pkNext = m_ppBuckets[bucket];
    m_ppBuckets[bucket] = node;
    MarkBucket(bucket, true);
    ++m_uiCount;
    // With 10 buckets the 21st entry triggers growth, to 2 * 21 + 1 = 43 buckets. Grow relinks the
    // same nodes, so node stays valid, but bucket is stale afterwards.
    if (m_bGrowing && m_uiCount > 2 * m_uiBuckets)
        Grow();
    return node;
}

bool NiHashMap::RawGetAt(Word key, Word& value) const
{
    const Word bucket = Hash(key) % m_uiBuckets;
    for (const Node* node = m_ppBuckets[bucket]; node; node = node->m_pkNext)
    {
        if (Equal(node->m_uKey, key))
        {
            value = node->m_uValue;
            return true;
        }
    }
    return false;
}

bool NiHashMap::RawRemoveAt(Word key)
{
    const Word bucket = Hash(key) % m_uiBuckets;
    // Walks the links rather than the nodes, so removing the chain's first node needs no special
    // case.
    for (Node** link = &m_ppBuckets[bucket]; *link; link = &(*link)->m_pkNext)
    {
        Node* node = *link;
        if (Equal(node->m_uKey, key))
        {
            *link = node->m_pkNext;
            if (!m_ppBuckets[bucket])
                MarkBucket(bucket, false);
            ClearNode(node);
            GiveNode(node);
            --m_uiCount;
            return true;
        }
    }
    return false;
}

void NiHashMap::RemoveAll()
{
    ClearAll();
}

void NiHashMap::ClearAll()
{
    for (std::uint32_t b = NextUsedBucket(0); b < m_uiBuckets; b = NextUsedBucket(b + 1))
    {
        Node* node = m_ppBuckets[b];
        // The chain is detached before its nodes are cleared, so the table no longer points at
        // nodes going back to the pool.
        m_ppBuckets[b] = nullptr;
        MarkBucket(b, false);
        while (node)
        {
            Node* next = node->m_pkNext;
            ClearNode(node);
            GiveNode(node);
            node = next;
        }
    }
    m_uiCount = 0;
}

NiHashMap::Pos NiHashMap::GetFirstPos() const
{
    // Empty maps with many buckets are walked every frame.
    if (m_uiCount == 0)
        return nullptr;
    const std::uint32_t b = NextUsedBucket(0);
    return b < m_uiBuckets ? m_ppBuckets[b] : nullptr;
}

// On return pos already names the following node, so the entry just delivered may be removed, but
// not the one at pos. Growth during a walk reorders the chains and can skip or repeat entries.
void NiHashMap::GetNext(Pos& pos, Word& key, Word& value) const
{
    const Node* node = static_cast<const Node*>(pos);
    if (!node)
        return;
    key = node->m_uKey;
    value = node->m_uValue;
    if (node->m_pkNext)
    {
        pos = node->m_pkNext;
        return;
    }
    // The bucket is found again from the key, so a stored key's hash must not change while it is
    // in the map.
    const auto b = NextUsedBucket(static_cast<std::uint32_t>(Hash(node->m_uKey) % m_uiBuckets + 1));
    pos = b < m_uiBuckets ? m_ppBuckets[b] : nullptr;
}

void NiHashMap::Grow()
{
    const std::uint32_t buckets = 2 * m_uiCount + 1;
    Node** table = new Node*[buckets]();
    auto* used = new std::uint64_t[UsedWords(buckets)]();
    for (std::uint32_t b = 0; b < m_uiBuckets; ++b)
    {
        Node* node = m_ppBuckets[b];
        while (node)
        {
            Node* next = node->m_pkNext;
            const Word target = Hash(node->m_uKey) % buckets;
            node->m_pkNext = table[target];
            table[target] = node;
            used[target / 64u] |= std::uint64_t{1} << (target % 64u);
            node = next;
        }
    }
    delete[] m_ppBuckets;
    delete[] m_puiUsed;
    m_ppBuckets = table;
    m_puiUsed = used;
    m_uiBuckets = buckets;
}
