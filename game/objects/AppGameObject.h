#pragma once
// The airline game's layer over the game-object model: free functions over objects and ids
// that give every object its standard variables, create, activate, place, destroy and query
// objects, and reset their transient state.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class GameObject;
class NiPoint3;

namespace AppGameObject
{
// --- Set-up and services ---

// Hooks the game's link handlers into the subordinator and its activation into the
// indication system. Meant to run once; a second call only logs.
void Initialize();

// The subordinator's attach and detach callback: replicates both ends, always both.
bool OnLinkChanged(uint32 parentId, uint32 childId);
// Sends the changed link variables of the object online and clears their changed flags;
// false when the id names no object.
bool ReplicateLinks(uint32 id);

void MoveToLocation(GameObjectPtr object, const String& state, const WString& location);
void MoveToCurrentLocation(GameObjectPtr object);
bool IsInLocation(GameObjectPtr object, const WString& location, const String& state);
bool IsInCurrentLocation(GameObjectPtr object);
// Gives back the place the actor occupies on its interactor; counts stop at 0.
void ReleaseInteractor(GameObjectPtr actor);
void SetDisplayName(GameObjectPtr object, bool appendNumber);
// Planar distances; -1 for an empty reference.
float GetDistance2D(GameObjectPtr a, GameObjectPtr b);
float GetDistance2D(GameObjectPtr object, const NiPoint3& point);
bool IsFacing(GameObjectPtr object, GameObjectPtr target);
void GetWayGuide(GameObjectPtr* out, GameObjectPtr actor);
bool IsAIStateTarget18(const GameObjectPtr& object);
void GetItemInSlot(GameObjectPtr* out, GameObjectPtr owner, const String& slot);
void GetActorItem(GameObjectPtr* out, GameObjectPtr owner, const String& slot, bool searchInventory);
void GetMountedAvatar(GameObjectPtr* out, GameObjectPtr mount);
void CopyMoveOffsets(GameObjectPtr source, GameObjectPtr target);
void CopyTransitionTimes(GameObjectPtr source, GameObjectPtr target);
void SetOpen(GameObjectPtr object, bool open);
// The outermost holder through PARENTID, else OWNERID; 0 when none. On a cycle the walk
// ends at the last id reached before an id came round again.
uint32 GetRootHolderId(GameObjectPtr object);
// The opening hours [begin, end) against the calendar's hour; true without hours.
bool IsOpen(GameObjectPtr object);

// --- Standard variables ---

// Declares the run-time variables that object's kind flags and data call for, sorts its
// fence parts, completes its texture list and gives it one variable per need its data
// names. True when every declaration went in; a clash keeps the first value and is logged.
bool AddStandardVariables(GameObject* object);
// Whether one of the plain rows of those declarations gives the object a variable under key,
// as its next load will: what the computing steps add is not asked.
bool IsStandardVariable(GameObject* object, HashKey key);

// --- Creation ---

// Makes an object from the data entry of name and folder and sets up its start state;
// direction -1 takes the data's direction. out is empty when the object manager gives no
// object or the object's object set fails to load.
void CreateObject(GameObjectPtr& out, const WString& name, const WString& folder, const NiPoint3& position,
                  float direction, bool activate, int64 lifeCount, uint32 id, uint32 linkedId);
// The data's attachments (each made once: DEFAULTBASEATTACHMENTLIST keeps the made ones),
// hair and the random attachment chosen by the owner's id; nothing in client mode.
void AddDefaultAttachments(GameObjectPtr owner, bool activate);
void AddDefaultInventory(GameObjectPtr owner);

// --- Destruction ---

// Destroys the object and, depth first, everything that depends on it; false when the id
// names no object. tracked books the removal with the eco simulation and the undo system.
bool DestroyObject(uint32 id, bool tracked, int32 ecoOption);

// --- Activation ---

bool IsActive(GameObjectPtr object);
bool IsActive(uint32 id);
// The hooks run on every call; ACTIVE changes, and is replicated, only when it differs.
// recursive follows CHILDIDLIST, LIMBIDLIST and LAYERIDLIST, each object once.
void Activate(GameObjectPtr object, bool recursive);
void Activate(uint32 id, bool recursive);
void Deactivate(GameObjectPtr object, bool recursive);
void Deactivate(uint32 id, bool recursive);
void RunActivationHooks(GameObjectPtr object);
void RunDeactivationHooks(GameObjectPtr object);
// Registers an activated or freshly loaded active object with the location's systems:
// the activation hooks, ACTIVE untouched.
void OnObjectActivated(GameObjectPtr object);
// What the game does when the object manager lets go of an object (the game's object
// model host calls it): the deactivation hooks of the object of that id.
void OnObjectRemoved(uint32 id);
// Particles and sound on (with the effect clock wound back) or off, down CHILDIDLIST.
void StartEffects(GameObjectPtr object);
void StopEffects(GameObjectPtr object);

// --- Arrival through portals and entrances ---

// Brings the actor into the current location: in front of the portal leading back where it
// came from, else at an entrance, else in the middle of the map. out is the portal or
// entrance used, empty when none.
void EnterPortal(GameObjectPtr& out, GameObjectPtr actor, const WString& entryName, bool viaPortal,
                 bool viaEntrance, bool onlyOnChange);

// --- Transient state ---

// Puts what the object is doing right now back to rest (path, targets, interactor, way,
// scan lists), so that it can be stored as a template or placed anew. Deactivates an
// active object with its attachments; declares nothing and leaves data parameters alone.
void ResetTransientState(GameObjectPtr object);
// Makes an actor's state change still pending, without its leave and enter: a saved actor
// is written in the state it was asked into, since joining its controllers again would make
// the change first.
void SettleStateChange(GameObject& object);

// --- Doors ---

// A door of the folder "door" on every open side of a building, front first, linked to it.
void CreateDoors(GameObjectPtr building);
// Destroys the linked objects that are doors.
void DestroyDoors(GameObjectPtr building);
// Whether b lies ahead of a along a's heading (a point at a's centre counts as ahead).
bool IsInFront(GameObjectPtr a, GameObjectPtr b);
// ENTRANCEHEIGHT: for a jamb the terrain at its far end against its own height, else 0.
void UpdateEntranceHeight(GameObjectPtr object);

} // namespace AppGameObject
