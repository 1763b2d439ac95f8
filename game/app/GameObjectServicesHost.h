#pragma once
// The game's answers to what the object services ask of the libraries above the object
// layer: the current state, and the online connections for the object updates. Actors,
// users and inventories answer with the host's defaults until their libraries come.
class ObjectServicesHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
ObjectServicesHost* GetGameObjectServicesHost();
