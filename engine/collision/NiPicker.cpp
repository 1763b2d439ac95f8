/*
 * Walks a scene subtree depth first with a ray, dropping an object as soon as its world bounding
 * sphere is missed, and collects heap-allocated hits that the picker owns. Nodes pass the ray on
 * to their children, or to the selected child of a switch node, while geometry tests its triangles
 * in model space. Hits are gathered in walk order, and only after the walk are they reduced to the
 * nearest or sorted. Hit mode and order together decide whether the walk may end at its first hit.
 */
#include "engine/collision/NiPicker.h"

#include <utility>

#include "engine/collision/NiShapeIntersect.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSwitchNode.h"
#include "engine/main/NiTriBasedGeom.h"
#include "engine/main/NiTriBasedGeomData.h"

NiPicker::NiPicker() : m_kHits(0, 1) {}

NiPicker::~NiPicker()
{
    ClearHits();
}

// The array holds plain pointers, so the hits are deleted before the slots are dropped. The
// last-hit pointer refers to one of them and has to be reset too.
void NiPicker::ClearHits()
{
    for (std::uint32_t i = 0; i < m_kHits.GetEndIndex(); ++i)
        delete m_kHits.GetAt(i);
    m_kHits.RemoveAll();
    m_pkLastHit = nullptr;
}

bool NiPicker::PickAlongRay(const NiPoint3& origin, const NiPoint3& direction, bool append)
{
    if (!append)
        ClearHits();
    if (!PickObject(origin, direction, m_spTarget))
        return false;
    const std::uint32_t count = m_kHits.GetUsedCount();
    if (count == 0)
        return false;
    // Hits by bound keep the distance 0 they were built with, so there is nothing to order them
    // by.
    if (m_eOrder == UNORDERED || m_eTestDepth == BOUNDS_ONLY || count <= 1)
        return true;
    if (m_eHitMode == FIRST_HIT)
        KeepNearest();
    else
        SortByDistance();
    return true;
}

void NiPicker::KeepNearest()
{
    NiPickHit* best = m_kHits.GetAt(0);
    const std::uint32_t end = m_kHits.GetEndIndex();
    for (std::uint32_t i = 1; i < end; ++i)
    {
        // The slot is emptied first, so whichever hit loses can be deleted below. With distances
        // 5, 3, 4, the 3 is swapped in and the 5 deleted, then the 4 is deleted.
        NiPickHit* hit = m_kHits.RemoveAt(i);
        if (!hit)
            continue;
        // Ties keep the earlier slot.
        if (!best || hit->m_fDistance < best->m_fDistance)
            std::swap(best, hit);
        delete hit;
    }
    m_kHits.SetAt(0, best);
    // The others are gone.
    m_pkLastHit = best;
}

// Exchange sort in place: slot i ends up with the nearest hit from i onwards. Distances 3, 1, 2
// become 1, 3, 2 and then 1, 2, 3. Empty slots stay where they are, and the last-hit pointer still
// names the hit added last, not the farthest.
void NiPicker::SortByDistance()
{
    const std::uint32_t end = m_kHits.GetEndIndex();
    for (std::uint32_t i = 0; i < end; ++i)
    {
        NiPickHit* r = m_kHits.GetAt(i);
        if (!r)
            continue;
        for (std::uint32_t j = i + 1; j < end; ++j)
        {
            NiPickHit* s = m_kHits.GetAt(j);
            if (s && s->m_fDistance < r->m_fDistance)
            {
                m_kHits.SetAt(i, s);
                m_kHits.SetAt(j, r);
                r = s;
            }
        }
    }
}

// An ordered first hit can't stop early, because a later branch may hold a nearer one. Hits kept
// by append count here too.
bool NiPicker::StopsEarly() const
{
    return m_eHitMode == FIRST_HIT && m_eOrder == UNORDERED && m_kHits.GetUsedCount() > 0;
}

NiPickHit* NiPicker::AddHit(NiAVObject* object)
{
    auto* hit = new NiPickHit(object);
    m_pkLastHit = hit;
    m_kHits.AddFirstEmpty(hit);
    return hit;
}

bool NiPicker::PickObject(const NiPoint3& origin, const NiPoint3& direction, NiAVObject* object)
{
    if (!object || (m_bSkipAppCulled && object->GetAppCulled()))
        return false;
    // Testing the sphere before the class lets one miss discard a whole branch.
    if (!NiShapeIntersect::RayHitsSphere(object->GetWorldBound(), origin, direction))
        return false;
    if (NiIsOfClass(NiNode::ms_kClassInfo, object))
        return PickNode(origin, direction, static_cast<NiNode*>(object));
    if (NiIsOfClass(NiTriBasedGeom::ms_kClassInfo, object))
        return PickGeometry(origin, direction, static_cast<NiTriBasedGeom*>(object));
    return false;
}

bool NiPicker::PickNode(const NiPoint3& origin, const NiPoint3& direction, NiNode* node)
{
    // The node's own bound already answers this query, so its children are not visited and the
    // node itself is the hit.
    if (m_eTestDepth == BOUNDS_ONLY && m_eHitMode == FIRST_HIT)
    {
        AddHit(node);
        return true;
    }
    if (NiIsOfClass(NiSwitchNode::ms_kClassInfo, node))
        return PickSwitchNode(origin, direction, static_cast<NiSwitchNode*>(node));
    bool found = false;
    for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i)
    {
        if (StopsEarly())
            return true;
        // PickObject stands left of the || so that it runs for every child reached; the other way
        // round, one hit would skip the remaining siblings.
        if (NiAVObject* child = node->GetAt(i))
            found = PickObject(origin, direction, child) || found;
    }
    return found;
}

