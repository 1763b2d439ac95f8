#include "base/gui/ScrollBar.h"

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Slider.h"

namespace gui
{
const int32 ScrollBar::TYPE = NextComponentTypeId();

ScrollBar::ScrollBar() : Container(nullptr, TYPE) {}

ScrollBar::ScrollBar(Container* parent) : Container(parent, TYPE) {}

ScrollBar::~ScrollBar() = default;

void ScrollBar::SetBackButton(Button* button)
{
    if (!button)
        return;
    AddChild(button, true, true);
    m_pBack = button;
}

void ScrollBar::SetForwardButton(Button* button)
{
    if (!button)
        return;
    AddChild(button, true, true);
    m_pForward = button;
}

void ScrollBar::SetSlider(Slider* slider)
{
    if (!slider)
        return;
    AddChild(slider, true, false);
    m_pSlider = slider;
    slider->UpdateThumb();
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
    const int32 x = m_pBack->GetPixelX();
    const int32 y = m_pBack->GetPixelY();
    if (m_iVertical)
    {
        const int32 top = y + m_pBack->GetPixelHeight();
        m_pSlider->SetPixelRect(x, top, m_pBack->GetPixelWidth(), m_pForward->GetPixelY() - top, true);
    }
    else
    {
        const int32 left = x + m_pBack->GetPixelWidth();
        m_pSlider->SetPixelRect(left, y, m_pForward->GetPixelX() - left, m_pBack->GetPixelHeight(), true);
    }
}
} // namespace gui
