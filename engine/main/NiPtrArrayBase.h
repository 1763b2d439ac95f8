#pragma once
// The untyped core of NiPtrArray: pointers with holes. The end index is one past the
// highest slot filled since the last shrink (loops run to it and skip nulls); the used
// count is the number of non-null entries. Subclasses may hold references on entries.
#include <cstdint>

class NiPtrArrayBase
{
public:
    NiPtrArrayBase(std::uint32_t capacity, std::uint32_t growBy);
    virtual ~NiPtrArrayBase();
    NiPtrArrayBase(const NiPtrArrayBase&) = delete;
    NiPtrArrayBase& operator=(const NiPtrArrayBase&) = delete;

    std::uint32_t GetCapacity() const { return m_uiCapacity; }
    std::uint32_t GetEndIndex() const { return m_uiEnd; }
    std::uint32_t GetUsedCount() const { return m_uiUsed; }
    std::uint32_t GetGrowBy() const { return m_uiGrowBy; }
    void SetGrowBy(std::uint32_t growBy) { m_uiGrowBy = growBy ? growBy : 1; }

    // Storage of this many slots or more cannot be had: bad allocation.
    static constexpr std::uint32_t kCapacityLimit = 1u << 30;

    // Reallocates to capacity n; entries at or beyond n are released first.
    void SetSize(std::uint32_t n);
    // Moves the non-null entries to the front in their order and cuts the storage to them.
    void Compact();

protected:
    void* RawGetAt(std::uint32_t index) const { return index < m_uiCapacity ? m_ppData[index] : nullptr; }
    // Ignored at or beyond the capacity; answers the index either way.
    std::uint32_t RawSetAt(std::uint32_t index, void* value);
    std::uint32_t RawAdd(void* value);
    // -1 for null; else the first hole below the end index, or appended.
    std::int32_t RawAddFirstEmpty(void* value);
    // The element (its reference now the caller's), or null at or beyond the end index.
    void* RawRemoveAt(std::uint32_t index);
    void RawRemoveAll();

    // Called when a value enters or leaves the array.
    virtual void Retain(void*) {}
    virtual void Release(void*) {}

    // Subclass destructors call this, while their Release is still theirs.
    void ReleaseAllBackwards();

private:
    void** m_ppData = nullptr;
    std::uint32_t m_uiCapacity = 0;
    std::uint32_t m_uiEnd = 0;
    std::uint32_t m_uiUsed = 0;
    std::uint32_t m_uiGrowBy = 1;
};
