#pragma once
// The game's answers to the objectives: the quest page, the load screen and the avatars.
class ObjectivesHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
ObjectivesHost* GetGameObjectivesHost();
