#pragma once
// A button whose state pictures are animations: hovering and pressing start and stop them
// instead of swapping pictures, so the normal picture stays on show.
#include "base/gui/Button.h"

namespace gui
{
class AnimButton : public Button
{
public:
    static const int32 TYPE;

    // Parentless, for the factory.
    AnimButton();
    ~AnimButton() override;

    // Keeps the shown state (normal or disabled) and plays or winds down the animations.
    void SetButtonState(int32 state) override;

    // Whether the animation of the normal, hover and pressed state plays and loops.
    uint8 m_abAnimate[3] = {0, 1, 1};
};
} // namespace gui
