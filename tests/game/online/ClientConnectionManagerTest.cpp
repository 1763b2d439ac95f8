/*
 * Drives the client's connection manager over loopback sockets, with the test as the login service
 * and a recording host in the game's place. A test that needs a link builds a ScriptedLogin, calls
 * Login and then Answer, and from there steps both ends by hand. The manager's time comes from the
 * host, whose clock moves only when a test or Wait moves it; the steady clock merely bounds the
 * polling loops. The manager outlives a test, so each one ends by shutting down the network and
 * removing its host.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/ClientLoginData.h"
#include "base/Network/NetMessages/ClientLoginFailed.h"
#include "base/Network/NetMessages/ClientUpdateLocationList.h"
#include "base/Network/NetMessages/NetworkPing.h"
#include "base/Network/NetMessages/ObjectServiceEnterLocation.h"
#include "base/Network/NetMessages/ObjectServiceLeaveLocation.h"
#include "base/Network/NetListener.h"
#include "base/Network/NetSocket.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/ClientLocationManager.h"
#include "game/online/OnlineHost.h"

namespace
{
// Records what the manager asks of the game.
struct RecordingHost : OnlineHost
{
    void ShowLoginError(const WString& text) override { errors.push_back(text); }
    String GetCurrentStateName() override { return "login"; }
    void ReopenLoginWindow() override { ++reopened; }
    uint32 NowMs() override { return now; }
    // Nothing sleeps here. The hook runs before the clock moves, so it sees the time at which the
    // wait began: Wait(1000) at 1000 calls onWait at 1000 and leaves now at 2000.
    void Wait(uint32 ms) override
    {
        waits.push_back(ms);
        if (onWait)
            onWait();
        now += ms;
    }
    // Starts at the same 1000 that Answer passes to the service, so both ends of the link begin on
    // one time.
    uint32 now = 1000;
    STDvector<uint32> waits;
    std::function<void()> onWait;
    STDvector<WString> errors;
    int reopened = 0;
};

// A login service in the test: takes the client's link and answers with one message.
struct ScriptedLogin
{
    ScriptedLogin()
    {
        // Port 0 lets the system pick a port, so GetPort has a meaning only after Listen. The
        // address is stored last, after Initialize, so that it is the one standing when Login
        // runs.
        String error;
        EXPECT_TRUE(listener.Listen(0, true, &error));
        OnlineHost::Install(&host);
        client = CLIENTCONNECTIONMANAGER();
        if (!client->m_bInitialized)
            client->Initialize();
        client->m_loginService = {NetAddress::ParseIp("127.0.0.1"), listener.GetPort()};
    }
    // The network goes down while the host is still installed. The host is a member and dies right
    // after this body, so it has to be removed here or a pointer to it would stay behind.
    ~ScriptedLogin()
    {
        client->ShutdownNetwork();
        OnlineHost::Remove(&host);
    }
    // Call it after Login, which opens the link accepted here. Accept is polled for up to five
    // real seconds. A failed ASSERT only leaves this function; the calling test runs on.
    void Answer(std::unique_ptr<NetMessage> message)
    {
        String peer;
        bool loopback = false;
        NetSocket socket;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!socket.IsOpen() && std::chrono::steady_clock::now() < end)
            socket = listener.Accept(&peer, &loopback);
        ASSERT_TRUE(socket.IsOpen());
        service.Adopt(std::move(socket), peer, net::Hello{}, 1000);
        service.Send(std::move(message), 1000);
        service.Update(1000);
    }
    // Both ends a few times at the host's clock, so that what was sent has arrived.
    void Pump()
    {
        // The host's clock stands still over these rounds unless the manager calls Wait, so a test
        // of timed behaviour moves host.now itself and then pumps.
        for (int i = 0; i < 50; ++i)
        {
            client->TimedUpdate();
            service.Update(host.now);
        }
    }
    // Stops at the first error shown; false means that none came within five real seconds.
    bool PumpUntilError()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (host.errors.empty() && std::chrono::steady_clock::now() < end)
        {
            client->TimedUpdate();
            service.Update(1000);
        }
        return !host.errors.empty();
    }

    // Declared first and so destroyed last, after the listener and the connection.
    RecordingHost host;
    NetListener listener;
    NetConnection service;
    ClientConnectionManager* client = nullptr;
};
} // namespace

TEST(ClientConnectionManager, RefusalsEndInTheLoginError)
{
    struct Case
    {
        const char* what;
        // A factory, because a unique_ptr could not be copied into the table or taken out of a
        // const case.
        std::function<std::unique_ptr<NetMessage>()> answer;
        WString error;
    };
    const Case cases[] = {
        {"wrong password",
         [] {
             auto failed = std::make_unique<ClientLoginFailed>();
             failed->m_sReason = "wrong password";
             return failed;
         },
         u"Login failed because: wrong password"},
        {"port 0",
         [] {
             auto data = std::make_unique<ClientLoginData>();
             data->SetHeaderId(5);
             data->m_sObjectServiceAddress = "127.0.0.1";
             return data;
         },
         u"No IstmgMjyp retrieved from LoginService, quitting"},
    };
    for (const Case& c : cases)
    {
        // A new one for each case: its host starts without errors and with reopened at 0, and the
        // one before has already shut the manager's network down.
        ScriptedLogin login;
        ASSERT_TRUE(login.client->Login(u"pilot", u"secret")) << c.what;
        login.Answer(c.answer());
        ASSERT_TRUE(login.PumpUntilError()) << c.what;
        EXPECT_EQ(login.host.errors.front(), c.error) << c.what;
        EXPECT_EQ(login.host.reopened, 1) << c.what;
        EXPECT_FALSE(login.client->m_bLoggedIn) << c.what;
        EXPECT_TRUE(login.client->m_sPassword.empty()) << c.what;
    }
}

TEST(ClientConnectionManager, AnUnreachableServiceIsReported)
{
    ScriptedLogin login;
    auto closed = std::make_unique<NetListener>();
    String error;
    ASSERT_TRUE(closed->Listen(0, true, &error));
    login.client->m_loginService.port = closed->GetPort();
    // The port is read while the listener lives, then the listener is closed. What remains is a
    // port number that nobody is listening on.
    closed.reset();
    EXPECT_FALSE(login.client->Login(u"pilot", u"secret"));
    ASSERT_EQ(login.host.errors.size(), 1u);
    // The system picks the port anew for each run, so only the text in front of it is compared.
    EXPECT_NE(login.host.errors.front().find(u"Could not connect to LoginService127.0.0.1:"), WString::npos);
}

TEST(ClientConnectionManager, LocationListsAndNames)
{
    RecordingHost host;
    OnlineHost::Install(&host);
    ClientConnectionManager* client = CLIENTCONNECTIONMANAGER();
    // No link is needed here: the handler is called directly on a state set by hand, with camp
    // known under id 1 and an enter waiting for a list.
    client->m_locations = {{1, u"camp"}};
    client->m_bEnterPending = true;

    ClientUpdateLocationList corrupted;
    // Two ids to one name. The whole message is ignored, so camp stays and the enter goes on
    // waiting.
    corrupted.m_Ids = {7, 9};
    corrupted.m_Names = {"harbour"};
    client->OnLocationList(&corrupted);
    EXPECT_EQ(client->m_locations.size(), 1u) << "a list of unequal lengths is dropped";
    EXPECT_TRUE(client->m_bEnterPending);

    ClientUpdateLocationList list;
    list.m_Ids = {3};
    list.m_Names = {"Harbour"};
    client->OnLocationList(&list);
    EXPECT_FALSE(client->m_bEnterPending);
    EXPECT_EQ(client->m_sTargetLocation, u"Harbour") << "the first alternative to camp";
    EXPECT_EQ(client->m_uEnteringLocation, 3u);
    EXPECT_FALSE(client->EnterLocation(3)) << "already being entered";
    uint32 id = 0;
    // Names are matched without regard to case: "harbour" finds the "Harbour" of the list.
    EXPECT_TRUE(client->FindLocationId(u"harbour", &id));
    EXPECT_EQ(id, 3u);
    // By name the answer is true for the location already being entered, although EnterLocation(3)
    // has just returned false, and no error is shown.
    EXPECT_TRUE(client->EnterLocationByName(u"HARBOUR"));
    EXPECT_TRUE(host.errors.empty());

    client->ShutdownNetwork();
    EXPECT_TRUE(client->m_locations.empty());
    EXPECT_EQ(client->m_uEnteringLocation, 0u);
    OnlineHost::Remove(&host);
}

// The frames a peer received, by message id.
struct FrameCounter : NetFrameListener
{
    bool OnHello(const net::Hello& /*hello*/) override { return true; }
    bool OnFrame(const net::FrameHeader& header, const uint8* /*payload*/) override
    {
        // Keeps the route and not just a count, so that a test can check both how many pings came
        // and for which client.
        if (header.messageId == NetworkPing::kMessageId)
            pingRoutes.push_back(header.routeId);
        return true;
    }
    STDvector<int32> pingRoutes;
};

