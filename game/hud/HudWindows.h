#pragma once
// What the head-up display's windows share: their controls found by name without making
// stand-ins (a layout that lacks one leaves its window unbuilt, with a record saying which),
// durations as timer ticks, the windows above game/hud reached by class name through the
// frame's accessors, and the speech of a language entry.
#include "base/utils/Callback.h"
#include "base/utils/Types.h"

class GuiAppContainer;
namespace gui
{
class Button;
class Component;
class Container;
} // namespace gui


// The child of that name and type; null with a debug record when the layout lacks it.
gui::Component* FindHudControl(gui::Container* window, const WString& name, int32 typeId);
template <class T>
T* FindHudControl(gui::Container* window, const WString& name)
{
    return static_cast<T*>(FindHudControl(window, name, T::TYPE));
}

// A click handler that calls the window's member with the value bound when it was made (the
// category of a bar's button).
template <class Window, class Value>
class BoundClick final : public CallbackBase<void>
{
public:
    using Member = void (Window::*)(Value);
    BoundClick(Window* window, Member member, Value value) : m_pWindow(window), m_pMember(member), m_value(value) {}
    bool IsFunctionCallback() const override { return false; }
    void Invoke() override { (m_pWindow->*m_pMember)(m_value); }
    bool Equals(const CallbackBase<void>& other) const override
    {
        auto* o = dynamic_cast<const BoundClick*>(&other);
        return o && o->m_pWindow == m_pWindow && o->m_pMember == m_pMember && o->m_value == m_value;
    }

private:
    Window* m_pWindow;
    Member m_pMember;
    Value m_value;
};

// InitButton for a button the layout has; false, the callback freed and out null, with the
// lookup's record, when it lacks it (no stand-in is made).
bool InitHudButton(gui::Container* window, const WString& name, gui::Button*& out, Callback<void>* callback);

// The count along its second index of the layout matrix whose first copy is the text of that
// name (the rows of "textentry_0_0"); -1, with the lookup's record, without a matrix.
int32 HudMatrixRows(gui::Container* window, const WString& firstCopy);

// Whole ticks of the GUI's timer in that many seconds (0.02 s a tick by default); the
// largest count for a time no count holds.
uint32 HudTicks(float seconds);

// The application's current state; empty without an application.
String CurrentHudState();

// The window of that class as the frame's accessors give it; null without an accessor.
GuiAppContainer* FindHudWindow(const char* className);
bool IsHudWindowUp(const gui::Container* window);
// The window, when it is opening or open, to the front of the GUI manager.
void RaiseHudWindow(const char* className);
// Opens a closed or closing window of that class, closes an opening or open one.
void ToggleHudWindow(const char* className);

// The speech of an audio text ("folder\file"), replacing the current speech; nothing for an
// empty text. The new current speech's handle (0 without one).
uint32 PlayHudSpeech(const WString& audio);
// The current speech goes silent.
void ReleaseHudSpeech();
// The audio system's current speech, 0 without audio.
uint32 CurrentHudSpeech();
// Whether the current speech still plays on a device.
bool IsHudSpeechPlaying();
