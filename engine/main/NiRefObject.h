#pragma once
// Base of every reference-counted engine object. The count starts at 0; the first
// counted pointer raises it to 1 and the drop that brings it back to 0 deletes the
// object. Counts may change on any thread.
#include <atomic>
#include <cstdint>

class NiRefObject
{
public:
    NiRefObject();
    // A copy is a new object: it never shares the source's count.
    NiRefObject(const NiRefObject&);
    NiRefObject& operator=(const NiRefObject&) { return *this; }
    virtual ~NiRefObject();

    void AddReference();
    // Returns the new count; at 0 the object has been deleted.
    std::uint32_t DropReference();
    std::uint32_t GetRefCount() const { return m_uiRefCount.load(); }

    // Engine objects alive in the process.
    static std::uint32_t GetTotalObjectCount();

private:
    std::atomic<std::uint32_t> m_uiRefCount{0};
    static std::atomic<std::uint32_t> ms_uiObjects;
};
