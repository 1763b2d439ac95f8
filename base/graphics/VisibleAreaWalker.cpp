/*
 * Descends a scene from a given node, drops what the camera cannot see and passes the remaining
 * triangles to the derived class. Bounding spheres are tested first, against a shrinking set of
 * planes, then single triangles through the virtual IsTriangleCulled. The camera must be set
 * before Walk, which otherwise does nothing; IsOutsideSidePlane and IsTriangleCulled use it
 * without a test. Culling is cautious: a triangle that no test can rule out is kept.
 */
#include "base/graphics/VisibleAreaWalker.h"

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlaneEq.h"
#include "engine/main/NiTriBasedGeom.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"

namespace
{
// Planes 2 to 5 are tested; 0 and 1 are left out.
constexpr int kFirstSidePlane = 2;
constexpr int kSidePlaneEnd = 6;

float PlaneDistance(const NiPlaneEq& plane, const NiPoint3& point)
{
    return plane.m_kNormal.Dot(point) - plane.m_fConstant;
}
} // namespace

VisibleAreaWalker::VisibleAreaWalker() = default;

VisibleAreaWalker::~VisibleAreaWalker() = default;

void VisibleAreaWalker::Walk(NiAVObject* node)
{
    // 0x3C has bits 2 to 5 set, one for each side plane still to be tested.
    if (node && m_spWalkerCamera)
        WalkNode(node, 0x3C);
}

void VisibleAreaWalker::WalkNode(NiAVObject* node, unsigned planes)
{
    const NiBoundSphere& bound = node->GetWorldBound();
    for (int p = kFirstSidePlane; p < kSidePlaneEnd; ++p)
    {
        if (!(planes & (1u << p)))
            continue;
        const float distance = PlaneDistance(m_spWalkerCamera->GetCullingPlane(p), bound.m_kCenter);
        // With radius 5, a distance of -6 skips the whole subtree, 6 clears the plane's bit for
        // everything below, and 2 keeps the plane in play. The mask is passed by value, so
        // siblings are not affected.
        if (distance <= -bound.m_fRadius)
            return;
        if (distance >= bound.m_fRadius)
            planes &= ~(1u << p);
    }
    if (auto* parent = NiDynamicCast<NiNode>(node))
    {
        for (uint32_t i = 0; i < parent->GetArrayCount(); ++i)
            if (NiAVObject* child = parent->GetAt(i))
                WalkNode(child, planes);
        return;
    }
    auto* shape = NiDynamicCast<NiTriBasedGeom>(node);
    if (!shape || (!m_bWalkStrips && !NiDynamicCast<NiTriShape>(node)))
        return;
    auto* data = NiDynamicCast<NiTriBasedGeomData>(shape->GetModelData());
    // A shape may have no triangle list, and reading indices from it would then fail.
    if (!data || (NiDynamicCast<NiTriShapeData>(data) && !static_cast<NiTriShapeData*>(data)->GetTriList()))
        return;
    const NiPoint3* model = data->GetVertices();
    if (!model)
        return;
    const NiPoint3& offset = shape->GetWorldTranslate();
    for (uint16_t t = 0; t < data->GetTriangleCount(); ++t)
    {
        uint16_t i0 = 0, i1 = 0, i2 = 0;
        data->GetTriangleIndices(t, i0, i1, i2);
        // Triangles with a repeated corner have no area; strips use them to join pieces. The range
        // tests must precede the vertex reads below.
        if (i0 == i1 || i1 == i2 || i0 == i2 || i0 >= data->GetVertexCount() || i1 >= data->GetVertexCount() ||
            i2 >= data->GetVertexCount())
            continue;
        const NiPoint3 a = model[i0] + offset, b = model[i1] + offset, c = model[i2] + offset;
        if (!IsTriangleCulled(a, b, c))
            AddTriangle(a, b, c);
    }
}

bool VisibleAreaWalker::IsOutsideSidePlane(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c) const
{
    for (int p = kFirstSidePlane; p < kSidePlaneEnd; ++p)
    {
        const NiPlaneEq& plane = m_spWalkerCamera->GetCullingPlane(p);
        // All three corners must be behind the same plane: a triangle with corners outside
        // different planes may still cross the view.
        if (PlaneDistance(plane, a) < 0.0f && PlaneDistance(plane, b) < 0.0f && PlaneDistance(plane, c) < 0.0f)
            return true;
    }
    return false;
}

bool VisibleAreaWalker::IsTriangleCulled(const NiPoint3& a, const NiPoint3& b, const NiPoint3& c)
{
    NiCamera& camera = *m_spWalkerCamera;
    if (IsOutsideSidePlane(a, b, c))
        return true;
    const NiPoint3 normal = (b - a).Cross(c - a);
    const NiPoint3& eye = camera.GetWorldLocation();
    // The normal follows the winding a, b, c, so a negative product puts the eye behind the
    // triangle.
    if (m_bCullBackFaces && normal.Dot(eye - a) < 0.0f)
        return true;
    // The view rays through the frustum's corners, met with the triangle's plane.
    const NiViewFrustum& f = camera.GetViewFrustum();
    const NiPoint3 &d = camera.GetWorldDirection(), &u = camera.GetWorldUpVector(), &r = camera.GetWorldRightVector();
    const float sides[4][2] = {{f.m_fLeft, f.m_fTop}, {f.m_fRight, f.m_fTop}, {f.m_fRight, f.m_fBottom},
                               {f.m_fLeft, f.m_fBottom}};
    NiPoint3 hits[4];
    for (int k = 0; k < 4; ++k)
    {
        NiPoint3 origin = eye;
        NiPoint3 ray = d + r * sides[k][0] + u * sides[k][1];
        if (f.m_bOrtho)
        {
            origin = eye + r * sides[k][0] + u * sides[k][1];
            ray = d;
        }
        // A corner ray that runs along the plane or away from its front gives no usable hit, so
        // the triangle is kept.
        const float along = ray.Dot(normal);
        if (along >= -1e-5f)
            return false;
        // With normal (0, 0, 1), ray (0, 0, -1), origin at height 10 and the triangle at height 0,
        // this is -10 / -1, so the hit lies 10 along the ray.
        hits[k] = origin + ray * (normal.Dot(a - origin) / along);
    }
    const NiPoint3* corners[3] = {&a, &b, &c};
    for (int e = 0; e < 3; ++e)
    {
        const NiPoint3& start = *corners[e];
        const NiPoint3 edge = *corners[(e + 1) % 3] - start;
        bool allOutside = true;
        for (const NiPoint3& hit : hits)
            allOutside = allOutside && edge.Cross(hit - start).Dot(normal) < 1e-5f;
        if (allOutside)
            return true;
    }
    return false;
}
