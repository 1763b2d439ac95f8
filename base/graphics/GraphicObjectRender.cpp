/*
 * Changes how a graphic object is rendered: opacity, shader variants, release of renderer buffers
 * and the picking draw. CollectAlphaStates records the alpha settings of the geometry, and
 * SetOpacity and SetBlendedPartsMode work from those records, so it has to run first. The shader
 * methods share one path: a variant is derived from the object's own shader and applied to its
 * geometry, then the same is done for the attachments. The shader last applied is remembered
 * beside the own one, which is what makes a repeated switch cheap and a return possible.
 */
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/PickingTarget.h"
#include "base/graphics/ShaderVariants.h"
#include "base/graphics/SceneWalkers.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiBillboardNode.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriStrips.h"
#include "engine/shaders/NiD3DShaderFactory.h"

namespace
{
constexpr uint16 kMadeAlphaFlags = 0x20EC;

int32 RenderLodVariant(int32 shader)
{
    return GetLodShader(static_cast<EShader>(shader), true);
}

int32 RenderPickingVariant(int32 shader)
{
    return GetPickingShader(static_cast<EShader>(shader));
}

NiShader* RenderShaderOf(int32 shader)
{
    return SHADERSYSTEM()->GetShader(shader);
}

// Looks at the direct parent only; a billboard further up does not count.
bool RenderUnderBillboard(const NiAVObject* object)
{
    return NiIsOfClass(NiBillboardNode::ms_kClassInfo, object->GetParent());
}

// The object's own geometry to wanted; false when wanted has no shader (nothing changes).
bool RenderApplyOwnShader(GraphicObject& object, int32 wanted)
{
    // Already applied counts as success, so callers still go on to the attachments, which may have
    // joined since.
    if (wanted == object.m_iAppliedShader)
        return true;
    NiShader* shader = RenderShaderOf(wanted);
    if (!shader)
        return false;
    object.m_iAppliedShader = wanted;
    for (NiGeometry* geometry : object.m_kGeometry)
        if (geometry)
            NiShaderRegistry::ApplyShader(geometry, shader);
    return true;
}

// Every attachment to the variant of its own shader; one without that shader keeps its own.
template <class Variant>
void RenderApplyAttachmentShaders(GraphicObject& object, Variant&& variant)
{
    for (auto& [key, record] : object.m_kAttachments)
    {
        const int32 wanted = variant(record.m_iShader);
        if (wanted == record.m_iAppliedShader)
            continue;
        NiShader* shader = RenderShaderOf(wanted);
        if (!shader)
            continue;
        // An attachment without a node of its own is shaded from its attach point downwards.
        NiAVObject* below = record.m_spAttachedNode ? static_cast<NiAVObject*>(record.m_spAttachedNode)
                                                    : static_cast<NiAVObject*>(record.m_spAttachPoint);
        SetShaderRecursive(below, shader);
        record.m_iAppliedShader = wanted;
    }
}

void RenderRestoreAlpha(const GraphicObject::AlphaState& state)
{
    state.m_pProperty->SetAlphaBlending(state.m_bBlend != 0);
    state.m_pProperty->SetAlphaTesting(state.m_bTest != 0);
    state.m_pProperty->SetNoSorter(state.m_bNoSort != 0);
}
} // namespace

