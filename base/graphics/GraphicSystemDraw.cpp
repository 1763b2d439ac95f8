// One pass of the prepared scene in its fixed order: the camera on the renderer, lights and
// scene-wide constants, the sky and the exterior area, the shader batches, the opaque scene
// objects from the draw list, plants, the terrain object, the ground and the ground pieces,
// the focus and indication marks, the alpha-blended geometry gathered meanwhile (with the
// water), then (outside the shadow and depth passes) the transparent and fur objects far to
// near, the arrow and the selection, sprites, plants and water, the overlay objects and the
// weather effects.
#include <algorithm>

#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/IndicationSystem.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShaderBatch.h"
#include "base/graphics/ShaderVariants.h"
#include "base/graphics/BillboardBatch.h"
#include "base/graphics/SpriteBatch.h"
#include "base/graphics/SpriteRepository.h"
#include "base/graphics/WaterDrawInfo.h"
#include "base/graphics/WaterSurface.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiLines.h"
#include "engine/main/NiLinesData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "platform/d3d9/D3D9.h"

namespace
{
constexpr uint32 kShadowOrDepthPass = GraphicSystemImpl::kRenderShadowMap | GraphicSystemImpl::kRenderDepthMap;
constexpr D3DCOLOR kMarkerColor = 0xFF64FF64;

bool DrawIsFullFur(int32 shader)
{
    return shader == 105 || shader == 107 || shader == 109 || shader == 111;
}

bool DrawIsFur(int32 shader)
{
    return shader >= 105 && shader <= 112;
}

int32 DrawShadowMapVariant(int32 shader)
{
    return GetShadowMapShader(static_cast<EShader>(shader));
}

int32 DrawOwnShader(int32 shader)
{
    return shader;
}

// The reduced partner of a fur attachment's own shader, a pass drawn with the object's
// reduced fur shader.
int32 DrawReducedPartner(int32 shader)
{
    switch (shader)
    {
    case 15: case 22: case 25: case 102: case 105: case 107: case 109: case 111:
        return shader + 1;
    default:
        return shader;
    }
}

// The object to wanted and its attachments to rule(their own shader). A wanted shader the
// catalogue lacks leaves the object and its attachments as they are. onlyFur limits the
// attachments to those whose applied shader is a fur shader.
void DrawRefreshShaders(GraphicObject& object, int32 wanted, int32 (*rule)(int32), bool onlyFur = false)
{
    object.m_uiFlags &= ~GraphicObject::kFlagShaderDirty;
    if (wanted != object.m_iAppliedShader)
    {
        NiShader* shader = SHADERSYSTEM()->GetShader(wanted);
        if (!shader)
            return;
        object.m_iAppliedShader = wanted;
        for (NiGeometry* geometry : object.m_kGeometry)
            if (geometry)
                NiShaderRegistry::ApplyShader(geometry, shader);
    }
    for (auto& [key, record] : object.m_kAttachments)
    {
        if (onlyFur && !DrawIsFur(record.m_iAppliedShader))
            continue;
        const int32 own = rule(record.m_iShader);
        if (own == record.m_iAppliedShader)
            continue;
        NiShader* shader = SHADERSYSTEM()->GetShader(own);
        if (!shader)
            continue;
        NiAVObject* below = record.m_spAttachedNode ? static_cast<NiAVObject*>(record.m_spAttachedNode)
                                                    : static_cast<NiAVObject*>(record.m_spAttachPoint);
        SetShaderRecursive(below, shader);
        record.m_iAppliedShader = own;
    }
}

// The shaders an object is drawn with in the opaque pass: the shadow-map variants in the
// shadow and depth passes; else its own when they were changed or marked for re-applying,
// and a full fur shader's reduced partner on top.
void DrawPassShaders(GraphicObject& object, uint32 mode)
{
    if (mode & kShadowOrDepthPass)
    {
        DrawRefreshShaders(object, DrawShadowMapVariant(object.m_iShader), &DrawShadowMapVariant);
        return;
    }
    if (object.m_iShader != object.m_iAppliedShader || (object.m_uiFlags & GraphicObject::kFlagShaderDirty))
        DrawRefreshShaders(object, object.m_iShader, &DrawOwnShader);
    if (DrawIsFullFur(object.m_iShader))
        DrawRefreshShaders(object, GetLodShader(static_cast<EShader>(object.m_iShader), true), &DrawReducedPartner,
                           true);
}

// Late pass of a transparent or blended object: the parts blended at load that no group
// hides are shown, the rest hidden.
void DrawShowBlendedParts(GraphicObject& object)
{
    for (const GraphicObject::BlendedGeometry& entry : object.m_kBlendedGeometry)
    {
        bool hidden = false;
        for (const auto& [number, group] : object.m_kGroups)
            if (group.m_pGeometry == entry.m_pGeometry)
                hidden = group.m_ucHideCount != 0;
        entry.m_pGeometry->SetAppCulled(hidden || !entry.m_bWasBlended);
    }
}

// Late pass of a fur object: only the attachments carrying a fur shader are shown; all
// shows every attachment again.
void DrawShowFurAttachments(GraphicObject& object, bool all)
{
    for (auto& [key, record] : object.m_kAttachments)
        if (record.m_spAttachedNode)
            record.m_spAttachedNode->SetAppCulled(!all && !DrawIsFur(record.m_iAppliedShader));
}

bool DrawScissorOn(NiRenderer* renderer)
{
    auto* dx9 = NiDynamicCast<NiDX9Renderer>(renderer);
    return dx9 && dx9->GetRenderState() && dx9->GetRenderState()->GetRenderState(D3DRS_SCISSORTESTENABLE) != 0;
}

void DrawSetScissor(NiRenderer* renderer, bool on)
{
    auto* dx9 = NiDynamicCast<NiDX9Renderer>(renderer);
    if (dx9 && dx9->GetRenderState())
        dx9->GetRenderState()->SetRenderState(D3DRS_SCISSORTESTENABLE, on ? 1 : 0);
}

void DrawWhiteColorBase()
{
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    GraphicSystemImpl::SetGlobalConstant("ColorBase", sizeof white, white);
}

// The ground pieces' light: the master's ambient plus diffuse (colour set 0) under the
// dimmer, each channel within 0 to 1.
void DrawGroundPieceLight()
{
    const LightSystemImpl& lights = *LIGHTSYSTEM();
    const NiColor& ambient = lights.m_akColorSets[0][LightSystemImpl::COLOR_AMBIENT];
    const NiColor& diffuse = lights.m_akColorSets[0][LightSystemImpl::COLOR_DIFFUSE];
    const float colour[4] = {std::clamp(lights.m_fDimmer * (ambient.r + diffuse.r), 0.0f, 1.0f),
                             std::clamp(lights.m_fDimmer * (ambient.g + diffuse.g), 0.0f, 1.0f),
                             std::clamp(lights.m_fDimmer * (ambient.b + diffuse.b), 0.0f, 1.0f), 1.0f};
    GraphicSystemImpl::SetGlobalConstant("LIGHT_COLOR", sizeof colour, colour);
}

// The water with its reflection, drawn at once rather than gathered by the alpha sorter.
void DrawWaterAtOnce(GraphicSystemImpl& system, NiCamera* camera, const WaterDrawInfo& water)
{
    if (!system.m_pWaterSurface)
        return;
    if (system.m_spAlphaSorter)
        system.m_spAlphaSorter->SetRegistering(false);
    const NiPoint3 centre(water.m_afPosition[0], water.m_afPosition[1], water.m_afPosition[2]);
    system.m_pWaterSurface->Draw(camera, water.m_fExtentX, water.m_fExtentY, centre, water.m_fTextureScale,
                                 water.m_pReflection);
    if (system.m_spAlphaSorter)
        system.m_spAlphaSorter->SetRegistering(true);
}

// The marks of a pass: the marker objects outside the mirror and shadow passes, the focus
// overlays and the indications outside the depth pass.
void DrawPassMarks(GraphicSystemImpl& system, NiCamera* camera, uint32 mode)
{
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    if (!(mode & (GraphicSystemImpl::kRenderMirror | GraphicSystemImpl::kRenderShadowMap)))
        for (const CFocusSystemImpl::Marker& marker : focus->m_kMarkers)
            if (marker.m_pGraphicObject)
                marker.m_pGraphicObject->Draw(camera);
    if (mode & GraphicSystemImpl::kRenderDepthMap)
        return;
    focus->DrawOverlays(camera);
    if (system.m_pIndicationSystem)
    {
        system.m_pIndicationSystem->DrawDecals(camera);
        system.m_pIndicationSystem->DrawNames(camera);
    }
}

// After the late pass of a normal or mirror pass: the arrow and the selection (not in the
// mirror), the first sprite group, then the alpha plants, the second sprite group and the
// water, the water last under the surface and first above it (where the normal pass drew
// it with the alpha stage already).
void DrawAfterLatePass(GraphicSystemImpl& system, NiCamera* camera, uint32 mode, bool fog, bool clipped,
                       const WaterDrawInfo* water, bool underwater)
{
    CFocusSystemImpl* focus = FOCUSSYSTEM();
    if (!(mode & GraphicSystemImpl::kRenderMirror))
    {
        if (focus->m_spArrow)
            GraphicSystemImpl::SetShaderConstants(camera, &system, focus->m_spArrow);
        focus->DrawArrow(camera);
        if (system.m_uHighlightType >= 2)
        {
            focus->DrawSelection(camera, true);
            focus->DrawSelection(camera, false);
        }
        WEATHERSYSTEM()->SetFogEnabled(false);
        WEATHERSYSTEM()->SetFogEnabled(fog);
    }
    SpriteBatch* sprites = system.m_pSpriteBatch.get();
    if (sprites)
        sprites->Draw(camera, true);
    // Icons and far billboards: one draw per page that holds quads.
    if (BillboardBatch* billboards = system.m_pBillboardBatch.get();
        billboards && !(mode & GraphicSystemImpl::kRenderMirror) && system.m_pSpriteRepository)
    {
        billboards->Prepare(camera);
        billboards->SetLightColor();
        for (uint32 set = 0; set < system.m_pSpriteRepository->GetSetCount(); ++set)
            billboards->DrawSet(set, camera);
    }
    // Grass grows on the ground: a hidden ground hides it too.
    const bool alphaPlants = !(mode & GraphicSystemImpl::kRenderMirror) &&
                             GetGraphicSettings().IsEnabled(kFeatureAlphaGrass) && !system.m_bDebugView &&
                             system.IsGroundShown();
    if (water && !underwater && mode != GraphicSystemImpl::kRenderNormal)
        DrawWaterAtOnce(system, camera, *water);
    if (alphaPlants)
        PLANTSYSTEM()->DrawPlants(camera, false);
    if (!clipped && sprites)
        sprites->Draw(camera, false);
    if (water && underwater)
        DrawWaterAtOnce(system, camera, *water);
}
} // namespace

