/*
 * Passes start-up, shutdown and the clock on to the engine's own functions, with the core hooks
 * set before the libraries start.
 */
#include "engine/main/Engine.h"

#include "engine/main/NiCoreLibrary.h"
#include "engine/main/NiLibraryRegistry.h"
#include "engine/main/NiSystem.h"

void EngineStartup()
{
    NiLibraryRegistry::SetCoreHooks(&NiCoreLibrary::Startup, &NiCoreLibrary::Shutdown);
    NiSystemStartup();
}

void EngineShutdown()
{
    NiSystemShutdown();
}

float EngineClockSeconds()
{
    return NiGetCurrentTimeInSec();
}
