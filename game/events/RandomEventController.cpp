#include "game/events/RandomEventController.h"

#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/events/EventsHost.h"

bool RandomEventController::StartAirportEvent(const GameObjectPtr& port, const String& eventName)
{
    if (!port || eventName.empty() || !port->HasVariable<STDvector<String>>(PORTEVENTLIST))
        return false;
    port->GetVariable<STDvector<String>>(PORTEVENTLIST).push_back(eventName);
    EventsHost::Get()->ShowEventLook(eventName);
    return true;
}
