#include "base/gui/ScrollBar.h"

#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Slider.h"

namespace gui
{
const int32 ScrollBar::TYPE = NextComponentTypeId();

namespace
{
// The moved notification carries id 0, the number evtOpen has too.
constexpr int32 kScrollBarMoved = 0;
} // namespace

ScrollBar::ScrollBar() : Container(nullptr, TYPE) {}

ScrollBar::ScrollBar(Container* parent) : Container(parent, TYPE) {}

ScrollBar::~ScrollBar() = default;

void ScrollBar::Attach(Button* button, void (ScrollBar::*step)(), void (ScrollBar::*released)())
{
    AddChild(button, true, true);
    BringToFront(button);
    button->AddEventCallback(evtPressed, NewCallback<MethodCallback<ScrollBar>>(this, step));
    button->AddEventCallback(evtDoubleClick, NewCallback<MethodCallback<ScrollBar>>(this, step));
    button->AddEventCallback(evtReleased, NewCallback<MethodCallback<ScrollBar>>(this, released));
}

void ScrollBar::SetBackButton(Button* button)
{
    if (!button)
        return;
    m_pBack = button;
    Attach(button, &ScrollBar::StepBack, &ScrollBar::BackReleased);
}

void ScrollBar::SetForwardButton(Button* button)
{
    if (!button)
        return;
    m_pForward = button;
    Attach(button, &ScrollBar::StepForward, &ScrollBar::ForwardReleased);
}

void ScrollBar::StepBack()
{
    if (!m_bEnabled)
        return;
    if (m_pSlider && m_pSlider->IsEnabled())
        m_pSlider->SubtractValue(m_fStep);
    m_bBackHeld = true;
}

void ScrollBar::StepForward()
{
    if (!m_bEnabled)
        return;
    if (m_pSlider && m_pSlider->IsEnabled())
        m_pSlider->AddValue(m_fStep);
    m_bForwardHeld = true;
}

void ScrollBar::BackReleased()
{
    if (!GUIMANAGER()->IsLeftDown())
        m_bBackHeld = false;
}

void ScrollBar::ForwardReleased()
{
    if (!GUIMANAGER()->IsLeftDown())
        m_bForwardHeld = false;
}

void ScrollBar::SetSlider(Slider* slider)
{
    if (!slider)
        return;
    AddChild(slider, true, false);
    m_pSlider = slider;
    slider->UpdateThumb();
    slider->AddEventCallback(evtValueChanged, NewCallback<MethodCallback<ScrollBar>>(this, &ScrollBar::OnValueChanged));
}

void ScrollBar::SetOrientation()
{
    if (!m_pSlider)
        return;
    m_pSlider->m_iVertical = m_iVertical ? 1 : 0;
    m_pSlider->UpdateThumb();
}

void ScrollBar::Layout()
{
    if (!m_pBack || !m_pForward || !m_pSlider)
        return;
    const int32 backRight = m_pBack->GetPixelX() + m_pBack->GetPixelWidth();
    const int32 backBottom = m_pBack->GetPixelY() + m_pBack->GetPixelHeight();
    if (m_iVertical)
    {
        m_pSlider->SetPixelPos(m_pBack->GetPixelX(), backBottom, false);
        m_pSlider->SetPixelSize(m_pBack->GetPixelWidth(), m_pForward->GetPixelY() - backBottom, true);
    }
    else
    {
        m_pSlider->SetPixelPos(backRight, m_pBack->GetPixelY(), false);
        m_pSlider->SetPixelSize(m_pForward->GetPixelX() - backRight, m_pBack->GetPixelHeight(), true);
    }
}

void ScrollBar::SetMin(float value)
{
    if (!m_bEnabled || !m_pSlider || !m_pSlider->IsEnabled())
        return;
    m_pSlider->m_fMin = value;
    m_pSlider->UpdateThumb();
}

void ScrollBar::SetMax(float value)
{
    if (!m_bEnabled || !m_pSlider || !m_pSlider->IsEnabled())
        return;
    m_pSlider->m_fMax = value;
    m_pSlider->UpdateThumb();
}

void ScrollBar::SetPosition(float value)
{
    if (!m_bEnabled || !m_pSlider)
        return;
    if (m_pSlider->IsEnabled())
    {
        m_pSlider->m_fValue = value;
        m_pSlider->LimitValue();
        m_pSlider->UpdateThumb();
        m_pSlider->FireEvent(evtValueChanged);
    }
    UpdateButtonStates();
}

float ScrollBar::GetPosition() const
{
    return m_pSlider ? m_pSlider->GetValue() : 0.0f;
}

void ScrollBar::UpdateButtonStates()
{
    const float value = m_pSlider->GetValue();
    if (m_pBack)
        m_pBack->SetEnabled(value > m_pSlider->m_fMin);
    if (m_pForward)
        m_pForward->SetEnabled(value < m_pSlider->m_fMax);
}

void ScrollBar::OnValueChanged()
{
    if (m_bEnabled)
        FireEvent(kScrollBarMoved);
    if (m_pSlider)
        UpdateButtonStates();
}

bool ScrollBar::OnMouseWheel(int32 delta, bool handled)
{
    if (!m_bEnabled || handled)
        return false;
    int32 x, y;
    GuiHost::Get()->GetMousePosition(x, y);
    if (!IsHit(x, y))
        return false;
    if (m_pSlider && m_pSlider->IsEnabled())
    {
        const float change = static_cast<float>(m_iWheelSteps) * m_fStep;
        m_pSlider->SetValue(m_pSlider->GetValue() + (delta <= 0 ? change : -change));
    }
    return true;
}

void ScrollBar::Update()
{
    const bool leftDown = GUIMANAGER()->IsLeftDown();
    if (m_bForwardHeld)
    {
        if (!leftDown)
            m_bForwardHeld = false;
        if (m_pForward && m_pForward->IsInside() && m_pSlider)
            m_pSlider->AddValue(m_fStep);
    }
    if (m_bBackHeld)
    {
        if (!leftDown)
            m_bBackHeld = false;
        if (m_pBack && m_pBack->IsInside() && m_pSlider)
            m_pSlider->SubtractValue(m_fStep);
    }
    UpdateControllers();
    // The slider steps once per tick: with the children when the bar is visible, on its
    // own otherwise (a second step would double its page repeat and thumb controllers).
    if (m_bVisible)
        ForEachChild([](Component* child) { child->Update(); });
    else if (m_pSlider)
        m_pSlider->Update();
}

ScrollBar* ScrollBar::Clone() const
{
    auto* copy = new ScrollBar();
    copy->CopyRect(this, true);
    copy->m_iVertical = m_iVertical;
    if (m_pBack)
        copy->SetBackButton(m_pBack->Clone());
    if (m_pForward)
        copy->SetForwardButton(m_pForward->Clone());
    if (m_pSlider)
    {
        auto* slider = new Slider();
        slider->m_iVertical = m_pSlider->m_iVertical;
        slider->CopyRect(m_pSlider, true);
        if (const auto* track = dynamic_cast<const Picture*>(m_pSlider->GetTrack()))
            slider->SetTrack(Picture::Clone(track));
        if (m_pSlider->GetThumb())
            slider->SetThumb(m_pSlider->GetThumb()->Clone());
        copy->SetSlider(slider);
    }
    return copy;
}
} // namespace gui
