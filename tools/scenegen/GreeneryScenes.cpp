// The outdoor greenery: a tree and a bush, each a few flat-shaded tiers of one shape a look, so
// that a tree is two draws and a bush one. They stand on their origin and are faceted on
// purpose: a software renderer draws a hundred triangles of them as fast as a box.
#include <cmath>
#include <vector>

#include "engine/main/NiNode.h"
#include "tools/scenegen/PartMesh.h"
#include "tools/scenegen/SceneBuilders.h"

namespace scenegen
{
namespace
{
// A ring about the vertical axis through (x, y): its height and its half-widths along x and y.
struct Tier
{
    float m_fZ;
    float m_fHalfX;
    float m_fHalfY;
};

NiPoint3 TierPoint(float x, float y, const Tier& tier, float angle)
{
    return NiPoint3(x + tier.m_fHalfX * std::cos(angle), y + tier.m_fHalfY * std::sin(angle), tier.m_fZ);
}

// A closed mass about the vertical axis through (x, y) from tier to tier, the first and last of
// no width (its bottom and top points), its sides turned by startAngle so that stacked masses
// show their facets apart. Open ends (of some width) are left open: the trunk's foot stands in
// the ground and its top inside the crown.
void AddUpright(PartMesh& mesh, float x, float y, const std::vector<Tier>& tiers, int sides, float startAngle)
{
    const float step = 6.2831853f / static_cast<float>(sides);
    for (std::size_t t = 0; t + 1 < tiers.size(); ++t)
    {
        const Tier& a = tiers[t];
        const Tier& b = tiers[t + 1];
        const NiPoint3 inside(x, y, 0.5f * (a.m_fZ + b.m_fZ));
        const bool pointA = a.m_fHalfX <= 0.0f, pointB = b.m_fHalfX <= 0.0f;
        for (int side = 0; side < sides; ++side)
        {
            const float from = startAngle + step * static_cast<float>(side), to = from + step;
            // A point at either end makes the face a triangle, which AddFace keeps convex.
            if (pointA)
                mesh.AddFace({TierPoint(x, y, a, from), TierPoint(x, y, b, to), TierPoint(x, y, b, from)}, inside);
            else if (pointB)
                mesh.AddFace({TierPoint(x, y, a, from), TierPoint(x, y, a, to), TierPoint(x, y, b, from)}, inside);
            else
                mesh.AddFace({TierPoint(x, y, a, from), TierPoint(x, y, a, to), TierPoint(x, y, b, to),
                              TierPoint(x, y, b, from)},
                             inside);
        }
    }
}

// A lump of foliage from bottom to top about (x, y), widest a third of the way up.
void AddLump(PartMesh& mesh, float x, float y, float bottom, float top, float halfX, float halfY, int sides,
             float startAngle)
{
    const float h = top - bottom;
    AddUpright(mesh, x, y,
               {{bottom, 0.0f, 0.0f},
                {bottom + 0.08f * h, 0.7f * halfX, 0.7f * halfY},
                {bottom + 0.35f * h, halfX, halfY},
                {bottom + 0.75f * h, 0.72f * halfX, 0.72f * halfY},
                {top, 0.0f, 0.0f}},
               sides, startAngle);
}
} // namespace

NiRefPtr<NiNode> BuildTree()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Tree");
    const float half = 0.5f * kTreeEdges[0], height = kTreeEdges[2], crown = kTreeCrownBottom;
    PartMesh trunk, leaves;
    // The trunk tapers from the ground into the crown's middle.
    AddUpright(trunk, 0.0f, 0.0f,
               {{0.0f, kTreeTrunkRadius, kTreeTrunkRadius},
                {crown + 0.3f * (height - crown), 0.55f * kTreeTrunkRadius, 0.55f * kTreeTrunkRadius}},
               6, 0.0f);
    // Three tiers, each smaller and higher, overlapping and turned apart, the lowest the widest.
    const float span = height - crown;
    AddLump(leaves, 0.0f, 0.0f, crown, crown + 0.55f * span, half, half, 7, 0.0f);
    AddLump(leaves, 0.0f, 0.0f, crown + 0.3f * span, crown + 0.8f * span, 0.78f * half, 0.78f * half, 7, 0.45f);
    AddLump(leaves, 0.0f, 0.0f, crown + 0.58f * span, height, 0.5f * half, 0.5f * half, 7, 0.9f);
    AddRoomPart(root, trunk, "TreeTrunk", kTreeBark);
    AddRoomPart(root, leaves, "TreeCrown", kTreeLeaves);
    return root;
}

NiRefPtr<NiNode> BuildBush()
{
    NiRefPtr<NiNode> root = new NiNode;
    root->SetName("Bush");
    const float hx = 0.5f * kBushEdges[0], hy = 0.5f * kBushEdges[1], height = kBushEdges[2];
    PartMesh leaves;
    // A broad mass and a smaller one rising from its side, so that it reads as grown, not turned.
    AddLump(leaves, -0.2f * hx, 0.0f, 0.0f, 0.8f * height, 0.8f * hx, hy, 8, 0.0f);
    AddLump(leaves, 0.45f * hx, 0.1f * hy, 0.0f, height, 0.55f * hx, 0.7f * hy, 7, 0.4f);
    AddRoomPart(root, leaves, "BushLeaves", kBushLeaves);
    return root;
}
} // namespace scenegen
