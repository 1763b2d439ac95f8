// The renderer's frames (scene begin and end, present, clear and the clear values) and its
// view, model and bone transforms.
#include "engine/dx9renderer/NiDX9Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/dx9renderer/NiDX9LightManager.h"
#include "engine/dx9renderer/NiDX9RenderTarget.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiViewFrustum.h"
#include "engine/main/NiViewRect.h"
#include "engine/shaders/NiD3DDefaultShader.h"
#include "platform/d3d9/D3DX9Math.h"
#include "platform/win32/Win32.h"

namespace
{
// Direct3D's row-vector form of a placement: each rotation column times the scale as a row,
// the translation as the fourth row.
void ToWorldMatrix(const NiPlacement& transform, float (&m)[4][4])
{
    // The two indices are swapped in the GetEntry call, so the rotation comes out transposed, as v
    // * M needs. A scale of 2 doubles the three axis rows and leaves the translation row as it is.
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            m[row][column] = transform.m_kRotate.GetEntry(column, row) * transform.m_fScale;
        m[row][3] = 0.0f;
    }
    m[3][0] = transform.m_kTranslate.x;
    m[3][1] = transform.m_kTranslate.y;
    m[3][2] = transform.m_kTranslate.z;
    m[3][3] = 1.0f;
}

// The shader-constant form: row r holds rotation row r times the scale and translation r.
void ToConstantRows(const NiPlacement& transform, float* rows, int rowCount)
{
    // The rotation is not transposed here, and the translation is the fourth float of a row, so
    // one coordinate of the result is the dot product of one row with (x, y, z, 1).
    const float translation[3] = {transform.m_kTranslate.x, transform.m_kTranslate.y, transform.m_kTranslate.z};
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            rows[row * 4 + column] = transform.m_kRotate.GetEntry(row, column) * transform.m_fScale;
        rows[row * 4 + 3] = translation[row];
    }
    // With three rows a matrix ends at rows[11], and in UpdateBoneMatrices' packed array rows[12]
    // is already the next bone. The fourth row may be written only when the caller has room for
    // sixteen floats.
    if (rowCount == 4)
    {
        rows[12] = rows[13] = rows[14] = 0.0f;
        rows[15] = 1.0f;
    }
}

// Scales within one per cent of 1 pass as unscaled: 1.005 gives false, 1.02 gives true. A matrix
// that holds a scale changes the length of the normals it transforms by the same factor.
bool NeedsRenormalising(float scale)
{
    return scale < 0.99f || scale > 1.01f;
}

// The view matrix of a camera: its axes as the columns, each moved by the camera's location.
void CameraViewMatrix(const NiPoint3& location, const NiPoint3& direction, const NiPoint3& up,
                      const NiPoint3& right, D3DMATRIX& view)
{
    // Clearing first matters because the loop fills three columns; the fourth stays zero except
    // for the 1 set at the end.
    view = D3DMATRIX();
    const NiPoint3* axes[3] = {&right, &up, &direction};
    for (int column = 0; column < 3; ++column)
    {
        view.m[0][column] = axes[column]->x;
        view.m[1][column] = axes[column]->y;
        view.m[2][column] = axes[column]->z;
        // This row takes the camera to the origin: a location 5 units along the direction axis
        // gives -5 here, so that same point comes out at depth 0.
        view.m[3][column] = -axes[column]->Dot(location);
    }
    view.m[3][3] = 1.0f;
}

// Its inverse: the camera's axes and location as the rows.
void CameraInverseView(const NiPoint3& location, const NiPoint3& direction, const NiPoint3& up,
                       const NiPoint3& right, D3DMATRIX& inverse)
{
    // Transposing the axes undoes the rotation only while right, up and direction are unit length
    // and at right angles to each other. Other axes would give a matrix that is not the inverse of
    // CameraViewMatrix's result.
    const NiPoint3* rows[4] = {&right, &up, &direction, &location};
    for (int row = 0; row < 4; ++row)
    {
        inverse.m[row][0] = rows[row]->x;
        inverse.m[row][1] = rows[row]->y;
        inverse.m[row][2] = rows[row]->z;
        inverse.m[row][3] = row == 3 ? 1.0f : 0.0f;
    }
}

