#pragma once
// The random events. So far the start of an airport's event: its name joins the end of the
// airport's PORTEVENTLIST and the events' host (EventsHost) shows it on the
// event-styled objects, also at an airport named by a quest. Drawing the events, their
// registries, their effects and sabotage come with the random events: until then no event
// is found and none is applied to a flight or planned as sabotage.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class GameObject;
struct FlightEntry_t;

class RandomEventController : public AIController
{
public:
    // The random events of every type, then the player events; none until they are drawn.
    static GameObjectPtr FindRandomEvent(const WString& name);
    static GameObjectPtr FindPlayerEvent(const WString& name);
    // The event objects read from the data section "events", searched by GetName when
    // neither registry knows a name; empty until the events are read.
    static STDvector<GameObjectPtr>& GetLoadedEvents();

    // --- the execution of an event against its target ---
    // The flight's event: queued on the airplane for its next boarding (TRIGGEREDONEMBARK),
    // else recorded on its current flight and executed there; false without event,
    // airplane or (for the flight) a current flight.
    static bool ApplyFlightEvent(const GameObjectPtr& event, const GameObjectPtr& airplane);
    // In flight (the direct actions), at boarding (the start actions, then the direct ones),
    // against an airline (its account) and on a route (its image; only a harmful campaign is
    // reported and counted). Saboteur -1: a random event.
    static void ExecuteFlightEvent(FlightEntry_t* entry, const GameObjectPtr& event, const GameObjectPtr& airplane,
                                   int32 saboteur);
    static void ExecuteFlightStartEvent(int32 saboteur, const GameObjectPtr& event, const GameObjectPtr& airplane,
                                        FlightEntry_t* entry);
    static void ExecuteMagnateEvent(const GameObjectPtr& event, const GameObjectPtr& victimAvatar, int32 saboteur);
    static void ExecuteRouteEvent(int32 actingAirline, const String& portA, const String& portB,
                                  const GameObjectPtr& event, const GameObjectPtr& victimAvatar);
    // The airplane controller's calls: at the boarding of a scheduled flight (startDelay hears
    // the further ticks before its departure) and on entering the cruise.
    static void OnAirplaneBoarding(const GameObjectPtr& airplane, FlightEntry_t* entry, int32& startDelay);
    static void OnAirplaneCruising(const GameObjectPtr& airplane);
    // The satisfaction the flight's events that took effect add to its five values (pilot,
    // steward, food, equipment, overall) at its evaluation.
    static void ApplyFlightEndEvents(const GameObjectPtr& airplane, const FlightEntry_t& entry,
                                     float (&satisfaction)[5]);
    // The event runs at the airport (PORTEVENTLIST) for its DURATION or a drawn length, the
    // news tell of it and every airline's delays there are summed anew; false when it does
    // not start.
    static bool StartAirportEvent(const GameObjectPtr& event, const GameObjectPtr& airport);
    // At the registered airport of that name; false without event or airport.
    static bool StartAirportEventAtPort(const GameObjectPtr& event, const String& portName);
    // The player's evaluation of the airport's running events: the ended ones go and the
    // departure delay PORTDEPARTUREDELAYUSER1 .. 4 is the sum of those that pass their draws.
    static void ApplyAirportEvents(int32 playerNumber, const GameObjectPtr& airport);

    // --- what the user hears of it ---
    // Victim and saboteur are player numbers (saboteur -1 for a random event); the texts are
    // the parameters of a report without airplane.
    static void ReportEventOutcome(const GameObjectPtr& event, const GameObjectPtr& airplane, bool success,
                                   int32 victim, int32 saboteur, const WString& text1, const WString& text2);

    // --- commissions ---
    // The saboteur's player event against the target: a flight event waits on the airplane,
    // an airport event starts at once (free), an airline event executes at once.
    static bool PlanSabotage(const String& name, int32 saboteur, int32 victim, const GameObjectPtr& target);
    // The player's marketing campaign on the route from A to B against the victim (the
    // player itself when out of range), paid per passenger whatever its outcome.
    static bool StartMarketingCampaign(int32 player, const WString& name, const String& portA, const String& portB,
                                       int32 victim);
    // A computer airline's sabotage within its budget (only compared, never reduced).
    static bool PlanComputerSabotage(int32 saboteur, int32 victim, int64& budget);
    // Whether one of the event's known actions acts on a flight (the dialog asks for an
    // airplane then).
    static bool HasFlightAction(const GameObjectPtr& event);

private:
    // One more pending sabotage of the saboteur on the airplane; false when it has one there
    // already or the pending lists disagree.
    static bool AddPendingSabotage(GameObject& airplane, int32 saboteur, const String& eventName);
    static bool UserHasSpy(int32 user);
    // The spy's word of a computer airline's plan, when the user employs one.
    static void PostSpyNotice(int32 saboteur, int32 victim);
};
