/*
 * Carries out the route check once for two value types and picks the form of display at compile
 * time. LoadParameters fills the target and both airports, Update measures the route through the
 * row's function and stores value and ratio, and GetProgress and GetText present what is stored.
 */
#include "game/objectives/RouteObjective.h"

#include <type_traits>

#include "base/utils/XMLFile.h"

namespace
{
template <class Value> constexpr bool kRouteFraction = std::is_floating_point_v<Value>;
} // namespace

template <class Value>
RouteObjective<Value>::RouteObjective(const Row& row) : VelmoraObjective(row.type, row.handlerKey), m_Row(row)
{
}

template <class Value> float RouteObjective<Value>::GetProgress(int64& current, int64& target) const
{
    if constexpr (kRouteFraction<Value>)
    {
        current = int64(Percent(m_Current));
        target = int64(RoundedPercent(m_Target));
    }
    else
    {
        current = m_Current;
        target = m_Target;
    }
    return m_fProgress;
}

template <class Value> WString RouteObjective<Value>::GetText() const
{
    if constexpr (kRouteFraction<Value>)
        return GetRouteText(m_sStartPort, m_sTargetPort, RoundedPercent(m_Target));
    else
        return GetRouteText(m_sStartPort, m_sTargetPort);
}

template <class Value> bool RouteObjective<Value>::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_Target))
        return ParameterMissing(m_Row.source, __LINE__, u"Could not load value");
    return ReadPorts(reader, m_sStartPort, m_sTargetPort, u"Could not load startport",
                     u"Could not load targetport");
}

template <class Value> void RouteObjective<Value>::Update()
{
    const RouteManager::Route_t* route =
        ROUTEMANAGER()->GetRoute(m_sStartPort, GetPlayerNumber(), m_sTargetPort);
    if (!route || !route->isrented)
    {
        // Only the text changes here; m_Current and m_fProgress keep what the last update with a
        // rented route stored.
        if (m_Row.unrentedPercent >= 0.0f)
            WriteProgressText(m_Row.unrentedPercent, RoundedPercent(float(m_Target)), true);
        return;
    }
    m_Current = m_Row.measure(*route, m_sStartPort, m_sTargetPort);
    if constexpr (kRouteFraction<Value>)
        WriteProgressText(Percent(m_Current), RoundedPercent(m_Target), true);
    else
        WriteProgressText(int64(m_Current), int64(m_Target));
    // The ratio is not capped: 150 of 100 passengers give 1.5. A target of 0 or less avoids the
    // division and shows 0.
    m_fProgress = m_Target > 0 ? float(m_Current) / float(m_Target) : 0.0f;
    if (m_Target <= m_Current)
        SendSelf();
}

// The member definitions live in this source file, so each value type must be instantiated here;
// the header's extern declarations rely on it.
template class RouteObjective<float>;
template class RouteObjective<int32>;
