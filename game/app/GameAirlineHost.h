#pragma once
// The game's answers to the airline's AI: whether the current state is one of the game's, and
// the night's locations and day-change window. The error boxes keep the host's defaults.
class AirlineHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
AirlineHost* GetGameAirlineHost();
