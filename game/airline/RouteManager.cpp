#include "game/airline/RouteManager.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/PortController.h"
#include "game/objects/IndexedObjects.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"

RouteManager* ROUTEMANAGER()
{
    return RouteManager::Instance();
}

void RouteManager::BuildRoutes() {}

void RouteManager::GetMainRoutes(int32 /*playerNumber*/, STDvector<Route>& out) const
{
    STDvector<GameObjectPtr> ports;
    for (const GameObjectPtr& port : GetIndexedObjects(PORT))
        if (port->GetBoolVariable(PORT))
            ports.push_back(port);
    STDvector<String> names;
    for (const GameObjectPtr& port : ports)
        names.push_back(ToNarrow(port->GetName()));
    // The airports by name: the distances are taken between the objects at hand.
    std::map<String, GameObjectPtr> known;
    for (std::size_t i = 0; i < ports.size(); ++i)
        known.emplace(names[i], ports[i]);
    // Each pair once whichever way it was listed first: a set, not a walk over the routes so far.
    std::set<std::pair<String, String>> listed;
    for (const Route& route : out)
        listed.insert(std::minmax(route.start, route.target));
    for (std::size_t i = 0; i < ports.size(); ++i)
    {
        if (!ports[i]->HasVariable<STDvector<String>>(TARGETPORTNAMELIST))
            continue;
        for (const String& target : ports[i]->GetVariable<STDvector<String>>(TARGETPORTNAMELIST))
        {
            const auto found = known.find(target);
            if (target != names[i] && found != known.end() && listed.insert(std::minmax(names[i], target)).second)
                out.push_back(Route{names[i], target, PortController::GetDistance(ports[i], found->second), false});
        }
    }
}

void RouteManager::RentRoute(int32 playerNumber, const String& start, const String& target)
{
    m_Rents.emplace(playerNumber, start, target);
}

void RouteManager::ReturnRoute(int32 playerNumber, const String& start, const String& target)
{
    m_Rents.erase(std::make_tuple(playerNumber, start, target));
}

bool RouteManager::IsRouteRented(int32 playerNumber, const String& start, const String& target) const
{
    return m_Rents.count(std::make_tuple(playerNumber, start, target)) > 0;
}

bool RouteManager::IsRouteOffered(const GameObjectPtr& player, const Route& route) const
{
    if (!player || !player->HasVariable<String>(HOMEPORTNAME))
        return false;
    const String& home = player->GetVariable<String>(HOMEPORTNAME);
    return route.start == home || route.target == home;
}

void RouteManager::GetRentedDirections(int32 playerNumber, const STDvector<Route>& routes,
                                       STDvector<uint8>& marks) const
{
    marks.clear();
    for (const Route& route : routes)
        marks.push_back(static_cast<uint8>((IsRouteRented(playerNumber, route.start, route.target) ? 1 : 0) |
                                           (IsRouteRented(playerNumber, route.target, route.start) ? 2 : 0)));
}

namespace
{
// The rents of one player, in the order of the set.
STDvector<std::pair<String, String>> RentsOf(const std::set<std::tuple<int32, String, String>>& rents, int32 player)
{
    STDvector<std::pair<String, String>> out;
    for (const auto& [number, start, target] : rents)
        if (number == player)
            out.emplace_back(start, target);
    return out;
}

std::string RouteTag(uint32 index)
{
    return "route" + std::to_string(index);
}
} // namespace

// So far each avatar's node holds the routes its player rents, each with its two airports;
// the routes' figures and the locked pairs come with the route network.
bool RouteManager::Save(XMLFile& file, const std::map<uint32, uint32>& numbers)
{
    if (!file.EnterTag("magnateroutes"))
        return false;
    bool ok = true;
    // A player's rents go under one avatar: rivals loaded without their own player number
    // must not repeat the player's.
    std::set<int32> written;
    for (const GameObjectPtr& avatar : GetIndexedObjects(AVATAR))
    {
        const auto number = numbers.find(avatar->GetId());
        if (!avatar->HasVariable<int32>(PLAYERNUMBER) || number == numbers.end())
            continue;
        const int32 player = avatar->GetVariable<int32>(PLAYERNUMBER);
        const auto routes = RentsOf(m_Rents, player);
        if (routes.empty() || !written.insert(player).second)
            continue;
        ok = ok && file.EnterTag(std::to_string(number->second).c_str()) &&
             XML::Write<uint32, XML::TAG_UINT>("numroutes", file, static_cast<uint32>(routes.size()));
        for (uint32 i = 0; ok && i < routes.size(); ++i)
            ok = file.EnterTag(RouteTag(i).c_str()) && XML::Write<String>("startport", file, routes[i].first) &&
                 XML::Write<String>("targetort", file, routes[i].second) &&
                 XML::Write<bool>("isrented", file, true) && file.LeaveTag();
        ok = ok && file.LeaveTag();
    }
    return file.LeaveTag() && ok;
}

bool RouteManager::Load(XMLFile& file, const std::map<uint32, uint32>& ids)
{
    m_Rents.clear();
    if (!file.EnterTag("magnateroutes", true))
        return false;
    for (const GameObjectPtr& avatar : GetIndexedObjects(AVATAR))
    {
        if (!avatar->HasVariable<int32>(PLAYERNUMBER))
            continue;
        const int32 player = avatar->GetVariable<int32>(PLAYERNUMBER);
        const auto entry = std::find_if(ids.begin(), ids.end(),
                                        [&](const auto& pair) { return pair.second == avatar->GetId(); });
        if (entry == ids.end() || !file.EnterTag(std::to_string(entry->first).c_str(), true))
            continue;
        uint32 count = 0;
        file.Read<uint32, XML::TAG_UINT>("numroutes", &count, true);
        for (uint32 i = 0; i < count; ++i)
        {
            if (!file.EnterTag(RouteTag(i).c_str(), true))
                continue;
            String start, target;
            bool rented = true;
            file.Read("isrented", &rented, true);
            if (file.Read("startport", &start, true) && file.Read("targetort", &target, true) && rented &&
                start != target)
                m_Rents.emplace(player, start, target);
            file.LeaveTag();
        }
        file.LeaveTag();
    }
    return file.LeaveTag();
}
