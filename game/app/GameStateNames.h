#pragma once
// The name sets of the game's states. Case-sensitive.
#include "base/utils/Types.h"

// The states in which the game world is live: the AI steps date, calendar and the keyed
// controllers only in these.
bool IsGameStateName(const String& name);
// The states from which the in-game options open with Escape: the world map's and the
// airport's.
bool IsWorldMapStateName(const String& name);
bool IsAirportStateName(const String& name);
