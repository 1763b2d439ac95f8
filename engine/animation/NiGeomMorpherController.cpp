/*
 * Blends the vertices of several morph targets into a geometry, in two stages. Update only decides
 * whether work is due and marks it pending; UpdateBeforeDraw then evaluates the interpolators,
 * stores the weights in the morph data and rebuilds the vertex array from them. The weights
 * therefore live in the morph data, where the pose methods read them back. Interpolator slots are
 * held in an array of counted references whose length is tracked apart from the target count,
 * because a loaded stream can give a different number. Loading reads links first and turns them
 * into objects later, in the same order.
 */
#include "engine/animation/NiGeomMorpherController.h"

#include <algorithm>
#include <cfloat>
#include <strings.h>

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/animation/NiMorphData.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiGeomMorpherController, NiInterpController)

namespace
{
// Targets weighted less than this either way are left out.
constexpr float kNegligibleWeight = 0.001f;
} // namespace

NiGeomMorpherController::NiGeomMorpherController()
    : m_usMorphFlags(0), m_aspInterps(nullptr), m_uiInterpCount(0), m_bMorphPending(false), m_bAlwaysUpdate(false),
      m_bBoundSet(false)
{
}

NiGeomMorpherController::~NiGeomMorpherController()
{
    delete[] m_aspInterps;
}

// Releases the old slots without carrying anything over, so the new ones start out null. A count
// of 0 leaves no array at all, which the loops over m_uiInterpCount handle by not running.
void NiGeomMorpherController::ResizeInterpolators(std::uint32_t count)
{
    delete[] m_aspInterps;
    m_uiInterpCount = count;
    m_aspInterps = count ? new NiRefPtr<NiInterpolator>[count] : nullptr;
}

// Interpolators already set are lost here, even when the same data is passed again, so data has to
// be set before the slots are filled.
void NiGeomMorpherController::SetMorphData(NiMorphData* data)
{
    m_spMorphData = data;
    ResizeInterpolators(data ? data->GetNumTargets() : 0);
}

bool NiGeomMorpherController::AcceptsTarget() const
{
    return NiIsOfClass(NiGeometry::ms_kClassInfo, m_pTarget);
}

void NiGeomMorpherController::SetTarget(NiObjectNET* target)
{
    // The class check turns an unsuitable target into null before the base class sees it. The
    // bound is computed only when data and target are both present; setting morph data afterwards
    // does not refresh it, so UpdateMorphBound has to be called for that.
    NiInterpController::SetTarget(NiIsOfClass(NiGeometry::ms_kClassInfo, target) ? target : nullptr);
    if (m_spMorphData && m_pTarget)
    {
        UpdateMorphBound();
        m_bBoundSet = true;
    }
}

void NiGeomMorpherController::Update(float time)
{
    if (!m_spMorphData)
        return;
    // Under a manager the pending mark is set on each call without the time gate, and the scaled
    // time becomes -FLT_MAX instead of a time computed here.
    if (GetManagerControlled())
    {
        m_bMorphPending = true;
        m_fScaledTime = -FLT_MAX;
    }
    else if (!ShouldSkipUpdate(time) || m_bAlwaysUpdate)
    {
        m_bMorphPending = true;
    }
}

