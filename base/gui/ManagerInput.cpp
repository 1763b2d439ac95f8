// Manager: the input handlers, routing to the modal containers and the tree, hover refresh
// and the timer step.
#include <algorithm>

#include "base/gui/Console.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Manager.h"
#include "base/gui/Text.h"
#include "base/gui/ToolTip.h"

namespace gui
{
// The position is read once, so all components served by this call see the same coordinates.
Manager::InputCall Manager::PointerCall(bool (Component::*op)(int32, int32, bool)) const
{
    InputCall call{op, nullptr, 0, 0, 0};
    GuiHost::Get()->GetMousePosition(call.x, call.y);
    return call;
}

// An InputCall carries either a pointer method or a value method; the other one stays null, which
// is how Route recognises a pointer move.
Manager::InputCall Manager::ValueCall(bool (Component::*op)(int32, bool), int32 argument)
{
    return InputCall{nullptr, op, 0, 0, argument};
}

// Only the first modal sees the caller's handled flag. With modals A and B and handled false, A is
// called with false and B with true, even if A did not take the input.
bool Manager::RouteModals(const InputCall& call, bool handled)
{
    // A container may close (or open another) while it is served: the walk goes over the
    // list as it was, serves each container once and skips those that left it.
    const STDvector<Container*> modals = m_modals;
    bool took = false;
    bool first = true;
    for (Container* modal : modals)
    {
        // This compares pointers without following them, so a container that went away during an
        // earlier call is not touched.
        if (std::find(m_modals.begin(), m_modals.end(), modal) == m_modals.end())
            continue;
        if (call(modal, first ? handled : true))
            took = true;
        first = false;
    }
    return took;
}

bool Manager::Route(const InputCall& call, bool handled)
{
    // A pointer move taken in front (by the console, a box or a window) leaves what lies
    // behind without a tooltip.
    ToolTip* tooltip = call.xy == &Component::OnMouseMove && ToolTip::Exists() ? TOOLTIP() : nullptr;
    const auto tookInFront = [tooltip] {
        if (tooltip)
            tooltip->CloseOffers();
    };
    if (handled)
        tookInFront();
    // Read before the modals are served: a modal that closes in its own handler must still keep
    // this event from the tree. If a click closes the last one, IsModalOpen() is false afterwards,
    // yet the children are still called with handled true.
    const bool modalOpen = IsModalOpen();
    bool took = RouteModals(call, handled);
    if (took)
        tookInFront();
    bool childHandled = modalOpen || handled;
    // The two HideModals calls bracket the child walk, so no early return may be put between them.
    HideModals(false);
    ForEachChild([&](Component* child) {
        // The walk does not stop at the child that takes the input; the children after it are
        // still called, with handled true, so they can drop hover or press state.
        if (call(child, childHandled))
        {
            took = childHandled = true;
            tookInFront();
        }
    });
    HideModals(true);
    return took;
}

// Reports the key as used while a modal is open after routing, even when no component took it.
bool Manager::RouteKey(const InputCall& call)
{
    const bool took = Route(call, false);
    const bool result = IsModalOpen() || took;
    // A focus change asked for during routing takes effect only after the components have seen the
    // key, and before the queued events go out, so their handlers find the new focus.
    if (m_pPendingFocus)
    {
        m_pFocus = m_pPendingFocus;
        m_pPendingFocus = nullptr;
    }
    DispatchEvents();
    return result;
}

bool Manager::MouseMove(const EventData&)
{
    if (!m_bInputEnabled)
        return false;
    // The standard cursor comes back once more after the pointer left the GUI.
    if (m_bPointerOverGui)
    {
        // The reset comes before routing, so a cursor that a component sets during the move is not
        // overwritten. Leaving the GUI gives one more reset on the next move, which clears the
        // flag, and later moves leave the cursor alone.
        GuiHost::Get()->SetCursor(cursorStandard);
        m_bCursorReset = true;
    }
    else if (m_bCursorReset)
    {
        m_bCursorReset = false;
        GuiHost::Get()->SetCursor(cursorStandard);
    }
    m_bPointerOverGui = false;
    const InputCall call = PointerCall(&Component::OnMouseMove);
    ToolTip* tooltip = TOOLTIP();
    // The tooltip is told of the move before routing and again after it, because Route may close
    // its offers in between.
    tooltip->BeginMouseMove(call.x, call.y);
    const bool consoleTook = ServeConsole(call, false);
    const bool took = Route(call, consoleTook);
    // An open modal counts as the pointer being over the GUI wherever it is; MouseWheel relies on
    // this flag as well.
    m_bPointerOverGui = consoleTook || took || IsModalOpen();
    tooltip->OnMouseMoved();
    DispatchEvents();
    // The game ignores moves during a press that the GUI took.
    return m_bLeftPressTaken;
}

// MouseMove ignores the event's content and asks the host for the position, so an event with only
// its type is enough.
void Manager::RefreshHover()
{
    EventData event;
    event.type = evtMouseMove;
    MouseMove(event);
}

bool Manager::LeftDown()
{
    m_bLeftDown = true;
    // Cleared before routing, so handlers do not see the result of an earlier press.
    m_bLeftPressTaken = false;
    const InputCall call = PointerCall(&Component::OnLeftDown);
    const bool consoleTook = ServeConsole(call, false);
    const bool took = Route(call, consoleTook);
    // IsModalOpen() is asked after routing, so a press that opens a modal counts as taken too. The
    // flag lasts until the release and decides what moves, repeats and the wheel return.
    m_bLeftPressTaken = consoleTook || IsModalOpen() || took;
    DispatchEvents();
    return m_bLeftPressTaken;
}

bool Manager::MouseReleaseL(const EventData&)
{
    if (!m_bInputEnabled)
        return false;
    // Saved before the flags are cleared: the answer tells whether the press belonged to the GUI,
    // not whether a component took the release.
    const bool wasTaken = m_bLeftPressTaken;
    m_bLeftDown = false;
    m_bLeftPressTaken = false;
    const InputCall call = PointerCall(&Component::OnLeftUp);
    Route(call, ServeConsole(call, false));
    // The release may have closed or moved something under a resting pointer, so hover is worked
    // out again without waiting for a real move.
    RefreshHover();
    DispatchEvents();
    return wasTaken;
}

// The flag, where one is given, is set before routing so that handlers read the new button state.
// With alwaysFalse the components still get the call, but the result is false whoever took it.
bool Manager::MiddleOrRight(bool (Component::*op)(int32, int32, bool), bool* flag, bool down, bool alwaysFalse)
{
    if (flag)
        *flag = down;
    const bool took = Route(PointerCall(op), false);
    const bool result = !alwaysFalse && ButtonResult(took);
    DispatchEvents();
    return result;
}

bool Manager::DoubleClick(bool (Component::*op)(int32, int32, bool))
{
    if (!m_bInputEnabled)
        return false;
    return MiddleOrRight(op, nullptr, false, false);
}

bool Manager::MouseDoubleClickL(const EventData&)
{
    return DoubleClick(&Component::OnLeftDoubleClick);
}

bool Manager::MouseDoubleClickM(const EventData&)
{
    return DoubleClick(&Component::OnMiddleDoubleClick);
}

bool Manager::MouseDoubleClickR(const EventData&)
{
    return DoubleClick(&Component::OnRightDoubleClick);
}

bool Manager::MouseWheel(const EventData& event)
{
    if (!m_bInputEnabled)
        return false;
    const InputCall call = ValueCall(&Component::OnMouseWheel, event.value);
    const bool took = Route(call, false);
    // The console comes last for the wheel.
    const bool consoleTook = ServeConsole(call, took);
    // The wheel is also kept from the game when nobody took it but the pointer is over the GUI or
    // a taken left press is still held.
    const bool result = IsModalOpen() || took || consoleTook || m_bLeftPressTaken || m_bPointerOverGui;
    DispatchEvents();
    return result;
}

bool Manager::KeyPressChar(const EventData& event)
{
    if (!m_bInputEnabled)
        return false;
    if (event.key == kInputMouseLeft)
        return true;
    return RouteKey(ValueCall(&Component::OnKeyChar, event.value));
}

bool Manager::KeyPress(const EventData& event)
{
    if (!m_bInputEnabled)
        return false;
    switch (event.key)
    {
    case kInputMouseLeft:
        return LeftDown();
    case kInputMouseMiddle:
        return MiddleOrRight(&Component::OnMiddleDown, &m_bMiddleDown, true, false);
    case kInputMouseRight:
        return MiddleOrRight(&Component::OnRightDown, &m_bRightDown, true, false);
    default:
        return RouteKey(ValueCall(&Component::OnKeyDown, event.key));
    }
}

bool Manager::KeyRepeat(const EventData& event)
{
    if (!m_bInputEnabled)
        return false;
    switch (event.key)
    {
    case kInputMouseLeft:
        // A held left button is not routed again; it only repeats the answer of its press.
        return m_bLeftPressTaken;
    case kInputMouseMiddle:
        return MiddleOrRight(&Component::OnMiddleRepeat, nullptr, false, false);
    case kInputMouseRight:
        return MiddleOrRight(&Component::OnRightRepeat, nullptr, false, false);
    default:
        return RouteKey(ValueCall(&Component::OnKeyRepeat, event.key));
    }
}

bool Manager::KeyRelease(const EventData& event)
{
    if (!m_bInputEnabled)
        return false;
    switch (event.key)
    {
    case kInputMouseLeft:
        // The release reaches the components once, whichever registration comes first.
        if (!m_bLeftPressTaken)
            return false;
        MouseReleaseL(event);
        return true;
    case kInputMouseMiddle:
        return MiddleOrRight(&Component::OnMiddleUp, &m_bMiddleDown, false, true);
    case kInputMouseRight:
        return MiddleOrRight(&Component::OnRightUp, &m_bRightDown, false, true);
    default:
    {
        const bool result = RouteKey(ValueCall(&Component::OnKeyUp, event.key));
        // Cleared after routing, so the key-up handlers can still use it.
        m_pFocusPreview = nullptr;
        return result;
    }
    }
}

bool Manager::ServeConsole(const InputCall& call, bool handled)
{
    // The existence test comes first, so GUICONSOLE() is not called without a console.
    return Console::Exists() && call(GUICONSOLE(), handled);
}

// With input disabled the whole step is skipped, so neither the tree nor the tooltip advances.
bool Manager::UpdateGui(const EventData&)
{
    if (!m_bInputEnabled)
        return false;
    if (Console::Exists())
        GUICONSOLE()->Update();
    Container::Update();
    TOOLTIP()->Tick();
    if (m_pReplayText && GuiHost::Get()->IsReplaying())
        m_pReplayText->Update();
    return IsModalOpen();
}
} // namespace gui
