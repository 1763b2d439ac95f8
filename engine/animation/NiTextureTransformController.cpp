/*
 * Drives one number of a texture map's transform from a float interpolator. Update finds the map
 * through ResolveMap, evaluates the interpolator and writes the result into the component chosen
 * by the operation. ReadTargetValue goes the other way and reads the current component. The map
 * pointer and the controller name are caches filled on first use, so the setters that change what
 * they depend on must drop them.
 */
#include "engine/animation/NiTextureTransformController.h"

#include <cstdio>

#include "engine/animation/NiFloatData.h"
#include "engine/animation/NiFloatInterpolator.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTexMapTransform.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTextureTransformController, NiFloatInterpController)

namespace
{
// Raises the dirty flag only when the number really changes, so a constant animation does not mark
// the transform on each update.
void SetPart(float& part, float value, NiTexMapTransform& transform)
{
    if (part == value)
        return;
    part = value;
    transform.m_ucDirty = 1;
}
} // namespace

NiTextureTransformController::NiTextureTransformController()
    : m_pkMap(nullptr), m_bShaderMap(false), m_uiMapIndex(0), m_eOperation(TT_TRANSLATE_U), m_pcControllerName(nullptr)
{
}

NiTextureTransformController::~NiTextureTransformController()
{
    delete[] m_pcControllerName;
}

void NiTextureTransformController::ForgetName()
{
    delete[] m_pcControllerName;
    m_pcControllerName = nullptr;
}

void NiTextureTransformController::SetAffectedMap(bool shaderMap, std::uint32_t index)
{
    m_bShaderMap = shaderMap;
    m_uiMapIndex = index;
    // The cached pointer belongs to the previous selection; the next ResolveMap looks up the new
    // one.
    m_pkMap = nullptr;
    ForgetName();
}

void NiTextureTransformController::SetOperation(std::uint32_t operation)
{
    m_eOperation = operation;
    ForgetName();
}

void NiTextureTransformController::SetTarget(NiObjectNET* target)
{
    // Compared before the base call, while m_pTarget still names the old target. Setting the same
    // target again keeps the cached map.
    if (target != m_pTarget)
        m_pkMap = nullptr;
    NiFloatInterpController::SetTarget(target);
}

NiTexturingProperty::Map* NiTextureTransformController::ResolveMap() const
{
    // Only a found map is cached. While the lookup gives null it is repeated on the next call, so
    // a map added to the property later is still picked up. The class test must pass before the
    // cast below.
    if (!m_pkMap && AcceptsInterpTarget(m_pTarget))
    {
        const auto* property = static_cast<const NiTexturingProperty*>(m_pTarget);
        m_pkMap = m_bShaderMap ? property->GetShaderMap(m_uiMapIndex) : property->GetMap(m_uiMapIndex);
    }
    return m_pkMap;
}

void NiTextureTransformController::Update(float time)
{
    NiTexturingProperty::Map* map = ResolveMap();
    NiInterpolator* interpolator = map ? InterpolatorToEvaluate(time) : nullptr;
    float value = 0.0f;
    if (!interpolator || !interpolator->EvaluateFloat(m_fScaledTime, m_pTarget, value))
        return;
    // A map without a transform gets a default one, but only once there is a value to write; a
    // failed evaluation leaves the map as it was.
    if (!map->GetTextureTransform())
        map->SetTextureTransform(new NiTexMapTransform(NiTexMapTransform::GetDefault()));
    NiTexMapTransform& transform = *map->GetTextureTransform();
    switch (m_eOperation)
    {
    case TT_TRANSLATE_U:
        SetPart(transform.m_kTranslate.u, value, transform);
        break;
    case TT_TRANSLATE_V:
        SetPart(transform.m_kTranslate.v, value, transform);
        break;
    case TT_ROTATE:
        SetPart(transform.m_fRotate, value, transform);
        break;
    case TT_SCALE_U:
        SetPart(transform.m_kScale.u, value, transform);
        break;
    case TT_SCALE_V:
        SetPart(transform.m_kScale.v, value, transform);
        break;
    default:
        break;
    }
}

