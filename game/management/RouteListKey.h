#pragma once
// The key of one row of the route list, passed by value between the list, its rows and the
// route info window: a direction of a network pair (type 0), a rented route (type 1), or a
// maintenance of some minutes (no ports).
#include "base/utils/Types.h"

struct RouteListKey_t
{
    String startport;
    String targetport;
    // 1 for the network rows of the route list; 0 for rented routes and maintenances.
    bool networkroute = false;
    // 1 in every key the list builds, 0 in the empty key; never compared.
    bool valid = false;
    // A maintenance's minutes; 0 for a route.
    int32 minutes = 0;

    bool IsEmpty() const { return startport.empty() && targetport.empty() && minutes <= 0; }
    bool IsMaintenance() const { return minutes > 0; }
    // Minutes count only between keys that are not network rows.
    bool operator==(const RouteListKey_t& other) const
    {
        return networkroute == other.networkroute && startport == other.startport &&
               targetport == other.targetport && (networkroute || minutes == other.minutes);
    }
};
