/*
 * Moves and resizes the target along a straight blend. Begin resolves the configured values into
 * two fixed rectangles and Apply blends between them. The configured values stay untouched, so a
 * new start resolves them afresh against the rectangle the target has by then.
 */
#include "base/gui/ControllerSetUVPosSize.h"

#include "base/gui/Component.h"
#include "base/gui/GuiIds.h"

namespace gui
{
const int32 ControllerSetUVPosSize::TYPE = NextControllerTypeId();

namespace
{
void RelRectOf(const Component& component, float rect[4])
{
    rect[0] = component.GetRelX();
    rect[1] = component.GetRelY();
    rect[2] = component.GetRelWidth();
    rect[3] = component.GetRelHeight();
}

// One value at Begin: index 0..3 is x, y, width, height of the current rectangle.
float ResolveGeometry(int32 mode, float value, int index, const float current[4])
{
    switch (mode)
    {
    case ControllerSetUVPosSize::Current:
        return current[index];
    case ControllerSetUVPosSize::Offset:
        return current[index] + value;
    case ControllerSetUVPosSize::Factor:
        return current[index] * value;
    // With x 0.5, width 0.2 and value -1, x becomes 0.3. Index + 2 pairs x with width and y with
    // height.
    case ControllerSetUVPosSize::OwnSizeOffset:
        if (index < 2)
            return value * current[index + 2] + current[index];
        return value;
    default:
        return value;
    }
}
} // namespace

ControllerSetUVPosSize::ControllerSetUVPosSize(Component* target) : ControllerSet(target, TYPE) {}

bool ControllerSetUVPosSize::Check()
{
    return CheckGeometry();
}

void ControllerSetUVPosSize::Begin()
{
    if (!m_pTarget)
        return;
    // One snapshot serves both ends, so an Offset end is relative to the current rectangle, not to
    // the resolved start.
    float current[4];
    RelRectOf(*m_pTarget, current);
    for (int i = 0; i < 4; ++i)
    {
        m_fFrom[i] = ResolveGeometry(m_iStartMode[i], m_fStart[i], i, current);
        m_fTo[i] = ResolveGeometry(m_iEndMode[i], m_fEnd[i], i, current);
    }
}

void ControllerSetUVPosSize::Apply(float t)
{
    if (!m_pTarget)
        return;
    m_pTarget->m_bGeometryAnimated = true;
    float rect[4];
    for (int i = 0; i < 4; ++i)
        rect[i] = Lerp(m_fFrom[i], m_fTo[i], t);
    m_pTarget->SetRelRect(rect[0], rect[1], rect[2], rect[3], true);
}

void ControllerSetUVPosSize::SetEndToTarget()
{
    // Writes only the values; the end modes must be Absolute for them to be taken as they are.
    if (m_pTarget)
        RelRectOf(*m_pTarget, m_fEnd);
}

void ControllerSetUVPosSize::SetEndModesAbsolute()
{
    for (int32& mode : m_iEndMode)
        mode = Absolute;
}
} // namespace gui
