/*
 * Turns an evaluated float into a texture index and puts that texture into one map of the target
 * property. Update checks the target's class, evaluates the interpolator and hands the value to
 * ShowTexture, which clamps the index, remembers it and sets the map. The remembered index is also
 * what pose interpolators read back through ReadTargetValue. Loading accepts two layouts: one with
 * only the texture links, and one with a start time and step from which step keys are built.
 */
#include "engine/animation/NiFlipController.h"

#include <cmath>
#include <cstdio>

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFlipController, NiFloatInterpController)

namespace
{
// value + 0.01 truncated toward zero as an unsigned 32-bit number; values outside the
// 64-bit range (and NaN) give the largest index.
std::uint32_t FlipIndex(float value)
{
    // The lift keeps a value just under a whole number from falling to the index below: 2.995
    // becomes 3.005 and gives 3, while 2.5 still gives 2.
    const double lifted = static_cast<double>(value) + 0.01;
    // Written as a negated range test so that NaN, which fails both comparisons, also ends up
    // here.
    if (!(lifted > -9.2e18 && lifted < 9.2e18))
        return UINT32_MAX;
    // Going through a signed 64-bit number keeps the conversion of negative values defined: -0.5
    // gives 0, while -2 truncates to -1 and wraps to 4294967295, which ShowTexture then clamps to
    // the last texture.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(lifted));
}

// n + 1 step keys: texture i from t0 + i step, the last one held to t0 + n step.
NiFloatData* MakeFlipKeys(std::uint32_t count, float start, float step)
{
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_FLOAT, CONSTKEY);
    // Needs count to be at least 1, since the closing key takes its value from count - 1.
    NiAnimationKey* keys = kind.m_pfnNewKeys(count + 1);
    for (std::uint32_t i = 0; i <= count; ++i)
    {
        auto* key = static_cast<NiFloatKey*>(keys->GetKeyAt(i, kind.m_ucKeySize));
        key->m_fTime = start + static_cast<float>(i) * step;
        // The extra key repeats the last index so that the last texture also lasts a full step.
        // With count 3, start 0 and step 0.5, the keys lie at 0, 0.5, 1 and 1.5 with the values 0,
        // 1, 2 and 2.
        key->m_fValue = static_cast<float>(i < count ? i : count - 1);
    }
    auto* data = new NiFloatData;
    data->ReplaceKeys(keys, count + 1, CONSTKEY);
    return data;
}
} // namespace

NiFlipController::NiFlipController() : m_kTextures(1, 1), m_uiIndex(0), m_uiAffectedMap(0), m_pcControllerName(nullptr)
{
}

NiFlipController::~NiFlipController()
{
    delete[] m_pcControllerName;
}

void NiFlipController::SetAffectedMap(std::uint32_t map)
{
    // The cached name is the text of the old map number, so it is dropped here and built again by
    // the next ControllerName call.
    m_uiAffectedMap = map;
    delete[] m_pcControllerName;
    m_pcControllerName = nullptr;
}

void NiFlipController::SetTextureAt(std::uint32_t index, NiTexture* texture)
{
    // An index past the capacity grows the array just far enough to hold it.
    if (index >= m_kTextures.GetCapacity())
        m_kTextures.SetSize(index + 1);
    m_kTextures.SetAt(index, texture);
}

void NiFlipController::Update(float time)
{
    // The class test must come before evaluation, because ShowTexture casts the target to a
    // texturing property without asking again.
    NiInterpolator* interpolator = AcceptsInterpTarget(m_pTarget) ? InterpolatorToEvaluate(time) : nullptr;
    float value = 0.0f;
    if (interpolator && interpolator->EvaluateFloat(m_fScaledTime, m_pTarget, value))
        ShowTexture(value);
}

void NiFlipController::ShowTexture(float value)
{
    const std::uint32_t count = GetTextureCount();
    // Without textures the clamp below would compute 0 - 1 and wrap around.
    if (count == 0)
        return;
    m_uiIndex = FlipIndex(value);
    if (m_uiIndex >= count)
        m_uiIndex = count - 1;
    auto* property = static_cast<NiTexturingProperty*>(m_pTarget);
    NiTexturingProperty::Map* map = nullptr;
    // A number below the property's map capacity picks a regular map, others a shader map counted
    // from SHADER_MAP_BASE: 1026 means shader map 2.
    if (m_uiAffectedMap < property->GetMaps().GetCapacity())
        map = property->GetMap(m_uiAffectedMap);
    else
        map = property->GetShaderMap(m_uiAffectedMap - SHADER_MAP_BASE);
    if (map)
        map->SetTexture(m_kTextures.GetAt(m_uiIndex));
}

