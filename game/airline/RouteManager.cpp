#include "game/airline/RouteManager.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/CallRecord.h"
#include "base/utils/StringConversion.h"
#include "game/objects/IndexedObjects.h"
#include "base/utils/XMLFile.h"

RouteManager* ROUTEMANAGER()
{
    return RouteManager::Instance();
}

void RouteManager::BuildRoutes()
{
    CallRecord::Add("RouteManager::BuildRoutes");
}

void RouteManager::GetMainRoutes(int32 /*playerNumber*/, STDvector<Route>& out) const
{
    STDvector<GameObjectPtr> ports;
    for (const GameObjectPtr& port : GetIndexedObjects(PORT))
        if (port->GetBoolVariable(PORT))
            ports.push_back(port);
    STDvector<String> names;
    for (const GameObjectPtr& port : ports)
        names.push_back(ToNarrow(port->GetName()));
    const auto known = [&](const String& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    const auto listed = [&](const String& a, const String& b) {
        return std::any_of(out.begin(), out.end(), [&](const Route& route) {
            return (route.start == a && route.target == b) || (route.start == b && route.target == a);
        });
    };
    for (std::size_t i = 0; i < ports.size(); ++i)
    {
        if (!ports[i]->HasVariable<STDvector<String>>(TARGETPORTNAMELIST))
            continue;
        for (const String& target : ports[i]->GetVariable<STDvector<String>>(TARGETPORTNAMELIST))
            if (target != names[i] && known(target) && !listed(names[i], target))
                out.push_back(Route{names[i], target});
    }
}

void RouteManager::RentRoute(int32 playerNumber, const String& start, const String& target)
{
    CallRecord::Add("RouteManager::RentRoute " + start + " " + target, static_cast<uint32>(playerNumber));
    m_Rents.emplace(playerNumber, start, target);
}

bool RouteManager::IsRouteRented(int32 playerNumber, const String& start, const String& target) const
{
    return m_Rents.count(std::make_tuple(playerNumber, start, target)) > 0;
}

bool RouteManager::Save(XMLFile& file, const std::map<uint32, uint32>& /*numbers*/)
{
    return file.EnterTag("magnateroutes") && file.LeaveTag();
}

bool RouteManager::Load(XMLFile& file, const std::map<uint32, uint32>& /*ids*/)
{
    return file.EnterTag("magnateroutes", true) && file.LeaveTag();
}
