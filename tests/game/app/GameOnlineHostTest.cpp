// Moves between the online peers with the game's own actor, object and move hosts on both
// sides of a scripted object service: two clients enter one location, and a walk of one
// client's avatar reaches the other client once, after which nothing more travels. A move
// that arrives is played where it arrives and not sent on: each side used to command it,
// which sent back what the message had just set, and the location service's broadcast to
// every client doubled that each round until its link to the object service ended.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "base/Network/NetMessages/ClientCreateLocation.h"
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
#include "base/Network/NetMessages/LocationServiceEnterAvatar.h"
#include "base/application/JobManager.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "game/actors/ActorController.h"
#include "game/app/GameActorHost.h"
#include "game/app/GameObjectsHost.h"
#include "game/app/GameOnlineHost.h"
#include "game/online/ClientConnectionManager.h"
#include "game/online/ClientLocationManager.h"
#include "tests/game/actors/ActorTestSupport.h"
#include "tests/game/online/LocationTestSupport.h"

namespace gameonlinehosttest
{
constexpr uint32 kLocation = 3;
const AnimCode kStand = static_cast<AnimCode>(110);
const AnimCode kWalk = static_cast<AnimCode>(114);

class PeerApplication : public BaseApplication
{
public:
    bool Initialize() override { return true; }
    void Shutdown() override {}
    void Tick() override {}
};

// The recording online host, with moves played as the game plays them.
struct GameMoves : locationtest::RecordingOnlineHost
{
    void PlayTargetMove(GameObjectPtr actor, AnimCode code, const NiPoint3& translation,
                        const NiPoint3& rotation) override
    {
        GetGameOnlineHost()->PlayTargetMove(actor, code, translation, rotation);
    }
};

// The location service linked to one scripted object service end, and one client link to
// another that carries what both clients send and get. The objects of the process stand for
// the location as the service and both clients hold it; the network mode is the side whose
// link is pumped.
class TwoClientsTest : public actortest::ActorTest
{
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        m_previous = GetBaseApplication();
        SetBaseApplication(&m_application);
        ActorHost::Install(GetGameActorHost());
        ObjectsHost::Install(GetGameObjectsHost());
        OnlineHost::Install(&m_online);
        m_application.m_uNetworkMode = BaseApplication::kLocationService;
        LOCATIONSERVICECONNECTIONMANAGER()->m_sLocationName = "camp";
        locationtest::StartLocationService(m_service, kLocation, m_online.now);
        ClientConnectionManager* client = CLIENTCONNECTIONMANAGER();
        CLIENTLOCATIONMANAGER()->RegisterHandlers(&client->m_connection);
        ASSERT_TRUE(client->m_connection.Connect("127.0.0.1", m_clients.listener.GetPort(), net::Hello{},
                                                 m_online.now));
        m_clients.Accept(m_online.now);
        CLIENTLOCATIONMANAGER()->m_uLocationId = kLocation;
        Round();
        m_service.frames.clear();
        m_clients.frames.clear();
    }
    void TearDown() override
    {
        m_application.m_uNetworkMode = BaseApplication::kLocationService;
        LOCATIONSERVICECONNECTIONMANAGER()->ShutdownNetwork();
        LOCATIONSERVICELOCATIONMANAGER()->m_Clients.clear();
        CLIENTCONNECTIONMANAGER()->m_connection.Disconnect();
        CLIENTLOCATIONMANAGER()->m_uLocationId = 0;
        OnlineHost::Remove(&m_online);
        SetBaseApplication(m_previous);
        ActorTest::TearDown();
    }

    // A user's avatar as the service makes it for the client.
    static GameObjectPtr AddAvatar(const char16_t* name, uint32 clientId)
    {
        GameObjectPtr avatar = AddActor(name);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<uint32>("userid", clientId);
        return avatar;
    }

    // The client enters through the object service; its transfer runs to its end, which the
    // clients need not get: they hold the objects already.
    void Enter(uint32 clientId, const char* user, const GameObjectPtr& avatar)
    {
        auto enter = std::make_unique<LocationServiceEnterAvatar>();
        enter->SetHeaderId(static_cast<int32>(kLocation));
        enter->m_uClientId = clientId;
        enter->m_sUserName = user;
        m_online.nextAvatar = avatar->GetId();
        m_service.link.Send(std::move(enter), m_online.now);
        PumpService();
        for (uint32 tick = 0; tick < 30 && m_service.Of(ClientCreateLocationFinished::kMessageId).empty(); ++tick)
        {
            EVENTSYSTEM()->SetTicks(EVENTSYSTEM()->GetTicks() + 1);
            JobManager::Update(EventData{});
            PumpService();
        }
        ASSERT_EQ(m_service.RoutesOf(ClientCreateLocationFinished::kMessageId),
                  (std::vector<int32>{static_cast<int32>(clientId)}));
        m_service.frames.clear();
    }

    void PumpService()
    {
        m_application.m_uNetworkMode = BaseApplication::kLocationService;
        for (int i = 0; i < 40; ++i)
        {
            LOCATIONSERVICECONNECTIONMANAGER()->TimedUpdate();
            m_service.link.Update(m_online.now);
        }
    }
    void PumpClients()
    {
        m_application.m_uNetworkMode = BaseApplication::kClient;
        for (int i = 0; i < 40; ++i)
        {
            CLIENTCONNECTIONMANAGER()->m_connection.Update(m_online.now);
            m_clients.link.Update(m_online.now);
        }
    }

