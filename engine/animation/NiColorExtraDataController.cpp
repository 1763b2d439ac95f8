/*
 * Animates the colour stored in an extra data entry of the target. Update evaluates the chosen
 * interpolator and writes the result into the entry; the pose methods go the other way and freeze
 * the entry's present colour in a constant interpolator. Both directions reach the entry through
 * Entry(), so without a colour entry Update writes nothing and a captured pose is all zeros.
 */
#include "engine/animation/NiColorExtraDataController.h"

#include "engine/animation/NiBlendColorInterpolator.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorInterpolator.h"
#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiObjectNET.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiColorExtraDataController, NiExtraDataController)

NiColorExtraData* NiColorExtraDataController::Entry() const
{
    NiExtraData* entry = GetDataEntry();
    // The lookup yields only the base type, so the class is checked before the cast; an entry of
    // another class counts as none.
    return NiIsOfClass(NiColorExtraData::ms_kClassInfo, entry) ? static_cast<NiColorExtraData*>(entry) : nullptr;
}

void NiColorExtraDataController::Update(float time)
{
    NiColorExtraData* entry = Entry();
    NiInterpolator* interpolator = entry ? InterpolatorToEvaluate(time) : nullptr;
    NiColorA value = NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
    // A failed evaluation leaves the entry's colour as it was instead of storing the zero default.
    if (interpolator && interpolator->EvaluateColor(m_fScaledTime, m_pTarget, value))
        entry->SetValue(value);
}

void NiColorExtraDataController::ReadTargetValue(NiColorA& value) const
{
    // Without a colour entry value stays untouched, so callers must initialise it first.
    if (const NiColorExtraData* entry = Entry())
        value = entry->GetValue();
}

NiInterpolator* NiColorExtraDataController::MakePoseInterpolator(std::uint16_t)
{
    NiColorA value = NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
    ReadTargetValue(value);
    return new NiColorInterpolator(value);
}

void NiColorExtraDataController::CopyPoseToInterpolator(NiInterpolator* interpolator, std::uint16_t)
{
    if (!NiIsOfClass(NiColorInterpolator::ms_kClassInfo, interpolator))
        return;
    NiColorA value = NiColorA(0.0f, 0.0f, 0.0f, 0.0f);
    ReadTargetValue(value);
    // This also releases any key data the interpolator had, leaving the pose as its only source.
    static_cast<NiColorInterpolator*>(interpolator)->SetConstantValue(value);
}

NiBlendInterpolator* NiColorExtraDataController::MakeBlendInterpolator(std::uint16_t, bool managerControlled, bool,
                                                   float weightThreshold, std::uint8_t arraySize)
{
    return new NiBlendColorInterpolator(managerControlled, weightThreshold, arraySize);
}

bool NiColorExtraDataController::AcceptsInterpolator(const NiInterpolator* interpolator, std::uint16_t) const
{
    return interpolator && interpolator->YieldsColor();
}

NiObject* NiColorExtraDataController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiColorExtraDataController;
    CopyMembers(clone, context);
    return clone;
}

void NiColorExtraDataController::LoadBinary(NiSceneStream& stream)
{
    NiExtraDataController::LoadBinary(stream);
    // ResolveLinks takes this link back under the same condition. The two tests must stay alike,
    // or later links would be handed to the wrong reader.
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiColorExtraDataController::ResolveLinks(NiSceneStream& stream)
{
    NiExtraDataController::ResolveLinks(stream);
    if (HoldsOwnKeys(stream))
    {
        // A null link adopts nothing; otherwise the old key data is wrapped in an interpolator of
        // its own.
        if (NiColorData* data = stream.NextLinkedObject<NiColorData>())
            AdoptOldKeys(new NiColorInterpolator(data));
    }
}

void NiColorExtraDataController::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraDataController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiColorExtraDataController"));
}