void GraphicSystemImpl::Draw(NiCamera* camera, const float* clipPlane, const WaterDrawInfo* water)
{
    if (!camera || !m_b3DDrawing || !m_bInitialized)
        return;
    NiRenderer* renderer = camera->GetRenderer();
    if (!renderer)
        return;
    const uint32 mode = m_uRenderMode;
    const bool shadowOrDepth = (mode & kShadowOrDepthPass) != 0;
    const bool alphaGrass = GetGraphicSettings().IsEnabled(kFeatureAlphaGrass);
    CExteriorAreaImpl* exterior = EXTERIORAREA();
    CFocusSystemImpl* focus = FOCUSSYSTEM();

    // The camera onto the renderer; no sorter from an earlier pass stays.
    NiPlaneEq plane;
    if (clipPlane)
    {
        // The four floats keep n . X + d >= 0; the plane's own form is n . X = constant.
        plane.m_kNormal = NiPoint3(clipPlane[0], clipPlane[1], clipPlane[2]);
        plane.m_fConstant = -clipPlane[3];
    }
    renderer->SetViewCamera(camera->GetWorldLocation(), camera->GetWorldDirection(), camera->GetWorldUpVector(),
                            camera->GetWorldRightVector(), camera->GetViewFrustum(), camera->GetViewPort(),
                            clipPlane ? &plane : nullptr);
    renderer->SetSorter(nullptr);

    const bool underwater = ApplyUnderwater(m_fUnderwaterDepth);
    LIGHTSYSTEM()->ApplyAllLights();
    WEATHERSYSTEM()->SetFogEnabled(false);
    if (m_bSetFrameConstants)
        SetShaderConstants(camera, this, nullptr);

    // Sky and clouds; the mirror pass draws them without the scissor test.
    const bool scissor = (mode & kRenderMirror) && DrawScissorOn(renderer);
    if (scissor)
        DrawSetScissor(renderer, false);
    exterior->Draw(camera, m_bSkyDomeOn && !shadowOrDepth, false, !shadowOrDepth, false);
    if (scissor)
        DrawSetScissor(renderer, true);
    const bool fog = m_bFogOn && !shadowOrDepth;
    WEATHERSYSTEM()->SetFogEnabled(fog);
    const bool groundPieces = exterior->HasGroundPieces();
    if (!(mode & kRenderShadowMap))
        exterior->Draw(camera, false, true, false, !groundPieces);

    // From here the engine hands every alpha-blended geometry drawn to the sorter.
    if (m_spAlphaSorter)
    {
        m_spAlphaSorter->BeginSortedDraw(camera);
        renderer->SetSorter(m_spAlphaSorter);
    }

    for (ShaderBatch* batch : m_ShaderBatches)
        batch->UpdateShaders(ShaderBatch::s_bBatchesChanged);
    ShaderBatch::s_bBatchesChanged = false;
    DrawShaderBatches(camera, renderer);

    // Opaque pass, last entry first: the order the frame update left. A listed terrain object
    // is drawn here (or by the late pass), a batched one by its batch.
    GraphicObject* terrain = m_uTerrainObjectId ? GetGraphicObject(m_uTerrainObjectId) : nullptr;
    bool terrainDrawn = terrain && m_bShaderBatching && (terrain->m_uiFlags & GraphicObject::kFlagBatched) &&
                        terrain->IsDrawnInPass();
    for (uint16 i = m_uDrawCount; i-- > 0;)
    {
        GraphicObject* object = m_pDrawEntries[i].m_pGraphicObject;
        if (!object)
            continue;
        terrainDrawn = terrainDrawn || object == terrain;
        if ((object->m_uiFlags & (GraphicObject::kFlagParticle | GraphicObject::kFlagTransparent)) ||
            (m_bShaderBatching && (object->m_uiFlags & GraphicObject::kFlagBatched)))
            continue;
        DrawPassShaders(*object, mode);
        object->SetBlendedPartsMode(1);
        SetShaderConstants(camera, this, object);
        object->Draw(camera);
        object->SetBlendedPartsMode(0);
    }
    DrawWhiteColorBase();
    if (!alphaGrass && !(mode & kRenderShadowMap) && !m_bDebugView && IsGroundShown())
        PLANTSYSTEM()->DrawPlants(camera, mode == kRenderNormal && m_bShadowsActive);

    // The terrain object the frame update left out, without per-object constants; it takes
    // its shaders for this pass, since an earlier pass left those of its own on it.
    if (terrain && !terrainDrawn)
    {
        DrawPassShaders(*terrain, mode);
        terrain->Draw(camera);
    }
    if (!(mode & kRenderShadowMap))
        DrawGround(camera);
    if (groundPieces)
    {
        DrawGroundPieceLight();
        exterior->DrawGroundPieces(camera);
    }

    DrawPassMarks(*this, camera, mode);

    // Debug overlays and markers of the normal pass.
    if (mode == kRenderNormal && m_bDebugView)
    {
        for (uint16 i = m_uDrawCount; i-- > 0;)
            if (GraphicObject* object = m_pDrawEntries[i].m_pGraphicObject)
                object->DrawOverlays(camera);
        if (m_spDebugMarkerRoot)
            m_spDebugMarkerRoot->Cull(*camera);
    }

    // Alpha-blended geometry: drawn back to front, or dropped in the shadow and depth passes.
    // The water of the normal pass above the surface is drawn at once, not gathered.
    D3DPERF_SetMarker(kMarkerColor, u"starting alpha blended objects...");
    if (!shadowOrDepth && water && !underwater && mode == kRenderNormal)
        DrawWaterAtOnce(*this, camera, *water);
    if (m_spAlphaSorter)
    {
        if (shadowOrDepth)
            m_spAlphaSorter->DropObjects();
        m_spAlphaSorter->EndSortedDraw();
    }
    renderer->SetSorter(nullptr);
    D3DPERF_SetMarker(kMarkerColor, u"end alpha blended objects.");
    if (shadowOrDepth)
    {
        if (focus->m_spArrow)
        {
            SetShaderConstants(camera, this, focus->m_spArrow);
            if (focus->m_bShowArrow)
                focus->m_spArrow->Draw(camera);
        }
        m_uDrawCursor = m_uDrawCount;
        return;
    }

    RefreshShaderBatches(camera);
    DrawLatePass(camera);
    DrawWhiteColorBase();
    DrawAfterLatePass(*this, camera, mode, fog, clipPlane != nullptr, water, underwater);
    WEATHERSYSTEM()->SetFogEnabled(false);

    // Overlay objects after everything else.
    for (uint16 i = 0; i < m_uDrawCount; ++i)
    {
        GraphicObject* object = m_pDrawEntries[i].m_pGraphicObject;
        if (object && (object->m_uiFlags & GraphicObject::kFlagParticle))
            object->Draw(camera);
    }
    m_uDrawCursor = m_uDrawCount;
    if (!clipPlane)
        WEATHERSYSTEM()->Draw(camera);
}

