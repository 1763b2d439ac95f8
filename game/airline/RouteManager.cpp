/*
 * Keeps the network of airport pairs and, per player number, the directed routes that player has
 * rented. InitRouteNetwork builds the pairs from the port data; renting, locking and loading find
 * a pair by its two names through the index map, so the network must be built before them. A pair
 * is stored once for both directions, while a player's route has one direction and points to its
 * pair through mainrouteindex. Cancelling only clears a route's isrented flag, so readers of the
 * lists must test that flag. Save writes pairs by name, not by index, and Load resolves the names
 * again.
 */
#include "game/airline/RouteManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>
#include <string>
#include <type_traits>

#include "base/ai/CalendarDate.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/objects/IndexedObjects.h"

RouteManager* ROUTEMANAGER()
{
    return RouteManager::Instance();
}

namespace
{
// Answers for an index outside the network. Its distance of FLT_MAX and maximum of 0 passengers
// make arithmetic on it come out as out of reach and empty. Every caller gets the same object, so
// a reference kept from one call is overwritten by the next.
RouteManager::MainRoute_t& NoMainRoute()
{
    static RouteManager::MainRoute_t s_none;
    // Callers may have written the shared record; it answers as empty every time.
    s_none = RouteManager::MainRoute_t{String(), String(), FLT_MAX, 0, false};
    return s_none;
}

// Same idea for a player without a list: whatever a caller adds here is gone at the next call, and
// it never reaches m_PlayerRoutes.
RouteManager::Routes& NoRoutes()
{
    static RouteManager::Routes s_none;
    s_none.clear();
    return s_none;
}

// Leaves out untouched on failure; IsRouteRentable relies on this by presetting -1.
bool PlayerNumberOf(const GameObjectPtr& player, int32& out)
{
    if (!player || !player->HasVariable<int32>(PLAYERNUMBER))
        return false;
    out = player->GetVariable<int32>(PLAYERNUMBER);
    return true;
}

// Signed bytes over the shorter length; a prefix or an equal name leaves the listing
// airport first.
bool ListedFirst(const String& listing, const String& target)
{
    // For "Oslo" and "Osaka" the third letters decide: 'l' is not less than 'a', so "Osaka" comes
    // first whichever of the two lists the other. Bytes above 127 count as negative and sort
    // before plain letters.
    const std::size_t length = std::min(listing.size(), target.size());
    for (std::size_t i = 0; i < length; ++i)
        if (listing[i] != target[i])
            return static_cast<signed char>(listing[i]) < static_cast<signed char>(target[i]);
    return true;
}

// A port without a config or without a "globeposition" is placed at the origin, so distances to it
// are still numbers, measured from there.
NiPoint3 DataGlobePosition(const WString& name)
{
    if (!Config::Exists(name, u"port"))
        return NiPoint3(0.0f, 0.0f, 0.0f);
    const Config config(name, u"port");
    const NiPoint3* position = config.FindValue<NiPoint3>("globeposition");
    return position ? *position : NiPoint3(0.0f, 0.0f, 0.0f);
}

// Fills in everything that depends on the pair; the caller sets the two port names itself.
void StartRoute(RouteManager::Route_t& route, int32 index, const RouteManager::MainRoute_t& pair, int32 maxPassengers)
{
    route.mainrouteindex = index;
    route.rent = RouteManager::CalcRent(maxPassengers, pair.distance);
    // The product is cut to a whole number first and then halved, again rounding down: factor 1.5
    // and distance 333 give 499.5, then 499, then 249.
    route.ticketprice = static_cast<int32>(AirlineHost::Get()->GetTicketPriceFactor() * pair.distance) >> 1;
    route.image = 0.5f;
    route.isrented = true;
}

float HourFraction(int32 hour)
{
    return AirlineHost::Get()->GetRoutePassengerFraction(hour);
}

int32 CurrentHour()
{
    return static_cast<int32>(CALENDARLOGIC()->m_Date.m_uHour);
}
} // namespace

