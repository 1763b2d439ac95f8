#pragma once
// Start-up and shutdown of the engine core library: the default properties, the scene
// stream's registries, the create functions of the core classes, the default image handler,
// the placeholder layout, the square-root table and the batch transforms; shutdown also
// forgets the current renderer. Each runs once; shutdown only after a start-up.
class NiCoreLibrary
{
public:
    static void Startup();
    static void Shutdown();
    static bool IsStarted();
};
