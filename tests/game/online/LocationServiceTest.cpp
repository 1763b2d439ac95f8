// The location service over a scripted object service on loopback: its settings, the
// announcement and withdrawal of its location, pings, the routing of what it sends, the
// clients' requests checked and applied, avatars that come and go, and a location's
// transfer in portions.
#include <gtest/gtest.h>

#include "base/Network/NetMessages/ClientCreateLocation.h"
#include "base/Network/NetMessages/ClientCreateLocationObject.h"
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/Network/NetMessages/ClientUpdateLocationWater.h"
#include "base/Network/NetMessages/LocationServiceCreateObject.h"
#include "base/Network/NetMessages/LocationServiceDestroyObject.h"
#include "base/Network/NetMessages/LocationServiceEnterAvatar.h"
#include "base/Network/NetMessages/LocationServiceLeaveAvatar.h"
#include "base/Network/NetMessages/NetworkPing.h"
#include "base/Network/NetMessages/ObjectServiceConnectLocationService.h"
#include "base/Network/NetMessages/UpdateLocationGround.h"
#include "base/application/JobManager.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "game/online/ObjectDatabase.h"
#include "game/online/TransmitLocationJob.h"
#include "tests/game/online/LocationTestSupport.h"

using namespace locationtest;

TEST(LocationServiceConnectionManager, WithoutItsSettingsItKeepsItsStartValuesAndStartsNothing)
{
    // An instance of its own and not a shared one, so that the values seen are those it was
    // constructed with. A ReadConfig that fails must leave every one of them alone.
    LocationServiceConnectionManager fresh;
    EXPECT_FALSE(fresh.ReadConfig());
    EXPECT_EQ(fresh.m_sObjectServiceHost, "127.0.0.1");
    EXPECT_EQ(fresh.m_uObjectServicePort, 33336);
    EXPECT_EQ(fresh.m_uLocationId, 0u);
    EXPECT_TRUE(fresh.m_sLocationName.empty());
    EXPECT_EQ(fresh.m_uLocalPort, 0);
    RecordingOnlineHost host;
    OnlineHost::Install(&host);
    fresh.StartNetwork();
    EXPECT_FALSE(fresh.IsRunning()) << "no link before Initialize";
    // Not being initialized is passed over in silence; a warning is shown only when a connection
    // was tried and failed.
    EXPECT_TRUE(host.warnings.empty());
    OnlineHost::Remove(&host);
}

TEST(ObjectDatabase, WithoutItsSettingsNothingIsReadAndNoWorkerStops)
{
    ObjectDatabase database;
    EXPECT_FALSE(database.ReadConfig());
    EXPECT_TRUE(database.m_sHost.empty() && database.m_sUser.empty() && database.m_sPassword.empty() &&
                database.m_sDatabase.empty());
    // Stopping is a success when no worker was ever started, so a shutdown need not ask first.
    EXPECT_TRUE(database.StopWorker());
    // Queued by hand in place of a worker. The result is taken out of the queue although the call
    // returns false, so the return value does not tell whether there was anything to process.
    database.m_results.push_back({{1, 2, 3}});
    EXPECT_FALSE(database.ProcessFetchedQueries(EventData{}));
    EXPECT_TRUE(database.m_results.empty());
    EXPECT_FALSE(database.ProcessFetchedQueries(EventData{})) << "an empty queue changes nothing";
}

TEST_F(LocationServiceTest, TheLocationIsAnnouncedAndAPingGoesBackWithItsValue)
{
    // The hello arrived while the fixture was set up; nothing has been pumped in this test yet.
    ASSERT_EQ(peer.hellos.size(), 1u);
    EXPECT_EQ(peer.hellos[0].role, net::Role::kLocationService);
    EXPECT_EQ(peer.hellos[0].locationId, 3u);
    EXPECT_TRUE(service->IsRunning());

    auto ping = std::make_unique<NetworkPing>();
    // The header's id names the client the ping belongs to. The answer has to carry both this 9
    // and the counter unchanged.
    ping->SetHeaderId(9);
    ping->m_uCounter = 123456789;
    peer.link.Send(std::move(ping), host.now);
    Pump();
    const auto pings = peer.Of(NetworkPing::kMessageId);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].header.routeId, 9) << "back to the client it came from";
    EXPECT_EQ(ScriptedPeer::Read<NetworkPing>(pings[0])->m_uCounter, 123456789u);
}

