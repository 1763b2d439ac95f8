// A client's build actions as messages: the placement's create and update, a removal, and the
// ground changes of a client and of a location service, caught by a scripted object service
// on loopback; the placement then played into the location service's handlers.
#include "tests/game/build/BuildTestSupport.h"

#include "base/Network/NetMessages/ClientCreateLocationObject.h"
#include "base/Network/NetMessages/LocationServiceCreateObject.h"
#include "base/Network/NetMessages/LocationServiceDestroyObject.h"
#include "base/Network/NetMessages/LocationServiceUpdateObject.h"
#include "base/Network/NetMessages/UpdateLocationGround.h"
#include "base/gameobject/HashKeyCache.h"
#include "game/build/TerraformSystem.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/ClientLocationManager.h"
#include "tests/game/online/LocationTestSupport.h"

namespace
{
using namespace buildtest;
using locationtest::Frame;
using locationtest::ScriptedPeer;

// Each test starts as client 4 in location 3, connected to a scripted peer that plays the object
// service. Both ends take their time from host.now, and messages move only while a test calls
// Pump.
class BuildOnlineTest : public BuildTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it registers the crate, which the loop below
        // extends.
        BuildTest::SetUp();
        OnlineHost::Install(&host);
        SetMode(BaseApplication::kClient);
        Kinds()[u"sheep"] = [](GameObject& o) {
            o.AddVariable<bool>("animal", true);
            o.AddVariable<int64>("lifecount", int64(7));
            o.AddVariable<int16>("sex", int16(1));
        };
        Kinds()[u"oak"] = [](GameObject& o) {
            o.AddVariable<bool>("plant", true);
            o.AddVariable<int64>("lifecount", int64(3));
        };
        for (const char16_t* kind : {u"crate", u"sheep", u"oak"})
        {
            // The old kind is copied out before its entry is overwritten, so the new lambda can
            // run it first and then add objectname. The copy may be empty, hence the check before
            // the call.
            lifecycletest::Kind previous = Kinds()[kind];
            Kinds()[kind] = [previous, kind](GameObject& o) {
                if (previous)
                    previous(o);
                o.AddVariable<WString>("objectname", WString(kind));
            };
        }
        ClientConnectionManager* connection = CLIENTCONNECTIONMANAGER();
        connection->m_uClientId = 4;
        connection->m_uCurrentLocation = 3;
        // The location id is set here as well as on the connection. The removal test clears just
        // this one, and that alone stops the sending.
        CLIENTLOCATIONMANAGER()->m_uLocationId = 3;
        net::Hello hello;
        hello.userName = "pilot";
        ASSERT_TRUE(connection->m_connection.Connect("127.0.0.1", peer.listener.GetPort(), hello, host.now));
        // The peer can accept only after the client has begun to connect; the pump then carries
        // the greeting across.
        peer.Accept(host.now);
        Pump();
        // Frames of the connection's start are dropped, so that the first frame a test sees is its
        // own.
        peer.frames.clear();
    }
    void TearDown() override
    {
        // These managers are singletons that outlive the fixture, so the connection, the ids and
        // the client list are cleared for the next test. This happens while the online host is
        // still installed.
        CLIENTCONNECTIONMANAGER()->m_connection.Disconnect();
        CLIENTCONNECTIONMANAGER()->m_uClientId = 0;
        CLIENTCONNECTIONMANAGER()->m_uCurrentLocation = 0;
        CLIENTLOCATIONMANAGER()->m_uLocationId = 0;
        LOCATIONSERVICELOCATIONMANAGER()->m_Clients.clear();
        OnlineHost::Remove(&host);
        BuildTest::TearDown();
    }
    // Lets both ends work in turn for a fixed number of rounds, so that what one sends the other
    // can pick up in the same or a later round. The clock host.now stands still meanwhile.
    void Pump()
    {
        for (int i = 0; i < 40; ++i)
        {
            CLIENTCONNECTIONMANAGER()->m_connection.Update(host.now);
            peer.link.Update(host.now);
        }
    }
    // The placement of build as the location service receives it: the create, with the build
    // object gone (on the service's machine it is the client's alone) and client 4 there.
    std::unique_ptr<LocationServiceCreateObject> CreateAtTheService(GameObjectPtr build)
    {
        BUILDSYSTEM()->SendPlacement(build);
        Pump();
        // Client and service share one GameObjectManager in this process. The id has to be freed,
        // or the service's handler would find it taken by the client's own preview.
        GameObjectManager::GetInstance()->RemoveObject(build->GetId());
        LOCATIONSERVICELOCATIONMANAGER()->m_Clients[4] = 0;
        return ScriptedPeer::Read<LocationServiceCreateObject>(peer.Of(LocationServiceCreateObject::kMessageId).at(0));
    }
    // Turns the hashed keys back into names in the order the message carries them, so comparing
    // the result checks the order as well as the set.
    static std::vector<String> KeysOf(const NetMessage& message)
    {
        std::vector<String> keys;
        for (const NetMessage::Variable& variable : message.GetVariables())
            keys.push_back(HashKeyCache::GetName(variable.key));
        return keys;
    }

    locationtest::RecordingOnlineHost host;
    ScriptedPeer peer;
};
} // namespace

