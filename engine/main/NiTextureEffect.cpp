/*
 * Carries a texture projection from model space into the world and streams, clones, compares and
 * describes the effect. ComputeWorldPlacement derives the world projection and clipping plane from
 * the model values and the effect's world transform; the setters do not, so changed model values
 * reach the world at the next placement. Loading takes two steps: LoadBinary reads the fields and
 * notes the texture's link, and ResolveLinks later turns it into the reference. Saving likewise
 * registers the texture before SaveBinary writes its index.
 */
#include "engine/main/NiTextureEffect.h"

#include "engine/main/NiRendererNotifyDrop.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTexture.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTextureEffect, NiDynamicEffect)

namespace
{
constexpr std::uint32_t kV4_1_0_15 = NiSceneStream::MakeVersion(4, 1, 0, 15);

const char* const kTextureModeNames[] = {"PROJECTED_LIGHT", "PROJECTED_SHADOW", "ENVIRONMENT_MAP", "FOG_MAP"};
const char* const kCoordModeNames[] = {"WORLD_PARALLEL", "WORLD_PERSPECTIVE", "SPHERE_MAP",
                                       "SPECULAR_CUBE_MAP", "DIFFUSE_CUBE_MAP"};

// A mode is read from files without a range check, so one past the table prints as a number
// instead of indexing beyond the names: 7 with four names prints 7.
char* NewModeString(const char* label, std::uint32_t mode, const char* const* names, std::uint32_t count)
{
    if (mode < count)
        return NiFormatViewerString("%s = %s", label, names[mode]);
    return NewViewerUIntString(label, mode);
}
} // namespace

NiTextureEffect::NiTextureEffect() = default;

NiTextureEffect::~NiTextureEffect()
{
    // The texture is still referenced while the renderer lets go of the effect's data.
    NiRendererNotifyDrop::DropEffectData(this);
    m_spTexture = nullptr;
}

NiTexture* NiTextureEffect::GetEffectTexture() const
{
    return m_spTexture;
}

void NiTextureEffect::SetEffectTexture(NiTexture* texture)
{
    m_spTexture = texture;
}

void NiTextureEffect::ComputeWorldPlacement()
{
    NiDynamicEffect::ComputeWorldPlacement();
    const NiRotMatrix& rotate = GetWorldRotate();
    const NiPoint3& translate = GetWorldTranslate();
    const float scale = GetWorldScale();
    switch (m_eCoordMode)
    {
    case SPHERE_MAP:
    {
        // The model projection plays no part here. Halving and then adding 0.5 brings values of -1
        // to 1 into 0 to 1: -1 * 0.5 + 0.5 = 0 and 1 * 0.5 + 0.5 = 1.
        const NiPoint3 c1 = rotate.GetColumn(1) * -0.5f;
        const NiPoint3 c2 = rotate.GetColumn(2) * 0.5f;
        m_kWorldProjMat = NiRotMatrix(c2.x, c2.y, c2.z, c1.x, c1.y, c1.z, 0.0f, 0.0f, 0.0f);
        m_kWorldProjTrans = NiPoint3(0.5f, 0.5f, 0.0f);
        break;
    }
    case SPECULAR_CUBE_MAP:
    case DIFFUSE_CUBE_MAP:
        // A cube map is looked up by direction, so scale and position drop out.
        m_kWorldProjMat = m_kModelProjMat * rotate.Transpose();
        m_kWorldProjTrans = NiPoint3::ZERO;
        break;
    default:
        // Undoes the world transform, then applies the model projection. With identity matrices,
        // no model translation, scale 2 and world translation (4, 0, 0), the matrix scales by 0.5
        // and the offset is -2 in x, so world x = 4 lands on 0.5 * 4 - 2 = 0. The offset uses the
        // matrix just computed, so the order matters.
        m_kWorldProjMat = (m_kModelProjMat * rotate.Transpose()) * (1.0f / scale);
        m_kWorldProjTrans = m_kModelProjTrans - m_kWorldProjMat * translate;
        break;
    }
    const NiPoint3 normal = rotate * m_kModelPlane.m_kNormal;
    m_kWorldPlane.m_kNormal = normal;
    // The plane holds the points whose dot product with the normal equals the constant: model
    // constant 1, scale 2 and a translation of 3 along the normal give 1 * 2 + 3 = 5.
    m_kWorldPlane.m_fConstant = m_kModelPlane.m_fConstant * scale + normal.Dot(translate);
    IncrementRevisionID();
}

