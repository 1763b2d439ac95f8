#pragma once
// The Direct3D shader framework as an engine library: its start-up adds the preferred
// display formats, makes the shader factory and the program creators ("vsh", "psh" and our
// "glsl" assembled, "vso", "pso" loaded as they are, "hlsl" compiled); its shutdown takes
// them down in reverse.
class NiD3DShaderFramework
{
public:
    // Adds the start-up and shutdown to the engine's libraries once.
    static void RegisterLibrary();
    // Nothing when already started.
    static void Startup();
    static void Shutdown();
    static bool IsStarted();
};
