/*
 * Samples translation, rotation and scale keys into a pose that doubles as the store of the last
 * result. Evaluation overwrites the parts that have keys and leaves the others alone, so constant
 * and animated parts live in one value. Folding keys and setting constants both move a channel out
 * of the key data and into the pose. The key data is shared between clones, while the pose and the
 * key search positions belong to one interpolator. Loading takes two steps: the link to the data
 * is read first and resolved afterwards.
 */
#include "engine/animation/NiTransformInterpolator.h"

#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiRotKey.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTransformInterpolator, NiKeyBasedInterpolator)

NiTransformInterpolator::NiTransformInterpolator(NiTransformData* data) : m_spData(data) {}

// With no data there is nothing to sample, so EvaluateTransform hands this pose back unchanged.
NiTransformInterpolator::NiTransformInterpolator(const NiQuatTransform& pose) : m_kTransformValue(pose) {}

NiTransformInterpolator::~NiTransformInterpolator() = default;

// The key data is edited in place, so other interpolators sharing it lose the same keys. A part
// that is invalid in value keeps both its old pose part and its keys.
void NiTransformInterpolator::SetConstantValue(const NiQuatTransform& value)
{
    if (value.IsRotateValid())
    {
        m_kTransformValue.SetRotate(value.GetRotate());
        if (m_spData)
            m_spData->ReplaceRotKeys(nullptr, 0, PLAINKEY);
    }
    if (value.IsScaleValid())
    {
        m_kTransformValue.SetScale(value.GetScale());
        if (m_spData)
            m_spData->ReplaceScaleKeys(nullptr, 0, PLAINKEY);
    }
    if (value.IsTranslateValid())
    {
        m_kTransformValue.SetTranslate(value.GetTranslate());
        if (m_spData)
            m_spData->ReplacePosKeys(nullptr, 0, PLAINKEY);
    }
}

// The pose is written to value even when the result is false, so a caller has to look at the
// result first.
bool NiTransformInterpolator::EvaluateTransform(float time, NiObject*, NiQuatTransform& value)
{
    // A repeated time skips the key search, because the pose still holds what was sampled for it.
    const bool fresh = time != m_fCachedTime;
    if (fresh && m_spData)
    {
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        // Each getter refills count, type and size, which lets the three channels share these
        // locals. The search index stays separate per channel, since the key arrays have their own
        // lengths and times.
        if (NiAnimationKey* keys = m_spData->GetPosKeys(count, type, size); count > 0)
            m_kTransformValue.SetTranslate(
                NiKeyRegistry::InterpolatePoint3Keys(time, keys, type, count, m_uiLastTransIdx, size));
        if (NiAnimationKey* keys = m_spData->GetRotKeys(count, type, size); count > 0)
            m_kTransformValue.SetRotate(
                NiKeyRegistry::InterpolateQuaternionKeys(time, keys, type, count, m_uiLastRotIdx, size));
        if (NiAnimationKey* keys = m_spData->GetScaleKeys(count, type, size); count > 0)
            m_kTransformValue.SetScale(
                NiKeyRegistry::InterpolateFloatKeys(time, keys, type, count, m_uiLastScaleIdx, size));
    }
    value = m_kTransformValue;
    const bool valid = !m_kTransformValue.IsTransformInvalid();
    // The time is remembered only together with a valid pose; after an invalid result the same
    // time is sampled again.
    if (fresh && valid)
        m_fCachedTime = time;
    return valid;
}

// Turns channels whose keys do not vary into pose parts. The keys are removed from the data object
// itself, so sharers of it are affected too.
void NiTransformInterpolator::FoldConstantKeys()
{
    if (!m_spData)
        return;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = m_spData->GetPosKeys(count, type, size);
    if (NiKeyRegistry::IsConstant(KEY_POINT3, type, keys, count, size))
    {
        // The value has to be read before the replace call, which releases the array that keys
        // points into. The first key can speak for the whole channel because the channel is
        // constant.
        m_kTransformValue.SetTranslate(static_cast<const NiPosKey*>(keys)->m_kValue);
        m_spData->ReplacePosKeys(nullptr, 0, PLAINKEY);
    }
    else if (!m_kTransformValue.IsTranslateValid())
    {
        m_kTransformValue.MakeTranslateInvalid();
    }
    keys = m_spData->GetRotKeys(count, type, size);
    if (NiKeyRegistry::IsConstant(KEY_QUATERNION, type, keys, count, size))
    {
        m_kTransformValue.SetRotate(static_cast<const NiRotKey*>(keys)->m_kValue);
        m_spData->ReplaceRotKeys(nullptr, 0, PLAINKEY);
    }
    else if (!m_kTransformValue.IsRotateValid())
    {
        m_kTransformValue.MakeRotateInvalid();
    }
    keys = m_spData->GetScaleKeys(count, type, size);
    if (NiKeyRegistry::IsConstant(KEY_FLOAT, type, keys, count, size))
    {
        m_kTransformValue.SetScale(static_cast<const NiFloatKey*>(keys)->m_fValue);
        m_spData->ReplaceScaleKeys(nullptr, 0, PLAINKEY);
    }
    // With the last keys gone the data reference is dropped, and evaluation then rests on the pose
    // alone. One channel with keys left is enough to keep it.
    if (m_spData->GetNumPosKeys() == 0 && m_spData->GetNumRotKeys() == 0 && m_spData->GetNumScaleKeys() == 0)
        m_spData = nullptr;
}

