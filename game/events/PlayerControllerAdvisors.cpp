/*
 * Turns an airline's current state into advice and drives a computer airline's turn. For the
 * user's airline each update ends in at most one personnel report, picked by urgency: missing
 * crew, then unassigned staff, then a low staff mean. For a computer airline the same update walks
 * a fixed chain of business steps, each building on what the earlier ones left on the routes and
 * airplanes. The route and airplane evaluations answer single requests. Reports go to the message
 * system, where a reporter's name decides which earlier messages a new one replaces.
 */
#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/events/AirlineReports.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/objects/ObjectsHost.h"
#include "game/people/StaffAIController.h"
#include "game/people/StaffVariables.h"

namespace
{
const WString kPersonnel = u"advisor_personnel";
const WString kControllerAdvisor = u"advisor_controller";

// An advisor's new report replaces its earlier ones.
void Advise(const WString& reporter, const WString& label, const WStringList& parameters, uint32 objectId)
{
    // The removal goes by reporter, so it has to come before the new message; the other way round
    // it would take the new report away as well.
    MessageSystem* messages = MESSAGESYSTEM();
    messages->RemoveMessagesOfReporter(reporter);
    messages->AddMessage(reporter, label, parameters, objectId, false);
}

// The first airplane short of pilots, else the first short of stewards; none when every crew
// is complete.
bool ReportCrewShortage(int32 number)
{
    // Remembers the first airplane short of stewards while the walk goes on, because a later
    // airplane short of pilots still takes precedence over it.
    GameObjectPtr shortOfStewards;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
    {
        if (staffvars::PlayerOf(airplane) != number)
            continue;
        // Compares the crew on the list with the least crew: one pilot where two are needed is a
        // shortage, two of two is not.
        const auto lacks = [&airplane](HashKey list, HashKey least)
        { return int64(staffvars::ReadIds(airplane, list).size()) < int64(staffvars::ReadCount(airplane, least)); };
        const WStringList name{EventValue<WString>(*airplane, OBJECTNAME, WString())};
        // A shortage of pilots is reported at once and ends the walk; nothing ranks above it.
        if (lacks(PILOTIDLIST, MINNUMPILOT))
        {
            Advise(kPersonnel, u"advisor_personnel_not_enough_pilots_on_plane", name, airplane->GetId());
            return true;
        }
        if (!shortOfStewards && lacks(STEWARDIDLIST, MINNUMSTEWARD))
            shortOfStewards = airplane;
    }
    if (!shortOfStewards)
        return false;
    // Reached only after the whole fleet was walked without finding an airplane short of pilots.
    Advise(kPersonnel, u"advisor_personnel_not_enough_stewards_on_plane",
           {EventValue<WString>(*shortOfStewards, OBJECTNAME, WString())}, shortOfStewards->GetId());
    return true;
}

// The first mean below its limit, the lower limits before the upper ones; empty when every
// mean reaches them.
const char16_t* StaffMoodLabel(float skill, float relax, float motivation, float quality)
{
    const Balance::Settings& limits = BALANCE()->m_Settings;
    // The order of the rows is the priority. Each mean stands here twice, so with limits of 0.3
    // and 0.6 a skill of 0.2 is named low, while a skill of 0.5 is named medium only if no other
    // mean lies below its lower limit.
    const struct
    {
        float mean;
        float limit;
        const char16_t* label;
    } rules[] = {
        {skill, limits.lowerlimitavgskilllevel, u"advisor_personnel_low_skilllevel"},
        {relax, limits.lowerlimitavgrelaxlevel, u"advisor_personnel_low_relaxlevel"},
        {motivation, limits.lowerlimitavgmotivation, u"advisor_personnel_low_motivation"},
        {quality, limits.lowerlimitavgquality, u"advisor_personnel_low_quality"},
        {skill, limits.upperlimitavgskilllevel, u"advisor_personnel_medium_skilllevel"},
        {relax, limits.upperlimitavgrelaxlevel, u"advisor_personnel_medium_relaxlevel"},
        {motivation, limits.upperlimitavgmotivation, u"advisor_personnel_medium_motivation"},
        {quality, limits.upperlimitavgquality, u"advisor_personnel_medium_quality"},
    };
    // The comparison is strict: a mean that exactly equals its limit passes.
    for (const auto& rule : rules)
        if (rule.mean < rule.limit)
            return rule.label;
    return nullptr;
}

// The range is a whole number in the data, a float where a computation set it.
float RangeOf(const GameObject& airplane)
{
    if (const float* range = FindVariable<float>(airplane, RANGE))
        return *range;
    return float(EventValue<uint32>(airplane, RANGE, 0));
}

// The mean seat load of the player's route flights start->target taking off in [from, to);
// false when there was none.
bool MeanRouteLoad(int32 number, const String& start, const String& target, int64 from, int64 to, float& mean)
{
    int32 flights = 0;
    float loads = 0.0f;
    STDvector<FlightEntry_t> entries;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
    {
        if (staffvars::PlayerOf(airplane) != number)
            continue;
        FLIGHTPLANMANAGER()->GetFlights(airplane, entries, from, to);
        // Each flight counts with its own ratio, whatever the airplane's size: 100 of 100 seats
        // and 0 of 300 give a mean of 0.5, not 0.25. An airplane without seats adds a flight with
        // load 0 instead of dividing by zero.
        const int32 seats = EventValue<int32>(*airplane, MAXNUMBOOKEDSEAT, 0);
        for (const FlightEntry_t& entry : entries)
            if (entry.m_iType == FlightEntry_t::kRouteFlight && entry.m_sStartPort == start &&
                entry.m_sTargetPort == target)
            {
                ++flights;
                loads += seats > 0 ? float(entry.m_iBookedSeats) / float(seats) : 0.0f;
            }
    }
    // The mean is 0 both for empty flights and for none at all; the result tells the two cases
    // apart.
    mean = flights > 0 ? loads / float(flights) : 0.0f;
    return flights > 0;
}

// The player's own flights start->target in [from, to), those below the least
// attractiveness, and the renter of the pair with the most attractive best carrier (-1 when
// no renter's is above 0).
struct Attractiveness
{
    int32 own = 0;
    int32 low = 0;
    int32 best = -1;
};

// One pass over all players serves two questions: how the player's own flights attract, and which
// renter of this direction leads. The player takes part in the second as well, so best may be the
// player's own number.
Attractiveness WeighRouteAttractiveness(int32 number, const String& start, const String& target, int64 from,
                                        int64 to)
{
    Attractiveness weighed;
    float bestAttractiveness = 0.0f;
    const float least = BALANCE()->m_Settings.minflightattractiveness;
    const int32 players = EventsHost::Get()->GetPlayerCount();
    for (int32 player = 0; player < players; ++player)
    {
        const RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(start, player, target);
        if (!route || !route->isrented)
            continue;
        if (player == number)
        {
            STDvector<uint32> flights;
            FLIGHTPLANMANAGER()->FindRouteFlights(player, flights, start, target, from, to);
            weighed.own = int32(flights.size());
            for (const uint32 flight : flights)
            {
                int32 price = 0;
                if (BALANCE()->GetFlightAttractiveness(player, flight, price) < least)
                    ++weighed.low;
            }
        }
        // Strictly greater, so of two equal renters the one with the lower player number stays the
        // best.
        if (route->bestcarrierattractiveness > bestAttractiveness)
        {
            bestAttractiveness = route->bestcarrierattractiveness;
            weighed.best = player;
        }
    }
    return weighed;
}

// Both bounds belong to the higher grade: 0.75 is high, 0.74 and 0.25 are medium, 0.24 is low.
const char16_t* Grade(float value, const char16_t* high, const char16_t* medium, const char16_t* low)
{
    return value >= 0.75f ? high : value >= 0.25f ? medium : low;
}
// A computer airline's business in its order: routes, their prices, the fleet and its
// plans, staff, orders and sabotage.
void RunComputerAirline(const AIController& controller, const GameObjectPtr& airline)
{
    // Renting comes before the route list is fetched, so a pair rented in this update is reviewed
    // and priced in the same update.
    PlayerController::ExpandRoutes(airline);
    // By index: a review gives routes up but keeps their records, and no step here adds one.
    RouteManager::Routes& routes = ROUTEMANAGER()->GetPlayerRoutes(airline);
    for (std::size_t i = 0; i < routes.size(); ++i)
    {
        // The price step follows the review and therefore sees the record as the review left it,
        // still rented or given up.
        PlayerController::ReviewRoute(routes[i], airline);
        PlayerController::AdjustTicketPrice(routes[i], airline);
    }
    // A copy: a review may sell the airplane.
    STDvector<GameObjectPtr> airplanes;
    // Gathered after the route steps, so an airplane they bought is already in the list and can
    // get its first flights now.
    AirplaneCtrl::GetAirplanesOfPlayer(EventValue<int32>(*airline, PLAYERNUMBER, 0), airplanes);
    for (const GameObjectPtr& airplane : airplanes)
        PlayerController::ReviewAirplane(airline, airplane);
    // The airplane reviews above hire crews and sell airplanes; only after them is it settled
    // which staff is left over.
    PlayerController::ReleaseStaff(airline);
    PlayerController::TakeOrders(airline);
    PlayerController::PlanSabotage(controller, airline);
}
} // namespace

