#include "base/graphics/FrameRateDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/main/NiNode.h"
#include "engine/main/NiSystem.h"

FrameRateDisplay::FrameRateDisplay() = default;

FrameRateDisplay::~FrameRateDisplay()
{
    Detach();
}

void FrameRateDisplay::Reset()
{
    Detach();
    m_uFrameCount = 0;
    m_fTimeSum = 0.0f;
    m_fSquareSum = 0.0f;
    m_fShortest = 100000.0f;
    m_bFirstFrame = true;
    m_iShownRate = -1;
}

void FrameRateDisplay::Tick()
{
    TickAt(NiGetCurrentTimeInSec());
}

void FrameRateDisplay::TickAt(float seconds)
{
    if (m_bFirstFrame)
    {
        m_fStartTime = m_fLastTime = seconds;
        m_bFirstFrame = false;
        return;
    }
    ++m_uFrameCount;
    const float duration = seconds - m_fLastTime;
    m_fLastTime = seconds;
    m_fTimeSum += duration;
    m_fSquareSum += duration * duration;
    m_fShortest = std::min(m_fShortest, duration);
    m_fLongest = std::max(m_fLongest, duration);
}

void FrameRateDisplay::GetStatistics(float& average, float& spread, float& lowest, float& highest) const
{
    average = 0.0f;
    spread = 0.0f;
    const uint32 n = m_uFrameCount;
    if (n == 0)
        return;
    average = static_cast<float>(n) / (m_fLastTime - m_fStartTime);
    if (n >= 2)
    {
        const float count = static_cast<float>(n);
        const float s = std::sqrt((m_fSquareSum * count - m_fTimeSum * m_fTimeSum) / (count * (count - 1.0f)));
        spread = 2.0f * s / ((1.0f / average - s) * (s + 1.0f / average));
    }
    lowest = 1.0f / m_fLongest;
    highest = 1.0f / m_fShortest;
}

void FrameRateDisplay::AttachTo(NiNode* node)
{
    if (!m_spElement || !node || node == m_pAttachedNode)
        return;
    Detach();
    node->AttachChild(m_spElement);
    node->RefreshProperties();
    node->RefreshEffects();
    node->Update(0.0f);
    m_pAttachedNode = node;
}

void FrameRateDisplay::Detach()
{
    if (!m_pAttachedNode)
        return;
    if (m_spElement)
        m_pAttachedNode->DetachChild(m_spElement);
    m_pAttachedNode->Update(0.0f);
    m_pAttachedNode = nullptr;
}
