#pragma once
// Small services of the people's controllers that other rooms use too: the kinds an emitter
// can produce (the object windows list them), the satisfaction test, an object's local
// messages, the object's own actor controller and the objects round a spot. The water depth
// under a point is the terrain's (base/terrain/WaterDepth.h).
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class ActorController;
class NiPoint3;

// The kinds ("folder\name") the emitter entry of that name and folder makes: its
// "emittertarget" entries (in "emitterfolder", else its own folder, "/" read as "\") and
// what they turn into. Nothing when the data has no such entry.
void CollectEmitterTargets(const WString& name, const WString& folder, std::set<WString>& targets);
// Adds the entry and, through its "successorlist" (same folder), its successors. budget
// counts the successor entries still to be followed in the whole walk; it is tested before
// each entry, so a cycle ends however the lists branch.
void CollectSuccessors(const WString& name, const WString& folder, std::set<WString>& targets, int32& budget);

// The object's SATISFACTION is at least 1; false for no object or none.
bool IsSatisfied(const GameObjectPtr& object);

// Appends the label with its one parameter to the object's local messages (through the
// people's host); nothing for object id 0.
void AddLocalMessage(uint32 objectId, const String& label, const String& parameter);

// The actor controller the AI system holds under the object's controller name; null for no
// object, no name or another kind of controller.
ActorController* FindOwnController(const GameObjectPtr& object);

// The ids of the objects within the radius of the spot: an octagon of that size against the
// mesh's agents when there is a mesh, else the objects of the cells round the spot whose
// TRANSLATION lies within the radius. None without a collision system.
std::set<uint32> FindObjectsAround(const NiPoint3& spot, float radius);
