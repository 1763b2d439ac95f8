/*
 * Projects a mark texture onto the scene's ground triangles from a camera that looks down on the
 * layer's centre. Draw first tests whether the viewer sees the footprint, then places the
 * projector with UpdateCamera and rebuilds the geometry. AddTriangle depends on that order, since
 * it takes its texture axes from the projector's world vectors.
 */
#include "base/graphics/ProjectedLayer.h"

#include <cmath>

#include "base/graphics/SceneWalkers.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiViewFrustum.h"

namespace
{
// Direction, up and right of a camera looking straight down.
NiRotMatrix LookingDown()
{
    NiRotMatrix basis;
    // The third column is the cross product of the first two, which makes this a proper rotation
    // without mirroring.
    basis.SetColumns(NiPoint3(0.0f, 0.0f, -1.0f), NiPoint3(0.0f, 1.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f));
    return basis;
}
} // namespace

ProjectedLayer::ProjectedLayer(int32 triangleBudget) : LayerGeometry(triangleBudget)
{
    m_fRadius = 2.0f;
    m_fAlpha = 1.0f;
    m_kRotation = LookingDown();
    NiCamera* camera = new NiCamera();
    camera->SetTranslate(NiPoint3(0.0f, 0.0f, m_fDistance));
    camera->SetRotate(m_kRotation);
    NiViewFrustum frustum = camera->GetViewFrustum();
    frustum.m_fNear = 100.0f;
    frustum.m_fFar = 10000.0f;
    camera->SetViewFrustum(frustum);
    camera->Update(0.0f);
    m_spWalkerCamera = camera;
    // Virtual calls made from here reach this class's overrides, such as SetupMaterial; from the
    // base constructor they would not.
    AllocateChunks();
}

ProjectedLayer::~ProjectedLayer() = default;

void ProjectedLayer::SetupMaterial(NiTriShape* chunk)
{
    auto* texturing = new NiTexturingProperty();
    texturing->SetApplyMode(2);
    texturing->SetBaseMap(m_spMarkTexture);
    // Triangles can reach past the footprint and get coordinates outside 0 to 1. Clamping
    // stretches the texture's edge there instead of repeating the mark.
    texturing->GetBaseMap()->SetClampMode(NiTexturingProperty::CLAMP_S_CLAMP_T);
    chunk->AddProperty(texturing);
}

void ProjectedLayer::SetTexture(NiTexture* texture)
{
    // Kept for chunks set up later; the loop changes the ones that already exist.
    m_spMarkTexture = texture;
    for (NiTriShape* chunk : m_kChunks)
        if (auto* texturing = static_cast<NiTexturingProperty*>(chunk->GetProperty(NiProperty::TEXTURING)))
            texturing->SetBaseMap(texture);
    m_bHasTexture = true;
}

void ProjectedLayer::SetRotation(const NiPoint3& angles)
{
    const float c = std::cos(angles.z);
    const float s = std::sin(angles.z);
    const NiRotMatrix aboutZ(c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f);
    m_kRotation = LookingDown() * aboutZ;
    m_spWalkerCamera->SetRotate(m_kRotation);
    m_spWalkerCamera->Update(0.0f);
}

void ProjectedLayer::UpdateCamera()
{
    NiCamera& camera = *m_spWalkerCamera;
    const NiPoint3 position = m_kCentre - m_kDirection * m_fDistance;
    camera.SetTranslate(position);
    camera.SetRotate(m_kRotation);
    // Half the view's width at distance 1, with a 5 percent margin. Radius 500 at distance 25000
    // gives 0.021, which is 525 at the centre. The distance must not be 0, as it is the divisor.
    const float h = m_fRadius / (m_kCentre - position).Length() * 1.05f;
    NiViewFrustum frustum = camera.GetViewFrustum();
    frustum.m_fLeft = -h;
    frustum.m_fRight = h;
    frustum.m_fTop = h;
    frustum.m_fBottom = -h;
    camera.SetViewFrustum(frustum);
    camera.Update(0.0f);
}

// Tests culling planes 2 to 5 and leaves out 0 and 1. A single chunk wholly outside one plane
// gives false, and so does having no chunks.
bool ProjectedLayer::SeesFootprint(NiCamera& camera) const
{
    for (NiTriShape* chunk : m_kChunks)
    {
        const NiBoundSphere& bound = chunk->GetWorldBound();
        bool outside = false;
        for (int p = 2; p < 6 && !outside; ++p)
        {
            const NiPlaneEq& plane = camera.GetCullingPlane(p);
            // A bound of radius 10 whose centre lies 12 behind the plane is outside; at 5 behind
            // it still reaches in.
            outside = plane.m_kNormal.Dot(bound.m_kCenter) - plane.m_fConstant <= -bound.m_fRadius;
        }
        if (outside)
            return false;
    }
    return !m_kChunks.empty();
}

void ProjectedLayer::Draw(NiCamera* camera)
{
    if (!m_bHasTexture)
        return;
    if (camera && !SeesFootprint(*camera))
    {
        Update();
        return;
    }
    // Without a camera the geometry is still rebuilt, just not drawn.
    UpdateCamera();
    m_bDirty = true;
    Rebuild();
    if (!camera)
        return;
    for (NiTriShape* chunk : m_kChunks)
        chunk->Cull(*camera);
    if (m_spAttached)
        m_spAttached->Cull(*camera);
}

void ProjectedLayer::Update()
{
    // The base update runs with the radius enlarged by the same 5 percent as the projector's view.
    // The saved value is put back, so repeated updates do not let it drift.
    const float radius = m_fRadius;
    m_fRadius = radius * 1.05f;
    LayerGeometry::Update();
    m_fRadius = radius;
}

bool ProjectedLayer::Collect()
{
    Walk(GetSceneRoot());
    return true;
}

void ProjectedLayer::AddTriangle(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c)
{
    const NiPoint3& right = m_spWalkerCamera->GetWorldRightVector();
    const NiPoint3& up = m_spWalkerCamera->GetWorldUpVector();
    const NiPoint3 points[3] = {a, b, c};
    NiFloatPair uv[3];
    for (int i = 0; i < 3; ++i)
    {
        const NiPoint3 d = points[i] - m_kCentre;
        // The centre maps to 0.5, 0.5. With a scale of 0.001, a point 250 to the right gets u 0.75
        // and one 250 up gets v 0.25, as v grows downwards.
        uv[i] = NiFloatPair(right.Dot(d) * m_fTextureScaleU + 0.5f, -up.Dot(d) * m_fTextureScaleV + 0.5f);
    }
    AppendTriangle(points, uv, false);
}

bool ProjectedLayer::IsReady()
{
    bool ready = true;
    // The call stands before the && so that every chunk is prepared even after one has failed.
    for (NiTriShape* chunk : m_kChunks)
        ready = PrecacheGeometryRecursive(chunk, true) && ready;
    return PrecacheGeometryRecursive(m_spWalkerCamera, true) && ready;
}
