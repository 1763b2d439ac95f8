// The client's side of a location, its handlers fed the messages as the connection hands
// them over: the scene refused when its terrain is too large, the own avatar found, need
// changes reported to the controllers, a destroy of another location, leaving, and the
// objects of a stay that ends, and the view stood on the ground once the transfer ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/Network/NetMessages/ClientCreateLocation.h"
#include "base/Network/NetMessages/ClientCreateLocationObject.h"
#include "base/Network/NetMessages/ClientDestroyLocation.h"
#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/ClientLocationManager.h"
#include "tests/game/online/LocationTestSupport.h"

using namespace locationtest;

namespace
{
// The managers used here live on from test to test, so the fixture sets the fields the tests
// depend on and clears them again.
class ClientLocationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OnlineHost::Install(&host);
        client = CLIENTLOCATIONMANAGER();
        // The own client id. An avatar whose "userid" holds 5 is therefore the client's own.
        CLIENTCONNECTIONMANAGER()->m_uClientId = 5;
    }
    void TearDown() override
    {
        // Undone in full, or the next test would start inside a location with an avatar it never
        // made. The host is removed last, so it is still installed while the objects go.
        client->m_uLocationId = 0;
        client->m_uOwnAvatarId = 0;
        CLIENTCONNECTIONMANAGER()->m_uClientId = 0;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        OnlineHost::Remove(&host);
    }
    static GameObjectPtr AddObject()
    {
        GameObjectPtr object(new GameObject(u"default", u"user", false));
        // The id has to be set before AddObject, as the manager finds its objects by id.
        object->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // The message as it arrives: written, then read by the receiver's class.
    template <class T> static std::unique_ptr<T> Arrived(const T& sent)
    {
        // The handler is given only what the class writes and reads back, so a field left out of
        // Write or Read shows up as a failing test.
        NetMessageStream stream;
        sent.Write(stream);
        auto read = std::make_unique<T>();
        EXPECT_TRUE(read->Read(stream));
        return read;
    }

    RecordingOnlineHost host;
    ClientLocationManager* client = nullptr;
};
} // namespace

TEST_F(ClientLocationTest, ASceneIsBuiltOnlyOnATerrainOfASaneSize)
{
    struct Case
    {
        const char* what;
        uint32 tiles;
        // Vertices along an edge, shared between neighbouring tiles, so a side has tiles *
        // (tileVertices - 1) + 1 of them: 2 * 32 + 1 = 65 for camp, 32 * 32 + 1 = 1025, 33 * 32 +
        // 1 = 1057. With 65535 for both it is 4294770691, which just fits a uint32 but could not
        // be squared in one.
        uint32 tileVertices;
        float cellSize;
        bool built;
    };
    const Case cases[] = {
        {"camp's 2 x 33", 2, 33, 100.0f, true},
        {"1025 vertices", 32, 33, 100.0f, true},
        {"1057 vertices", 33, 33, 100.0f, false},
        {"a billion", 65535, 65535, 100.0f, false},
        {"no tiles", 0, 33, 100.0f, false},
        {"cell size 0", 2, 33, 0.0f, false},
        {"cell size NaN", 2, 33, std::nanf(""), false},
    };
    for (const Case& c : cases)
    {
        host.terrains.clear();
        // Back to 0, or the 3 of an earlier accepted case would hide that this one was refused,
        // and the other way round.
        client->m_uLocationId = 0;
        ClientCreateLocation scene;
        scene.m_uLocationId = 3;
        scene.m_sLocationName = "camp";
        scene.m_uTileCount = c.tiles;
        // The field takes the vertices along a tile's edge, whatever its name says: 33 stands for
        // 32 cells.
        scene.m_uCellsPerTile = c.tileVertices;
        scene.m_fCellSize = c.cellSize;
        client->OnCreateLocation(&scene);
        // A refused size never reaches the host: no terrain is asked for, and the location id
        // stays 0.
        EXPECT_EQ(host.terrains.size(), c.built ? 1u : 0u) << c.what;
        EXPECT_EQ(client->m_uLocationId, c.built ? 3u : 0u) << c.what;
    }
    // From here on the host fails the build. The sizes below are camp's and pass the check, so the
    // refusal can only come from the host's answer.
    host.terrainBuilds = false;
    ClientCreateLocation refused;
    refused.m_uLocationId = 3;
    refused.m_uTileCount = 2;
    refused.m_uCellsPerTile = 33;
    refused.m_fCellSize = 100.0f;
    client->m_uLocationId = 0;
    client->OnCreateLocation(&refused);
    EXPECT_EQ(client->m_uLocationId, 0u) << "a failed rebuild applies nothing more";
}