void PlayerController::OnBasicUpdate(GameObjectPtr object)
{
    if (ObjectsHost::Get()->GetCurrentStateName() == "meeting" || !object)
        return;
    // An avatar without the NPC flag is a user's: it gets advice, and none of the business steps
    // below touch its airline.
    if (!EventFlag(*object, NPC))
    {
        ReportPersonnel(object);
        return;
    }
    if (AISystemImpl::Exists() && AISYSTEM()->m_bNoNPC)
        return;
    RunComputerAirline(*this, object);
}

// A chain of conditions from cheap to costly; the first report made ends the method, so one call
// leaves at most one message.
void PlayerController::ReportPersonnel(const GameObjectPtr& player)
{
    if (!player || EventFlag(*player, NPC) || !AppGameObject::IsOpen(player))
        return;
    const int64 hour = 60 * int64(CALENDARLOGIC()->GetTicksPerMinute());
    // Adding half an hour moves the multiples of an hour to half past. With 10 ticks a minute an
    // hour is 600 ticks, and the counts 300, 900 and 1500 pass. The test for 0 protects the
    // remainder.
    if (hour <= 0 || (AITIME()->GetCount() + hour / 2) % hour != 0)
        return;
    const int32 number = EventValue<int32>(*player, PLAYERNUMBER, 0);
    // ReportCrewShortage sends its message itself and returns true when it did. Without a
    // personnel advisor the fleet is not walked.
    if (!StaffAIController::FindStaff(number, "advisor_personnel") || ReportCrewShortage(number))
        return;

    int32 unassigned = 0;
    float motivation = 0.0f, quality = 0.0f, stress = 0.0f, skill = 0.0f;
    // Without pilots and stewards there is nothing to average, so nothing to report.
    if (GetStaffStatistics(number, &unassigned, &motivation, &quality, &stress, &skill) == 0)
        return;
    if (unassigned > 0)
    {
        Advise(kPersonnel, u"advisor_personnel_unassigned_staff", {ToWString(unassigned)}, 0);
        return;
    }
    // The limits are for relaxation, so stress is turned round: a stress of 0.8 is checked as 0.2.
    // When no mean is too low nothing is sent, and the advisor's earlier message stays.
    if (const char16_t* label = StaffMoodLabel(skill, 1.0f - stress, motivation, quality))
        Advise(kPersonnel, label, {}, 0);
}