void RouteManager::InitRouteNetwork()
{
    // Indexes into m_Network are kept in the routes, so a repeated call must not append the pairs
    // again.
    if (m_bNetworkBuilt)
        return;
    m_bNetworkBuilt = true;
    if (!DataImpl::Exists())
        return;
    const DataFolderName folder(u"port");
    for (uint32 i = 0, count = DATA()->GetEntryCount(folder); i < count; ++i)
    {
        const WString wide = DATA()->GetEntryName(folder, i);
        if (wide.empty() || !Config::Exists(wide, u"port"))
            continue;
        const Config config(wide, u"port");
        // A port without this list adds no pairs of its own but can still be the target in another
        // port's list.
        const STDvector<String>* targets = config.FindValue<STDvector<String>>("targetportnamelist");
        if (!targets)
            continue;
        const String name = ToNarrow(wide);
        const NiPoint3 from = DataGlobePosition(wide);
        for (const String& target : *targets)
        {
            // The order of the names, not the order of the data entries, picks the start port.
            // Only when one name is a prefix of the other does the port that is read first become
            // the start.
            const bool first = ListedFirst(name, target);
            const String& start = first ? name : target;
            const String& other = first ? target : name;
            // Two ports usually list each other; the second listing ends here. Since both
            // directions are entered in the index below, the test also holds when the names come
            // in the opposite order.
            if (m_NetworkIndex[start].count(other))
                continue;
            const NiPoint3 to = DataGlobePosition(ToWide(target));
            // The maximum of -1 means not yet worked out; GetMainRouteMaxPassengers fills it in on
            // first use.
            MainRoute_t pair{start, other, PortController::GreatCircleDistance(from.x, from.y, to.x, to.y), -1, false};
            // Taken before the push_back, so it is the position the new pair is about to get.
            const int32 index = static_cast<int32>(m_Network.size());
            m_Network.push_back(pair);
            m_NetworkIndex[start][other] = index;
            m_NetworkIndex[other][start] = index;
        }
    }
}

// Gives the same index for both directions and -1 for an unknown pair. It uses find rather than
// the bracket operator, so asking for unknown names adds nothing to the map.
int32 RouteManager::GetMainRouteIndex(const String& start, const String& target) const
{
    const auto from = m_NetworkIndex.find(start);
    if (from == m_NetworkIndex.end())
        return -1;
    const auto to = from->second.find(target);
    return to == from->second.end() ? -1 : to->second;
}

// An unknown pair becomes index -1 and so yields the shared empty record, never a failure; callers
// that must tell the difference check the index instead.
RouteManager::MainRoute_t& RouteManager::GetMainRoute(const String& start, const String& target)
{
    return GetMainRoute(GetMainRouteIndex(start, target));
}

RouteManager::MainRoute_t& RouteManager::GetMainRoute(int32 index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Network.size())
        return NoMainRoute();
    return m_Network[index];
}

int32 RouteManager::GetMainRouteMaxPassengers(MainRoute_t& route)
{
    // Only a positive maximum counts as cached. A result of 0 or less is asked for again on each
    // call.
    if (route.maxnumroutepassengers >= 1)
        return route.maxnumroutepassengers;
    route.maxnumroutepassengers = 0;
    // The shared empty record has no start port and ends with 0 here, without a question to
    // PortController.
    if (!route.startport.empty())
        route.maxnumroutepassengers = PortController::GetMaxRoutePassengers(route.startport, route.targetport);
    return route.maxnumroutepassengers;
}

// An unknown pair counts as not locked, so this alone does not say that a route can be rented;
// RentRoute checks the index as well.
bool RouteManager::IsRouteLocked(const String& start, const String& target)
{
    const int32 index = GetMainRouteIndex(start, target);
    return index >= 0 && m_Network[index].locked;
}

// The lock belongs to the pair and therefore closes both directions at once. Names outside the
// network are ignored, which Load depends on for saves that name other ports.
void RouteManager::SetRouteLocked(const String& start, const String& target, bool locked)
{
    const int32 index = GetMainRouteIndex(start, target);
    if (index >= 0)
        m_Network[index].locked = locked;
}