bool NiPicker::PickSwitchNode(const NiPoint3& origin, const NiPoint3& direction, NiSwitchNode* node)
{
    const std::int32_t index = node->GetIndex();
    if (index < 0)
        return false;
    if (StopsEarly())
        return true;
    // The cast is valid only because negative indices, which select no child, have returned above.
    if (static_cast<std::uint32_t>(index) >= node->GetArrayCount())
        return false;
    NiAVObject* child = node->GetAt(static_cast<std::uint32_t>(index));
    return child && PickObject(origin, direction, child);
}

bool NiPicker::PickGeometry(const NiPoint3& origin, const NiPoint3& direction, NiTriBasedGeom* geometry)
{
    if (m_eTestDepth == BOUNDS_ONLY)
    {
        AddHit(geometry);
        return true;
    }
    // The ray goes to model space once instead of every vertex to world space; the ray
    // parameter is the same in both.
    const NiPlacement& world = geometry->GetWorldPlacement();
    // Direction is scaled along with origin, and is not normalized, to keep the parameter equal.
    // At scale 2 with no rotation or translation, origin z -10 and direction z 1 become -5 and
    // 0.5, and both rays reach z = 0 at 10.
    const float invScale = 1.0f / world.m_fScale;
    const NiPoint3 modelOrigin = world.m_kRotate.MulTransposed(origin - world.m_kTranslate) * invScale;
    const NiPoint3 modelDirection = world.m_kRotate.MulTransposed(direction) * invScale;

    auto* data = static_cast<NiTriBasedGeomData*>(geometry->GetModelData());
    if (!data)
        return false;
    const std::uint16_t triangles = data->GetTriangleCount();
    const NiPoint3* vertices = data->GetVertices();
    const std::uint16_t vertexCount = data->GetVertexCount();
    bool found = false;
    for (std::uint16_t t = 0; t < triangles; ++t)
    {
        if (!vertices)
            break;
        std::uint16_t i0, i1, i2;
        data->GetTriangleIndices(t, i0, i1, i2);
        // Geometry built in code has had no load checks.
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount)
            continue;
        NiPoint3 point;
        float lambda, u, w1;
        if (!NiShapeIntersect::RayTriangle(modelOrigin, modelDirection, vertices[i0], vertices[i1], vertices[i2],
                                           m_bFrontFacesOnly, point, lambda, u, w1))
            continue;
        found = true;
        NiPickHit* hit = AddHit(geometry);
        hit->m_kPoint = m_eResultSpace == WORLD_SPACE ? world.Apply(point) : point;
        hit->m_fDistance = lambda;
        hit->m_usTriangle = t;
        hit->m_ausVertex[0] = i0;
        hit->m_ausVertex[1] = i1;
        hit->m_ausVertex[2] = i2;
        // u and w1 are the weights of the second and third vertices, and the three sum to 1: u =
        // 0.25 and w1 = 0.25 leave 0.5 for the first.
        const float w0 = 1.0f - (u + w1);
        const NiFloatPair* uv = data->GetTextures();
        if (m_bWantTexCoords && uv && data->GetTextureSets() > 0)
        {
            hit->m_kTexCoord.u = w0 * uv[i0].u + u * uv[i1].u + w1 * uv[i2].u;
            hit->m_kTexCoord.v = w0 * uv[i0].v + u * uv[i1].v + w1 * uv[i2].v;
        }
        if (m_bWantNormal)
        {
            // Without vertex normals the face normal comes from the edge cross product, so its
            // side follows the vertex order. Rotation alone takes it to world space, as a uniform
            // scale and a translation don't turn it.
            const NiPoint3* normals = data->GetNormals();
            NiPoint3 normal = m_bWantVertexNormals && normals
                                  ? normals[i0] * w0 + normals[i1] * u + normals[i2] * w1
                                  : (vertices[i1] - vertices[i0]).Cross(vertices[i2] - vertices[i0]);
            normal.Normalize();
            hit->m_kNormal = m_eResultSpace == WORLD_SPACE ? world.m_kRotate * normal : normal;
        }
        const NiColorA* colors = data->GetColors();
        if (m_bWantColor && colors)
        {
            const NiColorA& c0 = colors[i0];
            const NiColorA& c1 = colors[i1];
            const NiColorA& c2 = colors[i2];
            hit->m_kColor = NiColorA(w0 * c0.r + u * c1.r + w1 * c2.r, w0 * c0.g + u * c1.g + w1 * c2.g,
                                     w0 * c0.b + u * c1.b + w1 * c2.b, w0 * c0.a + u * c1.a + w1 * c2.a);
        }
        else
        {
            // White stands for no colour asked for or none stored; hits by bound keep the
            // constructor's zeros.
            hit->m_kColor = NiColorA(1.0f, 1.0f, 1.0f, 1.0f);
        }
        // This is the first triangle hit in index order, not necessarily the nearest.
        if (m_eHitMode == FIRST_HIT && m_eOrder == UNORDERED)
            return true;
    }
    return found;
}
