#include <gtest/gtest.h>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/app/GameObjectModelHost.h"
#include "game/app/GameObjectsHost.h"
#include "game/objects/ObjectsHost.h"
#include "game/online/ClientLocationManager.h"
#include "game/online/LocationServiceLocationManager.h"
#include "support/ObjectHostDouble.h"

// The object updates leave through the connection of the mode: a client's to the location
// service (message 39), the location service's to every client of its location (message 19).
TEST(GameObjectsHost, ObjectUpdatesGoOutAsTheMessagesOfTheirSide)
{
    ObjectsHost* host = GetGameObjectsHost();
    EXPECT_TRUE(host->GetCurrentStateName().empty()); // no game running
    const STDvector<ObjectsHost::NetVariable> variables = {{6, PARENTID}, {22, CHILDIDLIST}};
    LOCATIONSERVICELOCATIONMANAGER()->m_uLocationId = 7;

    host->SendToLocationService(30002, variables);
    host->SendToClients(30003, variables);

    ASSERT_EQ(CLIENTLOCATIONMANAGER()->m_SentMessages.size(), 1u);
    const NetMessage& toService = *CLIENTLOCATIONMANAGER()->m_SentMessages[0];
    EXPECT_EQ(toService.GetMessageId(), 39u);
    EXPECT_EQ(toService.GetObjectId(), 30002u);
    const auto& sent = LOCATIONSERVICELOCATIONMANAGER()->m_SentMessages;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message->GetMessageId(), 19u);
    EXPECT_EQ(sent[0].message->GetObjectId(), 30003u);
    EXPECT_EQ(sent[0].message->GetLocationId(), 7u);
    EXPECT_TRUE(sent[0].broadcast);
    EXPECT_EQ(sent[0].excludedClient, 0u);
    for (const NetMessage* message : {&toService, sent[0].message.get()})
    {
        ASSERT_EQ(message->GetVariables().size(), 2u);
        EXPECT_EQ(message->GetVariables()[0].type, 6);
        EXPECT_EQ(message->GetVariables()[0].key, PARENTID);
        EXPECT_EQ(message->GetVariables()[1].key, CHILDIDLIST);
    }
}

// The object model's host of the game: every new object gets the game's standard variables,
// and without a collision world paths are neither written nor read.
TEST(GameObjectModelHost, NewObjectsGetTheirStandardVariablesAndPathsNeedAMesh)
{
    GameObjectHost* host = GetGameObjectModelHost();
    GameObjectPtr object;
    {
        ObjectHostScope bare; // made without the game's variables
        ObjectHostDouble::Shared().newObject = nullptr;
        object = GameObjectPtr(GameObject::New(u"fresh", u"things", false));
    }
    ASSERT_FALSE(object->HasVariable<float>("scale"));
    EXPECT_TRUE(host->DeclareNewObject(*object));
    EXPECT_TRUE(object->HasVariable<float>("scale"));
    EXPECT_TRUE(object->HasVariable<WString>("objectname"));

    String bytes;
    EXPECT_FALSE(host->WritePath(nullptr, bytes));
    EXPECT_EQ(host->ReadPath("1\n0 0 0\n"), nullptr);
}