// The projection of a frustum, orthographic or perspective; a mirror of -1 flips it left to
// right for a swapped winding.
void FrustumProjection(const NiViewFrustum& frustum, float mirror, D3DMATRIX& projection)
{
    const float nearPlane = frustum.m_fNear;
    const float farPlane = frustum.m_fFar;
    const float w = frustum.m_fRight - frustum.m_fLeft;
    const float h = frustum.m_fTop - frustum.m_fBottom;
    const float sumW = frustum.m_fRight + frustum.m_fLeft;
    const float sumH = frustum.m_fTop + frustum.m_fBottom;
    // Near and far must differ, as must left and right, and top and bottom: the divisions below
    // take them untested.
    const float d = 1.0f / (farPlane - nearPlane);
    projection = D3DMATRIX();
    projection.m[0][0] = mirror * 2.0f / w;
    projection.m[1][1] = 2.0f / h;
    if (frustum.m_bOrtho)
    {
        // Orthographic depth is linear and w stays 1. Near 1 and far 101 make d 0.01, so view
        // depth 1 maps to 0, 51 to 0.5 and 101 to 1.
        projection.m[3][0] = -mirror * sumW / w;
        projection.m[3][1] = -sumH / h;
        projection.m[2][2] = d;
        projection.m[3][2] = -nearPlane * d;
        projection.m[3][3] = 1.0f;
    }
    else
    {
        // The frustum's sides are measured at depth 1, because m[2][3] copies the view depth into
        // w. With left -0.5 and right 0.5, m[0][0] is 2, and a point at x 5 and depth 10 lands on
        // 10 / 10 = 1, the right edge.
        projection.m[2][0] = -mirror * sumW / w;
        projection.m[2][1] = -sumH / h;
        projection.m[2][2] = farPlane * d;
        projection.m[2][3] = 1.0f;
        // With near 1 and far 101 the two depth terms are 1.01 and -1.01: depth 1 gives 0, and
        // depth 101 gives 101, which the division by w turns into 1.
        projection.m[3][2] = -nearPlane * farPlane * d;
    }
}

// The near plane moves onto the clip plane, which keeps its positive side: the plane
// (normal . X = constant) in clip space becomes the projection's depth column, scaled
// so that the far plane passes through the far corner of the frustum on the kept
// side. Only a camera on the negative side can have its near plane moved there.
void MoveNearPlaneOnto(const NiPlaneEq& clipPlane, const NiPoint3& location, const D3DMATRIX& view,
                       D3DMATRIX& projection)
{
    // The constant changes sign so that the dot product with (x, y, z, 1) is zero on the plane and
    // positive on the side that is kept.
    const D3DXVECTOR4 plane{clipPlane.m_kNormal.x, clipPlane.m_kNormal.y, clipPlane.m_kNormal.z,
                            -clipPlane.m_fConstant};
    const float eyeSide = plane.x * location.x + plane.y * location.y + plane.z * location.z + plane.w;
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, &view, &projection);
    D3DXMATRIX inverse;
    // The negated comparison also turns away a NaN. On this return and the next one the projection
    // is left unchanged, so the frustum's own near plane stays in force.
    if (!(eyeSide < 0.0f) || !D3DXMatrixInverse(&inverse, nullptr, &product))
        return;
    // Points move by the matrix itself, but a plane moves by its inverse transpose, which is why
    // the product is inverted and then transposed.
    D3DXMatrixTranspose(&inverse, &inverse);
    D3DXVECTOR4 clip;
    D3DXVec4Transform(&clip, &plane, &inverse);
    // This is |x| + |y| + z + w, the plane's value at the far clip corner that lies deepest on its
    // positive side. A clip plane of (0.5, -0.25, 1, -0.5) gives 0.5 + 0.25 + 1 - 0.5 = 1.25, and
    // dividing by it puts depth 1 at that corner.
    const float corner =
        std::copysign(1.0f, clip.x) * clip.x + std::copysign(1.0f, clip.y) * clip.y + clip.z + clip.w;
    if (!(corner > 0.0f && std::isfinite(corner)))
        return;
    D3DXMATRIX oblique;
    D3DXMatrixIdentity(&oblique);
    // Only the third column departs from the identity, so x, y and w pass through the
    // multiplication unchanged and the screen position of a vertex does not move. Its new depth is
    // its scaled distance from the plane, zero on the plane itself.
    oblique.m[0][2] = clip.x / corner;
    oblique.m[1][2] = clip.y / corner;
    oblique.m[2][2] = clip.z / corner;
    oblique.m[3][2] = clip.w / corner;
    D3DXMatrixMultiply(&projection, &projection, &oblique);
}
} // namespace