// The values read here are what SetOpacity later restores, so they must be read while the
// properties still carry their normal settings and not those forced by transparency.
void GraphicObject::CollectAlphaStates()
{
    m_kAlphaStates.clear();
    m_kBlendedGeometry.clear();
    m_bAnyBlended = 0;
    // A tree keeps empty lists, so SetOpacity changes its flags but none of its alpha properties.
    if (m_iKind == kKindTree)
        return;
    for (NiGeometry* geometry : m_kGeometry)
    {
        if (!geometry || geometry->GetAppCulled() || RenderUnderBillboard(geometry))
            continue;
        auto* alpha = static_cast<NiAlphaProperty*>(geometry->GetProperty(NiProperty::ALPHA));
        // Geometry without an alpha property gets one, so that SetOpacity has something to switch
        // on.
        if (!alpha)
        {
            alpha = new NiAlphaProperty;
            alpha->SetFlags(kMadeAlphaFlags);
            alpha->SetTestRef(0);
            geometry->AddProperty(alpha);
        }
        const uint8 blend = alpha->GetAlphaBlending() ? 1 : 0;
        m_kAlphaStates.push_back(
            AlphaState{alpha, blend, static_cast<uint8>(alpha->GetAlphaTesting()), static_cast<uint8>(alpha->GetNoSorter())});
        m_bAnyBlended |= blend;
        // Unblended parts are recorded too, marked by the second field; the list survives only if
        // at least one part blends.
        m_kBlendedGeometry.push_back(BlendedGeometry{geometry, blend});
    }
    if (!m_bAnyBlended)
        STDvector<BlendedGeometry>().swap(m_kBlendedGeometry);
}

// Below 1 the recorded parts are forced to blend; on the way back to 1 or above their recorded
// settings return. Going from 0.5 to 0.3 forces the same settings again, while 1 to 0.5 to 1 ends
// where it began.
void GraphicObject::SetOpacity(float opacity)
{
    if (opacity == m_fOpacity)
        return;
    const float old = m_fOpacity;
    m_fOpacity = opacity;
    SetFlag(kFlagTransparent, opacity < 1.0f);
    m_uiChangeFlags |= kChangeOpacity;
    if (opacity < 1.0f)
    {
        for (const AlphaState& state : m_kAlphaStates)
        {
            state.m_pProperty->SetAlphaBlending(true);
            state.m_pProperty->SetAlphaTesting(false);
            // Parts that blended from the start keep their own sorter setting.
            if (!state.m_bBlend)
                state.m_pProperty->SetNoSorter(true);
        }
    }
    else if (old < 1.0f)
    {
        for (const AlphaState& state : m_kAlphaStates)
            RenderRestoreAlpha(state);
    }
}

// Mode 1 hides the parts that blended when they were recorded; any other mode shows them again,
// except where a group's hide count is not zero. The result is the number of recorded parts, not
// of hidden ones.
uint32 GraphicObject::SetBlendedPartsMode(int32 mode)
{
    for (const BlendedGeometry& entry : m_kBlendedGeometry)
    {
        bool hidden = false;
        for (const auto& [number, group] : m_kGroups)
            if (group.m_pGeometry == entry.m_pGeometry)
                hidden = group.m_ucHideCount != 0;
        if (mode == 1)
            hidden = hidden || entry.m_bWasBlended;
        entry.m_pGeometry->SetAppCulled(hidden);
    }
    return static_cast<uint32>(m_kBlendedGeometry.size());
}

void GraphicObject::SetColor(int32 index, const NiColorA& colour)
{
    if (index < 0 || index >= static_cast<int32>(m_akColors.size()))
        return;
    NiColorA& stored = m_akColors[static_cast<std::size_t>(index)];
    // An equal colour returns before the render key is rebuilt; an index out of range has already
    // been ignored.
    if (stored.r == colour.r && stored.g == colour.g && stored.b == colour.b && stored.a == colour.a)
        return;
    stored = colour;
    RebuildRenderKey(kKeyColors, false);
}

void GraphicObject::SwitchShaderDetail(bool reduced)
{
    SetFlag(kFlagShaderDirty, false);
    // If the wanted shader of the object itself is not available, the attachments are left alone
    // too, so body and attachments do not drift apart.
    if (!RenderApplyOwnShader(*this, reduced ? RenderLodVariant(m_iShader) : m_iShader))
        return;
    RenderApplyAttachmentShaders(*this, [reduced](int32 own) { return reduced ? RenderLodVariant(own) : own; });
}

