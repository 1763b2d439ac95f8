/*
 * Turns a bounding volume into scene geometry. Create makes the parent node first, then picks a
 * builder by the volume's type: a half-space has its own builder, a union is walked recursively,
 * and the remaining kinds go through SolidShape, whose null result makes Create release the node
 * and return null. The builders allocate vertex and index arrays, fill them completely and hand
 * them to MakeShape. The look is set once on the parent node, so the shapes themselves carry only
 * positions and triangles.
 */
#include "engine/collision/NiDrawableBV.h"

#include <cmath>

#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiWireframeProperty.h"

namespace
{
// Drawn shapes sit a little outside the volume so the wireframe stays visible.
constexpr float kGrow = 1.05f;

NiTriShape* MakeShape(std::uint16_t vertexCount, NiPoint3* vertices, std::uint16_t triangles,
                      std::uint16_t* indices)
{
    // The builders allocate both arrays with new[] and neither use nor free them after this call.
    // The null arguments leave the shape with positions and indices only.
    return new NiTriShape(vertexCount, vertices, nullptr, nullptr, nullptr, 0, 0, triangles, indices);
}

// A unit vector roughly across v (the same rule for capsules and half-spaces).
NiPoint3 Across(const NiPoint3& v)
{
    // Swaps two components and flips one sign, so the length of v is kept and a unit v cannot
    // become zero. For v = (0, 0, 1) the second form applies and gives (0, 1, 0).
    NiPoint3 q = std::fabs(v.x) >= std::fabs(v.y) && std::fabs(v.x) >= std::fabs(v.z) ? NiPoint3(-v.y, v.x, v.z)
                                                                                       : NiPoint3(v.x, v.z, -v.y);
    q.Normalize();
    return q;
}

// The shape of a sphere, box or capsule; null for other kinds.
NiTriShape* SolidShape(const NiBoundingVolume& volume, float scale)
{
    // The type value decides the cast, so each case must name exactly the class it casts to.
    // Half-spaces and unions fall to the default; Create handles both before it gets here, while
    // AddUnion relies on the null to skip a half-space.
    switch (volume.Type())
    {
    case NiBoundingVolume::SPHERE_BV:
    {
        const NiBoundSphere& sphere = static_cast<const NiSphereBV&>(volume).GetSphere();
        return NiDrawableBV::CreateSphere(sphere.m_kCenter, sphere.m_fRadius, scale);
    }
    case NiBoundingVolume::BOX_BV:
        return NiDrawableBV::CreateBox(static_cast<const NiBoxBV&>(volume).GetBox(), scale);
    case NiBoundingVolume::CAPSULE_BV:
        return NiDrawableBV::CreateCapsule(static_cast<const NiCapsuleBV&>(volume).GetCapsule(), scale);
    default:
        return nullptr;
    }
}
} // namespace

NiNode* NiDrawableBV::Create(const NiBoundingVolume* volume, const NiColor& color, float scale,
                             const NiPlacement* placement)
{
    if (!volume)
        return nullptr;
    // The node and its collision data exist before the kind of volume is known, so a failure
    // further down has to release them.
    auto* node = new NiNode(0);
    auto* collision = new NiCollisionData(node);
    collision->SetCollisionMode(NiCollisionData::NOTEST);
    collision->SetPropagationMode(NiCollisionData::PROPAGATE_NEVER);

    if (volume->Type() == NiBoundingVolume::HALFSPACE_BV)
    {
        node->AttachChild(CreateHalfSpace(*static_cast<const NiHalfSpaceBV*>(volume), scale, placement), true);
    }
    else if (volume->Type() == NiBoundingVolume::UNION_BV)
    {
        // A union in which nothing can be drawn still returns a node, with properties but no
        // shapes under it.
        AddUnion(*static_cast<const NiUnionBV*>(volume), node, scale);
    }
    else if (NiTriShape* shape = SolidShape(*volume, scale))
    {
        node->AttachChild(shape, true);
    }
    else
    {
        // Takes the node, and with it the collision data, down.
        NiRefPtr<NiNode> drop(node);
        return nullptr;
    }

    // The three properties sit on the top node and reach the shapes below by property inheritance,
    // including those in nested union nodes, which get none of their own.
    auto* wireframe = new NiWireframeProperty;
    wireframe->SetWireframe(true);
    node->AddProperty(wireframe);
    auto* vertexColor = new NiVertexColorProperty;
    vertexColor->SetFlags(0);
    // Vertex colours are ignored and only the emissive term counts, so the shapes need neither
    // colours nor normals and the material's emittance alone gives the colour.
    vertexColor->SetSourceMode(NiVertexColorProperty::SOURCE_IGNORE);
    vertexColor->SetLightingMode(NiVertexColorProperty::LIGHTING_E);
    node->AddProperty(vertexColor);
    auto* material = new NiMaterialProperty;
    // The setter moves the revision on.
    material->SetEmittance(color);
    node->AddProperty(material);
    return node;
}

