#pragma once
// Finding the airplane or the cabin an object belongs to, the airplane a visualisation
// shows, and fitting an airplane's undercarriage. The lookups follow PARENTID up the chain;
// damaged data may close it into a ring, so each id is met once.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

// The object of that id; empty for 0 and for an id no object has.
GameObjectPtr LookupObjectById(uint32 id);
// The object or one of its ancestors is an airplane.
bool IsAirplaneObject(const GameObjectPtr& object);
// That airplane; out is written only on success.
bool GetAirplaneOfObject(const GameObjectPtr& object, GameObjectPtr& out);
// The cabin itself; for an airplane the first cabin of its inventory; otherwise the same
// search on the parent. out is written only on success.
bool GetAirplaneOfCabinObject(const GameObjectPtr& object, GameObjectPtr& out);
// The first object, by ascending id, marked "viz_airplane"; empty without one.
GameObjectPtr GetVisualisationAirplane();
// Attaching hangs the first parentless "undercarriage" part of the inventory on the
// airplane; detaching takes its first attached "undercarriage" part off.
void SetUndercarriageAttached(const GameObjectPtr& airplane, bool attached);