void NiTransformInterpolator::AddSpanEndKeys(float begin, float end)
{
    if (m_spData)
        m_spData->EnsureKeysAt(begin, end);
}

NiInterpolator* NiTransformInterpolator::CopyForSpan(float begin, float end)
{
    auto* copy = static_cast<NiTransformInterpolator*>(Clone());
    // The clone still shares the original's data at this point. Giving it a range copy keeps the
    // original's keys untouched.
    if (m_spData)
        copy->m_spData = m_spData->CopyForRange(begin, end);
    // The range copy has its own key arrays with times shifted to start at 0, so search positions
    // taken from the original would not fit them.
    copy->m_uiLastTransIdx = copy->m_uiLastRotIdx = copy->m_uiLastScaleIdx = 0;
    return copy;
}

NiAnimationKey* NiTransformInterpolator::ChannelData(std::uint16_t channel, std::uint32_t& count, NiKeyType& type,
                                                     std::uint8_t& keySize) const
{
    // The outputs are cleared first, so missing data or an unknown channel reports zero keys along
    // with the null result.
    count = 0;
    type = PLAINKEY;
    keySize = 0;
    if (!m_spData)
        return nullptr;
    switch (channel)
    {
    case POSITION:
        return m_spData->GetPosKeys(count, type, keySize);
    case ROTATION:
        return m_spData->GetRotKeys(count, type, keySize);
    case SCALE:
        return m_spData->GetScaleKeys(count, type, keySize);
    default:
        return nullptr;
    }
}

NiKeyContent NiTransformInterpolator::ChannelKeyContent(std::uint16_t channel) const
{
    switch (channel)
    {
    case POSITION:
        return KEY_POINT3;
    case ROTATION:
        return KEY_QUATERNION;
    case SCALE:
        return KEY_FLOAT;
    default:
        // The count value serves as the answer for a channel number outside the three.
        return KEY_CONTENT_COUNT;
    }
}

bool NiTransformInterpolator::IsChannelPoseOnly(std::uint16_t channel) const
{
    // The channel number goes to IsPartValid unchanged, so the Channel values must agree with the
    // part numbering of NiQuatTransform.
    return ChannelKeyCount(channel) == 0 && m_kTransformValue.IsPartValid(channel);
}

NiObject* NiTransformInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTransformInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiTransformInterpolator::CopyMembers(NiTransformInterpolator* clone, NiCloneContext& context)
{
    NiKeyBasedInterpolator::CopyMembers(clone, context);
    clone->m_kTransformValue = m_kTransformValue;
    // Copies the reference, not the keys; CopyForSpan replaces it afterwards when separate keys
    // are needed.
    clone->m_spData = m_spData;
    clone->m_uiLastTransIdx = m_uiLastTransIdx;
    clone->m_uiLastRotIdx = m_uiLastRotIdx;
    clone->m_uiLastScaleIdx = m_uiLastScaleIdx;
}

void NiTransformInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::LoadBinary(stream);
    m_kTransformValue.LoadBinary(stream);
    // Reads the link in the position where SaveBinary writes it, after the pose. ResolveLinks
    // later takes it up, also after the base class has taken its own links.
    stream.ReadLinkID();
}

void NiTransformInterpolator::ResolveLinks(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::ResolveLinks(stream);
    m_spData = stream.NextLinkedObject<NiTransformData>();
}

bool NiTransformInterpolator::RegisterForSave(NiSceneStream& stream)
{
    // When the base class answers false, the key data is not registered from here either.
    if (!NiKeyBasedInterpolator::RegisterForSave(stream))
        return false;
    if (m_spData)
        m_spData->RegisterForSave(stream);
    return true;
}

void NiTransformInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::SaveBinary(stream);
    m_kTransformValue.SaveBinary(stream);
    stream.WriteLinkIndex(m_spData);
}

bool NiTransformInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiKeyBasedInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiTransformInterpolator*>(other);
    // Both must have data or both lack it, so the content comparison below never gets a null on
    // one side. The search positions take no part in equality.
    if (m_kTransformValue != o->m_kTransformValue || (m_spData == nullptr) != (o->m_spData == nullptr))
        return false;
    return !m_spData || m_spData->IsEqual(o->m_spData);
}

void NiTransformInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiKeyBasedInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTransformInterpolator"));
    m_kTransformValue.DescribeFields(strings);
    if (m_spData)
        m_spData->DescribeFields(strings);
}
