/*
 * Draws the scene mirrored at the water plane into a square texture. Render asks IsDue whether
 * this call draws, lets UpdateReflectionCamera place the mirrored cameras and then runs a complete
 * frame into the texture. Where the scissor test is wanted and supported, NarrowScissor limits the
 * pass to the box that AddTriangle has widened, and Render skips the pass when no water was seen.
 * Plane, extent, box and flag bits pass between these steps in members, so their order matters.
 */
#include "base/graphics/MirrorWater.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/DeviceCaps.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/utils/ErrorLog.h"
#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRenderedTexture.h"
#include "platform/d3d9/D3D9.h"

namespace
{
constexpr float kSmallestNormal = 1.1754944e-38f;
constexpr float kLargest = 3.4028235e+38f;

NiDX9Renderer* MirrorDX9Renderer()
{
    return NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
}

// The capability bit when the device capabilities are known; else "not yet known".
uint16 MirrorCapabilityFlags()
{
    if (!DeviceCaps::IsValid())
        return MirrorWater::kCapsUnknown;
    return (DeviceCaps::GetCaps().RasterCaps & MirrorWater::kScissorCapability) ? MirrorWater::kScissorSupported : 0;
}

// n must have unit length. With n = (0, 0, 1) the vector (1, 0, -0.5) becomes (1, 0, 0.5).
NiPoint3 MirrorReflect(const NiPoint3& v, const NiPoint3& n)
{
    return v - n * (2.0f * v.Dot(n));
}
} // namespace

MirrorWater::MirrorWater() = default;

MirrorWater::~MirrorWater()
{
    Release();
}

bool MirrorWater::Initialize(uint32 size)
{
    NiRenderer* renderer = NiRenderer::GetRenderer();
    if (!renderer)
        return false;
    m_spWalkerCamera = new NiCamera;
    m_spWalkerCamera->SetRenderer(renderer);
    m_spScissorCamera = new NiCamera;
    m_spScissorCamera->SetRenderer(renderer);

    m_usTargetSize = static_cast<uint16>(std::min<uint32>(size, 0xFFFF));
    // A size above 65535 does not fit m_usTargetSize and goes straight to the 256 fallback. The
    // member must equal the real size, since NarrowScissor computes pixels from it.
    m_spRenderTarget = size <= 0xFFFF ? NiRenderedTexture::Create(size, size, renderer) : nullptr;
    if (!m_spRenderTarget)
    {
        m_usTargetSize = 256;
        m_spRenderTarget = NiRenderedTexture::Create(256, 256, renderer);
    }

    m_kWaterPoint = NiPoint3(0.0f, 0.0f, -200.0f);
    const float plane[4] = {0.0f, 0.0f, 1.0f, 200.0f};
    std::copy(plane, plane + 4, m_afClipPlane);
    m_bCameraAbove = true;
    m_bEnabled = false;
    m_bOptionEnabled = true;
    m_uiCallCount = 0;
    // Assigned before ReadSettings, which adds its bit to these flags; the other way round the
    // setting would be wiped.
    m_usFlags = MirrorCapabilityFlags();
    ReadSettings();
    m_bCullBackFaces = false;
    // The ground's tiles are strips.
    m_bWalkStrips = true;
    return true;
}

void MirrorWater::ReadSettings()
{
    if (!Config::Exists(u"graphicsettings", u"."))
        return;
    Config config(u"graphicsettings", u".");
    if (!config.HasValue<bool>("mirrorscissortest") || config.GetValue<bool>("mirrorscissortest", nullptr, true))
        m_usFlags |= kScissorWanted;
    if (config.HasValue<uint32>("mirrorupdateinterval"))
    {
        const uint32 interval = config.GetValue<uint32>("mirrorupdateinterval", nullptr, m_uiUpdateInterval);
        m_uiUpdateInterval = interval >= 1 && interval <= 5 ? interval : 1;
    }
}

void MirrorWater::Release()
{
    m_spRenderTarget = nullptr;
    for (NiCamera* camera : {m_spWalkerCamera.Get(), m_spScissorCamera.Get()})
        if (camera)
            camera->SetRenderer(nullptr);
    m_spWalkerCamera = nullptr;
    m_spScissorCamera = nullptr;
    m_bEnabled = false;
    m_bOptionEnabled = false;
}

