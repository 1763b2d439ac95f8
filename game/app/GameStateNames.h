#pragma once
// The names of the states in which the game world is live: the AI steps date, calendar and
// the keyed controllers only in these. Case-sensitive.
#include "base/utils/Types.h"

bool IsGameStateName(const String& name);
