#pragma once
// The route network between the airports and the players' rented routes. So far the
// network's build, which does nothing yet, the main routes the airports'
// target lists name, the rent of a route by a player and its return, and the block of the rented routes
// in the user's profile ("magnateroutes": per avatar the routes its player rents, with
// their two airports); the routes' figures and the locked pairs come with the airline
// operations.
#include <map>
#include <set>
#include <tuple>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class RouteManager : public Singleton<RouteManager>
{
public:
    struct Route
    {
        String start;
        String target;
        // Great-circle km between the two airports.
        float distance = 0.0f;
        // Set by the quest command that locks routes.
        bool locked = false;
    };

    void BuildRoutes();
    // The routes between the airport objects (PORT) and the airports their
    // TARGETPORTNAMELIST names, each pair once, in the order of the airports' ids, with
    // their distances; so far every one is open to every player.
    void GetMainRoutes(int32 playerNumber, STDvector<Route>& out) const;
    // The player rents the route in this direction.
    void RentRoute(int32 playerNumber, const String& start, const String& target);
    bool IsRouteRented(int32 playerNumber, const String& start, const String& target) const;
    // Gives the rent of this direction back; nothing when it is not rented.
    void ReturnRoute(int32 playerNumber, const String& start, const String& target);
    // Offered to the player for renting: so far every route that starts or ends at the
    // player's home airport (HOMEPORTNAME).
    bool IsRouteOffered(const GameObjectPtr& player, const Route& route) const;
    // Per route: 1 rented in its own direction, 2 in the reverse one, 3 both, 0 none.
    void GetRentedDirections(int32 playerNumber, const STDvector<Route>& routes, STDvector<uint8>& marks) const;
    // Every airline's rents given up: the user's release and a new game.
    void ResetPlayerRoutes() { m_Rents.clear(); }
    // numbers: object id -> number in the file.
    bool Save(XMLFile& file, const std::map<uint32, uint32>& numbers);
    // ids: number in the file -> object id. Every rent is given up first; false without
    // the block.
    bool Load(XMLFile& file, const std::map<uint32, uint32>& ids);

private:
    std::set<std::tuple<int32, String, String>> m_Rents;
};

RouteManager* ROUTEMANAGER();
