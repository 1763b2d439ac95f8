/*
 * Frees, searches and enlarges the value array; AddUnique scans linearly, so its cost grows with
 * the count.
 */
#include "engine/main/NiPtrSet.h"

#include <cstring>

NiPtrSet::~NiPtrSet()
{
    delete[] m_puData;
}

std::uint32_t NiPtrSet::AddUnique(Value value)
{
    for (std::uint32_t i = 0; i < m_uiCount; ++i)
        if (m_puData[i] == value)
            return i;
    return Add(value);
}

// Never shrinks: a request at or below the present capacity changes nothing.
void NiPtrSet::Realloc(std::uint32_t capacity)
{
    if (capacity <= m_uiCapacity)
        return;
    Value* data = new Value[capacity];
    if (m_uiCount)
        std::memcpy(data, m_puData, m_uiCount * sizeof(Value));
    delete[] m_puData;
    m_puData = data;
    m_uiCapacity = capacity;
}
