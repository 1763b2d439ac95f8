#pragma once
// The game's answers to what game/users asks of the libraries above it: the new-game choices
// of the avatar creation and the free-play selection, the front end's mission parameters in
// the profile, entering the state and location a loaded save game names (so that the state's
// entry loads both again), the location of the current location state, the test
// environment's attachment check after a load, the end of a replay, the actors' stand and
// seat tests for the passengers spread over the terminal and the animal limit's notice.
// Everything else keeps the host's defaults.
class UsersHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
UsersHost* GetGameUsersHost();
