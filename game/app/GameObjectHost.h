#pragma once
// The game's answers to what creating, placing and destroying objects ask of the game
// libraries above game/objects: the climate influence of heat radiators and cooling units,
// which the game terrain keeps, and the object sets of containers; everything else keeps the
// host's defaults.
class AppGameObjectHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
AppGameObjectHost* GetGameObjectHost();
