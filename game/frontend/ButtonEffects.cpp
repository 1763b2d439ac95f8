/*
 * Attaches state-driven colour and size animations to buttons and the pictures on them. Each
 * effect is a controller created on a component and given a gate, a set of button states that must
 * all, not at all or at least in part hold. The three public functions are tables of such effects:
 * they build the controllers through the shared helpers and call Update on the button once at the
 * end. Sizes are measured while the effects are being added, so the parts need their final layout
 * before the call.
 */
#include "game/frontend/ButtonEffects.h"

#include <initializer_list>

#include "base/gui/ButtonBase.h"
#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/ControllerWait.h"
#include "base/gui/StdValues.h"
#include "base/utils/Callback.h"

namespace
{
using gui::Condition;
using gui::GuiColor;

// The states the effects are gated on; Marker asks the selection marker (no query without
// one), all others the button.
enum class State
{
    Disabled,
    MouseOver,
    Pressed,
    MouseOverPressed,
    Selected,
    Done,
    Marker,
    Focused,
    FocusedKey,
};

// The lists are only views of the braces they were written with, so a Gate has to be used up while
// those live: within the call it is passed to, or as long as the local table holding it. Storing a
// copy for later would leave it pointing at dead arrays.
struct Gate
{
    std::initializer_list<State> all;
    std::initializer_list<State> none;
    std::initializer_list<State> any;
};

using StateQuery = bool (gui::Component::*)() const;

// Each state maps to one const query without arguments, so a new State needs its case here;
// otherwise the null at the end would be handed to AddQuery.
StateQuery QueryOf(State state)
{
    switch (state)
    {
    case State::Disabled: return &gui::Component::IsDisabled;
    case State::MouseOver: return &gui::Component::IsInside;
    case State::Pressed: return &gui::Component::IsPressed;
    case State::MouseOverPressed: return &gui::Component::IsInsideAndPressed;
    case State::Selected: return &gui::Component::MatchesLink;
    case State::Done: return &gui::Component::IsDone;
    case State::Marker: return &gui::Component::IsVisible;
    case State::Focused: return &gui::Component::HasFocus;
    case State::FocusedKey: return &gui::Component::HasFocusAndReturnDown;
    }
    return nullptr;
}

void ApplyGate(Condition* condition, const Gate& gate, const gui::Component* button, const gui::Component* marker)
{
    // The gate {{Pressed, MouseOver, Done}, {Marker}, {}} becomes three AllTrue queries on the
    // button and one NoneTrue query on the marker. An empty list adds nothing, and a wholly empty
    // gate leaves the controller without queries.
    const std::pair<Condition::Group, std::initializer_list<State>> groups[] = {
        {Condition::AllTrue, gate.all}, {Condition::NoneTrue, gate.none}, {Condition::AnyTrue, gate.any}};
    for (const auto& [group, states] : groups)
        for (State state : states)
            condition->AddQuery(group, state == State::Marker ? marker : button, QueryOf(state));
}

constexpr GuiColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr GuiColor kNoOffset{0.0f, 0.0f, 0.0f, 0.0f};
constexpr int kColourTicks = 8;

void AddColour(gui::ButtonBase* button, const Gate& gate, const gui::Component* marker, const GuiColor& own,
               const GuiColor& second, const GuiColor& third, int ticks)
{
    // The controller is handed its button on construction; no pointer to it is kept or deleted
    // here.
    auto* colour = new gui::ControllerSetColor(button);
    colour->m_iDuration = ticks;
    colour->m_kEnd[0] = own;
    colour->m_kEnd[1] = second;
    colour->m_kEnd[2] = third;
    ApplyGate(colour, gate, button, marker);
}

// The part's rectangle at the time of the call, scaled about its centre.
void AddRect(gui::Component* part, const gui::ButtonBase* button, const Gate& gate, const gui::Component* marker,
             float scale, int ticks)
{
    // With x 10, width 100 and scale 1.025 the centre stays at 60, so the target is x 8.75 and
    // width 102.5. A scale of 1 targets the measured rectangle itself, which is how a part gets
    // back to its own size. Measuring a part that is already enlarged would make that its own
    // size.
    const float own[4] = {part->GetRelX(), part->GetRelY(), part->GetRelWidth(), part->GetRelHeight()};
    auto* rect = new gui::ControllerSetUVPosSize(part);
    rect->m_iDuration = ticks;
    gui::ScaleAboutCentre(own, scale, rect->m_fEnd);
    rect->SetEndModesAbsolute();
    ApplyGate(rect, gate, button, marker);
}

using MarkDone = void (gui::Component::*)();
} // namespace

