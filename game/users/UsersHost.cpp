/*
 * Gives the default answers for questions that an installed game host would otherwise settle. Most
 * of the methods return a fixed value or do nothing. The placing methods do real work: they read
 * the actor's variables, query the collision system and convert its position to an engine point.
 * Their out parameter is written only on success, so a caller must test the result before using
 * the point.
 */
#include "game/users/UsersHost.h"

#include <chrono>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"

namespace
{
// Dereferences the actor without a check, so callers must rule out null first. An actor without
// POSITION yields a default cPosition.
cPosition WorldHostPosition(const GameObjectPtr& actor)
{
    return actor->HasVariable<cPosition>(POSITION) ? actor->GetVariable<cPosition>(POSITION) : cPosition();
}

// Keeps only x and y; the point's height is set to 0 whatever the position was.
NiPoint3 WorldHostPoint(const cPosition& position)
{
    return NiPoint3(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
}
} // namespace

int64 UsersHost::Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool UsersHost::SaveMissionParameters(XMLFile& file)
{
    // The tag is left only if it was entered, and a failure of either step is returned as false.
    return file.EnterTag("missionparameters") && file.LeaveTag();
}

// A profile without the block keeps the defaults and loads; so does the block as it is
// written so far, empty, since an element with no child reads back as none.
bool UsersHost::LoadMissionParameters(XMLFile& file)
{
    if (file.EnterTag("missionparameters", true))
        file.LeaveTag();
    return true;
}

bool UsersHost::EnterState(const String& state, const WString& /*locationFile*/)
{
    ErrorAt(u"UserManager", __LINE__)->ConsoleFormat(u"Could not enter state #: no application", ToWide(state));
    return false;
}

bool UsersHost::IsAIHalted()
{
    return false;
}

bool UsersHost::IsKeptByFlight(GameObjectPtr /*passenger*/)
{
    return false;
}

int32 UsersHost::GetAIStateTarget(GameObjectPtr actor)
{
    return actor && actor->HasVariable<int32>(AISTATETARGET) ? actor->GetVariable<int32>(AISTATETARGET) : 0;
}

bool UsersHost::FindPointAtDistance(GameObjectPtr actor, float angle, float distance, NiPoint3& out)
{
    cPosition point;
    // The null test comes first because WorldHostPosition dereferences the actor while the
    // arguments are evaluated.
    if (!actor || !COLLISIONSYSTEM()->FindPointAtDistance(WorldHostPosition(actor), angle, distance, point))
        return false;
    out = WorldHostPoint(point);
    return true;
}

bool UsersHost::CanInteractAt(GameObjectPtr /*actor*/, const NiPoint3& /*point*/, int32 /*code*/)
{
    return true;
}

bool UsersHost::CanUseSeat(GameObjectPtr /*actor*/, GameObjectPtr /*seat*/)
{
    return true;
}

bool UsersHost::FindFreePlace(GameObjectPtr actor, float radius, NiPoint3& out)
{
    if (!actor)
        return false;
    const String type =
        actor->HasVariable<String>(COLLISIONTYPE) ? actor->GetVariable<String>(COLLISIONTYPE) : String();
    // Goes in as the centre of the search and comes back as the place found.
    cPosition place = WorldHostPosition(actor);
    if (!COLLISIONSYSTEM()->FindClosestFreePosition(type, actor, place, radius, actor->GetBoolVariable(ACTOR)))
        return false;
    out = WorldHostPoint(place);
    return true;
}

void UsersHost::StopActor(GameObjectPtr /*actor*/) {}

NewGameChoice UsersHost::GetNewGameChoice()
{
    return NewGameChoice();
}


void UsersHost::RebuildSpecialOffers() {}

void UsersHost::RefreshQuestList() {}

void UsersHost::ShowTutorial(uint32 /*questId*/) {}

void UsersHost::ShowQuestNotice(uint32 /*questId*/) {}

void UsersHost::UpdateObjectListEntries(uint32 /*objectId*/) {}

void UsersHost::NoticeMaxAnimalsReached(uint32 /*objectId*/) {}

void UsersHost::SendItemsInInventory(uint32 /*objectId*/) {}

void UsersHost::SendUserObjectUpdate(uint32 /*objectId*/) {}
