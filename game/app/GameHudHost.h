#pragma once
// The game's answers to the head-up display: the screenshot, the test environment's save and
// load commands, the change of state, the game's own states and the meeting room's report.
class HudHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
HudHost* GetGameHudHost();
