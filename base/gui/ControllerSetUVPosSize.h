#pragma once
// Moves and resizes its target from a start to an end relative rectangle (x, y, width,
// height as fractions of the parent). Each of the eight values has a mode that says how
// Begin takes it from the target's rectangle at that moment.
#include "base/gui/ControllerSet.h"

namespace gui
{
class ControllerSetUVPosSize : public ControllerSet
{
public:
    static const int32 TYPE;

    enum Mode
    {
        Current = 0,
        Absolute = 1,
        Offset = 2,
        Factor = 3,
        // x and y only: value times the current width (height) plus the current x (y).
        OwnSizeOffset = 4,
    };

    explicit ControllerSetUVPosSize(Component* target);

    bool Check() override;
    void Begin() override;
    void Apply(float t) override;

    // The end := the target's current relative rectangle (nothing without a target).
    void SetEndToTarget();
    void SetEndModesAbsolute();

    // x, y, width, height.
    float m_fStart[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_fEnd[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int32 m_iStartMode[4] = {Current, Current, Current, Current};
    int32 m_iEndMode[4] = {Absolute, Absolute, Absolute, Absolute};

private:
    float m_fFrom[4] = {};
    float m_fTo[4] = {};
};
} // namespace gui
