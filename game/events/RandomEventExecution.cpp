// An event against its target: the chance and the booked countermeasures decide, the
// actions of the target's kind act, failed and detected sabotage is counted and the outcome
// reported. Flight events may wait on the airplane for its next boarding or cruise; airport
// events run until their end tick and delay the airlines' departures while they pass their
// draws; a flight's events take their passengers' satisfaction at its evaluation.
#include <algorithm>
#include <cmath>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/events/EventObjectValues.h"
#include "game/events/EventsHost.h"
#include "game/events/MessageSystem.h"
#include "game/events/RandomEventController.h"

namespace
{
constexpr uint16 kRandomPendingBit = 0x8000;
constexpr int32 kLastPlayer = 3;

ErrorLogAt ExecutionLog(int32 line)
{
    return ErrorAt(u"RandomEventExecution", line);
}

int32 PlayerOf(const GameObjectPtr& object)
{
    return object ? EventValue<int32>(*object, PLAYERNUMBER, -1) : -1;
}

WString EventLabel(const GameObject& event)
{
    return event.GetName();
}

// The saboteur's count of failures against the victim, the list grown with zeros first.
// Victims outside the players count nothing: a number from outside would index before the
// list or grow it without bound.
void CountSabotageFailure(int32 saboteur, int32 victim)
{
    if (saboteur == -1 || victim < 0 || victim > kLastPlayer)
        return;
    const GameObjectPtr avatar = EventsHost::Get()->GetAvatarByPlayerNumber(saboteur);
    if (!avatar)
        return;
    STDvector<uint32>& failures =
        EventVariable<STDvector<uint32>>(*avatar, SABOTAGEFAILURECOUNTLIST, "sabotagefailurecountlist");
    if (failures.size() < std::size_t(victim) + 1)
        failures.resize(std::size_t(victim) + 1, 0);
    ++failures[std::size_t(victim)];
}

void DrawSabotageDetection(int32 saboteur, int32 victim)
{
    if (saboteur == -1)
        return;
    const double draw = MTRAND()->Rand();
    if (double(BALANCE()->m_Settings.chancesabotagedetection) > draw)
        CountSabotageFailure(saboteur, victim);
}

// The pending events of an airplane: the saboteurs and the event names, one each, and the
// marks of who has one pending.
struct PendingEvents
{
    explicit PendingEvents(GameObject& airplane)
        : mask(EventVariable<uint16>(airplane, SABOTAGED, "sabotaged")),
          saboteurs(EventVariable<STDvector<int32>>(airplane, SABOTAGEPLAYERLIST, "sabotageplayerlist")),
          events(EventVariable<STDvector<String>>(airplane, SABOTAGEEVENTLIST, "sabotageeventlist"))
    {
    }

    void RebuildMask()
    {
        mask = 0;
        for (const int32 saboteur : saboteurs)
            if (saboteur == -1)
                mask |= kRandomPendingBit;
            else if (saboteur >= 0 && saboteur < 15)
                mask |= uint16(1u << saboteur);
    }
    // A damaged save may hold lists of different lengths: both are cut to the shorter.
    void Repair(const GameObject& airplane)
    {
        if (saboteurs.size() == events.size())
            return;
        ExecutionLog(__LINE__)->DebugFormat(u"airplane #: pending events # and saboteurs # differ, cut",
                                            airplane.GetId(), uint32(events.size()), uint32(saboteurs.size()));
        const std::size_t size = std::min(saboteurs.size(), events.size());
        saboteurs.resize(size);
        events.resize(size);
        RebuildMask();
    }
    // From the highest index down, each freed place taking the last element.
    void Remove(const STDvector<std::size_t>& handled)
    {
        for (auto index = handled.rbegin(); index != handled.rend(); ++index)
        {
            saboteurs[*index] = saboteurs.back();
            saboteurs.pop_back();
            events[*index] = events.back();
            events.pop_back();
        }
    }

