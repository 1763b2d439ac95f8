/*
 * Turns a geometry's texture maps, alpha and fog properties and texture effects into
 * fixed-function render passes, built afresh for each draw. ConfigurePipeline sorts the effects,
 * then BuildPasses runs the sections in drawing order. They share one open pass: a section adds
 * stages to it if blending and room allow, or closes it and begins another. BeginPass sets the
 * stage and texture budget, AddStage spends it, and ClosePass counts the pass. PreProcessPipeline
 * must run first, as it saves the lighting state that FinishPipeline puts back.
 */
#include "engine/shaders/NiD3DDefaultShader.h"

#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/dx9renderer/NiDX9LightManager.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiDynamicEffectState.h"
#include "engine/main/NiFogProperty.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiTexMapTransform.h"
#include "engine/main/NiTextureEffect.h"
#include "engine/shaders/NiD3DRendererHooks.h"
#include "engine/shaders/NiD3DStateList.h"
#include "engine/shaders/NiD3DUtility.h"

constinit const NiClassInfo NiD3DDefaultShader::ms_kClassInfo("NiD3DDefaultShader", &NiD3DShader::ms_kClassInfo);

namespace
{
// Direct3D vertices carry at most eight texture coordinate sets.
constexpr std::uint32_t kMaxTexCoordSets = 8;

// Direct3D blend factors of the alpha property's modes, in the property's order.
constexpr std::uint32_t kBlendFactors[] = {D3DBLEND_ONE,          D3DBLEND_ZERO,         D3DBLEND_SRCCOLOR,
                                           D3DBLEND_INVSRCCOLOR,  D3DBLEND_DESTCOLOR,    D3DBLEND_INVDESTCOLOR,
                                           D3DBLEND_SRCALPHA,     D3DBLEND_INVSRCALPHA,  D3DBLEND_DESTALPHA,
                                           D3DBLEND_INVDESTALPHA, D3DBLEND_SRCALPHASAT};

std::uint32_t BlendFactor(int mode)
{
    // A mode outside the table falls back to ONE.
    return mode >= 0 && mode < static_cast<int>(std::size(kBlendFactors)) ? kBlendFactors[mode] : D3DBLEND_ONE;
}

bool IsAlphaFactorMode(int mode)
{
    // Relies on the alpha modes lying together in the property's order; they are the last five of
    // the table above.
    return mode >= NiAlphaProperty::ALPHA_SRCALPHA && mode <= NiAlphaProperty::ALPHA_SRCALPHASAT;
}

float Dot3(const float* row, const NiPoint3& v)
{
    // Reads only the first three floats, so a row of a 4x4 matrix can be passed and its fourth
    // column is ignored.
    return row[0] * v.x + row[1] * v.y + row[2] * v.z;
}

void SetColor(NiD3DPassStage* stage, std::uint32_t op)
{
    // The Add functions return null when a stage finds no room, so their result can be passed here
    // unchecked.
    if (stage)
        stage->SetStageState(D3DTSS_COLOROP, op);
}

void SetAlpha(NiD3DPassStage* stage, std::uint32_t op)
{
    if (stage)
        stage->SetStageState(D3DTSS_ALPHAOP, op);
}

// Both operations take the diffuse colour as their second argument.
void ModulateDiffuse(NiD3DPassStage* stage, std::uint32_t colorOp, std::uint32_t alphaOp)
{
    if (!stage)
        return;
    stage->SetStageState(D3DTSS_COLOROP, colorOp);
    stage->SetStageState(D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    stage->SetStageState(D3DTSS_ALPHAOP, alphaOp);
    stage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

bool IsFirstStage(const NiD3DPassStage* stage)
{
    // Stage 0 has no earlier stage to combine with; the current colour there is the diffuse one.
    return stage && stage->GetStageIndex() == 0;
}
} // namespace

// What one draw's passes are built from.
struct NiD3DDefaultShader::Maps
{
    using Map = NiTexturingProperty::Map;
    const Map* m_pkBase = nullptr;
    const Map* m_pkDark = nullptr;
    const Map* m_pkDetail = nullptr;
    const Map* m_pkGloss = nullptr;
    const Map* m_pkGlow = nullptr;
    const NiTexturingProperty::BumpMap* m_pkBump = nullptr;
    // The coordinate set of each map, already limited to the sets the geometry has.
    std::uint32_t m_uiBaseSet = 0;
    std::uint32_t m_uiDarkSet = 0;
    std::uint32_t m_uiDetailSet = 0;
    std::uint32_t m_uiGlossSet = 0;
    std::uint32_t m_uiGlowSet = 0;
    std::uint32_t m_uiBumpSet = 0;
    // As used below, 0 leaves the diffuse colour out, 2 multiplies it in where it needs a stage of
    // its own, and 1 turns the reserved base stage off.
    std::uint32_t m_uiApplyMode = 2;
    bool m_bAlphaBlending = false; // any blend modes
    bool m_bBlend = false;         // blending with an alpha-factor mode
    bool m_bTest = false;
    // One stage per pass is held back so that ClosePass can bring in the base map's alpha.
    bool m_bReserve = false;
    // The first stage of a pass takes its alpha from the diffuse colour instead of the current
    // one.
    bool m_bKeepAlpha = false;
    std::uint32_t m_uiAlphaSource = D3DBLEND_SRCALPHA;

    // The source factor of passes that add light to the frame: scaled by the property's own factor
    // when it blends by alpha, otherwise added in full.
    std::uint32_t BlendOrOne() const { return m_bBlend ? m_uiAlphaSource : D3DBLEND_ONE; }
};

NiD3DDefaultShader::NiD3DDefaultShader() = default;

NiD3DDefaultShader::~NiD3DDefaultShader()
{
    BeginFrame();
}

bool NiD3DDefaultShader::Initialize(NiDX9Renderer* renderer)
{
    // Repeating the call with the same renderer does nothing; another renderer goes through the
    // whole set-up and reads its caps again.
    if (m_bInitialized && renderer && renderer == m_pkD3DRenderer)
        return true;
    if (!NiD3DShader::Initialize(renderer))
        return false;
    // The best bump operation the device offers is chosen once. DISABLE makes BuildPasses leave
    // the bump map out, so no stage is spent on it.
    const std::uint32_t caps = renderer->GetDeviceCaps().TextureOpCaps;
    m_bBlendTextureAlpha = (caps & D3DTEXOPCAPS_BLENDTEXTUREALPHA) != 0;
    if (caps & D3DTEXOPCAPS_BUMPENVMAPLUMINANCE)
        m_uiBumpOp = D3DTOP_BUMPENVMAPLUMINANCE;
    else if (caps & D3DTEXOPCAPS_BUMPENVMAP)
        m_uiBumpOp = D3DTOP_BUMPENVMAP;
    else
        m_uiBumpOp = D3DTOP_DISABLE;
    return true;
}

void NiD3DDefaultShader::BeginFrame()
{
    for (EffectList* list : {&m_kLightsWithPlane, &m_kLights, &m_kShadowsWithPlane, &m_kShadows,
                             &m_kEnvironmentMaps, &m_kFogMaps})
        list->clear();
    m_pkEffects = nullptr;
}

std::uint32_t NiD3DDefaultShader::PreProcessPipeline(NiGeometry* geometry, NiSkinInstance* skin,
                                                     NiDX9GroupData* renderData, NiPropertySet* properties,
                                                     NiDynamicEffectState* effects, const NiPlacement& world,
                                                     const NiBoundSphere& bound)
{
    // The property and light states are applied before the base step, and the lighting state is
    // read only after it. The saved value is therefore the one in force when the passes start.
    if (m_pkD3DRenderState && properties)
        m_pkD3DRenderState->UpdateFromPropertySet(*properties);
    if (NiDX9LightManager* lights = m_pkD3DRenderer ? m_pkD3DRenderer->GetLightManager() : nullptr)
        lights->SetState(effects, properties ? properties->GetTexturing() : nullptr,
                         properties ? properties->GetVertexColor() : nullptr);
    const std::uint32_t result =
        NiD3DShader::PreProcessPipeline(geometry, skin, renderData, properties, effects, world, bound);
    if (m_pkD3DRenderState)
        m_uiSavedLighting = m_pkD3DRenderState->GetRenderState(D3DRS_LIGHTING);
    return result;
}

std::uint32_t NiD3DDefaultShader::ConfigurePipeline(NiGeometry* geometry, NiSkinInstance*, NiDX9GroupData* renderData,
                                                    NiPropertySet* properties, NiDynamicEffectState* effects,
                                                    const NiPlacement&, const NiBoundSphere&)
{
    // Done before the checks so that a skipped object does not keep the passes of the draw before
    // it.
    ClearPasses();
    // Without a geometry the draw needs both complete streams in the render data and a property
    // set.
    if (!renderData || (!geometry && (!renderData->HasAllStreams() || !properties)))
        return kSkipObject;
    SortEffects(effects);
    BuildPasses(geometry, renderData, properties);
    return 0;
}

std::uint32_t NiD3DDefaultShader::FinishPipeline(NiGeometry* geometry, NiSkinInstance* skin,
                                                 NiDX9GroupData* renderData, NiPropertySet* properties,
                                                 NiDynamicEffectState* effects, const NiPlacement& world,
                                                 const NiBoundSphere& bound)
{
    if (m_pkD3DRenderState)
        m_pkD3DRenderState->SetRenderState(D3DRS_LIGHTING, m_uiSavedLighting, false);
    return NiD3DShader::FinishPipeline(geometry, skin, renderData, properties, effects, world, bound);
}

void NiD3DDefaultShader::SortEffects(const NiDynamicEffectState* effects)
{
    // Sorted afresh for every draw: a remembered state may have been freed and another
    // made at its address, and the effects' switches change between draws.
    BeginFrame();
    m_pkEffects = effects;
    if (!effects)
        return;
    // Keeps only texture effects that are switched on and whose texture has a format the renderer
    // knows. Null is accepted, so the single environment and fog slots can be passed in directly.
    auto sortIn = [this](const NiDynamicEffect* effect) {
        if (!effect || effect->GetEffectType() != NiDynamicEffect::TEXTURE_EFFECT || !effect->GetSwitch())
            return;
        const NiTextureEffect* texture = static_cast<const NiTextureEffect*>(effect);
        if (!texture->GetEffectTexture() ||
            NiD3DRendererHooks::GetFormatIndex(m_pkD3DRenderer, texture->GetEffectTexture()) ==
                NiD3DRendererHooks::kNoFormat)
            return;
        // The effect's own mode picks the list, whichever chain it was found in. Effects with a
        // clipping plane are kept apart because they take a second stage for the plane.
        switch (texture->GetTextureMode())
        {
        case NiTextureEffect::PROJECTED_LIGHT:
            (texture->GetClippingPlaneEnable() ? m_kLightsWithPlane : m_kLights).push_back(texture);
            break;
        case NiTextureEffect::PROJECTED_SHADOW:
            (texture->GetClippingPlaneEnable() ? m_kShadowsWithPlane : m_kShadows).push_back(texture);
            break;
        case NiTextureEffect::ENVIRONMENT_MAP: m_kEnvironmentMaps.push_back(texture); break;
        case NiTextureEffect::FOG_MAP: m_kFogMaps.push_back(texture); break;
        default: break;
        }
    };
    for (const NiDynamicEffectState::Item* item = effects->GetProjectedLightList(); item; item = item->m_pkNext)
        sortIn(item->m_pkEffect);
    for (const NiDynamicEffectState::Item* item = effects->GetProjectedShadowList(); item; item = item->m_pkNext)
        sortIn(item->m_pkEffect);
    sortIn(effects->GetEnvironmentMap());
    sortIn(effects->GetFogMap());
}

void NiD3DDefaultShader::BuildPasses(NiGeometry* geometry, NiDX9GroupData* renderData, NiPropertySet* properties)
{
    // Geometry whose data is not static tells its own set count in the low six bits; otherwise the
    // count packed in the render data's flags is used.
    std::uint32_t sets = 0;
    const NiGeometryData* data = geometry ? geometry->GetModelData() : nullptr;
    if (data && data->GetConsistency() != NiGeometryData::STATIC)
        sets = data->GetTextureSets() & 0x3Fu;
    else if (renderData)
        sets = (renderData->m_uiFlags & NiDX9GroupData::TEXTURE_SET_MASK) >> NiDX9GroupData::TEXTURE_SET_SHIFT;
    if (sets > kMaxTexCoordSets)
        sets = kMaxTexCoordSets;
    // The index of the last set, used as a limit: with 2 sets it is 1, so a map asking for set 3
    // reads set 1. No sets also gives 0, but then no map is picked at all.
    m_uiHighestTexCoord = sets ? sets - 1 : 0;

    Maps maps;
    const NiTexturingProperty* texturing = properties ? properties->GetTexturing() : nullptr;
    // Cleared even without a texturing property, or the decals of the previous draw would be built
    // again.
    m_kDecals.clear();
    if (texturing)
    {
        maps.m_uiApplyMode = texturing->GetApplyMode();
        // A map without a texture counts as absent, and its set is then left as it was.
        auto pick = [&](std::uint32_t index, std::uint32_t& set) -> const NiTexturingProperty::Map* {
            const NiTexturingProperty::Map* map = texturing->GetMap(index);
            if (!map || !map->GetTexture())
                return nullptr;
            set = map->GetTextureIndex() < m_uiHighestTexCoord ? map->GetTextureIndex() : m_uiHighestTexCoord;
            return map;
        };
        // Geometry without texture coordinates can still take projected effects, since those
        // generate their own.
        if (sets)
        {
            maps.m_pkBase = pick(NiTexturingProperty::BASE_INDEX, maps.m_uiBaseSet);
            maps.m_pkDark = pick(NiTexturingProperty::DARK_INDEX, maps.m_uiDarkSet);
            maps.m_pkDetail = pick(NiTexturingProperty::DETAIL_INDEX, maps.m_uiDetailSet);
            maps.m_pkGloss = pick(NiTexturingProperty::GLOSS_INDEX, maps.m_uiGlossSet);
            maps.m_pkGlow = pick(NiTexturingProperty::GLOW_INDEX, maps.m_uiGlowSet);
            if (m_uiBumpOp != D3DTOP_DISABLE && pick(NiTexturingProperty::BUMP_INDEX, maps.m_uiBumpSet))
                maps.m_pkBump = texturing->GetBumpMap();
            std::uint32_t set = 0;
            // Every map past the fixed roles is a decal (the stored decal count is only
            // known for loaded properties).
            for (std::uint32_t i = NiTexturingProperty::DECAL_BASE; i < texturing->GetMaps().GetEndIndex(); ++i)
                if (const NiTexturingProperty::Map* decal = pick(i, set))
                    m_kDecals.emplace_back(decal, set);
        }
    }

    const NiAlphaProperty* alpha = properties ? properties->GetAlpha() : nullptr;
    if (alpha)
    {
        maps.m_bAlphaBlending = alpha->GetAlphaBlending();
        // Blending counts here only if one of the two factors uses alpha. A plain additive (ONE,
        // ONE) property sets m_bAlphaBlending but leaves m_bBlend false.
        maps.m_bBlend = maps.m_bAlphaBlending &&
                        (IsAlphaFactorMode(alpha->GetSrcBlendMode()) || IsAlphaFactorMode(alpha->GetDestBlendMode()));
        maps.m_bTest = alpha->GetAlphaTesting();
        maps.m_uiAlphaSource = BlendFactor(alpha->GetSrcBlendMode());
    }
    // Alpha matters to the result only with alpha blending or testing, so the extra stage is paid
    // for only then.
    maps.m_bReserve = (maps.m_bBlend || maps.m_bTest) && maps.m_pkBase && maps.m_uiApplyMode != 1;
    maps.m_bKeepAlpha = (maps.m_bBlend || maps.m_bTest) && maps.m_uiApplyMode != 0;

    // The order is the drawing order: each later pass blends over what the earlier ones left in
    // the frame, so decals cover the lit base and fog maps cover everything before them.
    BuildBaseSection(maps);
    BuildDecals(maps);
    BuildShadows(maps);
    BuildEnvironment(maps);
    BuildGlow(maps);
    BuildFogMaps(maps);
    // The last pass is counted only when it closes, and FixUpFog needs the full count.
    ClosePass(maps.m_pkBase, maps.m_uiBaseSet);
    if (properties)
        FixUpFog(maps, *properties);
}

void NiD3DDefaultShader::BuildBaseSection(Maps& maps)
{
    const std::uint32_t textures = NiD3DRenderPass::GetMaxSimultaneousTextures();
    const std::uint32_t totalLights =
        static_cast<std::uint32_t>(m_kLightsWithPlane.size() + m_kLights.size());
    std::size_t nextPlaneLight = 0;
    std::size_t nextLight = 0;
    bool darkLeft = maps.m_pkDark != nullptr;
    bool baseLeft = maps.m_pkBase != nullptr;
    bool detailLeft = maps.m_pkDetail != nullptr;
    // Stages still wanted: q for the light sum, with one per plain light, two per light with a
    // plane and one for the dark map; r for base and detail. One plane light, two plain lights and
    // a dark map give q = 2 + 2 + 1 = 5.
    std::uint32_t q = static_cast<std::uint32_t>(m_kLights.size() + 2 * m_kLightsWithPlane.size()) + (darkLeft ? 1 : 0);
    std::uint32_t r = (maps.m_pkBase ? 1 : 0) + (maps.m_pkDetail ? 1 : 0);
    bool diffusePending = maps.m_uiApplyMode != 0;

    // The pending diffuse colour alone is enough to run the loop, so an untextured object gets a
    // pass. With apply mode 0, no maps and no lights, none is begun here.
    while (diffusePending || r + q > 0)
    {
        const bool planeLightsLeft = nextPlaneLight < m_kLightsWithPlane.size();
        // The diffuse colour needs a stage of its own when several lights must be summed first or
        // no map is left to carry it. A base map alone has q = 0 and r = 1, needs 1 and multiplies
        // by the diffuse itself; with two plain lights it needs 2, or 4 with the lights.
        const std::uint32_t needed = diffusePending && (planeLightsLeft || q >= 2 || r == 0) ? r + 1 : r;
        // Whether the maps can finish in this pass. In the first pass the whole light sum must fit
        // along with them; a later pass takes them only once the lights are done, since it
        // multiplies the frame.
        const bool fits = m_uiPassCount == 0 ? m_kLightsWithPlane.size() <= 1 && textures >= q + needed
                                             : q == 0 && textures >= needed;
        // With lights left the pass adds to the frame; without, (ZERO, SRCCOLOR) multiplies the
        // light already there by the maps. The base alpha is reserved only when the pass cannot
        // hold the base map itself. BeginPass ignores the factors for the first pass.
        BeginPass(q == 0 ? D3DBLEND_ZERO : maps.BlendOrOne(), q == 0 ? D3DBLEND_SRCCOLOR : D3DBLEND_ONE,
                  !fits && maps.m_bReserve, !fits && maps.m_bKeepAlpha);
        const std::uint32_t stagesBefore = m_spCurrentPass ? m_spCurrentPass->GetStageCount() : 0;

        if (planeLightsLeft && RoomLeft())
        {
            // At most one plane light per pass, and in front: its clip stage multiplies all that
            // came before it, so a light placed earlier would be cut by the wrong plane.
            const NiTextureEffect* light = m_kLightsWithPlane[nextPlaneLight++];
            AddEffectStage(light);
            if (RoomLeft())
            {
                NiD3DPassStage* clip = AddClipPlaneStage(light, false);
                SetColor(clip, D3DTOP_MODULATE);
                SetAlpha(clip, D3DTOP_SELECTARG2);
            }
            // The light and its clip stage go together; the test keeps the unsigned count from
            // wrapping below zero.
            q -= q >= 2 ? 2 : q;
        }

        // The dark map, then the projected lights without a plane.
        while ((darkLeft || nextLight < m_kLights.size()) && RoomLeft())
        {
            NiD3DPassStage* stage;
            if (darkLeft)
            {
                stage = AddMapStage(maps.m_pkDark, maps.m_uiDarkSet);
                // The diffuse colour may be multiplied in here only if the dark map is the whole
                // light sum. With projected lights too it must wait, or it would scale just one
                // term of the sum.
                if (stage && IsFirstStage(stage) && diffusePending && totalLights + 1 < 2)
                {
                    ModulateDiffuse(stage, D3DTOP_MODULATE, D3DTOP_SELECTARG2);
                    diffusePending = false;
                }
                else if (stage && !IsFirstStage(stage))
                {
                    SetColor(stage, D3DTOP_ADD);
                }
                darkLeft = false;
            }
            else
            {
                stage = AddEffectStage(m_kLights[nextLight++]);
                if (stage && IsFirstStage(stage) && diffusePending && totalLights < 2)
                {
                    ModulateDiffuse(stage, D3DTOP_MODULATE, D3DTOP_SELECTARG2);
                    diffusePending = false;
                }
                else if (stage && !IsFirstStage(stage))
                {
                    // Lights add to the sum held in the current colour.
                    SetColor(stage, D3DTOP_ADD);
                }
            }
            if (q)
                --q;
        }

        if (fits)
        {
            // A map counts as placed only once a stage holds it; what found no room
            // waits for the next pass.
            if (baseLeft)
            {
                if (NiD3DPassStage* stage = AddMapStage(maps.m_pkBase, maps.m_uiBaseSet))
                {
                    if (!IsFirstStage(stage))
                    {
                        // The base map multiplies the light sum. Its alpha is combined with the
                        // current alpha only once the diffuse is used up; until then the texture's
                        // alpha is taken as it is.
                        SetColor(stage, D3DTOP_MODULATE);
                        SetAlpha(stage, maps.m_bKeepAlpha && !diffusePending ? D3DTOP_MODULATE : D3DTOP_SELECTARG1);
                    }
                    else if (diffusePending)
                    {
                        // The first stage does both jobs at once, which is why no extra stage was
                        // counted for the diffuse.
                        ModulateDiffuse(stage, D3DTOP_MODULATE, D3DTOP_MODULATE);
                        diffusePending = false;
                    }
                    else
                    {
                        // The diffuse colour is already in an earlier pass, so this one multiplies
                        // the frame by the map alone.
                        SetColor(stage, D3DTOP_SELECTARG1);
                        SetAlpha(stage, D3DTOP_SELECTARG1);
                    }
                    baseLeft = false;
                    --r;
                }
            }
            // The detail map scales the base result, so it waits until the base map has its stage.
            if (detailLeft && !baseLeft)
            {
                if (NiD3DPassStage* stage = AddMapStage(maps.m_pkDetail, maps.m_uiDetailSet))
                {
                    // The doubled product makes a mid-grey detail texel neutral: 0.5 * 2 = 1, so
                    // darker texels darken and lighter ones brighten.
                    SetColor(stage, D3DTOP_MODULATE2X);
                    if (IsFirstStage(stage))
                    {
                        ModulateDiffuse(stage, D3DTOP_MODULATE2X, D3DTOP_MODULATE2X);
                        diffusePending = false;
                    }
                    detailLeft = false;
                    --r;
                }
            }
            // A stage without a texture supplies the diffuse colour once every map is placed. In
            // mode 2 it multiplies the stages before it; in another mode, or as the first stage,
            // it passes the diffuse on by itself.
            if (diffusePending && r == 0)
            {
                if (NiD3DPassStage* stage = AddMapStage(nullptr, 0))
                {
                    const std::uint32_t op =
                        !IsFirstStage(stage) && maps.m_uiApplyMode == 2 ? D3DTOP_MODULATE : D3DTOP_SELECTARG1;
                    SetColor(stage, op);
                    SetAlpha(stage, op);
                    diffusePending = false;
                }
            }
        }
        // Compared with the count taken after BeginPass, this tells whether the round got any
        // stage at all.
        const bool placed = m_spCurrentPass && m_spCurrentPass->GetStageCount() > stagesBefore;
        // When everything has been placed the pass is left open, so that a following section can
        // add its stages without another pass over the geometry.
        if (!fits || diffusePending || r + q > 0)
            ClosePass(maps.m_pkBase, maps.m_uiBaseSet);
        // Limits that leave no room for anything would never get further.
        if (!placed)
            break;
    }
}

void NiD3DDefaultShader::BuildDecals(Maps& maps)
{
    std::size_t next = 0;
    const std::size_t count = m_kDecals.size();
    if (!count)
        return;
    // Decals can be blended inside the first pass only if texture alpha can drive the blend, the
    // frame needs no alpha of its own and the diffuse colour is not applied.
    if (m_bBlendTextureAlpha && m_uiPassCount == 0 && !maps.m_bBlend && !maps.m_bTest && maps.m_uiApplyMode == 0)
        next = BlendIntoOpenPass(count, &NiD3DDefaultShader::AddDecalStage);
    else
    {
        ClosePass(maps.m_pkBase, maps.m_uiBaseSet);
    }

    while (next < count)
    {
        BeginPass(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, false, false);
        // The index moves on even if no stage could be added, so the loop ends.
        NiD3DPassStage* stage = AddDecalStage(next++);
        if (maps.m_uiApplyMode != 0)
        {
            // Here each decal takes its own pass, as colour and alpha are both multiplied by the
            // diffuse.
            ModulateDiffuse(stage, D3DTOP_MODULATE, D3DTOP_MODULATE);
        }
        else if (m_bBlendTextureAlpha)
        {
            // The first decal enters as its colour times its alpha. Later ones are blended over it
            // by their own alpha while the alphas add up, limited to 1, to drive the frame blend:
            // 0.3 and 0.5 give 0.8.
            SetColor(stage, D3DTOP_MODULATE);
            if (stage)
                stage->SetStageState(D3DTSS_COLORARG2, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
            SetAlpha(stage, D3DTOP_SELECTARG1);
            while (next < count && RoomLeft())
            {
                NiD3DPassStage* more = AddDecalStage(next);
                if (!more)
                    break;
                SetColor(more, D3DTOP_BLENDTEXTUREALPHA);
                SetAlpha(more, D3DTOP_ADD);
                ++next;
            }
        }
        else
        {
            SetAlpha(stage, D3DTOP_SELECTARG1);
        }
        // No base map is passed, because a decal pass carries the decal's own alpha.
        ClosePass(nullptr, 0);
    }
}

void NiD3DDefaultShader::BuildShadows(Maps& maps)
{
    if (m_kShadowsWithPlane.empty() && m_kShadows.empty())
        return;
    // Shadows may join an open pass only if it already multiplies the frame. A shadow with a plane
    // needs the first stages of a pass, so it forces a new one.
    if (!(SameBlend(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR) && m_kShadowsWithPlane.empty()))
        ClosePass(maps.m_pkBase, maps.m_uiBaseSet);
    std::size_t nextPlane = 0;
    std::size_t next = 0;
    while (nextPlane < m_kShadowsWithPlane.size() || next < m_kShadows.size())
    {
        bool placed = false;
        if (!m_spCurrentPass)
        {
            // The frame is multiplied by the shadow texture: white leaves it alone and 0.5 halves
            // it.
            BeginPass(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, maps.m_bReserve, maps.m_bKeepAlpha);
            if (nextPlane < m_kShadowsWithPlane.size())
            {
                const NiTextureEffect* shadow = m_kShadowsWithPlane[nextPlane++];
                // The clip stage is built for the negated plane and added. Pushing the shadow
                // towards white on the cut side takes its effect away there, where multiplying
                // would darken it.
                placed = AddEffectStage(shadow) != nullptr;
                if (RoomLeft())
                    SetColor(AddClipPlaneStage(shadow, true), D3DTOP_ADD);
            }
        }
        while (next < m_kShadows.size() && RoomLeft())
        {
            NiD3DPassStage* stage = AddEffectStage(m_kShadows[next]);
            if (!stage)
                break;
            // The first stage shows its texture alone; later shadows multiply, so overlapping ones
            // darken further.
            if (!IsFirstStage(stage))
                SetColor(stage, D3DTOP_MODULATE);
            ++next;
            placed = true;
        }
        if (nextPlane < m_kShadowsWithPlane.size() || next < m_kShadows.size())
            ClosePass(maps.m_pkBase, maps.m_uiBaseSet);
        if (!placed)
            break;
    }
}

void NiD3DDefaultShader::BuildEnvironment(Maps& maps)
{
    if (m_kEnvironmentMaps.empty())
        return;
    const NiTexturingProperty::Map* gloss = maps.m_pkGloss;
    const NiTexturingProperty::BumpMap* bump = maps.m_pkBump;
    const std::uint32_t reserve = maps.m_bReserve ? 1 : 0;
    // Stages wanted: one for the environment map and one each for gloss and bump. With limits of 2
    // stages and 2 textures and a reserved stage, all three give 3 + 1, so gloss is dropped, then
    // bump at 2 + 1, and the environment map is left alone.
    std::uint32_t w = 1 + (gloss ? 1 : 0) + (bump ? 1 : 0);
    while ((gloss || bump) && w + reserve > NiD3DRenderPass::GetMaxTextureBlendStages() &&
           w + reserve > NiD3DRenderPass::GetMaxSimultaneousTextures())
    {
        if (gloss)
            gloss = nullptr;
        else
            bump = nullptr;
        --w;
    }
    // Gloss multiplies everything before it in its pass, so it may not share one with earlier
    // colours. Without gloss the reflection can join an open additive pass that has room.
    if (gloss || !SameBlend(D3DBLEND_ONE, D3DBLEND_ONE) || m_uiStagesLeft < w || m_uiTexturesLeft < w)
        ClosePass(maps.m_pkBase, maps.m_uiBaseSet);
    const bool wasOpen = m_spCurrentPass != nullptr;
    if (!wasOpen)
        BeginPass(maps.BlendOrOne(), D3DBLEND_ONE, maps.m_bReserve, maps.m_bKeepAlpha);
    // A bump stage shifts the coordinates of the stage right after it, so it must directly precede
    // the environment map. Asking for more than one free stage leaves room for that map.
    if (bump && m_uiStagesLeft > 1 && m_uiTexturesLeft > 1)
        AddBumpStage(bump, maps.m_uiBumpSet);
    NiD3DPassStage* stage = AddEffectStage(m_kEnvironmentMaps.front());
    if (wasOpen)
        SetColor(stage, D3DTOP_ADD);
    // Comes last, to scale the reflection by the gloss map.
    if (gloss)
        SetColor(AddMapStage(gloss, maps.m_uiGlossSet), D3DTOP_MODULATE);
}

void NiD3DDefaultShader::BuildGlow(Maps& maps)
{
    if (!maps.m_pkGlow)
        return;
    // Glow is plain added light, so it can follow the environment map in the same additive pass.
    if (!(SameBlend(D3DBLEND_ONE, D3DBLEND_ONE) && RoomLeft()))
        ClosePass(maps.m_pkBase, maps.m_uiBaseSet);
    const bool wasOpen = m_spCurrentPass != nullptr;
    if (!wasOpen)
        BeginPass(maps.BlendOrOne(), D3DBLEND_ONE, maps.m_bReserve, maps.m_bKeepAlpha);
    // In a shared pass the glow adds to the stages before it; in its own it is the whole colour
    // and the frame blend does the adding.
    SetColor(AddMapStage(maps.m_pkGlow, maps.m_uiGlowSet), wasOpen ? D3DTOP_ADD : D3DTOP_SELECTARG1);
}

void NiD3DDefaultShader::BuildFogMaps(Maps& maps)
{
    const std::size_t count = m_kFogMaps.size();
    if (!count)
        return;
    std::size_t next = 0;
    // While the first pass is still the only one, fog maps are blended inside it by their alpha.
    // Those that found no room continue below from the returned index.
    if (m_bBlendTextureAlpha && m_uiPassCount == 0)
        next = BlendIntoOpenPass(count, &NiD3DDefaultShader::AddFogStage);
    else if (!SameBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA))
    {
        ClosePass(nullptr, 0);
    }
    for (; next < count; ++next)
    {
        if (m_spCurrentPass && !RoomLeft())
            ClosePass(nullptr, 0);
        if (!m_spCurrentPass)
            BeginPass(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, maps.m_bReserve, maps.m_bKeepAlpha);
        // The texture's alpha replaces the current one because it drives the blend over the frame.
        SetAlpha(AddEffectStage(m_kFogMaps[next]), D3DTOP_SELECTARG1);
        ClosePass(nullptr, 0);
    }
}

void NiD3DDefaultShader::FixUpFog(Maps& maps, const NiPropertySet& properties)
{
    const NiFogProperty* fog = properties.GetFog();
    // A single pass is fogged correctly by the device. With several, each would bring in the fog
    // colour again, so the passes fade to black instead and one last pass adds the colour once.
    if (m_uiPassCount <= 1 || !fog || !fog->GetFog())
        return;

    // Tells for each pass whether it is fogged. A base pass, a shadow pass (ZERO, SRCCOLOR) and a
    // glow pass (ONE, ONE) give true, false, true.
    m_kFogTable.assign(m_uiPassCount, false);
    m_kFogTable[0] = true;
    for (std::uint32_t i = 1; i < m_uiPassCount; ++i)
    {
        // A pass without blend factors overwrites what is there: (ONE, ZERO).
        std::uint32_t source = D3DBLEND_ONE;
        std::uint32_t destination = D3DBLEND_ZERO;
        bool restore = false;
        if (const NiD3DStateList* list = GetPass(i) ? GetPass(i)->GetRenderStateList() : nullptr)
        {
            list->GetState(D3DRS_SRCBLEND, source, restore);
            list->GetState(D3DRS_DESTBLEND, destination, restore);
        }
        bool fogged = true;
        if (source != D3DBLEND_SRCCOLOR && source != D3DBLEND_INVSRCCOLOR && destination != D3DBLEND_INVSRCCOLOR &&
            destination != D3DBLEND_DESTCOLOR)
        {
            // A pass that only multiplies the frame must not fade to black, as that would darken
            // what the earlier passes have already fogged.
            if (source == D3DBLEND_ZERO || source == D3DBLEND_DESTCOLOR)
            {
                fogged = false;
            }
            else if (destination == D3DBLEND_ZERO || destination == D3DBLEND_SRCCOLOR)
            {
                // This pass replaces what the frame held, so fogging the passes before it has no
                // use.
                for (std::uint32_t j = 0; j < i; ++j)
                    m_kFogTable[j] = false;
            }
        }
        m_kFogTable[i] = fogged;
    }
    for (std::uint32_t i = 0; i < m_uiPassCount; ++i)
    {
        NiD3DRenderPass* pass = GetPass(i);
        if (!pass)
            continue;
        NiD3DStateList* list = pass->GetOrCreateRenderStateList();
        list->SetState(D3DRS_FOGENABLE, m_kFogTable[i] ? 1 : 0, true);
        if (m_kFogTable[i])
            list->SetState(D3DRS_FOGCOLOR, 0xFF000000u, true);
    }

    // The fog colour, added where the passes above left black.
    BeginPass(maps.m_uiAlphaSource, D3DBLEND_ONE, false, false);
    const bool alphaOn = maps.m_bAlphaBlending || maps.m_bTest;
    const bool withBase = alphaOn && maps.m_pkBase && maps.m_uiApplyMode != 1;
    NiD3DPassStage* stage = AddMapStage(withBase ? maps.m_pkBase : nullptr, maps.m_uiBaseSet);
    // The stage outputs black, so device fog turns it into the fog colour times the fogged share.
    // Where a quarter of the object's colour remains, this adds three quarters of the fog colour
    // to the earlier passes' quarter.
    SetPassState(D3DRS_TEXTUREFACTOR, 0xFF000000u, true);
    if (stage)
    {
        stage->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        stage->SetStageState(D3DTSS_COLORARG1, D3DTA_TFACTOR);
        if (alphaOn && maps.m_uiApplyMode != 0)
        {
            // The alpha follows the object's own, so that transparent or cut-out parts do not
            // receive the full fog colour.
            stage->SetStageState(D3DTSS_ALPHAOP, withBase ? D3DTOP_MODULATE : D3DTOP_SELECTARG2);
            stage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        }
        else
        {
            stage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        }
    }
    SetPassState(D3DRS_FOGENABLE, 1, true);
    // The colour set by the fog property is read back from the render state, since the earlier
    // passes only override it with black in their own state lists.
    SetPassState(D3DRS_FOGCOLOR, m_pkD3DRenderState ? m_pkD3DRenderState->GetRenderState(D3DRS_FOGCOLOR) : 0, true);
    ClosePass(nullptr, 0);
}

// Shared by decals and fog maps, which differ only in the member function that adds a stage.
// Returns the first index not placed and closes the pass if any are left: of 5 maps with room for
// 3 it returns 3, and the caller draws 3 and 4 in further passes.
std::size_t NiD3DDefaultShader::BlendIntoOpenPass(std::size_t count,
                                                  NiD3DPassStage* (NiD3DDefaultShader::*add)(std::size_t))
{
    std::size_t next = 0;
    while (next < count && m_spCurrentPass && RoomLeft())
    {
        NiD3DPassStage* stage = (this->*add)(next);
        if (!stage)
            break;
        // Mixes by the texture's alpha: texture * alpha + current * (1 - alpha).
        SetColor(stage, D3DTOP_BLENDTEXTUREALPHA);
        ++next;
    }
    if (next < count)
        ClosePass(nullptr, 0);
    return next;
}

NiD3DPassStage* NiD3DDefaultShader::AddDecalStage(std::size_t decal)
{
    return AddMapStage(m_kDecals[decal].first, m_kDecals[decal].second);
}

NiD3DPassStage* NiD3DDefaultShader::AddFogStage(std::size_t fogMap)
{
    return AddEffectStage(m_kFogMaps[fogMap]);
}

void NiD3DDefaultShader::BeginPass(std::uint32_t source, std::uint32_t destination, bool reserve,
                                   bool alphaFromDiffuse)
{
    // An open pass is kept with its own blend factors and budget, so a caller that needs others
    // must close it first.
    if (m_spCurrentPass)
        return;
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    m_spCurrentPass = pass;
    // The pass is stored at the index of the count, which moves on only in ClosePass. While the
    // first pass is open the count is therefore still 0.
    SetPass(m_uiPassCount, pass);
    // The first pass gets no factors here; what the alpha property has set stays in force for it.
    if (m_uiPassCount > 0)
    {
        if (source == D3DBLEND_ONE && destination == D3DBLEND_ZERO)
        {
            SetPassState(D3DRS_ALPHABLENDENABLE, 0, true);
        }
        else
        {
            SetPassState(D3DRS_SRCBLEND, source, false);
            SetPassState(D3DRS_DESTBLEND, destination, false);
            SetPassState(D3DRS_ALPHABLENDENABLE, 1, true);
        }
    }
    m_bReserve = reserve;
    m_bAlphaFromDiffuse = alphaFromDiffuse;
    // The reserved stage is taken off the budget the sections look at: 4 stages and 4 textures
    // become 3 and 3.
    const std::uint32_t less = reserve ? 1 : 0;
    const std::uint32_t stages = NiD3DRenderPass::GetMaxTextureBlendStages();
    const std::uint32_t textures = NiD3DRenderPass::GetMaxSimultaneousTextures();
    m_uiStagesLeft = stages > less ? stages - less : 0;
    m_uiTexturesLeft = textures > less ? textures - less : 0;
}

void NiD3DDefaultShader::ClosePass(const NiTexturingProperty::Map* baseMap, std::uint32_t baseSet)
{
    if (!m_spCurrentPass)
        return;
    // AddStage asks the pass itself for room and not the reduced budget, so the reserved stage can
    // still be added here.
    if (m_bReserve && baseMap)
    {
        // The stage kept free for the base map's alpha.
        if (NiD3DPassStage* stage = AddMapStage(baseMap, baseSet))
        {
            // The colour passes through unchanged and only the alpha is made, as base alpha times
            // diffuse alpha.
            stage->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG2);
            stage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            stage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        }
    }
    m_spCurrentPass = nullptr;
    m_uiStagesLeft = m_uiTexturesLeft = 0;
    ++m_uiPassCount;
}

bool NiD3DDefaultShader::SameBlend(std::uint32_t source, std::uint32_t destination) const
{
    // With nothing open there is no conflict, so callers have nothing to close. An open pass that
    // lacks either factor, such as the first one, does not match.
    if (!m_spCurrentPass)
        return true;
    const NiD3DStateList* list = m_spCurrentPass->GetRenderStateList();
    std::uint32_t openSource = 0;
    std::uint32_t openDestination = 0;
    bool restore = false;
    return list && list->GetState(D3DRS_SRCBLEND, openSource, restore) &&
           list->GetState(D3DRS_DESTBLEND, openDestination, restore) && openSource == source &&
           openDestination == destination;
}

void NiD3DDefaultShader::SetPassState(std::uint32_t state, std::uint32_t value, bool restore)
{
    if (m_spCurrentPass)
        m_spCurrentPass->GetOrCreateRenderStateList()->SetState(state, value, restore);
}

// Returns null when no pass is open, the pass is full or it refuses the stage. The result is a
// plain pointer; the pass holds the stage.
NiD3DPassStage* NiD3DDefaultShader::AddStage(NiTexture* texture, bool textured)
{
    NiD3DRenderPass* pass = m_spCurrentPass;
    if (!pass || !pass->CanAddStages(1, textured ? 1 : 0))
        return nullptr;
    NiRefPtr<NiD3DPassStage> stage = NiD3DPassStage::Create();
    stage->SetTexture(texture);
    if (pass->SetStage(pass->GetNextStageIndex(), stage) != 0)
        return nullptr;
    // The budget may already be 0 when ClosePass adds the reserved stage, so it is tested before
    // counting down.
    if (m_uiStagesLeft)
        --m_uiStagesLeft;
    if (m_uiTexturesLeft)
        --m_uiTexturesLeft;
    return stage;
}

// The starting point for a textured stage: the colour is the texture alone and the alpha is
// carried along. Callers then change the operations, so this must run before their own settings.
void NiD3DDefaultShader::SetTexturedStageStates(NiD3DPassStage& stage)
{
    stage.SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    stage.SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
    stage.SetStageState(D3DTSS_COLORARG2, D3DTA_CURRENT);
    stage.SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    stage.SetStageState(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    // Only the first stage after BeginPass takes the diffuse alpha; clearing the flag lets later
    // stages pass it on through the current value.
    stage.SetStageState(D3DTSS_ALPHAARG2, m_bAlphaFromDiffuse ? D3DTA_DIFFUSE : D3DTA_CURRENT);
    m_bAlphaFromDiffuse = false;
}

void NiD3DDefaultShader::SetMapSampling(NiD3DPassStage& stage, const NiTexturingProperty::Map& map)
{
    stage.SetFilterMode(map.GetFilterMode());
    stage.SetClampMode(map.GetClampMode());
    NiTexMapTransform* transform = map.GetTextureTransform();
    if (!transform)
    {
        stage.SetTransformEnabled(false);
        stage.SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        return;
    }
    // The matrix is rebuilt only if its inputs changed, and this must happen before it is read.
    if (transform->IsDirty())
        transform->UpdateMatrix();
    const float (*rows)[3] = transform->GetMatrix();
    D3DMATRIX& matrix = stage.GetMatrix();
    matrix = D3DMATRIX{};
    for (int i = 0; i < 3; ++i)
    {
        // Direct3D multiplies coordinates as a row vector, so the transform's rows become columns.
        // A two-part coordinate is taken as (u, v, 1), which puts the offset in the third row:
        // rows[0][2] = 0.5 lands in m[2][0] and moves u by 0.5.
        matrix.m[i][0] = rows[0][i];
        matrix.m[i][1] = rows[1][i];
    }
    stage.SetTransformEnabled(true);
    stage.SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
}

// A null map, or one without a texture, yields a stage that reads the diffuse colour and uses no
// texture slot of the pass.
NiD3DPassStage* NiD3DDefaultShader::AddMapStage(const NiTexturingProperty::Map* map, std::uint32_t texCoordSet)
{
    NiTexture* texture = map ? map->GetTexture() : nullptr;
    NiD3DPassStage* stage = AddStage(texture, texture != nullptr);
    if (!stage)
        return nullptr;
    stage->SetStageState(D3DTSS_RESULTARG, D3DTA_CURRENT);
    if (texture)
    {
        stage->SetTexCoordIndex(texCoordSet, false);
        SetTexturedStageStates(*stage);
        SetMapSampling(*stage, *map);
        return stage;
    }
    stage->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    stage->SetStageState(D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    stage->SetStageState(D3DTSS_COLORARG2, D3DTA_CURRENT);
    // Takes the diffuse alpha if no stage of the pass has done so yet, otherwise keeps the current
    // one.
    stage->SetStageState(D3DTSS_ALPHAOP, m_bAlphaFromDiffuse ? D3DTOP_SELECTARG1 : D3DTOP_SELECTARG2);
    stage->SetStageState(D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    stage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    m_bAlphaFromDiffuse = false;
    return stage;
}

NiD3DPassStage* NiD3DDefaultShader::AddBumpStage(const NiTexturingProperty::BumpMap* map, std::uint32_t texCoordSet)
{
    NiD3DPassStage* stage = AddStage(map->GetTexture(), true);
    if (!stage)
        return nullptr;
    stage->SetTexCoordIndex(texCoordSet, false);
    SetTexturedStageStates(*stage);
    // Set after the common states, which would put the plain texture operation back.
    stage->SetStageState(D3DTSS_COLOROP, m_uiBumpOp);
    SetMapSampling(*stage, *map);
    // Stage states are 32-bit integers, so the floats are passed as their bit patterns: 1.0 goes
    // in as 0x3F800000.
    stage->SetStageState(D3DTSS_BUMPENVMAT00, FloatBits(map->m_fBumpMat00));
    stage->SetStageState(D3DTSS_BUMPENVMAT01, FloatBits(map->m_fBumpMat01));
    stage->SetStageState(D3DTSS_BUMPENVMAT10, FloatBits(map->m_fBumpMat10));
    stage->SetStageState(D3DTSS_BUMPENVMAT11, FloatBits(map->m_fBumpMat11));
    stage->SetStageState(D3DTSS_BUMPENVLSCALE, FloatBits(map->m_fLumaScale));
    stage->SetStageState(D3DTSS_BUMPENVLOFFSET, FloatBits(map->m_fLumaOffset));
    return stage;
}

NiD3DPassStage* NiD3DDefaultShader::AddEffectStage(const NiTextureEffect* effect)
{
    NiD3DPassStage* stage = AddStage(effect->GetEffectTexture(), true);
    if (!stage)
        return nullptr;
    SetTexturedStageStates(*stage);
    // The coordinates come from camera-space position, reflection or normal, so the geometry needs
    // no texture set for an effect.
    GenerateCoordinates(*stage, *effect);
    stage->SetFilterMode(effect->GetTextureFilter());
    stage->SetClampMode(effect->GetTextureClamp());
    return stage;
}

void NiD3DDefaultShader::GenerateCoordinates(NiD3DPassStage& stage, const NiTextureEffect& effect)
{
    // Both tables are indexed by the effect's coordinate mode and must keep the same order and
    // length.
    static constexpr std::uint32_t kTexCoords[] = {
        D3DTSS_TCI_CAMERASPACEPOSITION, D3DTSS_TCI_CAMERASPACEPOSITION, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR,
        D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR, D3DTSS_TCI_CAMERASPACENORMAL};
    static constexpr std::uint32_t kFlags[] = {D3DTTFF_COUNT2, 0, D3DTTFF_COUNT2, D3DTTFF_COUNT3, D3DTTFF_COUNT3};
    const std::uint32_t mode = effect.GetTextureCoordGen();
    if (mode >= std::size(kTexCoords) || !m_pkD3DRenderer)
    {
        stage.SetTransformEnabled(false);
        return;
    }
    std::uint32_t flags = kFlags[mode];
    // The perspective mode takes its flags from the renderer in place of the table's 0.
    if (mode == NiTextureEffect::WORLD_PERSPECTIVE)
        flags = NiDX9Renderer::GetProjectedTextureFlags();
    stage.SetTexCoordIndex(kTexCoords[mode], false);
    stage.SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, flags);
    stage.SetTransformEnabled(flags != D3DTTFF_DISABLE && flags != D3DTTFF_PROJECTED);

    const D3DMATRIX& view = m_pkD3DRenderer->GetInverseViewMatrix();
    // The stage matrix takes camera-space coordinates to world space first, so the
    // projection it applies must be the world one (the model one would ignore where the
    // effect's node stands).
    const NiRotMatrix& projection = effect.GetWorldProjectionMatrix();
    const NiPoint3& translation = effect.GetWorldProjectionTranslation();
    const float t[3] = {translation.x, translation.y, translation.z};
    D3DMATRIX& matrix = stage.GetMatrix();
    matrix = D3DMATRIX{};
    for (int j = 0; j < 3; ++j)
    {
        const NiPoint3 row = projection.GetRow(j);
        for (int i = 0; i < 3; ++i)
            matrix.m[i][j] = Dot3(view.m[i], row);
        // The last row holds the offset. Position modes include the camera's world position, while
        // reflection and normal modes are directions and take only the effect's translation. A
        // camera at (10, 0, 0), a row of (0.1, 0, 0) and t = 0.5 give 10 * 0.1 + 0.5 = 1.5.
        matrix.m[3][j] = mode <= NiTextureEffect::WORLD_PERSPECTIVE ? Dot3(view.m[3], row) + t[j] : t[j];
    }
}

NiD3DPassStage* NiD3DDefaultShader::AddClipPlaneStage(const NiTextureEffect* effect, bool shadow)
{
    NiD3DPassStage* stage = AddStage(NiD3DRendererHooks::GetClipTexture(m_pkD3DRenderer), true);
    if (!stage)
        return nullptr;
    // The vertex position in camera space is the input, which the matrix below turns into a
    // distance from the plane.
    stage->SetTexCoordIndex(D3DTSS_TCI_CAMERASPACEPOSITION, false);
    stage->SetTransformEnabled(true);
    stage->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    SetTexturedStageStates(*stage);
    stage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
    stage->SetClampMode(0);
    stage->SetFilterMode(0);
    if (!m_pkD3DRenderer)
        return stage;
    const NiPlaneEq& plane = effect->GetWorldClippingPlane();
    // A shadow's plane is turned round, so its clip coordinate grows on the opposite side.
    const float sign = shadow ? -1.0f : 1.0f;
    const NiPoint3 normal(plane.m_kNormal.x * sign, plane.m_kNormal.y * sign, plane.m_kNormal.z * sign);
    const D3DMATRIX& view = m_pkD3DRenderer->GetInverseViewMatrix();
    D3DMATRIX& matrix = stage->GetMatrix();
    for (int i = 0; i < 3; ++i)
        matrix.m[i][0] = Dot3(view.m[i], normal);
    // The first coordinate is the signed distance from the plane plus 0.5, so the plane falls on
    // the middle of the clip texture. With normal (0, 0, 1) and constant 2, a point at z = 2 gives
    // 0.5 and one at z = 3 gives 1.5, or -0.5 for a shadow.
    matrix.m[3][0] = Dot3(view.m[3], normal) + 0.5f - plane.m_fConstant * sign;
    return stage;
}
