// Events an airline pays for: sabotage against a rival, planned by the user or by a computer
// airline within its budget, and marketing campaigns on a route. The money goes through the
// balance's "sabotage" account; the budget is only compared.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/MessageSystem.h"
#include "game/events/RandomEventController.h"
#include "game/objects/IndexedObjects.h"

namespace
{
// Takes the caller's line, so the log points to the failing branch and not to this helper.
ErrorLogAt CommissionLog(int32 line)
{
    return ErrorAt(u"RandomEventCommissions", line);
}

// A missing object reads as a flag not set, which lets callers pass the result of an avatar lookup
// unchecked.
bool CommissionFlag(const GameObjectPtr& object, HashKey key)
{
    return object && EventFlag(*object, key);
}

// Lower-cased because the callers compare with lower-case names. An event without a type gives an
// empty string, which matches none of them.
String EventTypeOf(const GameObject& event)
{
    return ToLowerAZ(EventValue<String>(event, EVENTTYPE, String()));
}

// Callers pass the cost as a positive amount and it is booked as an expense. A cost of 0 leaves no
// entry in the account.
void BookSabotage(int32 player, int64 amount)
{
    if (amount != 0)
        BALANCE()->Book(player, -amount, Balance::Account::Sabotage);
}

// The registered airport of that name; none for an empty or unknown name.
GameObjectPtr AirportNamed(const String& name)
{
    GameObjectPtr airport;
    if (!name.empty() && PortController::HasPort(name) != 0)
        GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(name), &airport);
    return airport;
}

} // namespace

// Does nothing unless the current user has a spy. Player 0 as the victim gets a text that names
// only the saboteur; for any other victim both airlines are named. The name of a missing avatar
// stays empty.
void RandomEventController::PostSpyNotice(int32 saboteur, int32 victim)
{
    EventsHost* host = EventsHost::Get();
    const GameObjectPtr user = host->GetCurrentUserAvatar();
    if (!user || !UserHasSpy(EventValue<int32>(*user, PLAYERNUMBER, -1)))
        return;
    const GameObjectPtr saboteurAvatar = host->GetAvatarByPlayerNumber(saboteur);
    const WString saboteurName = saboteurAvatar ? EventValue<WString>(*saboteurAvatar, OBJECTNAME, WString()) : WString();
    if (victim == 0)
    {
        MESSAGESYSTEM()->AddMessage(u"advisor_spy", u"advisor_spy_sabotage_plan", {saboteurName}, 0);
        return;
    }
    const GameObjectPtr victimAvatar = host->GetAvatarByPlayerNumber(victim);
    MESSAGESYSTEM()->AddMessage(
        u"advisor_spy", u"advisor_spy_sabotage_plan_npc",
        {saboteurName, victimAvatar ? EventValue<WString>(*victimAvatar, OBJECTNAME, WString()) : WString()});
}

namespace
{

// Puts the two ports in alphabetical order, so A to B and B to A compare as equal. The result
// holds copies, not the references std::minmax returns.
std::pair<String, String> RoutePair(const RouteManager::Route_t& route)
{
    return std::minmax(route.startport, route.targetport);
}

// Sorts a copy by start, then target. The index drawn in ChooseVictimRoute and its choice between
// equal leads thus follow the port names and not the order in which the routes are kept.
RouteManager::Routes SortedRoutes(const GameObjectPtr& avatar)
{
    RouteManager::Routes routes = ROUTEMANAGER()->GetPlayerRoutes(avatar);
    std::stable_sort(routes.begin(), routes.end(), [](const RouteManager::Route_t& a, const RouteManager::Route_t& b) {
        return std::tie(a.startport, a.targetport) < std::tie(b.startport, b.targetport);
    });
    return routes;
}

// The victim's rented route that both airlines rent where the victim's image leads the
// saboteur's most, within the budget; else any route of the victim, drawn.
const RouteManager::Route_t* ChooseVictimRoute(const RouteManager::Routes& victim, const RouteManager::Routes& saboteur,
                                               int64 price, int64 budget)
{
    const RouteManager::Route_t* best = nullptr;
    // Starting at 0 means that only routes where the victim's image is really ahead can win.
    // Images of 0.7 against 0.4 beat 0.5 against 0.4, and of two equal leads the first in the
    // sorted list stays.
    float lead = 0.0f;
    for (const RouteManager::Route_t& route : victim)
    {
        if (!route.isrented)
            continue;
        // Campaigns are priced per passenger: 200 passengers at 50 cost 10000.
        const int64 cost = int64(PortController::GetMaxRoutePassengers(route.startport, route.targetport)) * price;
        if (cost > budget)
            continue;
        for (const RouteManager::Route_t& own : saboteur)
            if (own.isrented && RoutePair(own) == RoutePair(route) && route.image - own.image > lead)
            {
                lead = route.image - own.image;
                best = &route;
            }
    }
    // The victim's list must not be empty, or size() - 1 would wrap round; the caller checks this.
    // The pointer leads into that list and is valid only as long as the list is.
    return best ? best : &victim[MTRAND()->RandIntMax(uint32(victim.size() - 1))];
}
} // namespace

