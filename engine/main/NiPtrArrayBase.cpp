/*
 * Stores untyped pointers in slots whose indices stay put until Compact, and tells subclasses
 * through Retain and Release when a value enters or leaves. Slots at or beyond the end index are
 * null, and the used count matches the non-null slots below it; each change keeps both true.
 * Additions go through RawSetAt, which does the counting, while SetSize supplies the room.
 */
#include "engine/main/NiPtrArrayBase.h"

#include <new>

namespace
{
class PtrArrayBadAllocation : public std::bad_alloc
{
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

// Slot storage, checked before the byte count can overflow.
void** NewSlots(std::uint32_t capacity)
{
    // With 4-byte pointers, 2^30 slots would need 2^32 bytes, one more than a 32-bit size can
    // express.
    if (capacity >= NiPtrArrayBase::kCapacityLimit)
        throw PtrArrayBadAllocation();
    // The trailing parentheses zero the slots; without them unused slots would look filled.
    return capacity ? new void*[capacity]() : nullptr;
}
} // namespace

NiPtrArrayBase::NiPtrArrayBase(std::uint32_t capacity, std::uint32_t growBy)
    : m_ppData(NewSlots(capacity)), m_uiCapacity(capacity), m_uiGrowBy(growBy ? growBy : 1)
{
}

NiPtrArrayBase::~NiPtrArrayBase()
{
    delete[] m_ppData;
}

void NiPtrArrayBase::SetSize(std::uint32_t n)
{
    if (n == m_uiCapacity)
        return;
    // Refused before anything is cut.
    void** data = NewSlots(n);
    if (n < m_uiEnd)
    {
        for (std::uint32_t i = n; i < m_uiEnd; ++i)
        {
            // The slot is cleared and the count lowered before Release, which may run subclass
            // code that looks at this array.
            if (void* value = m_ppData[i])
            {
                m_ppData[i] = nullptr;
                --m_uiUsed;
                Release(value);
            }
        }
        m_uiEnd = n;
    }
    for (std::uint32_t i = 0; i < m_uiEnd; ++i)
        data[i] = m_ppData[i];
    delete[] m_ppData;
    m_ppData = data;
    m_uiCapacity = n;
}

void NiPtrArrayBase::Compact()
{
    if (m_uiUsed == m_uiEnd)
        return;
    // Exactly one slot per non-null entry, so the loop below fills the block completely. Entries
    // move to new indices: A, null, B becomes A, B, and B goes from 2 to 1.
    void** data = m_uiUsed ? new void*[m_uiUsed] : nullptr;
    std::uint32_t next = 0;
    for (std::uint32_t i = 0; i < m_uiEnd; ++i)
        if (m_ppData[i])
            data[next++] = m_ppData[i];
    delete[] m_ppData;
    m_ppData = data;
    m_uiCapacity = m_uiEnd = m_uiUsed;
}

std::uint32_t NiPtrArrayBase::RawSetAt(std::uint32_t index, void* value)
{
    if (index >= m_uiCapacity)
        return index;
    // Null raises the end as well, which lets RawAdd append a hole with an index of its own.
    if (index >= m_uiEnd)
        m_uiEnd = index + 1;
    void* old = m_ppData[index];
    if (old == value)
        return index;
    // The new value is retained and stored before the old one is released, so code run by that
    // release finds the slot already updated.
    if (value)
        Retain(value);
    m_ppData[index] = value;
    if (!old && value)
        ++m_uiUsed;
    else if (old && !value)
        --m_uiUsed;
    if (old)
        Release(old);
    return index;
}

std::uint32_t NiPtrArrayBase::RawAdd(void* value)
{
    // The growth step is at least 1, so the slot at the end index exists afterwards.
    if (m_uiEnd >= m_uiCapacity)
        SetSize(m_uiEnd + m_uiGrowBy);
    const std::uint32_t index = m_uiEnd;
    RawSetAt(index, value);
    return index;
}

std::int32_t NiPtrArrayBase::RawAddFirstEmpty(void* value)
{
    if (!value)
        return -1;
    for (std::uint32_t i = 0; i < m_uiEnd; ++i)
    {
        if (!m_ppData[i])
        {
            RawSetAt(i, value);
            return static_cast<std::int32_t>(i);
        }
    }
    return static_cast<std::int32_t>(RawAdd(value));
}

void* NiPtrArrayBase::RawRemoveAt(std::uint32_t index)
{
    if (index >= m_uiEnd)
        return nullptr;
    void* value = m_ppData[index];
    m_ppData[index] = nullptr;
    if (value)
        --m_uiUsed;
    // Only one step back, even if the slot below is a hole: removing the last of A, null, B leaves
    // the end at 2.
    if (index == m_uiEnd - 1)
        --m_uiEnd;
    return value;
}

void NiPtrArrayBase::RawRemoveAll()
{
    ReleaseAllBackwards();
}

void NiPtrArrayBase::ReleaseAllBackwards()
{
    for (std::uint32_t i = m_uiEnd; i-- > 0;)
    {
        if (void* value = m_ppData[i])
        {
            m_ppData[i] = nullptr;
            Release(value);
        }
    }
    m_uiEnd = 0;
    m_uiUsed = 0;
}
