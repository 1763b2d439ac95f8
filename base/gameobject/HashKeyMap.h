#pragma once
// The hash map keyed by HashKey that holds the typed variables of game objects and other
// per-key tables. A key's hash is its own value and its bucket that value modulo the
// (prime) bucket count; a lookup that misses yields end(), and indexing a missing key
// inserts a default value.
//
// Variable lookups are the hottest path of the simulation and walk many objects in a row,
// so the map is laid out for the cache where a node-based map chases pointers. An empty
// map is one null pointer. A small map is one cache-line-aligned block: a byte of level,
// seven one-byte bucket heads and the first eight entries, linked by slot numbers, so a
// lookup in it usually reads one cache line. Entries never move once made: references
// to them stay valid across inserts and growth until the entry itself is erased.
// Iteration visits entries in slot order (the order they were made, an erased entry's
// slot being reused by a later insert).
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "base/gameobject/HashKey.h"

namespace hashkeymap_detail
{
// The bucket counts a map grows through, each prime and about twice the one before, and
// the multiplier of each for FastMod.
inline constexpr uint32 kLevels = 30;
extern const uint32 kBucketCounts[kLevels];
extern const uint64 kModMultipliers[kLevels];

// a mod d for any 32-bit a and d, through a multiplier fixed per d: two multiplications
// where a division would take tens of cycles.
inline uint32 FastMod(uint32 a, uint64 multiplier, uint32 d)
{
    const uint64 low = multiplier * a;
    return static_cast<uint32>((static_cast<unsigned __int128>(low) * d) >> 64);
}

// Blocks aligned to a cache line, the small ones packed in slabs of their size.
inline constexpr std::size_t kLineBytes = 64;
void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes) noexcept;
[[noreturn]] void ThrowMissingKey();
// Counts every entry that left a map (erased, cleared, replaced by an assignment): a pointer
// kept to an entry is still good while this count is unchanged.
inline uint64 g_uEntriesRemoved = 0;
[[noreturn]] void ThrowTooLarge();
} // namespace hashkeymap_detail

