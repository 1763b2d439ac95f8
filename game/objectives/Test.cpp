/*
 * Posts two messages to the current user's avatar id and reports success on every poll. The
 * airline names are read from avatars that the host finds by player number, and events have no
 * effect.
 */
#include "game/objectives/Test.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/events/MessageSystem.h"
#include "game/objectives/ObjectivesHost.h"

namespace
{
WString AirlineName(const GameObjectPtr& avatar)
{
    // A null avatar or one without the variable gives an empty name, so lookup results can be
    // passed in directly.
    return avatar && avatar->HasVariable<WString>(OBJECTNAME) ? avatar->GetVariable<WString>(OBJECTNAME) : WString();
}
} // namespace

Test::Test() : Objective(kObjTest) {}

// Fulfilled without being marked so: a saved quest keeps its state.
bool Test::IsFulfilled()
{
    ObjectivesHost* host = ObjectivesHost::Get();
    const GameObjectPtr user = host->GetAvatarByPlayerNumber(host->GetCurrentUserPlayerNumber());
    // Without an avatar for the current user, both messages are posted with id 0.
    const uint32 userId = user ? user->GetId() : 0;
    MessageSystem* messages = MESSAGESYSTEM();
    messages->AddMessage(u"manager", u"bankruptnpc", {AirlineName(user)}, userId);
    messages->AddMessage(u"manager", u"sabotage",
                         {AirlineName(host->GetAvatarByPlayerNumber(0)), AirlineName(host->GetAvatarByPlayerNumber(1)),
                          u"123234345456"},
                         userId);
    return true;
}

bool Test::Check(const Objective& /*event*/)
{
    return false;
}
