/*
 * Builds a binary tree of oriented boxes over a triangle mesh and starts collision and ray queries
 * at its root. The constructor gathers the usable triangles, then works through ranges of one
 * shared index list: Fit gives a node its box, Split reorders the range into two parts, and each
 * part becomes a child node or, for a single triangle, a leaf. Ranges include both ends and
 * sibling ranges never overlap, so pending nodes can be handled in any order. Boxes are fitted to
 * the model vertices, while leaves point at the world vertices.
 */
#include "engine/collision/NiBoxTree.h"

#include <algorithm>
#include <vector>

#include "engine/collision/NiBoxTreeLeaf.h"
#include "engine/main/NiRotMatrix.h"

namespace
{
constexpr float kThird = 0.33333334f;

struct Triangle
{
    std::uint16_t index[3];
    float area;
    NiPoint3 centroid;
};

// Scratch of one build: the triangles and the list of their numbers the nodes split.
struct Build
{
    NiBoxTree* tree;
    const NiPoint3* model;
    const NiPoint3* world;
    std::vector<Triangle> triangles;
    std::vector<std::uint32_t> list;
    std::vector<std::uint32_t> scratch;
};

float Component(const NiPoint3& p, int i)
{
    return i == 0 ? p.x : (i == 1 ? p.y : p.z);
}

// Widens the ranges but does not start them: the caller must supply limits that already lie within
// the true range.
void ProjectRange(const NiOrientedBox& box, const NiPoint3& origin, const NiPoint3& point, float minimum[3],
                  float maximum[3])
{
    const NiPoint3 d = point - origin;
    for (int a = 0; a < 3; ++a)
    {
        const float p = box.m_akAxis[a].Dot(d);
        if (p < minimum[a])
            minimum[a] = p;
        if (p > maximum[a])
            maximum[a] = p;
    }
}

// origin must be the point the ranges were measured from. A range of -1 to 3 gives half-length 2
// and moves the centre 1 along that axis.
void CenterOnRange(NiOrientedBox& box, const NiPoint3& origin, const float minimum[3], const float maximum[3])
{
    box.m_kCenter = origin;
    for (int a = 0; a < 3; ++a)
    {
        box.m_afExtent[a] = (maximum[a] - minimum[a]) * 0.5f;
        box.m_kCenter += box.m_akAxis[a] * ((minimum[a] + maximum[a]) * 0.5f);
    }
}

NiBoxTreeLeaf* MakeLeaf(const Build& build, const Triangle& triangle)
{
    auto* leaf = new NiBoxTreeLeaf;
    const NiPoint3& v0 = build.model[triangle.index[0]];
    const NiPoint3& v1 = build.model[triangle.index[1]];
    const NiPoint3& v2 = build.model[triangle.index[2]];
    NiOrientedBox& box = leaf->m_kBox.m_kModel;
    box.m_akAxis[0] = v1 - v0;
    box.m_akAxis[0].Normalize();
    const NiPoint3 second = v2 - v0;
    // Removing the part along the first axis leaves a direction square to it, so the cross product
    // below completes the frame with the triangle's normal.
    box.m_akAxis[1] = second - box.m_akAxis[0] * second.Dot(box.m_akAxis[0]);
    box.m_akAxis[1].Normalize();
    box.m_akAxis[2] = box.m_akAxis[0].Cross(box.m_akAxis[1]);
    // Zero is a valid start because the ranges are measured from the centroid, which lies inside
    // the triangle.
    float minimum[3] = {0.0f, 0.0f, 0.0f};
    float maximum[3] = {0.0f, 0.0f, 0.0f};
    for (const NiPoint3* v : {&v0, &v1, &v2})
        ProjectRange(box, triangle.centroid, *v, minimum, maximum);
    CenterOnRange(box, triangle.centroid, minimum, maximum);
    leaf->m_kBox.m_kWorld = box;
    leaf->m_kBox.m_pkOwner = build.tree;
    // The leaf keeps pointers into the caller's world array, so that array must stay in place
    // while the leaf uses them.
    for (int i = 0; i < 3; ++i)
        leaf->m_apkVertex[i] = &build.world[triangle.index[i]];
    return leaf;
}

// The covariance box of the triangles start..end of the list.
void Fit(const Build& build, std::uint32_t start, std::uint32_t end, NiBoxTreeNode& node)
{
    float total = 0.0f;
    for (std::uint32_t n = start; n <= end; ++n)
        total += build.triangles[build.list[n]].area;
    // Triangles of no area (or damaged ones) count alike.
    const bool equal = !(total > 0.0f);
    // The end is inclusive: range 2 to 4 holds three triangles of weight 1, so total is 3.
    if (equal)
        total = static_cast<float>(end - start + 1);
    NiPoint3 mean;
    for (std::uint32_t n = start; n <= end; ++n)
    {
        const Triangle& t = build.triangles[build.list[n]];
        mean += t.centroid * (equal ? 1.0f : t.area);
    }
    mean = mean * (1.0f / total);
    float sums[3][3] = {};
    for (std::uint32_t n = start; n <= end; ++n)
    {
        const Triangle& t = build.triangles[build.list[n]];
        const float weight = equal ? 1.0f : t.area;
        // Each triangle is sampled at its corners and centroid. These four points average to the
        // centroid again, so the weighted mean above is also the mean of the samples, as the
        // covariance formula needs; the 4 in its divisor counts them.
        const NiPoint3* p[4] = {&build.model[t.index[0]], &build.model[t.index[1]], &build.model[t.index[2]],
                                &t.centroid};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
            {
                float s = 0.0f;
                for (const NiPoint3* q : p)
                    s += Component(*q, i) * Component(*q, j);
                sums[i][j] += weight * s;
            }
    }
    NiRotMatrix covariance;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            covariance.SetEntry(i, j, sums[i][j] / (4.0f * total) - Component(mean, i) * Component(mean, j));
    NiPoint3 eigenvalues;
    NiRotMatrix rotation;
    covariance.EigenSolveSymmetric(eigenvalues, rotation);

    NiOrientedBox& box = node.m_kBox.m_kModel;
    for (int a = 0; a < 3; ++a)
        box.m_akAxis[a] = rotation.GetRow(a);
    const Triangle& first = build.triangles[build.list[start]];
    float minimum[3], maximum[3];
    for (int a = 0; a < 3; ++a)
        minimum[a] = maximum[a] = box.m_akAxis[a].Dot(build.model[first.index[0]] - mean);
    for (std::uint32_t n = start; n <= end; ++n)
        for (const std::uint16_t index : build.triangles[build.list[n]].index)
            ProjectRange(box, mean, build.model[index], minimum, maximum);
    CenterOnRange(box, mean, minimum, maximum);
    node.m_kBox.m_kWorld = box;
    node.m_kBox.m_pkOwner = build.tree;
}

// Partitions start..end by the side of the box's centre plane the centroids lie on;
// returns the first index of the back part.
std::uint32_t Split(Build& build, std::uint32_t start, std::uint32_t end, const NiOrientedBox& box)
{
    const std::uint32_t middle = (start + end) / 2;
    // Axes are tried in order until one leaves triangles on both sides. The list is not touched
    // before that, so each try reads the same order.
    for (const NiPoint3& axis : box.m_akAxis)
    {
        // Front entries fill scratch upwards and back entries downwards, so they meet without a
        // gap. With 5, 6, 7, 8 in the list and 5 and 7 in front, scratch becomes 5, 7, 8, 6 and
        // front ends at 2.
        std::uint32_t front = start;
        std::uint32_t back = end;
        for (std::uint32_t n = start; n <= end; ++n)
        {
            const std::uint32_t t = build.list[n];
            const float d = (build.triangles[t].centroid - box.m_kCenter).Dot(axis);
            // On the plane (or not a number): by position in the range.
            const bool toFront = d > 0.0f || (!(d < 0.0f) && n <= middle);
            if (toFront)
                build.scratch[front++] = t;
            else
                build.scratch[back--] = t;
        }
        if (front > start && front <= end)
        {
            std::copy(build.scratch.begin() + start, build.scratch.begin() + end + 1, build.list.begin() + start);
            return front;
        }
    }
    // No axis separated them, so the range is halved as it stands; since start is below end, both
    // halves hold a triangle.
    return middle + 1;
}
} // namespace

