/*
 * Resolves where a state leads and finds portals that lead to a wanted place. FindPortal walks the
 * flagged portals and passes their entries, each as a target state and a resolved place, to the
 * caller's test until one is accepted. Places are handed over as wide strings whether they come
 * from a location, a state name or the client's location name.
 */
#include "game/objectives/LocationPortals.h"

#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/objectives/ObjectivesHost.h"

namespace
{
// The state is passed on unchanged; an empty location is replaced, so the test gets a place even
// for an entry that names just a state.
bool PortalEntryPasses(const String& state, const WString& location,
                       const std::function<bool(const String&, const WString&)>& test)
{
    return test(state, location.empty() ? GetStatePlace(state) : location);
}

bool PortalLeadsThere(GameObject& portal, const std::function<bool(const String&, const WString&)>& test)
{
    // PORTAL decides first: a portal with both flags is judged by its single entry and its lists
    // are not read.
    if (portal.GetBoolVariable(PORTAL))
        return PortalEntryPasses(portal.GetVariable<String>(TARGETSTATE), portal.GetVariable<WString>(TARGETLOCATION),
                                 test);
    if (!portal.GetBoolVariable(MULTITARGETPORTAL))
        return false;
    const STDvector<String>& states = portal.GetVariable<STDvector<String>>(TARGETSTATELIST);
    const STDvector<WString>& locations = portal.GetVariable<STDvector<WString>>(TARGETLOCATIONLIST);
    // A damaged portal with lists of unequal length offers only its complete entries.
    const std::size_t count = std::min(states.size(), locations.size());
    // Three states with two locations give two entries; the third state is never tested.
    for (std::size_t i = 0; i < count; ++i)
        if (PortalEntryPasses(states[i], locations[i], test))
            return true;
    return false;
}
} // namespace

WString GetStatePlace(const String& state)
{
    WString location;
    return ObjectivesHost::Get()->GetStateLocation(state, location) ? location : ToWide(state);
}

WString GetCurrentLocation()
{
    ObjectivesHost* host = ObjectivesHost::Get();
    WString location;
    host->GetStateLocation(host->GetStateName(), location);
    return location;
}

bool GetPlayerLocation(WString& location)
{
    ObjectivesHost* host = ObjectivesHost::Get();
    // Asked before client mode, so a process with both modes still gets false.
    if (HasNetworkMode(BaseApplication::kLocationService))
        return false;
    if (HasNetworkMode(BaseApplication::kClient))
    {
        String name;
        if (!host->GetClientLocationName(name))
            return false;
        location = ToWide(name);
        return true;
    }
    return host->GetStateLocation(host->GetStateName(), location);
}

uint32 FindPortal(const std::function<bool(const String& state, const WString& place)>& test)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // The order makes single portals win over lists; within a kind the manager's order decides.
    for (const HashKey key : {PORTAL, MULTITARGETPORTAL})
    {
        STDvector<GameObjectPtr> portals;
        manager->GetFlaggedObjects(portals, key);
        for (const GameObjectPtr& portal : portals)
            if (PortalLeadsThere(*portal, test))
                return portal->GetId();
    }
    return 0;
}
