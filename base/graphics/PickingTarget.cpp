#include "base/graphics/PickingTarget.h"

NiColorA PickingTarget::NextColor(NiAVObject* node)
{
    const uint32 key = m_uiNextColor;
    m_uiNextColor += kColorStep;
    m_kNodes[key] = node;
    return NiColorA(static_cast<float>((key >> 16) & 255u) / 255.0f, static_cast<float>((key >> 8) & 255u) / 255.0f,
                    static_cast<float>(key & 255u) / 255.0f, 1.0f);
}
