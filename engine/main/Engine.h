#pragma once
// The engine library's lifetime and its clock.

// Brings the engine's static data up; called first thing at application start.
void EngineStartup();
// Takes it down again; the very last step of the application's shutdown.
void EngineShutdown();
// Seconds since the clock's first use.
float EngineClockSeconds();
