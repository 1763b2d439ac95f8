#pragma once
// The game's answers to what the object model (base/gameobject) asks of the rooms above it:
// the game's standard variables on every new object, the game's side of an object leaving
// the manager, and the collision system's text of an actor's path for saves. Everything else
// keeps the host's defaults.
class GameObjectHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
GameObjectHost* GetGameObjectModelHost();
