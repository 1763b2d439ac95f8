#pragma once
// What the economy asks of the game libraries above game/economy: the user manager's avatars
// and users, the application's state, the message system and the notices, the front menu's
// money display, the objective events of orders and purchases, and, until their own
// libraries come, the computer airlines' standing, the random events of a flight's end, the
// animals' pregnancy and the online client's purchase message. The libraries below are
// called directly. The game installs its host at start-up (Game::SetupGameCallbacks); without
// it no player has an avatar, no state is current (so no day end is settled), nothing is
// posted, shown or sent, no airline is bankrupt, every image is 0.5 and no animal is pregnant.
#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

struct FlightEntry_t;

class EconomyHost : public HostDoor<EconomyHost>
{
public:
    // A host gone takes the avatars kept from its answers along.
    virtual ~EconomyHost() { AvatarSet::Changed(); }

    // --- the user manager ---
    // The avatar of the player; empty without one.
    virtual GameObjectPtr GetAvatarByPlayerNumber(int32 /*playerNumber*/) { return GameObjectPtr(); }
    // Whether the balance may keep the avatar answered for a player between its bookings,
    // while this host stays installed and the avatar set's version stands (AvatarSet). A host
    // says so only when its answers follow the avatar set alone; without it every booking
    // asks.
    virtual bool KeepsAvatars() { return false; }
    // The current user's avatar; empty without one.
    virtual GameObjectPtr GetCurrentUserAvatar() { return GameObjectPtr(); }
    // The current user's player number; -1 without one.
    virtual int32 GetCurrentUserPlayerNumber() { return -1; }
    // Player numbers run from 0 to this less one.
    virtual int32 GetPlayerCount() { return 0; }
    // Files the object among the avatar's user objects, or takes it out; false when nothing
    // changed.
    virtual bool AddUserObject(uint32 /*avatarId*/, uint32 /*objectId*/) { return false; }
    virtual bool RemoveUserObject(uint32 /*avatarId*/, uint32 /*objectId*/) { return false; }

    // --- the application's state ---
    virtual String GetCurrentStateName() { return String(); }
    // Whether the current state is one of the game's (the day end settles only there).
    virtual bool IsGameState() { return false; }

    // --- the message system and the notices ---
    // A message of the reporter with the label, dated today, about the object (0 for none),
    // with its parameters in order, at the front of the queue; the news button lights and the
    // label's speech plays when speech is on.
    virtual void AddMessageWithParameters(const WString& /*label*/, const WString& /*reporter*/, uint32 /*objectId*/,
                                          const STDvector<WString>& /*parameters*/)
    {
    }
    // Queues the notice of the key with its text; a text already queued is dropped.
    virtual void QueueNotice(const WString& /*key*/, const WString& /*text*/) {}

    // --- the money display ---
    // The front menu shows the active player's deposit anew.
    virtual void UpdateMoney() {}

    // --- objective events ---
    // VIPOrderInProgress (457): a VIP order's result (true when fulfilled) and its number.
    virtual void SendVIPOrderInProgress(bool /*success*/, int64 /*orderNumber*/) {}
    // ItemPurchased (304): the bought object's name and folder.
    virtual void SendItemPurchased(const WString& /*name*/, const WString& /*folder*/) {}

    // --- the computer airlines and random events ---
    virtual bool IsBankrupt(const GameObjectPtr& /*avatar*/) { return false; }
    // The airline's current image, 0 ... 1.
    virtual float GetAirlineImage(const GameObjectPtr& /*avatar*/) { return 0.5f; }
    // Adds the flight's random events to its five satisfaction values (pilot, steward, food,
    // equipment, overall).
    virtual void ApplyFlightEndEvents(const GameObjectPtr& /*airplane*/, const FlightEntry_t& /*entry*/,
                                      float (&/*satisfaction*/)[5])
    {
    }

    // --- the animals ---
    virtual bool IsPregnant(const GameObjectPtr& /*animal*/) { return false; }

    // --- the online client ---
    // An online client's purchase: the location service creates the user's object (name,
    // folder) for it.
    virtual void SendCreateUserObject(const WString& /*name*/, const WString& /*folder*/) {}

    // --- the location economy ---
    // While a level-editor dialog is open the location's bookings are dropped and nothing
    // counts as blocked.
    virtual bool IsEditorDialogOpen() { return false; }
    // Whether the visitor needs shelter from the rain (roofing items sell only then); the
    // people's controllers will know.
    virtual bool NeedsRainProtection(const GameObjectPtr& /*visitor*/) { return false; }

    // --- the marketplace and the shop stock ---
    // A staff member the market puts up: the staff controller recomputes its salary and
    // puts it back to rest; nothing without the host.
    virtual void ResetMarketStaff(const GameObjectPtr& /*staff*/) {}
    // An animal the market puts up: the animal controller takes it in; nothing without the
    // host.
    virtual void SetUpMarketAnimal(const GameObjectPtr& /*animal*/) {}
    // A shop purchase: the "buy" sound of "sound" once, the music ducked to 0.1 (it recovers
    // by itself); nothing while sounds are off or without the host.
    virtual void PlayPurchaseSound() {}
};
