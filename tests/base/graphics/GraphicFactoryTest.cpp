/*
 * Checks how the graphics system turns cast entries and game objects into graphic objects. The
 * fixture writes a small cast tree, lets GRAPHICDATA() index it and gives each test its own
 * GraphicSystemImpl. CreateGraphicObject() and SetUpGraphicObject() hand back an object that the
 * test must release, while CreateSceneObject(), or AddObject() followed by PerformAddRemove(),
 * puts one into the scene, where it is found by id. The registry and the object manager are shared
 * by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "GraphicDataTestSupport.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/ModelGraphicObject.h"
#include "base/graphics/TextureQuadObject.h"
#include "base/utils/StringConversion.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTexture.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

// Member order matters here: members are destroyed in reverse, so the graphics in m_made would go
// before the system whose pools they return to, and the folder tree goes last.
class GraphicFactoryTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // The files have to be on disk before Initialize() indexes the folder. A test that writes
        // more of them afterwards has to call Initialize() again.
        m_tree.Write("A/pics/sign.tga", graphicdatatest::GreyTga(8, 8));
        m_tree.Save("A/objects/cube.nif", scenegen::BuildTexturedCube());
        m_tree.Save("A/special/dummy.nif", scenegen::BuildTexturedCube());
        // One letter is enough for the registry to list these two by name and extension. Neither
        // holds real data, and a later test relies on the car failing to load.
        for (const char* file : {"A/objects/car.kfm", "A/objects/walk.kf"})
            m_tree.Write(file, "x");
        // The temporary folder replaces the whole list, so resources from other cast folders
        // cannot answer a lookup.
        GRAPHICDATA()->m_CastFolders = {m_tree.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        // The graphics go first because their deleter calls into the system through a raw pointer.
        // Resetting m_system earlier would leave that pointer dangling.
        m_made.clear();
        m_system.reset();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GRAPHICDATA()->Clear();
        ObjectTest::TearDown();
    }

    // Makes a game object marked as graphic but adds it to neither the object manager nor the
    // scene. Tests that put several objects into one scene pass their own ids, since lookups go by
    // id; id 0 stands for an object without one.
    GameObjectPtr Make(const char16_t* name, const char16_t* folder, uint32 id = 9)
    {
        GameObjectPtr object(GameObject::New(name, folder, false));
        object->SetId(id);
        object->AddVariable<bool>("graphic", true);
        return object;
    }

    // The set-up of a fresh object, given back to its pool at the end of the test.
    GraphicObject* SetUp(GameObjectPtr object)
    {
        GraphicObject* graphic = m_system->SetUpGraphicObject(object);
        // A null result may be stored as well, since unique_ptr does not call its deleter for
        // null.
        m_made.emplace_back(graphic, Releaser{m_system.get()});
        return graphic;
    }

    // Deleter that gives an object back to the pool of its system instead of deleting it, which
    // would free memory the pool owns.
    struct Releaser
    {
        GraphicSystemImpl* system;
        void operator()(GraphicObject* object) const { system->ReleaseGraphicObject(object); }
    };
    graphicdatatest::CastTree m_tree;
    std::unique_ptr<GraphicSystemImpl> m_system = std::make_unique<GraphicSystemImpl>();
    STDvector<std::unique_ptr<GraphicObject, Releaser>> m_made;
};

TEST_F(GraphicFactoryTest, EachKindGetsItsClassFromItsPool)
{
    // The last two rows both give no object, for different reasons: "walk" is in the registry but
    // its kind has no class, while "missing" is not in the registry at all.
    const struct
    {
        const char16_t* folder;
        const char16_t* name;
        int32 kind; // 0: no object
        bool (*isClass)(GraphicObject*);
    } cases[] = {
        {u"pics", u"sign", 3, [](GraphicObject* o) { return dynamic_cast<TextureQuadObject*>(o) != nullptr; }},
        {u"objects", u"cube", 5, [](GraphicObject* o) { return dynamic_cast<ModelGraphicObject*>(o) != nullptr; }},
        {u"objects", u"car", 6, [](GraphicObject* o) { return dynamic_cast<GraphicObjectKFM*>(o) != nullptr; }},
        {u"objects", u"walk", 0, nullptr},
        {u"objects", u"missing", 0, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(ToNarrow(c.name)));
        GraphicObject* object = m_system->CreateGraphicObject(false, true, c.name, c.folder);
        if (c.kind == 0)
        {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(c.isClass(object));
        EXPECT_EQ(object->GetKind(), c.kind);
        EXPECT_EQ(object->m_wsName, c.name);
        EXPECT_EQ(object->m_wsFolder, c.folder);
        // Creating an object only picks its class and names its resource; the model or image is
        // not loaded at this point.
        EXPECT_FALSE(object->IsLoaded());
        // Each kind that has a class occurs once in the table, so its pool holds just the block
        // made for this first object.
        EXPECT_EQ(m_system->PoolOfKind(c.kind).GetBlockCount(), 1u);
        // Given back, the slot is the next one handed out.
        m_system->ReleaseGraphicObject(object);
        GraphicObject* again = m_system->CreateGraphicObject(false, true, c.name, c.folder);
        EXPECT_EQ(again, object);
        m_system->ReleaseGraphicObject(again);
    }

    // Not pooled: the caller's own object, outside every pool.
    auto system = std::make_unique<GraphicSystemImpl>();
    // A second system is used because the loop has already grown the first one's pools. Zero
    // blocks for kind 5 then shows that this model object came from outside them, so unique_ptr
    // may delete it in the ordinary way.
    std::unique_ptr<GraphicObject> own(system->CreateGraphicObject(false, false, u"cube", u"objects"));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(dynamic_cast<ModelGraphicObject*>(own.get()), nullptr);
    EXPECT_EQ(system->PoolOfKind(5).GetBlockCount(), 0u);
}

TEST_F(GraphicFactoryTest, AMissingResourceFallsBackOnlyForDevelopersAndNotForCameras)
{
    const struct
    {
        bool developer, noFallback, dummyExists;
        const char16_t* expected; // null: no object
    } cases[] = {
        {false, false, true, nullptr},
        {true, false, true, u"dummy"},
        {true, true, true, nullptr},
        {true, false, false, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.developer << c.noFallback << c.dummyExists);
        // Indexing again for each row brings back the "special" folder if an earlier row removed
        // it, so the rows can be put in any order.
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
        if (!c.dummyExists)
            GRAPHICDATA()->RemoveFolder(u"special");
        m_system->m_bDeveloper = c.developer;
        GraphicObject* object = m_system->CreateGraphicObject(c.noFallback, true, u"nothing", u"objects");
        if (!c.expected)
        {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->m_wsName, c.expected);
        EXPECT_EQ(object->m_wsFolder, u"special");
        m_system->ReleaseGraphicObject(object);
    }
}

TEST_F(GraphicFactoryTest, CastNamesTheResourceInPlaceOfTheObjectsOwn)
{
    // The value is split at the backslash, lower-cased and stripped of its extension:
    // "Objects\Cube.NIF" gives folder "objects" and name "cube". An empty value counts as no
    // value. The last row shows that a value naming a missing resource gives no object, even
    // though the object's own name would have been found.
    const struct
    {
        const char16_t* name;
        const char16_t* folder;
        const char* cast; // null: no variable
        const char16_t* expectedName;
        const char16_t* expectedFolder;
    } cases[] = {
        {u"crate", u"props", "Objects\\Cube.NIF", u"cube", u"objects"},
        {u"crate", u"objects", "CUBE.nif", u"cube", u"objects"}, // no folder: the object's own
        {u"cube", u"objects", "", u"cube", u"objects"},
        {u"cube", u"objects", nullptr, u"cube", u"objects"},
        {u"cube", u"objects", "objects\\missing.nif", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.cast ? c.cast : "(none)");
        GameObjectPtr object = Make(c.name, c.folder);
        // An empty string still adds the variable; only null leaves it out, so the two cases are
        // tested apart.
        if (c.cast)
            object->AddVariable<String>("cast", c.cast);
        GraphicObject* graphic = SetUp(object);
        if (!c.expectedName)
        {
            EXPECT_EQ(graphic, nullptr);
            continue;
        }
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->m_wsName, c.expectedName);
        EXPECT_EQ(graphic->m_wsFolder, c.expectedFolder);
        // 9 is the default id given by Make().
        EXPECT_EQ(graphic->m_ulObjectId, 9u);
    }
    // No object, or one without an id: none.
    EXPECT_EQ(m_system->SetUpGraphicObject(GameObjectPtr()), nullptr);
    // Id 0 counts as no id, although the resource itself exists.
    EXPECT_EQ(m_system->SetUpGraphicObject(Make(u"cube", u"objects", 0)), nullptr);
}

TEST_F(GraphicFactoryTest, TheHeadingIsMadeNonNegativeInObjectAndVariable)
{
    constexpr float kTurn = 2.0f * kPi;
    // What raising by whole turns gives, as far as it may run.
    auto raised = [](float z) {
        while (z < 0.0f)
            z += 2.0f * kPi;
        return z;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Small negative headings are raised turn by turn: a quarter turn back becomes three quarters
    // of a turn. The far one is expected through fmod instead: 1000 turns and 1 radian back leaves
    // about -1, and one more turn makes about 5.28. NaN and both infinities become 0.
    const struct
    {
        const char* what;
        float z, expected;
    } cases[] = {
        {"quarter turn back", -kPi / 2, raised(-kPi / 2)},
        {"positive stays", 1.0f, 1.0f},
        {"zero stays", 0.0f, 0.0f},
        {"four turns back, raised as before", -4.0f * kTurn, raised(-4.0f * kTurn)},
        {"three and a half turns back", -3.5f * kTurn, raised(-3.5f * kTurn)},
        {"far back", -1000.0f * kTurn - 1.0f, std::fmod(-1000.0f * kTurn - 1.0f, kTurn) + kTurn},
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {"infinite", inf, 0.0f},
        {"infinitely far back", -inf, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObjectPtr object = Make(u"cube", u"objects");
        // Only z is the heading. The values in x and y are there to show that the other angles are
        // not disturbed; x is checked below.
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0.25f, 0.5f, c.z));
        GraphicObject* graphic = SetUp(object);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->m_kAngles.z, c.expected);
        EXPECT_EQ(graphic->m_kAngles.x, 0.25f);
        // The corrected heading is also written back to the game object, so the variable and the
        // graphic agree.
        EXPECT_EQ(object->GetVariable<NiPoint3>(ROTATION).z, c.expected);
        EXPECT_GE(graphic->m_kAngles.z, 0.0f);
        // The small margin is for whole turns: rounding can leave a value just below zero, and the
        // last turn added then lands on a full turn instead of 0.
        EXPECT_LT(graphic->m_kAngles.z, kTurn + 1e-3f);
    }
    // Checks the helper itself, since most of the expected values above rest on it.
    EXPECT_NEAR(raised(-kPi / 2), 1.5f * kPi, 1e-6f);
}

TEST_F(GraphicFactoryTest, TheVariablesSetFlagsDistancesAndScale)
{
    // Some variables cancel others. "jamb" and "fence" each set their flag when alone, but neither
    // does when "door" is present, and "fencepart" takes the flag away from "fence".
    const struct
    {
        const char* variables; // bool variables set true, separated by spaces
        uint32 flags;
    } cases[] = {
        {"shadow copy prepack play", GraphicObject::kFlagShadow | GraphicObject::kFlagCopy |
                                         GraphicObject::kFlagPrepack | GraphicObject::kFlagPlay},
        {"jamb", GraphicObject::kFlagJamb},
        {"door jamb fence", 0},
        {"fence", GraphicObject::kFlagFence},
        {"fence fencepart", 0},
        {"particle flightpath hasnolodmesh",
         GraphicObject::kFlagParticle | GraphicObject::kFlagFlightPath | GraphicObject::kFlagNoLodMesh},
        {"loop", GraphicObject::kFlagLooping},
    };
    // Only bits in this mask are compared, so set-up may set others without failing a row. A flag
    // added to the table has to be in the mask too, or its row can never match.
    constexpr uint32 kChecked = 0xC1F0002Cu | GraphicObject::kFlagLooping;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.variables);
        GameObjectPtr object = Make(u"cube", u"objects");
        std::string names = c.variables;
        // Cuts the list at the spaces: for "shadow copy" the first name runs from 0 to 6 and the
        // next starts at 7. The last name ends at the string's end, which puts start past the size
        // and stops the loop.
        for (std::size_t start = 0; start < names.size();)
        {
            std::size_t end = names.find(' ', start);
            end = end == std::string::npos ? names.size() : end;
            object->AddVariable<bool>(names.substr(start, end - start).c_str(), true);
            start = end + 1;
        }
        GraphicObject* graphic = SetUp(object);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->m_uiFlags & kChecked, c.flags);
    }

    // Distances by position with the system's factors, the scale with its global scale.
    m_system->m_fLodFirstFactor = 2.0f;
    // The factors all differ, so a distance multiplied by the wrong one shows up in the result.
    m_system->m_fLodFarFactor = 3.0f;
    m_system->m_fLodHideFactor = 0.5f;
    m_system->m_fGlobalScale = 4.0f;
    GameObjectPtr object = Make(u"cube", u"objects");
    object->m_fShowDistance = 7.0f;
    object->m_fNearDistance = 10.0f;
    object->m_fFarDistance = 20.0f;
    object->m_fHideDistance = 30.0f;
    object->m_fShadowCullDistance = 40.0f;
    object->AddVariable<float>("scale", 1.5f);
    object->AddVariable<uint16>("numlayer", uint16{3});
    object->AddVariable<NiPoint3>("translation", NiPoint3(1, 2, 3));
    object->AddVariable<NiPoint3>("dimension", NiPoint3(4, 5, 6));
    GraphicObject* graphic = SetUp(object);
    ASSERT_NE(graphic, nullptr);
    // Order is show, near, far, hide, shadow cull. The show distance stays 7; the others are 10 x
    // 2 = 20, 20 x 3 = 60, 30 x 0.5 = 15 and 40 x 0.5 = 20, so shadow culling shares the hide
    // factor.
    const std::array<float, 5> expected{7.0f, 20.0f, 60.0f, 15.0f, 20.0f};
    EXPECT_EQ(graphic->m_afDistances, expected);
    // The object's scale of 1.5 times the global scale of 4.
    EXPECT_EQ(graphic->m_fScale, 6.0f);
    EXPECT_EQ(graphic->m_usNumLayer, 3);
    EXPECT_EQ(graphic->m_kPosition, NiPoint3(1, 2, 3));
    EXPECT_EQ(graphic->m_kDimension, NiPoint3(4, 5, 6));
}

TEST_F(GraphicFactoryTest, SceneObjectsOnlyForKindsThatHaveAClass)
{
    m_system->m_bDeveloper = true;
    const struct
    {
        const char16_t* name;
        bool camera;
        const char16_t* expected; // null: no scene object
    } cases[] = {
        {u"walk", false, nullptr},    // kind 7, found but without a class
        {u"missing", true, nullptr},  // a camera takes no stand-in
        {u"missing", false, u"dummy"},
        {u"cube", true, u"cube"},
    };
    // Each row gets an id of its own, starting at 21, so an object left behind by one row could
    // not be found by the next.
    uint32 id = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(ToNarrow(c.name)) + (c.camera ? " camera" : ""));
        GameObjectPtr object = Make(c.name, u"objects", ++id);
        // The camera variable does here what the no-fallback flag does in CreateGraphicObject():
        // with it set, "missing" gives nothing, without it the dummy.
        object->AddVariable<bool>("camera", c.camera);
        m_system->CreateSceneObject(object);
        GraphicObject* found = nullptr;
        EXPECT_EQ(m_system->FindGraphicObject(id, found), c.expected != nullptr);
        if (c.expected)
        {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->m_wsName, c.expected);
            EXPECT_EQ(found->m_uiFlags & (GraphicObject::kFlagBatched | GraphicObject::kFlagInBatch), 0u);
        }
        // Also runs for the rows that made no scene object, so destroying an unknown id has to be
        // harmless.
        m_system->DestroySceneObject(id);
        EXPECT_FALSE(m_system->FindGraphicObject(id, found));
    }
}

TEST_F(GraphicFactoryTest, ASceneObjectIsLoadedAndMarkedWithItsIdUntilItIsGivenBack)
{
    GameObjectPtr object = Make(u"cube", u"objects", 61);
    m_system->CreateSceneObject(object);
    GraphicObject* graphic = m_system->GetGraphicObject(61);
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(graphic->IsLoaded());
    // This reference keeps the node alive after the scene object is gone, so the test can see that
    // the "ID" mark was taken off it and did not merely vanish with the node.
    NiRefPtr<NiAVObject> root = graphic->m_spRoot;
    ASSERT_NE(root, nullptr);
    auto* id = NiDynamicCast<NiIntegerExtraData>(root->FindExtraData("ID"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->GetValue(), 61);
    EXPECT_EQ(GRAPHICDATA()->FindEntry(u"objects", u"cube")->m_LoadCount, 1);

    m_system->DestroySceneObject(61);
    EXPECT_EQ(root->FindExtraData("ID"), nullptr);
    // The count goes from 1 back to 0: giving the scene object back also releases its hold on the
    // registry entry.
    EXPECT_EQ(GRAPHICDATA()->FindEntry(u"objects", u"cube")->m_LoadCount, 0);

    // An image stands on its quad.
    m_system->CreateSceneObject(Make(u"sign", u"pics", 63));
    GraphicObject* quad = m_system->GetGraphicObject(63);
    ASSERT_NE(dynamic_cast<TextureQuadObject*>(quad), nullptr);
    EXPECT_TRUE(quad->IsLoaded());
    EXPECT_NE(quad->m_spRoot, nullptr);
    m_system->DestroySceneObject(63);

    // An actor whose resource does not load stays in the scene unloaded, drawing nothing.
    m_system->CreateSceneObject(Make(u"car", u"objects", 62));
    // The car's file holds a single letter, so the object is made from its kind but its load
    // fails. Callers that find an object by id therefore cannot assume that it has a root.
    GraphicObject* actor = m_system->GetGraphicObject(62);
    ASSERT_NE(actor, nullptr);
    EXPECT_FALSE(actor->IsLoaded());
    EXPECT_EQ(actor->m_spRoot, nullptr);
    m_system->DestroySceneObject(62);
}

TEST_F(GraphicFactoryTest, AnActorDrawsItsOwnCloneOfTheEntrysModelPlacedAndAnimated)
{
    m_tree.WriteWalker("A/actors");
    // The walker's files were written after the fixture's set-up had indexed the folder, so the
    // registry has to scan again to find them.
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    GameObjectPtr object = Make(u"walker", u"actors", 64);
    object->AddVariable<NiPoint3>("translation", NiPoint3(3.0f, 4.0f, 0.0f));
    // A direct request for the walk, consumed by the synchronisation.
    object->AddVariable<AnimCode>("animation", static_cast<AnimCode>(114));
    object->AddVariable<bool>("setanimdirect", true);
    GameObjectManager::GetInstance()->AddObject(object);
    m_system->AddObject(object);
    // An object joins in two steps, AddObject() and then PerformAddRemove(), so the lookup by id
    // comes only after the second. Removal at the end of the test follows the same pattern.
    m_system->PerformAddRemove();
    auto* actor = dynamic_cast<GraphicObjectKFM*>(m_system->GetGraphicObject(64));
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(actor->IsLoaded());
    const GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(u"actors", u"walker");
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(actor->GetActorManager(), nullptr);
    // With a shared manager, an animation started on one actor would play on each actor using the
    // entry, and all would stand in one place. The root nodes are compared below for the same
    // reason.
    EXPECT_NE(actor->GetActorManager(), entry->m_ActorManager.Get()) << "its own actor manager";
    ASSERT_NE(actor->m_spRoot, nullptr);
    EXPECT_EQ(actor->m_spRoot.Get(), actor->GetActorManager()->GetModelRoot());
    EXPECT_NE(actor->m_spRoot.Get(), entry->m_ActorManager->GetModelRoot());
    // The sample walker's skin lies under "HD": it is the level geometry, skinned by the
    // plain skinning shader.
    ASSERT_EQ(actor->m_kGeometry.size(), 1u);
    EXPECT_STREQ(actor->m_kGeometry[0]->GetName(), "WalkerSkin");
    EXPECT_EQ(actor->m_iShader, kShaderLitSkinning);

    EXPECT_EQ(actor->GetActorManager()->GetTargetID(), 114);
    // The request works once: synchronising starts animation 114 and clears the variable, so the
    // walk is not started afresh each time.
    EXPECT_FALSE(object->GetVariable<bool>(SETANIMDIRECT));
    // The join synchronised it: the model stands where the object is.
    EXPECT_EQ(actor->m_spRoot->GetWorldTranslate(), NiPoint3(3.0f, 4.0f, 0.0f));
    // The animation timer advances actors and nothing else; a bare actor is left alone.
    EXPECT_FALSE(m_system->UpdateAnimationStateMachine(EventData{}));
    // The walker's two sequences are loaded; a code it lacks and an object without a scene
    // object answer false.
    EXPECT_TRUE(m_system->HasAnimationSequence(64, 110));
    EXPECT_TRUE(m_system->HasAnimationSequence(64, 114));
    EXPECT_FALSE(m_system->HasAnimationSequence(64, 121));
    EXPECT_FALSE(m_system->HasAnimationSequence(65, 110));
    // An actor that was never built has no manager to advance. The two calls after the failed
    // Build() carry no expectation; the test passes if they return.
    GraphicObjectKFM bare(u"actors", u"none");
    EXPECT_FALSE(bare.Build(nullptr, u""));
    bare.AdvanceAnimation(1.0f);
    bare.Update(1.0f, nullptr);
    m_system->RemoveObject(64);
    m_system->PerformAddRemove();
}

TEST_F(GraphicFactoryTest, LimbLayersLeaveTheWearersNodesBeforeTheWearerUnloads)
{
    GameObjectPtr wearer = Make(u"cube", u"objects", 71);
    // The wearer names its limbs by id, which is how its removal finds the objects whose layers
    // may have to go.
    wearer->AddVariable<STDvector<uint32>>("limbidlist", STDvector<uint32>{72, 73});
    GameObjectPtr layered = Make(u"cube", u"objects", 72);
    // The list is empty but present. Object 73 has no such variable, and that is the only
    // difference between the two limbs.
    layered->AddVariable<STDvector<uint32>>("layeridlist", STDvector<uint32>{});
    GameObjectPtr plain = Make(u"cube", u"objects", 73);
    for (const GameObjectPtr& object : {wearer, layered, plain})
        m_system->CreateSceneObject(object);
    GraphicObject* wearerGraphic = m_system->GetGraphicObject(71);
    ASSERT_NE(wearerGraphic, nullptr);

    // Both limbs hang on the wearer, each with two layers on its node.
    for (uint32 limbId : {72u, 73u})
    {
        GraphicObject* limb = m_system->GetGraphicObject(limbId);
        ASSERT_NE(limb, nullptr);
        // A clone of the limb's root plays the part of the node on the wearer. The layers are put
        // on this clone, not on the limb's own root.
        NiRefPtr<NiAVObject> node = static_cast<NiAVObject*>(limb->m_spRoot->Clone());
        wearerGraphic->m_kAttachments[limbId].m_spAttachedNode = node;
        limb->AddTextureLayer(5, u"sign", u"pics", 1, 0, node);
        limb->AddTextureLayer(9, u"sign", u"pics", 2, 0, node);
    }
    GraphicDataEntry* sign = GRAPHICDATA()->FindEntry(u"pics", u"sign");
    // Two limbs with two layers each hold the same image, so it is counted four times.
    EXPECT_EQ(sign->m_LoadCount, 4);

    // Only the wearer goes; both limbs stay in the scene, so their layers can still be looked at.
    m_system->DestroySceneObject(71);
    GraphicObject* layeredGraphic = m_system->GetGraphicObject(72);
    EXPECT_FALSE(layeredGraphic->HasTextureLayer(5));
    EXPECT_FALSE(layeredGraphic->HasTextureLayer(9));
    // A limb whose object keeps no layer list keeps its layers.
    EXPECT_TRUE(m_system->GetGraphicObject(73)->HasTextureLayer(5));
    // The two layers of limb 72 have let go of the image, and the two of limb 73 still hold it.
    EXPECT_EQ(sign->m_LoadCount, 2);
    m_system->DestroySceneObject(72);
    m_system->DestroySceneObject(73);
    // Destroying limb 73 releases its two remaining layers, while limb 72 had none left, so the
    // count ends at exactly 0 and no layer is released twice.
    EXPECT_EQ(sign->m_LoadCount, 0);
}
} // namespace
