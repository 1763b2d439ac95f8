/*
 * Serves interpolators whose keys sit in one counted data object that plain clones share, and
 * gives them key access, folding, comparison and link handling. A missing data object reads as
 * zero keys. CopyForSpan is the way to a copy with key data of its own.
 */
#include "engine/animation/NiSingleKeyInterpolator.h"

#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiSceneStream.h"

NiSingleKeyInterpolator::NiSingleKeyInterpolator(NiKeyContent content, const NiClassInfo& dataClass,
                                                 NiKeyChannelData* data)
    : m_spData(data), m_pkDataClass(&dataClass), m_eContent(content)
{
}

NiSingleKeyInterpolator::~NiSingleKeyInterpolator() = default;

NiAnimationKey* NiSingleKeyInterpolator::DataKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
{
    if (m_spData)
        return m_spData->GetKeys(count, type, keySize);
    count = 0;
    type = PLAINKEY;
    keySize = 0;
    return nullptr;
}

void NiSingleKeyInterpolator::AddSpanEndKeys(float begin, float end)
{
    if (m_spData)
        m_spData->EnsureKeysAt(begin, end);
}

NiInterpolator* NiSingleKeyInterpolator::CopyForSpan(float begin, float end)
{
    // Clone shares the key data, so a copied range replaces it. The last key index goes back to 0
    // because it counted in the full array: 7 would lie outside a range of 3 keys.
    auto* copy = static_cast<NiSingleKeyInterpolator*>(Clone());
    if (m_spData)
        copy->m_spData = m_spData->CopyKeyRange(begin, end);
    copy->m_uiLastIdx = 0;
    return copy;
}

// True with a null keyValue means data without keys, so callers must test the pointer. No data
// gives false. For constant keys keyValue is the first key, still owned by the data.
bool NiSingleKeyInterpolator::CanFold(const NiAnimationKey*& keyValue) const
{
    keyValue = nullptr;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = DataKeys(count, type, size);
    if (!m_spData)
        return false;
    if (count == 0)
        return true;
    if (!NiKeyRegistry::IsConstant(m_eContent, type, keys, count, size))
        return false;
    keyValue = keys;
    return true;
}

bool NiSingleKeyInterpolator::DataEqual(const NiSingleKeyInterpolator* other) const
{
    if ((m_spData == nullptr) != (other->m_spData == nullptr))
        return false;
    return !m_spData || m_spData->IsEqual(other->m_spData);
}

void NiSingleKeyInterpolator::CopyMembers(NiSingleKeyInterpolator* clone, NiCloneContext& context)
{
    NiKeyBasedInterpolator::CopyMembers(clone, context);
    clone->m_spData = m_spData;
    clone->m_uiLastIdx = m_uiLastIdx;
}

void NiSingleKeyInterpolator::ResolveLinks(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::ResolveLinks(stream);
    // The cast relies on m_pkDataClass naming a class derived from NiKeyChannelData.
    m_spData = static_cast<NiKeyChannelData*>(stream.NextLinkedObject(*m_pkDataClass));
}

bool NiSingleKeyInterpolator::RegisterForSave(NiSceneStream& stream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(stream))
        return false;
    if (m_spData)
        m_spData->RegisterForSave(stream);
    return true;
}

void NiSingleKeyInterpolator::SaveDataLink(NiSceneStream& stream) const
{
    stream.WriteLinkIndex(m_spData);
}
