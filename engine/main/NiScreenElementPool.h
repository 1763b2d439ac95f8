#pragma once
// The process-wide store of screen elements, made at engine start-up and destroyed at
// shutdown. When it runs dry it makes a batch of the current batch size and doubles the
// size for next time. Elements given back are reset and kept; without a pool (before
// start-up or after shutdown) elements are simply made and deleted.
#include <cstdint>

class NiScreenElement;

class NiScreenElementPool
{
public:
    static void Create(std::uint32_t firstBlockSize);
    static void Destroy();
    static bool Exists();

    static NiScreenElement* Take();
    static void Give(NiScreenElement* element);
    // Elements waiting in the pool.
    static std::uint32_t GetFreeCount();
};
