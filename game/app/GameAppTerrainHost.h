#pragma once
// The game's answers to the game terrain: the build mode's undo history and influence areas,
// and the client's water level for its location service.
class AppTerrainHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
AppTerrainHost* GetGameAppTerrainHost();