// Stores the plane as n.p + d = 0. With an upward normal and a point at height 50, d is -50 and a
// point at height 60 gives 10, so positive is the side the normal points to. The normal must have
// unit length, as UpdateReflectionCamera measures distances with it.
void MirrorWater::SetWaterPlane(const NiPoint3& normal, const NiPoint3& point)
{
    m_kWaterPoint = point;
    m_afClipPlane[0] = normal.x;
    m_afClipPlane[1] = normal.y;
    m_afClipPlane[2] = normal.z;
    // The plane through the point whatever the normal's tilt.
    m_afClipPlane[3] = -normal.Dot(point);
}

void MirrorWater::SetWaterHeight(float height)
{
    const NiPoint3 normal(m_afClipPlane[0], m_afClipPlane[1], m_afClipPlane[2]);
    SetWaterPlane(normal, NiPoint3(m_kWaterPoint.x, m_kWaterPoint.y, height));
}

// Counts calls, so a second call per Render would shift the rhythm. With an interval of 3 it is
// true on calls 1, 4 and 7; a draw forced by a reset does not advance the count.
bool MirrorWater::IsDue(uint32 resetCount)
{
    // The target's content is lost at a device reset: drawn again at once.
    if (resetCount != m_uiLastResetCount)
    {
        m_uiLastResetCount = resetCount;
        return true;
    }
    if (m_uiUpdateInterval <= 1)
        return true;
    ++m_uiCallCount;
    return m_uiCallCount % m_uiUpdateInterval == 1;
}

void MirrorWater::Render(float cameraDepth)
{
    NiRenderer* renderer = NiRenderer::GetRenderer();
    if (!renderer || !m_spRenderTarget || !m_spWalkerCamera)
        return;
    NiDX9Renderer* dx9 = MirrorDX9Renderer();
    IDirect3DDevice9* device = dx9 ? dx9->GetD3DDevice() : nullptr;
    if (!IsDue(dx9 ? dx9->GetResetCounter() : 0))
        return;
    NiCamera* master = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
    GameObjectPtr object;
    if (master && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(CAMERASYSTEM()->m_uiMasterId, &object);
    if (!master || !object || !GraphicSystemImpl::Exists())
        return;
    GraphicSystemImpl& graphics = *GRAPHICSYSTEM();

    const bool skyDisabled = graphics.m_bSkyDisabled;
    Rect scissor;
    // The update must run first, because it can set kNothingVisible. Until the target is switched
    // below, no renderer or graphics state has changed, so returning needs no undoing; after that
    // the function runs through to its end, where target, draw mode and sky are put back.
    if (!UpdateReflectionCamera(master, object.Get(), scissor) || (m_usFlags & kNothingVisible))
        return;
    if (!renderer->SetRenderTargetTexture(m_spRenderTarget))
        return;

    graphics.m_fUnderwaterDepth = cameraDepth;
    graphics.SetSkyDisabled(false);
    graphics.SetDrawMode(GraphicSystemImpl::kRenderMirror);
    const bool narrowed = (m_usFlags & 7) == 7;
    // The frame update may get the narrowed frustum, but Draw below uses the full one: a narrowed
    // projection would stretch its part of the view over the whole target.
    graphics.UpdateFrame(narrowed ? m_spScissorCamera : m_spWalkerCamera, GraphicSystemImpl::GetGameTime(), nullptr);

    renderer->SetClearColorA(EXTERIORAREA()->m_kSkyColor);
    // Cleared before the scissor test goes on, because Direct3D 9 restricts a clear to the scissor
    // rectangle too.
    renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    const bool scissorOn = device && narrowed;
    if (scissorOn)
    {
        const win32::RECT rect{scissor.left, scissor.top, scissor.right, scissor.bottom};
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
        device->SetScissorRect(&rect);
    }

    renderer->BeginScene();
    float plane[4];
    // Flips the plane when the camera is below the water, so that its positive side is the one the
    // real camera is on.
    const float sign = m_bCameraAbove ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i)
        plane[i] = m_afClipPlane[i] * sign;
    graphics.Draw(m_spWalkerCamera, plane, nullptr);
    renderer->EndScene();

    if (scissorOn)
        device->SetRenderState(D3DRS_SCISSORTESTENABLE, 0);
    if (dx9)
        dx9->FinishRenderTarget();
    renderer->SetRenderTargetTexture(nullptr);
    graphics.SetDrawMode(GraphicSystemImpl::kRenderNormal);
    graphics.SetSkyDisabled(skyDisabled);
}

