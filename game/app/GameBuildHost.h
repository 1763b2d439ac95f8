#pragma once
// The game's answers to the build tools: a terraform step's changed cells refreshed in the
// base terrain, the collision world, the grass and the game terrain.
class BuildHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
BuildHost* GetGameBuildHost();
