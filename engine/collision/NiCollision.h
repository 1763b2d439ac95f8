#pragma once
// The collision library's place in the engine's start-up: its start-up registers the
// create function of "NiCollisionData" and its shutdown removes it. A program that uses
// the library calls RegisterLibrary before the engine starts.
class NiCollision
{
public:
    // Hands Init and Shutdown to the engine's library table once.
    static void RegisterLibrary();
    static void Init();
    static void Shutdown();
    static bool IsStarted();
};
