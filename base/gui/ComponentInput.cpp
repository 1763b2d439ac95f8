// Component: mouse and key input, the state setters and their events, focus and dragging.
#include <algorithm>

#include "base/gui/Component.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"

namespace gui
{
namespace
{
constexpr int32 kKeyLeft = 37;
constexpr int32 kKeyUp = 38;
constexpr int32 kKeyRight = 39;
constexpr int32 kKeyDown = 40;

bool Holds(const KeyList& keys, int32 key)
{
    return std::find(keys.begin(), keys.end(), static_cast<uint16>(key)) != keys.end();
}

// A neighbour set again (windows link theirs anew as buttons come and go) lists its key once.
void ListKeyOnce(KeyList& keys, int32 key)
{
    if (!Holds(keys, key))
        keys.push_back(static_cast<uint16>(key));
}
} // namespace

void Component::Post(int32 eventId)
{
    GUIMANAGER()->PostEvent(this, eventId);
}

bool Component::OnMouseMove(int32 x, int32 y, bool handled)
{
    if (!m_bVisible)
        return false;
    if (!m_bEnabled)
    {
        if (IsHit(x, y))
            ShowTooltip(x, y);
        return false;
    }
    // A drag that began elsewhere, or a component in front, takes the hover away.
    if ((!m_bLeftPressed && GUIMANAGER()->IsLeftDown()) || handled)
    {
        if (m_bInside)
            MouseLeave();
        if (m_bLeftPressed)
            PressedMove();
        return false;
    }
    if (m_bDragging)
    {
        SetPixelPos(x + m_iDragOffsetX, y + m_iDragOffsetY, true);
        GuiHost::Get()->SetCursor(cursorPressed);
        KeepOnScreen(true);
        return true;
    }
    if (IsHit(x, y))
    {
        if (!m_bInside)
            MouseEnter();
        MouseOver();
        if (m_bLeftPressed)
            PressedMove();
        ShowTooltip(x, y);
        return m_bBlocksHover;
    }
    if (m_bInside)
        MouseLeave();
    if (m_bLeftPressed)
    {
        PressedMove();
        return m_bBlocksHover;
    }
    return false;
}

bool Component::OnLeftDown(int32 x, int32 y, bool handled)
{
    if (!m_bEnabled || !m_bVisible || !m_bAcceptsClicks)
        return false;
    if (!handled && IsHit(x, y))
    {
        Press();
        return true;
    }
    PressOutside();
    return false;
}

bool Component::OnLeftRepeat(int32, int32, bool)
{
    return false;
}

bool Component::OnLeftUp(int32, int32, bool)
{
    if (!m_bEnabled || !m_bVisible || !m_bAcceptsClicks)
        return false;
    if (m_bDragging)
        EndDrag();
    if (m_bLeftPressed)
        Release();
    return false;
}

bool Component::OnLeftDoubleClick(int32 x, int32 y, bool handled)
{
    if (!m_bEnabled || !m_bVisible || handled || !IsHit(x, y))
        return false;
    DoubleClick();
    return true;
}

bool Component::OnMiddleDown(int32, int32, bool)
{
    return false;
}

bool Component::OnMiddleRepeat(int32, int32, bool)
{
    return false;
}

bool Component::OnMiddleUp(int32, int32, bool)
{
    return false;
}

bool Component::OnMiddleDoubleClick(int32, int32, bool)
{
    return false;
}

bool Component::OnRightDown(int32 x, int32 y, bool handled)
{
    if (!m_bEnabled || !m_bVisible || !m_bAcceptsClicks)
        return false;
    if (!handled && IsHit(x, y))
    {
        RightPress();
        return true;
    }
    RightPressOutside();
    return false;
}

bool Component::OnRightRepeat(int32, int32, bool)
{
    return false;
}

bool Component::OnRightUp(int32, int32, bool)
{
    if (!m_bEnabled || !m_bVisible || !m_bAcceptsClicks)
        return false;
    if (m_bDragging)
        EndDrag();
    if (m_bRightPressed)
        RightRelease();
    return false;
}

bool Component::OnRightDoubleClick(int32 x, int32 y, bool handled)
{
    if (!m_bEnabled || !m_bVisible || handled || !IsHit(x, y))
        return false;
    RightDoubleClick();
    return true;
}

bool Component::OnMouseWheel(int32, bool)
{
    return false;
}

void Component::MouseEnter()
{
    m_bInside = m_bEnterPending = true;
    m_bLeavePending = false;
    Post(evtMouseEnter);
}

void Component::MouseEnterDone()
{
    m_bEnterPending = false;
    Post(evtMouseEnterDone);
}

void Component::MouseLeave()
{
    m_bInside = m_bEnterPending = false;
    m_bLeavePending = true;
    Post(evtMouseLeave);
}

void Component::MouseLeaveDone()
{
    m_bInside = m_bEnterPending = m_bLeavePending = false;
    Post(evtMouseLeaveDone);
}

void Component::MouseOver()
{
    Post(evtMouseOver);
}

void Component::PressedMove()
{
    Post(evtPressedMove);
}

void Component::Press()
{
    m_bLeftPressed = true;
    Post(evtPressed);
}

void Component::PressOutside() {}

void Component::Release()
{
    m_bLeftPressed = false;
    Post(evtReleased);
}

void Component::DoubleClick()
{
    Post(evtDoubleClick);
}

void Component::RightDoubleClick()
{
    Post(evtRightDoubleClick);
}

void Component::RightPress()
{
    m_bRightPressed = true;
    Post(evtRightPressed);
}

void Component::RightPressOutside() {}

void Component::RightRelease()
{
    m_bRightPressed = false;
    Post(evtRightReleased);
}

bool Component::OnKeyChar(int32, bool)
{
    return false;
}

bool Component::OnKeyDown(int32 key, bool handled)
{
    if (!m_bEnabled || !m_bVisible || handled || !Holds(m_keys, key) || Holds(m_keysDown, key))
        return false;
    m_keysDown.push_back(static_cast<uint16>(key));
    FocusKeyDown(key);
    Post(evtKeyDown);
    // Components behind still see the key.
    return false;
}

bool Component::OnKeyRepeat(int32, bool)
{
    return false;
}

bool Component::OnKeyUp(int32 key, bool handled)
{
    // A key pressed elsewhere (or before this became visible) is not released here.
    if (!m_bEnabled || !m_bVisible || handled || !Holds(m_keys, key) || !Holds(m_keysDown, key))
        return false;
    std::erase(m_keysDown, static_cast<uint16>(key));
    const bool result = FocusKeyUp(key);
    Post(evtKeyUp);
    return result;
}

Component* Component::ArrowNeighbour(int32 key) const
{
    const std::pair<const KeyList*, Component*> lists[] = {
        {&m_leftKeys, m_pLeftNeighbour},
        {&m_rightKeys, m_pRightNeighbour},
        {&m_upKeys, m_pUpNeighbour},
        {&m_downKeys, m_pDownNeighbour},
    };
    for (const auto& [keys, neighbour] : lists)
        if (neighbour && Holds(*keys, key))
            return neighbour;
    return nullptr;
}

bool Component::InArrowLists(int32 key) const
{
    return Holds(m_leftKeys, key) || Holds(m_rightKeys, key) || Holds(m_upKeys, key) || Holds(m_downKeys, key);
}

void Component::FocusKeyDown(int32 key)
{
    Manager* manager = GUIMANAGER();
    if (m_bArrowEntry && !manager->GetFocus())
        return;
    if (manager->GetFocus() != this)
        return;
    manager->SetFocusPreview(ArrowNeighbour(key));
}

bool Component::FocusKeyUp(int32 key)
{
    Manager* manager = GUIMANAGER();
    if (m_bArrowEntry && !manager->GetFocus())
    {
        manager->SetPendingFocus(this);
        return InArrowLists(key);
    }
    if (manager->GetFocus() != this)
        return false;
    manager->SetPendingFocus(ArrowNeighbour(key));
    return true;
}

void Component::DropFocus()
{
    Manager* manager = GUIMANAGER();
    if (manager->GetFocus() == this)
        manager->SetFocus(nullptr);
}

void Component::SetFocus()
{
    GUIMANAGER()->SetFocus(this);
}

void Component::Activate()
{
    if (m_bActive)
    {
        m_bDeactivationPending = false;
        return;
    }
    m_bActivationPending = true;
    m_bDeactivationPending = false;
    m_bActive = true;
    Post(evtActivate);
}

void Component::ActivateDone()
{
    m_bActivationPending = false;
    Post(evtActivateDone);
}

void Component::Deactivate()
{
    m_bActive = false;
    if (m_bDeactivationPending)
    {
        m_bActivationPending = false;
        return;
    }
    m_bActivationPending = false;
    m_bDeactivationPending = true;
    Post(evtDeactivate);
}

void Component::DeactivateDone()
{
    m_bDeactivationPending = false;
    Post(evtDeactivateDone);
}

void Component::BeginDrag()
{
    if (!m_bDraggable)
        return;
    m_bDragging = true;
    int32 x = 0;
    int32 y = 0;
    GuiHost::Get()->GetMousePosition(x, y);
    m_iDragOffsetX = m_iPixelX - x;
    m_iDragOffsetY = m_iPixelY - y;
    Raise();
}

void Component::EndDrag()
{
    m_bDragging = false;
}

void Component::AddHotKey(int32 key, Component* component)
{
    if (component)
        component->m_keys.push_back(static_cast<uint16>(key));
}

bool Component::HasHotKey(int32 key) const
{
    return Holds(m_keys, key);
}

bool Component::IsKeyDown(int32 key) const
{
    return Holds(m_keysDown, key);
}

void Component::SetLeftNeighbour(Component* neighbour, Component* component)
{
    if (!component)
        return;
    component->m_pLeftNeighbour = neighbour;
    ListKeyOnce(component->m_keys, kKeyLeft);
    ListKeyOnce(component->m_leftKeys, kKeyLeft);
}

void Component::SetRightNeighbour(Component* neighbour, Component* component)
{
    if (!component)
        return;
    component->m_pRightNeighbour = neighbour;
    ListKeyOnce(component->m_keys, kKeyRight);
    ListKeyOnce(component->m_rightKeys, kKeyRight);
}

void Component::SetUpNeighbour(Component* neighbour, Component* component)
{
    if (!component)
        return;
    component->m_pUpNeighbour = neighbour;
    ListKeyOnce(component->m_keys, kKeyUp);
    ListKeyOnce(component->m_upKeys, kKeyUp);
}

void Component::SetDownNeighbour(Component* neighbour, Component* component)
{
    if (!component)
        return;
    component->m_pDownNeighbour = neighbour;
    ListKeyOnce(component->m_keys, kKeyDown);
    ListKeyOnce(component->m_downKeys, kKeyDown);
}

bool Component::IsTopModal() const
{
    const Manager* manager = GUIMANAGER();
    return manager->IsModalOpen() && manager->GetModals().front() == this;
}

bool Component::HasFocus() const
{
    const Manager* manager = GUIMANAGER();
    return m_bAlwaysFocused || manager->GetFocus() == this || manager->GetFocusPreview() == this;
}

bool Component::HasFocusAndReturnDown() const
{
    return HasFocus() && GuiHost::Get()->IsKeyHeld(kKeyReturn);
}
} // namespace gui
