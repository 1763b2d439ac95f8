#pragma once
// The game's answers to the airplane windows: the airplane the list selects shows its cabin in
// the cabin editor while an editor is entered.
class AirplaneWindowsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
AirplaneWindowsHost* GetGameAirplaneWindowsHost();
