/*
 * Starts an event at an airport, given as an object or by a name that is resolved to one, by
 * entering the event's name in the airport's own list and then showing its look through
 * EventsHost.
 */
#include "game/events/RandomEventController.h"

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/PortController.h"
#include "game/events/EventsHost.h"

bool RandomEventController::StartAirportEvent(const GameObjectPtr& port, const String& eventName)
{
    // An airport object without an event list is refused, not given one, and no look is shown.
    if (!port || eventName.empty() || !port->HasVariable<STDvector<String>>(PORTEVENTLIST))
        return false;
    port->GetVariable<STDvector<String>>(PORTEVENTLIST).push_back(eventName);
    EventsHost::Get()->ShowEventLook(eventName);
    return true;
}

bool RandomEventController::StartAirportEventAtPort(const GameObjectPtr& event, const String& portName)
{
    if (!event || portName.empty())
        return false;
    const uint32 id = PortController::GetPortId(portName);
    GameObjectPtr port;
    // An id of 0 stands for an unknown port name and ends the search before the object lookup.
    if (id == 0 || !GameObjectManager::GetInstance()->GetObject(id, &port))
        return false;
    return StartAirportEvent(port, ToNarrow(event->GetName()));
}

bool RandomEventController::ApplyFlightEvent(const GameObjectPtr&, const GameObjectPtr&)
{
    return false;
}

bool RandomEventController::PlanSabotage(const String&, int32, int32, const GameObjectPtr&)
{
    return false;
}
