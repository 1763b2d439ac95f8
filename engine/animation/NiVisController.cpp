/*
 * Drives the app-culled flag of a scene object from a bool interpolator. The flag is the opposite
 * of the animated value, so it is inverted both when it is written and when it is read back.
 * Streams that hold keys directly have them wrapped in a new interpolator while links are
 * resolved.
 */
#include "engine/animation/NiVisController.h"

#include "engine/animation/NiBoolData.h"
#include "engine/animation/NiBoolInterpolator.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiVisController, NiBoolInterpController)

void NiVisController::Update(float time)
{
    auto* target = NiIsOfClass(NiAVObject::ms_kClassInfo, m_pTarget) ? static_cast<NiAVObject*>(m_pTarget) : nullptr;
    NiInterpolator* interpolator = target ? InterpolatorToEvaluate(time) : nullptr;
    bool visible = false;
    // If there is no target, no interpolator or no value for this time, the flag keeps its last
    // state.
    if (interpolator && interpolator->EvaluateBool(m_fScaledTime, target, visible))
        target->SetAppCulled(!visible);
}

bool NiVisController::AcceptsInterpTarget(NiObjectNET* object) const
{
    return NiIsOfClass(NiAVObject::ms_kClassInfo, object);
}

void NiVisController::ReadTargetValue(bool& value) const
{
    // For an unsuitable target value is left as the caller set it.
    if (AcceptsInterpTarget(m_pTarget))
        value = !static_cast<NiAVObject*>(m_pTarget)->GetAppCulled();
}

NiObject* NiVisController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiVisController;
    CopyMembers(clone, context);
    return clone;
}

void NiVisController::LoadBinary(NiSceneStream& stream)
{
    NiBoolInterpController::LoadBinary(stream);
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiVisController::ResolveLinks(NiSceneStream& stream)
{
    NiBoolInterpController::ResolveLinks(stream);
    // This condition must give the same answer as in LoadBinary, so that one link is taken for the
    // one read. The link is consumed even when it turns out null; then no interpolator is made.
    if (HoldsOwnKeys(stream))
    {
        if (NiBoolData* data = stream.NextLinkedObject<NiBoolData>())
            AdoptOldKeys(new NiBoolInterpolator(data));
    }
}

void NiVisController::DescribeFields(NiViewerStringArray& strings) const
{
    NiBoolInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiVisController"));
}
