#pragma once
// The game's answers to what the actor services ask of the libraries above them: the record
// system's replay and recording, the online roles, the record message of an actor's
// changes, the water depth over the terrain, the objective events of an animation start,
// the object lists' area query, the way editor's dialog, the mouse gesture help window, the
// decisions' disease table, the decay controllers' airplanes, the edit-mode controller's
// way editor, the reaction hooks' game states, disease setting, entrance check and news messages, the build
// system's placing, and what the avatars and the player's steering ask (the state-change
// replication among it), and the user's animal limit that the emitters keep to.
class ActorHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
ActorHost* GetGameActorHost();
