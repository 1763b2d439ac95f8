/*
 * Binds the Boolean controller's value to a modifier's active flag; the base evaluates the keys
 * and calls the setter here.
 */
#include "engine/particles/NiPSysModifierActiveCtlr.h"

#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysModifier.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysModifierActiveCtlr, NiPSysModifierBoolCtlr)

void NiPSysModifierActiveCtlr::GetModifierValue(bool& value) const
{
    // Without a modifier the caller's value stays as it was, so callers set a default first.
    if (m_pkModifier)
        value = m_pkModifier->GetActive();
}

void NiPSysModifierActiveCtlr::SetModifierValue(bool value)
{
    // SetActive is virtual and an override may do more than store the flag, so repeating the same
    // value each frame is avoided.
    if (m_pkModifier && m_pkModifier->GetActive() != value)
        m_pkModifier->SetActive(value);
}

bool NiPSysModifierActiveCtlr::AcceptsInterpTarget(NiObjectNET* object) const
{
    return ModifierOf(object) != nullptr;
}

NiObject* NiPSysModifierActiveCtlr::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysModifierActiveCtlr;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysModifierActiveCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifierBoolCtlr::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysModifierActiveCtlr"));
}
