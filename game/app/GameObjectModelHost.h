#pragma once
// The game's answers to what the object model (base/gameobject) asks of the rooms above it:
// the game's standard variables on every new object, the actor controller an object names
// (its influence is the one its controller gives), the game's side of an object leaving the
// manager, the collision system's text of an actor's path for saves, a node child's place
// from its parent's model, set through the collision system, and a rebuilt parent shown anew
// in the scene.
class GameObjectHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
GameObjectHost* GetGameObjectModelHost();