    // The object service's relay, once each way: what the clients sent goes to the location
    // service, what it sent goes to the clients, each handled in its side's mode. Returns how
    // many message frames travelled; the updates to the clients are kept by route.
    std::size_t Round()
    {
        std::size_t travelled = 0;
        PumpClients();
        for (const locationtest::Frame& frame : m_clients.frames)
            m_service.link.SendFrame(frame.header, frame.payload.data(), m_online.now);
        travelled += m_clients.frames.size();
        m_clients.frames.clear();
        PumpService();
        for (const locationtest::Frame& frame : m_service.frames)
        {
            if (frame.header.messageId == ClientUpdateLocationObject::kMessageId)
                m_updatesTo.push_back(frame.header.routeId);
            m_clients.link.SendFrame(frame.header, frame.payload.data(), m_online.now);
        }
        travelled += m_service.frames.size();
        m_service.frames.clear();
        return travelled;
    }

    PeerApplication m_application;
    BaseApplication* m_previous = nullptr;
    GameMoves m_online;
    locationtest::ScriptedPeer m_service;
    locationtest::ScriptedPeer m_clients;
    std::vector<int32> m_updatesTo;
};

TEST_F(TwoClientsTest, AWalkReachesTheOtherClientOnceAndTheServiceStaysLinked)
{
    const GameObjectPtr pilot = AddAvatar(u"pilot", 4);
    const GameObjectPtr copilot = AddAvatar(u"copilot", 5);
    Enter(4, "pilot", pilot);
    Enter(5, "copilot", copilot);
    EXPECT_EQ(LOCATIONSERVICELOCATIONMANAGER()->m_Clients,
              (std::map<uint32, uint32>{{4, pilot->GetId()}, {5, copilot->GetId()}}));

    // The pilot's client walks its avatar: the command goes to the location service.
    m_application.m_uNetworkMode = BaseApplication::kClient;
    ActorController::StartTargetMove(pilot, NiPoint3(0.0f, 40.0f, 0.0f), NiPoint3::ZERO, kWalk);
    std::vector<std::size_t> rounds;
    while (rounds.size() < 8 && (rounds.empty() || rounds.back() != 0))
        rounds.push_back(Round());
    EXPECT_EQ(rounds, (std::vector<std::size_t>{2, 0})) << "the walk to the service and on to the other client";
    EXPECT_EQ(m_updatesTo, (std::vector<int32>{5})) << "never back to the walking client";
    EXPECT_TRUE(LOCATIONSERVICECONNECTIONMANAGER()->IsRunning());
    EXPECT_TRUE(m_online.warnings.empty());
}

// A move from the peer starts where it arrives, though the message has set its values
// already, and goes nowhere from there: not from a client, and from the location service
// only on to the clients other than the mover's own.
TEST_F(TwoClientsTest, AMoveFromThePeerIsPlayedAndNotSentBack)
{
    const GameObjectPtr pilot = AddAvatar(u"pilot", 4);
    const GameObjectPtr copilot = AddAvatar(u"copilot", 5);
    LOCATIONSERVICELOCATIONMANAGER()->m_Clients = {{4, pilot->GetId()}, {5, copilot->GetId()}};
    struct Case
    {
        const char* what;
        uint32 mode;
        std::vector<int32> updatesTo;
    };
    for (const Case& c : {Case{"on a client", BaseApplication::kClient, {}},
                          Case{"on the location service", BaseApplication::kLocationService, {5}}})
    {
        SCOPED_TRACE(c.what);
        pilot->GetVariable<NiPoint3>(TARGETMOVETRANSLATION) = NiPoint3(0.0f, 40.0f, 0.0f);
        pilot->GetVariable<AnimCode>(TARGETANIM) = kWalk;
        pilot->GetVariable<AnimCode>(ANIMATION) = kStand;
        std::unique_ptr<NetMessage> move;
        if (c.mode == BaseApplication::kClient)
            move = std::make_unique<ClientUpdateLocationObject>(pilot->GetId(), kLocation);
        else
            move = std::make_unique<LocationServiceUpdateObject>(pilot->GetId(), kLocation);
        move->AddVariable(NetMessage::kAnimCode, TARGETANIM);
        move->AddVariable(NetMessage::kPoint3, TARGETMOVETRANSLATION);
        move->AddVariable(NetMessage::kPoint3, TARGETMOVEROTATION);
        move->SetHeaderId(c.mode == BaseApplication::kClient ? 4 : static_cast<int32>(kLocation));
        m_updatesTo.clear();
        if (c.mode == BaseApplication::kClient)
        {
            m_clients.link.Send(std::move(move), m_online.now);
            PumpClients();
            EXPECT_TRUE(m_clients.frames.empty()) << "nothing back to the location service";
        }
        else
        {
            m_service.link.Send(std::move(move), m_online.now);
            PumpService();
            for (const locationtest::Frame& frame : m_service.frames)
                m_updatesTo.push_back(frame.header.routeId);
        }
        EXPECT_EQ(pilot->GetVariable<AnimCode>(ANIMATION), kWalk) << "the move plays";
        EXPECT_EQ(m_updatesTo, c.updatesTo);
        m_clients.frames.clear();
        m_service.frames.clear();
    }
}
} // namespace gameonlinehosttest
