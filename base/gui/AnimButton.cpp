/*
 * Turns button states into the playing and loop flags of the state's animation, which
 * Animation::Update then acts on.
 */
#include "base/gui/AnimButton.h"

#include "base/gui/Animation.h"
#include "base/gui/GuiIds.h"

namespace gui
{
const int32 AnimButton::TYPE = NextComponentTypeId();

AnimButton::AnimButton() : Button(nullptr, TYPE) {}

AnimButton::~AnimButton() = default;

void AnimButton::SetButtonState(int32 state)
{
    // Button::SetEnabled leaves m_iState at Normal or Disabled, so hover and press are not stored
    // there.
    SetEnabled(state != Disabled);
    Component* picture = GetStatePicture(state);
    if (!picture || picture->GetTypeId() != Animation::TYPE)
        return;
    auto* animation = static_cast<Animation*>(picture);
    // The range test comes first because m_abAnimate has no entry for Disabled (3).
    if (state >= Normal && state <= Pressed && m_abAnimate[state])
    {
        animation->m_bPlaying = true;
        animation->m_bLoop = true;
        return;
    }
    // It finishes its run and rests on its first frame.
    animation->m_bLoop = false;
}
} // namespace gui
