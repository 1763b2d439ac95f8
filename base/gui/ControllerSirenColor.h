#pragma once
// Swings its target's tint and offset between two colour sets; the background swings too
// when the owner sets the animate-background flag, else it is held white while it runs.
#include "base/gui/ControllerSiren.h"
#include "base/gui/GuiTypes.h"

namespace gui
{
class ControllerSirenColor : public ControllerSiren
{
public:
    static const int32 TYPE;

    explicit ControllerSirenColor(Component* target);

    bool Check() override;
    void Begin() override;
    void ApplyToA(float t) override;
    void ApplyToB(float t) override;

    // Tint, offset, background.
    GuiColor m_kStart[3] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    GuiColor m_kA[3] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    GuiColor m_kB[3] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}};
    bool m_bAnimateBackground = false;

private:
    void ApplyTowards(const GuiColor target[3], float t);
};
} // namespace gui
