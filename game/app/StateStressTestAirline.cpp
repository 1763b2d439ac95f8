// The stress test's airline activity: purchases, route returns and rents, and the flight
// plan of one random airplane thinned out and filled again.
#include "game/app/StateStressTest.h"
#include "game/app/StressTestHost.h"

namespace
{
constexpr int64 kPlanWindowMinutes = 4320; // three game days
constexpr int64 kEarliestDepartureMinutes = 120;
// PlanFlights indexes this table with what remains of its draw after the routes, so a new entry
// widens the draw by itself.
constexpr int64 kMaintenanceMinutes[] = {30, 60};
} // namespace

// The purchase comes before the airplane list is read, so a new airplane can be picked in the same
// step. Thinning out comes before planning, which makes room for the new flights.
void StateStressTest::AirlineActivityStep()
{
    StressTestHost& host = *m_pHost;
    int32 player = 0;
    if (!host.IsGameState(host.GetCurrentStateName()) || !host.GetAvatarPlayer(player))
        return;
    if (host.RandUnit() < 0.01)
        host.PurchaseAirplane(player);
    const STDvector<uint32> airplanes = host.GetAirplanes(player);
    if (airplanes.empty())
        return;

    const std::size_t routeCount = host.GetPlayerRoutes(player).size();
    if (routeCount != 0)
    {
        const uint32 returns = 1 + host.RandIntMax(1);
        for (uint32 i = 0; i < returns && i < routeCount; ++i)
        {
            // The upper bound shrinks with each pass because a return is expected to shorten the
            // list: with 3 routes the draws go up to 2, then 1. The list is read again each time,
            // and the check below covers one that is shorter than expected.
            const uint32 index = host.RandIntMax(uint32(routeCount - 1 - i));
            const STDvector<StressTestHost::RouteEnds> current = host.GetPlayerRoutes(player);
            if (index >= current.size())
                break;
            host.ReturnRoute(player, current[index]);
        }
    }

    const STDvector<StressTestHost::RouteEnds> rentable = host.GetRentableRoutes(player);
    if (!rentable.empty())
    {
        const uint32 rents = 1 + host.RandIntMax(2);
        for (uint32 i = 0; i < rents; ++i)
            host.RentRoute(player, rentable[host.RandIntMax(uint32(rentable.size() - 1))]);
    }

    // The list is known to hold an airplane here, so size minus one cannot wrap.
    const uint32 airplane = airplanes[host.RandIntMax(uint32(airplanes.size() - 1))];
    ThinOutFlights(airplane);
    PlanFlights(airplane, player);
}

void StateStressTest::ThinOutFlights(uint32 airplane)
{
    StressTestHost& host = *m_pHost;
    STDvector<int32> flights = host.GetFlights(airplane);
    if (flights.empty())
        return;
    if (host.RandUnit() > 0.75)
    {
        // From the last flight backwards while removals succeed; a removal that leaves the
        // plan as long as it was ends the walk too.
        while (!flights.empty() && host.RemoveFlight(airplane, flights.back(), true))
        {
            // A removal that reports success without shortening the plan would otherwise repeat
            // forever.
            const std::size_t before = flights.size();
            flights = host.GetFlights(airplane);
            if (flights.size() >= before)
                break;
        }
        return;
    }
    const uint32 removals = 3 + host.RandIntMax(4);
    for (uint32 i = 0; i < removals && !flights.empty(); ++i)
    {
        // The result is ignored: a refused removal just uses up one of the 3 to 7 attempts.
        host.RemoveFlight(airplane, flights[host.RandIntMax(uint32(flights.size() - 1))], false);
        flights = host.GetFlights(airplane);
    }
}

void StateStressTest::PlanFlights(uint32 airplane, int32 player)
{
    StressTestHost& host = *m_pHost;
    const int64 ticksPerMinute = host.GetTicksPerMinute();
    const int64 windowStart = host.GetDayStartTick();
    const int64 windowTicks = kPlanWindowMinutes * ticksPerMinute;
    const int64 earliest = host.GetNowTick() + kEarliestDepartureMinutes * ticksPerMinute;
    const STDvector<StressTestHost::RouteEnds> routes = host.GetPlayerRoutes(player);
    // Routes come first in the numbering, then the maintenance lengths. With 3 routes there are 5
    // candidates: 0 to 2 are flights, 3 is 30 minutes and 4 is 60. Without routes, only
    // maintenance is planned.
    const uint32 candidates = uint32(routes.size() + std::size(kMaintenanceMinutes));

    const uint32 flights = 5 + host.RandIntMax(15);
    for (uint32 i = 0; i < flights; ++i)
    {
        const uint32 candidate = host.RandIntMax(candidates - 1);
        int64 departure = windowStart + int64(host.RandUnit() * double(windowTicks));
        // The window opens at the start of the day, so a draw may lie in the past. Such draws all
        // move to the same earliest tick, and several insertions may then compete for it.
        if (departure < earliest)
            departure = earliest;
        if (candidate < routes.size())
            host.InsertFlight(airplane, &routes[candidate], departure,
                              departure + host.CalcFlightTicks(airplane, routes[candidate]));
        else
            host.InsertFlight(airplane, nullptr, departure,
                              departure + kMaintenanceMinutes[candidate - routes.size()] * ticksPerMinute);
    }
}
