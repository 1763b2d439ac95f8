/*
 * Forwards each picking step to the colour picker when there is one, and otherwise only hands out
 * colours and remembers their nodes.
 */
#include "base/graphics/PickingTarget.h"

void PickingTarget::BeginPick(NiCamera* camera, int32 x, int32 y)
{
    if (m_spPicker)
        m_spPicker->BeginPick(camera, x, y);
}

NiAVObject* PickingTarget::EndPick()
{
    return m_spPicker ? m_spPicker->EndPick() : nullptr;
}

NiColorA PickingTarget::NextColor(NiAVObject* node)
{
    if (m_spPicker)
    {
        NiColorA colour;
        return m_spPicker->NextColor(colour, node);
    }
    // Keys run 4, 8, 12 and so on; key 260 splits into the bytes 0, 1 and 4 for red, green and
    // blue.
    const uint32 key = m_uiNextColor;
    m_uiNextColor += kColorStep;
    m_kNodes[key] = node;
    return NiColorA(static_cast<float>((key >> 16) & 255u) / 255.0f, static_cast<float>((key >> 8) & 255u) / 255.0f,
                    static_cast<float>(key & 255u) / 255.0f, 1.0f);
}
