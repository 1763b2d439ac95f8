#pragma once
// The named ways of waypoints along which actors are guided. Ways and waypoints are game
// objects; the manager keeps only whether all waypoints are shown. So far: the singleton,
// its display flag and the shutdown the game runs; creating and editing ways, planning
// their legs and the guidance come with the ways' own work.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class WayManager : public Singleton<WayManager>
{
public:
    // The name the way input handler would carry in the event system's key lists.
    static const char* const kHandlerName;

    // Drops the way input handler from the key press, repeat and release lists; none is
    // registered under that name today, so this finds nothing, and it is safe without an
    // event system.
    void Shutdown();

    // All waypoints are shown.
    bool m_bDisplay = false;
};

WayManager* WAYMANAGER();
