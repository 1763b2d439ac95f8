#pragma once
// The game's answers to the developer tools: its own states, and the screenshot handler's
// request and tick.
class DevToolsHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
DevToolsHost* GetGameDevToolsHost();
