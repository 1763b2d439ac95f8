/*
 * Attaches controllers to a button and its pictures that react to the button's press state. There
 * is one pair of looks, released and pressed, and each look gets a colour controller on the button
 * and a size controller on each picture given. With both pictures that makes six controllers, all
 * gated by the same button.
 */
#include "game/frontend/PictureButtonHighlight.h"

#include "base/gui/ButtonBase.h"
#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/StdValues.h"

namespace
{
using PressQuery = bool (gui::Component::*)() const;

// Pressed by the mouse, or by Enter while it has the focus.
const PressQuery kPressQueries[] = {&gui::Component::IsInsideAndPressed, &gui::Component::HasFocusAndReturnDown};
constexpr int32 kPictureButtonColourTicks = 8;

struct PictureButtonLook
{
    gui::Condition::Group group;
    gui::GuiColor tint;
    bool scaled;
};

// Both press queries go into one group. NoneTrue holds while neither answers true and AnyTrue as
// soon as one does, so exactly one of the two looks applies at a time.
void GateOnPress(gui::Condition* condition, gui::Condition::Group group, const gui::Component* button)
{
    for (PressQuery query : kPressQueries)
        condition->AddQuery(group, button, query);
}
} // namespace

void AddPictureButtonHighlight(gui::ButtonBase* button, gui::Component* overlay, gui::Component* frame, float factor)
{
    if (!button)
        return;
    const PictureButtonLook looks[] = {
        {gui::Condition::NoneTrue, {1.0f, 1.0f, 1.0f, 1.0f}, false},
        {gui::Condition::AnyTrue, {0.5f, 0.5f, 0.5f, 1.0f}, true},
    };
    // The pictures' controllers ask the button too, not the picture they resize, so that colour
    // and size change together.
    const gui::Component* gate = button;
    for (const PictureButtonLook& look : looks)
    {
        auto* colour = new gui::ControllerSetColor(button);
        colour->m_iDuration = kPictureButtonColourTicks;
        colour->m_kEnd[0] = look.tint;
        GateOnPress(colour, look.group, gate);
        for (gui::Component* picture : {overlay, frame})
        {
            if (!picture)
                continue;
            // The rectangle is read now and serves as the base for both looks: the released one
            // uses factor 1 and so ends at this very place. With factor 0.5, a picture at x 0.4
            // and 0.2 wide ends at x 0.45 and 0.1 wide.
            const float rect[4] = {picture->GetRelX(), picture->GetRelY(), picture->GetRelWidth(),
                                   picture->GetRelHeight()};
            auto* size = new gui::ControllerSetUVPosSize(picture);
            size->m_iDuration = STDVALUES()->m_uComponentResizeTime;
            gui::ScaleAboutCentre(rect, look.scaled ? factor : 1.0f, size->m_fEnd);
            GateOnPress(size, look.group, gate);
        }
    }
    button->Update();
}
