#include "base/gui/Checkbox.h"

#include "base/gui/GuiIds.h"

namespace gui
{
const int32 Checkbox::TYPE = NextComponentTypeId();

Checkbox::Checkbox() : ButtonBase(nullptr, 8, TYPE) {}

Checkbox::Checkbox(Container* parent) : ButtonBase(parent, 8, TYPE) {}

Checkbox::~Checkbox() = default;

void Checkbox::SetButtonState(int32 state)
{
    if (state == DisabledUnchecked || state == DisabledChecked)
    {
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
    m_iState = state;
}

void Checkbox::SetEnabled(bool enabled)
{
    Component::SetEnabled(enabled);
    if (enabled)
    {
        if (m_iState == DisabledChecked)
            m_iState = Checked;
        else if (m_iState == DisabledUnchecked)
            m_iState = Unchecked;
        return;
    }
    if (m_iState >= Unchecked && m_iState <= UncheckedPressed)
        m_iState = DisabledUnchecked;
    else if (m_iState >= Checked && m_iState <= CheckedPressed)
        m_iState = DisabledChecked;
}

void Checkbox::MouseLeave() {}

void Checkbox::Press() {}

void Checkbox::Release() {}
} // namespace gui