    uint16& mask;
    STDvector<int32>& saboteurs;
    STDvector<String>& events;
};

// The running events of an airport with their end ticks. Nothing else keeps the two lists
// equal: a damaged save is cut to the shorter.
struct RunningAirportEvents
{
    explicit RunningAirportEvents(GameObject& airport)
        : names(airport.GetVariable<STDvector<String>>(PORTEVENTLIST)),
          ends(EventVariable<STDvector<int64>>(airport, PORTEVENTENDTIMELIST, "porteventendtimelist"))
    {
        if (names.size() == ends.size())
            return;
        ExecutionLog(__LINE__)->DebugFormat(u"airport #: running events # and end ticks # differ, cut", airport.GetId(),
                                            uint32(names.size()), uint32(ends.size()));
        const std::size_t size = std::min(names.size(), ends.size());
        names.resize(size);
        ends.resize(size);
    }

    STDvector<String>& names;
    STDvector<int64>& ends;
};

// The flight the airplane flies now: its CARRIERNUMBER in its owner's plan.
FlightEntry_t* CurrentFlightEntry(const GameObject& airplane)
{
    const int32* carrier = FindVariable<int32>(airplane, CARRIERNUMBER);
    const int32* player = FindVariable<int32>(airplane, PLAYERNUMBER);
    if (!carrier || !player)
        return nullptr;
    return FLIGHTPLANMANAGER()->GetFlightEntry(uint32(*carrier), *player);
}

bool ExcludesFlight(const GameObject& event, const FlightEntry_t& entry)
{
    return EventFlag(event, ROUTEONLYEVENT) && entry.m_iType != FlightEntry_t::kRouteFlight;
}

void RecordFlightEvent(FlightEntry_t& entry, const String& name)
{
    entry.m_FlightEvents.push_back(name);
    entry.m_PassedFlightEvents.push_back('0');
    entry.m_FlightEventTimes.push_back(AITIME()->GetCount());
}

HashKey DelayKeyOf(int32 player)
{
    static const HashKey kDelays[] = {PORTDEPARTUREDELAYUSER1, PORTDEPARTUREDELAYUSER2, PORTDEPARTUREDELAYUSER3,
                                      PORTDEPARTUREDELAYUSER4};
    return player >= 0 && player <= kLastPlayer ? kDelays[player] : HashKey();
}

const char* DelayNameOf(int32 player)
{
    static const char* const kNames[] = {"portdeparturedelayuser1", "portdeparturedelayuser2",
                                         "portdeparturedelayuser3", "portdeparturedelayuser4"};
    return kNames[player];
}

// A flight event by name: the random ones first, then the player events.
GameObjectPtr FindFlightEvent(const String& name)
{
    const WString wide = ToWide(name);
    const RandomEventController::EventMap& flightEvents = RandomEventController::GetRandomEventsOfType("flightevent");
    const auto found = flightEvents.find(wide);
    return found != flightEvents.end() ? found->second : RandomEventController::FindPlayerEvent(wide);
}

// --- the common steps ---------------------------------------------------------------------

enum class Roll
{
    NotRun,
    Failed,
    Succeeded,
};

// Whether the event takes effect on the target: nothing runs without actions or with a
// countermeasure that is not known (where the caller does not skip those); else a booked
// countermeasure's draw decides, or the event's own chance.
Roll RollEvent(const GameObject& event, const GameObjectPtr& target, bool skipMissingCountermeasures)
{
    if (!FindVariable<STDvector<String>>(event, ACTIONLIST))
        return Roll::NotRun;
    const float chance = EventValue<float>(event, BASECHANCE, 1.0f);
    bool active = false;
    if (const STDvector<String>* countermeasures = FindVariable<STDvector<String>>(event, COUNTERMEASURELIST))
        for (const String& name : *countermeasures)
        {
            RandomEventController::Prerequisite* prerequisite = RandomEventController::FindPrerequisite(name);
            if (!prerequisite)
            {
                ExecutionLog(__LINE__)->ConsoleFormat(u"countermeasure '#' @ event '#' not found, event failed ...",
                                                      name, EventLabel(event));
                if (skipMissingCountermeasures)
                    continue;
                return Roll::NotRun;
            }
            if (prerequisite->Test(target, chance, &active))
                return Roll::Failed;
        }
    if (!active && MTRAND()->Rand() > double(chance))
        return Roll::Failed;
    return Roll::Succeeded;
}

// Each action in list order; a missing one stops the rest (those before it stay applied).
template <class Apply>
bool ApplyActions(const GameObject& event, Apply apply)
{
    const STDvector<String>* names = FindVariable<STDvector<String>>(event, ACTIONLIST);
    for (std::size_t i = 0; names && i < names->size(); ++i)
    {
        RandomEventController::Action* action = RandomEventController::FindAction((*names)[i]);
        if (!action)
        {
            ExecutionLog(__LINE__)->ConsoleFormat(u"action '#' @ event '#' not found, event failed ...", (*names)[i],
                                                  EventLabel(event));
            return false;
        }
        apply(*action);
    }
    return true;
}

// The event's look on the user's scene: the latest event.
void RememberLastEvent(const String& eventName)
{
    EventsHost::Get()->ShowEventLook(eventName);
}

// Whether the event takes effect on the target; a failure is reported and counted here when
// told (a campaign that helps says nothing).
bool TakesEffect(const GameObjectPtr& event, const GameObjectPtr& target, const GameObjectPtr& airplane,
                 int32 saboteur, bool told, const WString& text1 = WString(), const WString& text2 = WString())
{
    const Roll roll = RollEvent(*event, target, false);
    if (roll == Roll::Failed && told)
    {
        const int32 victim = PlayerOf(target);
        RandomEventController::ReportEventOutcome(event, airplane, false, victim, saboteur, text1, text2);
        CountSabotageFailure(saboteur, victim);
    }
    return roll == Roll::Succeeded;
}
} // namespace