// World values are copied as well, so the clone matches its source before its own first placement;
// the texture is shared.
NiObject* NiTextureEffect::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTextureEffect;
    CopyMembers(clone, context);
    clone->m_kModelProjMat = m_kModelProjMat;
    clone->m_kModelProjTrans = m_kModelProjTrans;
    clone->m_kWorldProjMat = m_kWorldProjMat;
    clone->m_kWorldProjTrans = m_kWorldProjTrans;
    clone->m_spTexture = m_spTexture;
    clone->m_eFilter = m_eFilter;
    clone->m_eClamp = m_eClamp;
    clone->m_eTextureMode = m_eTextureMode;
    clone->m_eCoordMode = m_eCoordMode;
    clone->m_bPlaneEnable = m_bPlaneEnable;
    clone->m_kModelPlane = m_kModelPlane;
    clone->m_kWorldPlane = m_kWorldPlane;
    clone->m_sL = m_sL;
    clone->m_sK = m_sK;
    return clone;
}

void NiTextureEffect::LoadBinary(NiSceneStream& stream)
{
    NiDynamicEffect::LoadBinary(stream);
    m_kModelProjMat.LoadBinary(stream);
    m_kModelProjTrans.LoadBinary(stream);
    stream.ReadU32(m_eFilter);
    stream.ReadU32(m_eClamp);
    stream.ReadU32(m_eTextureMode);
    stream.ReadU32(m_eCoordMode);
    stream.ReadLinkID();
    m_bPlaneEnable = stream.ReadBool();
    m_kModelPlane.LoadBinary(stream);
    std::uint16_t value = 0;
    stream.ReadU16(value);
    m_sL = static_cast<std::int16_t>(value);
    stream.ReadU16(value);
    m_sK = static_cast<std::int16_t>(value);
    // Older records end with one more 16-bit value, read and dropped to leave the stream at the
    // record's end.
    if (stream.GetVersion() <= kV4_1_0_15)
        stream.ReadU16(value);
}

void NiTextureEffect::ResolveLinks(NiSceneStream& stream)
{
    NiDynamicEffect::ResolveLinks(stream);
    m_spTexture = stream.NextLinkedObject<NiTexture>();
}

bool NiTextureEffect::RegisterForSave(NiSceneStream& stream)
{
    if (!NiDynamicEffect::RegisterForSave(stream))
        return false;
    if (m_spTexture)
        m_spTexture->RegisterForSave(stream);
    return true;
}

void NiTextureEffect::SaveBinary(NiSceneStream& stream)
{
    NiDynamicEffect::SaveBinary(stream);
    m_kModelProjMat.SaveBinary(stream);
    m_kModelProjTrans.SaveBinary(stream);
    stream.WriteU32(m_eFilter);
    stream.WriteU32(m_eClamp);
    stream.WriteU32(m_eTextureMode);
    stream.WriteU32(m_eCoordMode);
    stream.WriteLinkIndex(m_spTexture);
    stream.WriteBool(m_bPlaneEnable);
    m_kModelPlane.SaveBinary(stream);
    stream.WriteU16(static_cast<std::uint16_t>(m_sL));
    stream.WriteU16(static_cast<std::uint16_t>(m_sK));
}

bool NiTextureEffect::IsEqual(const NiObject* other) const
{
    if (!NiDynamicEffect::IsEqual(other))
        return false;
    // Relies on the base comparison having settled that other is of this class.
    const auto* o = static_cast<const NiTextureEffect*>(other);
    return m_kModelProjMat == o->m_kModelProjMat && m_kModelProjTrans == o->m_kModelProjTrans &&
           m_eFilter == o->m_eFilter && m_eClamp == o->m_eClamp && m_eTextureMode == o->m_eTextureMode &&
           m_eCoordMode == o->m_eCoordMode && m_bPlaneEnable == o->m_bPlaneEnable &&
           m_kModelPlane.m_kNormal == o->m_kModelPlane.m_kNormal &&
           m_kModelPlane.m_fConstant == o->m_kModelPlane.m_fConstant && m_sL == o->m_sL && m_sK == o->m_sK;
}

void NiTextureEffect::DescribeFields(NiViewerStringArray& strings) const
{
    NiDynamicEffect::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTextureEffect"));
    strings.Add(m_kModelProjMat.ViewerString("m_kModelProjMat"));
    strings.Add(m_kModelProjTrans.ViewerString("m_kModelProjTrans"));
    // The counts 4 and 5 passed in this method must match the name tables.
    strings.Add(NewModeString("m_eTextureMode", m_eTextureMode, kTextureModeNames, 4));
    strings.Add(NewViewerUIntString("m_eFilter", m_eFilter));
    strings.Add(NewViewerUIntString("m_eClamp", m_eClamp));
    strings.Add(NewModeString("m_eCoordMode", m_eCoordMode, kCoordModeNames, 5));
    strings.Add(NewViewerBoolString("m_bPlaneEnable", m_bPlaneEnable));
    strings.Add(m_kModelPlane.ViewerString("m_kModelPlane"));
    strings.Add(NewViewerShortString("m_sL", m_sL));
    strings.Add(NewViewerShortString("m_sK", m_sK));
}
