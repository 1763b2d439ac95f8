/*
 * Evaluates a float interpolator at the controller's scaled time and writes the result to the
 * alpha of the target material. The class check on the target guards each cast to the material.
 * Loading and link resolving work as a pair for streams in which the controller holds its own
 * keys.
 */
#include "engine/animation/NiAlphaController.h"

#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiAlphaController, NiFloatInterpController)

void NiAlphaController::Update(float time)
{
    auto* material = AcceptsInterpTarget(m_pTarget) ? static_cast<NiMaterialProperty*>(m_pTarget) : nullptr;
    NiInterpolator* interpolator = material ? InterpolatorToEvaluate(time) : nullptr;
    float alpha = 0.0f;
    // A target of another class, no interpolator or a failed evaluation all end here, with the
    // material and its revision unchanged.
    if (!interpolator || !interpolator->EvaluateFloat(m_fScaledTime, material, alpha))
        return;
    material->SetAlpha(alpha);
    material->IncrementRevisionID();
}

bool NiAlphaController::AcceptsInterpTarget(NiObjectNET* object) const
{
    return NiIsOfClass(NiMaterialProperty::ms_kClassInfo, object);
}

void NiAlphaController::ReadTargetValue(float& value) const
{
    // With any other target the caller's value stays as it was.
    if (AcceptsInterpTarget(m_pTarget))
        value = static_cast<NiMaterialProperty*>(m_pTarget)->GetAlpha();
}

NiObject* NiAlphaController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiAlphaController;
    CopyMembers(clone, context);
    return clone;
}

void NiAlphaController::LoadBinary(NiSceneStream& stream)
{
    NiFloatInterpController::LoadBinary(stream);
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiAlphaController::ResolveLinks(NiSceneStream& stream)
{
    NiFloatInterpController::ResolveLinks(stream);
    // The condition must match the one in LoadBinary: each link read there is taken here in the
    // same order, after those of the base class. A null link adopts nothing.
    if (HoldsOwnKeys(stream))
    {
        if (NiFloatData* data = stream.NextLinkedObject<NiFloatData>())
            AdoptOldKeys(new NiFloatInterpolator(data));
    }
}

void NiAlphaController::DescribeFields(NiViewerStringArray& strings) const
{
    NiFloatInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiAlphaController"));
}