// --- the four executions ------------------------------------------------------------------

void RandomEventController::ExecuteFlightEvent(FlightEntry_t* entry, const GameObjectPtr& event,
                                               const GameObjectPtr& airplane, int32 saboteur)
{
    if (!entry || !event || !airplane)
        return;
    const int32 victim = PlayerOf(airplane);
    if (!TakesEffect(event, airplane, airplane, saboteur, true))
        return;
    if (!entry->m_PassedFlightEvents.empty())
        entry->m_PassedFlightEvents.back() = '1';
    ReportEventOutcome(event, airplane, true, victim, saboteur, WString(), WString());
    DrawSabotageDetection(saboteur, victim);
    RememberLastEvent(ToNarrow(event->GetName()));
    ApplyActions(*event, [&](Action& action) {
        if (action.GetKind() == kFlightDirectAction)
            static_cast<FlightDirectAction&>(action).Execute(airplane);
    });
}

void RandomEventController::ExecuteFlightStartEvent(int32 saboteur, const GameObjectPtr& event,
                                                    const GameObjectPtr& airplane, FlightEntry_t* entry)
{
    if (!entry || !event || !airplane)
        return;
    const int32 victim = PlayerOf(airplane);
    if (!TakesEffect(event, airplane, airplane, saboteur, true))
        return;
    ReportEventOutcome(event, airplane, true, victim, saboteur, WString(), WString());
    RememberLastEvent(ToNarrow(event->GetName()));
    DrawSabotageDetection(saboteur, victim);
    ApplyActions(*event, [&](Action& action) {
        if (action.GetKind() == kFlightStartAction)
            static_cast<FlightStartAction&>(action).Execute(airplane);
        else if (action.GetKind() == kFlightDirectAction)
            static_cast<FlightDirectAction&>(action).Execute(airplane);
    });
}

void RandomEventController::ExecuteMagnateEvent(const GameObjectPtr& event, const GameObjectPtr& victimAvatar,
                                                int32 saboteur)
{
    if (!event || !victimAvatar)
        return;
    const int32 victim = PlayerOf(victimAvatar);
    if (!TakesEffect(event, victimAvatar, nullptr, saboteur, true))
        return;
    RememberLastEvent(ToNarrow(event->GetName()));
    DrawSabotageDetection(saboteur, victim);
    WString sum;
    ApplyActions(*event, [&](Action& action) {
        if (action.GetKind() != kMagnateAction)
            return;
        MagnateAction& magnate = static_cast<MagnateAction&>(action);
        magnate.Execute(victimAvatar, saboteur);
        if (const int64 stolen = magnate.GetStolenSum())
            sum = BALANCE()->FormatMoney(stolen);
    });
    ReportEventOutcome(event, nullptr, true, victim, saboteur, sum, WString());
}