// Commissions a named player event against a given target and checks no budget. The victim's
// number matters only for an airline event; the other kinds go by the target object.
bool RandomEventController::PlanSabotage(const String& name, int32 saboteur, int32 victim, const GameObjectPtr& target)
{
    EventsHost* host = EventsHost::Get();
    if (name.empty() || !target || CommissionFlag(host->GetAvatarByPlayerNumber(saboteur), NOSABOTAGE))
        return false;
    const GameObjectPtr event = FindPlayerEvent(ToWide(name));
    if (!event)
        return false;
    const String type = EventTypeOf(*event);
    const int32* price = FindVariable<int32>(*event, PRICE);
    if (type == "flightevent")
    {
        // The sabotage is queued before anything is booked, so a refused one, such as a second by
        // the same saboteur on this airplane, costs nothing.
        if (!CommissionFlag(target, AIRPLANE) || !AddPendingSabotage(*target, saboteur, ToNarrow(event->GetName())))
            return false;
        BookSabotage(saboteur, price ? *price : 0);
        return true;
    }
    if (type == "airportevent")
    {
        if (!CommissionFlag(target, PORT))
            return false;
        StartAirportEvent(event, target);
        return true;
    }
    if (type == "magnateevent")
    {
        const GameObjectPtr victimAvatar = host->GetAvatarByPlayerNumber(victim);
        if (!victimAvatar)
            return false;
        ExecuteMagnateEvent(event, victimAvatar, saboteur);
        BookSabotage(saboteur, price ? *price : 0);
        return true;
    }
    // A route event needs two ports, which this call does not carry. StartMarketingCampaign takes
    // them as parameters and PlanComputerSabotage picks a route itself.
    if (type == "routeevent")
        CommissionLog(__LINE__)->DebugFormat(
            u"Route Event type ('#') cannot be used that easy, needs a special event call!", event->GetName());
    else
        CommissionLog(__LINE__)->DebugFormat(u"Unknown event type set for event '#'", event->GetName());
    return false;
}

// Every check comes before the event runs, so a campaign that is turned down has neither effect
// nor cost.
bool RandomEventController::StartMarketingCampaign(int32 player, const WString& name, const String& portA,
                                                   const String& portB, int32 victim)
{
    EventsHost* host = EventsHost::Get();
    const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
    if (CommissionFlag(avatar, NOMARKETING))
        return false;
    const int32 players = host->GetPlayerCount();
    if (name.empty() || player < 0 || player >= players || portA.empty() || portB.empty())
        return false;
    // A campaign without a valid victim is for the player's own image on the route.
    if (victim < 0 || victim >= players)
        victim = player;
    const GameObjectPtr event = FindMarketingEvent(name);
    if (!event)
        return false;
    if (EventTypeOf(*event) != "routeevent")
    {
        CommissionLog(__LINE__)->DebugFormat(u"Unknown or unsupported event type set for event '#'", name);
        return false;
    }
    const GameObjectPtr victimAvatar = host->GetAvatarByPlayerNumber(victim);
    if (!victimAvatar)
        return false;
    ExecuteRouteEvent(player, portA, portB, event, victimAvatar);
    BookSabotage(player, GetMarketingPrice(*event, avatar, portA, portB));
    return true;
}

// The discount applies to the whole sum, not to the price per passenger. PRICE 3 for 101
// passengers is 303; a discount of 0.25 leaves 227.25, which is charged as 228.
int64 RandomEventController::GetMarketingPrice(const GameObject& event, const GameObjectPtr& payer,
                                               const String& portA, const String& portB)
{
    const int32* price = FindVariable<int32>(event, PRICE);
    if (!price)
        return 0;
    int64 cost = int64(*price) * PortController::GetMaxRoutePassengers(portA, portB);
    if (const float* discount = payer ? FindVariable<float>(*payer, DISCOUNTMARKETING) : nullptr)
    {
        // std::clamp would let a NaN through, and converting that to an integer is undefined, so
        // it counts as no discount.
        const double d = std::isnan(*discount) ? 0.0 : std::clamp(double(*discount), 0.0, 1.0);
        cost = int64(std::ceil((1.0 - d) * double(cost)));
    }
    return cost;
}

