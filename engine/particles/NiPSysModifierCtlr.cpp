/*
 * Keeps an owned modifier name and an uncounted pointer found from it, and refreshes the pointer
 * when the name or target changes and after loading. Derived controllers read and write their
 * parameter through that pointer, which is null when the target is no particle system or has no
 * modifier of that name. Cloning takes the pointer from the clone map instead of searching again.
 */
#include "engine/particles/NiPSysModifierCtlr.h"

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysModifier.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysModifierCtlr, NiSingleInterpController)

NiPSysModifierCtlr::NiPSysModifierCtlr() = default;

NiPSysModifierCtlr::~NiPSysModifierCtlr()
{
    delete[] m_pcModifierName;
}

void NiPSysModifierCtlr::SetModifierName(const char* name)
{
    // Copying before freeing allows the argument to be this controller's own name.
    char* copy = NiCopyText(name);
    delete[] m_pcModifierName;
    m_pcModifierName = copy;
    m_pkModifier = ModifierOf(m_pTarget);
}

NiPSysModifier* NiPSysModifierCtlr::ModifierOf(NiObjectNET* object) const
{
    if (!m_pcModifierName || !NiIsOfClass(NiParticleSystem::ms_kClassInfo, object))
        return nullptr;
    return static_cast<NiParticleSystem*>(object)->GetModifierByName(m_pcModifierName);
}

NiPSysModifier* NiPSysModifierCtlr::ModifierOfClass(const NiClassInfo& record) const
{
    // Derived classes use this before casting, since a name alone does not tell the modifier's
    // class.
    return NiIsOfClass(record, m_pkModifier) ? m_pkModifier : nullptr;
}

void NiPSysModifierCtlr::SetTarget(NiObjectNET* target)
{
    // Cleared first, so that nothing run by the base during the change can reach a modifier of the
    // previous target.
    m_pkModifier = nullptr;
    NiSingleInterpController::SetTarget(target);
    // The search uses the target the base has stored, not the argument.
    m_pkModifier = ModifierOf(m_pTarget);
}

bool NiPSysModifierCtlr::AcceptsInterpTarget(NiObjectNET* object) const
{
    return ModifierOf(object) != nullptr;
}

void NiPSysModifierCtlr::OnSystemReset() {}

void NiPSysModifierCtlr::LoadBinary(NiSceneStream& stream)
{
    NiSingleInterpController::LoadBinary(stream);
    delete[] m_pcModifierName;
    // Only the name is read; the search waits for AfterResolveLinks, when the target is known.
    m_pcModifierName = stream.ReadString();
}

void NiPSysModifierCtlr::SaveBinary(NiSceneStream& stream)
{
    NiSingleInterpController::SaveBinary(stream);
    stream.WriteString(m_pcModifierName);
}

void NiPSysModifierCtlr::AfterResolveLinks(NiSceneStream& stream)
{
    NiSingleInterpController::AfterResolveLinks(stream);
    // The target must already hold its modifiers at this point, or the search finds none.
    m_pkModifier = ModifierOf(m_pTarget);
}

bool NiPSysModifierCtlr::IsEqual(const NiObject* other) const
{
    if (!NiSingleInterpController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysModifierCtlr*>(other);
    // A modifier can lead back to its system and so to this controller; SameObjects ends such a
    // loop.
    return NiPSysModifier::SameObjects(m_pkModifier, o->m_pkModifier) &&
           NiSameText(m_pcModifierName, o->m_pcModifierName);
}

void NiPSysModifierCtlr::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPSysModifierCtlr"));
    strings.Add(NewViewerTextString("Modifier Name", m_pcModifierName));
}

void NiPSysModifierCtlr::CopyMembers(NiPSysModifierCtlr* clone, NiCloneContext& context)
{
    NiSingleInterpController::CopyMembers(clone, context);
    // Copies the text and searches the clone's current target; FinishClone may then replace the
    // result.
    clone->SetModifierName(m_pcModifierName);
}

void NiPSysModifierCtlr::FinishClone(NiCloneContext& context)
{
    NiSingleInterpController::FinishClone(context);
    NiObject* copy = nullptr;
    if (!context.m_kCloneMap.GetAt(this, copy) || copy == this || !copy)
        return;
    auto* clone = static_cast<NiPSysModifierCtlr*>(copy);
    // Both targets must exist before the pointer is remapped; otherwise the clone keeps what the
    // name search gave it. A modifier that was not cloned is shared, as ClonedObject then returns
    // the original.
    if (m_pTarget && clone->m_pTarget)
        clone->m_pkModifier = static_cast<NiPSysModifier*>(
            NiPSysModifier::ClonedObject(context, static_cast<NiObject*>(m_pkModifier)));
}
