/*
 * Matches rent events against one direction of a route. The same class plays both parts: the
 * waiting objective is built empty and filled by LoadParameters, while the event is built with its
 * airports and m_bRented set.
 */
#include "game/objectives/RouteRentObjective.h"

#include "base/QuestSystem/QuestCodes.h"

RouteRentObjective::RouteRentObjective() : VelmoraObjective(kObjRouteRentObjective, nullptr) {}

RouteRentObjective::RouteRentObjective(const String& startPort, const String& targetPort)
    : VelmoraObjective(kObjRouteRentObjective, nullptr), m_sStartPort(startPort), m_sTargetPort(targetPort),
      m_bRented(true)
{
}

bool RouteRentObjective::Check(const Objective& event)
{
    // An event of another type casts to null and is turned down. Start and target are compared in
    // order, so a rent from B to A does not fulfil A to B.
    const auto* rent = dynamic_cast<const RouteRentObjective*>(&event);
    if (!rent || rent->m_sStartPort != m_sStartPort || rent->m_sTargetPort != m_sTargetPort || !rent->m_bRented)
        return false;
    m_bFullfilled = true;
    return true;
}

WString RouteRentObjective::GetText() const
{
    return GetRouteText(m_sStartPort, m_sTargetPort);
}

bool RouteRentObjective::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!ReadPorts(reader, m_sStartPort, m_sTargetPort, u"DepositCheck - Could not load startport parameter",
                   u"DepositCheck - Could not load targetport parameter"))
        return false;
    m_bMeetingRoom = false;
    return true;
}
