#pragma once
// The airline game's layer over the game-object model: free functions over objects and ids
// that give every object its standard variables, create, activate, place, destroy and query
// objects, and reset their transient state.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class GameObject;
class NiPoint3;

namespace AppGameObject
{
// --- Set-up and services ---

// Least forms until the services come: each records its call.
void MoveToCurrentLocation(GameObjectPtr object);
void ReleaseInteractor(GameObjectPtr actor);
// Whether target lies in the half plane in front of obj; objects at one place face each other.
bool IsFacing(GameObjectPtr obj, GameObjectPtr target);

// --- Standard variables ---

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
// The object manager's removal callback: the deactivation hooks of the object of that id.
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

// --- Doors ---

// Least forms until the doors come: each records its call.
void CreateDoors(GameObjectPtr building);
void DestroyDoors(GameObjectPtr building);

} // namespace AppGameObject