TEST_F(ClientLocationTest, TheEndOfTheTransferStandsTheViewOnTheGroundBeforeTheClientState)
{
    ClientCreateLocationFinished finished;
    client->OnCreateLocationFinished(&finished);
    // The host notes both steps in one list, which is what makes their order testable.
    EXPECT_EQ(host.states, (std::vector<String>{"view on the ground", "client"}));
}

TEST_F(ClientLocationTest, AnUpdateFindsTheOwnAvatarAndDeactivationAloneDetaches)
{
    GameObjectPtr mine = AddObject();
    GameObjectPtr theirs = AddObject();
    // The two objects differ only in "userid". With the client id at 5 from SetUp, the first
    // becomes the own avatar and the second must not replace it.
    for (auto& [object, user] : {std::pair{mine, 5u}, std::pair{theirs, 6u}})
    {
        object->AddVariable<bool>("avatar", true);
        object->AddVariable<uint32>("userid", user);
        object->AddVariable<bool>("active", true);
        // Sender and receiver share one GameObjectManager in this test, so the object already
        // holds the value when the message is handled.
        ClientUpdateLocationObject update(object->GetId(), 3);
        update.AddVariable(NetMessage::kULong, USERID);
        client->OnUpdateObject(Arrived(update).get());
    }
    EXPECT_EQ(client->m_uOwnAvatarId, mine->GetId());
    // Both objects are active, but the updates named only USERID, so nothing was attached or
    // detached.
    EXPECT_TRUE(host.calls.empty());

    // GetVariable gives a reference, so this assignment changes the object's own variable.
    theirs->GetVariable<bool>(ACTIVE) = false;
    ClientUpdateLocationObject update(theirs->GetId(), 3);
    update.AddVariable(NetMessage::kBool, ACTIVE);
    client->OnUpdateObject(Arrived(update).get());
    EXPECT_EQ(host.calls, (std::vector<RecordingOnlineHost::Call>{{"attach", theirs->GetId(), false}}));
    EXPECT_FALSE(theirs->IsVariableChanged<bool>(ACTIVE)) << "the message that went cleared the flag";
}