TEST_F(BuildOnlineTest, APlacementSendsTheCreateAndTheUpdateWithTheKindsVariables)
{
    const std::vector<String> common = {"objectname", "active", "position", "translation", "fineposx", "fineposy",
                                        "rotation"};
    const struct
    {
        const char16_t* kind;
        // The keys a kind adds after the common seven: a crate sends 7, a sheep 7 + 2 = 9 and an
        // oak 7 + 1 = 8.
        std::vector<String> tail;
    } cases[] = {{u"crate", {}}, {u"sheep", {"lifecount", "sex"}}, {u"oak", {"lifecount"}}};
    for (const auto& c : cases)
    {
        // Without this the second case would count the first one's create and update too, and the
        // size checks of 1 would fail.
        peer.frames.clear();
        GameObjectPtr build = Make(c.kind);
        ASSERT_TRUE(build);
        BUILDSYSTEM()->SendPlacement(build);
        Pump();
        const std::vector<Frame> creates = peer.Of(LocationServiceCreateObject::kMessageId);
        const std::vector<Frame> updates = peer.Of(LocationServiceUpdateObject::kMessageId);
        ASSERT_EQ(creates.size(), 1u);
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(peer.frames.front().header.messageId, LocationServiceCreateObject::kMessageId) << "the create first";
        // The preview itself stays as it was (read back here, the update would set it).
        EXPECT_FALSE(build->GetVariable<bool>(ACTIVE));
        auto create = ScriptedPeer::Read<LocationServiceCreateObject>(creates[0]);
        ASSERT_TRUE(create);
        EXPECT_EQ(create->m_sName, c.kind);
        EXPECT_EQ(create->m_sFolder, u"test");
        EXPECT_EQ(create->m_uClientId, 4u);
        EXPECT_EQ(create->m_uObjectId, build->GetId());
        // The frame is routed by the location, which the fixture set to 3.
        EXPECT_EQ(creates[0].header.routeId, 3);
        auto update = ScriptedPeer::Read<LocationServiceUpdateObject>(updates[0]);
        ASSERT_TRUE(update);
        std::vector<String> expected = common;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(KeysOf(*update), expected) << expected.size();
        EXPECT_EQ(update->GetObjectId(), build->GetId());
        // The build object goes only now, because the update's variables are read by the types of
        // the object it names and could not be read without it.
        GameObjectManager::GetInstance()->RemoveObject(build->GetId());
    }
}

// Follows a placement through both service handlers: the create makes an inactive object under the
// sent id, and the update then sets its place and rotation and activates it.
TEST_F(BuildOnlineTest, TheServiceMakesThePlacedObjectUnderTheBuildIdActiveWhereItWasPlaced)
{
    GameObjectPtr build = Make(u"crate");
    build->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(250.0f, 340.0f, 12.0f);
    build->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, 1.5f);
    // The id is taken first, since build is moved away on the next line and is null afterwards.
    const uint32 id = build->GetId();
    auto create = CreateAtTheService(std::move(build));
    ASSERT_TRUE(create);
    LOCATIONSERVICELOCATIONMANAGER()->OnCreateObject(create.get());
    GameObjectPtr placed;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(id, &placed)) << "made under the build object's id";
    EXPECT_FALSE(placed->GetVariable<bool>(ACTIVE));
    // The update is read after the create has been handled. Before that, no object has this id and
    // there would be no types to read the variables by.
    auto update = ScriptedPeer::Read<LocationServiceUpdateObject>(peer.Of(LocationServiceUpdateObject::kMessageId).at(0));
    ASSERT_TRUE(update) << "the update names the object the service made";
    LOCATIONSERVICELOCATIONMANAGER()->OnUpdateObject(update.get());
    EXPECT_TRUE(placed->GetVariable<bool>(ACTIVE));
    EXPECT_EQ(placed->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(250.0f, 340.0f, 12.0f));
    EXPECT_FLOAT_EQ(placed->GetVariable<NiPoint3>(ROTATION).z, 1.5f);
}

