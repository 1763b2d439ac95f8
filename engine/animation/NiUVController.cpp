/*
 * Moves and scales one texture-coordinate set in place, in two stages. Update only notes that the
 * time has moved on; UpdateBeforeDraw samples the four channels and rewrites the vertices. Since
 * the original coordinates are not kept, the step is computed from the offsets and tilings applied
 * last, which NiUVData remembers. Those remembered values must therefore match what the
 * coordinates really hold, and a change of target resets them.
 */
#include "engine/animation/NiUVController.h"

#include <cfloat>
#include <cmath>

#include "engine/animation/NiInterpController.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiUVData.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiUVController, NiTimeController)

namespace
{
// A tiling this close to 0 would divide by zero next time and lose the coordinates for
// good: it is not applied.
constexpr float kSmallestTiling = 1e-6f;
} // namespace

NiUVController::NiUVController() : m_auiLastIndex{0, 0, 0, 0}, m_usTextureSet(0), m_bUVChanged(false) {}

NiUVController::~NiUVController() = default;

void NiUVController::SetUVData(NiUVData* data)
{
    m_spUVData = data;
    RefreshKeyTimes();
}

void NiUVController::RefreshKeyTimes()
{
    float begin = FLT_MAX;
    float end = -FLT_MAX;
    for (int channel = 0; m_spUVData && channel < NiUVData::CHANNEL_COUNT; ++channel)
    {
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        NiAnimationKey* keys = m_spUVData->GetKeys(static_cast<NiUVData::Channel>(channel), count, type, size);
        if (!keys || count == 0)
            continue;
        // Looking at the first and last key is enough because keys are expected in rising time
        // order. The key size is needed to step through the array, as it depends on the key type.
        begin = std::fmin(begin, keys->GetKeyAt(0, size)->m_fTime);
        end = std::fmax(end, keys->GetKeyAt(count - 1, size)->m_fTime);
    }
    SetLoKeyTime(begin);
    SetHiKeyTime(end);
}

bool NiUVController::AcceptsTarget() const
{
    return NiIsOfClass(NiGeometry::ms_kClassInfo, m_pTarget);
}

void NiUVController::SetTarget(NiObjectNET* target)
{
    // The remembered values describe the old target's coordinates. A new target is taken to hold
    // untouched ones, with offset 0 and tiling 1.
    if (m_spUVData)
        m_spUVData->ResetAppliedValues();
    NiTimeController::SetTarget(target);
}

void NiUVController::Update(float time)
{
    // Several updates before a draw collapse into one rewrite, because the rewrite goes from the
    // applied values straight to the newest time.
    if (AcceptsTarget() &&
        !NiInterpController::ShouldSkipUpdate(*this, time, m_bForceUpdate, m_bComputeScaledTime, m_fScaledTime))
        m_bUVChanged = true;
}

