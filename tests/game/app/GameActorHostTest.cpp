// The game's actor host hands the door controllers' area query to the object lists: the
// partition's objects in a turned rectangle of terrain cells; an actor's target state change
// goes to the online peers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/app/GameActorHost.h"
#include "game/objects/ObjectsHost.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace gameactorhosttest
{
// A 9 x 9-vertex terrain, vertices 100 apart, with its partition.
class AreaQueryTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        ASSERT_TRUE(m_terrain->Init(1, 9, 100.0f, 1));
        // The partition is set up after the terrain, whose cells it divides; TearDown goes the
        // other way, partition and objects first, terrain last.
        ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}));
    }
    void TearDown() override
    {
        CELLPARTITIONSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        TerrainTest::TearDown();
    }
    // The variables are all added before AddObject, so the partition meets a complete object. The
    // two flags are the kinds a query can ask for, and the heading is the rotation's z in radians.
    static GameObjectPtr Make(uint32 id, float x, float y, bool actor, bool obstacle = false, float heading = 0.0f)
    {
        GameObjectPtr object = aitest::MakeObject(id);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", NiPoint3(x, y, 0.0f));
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, heading));
        object->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 10.0f, 10.0f));
        object->AddVariable<bool>("actor", actor);
        object->AddVariable<bool>("obstacle", obstacle);
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->AddObject(object));
        return object;
    }
};

TEST_F(AreaQueryTest, TheAreaTurnsWithTheObjectAndKeepsToTheKindsAskedFor)
{
    // The door is neither actor nor obstacle, so no query should return it although it stands at
    // the centre. Object 2 is 10 away on both axes, 3 is 300 away along y, 4 is 300 away on both,
    // and 5 shares the door's place.
    const GameObjectPtr door = Make(1, 400.0f, 400.0f, false);
    Make(2, 410.0f, 410.0f, true);
    Make(3, 400.0f, 700.0f, true);
    Make(4, 700.0f, 700.0f, true);
    Make(5, 400.0f, 400.0f, false, true);
    ActorHost& host = *GetGameActorHost();
    // atan(1) is an eighth of a turn, so twice that is the quarter turn, about 1.571 radians.
    const float quarter = 2.0f * std::atan(1.0f);
    struct Case
    {
        const char* name;
        float heading;
        NiPoint3 extents;
        NiPoint3 offset;
        bool actors;
        bool obstacles;
        std::set<uint32> expected;
    };
    // Extents count from the centre to each side. With 320 along x and 50 along y, object 3 at 300
    // along y stays out; a quarter turn swaps the axes and 300 falls within 320. Object 4 is still
    // out, being 300 off the narrow axis too, until the offset of 300, 300 moves the centre onto
    // it.
    for (const Case& c : {
             Case{"actors around", 0.0f, NiPoint3(50, 50, 10), NiPoint3(0, 0, 0), true, false, {2}},
             Case{"obstacles around", 0.0f, NiPoint3(50, 50, 10), NiPoint3(0, 0, 0), false, true, {5}},
             Case{"long along x", 0.0f, NiPoint3(320, 50, 10), NiPoint3(0, 0, 0), true, false, {2}},
             Case{"long along x, turned a quarter", quarter, NiPoint3(320, 50, 10), NiPoint3(0, 0, 0), true, false,
                  {2, 3}},
             Case{"moved by the offset", 0.0f, NiPoint3(50, 50, 10), NiPoint3(300, 300, 0), true, false, {4}},
         })
    {
        SCOPED_TRACE(c.name);
        // The heading is written into the door's own variable, so one door serves every case; each
        // case sets it anew and no turn carries over.
        door->GetVariable<NiPoint3>(ROTATION).z = c.heading;
        std::set<uint32> ids;
        EXPECT_TRUE(host.CollectObjectsAround(door, c.extents, c.offset, ids, c.actors, c.obstacles));
        EXPECT_EQ(ids, c.expected);
    }
    // One set goes through the three refused queries and must still be empty at the end: a refusal
    // may not leave ids behind.
    std::set<uint32> ids;
    EXPECT_FALSE(host.CollectObjectsAround(door, NiPoint3(50, 50, 10), NiPoint3(5000, 5000, 0), ids, true, false))
        << "off the terrain";
    EXPECT_FALSE(host.CollectObjectsAround(GameObjectPtr(), NiPoint3(50, 50, 10), NiPoint3(0, 0, 0), ids, true, true));
    ActorHost plain;
    EXPECT_FALSE(plain.CollectObjectsAround(door, NiPoint3(50, 50, 10), NiPoint3(0, 0, 0), ids, true, true))
        << "without the game nothing is found";
    EXPECT_TRUE(ids.empty());
}

class StateChangeApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};

// Records the sends instead of making them. The first number only tells the two routes apart, 19
// for the clients and 39 for the location service.
class StateChangeObjects : public ObjectsHost
{
public:
    void SendToClients(uint32 objectId, const STDvector<NetVariable>& variables) override
    {
        sent.push_back({19, objectId, variables.size()});
    }
    void SendToLocationService(uint32 objectId, const STDvector<NetVariable>& variables) override
    {
        sent.push_back({39, objectId, variables.size()});
    }
    struct Sent
    {
        int32 id;
        uint32 objectId;
        std::size_t entries;
        // Lets the test compare whole vectors, so an extra, missing or misordered send fails as
        // well as a wrong one.
        friend bool operator==(const Sent&, const Sent&) = default;
    };
    std::vector<Sent> sent;
};

TEST(GameActorHost, ATargetStateChangeGoesToTheClientsFromTheLocationServiceOnly)
{
    BaseApplication* previous = GetBaseApplication();
    StateChangeApplication application;
    SetBaseApplication(&application);
    StateChangeObjects objects;
    ObjectsHost::Install(&objects);
    ActorHost::Install(GetGameActorHost());
    const GameObjectPtr actor = aitest::MakeObject(3);
    actor->AddVariable<int32>("aistatetarget", 2);
    actor->AddVariable<bool>("aistatechange", false);

    // The actor starts at target 2, so asking for 5 and then for 2 requests a change each time.
    // Only the network mode differs, and the first call must send nothing.
    ActorController::SetAIStateTarget(actor, 5);
    application.m_uNetworkMode = BaseApplication::kLocationService;
    ActorController::SetAIStateTarget(actor, 2);
    EXPECT_EQ(objects.sent, (std::vector<StateChangeObjects::Sent>{{19, 3, 2}}));

    // The hosts and the application are locals of this test, so the global pointers are reset
    // before they go out of scope.
    ActorHost::Install(nullptr);
    ObjectsHost::Install(nullptr);
    SetBaseApplication(previous);
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
}
} // namespace gameactorhosttest