// A client may name an entry the service's data lacks: nothing is made, and the update
// that follows names no object and changes nothing. An entry the data holds is made.
TEST_F(BuildOnlineTest, APlacementOfAnEntryTheServiceLacksMakesNothing)
{
    GameObjectPtr build = Make(u"crate");
    const uint32 id = build->GetId();
    auto create = CreateAtTheService(std::move(build));
    ASSERT_TRUE(create);
    // The service's data: the crate's entry alone.
    testsupport::WriteFile(m_folder + "/root/data/datatypes.ini", terraintest::kTerrainTypes);
    // The files are written before Init, which scans them. The entry test/crate matches the folder
    // and name in the create message.
    Write("test/crate.ini", "// a build item\n");
    UtilsHost::Install(DataObjectFillHost());
    DataImpl* data = DATA();
    data->SetRootFolder(Sys(m_folder + "/root"));
    data->m_scanPaths.push_back(u"data");
    data->m_typePaths.push_back(u"data");
    ASSERT_TRUE(data->Init());
    // The message is altered after it was received, so that everything but the name stays a valid
    // placement.
    create->m_sName = u"nosuchentry";
    // The total is compared as well as the id, so an object made under some other id would also be
    // noticed.
    const std::size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    LOCATIONSERVICELOCATIONMANAGER()->OnCreateObject(create.get());
    // The update's variables are read by the object's types: without the object it is dropped.
    if (auto update = ScriptedPeer::Read<LocationServiceUpdateObject>(peer.Of(LocationServiceUpdateObject::kMessageId).at(0)))
        LOCATIONSERVICELOCATIONMANAGER()->OnUpdateObject(update.get());
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects);

    // The same message with a known name succeeds, which shows that the name was the cause of the
    // refusal and not the set-up.
    create->m_sName = u"crate";
    LOCATIONSERVICELOCATIONMANAGER()->OnCreateObject(create.get());
    EXPECT_TRUE(Exists(id));
    // The data singleton is shared with the tests that follow, so the scan of this test's folder
    // is ended here.
    DATA()->Destroy();
}

// After Place the client must not hold an object under the id it sent, because the service's
// answer creates one under that very id. The item in hand is therefore made anew under a second
// id, with the same place and rotation and still inactive.
TEST_F(BuildOnlineTest, APlacedItemStaysInHandUnderANewIdSoThatThisClientMakesThePlacedOne)
{
    BuildSystemImpl* build = BUILDSYSTEM();
    const GameObjectPtr crate = Make(u"crate");
    crate->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(250.0f, 340.0f, 12.0f);
    crate->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, 1.5f);
    const uint32 first = crate->GetId();
    build->m_uiBuildObjectId = first;
    ASSERT_TRUE(build->Place());
    const uint32 second = build->m_uiBuildObjectId;
    EXPECT_NE(second, first);
    EXPECT_FALSE(Exists(first)) << "the placed object's id is free here";
    const GameObjectPtr inHand = Find(second);
    ASSERT_TRUE(inHand);
    EXPECT_EQ(inHand->GetName(), u"crate");
    EXPECT_EQ(inHand->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(250.0f, 340.0f, 12.0f));
    EXPECT_FLOAT_EQ(inHand->GetVariable<NiPoint3>(ROTATION).z, 1.5f);
    EXPECT_FALSE(inHand->GetVariable<bool>(ACTIVE));

    // The service's creation reaches this client too, which makes the object.
    ClientCreateLocationObject made;
    // The service's answer is filled in by hand and given straight to the handler. It names the
    // location the client is in and the id that the first placement freed.
    made.m_uLocationId = 3;
    made.m_uObjectId = first;
    made.m_sName = u"crate";
    made.m_sFolder = u"test";
    CLIENTLOCATIONMANAGER()->OnCreateObject(&made);
    EXPECT_TRUE(Exists(first));
    EXPECT_TRUE(Exists(second)) << "the item in hand stays";

    // The next placement names the item's new id, which the service does not hold yet.
    ASSERT_TRUE(build->Place());
    // The first placement was not pumped on its own, so this delivers both, and the creates arrive
    // as first, second.
    Pump();
    std::vector<uint32> named;
    for (const Frame& frame : peer.Of(LocationServiceCreateObject::kMessageId))
        named.push_back(ScriptedPeer::Read<LocationServiceCreateObject>(frame)->m_uObjectId);
    EXPECT_EQ(named, (std::vector<uint32>{first, second}));
    // The second placement changes the id again, so no id in hand is ever sent twice here.
    EXPECT_NE(build->m_uiBuildObjectId, second);
    build->RemoveBuildObject(0);
}

