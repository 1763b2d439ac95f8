#pragma once
// An eight-state button whose state its owner sets: unchecked, checked, each also
// hovered, pressed or disabled. Leaving, pressing and releasing change nothing on it.
#include "base/gui/ButtonBase.h"

namespace gui
{
class Checkbox : public ButtonBase
{
public:
    static const int32 TYPE;

    enum State
    {
        Unchecked = 0,
        UncheckedHover = 1,
        UncheckedPressed = 2,
        Checked = 3,
        CheckedHover = 4,
        CheckedPressed = 5,
        DisabledUnchecked = 6,
        DisabledChecked = 7,
    };

    // Parentless, for the factory.
    Checkbox();
    explicit Checkbox(Container* parent);
    ~Checkbox() override;

    void SetEnabled(bool enabled) override;
    void MouseLeave() override;
    void Press() override;
    void Release() override;

    // 6 and 7 disable the box, keeping its checked mark; any other state enables it.
    void SetButtonState(int32 state);
    bool IsChecked() const { return m_iState >= Checked && m_iState != DisabledUnchecked; }
};
} // namespace gui
