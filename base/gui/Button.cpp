/*
 * Turns mouse and key input into the four button states and into the pressed and clicked events.
 * Press starts a click and Release completes it if the mouse is still inside, while a key can
 * click without either. The mouse handlers change the state through SetButtonState, which derived
 * buttons can override, so the enabled flag and the state move together.
 */
#include "base/gui/Button.h"

#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/StdControllers.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"

namespace gui
{
const int32 Button::TYPE = NextComponentTypeId();

Button::Button() : ButtonBase(nullptr, 4, TYPE)
{
    RegisterClickReport();
}

Button::Button(Container* parent, int32 typeId) : ButtonBase(parent, 4, typeId)
{
    RegisterClickReport();
}

Button::~Button() = default;

void Button::RegisterClickReport()
{
    m_iState = Normal;
    AddEventCallback1Param(evtClicked,
                           NewCallback<MethodCallback1Param<Manager, void, Component*>>(GUIMANAGER(), &Manager::OnButtonClicked));
}

void Button::SetButtonState(int32 state)
{
    // SetEnabled resets m_iState to Normal or Disabled, so the wanted state has to be stored after
    // it.
    SetEnabled(state != Disabled);
    m_iState = state;
}

void Button::SetEnabled(bool enabled)
{
    // The parts keep their own flags: only the button's state shows it.
    Component::SetEnabled(enabled);
    m_iState = enabled ? Normal : Disabled;
}

void Button::TintStateText(int32 state, const GuiColor& colour)
{
    if (Text* text = GetStateText(state))
        text->SetColor(colour.r, colour.g, colour.b, colour.a, true);
}

void Button::SetHoverTextColor(const GuiColor& colour)
{
    TintStateText(Hover, colour);
}

void Button::SetPressedTextColor(const GuiColor& colour)
{
    TintStateText(Pressed, colour);
}

void Button::MouseEnter()
{
    Component::MouseEnter();
    // A press still held when the mouse comes back shows as pressed, not as hover.
    SetButtonState(!m_bEnabled ? Disabled : m_bLeftPressed ? Pressed : Hover);
}

void Button::MouseLeave()
{
    Component::MouseLeave();
    SetButtonState(m_bEnabled ? Normal : Disabled);
}

void Button::Press()
{
    m_bLeftPressed = true;
    // A disabled button posts evtPressed too; only the cursor and the pressed state are withheld
    // from it.
    Post(evtPressed);
    if (!m_bEnabled)
    {
        SetButtonState(Disabled);
        return;
    }
    ShowCursor(m_iPressedCursor);
    SetButtonState(Pressed);
}

void Button::Release()
{
    if (!m_bEnabled)
        SetButtonState(Disabled);
    else if (m_bInside)
    {
        ShowCursor(m_iHoverCursor);
        // Set before the click goes out, so a handler that disables the button is not overruled
        // here.
        SetButtonState(Hover);
        if (m_bLeftPressed)
            Post(evtClicked);
    }
    // Runs last, so the test above still sees the flag that Press set.
    Component::Release();
}

bool Button::FocusKeyUp(int32 key)
{
    if (!m_bEnabled)
        return Component::FocusKeyUp(key);
    if (HasFocus() && IsFocusKey(key))
    {
        Post(evtClicked);
        return true;
    }
    // A focus key clicks only with the focus; any other key of the list is a hot key.
    if (IsFocusKey(key) || IsLeftKey(key) || IsRightUpOrDownKey(key))
        return Component::FocusKeyUp(key);
    Post(evtClicked);
    return true;
}

Button* Button::Clone()
{
    // Event handlers bound to this button are not carried over; the constructor gives the clone
    // its own click report.
    auto* clone = new Button();
    if (auto* picture = dynamic_cast<Picture*>(GetStatePicture(Normal)))
    {
        Picture* copy = Picture::Clone(picture);
        clone->SetStatePictures(copy);
        copy->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    }
    clone->CopyRect(this, true);
    const StdValues* style = STDVALUES();
    AddButtonHighlightControllers(clone, style->m_fComponentResizeOver, style->m_fComponentResizePressed,
                                  style->m_uComponentResizeTime, 0.05f);
    if (Text* text = GetStateText(Normal))
    {
        // Every state that shared the text lets it go before the clone takes it. This button then
        // has no state-0 text, so a second Clone would give a button without one.
        for (Text*& entry : m_stateTexts)
            if (entry == text)
                entry = nullptr;
        clone->SetTextComponent(text);
    }
    clone->SetTooltip(GetTooltip());
    return clone;
}
} // namespace gui
