#pragma once
// The game's answers to the front end's windows: the main menu's load command (the test
// environment's load dialog), and for the object browser's glue the developer editor's object
// and the game's selection.
class FrontendHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
FrontendHost* GetGameFrontendHost();
