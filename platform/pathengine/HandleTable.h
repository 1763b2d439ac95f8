#pragma once
// The root's objects by the address it handed out: every call that takes a handle checks it
// here first. The root owns the objects; the table only finds them.
#include "platform/pathengine/AddressTable.h"

class PathHandle;

class HandleTable
{
public:
    // The object of face, or null.
    PathHandle* find(const void* face) const
    {
        PathHandle* const* handle = m_table.find(face);
        return handle ? *handle : nullptr;
    }
    // face's object becomes handle, added or replaced; face is never null.
    void insert(const void* face, PathHandle* handle) { m_table.set(face, handle); }
    void erase(const void* face) { m_table.erase(face); }
    std::size_t size() const { return m_table.size(); }
    // visit(handle) once for each object, in no particular order; the table must not change
    // while it runs.
    template <class Visit> void forEach(Visit&& visit) const { m_table.forEach(visit); }

private:
    AddressTable<PathHandle*, 64> m_table;
};
