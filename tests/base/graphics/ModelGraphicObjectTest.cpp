#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "GraphicDataTestSupport.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiLODNode.h"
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

NiLODNode* LodNode(const Ranges& ranges)
{
    auto* lod = new NiLODNode;
    lod->SetName("lod");
    auto* data = new NiRangeLODData;
    data->SetRangeCount(static_cast<uint32>(ranges.size()));
    for (uint32 i = 0; i < ranges.size(); ++i)
    {
        data->SetRange(i, ranges[i].first, ranges[i].second);
        lod->AttachChild(new NiTriShape(new NiTriShapeData));
    }
    lod->SetLODData(data);
    return lod;
}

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
    tree.Save("A/objects/airliner.nif", scenegen::BuildAirliner());
    NiRefPtr<NiNode> above = new NiNode;
    auto* texturing = new NiTexturingProperty;
    texturing->SetBaseMap(NiSourceTexture::Create(scenegen::kCheckerFileName));
    above->AddProperty(texturing);
    above->AttachChild(scenegen::MakeBox("Box", 1.0f, 1.0f, 1.0f, false));
    tree.Save("A/objects/above.nif", above);
    GRAPHICDATA()->m_CastFolders = {tree.Folder("A")};
    GRAPHICDATA()->m_TextureQuality.clear();
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
}

GraphicDataEntry* Loaded(const char16_t* name)
{
    EXPECT_TRUE(GRAPHICDATA()->LoadResource(u"objects", name, false));
    return GRAPHICDATA()->FindEntry(u"objects", name);
}
} // namespace

TEST(ModelGraphicObject, LevelsAreSpreadOverTheDistancesInNearOrder)
{
    // Distances: detail c, hide d, fourth b.
    const struct
    {
        const char* what;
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
        model.m_afDistances = {0, c.c, c.d, c.b, 0};
        NiRefPtr<NiLODNode> lod = LodNode(c.before);
        model.SpreadLodRanges(lod);
        EXPECT_EQ(RangesOf(lod), c.after);
    }
    // A node without range data is left alone.
    ModelGraphicObject model(u"objects", u"plain");
    NiRefPtr<NiLODNode> bare = new NiLODNode;
    model.SpreadLodRanges(bare);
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
    EXPECT_EQ(RangesOf(lod), (Ranges{{0, 10}, {10, 100}}));
    EXPECT_EQ(RangesOf(static_cast<NiLODNode*>(plain->GetRoot()->FindByName("lod"))), (Ranges{{0, 5}, {5, 50}}))
        << "the entry's scene keeps its ranges";
    // "Standard" without texture coordinates falls back to its untextured form.
    EXPECT_EQ(model.m_iShader, 12);
    EXPECT_EQ(model.m_uiChangeFlags, 0x30801u);

    // New distances are spread at the next update.
    model.m_afDistances = {0, 20, 50, 100, 0};
    model.m_uiChangeFlags |= GraphicObject::kChangeDistances;
    model.Update(0.0f, nullptr);
    EXPECT_EQ(RangesOf(lod), (Ranges{{0, 20}, {20, 100}}));
    EXPECT_EQ(model.m_uiChangeFlags & GraphicObject::kChangeDistances, 0u);

    // "Standard" needs texture coordinates and a base map on one shape.
    const struct
    {
        const char16_t* name;
        int32 shader;
    } cases[] = {{u"cube", 11}, {u"airliner", 12}, {u"above", 11}};
    for (const auto& c : cases)
    {
        ModelGraphicObject other(u"objects", c.name);
        ASSERT_TRUE(other.Build(Loaded(c.name), u""));
        EXPECT_EQ(other.m_iShader, c.shader) << ToNarrow(c.name).c_str();
        EXPECT_TRUE(other.m_kLodNodes.empty());
    }
    GRAPHICDATA()->Clear();
}

TEST(ModelGraphicObject, UpdatePlacesTheCloneAndShowsTheForcedLevel)
{
    CastTree tree;
    WriteModelTree(tree);
    ModelGraphicObject model(u"objects", u"plain");
    ASSERT_TRUE(model.Build(Loaded(u"plain"), u""));
    model.m_kPosition = NiPoint3(1, 2, 3);
    model.m_fScale = 4.0f;
    NiRefPtr<NiCamera> camera = new NiCamera;
    NiLODNode::SetForcedLODLevel(1);
    model.Update(0.0f, camera);
    NiLODNode::SetForcedLODLevel(-1);
    EXPECT_EQ(model.m_spRoot->GetWorldTranslate(), NiPoint3(1, 2, 3));
    EXPECT_EQ(model.m_spRoot->GetWorldScale(), 4.0f);
    EXPECT_EQ(model.m_iLodLevel, 1);
    EXPECT_EQ(static_cast<NiLODNode*>(model.m_kLodNodes[0])->GetIndex(), 1);
    EXPECT_EQ(model.m_uiChangeFlags & (GraphicObject::kChangePlacement | GraphicObject::kChangeTime), 0u);
    EXPECT_NE(model.m_uiChangeFlags & GraphicObject::kChangeUpdated, 0u);

    // A locked rotation is kept as it is.
    NiRotMatrix turned;
    turned.FromAnglesZYX(1.0f, 0, 0);
    model.m_kRotation = turned;
    model.m_bRotationIsMatrix = 1;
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
    model.m_uiChangeFlags = 0;
    model.SetFrontTranslation(NiPoint3(1, 0, 0));
    model.SetBackTranslation(NiPoint3());
    EXPECT_EQ(model.m_uiChangeFlags, 0u) << "unchanged ends change nothing";
    GRAPHICDATA()->Clear();
}
} // namespace modelgraphicobjecttest