TEST(ClientConnectionManager, InALocationAPingGoesOutEverySecond)
{
    ScriptedLogin login;
    ASSERT_TRUE(login.client->Login(u"pilot", u"secret"));
    login.Answer(std::make_unique<ClientUpdateLocationList>());
    FrameCounter frames;
    login.service.SetFrameListener(&frames);
    login.Pump();
    EXPECT_TRUE(frames.pingRoutes.empty()) << "no ping before a location is entered";

    // Set by hand in place of the exchange that enters a location. The first ping then goes out
    // with the clock unmoved, and the 50 rounds of Pump give one ping, not 50.
    login.client->m_uClientId = 5;
    login.client->m_uCurrentLocation = 3;
    login.Pump();
    ASSERT_EQ(frames.pingRoutes.size(), 1u);
    EXPECT_EQ(frames.pingRoutes.front(), 5) << "routed by the client's id";
    // Stops one millisecond short of the interval; the single millisecond added below makes the
    // second ping due. This pins the limit from both sides.
    login.host.now += ClientConnectionManager::kPingIntervalMs - 1;
    login.Pump();
    EXPECT_EQ(frames.pingRoutes.size(), 1u);
    login.host.now += 1;
    login.Pump();
    EXPECT_EQ(frames.pingRoutes.size(), 2u);
    // frames is destroyed before login, so the connection must let go of it here.
    login.service.SetFrameListener(nullptr);
}