bool MirrorWater::UpdateReflectionCamera(NiCamera* master, GameObject* cameraObject, Rect& scissor)
{
    if (!master || !cameraObject || !m_spWalkerCamera || !m_spScissorCamera)
        return false;
    const NiPoint3 n(m_afClipPlane[0], m_afClipPlane[1], m_afClipPlane[2]);
    const NiPoint3& C = master->GetWorldLocation();
    const float s = (C - m_kWaterPoint).Dot(n);
    m_bCameraAbove = s >= 0.0f;

    // Frustum: a zoom of 0 or none would give an endless one; the pass is skipped then.
    const float zoom = cameraObject->GetVariable<float>(ZOOM);
    if (!std::isfinite(zoom) || zoom == 0.0f || !std::isfinite(1.0f / zoom))
    {
        ErrorAt(u"Source\\MirrorWater", __LINE__)->Debug(u"mirror pass skipped: camera zoom is 0 or not a number");
        return false;
    }
    float e = 1.0f / zoom;
    if (cameraObject->GetBoolVariable(FOVBYWIDTH))
    {
        float aspect = 0.0f;
        if (cameraObject->HasVariable<float>(ASPECT))
            aspect = cameraObject->GetVariable<float>(ASPECT);
        else if (NiDX9Renderer* dx9 = MirrorDX9Renderer(); dx9 && dx9->GetDefaultTarget() &&
                                                           dx9->GetDefaultTarget()->GetWidth() > 0)
            aspect = static_cast<float>(dx9->GetDefaultTarget()->GetHeight()) /
                     static_cast<float>(dx9->GetDefaultTarget()->GetWidth());
        // For an 800 x 600 target the aspect is 0.75, which widens an extent of 0.6 to 0.8.
        if (aspect != 0.0f && std::isfinite(e / aspect))
            e /= aspect;
    }
    m_fExtent = e;

    // The mirrored camera keeps a proper rotation: direction and right are mirrored and up
    // is turned back, so that it sees the scene above the water upright.
    NiRotMatrix rotation;
    // Mirroring all three axes would change the handedness, which no rotation can express;
    // negating one of them restores it. For a level camera over flat water the mirrored up (0, 0,
    // -1) becomes (0, 0, 1).
    rotation.SetColumns(MirrorReflect(master->GetWorldDirection(), n), -MirrorReflect(master->GetWorldUpVector(), n),
                        MirrorReflect(master->GetWorldRightVector(), n));
    // Twice the signed distance back along the normal: a camera 30 above flat water at height 0 is
    // placed at -30.
    const NiPoint3 position = C - n * (2.0f * s);
    const float nearPlane = cameraObject->GetVariable<float>(NEARPLANE);
    const float farPlane = cameraObject->GetVariable<float>(FARPLANE);
    // Both cameras start with the same full frustum. AddTriangle projects through the walker
    // camera and NarrowScissor may then tighten the other, so this has to be done before the
    // narrowing.
    for (NiCamera* camera : {m_spWalkerCamera.Get(), m_spScissorCamera.Get()})
    {
        camera->SetTranslate(position);
        camera->SetRotate(rotation);
        camera->SetLODAdjust(master->GetLODAdjust());
        camera->SetFrustum(NiViewFrustum(-e, e, e, -e, nearPlane, farPlane, false));
        camera->Update(0.0f, false);
    }

    if (m_usFlags & kCapsUnknown && DeviceCaps::IsValid())
        m_usFlags = static_cast<uint16>((m_usFlags & ~(kCapsUnknown | kScissorSupported)) | MirrorCapabilityFlags());
    if ((m_usFlags & (kScissorWanted | kScissorSupported)) == (kScissorWanted | kScissorSupported))
        NarrowScissor(scissor);
    return true;
}