// A null variant stands for the own shaders, of the object and of its attachments alike.
void GraphicObject::ApplyShaderVariant(int32 (*variant)(int32))
{
    SetFlag(kFlagShaderDirty, false);
    if (!RenderApplyOwnShader(*this, variant ? variant(m_iShader) : m_iShader))
        return;
    RenderApplyAttachmentShaders(*this, [variant](int32 own) { return variant ? variant(own) : own; });
}

// The result tells only whether the shadow shader was found; a missing own shader does not stop
// the shadow companions from getting theirs.
bool GraphicObject::RestoreShaders()
{
    SetFlag(kFlagShaderDirty, false);
    if (RenderApplyOwnShader(*this, m_iShader))
        RenderApplyAttachmentShaders(*this, [](int32 own) { return own; });
    NiShader* shadow = RenderShaderOf(kShaderShadow);
    if (!shadow)
        return false;
    for (NiGeometry* companion : {m_pShadowA, m_pShadowB})
        if (companion)
            NiShaderRegistry::ApplyShader(companion, shadow);
    return true;
}

bool GraphicObject::ReleaseRendererBuffers()
{
    // Attachments come off before the root is walked and are handled one by one from their
    // records, then put back whatever the outcome.
    DetachAllAttachments();
    bool result = ReleaseGeometryBuffersRecursive(m_spRoot);
    for (const auto& [key, record] : m_kAttachments)
        result = ReleaseGeometryBuffersRecursive(record.m_spAttachedNode) && result;
    ReattachAllAttachments();
    for (NiGeometry* companion : {m_pShadowA, m_pShadowB})
        if (companion)
            result = ReleaseGeometryBuffersRecursive(companion) && result;
    return result;
}

// The picking shaders stay applied after the draw; RestoreShaders or another switch brings the
// normal ones back. A null camera yields a null renderer, and then nothing is drawn.
void GraphicObject::DrawForPicking(NiCamera* camera, PickingTarget* pickTarget, const NiColorA& colour)
{
    SetFlag(kFlagShaderDirty, false);
    if (RenderApplyOwnShader(*this, RenderPickingVariant(m_iShader)))
        RenderApplyAttachmentShaders(*this, [](int32 own) { return RenderPickingVariant(own); });
    DrawPickGeometry(camera ? camera->GetRenderer() : nullptr, m_spRoot, pickTarget, colour);
}

// Walks the tree depth first and draws triangle geometry at once. A billboard node ends its
// branch, and a culled child is passed over together with all below it.
void DrawPickGeometry(NiRenderer* renderer, NiAVObject* object, PickingTarget* pickTarget, const NiColorA& colour)
{
    if (!renderer || !object || NiIsOfClass(NiBillboardNode::ms_kClassInfo, object))
        return;
    if (NiIsOfClass(NiTriShape::ms_kClassInfo, object) || NiIsOfClass(NiTriStrips::ms_kClassInfo, object))
    {
        auto* geometry = static_cast<NiGeometry*>(object);
        if (pickTarget)
        {
            // Parts of an attachment answer with their own colour, so the pick can tell them apart.
            NiColorA pick = colour;
            const NiNode* parent = geometry->GetParent();
            if (geometry->FindExtraData("ID") || (parent && parent->FindExtraData("ID")))
                pick = pickTarget->NextColor(geometry);
            const float value[4] = {pick.r, pick.g, pick.b, pick.a};
            // The constant is global to the shaders, so it has to be set before each draw that
            // needs its own colour. Without a pick target it is left untouched.
            NiD3DShaderFactory::SetGlobalShaderConstant("PickColor", sizeof value, value);
        }
        geometry->DrawNow(*renderer);
        return;
    }
    if (auto* node = NiDynamicCast<NiNode>(object))
    {
        const uint32 count = node->GetArrayCount();
        // The count read at entry; a draw that shrinks the node is not read past.
        for (uint32 i = 0; i < count && i < node->GetArrayCount(); ++i)
        {
            NiAVObject* child = node->GetAt(i);
            if (child && !child->GetAppCulled())
                DrawPickGeometry(renderer, child, pickTarget, colour);
        }
    }
}