const char* NiTextureTransformController::ControllerName() const
{
    // Indexed by the operation, so the order must follow the Operation enum. The range test below
    // keeps larger numbers, which SetOperation and LoadBinary let through, out of the table.
    static const char* const kOperations[] = {"TT_TRANSLATE_U", "TT_TRANSLATE_V", "TT_ROTATE", "TT_SCALE_U",
                                              "TT_SCALE_V"};
    if (m_eOperation > TT_SCALE_V)
        return nullptr;
    if (!m_pcControllerName)
    {
        const char* format = "%d-%d-%s";
        const int shader = m_bShaderMap ? 1 : 0;
        const int index = static_cast<int>(m_uiMapIndex);
        // The first snprintf only measures; the extra byte allocated is for the NUL. Shader map 2
        // with TT_ROTATE gives "1-2-TT_ROTATE", 13 characters in 14 bytes.
        const int length = std::snprintf(nullptr, 0, format, shader, index, kOperations[m_eOperation]);
        m_pcControllerName = new char[length + 1];
        std::snprintf(m_pcControllerName, length + 1, format, shader, index, kOperations[m_eOperation]);
    }
    // The controller keeps ownership. SetAffectedMap, SetOperation and the destructor free this
    // text, so callers must not hold the pointer across them.
    return m_pcControllerName;
}

bool NiTextureTransformController::AcceptsInterpTarget(NiObjectNET* object) const
{
    return NiIsOfClass(NiTexturingProperty::ms_kClassInfo, object);
}

void NiTextureTransformController::ReadTargetValue(float& value) const
{
    // Without a map value is left untouched, so the caller's initial number stands.
    const NiTexturingProperty::Map* map = ResolveMap();
    if (!map)
        return;
    const NiTexMapTransform* transform = map->GetTextureTransform();
    if (!transform)
    {
        value = 0.0f;
        return;
    }
    // Same order as the Operation enum, which serves as the index: operation 2 picks the rotation.
    const float parts[] = {transform->m_kTranslate.u, transform->m_kTranslate.v, transform->m_fRotate,
                           transform->m_kScale.u, transform->m_kScale.v};
    value = m_eOperation <= TT_SCALE_V ? parts[m_eOperation] : 0.0f;
}

NiObject* NiTextureTransformController::MakeClone(NiCloneContext& context)
{
    // The cached map and name are not copied; the clone starts with both null and finds them for
    // its own target and settings.
    auto* clone = new NiTextureTransformController;
    CopyMembers(clone, context);
    clone->m_bShaderMap = m_bShaderMap;
    clone->m_uiMapIndex = m_uiMapIndex;
    clone->m_eOperation = m_eOperation;
    return clone;
}

void NiTextureTransformController::LoadBinary(NiSceneStream& stream)
{
    NiFloatInterpController::LoadBinary(stream);
    m_bShaderMap = stream.ReadBool();
    stream.ReadU32(m_uiMapIndex);
    stream.ReadU32(m_eOperation);
    // Files in this layout carry a link to float data here. It has to be read to keep the stream
    // in step, and ResolveLinks fetches the object later.
    if (HoldsOwnKeys(stream))
        stream.ReadLinkID();
}

void NiTextureTransformController::ResolveLinks(NiSceneStream& stream)
{
    NiFloatInterpController::ResolveLinks(stream);
    // Must be the same test as in LoadBinary, so that a link is taken exactly when one was read. A
    // null link adopts nothing.
    if (HoldsOwnKeys(stream))
    {
        if (NiFloatData* data = stream.NextLinkedObject<NiFloatData>())
            AdoptOldKeys(new NiFloatInterpolator(data));
    }
}

void NiTextureTransformController::SaveBinary(NiSceneStream& stream)
{
    NiFloatInterpController::SaveBinary(stream);
    stream.WriteBool(m_bShaderMap);
    stream.WriteU32(m_uiMapIndex);
    stream.WriteU32(m_eOperation);
}

bool NiTextureTransformController::IsEqual(const NiObject* other) const
{
    if (!NiFloatInterpController::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiTextureTransformController*>(other);
    // The cached map and name follow from other state and take no part in the comparison.
    return m_bShaderMap == o->m_bShaderMap && m_uiMapIndex == o->m_uiMapIndex && m_eOperation == o->m_eOperation;
}

void NiTextureTransformController::DescribeFields(NiViewerStringArray& strings) const
{
    NiFloatInterpController::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTextureTransformController"));
}
