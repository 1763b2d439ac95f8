// The route info window's tabs: the ticket pricing of a rented route, the statistics of a
// network pair and of a rented route, the pair's tenants and a maintenance's cost.
#include <cmath>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/utils/StringConversion.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/management/GuiRentedRouteList.h"
#include "game/management/GuiRouteInfo.h"
#include "game/management/ManagementHost.h"
#include "game/management/RouteWindows.h"
#include "game/objects/FindVariable.h"

namespace
{
// The formatter takes plain counts too: distances, passengers and ranks go through it as well as
// prices.
WString RouteTabMoney(int64 value)
{
    return BALANCE()->FormatMoney(value);
}

// Looks the label up under "rentedrouteinfo"; rows whose text lies under another name call
// RouteText themselves.
WString RouteTabText(const char16_t* label)
{
    return RouteText(u"rentedrouteinfo", label);
}

// Labels and shares are parallel: index 0 belongs to row 1, so a new preset needs an entry in both
// and wider row checks.
constexpr const char16_t* kPresetLabels[] = {u"dumping", u"normal", u"luxury"};
constexpr float kPresetShares[] = {0.25f, 0.5f, 0.75f};
} // namespace

// One step is a twentieth of the maximum with the fraction cut off: 1010 gives 50.5, so the price
// moves by 50.
int32 GuiRouteInfo::PriceStep(float maximum)
{
    return static_cast<int32>(maximum * 0.05f);
}

// The share of the maximum, cut to a whole number: for 1010 rows 1 to 3 give 252, 505 and 757.
// Other rows give 0, which also keeps the index inside the table.
int32 GuiRouteInfo::PricePreset(float maximum, size_t row)
{
    return row >= 1 && row <= 3 ? static_cast<int32>(maximum * kPresetShares[row - 1]) : 0;
}

// Fills row 0 with the price and, when the price may be changed, rows 1 to 3 with the presets. If
// the shown airline does not rent the route, no row is touched.
void GuiRouteInfo::FillPricing(bool readOnly)
{
    RouteManager::Route_t route;
    if (!ROUTEMANAGER()->GetRentedRoute(m_Key.startport, GuiRentedRouteList::ResolvedShownPlayer(),
                                        m_Key.targetport, route))
        return;
    // 1. and 2. The price with its steps.
    const WString label = RouteTabText(u"pricingrouteflight");
    // Read-only stops after the price, so neither the presets nor the maximum are set.
    if (readOnly)
    {
        SetPriceRow(label, RouteTabMoney(route.ticketprice), false, false, WString(), WString());
        return;
    }
    // Both steps stay enabled even at the ends of the range; ChangeTicketPrice does the limiting.
    SetPriceRow(label, RouteTabMoney(route.ticketprice), true, true,
                RouteHint(u"rentedrouteinfo", u"increaseprice"),
                RouteHint(u"rentedrouteinfo", u"decreaseprice"));
    // 3. The presets, the one matching the price active.
    for (size_t row = 1; row <= 3; ++row)
    {
        const WString presetLabel = kPresetLabels[row - 1];
        // The exact integer comparison works because SetTicketPricePreset stores the result of the
        // same PricePreset call. Stepping can light a preset too: with a maximum of 1000, five
        // steps of 50 lead from 500 to 750, which is row 3.
        SetButtonRow(row, RouteTabText(presetLabel.c_str()),
                     route.ticketprice == PricePreset(m_fMaxTicketPrice, row),
                     RouteHint(u"rentedrouteinfo", presetLabel));
    }
    // 4. The maximum, for the level's author.
    if (ManagementHost::Get()->IsEditorMode())
    {
        // Worked out afresh from the network pair's distance, not read from m_fMaxTicketPrice.
        const float distance = ROUTEMANAGER()->GetMainRoute(m_Key.startport, m_Key.targetport).distance;
        SetValueRow(4, RouteTabText(u"maxticketprice"),
                    RouteTabMoney(static_cast<int32>(distance * BALANCE()->m_Settings.ticketpricefactor)),
                    false);
    }
}

