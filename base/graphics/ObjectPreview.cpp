/*
 * Takes one game object at a time, finds or makes its graphic, and draws it into a texture with an
 * orbiting camera. Initialize must succeed first, since it makes the camera and the target.
 * TakeObject then picks the graphic and records in m_uOwnership whether Clear has to release it.
 * Render syncs that graphic, places the camera through UpdateCamera and draws, with the renderer
 * switched to the texture in between.
 */
#include "base/graphics/ObjectPreview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicVariables.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/ShaderVariants.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiRenderer.h"

namespace
{
// The animation an actor model shows in the preview.
constexpr int32 kPreviewAnimation = 110;

// The frustum comes by value, so callers pass an edited copy. Initialize's near 10 and far 50000
// give max(10, 5, 0.1) = 10; a near of 1 would be raised to 5.
void PreviewFrustum(NiCamera& camera, NiViewFrustum frustum)
{
    // The camera system's rule: near at least far / 10000 and at least 0.1.
    frustum.m_fNear = std::max({frustum.m_fNear, frustum.m_fFar / 10000.0f, 0.1f});
    camera.SetViewFrustum(frustum);
}

bool PreviewIsSet(GameObject& object, HashKey key)
{
    const bool* value = FindSetUpVariable<bool>(object, key);
    return value && *value;
}

// Animated in the preview: it has a "PLAY" switch (whatever its value) or is an actor.
bool PreviewIsAnimated(GameObject& object)
{
    return FindSetUpVariable<bool>(object, PLAY) || PreviewIsSet(object, ACTOR);
}

bool PreviewIsFur(int32 shader)
{
    return shader >= 105 && shader <= 112;
}
} // namespace

ObjectPreview::ObjectPreview() = default;

ObjectPreview::~ObjectPreview()
{
    // Clear may write the object's TIME, so it runs while the object is held. It keeps the object
    // when a graphic was set, hence the explicit release below.
    Clear();
    m_spCamera = nullptr;
    m_spTexture = nullptr;
    m_spObject = nullptr;
}

bool ObjectPreview::Initialize(uint32 width, uint32 height)
{
    NiRenderer* renderer = NiRenderer::GetRenderer();
    if (!renderer)
        return false;
    m_spCamera = new NiCamera;
    m_spCamera->SetRenderer(renderer);
    NiViewFrustum frustum = m_spCamera->GetViewFrustum();
    frustum.m_fNear = 10.0f;
    frustum.m_fFar = 50000.0f;
    PreviewFrustum(*m_spCamera, frustum);
    // The camera exists by now, so its viewport bounds the clear. A target that cannot be made
    // does not fail Initialize; Render checks the texture itself.
    CreateTarget(width, height);
    m_bInitialized = true;
    return true;
}

void ObjectPreview::CreateTarget(uint32 width, uint32 height)
{
    m_spTexture = nullptr;
    NiRenderer* renderer = NiRenderer::GetRenderer();
    if (!renderer)
        return;
    m_spTexture = NiRenderedTexture::Create(width, height, renderer, NiTexture::FormatPrefs(2, 0, 2));
    if (!m_spTexture || !renderer->SetRenderTargetTexture(m_spTexture))
        return;
    renderer->SetClearColorA(m_kBackground);
    renderer->ClearTarget(m_spCamera ? &m_spCamera->GetViewPort() : nullptr,
                          NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer->SetRenderTargetTexture(nullptr);
}

bool ObjectPreview::SetObject(uint32 id)
{
    return TakeObject(id, false);
}

bool ObjectPreview::SetObjectOwnGraphic(uint32 id)
{
    return TakeObject(id, true);
}

bool ObjectPreview::TakeObject(uint32 id, bool ownGraphic)
{
    // The object already shown is kept whichever setter asks, so its look-at offset and running
    // clock survive a repeated call.
    if (m_bHasGraphic && m_spObject && m_spObject->GetId() == id)
        return true;
    Clear();
    if (id == 0)
        return false;
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(id, &object) || !object || !GraphicSystemImpl::Exists())
        return m_bHasGraphic;
    // Stored before a graphic is sought: a set m_pGraphic then implies a set m_spObject, which
    // Render dereferences, and without a graphic ResetTextureIndex can still reach the object.
    m_spObject = object;
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    GraphicObject* scene = ownGraphic ? nullptr : graphics->GetGraphicObject(id);
    if (scene)
    {
        m_pGraphic = scene;
        m_uOwnership = kOwnerScene;
    }
    else if ((m_pGraphic = graphics->SetUpGraphicObject(object)) != nullptr)
    {
        m_uOwnership = kOwnerPreview;
        if (ownGraphic)
        {
            // The preview runs its own clock: the object's time is not the game's; an actor
            // shows a requested animation at once.
            m_pGraphic->m_uiFlags &= ~GraphicObject::kFlagPlay;
            if (auto* actor = m_pGraphic->GetKind() == GraphicObject::kKindActor
                                  ? dynamic_cast<GraphicObjectKFM*>(m_pGraphic)
                                  : nullptr)
                actor->m_bForceAnimation = 1;
        }
        else if (m_pGraphic->GetKind() == GraphicObject::kKindActor)
            if (AnimCode* animation = FindSetUpVariable<AnimCode>(*object, ANIMATION))
                *animation = static_cast<AnimCode>(kPreviewAnimation);
    }
    m_bHasGraphic = m_pGraphic != nullptr;
    return m_bHasGraphic;
}