// The ids of the location messages a peer received, in their order.
struct LocationFrames : NetFrameListener
{
    bool OnHello(const net::Hello& /*hello*/) override { return true; }
    bool OnFrame(const net::FrameHeader& header, const uint8* /*payload*/) override
    {
        // Other messages, such as a ping, are left out so that the tests can compare the whole
        // list.
        if (header.messageId == ObjectServiceEnterLocation::kMessageId ||
            header.messageId == ObjectServiceLeaveLocation::kMessageId)
            ids.push_back(header.messageId);
        return true;
    }
    STDvector<uint8> ids;
};

TEST(ClientConnectionManager, EnteringALocationLeavesTheLastOneASecondBefore)
{
    ScriptedLogin login;
    ASSERT_TRUE(login.client->Login(u"pilot", u"secret"));
    login.Answer(std::make_unique<ClientUpdateLocationList>());
    LocationFrames frames;
    login.service.SetFrameListener(&frames);
    login.Pump();
    login.client->m_uClientId = 5;

    // From no location: nothing to leave, the enter after the wait.
    ASSERT_TRUE(login.client->EnterLocation(3));
    login.Pump();
    EXPECT_EQ(frames.ids, (STDvector<uint8>{ObjectServiceEnterLocation::kMessageId}));

    // Completes the first enter by hand in both managers. The pending id is cleared too, or the
    // refusal below would come from the enter under way and not from the location the client
    // stands in.
    CLIENTLOCATIONMANAGER()->m_uLocationId = 3;
    login.client->m_uCurrentLocation = 3;
    login.client->m_uEnteringLocation = 0;
    EXPECT_FALSE(login.client->EnterLocation(3)) << "the location it stands in";
    frames.ids.clear();
    std::size_t arrivedBeforeTheWait = 0;
    // Runs inside Wait and reads the service's end until a frame arrives. If the leave were sent
    // only after the wait, this would run out its five seconds and count 0.
    login.host.onWait = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (frames.ids.empty() && std::chrono::steady_clock::now() < end)
            login.service.Update(login.host.now);
        arrivedBeforeTheWait = frames.ids.size();
    };

    ASSERT_TRUE(login.client->EnterLocation(4));
    EXPECT_EQ(arrivedBeforeTheWait, 1u) << "the leave has gone out before the wait";
    login.Pump();
    EXPECT_EQ(frames.ids, (STDvector<uint8>{ObjectServiceLeaveLocation::kMessageId, ObjectServiceEnterLocation::kMessageId}));
    // One wait for each accepted enter: the first one waited too, although there was no location
    // to leave. The refused EnterLocation(3) added none.
    EXPECT_EQ(login.host.waits, (STDvector<uint32>{1000, 1000}));
    EXPECT_EQ(CLIENTLOCATIONMANAGER()->m_uLocationId, 0u) << "the last location is forgotten";
    EXPECT_EQ(login.client->m_uEnteringLocation, 4u);
    login.service.SetFrameListener(nullptr);
}
