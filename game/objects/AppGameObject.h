#pragma once
// The airline game's layer over the game-object model: free functions over objects and ids
// that give every object its standard variables, create, activate, place, destroy and query
// objects, and reset their transient state.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class GameObject;

namespace AppGameObject
{
// --- Set-up and services ---

// --- Standard variables ---

// --- Creation ---

// --- Destruction ---

// --- Activation ---

// Registers an activated or freshly loaded active object with the location's systems.
void OnObjectActivated(GameObjectPtr object);

// --- Arrival through portals and entrances ---

// --- Transient state ---

// --- Doors ---

} // namespace AppGameObject
