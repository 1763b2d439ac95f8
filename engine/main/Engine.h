#pragma once
// The engine's lifetime and its clock, as the application frame calls them.

// Installs the core library's hooks and starts the engine libraries (NiSystemStartup);
// called first thing at application start.
void EngineStartup();
// Shuts them down again (NiSystemShutdown); the very last step of the application's
// shutdown.
void EngineShutdown();
// Seconds since the clock's first use.
float EngineClockSeconds();