TEST_F(ClientLocationTest, NeedOperationsReachTheControllersSlot)
{
    // The tables have to be set up before GetKey is asked. The two asserts below then check that
    // need 1 leads to a key and the key back to need 1.
    NeedCodes::_Initialize();
    NeedCodes::InitializeTables();
    const NeedCode need = NeedCode(1);
    const HashKey key = NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need);
    ASSERT_NE(key, HashKey());
    ASSERT_EQ(ClientLocationManager::GetNeedCode(key), 1);
    GameObjectPtr object = AddObject();
    // The operation works on a variable the object already has, so both floats are added before
    // the first message.
    object->AddVariable<float>(HashKeyCache::GetName(key).c_str(), 0.0f);
    object->AddVariable<float>("plainvalue", 0.2f);
    struct Case
    {
        const char* what;
        HashKey key;
        float before;
        uint8 op;
        float operand;
        // The slot expected at the controllers; -1 stands for no report at all.
        int32 slot;
        float amount;
    };
    // Operation 1 adds and 2 subtracts. 0.7 + 0.5 = 1.2 is reported in slot 0 with amount 0, while
    // 0.2 + 0.1 goes to slot 1 and 0.2 - 0.1 to slot 2, each with the operand 0.1 as its amount.
    const Case cases[] = {
        {"add to 1.2", key, 0.7f, 1, 0.5f, 0, 0.0f},
        {"add 0.1", key, 0.2f, 1, 0.1f, 1, 0.1f},
        {"subtract 0.1", key, 0.2f, 2, 0.1f, 2, 0.1f},
        {"no need", HashKey(String("plainvalue")), 0.2f, 1, 0.1f, -1, 0.0f},
    };
    for (const Case& c : cases)
    {
        host.needs.clear();
        // The object is shared by the cases and keeps the last result, so each case writes its own
        // start value.
        object->GetVariable<float>(c.key) = c.before;
        ClientLocationObjectOperation operation(object->GetId());
        operation.SetValue(c.operand, c.op, c.key);
        client->OnObjectOperation(Arrived(operation).get());
        // Leaves before needs[0] is read, which would be out of range on the empty list.
        if (c.slot < 0)
        {
            EXPECT_TRUE(host.needs.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(host.needs.size(), 1u) << c.what;
        EXPECT_EQ(host.needs[0].need, 1) << c.what;
        EXPECT_EQ(host.needs[0].slot, c.slot) << c.what;
        EXPECT_NEAR(host.needs[0].amount, c.amount, 1e-6f) << c.what;
    }
}

TEST_F(ClientLocationTest, AnotherLocationsEndOnlyLogsAndLeavingWithoutALocationSendsNothing)
{
    client->m_uLocationId = 7;
    ClientDestroyLocation other;
    // 8 is not the location the client is in, so its own id 7 stays and no error is shown.
    other.m_uLocationId = 8;
    client->OnDestroyLocation(&other);
    EXPECT_EQ(client->m_uLocationId, 7u);
    EXPECT_TRUE(host.errors.empty());

    ClientDestroyLocation own;
    own.m_uLocationId = 7;
    client->OnDestroyLocation(&own);
    EXPECT_EQ(client->m_uLocationId, 0u);
    EXPECT_EQ(host.errors, (std::vector<WString>{u"Lost connection to LocationService"}));

    // The location is already 0 at this point, and leaving must be harmless then.
    client->LeaveLocation();
    EXPECT_EQ(client->m_uLocationId, 0u);
}

// The avatar of a stay is user-save and would outlive a new terrain: a stay that ends takes
// every object the service made, so that the next stay's, under the same ids, are made; the
// client's own objects, on ids the service never gives, stay.
TEST_F(ClientLocationTest, AStayThatEndsTakesItsServedObjects)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const uint32 camera = manager->NextLocalId();
    ASSERT_GE(camera, GameObjectManager::kReservedIds);
    GameObjectPtr own(new GameObject(u"master", u"camera", false));
    own->SetId(camera);
    ASSERT_TRUE(manager->AddObject(own));
    // An id that is in use is not handed out again.
    EXPECT_NE(manager->NextLocalId(), camera);

    // Returns whether an object stands under the id, not whether this call made it. For an id
    // already in use it is true as well, so the refusal of a duplicate is checked by comparing
    // pointers.
    const auto serve = [&](uint32 id) {
        ClientCreateLocationObject create;
        create.m_uObjectId = id;
        create.m_sName = u"default";
        create.m_sFolder = u"user";
        client->OnCreateObject(&create);
        return manager->PeekObject(id) != nullptr;
    };
    const auto enter = [&] {
        ClientCreateLocation scene;
        // Camp's size, 65 vertices a side, so the terrain check lets it through.
        scene.m_uLocationId = 1;
        scene.m_uTileCount = 2;
        scene.m_uCellsPerTile = 33;
        scene.m_fCellSize = 100.0f;
        client->OnCreateLocation(&scene);
    };
    // Three ways for a stay to end. The last one is a plain second enter, with no destroy in
    // between.
    const struct
    {
        const char* how;
        std::function<void()> end;
    } endings[] = {
        {"the service's end of the location",
         [&] {
             ClientDestroyLocation own;
             own.m_uLocationId = 1;
             client->OnDestroyLocation(&own);
         }},
        {"the link shut down", [] { CLIENTCONNECTIONMANAGER()->ShutdownNetwork(); }},
        {"the location entered anew", enter},
    };
    for (const auto& ending : endings)
    {
        enter();
        ASSERT_TRUE(serve(30014)) << ending.how;
        manager->PeekObject(30014)->AddVariable<bool>("usersave", true);
        manager->PeekObject(30014)->AddVariable<bool>("avatar", true);
        ASSERT_TRUE(serve(30015)) << ending.how;
        // Kept only to be compared below while the stay lasts; the ending removes the object.
        GameObject* const child = manager->PeekObject(30015);
        serve(30015);
        EXPECT_EQ(manager->PeekObject(30015), child) << "an id in use is refused while the stay lasts";
        // Set by hand, so that the 0 expected after the ending is the work of the ending.
        client->m_uOwnAvatarId = 30014;
        ending.end();
        EXPECT_EQ(manager->PeekObject(30014), nullptr) << ending.how;
        EXPECT_EQ(manager->PeekObject(30015), nullptr) << ending.how;
        EXPECT_EQ(client->m_uOwnAvatarId, 0u) << ending.how;
        EXPECT_EQ(manager->PeekObject(camera), own.Get()) << ending.how;
        enter();
        EXPECT_TRUE(serve(30014)) << "the next stay's avatar after " << ending.how;
        // Takes the avatar just served away again, so that the next round starts with its id free.
        client->EndStay();
    }
    CLIENTCONNECTIONMANAGER()->m_uClientId = 5;
}
