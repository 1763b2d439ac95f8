// One pass of the prepared scene: the camera on the renderer, the lights, the scene-wide
// constants, the opaque scene objects from the draw list, the terrain object and the
// alpha-blended geometry gathered meanwhile. Sky, plants, ground, water, marks, sprites
// and weather effects come with their systems.
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShaderVariants.h"
#include "engine/main/NiAlphaAccumulator.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiShaderRegistry.h"

namespace
{
constexpr uint32 kShadowOrDepthPass = GraphicSystemImpl::kRenderShadowMap | GraphicSystemImpl::kRenderDepthMap;

int32 DrawShadowMapVariant(int32 shader)
{
    return GetShadowMapShader(static_cast<EShader>(shader));
}

int32 DrawOwnShader(int32 shader)
{
    return shader;
}

// The object to wanted and its attachments to rule(their own shader). A wanted shader the
// catalogue lacks leaves the object and its attachments as they are.
void DrawRefreshShaders(GraphicObject& object, int32 wanted, int32 (*rule)(int32))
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

// The shaders an object is drawn with in this pass: the shadow-map variants in the shadow
// and depth passes, else its own when they were changed or marked for re-applying.
void DrawPassShaders(GraphicObject& object, uint32 mode)
{
    if (mode & kShadowOrDepthPass)
        DrawRefreshShaders(object, DrawShadowMapVariant(object.m_iShader), &DrawShadowMapVariant);
    else if (object.m_iShader != object.m_iAppliedShader || (object.m_uiFlags & GraphicObject::kFlagShaderDirty))
        DrawRefreshShaders(object, object.m_iShader, &DrawOwnShader);
}
} // namespace

void GraphicSystemImpl::Draw(NiCamera* camera, const float* clipPlane, const WaterDrawInfo* /*water*/)
{
    if (!camera || !m_b3DDrawing || !m_bInitialized)
        return;
    NiRenderer* renderer = camera->GetRenderer();
    if (!renderer)
        return;
    const uint32 mode = m_uRenderMode;

    // The camera onto the renderer; no sorter from an earlier pass stays.
    NiPlaneEq plane;
    if (clipPlane)
    {
        plane.m_kNormal = NiPoint3(clipPlane[0], clipPlane[1], clipPlane[2]);
        plane.m_fConstant = clipPlane[3];
    }
    renderer->SetViewCamera(camera->GetWorldLocation(), camera->GetWorldDirection(), camera->GetWorldUpVector(),
                            camera->GetWorldRightVector(), camera->GetViewFrustum(), camera->GetViewPort(),
                            clipPlane ? &plane : nullptr);
    renderer->SetSorter(nullptr);

    LIGHTSYSTEM()->ApplyAllLights();
    WEATHERSYSTEM()->SetFogEnabled(false);
    if (m_bSetFrameConstants)
        SetShaderConstants(camera, this, nullptr);

    // From here the engine hands every alpha-blended geometry drawn to the sorter.
    if (m_spAlphaSorter)
    {
        m_spAlphaSorter->BeginSortedDraw(camera);
        renderer->SetSorter(m_spAlphaSorter);
    }

    // Opaque pass, last entry first: the order the frame update left.
    for (uint16 i = m_uDrawCount; i-- > 0;)
    {
        GraphicObject* object = m_pDrawEntries[i].m_pGraphicObject;
        if (!object)
            continue;
        if ((object->m_uiFlags & (GraphicObject::kFlagParticle | GraphicObject::kFlagTransparent)) ||
            (m_bShaderBatching && (object->m_uiFlags & GraphicObject::kFlagBatched)))
            continue;
        DrawPassShaders(*object, mode);
        object->SetBlendedPartsMode(1);
        SetShaderConstants(camera, this, object);
        object->Draw(camera);
        object->SetBlendedPartsMode(0);
    }
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    SetGlobalConstant("ColorBase", sizeof white, white);

    // The terrain object, without per-object constants.
    if (GraphicObject* terrain = m_uTerrainObjectId ? GetGraphicObject(m_uTerrainObjectId) : nullptr)
    {
        if (mode & kShadowOrDepthPass)
            DrawPassShaders(*terrain, mode);
        terrain->Draw(camera);
    }
    DrawGround(camera);

    // Alpha-blended geometry: drawn back to front, or dropped in the shadow and depth passes.
    if (m_spAlphaSorter)
    {
        if (mode & kShadowOrDepthPass)
            m_spAlphaSorter->DropObjects();
        m_spAlphaSorter->EndSortedDraw();
    }
    renderer->SetSorter(nullptr);

    WEATHERSYSTEM()->SetFogEnabled(false);
    m_uDrawCursor = m_uDrawCount;
}
