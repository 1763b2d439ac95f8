#pragma once
// What the people's controllers ask of the game library above game/people: each basic update
// of a passenger goes to the cabin viewer, which seats it while it is shown. The game installs
// its host at start-up (Game::SetupGameCallbacks); without it the update does nothing.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class PeopleHost : public HostDoor<PeopleHost>
{
public:
    virtual ~PeopleHost() = default;

    virtual void SeatPassenger(const GameObjectPtr& /*passenger*/) {}

    // --- needs and local messages: the quests, the online clients, the message system ---
    // ObjectSatisfyNeed (414): the object's name, folder and OBJECTMARKER (empty without
    // one) and the need it satisfied; the default tells no quest.
    virtual void SendObjectSatisfyNeed(const WString& /*name*/, const WString& /*folder*/, const WString& /*marker*/,
                                       int32 /*need*/)
    {
    }
    // ClientLocationObjectOperation (20) to every connected client: the operator (1 add,
    // 2 subtract) with the float amount on the object's float variable of key; the default
    // sends nothing.
    virtual void SendFloatOperation(uint32 /*objectId*/, HashKey /*key*/, uint8 /*op*/, float /*amount*/) {}
    // A local message of the label with its one parameter in the object's list of the
    // message system; the default keeps none.
    virtual void AddObjectMessage(uint32 /*objectId*/, const String& /*label*/, const WString& /*parameter*/) {}
};