TEST_F(LocationServiceTest, ALostLinkEmptiesTheTableBeforeTheWarning)
{
    locations->m_Clients = {{4, 0}, {5, 0}};
    peer.link.Disconnect();
    // Only the service's end is stepped, as the peer has hung up. The loop ends at the first
    // warning and gives up after 200 updates.
    for (int i = 0; i < 200 && host.warnings.empty(); ++i)
        service->TimedUpdate();
    ASSERT_EQ(host.warnings.size(), 1u);
    EXPECT_EQ(host.warnings[0], u"Connection to ObjectService lost, shutting down Network");
    // The host counts the clients at the moment of the warning. Looking at the table afterwards
    // could not show which of the two came first.
    EXPECT_EQ(host.clientsAtWarning, 0u);
    EXPECT_FALSE(service->IsRunning());
}

TEST_F(LocationServiceTest, AnObjectServiceThatIsNotThereIsAWarning)
{
    // Takes down the link the fixture made, so that StartNetwork below has to connect anew.
    service->ShutdownNetwork();
    auto closed = std::make_unique<NetListener>();
    String error;
    ASSERT_TRUE(closed->Listen(0, true, &error));
    service->m_uObjectServicePort = closed->GetPort();
    // Closed only after its port was read, which leaves a port with no one behind it.
    closed.reset();
    service->StartNetwork();
    ASSERT_EQ(host.warnings.size(), 1u);
    // The port differs from run to run, so the comparison stops in front of it.
    EXPECT_NE(host.warnings[0].find(u"LocationService could not connect to ObjectService127.0.0.1:"), WString::npos);
    EXPECT_FALSE(service->IsRunning());
}

TEST_F(LocationServiceTest, ABroadcastLeavesOneClientOutAndAnAvatarsUpdateSkipsItsOwner)
{
    locations->m_Clients = {{4, 0}, {5, 0}, {6, 0}};
    ClientUpdateLocationWater water;
    // With true the message goes to every client but 5, with false to 5 alone. The table is
    // ordered by client id, so the two calls give 4, 6 and then 5.
    locations->SendToClients(water, true, 5);
    locations->SendToClients(water, false, 5);
    Pump();
    EXPECT_EQ(peer.RoutesOf(ClientUpdateLocationWater::kMessageId), (std::vector<int32>{4, 6, 5}));

    GameObjectPtr avatar = AddObject(u"default", u"user");
    // "userid" is what ties the avatar to client 5. The box has none, so its update leaves nobody
    // out.
    avatar->AddVariable<uint32>("userid", 5);
    avatar->AddVariable<bool>("active", true);
    GameObjectPtr box = AddObject();
    box->AddVariable<bool>("active", true);
    for (const GameObjectPtr& object : {avatar, box})
    {
        auto update = std::make_unique<LocationServiceUpdateObject>(object->GetId(), 3);
        update->AddVariable(NetMessage::kBool, ACTIVE);
        Deliver(std::move(update));
    }
    const auto forwarded = peer.Of(ClientUpdateLocationObject::kMessageId);
    ASSERT_EQ(forwarded.size(), 5u);
    // The avatar's update goes to 4 and 6, the box's to 4, 5 and 6, which makes the five frames.
    EXPECT_EQ(peer.RoutesOf(ClientUpdateLocationObject::kMessageId), (std::vector<int32>{4, 6, 4, 5, 6}));
    // Both are attached on the service's side, the avatar too: leaving out the owner concerns only
    // what is forwarded.
    EXPECT_EQ(host.calls, (std::vector<RecordingOnlineHost::Call>{{"attach", avatar->GetId(), true},
                                                             {"attach", box->GetId(), true}}));
}

