#pragma once
// Where the player is and how to get elsewhere, for the location objectives: a state's
// place (its location when it is a location state, else its own name), the current
// location, and the portal whose entry leads to a wanted place. A portal has one entry
// (PORTAL: TARGETSTATE, TARGETLOCATION) or a list (MULTITARGETPORTAL: TARGETSTATELIST,
// TARGETLOCATIONLIST); an entry without a location leads to its state's place.
#include <functional>

#include "base/utils/Types.h"

WString GetStatePlace(const String& state);
// The current state's location; empty in a state that is no location state.
WString GetCurrentLocation();
// Where the player stands: in client mode the location the client location manager holds,
// otherwise the current state's location; false in a state without one, without the
// manager, and for a location service, which serves every location at once.
bool GetPlayerLocation(WString& location);
// The id of the first portal, single portals first, with an entry (target state, place)
// that passes the test; 0 for none.
uint32 FindPortal(const std::function<bool(const String& state, const WString& place)>& test);
