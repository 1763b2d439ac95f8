/*
 * Keeps a reference to a float key holder and carries it through loading, saving, comparison and
 * cloning. In loading, the link ID is read first and turned into the holder when links are
 * resolved; in saving, the holder is registered before its link index is written. Cloning copies
 * the holder along with the controller and later passes the finishing step on to it.
 */
#include "engine/animation/NiFloatController.h"

#include "engine/main/NiCloneContext.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatController, NiTimeController)

NiFloatController::NiFloatController() = default;

NiFloatController::~NiFloatController() = default;

NiAnimationKey* NiFloatController::GetFloatKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
{
    if (m_spKeyData)
        return m_spKeyData->GetKeys(count, type, keySize);
    count = 0;
    type = PLAINKEY;
    keySize = 0;
    return nullptr;
}

void NiFloatController::LoadBinary(NiSceneStream& stream)
{
    NiTimeController::LoadBinary(stream);
    // The ID isn't kept here; ResolveLinks takes the matching object from the stream, so both must
    // handle the same links in the same order, base class first.
    stream.ReadLinkID();
}

void NiFloatController::ResolveLinks(NiSceneStream& stream)
{
    NiTimeController::ResolveLinks(stream);
    m_spKeyData = stream.NextLinkedObject<NiFloatData>();
}

bool NiFloatController::RegisterForSave(NiSceneStream& stream)
{
    // When the base refuses, the key data is not registered through this call either.
    if (!NiTimeController::RegisterForSave(stream))
        return false;
    if (m_spKeyData)
        m_spKeyData->RegisterForSave(stream);
    return true;
}

void NiFloatController::SaveBinary(NiSceneStream& stream)
{
    NiTimeController::SaveBinary(stream);
    stream.WriteLinkIndex(m_spKeyData);
}

bool NiFloatController::IsEqual(const NiObject* other) const
{
    if (!NiTimeController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiFloatController*>(other);
    // Past this test both sides have data or neither has, so the next line needs to look at only
    // one pointer for null.
    if ((m_spKeyData == nullptr) != (o->m_spKeyData == nullptr))
        return false;
    return !m_spKeyData || m_spKeyData->IsEqual(o->m_spKeyData);
}

void NiFloatController::DescribeFields(NiViewerStringArray& strings) const
{
    NiTimeController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatController"));
}

void NiFloatController::FinishClone(NiCloneContext& context)
{
    NiTimeController::FinishClone(context);
    bool done = false;
    // The result of the map lookup decides, not the flag it fills in: data already in the map is
    // not finished a second time when several owners share it.
    if (m_spKeyData && !context.m_kProcessedMap.GetAt(m_spKeyData, done))
        m_spKeyData->FinishClone(context);
}

void NiFloatController::CopyMembers(NiFloatController* clone, NiCloneContext& context)
{
    NiTimeController::CopyMembers(clone, context);
    clone->m_spKeyData = m_spKeyData ? static_cast<NiFloatData*>(m_spKeyData->MakeClone(context)) : nullptr;
}