bool NiGeomMorpherController::UpdateBeforeDraw()
{
    if (!m_bMorphPending)
        return false;
    // Cleared before the checks below, so a request that finds no vertices is dropped, and a later
    // Update has to raise it again.
    m_bMorphPending = false;
    NiGeometryData* data = AcceptsTarget() ? static_cast<NiGeometry*>(m_pTarget)->GetModelData() : nullptr;
    if (!m_spMorphData || !data || !data->GetVertices())
        return false;

    const std::uint32_t targets = m_spMorphData->GetNumTargets();
    for (std::uint32_t i = 0; i < targets; ++i)
    {
        float weight = 0.0f;
        // With relative targets, target 0 is the base shape and the others are offsets added to
        // it, so its weight is fixed at 1 and its interpolator is not evaluated. Otherwise a slot
        // that is missing, empty or fails to evaluate leaves the target with the weight it last
        // had.
        if (i == 0 && m_spMorphData->GetRelativeTargets())
            m_spMorphData->SetTargetWeight(0, 1.0f);
        else if (i < m_uiInterpCount && m_aspInterps[i] &&
                 m_aspInterps[i]->EvaluateFloat(m_fScaledTime, m_pTarget, weight))
            m_spMorphData->SetTargetWeight(i, weight);
    }

    // The geometry and the morph data each give a vertex count; only the common part is
    // morphed.
    const std::uint32_t count = std::min<std::uint32_t>(data->GetVertexCount(), m_spMorphData->GetNumVertsPerTarget());
    NiPoint3* vertices = data->GetVertices();
    // The sum below adds into the array, so it must start from zero or the previous result would
    // pile up. Vertices past count are neither cleared nor morphed: with 100 in the geometry and
    // 80 per target, the last 20 stay as they are.
    std::fill(vertices, vertices + count, NiPoint3(0.0f, 0.0f, 0.0f));
    for (std::uint32_t t = 0; t < targets; ++t)
    {
        // For relative targets, a base x of 10 at weight 1 and an offset of 4 at weight 0.25 give
        // 11. With absolute targets, 10 at 0.75 and 14 at 0.25 give 11 as well. Negative weights
        // count too; only those strictly between -0.001 and 0.001 are skipped.
        const float weight = m_spMorphData->GetTargetWeight(t);
        const NiPoint3* source = m_spMorphData->GetTargetVerts(t);
        if (!source || (weight < kNegligibleWeight && weight > -kNegligibleWeight))
            continue;
        for (std::uint32_t v = 0; v < count; ++v)
            vertices[v] += source[v] * weight;
    }
    data->MarkAsChanged(NiGeometryData::VERTEX_MASK);
    // Normals come after the vertex loop because they depend on the finished positions, and only a
    // geometry that already has normals gets them recomputed.
    if ((m_usMorphFlags & UPDATE_NORMALS_MASK) && data->GetNormals())
        static_cast<NiGeometry*>(m_pTarget)->CalculateNormals();
    return true;
}

NiPoint3* NiGeomMorpherController::GetTargetVertices() const
{
    NiGeometryData* data = AcceptsTarget() ? static_cast<NiGeometry*>(m_pTarget)->GetModelData() : nullptr;
    return data ? data->GetVertices() : nullptr;
}

// Builds one sphere per target and merges them, so the bound depends on the target shapes and not
// on the current weights. It need not be recomputed as the weights change.
void NiGeomMorpherController::UpdateMorphBound()
{
    NiGeometryData* data = AcceptsTarget() ? static_cast<NiGeometry*>(m_pTarget)->GetModelData() : nullptr;
    if (!data || !m_spMorphData)
        return;
    NiBoundSphere bound(NiPoint3(0.0f, 0.0f, 0.0f), 0.0f);
    const int count = static_cast<int>(m_spMorphData->GetNumVertsPerTarget());
    for (std::uint32_t t = 0; t < m_spMorphData->GetNumTargets(); ++t)
    {
        NiBoundSphere part;
        part.ComputeFromData(count, m_spMorphData->GetTargetVerts(t));
        // The first sphere is taken over as it is; merging it into the initial one would draw the
        // origin into the bound. With no targets, the zero-radius sphere at the origin remains.
        if (t == 0)
            bound = part;
        else
            bound.Merge(part);
    }
    data->SetBound(bound);
}

// Counts morph targets, not slots. The two can differ after loading, which is why slot access is
// checked against m_uiInterpCount and weight or name access against this count.
std::uint16_t NiGeomMorpherController::InterpolatorCount() const
{
    return static_cast<std::uint16_t>(m_spMorphData ? m_spMorphData->GetNumTargets() : 0);
}

const char* NiGeomMorpherController::InterpolatorName(std::uint16_t index) const
{
    return index < InterpolatorCount() ? m_spMorphData->GetTargetName(index) : nullptr;
}

std::uint16_t NiGeomMorpherController::InterpolatorIndexByName(const char* name) const
{
    // A null name ends the loop at once and gives INVALID_INDEX. When several targets share a
    // name, the lowest index wins.
    for (std::uint16_t i = 0; name && i < InterpolatorCount(); ++i)
    {
        const char* target = m_spMorphData->GetTargetName(i);
        if (target && strcasecmp(target, name) == 0)
            return i;
    }
    return INVALID_INDEX;
}

