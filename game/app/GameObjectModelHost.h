#pragma once
// The game's answers to what the object model (base/gameobject) asks of the rooms above it:
// the game's standard variables on every new object, the game's side of an object leaving
// the manager, the collision system's text of an actor's path for saves, a node child's place
// from its parent's model, and a rebuilt parent shown anew in the scene. Everything else keeps
// the host's defaults: a child's move and turn write its variables, since the collision
// system places only on a loaded mesh, and the children of objects outside the location
// (a passenger elsewhere, an airplane in flight) would lose their place there.
class GameObjectHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
GameObjectHost* GetGameObjectModelHost();
