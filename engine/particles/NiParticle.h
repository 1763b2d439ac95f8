#pragma once
// The particle library's start-up: the create functions of its classes for the NIF loader.
#include <cstdint>

class NiParticle
{
public:
    // On its first call hands Init and Shutdown to the engine's library table. Call it
    // before the engine starts.
    static void RegisterLibrary();
    static std::uint32_t GetRegistrationCount();

    // Registers the create functions in their fixed order; a second call does nothing.
    static void Init();
    // Removes them again; does nothing unless Init ran.
    static void Shutdown();
    static bool IsInitialized();
};
