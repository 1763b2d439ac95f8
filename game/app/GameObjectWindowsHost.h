#pragma once
// The game's answers to the selection: its game states, the meeting, the airplane an object
// belongs to, the world map's flight path, the designer agency, the move through a portal
// and the windows above game/objectwindows that follow the selection.
class ObjectWindowsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
ObjectWindowsHost* GetGameObjectWindowsHost();
