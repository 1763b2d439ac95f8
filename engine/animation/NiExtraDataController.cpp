/*
 * Ties a controller to one extra-data entry of its target through a name string that the
 * controller owns. The name is the lasting state: saving adds only it to the base state, and the
 * entry pointer is derived from it again when a target is set or a loaded stream's links are
 * resolved. Cloning takes two steps: the name is copied first, and the clone receives its entry
 * later, from the clone map.
 */
#include "engine/animation/NiExtraDataController.h"

#include <cstring>

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiExtraDataController, NiSingleInterpController)

NiExtraDataController::NiExtraDataController() = default;

NiExtraDataController::~NiExtraDataController()
{
    delete[] m_pcDataName;
}

void NiExtraDataController::SetDataName(const char* name)
{
    // The copy is made before the old buffer goes, so a caller may pass the string that
    // GetDataName returned. The held entry is not looked up again here.
    char* copy = NiCopyText(name);
    delete[] m_pcDataName;
    m_pcDataName = copy;
}

void NiExtraDataController::FindDataEntry()
{
    m_spDataEntry = m_pTarget ? m_pTarget->FindExtraData(m_pcDataName) : nullptr;
}

void NiExtraDataController::SetTarget(NiObjectNET* target)
{
    // The old entry is let go before the base switches targets, so nothing from the former target
    // is held meanwhile.
    m_spDataEntry = nullptr;
    NiSingleInterpController::SetTarget(target);
    FindDataEntry();
}

bool NiExtraDataController::AcceptsInterpTarget(NiObjectNET* object) const
{
    return object && m_pcDataName && object->FindExtraData(m_pcDataName);
}

void NiExtraDataController::LoadBinary(NiSceneStream& stream)
{
    NiSingleInterpController::LoadBinary(stream);
    // Loading into an object that already has a name must release it first, as the pointer is
    // overwritten next.
    delete[] m_pcDataName;
    m_pcDataName = stream.ReadString();
}

void NiExtraDataController::SaveBinary(NiSceneStream& stream)
{
    NiSingleInterpController::SaveBinary(stream);
    stream.WriteString(m_pcDataName);
}

void NiExtraDataController::AfterResolveLinks(NiSceneStream& stream)
{
    NiSingleInterpController::AfterResolveLinks(stream);
    if (m_pTarget)
        FindDataEntry();
}

bool NiExtraDataController::IsEqual(const NiObject* other) const
{
    if (!NiSingleInterpController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiExtraDataController*>(other);
    // Entries are compared by content, not by address; one present against one absent already
    // differs.
    if ((m_spDataEntry == nullptr) != (o->m_spDataEntry == nullptr))
        return false;
    if (m_spDataEntry && !m_spDataEntry->IsEqual(o->m_spDataEntry))
        return false;
    return NiSameText(m_pcDataName, o->m_pcDataName);
}

void NiExtraDataController::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiExtraDataController"));
    strings.Add(NewViewerTextString("Extra Data Name", m_pcDataName));
}

void NiExtraDataController::CopyMembers(NiExtraDataController* clone, NiCloneContext& context)
{
    NiSingleInterpController::CopyMembers(clone, context);
    clone->SetDataName(m_pcDataName);
}

void NiExtraDataController::FinishClone(NiCloneContext& context)
{
    NiSingleInterpController::FinishClone(context);
    // The copies of this controller take the copy of its entry, or else share it.
    NiObject* copy = nullptr;
    // No mapped copy, or a mapping to itself, leaves nothing to fix up.
    if (!context.m_kCloneMap.GetAt(this, copy) || copy == this || !copy)
        return;
    auto* clone = static_cast<NiExtraDataController*>(copy);
    if (!m_pTarget || !clone->m_pTarget)
        return;
    NiObject* entryCopy = nullptr;
    if (m_spDataEntry && context.m_kCloneMap.GetAt(m_spDataEntry, entryCopy) && entryCopy)
        clone->m_spDataEntry = static_cast<NiExtraData*>(entryCopy);
    else
        clone->m_spDataEntry = m_spDataEntry;
}
