/*
 * Counts the player's rented routes and sends the objective's own event when the count is below
 * the target. LoadParameters supplies the target, Update stores the count and the ratio, and
 * GetProgress hands both out without counting again.
 */
#include "game/objectives/RouteElimination.h"

#include <algorithm>

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/ToWString.h"
#include "base/utils/XMLFile.h"
#include "game/airline/RouteManager.h"
#include "game/objectives/ObjectivesHost.h"

RouteElimination::RouteElimination() : VelmoraObjective(kObjRouteElimination, "RouteElimination::OnUpdateEvent") {}

float RouteElimination::GetProgress(int64& current, int64& target) const
{
    current = m_iCurrent;
    target = m_iTarget;
    return m_fProgress;
}

WString RouteElimination::GetText() const
{
    return GetQuestText(ToWString(m_iTarget));
}

bool RouteElimination::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_iTarget))
        return ParameterMissing(u"RouteElimination", __LINE__, u"Could not load value");
    return true;
}

void RouteElimination::Update()
{
    // Reset before the lookup: without an avatar the count reads 0, but text and m_fProgress keep
    // their last values and no event is sent.
    m_iCurrent = 0;
    const GameObjectPtr avatar = ObjectivesHost::Get()->GetAvatarByPlayerNumber(GetPlayerNumber());
    if (!avatar)
        return;
    const RouteManager::Routes& routes = ROUTEMANAGER()->GetPlayerRoutes(avatar);
    m_iCurrent = int32(std::count_if(routes.begin(), routes.end(), [](const RouteManager::Route_t& route) {
        return route.isrented;
    }));
    WriteProgressText(m_iCurrent, m_iTarget);
    m_fProgress = m_iTarget >= 1 ? float(m_iCurrent) / float(m_iTarget) : 0.0f;
    // Strictly below: with a target of 3, three routes send nothing and two do.
    if (m_iCurrent < m_iTarget)
        SendSelf();
}
