#pragma once
// The root's objects by the address it handed out: one flat table searched in one or two
// cache lines, as every call that takes a handle checks it here first. The root owns the
// objects; the table only finds them.
#include <cstddef>
#include <cstdint>
#include <vector>

class PathHandle;

class HandleTable
{
public:
    // The object of face, or null.
    PathHandle* find(const void* face) const
    {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t at = start(face);; at = (at + 1) & m_mask)
        {
            const Slot& slot = m_slots[at];
            if (slot.face == face)
                return slot.handle;
            if (!slot.face)
                return nullptr;
        }
    }
    // face's object becomes handle, added or replaced; face is never null.
    void insert(const void* face, PathHandle* handle);
    void erase(const void* face);
    std::size_t size() const { return m_count; }
    // visit(handle) once for each object, in no particular order; the table must not change
    // while it runs.
    template <class Visit> void forEach(Visit&& visit) const
    {
        for (const Slot& slot : m_slots)
            if (slot.face)
                visit(slot.handle);
    }

private:
    struct Slot
    {
        const void* face = nullptr;
        PathHandle* handle = nullptr;
    };
    // The slot a face starts its probe at: the top bits of its address times the golden ratio,
    // which spreads addresses that differ in a few middle bits over the whole table.
    std::size_t start(const void* face) const
    {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(face) * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    std::size_t slotOf(const void* face) const;
    void grow();

    // Open addressing, a power of two at most half full; a null face is a free slot.
    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    // 64 less the table's bits.
    unsigned m_shift = 63;
    std::size_t m_count = 0;
};
