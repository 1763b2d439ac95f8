/*
 * Checks what the game does with a graphic entry once its scene has loaded: actors get the name of
 * the node that moves them and have their ride nodes hidden, and plain models get white ambient
 * colour on their materials. It also makes and removes indication markers as game objects. Several
 * tests build their scene in memory through LoadedEntry; the one on root motion paths saves a
 * model and a clip to disk, because a path needs an actor. The graphic data objects are shared,
 * and no test puts back the handlers that the first one replaces.
 */
#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/GraphicData.h"
#include "engine/animation/NiAnimation.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKfmDocument.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/Engine.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "game/objects/AppGraphicData.h"
#include "support/TestSupport.h"
#include "tests/game/objects/RootMotionClip.h"

namespace
{
class EngineEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The library's classes join the engine's registry when the engine starts.
        NiAnimation::RegisterLibrary();
        EngineStartup();
    }
    void TearDown() override { EngineShutdown(); }
};
// Initialising this variable registers the environment before the tests run. googletest takes
// ownership of the object, so nothing deletes it here.
[[maybe_unused]] testing::Environment* const g_engine =
    testing::AddGlobalTestEnvironment(new EngineEnvironment);

NiNode* Node(const char* name)
{
    auto* node = new NiNode;
    node->SetName(name);
    return node;
}

// An entry whose loaded scene is root.
NiRefPtr<GraphicDataEntry> LoadedEntry(NiNode* root, int32 kind)
{
    // No file is read for this path: the stream is filled by hand, and with the load count at 1
    // the entry can go straight to the handlers.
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
    // No node is called "base", so the motion node becomes "Root". Two ride nodes in separate
    // branches show that the search goes on after its first hit, while their parents stay visible.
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

// A rider whose model root is "Root" (no "base"), with "ride" nodes in two branches, and a
// clip moving "Root" for the codes around the jump and the mount and seat transitions.
TEST(AppGraphicData, TheJumpAndTheFortyMountCodesMoveByRootOnAnActorWithoutBase)
{
    const std::string folder = testsupport::MakeTempFolder("rider");
    NiRefPtr<NiNode> model = Node("Root");
    for (const char* side : {"left", "right"})
    {
        NiNode* branch = Node(side);
        branch->AttachChild(Node("ride"));
        model->AttachChild(branch);
    }
    NiSceneStream modelFile;
    modelFile.AddTopLevelObject(model);
    ASSERT_TRUE(modelFile.Save((folder + "/rider.nif").c_str()));

    NiRefPtr<NiControllerSequence> clip = rootmotiontest::HoldingClip("mount", "Root", NiPoint3(0.0f, 1.0f, 0.0f), 1.0f);
    NiSceneStream clipFile;
    clipFile.AddTopLevelObject(clip);
    ASSERT_TRUE(clipFile.Save((folder + "/mount.kf").c_str()));

    // The document stays in memory and rider.kfm is never written; its path points to the folder
    // that holds the saved model and clip.
    NiRefPtr<NiKfmDocument> document = new NiKfmDocument;
    document->SetModel("rider.nif", "Root");
    // 403 and 405 surround 404, and 449 and 490 surround the range 450 to 489. With the 40 codes
    // added by the loop there are 48 sequences, all on the same clip, so the code alone decides
    // which of them gets a path.
    std::vector<int32> codes = {0, 110, 403, 404, 405, 449, 490, 699};
    for (int32 code = 450; code <= 489; ++code)
        codes.push_back(code);
    for (int32 code : codes)
        document->DefineSequence(code, ("code" + std::to_string(code)).c_str(), "mount.kf", 0);
    NiRefPtr<GraphicDataEntry> entry =
        new GraphicDataEntry(u"cast\\actors\\rider.kfm", GraphicDataEntry::KIND_KFM, 0);
    entry->m_ActorManager = NiCharacterAnimator::CreateFromDocument(document, (folder + "/rider.kfm").c_str(),
                                                                    false, false, nullptr);
    ASSERT_NE(entry->m_ActorManager, nullptr);

    APPGRAPHICDATA()->OnActorLoaded(entry);
    EXPECT_EQ(entry->m_RootMotionNode, "Root");
    int converted = 0;
    for (int32 code : codes)
    {
        const bool expected = code == 404 || (code >= 450 && code <= 489);
        EXPECT_EQ(entry->GetRootMotionPath(code) != nullptr, expected) << code;
        converted += entry->GetRootMotionPath(code) ? 1 : 0;
    }
    // Code 404 and the 40 codes from 450 to 489. The total would reveal a code missing from the
    // list, which the check per code cannot notice.
    EXPECT_EQ(converted, 41);
    // The nodes are looked up under the entry's own root and not in model, which was the source of
    // the saved file.
    NiAVObject* root = entry->GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->FindByName("left")->FindByName("ride")->GetAppCulled());
    EXPECT_TRUE(root->FindByName("right")->FindByName("ride")->GetAppCulled());
    EXPECT_FALSE(root->FindByName("right")->GetAppCulled());
}

TEST(AppGraphicData, ModelsGetWhiteAmbientWhereTheyHaveMaterials)
{
    NiRefPtr<NiNode> root = Node("model");
    auto* shape = new NiTriShape(new NiTriShapeData);
    auto* material = new NiMaterialProperty;
    // A colour other than white, so that the change shows.
    material->SetAmbientColor(NiColor(0.2f, 0.3f, 0.4f));
    shape->AddProperty(material);
    // A shape without a material has to stay without one: existing materials are whitened, none is
    // added.
    auto* bare = new NiTriShape(new NiTriShapeData);
    root->AttachChild(shape);
    root->AttachChild(bare);
    NiRefPtr<GraphicDataEntry> entry = LoadedEntry(root, GraphicDataEntry::KIND_NIF);
    APPGRAPHICDATA()->OnSceneLoaded(entry);
    EXPECT_EQ(material->GetAmbientColor(), NiColor(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(bare->GetProperty(NiProperty::MATERIAL), nullptr);
    // This entry is given no stream, and the handler has to cope with that.
    NiRefPtr<GraphicDataEntry> empty = new GraphicDataEntry(u"cast\\m.nif", GraphicDataEntry::KIND_NIF, 0);
    APPGRAPHICDATA()->OnSceneLoaded(empty);
}

TEST(AppGraphicData, IndicationMarkersAreMadeAndRemovedAsGameObjects)
{
    GameObjectPtr marker;
    APPGRAPHICDATA()->CreateIndicationObject(&marker, u"arrow", u"indicationobject", 40001, 0);
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->GetId(), 40001u);
    EXPECT_EQ(marker->GetName(), u"arrow");
    GameObjectPtr found;
    EXPECT_TRUE(GameObjectManager::GetInstance()->GetObject(40001, &found));
    APPGRAPHICDATA()->DestroyIndicationObject(40001);
    // The second call finds no object under the id and must have no effect.
    APPGRAPHICDATA()->DestroyIndicationObject(40001);
    EXPECT_FALSE(GameObjectManager::GetInstance()->GetObject(40001, &found));
}