NiBoxTree::NiBoxTree(std::uint16_t triangleCount, const std::uint16_t* indices, std::uint16_t vertexCount,
                     const NiPoint3* modelVertices, const NiPoint3* worldVertices, std::uint32_t leafLimit)
{
    Build build{this, modelVertices, worldVertices, {}, {}, {}};
    build.triangles.reserve(triangleCount);
    for (std::uint32_t k = 0; k < triangleCount; ++k)
    {
        Triangle t;
        for (int i = 0; i < 3; ++i)
            t.index[i] = indices[3 * k + i];
        // A triangle naming a vertex outside the array is dropped, so the tree may cover fewer
        // than triangleCount.
        if (t.index[0] >= vertexCount || t.index[1] >= vertexCount || t.index[2] >= vertexCount)
            continue;
        const NiPoint3& v0 = modelVertices[t.index[0]];
        const NiPoint3& v1 = modelVertices[t.index[1]];
        const NiPoint3& v2 = modelVertices[t.index[2]];
        t.area = (v1 - v0).Cross(v2 - v0).Length() * 0.5f;
        t.centroid = (v0 + v1 + v2) * kThird;
        build.triangles.push_back(t);
    }
    if (build.triangles.empty())
        return;
    if (build.triangles.size() == 1)
    {
        m_pkRoot = MakeLeaf(build, build.triangles[0]);
        return;
    }
    const auto count = static_cast<std::uint32_t>(build.triangles.size());
    build.list.resize(count);
    build.scratch.resize(count);
    for (std::uint32_t k = 0; k < count; ++k)
        build.list[k] = k;

    // Work list instead of recursion: a lopsided mesh may nest as deep as it has triangles.
    struct Work
    {
        NiBoxTreeNode* node;
        std::uint32_t start;
        std::uint32_t end;
    };
    m_pkRoot = new NiBoxTreeNode;
    std::vector<Work> work{{m_pkRoot, 0, count - 1}};
    while (!work.empty())
    {
        // Taken by value, because pop_back and the pushes below would invalidate a reference.
        const Work w = work.back();
        work.pop_back();
        Fit(build, w.start, w.end, *w.node);
        // With leafLimit 4, four triangles stop here (3 < 4) and five are split. A node that stops
        // has its box but is given no children.
        if (w.end - w.start < leafLimit)
            continue;
        const std::uint32_t back = Split(build, w.start, w.end, w.node->m_kBox.m_kModel);
        const std::uint32_t ranges[2][2] = {{w.start, back - 1}, {back, w.end}};
        for (int c = 0; c < 2; ++c)
        {
            // A lone triangle becomes a leaf at once, so work items always hold at least two,
            // which Split relies on.
            if (ranges[c][0] == ranges[c][1])
            {
                w.node->m_apkChild[c] = MakeLeaf(build, build.triangles[build.list[ranges[c][0]]]);
                continue;
            }
            auto* child = new NiBoxTreeNode;
            w.node->m_apkChild[c] = child;
            work.push_back({child, ranges[c][0], ranges[c][1]});
        }
    }
}

