/*
 * Plays the game's client manager, an object service and, where a test needs one, a location
 * service's link against each other over loopback in a single thread. Online starts the service
 * and aims the client at it, with a host that records errors and supplies the clock;
 * EnteredLocation adds the location and logs the client in. Traffic moves while PumpUntil turns
 * each side in rounds. A test therefore sends, pumps until a condition holds, and then checks the
 * recorded errors and messages or the service's counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessages/LocationServiceCreateObject.h"
#include "base/Network/NetMessages/LocationServiceDestroyObject.h"
#include "base/Network/NetMessages/LocationServiceEnterAvatar.h"
#include "base/Network/NetMessages/NetworkPing.h"
#include "base/Network/NetMessages/ObjectServiceConnectLocationService.h"
#include "base/Network/NetMessages/ObjectServiceDisconnectLocationService.h"
#include "base/utils/FileDigest.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/OnlineHost.h"
#include "tools/objectservice/ObjectService.h"

namespace
{
// Stands in for the game around the client manager: it keeps what the manager reports for the
// tests to read, and answers with a fixed state.
struct RecordingHost : OnlineHost
{
    void ShowLoginError(const WString& text) override { errors.push_back(text); }
    void SetUserNetworkId(uint32 id) override { networkId = id; }
    String GetCurrentStateName() override { return "login"; }
    // A clock that moves on at every look, as a real one between two ticks.
    uint32 NowMs() override { return now++; }
    // Kept in order of arrival, so front() is the first error even if the lost link causes more.
    STDvector<WString> errors;
    uint32 networkId = 0;
    // Tests may push this forward to let a time limit pass without waiting for it.
    uint32 now = 1000;
};

// Notes what reaches the location, in order. It copies the ids out of the message, so nothing here
// depends on the message living on after the handler.
struct Receiver
{
    void OnMessage(NetMessage* message)
    {
        ids.push_back(message->GetMessageId());
        if (auto* ping = dynamic_cast<NetworkPing*>(message))
            pings.push_back({ping->GetHeaderId(), ping->GetLocationHeaderId()});
    }
    STDvector<uint32> ids;
    STDvector<std::pair<int32, int32>> pings;
};

// The service with the user "pilot" and the game's client manager aimed at it.
struct Online
{
    explicit Online(const char* mode = "")
    {
        // The service is given the password's digest while Login takes the plain text, so both
        // must start from the same words.
        service.AddUser("pilot", GetTextDigest("cleared-for-takeoff"));
        ObjectService::Settings settings;
        settings.mode = mode;
        String error;
        EXPECT_TRUE(service.Start(settings, &error)) << error;
        OnlineHost::Install(&host);
        client = CLIENTCONNECTIONMANAGER();
        // The manager is not owned here and may have been set up by an earlier Online in the same
        // process.
        if (!client->m_bInitialized)
            client->Initialize();
        // The login port is read after Start, since that is when the service has its ports.
        client->m_loginService = {NetAddress::ParseIp("127.0.0.1"), service.GetLoginPort()};
        // No test serves a location of this name, so a client that gets in has taken an
        // alternative.
        client->m_sTargetLocation = u"camp";
    }
    ~Online()
    {
        // The members are still alive in the destructor's body, so the client closes its network
        // while its host and the service both exist.
        client->ShutdownNetwork();
        OnlineHost::Remove(&host);
    }
    // Turns client, service and, if given, the location's link until done() holds. The limit is
    // five seconds of real time, apart from the host's clock that the connections are given. False
    // means the time ran out, so callers must check the result. A test with a location has to pass
    // its link as other, or that side neither sends nor receives.
    template <class Done> bool PumpUntil(Done done, NetConnection* other = nullptr)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end)
        {
            client->TimedUpdate();
            service.Update(host.now);
            if (other)
                other->Update(host.now);
            if (done())
                return true;
        }
        return false;
    }
    bool Errored() const { return !host.errors.empty(); }

    RecordingHost host;
    ObjectService service;
    ClientConnectionManager* client = nullptr;
};
} // namespace

TEST(ObjectService, LoginWithoutLocationsEndsInTheError)
{
    Online online;
    ASSERT_TRUE(online.client->Login(u"pilot", u"cleared-for-takeoff"));
    ASSERT_TRUE(online.PumpUntil([&] { return online.Errored(); }));
    EXPECT_EQ(online.host.errors.front(), u"No LocationServices started");
    // The id was handed out, so the login itself was accepted and the error comes from the step
    // after it.
    EXPECT_EQ(online.host.networkId, 1u) << "the first listed user's client id";
}

TEST(ObjectService, WrongPasswordsAndMisbehavingServicesEndInTheError)
{
    struct Case
    {
        const char* mode;
        const char16_t* password;
        WString error;
    };
    // The first case has a well-behaved service and a wrong password; the other two have the right
    // password, so their error comes from what the service sends.
    const Case cases[] = {
        {"", u"guess", u"Login failed because: unknown user or wrong password"},
        {"garbage", u"cleared-for-takeoff", u"Network connectivity lost"},
        {"oversize", u"cleared-for-takeoff", u"Network connectivity lost"},
    };
    for (const Case& c : cases)
    {
        // A new Online for each case starts with an empty error list, so front() belongs to this
        // case.
        Online online(c.mode);
        ASSERT_TRUE(online.client->Login(u"pilot", c.password)) << c.mode;
        ASSERT_TRUE(online.PumpUntil([&] { return online.Errored(); })) << c.mode;
        EXPECT_EQ(online.host.errors.front(), c.error) << c.mode;
        EXPECT_FALSE(online.client->m_bLoggedIn) << c.mode;
    }
}

TEST(ObjectService, AStallingServiceIsLostAfterItsSilence)
{
    Online online("stall");
    ASSERT_TRUE(online.client->Login(u"pilot", u"cleared-for-takeoff"));
    // The link must exist before the clock jumps, or there would be no silence to measure on it.
    ASSERT_TRUE(online.PumpUntil([&] { return online.service.GetLinkCount() == 1; }));
    EXPECT_FALSE(online.Errored()) << "nothing ends the link before its silence";
    // Moves the clock just past the limit, so the test need not sit through the silence in real
    // time.
    online.host.now += NetConnection::kSilenceMs + 1;
    ASSERT_TRUE(online.PumpUntil([&] { return online.Errored(); }));
    EXPECT_EQ(online.host.errors.front(), u"Network connectivity lost");
}

// A location service "harbour" (id 3) on the object service, the client logged in and entered.
struct EnteredLocation
{
    EnteredLocation()
    {
        // The handlers are in place before the link connects, so no message can arrive ahead of
        // them.
        for (const uint8 id : {LocationServiceEnterAvatar::kMessageId, LocationServiceCreateObject::kMessageId,
                               LocationServiceDestroyObject::kMessageId, NetworkPing::kMessageId})
            location.SetHandler(id, NewCallback<MethodCallback1Param<Receiver, void, NetMessage*>>(
                                        &received, &Receiver::OnMessage));
        // Incoming messages are built by the factory from their id, so this type has to be known
        // before the client enters.
        NETMESSAGEFACTORY()->Register(LocationServiceEnterAvatar::kMessageId,
                                      &NetMessageFactory::CreateMessage<LocationServiceEnterAvatar>);
        net::Hello hello;
        hello.role = net::Role::kLocationService;
        hello.locationId = 3;
        EXPECT_TRUE(location.Connect("127.0.0.1", online.service.GetObjectPort(), hello, online.host.now));
        auto connect = std::make_unique<ObjectServiceConnectLocationService>();
        connect->m_uLocationId = 3;
        connect->m_sLocationName = "harbour";
        location.Send(std::move(connect), online.host.now);
        // The location must be listed before the login, which would otherwise end in "No
        // LocationServices started".
        EXPECT_TRUE(online.PumpUntil([&] { return online.service.GetLocationCount() == 1; }, &location));
        EXPECT_TRUE(online.client->Login(u"pilot", u"cleared-for-takeoff"));
        // An error ends the wait too, so a failed login shows at once and not after five seconds.
        EXPECT_TRUE(online.PumpUntil([&] { return !received.ids.empty() || online.Errored(); }, &location));
    }
    // Sends the message from the client into the location.
    void FromClient(std::unique_ptr<NetMessage> message)
    {
        // The header carries the location's id, by which the service finds the link to pass the
        // message to. A ping is addressed differently, with the client's id in this place.
        message->SetHeaderId(3);
        online.client->m_connection.Send(std::move(message), online.host.now);
    }

    // Declared first and so destroyed last: the service outlives the location's link to it.
    Online online;
    NetConnection location;
    Receiver received;
};

TEST(ObjectService, TheClientEntersAServedLocation)
{
    EnteredLocation entered;
    EXPECT_TRUE(entered.online.host.errors.empty());
    EXPECT_EQ(entered.received.ids, STDvector<uint32>{LocationServiceEnterAvatar::kMessageId});
    EXPECT_EQ(entered.online.client->m_sTargetLocation, u"harbour") << "the first alternative to an unknown target";
    EXPECT_EQ(entered.online.client->m_uEnteringLocation, 3u);
}

TEST(ObjectService, ObjectsAreBuiltAndRemovedOnlyInTheSendersName)
{
    EnteredLocation entered;
    const uint32 own = entered.online.client->m_uClientId;
    ASSERT_NE(own, 0u);
    // Drops the note of the client's entry, so that a filled list means a new message.
    entered.received.ids.clear();

    auto foreign = std::make_unique<LocationServiceDestroyObject>();
    foreign->m_uClientId = own + 1;
    foreign->m_uObjectId = 40;
    entered.FromClient(std::move(foreign));
    // Its client id is left unset, which makes it the message in nobody's name.
    auto unnamed = std::make_unique<LocationServiceCreateObject>();
    unnamed->m_sName = u"desk";
    unnamed->m_sFolder = u"service";
    entered.FromClient(std::move(unnamed));
    // One link keeps its order: once this one is through, the two before it were dropped.
    auto mine = std::make_unique<LocationServiceDestroyObject>();
    mine->m_uClientId = own;
    mine->m_uObjectId = 40;
    entered.FromClient(std::move(mine));
    ASSERT_TRUE(entered.online.PumpUntil([&] { return !entered.received.ids.empty(); }, &entered.location));
    EXPECT_EQ(entered.received.ids, STDvector<uint32>{LocationServiceDestroyObject::kMessageId})
        << "another client's id and none are dropped";
}

// The location (id 3) is not the client's id (1): a ping, which names its sender first, goes
// to the sender's location and back to the sender; one in another client's name or for
// another location goes nowhere.
TEST(ObjectService, APingReachesTheSendersLocationAndComesBack)
{
    EnteredLocation entered;
    const int32 own = static_cast<int32>(entered.online.client->m_uClientId);
    // With equal ids, a ping sorted by the wrong one of its two numbers would still arrive.
    ASSERT_NE(own, 3);
    entered.received.ids.clear();
    const auto ping = [&](int32 client, int32 location) {
        auto message = std::make_unique<NetworkPing>();
        message->SetHeaderId(client);
        message->SetLocationHeaderId(location);
        entered.online.client->m_connection.Send(std::move(message), entered.online.host.now);
    };
    ping(own + 1, 3);
    ping(own, 4);
    ping(own, 3);
    ASSERT_TRUE(entered.online.PumpUntil([&] { return !entered.received.pings.empty(); }, &entered.location));
    // With own as 1, the pings sent are {2, 3}, {1, 4} and {1, 3}, and the last must be the sole
    // one noted.
    EXPECT_EQ(entered.received.pings, (STDvector<std::pair<int32, int32>>{{own, 3}}))
        << "the two before it, in another's name and for another location, were dropped";

    // The location service sends it back as it came: to the client it names.
    NetworkPing back;
    back.SetHeaderId(own);
    back.SetLocationHeaderId(3);
    entered.location.SendMessage(back, entered.online.host.now);
    // The client counts a round trip when its ping returns, which shows that the service relayed
    // it by the client's id.
    ASSERT_TRUE(entered.online.PumpUntil([&] { return entered.online.client->m_uRoundTripCount == 1; },
                                         &entered.location));
}

// A location service that withdraws its location leaves the list at once, before its link
// ends, and the object service relays nothing more of it to its former clients.
TEST(ObjectService, AWithdrawnLocationLeavesTheList)
{
    EnteredLocation entered;
    auto withdraw = std::make_unique<ObjectServiceDisconnectLocationService>();
    withdraw->m_uLocationId = 3;
    entered.location.Send(std::move(withdraw), entered.online.host.now);
    ASSERT_TRUE(entered.online.PumpUntil([&] { return entered.online.service.GetLocationCount() == 0; },
                                         &entered.location));
    // The client's link and the location's: withdrawing takes the entry off the list but closes
    // neither.
    EXPECT_EQ(entered.online.service.GetLinkCount(), 2u) << "the link stays until it ends";
}
