#pragma once
// Growing array of pointer-sized values it does not own (link ids, counts, pointers).
// A full set doubles (0 becomes 1).
#include <cstdint>

class NiPtrSet
{
public:
    using Value = std::uintptr_t;

    NiPtrSet() = default;
    ~NiPtrSet();
    NiPtrSet(const NiPtrSet&) = delete;
    NiPtrSet& operator=(const NiPtrSet&) = delete;

    std::uint32_t Add(Value value)
    {
        if (m_uiCount == m_uiCapacity)
            Realloc(m_uiCapacity ? 2 * m_uiCapacity : 1);
        m_puData[m_uiCount] = value;
        return m_uiCount++;
    }
    // The index of an equal entry, else the index the value was added at.
    std::uint32_t AddUnique(Value value);
    // Grows to capacity entries, keeping the first count.
    void Realloc(std::uint32_t capacity);

    Value GetAt(std::uint32_t index) const { return m_puData[index]; }
    std::uint32_t GetSize() const { return m_uiCount; }
    std::uint32_t GetCapacity() const { return m_uiCapacity; }
    // Count 0; the storage stays for the next use.
    void Reset() { m_uiCount = 0; }

private:
    Value* m_puData = nullptr;
    std::uint32_t m_uiCapacity = 0;
    std::uint32_t m_uiCount = 0;
};
