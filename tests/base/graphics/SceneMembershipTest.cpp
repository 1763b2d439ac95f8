/*
 * Drives the graphics system's add and remove queues and checks which game objects have a scene
 * object afterwards. One fixture replaces the pooled half of the factory with a class that counts
 * its constructions and destructions, so a rebuild shows up as a number; the other builds real
 * models from files saved into a cast tree. AddObject and RemoveObject only queue;
 * PerformAddRemove or PrepareFrame carries the requests out. Game objects have to be registered
 * with the process-wide manager as well, and TearDown drops the graphics system before it empties
 * that manager.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "GraphicDataTestSupport.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/IndicationSystem.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/ModelGraphicObject.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/particles/NiPSysBoxEmitter.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysEmitterCtlr.h"
#include "engine/particles/NiParticleSystem.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
// A scene object that counts its builds and its ends.
class CountingSceneObject : public GraphicObject
{
public:
    CountingSceneObject(const WString& folder, const WString& name) : GraphicObject(folder, name)
    {
        // The kind matches the pool that BuildingGraphicSystem allocates from.
        m_iKind = kKindScene;
        ++Built();
    }
    ~CountingSceneObject() override { ++Destroyed(); }
    bool Build(GraphicDataEntry*, const WString&) override { return false; }
    // Returned by reference so that a test can set the count back to 0 by assignment. The count
    // belongs to the process, so it carries over from test to test unless it is reset.
    static int& Built()
    {
        static int count = 0;
        return count;
    }
    static int& Destroyed()
    {
        static int count = 0;
        return count;
    }
};
// Objects are constructed in place in a slot of the scene-object pool. A data member added to the
// counting class would make it larger than the slot, which is why its counters are function
// statics.
static_assert(sizeof(CountingSceneObject) <= sizeof(GraphicObject), "fits a scene-object slot");

// The system with a factory that builds every pooled resource into the scene-object pool;
// what is asked for unpooled (the focus arrow) the real factory makes.
class BuildingGraphicSystem : public GraphicSystemImpl
{
public:
    GraphicObject* CreateGraphicObject(bool noFallback, bool pooled, const WString& name,
                                       const WString& folder) override
    {
        if (!pooled)
            return GraphicSystemImpl::CreateGraphicObject(noFallback, pooled, name, folder);
        // Placement new into the pool's slot. The constructor takes the folder first, while this
        // method receives the name first.
        return new (PoolOfKind(GraphicObject::kKindScene).Allocate()) CountingSceneObject(folder, name);
    }
};

class SceneMembershipTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // The renderer's shader framework, whose factory the shader catalogue asks.
        NiD3DShaderFramework::Startup();
        CountingSceneObject::Built() = 0;
        CountingSceneObject::Destroyed() = 0;
        m_manager = GameObjectManager::GetInstance();
        // The manager outlives each test, so objects left by an earlier one are cleared before ids
        // are used again.
        m_manager->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        // The system goes first, while the game objects its entries refer to and the shader
        // framework are still there.
        m_system.reset();
        m_manager->RemoveAllObjects(false);
        NiD3DShaderFramework::Shutdown();
        ObjectTest::TearDown();
    }

    // Makes a game object and registers it with the manager, where the frame looks it up by id.
    // The "graphic" variable decides whether AddObject queues it outside developer mode.
    GameObjectPtr Make(uint32 id, bool graphic = true)
    {
        GameObjectPtr object(GameObject::New(u"crate", u"props", false));
        object->SetId(id);
        object->AddVariable<bool>("graphic", graphic);
        m_manager->AddObject(object);
        return object;
    }

    std::unique_ptr<BuildingGraphicSystem> m_system = std::make_unique<BuildingGraphicSystem>();
    GameObjectManager* m_manager = nullptr;
};

TEST_F(SceneMembershipTest, RequestSequences)
{
    // Each sequence runs on a fresh system with object 5 (and 6, not graphic-capable); 'M'
    // makes 5 a member first. Then: a add, r remove, f a frame.
    const struct
    {
        const char* steps;
        // What IsObjectAdded answers after the steps but before the frame: it takes waiting
        // requests into account, not just present members.
        bool addedBeforeFrame;
        bool inSceneAfter;
        // Totals for the whole sequence, with the build that 'M' causes included.
        int built, destroyed;
        size_t removeQueue; // before the frame
    } cases[] = {
        {"a", true, true, 1, 0, 0},
        {"aa", true, true, 1, 0, 0},    // queued once
        {"ar", false, false, 0, 0, 0},  // never enters; the remove queue stays empty
        {"araa", true, true, 1, 0, 0},  // taken off the queue, then queued once again
        {"Mr", false, false, 1, 1, 1},
        {"Mrr", false, false, 1, 1, 2}, // queued twice, removed once
        {"Mra", true, true, 2, 1, 1},   // removed and built again in the same frame
        {"Ma", true, true, 1, 0, 0},    // already a member: nothing is rebuilt
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.steps);
        m_system = std::make_unique<BuildingGraphicSystem>();
        // Zeroed after the system is replaced: the assignment destroys the previous system, and
        // members ending with it would otherwise be counted in this sequence.
        CountingSceneObject::Built() = CountingSceneObject::Destroyed() = 0;
        GameObjectPtr object = Make(5);
        // Take "Mr": 'M' runs the queues once and builds object 5, then 'r' puts its id in the
        // remove queue. IsObjectAdded is false from then on, though the scene object still exists;
        // the frame below destroys it, which leaves built 1 and destroyed 1.
        for (const char* step = c.steps; *step; ++step)
        {
            if (*step == 'M')
            {
                m_system->AddObject(object);
                m_system->PerformAddRemove();
                ASSERT_TRUE(m_system->IsInScene(object));
            }
            else if (*step == 'a')
                EXPECT_TRUE(m_system->AddObject(object));
            else if (*step == 'r')
                m_system->RemoveObject(5);
        }
        EXPECT_EQ(c.addedBeforeFrame, m_system->IsObjectAdded(object));
        EXPECT_EQ(c.removeQueue, m_system->GetRemoveQueue().size());
        EXPECT_LE(m_system->GetAddQueue().size(), 1u) << "an object waits in the add queue once";
        m_system->PrepareFrame();
        EXPECT_EQ(c.inSceneAfter, m_system->IsInScene(object));
        EXPECT_EQ(c.addedBeforeFrame, c.inSceneAfter) << "what IsObjectAdded told holds after the frame";
        EXPECT_EQ(c.built, CountingSceneObject::Built());
        EXPECT_EQ(c.destroyed, CountingSceneObject::Destroyed());
        EXPECT_TRUE(m_system->GetAddQueue().empty());
        EXPECT_TRUE(m_system->GetRemoveQueue().empty());
    }
}

TEST_F(SceneMembershipTest, ObjectsThatCannotJoin)
{
    GameObjectPtr plain = Make(6, false);
    EXPECT_TRUE(m_system->AddObject(plain)) << "always true";
    EXPECT_TRUE(m_system->GetAddQueue().empty());
    // The return value of AddObject does not tell whether the object was taken; this query does.
    EXPECT_FALSE(m_system->IsObjectAdded(plain));
    // Developer mode takes every object.
    m_system->m_bDeveloper = true;
    EXPECT_TRUE(m_system->AddObject(plain));
    EXPECT_TRUE(m_system->IsObjectAdded(plain));
    m_system->m_bDeveloper = false;

    // An id whose object is gone by the frame is skipped.
    GameObjectPtr gone = Make(7);
    // The local pointer keeps the game object alive after RemoveObject, so what the frame meets is
    // a failed lookup in the manager and not a destroyed object.
    m_system->AddObject(gone);
    m_manager->RemoveObject(7);
    m_system->PrepareFrame();
    EXPECT_EQ(nullptr, m_system->GetGraphicObject(7));

    // Without a scene object the entry does not count as in the scene, and a later
    // addition replaces it.
    GameObjectPtr stale = Make(8);
    m_system->RegisterSceneObject(nullptr, stale);
    // Starts as a non-null value, so the null check below proves that the search wrote its result.
    // The pointer is never dereferenced.
    GraphicObject* found = reinterpret_cast<GraphicObject*>(1);
    EXPECT_TRUE(m_system->FindGraphicObject(8, found));
    EXPECT_EQ(nullptr, found);
    EXPECT_FALSE(m_system->IsInScene(stale));
    // An entry without a scene object counts as added but not as in the scene, so the two queries
    // differ here.
    EXPECT_TRUE(m_system->IsObjectAdded(stale));
    EXPECT_TRUE(m_system->AddToScene(stale));
    EXPECT_NE(nullptr, m_system->GetGraphicObject(8));
}

TEST_F(SceneMembershipTest, TerrainAndMirrorObjects)
{
    GameObjectPtr terrain = Make(11);
    terrain->AddVariable<bool>("terrainobject", true);
    GameObjectPtr mirror = Make(12);
    mirror->AddVariable<bool>("mirrorobject", true);
    // The flag variables are on the objects before the frame runs, and the frame is what fills in
    // the terrain and mirror ids. After the terrain object is removed its id reads 0, the value
    // for no terrain object.
    m_system->AddObject(terrain);
    m_system->AddObject(mirror);
    m_system->PrepareFrame();
    EXPECT_EQ(11u, m_system->GetTerrainObjectId());
    EXPECT_EQ(12u, MIRRORWATER()->m_uMirrorObjectId);
    m_system->RemoveObject(11);
    m_system->PrepareFrame();
    EXPECT_EQ(0u, m_system->GetTerrainObjectId());
}

TEST_F(SceneMembershipTest, FrameMarksAreClearedAndShutdownEndsEveryMember)
{
    // Initialize makes the focus arrow through the real factory, so the renderer, the cast tree
    // with the focus marks and the loaded registry have to be there before it.
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    graphicdatatest::CastTree cast;
    graphicdatatest::ProvideFocusMarks(cast, "A");
    GRAPHICDATA()->m_CastFolders = {cast.Folder("A")};
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    ASSERT_TRUE(m_system->Initialize());
    for (uint32 id = 1; id <= 3; ++id)
        m_system->AddObject(Make(id));
    m_system->PrepareFrame();
    // Two marks are set on object 2 and one frame is run: kFlagFrameMark has to be gone and
    // kFlagDrawnNormal has to stay. The outdoor bit is masked out of the comparison because it is
    // not under test.
    m_system->GetGraphicObject(2)->m_uiFlags |= GraphicObject::kFlagFrameMark | GraphicObject::kFlagDrawnNormal;
    m_system->PrepareFrame();
    EXPECT_EQ(GraphicObject::kFlagDrawnNormal, m_system->GetGraphicObject(2)->m_uiFlags & ~GraphicObject::kFlagOutdoor);

    GameObjectPtr watched = Make(4);
    // Counted before the object is added, so the test's own pointer and the manager's reference
    // are already in the number and the one extra is the entry's.
    const int32 references = watched->GetRefCount();
    m_system->AddObject(watched);
    m_system->PrepareFrame();
    EXPECT_EQ(references + 1, watched->GetRefCount()) << "the entry holds the game object";
    // A removal still queued goes too.
    m_system->RemoveObject(3);
    m_system->Shutdown();
    // Objects 1 to 3 from the loop and object 4. Object 3 also waits in the remove queue and must
    // still be destroyed only once.
    EXPECT_EQ(4, CountingSceneObject::Destroyed());
    EXPECT_EQ(references, watched->GetRefCount());
    EXPECT_EQ(0u, m_system->GetSceneTable().GetCount());
    GRAPHICDATA()->Clear();
    graphicdatatest::DropFocusData();
}

// The real factory: scene objects of the registry's resources.
class RealSceneObjectTest : public SceneMembershipTest
{
protected:
    // Saves an arm whose "Hand" node lies at x = 1 and which carries a particle system, and a
    // textured cube. The files and the cast folder have to be in place before the registry's
    // Initialize, which picks them up.
    void SetUp() override
    {
        SceneMembershipTest::SetUp();
        NiRefPtr<NiNode> arm = new NiNode;
        NiRefPtr<NiNode> hand = new NiNode;
        hand->SetName("Hand");
        hand->SetTranslate(NiPoint3(1, 0, 0));
        arm->AttachChild(hand);
        auto* smoke = new NiParticleSystem(new NiPSysData, false);
        auto* emitter = new NiPSysBoxEmitter;
        emitter->SetName("puff");
        smoke->AddModifier(emitter);
        auto* controller = new NiPSysEmitterCtlr;
        // The controller finds its emitter by name, so this has to be the name given to the
        // modifier above.
        controller->SetModifierName("puff");
        controller->SetTarget(smoke);
        arm->AttachChild(smoke);
        m_tree.Save("A/objects/arm.nif", arm);
        m_tree.Save("A/objects/cube.nif", scenegen::BuildTexturedCube());
        GRAPHICDATA()->m_CastFolders = {m_tree.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
        m_real = std::make_unique<GraphicSystemImpl>();
    }
    void TearDown() override
    {
        // The scene objects were built from the registry's models, so their system ends before the
        // registry is cleared.
        m_real.reset();
        GRAPHICDATA()->Clear();
        SceneMembershipTest::TearDown();
    }
    // The name selects the model: "cube" in the folder "objects" is the file saved as
    // A/objects/cube.nif.
    GameObjectPtr MakeModel(uint32 id, const char16_t* name)
    {
        GameObjectPtr object(GameObject::New(name, u"objects", false));
        object->SetId(id);
        object->AddVariable<bool>("graphic", true);
        m_manager->AddObject(object);
        return object;
    }

    graphicdatatest::CastTree m_tree;
    std::unique_ptr<GraphicSystemImpl> m_real;
};

TEST_F(RealSceneObjectTest, ATerrainMemberIsTheTerrainObjectUntilItLeaves)
{
    GameObjectPtr terrain = MakeModel(31, u"cube");
    terrain->AddVariable<bool>("terrainobject", true);
    GameObjectPtr other = MakeModel(32, u"cube");
    m_real->AddObject(terrain);
    m_real->AddObject(other);
    m_real->PrepareFrame();
    EXPECT_NE(dynamic_cast<ModelGraphicObject*>(m_real->GetGraphicObject(31)), nullptr);
    EXPECT_EQ(m_real->GetTerrainObjectId(), 31u);
    // Its root is the ground the focus marks and the ground markers lie on; without it,
    // and after a location reset, the ground viewer's.
    m_real->m_pIndicationSystem = std::make_unique<IndicationSystem>();
    m_real->SetTerrainObject(31);
    NiAVObject* root = m_real->GetGraphicObject(31)->m_spRoot;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(FOCUSSYSTEM()->m_spGroundNode, root);
    EXPECT_EQ(m_real->m_pIndicationSystem->m_spDecalSceneRoot, root);
    // Null when no ground viewer exists, which is then the expected ground node.
    const NiAVObject* viewerRoot = GroundViewer::Exists() ? GROUNDVIEWER()->GetRoot().Get() : nullptr;
    m_real->ResetLocationGraphics();
    EXPECT_EQ(FOCUSSYSTEM()->m_spGroundNode, viewerRoot);
    EXPECT_EQ(m_real->m_pIndicationSystem->m_spDecalSceneRoot, viewerRoot);
    m_real->SetTerrainObject(31);
    m_real->RemoveObject(32);
    m_real->PrepareFrame();
    EXPECT_EQ(m_real->GetTerrainObjectId(), 31u) << "another member leaving changes nothing";
    {
        // Set again, even with its own id, a terrain object in the scene is warned about; 0 never is.
        objecttest::LogCapture log;
        // Traced: 31 over the present 31 warns, 0 over 31 does not, and 31 over 0 finds no terrain
        // object to replace. Three calls therefore leave one line in the log.
        m_real->SetTerrainObject(31);
        m_real->SetTerrainObject(0);
        m_real->SetTerrainObject(31);
        ASSERT_EQ(log.Console().size(), 1u);
        EXPECT_NE(objecttest::LogCapture::Narrow(log.Console()[0])
                      .find("terrainobjected already added (objects/cube) - will be overwrited!"),
                  std::string::npos);
    }
    m_real->RemoveObject(31);
    m_real->PrepareFrame();
    EXPECT_EQ(m_real->GetTerrainObjectId(), 0u);
    EXPECT_EQ(FOCUSSYSTEM()->m_spGroundNode, viewerRoot);
    EXPECT_EQ(m_real->GetGraphicObject(31), nullptr);
    EXPECT_EQ(m_real->GetSceneTable().GetCount(), 0u);

    // A system that goes with its terrain still a member leaves the marks without its nodes.
    m_real->AddObject(terrain);
    m_real->PrepareFrame();
    m_real->SetTerrainObject(31);
    // Makes sure that the marks really point at the terrain's root, since otherwise the check
    // after the reset would prove nothing.
    ASSERT_NE(FOCUSSYSTEM()->m_spGroundNode, viewerRoot);
    m_real.reset();
    EXPECT_EQ(FOCUSSYSTEM()->m_spGroundNode, viewerRoot);
}

TEST_F(RealSceneObjectTest, ANewMemberTakesItsFirstLevelOfDetailFromTheMasterCamera)
{
    NiRefPtr<NiNode> root = new NiNode;
    auto* lod = new NiLODNode;
    auto* ranges = new NiRangeLODData;
    ranges->SetRangeCount(2);
    ranges->SetRange(0, 0.0f, 10.0f);
    ranges->SetRange(1, 10.0f, 100.0f);
    lod->SetLODData(ranges);
    lod->AttachChild(new NiNode);
    lod->AttachChild(new NiNode);
    root->AttachChild(lod);
    m_tree.Save("A/objects/levels.nif", root);
    // Run again because levels.nif was saved after the fixture had initialised the registry.
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));

    GameObjectPtr camera(GameObject::New(u"cam", u"camera", false));
    camera->SetId(60);
    camera->AddVariable<bool>("camera", true);
    // With the model at the origin the camera is 5 away, inside the first range of 0 to 10, so
    // level 0 is expected.
    camera->AddVariable<NiPoint3>("translation", NiPoint3(-5.0f, 0.0f, 0.0f));
    camera->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
    camera->AddVariable<float>("nearplane", 1.0f);
    camera->AddVariable<float>("farplane", 1000.0f);
    camera->AddVariable<float>("zoom", 1.0f);
    m_manager->AddObject(camera);
    ASSERT_TRUE(CAMERASYSTEM()->AddCamera(camera));
    CAMERASYSTEM()->SetMaster(60);

    m_real->AddObject(MakeModel(61, u"levels"));
    m_real->PerformAddRemove();
    auto* model = dynamic_cast<ModelGraphicObject*>(m_real->GetGraphicObject(61));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->m_iLodLevel, 0) << "chosen as the object joined, before any frame";
    // The camera system is shared by the process, so the camera and the master id are taken back
    // for later tests.
    CAMERASYSTEM()->RemoveAllCameras();
    CAMERASYSTEM()->SetMaster(0);
}

TEST_F(RealSceneObjectTest, NodePlacementAndParticlesOfAMembersSceneObject)
{
    GameObjectPtr arm = MakeModel(41, u"arm");
    // Built here from the entry, in its pool, as the factory's load would.
    ASSERT_TRUE(GRAPHICDATA()->LoadResource(u"objects", u"arm", false));
    GraphicObject* graphic = m_real->CreateGraphicObject(false, true, u"arm", u"objects");
    ASSERT_NE(graphic, nullptr);
    ASSERT_TRUE(graphic->Build(GRAPHICDATA()->FindEntry(u"objects", u"arm"), u""));
    m_real->RegisterSceneObject(graphic, arm);

    // The hand lies 1 along x in the arm's space. With the scale of 2 and the position of 10 its
    // world x is 10 + 2 * 1 = 12, and the scale is passed on to it.
    graphic->SetPosition(NiPoint3(10, 0, 0), false);
    graphic->SetScale(2.0f);
    NiPlacement placement;
    EXPECT_FALSE(m_real->GetNodeWorldTransform(arm, "Foot", placement, true));
    // Object 42 is registered with the manager but was never added to the scene, so it has no node
    // to look up.
    EXPECT_FALSE(m_real->GetNodeWorldTransform(MakeModel(42, u"arm"), "Hand", placement, true));
    ASSERT_TRUE(m_real->GetNodeWorldTransform(arm, "Hand", placement, true));
    EXPECT_EQ(placement.m_kTranslate, NiPoint3(12, 0, 0)) << "brought up to date first";
    EXPECT_EQ(placement.m_fScale, 2.0f);

    m_real->SetParticlesActive(arm, false);
    EXPECT_FALSE(m_real->AreParticlesActive(arm));
    m_real->SetParticlesActive(arm, true);
    EXPECT_TRUE(m_real->AreParticlesActive(arm));
    // A null object is accepted by both calls and reads as having no active particles.
    m_real->SetParticlesActive(GameObjectPtr(), true);
    EXPECT_FALSE(m_real->AreParticlesActive(GameObjectPtr()));
}
} // namespace
