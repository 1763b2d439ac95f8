#pragma once
// Base of every reference-counted engine object. The count starts at 0; the first
// counted pointer raises it to 1 and the drop that brings it back to 0 deletes the
// object. Counts change with atomic operations, so references may be taken and
// dropped on any thread. (Compiler atomics keep <atomic> out of this widely included
// header.)
#include <cstdint>

class NiRefObject
{
public:
    NiRefObject();
    // A copy is a new object: it never shares the source's count.
    NiRefObject(const NiRefObject&);
    NiRefObject& operator=(const NiRefObject&) { return *this; }
    virtual ~NiRefObject();

    void AddReference() { __atomic_add_fetch(&m_uiRefCount, 1u, __ATOMIC_RELAXED); }
    // The first reference, taken by the code that has just created the object and not
    // yet handed it on (so no other thread can count it): a plain store, no locked add.
    // An object that already has references is counted as AddReference does.
    void AdoptFirstReference()
    {
        if (GetRefCount() == 0)
            __atomic_store_n(&m_uiRefCount, 1u, __ATOMIC_RELAXED);
        else
            AddReference();
    }
    // Drops one of several references of an object that no other thread can reach (the
    // caller knows every reference it has): a plain store, no locked subtract. The count
    // must stay above 0, so the object is never deleted here.
    void DropKnownReference() { __atomic_store_n(&m_uiRefCount, GetRefCount() - 1, __ATOMIC_RELAXED); }
    // Returns the new count; at 0 the object has been deleted.
    std::uint32_t DropReference();
    std::uint32_t GetRefCount() const { return __atomic_load_n(&m_uiRefCount, __ATOMIC_RELAXED); }

    // Engine objects alive in the process.
    static std::uint32_t GetTotalObjectCount();

private:
    std::uint32_t m_uiRefCount = 0;
};