void RandomEventController::ExecuteRouteEvent(int32 actingAirline, const String& portA, const String& portB,
                                              const GameObjectPtr& event, const GameObjectPtr& victimAvatar)
{
    if (!event || !victimAvatar)
        return;
    const float* magnitude = FindVariable<float>(*event, MAGNITUDE);
    // A NaN changes no image and says nothing.
    if (!magnitude || std::isnan(*magnitude))
        return;
    const bool harms = *magnitude < 0.0f;
    const int32 victim = PlayerOf(victimAvatar);
    WString route = ToWide(portA) + u" - " + ToWide(portB);
    for (char16_t& c : route)
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    const WString percent = ToWString(std::fabs(*magnitude) * 100.0f);
    if (!TakesEffect(event, victimAvatar, nullptr, actingAirline, harms, route, percent))
        return;
    if (harms)
        ReportEventOutcome(event, nullptr, true, victim, actingAirline, route, percent);
    RememberLastEvent(ToNarrow(event->GetName()));
    if (harms)
        DrawSabotageDetection(actingAirline, victim);
    ApplyActions(*event, [&](Action& action) {
        if (action.GetKind() == kRouteAction)
            static_cast<RouteAction&>(action).Execute(victimAvatar, portA, portB, *magnitude, actingAirline);
    });
}

// --- flight events ------------------------------------------------------------------------

bool RandomEventController::ApplyFlightEvent(const GameObjectPtr& event, const GameObjectPtr& airplane)
{
    if (!event || !airplane)
        return false;
    if (EventFlag(*event, TRIGGEREDONEMBARK))
    {
        PendingEvents pending(*airplane);
        pending.mask |= kRandomPendingBit;
        pending.saboteurs.push_back(-1);
        pending.events.push_back(ToNarrow(event->GetName()));
        return true;
    }
    FlightEntry_t* entry = CurrentFlightEntry(*airplane);
    if (!entry)
        return false;
    RecordFlightEvent(*entry, ToNarrow(event->GetName()));
    ExecuteFlightEvent(entry, event, airplane, -1);
    return true;
}

bool RandomEventController::AddPendingSabotage(GameObject& airplane, int32 saboteur, const String& eventName)
{
    if (saboteur < 0 || saboteur > kLastPlayer)
        return false;
    PendingEvents pending(airplane);
    const uint16 bit = uint16(1u << saboteur);
    if ((pending.mask & bit) != 0 || pending.saboteurs.size() != pending.events.size())
        return false;
    pending.saboteurs.push_back(saboteur);
    pending.events.push_back(eventName);
    pending.mask |= bit;
    return true;
}


namespace
{
// What a pending event does once its boarding or cruise has come: its name, its saboteur.
using PendingStep = void (*)(const GameObjectPtr& event, const String& name, int32 saboteur,
                             const GameObjectPtr& airplane, FlightEntry_t& entry);

// The lists repaired; false, with the marks cleared, when nothing is pending.
bool HasPendingEvents(GameObject& airplane)
{
    PendingEvents pending(airplane);
    pending.Repair(airplane);
    if (!pending.events.empty())
        return true;
    pending.mask = 0;
    return false;
}

// Each pending event of the boarding (embark) or of the cruise that the flight does not
// exclude goes through the step and leaves the lists; the others stay.
void HandlePendingEvents(const GameObjectPtr& airplane, FlightEntry_t& entry, bool embark, PendingStep step)
{
    // Copies: the executions may add variables to the airplane.
    const PendingEvents pending(*airplane);
    const STDvector<String> names = pending.events;
    const STDvector<int32> saboteurs = pending.saboteurs;
    STDvector<std::size_t> handled;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const GameObjectPtr event = FindFlightEvent(names[i]);
        if (!event || EventFlag(*event, TRIGGEREDONEMBARK) != embark || ExcludesFlight(*event, entry))
            continue;
        step(event, names[i], saboteurs[i], airplane, entry);
        handled.push_back(i);
    }
    PendingEvents(*airplane).Remove(handled);
}
} // namespace

