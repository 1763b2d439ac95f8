/*
 * Defines a static 64-bit counter that starts at zero.
 */
#include "base/gameobject/VariableRemovals.h"

uint64 VariableRemovals::s_uCount = 0;