template <class T> class HashKeyMap
{
public:
    using key_type = HashKey;
    using mapped_type = T;
    using value_type = std::pair<const HashKey, T>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;

private:
    static constexpr uint32 kNoSlot = 0xFFFFFFFFu;
    static constexpr uint32 kFreeSlot = 0xFFFFFFFEu;
    static constexpr uint8 kNoInlineSlot = 0xFF;
    // The first run of slots and the bucket heads kept beside it; run k >= 1 of the later
    // ones holds kFirstSlots << k slots, so the slots double at every growth.
    static constexpr uint32 kFirstSlots = 8;
    static constexpr uint32 kFirstBuckets = 7;
    static constexpr uint32 kMaxRuns = 29;

    struct Node
    {
        Node() {}
        ~Node() {}
        // The next slot of the bucket, kNoSlot at its end; kFreeSlot on a slot without
        // an entry.
        uint32 m_uNext;
        union
        {
            value_type m_Value;
            uint32 m_uNextFree;
        };
    };

    // The block: the level byte and (at level 0) the inline bucket heads, the first run,
    // then the bookkeeping that lookups don't read while the map is small.
    struct Table
    {
        uint8 m_uLevel; // the bucket count's place in the series
        uint8 m_uBuckets[kFirstBuckets];
    };
    struct Cold
    {
        uint32 m_uSize;
        uint32 m_uUsed;     // slots handed out so far, in order
        uint32 m_uFree;     // the first free slot, or kNoSlot
        uint32* m_pBuckets; // from level 1
        Node** m_ppRuns;    // null until the first run is full
    };

    static_assert(alignof(Node) <= hashkeymap_detail::kLineBytes);
    static constexpr std::size_t RoundUp(std::size_t bytes, std::size_t to)
    {
        return (bytes + to - 1) / to * to;
    }
    static constexpr std::size_t kFirstRun = RoundUp(sizeof(Table), alignof(Node));
    static constexpr std::size_t kCold = RoundUp(kFirstRun + kFirstSlots * sizeof(Node), alignof(Cold));
    static constexpr std::size_t kTableBytes = kCold + sizeof(Cold);

    static Cold* ColdOf(Table* table)
    {
        return reinterpret_cast<Cold*>(reinterpret_cast<char*>(table) + kCold);
    }
    static const Cold* ColdOf(const Table* table)
    {
        return reinterpret_cast<const Cold*>(reinterpret_cast<const char*>(table) + kCold);
    }
    static uint32 BucketCount(const Table* table)
    {
        return hashkeymap_detail::kBucketCounts[table->m_uLevel];
    }
    static uint32 Bucket(const Table* table, HashKey key)
    {
        if (table->m_uLevel == 0)
            return key.GetKey() % kFirstBuckets;
        return hashkeymap_detail::FastMod(key.GetKey(), hashkeymap_detail::kModMultipliers[table->m_uLevel],
                                          BucketCount(table));
    }
    static uint32 BucketHead(const Table* table, uint32 bucket)
    {
        if (table->m_uLevel == 0)
        {
            const uint8 slot = table->m_uBuckets[bucket];
            return slot == kNoInlineSlot ? kNoSlot : slot;
        }
        return ColdOf(table)->m_pBuckets[bucket];
    }
    // At level 0 every slot in use is below kFirstSlots (growth comes first), so it fits
    // the byte.
    static void SetBucketHead(Table* table, uint32 bucket, uint32 slot)
    {
        if (table->m_uLevel == 0)
            table->m_uBuckets[bucket] = slot == kNoSlot ? kNoInlineSlot : static_cast<uint8>(slot);
        else
            ColdOf(table)->m_pBuckets[bucket] = slot;
    }

    static uint32 RunOf(uint32 slot)
    {
        return static_cast<uint32>(std::bit_width((slot / kFirstSlots) + 1)) - 1;
    }
    static uint32 RunStart(uint32 run) { return kFirstSlots * ((1u << run) - 1); }
    static std::size_t RunBytes(uint32 run) { return std::size_t(kFirstSlots << run) * sizeof(Node); }

    static Node* SlotAt(const Table* table, uint32 slot)
    {
        if (slot < kFirstSlots) [[likely]]
            return reinterpret_cast<Node*>(reinterpret_cast<char*>(const_cast<Table*>(table)) + kFirstRun) +
                   slot;
        const uint32 run = RunOf(slot);
        return ColdOf(table)->m_ppRuns[run] + (slot - RunStart(run));
    }

    template <bool Const> class Iter
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = HashKeyMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iter() = default;
        template <bool C = Const, class = std::enable_if_t<C>>
        Iter(const Iter<false>& other)
            : m_pNode(other.m_pNode), m_pTable(other.m_pTable), m_uSlot(other.m_uSlot)
        {
        }

        reference operator*() const { return m_pNode->m_Value; }
        pointer operator->() const { return &m_pNode->m_Value; }
        Iter& operator++()
        {
            Settle(m_uSlot + 1);
            return *this;
        }
        Iter operator++(int)
        {
            Iter before = *this;
            ++*this;
            return before;
        }
        template <bool C> bool operator==(const Iter<C>& other) const { return m_pNode == other.m_pNode; }

    private:
        friend class HashKeyMap;
        template <bool> friend class Iter;

        Iter(Node* node, Table* table, uint32 slot) : m_pNode(node), m_pTable(table), m_uSlot(slot) {}

        // Moves to the first entry at or after slot, or to the end.
        void Settle(uint32 slot)
        {
            for (; m_pTable && slot < ColdOf(m_pTable)->m_uUsed; ++slot)
            {
                Node* node = SlotAt(m_pTable, slot);
                if (node->m_uNext != kFreeSlot)
                {
                    m_pNode = node;
                    m_uSlot = slot;
                    return;
                }
            }
            m_pNode = nullptr;
            m_uSlot = kNoSlot;
        }

        Node* m_pNode = nullptr;
        Table* m_pTable = nullptr;
        uint32 m_uSlot = kNoSlot;
    };