// Draws one event the budget can pay for, finds a place for it to strike and books its cost. It
// makes one attempt: if the drawn event finds no target, the result is false, nothing is booked
// and no other candidate is tried.
bool RandomEventController::PlanComputerSabotage(int32 saboteur, int32 victim, int64& budget)
{
    EventsHost* host = EventsHost::Get();
    if (CommissionFlag(host->GetAvatarByPlayerNumber(saboteur), NOSABOTAGE))
        return false;
    double factor = 1.0;
    // Computer airlines pay less the higher the user's difficulty. With a maximum level of 3 and a
    // cost factor of 0.5, level 1 gives (3 - 1 + 1) * 0.5 = 1.5 and level 3 gives 0.5. Without a
    // user the level counts as 0, the dearest case.
    if (saboteur != 0)
    {
        const GameObjectPtr user = host->GetCurrentUserAvatar();
        const int32 level = user ? EventValue<uint16>(*user, DIFFICULTYLEVEL, 0) : 0;
        factor = double(int32(BALANCE()->m_Settings.maxdifficultylevel) - level + 1) *
                 double(BALANCE()->m_Settings.npcsabotagecostfactor);
    }

    // 1. What the budget buys: sabotage at its price, harmful campaigns at theirs on an
    // average route.
    EventList candidates;
    for (const GameObjectPtr& event : s_PlayerEvents)
    {
        // An event without PRICE is free and thus a candidate at any budget.
        const int32* price = FindVariable<int32>(*event, PRICE);
        if (!price || factor * double(*price) <= double(budget))
            candidates.push_back(event);
    }
    const double averagePassengers = double(PortController::GetPortStatistics().averageRoutePassengers);
    for (const GameObjectPtr& event : s_MarketingEvents)
    {
        const float* magnitude = FindVariable<float>(*event, MAGNITUDE);
        const int32* price = FindVariable<int32>(*event, PRICE);
        // Only a negative magnitude harms the victim; campaigns without one are left out. The
        // route is not known yet, so the average stands in: PRICE 10 at factor 1.5 with 200
        // passengers needs a budget of 3000.
        if (magnitude && *magnitude < 0.0f &&
            (!price || double(*price) * factor * averagePassengers <= double(budget)))
            candidates.push_back(event);
    }
    if (candidates.empty())
        return false;

    // 2. One of them, at the airline's price.
    const GameObjectPtr event = candidates[MTRAND()->RandIntMax(uint32(candidates.size() - 1))];
    int64 price = EventValue<int32>(*event, PRICE, 0);
    // Rounded to the nearest whole amount, halves upward: 25 at factor 1.5 is 37.5 and becomes 38.
    if (factor != 1.0)
        price = std::llround(double(price) * factor);
    const String type = EventTypeOf(*event);
    const GameObjectPtr victimAvatar = host->GetAvatarByPlayerNumber(victim);

    // 3. Where it strikes. An airport event strikes the victim's home airport.
    if (type == "airportevent")
    {
        const GameObjectPtr airport =
            victimAvatar ? AirportNamed(EventValue<String>(*victimAvatar, HOMEPORTNAME, String())) : nullptr;
        if (!airport || !StartAirportEvent(event, airport))
            return false;
        BookSabotage(saboteur, price);
        return true;
    }
    // The remaining kinds need both avatars, while an airport event gets by with the victim's.
    if (!victimAvatar || !host->GetAvatarByPlayerNumber(saboteur))
        return false;
    if (type == "flightevent")
    {
        STDvector<GameObjectPtr> airplanes;
        for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
            if (EventValue<int32>(*airplane, PLAYERNUMBER, -1) == victim)
                airplanes.push_back(airplane);
        // Without this check size() - 1 would wrap round and the draw would index an empty list.
        if (airplanes.empty())
            return false;
        const GameObjectPtr& airplane = airplanes[MTRAND()->RandIntMax(uint32(airplanes.size() - 1))];
        if (!AddPendingSabotage(*airplane, saboteur, ToNarrow(event->GetName())))
            return false;
        BookSabotage(saboteur, price);
        PostSpyNotice(saboteur, victim);
        return true;
    }
    if (type == "magnateevent")
    {
        // Cost and spy's notice come before the event acts on the victim, while a flight event is
        // booked only once the airplane has accepted it.
        BookSabotage(saboteur, price);
        PostSpyNotice(saboteur, victim);
        ExecuteMagnateEvent(event, victimAvatar, saboteur);
        return true;
    }
    if (type == "routeevent")
    {
        // The empty case must end here, as ChooseVictimRoute draws from this list.
        const RouteManager::Routes victimRoutes = SortedRoutes(victimAvatar);
        if (victimRoutes.empty())
            return false;
        const RouteManager::Routes ownRoutes = SortedRoutes(host->GetAvatarByPlayerNumber(saboteur));
        const RouteManager::Route_t route = *ChooseVictimRoute(victimRoutes, ownRoutes, price, budget);
        // Here the price is per passenger, unlike the flat price of the other kinds: 120
        // passengers at 38 cost 4560.
        BookSabotage(saboteur, int64(PortController::GetMaxRoutePassengers(route.startport, route.targetport)) * price);
        PostSpyNotice(saboteur, victim);
        ExecuteRouteEvent(saboteur, route.startport, route.targetport, event, victimAvatar);
        return true;
    }
    return false;
}

// One action of a flight kind is enough. Names without a registered action are passed over, and a
// missing event or action list gives false.
bool RandomEventController::HasFlightAction(const GameObjectPtr& event)
{
    const STDvector<String>* names = event ? FindVariable<STDvector<String>>(*event, ACTIONLIST) : nullptr;
    for (std::size_t i = 0; names && i < names->size(); ++i)
        if (const Action* action = FindAction((*names)[i]))
            if (action->GetKind() == kFlightDirectAction || action->GetKind() == kFlightEndAction ||
                action->GetKind() == kFlightStartAction)
                return true;
    return false;
}
