#include "base/gui/Slider.h"

#include <algorithm>

#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"

namespace gui
{
const int32 Slider::TYPE = NextComponentTypeId();

Slider::Slider() : Container(nullptr, TYPE) {}

Slider::Slider(Container* parent) : Container(parent, TYPE) {}

Slider::~Slider() = default;

void Slider::SetThumb(Button* button)
{
    if (!button)
        return;
    AddChild(button, true, true);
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

void Slider::SetValue(float value)
{
    if (!m_bEnabled)
        return;
    m_fValue = value;
    UpdateThumb();
    FireEvent(evtValueChanged);
}

void Slider::LimitValue()
{
    m_fValue = std::min(std::max(m_fValue, m_fMin), m_fMax);
}

void Slider::UpdateThumb()
{
    if (!m_pThumb || !m_bVisible)
        return;
    LimitValue();
    // Equal bounds put the thumb at the start.
    const float range = m_fMax - m_fMin;
    const float t = range != 0.0f ? (m_fValue - m_fMin) / range : 0.0f;
    if (m_iVertical)
        m_pThumb->SetRelPos(0.0f, (1.0f - m_pThumb->GetRelHeight()) * t, true);
    else
        m_pThumb->SetRelPos((1.0f - m_pThumb->GetRelWidth()) * t, 0.0f, true);
    if (m_pTrack)
        m_pTrack->OnLayoutChanged();
}
} // namespace gui
