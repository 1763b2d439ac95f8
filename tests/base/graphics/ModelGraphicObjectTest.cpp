/*
 * Exercises model objects drawn from loaded scenes: cloning, level-of-detail ranges, placement,
 * stretching, bending along splines, controller looping and shader choice with tangent frames.
 * Tests of the full route save small scenes into a CastTree, initialize the shared GRAPHICDATA()
 * manager from it, load an entry and hand that to Build; others assign m_spRoot, and where needed
 * m_spRest, by hand and skip the resource layer. A change is requested through a bit in
 * m_uiChangeFlags or a setter and takes effect at the next Update, after which the scene graph is
 * read back. The graphic data and spline managers outlive a single test, so tests that fill them
 * empty them at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "GraphicDataTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/graphics/SceneWalkers.h"
#include "base/utils/SplinePathManager.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/animation/NiAlphaController.h"
#include "engine/animation/NiTransformController.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "tools/scenegen/SceneBuilders.h"

namespace modelgraphicobjecttest
{
using graphicdatatest::CastTree;

namespace
{
using Ranges = std::vector<std::pair<float, float>>;

// Gives the node one empty triangle shape per range, so child i belongs to range i. The caller has
// to take the returned raw pointer into a NiRefPtr or attach it to a parent.
NiLODNode* LodNode(const Ranges& ranges)
{
    auto* lod = new NiLODNode;
    lod->SetName("lod");
    auto* data = new NiRangeLODData;
    // The count comes first because SetRange below addresses the entries by index.
    data->SetRangeCount(static_cast<uint32>(ranges.size()));
    for (uint32 i = 0; i < ranges.size(); ++i)
    {
        data->SetRange(i, ranges[i].first, ranges[i].second);
        lod->AttachChild(new NiTriShape(new NiTriShapeData));
    }
    lod->SetLODData(data);
    return lod;
}

// Returns the pairs in child order, not sorted by distance, which lets a test see which child
// received which range. The node must carry range data, since the cast pointer is used without a
// null check.
Ranges RangesOf(NiLODNode* lod)
{
    Ranges out;
    auto* data = static_cast<NiRangeLODData*>(lod->GetLODData());
    for (uint32 i = 0; i < data->GetRangeCount(); ++i)
        out.emplace_back(data->GetRange(i)->m_fNear, data->GetRange(i)->m_fFar);
    return out;
}

// The textured cube, and a model of untextured shapes under a two-level LOD node.
void WriteModelTree(const CastTree& tree)
{
    tree.Save("A/objects/cube.nif", scenegen::BuildTexturedCube());
    NiRefPtr<NiNode> plain = new NiNode;
    plain->AttachChild(LodNode({{0, 5}, {5, 50}}));
    tree.Save("A/objects/plain.nif", plain);
    // Texture coordinates without a base map; and a base map on the node above the shape.
    tree.Save("A/objects/terminal.nif", scenegen::BuildTerminal());
    // Here the shape has no base map of its own; the property sits on its parent. The shader test
    // expects this model to count as textured all the same, so the property has to be found on the
    // way down from the node.
    NiRefPtr<NiNode> above = new NiNode;
    auto* texturing = new NiTexturingProperty;
    texturing->SetBaseMap(NiSourceTexture::Create(scenegen::kCheckerFileName));
    above->AddProperty(texturing);
    above->AttachChild(scenegen::MakeBox("Box", 1.0f, 1.0f, 1.0f, false));
    tree.Save("A/objects/above.nif", above);
    GRAPHICDATA()->m_CastFolders = {tree.Folder("A")};
    GRAPHICDATA()->m_TextureQuality.clear();
    // An ASSERT leaves only the function it stands in, so a failure here is recorded but the
    // calling test carries on after WriteModelTree.
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
}

// Loads the resource, then looks its entry up. EXPECT is used because ASSERT cannot appear in a
// function that returns a value; after a failed load the caller still receives whatever FindEntry
// yields.
GraphicDataEntry* Loaded(const char16_t* name)
{
    EXPECT_TRUE(GRAPHICDATA()->LoadResource(u"objects", name, false));
    return GRAPHICDATA()->FindEntry(u"objects", name);
}
} // namespace

// Levels are ranked by their near distance and the new ranges written back to the same children.
// In "out of near order" child 1 starts at 0 and gets {0, 10}, child 2 gets {10, 50} and child 0
// gets {50, 100}. With four levels the stretch from 10 to 50 is split halfway, at 30. Distances
// out of order are limited by the next one: a hide of 500 becomes 100, a detail of 80 becomes 50,
// which leaves an empty range instead of an inverted one.
TEST(ModelGraphicObject, LevelsAreSpreadOverTheDistancesInNearOrder)
{
    // Distances: detail c, hide d, fourth b.
    const struct
    {
        const char* what;
        // With two levels d plays no part: the ranges meet at c and the last one ends at b, unless
        // its own far distance is larger. That is why 80 grows to 100 while 300 stays 300.
        float c, d, b;
        Ranges before, after;
    } cases[] = {
        {"two levels", 10, 50, 100, {{0, 20}, {20, 80}}, {{0, 10}, {10, 100}}},
        {"farthest level beyond b", 10, 50, 100, {{0, 20}, {20, 300}}, {{0, 10}, {10, 300}}},
        {"three levels", 10, 50, 100, {{0, 1}, {1, 2}, {2, 3}}, {{0, 10}, {10, 50}, {50, 100}}},
        {"four levels", 10, 50, 100, {{0, 1}, {1, 2}, {2, 3}, {3, 4}}, {{0, 10}, {10, 30}, {30, 50}, {50, 100}}},
        {"out of near order", 10, 50, 100, {{2, 3}, {0, 1}, {1, 2}}, {{50, 100}, {0, 10}, {10, 50}}},
        {"hide beyond the fourth", 10, 500, 100, {{0, 1}, {1, 2}, {2, 3}}, {{0, 10}, {10, 100}, {100, 100}}},
        {"detail beyond hide", 80, 50, 100, {{0, 1}, {1, 2}, {2, 3}}, {{0, 50}, {50, 50}, {50, 100}}},
        {"one level", 10, 50, 100, {{3, 4}}, {{0, 10}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ModelGraphicObject model(u"objects", u"plain");
        // The array order is detail, hide, fourth in slots 1 to 3; the outer slots stay 0 here.
        model.m_afDistances = {0, c.c, c.d, c.b, 0};
        NiRefPtr<NiLODNode> lod = LodNode(c.before);
        model.SpreadLodRanges(lod);
        EXPECT_EQ(RangesOf(lod), c.after);
    }
    // A node without range data is left alone.
    ModelGraphicObject model(u"objects", u"plain");
    NiRefPtr<NiLODNode> bare = new NiLODNode;
    model.SpreadLodRanges(bare);
    // Null is accepted as well. These two calls have no expectation of their own and pass by
    // returning.
    model.SpreadLodRanges(nullptr);
}

TEST(ModelGraphicObject, BuildClonesTheSceneSpreadsItsLevelsAndChoosesTheShader)
{
    CastTree tree;
    WriteModelTree(tree);
    GraphicDataEntry* plain = Loaded(u"plain");
    ModelGraphicObject model(u"objects", u"plain");
    model.m_afDistances = {0, 10, 50, 100, 0};
    ASSERT_TRUE(model.Build(plain, u""));
    ASSERT_NE(model.m_spRoot, nullptr);
    EXPECT_NE(model.m_spRoot.Get(), plain->GetRoot()) << "the object draws its own clone";
    ASSERT_EQ(model.m_kLodNodes.size(), 1u);
    auto* lod = static_cast<NiLODNode*>(model.m_kLodNodes[0]);
    // The file holds {0, 5} and {5, 50}. Two levels meet at the detail distance 10, and the last
    // far distance rises from 50 to 100.
    EXPECT_EQ(RangesOf(lod), (Ranges{{0, 10}, {10, 100}}));
    EXPECT_EQ(RangesOf(static_cast<NiLODNode*>(plain->GetRoot()->FindByName("lod"))), (Ranges{{0, 5}, {5, 50}}))
        << "the entry's scene keeps its ranges";
    // "Standard" without texture coordinates falls back to its untextured form.
    EXPECT_EQ(model.m_iShader, 12);
    // The whole mask is compared, so a change in which bits are pending after Build shows up here.
    EXPECT_EQ(model.m_uiChangeFlags, 0x30801u);

    // New distances are spread at the next update.
    model.m_afDistances = {0, 20, 50, 100, 0};
    // Writing the array directly raises no flag, so the test raises the bit itself. Update does
    // the spreading and then clears the bit.
    model.m_uiChangeFlags |= GraphicObject::kChangeDistances;
    model.Update(0.0f, nullptr);
    EXPECT_EQ(RangesOf(lod), (Ranges{{0, 20}, {20, 100}}));
    EXPECT_EQ(model.m_uiChangeFlags & GraphicObject::kChangeDistances, 0u);

    // "Standard" needs texture coordinates and a base map on one shape.
    const struct
    {
        const char16_t* name;
        // 11 is "Standard" and 12 its untextured form. The terminal has texture coordinates but no
        // base map and so falls back to 12; "above" gets its base map from the parent node and
        // keeps 11.
        int32 shader;
    } cases[] = {{u"cube", 11}, {u"terminal", 12}, {u"above", 11}};
    for (const auto& c : cases)
    {
        ModelGraphicObject other(u"objects", c.name);
        ASSERT_TRUE(other.Build(Loaded(c.name), u""));
        EXPECT_EQ(other.m_iShader, c.shader) << ToNarrow(c.name).c_str();
        EXPECT_TRUE(other.m_kLodNodes.empty());
    }
    // Entries live in the shared manager, so they are dropped before another test sets up folders
    // of its own.
    GRAPHICDATA()->Clear();
}

TEST(ModelGraphicObject, UpdatePlacesTheCloneAndShowsTheForcedLevel)
{
    CastTree tree;
    WriteModelTree(tree);
    ModelGraphicObject model(u"objects", u"plain");
    ASSERT_TRUE(model.Build(Loaded(u"plain"), u""));
    // Position and scale are assigned without raising a flag: the first Update after Build places
    // the model anyway.
    model.m_kPosition = NiPoint3(1, 2, 3);
    model.m_fScale = 4.0f;
    NiRefPtr<NiCamera> camera = new NiCamera;
    // The forced level is a static setting that applies to LOD nodes in general. It goes back to
    // -1 directly after the one Update that needs it, before any check, so that it cannot leak
    // into other tests.
    NiLODNode::SetForcedLODLevel(1);
    model.Update(0.0f, camera);
    NiLODNode::SetForcedLODLevel(-1);
    EXPECT_EQ(model.m_spRoot->GetWorldTranslate(), NiPoint3(1, 2, 3));
    EXPECT_EQ(model.m_spRoot->GetWorldScale(), 4.0f);
    EXPECT_EQ(model.m_iLodLevel, 1);
    EXPECT_EQ(static_cast<NiLODNode*>(model.m_kLodNodes[0])->GetIndex(), 1);
    // Update uses up the placement and time bits but leaves kChangeUpdated set.
    EXPECT_EQ(model.m_uiChangeFlags & (GraphicObject::kChangePlacement | GraphicObject::kChangeTime), 0u);
    EXPECT_NE(model.m_uiChangeFlags & GraphicObject::kChangeUpdated, 0u);

    // A locked rotation is kept as it is.
    NiRotMatrix turned;
    turned.FromAnglesZYX(1.0f, 0, 0);
    model.m_kRotation = turned;
    model.m_bRotationIsMatrix = 1;
    // These angles disagree with the matrix on purpose. If Update rebuilt the rotation from them,
    // the comparison with the matrix below would fail.
    model.m_kAngles = NiPoint3(0, 0, 2.0f);
    model.m_uiChangeFlags |= GraphicObject::kChangePlacement;
    model.Update(0.0f, nullptr);
    EXPECT_EQ(model.m_spRoot->GetRotate(), turned);
    GRAPHICDATA()->Clear();
}

TEST(ModelGraphicObject, NoSceneBuildsNothing)
{
    CastTree tree;
    WriteModelTree(tree);
    ModelGraphicObject model(u"objects", u"plain");
    EXPECT_FALSE(model.Build(nullptr, u""));
    // Found but not loaded: no scene root.
    EXPECT_FALSE(model.Build(GRAPHICDATA()->FindEntry(u"objects", u"plain"), u""));
    EXPECT_EQ(model.m_spRoot, nullptr);

    model.SetFrontTranslation(NiPoint3(1, 0, 0));
    EXPECT_EQ(model.m_uiChangeFlags, 0x801u);
    // Clearing the mask isolates the next two calls: the front end receives the value it already
    // has, the back end its default. Neither may raise a bit.
    model.m_uiChangeFlags = 0;
    model.SetFrontTranslation(NiPoint3(1, 0, 0));
    model.SetBackTranslation(NiPoint3());
    EXPECT_EQ(model.m_uiChangeFlags, 0u) << "unchanged ends change nothing";
    GRAPHICDATA()->Clear();
}
// A wall of three vertices (back, middle, front) with one texture set, as a node.
NiNode* Wall()
{
    // The sign of x decides which end a vertex follows when the wall is stretched: -2 goes with
    // the back, 4 with the front, and 0 stays where it is.
    auto* positions = new NiPoint3[3]{{-2, 1, 0}, {0, 1, 3}, {4, 2, 1}};
    auto* uv = new NiFloatPair[3]{{-1.0f, 0.25f}, {0.5f, 0.5f}, {2.0f, 0.75f}};
    auto* triangles = new uint16[3]{0, 1, 2};
    auto* node = new NiNode;
    node->AttachChild(new NiTriShape(3, positions, nullptr, nullptr, uv, 1, 0, 1, triangles));
    return node;
}

// Expects a node as root with a triangle shape as its first child. Fetch the data again after an
// Update instead of keeping the pointer, because data shared with another object is replaced by a
// private one when vertices move.
NiGeometryData* WallData(ModelGraphicObject& model)
{
    return static_cast<NiTriShape*>(static_cast<NiNode*>(model.m_spRoot.Get())->GetAt(0))->GetModelData();
}

// Each end vertex gets x = rest y * tan(rotation) plus or minus h, and z = rest z + end height -
// object height. For "sheared ends" the front vertex has y 2 and tan(0.5) = 0.546, so x = 1.093 +
// 3 = 4.093, and its u grows from 2 to 2 * 4.093 / 4 = 2.046.
TEST(ModelGraphicObject, StretchMovesTheEndsShearsThemAndFollowsWithTheTexture)
{
    const float pi = std::numbers::pi_v<float>;
    const struct
    {
        const char* what;
        float front, back;
        float frontShear, backShear;
    } cases[] = {
        {"no rotation", 0.0f, 0.0f, 0.0f, 0.0f},
        {"sheared ends", 0.5f, -0.3f, std::tan(0.5f), std::tan(-0.3f)},
        {"right angle at the front", pi / 2, 0.3f, 0.0f, std::tan(0.3f)},
        {"within 0.4 of a right angle", pi / 2 - 0.39f, -(pi / 2 + 0.39f), 0.0f, 0.0f},
        {"just outside 0.4", pi / 2 - 0.41f, 0.0f, std::tan(pi / 2 - 0.41f), 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ModelGraphicObject model(u"objects", u"wall");
        model.m_spRoot = Wall();
        // Stands in for the entry's unmoved scene: new vertices are computed from the rest shape
        // and written to the root's, so root and rest must not be the same wall here.
        model.m_spRest = Wall();
        model.m_uiFlags |= ModelGraphicObject::kFlagStretch;
        model.m_kPosition = NiPoint3(0, 0, 10);
        model.m_kDimension = NiPoint3(6, 1, 2);
        model.m_fScale = 2.0f;
        model.m_kFrontTranslation = NiPoint3(0, 0, 14);
        model.m_kBackTranslation = NiPoint3(0, 0, 7);
        model.m_fFrontRotation = c.front;
        model.m_fBackRotation = c.back;
        // One end's bit is enough: both ends are expected to move, and both rotation bits to be
        // clear afterwards.
        model.m_uiChangeFlags = GraphicObject::kChangeFrontRotation;
        model.Update(0.0f, nullptr);
        // The 2 in h = 6 / 2 is the object's scale, not a halving; the clone test below leaves the
        // scale alone and gets the full 6. The height differences are not divided by the scale.
        const NiGeometryData* data = WallData(model);
        const NiPoint3* v = data->GetVertices();
        const NiFloatPair* uv = data->GetUVSet(0);
        // h = 6 / 2; the back end at 7 - 10, the front end at 14 - 10, both over the rest z.
        EXPECT_NEAR(v[0].x, 1.0f * c.backShear - 3.0f, 1e-5f);
        EXPECT_NEAR(v[0].z, -3.0f + 0.0f, 1e-5f);
        EXPECT_NEAR(v[2].x, 2.0f * c.frontShear + 3.0f, 1e-5f);
        EXPECT_NEAR(v[2].z, 4.0f + 1.0f, 1e-5f);
        EXPECT_EQ(v[1], NiPoint3(0, 1, 3)) << "rest x 0 stays";
        // Texture u grows in proportion to x, which keeps the pattern's density along the wall. A
        // vertex at rest x 0 has no such ratio, so the middle one keeps its 0.5.
        EXPECT_NEAR(uv[0].u, -1.0f * v[0].x / -2.0f, 1e-5f);
        EXPECT_NEAR(uv[2].u, 2.0f * v[2].x / 4.0f, 1e-5f);
        EXPECT_EQ(uv[1].u, 0.5f);
        EXPECT_EQ(model.m_uiChangeFlags & (GraphicObject::kChangeFrontRotation | GraphicObject::kChangeBackRotation),
                  0u);
    }
}

TEST(ModelGraphicObject, TexturePhaseAndBendFollowTheVariationAndTheSpline)
{
    // The phase by variation: 0, then 256 pixels twice, over a 512-pixel texture.
    const struct
    {
        float variation;
        float offset;
    } phases[] = {{0.1f, 0.0f}, {0.3f, 0.5f}, {0.9f, 0.5f}};
    for (const auto& p : phases)
    {
        ModelGraphicObject model(u"objects", u"wall");
        model.m_spRoot = Wall();
        model.m_spRest = Wall();
        model.m_uiFlags |= ModelGraphicObject::kFlagStretch;
        // The variation picks one of three phase slots; slot 0 is left at its default and gives no
        // shift. A slot counts pixels, and dividing by the texture height turns it into v: 256 /
        // 512 = 0.5.
        model.m_afPhaseOffsets[1] = model.m_afPhaseOffsets[2] = 256.0f;
        model.m_fTextureHeight = 512.0f;
        model.m_fVariation = p.variation;
        model.m_uiChangeFlags = ModelGraphicObject::kChangeTiltPhase;
        model.Update(0.0f, nullptr);
        // The phase is added to the rest v and not wrapped: 0.75 becomes 1.25.
        EXPECT_FLOAT_EQ(WallData(model)->GetUVSet(0)[2].v, 0.75f + p.offset) << p.variation;
    }

    // Without a spline of its key the model keeps its shape; with one, each vertex goes to
    // the curve at its first texture coordinate.
    ModelGraphicObject model(u"objects", u"wall");
    model.m_spRoot = Wall();
    model.m_spRest = Wall();
    model.m_uiFlags |= ModelGraphicObject::kFlagBend;
    model.m_uiSplineKey = 31;
    model.m_uiChangeFlags = GraphicObject::kChangePlacement;
    model.Update(0.0f, nullptr);
    EXPECT_EQ(WallData(model)->GetVertices()[2], NiPoint3(4, 2, 1));
    SPLINEPATHMANAGER()->AddPath(31, {{0, 0, 0, 0}, {10, 0, 0, 0}}, NiPlacement());
    model.m_uiChangeFlags = GraphicObject::kChangePlacement;
    model.Update(0.0f, nullptr);
    NiPoint3 expected;
    // The middle vertex has u 0.5, hence the curve point at 0.5. This path runs straight along x,
    // so the vertex's rest offsets of 1 in y and 3 in z are added to that point unturned.
    SPLINEPATHMANAGER()->GetPath(31)->GetWorldPoint(0.5f, expected);
    const NiPoint3 middle = WallData(model)->GetVertices()[1];
    EXPECT_NEAR(middle.x, expected.x, 1e-4f);
    EXPECT_NEAR(middle.y, expected.y + 1.0f, 1e-4f);
    EXPECT_NEAR(middle.z, expected.z + 3.0f, 1e-4f);
    // Removes key 31 from the shared manager so later tests do not find it.
    SPLINEPATHMANAGER()->Destroy();
}

// Two objects whose shapes share one data, each stretched between ends of its own: the data
// is shared with the entry when the stretch comes after both were built, and with the first
// object when the second draws a clone of the first's root. Each keeps its own shape and the
// entry's rest shape stays as loaded.
TEST(ModelGraphicObject, ClonesSharingShapeDataKeepTheirOwnShapes)
{
    CastTree tree;
    NiRefPtr<NiNode> wall = Wall();
    tree.Save("A/objects/wall.nif", wall);
    GRAPHICDATA()->m_CastFolders = {tree.Folder("A")};
    GRAPHICDATA()->m_TextureQuality.clear();
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    GraphicDataEntry* entry = Loaded(u"wall");
    ASSERT_NE(entry, nullptr);
    // Points into the entry's own scene and is watched for unwanted writes; it is not to be used
    // after the entry is cleared.
    const NiGeometryData* rest =
        static_cast<NiTriShape*>(static_cast<NiNode*>(entry->GetRoot())->GetAt(0))->GetModelData();
    // The front vertex (rest 4, 2, 1) goes to the front end's height over the object's.
    const auto stretch = [](ModelGraphicObject& model, float front) {
        model.m_uiFlags |= ModelGraphicObject::kFlagStretch;
        model.m_kPosition = NiPoint3(0, 0, 10);
        model.m_kDimension = NiPoint3(6, 1, 2);
        model.m_kFrontTranslation = NiPoint3(0, 0, front);
        model.m_kBackTranslation = NiPoint3(0, 0, 7);
        model.m_uiChangeFlags = GraphicObject::kChangeFrontRotation;
        model.Update(0.0f, nullptr);
    };
    const struct
    {
        const char* what;
        bool secondClonesFirst;
    } cases[] = {{"stretched after both were built", false}, {"the second draws the first's clone", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ModelGraphicObject first(u"objects", u"wall");
        ModelGraphicObject second(u"objects", u"wall");
        // In this case the object is known to stretch before Build runs. In the other case the
        // flag first appears in the stretch helper, when both clones already exist, so separating
        // the data has to work at update time as well.
        if (c.secondClonesFirst)
            first.m_uiFlags |= ModelGraphicObject::kFlagStretch;
        ASSERT_TRUE(first.Build(entry, u""));
        if (c.secondClonesFirst)
        {
            second.m_spRoot = static_cast<NiAVObject*>(first.m_spRoot->Clone());
            // The second object skips Build, so it is given the entry's scene as its rest shape,
            // the same one the first is measured from.
            second.m_spRest = entry->GetRoot();
        }
        else
            ASSERT_TRUE(second.Build(entry, u""));
        // Checks the starting condition: if the clones already had data of their own, the
        // expectations below would hold without proving anything.
        ASSERT_EQ(WallData(first), WallData(second)) << "the fixture shares the data";
        stretch(first, 14.0f);
        stretch(second, 20.0f);
        // z is the front height less the object's 10 plus the rest z of 1: 14 gives 5 and 20 gives
        // 11. Both are read after both stretches, so a write into common data would make the first
        // show 11 too.
        EXPECT_EQ(WallData(first)->GetVertices()[2], NiPoint3(6, 2, 5));
        EXPECT_EQ(WallData(second)->GetVertices()[2], NiPoint3(6, 2, 11));
        EXPECT_EQ(rest->GetVertices()[2], NiPoint3(4, 2, 1));
        // Stretching would have turned this u into 2 * 6 / 4 = 3.
        EXPECT_EQ(rest->GetUVSet(0)[2].u, 2.0f);
    }
    GRAPHICDATA()->Clear();
}

// Two lines made from one model entry, each bent along its own spline in the world from a
// place and heading of its own (as the world map places them): every pair of side vertices
// straddles its spline's point by the ribbon's width, the entry's rest shape stays flat, and
// a new spline under a key bends that line again with nothing else changed.
TEST(ModelGraphicObject, LinesFromOneEntryBendAlongTheirOwnSplinesInTheWorld)
{
    CastTree tree;
    tree.Save("A/objects/pathline.nif", scenegen::BuildPathLine());
    GRAPHICDATA()->m_CastFolders = {tree.Folder("A")};
    GRAPHICDATA()->m_TextureQuality.clear();
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    GraphicDataEntry* entry = Loaded(u"pathline");
    ASSERT_NE(entry, nullptr);
    const auto shapeOf = [](NiAVObject* root) { return static_cast<NiGeometry*>(static_cast<NiNode*>(root)->GetAt(0)); };
    const NiGeometryData* rest = shapeOf(entry->GetRoot())->GetModelData();

    const struct
    {
        uint32 key;
        NiPoint3 start, end;
        float heading;
    } lines[] = {{51, {600, 700, 0}, {300, 800, 0}, 2.82f}, {52, {300, 800, 0}, {650, 900, 0}, -0.28f}};
    std::vector<std::unique_ptr<ModelGraphicObject>> models;
    for (const auto& line : lines)
    {
        const NiPoint3 middle = (line.start + line.end) * 0.5f;
        // The middle control point is pushed 10 along x and raised to 40, so the path is neither
        // straight nor flat. For the first line it lies at (460, 750, 40) while the object stands
        // at (450, 750, 0).
        SPLINEPATHMANAGER()->AddPath(line.key,
                                     {{line.start.x, line.start.y, 0, -1}, {middle.x + 10, middle.y, 40, -1},
                                      {line.end.x, line.end.y, 0, -1}},
                                     NiPlacement());
        auto model = std::make_unique<ModelGraphicObject>(u"objects", u"pathline");
        model->m_uiFlags |= ModelGraphicObject::kFlagBend;
        model->m_uiSplineKey = line.key;
        ASSERT_TRUE(model->Build(entry, u""));
        model->SetPosition(middle, false);
        model->SetAngles(NiPoint3(0, 0, line.heading));
        model->Update(0.0f, nullptr);
        models.push_back(std::move(model));
    }
    // Compares in world space: each vertex goes through the shape's world placement before it is
    // held against the spline. The object's position and heading therefore have to cancel out of
    // the result, whatever they are.
    const auto expectOnSpline = [&](ModelGraphicObject& model, uint32 key) {
        NiGeometry* shape = shapeOf(model.m_spRoot);
        const NiGeometryData* data = shape->GetModelData();
        ASSERT_NE(data, rest) << "the line moves vertices of its own";
        SplinePath* spline = SPLINEPATHMANAGER()->GetPath(key);
        // Vertices come in pairs, one on each side of the ribbon, and i + 1 keeps the second of a
        // pair inside the array.
        for (uint16 i = 0; i + 1 < data->GetVertexCount(); i += 2)
        {
            const NiPoint3 a = shape->GetWorldPlacement().Apply(data->GetVertices()[i]);
            const NiPoint3 b = shape->GetWorldPlacement().Apply(data->GetVertices()[i + 1]);
            NiPoint3 want;
            // The place along the curve comes from the rest data's u, which the bend leaves as
            // loaded.
            spline->GetWorldPoint(rest->GetUVSet(0)[i].u, want);
            const NiPoint3 centre = (a + b) * 0.5f;
            EXPECT_NEAR((centre - want).Length(), 0.0f, 1e-2f) << "key " << key << " vertex " << i;
            // The width of 3 must survive the bend, so the sides may turn with the curve but not
            // spread or pinch.
            EXPECT_NEAR((a - b).Length(), 3.0f, 1e-3f) << "key " << key << " vertex " << i;
        }
        // Seen from afar the bound holds the arc's top.
        NiPoint3 top;
        // The bound has to follow the moved vertices. One kept from the flat rest shape could miss
        // the raised middle, and the line could be culled while still in view.
        spline->GetWorldPoint(0.5f, top);
        const NiBoundSphere& bound = model.m_spRoot->GetWorldBound();
        EXPECT_LE((top - bound.m_kCenter).Length(), bound.m_fRadius + 1e-3f) << "key " << key;
    };
    // Runs only after both models were updated, so that a second bend overwriting the first line's
    // vertices would be noticed.
    for (std::size_t i = 0; i < models.size(); ++i)
        expectOnSpline(*models[i], lines[i].key);
    for (uint16 i = 0; i < rest->GetVertexCount(); ++i)
        EXPECT_EQ(rest->GetVertices()[i].z, 0.0f) << "the rest shape stays flat, vertex " << i;
    // The spline stays where it was registered: airplanes are placed along it too.
    EXPECT_EQ(SPLINEPATHMANAGER()->GetPath(52)->GetPlacement().m_kTranslate, NiPoint3(0, 0, 0));

    SPLINEPATHMANAGER()->AddPath(51, {{100, 100, 0, -1}, {200, 100, 20, -1}, {300, 100, 0, -1}}, NiPlacement());
    // With no bit set, Update has to notice by itself that key 51 now stands for another curve.
    // The model also stays at its old place, far from the new curve, so its vertices must make up
    // the whole distance.
    models[0]->m_uiChangeFlags = 0;
    models[0]->Update(0.0f, nullptr);
    expectOnSpline(*models[0], 51);
    SPLINEPATHMANAGER()->Destroy();
    GRAPHICDATA()->Clear();
}

// The looping flag switches every controller below the root, its properties' too, between
// cycling and stopping at the ends, once per change.
TEST(ModelGraphicObject, LoopingSetsTheCycleOfEveryControllerBelowTheRoot)
{
    ModelGraphicObject model(u"objects", u"wall");
    NiNode* wall = Wall();
    model.m_spRoot = wall;
    NiAVObject* shape = wall->GetAt(0);
    auto* moves = new NiTransformController;
    moves->SetTarget(shape);
    auto* material = new NiMaterialProperty;
    shape->AddProperty(material);
    auto* fades = new NiAlphaController;
    fades->SetTarget(material);
    auto* turns = new NiTransformController;
    turns->SetTarget(wall);

    const struct
    {
        // Looping is switched on again at the end to show that the change works in both
        // directions.
        bool looping;
        int cycle;
    } cases[] = {{true, NiTimeController::LOOP}, {false, NiTimeController::CLAMP}, {true, NiTimeController::LOOP}};
    for (const auto& c : cases)
    {
        model.SetLooping(c.looping);
        model.Update(0.0f, nullptr);
        for (NiTimeController* controller : {static_cast<NiTimeController*>(moves), static_cast<NiTimeController*>(fades),
                                             static_cast<NiTimeController*>(turns)})
            EXPECT_EQ(controller->GetCycleType(), c.cycle) << c.looping;
        EXPECT_EQ(model.m_uiChangeFlags & GraphicObject::kChangeLooping, 0u);
    }
    // Without a change the controllers keep what they were given.
    moves->SetCycleType(NiTimeController::REVERSE);
    model.Update(0.0f, nullptr);
    EXPECT_EQ(moves->GetCycleType(), NiTimeController::REVERSE);
}

// A quad across x and y facing up, its texture's u along +x (or, mirrored, along -x) and v
// along +y.
NiTriShape* FacingUp(bool mirrored, bool withNormals)
{
    auto* positions = new NiPoint3[4]{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0}};
    auto* normals = withNormals ? new NiPoint3[4]{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}} : nullptr;
    // Mirroring swaps the two u values: the vertices at x = 0 get 1 and those at x = 2 get 0, so u
    // falls as x grows.
    const float u0 = mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
    auto* uv = new NiFloatPair[4]{{u0, 0}, {u1, 0}, {u0, 1}, {u1, 1}};
    // Both triangles run counterclockwise seen from +z, in agreement with the upward normals.
    auto* triangles = new uint16[6]{0, 1, 2, 2, 1, 3};
    return new NiTriShape(4, positions, normals, nullptr, uv, 1, 0, 2, triangles);
}

TEST(ModelGraphicObject, NormalMappedShadersGetTangentFramesBuilt)
{
    // The frame follows the texture: tangent along u, binormal along v, both square to the normal.
    const struct
    {
        const char* what;
        bool mirrored;
        // In the mirrored case only the tangent flips. Tangent cross binormal then points against
        // the normal, so the binormal cannot be had from a cross product of fixed sign; it has to
        // come from the texture coordinates.
        NiPoint3 tangent, binormal;
    } frames[] = {{"plain", false, {1, 0, 0}, {0, 1, 0}}, {"mirrored in u", true, {-1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : frames)
    {
        SCOPED_TRACE(f.what);
        NiRefPtr<NiNode> node = new NiNode;
        NiTriShape* shape = FacingUp(f.mirrored, true);
        node->AttachChild(shape);
        // The return value counts the shapes that received frames in this call, which is why the
        // repeated call below gives 0.
        EXPECT_EQ(BuildTangentFrames(node), 1u);
        const NiGeometryData* data = shape->GetModelData();
        // Must stop the test on failure: without frames the array holds just the four normals, and
        // the reads at 4 + k and 8 + k would run past its end.
        ASSERT_NE(data->GetNormalBinormalTangentMethod(), 0);
        const NiPoint3* n = data->GetNormals();
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ(n[k], NiPoint3(0, 0, 1));
            // The normals array is laid out in blocks of the vertex count: normals at 0 to 3,
            // binormals at 4 to 7, tangents at 8 to 11.
            EXPECT_NEAR((n[4 + k] - f.binormal).Length(), 0.0f, 1e-5f);
            EXPECT_NEAR((n[8 + k] - f.tangent).Length(), 0.0f, 1e-5f);
        }
        EXPECT_EQ(BuildTangentFrames(node), 0u) << "a frame is built once";
    }
    // Without normals there is nothing to square the frame to.
    NiRefPtr<NiTriShape> bare = FacingUp(false, false);
    // The function also accepts a lone shape as root, not just a node.
    EXPECT_EQ(BuildTangentFrames(bare), 0u);
    EXPECT_EQ(bare->GetModelData()->GetNormalBinormalTangentMethod(), 0);

    // Built with a normal map the cube takes "StandardNBT" and the frames it reads; without,
    // "Standard" and none.
    CastTree tree;
    WriteModelTree(tree);
    const struct
    {
        const char16_t* hint;
        int32 shader;
        bool tangents;
    } cases[] = {{u"", 11, false}, {u"cube_n", 22, true}};
    for (const auto& c : cases)
    {
        ModelGraphicObject model(u"objects", u"cube");
        ASSERT_TRUE(model.Build(Loaded(u"cube"), c.hint));
        EXPECT_EQ(model.m_iShader, c.shader);
        EXPECT_EQ(AllGeometryHasTangents(model.m_spRoot), c.tangents) << c.shader;
        // Clones can share shape data with their entry, so the manager is cleared and set up again
        // to let the next case load a fresh cube, free of frames built in this one.
        GRAPHICDATA()->Clear();
        WriteModelTree(tree);
    }
    GRAPHICDATA()->Clear();
}
} // namespace modelgraphicobjecttest