// When TestDevice fails, nothing is touched and the queued geometry waits for a later call. The
// deferred packing runs before the device's own scene opens. m_bInScene is set only if the device
// accepts the scene, so after a failed begin EndScene does nothing.
void NiDX9Renderer::BeginScene()
{
    if (!TestDevice())
        return;
    PackDeferredGeometry();
    // Whatever drew between the scenes outside the renderer may have left states behind.
    if (m_spRenderState)
        m_spRenderState->ReadDeviceStates();
    if (m_spLightManager)
        m_spLightManager->BeginFrame();
    if (m_spDefaultShader)
        static_cast<NiD3DDefaultShader*>(m_spDefaultShader.Get())->BeginFrame();
    if (SUCCEEDED(m_pDevice->BeginScene()))
        m_bInScene = true;
}

void NiDX9Renderer::EndScene()
{
    if (!m_bInScene)
        return;
    m_pDevice->EndScene();
    m_bInScene = false;
}

// The vertex buffer manager advances even when there is no target or the present fails, but not
// when TestDevice fails. UpdateBoneMatrices and PackGeometryData compare a skin's frame ID with
// this manager's counter.
bool NiDX9Renderer::PresentFrame()
{
    if (!TestDevice())
        return false;
    const bool presented = m_pkCurrentTarget && m_pkCurrentTarget->Present();
    if (m_spVBManager)
        m_spVBManager->AdvanceFrame();
    return presented;
}

bool NiDX9Renderer::ClearTarget(const NiViewRect* rect, std::uint32_t flags)
{
    if (!TestDevice() || !m_pkCurrentTarget)
        return false;
    const std::uint32_t width = m_pkCurrentTarget->GetWidth();
    const std::uint32_t height = m_pkCurrentTarget->GetHeight();
    D3DRECT area;
    if (rect)
    {
        // The rectangle holds fractions of the target with y pointing up, while Direct3D's rows
        // count downwards. On a target 600 high, top 1.0 and bottom 0.5 give y1 = 0 and y2 = 300.
        area.x1 = static_cast<std::int32_t>(rect->m_fLeft * static_cast<float>(width));
        area.x2 = static_cast<std::int32_t>(rect->m_fRight * static_cast<float>(width));
        area.y1 = static_cast<std::int32_t>((1.0f - rect->m_fTop) * static_cast<float>(height));
        area.y2 = static_cast<std::int32_t>((1.0f - rect->m_fBottom) * static_cast<float>(height));
    }
    else
    {
        area.x2 = static_cast<std::int32_t>(width);
        area.y2 = static_cast<std::int32_t>(height);
    }
    // Direct3D refuses a whole clear that names depth or stencil when no such surface is bound.
    // Dropping those bits lets the colour be cleared all the same.
    const bool hasDepth = m_pkCurrentTarget->GetDepthSurface() != nullptr;
    std::uint32_t clear = 0;
    if (flags & CLEAR_BACKBUFFER)
        clear |= D3DCLEAR_TARGET;
    if ((flags & CLEAR_ZBUFFER) && hasDepth)
        clear |= D3DCLEAR_ZBUFFER;
    if ((flags & CLEAR_STENCIL) && (m_uCapabilityFlags & 128) && hasDepth)
        clear |= D3DCLEAR_STENCIL;

    // Direct3D confines a clear to the current viewport, so it is opened to the full target first.
    // This replaces the viewport of an earlier SetViewCamera, so a camera has to be set after the
    // clear to draw into its own part of the target.
    m_kViewport.X = 0;
    m_kViewport.Y = 0;
    m_kViewport.Width = width;
    m_kViewport.Height = height;
    m_kViewport.MinZ = 0.0f;
    m_kViewport.MaxZ = 1.0f;
    m_pDevice->SetViewport(&m_kViewport);
    return SUCCEEDED(m_pDevice->Clear(1, &area, clear, m_uiClearColor, m_fClearDepth, m_uiClearStencil));
}

