#pragma once
// The game's answers to what game/online asks: the login error's box, the application's
// state and the way back to the login window, and the steady clock that paces the links.
class OnlineHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
OnlineHost* GetGameOnlineHost();
