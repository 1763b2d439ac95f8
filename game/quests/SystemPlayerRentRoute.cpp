/*
 * Rents a route by turning the loaded player number into an avatar and passing it with both
 * airport names to the route manager. LoadParameters must have filled all three fields first, as
 * Execute checks none of them itself.
 */
#include "game/quests/SystemPlayerRentRoute.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/XMLFile.h"
#include "game/airline/RouteManager.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

SystemPlayerRentRoute::SystemPlayerRentRoute() : Command(kCmdSystemPlayerRentRoute) {}

bool SystemPlayerRentRoute::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("playernumber", &m_iPlayerNumber))
        return QuestCommandFailed(u"SystemPlayerRentRoute", __LINE__,
                                  u"SystemPlayerRentRoute - Could not load playernumber parameter");
    if (!reader.Read("startport", &m_sStartPort))
        return QuestCommandFailed(u"SystemPlayerRentRoute", __LINE__,
                                  u"SystemPlayerRentRoute - Could not load startport parameter");
    if (!reader.Read("targetport", &m_sTargetPort))
        return QuestCommandFailed(u"SystemPlayerRentRoute", __LINE__,
                                  u"SystemPlayerRentRoute - Could not load targetport parameter");
    return true;
}

bool SystemPlayerRentRoute::Execute()
{
    GameObjectPtr avatar;
    // The avatar is an out parameter and stays empty for a number without a player; it is passed
    // on unchecked.
    USERMANAGER()->GetAvatarByPlayernumber(avatar, m_iPlayerNumber);
    // The route manager refuses a missing avatar like any other route it may not rent.
    ROUTEMANAGER()->RentRoute(avatar, m_sStartPort, m_sTargetPort);
    // RentRoute's outcome is not looked at, so true means that the request was made, not that the
    // route is rented.
    return true;
}
