#pragma once
// The random events. So far the start of an airport's event: its name joins the end of the
// airport's PORTEVENTLIST and the events' host (EventsHost) shows it on the
// event-styled objects, also at an airport named by a quest. Drawing the events, their
// registries, their effects and sabotage come with the random events: until then no event
// is found and none is applied to a flight or planned as sabotage.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class RandomEventController : public AIController
{
public:
    // False (nothing changes) without a port that has PORTEVENTLIST or without a name.
    static bool StartAirportEvent(const GameObjectPtr& port, const String& eventName);
    // The event's name (GetName) at the registered airport of that name; false for no
    // event, an empty name or no such airport.
    static bool StartAirportEventAtPort(const GameObjectPtr& event, const String& portName);

    // The random events of every type, then the player events; none until they are drawn.
    static GameObjectPtr FindRandomEvent(const WString& name);
    static GameObjectPtr FindPlayerEvent(const WString& name);
    // The event objects read from the data section "events", searched by GetName when
    // neither registry knows a name; empty until the events are read.
    static STDvector<GameObjectPtr>& GetLoadedEvents();
    // Whether the event was applied to the airplane's flight; false until flights carry events.
    static bool ApplyFlightEvent(const GameObjectPtr& event, const GameObjectPtr& airplane);
    // Whether the saboteur's event was set on the victim's object; false until sabotage exists.
    static bool PlanSabotage(const String& name, int32 saboteur, int32 victim, const GameObjectPtr& target);
};