void GraphicSystemImpl::DrawLatePass(NiCamera* camera)
{
    SortDrawListByDistance();
    for (uint16 i = 0; i < m_uDrawCount; ++i)
    {
        GraphicObject* object = m_pDrawEntries[i].m_pGraphicObject;
        if (!object || (object->m_uiFlags & GraphicObject::kFlagParticle))
            continue;
        const bool fur = DrawIsFullFur(object->m_iShader);
        if (!fur && !(object->m_uiFlags & GraphicObject::kFlagTransparent) && !object->m_bAnyBlended)
            continue;
        if (object->m_iShader != object->m_iAppliedShader)
            DrawRefreshShaders(*object, object->m_iShader, &DrawOwnShader);
        if (fur)
        {
            object->SetBlendedPartsMode(0);
            DrawShowFurAttachments(*object, false);
        }
        else
            DrawShowBlendedParts(*object);
        SetShaderConstants(camera, this, object);
        object->Draw(camera);
        if (fur)
            DrawShowFurAttachments(*object, true);
        else
            object->SetBlendedPartsMode(0);
    }
}

void GraphicSystemImpl::DrawShaderBatches(NiCamera* camera, NiRenderer* renderer)
{
    for (ShaderBatch* batch : m_ShaderBatches)
        batch->Draw(camera, renderer);
}