void RandomEventController::OnAirplaneBoarding(const GameObjectPtr& airplane, FlightEntry_t* entry,
                                               int32& startDelay)
{
    startDelay = 0;
    if (!airplane || !entry || !EventFlag(*airplane, AIRPLANE))
        return;
    EventVariable<int32>(*airplane, FLIGHTSTARTDELAY, "flightstartdelay") = 0;
    if (EventValue<uint16>(*airplane, SABOTAGED, 0) == 0 || !HasPendingEvents(*airplane))
        return;
    HandlePendingEvents(airplane, *entry, true,
                        [](const GameObjectPtr& event, const String& name, int32 saboteur,
                           const GameObjectPtr& target, FlightEntry_t& flight) {
                            flight.m_AirportEvents.push_back(name);
                            flight.m_AirportEventTimes.resize(flight.m_AirportEvents.size(), AITIME()->GetCount());
                            ExecuteFlightStartEvent(saboteur, event, target, &flight);
                        });
    startDelay = EventValue<int32>(*airplane, FLIGHTSTARTDELAY, 0);
}

void RandomEventController::OnAirplaneCruising(const GameObjectPtr& airplane)
{
    if (!airplane || !EventFlag(*airplane, AIRPLANE) || EventValue<uint16>(*airplane, SABOTAGED, 0) == 0 ||
        !HasPendingEvents(*airplane))
        return;
    FlightEntry_t* entry = CurrentFlightEntry(*airplane);
    if (!entry)
        return;
    HandlePendingEvents(airplane, *entry, false,
                        [](const GameObjectPtr& event, const String& name, int32 saboteur,
                           const GameObjectPtr& target, FlightEntry_t& flight) {
                            RecordFlightEvent(flight, name);
                            ExecuteFlightEvent(&flight, event, target, saboteur);
                        });
    PendingEvents(*airplane).RebuildMask();
}

void RandomEventController::ApplyFlightEndEvents(const GameObjectPtr& airplane, const FlightEntry_t& entry,
                                                 float (&satisfaction)[5])
{
    if (!airplane)
        return;
    for (std::size_t i = 0; i < entry.m_FlightEvents.size(); ++i)
    {
        // Only the events that took effect: a prevented or failed one never reached the
        // passengers.
        if (i >= entry.m_PassedFlightEvents.size() || entry.m_PassedFlightEvents[i] != '1')
            continue;
        const GameObjectPtr event = FindFlightEvent(entry.m_FlightEvents[i]);
        if (!event)
        {
            ConsoleOncePerKey(u"RandomEventExecution", __LINE__, u"event '#' not found.",
                              ToWide(entry.m_FlightEvents[i]));
            continue;
        }
        const STDvector<String>* names = FindVariable<STDvector<String>>(*event, ACTIONLIST);
        for (std::size_t a = 0; names && a < names->size(); ++a)
        {
            Action* action = FindAction((*names)[a]);
            if (!action)
            {
                ExecutionLog(__LINE__)->ConsoleFormat(u"action '#' @ event '#' not found, event failed ...",
                                                      (*names)[a], EventLabel(*event));
                continue;
            }
            if (action->GetKind() != kFlightEndAction)
                continue;
            int32 index = 0;
            float value = 0.0f;
            static_cast<FlightEndAction*>(action)->GetEffect(index, value);
            if (index >= 0 && index < 5)
                satisfaction[index] += value;
        }
    }
}

// --- airport events -----------------------------------------------------------------------

