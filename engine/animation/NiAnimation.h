#pragma once
// The animation library's start-up: every key kind, the create functions of the
// animation classes for the NIF loader and the step that converts the controllers of
// files older than 10.1.0.104 after a load.
#include <cstdint>

class NiNodePool;
class NiObject;
class NiSceneStream;

class NiAnimation
{
public:
    // Registers every key kind (each only once) and, on its first call, hands Init and
    // Shutdown to the engine's library table. Call it before the engine starts.
    static void RegisterLibrary();
    static std::uint32_t GetRegistrationCount();

    // Registers the create functions in their fixed order and the conversion after
    // loads; answers whether the library was already initialised (then it does nothing).
    static bool Init();
    // Removes them again; false (and nothing done) when the library was not initialised.
    static bool Shutdown();
    static bool IsInitialized();

    // The pool of the character animator's pending events, in blocks of 256 nodes;
    // Shutdown frees its blocks once no node is out.
    static NiNodePool& GetEventNodePool();
    static constexpr std::uint32_t kEventBlockNodes = 256;

    // Called after every load with each top-level object: controllers of files before
    // 10.1.0.104 become the interpolator-based form. Newer files and objects that carry
    // no controllers are left alone.
    static void ConvertLegacyControllers(NiSceneStream& stream, NiObject* object);
};
