#pragma once
// Fades its target's own tint, offset and background from a start to an end set of
// colours. Begin takes the start from the target unless it was set, and the end too
// unless it stays as set.
#include "base/gui/ControllerSet.h"
#include "base/gui/GuiTypes.h"

namespace gui
{
class ControllerSetColor : public ControllerSet
{
public:
    static const int32 TYPE;

    explicit ControllerSetColor(Component* target);

    bool Check() override;
    void Begin() override;
    void Apply(float t) override;

    // Tint, offset, background.
    GuiColor m_kStart[3] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    GuiColor m_kEnd[3] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    bool m_bStartAsSet = false;
    bool m_bEndAsSet = true;
};
} // namespace gui
