#pragma once
// What placing the user's objects on a location change and starting a new game need of the
// systems around the user manager that live above it or come later: the AI's halt, the
// actor controller's tests, the airplanes and airports, the name generators, the staff
// pool, the market, the level access, the new-game choices of the front end, and the
// windows, quests and online peers told of the user's quests and objects. The game
// installs its host at start-up (Install); until then the defaults stand in: each answers
// as its comment says and does nothing more.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class NiPoint3;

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

class UserWorldHost
{
public:
    virtual ~UserWorldHost() = default;

    // The installed host, else the default.
    static UserWorldHost* Get();
    // Null goes back to the default; the caller keeps ownership.
    static void Install(UserWorldHost* host);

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
    virtual void RefreshAirplanes();
    virtual void SetUpAirport(GameObjectPtr port);

    // --- a new game ---
    // Default: no templates, nothing chosen, no name, not free play.
    virtual NewGameChoice GetNewGameChoice();
    virtual void SetUpNameGenerators(int32 playerNumber);
    virtual void RecomputeCabinSatisfaction(GameObjectPtr airplane);
    // The next name of the player's airplanes; default "<player>-<id>".
    virtual WString NextAirplaneName(GameObjectPtr airplane, int32 playerNumber);
    // Hires the crew for the airplane from the staff pool; the default pool is empty.
    virtual void HireCrew(GameObjectPtr airplane, const WString& pool, int32 pilots, int32 stewards);
    virtual void RebuildSpecialOffers();
    virtual void CheckRoutePassengerLists();
    virtual void UpdateLevelAccess();

    // --- told of the user's quests and objects; by default nobody listens ---
    virtual void RefreshQuestList();
    // A tutorial quest in the instruction panel.
    virtual void ShowTutorial(uint32 questId);
    // A notice quest replaces the notices shown.
    virtual void ShowQuestNotice(uint32 questId);
    virtual void PlayQuestSpeech(uint32 questId);
    virtual void AddQuestMessage(uint32 questId);
    // The object list's entries of an owned object.
    virtual void UpdateObjectListEntries(uint32 objectId);
    virtual void NoticeMaxAnimalsReached(uint32 objectId);
    // The objectives learn that the user's inventory changed with the object.
    virtual void SendItemsInInventory(uint32 objectId);
    // The location service tells its clients of the object's changed ownership.
    virtual void SendUserObjectUpdate(uint32 objectId);
};
