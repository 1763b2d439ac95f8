#pragma once
// The game's answers to what game/objects asks of the libraries above it: the current state
// and the current user, the items' default fees from the AI's catalogue, the climate
// influence of heat radiators and cooling units, which the game terrain keeps, the object
// sets of containers, the location economy's sale of removed objects, the online
// connections for the object updates, the user's actor, the camera's target and an avatar's
// quests when it goes, and a fence's connection points from the build system. Everything
// else keeps the host's defaults.
class ObjectsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
ObjectsHost* GetGameObjectsHost();
