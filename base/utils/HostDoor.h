#pragma once
// The host door lives with the engine's core, so that the engine's libraries, which stand
// below base/, have one as well.
#include "engine/main/HostDoor.h"