bool NiDX9Renderer::GetWindingSwap() const
{
    return m_spRenderState ? m_spRenderState->GetWindingSwap() : NiRenderer::GetWindingSwap();
}

bool NiDX9Renderer::SetWindingSwap(bool swap)
{
    if (!m_spRenderState)
        return NiRenderer::SetWindingSwap(swap);
    m_spRenderState->SetWindingSwap(swap);
    return true;
}

bool NiDX9Renderer::SetUseWBuffer(bool use)
{
    if (!m_spRenderState)
        return NiRenderer::SetUseWBuffer(use);
    m_spRenderState->SetUseWBuffer(use);
    // The state object may hold on to its old setting, so success is judged by reading the value
    // back.
    return m_spRenderState->GetUseWBuffer() == use;
}

float NiDX9Renderer::GetFarFogAmount() const
{
    return m_spRenderState ? m_spRenderState->GetFarFogAmount() : NiRenderer::GetFarFogAmount();
}

void NiDX9Renderer::SetFarFogAmount(float amount)
{
    if (m_spRenderState)
        m_spRenderState->SetFarFogAmount(amount);
}

void NiDX9Renderer::SetClearDepth(float depth)
{
    m_fClearDepth = depth;
}

void NiDX9Renderer::SetClearColorA(const NiColorA& color)
{
    // Channels are expected in 0 to 1. The cast truncates, so 1.0 becomes 255 and 0.5 becomes 127,
    // and the mask keeps a channel from spilling into its neighbour's byte.
    const auto channel = [](float value) { return static_cast<std::uint32_t>(value * 255.0f) & 0xFFu; };
    m_uiClearColor = channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

void NiDX9Renderer::SetClearColor(const NiColor& color)
{
    SetClearColorA(NiColorA(color.r, color.g, color.b, 1.0f));
}

void NiDX9Renderer::GetClearColor(NiColorA& color) const
{
    // The colour is kept in eight bits a channel, so a value does not come back exactly: 0.5 was
    // stored as 127 and returns as about 0.498.
    const auto channel = [this](int shift) { return static_cast<float>((m_uiClearColor >> shift) & 0xFFu) / 255.0f; };
    color = NiColorA(channel(16), channel(8), channel(0), channel(24));
}

void NiDX9Renderer::SetClearStencil(std::uint32_t stencil)
{
    m_uiClearStencil = stencil;
}

// --- view and transforms ---------------------------------------------------------------------------

void NiDX9Renderer::SetViewCamera(const NiPoint3& location, const NiPoint3& direction, const NiPoint3& up,
                                  const NiPoint3& right, const NiViewFrustum& frustum, const NiViewRect& viewport,
                                  const NiPlaneEq* clipPlane)
{
    if (!TestDevice())
        return;

    // The view matrix has to be complete before the projection, since MoveNearPlaneOnto multiplies
    // the two to bring the clip plane into clip space.
    CameraViewMatrix(location, direction, up, right, m_kView);
    m_pDevice->SetTransform(D3DTS_VIEW, &m_kView);
    CameraInverseView(location, direction, up, right, m_kInvView);
    m_kCamLocation = location;
    m_kCamDirection = direction;
    // Until SetModelTransform runs, the model-space camera axes equal the world-space ones, as for
    // a model without rotation or scale.
    m_kCamRight = m_kModelCamRight = right;
    m_kCamUp = m_kModelCamUp = up;

    const float nearPlane = frustum.m_fNear;
    const float farPlane = frustum.m_fFar;
    m_fNearDepth = nearPlane;
    m_fDepthRange = farPlane - nearPlane;
    // The mirror is read from the winding swap at this moment, so SetWindingSwap has to come
    // before SetViewCamera for the projection to follow it.
    FrustumProjection(frustum, GetWindingSwap() ? -1.0f : 1.0f, m_kProj);
    const float d = 1.0f / (farPlane - nearPlane);
    // These terms come from the frustum's own near and far planes, so a clip plane that reshapes
    // m_kProj just below does not alter them.
    m_kScreenToClip.m[2][2] = farPlane * d;
    m_kScreenToClip.m[3][2] = -nearPlane * farPlane * d;
    if (clipPlane && !frustum.m_bOrtho)
        MoveNearPlaneOnto(*clipPlane, location, m_kView, m_kProj);
    m_pDevice->SetTransform(D3DTS_PROJECTION, &m_kProj);

    const float targetWidth = static_cast<float>(GetTargetWidth());
    const float targetHeight = static_cast<float>(GetTargetHeight());
    D3DVIEWPORT9 port;
    // Position and size are cut to whole pixels. A target 800 wide with left 0.25 and right 0.75
    // gives X = 200 and Width = 400.
    port.X = static_cast<std::uint32_t>(targetWidth * viewport.m_fLeft);
    port.Y = static_cast<std::uint32_t>((1.0f - viewport.m_fTop) * targetHeight);
    port.Width = static_cast<std::uint32_t>(targetWidth * (viewport.m_fRight - viewport.m_fLeft));
    port.Height = static_cast<std::uint32_t>(targetHeight * (viewport.m_fTop - viewport.m_fBottom));
    port.MinZ = 0.0f;
    port.MaxZ = 1.0f;
    m_pDevice->SetViewport(&port);
    // The mapping turns pixel positions into 0 to 1 with y flipped and half a pixel taken off, for
    // Direct3D 9's pixel centres. At a width of 800, x = 400.5 gives 0.5. A target without size
    // keeps the previous mapping rather than dividing by zero.
    if (targetWidth > 0.0f && targetHeight > 0.0f)
    {
        m_kPixelMapping.m[0][0] = 1.0f / targetWidth;
        m_kPixelMapping.m[1][1] = -1.0f / targetHeight;
        m_kPixelMapping.m[3][0] = -0.5f / targetWidth;
        m_kPixelMapping.m[3][1] = 1.0f + 0.5f / targetHeight;
    }
    if (m_spRenderState)
        m_spRenderState->SetCameraNearAndFar(nearPlane, farPlane);
}

void NiDX9Renderer::SetModelTransform(const NiPlacement& transform, bool apply)
{
    // m_kWorld is refreshed even when apply is false, so the stored matrix can be ahead of the one
    // the device holds.
    ToWorldMatrix(transform, m_kWorld.m);
    if (apply && m_pDevice)
        m_pDevice->SetTransform(D3DTS_WORLD, &m_kWorld);
    if (m_spRenderState)
        m_spRenderState->ApplyModelScale(transform);
    // Both axes are derived from the world-space ones that SetViewCamera stored, not from their
    // last model-space values, so repeated calls do not build up.
    m_kModelCamRight = transform.m_kRotate.MulTransposed(m_kCamRight) * transform.m_fScale;
    m_kModelCamUp = transform.m_kRotate.MulTransposed(m_kCamUp) * transform.m_fScale;
}

void NiDX9Renderer::SetBoneWorldTransforms(NiSkinInstance* skin, const NiSkinPartition::Partition& partition,
                                           const NiPlacement& transform)
{
    if (m_spRenderState)
        m_spRenderState->ApplyModelScale(transform);
    ToWorldMatrix(transform, m_kWorld.m);
    // m_kWorld is already up to date here but has not gone to the device; the blend matrices below
    // are what the device receives.
    if (!skin || !m_pDevice)
        return;
    NiSkinInstance::BoneMatrixCache& cache = skin->GetBoneMatrixCache();
    const auto* matrices = static_cast<const float*>(cache.m_pvMatrices);
    // The copy below reads sixteen floats a bone in Direct3D's row-vector form. UpdateBoneMatrices
    // leaves that form only for layout 4 with worldSpace false, and worldSpace is not recorded in
    // the cache, so the caller has to see to it.
    if (!matrices || cache.m_uiLayout != 4)
        return;
    // A palette may name fewer than the four blend matrices.
    const std::uint32_t count = std::min<std::uint32_t>(4, partition.m_usBones);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Without a palette the index becomes the allocated count itself, which the range check
        // below then rejects, so such a bone is reported and skipped.
        const std::uint32_t bone = partition.m_pusBones ? partition.m_pusBones[i] : cache.m_uiAllocatedBones;
        if (bone >= cache.m_uiAllocatedBones)
        {
            char text[128];
            std::snprintf(text, sizeof text, "Renderer: bone %u is outside the skin's %u bone matrices; not set.\n",
                          bone, cache.m_uiAllocatedBones);
            win32::OutputDebugStringA(text);
            continue;
        }
        D3DMATRIX matrix;
        std::memcpy(matrix.m, matrices + std::size_t(bone) * 16, sizeof matrix.m);
        // Index 0 is the same device transform as D3DTS_WORLD, so the first bone takes the place
        // of a matrix applied by SetModelTransform.
        m_pDevice->SetTransform(D3DTS_WORLDMATRIX(i), &matrix);
    }
}

