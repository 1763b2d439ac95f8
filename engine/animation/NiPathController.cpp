/*
 * Moves a scene object along a path by joining the timing of NiTimeController to the geometry of a
 * NiPathEvaluator. On an update the scaled time gives a percent, the percent gives a segment and a
 * ratio, and those two give the position and, if requested, the rotation. Loading, saving, cloning
 * and comparing handle the base class first and then pass to the evaluator.
 */
#include "engine/animation/NiPathController.h"

#include "engine/animation/NiInterpController.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPathController, NiTimeController)

NiPathController::NiPathController() = default;

NiPathController::~NiPathController() = default;

bool NiPathController::AcceptsTarget() const
{
    return NiIsOfClass(NiAVObject::ms_kClassInfo, m_pTarget);
}

void NiPathController::Update(float time)
{
    // The cheap tests stand first, so the timing test runs only when there are keys and a target
    // to move. HasKeys also ensures that SamplePercent below has keys to read.
    if (!m_kPath.HasKeys() || !AcceptsTarget() ||
        NiInterpController::ShouldSkipUpdate(*this, time, m_bForceUpdate, m_bComputeScaledTime,
                                             m_fScaledTime))
        return;
    std::uint32_t segment = 0;
    float ratio = 0.0f;
    // Sampled at the scaled time, not at the time argument. Rotation and position share this one
    // segment and ratio, so they describe the same point of the curve.
    m_kPath.PercentToSegment(m_kPath.SamplePercent(m_fScaledTime), segment, ratio);
    auto* target = static_cast<NiAVObject*>(m_pTarget);
    if (m_kPath.HasFlag(NiPathEvaluator::FOLLOW_MASK))
        target->SetRotate(m_kPath.FollowRotation(segment, ratio));
    target->SetTranslate(m_kPath.Position(segment, ratio));
}

NiObject* NiPathController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPathController;
    CopyMembers(clone, context);
    return clone;
}

void NiPathController::CopyMembers(NiPathController* clone, NiCloneContext& context)
{
    NiTimeController::CopyMembers(clone, context);
    m_kPath.CopyTo(clone->m_kPath, context);
}

void NiPathController::FinishClone(NiCloneContext& context)
{
    NiTimeController::FinishClone(context);
    m_kPath.FinishClone(context);
}

void NiPathController::LoadBinary(NiSceneStream& stream)
{
    NiTimeController::LoadBinary(stream);
    std::uint16_t flags = 0;
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(10, 0, 1, 2))
        stream.ReadU16(flags);
    else
        flags = static_cast<std::uint16_t>(stream.GetOldControllerFlags() >> 5);
    m_kPath.SetFlags(flags);
    m_kPath.LoadSettings(stream);
}

void NiPathController::ResolveLinks(NiSceneStream& stream)
{
    NiTimeController::ResolveLinks(stream);
    m_kPath.ResolveLinks(stream);
}

bool NiPathController::RegisterForSave(NiSceneStream& stream)
{
    // When the base class returns false, the path data is not registered again.
    if (!NiTimeController::RegisterForSave(stream))
        return false;
    m_kPath.RegisterForSave(stream);
    return true;
}

void NiPathController::SaveBinary(NiSceneStream& stream)
{
    NiTimeController::SaveBinary(stream);
    stream.WriteU16(m_kPath.GetFlags());
    m_kPath.SaveSettings(stream);
}

bool NiPathController::IsEqual(const NiObject* other) const
{
    // The cast relies on the base comparison having succeeded first.
    return NiTimeController::IsEqual(other) &&
           m_kPath.IsEqual(static_cast<const NiPathController*>(other)->m_kPath);
}

void NiPathController::DescribeFields(NiViewerStringArray& strings) const
{
    NiTimeController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPathController"));
}
