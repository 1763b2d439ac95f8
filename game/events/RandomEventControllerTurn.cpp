/*
 * Decides whether a random event happens for an updated object and, if so, starts it. UpdateObject
 * asks DrawRandomTurn, which checks whose turn it is, draws a type, then an event, then its
 * probability, and last a target that suits the type. Any step that fails ends the turn without an
 * effect. The object only settles which airline is due; the target is drawn from the whole game
 * and may belong to another airline.
 */
#include <algorithm>
#include <iterator>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/events/EventsHost.h"
#include "game/events/RandomEventController.h"

namespace
{
const char16_t* const kTurnLogSource = u"Source\\RandomEventController";

// One of the list drawn uniformly; none from an empty list.
GameObjectPtr DrawOne(const STDvector<GameObjectPtr>& candidates)
{
    // Needed before the draw, because size() - 1 of an empty list would wrap around to a huge
    // number.
    if (candidates.empty())
        return {};
    return candidates[MTRAND()->RandIntMax(uint32(candidates.size() - 1))];
}

// The map must not be empty, for the same reason as in DrawOne; DrawRandomTurn checks this before
// each call.
template <class Map> typename Map::iterator DrawEntry(Map& map)
{
    return std::next(map.begin(), std::ptrdiff_t(MTRAND()->RandIntMax(uint32(map.size() - 1))));
}

// A route-only event drops an airplane whose current flight is planned as another type.
bool IsOnRouteFlight(const GameObjectPtr& airplane)
{
    // When in doubt the airplane stays a candidate: missing numbers or a missing flight entry
    // count as a route flight.
    if (!airplane->HasVariable<int32>(CARRIERNUMBER) || !airplane->HasVariable<int32>(PLAYERNUMBER))
        return true;
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(uint32(airplane->GetVariable<int32>(CARRIERNUMBER)),
                                                                     airplane->GetVariable<int32>(PLAYERNUMBER));
    return !entry || entry->m_iType == FlightEntry_t::kRouteFlight;
}

GameObjectPtr DrawAirborneAirplane(const GameObjectPtr& event)
{
    STDvector<GameObjectPtr> airplanes;
    GameObjectManager::GetInstance()->GetFlaggedObjects(airplanes, AIRPLANE);
    const bool routeOnly = event->GetBoolVariable(ROUTEONLYEVENT);
    std::erase_if(airplanes, [&](const GameObjectPtr& airplane) {
        return !AirplaneController::IsFlying(airplane) || (routeOnly && !IsOnRouteFlight(airplane));
    });
    return DrawOne(airplanes);
}

// An airport the event may hit that has no running event.
GameObjectPtr DrawQuietAirport(const GameObjectPtr& event)
{
    STDvector<GameObjectPtr> ports;
    GameObjectManager::GetInstance()->GetFlaggedObjects(ports, PORT);
    // Without this variable every airport is possible; with an empty list none is.
    const STDvector<String>* possible = event->HasVariable<STDvector<String>>(POSSIBLEPORTLIST)
                                            ? &event->GetVariable<STDvector<String>>(POSSIBLEPORTLIST)
                                            : nullptr;
    std::erase_if(ports, [&](const GameObjectPtr& port) {
        if (possible && std::find(possible->begin(), possible->end(), ToNarrow(port->GetName())) == possible->end())
            return true;
        return port->HasVariable<STDvector<String>>(PORTEVENTLIST) &&
               !port->GetVariable<STDvector<String>>(PORTEVENTLIST).empty();
    });
    return DrawOne(ports);
}

GameObjectPtr DrawAirline()
{
    STDvector<GameObjectPtr> avatars;
    GameObjectManager::GetInstance()->GetFlaggedObjects(avatars, AVATAR);
    return DrawOne(avatars);
}
} // namespace

bool RandomEventController::DrawRandomTurn(const GameObjectPtr& object, RandomTurn& turn) const
{
    if (!object || s_RandomEvents.empty())
        return false;
    EventsHost* host = EventsHost::Get();
    const GameObjectPtr user = host->GetCurrentUserAvatar();
    // The flag on the current user's avatar stops random events for all airlines, not just for the
    // user's own.
    if (!user || user->GetBoolVariable(NORANDOMEVENTS) || !object->HasVariable<int32>(PLAYERNUMBER))
        return false;
    const int32 players = host->GetPlayerCount();
    if (players <= 0)
        return false;
    // An interval below 1 counts as 1.
    const uint64 interval = uint64(std::max(m_iBasicUpdateInterval, 1));
    // Each airline is due for one interval in turn. With interval 10, 4 players and a count of 57,
    // 57 / 10 is 5 and 5 % 4 is 1, so player 1 is due until the count reaches 60.
    const uint64 due = (uint64(AITIME()->GetCount()) / interval) % uint64(players);
    const int32 player = object->GetVariable<int32>(PLAYERNUMBER);
    if (player < 0 || uint64(player) != due)
        return false;

    // The type is drawn before the event, so each type is equally likely however many events it
    // holds; an event in a small group comes up more often than one in a large group.
    EventMap& events = DrawEntry(s_RandomEvents)->second;
    if (events.empty())
        return false;
    const auto drawn = DrawEntry(events);
    const GameObjectPtr event = drawn->second;
    // An event without a probability passes. With 0.25, a draw of 0.6 ends the turn, and no other
    // event is tried in its place.
    if (event->HasVariable<float>(PROBABILITY) && MTRAND()->Rand() > double(event->GetVariable<float>(PROBABILITY)))
        return false;

    const String type =
        event->HasVariable<String>(EVENTTYPE) ? ToLowerAZ(event->GetVariable<String>(EVENTTYPE)) : String();
    GameObjectPtr target;
    if (type == "flightevent")
        target = DrawAirborneAirplane(event);
    else if (type == "airportevent")
        target = DrawQuietAirport(event);
    else if (type == "magnateevent")
        target = DrawAirline();
    else if (type != "routeevent")
        ErrorAt(kTurnLogSource, __LINE__)->DebugFormat(u"Unknown event type set for event '#'", drawn->first);
    if (!target)
        return false;
    // The output is written only on success; after a false result it still holds what the caller
    // put in.
    turn = RandomTurn{event, type, target};
    return true;
}

void RandomEventController::UpdateObject(const GameObjectPtr& object)
{
    RandomTurn turn;
    if (!DrawRandomTurn(object, turn))
        return;
    if (turn.type == "flightevent")
        ApplyFlightEvent(turn.event, turn.target);
    else if (turn.type == "airportevent")
        StartAirportEvent(turn.event, turn.target);
    else if (turn.type == "magnateevent")
        ExecuteMagnateEvent(turn.event, turn.target, -1);
}