int32 RouteManager::CalcRent(int32 maxPassengers, float distance)
{
    const float factor = AirlineHost::Get()->GetDifficultyCostFactor();
    // Rents are rounded to whole thousands: factor 1, 200 passengers and distance 1234 give 246.8,
    // which rounds to 247 and becomes 247000. Small products below 0.5 round down to a rent of 0.
    const float cost = factor * (static_cast<float>(maxPassengers) * distance) * 0.001f;
    const double rent = std::floor(static_cast<double>(cost) + 0.5) * 1000.0;
    // Damaged data (negative maxima or distances, no number, huge values) rents for nothing
    // or for the most a rent can hold, never for a payment to the airline.
    constexpr double kMostRent = 2147483000.0;
    // Written as a negated test because every comparison with NaN is false; "rent <= 0.0" would
    // let NaN through to the conversion.
    if (!(rent > 0.0))
        return 0;
    // The limit is applied while the value is still a double, since converting a number too large
    // for int32 is undefined.
    return static_cast<int32>(std::min(rent, kMostRent));
}

// Rents one direction only; the way back needs a call of its own. Returns true as well when the
// route was already rented, and the objective and message below are then sent again.
bool RouteManager::RentRoute(const GameObjectPtr& player, const String& start, const String& target)
{
    int32 number = 0;
    const int32 index = GetMainRouteIndex(start, target);
    if (!player || start == target || index < 0 || m_Network[index].locked || !PlayerNumberOf(player, number))
        return false;
    // The bracket operator creates the player's list, so it comes after all the checks that can
    // refuse.
    Routes& routes = m_PlayerRoutes[number];
    const auto found = std::find_if(routes.begin(), routes.end(), [&](const Route_t& route)
                                    { return route.startport == start && route.targetport == target; });
    // A route cancelled earlier comes back with its old record, including the rent and ticket
    // price it had then; nothing is calculated anew.
    if (found != routes.end())
        found->isrented = true;
    else
    {
        Route_t route;
        route.startport = start;
        route.targetport = target;
        StartRoute(route, index, m_Network[index], GetMainRouteMaxPassengers(m_Network[index]));
        routes.push_back(route);
    }
    AirlineHost* host = AirlineHost::Get();
    host->RouteRentObjective(start, target);
    // Only the current user's own rentals are reported, not those of the other players.
    if (number == host->GetCurrentUserPlayerNumber())
        host->AddPortMessage("reporter", "newroute", {start, target});
    return true;
}

// Returns false without touching any flight unless this direction is rented at the moment. The
// opposite direction and its flights stay as they are.
bool RouteManager::CancelRoute(const GameObjectPtr& player, const String& start, const String& target)
{
    int32 number = 0;
    if (!player || start == target || GetMainRouteIndex(start, target) < 0 || !PlayerNumberOf(player, number) ||
        !IsRouteRented(number, start, target))
        return false;
    // The numbers first: removing a flight changes the plan being walked.
    STDvector<uint32> flights;
    FLIGHTPLANMANAGER()->FindRouteFlights(number, flights, start, target, 0, 0);
    for (const uint32 flightNumber : flights)
    {
        // Looked up afresh for each number, because an entry pointer from before a removal may no
        // longer be good. A flight whose entry or airplane is not found is passed over.
        const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, number);
        GameObjectPtr airplane;
        if (entry && entry->m_uPlaneInstanceId && GameObjectManager::Exists())
            GameObjectManager::GetInstance()->GetObject(entry->m_uPlaneInstanceId, &airplane);
        if (airplane)
            FLIGHTPLANMANAGER()->RemoveFlight(airplane, flightNumber, false);
    }
    // The record stays in the list with its prices and figures, ready for RentRoute to switch on
    // again.
    bool found = false;
    for (Route_t& route : m_PlayerRoutes[number])
        if (route.startport == start && route.targetport == target)
        {
            route.isrented = false;
            found = true;
        }
    return found;
}

bool RouteManager::IsRouteRented(const GameObjectPtr& player, const String& start, const String& target) const
{
    int32 number = 0;
    return start != target && PlayerNumberOf(player, number) && IsRouteRented(number, start, target);
}

