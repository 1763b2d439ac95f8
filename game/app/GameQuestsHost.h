#pragma once
// The game's answers to the quest commands and the quest set-up: the user manager's new game,
// the application's next state and location, and the state that runs.
class QuestsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
QuestsHost* GetGameQuestsHost();
