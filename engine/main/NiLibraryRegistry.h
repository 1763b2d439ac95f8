#pragma once
// The table through which engine libraries start up and shut down: the core pair and
// up to 16 further libraries, run in registration order.
#include <cstdint>

using NiLibraryHook = void (*)();

class NiLibraryRegistry
{
public:
    static constexpr std::uint32_t kMaxLibraries = 16;

    // Appends a library's pair; a 17th is refused (false) and logged.
    static bool AddLibraryHooks(NiLibraryHook startup, NiLibraryHook shutdown);
    // Replaces the core library's pair.
    static void SetCoreHooks(NiLibraryHook startup, NiLibraryHook shutdown);
    static std::uint32_t GetLibraryCount();

    // Runs the core start-up, then every library's in registration order.
    static void RunStartups();
    // Runs every library's shutdown in registration order, then the core's.
    static void RunShutdowns();
};

// Sets up the log table once, then starts the core and every registered library.
void NiSystemStartup();
// Shuts the libraries and the core down, then closes the logs.
void NiSystemShutdown();