bool RouteManager::IsRouteRented(int32 playerNumber, const String& start, const String& target) const
{
    const auto list = m_PlayerRoutes.find(playerNumber);
    if (start == target || list == m_PlayerRoutes.end())
        return false;
    // The first record of the direction decides, as in GetRoute, even if it is a cancelled one.
    for (const Route_t& route : list->second)
        if (route.startport == start && route.targetport == target)
            return route.isrented;
    return false;
}

// Also returns routes that were cancelled, so the caller has to look at isrented, or use
// GetRentedRoute. The pointer leads into the player's list and should not be kept across calls
// that add routes, such as RentRoute, or that clear them, such as Reset and Load.
RouteManager::Route_t* RouteManager::GetRoute(const String& start, int32 playerNumber, const String& target)
{
    const auto list = m_PlayerRoutes.find(playerNumber);
    if (playerNumber < 0 || playerNumber >= AirlineHost::Get()->GetNumPlayers() || list == m_PlayerRoutes.end())
        return nullptr;
    for (Route_t& route : list->second)
        if (route.startport == start && route.targetport == target)
            return &route;
    return nullptr;
}

void RouteManager::GetRoutesFrom(const String& start, int32 playerNumber, const STDvector<String>& targets,
                                 STDvector<Route_t*>& out)
{
    const std::size_t first = out.size();
    // Entries already in out are kept. The new ones line up with targets, slot first + t for
    // target t, and stay null where there is no record or the player number is out of range.
    out.resize(first + targets.size(), nullptr);
    const auto list = m_PlayerRoutes.find(playerNumber);
    if (playerNumber < 0 || playerNumber >= AirlineHost::Get()->GetNumPlayers() || list == m_PlayerRoutes.end())
        return;
    // Each target takes the first record of its direction, as GetRoute does. Every port asks
    // this every tick: the names' first letters, which mostly differ, are compared before
    // the whole names.
    const auto startsHere = [&start](const String& port)
    { return port.size() == start.size() && (start.empty() || port.front() == start.front()) && port == start; };
    // No break after a match: a name that appears twice in targets fills both slots. The test for
    // an empty slot is what keeps the first record when a direction occurs more than once.
    for (Route_t& route : list->second)
        if (startsHere(route.startport))
            for (std::size_t t = 0; t < targets.size(); ++t)
                if (!out[first + t] && route.targetport == targets[t])
                    out[first + t] = &route;
}

// Hands out a copy, so changes to it do not reach the player's list. Without a rented route, out
// keeps its former content.
bool RouteManager::GetRentedRoute(const String& start, int32 playerNumber, const String& target, Route_t& out)
{
    const Route_t* route = GetRoute(start, playerNumber, target);
    if (!route || !route->isrented)
        return false;
    out = *route;
    return true;
}

// Creates an empty list for a player who has none yet, so changes through the reference last.
// FindPlayerRoutes is the variant that leaves the map as it is.
RouteManager::Routes& RouteManager::GetPlayerRoutes(const GameObjectPtr& player)
{
    int32 number = 0;
    return PlayerNumberOf(player, number) ? m_PlayerRoutes[number] : NoRoutes();
}

RouteManager::Routes& RouteManager::FindPlayerRoutes(const GameObjectPtr& player)
{
    int32 number = 0;
    if (!PlayerNumberOf(player, number))
        return NoRoutes();
    const auto list = m_PlayerRoutes.find(number);
    return list == m_PlayerRoutes.end() ? NoRoutes() : list->second;
}

void RouteManager::GetRoutesInRange(const GameObjectPtr& player, const GameObjectPtr& airplane, Routes& out)
{
    out.clear();
    if (!player || !airplane)
        return;
    // The data declares RANGE as whole km; an airplane made in code may carry it as a float.
    const float range = airplane->HasVariable<float>(RANGE)    ? airplane->GetVariable<float>(RANGE)
                        : airplane->HasVariable<uint32>(RANGE) ? static_cast<float>(airplane->GetVariable<uint32>(RANGE))
                                                               : 0.0f;
    // An index of -1 is possible here, since Load keeps routes whose ports are not in the network;
    // they are left out. A distance equal to the range still counts as reachable, and an airplane
    // without RANGE reaches only pairs at distance 0.
    for (const Route_t& route : FindPlayerRoutes(player))
        if (route.isrented && route.mainrouteindex >= 0 &&
            static_cast<std::size_t>(route.mainrouteindex) < m_Network.size() &&
            !(m_Network[route.mainrouteindex].distance > range))
            out.push_back(route);
}

