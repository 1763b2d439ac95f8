// The game's answers to the need controller and the people's local messages: a need change
// goes to every client as message 20 with its operand, a local message is filed with the
// message system.
#include <gtest/gtest.h>

#include "base/gameobject/HashKey.h"
#include "game/app/GamePeopleHost.h"
#include "game/events/MessageSystem.h"
#include "base/Network/NetMessages/ClientLocationObjectOperation.h"
#include "game/online/LocationServiceLocationManager.h"
#include "game/people/PeopleHost.h"

TEST(GamePeopleNeeds, ANeedChangeGoesToEveryClientAndALocalMessageIsFiled)
{
    PeopleHost* host = GetGamePeopleHost();
    LOCATIONSERVICELOCATIONMANAGER()->m_SentMessages.clear();
    host->SendFloatOperation(7, HashKey(1234u), ClientLocationObjectOperation::kSubtract, 0.25f);
    const auto& sent = LOCATIONSERVICELOCATIONMANAGER()->m_SentMessages;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->GetMessageId(), 20u);
    EXPECT_EQ(sent[0].message->GetObjectId(), 7u);
    EXPECT_TRUE(sent[0].broadcast);
    EXPECT_EQ(sent[0].excludedClient, 0u);
    LOCATIONSERVICELOCATIONMANAGER()->m_SentMessages.clear();

    MESSAGESYSTEM()->ClearObjectMessages();
    host->AddObjectMessage(9, "hungry", u"3");
    host->AddObjectMessage(0, "hungry", u"3");
    EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(9), 1u);
    EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(0), 0u);
    MESSAGESYSTEM()->ClearObjectMessages();
}
