/*
 * Checks the box tree over triangle meshes: how it splits, how its boxes meet over a time
 * interval, which contacts and picks it finds, and which trees collision data builds from shapes.
 * Tests with their own geometry fill a Mesh, call Build, and then search the tree or its root box.
 * The property tests compare a search with a plain loop over triangles or triangle pairs, on
 * meshes drawn from fixed seeds. Contact callbacks are plain functions, so reports and return
 * codes travel through globals that have to be set or cleared before the next search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "engine/collision/NiBoxTree.h"
#include "engine/collision/NiBoxTreeLeaf.h"
#include "engine/collision/NiCollision.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiCollisionReport.h"
#include "engine/collision/NiMovingTriangles.h"
#include "engine/collision/NiPicker.h"
#include "engine/collision/NiShapeIntersect.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"

namespace niboxtreetest
{
namespace
{
// The comma expression runs the registration during static initialisation, before gtest starts a
// test, and yields true so that there is a value to store.
[[maybe_unused]] const bool g_registered = (NiCollision::RegisterLibrary(), true);

// Cases of the property tests; lower it when the suite runs slow.
constexpr int kPropertyCases = 150;

// A mesh in world space (its owner keeps the identity placement) and its tree.
struct Mesh
{
    // The tree keeps pointers into this array, so it must not grow after Build. Moving a Mesh
    // hands over the same buffer, which is why Square can build first and return by value.
    std::vector<NiPoint3> vertices;
    std::vector<std::uint16_t> indices;
    std::unique_ptr<NiBoxTree> tree;

    // One vertex array serves as both vertex arguments, which fits the identity placement. A
    // second call replaces the tree, and a velocity set on the old one is lost with it.
    void Build(std::uint32_t leafLimit)
    {
        tree = std::make_unique<NiBoxTree>(static_cast<std::uint16_t>(indices.size() / 3), indices.data(),
                                           static_cast<std::uint16_t>(vertices.size()), vertices.data(),
                                           vertices.data(), leafLimit);
        // With an interval of 1, contact times read as fractions of the motion. The loop over
        // triangle pairs further down passes the same 1.0f to FindContact; the two have to agree.
        tree->m_fTimeStep = 1.0f;
        tree->m_uiStamp = 1;
    }
    std::uint16_t Triangles() const { return static_cast<std::uint16_t>(indices.size() / 3); }
    // Returns a reference because callers take its address for FindContact. In a Square, t = 1 and
    // i = 2 read indices[5], which is 3, so the corner is vertices[3].
    const NiPoint3& Corner(std::uint16_t t, int i) const { return vertices[indices[3 * t + i]]; }
};

// A square of edge 2 at height y, two triangles facing +y.
Mesh Square(float y, std::uint32_t leafLimit, float x = 0.0f)
{
    Mesh mesh;
    mesh.vertices = {NiPoint3(x - 1, y, -1), NiPoint3(x - 1, y, 1), NiPoint3(x + 1, y, 1), NiPoint3(x + 1, y, -1)};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.Build(leafLimit);
    return mesh;
}

// The first vertex of every leaf's triangle below the node.
void Leaves(const NiBoxTreeNode* node, std::set<const NiPoint3*>& out)
{
    if (!node)
        return;
    // The cast is valid only behind this test. The set merges leaves whose triangles begin with
    // the same vertex, so comparing or counting leaves needs triangles with different first
    // vertices.
    if (node->IsLeaf())
        out.insert(static_cast<const NiBoxTreeLeaf*>(node)->m_apkVertex[0]);
    Leaves(node->m_apkChild[0], out);
    Leaves(node->m_apkChild[1], out);
}

std::vector<NiCollisionReport> g_reports;
std::vector<NiAVObject*> g_callers;
// What RecordA returns to the search; 0 lets the search go on. The value outlives a test, so set
// it before a search that has callbacks.
int g_codeA = 0;
int g_codeB = 0;

int RecordA(NiCollisionReport& report)
{
    // Stores a copy, so the test can read the report after the search has ended.
    g_reports.push_back(report);
    return g_codeA;
}

int RecordB(NiCollisionReport& report)
{
    g_reports.push_back(report);
    return g_codeB;
}

// Two objects with collision data whose callbacks record the reports.
struct Objects
{
    NiRefPtr<NiNode> a = new NiNode;
    NiRefPtr<NiNode> b = new NiNode;
    Objects(bool callbacks)
    {
        // The constructor attaches the data to its node, which then holds a reference, so the raw
        // pointers need no delete here.
        auto* dataA = new NiCollisionData(a);
        auto* dataB = new NiCollisionData(b);
        if (callbacks)
        {
            dataA->SetCollisionCallback(&RecordA);
            dataB->SetCollisionCallback(&RecordB);
        }
        // Drops the reports of an earlier Objects. A second search with the same Objects has to
        // clear them by hand.
        g_reports.clear();
    }
    int Find(Mesh& first, Mesh& second, int levelA, int levelB, bool& collided)
    {
        // Reset here so that true from an earlier search cannot pass for a new contact. The nodes
        // are then passed twice, once as the objects and once as their owners.
        collided = false;
        return first.tree->FindCollisions(second.tree.get(), a, b, a, b, levelA, levelB, collided);
    }
};

NiPoint3 RandomPoint(std::mt19937& random, float range)
{
    // The order in which the three coordinates are drawn is left to the compiler, so a seed
    // repeats its points within one build but perhaps not across compilers.
    std::uniform_real_distribution<float> d(-range, range);
    return NiPoint3(d(random), d(random), d(random));
}

// Triangles with edges of at least 0.5 about random centres.
Mesh RandomMesh(std::mt19937& random, int triangles, float spread)
{
    Mesh mesh;
    // A rejected triangle adds no indices, so the loop runs until exactly the wanted number is
    // stored.
    while (static_cast<int>(mesh.indices.size()) < 3 * triangles)
    {
        const NiPoint3 center = RandomPoint(random, spread);
        const NiPoint3 corners[3] = {center + RandomPoint(random, 1.0f), center + RandomPoint(random, 1.0f),
                                     center + RandomPoint(random, 1.0f)};
        if ((corners[1] - corners[0]).Length() < 0.5f || (corners[2] - corners[1]).Length() < 0.5f ||
            (corners[0] - corners[2]).Length() < 0.5f)
            continue;
        for (const NiPoint3& c : corners)
        {
            // The index is taken before the vertex is added, so it names the new vertex. No two
            // triangles share a vertex, and damaging one vertex spoils one triangle.
            mesh.indices.push_back(static_cast<std::uint16_t>(mesh.vertices.size()));
            mesh.vertices.push_back(c);
        }
    }
    // The tree is still null here: callers may move or damage vertices first and must then call
    // Build.
    return mesh;
}
} // namespace

TEST(NiBoxTreeTest, BuildingSplitsBeyondTheLeafLimit)
{
    Mesh one;
    one.vertices = {NiPoint3::ZERO, NiPoint3::UNIT_X, NiPoint3::UNIT_Z};
    one.indices = {0, 1, 2};
    one.Build(1);
    ASSERT_NE(nullptr, one.tree->m_pkRoot);
    EXPECT_TRUE(one.tree->m_pkRoot->IsLeaf());

    // Limit 4: five triangles split, four do not.
    for (const int count : {4, 5})
    {
        Mesh strip;
        for (int i = 0; i < count; ++i)
        {
            // Every triangle gets three vertices of its own: for i = 3 the base is 9, and the
            // indices are 9, 10 and 11.
            const auto base = static_cast<std::uint16_t>(strip.vertices.size());
            const float x = 2.0f * static_cast<float>(i);
            strip.vertices.insert(strip.vertices.end(),
                                  {NiPoint3(x, 0, 0), NiPoint3(x + 1, 0, 0), NiPoint3(x, 0, 1)});
            strip.indices.insert(strip.indices.end(), {base, static_cast<std::uint16_t>(base + 1),
                                                       static_cast<std::uint16_t>(base + 2)});
        }
        strip.Build(4);
        const NiBoxTreeNode* root = strip.tree->m_pkRoot;
        // Not being a leaf does not imply having children: with four triangles the root keeps them
        // itself and both facts hold, which the next check tells apart.
        EXPECT_FALSE(root->IsLeaf());
        EXPECT_EQ(count == 5, root->m_apkChild[0] != nullptr) << count;
        // The box holds every vertex.
        const NiOrientedBox& box = root->m_kBox.m_kModel;
        // A vertex is inside when its offset from the centre, projected on each of the three axes,
        // is no longer than that extent. The slack of 1e-4 allows for rounding.
        for (const NiPoint3& v : strip.vertices)
            for (int a = 0; a < 3; ++a)
                EXPECT_LE(std::fabs((v - box.m_kCenter).Dot(box.m_akAxis[a])), box.m_afExtent[a] + 1e-4f);
    }

    // Four triangles with their centroids on every centre plane split by position:
    // the first two in front, the others behind. A bad index drops its triangle.
    Mesh centred;
    // The corners of each listed triangle sum to zero, for example (1,0,0) + (0,0,1) + (-1,0,-1),
    // so no plane through the centre can tell the centroids apart.
    centred.vertices = {NiPoint3(1, 0, 0),  NiPoint3(0, 0, 1),  NiPoint3(-1, 0, -1), NiPoint3(-1, 0, 0),
                        NiPoint3(0, 0, -1), NiPoint3(1, 0, 1),  NiPoint3(2, 0, 0),   NiPoint3(-1, 0, 2),
                        NiPoint3(-1, 0, -2), NiPoint3(-2, 0, 0), NiPoint3(1, 0, -2), NiPoint3(1, 0, 2)};
    // The third triple names vertex 99 of 12. The expected sets below therefore hold four
    // triangles, not five.
    centred.indices = {0, 1, 2, 3, 4, 5, 0, 1, 99, 6, 7, 8, 9, 10, 11};
    centred.Build(1);
    std::set<const NiPoint3*> front, back;
    // Limit 1 splits each half of two triangles once more, so the leaves have to be gathered
    // recursively from the children.
    Leaves(centred.tree->m_pkRoot->m_apkChild[0], front);
    Leaves(centred.tree->m_pkRoot->m_apkChild[1], back);
    const NiPoint3* v = centred.vertices.data();
    EXPECT_EQ((std::set<const NiPoint3*>{v + 0, v + 3}), front);
    EXPECT_EQ((std::set<const NiPoint3*>{v + 6, v + 9}), back);

    // Damaged vertices: the build, a pick and a contact search all end.
    std::mt19937 random(5);
    Mesh damaged = RandomMesh(random, 20, 2.0f);
    // Set before Build, since the build has to cope with them too. Vertex 4 belongs to triangle 1
    // and vertex 10 to triangle 3; the other 18 stay sound.
    damaged.vertices[4] = NiPoint3(NAN, 0.0f, NAN);
    damaged.vertices[10] = NiPoint3(INFINITY, 0.0f, 0.0f);
    damaged.Build(1);
    ASSERT_NE(nullptr, damaged.tree->m_pkRoot);
    NiRefPtr<NiNode> owner = new NiNode;
    NiPicker picker;
    NiBoxTreeNode::PickRequest request;
    request.m_kDirection = NiPoint3(0.0f, -1.0f, 0.0f);
    request.m_pkPicker = &picker;
    request.m_pkObject = owner;
    request.m_uiStamp = 1;
    damaged.tree->PickRay(request);
    bool collided = false;
    // The result is left unchecked, as reaching the end of the call is the test. The owner has no
    // collision data and so no callback.
    damaged.tree->FindCollisions(centred.tree.get(), owner, owner, owner, owner, -1, -1, collided);
}

TEST(NiBoxTreeTest, BoxesMeetingOverTheInterval)
{
    Mesh a = Square(0.0f, 8);
    Mesh b = Square(0.0f, 8);
    // The boxes are taken from trees because the moving tests depend on the velocity set on the
    // tree. They are references, so the changes below reach the trees' own boxes.
    NiBoxTreeBox& boxA = a.tree->m_pkRoot->m_kBox;
    NiBoxTreeBox& boxB = b.tree->m_pkRoot->m_kBox;
    // Give both unit cubes: A at the origin, B at x = 5 moving towards it.
    boxA.m_kWorld = NiOrientedBox();
    boxB.m_kWorld = NiOrientedBox();
    boxB.m_kWorld.m_kCenter = NiPoint3(5, 0, 0);
    // The facing sides lie at x = 1 and x = 4. A gap of 3 closed at speed 10 gives contact at 0.3,
    // on A's side at x = 1.
    b.tree->m_kVelocity = NiPoint3(-10, 0, 0);
    float time = -1.0f;
    NiPoint3 point;
    EXPECT_TRUE(boxA.TestMovingOverlap(boxB));
    ASSERT_TRUE(boxA.FindMovingContact(boxB, time, point));
    EXPECT_NEAR(0.3f, time, 1e-6f);
    EXPECT_NEAR(0.0f, (point - NiPoint3(1, 0, 0)).Length(), 1e-5f);

    // Moving away: apart on the same side at both ends, whatever happens between.
    b.tree->m_kVelocity = NiPoint3(10, 0, 0);
    // B goes from x = 5 to x = 15, so along x it stays beyond A throughout.
    EXPECT_FALSE(boxA.TestMovingOverlap(boxB));
    EXPECT_FALSE(boxA.FindMovingContact(boxB, time, point));
    // Overlapping at the start: time 0 at the midpoint of the centres.
    boxB.m_kWorld.m_kCenter = NiPoint3(1, 0, 0);
    ASSERT_TRUE(boxA.FindMovingContact(boxB, time, point));
    // The velocity still points away, but boxes that overlap at the start count as a contact
    // whatever the motion. The centres at x = 0 and x = 1 give the midpoint 0.5.
    EXPECT_EQ(0.0f, time);
    EXPECT_EQ(NiPoint3(0.5f, 0, 0), point);
    // Passing beside: the motion axes separate what the box axes cannot.
    boxB.m_kWorld.m_kCenter = NiPoint3(5, 5, 0);
    b.tree->m_kVelocity = NiPoint3(-10, 0, 0);
    EXPECT_FALSE(boxA.TestMovingOverlap(boxB));

    // Normals: a flat box's face, else the ellipsoid gradient.
    NiBoxTreeBox flat;
    flat.m_kWorld.m_afExtent[1] = 0.0f;
    // The gradient at (5,5,5) would be diagonal, so a result of exactly UNIT_Y shows that the flat
    // axis decides, not the point.
    EXPECT_EQ(NiPoint3::UNIT_Y, flat.GetNormalAt(NiPoint3(5, 5, 5)));
    NiBoxTreeBox cube;
    EXPECT_EQ(NiPoint3::UNIT_X, cube.GetNormalAt(NiPoint3(2, 0, 0)));

    // Rays: through, beside, behind, and from inside.
    EXPECT_TRUE(cube.RayHits(NiPoint3(0, 5, 0), NiPoint3(0, -1, 0)));
    EXPECT_FALSE(cube.RayHits(NiPoint3(3, 5, 0), NiPoint3(0, -1, 0)));
    // The line through the origin of this ray does cross the cube, but at negative distances,
    // which must not count.
    EXPECT_FALSE(cube.RayHits(NiPoint3(0, 5, 0), NiPoint3(0, 1, 0)));
    EXPECT_TRUE(cube.RayHits(NiPoint3::ZERO, NiPoint3(0, 1, 0)));
}

TEST(NiBoxTreeTest, ContactsReachTheCallbacksOfBothSides)
{
    // Two squares with no split: contacts at box level, at rest: time 0, centres' midpoint.
    Mesh a = Square(0.0f, 8);
    Mesh b = Square(0.0f, 8, 0.5f);
    struct Case
    {
        int codeA;
        int codeB;
        int result;
    };
    // The cases fix the rule for the result: A's code if it is not 0, else B's. So {2, 1} gives 2
    // and {0, 2} gives 2.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 2, 2}, Case{1, 1, 1}, Case{2, 1, 2}})
    {
        Objects objects(true);
        g_codeA = c.codeA;
        g_codeB = c.codeB;
        bool collided = false;
        EXPECT_EQ(c.result, objects.Find(a, b, -1, -1, collided)) << c.codeA << c.codeB;
        EXPECT_TRUE(collided);
        // Both callbacks run even when A's code already ends the search. A's report comes first,
        // which the indices below rely on.
        ASSERT_EQ(2u, g_reports.size());
        EXPECT_EQ(0.0f, g_reports[0].m_fTime);
        EXPECT_EQ(NiPoint3(0.25f, 0, 0), g_reports[0].m_kPoint);
        // A contact at box level has no triangle to name, so the vertex pointers are null.
        EXPECT_EQ(nullptr, g_reports[0].m_apkTriangleA[0]);
        EXPECT_EQ(objects.a, g_reports[0].m_pkObjectA);
        // B reads itself as A, with its own normal first.
        EXPECT_EQ(objects.b, g_reports[1].m_pkObjectA);
        EXPECT_EQ(objects.a, g_reports[1].m_pkObjectB);
        // The owners are not exchanged: OwnerA still names a in B's report, although ObjectA names
        // b there.
        EXPECT_EQ(objects.a, g_reports[1].m_pkOwnerA);
        EXPECT_EQ(g_reports[0].m_kNormalB, g_reports[1].m_kNormalA);
    }

    // Split into leaves, levels -1: triangle contacts; the first non-zero code ends the
    // search, codes of 0 let it visit every pair.
    Mesh leaves = Square(0.0f, 1);
    Mesh crossing;
    // This triangle cuts y = 0 from (0.5,0,-0.5) to (-0.5,0,0.5), across the diagonal the square's
    // two triangles share, so it touches both of them.
    crossing.vertices = {NiPoint3(0.5f, -1, -0.5f), NiPoint3(0.5f, 1, -0.5f), NiPoint3(-0.5f, 0, 0.5f)};
    crossing.indices = {0, 1, 2};
    crossing.Build(1);
    Objects objects(true);
    g_codeA = 1;
    g_codeB = 0;
    bool collided = false;
    EXPECT_EQ(1, objects.Find(leaves, crossing, -1, -1, collided));
    ASSERT_EQ(2u, g_reports.size());
    EXPECT_NE(nullptr, g_reports[0].m_apkTriangleA[0]);
    // Compared by address: reports point at the mesh's own vertices, so the mesh has to outlive
    // them.
    EXPECT_EQ(&crossing.vertices[0], g_reports[0].m_apkTriangleB[0]);
    EXPECT_EQ(0.0f, g_reports[0].m_fTime);
    EXPECT_NEAR(0.0f, g_reports[0].m_kPoint.y, 1e-6f);
    g_codeA = 0;
    // The same Objects is used again, so its constructor does not clear the reports of the first
    // search.
    g_reports.clear();
    EXPECT_EQ(0, objects.Find(leaves, crossing, -1, -1, collided));
    // Two touching pairs with two callbacks each make four reports, against two when the first
    // code ended the search.
    EXPECT_EQ(4u, g_reports.size());
    EXPECT_TRUE(collided);

    // No callbacks: collided, but nothing to report.
    Objects silent(false);
    // The return value alone cannot tell a contact from none, since 0 comes back in both cases;
    // collided tells them apart.
    EXPECT_EQ(0, silent.Find(leaves, crossing, -1, -1, collided));
    EXPECT_TRUE(collided);
    // Apart: nothing; a tree against itself: nothing.
    Mesh far = Square(10.0f, 1);
    EXPECT_EQ(0, silent.Find(leaves, far, -1, -1, collided));
    EXPECT_FALSE(collided);
    EXPECT_FALSE(leaves.tree->TestCollision(far.tree.get(), silent.a, silent.b, -1, -1));
    EXPECT_TRUE(leaves.tree->TestCollision(crossing.tree.get(), silent.a, silent.b, -1, -1));
    // The square's two triangles share an edge, so without a rule for a tree met with itself this
    // could count as a collision.
    EXPECT_FALSE(leaves.tree->TestCollision(leaves.tree.get(), silent.a, silent.a, -1, -1));
}

TEST(NiBoxTreeTest, PicksCollectEveryTriangleTheRayMeets)
{
    NiRefPtr<NiNode> owner = new NiNode;
    std::mt19937 random(2718);
    int hitRays = 0;
    for (int n = 0; n < kPropertyCases; ++n)
    {
        // Limit 1: every triangle has its own leaf, which is what picks reach.
        Mesh mesh = RandomMesh(random, 30, 3.0f);
        mesh.Build(1);
        const NiPoint3 origin = RandomPoint(random, 6.0f);
        // Aimed at a point near the middle of the mesh so that enough rays hit. The direction is
        // not of unit length, and it goes to both sides of the comparison unchanged.
        const NiPoint3 direction = RandomPoint(random, 2.0f) - origin;
        // A multiset counts hits at equal distances separately and makes their order irrelevant.
        // Comparing floats exactly needs the pick to compute distances just as RayTriangle does.
        std::multiset<float> expected;
        bool grazing = false;
        for (std::uint16_t t = 0; t < mesh.Triangles(); ++t)
        {
            NiPoint3 point;
            float at, u, v;
            if (NiShapeIntersect::RayTriangle(origin, direction, mesh.Corner(t, 0), mesh.Corner(t, 1),
                                              mesh.Corner(t, 2), true, point, at, u, v))
            {
                expected.insert(at);
                // A hit within 1e-4 of an edge can fall either way by rounding, so such a ray is
                // marked and the case is dropped.
                grazing = grazing || u < 1e-4f || v < 1e-4f || u + v > 1.0f - 1e-4f;
            }
        }
        if (grazing)
            continue;
        // A new picker for each case, so hits do not pile up from one ray to the next.
        NiPicker picker;
        NiBoxTreeNode::PickRequest request;
        request.m_kOrigin = origin;
        request.m_kDirection = direction;
        request.m_pkPicker = &picker;
        request.m_pkObject = owner;
        request.m_uiStamp = 1;
        mesh.tree->PickRay(request);
        std::multiset<float> found;
        for (std::uint32_t i = 0; i < picker.m_kHits.GetEndIndex(); ++i)
            found.insert(picker.m_kHits.GetAt(i)->m_fDistance);
        EXPECT_EQ(expected, found) << n;
        EXPECT_EQ(!expected.empty(), request.m_bHit) << n;
        hitRays += expected.empty() ? 0 : 1;
    }
    // Guards against a test that passes by missing everything: of 150 cases, at least 16 must hit
    // something.
    EXPECT_GT(hitRays, kPropertyCases / 10);
}

TEST(NiBoxTreeTest, TreeContactsMatchEveryTrianglePair)
{
    NiRefPtr<NiNode> a = new NiNode;
    NiRefPtr<NiNode> b = new NiNode;
    std::mt19937 random(31415);
    int contacts = 0;
    for (int n = 0; n < kPropertyCases; ++n)
    {
        Mesh first = RandomMesh(random, 12, 2.0f);
        Mesh second = RandomMesh(random, 12, 2.0f);
        // Moved before Build, so the boxes fit the final places. The centres of the second mesh
        // then lie at x from 2 to 6, those of the first from -2 to 2.
        for (NiPoint3& v : second.vertices)
            v += NiPoint3(4.0f, 0, 0);
        first.Build(1);
        second.Build(1);
        // The x speed lies between -5 and -3, which brings the second mesh towards the first
        // within the interval.
        const NiPoint3 velocity = RandomPoint(random, 1.0f) + NiPoint3(-4.0f, 0, 0);
        second.tree->m_kVelocity = velocity;
        bool expected = false;
        for (std::uint16_t s = 0; s < first.Triangles() && !expected; ++s)
            for (std::uint16_t t = 0; t < second.Triangles() && !expected; ++t)
            {
                // The addresses point into the mesh's vertex array, since Corner returns
                // references, and stay valid through the call.
                const NiPoint3* ta[3] = {&first.Corner(s, 0), &first.Corner(s, 1), &first.Corner(s, 2)};
                const NiPoint3* tb[3] = {&second.Corner(t, 0), &second.Corner(t, 1), &second.Corner(t, 2)};
                float time;
                NiPoint3 point;
                expected = NiMovingTriangles::FindContact(ta, NiPoint3::ZERO, tb, velocity, 1.0f, time, point);
            }
        bool collided = false;
        first.tree->FindCollisions(second.tree.get(), a, b, a, b, -1, -1, collided);
        // The code returned by the search is ignored, because without callbacks it is 0 even on a
        // contact.
        EXPECT_EQ(expected, collided) << n;
        contacts += expected ? 1 : 0;
    }
    EXPECT_GT(contacts, kPropertyCases / 10);
    // Together with the bound above, this demands that both outcomes occur; otherwise a search
    // with a constant answer could pass.
    EXPECT_LT(contacts, kPropertyCases);
}

TEST(NiBoxTreeTest, MovingTrianglesTouch)
{
    // An edge lying in the other triangle's plane crosses along its whole length at 0.
    const NiPoint3 flat[3] = {NiPoint3(-2, 0, -2), NiPoint3(-2, 0, 2), NiPoint3(2, 0, 0)};
    const NiPoint3 standing[3] = {NiPoint3(-1, 0, 0), NiPoint3(0, 0, 0), NiPoint3(0, 2, 0)};
    const NiPoint3* a[3] = {&standing[0], &standing[1], &standing[2]};
    const NiPoint3* b[3] = {&flat[0], &flat[1], &flat[2]};
    float time = -1.0f;
    NiPoint3 point;
    ASSERT_TRUE(NiMovingTriangles::FindContact(a, NiPoint3::ZERO, b, NiPoint3::ZERO, 1.0f, time, point));
    EXPECT_EQ(0.0f, time);
    // Dropping onto the flat one: the lowest corner touches when it reaches the plane.
    const NiPoint3 above[3] = {NiPoint3(0, 1, 0), NiPoint3(1, 2, 0), NiPoint3(0, 2, 1)};
    const NiPoint3* c[3] = {&above[0], &above[1], &above[2]};
    ASSERT_TRUE(NiMovingTriangles::FindContact(c, NiPoint3(0, -4, 0), b, NiPoint3::ZERO, 1.0f, time, point));
    EXPECT_NEAR(0.25f, time, 1e-6f);
    EXPECT_NEAR(0.0f, (point - NiPoint3::ZERO).Length(), 1e-5f);
    EXPECT_FALSE(NiMovingTriangles::FindContact(c, NiPoint3(0, 4, 0), b, NiPoint3::ZERO, 1.0f, time, point));
    // A triangle of no area touches nothing.
    const NiPoint3 line[3] = {NiPoint3(-1, -1, 0), NiPoint3(0, 0, 0), NiPoint3(1, 1, 0)};
    const NiPoint3* d[3] = {&line[0], &line[1], &line[2]};
    // The line passes through the origin, inside the flat triangle, so only its missing area keeps
    // it from touching.
    EXPECT_FALSE(NiMovingTriangles::FindContact(b, NiPoint3::ZERO, d, NiPoint3::ZERO, 1.0f, time, point));
}

TEST(NiBoxTreeTest, CollisionDataBuildsTreesOverItsGeometry)
{
    auto* positions = new NiPoint3[4]{NiPoint3(-1, 0, -1), NiPoint3(-1, 0, 1), NiPoint3(1, 0, 1), NiPoint3(1, 0, -1)};
    auto* list = new std::uint16_t[6]{0, 1, 2, 0, 2, 3};
    NiRefPtr<NiTriShape> shape = new NiTriShape(4, positions, nullptr, nullptr, nullptr, 0, 0, 2, list);
    shape->SetTranslate(NiPoint3(0, 3, 0));
    // The move has to reach the world transform before the tree is built: the vertex at y = 0 must
    // come out at y = 3 below.
    shape->Update(0.0f);
    NiRefPtr<NiCollisionData> data = new NiCollisionData(shape);
    data->CreateBoxTree(1);
    NiBoxTree* tree = data->GetBoxTree();
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ(NiPoint3(-1, 3, -1), data->GetWorldVertices()[0]);
    data->CreateBoxTree(1);
    // A second call keeps the existing tree, so pointers to it stay good.
    EXPECT_EQ(tree, data->GetBoxTree());

    // The tree's pick agrees with the picker's.
    NiPicker picker;
    picker.m_spTarget = shape;
    // At x = 0.5 and z = -0.25 the ray misses the diagonal x = z and meets one triangle. From y =
    // 10 down to y = 3 the distance is 7.
    ASSERT_TRUE(picker.PickAlongRay(NiPoint3(0.5f, 10, -0.25f), NiPoint3(0, -1, 0), false));
    NiPicker treePicker;
    NiBoxTreeNode::PickRequest request;
    request.m_kOrigin = NiPoint3(0.5f, 10, -0.25f);
    request.m_kDirection = NiPoint3(0, -1, 0);
    request.m_pkPicker = &treePicker;
    request.m_pkObject = shape;
    request.m_uiStamp = 1;
    tree->PickRay(request);
    ASSERT_TRUE(request.m_bHit);
    EXPECT_EQ(picker.m_kHits.GetAt(0)->m_kPoint, treePicker.m_kHits.GetAt(0)->m_kPoint);
    EXPECT_EQ(7.0f, treePicker.m_kHits.GetAt(0)->m_fDistance);

    // Strips leave out the joining triangles; an empty mesh gets no tree.
    auto* stripPositions = new NiPoint3[5]{NiPoint3(0, 0, 0), NiPoint3(1, 0, 0), NiPoint3(0, 0, 1),
                                           NiPoint3(1, 0, 1), NiPoint3(2, 0, 2)};
    auto* lengths = new std::uint16_t[1]{6};
    // Six entries give four triangles: 0 1 2, 1 2 2, 2 2 3 and 2 3 4. The middle two repeat vertex
    // 2 and have no area, which leaves two leaves.
    auto* strip = new std::uint16_t[6]{0, 1, 2, 2, 3, 4};
    NiRefPtr<NiTriStrips> strips = new NiTriStrips(
        new NiTriStripsData(5, stripPositions, nullptr, nullptr, nullptr, 0, 0, 4, 1, lengths, strip));
    NiRefPtr<NiCollisionData> stripData = new NiCollisionData(strips);
    stripData->CreateBoxTree(1);
    ASSERT_NE(nullptr, stripData->GetBoxTree());
    std::set<const NiPoint3*> leaves;
    Leaves(stripData->GetBoxTree()->m_pkRoot, leaves);
    EXPECT_EQ(2u, leaves.size());
    NiRefPtr<NiTriShape> empty = new NiTriShape(new NiTriShapeData);
    NiRefPtr<NiCollisionData> none = new NiCollisionData(empty);
    none->CreateBoxTree(1);
    EXPECT_EQ(nullptr, none->GetBoxTree());
}
} // namespace niboxtreetest
