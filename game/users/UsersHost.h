#pragma once
// Everything game/users asks of the game libraries above it or still to come: placing the
// user's objects on a location change (the AI's halt, the actor controller's tests, the
// airplanes and airports), starting a new game (the name generators, the
// market and the new-game choices of the front end), the profile's mission
// parameters, entering the state of a loaded game, the standing's questions, the location of
// the current state, the loader's attachment check, the end of a replay, and the windows,
// quests and online peers told of the user's quests and objects. The game installs its host
// at start-up (Game::SetupGameCallbacks); until then the defaults stand in: each answers as
// its comment says and does nothing more.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class NiPoint3;
class XMLFile;

// What the avatar creation and the free-play selection chose for a new game.
struct NewGameChoice
{
    struct Template
    {
        WString name;
        WString folder;
    };
    // The avatar templates in their fixed order, and the one the user took.
    STDvector<Template> templates;
    int32 chosen = -1;
    // The name the user typed; empty keeps the avatar's.
    WString avatarName;
    bool freePlay = false;
    // The start money the free-play selection set.
    int64 freePlayMoney = 0;
};

class UsersHost : public HostDoor<UsersHost>
{
public:
    virtual ~UsersHost() = default;

    // --- the user manager ---
    // Seconds since 1970 of the autosave and profile times; default the system clock.
    virtual int64 Now();
    // The front end's mission parameters in the profile; the default writes and reads an
    // empty "missionparameters".
    virtual bool SaveMissionParameters(XMLFile& file);
    virtual bool LoadMissionParameters(XMLFile& file);
    // Makes state (with its location file when not empty) the next state; the default has no
    // application: it logs so, and false ends the load sequence at the release.
    virtual bool EnterState(const String& state, const WString& locationFile);
    // A level start's state change: the state with its location on the next state tick, the
    // entry quest queued when entry is not empty; default no application: nothing changes.
    virtual void SetStateAndLocation(const String& /*state*/, const WString& /*location*/,
                                     const WString& /*entry*/)
    {
    }
    // The standing's question: a free game runs; default a mission.
    virtual bool IsFreePlay() { return false; }
    // The location of the current location state, which new location settings come from;
    // default none (false).
    virtual bool GetCurrentLocationName(WString& /*out*/) { return false; }
    // The test environment's check after a location load; default none.
    virtual void CheckAttachments() {}
    // A replay came to its end; default nothing.
    virtual void OnReplayFinished() {}

    // --- placing on a location change ---
    // The AI system does not run its controllers; default false.
    virtual bool IsAIHalted();
    // The passenger's flight keeps it where it is; default false.
    virtual bool IsKeptByFlight(GameObjectPtr passenger);
    // AISTATETARGET, 0 without it.
    virtual int32 GetAIStateTarget(GameObjectPtr actor);
    // The collision system's point at angle and distance from the actor's POSITION.
    virtual bool FindPointAtDistance(GameObjectPtr actor, float angle, float distance, NiPoint3& out);
    // The actor controller accepts the point for the interaction code; default true.
    virtual bool CanInteractAt(GameObjectPtr actor, const NiPoint3& point, int32 code);
    // The actor can take the seat with the seat's ANIMMOUNT animation; default true.
    virtual bool CanUseSeat(GameObjectPtr actor, GameObjectPtr seat);
    // The free place nearest the actor's POSITION within radius, for its COLLISIONTYPE; the
    // actor's own agent is no obstacle. False when there is none.
    virtual bool FindFreePlace(GameObjectPtr actor, float radius, NiPoint3& out);
    virtual void StopActor(GameObjectPtr actor);

    // --- a new game ---
    // Default: no templates, nothing chosen, no name, not free play.
    virtual NewGameChoice GetNewGameChoice();
    virtual void RebuildSpecialOffers();
    // A loaded user's home airport becomes the home-port selection's choice.
    virtual void SetHomePortChoice(const String& /*port*/) {}

    // --- told of the user's quests and objects; by default nobody listens ---
    virtual void RefreshQuestList();
    // A tutorial quest in the instruction panel.
    virtual void ShowTutorial(uint32 questId);
    // A notice quest replaces the notices shown.
    virtual void ShowQuestNotice(uint32 questId);
    // The object list's entries of an owned object.
    virtual void UpdateObjectListEntries(uint32 objectId);
    virtual void NoticeMaxAnimalsReached(uint32 objectId);
    // The objectives learn that the user's inventory changed with the object.
    virtual void SendItemsInInventory(uint32 objectId);
    // The location service tells its clients of the object's changed ownership.
    virtual void SendUserObjectUpdate(uint32 objectId);
};
