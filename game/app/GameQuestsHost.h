#pragma once
// The game's answers to the quest commands: the user manager's new game and the application's
// next state and location.
class QuestsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
QuestsHost* GetGameQuestsHost();
