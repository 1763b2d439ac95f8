#pragma once
// One lightning bolt of the LightningSystem: its jagged path as segments, the main bolt's
// first, its branches after them, and how long and how bright it still shows.
#include "base/utils/Types.h"
#include "engine/main/NiPoint3.h"

struct LightningBolt
{
    struct Segment
    {
        NiPoint3 m_kStart;
        NiPoint3 m_kEnd;
        // -1, or the segment a branch segment starts from.
        int32 m_iParent = -1;
        float m_fWidth = 1.0f;
    };

    // Capacity records; the first m_uiCount are in use.
    STDvector<Segment> m_Points;
    uint32 m_uiCount = 0;
    // Seconds of life left.
    float m_fRemaining = 0.0f;
    float m_fFuzziness = 0.0f;
    float m_fSwing = 0.0f;
    // Remaining life below which the bolt fades out.
    float m_fFadeStart = 0.0f;
    float m_fAlpha = 0.0f;
    float m_fRadius = 0.0f;
    // Unit vectors perpendicular to the bolt.
    NiPoint3 m_kAxisA;
    NiPoint3 m_kAxisB;
};
