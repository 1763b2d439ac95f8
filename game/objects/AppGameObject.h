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

// Declares the run-time variables that object's kind flags and data call for, sorts its
// fence parts, completes its texture list and gives it one variable per need its data
// names. True when every declaration went in; a clash keeps the first value and is logged.
bool AddStandardVariables(GameObject* object);
// Makes AddStandardVariables the object model's step for every new object.
void InstallStandardVariables();

// --- Creation ---

// --- Destruction ---

// --- Activation ---

// Registers an activated or freshly loaded active object with the location's systems.
void OnObjectActivated(GameObjectPtr object);

// --- Arrival through portals and entrances ---

// --- Transient state ---

// --- Doors ---

} // namespace AppGameObject
