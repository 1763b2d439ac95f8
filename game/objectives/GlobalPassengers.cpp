/*
 * Sums the passengers of the airline's routes in Update, calls SendSelf while the target is met,
 * and stores the count and fraction that GetProgress hands out. The target comes from
 * LoadParameters.
 */
#include "game/objectives/GlobalPassengers.h"

#include <algorithm>
#include <limits>

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/objectives/ObjectivesHost.h"

GlobalPassengers::GlobalPassengers() : VelmoraObjective(kObjGlobalPassengers, "GlobalPassengers::OnUpdateEvent") {}

float GlobalPassengers::GetProgress(int64& current, int64& target) const
{
    current = m_iCurrent;
    target = m_iTarget;
    return m_fProgress;
}

WString GlobalPassengers::GetText() const
{
    return GetQuestText(BALANCE()->FormatMoney(m_iTarget));
}

bool GlobalPassengers::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_iTarget))
        return ParameterMissing(u"GlobalPassengers", __LINE__, u"Could not load value");
    return true;
}

void GlobalPassengers::Update()
{
    const GameObjectPtr avatar = ObjectivesHost::Get()->GetAvatarByPlayerNumber(GetPlayerNumber());
    // Without an avatar there are no routes to ask for; the last count, fraction and text are left
    // as they were.
    if (!avatar)
        return;
    int64 sum = 0;
    for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
        sum += route.totalpassengers;
    // Kept to the 32-bit count, so that many full routes cannot wrap it below the target.
    m_iCurrent = int32(std::min<int64>(sum, std::numeric_limits<int32>::max()));
    if (m_iCurrent >= m_iTarget)
        SendSelf();
    // A target below 1 gives the fraction 0 instead of a division by zero, although the comparison
    // above can still succeed.
    m_fProgress = m_iTarget >= 1 ? float(m_iCurrent) / float(m_iTarget) : 0.0f;
    WriteProgressText(m_iCurrent, m_iTarget);
}
