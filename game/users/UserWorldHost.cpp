/*
 * Gives the default answers to what the user code asks of the running world, and holds the one
 * pointer through which another host takes over. Callers go through Get, which hands out the
 * installed host or else a shared fallback object of this class. The queries here read the actor's
 * variables and the collision system or give a fixed answer, while the notifications do nothing.
 */
#include "game/users/UserWorldHost.h"

#include <string>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"

namespace
{
// Not owned: nothing here deletes it, so an installed host must stay alive until Install replaces
// it.
UserWorldHost* g_pInstalledUserWorldHost = nullptr;

uint32 WorldHostId(const GameObjectPtr& object)
{
    return object ? object->GetId() : 0;
}

// Dereferences actor unchecked, so callers test for null first. An actor without POSITION counts
// as standing at a default cPosition.
cPosition WorldHostPosition(const GameObjectPtr& actor)
{
    return actor->HasVariable<cPosition>(POSITION) ? actor->GetVariable<cPosition>(POSITION) : cPosition();
}

NiPoint3 WorldHostPoint(const cPosition& position)
{
    return NiPoint3(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
}
} // namespace

UserWorldHost* UserWorldHost::Get()
{
    static UserWorldHost fallback;
    // Looked up on each call, so Install(nullptr) brings the fallback back.
    return g_pInstalledUserWorldHost ? g_pInstalledUserWorldHost : &fallback;
}

void UserWorldHost::Install(UserWorldHost* host)
{
    g_pInstalledUserWorldHost = host;
}

bool UserWorldHost::IsAIHalted()
{
    return false;
}

bool UserWorldHost::IsKeptByFlight(GameObjectPtr /*passenger*/)
{
    return false;
}

int32 UserWorldHost::GetAIStateTarget(GameObjectPtr actor)
{
    // 0 can mean no actor, no such variable or a stored 0; callers cannot tell these apart.
    return actor && actor->HasVariable<int32>(AISTATETARGET) ? actor->GetVariable<int32>(AISTATETARGET) : 0;
}

bool UserWorldHost::FindPointAtDistance(GameObjectPtr actor, float angle, float distance, NiPoint3& out)
{
    cPosition point;
    // The null test has to come first, because WorldHostPosition dereferences the actor. On
    // failure out keeps its old value.
    if (!actor || !COLLISIONSYSTEM()->FindPointAtDistance(WorldHostPosition(actor), angle, distance, point))
        return false;
    out = WorldHostPoint(point);
    return true;
}

bool UserWorldHost::CanInteractAt(GameObjectPtr /*actor*/, const NiPoint3& /*point*/, int32 /*code*/)
{
    return true;
}

bool UserWorldHost::CanUseSeat(GameObjectPtr /*actor*/, GameObjectPtr /*seat*/)
{
    return true;
}

bool UserWorldHost::FindFreePlace(GameObjectPtr actor, float radius, NiPoint3& out)
{
    if (!actor)
        return false;
    const String type =
        actor->HasVariable<String>(COLLISIONTYPE) ? actor->GetVariable<String>(COLLISIONTYPE) : String();
    // Serves as the start of the search and, once that succeeds, as the place found.
    cPosition place = WorldHostPosition(actor);
    if (!COLLISIONSYSTEM()->FindClosestFreePosition(type, actor, place, radius, actor->GetBoolVariable(ACTOR)))
        return false;
    out = WorldHostPoint(place);
    return true;
}

void UserWorldHost::StopActor(GameObjectPtr /*actor*/) {}

void UserWorldHost::RefreshAirplanes() {}

void UserWorldHost::SetUpAirport(GameObjectPtr /*port*/) {}

NewGameChoice UserWorldHost::GetNewGameChoice()
{
    return NewGameChoice();
}

void UserWorldHost::SetUpNameGenerators(int32 /*playerNumber*/) {}

void UserWorldHost::RecomputeCabinSatisfaction(GameObjectPtr /*airplane*/) {}

WString UserWorldHost::NextAirplaneName(GameObjectPtr airplane, int32 playerNumber)
{
    // Player 2 with airplane 57 gives "2-57", and a null airplane gives "2-0". No counter
    // advances, so asking again for the same airplane repeats the name.
    return ToWide(std::to_string(playerNumber) + "-" + std::to_string(WorldHostId(airplane)));
}

void UserWorldHost::HireCrew(GameObjectPtr /*airplane*/, const WString& /*pool*/, int32 /*pilots*/, int32 /*stewards*/)
{
    // The staff pool has nobody to hire yet.
}

void UserWorldHost::RebuildSpecialOffers() {}

void UserWorldHost::CheckRoutePassengerLists() {}

void UserWorldHost::UpdateLevelAccess() {}

void UserWorldHost::RefreshQuestList() {}

// This and the bodies below look nothing up, so any id is accepted, 0 included.
void UserWorldHost::ShowTutorial(uint32 /*questId*/) {}

void UserWorldHost::ShowQuestNotice(uint32 /*questId*/) {}

void UserWorldHost::PlayQuestSpeech(uint32 /*questId*/) {}

void UserWorldHost::AddQuestMessage(uint32 /*questId*/) {}

void UserWorldHost::UpdateObjectListEntries(uint32 /*objectId*/) {}

void UserWorldHost::NoticeMaxAnimalsReached(uint32 /*objectId*/) {}

void UserWorldHost::SendItemsInInventory(uint32 /*objectId*/) {}

void UserWorldHost::SendUserObjectUpdate(uint32 /*objectId*/) {}