bool RandomEventController::StartAirportEvent(const GameObjectPtr& event, const GameObjectPtr& airport)
{
    if (!event || !airport || !FindVariable<STDvector<String>>(*airport, PORTEVENTLIST))
        return false;
    const int32* duration = FindVariable<int32>(*event, DURATION);
    const int32* least = FindVariable<int32>(*event, MINDURATION);
    const int32* most = FindVariable<int32>(*event, MAXDURATION);
    if (!duration && !(least && most))
        return false;
    int64 minutes = 0;
    if (duration)
        minutes = *duration;
    else if (*most < *least) // crossed: the range would wrap
        minutes = *least;
    else
        minutes = int64(*least) + int64(MTRAND()->RandIntMax(uint32(int64(*most) - int64(*least))));
    if (minutes <= 0)
        return false;
    minutes = std::min<int64>(minutes, kMostEventMinutes);
    const int64 end = AITIME()->GetCount() + minutes * CALENDARLOGIC()->GetTicksPerMinute();
    const String name = ToNarrow(event->GetName());
    RunningAirportEvents running(*airport);
    running.names.push_back(name);
    running.ends.push_back(end);
    RememberLastEvent(name);
    MESSAGESYSTEM()->AddMessage(u"randomevent", event->GetName(),
                                {EventValue<WString>(*airport, OBJECTNAME, WString())}, airport->GetId());
    const int32 players = EventsHost::Get()->GetPlayerCount();
    for (int32 player = 0; player < players; ++player)
        ApplyAirportEvents(player, airport);
    return true;
}

bool RandomEventController::StartAirportEventAtPort(const GameObjectPtr& event, const String& portName)
{
    if (!event || portName.empty() || PortController::HasPort(portName) == 0)
        return false;
    GameObjectPtr airport;
    if (!GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(portName), &airport))
        return false;
    return StartAirportEvent(event, airport);
}

namespace
{
// Nothing runs at the airport, its lists agree, and the player's delay already stands at 0 (or
// the player has none): applying its events would change nothing. Every airport asks this of
// every player at every update.
bool NothingToApply(GameObject& airport, int32 player)
{
    const STDvector<String>* names = FindVariable<STDvector<String>>(airport, PORTEVENTLIST);
    if (!names)
        return true;
    const STDvector<int64>* ends = FindVariable<STDvector<int64>>(airport, PORTEVENTENDTIMELIST);
    if (!names->empty() || !ends || !ends->empty())
        return false;
    if (player < 0 || player > kLastPlayer)
        return true;
    const int32* delay = FindVariable<int32>(airport, DelayKeyOf(player));
    return delay && *delay == 0;
}
} // namespace

void RandomEventController::ApplyAirportEvents(int32 player, const GameObjectPtr& airport)
{
    if (!airport || NothingToApply(*airport, player))
        return;
    const GameObjectPtr avatar = EventsHost::Get()->GetAvatarByPlayerNumber(player);
    if (!FindVariable<STDvector<String>>(*airport, PORTEVENTLIST) || !avatar)
        return;
    RunningAirportEvents running(*airport);
    const int64 now = AITIME()->GetCount();
    bool expired = false;
    for (std::size_t i = running.names.size(); i-- > 0;)
        if (running.ends[i] <= now)
        {
            running.names.erase(running.names.begin() + std::ptrdiff_t(i));
            running.ends.erase(running.ends.begin() + std::ptrdiff_t(i));
            expired = true;
        }
    if (expired)
        RememberLastEvent(String());
    if (player < 0 || player > kLastPlayer)
        return;
    const HashKey delayKey = DelayKeyOf(player);
    EventVariable<int32>(*airport, delayKey, DelayNameOf(player)) = 0;

    // A copy: the actions may add variables to the airport.
    const STDvector<String> names = running.names;
    for (const String& name : names)
    {
        const WString wide = ToWide(name);
        const auto& airportEvents = GetRandomEventsOfType("airportevent");
        const auto found = airportEvents.find(wide);
        const GameObjectPtr event = found != airportEvents.end() ? found->second : FindPlayerEvent(wide);
        if (!event)
        {
            // A save's running event whose definition is gone is met on every airport update.
            ConsoleOncePerKey(u"RandomEventExecution", __LINE__, u"event '#' not found.", wide);
            continue;
        }
        const Roll roll = RollEvent(*event, avatar, true);
        if (roll == Roll::NotRun)
            continue;
        // Kept as the evaluation goes: a prevented or failed event ends it for this airline.
        if (roll == Roll::Failed)
            return;
        const bool whole = ApplyActions(*event, [&](Action& action) {
            if (action.GetKind() == kAirportAction)
                static_cast<AirportAction&>(action).Execute(airport, delayKey);
        });
        if (!whole)
            return;
    }
}
