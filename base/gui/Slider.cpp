#include "base/gui/Slider.h"

#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"

namespace gui
{
const int32 Slider::TYPE = NextComponentTypeId();

namespace
{
// The held page repeats after this long, then at this interval.
constexpr float kPageRepeatDelay = 0.8f;
constexpr float kPageRepeatInterval = 0.3f;

int32 SliderTicks(float seconds)
{
    const float tick = GuiHost::Get()->GetTickLength();
    return tick > 0.0f ? static_cast<int32>(seconds / tick) : 0;
}

void MousePosition(int32& x, int32& y)
{
    GuiHost::Get()->GetMousePosition(x, y);
}
} // namespace

Slider::Slider() : Container(nullptr, TYPE) {}

Slider::Slider(Container* parent) : Container(parent, TYPE) {}

Slider::~Slider() = default;

void Slider::SetThumb(Button* button)
{
    if (!button)
        return;
    AddChild(button, true, true);
    BringToFront(button);
    m_pThumb = button;
    UpdateThumb();
}

void Slider::SetTrack(Component* picture)
{
    if (!picture)
        return;
    if (!HasChild(picture))
        AddChild(picture, true, false);
    m_pTrack = picture;
}

void Slider::LimitValue()
{
    if (m_fValue < m_fMin)
        m_fValue = m_fMin;
    if (m_fValue > m_fMax)
        m_fValue = m_fMax;
}

void Slider::SetValue(float value)
{
    if (!m_bEnabled)
        return;
    m_fValue = value;
    LimitValue();
    UpdateThumb();
    FireEvent(evtValueChanged);
}

void Slider::UpdateThumb()
{
    if (!m_pThumb || !m_bVisible)
        return;
    LimitValue();
    // Equal bounds put the thumb at the start rather than dividing by zero.
    const float range = m_fMax - m_fMin;
    const float t = range != 0.0f ? (m_fValue - m_fMin) / range : 0.0f;
    if (m_iVertical)
        m_pThumb->SetRelPos(0.0f, (1.0f - m_pThumb->GetRelHeight()) * t, true);
    else
        m_pThumb->SetRelPos((1.0f - m_pThumb->GetRelWidth()) * t, 0.0f, true);
    if (m_pTrack)
        m_pTrack->OnLayoutChanged();
}

void Slider::SetValueFromPoint(int32 x, int32 y)
{
    if (!m_bEnabled || !m_pThumb)
        return;
    const float s = static_cast<float>(m_iVertical ? m_iPixelY : m_iPixelX);
    const float length = static_cast<float>(m_iVertical ? m_iPixelHeight : m_iPixelWidth);
    const float p = static_cast<float>(m_iVertical ? y : x);
    const float thumb = static_cast<float>(m_iVertical ? m_pThumb->GetPixelHeight() : m_pThumb->GetPixelWidth());
    const float share = m_iVertical ? m_pThumb->GetRelHeight() : m_pThumb->GetRelWidth();
    const float range = m_fMax - m_fMin;
    float value;
    if (p < s + thumb * 0.5f)
        value = m_fMin;
    else if (p > s + length - thumb * 0.5f)
        value = m_fMax;
    else if (length == thumb)
        value = m_fMin; // a thumb as long as the slider leaves nothing to choose
    else
        value = (p - s) / (length - thumb) * range + m_fMin - share * range * 0.5f;
    SetValue(value);
}

Component* Slider::HitTest(int32 x, int32 y)
{
    if (m_pThumb)
        if (Component* hit = m_pThumb->HitTest(x, y))
            return hit;
    if (m_pTrack)
        if (Component* hit = m_pTrack->HitTest(x, y))
            return hit;
    return Component::HitTest(x, y);
}

bool Slider::ThumbUnder(int32 x, int32 y) const
{
    return m_pThumb && m_pThumb->HitTest(x, y);
}

void Slider::ShowPartTooltip(bool thumbHit, int32 x, int32 y)
{
    if (thumbHit)
    {
        m_pThumb->ShowTooltip(x, y);
        if (Component* picture = m_pThumb->GetStatePicture(0))
            picture->ShowTooltip(x, y);
    }
    else if (m_pTrack)
        m_pTrack->ShowTooltip(x, y);
}

bool Slider::OnMouseMove(int32 x, int32 y, bool handled)
{
    if (!m_bVisible)
        return false;
    if (m_bEnabled)
        return Component::OnMouseMove(x, y, handled);
    if (!handled && IsHit(x, y))
        ShowPartTooltip(ThumbUnder(x, y), x, y);
    return false;
}

bool Slider::OnLeftDown(int32 x, int32 y, bool handled)
{
    if (!m_bVisible || !m_bEnabled)
        return false;
    if (m_bPageMode && !handled && IsHit(x, y) && m_pThumb && !ThumbUnder(x, y))
    {
        // The test compares y for horizontal sliders too.
        m_bPageForward = y > m_pThumb->GetPixelY();
        FireEvent(m_bPageForward ? evtPageDown : evtPageUp);
        m_bPageRepeat = true;
        m_iPageCounter = -SliderTicks(kPageRepeatDelay);
        return true;
    }
    return Component::OnLeftDown(x, y, handled);
}

bool Slider::OnLeftUp(int32 x, int32 y, bool handled)
{
    if (!m_bVisible || !m_bEnabled)
        return false;
    m_bPageRepeat = false;
    return Component::OnLeftUp(x, y, handled);
}

// The thumb looks hovered while the mouse is anywhere on the slider.
void Slider::MouseEnter()
{
    Component::MouseEnter();
    if (m_pThumb)
        m_pThumb->MouseEnter();
}

void Slider::MouseEnterDone()
{
    Component::MouseEnterDone();
    if (m_pThumb)
        m_pThumb->MouseEnterDone();
}

void Slider::MouseLeave()
{
    Component::MouseLeave();
    if (m_pThumb)
        m_pThumb->MouseLeave();
}

void Slider::MouseLeaveDone()
{
    Component::MouseLeaveDone();
    if (m_pThumb)
        m_pThumb->MouseLeaveDone();
}

void Slider::MouseOver()
{
    GuiHost::Get()->SetCursor(cursorOver);
    int32 x, y;
    MousePosition(x, y);
    const bool thumbHit = ThumbUnder(x, y);
    ShowPartTooltip(thumbHit, x, y);
    if (thumbHit)
        m_pThumb->MouseOver();
}

void Slider::Press()
{
    Component::Press();
    int32 x, y;
    MousePosition(x, y);
    SetValueFromPoint(x, y);
    if (m_pThumb)
        m_pThumb->Press();
}

void Slider::PressedMove()
{
    GuiHost::Get()->SetCursor(cursorPressed);
    Component::PressedMove();
    int32 x, y;
    MousePosition(x, y);
    SetValueFromPoint(x, y);
    if (m_pThumb)
        m_pThumb->Press();
}

void Slider::Release()
{
    Component::Release();
    if (m_pThumb)
        m_pThumb->Release();
}

void Slider::OnLayoutChanged()
{
    Container::OnLayoutChanged();
    UpdateThumb();
}

void Slider::Update()
{
    Container::Update();
    if (!m_pThumb || !m_bPageRepeat)
    {
        m_iPageCounter = 0;
        return;
    }
    if (++m_iPageCounter <= SliderTicks(kPageRepeatInterval))
        return;
    int32 x, y;
    MousePosition(x, y);
    // The mouse on the other side of the thumb pauses the repeat.
    const bool below = y > m_pThumb->GetPixelY();
    if (below && m_bPageForward)
        FireEvent(evtPageDown);
    else if (!below && !m_bPageForward)
        FireEvent(evtPageUp);
    m_iPageCounter = 0;
}
} // namespace gui