TEST_F(LocationServiceTest, WhatAClientAsksIsCheckedBeforeItIsDone)
{
    locations->m_Clients = {{4, 0}, {5, 0}};
    GameObjectPtr other = AddObject(u"default", u"user");
    // Makes this object the avatar of client 5, which the last of the refused destroys depends on.
    locations->m_Clients[5] = other->GetId();
    GameObjectPtr crate = AddObject();
    // Taken after both objects were added: a refused create must leave this count as it is.
    const uint32 objects = static_cast<uint32>(GameObjectManager::GetInstance()->m_Objects.size());

    struct Case
    {
        const char* what;
        uint32 client;
        uint32 id;
    };
    // Client 0, a client not in the location, and an id another object holds.
    for (const Case& c : {Case{"no sender", 0, 0}, Case{"stranger", 9, 0}, Case{"id in use", 4, crate->GetId()}})
    {
        auto create = std::make_unique<LocationServiceCreateObject>();
        create->m_sName = u"crate";
        create->m_sFolder = u"item";
        create->m_uClientId = c.client;
        create->m_uObjectId = c.id;
        Deliver(std::move(create));
        EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects) << c.what;
        // The count alone would not show an object replaced under the same id, so the pointer is
        // compared as well.
        EXPECT_EQ(GameObjectManager::GetInstance()->PeekObject(crate->GetId()), crate.Get()) << c.what;
    }
    // No sender, a stranger, and another client's avatar.
    for (const Case& c : {Case{"no sender", 0, crate->GetId()}, Case{"stranger", 9, crate->GetId()},
                          Case{"another's avatar", 4, other->GetId()}})
    {
        auto destroy = std::make_unique<LocationServiceDestroyObject>();
        destroy->m_uClientId = c.client;
        destroy->m_uObjectId = c.id;
        Deliver(std::move(destroy));
        EXPECT_TRUE(host.destroyed.empty()) << c.what;
    }
    // The request that is allowed: client 4 is in the table and the crate is nobody's avatar. It
    // shows that the refusals above came from the checks and not from a handler that does nothing.
    auto destroy = std::make_unique<LocationServiceDestroyObject>();
    destroy->m_uClientId = 4;
    destroy->m_uObjectId = crate->GetId();
    Deliver(std::move(destroy));
    EXPECT_EQ(host.destroyed, (std::vector<uint32>{crate->GetId()}));
    // None of the refused creates was announced to a client either.
    EXPECT_TRUE(peer.Of(ClientCreateLocationObject::kMessageId).empty());
}

TEST_F(LocationServiceTest, ALeavingClientTakesItsAvatarAndItsChildren)
{
    GameObjectPtr avatar = AddObject(u"default", u"user");
    avatar->AddVariable<bool>("avatar", true);
    STDvector<uint32> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(AddObject()->GetId());
    // The list is a variable of the avatar itself, so it has to be read before the avatar is gone.
    avatar->AddVariable<STDvector<uint32>>("childidlist", children);
    locations->m_Clients = {{4, avatar->GetId()}};

    // Client 8 is not in the table: no object is destroyed and the entry of client 4 stays.
    auto stranger = std::make_unique<LocationServiceLeaveAvatar>();
    stranger->m_uClientId = 8;
    Deliver(std::move(stranger));
    EXPECT_TRUE(host.destroyed.empty());
    EXPECT_EQ(locations->m_Clients.size(), 1u);

    auto leave = std::make_unique<LocationServiceLeaveAvatar>();
    leave->m_uClientId = 4;
    Deliver(std::move(leave));
    // The children go first, in the order of the list, and the avatar last.
    EXPECT_EQ(host.destroyed, (std::vector<uint32>{children[0], children[1], children[2], avatar->GetId()}));
    EXPECT_TRUE(locations->m_Clients.empty());
}

