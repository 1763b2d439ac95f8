/*
 * Finds an event by name, applies it according to its type and tells the player the outcome in a
 * box. The target comes from the focused object: a flight event can fall back to an airplane of
 * player 0, while an airport event needs a focused airplane, from which its airport is derived.
 * The lookups return an empty pointer or name when they find nothing, and the callers turn a
 * missing event or airplane into false.
 */
#include "game/quests/SystemStartRandomEvent.h"

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Manager.h"
#include "base/utils/XMLFile.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/events/RandomEventController.h"
#include "game/quests/QuestCommandTags.h"

namespace
{
// Searches the random events, then the player events, then the loaded events, and returns the
// first hit, so a name found in an earlier group hides the same name in a later one.
GameObjectPtr FindStartableEvent(const WString& name)
{
    if (GameObjectPtr event = RandomEventController::FindRandomEvent(name))
        return event;
    if (GameObjectPtr event = RandomEventController::FindPlayerEvent(name))
        return event;
    for (const GameObjectPtr& event : RandomEventController::GetLoadedEvents())
        if (event && event->GetName() == name)
            return event;
    return {};
}

// Empty when the focus system does not exist or its focus id is 0, which stands for no focus. The
// existence check comes first, so the focus system is not used before it is there.
GameObjectPtr FocusedObject()
{
    GameObjectPtr object;
    if (CFocusSystemImpl::Exists() && FOCUSSYSTEM()->m_uiFocusId != 0)
        GameObjectManager::GetInstance()->GetObject(FOCUSSYSTEM()->m_uiFocusId, &object);
    return object;
}

// Takes the first match in the order the object manager lists the airplanes; empty when the player
// owns none.
GameObjectPtr FirstAirplaneOfPlayer(int32 playerNumber)
{
    STDvector<GameObjectPtr> airplanes;
    GameObjectManager::GetInstance()->GetFlaggedObjects(airplanes, AIRPLANE);
    for (const GameObjectPtr& airplane : airplanes)
        if (airplane->HasVariable<int32>(PLAYERNUMBER) && airplane->GetVariable<int32>(PLAYERNUMBER) == playerNumber)
            return airplane;
    return {};
}

// Where the airplane is: its last airport while it has no flights, else the start of its
// latest flight; empty when that flight is not in the plans.
String AirportOfAirplane(const GameObjectPtr& airplane)
{
    // Points at the airplane's own list instead of copying it; null when the variable is missing,
    // which is handled like an empty list.
    const STDvector<uint32>* entries = airplane->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST)
                                           ? &airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST)
                                           : nullptr;
    if (!entries || entries->empty())
        return airplane->HasVariable<String>(LASTPORTNAME) ? airplane->GetVariable<String>(LASTPORTNAME) : String();
    // An airplane without an owner is looked up with player number -1.
    const int32 player = airplane->HasVariable<int32>(PLAYERNUMBER) ? airplane->GetVariable<int32>(PLAYERNUMBER) : -1;
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(entries->back(), player);
    return entry ? entry->m_sStartPort : String();
}

// False for a type other than the two below, including an event that carries no type.
bool ApplyStartedEvent(const GameObjectPtr& event)
{
    const String type = event->HasVariable<String>(EVENTTYPE) ? event->GetVariable<String>(EVENTTYPE) : String();
    if (type == "flightevent")
    {
        GameObjectPtr airplane = FocusedObject();
        // Only an empty focus leads to the fallback. A focused object that is no airplane is still
        // handed to ApplyFlightEvent.
        if (!airplane)
            airplane = FirstAirplaneOfPlayer(0);
        return airplane && RandomEventController::ApplyFlightEvent(event, airplane);
    }
    if (type == "airportevent")
    {
        const GameObjectPtr airplane = FocusedObject();
        // No fallback here: without a focused airplane there is no airport to start the event at.
        if (!airplane || !airplane->HasVariable<bool>(AIRPLANE) || !airplane->GetVariable<bool>(AIRPLANE))
            return false;
        return RandomEventController::StartAirportEventAtPort(event, AirportOfAirplane(airplane));
    }
    return false;
}
} // namespace

SystemStartRandomEvent::SystemStartRandomEvent() : Command(kCmdSystemStartRandomEvent) {}

bool SystemStartRandomEvent::LoadParameters(XMLFile& reader)
{
    if (!reader.Read("eventname", &m_sEventName))
        return QuestCommandFailed(u"SystemStartRandomEvent", __LINE__,
                                  u"startrandomevent - Could not load parameter 'eventname', it is required!");
    return true;
}

bool SystemStartRandomEvent::Execute()
{
    if (m_sEventName.empty())
        return false;
    const GameObjectPtr event = FindStartableEvent(m_sEventName);
    // An unknown name ends without a box; the failure box is kept for events that were found but
    // not applied.
    if (!event)
        return false;
    const bool applied = ApplyStartedEvent(event);
    if (applied)
        GUIMANAGER()->ShowMessageBox(u"Success", u"Event successfull applied", 11, 0, 11);
    else
        GUIMANAGER()->ShowMessageBox(u"Failed", u"Failed to apply event", 11, 0, 11);
    return applied;
}
