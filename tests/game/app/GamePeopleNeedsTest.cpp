// The game's answers to the need controller and the people's local messages: a need change
// goes to every client as message 20 with its operand, a local message is filed with the
// message system.
#include <gtest/gtest.h>

#include "base/gameobject/HashKey.h"
#include "game/app/GamePeopleHost.h"
#include "game/events/MessageSystem.h"
#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "game/online/LocationServiceLocationManager.h"
#include "tests/game/online/LocationTestSupport.h"
#include "game/people/PeopleHost.h"

// The host call is followed down to the wire: the change is sent through the service's client list
// and read back as frames at the scripted relay. The message half needs no network.
TEST(GamePeopleNeeds, ANeedChangeGoesToEveryClientAndALocalMessageIsFiled)
{
    PeopleHost* host = GetGamePeopleHost();
    locationtest::RecordingOnlineHost online;
    OnlineHost::Install(&online);
    locationtest::ScriptedPeer relay;
    LocationServiceConnectionManager* service = LOCATIONSERVICECONNECTIONMANAGER();
    locationtest::StartLocationService(relay, 7, online.now);
    // The keys are the client ids that the routes below are checked against.
    LOCATIONSERVICELOCATIONMANAGER()->m_Clients = {{4, 0}, {6, 0}};
    host->SendFloatOperation(7, HashKey(String("hunger")), ClientLocationObjectOperation::kSubtract, 0.25f);
    // Each pass lets the service send first and the relay take in second. The message needs such
    // passes to cross the link before it can be counted.
    for (int i = 0; i < 40; ++i)
    {
        service->TimedUpdate();
        relay.link.Update(online.now);
    }
    const auto sent = relay.Of(ClientLocationObjectOperation::kMessageId);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(relay.RoutesOf(ClientLocationObjectOperation::kMessageId), (std::vector<int32>{4, 6}));
    auto operation = locationtest::ScriptedPeer::Read<ClientLocationObjectOperation>(sent[0]);
    ASSERT_TRUE(operation);
    EXPECT_EQ(operation->m_uTargetId, 7u);
    EXPECT_EQ(operation->GetKey(), HashKey(String("hunger")));
    // 0.25 has an exact binary form, so plain equality holds after the trip.
    EXPECT_EQ(operation->GetFloatValue(), 0.25f);
    service->ShutdownNetwork();
    LOCATIONSERVICELOCATIONMANAGER()->m_Clients.clear();
    OnlineHost::Remove(&online);

    MESSAGESYSTEM()->ClearObjectMessages();
    host->AddObjectMessage(9, "hungry", u"3");
    // Target id 0 is refused: its count below stays 0 while object 9 gets its one message.
    host->AddObjectMessage(0, "hungry", u"3");
    EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(9), 1u);
    EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(0), 0u);
    MESSAGESYSTEM()->ClearObjectMessages();
}
