/*
 * Hands out aligned pieces of one block by moving a fill pointer forward. Single pieces are never
 * reused; the last Release frees the block, after which Allocate returns null.
 */
#include "engine/main/NiObjectGroup.h"

NiObjectGroup::NiObjectGroup(std::uint32_t size)
    : m_uiSize(size), m_pcBlock(size ? new char[size] : nullptr), m_pcFill(m_pcBlock), m_uiBlockSize(size)
{
}

NiObjectGroup::~NiObjectGroup()
{
    delete[] m_pcBlock;
}

void* NiObjectGroup::Allocate(std::uint32_t bytes, std::uint32_t alignment)
{
    if (!m_pcBlock)
        return nullptr;
    // Arrays of different element sizes share the block, so later ones may need padding.
    const std::uint32_t used = static_cast<std::uint32_t>(m_pcFill - m_pcBlock);
    // Rounds up to the alignment: with 5 bytes used and alignment 4, start is 8.
    const std::uint32_t start = (used + alignment - 1) & ~(alignment - 1);
    // Subtracting instead of adding bytes to start avoids overflow.
    if (start > m_uiBlockSize || bytes > m_uiBlockSize - start)
        return nullptr;
    void* result = m_pcBlock + start;
    m_pcFill = m_pcBlock + start + bytes;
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
