/*
 * Cuts boxes, prisms and tubes into convex polygons and gathers them as triangles for one shape.
 * The solid builders work out corners and a point inside the solid; each polygon then goes through
 * AddFace, which turns it outward and appends positions, normals, texture coordinates and indices
 * together. That keeps the three vertex arrays equal in length, with the indices counting into
 * them. Nothing is ever removed, so MakeShape belongs after the last face has been added.
 */
#include "tools/scenegen/PartMesh.h"

#include <cmath>
#include <utility>

#include "engine/main/NiTriShape.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
// Newell's normal: sound for a polygon with a corner doubled (a tube's closed tip).
NiPoint3 PolygonNormal(const std::vector<NiPoint3>& corners)
{
    // The cross products add up to twice the area along the normal: (0, 0, 2) for a unit square
    // run anticlockwise in x and y. A doubled corner adds nothing, and a polygon of no area gets
    // +z instead of a division by zero.
    NiPoint3 normal(0.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < corners.size(); ++i)
        normal = normal + corners[i].Cross(corners[(i + 1) % corners.size()]);
    const float length = normal.Length();
    return length > 0.0f ? normal * (1.0f / length) : NiPoint3(0.0f, 0.0f, 1.0f);
}
} // namespace

void PartMesh::AddFace(const std::vector<NiPoint3>& given, const NiPoint3& inside, float uTile, float vTile)
{
    std::vector<NiPoint3> corners = given;
    NiPoint3 centre(0.0f, 0.0f, 0.0f);
    for (const NiPoint3& corner : corners)
        centre = centre + corner * (1.0f / static_cast<float>(corners.size()));
    NiPoint3 normal = PolygonNormal(corners);
    // A normal leaning towards the inside point means the corners run the wrong way round. Order
    // and normal flip together, since the triangles below take their winding from the corner
    // order.
    if (normal.Dot(centre - inside) < 0.0f)
    {
        corners.assign(given.rbegin(), given.rend());
        normal = normal * -1.0f;
    }
    // Texture axes along the first edge and across it.
    NiPoint3 u = corners[1] - corners[0];
    const float uLength = u.Length();
    // A tube starting in a closed tip can double the first two corners, leaving no edge to follow;
    // x then stands in.
    u = uLength > 0.0f ? u * (1.0f / uLength) : NiPoint3(1.0f, 0.0f, 0.0f);
    const NiPoint3 v = normal.Cross(u);
    float uSpan = 0.0f, vSpan = 0.0f;
    for (const NiPoint3& corner : corners)
    {
        uSpan = std::fmax(uSpan, std::fabs((corner - corners[0]).Dot(u)));
        vSpan = std::fmax(vSpan, std::fabs((corner - corners[0]).Dot(v)));
    }
    // Without a tile size the span is the divisor: a 14 by 5 rectangle with uTile 7 and no vTile
    // gets u up to 2 and v up to 1.
    const float uDivide = uTile > 0.0f ? uTile : std::fmax(uSpan, 1e-6f);
    const float vDivide = vTile > 0.0f ? vTile : std::fmax(vSpan, 1e-6f);
    const auto base = static_cast<std::uint16_t>(m_kPositions.size());
    for (const NiPoint3& corner : corners)
    {
        m_kPositions.push_back(corner);
        m_kNormals.push_back(normal);
        m_kUVs.emplace_back((corner - corners[0]).Dot(u) / uDivide, (corner - corners[0]).Dot(v) / vDivide);
    }
    // A fan from the first corner, which is why faces must be convex. A quad gives (0, 1, 2) and
    // (0, 2, 3), each raised by base, the vertex count before this face.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
    {
        m_kTriangles.push_back(base);
        m_kTriangles.push_back(static_cast<std::uint16_t>(base + i));
        m_kTriangles.push_back(static_cast<std::uint16_t>(base + i + 1));
    }
}

