#pragma once
// The game's answers to the objectives: the quest page, the load screen, the user manager's
// airlines, the state and the way to the meeting room.
class ObjectivesHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
ObjectivesHost* GetGameObjectivesHost();
