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

// --- Standard variables ---

// --- Creation ---

// A new object from the data entry of name and folder, placed at position; direction -1
// takes the data's direction. out is empty when no object results.
void CreateObject(GameObjectPtr* out, const WString& name, const WString& folder, const NiPoint3& position,
                  float direction, bool activate, int64 lifeCount, uint32 id, uint32 linkedId);

// --- Destruction ---

// Removes the object with everything hanging on it or held in its inventory, depth first;
// false when no object has the id.
bool DestroyObject(uint32 id, bool tracked, int32 ecoOption);

// --- Activation ---

// Registers an activated or freshly loaded active object with the location's systems.
void OnObjectActivated(GameObjectPtr object);

// --- Arrival through portals and entrances ---

// --- Transient state ---

// --- Doors ---

} // namespace AppGameObject