void NiDX9Renderer::UpdateBoneMatrices(NiSkinInstance* skin, const NiPlacement& geometryWorld, bool worldSpace,
                                       std::uint32_t layout, bool keepSkinToWorld)
{
    NiSkinData* data = skin ? skin->GetSkinData() : nullptr;
    if (!data || !m_spVBManager)
        return;
    const std::uint32_t frame = m_spVBManager->GetFrameCounter();
    // The work is done once a frame for a skin, so the first call decides the layout and space for
    // the rest of that frame. PackGeometryData stamps the same ID for software skinning.
    if (skin->GetFrameID() == frame)
        return;
    skin->SetFrameID(frame);

    NiSkinInstance::BoneMatrixCache& cache = skin->GetBoneMatrixCache();
    const std::uint32_t bones = data->GetBoneCount();
    const std::size_t floatsPerBone = layout == 4 ? 16 : 12;
    // The array belongs to the cache and is replaced when it is too small or laid out differently;
    // a larger one is kept. Fifty bones take 800 floats in layout 4 and 600 in the others.
    if (cache.m_uiAllocatedBones < bones || cache.m_uiLayout != layout)
    {
        delete[] static_cast<float*>(cache.m_pvMatrices);
        cache.m_pvMatrices = new float[std::size_t(bones) * floatsPerBone]();
        cache.m_uiAllocatedBones = bones;
        cache.m_uiLayout = layout;
    }

    NiPlacement rootInverse;
    if (const NiAVObject* root = skin->GetRootParent())
        root->GetWorldPlacement().Invert(rootInverse);
    // Placements combine right to left: a point leaves world space through the root parent's
    // inverse, then passes through the skin's transform, and geometryWorld takes it back to the
    // world.
    const NiPlacement skinSpace = data->GetSkinTransform() * rootInverse;
    const NiPlacement skinToWorld = geometryWorld * skinSpace;
    if (keepSkinToWorld)
        ToWorldMatrix(skinToWorld, cache.m_afSkinToWorld);
    bool renormalise = NeedsRenormalising(skinSpace.m_fScale);

    auto* matrices = static_cast<float*>(cache.m_pvMatrices);
    const NiSkinData::BoneData* boneData = data->GetBoneData();
    for (std::uint32_t i = 0; i < bones; ++i)
    {
        // A bone the file's graphs did not hold stays where the skin put it.
        const NiAVObject* boneObject = i < skin->GetBoneCount() ? skin->GetBones()[i] : nullptr;
        // The skin's bone list may be shorter than the skin data's count, so the index is tested
        // before the list is read. A missing bone uses a default placement.
        const NiPlacement world = boneObject ? boneObject->GetWorldPlacement() : NiPlacement();
        // One scaled bone is enough to set the mark for the whole skin, since it is passed on
        // once, after the loop.
        renormalise = renormalise || NeedsRenormalising(world.m_fScale);
        NiPlacement bone = world * boneData[i].m_kSkinToBone;
        if (!worldSpace)
            bone = skinToWorld * bone;
        float* matrix = matrices + i * floatsPerBone;
        // Layouts other than 4 pack twelve floats a bone. Layout 4 holds sixteen, as shader rows
        // for world space or as the matrix that SetBoneWorldTransforms hands to the device.
        if (layout != 4)
            ToConstantRows(bone, matrix, 3);
        else if (worldSpace)
            ToConstantRows(bone, matrix, 4);
        else
            ToWorldMatrix(bone, *reinterpret_cast<float(*)[4][4]>(matrix));
    }
    if (m_spRenderState)
        m_spRenderState->SetRenormaliseMark(renormalise);
}
