#pragma once
// A running count of objects entered into or taken out of the object manager. Code that keeps
// what a search over the registered objects found (the avatar of a player) may use it again
// while the count stands.
#include "base/utils/Types.h"

class ObjectRegistrations
{
public:
    static uint64 Count() { return s_uCount; }
    static void Note() { ++s_uCount; }

private:
    static inline uint64 s_uCount = 0;
};
