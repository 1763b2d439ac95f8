/*
 * Shifts the image of an airline's rented routes by the loaded value. Execute finds the avatar by
 * its number, walks the routes that the route manager keeps for it and writes the new image into
 * the rented ones.
 */
#include "game/quests/SystemRaiseRouteImage.h"

#include <algorithm>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/XMLFile.h"
#include "game/airline/RouteManager.h"
#include "game/quests/QuestCommandTags.h"
#include "game/users/UserManager.h"

SystemRaiseRouteImage::SystemRaiseRouteImage() : Command(kCmdSystemRaiseRouteImage) {}

bool SystemRaiseRouteImage::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("value", &m_fValue))
        return QuestCommandFailed(u"SystemRaiseRouteImage", __LINE__,
                                  u"SystemRaiseRouteImage - Could not load parameter 'value', which is required!");
    // Optional: without the key the load still succeeds and the number keeps its default of 0.
    reader.Read("playernumber", &m_iPlayerNumber, true);
    return true;
}

bool SystemRaiseRouteImage::Execute()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, m_iPlayerNumber);
    if (!avatar)
        return false;
    // The loop variable is a reference, so the change lands in the route itself. An image of 0.9
    // raised by 0.2 ends at 1, and 0.1 lowered by 0.3 ends at 0.
    for (RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
    {
        if (!route.isrented)
            continue;
        // Only the bound in the direction of the change holds, as a quest expects of it.
        route.image = m_fValue > 0.0f ? std::min(route.image + m_fValue, 1.0f) : std::max(route.image + m_fValue, 0.0f);
    }
    return false;
}