void MirrorWater::NarrowScissor(Rect& scissor)
{
    m_usFlags &= static_cast<uint16>(~(kWaterSeen | kScissorNarrowed | kNothingVisible));
    // Inverted start, maxima tiny and minima huge, so that the first point decides the box.
    m_afVisibleBox[0] = m_afVisibleBox[1] = kSmallestNormal;
    m_afVisibleBox[2] = m_afVisibleBox[3] = kLargest;
    if (m_spWaterScene)
        Walk(m_spWaterScene);
    else if (GroundViewer::Exists())
        Walk(GROUNDVIEWER()->GetRoot());
    // With neither a water scene nor a ground viewer nothing is walked, which ends here as well:
    // Render skips the pass and the texture keeps its last picture.
    if (!(m_usFlags & kWaterSeen))
    {
        m_usFlags |= kNothingVisible;
        return;
    }
    const float S = m_usTargetSize;
    const float maxX = m_afVisibleBox[0], maxY = m_afVisibleBox[1], minX = m_afVisibleBox[2], minY = m_afVisibleBox[3];
    scissor.left = static_cast<int32>(S * minX);
    scissor.right = static_cast<int32>(S * maxX);
    // The box counts y upwards and pixel rows count downwards, so maxY gives the top. With size
    // 256 and a box of x 0.25 to 0.75 and y 0.5 to 1, the rectangle is left 64, right 192, top 0,
    // bottom 128.
    scissor.top = static_cast<int32>(S) - static_cast<int32>(S * maxY);
    scissor.bottom = static_cast<int32>(S) - static_cast<int32>(S * minY);
    const int32 size = static_cast<int32>(S);
    if (scissor.left <= 0 && scissor.right >= size && scissor.top <= 0 && scissor.bottom >= size)
        return;
    m_usFlags |= kScissorNarrowed;
    const NiViewFrustum& f = m_spWalkerCamera->GetViewFrustum();
    const float e = m_fExtent;
    // Maps 0 .. 1 to -e .. e. A box of x 0.25 to 0.75 and y 0.5 to 1 with e = 0.5 gives left
    // -0.25, right 0.25, top 0.5 and bottom 0.
    m_spScissorCamera->SetFrustum(NiViewFrustum((2.0f * minX - 1.0f) * e, (2.0f * maxX - 1.0f) * e,
                                                (2.0f * maxY - 1.0f) * e, (2.0f * minY - 1.0f) * e, f.m_fNear,
                                                f.m_fFar, false));
    m_spScissorCamera->Update(0.0f, false);
}

// Ground lying wholly above the water height has no water over it. At height 10, corners at 12, 11
// and 10.5 are culled, while 12, 11 and 9 pass this test. Just z is compared, so a tilt of the
// water plane does not count here.
bool MirrorWater::IsTriangleCulled(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c)
{
    const float h = m_kWaterPoint.z;
    return IsOutsideSidePlane(a, b, c) || (a.z > h && b.z > h && c.z > h);
}

void MirrorWater::AddTriangle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c)
{
    NiCamera& camera = *m_spWalkerCamera;
    const NiViewFrustum& f = camera.GetViewFrustum();
    for (const NiPoint3* point : {&a, &b, &c})
    {
        float x = 0.0f, y = 0.0f;
        if (!camera.WorldPtToScreenPt(*point, x, y))
        {
            // Off the view: clamped from its frustum coordinates; behind the camera the
            // whole target may show water.
            const NiPoint3 v = *point - camera.GetWorldLocation();
            const float depth = v.Dot(camera.GetWorldDirection());
            if (depth <= 0.0f)
            {
                Extend(0.0f, 0.0f);
                Extend(1.0f, 1.0f);
                continue;
            }
            // Same 0 .. 1 scale as a point on the screen. With a frustum from -0.5 to 0.5 a ratio
            // of 0.75 gives 1.25, which the clamp below turns into 1.
            x = (v.Dot(camera.GetWorldRightVector()) / depth - f.m_fLeft) / (f.m_fRight - f.m_fLeft);
            y = (v.Dot(camera.GetWorldUpVector()) / depth - f.m_fBottom) / (f.m_fTop - f.m_fBottom);
        }
        Extend(std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f));
    }
    m_usFlags |= kWaterSeen;
}

void MirrorWater::Extend(float x, float y)
{
    m_afVisibleBox[0] = std::max(m_afVisibleBox[0], x);
    m_afVisibleBox[1] = std::max(m_afVisibleBox[1], y);
    m_afVisibleBox[2] = std::min(m_afVisibleBox[2], x);
    m_afVisibleBox[3] = std::min(m_afVisibleBox[3], y);
}

MirrorWater* MIRRORWATER()
{
    return MirrorWater::Instance();
}
