#include "base/gui/RadiobuttonGroup.h"

#include "base/gui/Radiobutton.h"

namespace gui
{
RadiobuttonGroup::~RadiobuttonGroup()
{
    for (Radiobutton* member : m_members)
        member->m_pGroup = nullptr;
}

void RadiobuttonGroup::UncheckAll()
{
    for (Radiobutton* member : m_members)
        member->m_iState = member->IsDisabledState() ? Radiobutton::DisabledOff : Radiobutton::Off;
}
} // namespace gui
