#include "game/objectives/RouteImage.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/XMLFile.h"
#include "game/airline/RouteManager.h"

namespace
{
// What a route not (yet) rented shows as its image.
constexpr float kUnrentedImagePercent = 50.0f;
} // namespace

RouteImage::RouteImage() : VelmoraObjective(kObjRouteImage, "RouteImage::OnUpdateEvent") {}

float RouteImage::GetProgress(int64& current, int64& target) const
{
    current = int64(Percent(m_fCurrent));
    target = int64(RoundedPercent(m_fTarget));
    return m_fProgress;
}

WString RouteImage::GetText() const
{
    return GetRouteText(m_sStartPort, m_sTargetPort, RoundedPercent(m_fTarget));
}

bool RouteImage::LoadParameters(XMLFile& reader)
{
    if (!VelmoraObjective::LoadParameters(reader))
        return false;
    if (!reader.Read("value", &m_fTarget))
        return ParameterMissing(u"RouteImage", __LINE__, u"Could not load value");
    return ReadPorts(reader, m_sStartPort, m_sTargetPort, u"Could not load startport", u"Could not load targetport");
}

void RouteImage::Update()
{
    const RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(m_sStartPort, GetPlayerNumber(), m_sTargetPort);
    if (!route || !route->isrented)
    {
        WriteProgressText(kUnrentedImagePercent, RoundedPercent(m_fTarget), true);
        return;
    }
    m_fCurrent = route->image;
    WriteProgressText(Percent(m_fCurrent), RoundedPercent(m_fTarget), true);
    m_fProgress = m_fTarget > 0.0f ? m_fCurrent / m_fTarget : 0.0f;
    if (m_fTarget <= m_fCurrent)
        SendSelf();
}
