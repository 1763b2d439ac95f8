#pragma once
// A running count of object variables erased and objects destroyed. A variable's entry never
// moves while it exists, so code may keep a pointer to it between uses when it keeps the count
// with it: while the count is unchanged the pointer still names the live variable. Whatever
// erases a variable from an object's tables, or destroys an object, counts it here.
#include "base/utils/Types.h"

class VariableRemovals
{
public:
    static uint64 Count() { return s_uCount; }
    static void Note() { ++s_uCount; }

private:
    static uint64 s_uCount;
};