public:
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    HashKeyMap() noexcept = default;
    HashKeyMap(const HashKeyMap& other)
    {
        // A map without holes is copied as it is laid out, which is what inserting its
        // entries in order makes, without a bucket walk per entry.
        const Table* source = other.m_pTable;
        if (source && ColdOf(source)->m_uFree == kNoSlot)
        {
            try
            {
                Clone(source);
            }
            catch (...)
            {
                clear();
                throw;
            }
            return;
        }
        for (const value_type& entry : other)
        {
            uint32 slot;
            Insert(entry.first, slot, entry.second);
        }
    }
    HashKeyMap(HashKeyMap&& other) noexcept : m_pTable(std::exchange(other.m_pTable, nullptr)) {}
    HashKeyMap& operator=(const HashKeyMap& other)
    {
        if (this != &other)
        {
            HashKeyMap copy(other);
            swap(copy);
        }
        return *this;
    }
    HashKeyMap& operator=(HashKeyMap&& other) noexcept
    {
        if (this != &other)
        {
            clear();
            m_pTable = std::exchange(other.m_pTable, nullptr);
        }
        return *this;
    }
    ~HashKeyMap() { clear(); }

    void swap(HashKeyMap& other) noexcept
    {
        // The entries change maps: a pointer kept for one map's key no longer belongs to it.
        std::swap(m_pTable, other.m_pTable);
        ++hashkeymap_detail::g_uEntriesRemoved;
    }

    // --- lookup ---------------------------------------------------------------------------
    iterator find(HashKey key)
    {
        uint32 slot = kNoSlot;
        Node* node = Lookup(key, slot);
        return iterator(node, m_pTable, slot);
    }
    const_iterator find(HashKey key) const
    {
        uint32 slot = kNoSlot;
        Node* node = Lookup(key, slot);
        return const_iterator(node, m_pTable, slot);
    }
    bool contains(HashKey key) const
    {
        uint32 slot;
        return Lookup(key, slot) != nullptr;
    }
    size_type count(HashKey key) const { return contains(key) ? 1 : 0; }

    T& at(HashKey key)
    {
        uint32 slot;
        Node* node = Lookup(key, slot);
        if (!node)
            hashkeymap_detail::ThrowMissingKey();
        return node->m_Value.second;
    }
    const T& at(HashKey key) const { return const_cast<HashKeyMap*>(this)->at(key); }

    T& operator[](HashKey key)
    {
        uint32 slot;
        if (Node* node = Lookup(key, slot))
            return node->m_Value.second;
        return Insert(key, slot)->m_Value.second;
    }

    // --- insertion (an existing entry is kept as it is) ------------------------------------
    template <class... Args> std::pair<iterator, bool> try_emplace(HashKey key, Args&&... args)
    {
        uint32 slot;
        if (Node* node = Lookup(key, slot))
            return {iterator(node, m_pTable, slot), false};
        Node* node = Insert(key, slot, std::forward<Args>(args)...);
        return {iterator(node, m_pTable, slot), true};
    }
    template <class V> std::pair<iterator, bool> emplace(HashKey key, V&& value)
    {
        return try_emplace(key, std::forward<V>(value));
    }
    std::pair<iterator, bool> insert(const value_type& entry)
    {
        return try_emplace(entry.first, entry.second);
    }

    // --- removal --------------------------------------------------------------------------
    size_type erase(HashKey key)
    {
        Table* table = m_pTable;
        if (!table)
            return 0;
        const uint32 bucket = Bucket(table, key);
        Node* previous = nullptr;
        for (uint32 slot = BucketHead(table, bucket); slot != kNoSlot;)
        {
            Node* node = SlotAt(table, slot);
            if (node->m_Value.first == key)
            {
                if (previous)
                    previous->m_uNext = node->m_uNext;
                else
                    SetBucketHead(table, bucket, node->m_uNext);
                node->m_Value.~value_type();
                Free(table, node, slot);
                --ColdOf(table)->m_uSize;
                ++hashkeymap_detail::g_uEntriesRemoved;
                return 1;
            }
            previous = node;
            slot = node->m_uNext;
        }
        return 0;
    }
    iterator erase(const_iterator position)
    {
        iterator next(position.m_pNode, m_pTable, position.m_uSlot);
        ++next;
        erase(position->first);
        return next;
    }

    void clear() noexcept
    {
        Table* table = std::exchange(m_pTable, nullptr);
        if (!table)
            return;
        ++hashkeymap_detail::g_uEntriesRemoved;
        Cold* cold = ColdOf(table);
        for (uint32 slot = 0; slot < cold->m_uUsed; ++slot)
        {
            Node* node = SlotAt(table, slot);
            if (node->m_uNext != kFreeSlot)
                node->m_Value.~value_type();
        }
        if (cold->m_ppRuns)
        {
            for (uint32 run = 1; run < kMaxRuns && cold->m_ppRuns[run]; ++run)
                hashkeymap_detail::FreeBlock(cold->m_ppRuns[run], RunBytes(run));
            hashkeymap_detail::FreeBlock(cold->m_ppRuns, kMaxRuns * sizeof(Node*));
        }
        if (table->m_uLevel > 0)
            hashkeymap_detail::FreeBlock(cold->m_pBuckets, BucketCount(table) * sizeof(uint32));
        hashkeymap_detail::FreeBlock(table, kTableBytes);
    }

    // --- iteration and shape --------------------------------------------------------------
    iterator begin()
    {
        iterator it(nullptr, m_pTable, kNoSlot);
        it.Settle(0);
        return it;
    }
    iterator end() { return iterator(); }
    const_iterator begin() const
    {
        const_iterator it(nullptr, m_pTable, kNoSlot);
        it.Settle(0);
        return it;
    }
    const_iterator end() const { return const_iterator(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    size_type size() const { return m_pTable ? ColdOf(m_pTable)->m_uSize : 0; }
    bool empty() const { return size() == 0; }
    // One bucket while the map has never held an entry.
    size_type bucket_count() const { return m_pTable ? BucketCount(m_pTable) : 1; }
    size_type bucket(HashKey key) const { return m_pTable ? Bucket(m_pTable, key) : 0; }

private:
    Node* Lookup(HashKey key, uint32& slot) const
    {
        const Table* table = m_pTable;
        if (!table)
            return nullptr;
        for (slot = BucketHead(table, Bucket(table, key)); slot != kNoSlot;)
        {
            Node* node = SlotAt(table, slot);
            if (node->m_Value.first == key)
                return node;
            slot = node->m_uNext;
        }
        return nullptr;
    }

    // A new entry for a key the map doesn't hold, its value made from args; its slot
    // number in slot.
    template <class... Args> Node* Insert(HashKey key, uint32& slot, Args&&... args)
    {
        Table* table = m_pTable;
        if (!table)
            table = m_pTable = NewTable();
        else if (ColdOf(table)->m_uSize >= BucketCount(table))
            Grow(table);
        slot = TakeSlot(table);
        Node* node = SlotAt(table, slot);
        try
        {
            ::new (static_cast<void*>(&node->m_Value))
                value_type(std::piecewise_construct, std::forward_as_tuple(key),
                           std::forward_as_tuple(std::forward<Args>(args)...));
        }
        catch (...)
        {
            Free(table, node, slot);
            throw;
        }
        const uint32 bucket = Bucket(table, key);
        node->m_uNext = BucketHead(table, bucket);
        SetBucketHead(table, bucket, slot);
        ++ColdOf(table)->m_uSize;
        return node;
    }

    // The blocks and bucket heads of source, each entry copied into the same slot. Every
    // slot starts free, so that a copy that throws leaves a map clear() can take down.
    void Clone(const Table* source)
    {
        const Cold* from = ColdOf(source);
        // A small map of plain values is its one block.
        if constexpr (std::is_trivially_copyable_v<HashKey> && std::is_trivially_copyable_v<T>)
        {
            if (source->m_uLevel == 0 && !from->m_ppRuns)
            {
                void* block = hashkeymap_detail::AllocateBlock(kTableBytes);
                std::memcpy(block, static_cast<const void*>(source), kTableBytes);
                m_pTable = static_cast<Table*>(block);
                return;
            }
        }
        Table* table = m_pTable = NewTable();
        Cold* cold = ColdOf(table);
        if (from->m_ppRuns)
        {
            cold->m_ppRuns = static_cast<Node**>(hashkeymap_detail::AllocateBlock(kMaxRuns * sizeof(Node*)));
            for (uint32 i = 0; i < kMaxRuns; ++i)
                cold->m_ppRuns[i] = nullptr;
            for (uint32 run = 1; run < kMaxRuns && from->m_ppRuns[run]; ++run)
                cold->m_ppRuns[run] = static_cast<Node*>(hashkeymap_detail::AllocateBlock(RunBytes(run)));
        }
        for (uint32 slot = 0; slot < from->m_uUsed; ++slot)
            SlotAt(table, slot)->m_uNext = kFreeSlot;
        cold->m_uUsed = from->m_uUsed;
        if (source->m_uLevel > 0)
        {
            const uint32 count = BucketCount(source);
            cold->m_pBuckets = static_cast<uint32*>(hashkeymap_detail::AllocateBlock(count * sizeof(uint32)));
            std::memcpy(cold->m_pBuckets, from->m_pBuckets, count * sizeof(uint32));
            table->m_uLevel = source->m_uLevel;
        }
        else
            std::memcpy(table->m_uBuckets, source->m_uBuckets, kFirstBuckets);
        for (uint32 slot = 0; slot < from->m_uUsed; ++slot)
        {
            const Node* node = SlotAt(source, slot);
            Node* copy = SlotAt(table, slot);
            ::new (static_cast<void*>(&copy->m_Value)) value_type(node->m_Value);
            copy->m_uNext = node->m_uNext;
            ++cold->m_uSize;
        }
    }

    static void Free(Table* table, Node* node, uint32 slot) noexcept
    {
        Cold* cold = ColdOf(table);
        node->m_uNext = kFreeSlot;
        node->m_uNextFree = cold->m_uFree;
        cold->m_uFree = slot;
    }

    static uint32 TakeSlot(Table* table)
    {
        Cold* cold = ColdOf(table);
        if (cold->m_uFree != kNoSlot)
        {
            const uint32 slot = cold->m_uFree;
            cold->m_uFree = SlotAt(table, slot)->m_uNextFree;
            return slot;
        }
        const uint32 slot = cold->m_uUsed;
        if (slot >= kFirstSlots && slot == RunStart(RunOf(slot)))
        {
            // The slots so far are full: a run as large as all of them together.
            const uint32 run = RunOf(slot);
            if (run >= kMaxRuns)
                hashkeymap_detail::ThrowTooLarge();
            if (table->m_uLevel == 0)
                Grow(table);
            if (!cold->m_ppRuns)
            {
                cold->m_ppRuns =
                    static_cast<Node**>(hashkeymap_detail::AllocateBlock(kMaxRuns * sizeof(Node*)));
                for (uint32 i = 0; i < kMaxRuns; ++i)
                    cold->m_ppRuns[i] = nullptr;
            }
            cold->m_ppRuns[run] = static_cast<Node*>(hashkeymap_detail::AllocateBlock(RunBytes(run)));
        }
        SlotAt(table, slot)->m_uNext = kFreeSlot;
        ++cold->m_uUsed;
        return slot;
    }

    static Table* NewTable()
    {
        void* block = hashkeymap_detail::AllocateBlock(kTableBytes);
        Table* table = ::new (block) Table{};
        table->m_uLevel = 0;
        for (uint32 i = 0; i < kFirstBuckets; ++i)
            table->m_uBuckets[i] = kNoInlineSlot;
        ::new (ColdOf(table)) Cold{0, 0, kNoSlot, nullptr, nullptr};
        return table;
    }

    // About twice the buckets, outside the block; the entries stay where they are.
    static void Grow(Table* table)
    {
        const uint32 level = table->m_uLevel + 1u;
        if (level >= hashkeymap_detail::kLevels)
            hashkeymap_detail::ThrowTooLarge();
        const uint32 count = hashkeymap_detail::kBucketCounts[level];
        uint32* buckets = static_cast<uint32*>(hashkeymap_detail::AllocateBlock(count * sizeof(uint32)));
        for (uint32 i = 0; i < count; ++i)
            buckets[i] = kNoSlot;
        Cold* cold = ColdOf(table);
        if (table->m_uLevel > 0)
            hashkeymap_detail::FreeBlock(cold->m_pBuckets, BucketCount(table) * sizeof(uint32));
        cold->m_pBuckets = buckets;
        table->m_uLevel = static_cast<uint8>(level);
        for (uint32 slot = 0; slot < cold->m_uUsed; ++slot)
        {
            Node* node = SlotAt(table, slot);
            if (node->m_uNext == kFreeSlot)
                continue;
            uint32& head = buckets[Bucket(table, node->m_Value.first)];
            node->m_uNext = head;
            head = slot;
        }
    }

    Table* m_pTable = nullptr;
};