TEST_F(LocationServiceTest, ACameraIsNeitherCreatedNorSentItsState)
{
    locations->m_Clients = {{4, 0}};
    GameObjectPtr camera = AddObject(u"camera", u"camera");
    camera->AddVariable<bool>("camera", true);
    GameObjectPtr crate = AddObject();
    // Three calls and one message: the camera is held back, the crate goes to client 4, and the id
    // 999999, which no object has, is passed over.
    locations->ReplicateObjectCreation(camera->GetId(), 0);
    locations->ReplicateObjectCreation(crate->GetId(), 0);
    locations->ReplicateObjectCreation(999999, 0);
    Pump();
    const auto created = peer.Of(ClientCreateLocationObject::kMessageId);
    ASSERT_EQ(created.size(), 1u);
    auto message = ScriptedPeer::Read<ClientCreateLocationObject>(created[0]);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->m_uObjectId, crate->GetId());
    EXPECT_EQ(message->m_uLocationId, 3u);
    EXPECT_EQ(message->m_sName, u"crate");
    // The crate's creation is followed by one update with its state; the camera gets neither.
    EXPECT_EQ(peer.Of(ClientUpdateLocationObject::kMessageId).size(), 1u);
}

namespace
{
// A 9 x 9 vertex terrain in the ground grids, as the transfer counts its cells.
struct NineByNine
{
    NineByNine()
    {
        // Heights and surfaces are separate grids and must have the same number of cells, 9 * 9 =
        // 81.
        TERRAINIMPL()->m_kGroundGrid.Heights().GetCells().assign(81, 0.0f);
        TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells().assign(81, SurfaceData());
    }
    // The terrain is shared by all tests, so the grids are emptied again and the next test does
    // not find this ground.
    ~NineByNine()
    {
        TERRAINIMPL()->m_kGroundGrid.Heights().GetCells().clear();
        TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells().clear();
    }
};

// Runs the job list for a number of ticks.
void RunJobs(int ticks, const std::function<void()>& afterRun)
{
    // The first round uses the current tick and each later one the tick after, so 9 rounds from
    // tick T end at T + 8. The tick is set before Update, so that the jobs see time pass, and
    // afterRun follows every round.
    for (uint32 tick = EVENTSYSTEM()->GetTicks(); ticks-- > 0; ++tick)
    {
        EVENTSYSTEM()->SetTicks(tick);
        JobManager::Update(EventData{});
        afterRun();
    }
}
} // namespace

TEST_F(LocationServiceTest, AnEnteringClientGetsTheSceneAtOnceAndTheGroundFromTheLastCellDown)
{
    NineByNine terrain;
    // The id the host will give to the avatar it makes; it has to turn up in the table next to
    // client 4.
    host.nextAvatar = 77;
    auto enter = std::make_unique<LocationServiceEnterAvatar>();
    enter->m_uClientId = 4;
    enter->m_sUserName = "pilot";
    Deliver(std::move(enter));
    EXPECT_EQ(locations->m_Clients, (std::map<uint32, uint32>{{4, 77}})) << "the avatar's id is recorded";
    EXPECT_EQ(host.avatarsFor, (std::vector<uint32>{4}));
    // No job has run yet: the scene and the water come from handling the enter itself, and only
    // the ground and the end are left to the job.
    ASSERT_EQ(peer.RoutesOf(ClientCreateLocation::kMessageId), (std::vector<int32>{4}));
    EXPECT_EQ(ScriptedPeer::Read<ClientCreateLocation>(peer.Of(ClientCreateLocation::kMessageId)[0])->m_sLocationName,
              "camp");
    EXPECT_EQ(peer.RoutesOf(ClientUpdateLocationWater::kMessageId), (std::vector<int32>{4}));

    std::vector<uint32> cells;
    // At 32 cells a run the 81 cells take three runs, and nine ticks are enough for them. Pumping
    // after each tick carries the frames over in the order they were sent.
    RunJobs(9, [&] { Pump(); });
    for (const Frame& frame : peer.Of(ClientUpdateLocationGround::kMessageId))
    {
        const STDvector<uint32> listed = ScriptedPeer::CellsOf(frame);
        // Joined in order of arrival, so the first and last entries show the direction: 80 comes
        // first and 0 last.
        cells.insert(cells.end(), listed.begin(), listed.end());
    }
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_EQ(cells.front(), 80u);
    EXPECT_EQ(cells.back(), 0u);
    EXPECT_EQ(peer.RoutesOf(ClientCreateLocationFinished::kMessageId), (std::vector<int32>{4}));
}

