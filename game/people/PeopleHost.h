#pragma once
// What the people's controllers ask of the game libraries above game/people: the cabin
// viewer's seating of passengers, the record system's replay flag, the application's state
// name, the user manager's avatars and user objects, the message system and the notices,
// the objective events of the needs, and for the animals the terrain's area survey, its cells'
// ground objects and the location's "animalscandie". The actor services below keep their own
// host (ActorHost), and the network-mode bits are the application's (HasNetworkMode). The game
// installs its host at start-up (Game::SetupGameCallbacks); without it nothing is replayed,
// no state is current, no player has an avatar, nothing is seated, filed, posted or sent, no
// area is surveyed, no cell has a ground object, and animals can die.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class PeopleHost : public HostDoor<PeopleHost>
{
public:
    virtual ~PeopleHost() = default;

    // --- the cabin viewer ---
    // Each basic update of a passenger; the viewer seats it while it is shown. False when no
    // viewer is shown: the passenger's presence is then the location's business.
    virtual bool SeatPassenger(const GameObjectPtr& /*passenger*/) { return false; }

    // --- the record system and the application's state ---
    // A recorded game is replayed: the people then follow the recording.
    virtual bool IsReplaying() { return false; }
    virtual String GetCurrentStateName() { return String(); }

    // --- the user manager ---
    // The avatar of the player; empty without one.
    virtual GameObjectPtr GetAvatarByPlayerNumber(int32 /*playerNumber*/) { return GameObjectPtr(); }
    // Files the object among the avatar's user objects; false when it is not filed.
    virtual bool AddUserObject(uint32 /*avatarId*/, uint32 /*objectId*/) { return false; }
    // --- the user manager for the staff: the current user's airline and the players ---
    // The current user's avatar; empty without one.
    virtual GameObjectPtr GetCurrentUserAvatar() { return GameObjectPtr(); }
    // Player numbers run from 0 to this less one; none without a user manager.
    virtual int32 GetPlayerCount() { return 0; }

    // --- the message system and the notices ---
    // A message of the reporter with the label and its one parameter, about the object (0 for
    // none).
    virtual void AddMessage(const String& /*reporter*/, const String& /*label*/, const WString& /*parameter*/,
                            uint32 /*objectId*/)
    {
    }
    // Queues the notice of the key.
    virtual void AddNotice(const WString& /*key*/) {}

    // --- objective events of the needs ---
    // ObjectSatisfyNeed (414): the object's name, folder and OBJECTMARKER (empty without one),
    // and the need's code.
    virtual void SendObjectSatisfyNeed(const WString& /*name*/, const WString& /*folder*/, const WString& /*marker*/,
                                       int32 /*need*/)
    {
    }

    // --- the need levels' changes to the online clients, and local messages ---
    // ClientLocationObjectOperation (20) to every connected client: the operator (1 add,
    // 2 subtract) with the float amount on the object's float variable of key.
    virtual void SendFloatOperation(uint32 /*objectId*/, HashKey /*key*/, uint8 /*op*/, float /*amount*/) {}
    // A local message of the label with its one parameter in the object's list of the
    // message system.
    virtual void AddObjectMessage(uint32 /*objectId*/, const String& /*label*/, const WString& /*parameter*/) {}
    // Empties the object's list of local messages.
    virtual void ClearObjectMessages(uint32 /*objectId*/) {}

    // --- the terrain and the location, for the animals ---
    // What an area survey sums round an object; each switch asks for its total, and a total
    // not asked for stays 0.
    struct AreaSurvey
    {
        float plants = 0.0f;
        float animals = 0.0f;
        float decoration = 0.0f;
        float hilliness = 0.0f;
        float dirt = 0.0f;
        float freeShare = 0.0f;
        bool askPlants = false;
        bool askAnimals = false;
        bool askDecoration = false;
        bool askHilliness = false;
        bool askDirt = false;
        bool askFreeShare = false;
    };
    // The terrain's cells within the radius of the object and what stands in them; false
    // when there is nothing to survey.
    virtual bool SurveyArea(const GameObjectPtr& /*object*/, float /*radius*/, AreaSurvey& /*survey*/)
    {
        return false;
    }
    // The ground-surface object of a terrain cell; empty for none.
    virtual GameObjectPtr GetCellSurfaceObject(int32 /*cell*/) { return GameObjectPtr(); }
    // A cell's wear changed: the terrain gives it the ground kind of its wear and redraws it
    // when that kind is another.
    virtual void RestageCell(int32 /*cell*/) {}
    // The location's "animalscandie".
    virtual bool AnimalsCanDie() { return true; }
};
