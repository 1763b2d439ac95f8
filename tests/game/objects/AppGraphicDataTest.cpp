#include <gtest/gtest.h>

#include "base/graphics/GraphicData.h"
#include "engine/main/Engine.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "game/objects/AppGraphicData.h"

namespace
{
class EngineEnvironment : public testing::Environment
{
public:
    void SetUp() override { EngineStartup(); }
    void TearDown() override { EngineShutdown(); }
};
[[maybe_unused]] testing::Environment* const g_engine = testing::AddGlobalTestEnvironment(new EngineEnvironment);

NiNode* Node(const char* name)
{
    auto* node = new NiNode;
    node->SetName(name);
    return node;
}

// An entry whose loaded scene is root.
NiRefPtr<GraphicDataEntry> LoadedEntry(NiNode* root, int32 kind)
{
    NiRefPtr<GraphicDataEntry> entry = new GraphicDataEntry(u"cast\\actors\\rider.kfm", kind, 0);
    entry->m_Stream = new NiSceneStream;
    entry->m_Stream->AddTopLevelObject(root);
    entry->m_LoadCount = 1;
    return entry;
}
} // namespace

TEST(AppGraphicData, TheGameHandlersReplaceTheDefaults)
{
    GraphicData* data = GRAPHICDATA();
    GraphicData::Handler* before = data->m_Handlers[GraphicDataEntry::KIND_KFM];
    APPGRAPHICDATA()->Initialize();
    EXPECT_NE(data->m_Handlers[GraphicDataEntry::KIND_KFM], before);
    NiRefPtr<NiNode> root = Node("base");
    NiNode* ride = Node("ride");
    root->AttachChild(ride);
    NiRefPtr<GraphicDataEntry> entry = LoadedEntry(root, GraphicDataEntry::KIND_KFM);
    (*data->m_Handlers[GraphicDataEntry::KIND_KFM])(entry);
    // The root itself is named "base".
    EXPECT_EQ(entry->m_RootMotionNode, "base");
    EXPECT_TRUE(ride->GetAppCulled());
    (*data->m_Handlers[GraphicDataEntry::KIND_NIF])(nullptr);
}

TEST(AppGraphicData, ActorsWithoutBaseMoveByRootAndLoseEveryRide)
{
    NiRefPtr<NiNode> root = Node("Root");
    NiNode* left = Node("left");
    NiNode* rideA = Node("ride");
    left->AttachChild(rideA);
    NiNode* right = Node("right");
    NiNode* rideB = Node("ride");
    right->AttachChild(rideB);
    root->AttachChild(left);
    root->AttachChild(right);
    NiRefPtr<GraphicDataEntry> entry = LoadedEntry(root, GraphicDataEntry::KIND_KFM);
    APPGRAPHICDATA()->OnActorLoaded(entry);
    EXPECT_EQ(entry->m_RootMotionNode, "Root");
    EXPECT_TRUE(rideA->GetAppCulled());
    EXPECT_TRUE(rideB->GetAppCulled());
    EXPECT_FALSE(left->GetAppCulled());
    // Without an actor no path is made.
    EXPECT_EQ(entry->GetRootMotionPath(404), nullptr);
    APPGRAPHICDATA()->OnActorLoaded(nullptr);
}

TEST(AppGraphicData, ModelsGetWhiteAmbientWhereTheyHaveMaterials)
{
    NiRefPtr<NiNode> root = Node("model");
    auto* shape = new NiTriShape(new NiTriShapeData);
    auto* material = new NiMaterialProperty;
    material->SetAmbientColor(NiColor(0.2f, 0.3f, 0.4f));
    shape->AddProperty(material);
    auto* bare = new NiTriShape(new NiTriShapeData);
    root->AttachChild(shape);
    root->AttachChild(bare);
    NiRefPtr<GraphicDataEntry> entry = LoadedEntry(root, GraphicDataEntry::KIND_NIF);
    APPGRAPHICDATA()->OnSceneLoaded(entry);
    EXPECT_EQ(material->GetAmbientColor(), NiColor(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(bare->GetProperty(NiProperty::MATERIAL), nullptr);
    NiRefPtr<GraphicDataEntry> empty = new GraphicDataEntry(u"cast\\m.nif", GraphicDataEntry::KIND_NIF, 0);
    APPGRAPHICDATA()->OnSceneLoaded(empty);
}