// Moves the price one step and tells by its result whether the click was handled. Only player 0 on
// the pricing tab can do so, and only from row 0.
bool GuiRouteInfo::ChangeTicketPrice(size_t row, bool increase)
{
    if (RouteCurrentPlayer() != 0 || m_iTab != kPricingTab || row != 0)
        return false;
    // GetRoute gives a pointer to the record that is changed in place, unlike the copy
    // GetRentedRoute fills for display.
    RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(m_Key.startport, 0, m_Key.targetport);
    if (!route || !route->isrented)
        return false;
    const int32 step = PriceStep(m_fMaxTicketPrice);
    // The sum is taken in 64 bits so that a price near the int32 limit cannot overflow before it
    // is clamped.
    const int64 price = static_cast<int64>(route->ticketprice) + (increase ? step : -step);
    const int64 maximum = static_cast<int32>(m_fMaxTicketPrice);
    // With a maximum of 1010 a step up from 980 would be 1030 and ends at 1010. The inner max
    // keeps the upper bound from falling below 0, since std::clamp is undefined when its bounds
    // are reversed.
    route->ticketprice = static_cast<int32>(std::clamp<int64>(price, 0, std::max<int64>(maximum, 0)));
    Refresh();
    return true;
}

bool GuiRouteInfo::SetTicketPricePreset(size_t row)
{
    if (m_iTab != kPricingTab || RouteCurrentPlayer() != 0)
        return false;
    RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(m_Key.startport, 0, m_Key.targetport);
    // The row must be checked here: PricePreset answers 0 for a foreign row, and that would be
    // stored as the price.
    if (!route || !route->isrented || row < 1 || row > 3)
        return false;
    route->ticketprice = PricePreset(m_fMaxTicketPrice, row);
    Refresh();
    return true;
}

// Describes the pair itself, whoever rents it: distance, demand, use and rent in rows 0 to 3.
void GuiRouteInfo::FillNetworkRouteStatistics()
{
    RouteManager* routes = ROUTEMANAGER();
    RouteManager::MainRoute_t& route = routes->GetMainRoute(m_Key.startport, m_Key.targetport);
    // Serves both the demand row and the rent below, so the two figures agree.
    const int32 passengers = routes->GetMainRouteMaxPassengers(route);
    SetValueRow(0, RouteTabText(u"distanceflightkilometers"),
                RouteTabMoney(static_cast<int64>(std::floor(route.distance + 0.5f))), false);
    SetValueRow(1, RouteTabText(u"demandperday"), RouteTabMoney(passengers), false);
    // A fraction, not a percentage; the bar turns red below one half.
    const float use = routes->GetRouteUtilisation(m_Key.startport, m_Key.targetport);
    SetBarRow(2, RouteTabText(u"routecapacityused"), use, use < 0.5f, WString());
    // Rounded to whole thousands before the multiplication: factor 1.25, 130 passengers and a
    // distance of 910 give 147.875, hence 148 and a rent of 148000.
    const float rent = std::floor(BALANCE()->GetDifficultyCostFactor() * static_cast<float>(passengers) *
                                      route.distance * 0.001f +
                                  0.5f);
    SetValueRow(3, RouteTabText(u"routerent"), RouteTabMoney(static_cast<int64>(rent) * 1000), false);
}

