#pragma once
// The game's answers to the airplane windows: the cabin editor's cabin, the design agency's
// airplane, the airplane lookups and the current location's name.
class AirplaneWindowsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
AirplaneWindowsHost* GetGameAirplaneWindowsHost();