// The count comes back through a reference and is returned; the null stands where RoutesPay, which
// makes the same call, asks for the salaries.
int32 PlayerController::GetStaffStatistics(int32 playerNumber, int32* unassigned, float* motivation, float* quality,
                                           float* stress, float* skill)
{
    int32 count = 0;
    StaffAIController::GetStaffStatistics(playerNumber, count, unassigned, motivation, quality, stress, skill, nullptr,
                                          false);
    return count;
}

void PlayerController::ReportRouteController(const GameObjectPtr& player, const String& start, const String& target)
{
    // Cleared before any condition is checked, so a request that ends early leaves no word about
    // another route behind.
    MESSAGESYSTEM()->RemoveMessagesOfReporter(kControllerAdvisor);
    if (!player || !StaffAIController::FindStaff(0, "advisor_controller") || start.empty() || target.empty())
        return;
    const int32 number = EventValue<int32>(*player, PLAYERNUMBER, 0);
    const RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(start, number, target);
    if (!route || !route->isrented)
        return;
    const WStringList ports{GetPortText(start), GetPortText(target)};
    // Adds without removing, unlike Advise: profit, load and attractiveness can each leave a
    // message for the same route, and they must stand side by side.
    const auto report = [&ports](const char16_t* label)
    { MESSAGESYSTEM()->AddMessage(kControllerAdvisor, label, ports, 0, false); };
    const int64 now = AITIME()->GetCount();
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();

    // 14400 minutes are ten days of 1440. The threshold of 1 makes a profit of exactly 0 count as
    // none.
    if (IsRouteUnprofitable(player, now - 14400 * minute, now, 1, *route))
        report(u"advisor_controller_bad_profit");
    float load = 0.0f;
    // The load is judged only when there were flights; otherwise the mean of 0 would be reported
    // as a bad load.
    if (MeanRouteLoad(number, start, target, now - 5760 * minute, now, load) && load < 0.5f)
        report(u"advisor_controller_bad_load");
    // Looks ahead from 90 minutes after now to seven days after now.
    const Attractiveness weighed =
        WeighRouteAttractiveness(number, start, target, now + 90 * minute, now + 10080 * minute);
    // Exactly one branch can speak. Low attractiveness needs more than half of the flights below
    // the least value: of 5 flights, 5 / 2 gives 2, so 3 low ones are reported and 2 are not. With
    // no best renter nothing is said.
    if (weighed.own == 0)
        report(u"advisor_controller_no_flight");
    else if (weighed.own / 2 < weighed.low)
        report(u"advisor_controller_low_attractiveness");
    else if (weighed.best == number)
        report(u"advisor_controller_high_attractiveness");
    else if (weighed.best >= 0)
        report(u"advisor_controller_medium_attractiveness");
}

