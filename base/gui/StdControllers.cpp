/*
 * Turns component states into colour and size controllers, each gated by query methods of the
 * component it serves. For buttons, a public function only fills four ButtonStep rows;
 * AddButtonSteps then makes a colour controller on the button from each row and, where a picture
 * exists, a size controller on that picture with the same gate. List entries and windows build
 * their colour controllers directly through ColourTo. The disabled colour and the picture's
 * rectangle are read once, at setup, so later changes of either do not reach controllers already
 * made.
 */
#include "base/gui/StdControllers.h"

#include "base/gui/ButtonBase.h"
#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/Manager.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"

namespace gui
{
namespace
{
using Query = bool (Component::*)() const;

constexpr GuiColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr GuiColor kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr GuiColor kNoOffset{0.0f, 0.0f, 0.0f, 0.0f};
constexpr int32 kColourTicks = 8;
constexpr int32 kWindowTicks = 20;

// The values index the tints array in AddButtonSteps, so both must keep the same order.
enum class Tint
{
    Disabled,
    White,
    Grey,
};

// One state of a button look: the group its state queries form, the tint and brightness
// the button goes to, and the factor of its picture (none for the disabled state).
struct ButtonStep
{
    Condition::Group group;
    // Entries left out of a row are null, and Gate stops at the first null, so the filled ones
    // must come first.
    Query queries[3];
    Tint tint;
    float brightness;
    // False gives the state no size controller; factor is then not read.
    bool sized;
    float factor;
};

// The end colours have a fixed order: tint, offset, background. No query is added here, so the
// caller has to gate the result itself.
ControllerSetColor* ColourTo(Component* target, const GuiColor& tint, const GuiColor& offset,
                             const GuiColor& background, int32 ticks)
{
    auto* colour = new ControllerSetColor(target);
    colour->m_iDuration = ticks;
    colour->m_kEnd[0] = tint;
    colour->m_kEnd[1] = offset;
    colour->m_kEnd[2] = background;
    return colour;
}

// Both controllers of a row get their queries through here, which keeps the colour and the size
// switching on the same state.
void Gate(Condition* condition, Condition::Group group, const Component* component, const Query* queries)
{
    for (int i = 0; i < 3 && queries[i]; ++i)
        condition->AddQuery(group, component, queries[i]);
}

void AddButtonSteps(ButtonBase* button, const ButtonStep (&steps)[4], int32 sizeTicks)
{
    if (!button)
        return;
    Component* picture = button->GetStatePicture(0);
    float rect[4] = {};
    if (picture)
    {
        // The resting size, taken once. Each step scales from this copy and not from the picture's
        // size at that moment, so repeated hovering cannot add up: a width of 0.4 goes to 0.45 at
        // a factor of 1.125 and back to 0.4 at 1. The picture must therefore be at rest when the
        // controllers are added.
        rect[0] = picture->GetRelX();
        rect[1] = picture->GetRelY();
        rect[2] = picture->GetRelWidth();
        rect[3] = picture->GetRelHeight();
    }
    const GuiColor tints[] = {STDVALUES()->m_kDisabledColor, kWhite, kGrey};
    for (const ButtonStep& step : steps)
    {
        // The alpha offset stays zero, so brightening never changes how transparent the button is.
        const GuiColor offset{step.brightness, step.brightness, step.brightness, 0.0f};
        ControllerSetColor* colour =
            ColourTo(button, tints[static_cast<int>(step.tint)], offset, kWhite, kColourTicks);
        Gate(colour, step.group, button, step.queries);
        // Without a picture rect is still all zeros, which is no size to scale.
        if (!picture || !step.sized)
            continue;
        auto* size = new ControllerSetUVPosSize(picture);
        size->m_iDuration = sizeTicks;
        ScaleAboutCentre(rect, step.factor, size->m_fEnd);
        Gate(size, step.group, button, step.queries);
    }
    // Comes after the loop, so that the controllers of all four states exist when the button's
    // current state is looked up.
    button->Update();
}
} // namespace

void AddButtonHighlightControllers(ButtonBase* button, float hoverFactor, float pressedFactor, int32 sizeTicks,
                                   float brightness)
{
    // The keyboard gets the same looks as the mouse: focus counts as hovering, and focus with
    // Return down counts as pressing. A button pressed under the mouse meets both the third and
    // the fourth row. Their conditions do not separate them, only the order of the rows does, so
    // keep pressed before hover.
    const ButtonStep steps[4] = {
        {Condition::AllTrue, {&Component::IsDisabled}, Tint::Disabled, 0.0f, false, 1.0f},
        {Condition::NoneTrue,
         {&Component::IsInsideAndPressed, &Component::IsInside, &Component::HasFocus},
         Tint::White, 0.0f, true, 1.0f},
        {Condition::AnyTrue,
         {&Component::IsInsideAndPressed, &Component::HasFocusAndReturnDown},
         Tint::Grey, 0.0f, true, pressedFactor},
        {Condition::AnyTrue, {&Component::IsInside, &Component::HasFocus}, Tint::White, brightness, true, hoverFactor},
    };
    AddButtonSteps(button, steps, sizeTicks);
}

void AddSmallButtonHighlightControllers(ButtonBase* button, float hoverDivisor, float pressedDivisor, int32 sizeTicks)
{
    // A zero divisor leaves the size alone rather than dividing by zero.
    const float grow = hoverDivisor != 0.0f ? 1.0f + 1.0f / hoverDivisor : 1.0f;
    // With both divisors at 8, grow is 1 + 1/8 = 1.125 and shrink is 1 - 1/8 = 0.875. A larger
    // divisor means a smaller change.
    const float shrink = pressedDivisor != 0.0f ? 1.0f - 1.0f / pressedDivisor : 1.0f;
    const ButtonStep steps[4] = {
        {Condition::AllTrue, {&Component::IsDisabled}, Tint::Disabled, 0.0f, false, 1.0f},
        {Condition::NoneTrue, {&Component::IsInsideAndPressed, &Component::IsInside}, Tint::White, 0.0f, true, 1.0f},
        {Condition::AllTrue, {&Component::IsPressed, &Component::IsInside}, Tint::Grey, 0.0f, true, shrink},
        {Condition::AnyTrue, {&Component::IsInside, &Component::HasFocus}, Tint::White, 0.01f, true, grow},
    };
    AddButtonSteps(button, steps, sizeTicks);
}

void AddScaledThumbHighlightControllers(ButtonBase* button, float hoverFactor, float pressedFactor)
{
    // The pressed row asks for IsPressed without IsInside, so a thumb keeps its pressed look when
    // the pointer slips off it during a drag.
    const ButtonStep steps[4] = {
        {Condition::AllTrue, {&Component::IsDisabled}, Tint::Disabled, 0.0f, false, 1.0f},
        {Condition::NoneTrue, {&Component::IsPressed, &Component::IsInside}, Tint::White, 0.0f, true, 1.0f},
        {Condition::AllTrue, {&Component::IsPressed}, Tint::Grey, 0.0f, true, pressedFactor},
        {Condition::AllTrue, {&Component::IsInside}, Tint::White, 0.01f, true, hoverFactor},
    };
    // One tick for the size, while the colour still takes kColourTicks.
    AddButtonSteps(button, steps, 1);
}

void AddThumbHighlightControllers(ButtonBase* button)
{
    // The states of the scaled thumb with fixed factors, the same 0.875 and 1.125 that a divisor
    // of 8 gives a small button, reached in four ticks.
    const ButtonStep steps[4] = {
        {Condition::AllTrue, {&Component::IsDisabled}, Tint::Disabled, 0.0f, false, 1.0f},
        {Condition::NoneTrue, {&Component::IsPressed, &Component::IsInside}, Tint::White, 0.0f, true, 1.0f},
        {Condition::AllTrue, {&Component::IsPressed}, Tint::Grey, 0.0f, true, 0.875f},
        {Condition::AllTrue, {&Component::IsInside}, Tint::White, 0.01f, true, 1.125f},
    };
    AddButtonSteps(button, steps, 4);
}

void AddListEntryHighlightControllers(ButtonBase* button)
{
    if (!button)
        return;
    const Text* text = button->GetStateText(0);
    struct EntryStep
    {
        Query allTrue;    // on the button
        bool linkAllTrue; // the text's link in the all-true group, else in the none-true group
        Query noneTrue[2];
        GuiColor tint;
        GuiColor background;
    };
    // Each row tests the link: the second requires a match, the other four require that there is
    // none. An entry whose text equals its linked object's text therefore meets the second row
    // alone, whether it is hovered, pressed or disabled. The idle and hover backgrounds share one
    // blue and differ only in alpha, so moving between them fades the bar without shifting its
    // hue.
    const EntryStep steps[] = {
        {&Component::IsDisabled, false, {}, STDVALUES()->m_kDisabledColor, kWhite},
        {nullptr, true, {}, kWhite, {0.0f, 0.0f, 1.0f, 1.0f}},
        {nullptr, false, {&Component::IsInsideAndPressed, &Component::IsInside}, kWhite, {0.0f, 0.0f, 0.6f, 0.0f}},
        {&Component::IsPressed, false, {}, kWhite, {0.0f, 0.0f, 0.3f, 1.0f}},
        {&Component::IsInside, false, {}, kWhite, {0.0f, 0.0f, 0.6f, 1.0f}},
    };
    for (const EntryStep& step : steps)
    {
        ControllerSetColor* colour = ColourTo(button, step.tint, kNoOffset, step.background, kColourTicks);
        if (step.allTrue)
            colour->AddQuery(Condition::AllTrue, static_cast<const Component*>(button), step.allTrue);
        for (Query query : step.noneTrue)
            if (query)
                colour->AddQuery(Condition::NoneTrue, static_cast<const Component*>(button), query);
        colour->AddQuery(step.linkAllTrue ? Condition::AllTrue : Condition::NoneTrue, static_cast<const Component*>(text),
                         &Component::MatchesLink);
    }
    button->Update();
}

void AddFadeController(Container* container, float alpha, int32 fadeInTicks, int32 fadeOutTicks)
{
    if (!container)
        return;
    // The fade in starts from transparent, whatever the colours are.
    ControllerSetColor* in = ColourTo(container, {1.0f, 1.0f, 1.0f, alpha}, kNoOffset, kWhite, fadeInTicks);
    in->m_bStartAsSet = true;
    in->m_kStart[0] = {1.0f, 1.0f, 1.0f, 0.0f};
    in->m_kStart[1] = kNoOffset;
    in->m_kStart[2] = {1.0f, 1.0f, 1.0f, 0.0f};
    // The gate and the finish callback are a pair: IsOpening selects this controller, and OnOpened
    // is what follows when it ends.
    in->AddQuery(Condition::AllTrue, static_cast<const Container*>(container), &Container::IsOpening);
    in->AddFinishCallback(NewCallback<MethodCallback<Container>>(container, &Container::OnOpened));

    // Tint and background both end at alpha 0, so neither is left showing when OnClosed runs.
    // Unlike the fade in, no start colours are set.
    ControllerSetColor* out =
        ColourTo(container, {1.0f, 1.0f, 1.0f, 0.0f}, kNoOffset, {1.0f, 1.0f, 1.0f, 0.0f}, fadeOutTicks);
    out->AddQuery(Condition::AllTrue, static_cast<const Container*>(container), &Container::IsClosing);
    out->AddFinishCallback(NewCallback<MethodCallback<Container>>(container, &Container::OnClosed));
    container->Update();
}

// Halves the alpha of a window while a modal window is open, unless it is itself the top one.
// Opening and closing windows are left out, so that this does not compete with the controllers of
// AddFadeController for the same colours.
void AddModalDimController(Container* container)
{
    if (!container)
        return;
    ControllerSetColor* dim = ColourTo(container, {1.0f, 1.0f, 1.0f, 0.5f}, kNoOffset, kWhite, kWindowTicks);
    dim->AddQuery(Condition::AllTrue, static_cast<const Manager*>(GUIMANAGER()), &Manager::IsModalOpen);
    dim->AddQuery(Condition::NoneTrue, static_cast<const Component*>(container), &Component::IsTopModal);
    dim->AddQuery(Condition::NoneTrue, static_cast<const Container*>(container), &Container::IsOpening);
    dim->AddQuery(Condition::NoneTrue, static_cast<const Container*>(container), &Container::IsClosing);
    container->Update();
}

// The counterpart of AddModalDimController: the modal and top-modal queries are the same, in
// opposite groups, because the opposite of "modal open and not on top" is "none open, or on top".
// The opening and closing guards stay as they are in both. A change to one function's conditions
// needs the matching change in the other.
void AddModalUndimController(Container* container, float alpha)
{
    if (!container)
        return;
    ControllerSetColor* undim = ColourTo(container, {1.0f, 1.0f, 1.0f, alpha}, kNoOffset, kWhite, kWindowTicks);
    undim->AddQuery(Condition::AnyFalse, static_cast<const Manager*>(GUIMANAGER()), &Manager::IsModalOpen);
    undim->AddQuery(Condition::AnyTrue, static_cast<const Component*>(container), &Component::IsTopModal);
    undim->AddQuery(Condition::NoneTrue, static_cast<const Container*>(container), &Container::IsOpening);
    undim->AddQuery(Condition::NoneTrue, static_cast<const Container*>(container), &Container::IsClosing);
    container->Update();
}

// Two controllers split on IsInside, so exactly one of them applies at a time. Entering goes to
// full alpha and leaving to the given one; with kDialogAlpha, which is 1, both ends are equal and
// hovering shows no change.
void AddHoverFadeControllers(Container* container, float alpha)
{
    if (!container)
        return;
    ControllerSetColor* enter = ColourTo(container, kWhite, kNoOffset, kWhite, kWindowTicks);
    enter->AddQuery(Condition::AllTrue, static_cast<const Component*>(container), &Component::IsInside);
    enter->AddFinishCallback(NewCallback<MethodCallback<Component>>(container, &Component::MouseEnterDone));
    ControllerSetColor* leave = ColourTo(container, {1.0f, 1.0f, 1.0f, alpha}, kNoOffset, kWhite, kWindowTicks);
    leave->AddQuery(Condition::NoneTrue, static_cast<const Component*>(container), &Component::IsInside);
    leave->AddFinishCallback(NewCallback<MethodCallback<Component>>(container, &Component::MouseLeaveDone));
    container->Update();
}
} // namespace gui