TEST_F(BuildOnlineTest, ARemovalNamesTheObjectAndTheClient)
{
    // No object is made under 77 in this test: the message needs only the number.
    BUILDSYSTEM()->SendRemoval(77);
    Pump();
    const std::vector<Frame> destroys = peer.Of(LocationServiceDestroyObject::kMessageId);
    ASSERT_EQ(destroys.size(), 1u);
    auto destroy = ScriptedPeer::Read<LocationServiceDestroyObject>(destroys[0]);
    ASSERT_TRUE(destroy);
    EXPECT_EQ(destroy->m_uObjectId, 77u);
    EXPECT_EQ(destroy->m_uClientId, 4u);
    // Without a location nothing goes.
    peer.frames.clear();
    // The connection itself stays up and keeps its current location. The location manager's id of
    // 0 is enough to hold back both the removal and the placement.
    CLIENTLOCATIONMANAGER()->m_uLocationId = 0;
    BUILDSYSTEM()->SendRemoval(77);
    BUILDSYSTEM()->SendPlacement(Make(u"crate"));
    Pump();
    EXPECT_TRUE(peer.frames.empty());
}

// The same stroke is sent in two roles, and the mode decides the message type and the order: as a
// client the cells go out as 5, 1, 2, as a location service as 1, 2, 5.
TEST_F(BuildOnlineTest, AGroundChangeGoesInTheModesListAndOrder)
{
    // A client sends the vertices of a stroke in the tool's order, under its current location.
    const STDvector<CellDistance> stroke = {{5, 1.0f}, {1, 0.5f}, {2, 0.2f}};
    TERRAFORMSYSTEM()->SendHeightChanges(stroke);
    Pump();
    const std::vector<Frame> toService = peer.Of(LocationServiceUpdateLocationGround::kMessageId);
    ASSERT_EQ(toService.size(), 1u);
    EXPECT_EQ(ScriptedPeer::CellsOf(toService[0]), (STDvector<uint32>{5, 1, 2}));
    EXPECT_TRUE(peer.Of(ClientUpdateLocationGround::kMessageId).empty());

    // Offline nothing goes; an empty list sends nothing either.
    peer.frames.clear();
    SetMode(BaseApplication::kNoNetwork);
    // The lists are not empty, so the mode alone must stop this call; the next one runs as a
    // client, where the empty lists must stop it.
    BuildSystemImpl::SendGroundUpdate({1}, {1});
    SetMode(BaseApplication::kClient);
    BuildSystemImpl::SendGroundUpdate({}, {});
    Pump();
    EXPECT_TRUE(peer.frames.empty());

    // A location service sends the same stroke's vertices ascending to every client.
    CLIENTCONNECTIONMANAGER()->m_connection.Disconnect();
    // The program now changes roles, so it needs a second peer; the fixture's peer served the
    // client connection, which has just been closed.
    ScriptedPeer objectService;
    locationtest::StartLocationService(objectService, 3, host.now);
    LOCATIONSERVICELOCATIONMANAGER()->m_Clients = {{4, 0}, {6, 0}};
    SetMode(BaseApplication::kLocationService);
    // Pump drives the client connection, so the service's connection needs its own loop. This
    // first one lets the connection come up, and its frames are dropped before the stroke is sent.
    for (int i = 0; i < 40; ++i)
    {
        LOCATIONSERVICECONNECTIONMANAGER()->TimedUpdate();
        objectService.link.Update(host.now);
    }
    objectService.frames.clear();
    TERRAFORMSYSTEM()->SendHeightChanges(stroke);
    for (int i = 0; i < 40; ++i)
    {
        LOCATIONSERVICECONNECTIONMANAGER()->TimedUpdate();
        objectService.link.Update(host.now);
    }
    const std::vector<Frame> toClients = objectService.Of(ClientUpdateLocationGround::kMessageId);
    ASSERT_FALSE(toClients.empty());
    EXPECT_EQ(ScriptedPeer::CellsOf(toClients[0]), (STDvector<uint32>{1, 2, 5}));
    // The fixture's TearDown disconnects the client connection only, so the service's network is
    // shut down here.
    LOCATIONSERVICECONNECTIONMANAGER()->ShutdownNetwork();
}