NiInterpolator* NiGeomMorpherController::InterpolatorAt(std::uint16_t index) const
{
    return index < m_uiInterpCount ? m_aspInterps[index].Get() : nullptr;
}

void NiGeomMorpherController::SetInterpolatorAt(NiInterpolator* interpolator, std::uint16_t index)
{
    if (index < m_uiInterpCount)
        m_aspInterps[index] = interpolator;
}

void NiGeomMorpherController::RefreshKeyTimeSpan()
{
    // Starting from the inverted extremes lets the first interpolator set both ends. Spans of 1 to
    // 3 and 2 to 5 then give 1 to 5, and empty slots have no influence.
    float low = FLT_MAX;
    float high = -FLT_MAX;
    for (std::uint32_t i = 0; i < m_uiInterpCount; ++i)
    {
        if (!m_aspInterps[i])
            continue;
        float begin = 0.0f;
        float end = 0.0f;
        m_aspInterps[i]->GetTimeSpan(begin, end);
        low = std::min(low, begin);
        high = std::max(high, end);
    }
    SetLoKeyTime(low);
    SetHiKeyTime(high);
}

NiInterpolator* NiGeomMorpherController::MakePoseInterpolator(std::uint16_t index)
{
    // The value comes from the weight stored in the morph data, so it reflects the last
    // evaluation; an index without a target gives 0.
    return new NiFloatInterpolator(index < InterpolatorCount() ? m_spMorphData->GetTargetWeight(index) : 0.0f);
}

void NiGeomMorpherController::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t index)
{
    if (index < InterpolatorCount() && NiIsOfClass(NiFloatInterpolator::ms_kClassInfo, interpolator))
        static_cast<NiFloatInterpolator*>(interpolator)->SetConstantValue(m_spMorphData->GetTargetWeight(index));
}

NiBlendInterpolator* NiGeomMorpherController::MakeBlendInterpolator(std::uint16_t, bool managerControlled, bool,
                                                                    float weightThreshold, std::uint8_t arraySize)
{
    return new NiBlendFloatInterpolator(managerControlled, weightThreshold, arraySize);
}

void NiGeomMorpherController::AddSpanEndKeys(float begin, float end)
{
    for (std::uint32_t i = 0; i < m_uiInterpCount; ++i)
    {
        if (m_aspInterps[i])
            m_aspInterps[i]->AddSpanEndKeys(begin, end);
    }
}

bool NiGeomMorpherController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    return interpolator && interpolator->YieldsFloat();
}

NiObject* NiGeomMorpherController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiGeomMorpherController;
    NiInterpController::CopyMembers(clone, context);
    clone->m_usMorphFlags = m_usMorphFlags;
    // The morph data is shared with the original by reference, weights included, while the
    // interpolators below are cloned one by one.
    clone->m_spMorphData = m_spMorphData;
    clone->m_bAlwaysUpdate = m_bAlwaysUpdate;
    // Sizing follows the slot count of the original, not the target count, so the copy loop stays
    // in range when the two differ.
    clone->ResizeInterpolators(m_uiInterpCount);
    for (std::uint32_t i = 0; i < m_uiInterpCount; ++i)
    {
        if (m_aspInterps[i])
            clone->m_aspInterps[i] = static_cast<NiInterpolator*>(m_aspInterps[i]->MakeClone(context));
    }
    return clone;
}

void NiGeomMorpherController::FinishClone(NiCloneContext& context)
{
    NiInterpController::FinishClone(context);
    for (std::uint32_t i = 0; i < m_uiInterpCount; ++i)
    {
        bool done = false;
        // An interpolator already listed in the processed map is passed over, so one reached by
        // another route is not finished twice.
        if (m_aspInterps[i] && !context.m_kProcessedMap.GetAt(m_aspInterps[i], done))
            m_aspInterps[i]->FinishClone(context);
    }
}