void AddItemHoverEffects(gui::ButtonBase* button, gui::Component* reference, float hoverScale, float pressedScale,
                         int resizeTicks, int showingTicks, const ItemEffectParts& parts)
{
    if (!button || !reference)
        return;
    button->m_pLinkedObject = reference;
    const gui::Component* marker = parts.selectionMarker;
    // The overlay, the state picture and the two optional parts may each be null; eachPart skips
    // those, so a cell can have any subset of them.
    gui::Component* cellParts[] = {button->GetOverlay(), button->GetStatePicture(0), parts.selectionMarker,
                                   parts.extraPicture};
    const auto eachPart = [&](const Gate& gate, float scale, int ticks) {
        for (gui::Component* part : cellParts)
            if (part)
                AddRect(part, button, gate, marker, scale, ticks);
    };

    AddColour(button, {{State::Disabled}, {}, {}}, marker, STDVALUES()->m_kDisabledColor, kNoOffset, kWhite,
              kColourTicks);
    // Showing the cell happens in two phases. While the button is not done, this wait runs for 5
    // ticks and its finish callback then marks the button done. The size effects and the pressed
    // and hover colours all require Done, so they cannot apply before that.
    auto* wait = new gui::ControllerWait(button);
    wait->m_iDuration = 5;
    ApplyGate(wait, {{}, {State::Done}, {}}, button, marker);
    wait->AddFinishCallback(
        NewCallback<MethodCallback<gui::Component>>(button, static_cast<MarkDone>(&gui::Component::SetDone)));
    // Until the button is done its colour heads for white with a fourth component of 0; the
    // ungated colour at the end targets full white over showingTicks.
    AddColour(button, {{}, {State::Done}, {}}, marker, {1.0f, 1.0f, 1.0f, 0.0f}, kNoOffset, kWhite, 25);
    // A selected cell keeps its own size whatever the mouse does.
    eachPart({{State::Done, State::Selected}, {}, {}}, 1.0f, 0);
    eachPart({{State::Done}, {State::MouseOverPressed, State::MouseOver}, {}}, 1.0f, 3);
    // The marker in the none list keeps the pressed and hover colours off a cell whose selection
    // marker is visible. The size effects carry no such condition.
    AddColour(button, {{State::Pressed, State::MouseOver, State::Done}, {State::Marker}, {}}, marker,
              {0.5f, 0.5f, 0.5f, 1.0f}, kNoOffset, kWhite, kColourTicks);
    eachPart({{State::Pressed, State::MouseOver, State::Done}, {}, {}}, pressedScale, resizeTicks);
    AddColour(button, {{State::MouseOver, State::Done}, {State::Marker}, {}}, marker, kWhite, {0.1f, 0.1f, 0.1f, 0.0f},
              kWhite, kColourTicks);
    eachPart({{State::MouseOver, State::Done}, {}, {}}, hoverScale, resizeTicks);
    AddColour(button, {}, marker, kWhite, kNoOffset, kWhite, showingTicks);
    button->Update();
}

void AddButtonBlinkEffect(gui::ButtonBase* button)
{
    if (!button)
        return;
    // The rows differ in gate and third colour only. The gates are not exclusive: an unselected
    // button that is both pressed and under the mouse meets the last two rows. None of them names
    // Marker, so a null marker is passed.
    const struct
    {
        Gate gate;
        GuiColor third;
    } rows[] = {
        {{{State::Selected}, {}, {}}, {0.0f, 0.0f, 0.8f, 1.0f}},
        {{{}, {State::MouseOverPressed, State::MouseOver, State::Selected}, {}}, {0.0f, 0.0f, 0.5f, 1.0f}},
        {{{State::Pressed}, {State::Selected}, {}}, {0.0f, 0.0f, 0.3f, 1.0f}},
        {{{State::MouseOver}, {State::Selected}, {}}, {0.0f, 0.0f, 0.5f, 1.0f}},
    };
    for (const auto& row : rows)
        AddColour(button, row.gate, nullptr, kWhite, kNoOffset, row.third, kColourTicks);
    button->Update();
}

void AddPictureButtonEffects(gui::ButtonBase* button, gui::Component* first, gui::Component* second,
                             float pressedScale)
{
    if (!button)
        return;
    // Keyboard focus counts like the mouse: Focused stands beside MouseOver and FocusedKey beside
    // MouseOverPressed, which is why these rows use the any list. The first row applies when
    // neither mouse nor focus is on the button and returns the pictures to scale 1; the last
    // enlarges them by 2.5 percent.
    const struct
    {
        Gate gate;
        GuiColor own;
        GuiColor second;
        float scale;
    } rows[] = {
        {{{}, {State::MouseOverPressed, State::MouseOver, State::Focused}, {}}, kWhite, kNoOffset, 1.0f},
        {{{}, {}, {State::MouseOverPressed, State::FocusedKey}}, {0.5f, 0.5f, 0.5f, 1.0f}, kNoOffset, pressedScale},
        {{{}, {}, {State::MouseOver, State::Focused}}, kWhite, {0.05f, 0.05f, 0.05f, 0.0f}, 1.025f},
    };
    for (const auto& row : rows)
    {
        AddColour(button, row.gate, nullptr, row.own, row.second, kWhite, kColourTicks);
        // Either picture may be null, and the colour effect is still added to the button. The
        // pictures change size within 1 tick, while the colour takes 8.
        for (gui::Component* picture : {first, second})
            if (picture)
                AddRect(picture, button, row.gate, nullptr, row.scale, 1);
    }
    button->Update();
}
