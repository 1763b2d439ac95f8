#pragma once
// What both sides of a location do with an object update once its values are in the
// object: the collision world, start and stop, the game systems, target moves and the
// navigation delay; on a client also its own avatar and the inventory window.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

namespace sharedmessage
{
struct MoveOrder;
}

class ObjectUpdateReactions
{
public:
    // delay: the message's in ms, -1 unknown. ownClientId: the client's id on a client, 0 on
    // the location service; ownAvatar is set when the object is that client's avatar.
    static void Apply(const GameObjectPtr& object, int64 delay, uint32 ownClientId, uint32* ownAvatar);
    // A movement order to the actor it names; an unknown object is passed over.
    static void ApplyMoveOrder(const sharedmessage::MoveOrder& order);
};
