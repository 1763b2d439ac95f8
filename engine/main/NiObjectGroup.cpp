#include "engine/main/NiObjectGroup.h"

NiObjectGroup::NiObjectGroup(std::uint32_t size)
    : m_uiSize(size), m_pcBlock(size ? new char[size] : nullptr), m_pcFill(m_pcBlock), m_uiBlockSize(size)
{
}

NiObjectGroup::~NiObjectGroup()
{
    delete[] m_pcBlock;
}

void* NiObjectGroup::Allocate(std::uint32_t bytes)
{
    if (!m_pcBlock || bytes > m_uiBlockSize - static_cast<std::uint32_t>(m_pcFill - m_pcBlock))
        return nullptr;
    void* result = m_pcFill;
    m_pcFill += bytes;
    ++m_uiUseCount;
    return result;
}

void NiObjectGroup::Release()
{
    if (m_uiUseCount == 0)
        return;
    if (--m_uiUseCount == 0)
    {
        delete[] m_pcBlock;
        m_pcBlock = m_pcFill = nullptr;
        m_uiBlockSize = 0;
    }
}