bool NiUVController::UpdateBeforeDraw()
{
    if (!m_bUVChanged || !m_spUVData || !AcceptsTarget())
        return false;
    NiGeometryData* data = static_cast<NiGeometry*>(m_pTarget)->GetModelData();
    // Leaving here keeps the change pending, so it is tried again at the next call. The set number
    // is checked because it is used below as an index into the coordinate array.
    if (!data || m_usTextureSet >= data->GetTextureSets() || !data->GetTextures())
        return false;

    static const float kDefaults[NiUVData::CHANNEL_COUNT] = {0.0f, 0.0f, 1.0f, 1.0f};
    float values[NiUVData::CHANNEL_COUNT];
    for (int channel = 0; channel < NiUVData::CHANNEL_COUNT; ++channel)
    {
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        NiAnimationKey* keys = m_spUVData->GetKeys(static_cast<NiUVData::Channel>(channel), count, type, size);
        // A channel without keys falls back to the neutral value: no offset, or a tiling of 1.
        values[channel] = keys && count ? NiKeyRegistry::InterpolateFloatKeys(m_fScaledTime, keys, type, count,
                                                                              m_auiLastIndex[channel], size)
                                        : kDefaults[channel];
    }

    // Per axis: scale by new / old tiling about the centre 0.5 and move by the new offset.
    float scale[2] = {1.0f, 1.0f};
    float shift[2] = {0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis)
    {
        const auto offsetChannel = static_cast<NiUVData::Channel>(NiUVData::U_OFFSET + axis);
        const auto tilingChannel = static_cast<NiUVData::Channel>(NiUVData::U_TILING + axis);
        const float newTiling = values[tilingChannel];
        // Skipping the axis leaves its scale at 1, its shift at 0 and its applied values as they
        // were, so a later usable tiling continues from the right state.
        if (std::fabs(newTiling) < kSmallestTiling)
            continue;
        // The coordinate held is tiling * (original - 0.5) + 0.5, minus the offset for u and plus
        // it for v. From offset 0 and tiling 1 to offset 0.25 and tiling 2, a is 2 and moved is
        // 0.25. The u shift is then -0.5 - 0.25 = -0.75, which takes u = 1 to 1.25; the v shift is
        // 0.25 - 0.5 = -0.25.
        const float a = newTiling / m_spUVData->GetAppliedValue(tilingChannel);
        const float moved = values[offsetChannel] - a * m_spUVData->GetAppliedValue(offsetChannel);
        scale[axis] = a;
        shift[axis] = axis == 0 ? 0.5f * (1.0f - a) - moved : moved + 0.5f * (1.0f - a);
        m_spUVData->SetAppliedValue(offsetChannel, values[offsetChannel]);
        m_spUVData->SetAppliedValue(tilingChannel, newTiling);
    }
    // The sets lie one after another in a single array, each as long as the vertex count.
    NiFloatPair* uv = data->GetTextures() + std::size_t{m_usTextureSet} * data->GetVertexCount();
    for (std::uint32_t i = 0; i < data->GetVertexCount(); ++i)
    {
        uv[i].u = scale[0] * uv[i].u + shift[0];
        uv[i].v = scale[1] * uv[i].v + shift[1];
    }
    data->MarkAsChanged(NiGeometryData::TEXTURE_MASK);
    m_bUVChanged = false;
    return true;
}

NiObject* NiUVController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiUVController;
    NiTimeController::CopyMembers(clone, context);
    clone->m_usTextureSet = m_usTextureSet;
    // The clone shares the key data. Going through SetUVData also gives it its key time range.
    clone->SetUVData(m_spUVData);
    return clone;
}

void NiUVController::LoadBinary(NiSceneStream& stream)
{
    NiTimeController::LoadBinary(stream);
    stream.ReadU16(m_usTextureSet);
    stream.ReadLinkID();
}

void NiUVController::ResolveLinks(NiSceneStream& stream)
{
    NiTimeController::ResolveLinks(stream);
    // Assigned directly rather than through SetUVData, so the key times are not recomputed here.
    m_spUVData = stream.NextLinkedObject<NiUVData>();
}

bool NiUVController::RegisterForSave(NiSceneStream& stream)
{
    if (!NiTimeController::RegisterForSave(stream))
        return false;
    if (m_spUVData)
        m_spUVData->RegisterForSave(stream);
    return true;
}

void NiUVController::SaveBinary(NiSceneStream& stream)
{
    NiTimeController::SaveBinary(stream);
    stream.WriteU16(m_usTextureSet);
    stream.WriteLinkIndex(m_spUVData);
}

bool NiUVController::IsEqual(const NiObject* other) const
{
    if (!NiTimeController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiUVController*>(other);
    if (m_usTextureSet != o->m_usTextureSet || (m_spUVData == nullptr) != (o->m_spUVData == nullptr))
        return false;
    return !m_spUVData || m_spUVData->IsEqual(o->m_spUVData);
}

void NiUVController::DescribeFields(NiViewerStringArray& strings) const
{
    NiTimeController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiUVController"));
}