// Yields network indexes, not routes. Without a player, out is left as it was rather than cleared.
void RouteManager::GetRentableRoutes(const GameObjectPtr& player, STDvector<int32>& out)
{
    if (!player)
        return;
    out.clear();
    for (std::size_t i = 0; i < m_Network.size(); ++i)
    {
        const MainRoute_t& pair = m_Network[i];
        // Only the stored direction is tested, so a pair of which the player rents just the way
        // back is still listed. Locked pairs are listed too; RentRoute is the one to refuse them.
        if (!IsRouteRented(player, pair.startport, pair.targetport) &&
            IsRouteRentable(player, pair.startport, pair.targetport))
            out.push_back(static_cast<int32>(i));
    }
}

// A route can be rented if it touches the player's home port, or if it touches a port already
// served by a rented route that is busy enough. This lets a network grow outward from home.
bool RouteManager::IsRouteRentable(const GameObjectPtr& player, const String& start, const String& target)
{
    // With -1 left in place, a player without a number skips the list and is judged by the home
    // port alone.
    int32 number = -1;
    PlayerNumberOf(player, number);
    const auto list = m_PlayerRoutes.find(number);
    if (number >= 0 && list != m_PlayerRoutes.end())
    {
        const float least = AirlineHost::Get()->GetMinRentedRouteLoad();
        for (const Route_t& route : list->second)
        {
            const bool touches = route.startport == start || route.startport == target ||
                                 route.targetport == start || route.targetport == target;
            // The load is in percent and the minimum is a fraction: a load of 45 becomes 0.45 and
            // meets a minimum of 0.4. One such route is enough.
            if (route.isrented && touches && static_cast<float>(route.load) * 0.01f >= least)
                return true;
        }
    }
    if (!player || !player->HasVariable<String>(HOMEPORTNAME))
        return false;
    const String& home = player->GetVariable<String>(HOMEPORTNAME);
    return home == target || home == start;
}

// Counts players rather than records, and only for the direction given.
int32 RouteManager::GetNumRenters(const String& start, const String& target) const
{
    int32 count = 0;
    for (const auto& [number, routes] : m_PlayerRoutes)
        count += IsRouteRented(number, start, target) ? 1 : 0;
    return count;
}

float RouteManager::GetRouteUtilisation(const String& start, const String& target) const
{
    // Both the missing pair and the missing passengers end in 0 here, which also keeps the
    // division below from dividing by zero.
    const int32 maximum = PortController::GetMaxRoutePassengers(start, target);
    if (maximum <= 0)
        return 0.0f;
    // Summed in 64 bits over all players, so several large counts cannot overflow. The result is
    // not capped at 1.
    int64 passengers = 0;
    for (const auto& [number, routes] : m_PlayerRoutes)
        for (const Route_t& route : routes)
            if (route.isrented && route.startport == start && route.targetport == target)
                passengers += route.passengers;
    return static_cast<float>(passengers) / static_cast<float>(maximum);
}

// The hour's share of the daily maximum, less the passengers already on the route: 300 at a
// fraction of 0.25 allow 75, so 60 carried leave 15 and 80 carried leave 0. A route with index -1
// gets the empty record and thus 0.
int32 RouteManager::GetAvailablePassengers(const Route_t& route)
{
    const int32 maximum = GetMainRouteMaxPassengers(GetMainRoute(route.mainrouteindex));
    const int32 share = static_cast<int32>(static_cast<float>(maximum) * HourFraction(CurrentHour()));
    return std::max(0, share - PortController::GetNumRoutePassengers(route.startport, route.targetport));
}

int32 RouteManager::GetUpcomingPassengers(const Route_t& route)
{
    const float maximum = static_cast<float>(GetMainRouteMaxPassengers(GetMainRoute(route.mainrouteindex)));
    const int32 hour = CurrentHour();
    // Each share is cut to a whole number before subtracting: a maximum of 250 with fractions 0.25
    // now and 0.5 two hours on gives 125 - 62 = 63. A falling demand gives 0, not a negative
    // number.
    return std::max(0, static_cast<int32>(maximum * HourFraction(hour + 2)) -
                           static_cast<int32>(maximum * HourFraction(hour)));
}