NiTriShape* NiDrawableBV::CreateSphere(const NiPoint3& center, float radius, float scale)
{
    // The golden ratio: with it the twelve points below are the corners of a regular icosahedron,
    // each edge 2 long before normalising.
    const float phi = (std::sqrt(5.0f) + 1.0f) * 0.5f;
    NiPoint3 base[12] = {
        {phi, 1.0f, 0.0f},  {-phi, 1.0f, 0.0f},  {phi, -1.0f, 0.0f},  {-phi, -1.0f, 0.0f},
        {1.0f, 0.0f, phi},  {1.0f, 0.0f, -phi},  {-1.0f, 0.0f, phi},  {-1.0f, 0.0f, -phi},
        {0.0f, phi, 1.0f},  {0.0f, -phi, 1.0f},  {0.0f, phi, -1.0f},  {0.0f, -phi, -1.0f},
    };
    // Counter-clockwise seen from outside.
    static constexpr std::uint16_t kFaces[20][3] = {
        {0, 8, 4},  {0, 5, 10}, {2, 4, 9},  {2, 11, 5}, {1, 6, 8},  {1, 10, 7}, {3, 9, 6},
        {3, 7, 11}, {0, 10, 8}, {1, 8, 10}, {2, 9, 11}, {3, 11, 9}, {4, 2, 0},  {5, 0, 2},
        {6, 1, 3},  {7, 3, 1},  {8, 6, 4},  {9, 4, 6},  {10, 5, 7}, {11, 7, 5},
    };
    // Twelve corners plus three edge midpoints for each of 20 faces give 12 + 60 = 72 vertices.
    // Midpoints are not shared between neighbouring faces, which keeps the indexing simple. Each
    // face splits into four, hence 80 triangles.
    auto* vertices = new NiPoint3[72];
    auto* indices = new std::uint16_t[80 * 3];
    for (int i = 0; i < 12; ++i)
    {
        base[i].Normalize();
        vertices[i] = base[i];
    }
    std::uint16_t* out = indices;
    for (int j = 0; j < 20; ++j)
    {
        const std::uint16_t a = kFaces[j][0];
        const std::uint16_t b = kFaces[j][1];
        const std::uint16_t c = kFaces[j][2];
        // First of this face's three midpoints: face 0 starts at 12, face 1 at 15, and face 19 at
        // 69, so its last midpoint is 71, the end of the array.
        const auto m = static_cast<std::uint16_t>(12 + 3 * j);
        // The sum need not be halved, because normalising moves the midpoint out to the unit
        // sphere anyway.
        vertices[m] = vertices[a] + vertices[b];
        vertices[m + 1] = vertices[b] + vertices[c];
        vertices[m + 2] = vertices[a] + vertices[c];
        for (int k = 0; k < 3; ++k)
            vertices[m + k].Normalize();
        // Three corner triangles and the middle one, each in the winding of the parent face, so
        // they all still face outward.
        const std::uint16_t split[4][3] = {{a, m, static_cast<std::uint16_t>(m + 2)},
                                           {b, static_cast<std::uint16_t>(m + 1), m},
                                           {c, static_cast<std::uint16_t>(m + 2), static_cast<std::uint16_t>(m + 1)},
                                           {m, static_cast<std::uint16_t>(m + 1), static_cast<std::uint16_t>(m + 2)}};
        for (const auto& triangle : split)
            for (const std::uint16_t index : triangle)
                *out++ = index;
    }
    // Scaling comes last because the midpoints are normalised about the origin and need unit
    // corners. Radius 2 at scale 1 is drawn at 2.1.
    const float k = kGrow * scale * radius;
    for (int i = 0; i < 72; ++i)
        vertices[i] = center + vertices[i] * k;
    return MakeShape(72, vertices, 80, indices);
}