void ObjectPreview::Clear()
{
    if (m_pGraphic && m_uOwnership != kOwnerScene)
    {
        // Render adds to TIME, a variable of the object itself, so it is put to -1 rather than
        // left where the preview stopped.
        if (m_spObject && PreviewIsAnimated(*m_spObject))
            if (float* time = FindSetUpVariable<float>(*m_spObject, TIME))
                *time = -1.0f;
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->ReleaseGraphicObject(m_pGraphic);
    }
    m_pGraphic = nullptr;
    m_uOwnership = kOwnerNone;
    // The first Clear after a graphic keeps the object for ResetTextureIndex, and a second one
    // lets it go. The flag must be read before it is reset below.
    if (!m_bHasGraphic)
        m_spObject = nullptr;
    m_bHasGraphic = false;
    m_kLookAtOffset = NiPoint3(0.0f, 0.0f, 0.0f);
}

void ObjectPreview::ResetTextureIndex()
{
    // Works only between previews, with an object held and its graphic cleared or never made. An
    // empty list leaves the index alone.
    if (m_bHasGraphic || !m_spObject)
        return;
    const STDvector<String>* list = FindSetUpVariable<STDvector<String>>(*m_spObject, TEXTURELIST);
    int32* index = FindSetUpVariable<int32>(*m_spObject, TEXTUREINDEX);
    if (list && !list->empty() && index)
        *index = 0;
}

void ObjectPreview::UpdateCamera()
{
    if (!m_pGraphic || !m_spCamera)
        return;
    // 1. The orbit: wrapped when it grows past a turn, left negative when it shrinks.
    if (m_bRotating)
    {
        // 36 degrees times the length of a tick: with one call a tick, a full turn takes ten
        // seconds.
        const float step = 36.0f * GraphicSecondsPerTick();
        m_fAngle += m_bAngleGrows ? step : -step;
        if (m_fAngle >= 360.0f)
            m_fAngle -= 360.0f;
    }
    // 2. Around the object at 3.5 times its largest half extent, three half heights above
    // its base, so that an object on a hill is seen from above as one on the plain.
    const NiPoint3& P = m_pGraphic->m_kPosition;
    const NiPoint3& E = m_pGraphic->m_kDimension;
    // Half extents of 100, 50 and 80 give a radius of 350 and a camera 240 above the base. The
    // angle is negated below, so 90 degrees puts the camera at P.y - 350.
    const float radius = 3.5f * std::max({E.x, E.y, E.z});
    const float phi = -m_fAngle * std::numbers::pi_v<float> / 180.0f;
    const NiPoint3 position(P.x + radius * std::cos(phi), P.y + radius * std::sin(phi), P.z + 3.0f * E.z);
    m_spCamera->SetTranslate(position - m_kCameraOffset);
    NiViewFrustum frustum = m_spCamera->GetViewFrustum();
    // A larger zoom narrows the view: the default 2 puts the edges at -0.5 and 0.5, a zoom of 4 at
    // -0.25 and 0.25. The zoom is a divisor and must not be zero.
    const float half = 1.0f / m_fZoom;
    frustum.m_fLeft = -half;
    frustum.m_fRight = half;
    frustum.m_fTop = half;
    frustum.m_fBottom = -half;
    PreviewFrustum(*m_spCamera, frustum);
    // The look-at works from the camera's world position, so the new translation is updated into
    // it first. The second update carries the rotation into the world directions that Render
    // passes to the renderer.
    m_spCamera->Update(0.0f);
    m_spCamera->LookAtWorldPoint(P + m_kLookAtOffset, NiPoint3(0.0f, 0.0f, 1.0f));
    m_spCamera->Update(0.0f);
}

