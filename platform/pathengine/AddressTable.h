#pragma once
// Values by an object's address in one open-addressed array (linear probing, a power of two
// at most half full, a null key a free slot): a look-up reads one or two cache lines and a
// table allocates nothing but its growth, where a node map allocated one node per entry.
// Removal moves the entries after a hole back where their probes may start, so no markers of
// removed entries are needed. The order of the slots means nothing to the callers.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class Value, std::size_t kLeastSlots> class AddressTable
{
public:
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    // key's value, or null.
    const Value* find(const void* key) const
    {
        if (m_count == 0 || !key)
            return nullptr;
        const Slot& slot = m_slots[slotOf(key)];
        return slot.key ? &slot.value : nullptr;
    }
    // key's value becomes value, added or replaced; key is never null.
    void set(const void* key, Value value)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        Slot& slot = m_slots[slotOf(key)];
        if (!slot.key)
        {
            slot.key = key;
            ++m_count;
        }
        slot.value = value;
    }
    // False when key is not in.
    bool erase(const void* key)
    {
        if (m_count == 0 || !key)
            return false;
        std::size_t hole = slotOf(key);
        if (!m_slots[hole].key)
            return false;
        for (std::size_t at = (hole + 1) & m_mask; m_slots[at].key; at = (at + 1) & m_mask)
        {
            const std::size_t from = start(m_slots[at].key);
            const bool between = hole <= at ? (hole < from && from <= at) : (hole < from || from <= at);
            if (between)
                continue;
            m_slots[hole] = m_slots[at];
            hole = at;
        }
        m_slots[hole] = Slot();
        --m_count;
        return true;
    }
    void clear()
    {
        if (m_count == 0)
            return;
        std::fill(m_slots.begin(), m_slots.end(), Slot());
        m_count = 0;
    }
    // visit(value) once for each entry; the table must not change while it runs.
    template <class Visit> void forEach(Visit&& visit) const
    {
        for (const Slot& slot : m_slots)
            if (slot.key)
                visit(slot.value);
    }

private:
    struct Slot
    {
        const void* key = nullptr;
        Value value{};
    };
    // Fibonacci hashing: an address's low bits are alignment and its high bits the same for
    // all, so the top bits of its product with the golden ratio pick the slot.
    std::size_t start(const void* key) const
    {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    std::size_t slotOf(const void* key) const
    {
        std::size_t at = start(key);
        while (m_slots[at].key && m_slots[at].key != key)
            at = (at + 1) & m_mask;
        return at;
    }
    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(kLeastSlots, m_slots.size() * 2));
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        m_shift = 64 - static_cast<unsigned>(std::countr_zero(m_slots.size()));
        for (const Slot& slot : old)
            if (slot.key)
                m_slots[slotOf(slot.key)] = slot;
    }

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    unsigned m_shift = 63; // 64 less the table's bits
    std::size_t m_count = 0;
};
