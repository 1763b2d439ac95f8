#pragma once
// Message 39 shares its layout with message 19.
#include "base/Network/NetMessages/ClientUpdateLocationObject.h"