const char* NiFlipController::ControllerName() const
{
    if (!m_pcControllerName)
    {
        // Twelve characters fit the longest int, the 11 characters of -2147483648, plus the
        // terminator.
        m_pcControllerName = new char[12];
        std::snprintf(m_pcControllerName, 12, "%d", static_cast<int>(m_uiAffectedMap));
    }
    return m_pcControllerName;
}

NiBlendInterpolator* NiFlipController::MakeBlendInterpolator(std::uint16_t, bool managerControlled, bool,
                                                             float weightThreshold, std::uint8_t arraySize)
{
    auto* blend = new NiBlendFloatInterpolator(managerControlled, weightThreshold, arraySize);
    blend->SetOnlyUseHighestWeight(true);
    return blend;
}

bool NiFlipController::AcceptsInterpTarget(NiObjectNET* object) const
{
    return NiIsOfClass(NiTexturingProperty::ms_kClassInfo, object);
}

void NiFlipController::ReadTargetValue(float& value) const
{
    value = static_cast<float>(m_uiIndex);
}

NiObject* NiFlipController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFlipController;
    // The textures themselves are shared with the clone, not cloned. The cached name stays null in
    // the clone, which builds and owns its own buffer.
    CopyMembers(clone, context);
    for (std::uint32_t i = 0; i < GetTextureCount(); ++i)
        clone->SetTextureAt(i, m_kTextures.GetAt(i));
    clone->m_uiIndex = m_uiIndex;
    clone->m_uiAffectedMap = m_uiAffectedMap;
    return clone;
}

void NiFlipController::LoadBinary(NiSceneStream& stream)
{
    NiFloatInterpController::LoadBinary(stream);
    stream.ReadU32(m_uiAffectedMap);
    if (!HoldsOwnKeys(stream))
    {
        // The link IDs read here are turned into textures in ResolveLinks.
        stream.ReadLinkIDList();
        return;
    }
    float start = 0.0f;
    float step = 0.0f;
    stream.ReadFloat(start);
    stream.ReadFloat(step);
    const std::uint32_t count = stream.ReadLinkIDList();
    // An empty list would break the count - 1 in MakeFlipKeys, and after a short read the count
    // and times can't be relied on, so no keys are made.
    if (count == 0 || stream.IsShortRead())
        return;
    AdoptOldKeys(new NiFloatInterpolator(MakeFlipKeys(count, start, step)));
    SetLoKeyTime(start);
    // The range ends at the closing key: start 1, step 0.25 and 4 textures give 2.
    SetHiKeyTime(start + static_cast<float>(count) * step);
}

void NiFlipController::ResolveLinks(NiSceneStream& stream)
{
    NiFloatInterpController::ResolveLinks(stream);
    // Takes the count of the list read in LoadBinary. The base has to take its own links first,
    // since links are handed out in sequence.
    const std::uint32_t count = stream.NextLinkCount();
    m_kTextures.RemoveAll();
    m_kTextures.SetSize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        m_kTextures.SetAt(i, stream.NextLinkedObject<NiTexture>());
}

bool NiFlipController::RegisterForSave(NiSceneStream& stream)
{
    if (!NiFloatInterpController::RegisterForSave(stream))
        return false;
    for (std::uint32_t i = 0; i < GetTextureCount(); ++i)
    {
        if (NiTexture* texture = m_kTextures.GetAt(i))
            texture->RegisterForSave(stream);
    }
    return true;
}

void NiFlipController::SaveBinary(NiSceneStream& stream)
{
    NiFloatInterpController::SaveBinary(stream);
    stream.WriteU32(m_uiAffectedMap);
    // The count followed by the links forms the list that LoadBinary reads back, so the two must
    // change together.
    stream.WriteU32(GetTextureCount());
    for (std::uint32_t i = 0; i < GetTextureCount(); ++i)
        stream.WriteLinkIndex(m_kTextures.GetAt(i));
}

bool NiFlipController::IsEqual(const NiObject* other) const
{
    // The cast is reached only after the base comparison has passed. Neither the textures nor the
    // current index take part.
    return NiFloatInterpController::IsEqual(other) &&
           m_uiAffectedMap == static_cast<const NiFlipController*>(other)->m_uiAffectedMap;
}

void NiFlipController::DescribeFields(NiViewerStringArray& strings) const
{
    NiFloatInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFlipController"));
}
