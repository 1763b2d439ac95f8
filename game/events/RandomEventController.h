#pragma once
// The random events. So far the start of an airport's event: its name joins the end of the
// airport's PORTEVENTLIST and the events' host (EventsHost) shows it on the
// event-styled objects. Drawing the events, their effects
// and sabotage come with the random events.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class RandomEventController : public AIController
{
public:
    // False (nothing changes) without a port that has PORTEVENTLIST or without a name.
    static bool StartAirportEvent(const GameObjectPtr& port, const String& eventName);
};