void PartMesh::AddBox(const NiPoint3& centre, const NiPoint3& edges, float uTile, float vTile)
{
    const NiPoint3 half = edges * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The first of the two other axes carries u: y on the x faces and x on the z faces, but z
        // on the y faces, where the texture's u runs upright.
        const int a = (axis + 1) % 3, b = (axis + 2) % 3;
        for (const float end : {-1.0f, 1.0f})
        {
            std::vector<NiPoint3> corners;
            for (const auto& [s, t] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            {
                float offset[3];
                offset[axis] = end;
                offset[a] = s;
                offset[b] = t;
                corners.emplace_back(centre.x + offset[0] * half.x, centre.y + offset[1] * half.y,
                                     centre.z + offset[2] * half.z);
            }
            AddFace(corners, centre, uTile, vTile);
        }
    }
}

void PartMesh::AddPrism(const std::vector<NiPoint3>& outline, const NiPoint3& offset)
{
    NiPoint3 inside(0.0f, 0.0f, 0.0f);
    for (const NiPoint3& corner : outline)
        inside = inside + corner * (1.0f / static_cast<float>(outline.size()));
    // Half the offset brings the outline's centre to the middle of the solid, behind both caps and
    // all sides, so the outline may be listed in either direction.
    inside = inside + offset * 0.5f;
    std::vector<NiPoint3> far;
    for (const NiPoint3& corner : outline)
        far.push_back(corner + offset);
    AddFace(outline, inside);
    AddFace(far, inside);
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const std::size_t j = (i + 1) % outline.size();
        AddFace({outline[i], outline[j], far[j], far[i]}, inside);
    }
}

NiPoint3 PartMesh::RingPoint(const Ring& ring, float angle)
{
    return NiPoint3(ring.m_fX, ring.m_fY + ring.m_fHalfY * std::cos(angle), ring.m_fZ + ring.m_fHalfZ * std::sin(angle));
}

void PartMesh::AddTube(const std::vector<Ring>& rings, int sides, float startAngle, int first, int count)
{
    const float step = 6.2831853f / static_cast<float>(sides);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    {
        const Ring& a = rings[r];
        const Ring& b = rings[r + 1];
        const NiPoint3 inside(0.5f * (a.m_fX + b.m_fX), 0.5f * (a.m_fY + b.m_fY), 0.5f * (a.m_fZ + b.m_fZ));
        for (int side = first; side < first + (count > 0 ? count : sides); ++side)
        {
            const float from = startAngle + step * static_cast<float>(side), to = from + step;
            AddFace({RingPoint(a, from), RingPoint(a, to), RingPoint(b, to), RingPoint(b, from)}, inside);
        }
    }
    // Open ends of a whole tube get a cap.
    if (count > 0)
        return;
    for (const Ring* end : {&rings.front(), &rings.back()})
    {
        if (end->m_fHalfY <= 0.0f || end->m_fHalfZ <= 0.0f)
            continue;
        // The neighbouring ring's centre tells which way the cap faces, so a whole tube needs at
        // least two rings.
        const Ring& other = end == &rings.front() ? rings[1] : rings[rings.size() - 2];
        std::vector<NiPoint3> cap;
        for (int side = 0; side < sides; ++side)
            cap.push_back(RingPoint(*end, startAngle + step * static_cast<float>(side)));
        const NiPoint3 inside(other.m_fX, other.m_fY, other.m_fZ);
        // A fan of triangles: faces of three corners keep AddFace's convex rule.
        const NiPoint3 middle(end->m_fX, end->m_fY, end->m_fZ);
        for (int side = 0; side < sides; ++side)
            AddFace({middle, cap[side], cap[(side + 1) % sides]}, inside);
    }
}

NiTriShape* PartMesh::MakeShape(const char* name) const
{
    // One box stores 24 vertices and 36 indices, passed on as 12 triangles. Both counts go out as
    // 16-bit values, which limits how many faces a part may hold.
    auto* shape = new NiTriShape(static_cast<std::uint16_t>(m_kPositions.size()), NewArray(m_kPositions),
                                 NewArray(m_kNormals), nullptr, NewArray(m_kUVs), 1, 0,
                                 static_cast<std::uint16_t>(m_kTriangles.size() / 3), NewArray(m_kTriangles));
    shape->SetName(name);
    return shape;
}
} // namespace scenegen
