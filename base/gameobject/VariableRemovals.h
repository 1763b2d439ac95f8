#pragma once
// A running count of object variables gone: entries erased from or cleared out of a variable
// table (every erase of the tables counts itself) and objects destroyed. A variable's entry
// never moves while it exists, so code may keep a pointer to it between uses when it keeps
// the count with it: while the count is unchanged the pointer still names the live variable.
#include "base/gameobject/HashKeyMap.h"

class VariableRemovals
{
public:
    static uint64 Count() { return hashkeymap_detail::g_uEntriesRemoved; }
    static void Note() { ++hashkeymap_detail::g_uEntriesRemoved; }
};