// Mixes two sources: the shown airline's own record for image, rank, load and money, and the
// network pair for distance and demand.
void GuiRouteInfo::FillRouteStatistics()
{
    RouteManager* routes = ROUTEMANAGER();
    RouteManager::Route_t route;
    if (!routes->GetRentedRoute(m_Key.startport, GuiRentedRouteList::ResolvedShownPlayer(), m_Key.targetport,
                                route))
        return;
    // The rented record carries the index of its network pair, so no second search by ports is
    // needed.
    RouteManager::MainRoute_t& network = routes->GetMainRoute(route.mainrouteindex);
    SetValueRow(0, RouteTabText(u"distanceflightkilometers"),
                RouteTabMoney(static_cast<int64>(std::floor(network.distance + 0.5f))), false);
    // The bar gets the image rounded to whole percent, while the colour is decided on the
    // unrounded value: 0.496 shows as 0.5 and is still red.
    SetBarRow(1, RouteTabText(u"imagepercent"), std::floor(route.image * 100.0f + 0.5f) * 0.01f,
              route.image < 0.5f, WString());
    SetValueRow(2, RouteTabText(u"rank"), RouteTabMoney(route.rank), false);
    SetValueRow(3, RouteTabText(u"demandperday"), RouteTabMoney(routes->GetMainRouteMaxPassengers(network)),
                false);
    SetValueRow(4, RouteText(u"routeinfo", u"currentneed"),
                RouteTabMoney(routes->GetAvailablePassengers(route)), false);
    // The record holds the load in percent, the bar wants a fraction: 45 becomes 0.45 and is red.
    const float load = static_cast<float>(route.load) * 0.01f;
    SetBarRow(5, RouteTabText(u"routecapacityused"), load, load < 0.5f, WString());
    // The use of the whole pair, from the same call as in FillNetworkRouteStatistics, next to this
    // record's own load above.
    const float overall = routes->GetRouteUtilisation(route.startport, route.targetport);
    SetBarRow(6, RouteTabText(u"overallroutecapacityused"), overall, overall < 0.5f, WString());
    SetValueRow(7, RouteTabText(u"routerevenue"), RouteTabMoney(route.revenue), false);
    SetValueRow(8, RouteTabText(u"routerent"), RouteTabMoney(route.rent), false);
    // The editor sees the stored profit. Otherwise row 9 shows revenue minus rent, but only once
    // more than 1440 minutes' worth of ticks have passed; until then, or without a clock, it shows
    // the "?" text.
    if (ManagementHost::Get()->IsEditorMode())
        SetValueRow(9, RouteTabText(u"routeprofit"), RouteTabMoney(route.profit), false);
    else if (AITime::Exists() && AITIME()->GetCount() > 1440 * CALENDARLOGIC()->GetTicksPerMinute())
        SetValueRow(9, RouteTabText(u"overallprofit"),
                    RouteTabMoney(static_cast<int64>(route.revenue) - static_cast<int64>(route.rent)), false);
    else
        SetValueRow(9, RouteTabText(u"overallprofit"), RouteTabText(u"?"), false);
}

// Lists the players renting the pair, in player order.
void GuiRouteInfo::FillTenants()
{
    RouteManager* routes = ROUTEMANAGER();
    size_t row = 0;
    for (int32 player = 0; player < RoutePlayerCount(); ++player)
    {
        // The row advances only for a tenant, so the list has no gaps: if players 0 and 2 rent,
        // they fill rows 0 and 1 and are numbered 1 and 2.
        if (!routes->IsRouteRented(player, m_Key.startport, m_Key.targetport))
            continue;
        const GameObjectPtr avatar = RouteAvatarOf(player);
        // A tenant without an avatar or a name still gets its row, with an empty value.
        const WString* name = avatar ? FindVariable<WString>(*avatar, OBJECTNAME) : nullptr;
        SetValueRow(row, ToWide(std::to_string(row + 1)) + RouteText(u"routeinfo", u"tenant"),
                    name ? *name : WString(), true);
        ++row;
    }
}

// Depends on nothing but the airplane's two variables and the minutes, so a caller can price a
// duration before anything is planned.
int64 GuiRouteInfo::MaintenanceCost(const GameObjectPtr& airplane, int32 minutes)
{
    if (!airplane)
        return 0;
    // Minutes, not ticks: the cost per game hour does not depend on the clock's resolution.
    const float speed = FindValueOr<float>(*airplane, MAINTENANCESPEED, 0.0f);
    // A missing speed or cost counts as 0 and makes the whole maintenance free rather than
    // failing.
    const float costs = static_cast<float>(FindValueOr<int32>(*airplane, MAINTENANCECOSTS, 0));
    // Rounded up at the very end: speed 0.5, 50 minutes and costs of 7 give 291.67, so 292.
    return static_cast<int64>(std::ceil(speed * 100.0f * static_cast<float>(minutes) / 60.0f * costs));
}

void GuiRouteInfo::FillMaintenance(const GameObjectPtr& airplane)
{
    if (!airplane)
        return;
    // Cost and duration both come from the key's minutes, so the two rows always match.
    SetValueRow(0, RouteText(u"maintenanceinfo", u"cost"),
                RouteTabMoney(MaintenanceCost(airplane, m_Key.minutes)), false);
    SetDurationRow(RouteText(u"maintenanceinfo", u"duration"), m_Key.minutes, WString(), WString());
}
