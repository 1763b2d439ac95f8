/*
 * Drives a light from a colour interpolator and keeps unused colour terms black. Each update
 * checks the target, evaluates the interpolator at the scaled time, clamps the result and lets the
 * ambient bit route it. Loading fills the same colour field that updating, naming, cloning,
 * comparing and saving use. Streams that hold their keys inline add one link, which is read in
 * LoadBinary and claimed in ResolveLinks.
 */
#include "engine/animation/NiLightColorController.h"

#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiPosData.h"
#include "engine/main/NiLight.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiLightColorController, NiPoint3InterpController)

void NiLightColorController::Update(float time)
{
    // The class test comes before the cast, and a rejected target also leaves the interpolator
    // null, so one test below covers both cases.
    auto* light = AcceptsInterpTarget(m_pTarget) ? static_cast<NiLight*>(m_pTarget) : nullptr;
    NiInterpolator* interpolator = light ? InterpolatorToEvaluate(time) : nullptr;
    NiPoint3 value;
    if (!interpolator || !interpolator->EvaluatePoint3(m_fScaledTime, light, value))
        return;
    const NiColor color = ClampColor(value);
    const NiColor black(0.0f, 0.0f, 0.0f);
    light->SetAmbientColor(GetAmbient() ? color : black);
    light->SetDiffuseColor(GetAmbient() ? black : color);
    light->SetSpecularColor(GetAmbient() ? black : color);
    // One change per colour written.
    for (int i = 0; i < 3; ++i)
        light->IncrementRevisionID();
}

const char* NiLightColorController::ControllerName() const
{
    return GetAmbient() ? "Ambient" : "Diffuse";
}

bool NiLightColorController::AcceptsInterpTarget(NiObjectNET* object) const
{
    return NiIsOfClass(NiLight::ms_kClassInfo, object);
}

void NiLightColorController::ReadTargetValue(NiPoint3& value) const
{
    // With an unsuitable target the caller's value is left as it was.
    if (!AcceptsInterpTarget(m_pTarget))
        return;
    const auto* light = static_cast<const NiLight*>(m_pTarget);
    // Diffuse stands for specular too, because Update gives both the same colour.
    const NiColor& color = GetAmbient() ? light->GetAmbientColor() : light->GetDiffuseColor();
    value = NiPoint3(color.r, color.g, color.b);
}

NiObject* NiLightColorController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiLightColorController;
    CopyMembers(clone, context);
    clone->m_usColorField = m_usColorField;
    return clone;
}

void NiLightColorController::LoadBinary(NiSceneStream& stream)
{
    NiPoint3InterpController::LoadBinary(stream);
    m_usColorField = ReadColorSelector(stream, 6);
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiLightColorController::ResolveLinks(NiSceneStream& stream)
{
    NiPoint3InterpController::ResolveLinks(stream);
    // This condition must match the one in LoadBinary. Links are claimed in the order their IDs
    // were read, so a mismatch would shift the links that follow.
    if (HoldsOwnKeys(stream))
    {
        if (NiPosData* data = stream.NextLinkedObject<NiPosData>())
            AdoptOldKeys(new NiPoint3Interpolator(data));
    }
}

void NiLightColorController::SaveBinary(NiSceneStream& stream)
{
    NiPoint3InterpController::SaveBinary(stream);
    stream.WriteU16(m_usColorField);
}

bool NiLightColorController::IsEqual(const NiObject* other) const
{
    // The base comparison runs first, and the cast is reached only when it succeeds.
    return NiPoint3InterpController::IsEqual(other) &&
           m_usColorField == static_cast<const NiLightColorController*>(other)->m_usColorField;
}

void NiLightColorController::DescribeFields(NiViewerStringArray& strings) const
{
    NiPoint3InterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiLightColorController"));
}
