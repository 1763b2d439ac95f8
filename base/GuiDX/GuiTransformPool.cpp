/*
 * Hands out transform records one after another from fixed blocks, adding a block when the last is
 * full.
 */
#include "base/GuiDX/GuiTransformPool.h"

GuiTransformPool::GuiTransformPool() = default;

GuiTransformPool::~GuiTransformPool() = default;

gui::GuiTransform* GuiTransformPool::Next()
{
    if (!m_blocks.empty() && m_uUsed == kBlockSize)
    {
        // Call 101 moves on to block 1, which the next test then allocates.
        ++m_uBlock;
        m_uUsed = 0;
    }
    if (m_uBlock >= m_blocks.size())
    {
        m_blocks.push_back(std::make_unique<gui::GuiTransform[]>(kBlockSize));
        m_uBlock = static_cast<uint32>(m_blocks.size() - 1);
        m_uUsed = 0;
    }
    return &m_blocks[m_uBlock][m_uUsed++];
}

GuiTransformPool* GUITRANSFORMPOOL()
{
    return GuiTransformPool::Instance();
}
