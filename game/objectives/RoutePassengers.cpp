#include "game/objectives/RoutePassengers.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airline/RouteManager.h"

RoutePassengers::RoutePassengers() : VelmoraObjective(kObjRoutePassengers, "RoutePassengers::OnUpdateEvent") {}

float RoutePassengers::GetProgress(int64& current, int64& target) const
{
    current = m_iCurrent;
    target = m_iTarget;
    return m_fProgress;
}

WString RoutePassengers::GetText() const
{
    return GetRouteText(m_sStartPort, m_sTargetPort);
}

bool RoutePassengers::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_iTarget))
        return ParameterMissing(u"RoutePassengers", __LINE__, u"Could not load value");
    return ReadPorts(reader, m_sStartPort, m_sTargetPort, u"Could not load startport", u"Could not load targetport");
}

void RoutePassengers::Update()
{
    const RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(m_sStartPort, GetPlayerNumber(), m_sTargetPort);
    if (!route || !route->isrented)
        return;
    m_iCurrent = route->totalpassengers;
    WriteProgressText(m_iCurrent, m_iTarget);
    m_fProgress = m_iTarget >= 1 ? float(m_iCurrent) / float(m_iTarget) : 0.0f;
    if (m_iTarget <= m_iCurrent)
        SendSelf();
}
