#pragma once
// The four-state push button (normal, hover, pressed, disabled) that windows bind their
// handlers to through evtClicked. Every button tells the manager of its clicks.
#include "base/gui/ButtonBase.h"

namespace gui
{
class Button : public ButtonBase
{
public:
    static const int32 TYPE;

    enum State
    {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
        Disabled = 3,
    };

    // Parentless, for the factory.
    Button();
    Button(Container* parent, int32 typeId);
    ~Button() override;

    void SetEnabled(bool enabled) override;
    // Tints the hover (pressed) state's text.
    void SetHoverTextColor(const GuiColor& colour) override;
    void SetPressedTextColor(const GuiColor& colour) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Press() override;
    void Release() override;
    bool FocusKeyUp(int32 key) override;

    virtual void SetButtonState(int32 state);
    // A parentless button with a copy of the state-0 picture, this button's rectangle and
    // tooltip, the standard highlight set, and this button's state-0 text moved over to it.
    virtual Button* Clone();

private:
    void RegisterClickReport();
    void TintStateText(int32 state, const GuiColor& colour);
};
} // namespace gui