// Builds the label piece by piece. A used airplane with condition 0.8 and efficiency 0.5 gives
// "advisor_airplane_used_high_maintenancecondition_medium_costefficiency"; a missing airplane
// leaves just the first part.
void PlayerController::GetAirplaneAdviceLabel(const GameObjectPtr& /*player*/, const GameObjectPtr& airplane,
                                              WString& label)
{
    label = u"advisor_airplane";
    if (!airplane)
        return;
    const GameObject& plane = *airplane;
    // An airplane built in the current year counts as new; one without a construction year reads
    // as year 0 and so as used.
    if (EventValue<uint16>(plane, CONSTRUCTIONYEAR, 0) < CALENDARLOGIC()->m_Date.m_uYear)
    {
        label += u"_used";
        label += Grade(EventValue<float>(plane, MAINTENANCECONDITION, 0.0f), u"_high_maintenancecondition",
                       u"_medium_maintenancecondition", u"_low_maintenancecondition");
    }
    else
    {
        label += u"_new";
        label += EventValue<float>(plane, TRAVELSPEED, 0.0f) >= 500.0f ? u"_high_speed" : u"_low_speed";
        label += RangeOf(plane) >= 5000.0f ? u"_high_range" : u"_low_range";
    }
    label += Grade(AirplaneCtrl::GetCostEfficiency(airplane), u"_high_costefficiency", u"_medium_costefficiency",
                   u"_low_costefficiency");
}

float PlayerController::GetAirlineImage(const GameObjectPtr& player)
{
    const STDvector<float>* images = player ? FindVariable<STDvector<float>>(*player, IMAGE) : nullptr;
    return images && !images->empty() ? images->back() : 0.5f;
}

int32 PlayerController::NextCarrierNumber(const GameObjectPtr& player)
{
    if (!player)
        return 0;
    // A reference to the avatar's own variable: counting up a copy would give out the same number
    // again.
    int32& last = EventVariable<int32>(*player, LASTCARRIERNUMBER, "lastcarriernumber");
    return ++last;
}
