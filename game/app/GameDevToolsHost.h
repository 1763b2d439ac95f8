#pragma once
// The game's answers to the developer tools (its own states, the open location, jumps, the
// screenshot handler's request and tick) and to the level editor (the open location).
class DevToolsHost;
class EditorHost;

// The one host, made on first use; Game::SetupGameCallbacks installs it.
DevToolsHost* GetGameDevToolsHost();
EditorHost* GetGameEditorHost();