void GraphicSystemImpl::RefreshShaderBatches(NiCamera* camera)
{
    for (ShaderBatch* batch : m_ShaderBatches)
        if (batch->m_bHasParticles)
            batch->DrawParticleSystems(camera);
}

void GraphicSystemImpl::DrawLineToObject(uint32 id, NiCamera* camera, int32 x, int32 y, uint8 red, uint8 green,
                                         uint8 blue, bool onGround)
{
    const GraphicObject* object = camera ? GetGraphicObject(id) : nullptr;
    NiPoint3 origin, direction;
    if (!object || !camera->ScreenPointToRay(x, y, origin, direction))
        return;
    auto* positions = new NiPoint3[2];
    positions[0] = origin + direction * 100.0f;
    positions[1] = object->m_kPosition;
    if (onGround && TerrainImpl::Exists())
        positions[1].z = TERRAINIMPL()->GetHeight(positions[1].x, positions[1].y, false);
    auto* colours = new NiColorA[2];
    colours[0] = colours[1] = NiColorA(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
    auto* lines = new NiLines(new NiLinesData(2, positions, colours, nullptr, 0, 0, nullptr));
    auto* vertexColours = new NiVertexColorProperty;
    vertexColours->SetSourceMode(NiVertexColorProperty::SOURCE_EMISSIVE);
    vertexColours->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
    lines->AddProperty(vertexColours);
    auto* zbuffer = new NiZBufferProperty;
    zbuffer->SetZBufferTest(false);
    zbuffer->SetZBufferWrite(true);
    lines->AddProperty(zbuffer);
    NiRefPtr<NiNode> node = new NiNode;
    node->AttachChild(lines, true);
    node->RefreshProperties();
    node->Update(0.0f, true);
    node->Cull(*camera);
}