void NiGeomMorpherController::LoadBinary(NiSceneStream& stream)
{
    NiInterpController::LoadBinary(stream);
    const std::uint32_t version = stream.GetVersion();
    if (version > NiSceneStream::MakeVersion(10, 0, 1, 1))
        stream.ReadU16(m_usMorphFlags);
    else
        m_usMorphFlags = static_cast<std::uint16_t>((stream.GetOldControllerFlags() >> 5) & 0x3F);
    // The morph data link comes before the interpolator list, and ResolveLinks must fetch them in
    // that same order.
    stream.ReadLinkID();
    if (version > NiSceneStream::MakeVersion(4, 0, 0, 1))
        m_bAlwaysUpdate = stream.ReadBool();
    if (version > NiSceneStream::MakeVersion(10, 1, 0, 103))
        stream.ReadLinkIDList();
}

void NiGeomMorpherController::ResolveLinks(NiSceneStream& stream)
{
    NiInterpController::ResolveLinks(stream);
    // This must precede the slot handling: it takes the first link and sizes the slots by the
    // target count, which the branch for older streams below relies on.
    SetMorphData(stream.NextLinkedObject<NiMorphData>());
    const std::uint32_t version = stream.GetVersion();
    if (version > NiSceneStream::MakeVersion(10, 1, 0, 103))
    {
        // The stored list gives the slots; the data's target count cannot be trusted to
        // match it.
        const std::uint32_t count = stream.NextLinkCount();
        ResizeInterpolators(count);
        for (std::uint32_t i = 0; i < count; ++i)
            m_aspInterps[i] = stream.NextLinkedObject<NiInterpolator>();
        return;
    }
    // Older streams have no interpolator list, so the morph data supplies the interpolators. Null
    // data is no problem here, as SetMorphData has then set the slot count to 0 and the loop does
    // not run.
    for (std::uint32_t i = 0; i < m_uiInterpCount; ++i)
        m_aspInterps[i] = m_spMorphData->GetLegacyInterpolator(i);
    if (version <= NiSceneStream::MakeVersion(4, 0, 0, 12))
        AddSpanEndKeys(GetLoKeyTime(), GetHiKeyTime());
}

bool NiGeomMorpherController::RegisterForSave(NiSceneStream& stream)
{
    // When the base class answers false, the linked objects are not registered from here either.
    if (!NiInterpController::RegisterForSave(stream))
        return false;
    if (m_spMorphData)
        m_spMorphData->RegisterForSave(stream);
    for (std::uint32_t i = 0; i < m_uiInterpCount; ++i)
    {
        if (m_aspInterps[i])
            m_aspInterps[i]->RegisterForSave(stream);
    }
    return true;
}

void NiGeomMorpherController::SaveBinary(NiSceneStream& stream)
{
    NiInterpController::SaveBinary(stream);
    stream.WriteU16(m_usMorphFlags);
    stream.WriteLinkIndex(m_spMorphData);
    stream.WriteBool(m_bAlwaysUpdate);
    // The count goes first and empty slots are written too, so the position of each interpolator
    // survives a round trip. The field order matches the newest layout that LoadBinary reads.
    stream.WriteU32(m_uiInterpCount);
    for (std::uint32_t i = 0; i < m_uiInterpCount; ++i)
        stream.WriteLinkIndex(m_aspInterps[i]);
}

bool NiGeomMorpherController::IsEqual(const NiObject* other) const
{
    if (!NiInterpController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiGeomMorpherController*>(other);
    if (m_usMorphFlags != o->m_usMorphFlags || m_bAlwaysUpdate != o->m_bAlwaysUpdate ||
        m_uiInterpCount != o->m_uiInterpCount || (m_spMorphData == nullptr) != (o->m_spMorphData == nullptr))
        return false;
    // Morph data and interpolators are compared by content, not by address. Both sides are known
    // at this point to be null together or set together, so the other side's pointer can be handed
    // over.
    if (m_spMorphData && !m_spMorphData->IsEqual(o->m_spMorphData))
        return false;
    for (std::uint32_t i = 0; i < m_uiInterpCount; ++i)
    {
        const NiInterpolator* a = m_aspInterps[i];
        const NiInterpolator* b = o->m_aspInterps[i];
        if ((a == nullptr) != (b == nullptr) || (a && !a->IsEqual(b)))
            return false;
    }
    return true;
}

void NiGeomMorpherController::DescribeFields(NiViewerStringArray& strings) const
{
    NiInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiGeomMorpherController"));
}
