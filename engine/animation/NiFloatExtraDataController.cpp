/*
 * Writes an evaluated float into the target's named extra-data entry, provided that entry is a
 * float entry. Entry is the single gate for this: updating and reading back both go through it, so
 * an absent or differently typed entry leaves Update without effect. Poses are taken from the
 * entry's current value, and streams with keys of their own have them wrapped in a float
 * interpolator once links are resolved.
 */
#include "engine/animation/NiFloatExtraDataController.h"

#include "engine/animation/NiBlendFloatInterpolator.h"
#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatExtraDataController, NiExtraDataController)

NiFloatExtraData* NiFloatExtraDataController::Entry() const
{
    NiExtraData* entry = GetDataEntry();
    // An entry found under the right name may still be of another class, so the class is tested
    // before the cast and a mismatch counts as no entry.
    return NiIsOfClass(NiFloatExtraData::ms_kClassInfo, entry) ? static_cast<NiFloatExtraData*>(entry) : nullptr;
}

void NiFloatExtraDataController::Update(float time)
{
    NiFloatExtraData* entry = Entry();
    // Without a float entry the interpolator is not even asked for.
    NiInterpolator* interpolator = entry ? InterpolatorToEvaluate(time) : nullptr;
    float value = 0.0f;
    // A failed evaluation leaves the entry's value as it was.
    if (interpolator && interpolator->EvaluateFloat(m_fScaledTime, m_pTarget, value))
        entry->SetValue(value);
}

void NiFloatExtraDataController::ReadTargetValue(float& value) const
{
    if (const NiFloatExtraData* entry = Entry())
        value = entry->GetValue();
}

NiInterpolator* NiFloatExtraDataController::MakePoseInterpolator(std::uint16_t)
{
    // This start value becomes the pose when there is no float entry, as ReadTargetValue then
    // writes nothing.
    float value = 0.0f;
    ReadTargetValue(value);
    return new NiFloatInterpolator(value);
}

void NiFloatExtraDataController::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    // Only a float interpolator can take a constant; other kinds, blends included, are left
    // untouched.
    if (!NiIsOfClass(NiFloatInterpolator::ms_kClassInfo, interpolator))
        return;
    float value = 0.0f;
    ReadTargetValue(value);
    static_cast<NiFloatInterpolator*>(interpolator)->SetConstantValue(value);
}

NiBlendInterpolator* NiFloatExtraDataController::MakeBlendInterpolator(std::uint16_t, bool managerControlled, bool,
                                                   float weightThreshold, std::uint8_t arraySize)
{
    return new NiBlendFloatInterpolator(managerControlled, weightThreshold, arraySize);
}

bool NiFloatExtraDataController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    return interpolator && interpolator->YieldsFloat();
}

NiObject* NiFloatExtraDataController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFloatExtraDataController;
    CopyMembers(clone, context);
    return clone;
}

void NiFloatExtraDataController::LoadBinary(NiSceneStream& stream)
{
    NiExtraDataController::LoadBinary(stream);
    // The extra link exists only in streams with own keys, and ResolveLinks must test the same
    // condition, or the links taken there would no longer match those read here.
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiFloatExtraDataController::ResolveLinks(NiSceneStream& stream)
{
    NiExtraDataController::ResolveLinks(stream);
    if (HoldsOwnKeys(stream))
    {
        // A null link is allowed and leaves the interpolator from the base in place.
        if (NiFloatData* data = stream.NextLinkedObject<NiFloatData>())
            AdoptOldKeys(new NiFloatInterpolator(data));
    }
}

void NiFloatExtraDataController::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraDataController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatExtraDataController"));
}