NiTriShape* NiDrawableBV::CreateBox(const NiOrientedBox& box, float scale)
{
    // Half-edges of the box: each unit axis times its scaled extent. A corner is the centre plus
    // or minus all three.
    const NiPoint3 a0 = box.m_akAxis[0] * (scale * box.m_afExtent[0]);
    const NiPoint3 a1 = box.m_akAxis[1] * (scale * box.m_afExtent[1]);
    const NiPoint3 a2 = box.m_akAxis[2] * (scale * box.m_afExtent[2]);
    static constexpr float kSigns[8][3] = {{1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1},
                                           {1, -1, 1},  {1, 1, 1},  {-1, 1, 1},  {-1, -1, 1}};
    auto* vertices = new NiPoint3[8];
    for (int i = 0; i < 8; ++i)
        vertices[i] = box.m_kCenter + a0 * kSigns[i][0] + a1 * kSigns[i][1] + a2 * kSigns[i][2];
    // Two triangles per face. Corners 0 to 3 lie on the negative side of the third axis and 4 to 7
    // directly opposite, so the order of kSigns and these indices must change together.
    auto* indices = new std::uint16_t[36]{3, 2, 1, 3, 1, 0, 0, 1, 5, 0, 5, 4, 4, 5, 6, 4, 6, 7,
                                          7, 6, 2, 7, 2, 3, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
    return MakeShape(8, vertices, 12, indices);
}

NiTriShape* NiDrawableBV::CreateCapsule(const NiCapsuleShape& capsule, float scale)
{
    const float k = kGrow * scale;
    const float d = k * capsule.m_fRadius;
    const NiPoint3& origin = capsule.m_kAxis.m_kOrigin;
    const NiPoint3& direction = capsule.m_kAxis.m_kDirection;
    // A zero axis has no direction to normalise, so the ends coincide and a sphere is drawn
    // instead.
    if (direction == NiPoint3::ZERO)
        return CreateSphere(origin, d, scale);

    NiPoint3 u = direction;
    u.Normalize();
    const NiPoint3 p0 = origin - (direction + u * d) * (k - 1.0f);
    const NiPoint3 p1 = origin + direction * k;
    const NiPoint3 q = Across(u);
    const NiPoint3 across = q * d;
    // Together with across this spans the ring circle. The order of the cross product makes the
    // rings run counter-clockwise seen from the p1 end, which the triangle winding below depends
    // on.
    const NiPoint3 other = q.Cross(u) * d;
    const float invRoot2 = 1.0f / std::sqrt(2.0f);

    // Four rings of 16 and two poles: 0 to 15 is the cap ring beyond p0, 16 to 31 the ring at p0,
    // 32 to 47 the ring at p1, 48 to 63 the cap ring beyond p1, then 64 and 65.
    auto* vertices = new NiPoint3[66];
    for (int j = 0; j < 16; ++j)
    {
        const float t = static_cast<float>(j) * 3.14159265f / 8.0f;
        const NiPoint3 r = other * std::cos(t) + across * std::sin(t);
        // The cap rings sit at 45 degrees on the rounded ends: d / sqrt(2) along the axis and the
        // same outward, which is again a distance of d from the end point.
        vertices[j] = p0 - u * (d * invRoot2) + r * invRoot2;
        vertices[16 + j] = p0 + r;
        vertices[32 + j] = p1 + r;
        vertices[48 + j] = p1 + u * (d * invRoot2) + r * invRoot2;
    }
    vertices[64] = p0 - u * d;
    vertices[65] = p1 + u * d;

    auto* indices = new std::uint16_t[128 * 3];
    std::uint16_t* out = indices;
    for (std::uint16_t j = 0; j < 16; ++j)
    {
        // Wraps the last column to the first: j = 15 pairs with 0, closing the tube without
        // duplicate vertices.
        const auto n = static_cast<std::uint16_t>((j + 1) % 16);
        // Each column gives two triangles for each of three bands and one at each pole, so 16 * 8
        // = 128. The p0 pole lists n before j, since that end is seen from the opposite side.
        const std::uint16_t triangles[8][3] = {
            {j, n, static_cast<std::uint16_t>(16 + n)},
            {j, static_cast<std::uint16_t>(16 + n), static_cast<std::uint16_t>(16 + j)},
            {static_cast<std::uint16_t>(16 + j), static_cast<std::uint16_t>(16 + n), static_cast<std::uint16_t>(32 + n)},
            {static_cast<std::uint16_t>(16 + j), static_cast<std::uint16_t>(32 + n), static_cast<std::uint16_t>(32 + j)},
            {static_cast<std::uint16_t>(32 + j), static_cast<std::uint16_t>(32 + n), static_cast<std::uint16_t>(48 + n)},
            {static_cast<std::uint16_t>(32 + j), static_cast<std::uint16_t>(48 + n), static_cast<std::uint16_t>(48 + j)},
            {n, j, 64},
            {static_cast<std::uint16_t>(48 + j), static_cast<std::uint16_t>(48 + n), 65},
        };
        for (const auto& triangle : triangles)
            for (const std::uint16_t index : triangle)
                *out++ = index;
    }
    return MakeShape(66, vertices, 128, indices);
}

NiTriShape* NiDrawableBV::CreateHalfSpace(const NiHalfSpaceBV& halfSpace, float scale, const NiPlacement* placement)
{
    // No placement: the square is drawn at unit size rather than failing.
    const float size = placement ? placement->m_fScale : 1.0f;
    const NiPoint3& n = halfSpace.GetPlane().m_kNormal;
    const NiPoint3& c = halfSpace.GetCenter();
    const NiPoint3 q = Across(n);
    const NiPoint3 p = q * size;
    const NiPoint3 w = q.Cross(n) * size;
    // The marker on the square rises along the normal, towards the solid side, by half the
    // square's size.
    const NiPoint3 up = n * (0.5f * size);
    // Zero at scale 1. A larger scale moves the square back against the normal, while the marker's
    // tip stays at up.
    const NiPoint3 offset = up * (1.0f - scale);

    auto* vertices = new NiPoint3[12];
    vertices[0] = c + w + p + offset;
    vertices[1] = c + w - p + offset;
    vertices[2] = c - w - p + offset;
    vertices[3] = c - w + p + offset;
    // Corners of a small square, a twentieth of the large one. Entries 0 and 2 are opposite each
    // other, as are 1 and 3.
    const NiPoint3 arrow[4] = {(w + p) * 0.05f, (w - p) * 0.05f, (w + p) * -0.05f, (p - w) * 0.05f};
    for (int i = 0; i < 4; ++i)
    {
        vertices[4 + i] = c + arrow[i] + offset;
        vertices[8 + i] = c + arrow[i] + up;
    }
    // The first two triangles are the square. The other four form two upright rectangles through
    // the opposite corners, crossing on the normal so the marker shows from any side.
    auto* indices = new std::uint16_t[18]{0, 3, 1, 3, 2, 1, 8, 10, 4, 10, 6, 4, 9, 11, 5, 11, 7, 5};
    return MakeShape(12, vertices, 6, indices);
}

void NiDrawableBV::AddUnion(const NiUnionBV& join, NiNode* node, float scale)
{
    for (std::uint32_t i = 0; i < join.GetSize(); ++i)
    {
        // A union may have empty slots; they are skipped.
        const NiBoundingVolume* child = join.GetBoundingVolume(i);
        if (!child)
            continue;
        if (child->Type() == NiBoundingVolume::UNION_BV)
        {
            // A nested union keeps its own level in the graph, so the drawn tree mirrors the
            // nesting of the volumes.
            auto* inner = new NiNode(0);
            AddUnion(*static_cast<const NiUnionBV*>(child), inner, scale);
            node->AttachChild(inner, true);
        }
        else if (NiTriShape* shape = SolidShape(*child, scale))
        {
            node->AttachChild(shape, true);
        }
    }
}