NiBoxTree::~NiBoxTree()
{
    delete m_pkRoot;
}

bool NiBoxTree::TestCollision(NiBoxTree* other, NiAVObject* ownerA, NiAVObject* ownerB, int levelA, int levelB)
{
    if (!other || other == this || !m_pkRoot)
        return false;
    NiBoxTreeNode::Pair pair;
    pair.m_pkOwnerA = ownerA;
    pair.m_pkOwnerB = ownerB;
    pair.m_uiStampA = m_uiStamp;
    pair.m_uiStampB = other->m_uiStamp;
    return m_pkRoot->TestCollision(other->m_pkRoot, pair, levelA, levelB);
}

int NiBoxTree::FindCollisions(NiBoxTree* other, NiAVObject* objectA, NiAVObject* objectB, NiAVObject* ownerA,
                              NiAVObject* ownerB, int levelA, int levelB, bool& collided)
{
    // Returning here leaves collided unwritten, so the caller must set it beforehand.
    if (!other || other == this || !m_pkRoot)
        return 0;
    NiBoxTreeNode::Pair pair;
    pair.m_pkObjectA = objectA;
    pair.m_pkObjectB = objectB;
    pair.m_pkOwnerA = ownerA;
    pair.m_pkOwnerB = ownerB;
    pair.m_uiStampA = m_uiStamp;
    pair.m_uiStampB = other->m_uiStamp;
    pair.m_pbCollided = &collided;
    return m_pkRoot->FindCollisions(other->m_pkRoot, pair, levelA, levelB);
}

void NiBoxTree::PickRay(NiBoxTreeNode::PickRequest& request)
{
    // The request is the only way back to the caller; without a root it stays unchanged.
    if (m_pkRoot)
        m_pkRoot->PickRay(request);
}
