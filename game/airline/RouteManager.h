#pragma once
// The route network between the airports and the airlines' routes. The network is built
// once from the airport data ("port") and never changes but for a lock flag per pair; each
// airline rents routes, one direction of a pair each, keeps their prices and figures, and
// cancels them (the record stays, not rented). Both are saved with the save game
// ("magnateroutes"). The money booked for routes and their day-end figures are the balance's.
#include <map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class RouteManager : public Singleton<RouteManager>
{
public:
    // One pair of the network; startport is the smaller name by signed bytes.
    struct MainRoute_t
    {
        String startport;
        String targetport;
        float distance = 0.0f;
        // The pair's daily maximum of route passengers; -1 until first asked for.
        int32 maxnumroutepassengers = -1;
        bool locked = false;
    };
    // One airline's rented direction of a pair.
    struct Route_t
    {
        String startport;
        String targetport;
        int32 mainrouteindex = -1;
        int32 rent = 0;
        int32 ticketprice = 0;
        float image = 0.0f;
        int32 load = 0;
        int32 passengers = 0;
        int32 totalpassengers = 0;
        int32 capacitytoday = 0;
        int32 revenue = 0;
        int32 profit = 0;
        int32 rank = 0;
        int32 capacity = 0;
        int32 bestcarriernumber = 0;
        float bestcarrierattractiveness = 0.0f;
        int32 bestticketprice = 0;
        bool isrented = false;
    };
    using Routes = STDvector<Route_t>;

    // The network, by network index: read directly by the world map, the route list and a
    // new game; the route-lock command writes the flags.
    STDvector<MainRoute_t>& GetNetwork() { return m_Network; }

    // Builds the network once from the airport data; later calls do nothing.
    void InitRouteNetwork();
    // The pair (names in either order); a shared empty record when there is none.
    MainRoute_t& GetMainRoute(const String& start, const String& target);
    MainRoute_t& GetMainRoute(int32 index);
    // -1 when there is no such pair.
    int32 GetMainRouteIndex(const String& start, const String& target) const;
    // The pair's daily maximum from its start airport's lists, kept once above 0.
    int32 GetMainRouteMaxPassengers(MainRoute_t& route);
    bool IsRouteLocked(const String& start, const String& target);
    void SetRouteLocked(const String& start, const String& target, bool locked);
    // The daily rent of a pair: cost factor × passengers × km, to the nearest thousand; 0
    // when that is not above 0, and at most 2,147,483,000.
    static int32 CalcRent(int32 maxPassengers, float distance);

    // False, changing nothing, without a player number, for equal names, a pair not in the
    // network or a locked one.
    bool RentRoute(const GameObjectPtr& player, const String& start, const String& target);
    // Removes the direction's route flights and clears isrented; false when it was not rented.
    bool CancelRoute(const GameObjectPtr& player, const String& start, const String& target);
    bool IsRouteRented(const GameObjectPtr& player, const String& start, const String& target) const;
    bool IsRouteRented(int32 playerNumber, const String& start, const String& target) const;
    // The player's record of exactly this direction; null outside the players or without one.
    Route_t* GetRoute(const String& start, int32 playerNumber, const String& target);
    // GetRoute for each of the targets from start, in one walk over the player's list: out
    // is filled in the order of targets.
    void GetRoutesFrom(const String& start, int32 playerNumber, const STDvector<String>& targets,
                       STDvector<Route_t*>& out);
    bool GetRentedRoute(const String& start, int32 playerNumber, const String& target, Route_t& out);
    // The airline's list, made empty when missing; the shared empty list without a number.
    Routes& GetPlayerRoutes(const GameObjectPtr& player);
    // The same without making it.
    Routes& FindPlayerRoutes(const GameObjectPtr& player);
    // Copies of the rented routes whose pair is within the airplane's RANGE.
    void GetRoutesInRange(const GameObjectPtr& player, const GameObjectPtr& airplane, Routes& out);
    // Network indices, in network order, of the pairs whose start->target direction the
    // airline does not rent and may rent.
    void GetRentableRoutes(const GameObjectPtr& player, STDvector<int32>& out);
    // The route touches the airline's home airport (HOMEPORTNAME), or an airport of one of
    // its rented routes whose load has reached the balance's minimum.
    bool IsRouteRentable(const GameObjectPtr& player, const String& start, const String& target);
    int32 GetNumRenters(const String& start, const String& target) const;
    float GetRouteUtilisation(const String& start, const String& target) const;
    // Passengers the start airport can still release on the route this hour; never below 0.
    int32 GetAvailablePassengers(const Route_t& route);
    // Passengers it will release in the next two hours.
    int32 GetUpcomingPassengers(const Route_t& route);
    // Per pair: 1 rented in its own direction, 2 in the reverse one, 3 both, 0 none.
    void GetRentedDirections(int32 playerNumber, const STDvector<MainRoute_t>& routes, STDvector<uint8>& marks) const;

    // Every airline's list cleared and every pair unlocked.
    void Reset();
    // numbers: object id -> number in the file.
    bool Save(XMLFile& file, const std::map<uint32, uint32>& numbers);
    // ids: number in the file -> object id. Resets first; always true.
    bool Load(XMLFile& file, const std::map<uint32, uint32>& ids);

    // Per player number, ascending.
    std::map<int32, Routes> m_PlayerRoutes;

private:
    bool m_bNetworkBuilt = false;
    STDvector<MainRoute_t> m_Network;
    // Both names of every pair -> its network index.
    std::map<String, std::map<String, int32>> m_NetworkIndex;
};

RouteManager* ROUTEMANAGER();
