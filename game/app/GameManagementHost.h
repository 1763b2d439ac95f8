#pragma once
// The game's answers to the management windows: the world map's route flags and redraws, the
// camera's jump to an airport, and the application's state, location and modes.
class ManagementHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
ManagementHost* GetGameManagementHost();