TEST_F(LocationServiceTest, TheTransferGoesOutInPortionsAndEndsWithTheLastOne)
{
    NineByNine terrain;
    struct Case
    {
        const char* what;
        std::size_t cells;
        int objects;
        // What each run is expected to send, one entry per run. Both lists therefore have the same
        // length, and a run without objects counts as 0.
        std::vector<std::size_t> cellRuns;
        std::vector<std::size_t> objectRuns;
    };
    // A run takes at most 32 cells and 20 objects: 81 = 32 + 32 + 17 and 45 = 20 + 20 + 5, so both
    // end in the third run. Exactly 32 cells end in the first run, with no empty run after it.
    const Case cases[] = {
        {"9 x 9 and 45 objects", 81, 45, {32, 32, 17}, {20, 20, 5}},
        {"32 cells, no object", 32, 0, {32}, {0}},
    };
    for (const Case& c : cases)
    {
        locations->m_Clients = {{4, 0}};
        // The crates of the case before are removed, so each case starts with only its own.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        TransmitLocationJob job(4, 3);
        // The index is unsigned, so it is tested before it is lowered. The loop ends after 0 and
        // does not wrap round.
        for (std::size_t i = c.cells; i-- > 0;)
            job.m_CellIndexes.push_back(uint32(i));
        for (int i = 0; i < c.objects; ++i)
            job.m_ObjectIds.push_back(AddObject()->GetId());
        std::vector<std::size_t> cellRuns;
        std::vector<std::size_t> objectRuns;
        bool finished = false;
        // A job that never reports its end fails the test after ten runs and does not hang it.
        while (!finished && cellRuns.size() < 10)
        {
            // Cleared before each run, so the counts below belong to that run alone.
            peer.frames.clear();
            finished = job.Execute();
            Pump();
            cellRuns.push_back(peer.CountCells());
            objectRuns.push_back(peer.Of(ClientCreateLocationObject::kMessageId).size());
            // The closing message comes in the same run in which Execute returns true, and in none
            // before it.
            EXPECT_EQ(peer.Of(ClientCreateLocationFinished::kMessageId).size(), finished ? 1u : 0u) << c.what;
        }
        EXPECT_TRUE(finished) << c.what;
        EXPECT_EQ(cellRuns, c.cellRuns) << c.what;
        EXPECT_EQ(objectRuns, c.objectRuns) << c.what;
    }
}

TEST_F(LocationServiceTest, AJobForAllClientsSendsToTheTableOfEachRun)
{
    // Client 0 stands for all clients in the table. The 64 cells make two full runs, which leaves
    // room to change the table in between.
    TransmitLocationJob job(0, 3);
    for (uint32 i = 64; i-- > 0;)
        job.m_CellIndexes.push_back(i);
    locations->m_Clients = {{4, 0}, {5, 0}};
    EXPECT_FALSE(job.Execute());
    locations->m_Clients = {{6, 0}};
    EXPECT_TRUE(job.Execute());
    Pump();
    // The first run goes to 4 and 5, the second to 6 alone. The table is read again in each run,
    // so client 6 receives only the second half of the cells.
    EXPECT_EQ(peer.RoutesOf(ClientUpdateLocationGround::kMessageId), (std::vector<int32>{4, 5, 6}));
    // The end goes to those in the table at the last run; 4 and 5 have left it by then and get
    // none.
    EXPECT_EQ(peer.RoutesOf(ClientCreateLocationFinished::kMessageId), (std::vector<int32>{6}));
}
