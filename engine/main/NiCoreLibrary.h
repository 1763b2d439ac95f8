#pragma once
// Start-up and shutdown of the engine core library, each in its fixed order. Start-up: the
// default properties, the default image handler, the scene stream's registries, the create
// functions of the core classes, the screen-element pool, the placeholder layout, the
// square-root table and the batch transforms. Shutdown: the create functions, the default
// properties, the image handler, the registries, the current renderer (forgotten, not
// released), the screen-element pool, the placeholder cache, the square-root table and the
// node pool's blocks. Each runs once; shutdown only after a start-up.
#include <cstdint>

class NiCoreLibrary
{
public:
    static void Startup();
    static void Shutdown();
    static bool IsStarted();

    // The NIF class names the core registers, in registration order.
    static std::uint32_t GetCreateNameCount();
    static const char* GetCreateName(std::uint32_t index);
};