void ObjectPreview::Render(bool advance)
{
    NiRenderer* renderer = NiRenderer::GetRenderer();
    // These checks come before the target is switched, so returning here leaves the renderer on
    // the target it had.
    if (!m_bInitialized || !m_pGraphic || !m_pGraphic->m_spRoot || !renderer || !m_spTexture ||
        !GraphicSystemImpl::Exists())
        return;
    // 1. A lost device skips the frame.
    auto* dx9 = NiDynamicCast<NiDX9Renderer>(renderer);
    if ((dx9 && dx9->IsDeviceLost()) || !renderer->SetRenderTargetTexture(m_spTexture))
        return;
    GraphicSystemImpl* graphics = GRAPHICSYSTEM();
    GameObject& object = *m_spObject;

    // 2. An animated graphic of the preview's own runs on the preview's clock.
    if (m_uOwnership != kOwnerScene && PreviewIsAnimated(object))
        if (float* time = FindSetUpVariable<float>(object, TIME))
        {
            if (advance)
                *time += GraphicSecondsPerTick();
            m_pGraphic->AdvanceAnimation(*time);
        }

    // 3. The frame's constants, then the object prepared for the preview camera.
    NiCamera* master = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
    // A first setting without a graphic, preferring the master camera; the constants are set again
    // with the preview camera once the graphic is ready to draw.
    GraphicSystemImpl::SetShaderConstants(master ? master : m_spCamera.Get(), graphics, nullptr);
    graphics->StartDrawCount();
    // Runs before UpdateCamera, which reads the graphic's position and dimension. The camera
    // passed here therefore still stands where it was last placed.
    graphics->SyncGraphicObject(m_pGraphic, nullptr, &object, m_spCamera, false);

    // 4. The camera, the cleared target and the scene.
    UpdateCamera();
    renderer->SetClearColorA(m_kBackground);
    renderer->ClearTarget(&m_spCamera->GetViewPort(), NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer->BeginScene();
    renderer->SetViewCamera(m_spCamera->GetWorldLocation(), m_spCamera->GetWorldDirection(),
                            m_spCamera->GetWorldUpVector(), m_spCamera->GetWorldRightVector(),
                            m_spCamera->GetViewFrustum(), m_spCamera->GetViewPort(), nullptr);

    // 5.-7. Fur is drawn at its reduced detail, and once more at full detail when asked.
    const bool fur = PreviewIsFur(m_pGraphic->m_iShader) && !IsLoDVariant(static_cast<EShader>(m_pGraphic->m_iShader));
    // The answer was taken before any switch, so both passes follow the same one. A shader that is
    // already a reduced variant is drawn once, as it is.
    if (fur)
        m_pGraphic->SwitchShaderDetail(true);
    GraphicSystemImpl::SetShaderConstants(m_spCamera, graphics, m_pGraphic);
    m_pGraphic->Draw(m_spCamera);
    if (fur && m_bSecondFurPass)
    {
        m_pGraphic->SwitchShaderDetail(false);
        m_pGraphic->Draw(m_spCamera);
    }

    // 8. Children that show a graphic of their own.
    for (uint32 childId : IdListOf(object, CHILDIDLIST))
    {
        GameObjectPtr child;
        if (!GameObjectManager::GetInstance()->GetObject(childId, &child) || !child || !PreviewIsSet(*child, GRAPHIC))
            continue;
        // Only graphics the graphic system already holds are drawn: none is made for a child, and
        // children are neither synced nor advanced here.
        if (GraphicObject* childGraphic = graphics->GetGraphicObject(childId))
        {
            GraphicSystemImpl::SetShaderConstants(m_spCamera, graphics, childGraphic);
            childGraphic->Draw(m_spCamera);
        }
    }

    // 9. Back to the frame.
    renderer->EndScene();
    if (dx9)
        dx9->FinishRenderTarget();
    renderer->SetRenderTargetTexture(nullptr);
}
