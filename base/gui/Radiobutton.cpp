#include "base/gui/Radiobutton.h"

#include <algorithm>

#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/RadiobuttonGroup.h"

namespace gui
{
const int32 Radiobutton::TYPE = NextComponentTypeId();

Radiobutton::Radiobutton(Container* parent, RadiobuttonGroup* group)
    : ButtonBase(parent, 4, TYPE), m_pGroup(group)
{
    if (group)
        group->m_members.push_back(this);
    m_iState = Off;
    AddEventCallback1Param(evtRadioChecked,
                           NewCallback<MethodCallback1Param<Manager, void, Component*>>(GUIMANAGER(), &Manager::OnButtonClicked));
}

Radiobutton::~Radiobutton()
{
    if (!m_pGroup)
        return;
    auto& members = m_pGroup->m_members;
    if (auto it = std::find(members.begin(), members.end(), this); it != members.end())
        members.erase(it);
}

void Radiobutton::SetChecked(bool checked)
{
    if (IsDisabledState())
        m_iState = checked ? DisabledOn : DisabledOff;
    else
        m_iState = checked ? On : Off;
    if (!m_pGroup || !checked)
        return;
    // Over a copy: a member unchecked here changes no membership, but stay safe.
    const STDvector<Radiobutton*> members = m_pGroup->m_members;
    for (Radiobutton* member : members)
        if (member != this)
            member->SetChecked(false);
}

void Radiobutton::SetEnabled(bool enabled)
{
    const bool checked = IsChecked();
    Component::SetEnabled(enabled);
    if (enabled)
        m_iState = checked ? On : Off;
    else
        m_iState = checked ? DisabledOn : DisabledOff;
}

const WString& Radiobutton::GetStateTooltip(int32 state) const
{
    static const WString s_empty;
    return state >= 0 && state < 4 ? m_stateTooltips[state] : s_empty;
}

void Radiobutton::SetStateTooltip(const WString& text, int32 index)
{
    if (index < 0 || index > 4)
        return;
    if (index == 4)
        std::fill(std::begin(m_stateTooltips), std::end(m_stateTooltips), text);
    else
        m_stateTooltips[index] = text;
    SetTooltip(GetStateTooltip(m_iState));
}

void Radiobutton::ShowTooltip(int32 x, int32 y)
{
    SetTooltip(GetStateTooltip(m_iState));
    if (m_bHasTooltip)
        ButtonBase::ShowTooltip(x, y);
}

void Radiobutton::Press()
{
    m_bLeftPressed = true;
    Post(evtPressed);
    if (IsDisabledState())
        SetEnabled(false);
    else
        ShowCursor(m_iPressedCursor);
}

void Radiobutton::Release()
{
    if (!IsDisabledState() && m_bInside)
    {
        ShowCursor(m_iHoverCursor);
        if (m_bLeftPressed)
        {
            SetChecked(!IsChecked());
            Post(evtRadioChecked);
        }
    }
    Component::Release();
}
} // namespace gui