void RouteManager::GetRentedDirections(int32 playerNumber, const STDvector<MainRoute_t>& routes,
                                       STDvector<uint8>& marks) const
{
    // One mark per route, in the same order: 1 for the stored direction, 2 for the way back, 3 for
    // both and 0 for neither.
    marks.clear();
    for (const MainRoute_t& route : routes)
        marks.push_back(
            static_cast<uint8>((IsRouteRented(playerNumber, route.startport, route.targetport) ? 1 : 0) |
                               (IsRouteRented(playerNumber, route.targetport, route.startport) ? 2 : 0)));
}

// The pairs themselves stay, with their indexes and cached maxima, so the network need not be
// built again. Pointers from GetRoute are invalid afterwards.
void RouteManager::Reset()
{
    m_PlayerRoutes.clear();
    for (MainRoute_t& pair : m_Network)
        pair.locked = false;
}

namespace
{
// A route's record is "route#<index>", as the flight and order records are; the saves made
// before wrote "route<index>" and still load.
std::string RouteTag(uint32 index)
{
    return "route#" + std::to_string(index);
}

std::string OldRouteTag(uint32 index)
{
    return "route" + std::to_string(index);
}

// A list value: "size" and, when not empty, "vector" with the elements under "0", "1", ...
template <class T>
bool WriteList(XMLFile& file, const char* name, const STDvector<T>& values)
{
    bool ok = file.EnterTag(name) && XML::Write<uint32, XML::TAG_UINT>("size", file, static_cast<uint32>(values.size()));
    if (ok && !values.empty())
    {
        ok = file.EnterTag("vector");
        for (std::size_t i = 0; ok && i < values.size(); ++i)
            ok = XML::Write<T>(std::to_string(i).c_str(), file, values[i]);
        ok = ok && file.LeaveTag();
    }
    return ok && file.LeaveTag();
}

// Reads only the elements present: a damaged size cannot make the loop run for billions.
template <class T>
bool ReadList(XMLFile& file, const char* name, STDvector<T>& out)
{
    out.clear();
    if (!file.EnterTag(name, true))
        return false;
    uint32 size = 0;
    bool ok = file.Read<uint32, XML::TAG_UINT>("size", &size);
    if (ok && size > 0)
    {
        ok = file.EnterTag("vector");
        const std::size_t present = ok && file.GetCurrentNode() ? file.GetCurrentNode()->size() : 0;
        for (uint32 i = 0; ok && i < size && i < present; ++i)
        {
            T value{};
            ok = file.Read<T>(std::to_string(i).c_str(), &value);
            out.push_back(value);
        }
        // A list with fewer elements than its size claims is reported as failed, though out keeps
        // what was read: size 5 with three elements present gives false.
        ok = ok && out.size() == size;
        file.LeaveTag();
    }
    file.LeaveTag();
    return ok;
}

// The tags of one route, in the file's order; a missing one keeps the placeholder's value.
template <class File>
bool RouteFields(File&& field, RouteManager::Route_t& route)
{
    // Save and Load both run through this one list, so their tags cannot drift apart. The strings,
    // "targetort" among them, are the save format; a changed one would no longer be found in
    // existing saves. The chain stops at the first field that returns false, which is why Load's
    // reader always returns true. The main route index is not stored, and isrented is handled by
    // the callers.
    return field("image", route.image) && field("load", route.load) && field("rent", route.rent) &&
           field("ticketprice", route.ticketprice) && field("startport", route.startport) &&
           field("targetort", route.targetport) && field("bestcarriernumber", route.bestcarriernumber) &&
           field("bestcarrierattractiveness", route.bestcarrierattractiveness) &&
           field("bestticketprice", route.bestticketprice) && field("passengers", route.passengers) &&
           field("totalpassengers", route.totalpassengers) && field("capacity", route.capacity) &&
           field("capacitytoday", route.capacitytoday) && field("revenue", route.revenue) &&
           field("profit", route.profit) && field("rank", route.rank);
}

// A record present below the route list: its index and its tag as written.
struct PresentRoute
{
    uint32 index;
    String tag;
};

// The records of the node's "route#<i>" (or older "route<i>") children with i below count,
// ascending by index; of an index written both ways the newer form counts.
STDvector<PresentRoute> PresentRoutes(const XMLFile& file, uint32 count)
{
    STDvector<PresentRoute> present;
    const XML::Node* node = file.GetCurrentNode();
    if (!node)
        return present;
    for (const auto& [name, entry] : *node)
    {
        // Sixteen characters are the longest possible tag: "route", the '#' and the ten digits of
        // the largest uint32.
        if (name.size() <= 5 || name.size() > 16 || name.compare(0, 5, "route") != 0)
            continue;
        const bool marked = name[5] == '#';
        const String digits = name.substr(marked ? 6 : 5);
        // At most ten characters, all of them digits, so std::stoull below can neither throw nor
        // overflow.
        if (digits.empty() || digits.size() > 10 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const uint64 index = std::stoull(std::string(digits.data(), digits.size()));
        const std::string written(name.data(), name.size());
        // Writing the tag again and comparing refuses other spellings of a number, such as
        // "route#007", which would otherwise count as record 7.
        if (index < count && written == (marked ? RouteTag : OldRouteTag)(static_cast<uint32>(index)))
            present.push_back({static_cast<uint32>(index), name});
    }
    // Sorted by number, so 10 follows 9 and the routes regain their saved order. For equal indexes
    // the longer tag goes first, "route#3" before "route3", and std::unique keeps the first of
    // each group.
    std::stable_sort(present.begin(), present.end(), [](const PresentRoute& a, const PresentRoute& b)
                     { return a.index != b.index ? a.index < b.index : a.tag.size() > b.tag.size(); });
    present.erase(std::unique(present.begin(), present.end(),
                              [](const PresentRoute& a, const PresentRoute& b) { return a.index == b.index; }),
                  present.end());
    return present;
}

ErrorLogAt RouteLoadLog(int32 line)
{
    return ErrorAt(u"RouteManager", line);
}
} // namespace

// The map leads from an avatar's object id to the number its node is named by in the file; Load
// receives the opposite map.
bool RouteManager::Save(XMLFile& file, const std::map<uint32, uint32>& numbers)
{
    if (!file.EnterTag("magnateroutes"))
        return false;
    STDvector<String> starts, targets;
    STDvector<bool> flags;
    // Only locked pairs are written, by name because an index depends on the port data. Load
    // resets all locks first, so a pair that is absent is unlocked.
    for (const MainRoute_t& pair : m_Network)
        if (pair.locked && !pair.startport.empty() && !pair.targetport.empty())
        {
            starts.push_back(pair.startport);
            targets.push_back(pair.targetport);
            flags.push_back(true);
        }
    if (!file.EnterTag("mainroutes") || !WriteList(file, "startports", starts) ||
        !WriteList(file, "targetports", targets) || !WriteList(file, "portlockedflags", flags) || !file.LeaveTag())
    {
        file.LeaveTag();
        return false;
    }
    bool ok = true;
    // One node per player: rivals that share a number must not repeat its routes.
    std::set<int32> written;
    for (const GameObjectPtr& avatar : GetIndexedObjects(AVATAR))
    {
        const auto number = numbers.find(avatar->GetId());
        if (!avatar->HasVariable<int32>(PLAYERNUMBER) || number == numbers.end())
            continue;
        const int32 player = avatar->GetVariable<int32>(PLAYERNUMBER);
        const auto list = m_PlayerRoutes.find(player);
        // The insert stands last, so a player number is marked as written only when there really
        // are routes to write.
        if (list == m_PlayerRoutes.end() || list->second.empty() || !written.insert(player).second)
            continue;
        const Routes& routes = list->second;
        ok = ok && file.EnterTag(std::to_string(number->second).c_str()) &&
             XML::Write<uint32, XML::TAG_UINT>("numroutes", file, static_cast<uint32>(routes.size()));
        for (uint32 i = 0; ok && i < routes.size(); ++i)
        {
            // A copy, because RouteFields takes a route it may change and the list is const here.
            Route_t route = routes[i];
            ok = file.EnterTag(RouteTag(i).c_str()) &&
                 RouteFields([&](const char* name, auto& value)
                             { return XML::Write<std::decay_t<decltype(value)>>(name, file, value); },
                             route) &&
                 XML::Write<bool>("isrented", file, route.isrented) && file.LeaveTag();
        }
        ok = ok && file.LeaveTag();
    }
    // LeaveTag stands before ok so that the outer tag is left after a failure too.
    return file.LeaveTag() && ok;
}

// Replaces all routes and locks. A save without the outer tag is accepted and leaves everything
// empty. The network must exist by now, or no lock or route finds its pair.
bool RouteManager::Load(XMLFile& file, const std::map<uint32, uint32>& ids)
{
    Reset();
    if (!file.EnterTag("magnateroutes", true))
        return true;
    if (file.EnterTag("mainroutes", true))
    {
        STDvector<String> starts, targets;
        STDvector<bool> flags;
        // The single & reads all three lists even when one fails; && would skip the rest.
        const bool read = ReadList(file, "startports", starts) & ReadList(file, "targetports", targets) &
                          ReadList(file, "portlockedflags", flags);
        // The lists belong together by position, so with unequal lengths no lock is applied at
        // all.
        if (read && starts.size() == targets.size() && starts.size() == flags.size())
            for (std::size_t i = 0; i < starts.size(); ++i)
                SetRouteLocked(starts[i], targets[i], flags[i]);
        file.LeaveTag();
    }
    for (const GameObjectPtr& avatar : GetIndexedObjects(AVATAR))
    {
        if (!avatar->HasVariable<int32>(PLAYERNUMBER))
            continue;
        const int32 player = avatar->GetVariable<int32>(PLAYERNUMBER);
        // The ids are keyed by the file's number, so the avatar's own id has to be searched for
        // among the values.
        const auto entry = std::find_if(ids.begin(), ids.end(),
                                        [&](const auto& pair) { return pair.second == avatar->GetId(); });
        if (entry == ids.end())
            continue;
        Routes& routes = m_PlayerRoutes[player];
        if (!file.EnterTag(std::to_string(entry->first).c_str(), true))
            continue;
        // Stays 0 when the count cannot be read; PresentRoutes then accepts no record, and the
        // second message is not given as well.
        uint32 count = 0;
        if (!file.Read<uint32, XML::TAG_UINT>("numroutes", &count, true))
            RouteLoadLog(__LINE__)->ConsoleFormat(u"Routes of player # not loaded: the save names no count", player);
        // Gaps do not stop the loading: with a count of 3 and only records 0 and 2 present, both
        // are loaded and one is reported as lost.
        const STDvector<PresentRoute> present = PresentRoutes(file, count);
        // Records that are missing are lost with a record, never in silence.
        if (present.size() < count)
            RouteLoadLog(__LINE__)->ConsoleFormat(u"Routes of player #: # of # records could not be read", player,
                                                  uint32(count - present.size()), count);
        for (const PresentRoute& record : present)
        {
            if (!file.EnterTag(record.tag.c_str(), true))
                continue;
            Route_t route;
            RouteFields([&](const char* name, auto& value) { return file.Read(name, &value) || true; }, route);
            // Set before reading, so a record without this tag counts as rented.
            route.isrented = true;
            file.Read("isrented", &route.isrented, true);
            file.LeaveTag();
            // Worked out anew from the names. It becomes -1 if the pair is not in the network; the
            // route is kept all the same.
            route.mainrouteindex = GetMainRouteIndex(route.startport, route.targetport);
            // A missing or non-positive rent is calculated again from the pair, as for a new
            // route.
            if (route.rent < 1 && route.mainrouteindex >= 0)
                route.rent = CalcRent(GetMainRouteMaxPassengers(m_Network[route.mainrouteindex]),
                                      m_Network[route.mainrouteindex].distance);
            routes.push_back(route);
        }
        file.LeaveTag();
    }
    file.LeaveTag();
    return true;
}
