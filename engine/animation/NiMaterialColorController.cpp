/*
 * Writes an interpolated, clamped colour to one of four material colours. The low two bits of the
 * colour field pick the destination, and the same numbering indexes the names and the colours read
 * back, so the three places must agree. If bit 2 is set, updating writes nothing, the name is null
 * and reading gives black. Keys held inline by a stream arrive as one extra link and are turned
 * into an interpolator when links are resolved.
 */
#include "engine/animation/NiMaterialColorController.h"

#include "engine/animation/NiPoint3Interpolator.h"
#include "engine/animation/NiPosData.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiMaterialColorController, NiPoint3InterpController)

namespace
{
// Bit 2 of the field selects nothing; the low two bits choose the colour.
bool Selects(std::uint16_t field)
{
    // Higher bits are ignored: field 1 selects DIFF, 5 (binary 101) selects nothing, and 9 (binary
    // 1001) selects DIFF again, because 9 & 3 is 1.
    return (field & 0x4) == 0;
}
} // namespace

void NiMaterialColorController::Update(float time)
{
    auto* material = AcceptsInterpTarget(m_pTarget) ? static_cast<NiMaterialProperty*>(m_pTarget) : nullptr;
    NiInterpolator* interpolator = material ? InterpolatorToEvaluate(time) : nullptr;
    NiPoint3 value;
    // Selects is tested last, so the interpolator is evaluated even when the field selects
    // nothing.
    if (!interpolator || !interpolator->EvaluatePoint3(m_fScaledTime, material, value) || !Selects(m_usColorField))
        return;
    // Each colour setter counts the change in the property's revision.
    const NiColor color = ClampColor(value);
    switch (m_usColorField & 0x3)
    {
    case AMB:
        material->SetAmbientColor(color);
        break;
    case DIFF:
        material->SetDiffuseColor(color);
        break;
    case SPEC:
        material->SetSpecularColor(color);
        break;
    // The mask leaves 0 to 3, so this case is exactly SELF_ILLUM.
    default:
        material->SetEmittance(color);
        break;
    }
}

const char* NiMaterialColorController::ControllerName() const
{
    // Indexed by the low two bits, so the order must follow the Field values.
    static const char* const kNames[] = {"AMB", "DIFF", "SPEC", "SELF_ILLUM"};
    return Selects(m_usColorField) ? kNames[m_usColorField & 0x3] : nullptr;
}

bool NiMaterialColorController::AcceptsInterpTarget(NiObjectNET* object) const
{
    return NiIsOfClass(NiMaterialProperty::ms_kClassInfo, object);
}

void NiMaterialColorController::ReadTargetValue(NiPoint3& value) const
{
    // Set before the checks, so an unsuitable target also gives black and not the caller's old
    // value.
    value = NiPoint3(0.0f, 0.0f, 0.0f);
    if (!AcceptsInterpTarget(m_pTarget) || !Selects(m_usColorField))
        return;
    const auto* material = static_cast<const NiMaterialProperty*>(m_pTarget);
    // Same order as the Field values; addresses are stored because an array cannot hold
    // references.
    const NiColor* colors[] = {&material->GetAmbientColor(), &material->GetDiffuseColor(),
                               &material->GetSpecularColor(), &material->GetEmittance()};
    const NiColor& color = *colors[m_usColorField & 0x3];
    value = NiPoint3(color.r, color.g, color.b);
}

NiObject* NiMaterialColorController::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiMaterialColorController;
    CopyMembers(clone, context);
    clone->m_usColorField = m_usColorField;
    return clone;
}

void NiMaterialColorController::LoadBinary(NiSceneStream& stream)
{
    NiPoint3InterpController::LoadBinary(stream);
    m_usColorField = ReadColorSelector(stream, 8);
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiMaterialColorController::ResolveLinks(NiSceneStream& stream)
{
    NiPoint3InterpController::ResolveLinks(stream);
    if (HoldsOwnKeys(stream))
    {
        // A null link leaves the controller without converted keys. The condition around it must
        // match LoadBinary's, or a link belonging to something else would be claimed.
        if (NiPosData* data = stream.NextLinkedObject<NiPosData>())
            AdoptOldKeys(new NiPoint3Interpolator(data));
    }
}

void NiMaterialColorController::SaveBinary(NiSceneStream& stream)
{
    NiPoint3InterpController::SaveBinary(stream);
    stream.WriteU16(m_usColorField);
}

bool NiMaterialColorController::IsEqual(const NiObject* other) const
{
    return NiPoint3InterpController::IsEqual(other) &&
           m_usColorField == static_cast<const NiMaterialColorController*>(other)->m_usColorField;
}

void NiMaterialColorController::DescribeFields(NiViewerStringArray& strings) const
{
    NiPoint3InterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiMaterialColorController"));
}
