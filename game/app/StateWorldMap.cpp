/*
 * Draws flights, routes and the focused airplane's plan as curved lines on the world map. The Show
 * methods choose what is visible, from the flag bits in m_uFlags, and queue path requests; Tick
 * turns a few of them at a time into line objects with splines. Three tables, one for each kind of
 * line, map a key to the one or two objects that form it, so a repeated request reuses them.
 * Entering resets the queue and fills it again, and leaving destroys the lines and undoes the
 * changes made to airplanes and the home base.
 */
#include "game/app/StateWorldMap.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/SplinePathManager.h"
#include "base/utils/StringConversion.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/airline/WorldMapController.h"
#include "game/app/AirplaneLookup.h"
#include "game/app/GameStates.h"
#include "game/app/StateServices.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"

namespace
{
const NiColorA kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const NiColorA kGrey(0.8f, 0.8f, 0.8f, 1.0f);
const NiColorA kBlack(0.0f, 0.0f, 0.0f, 1.0f);
// Spreads the cost of creating objects and splines over several ticks: 10 waiting requests are
// built as 4, 4 and 2.
constexpr std::size_t kRequestsPerTick = 4;
constexpr std::size_t kReservedRequests = 512;
constexpr int32 kPlanFlights = 5;

// Id 0 stands for no object throughout this code. The result is also null for an id whose object
// is gone, so callers test it before use.
GameObjectPtr ObjectOf(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

bool IsFinite(const NiPoint3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The key and the name must denote the same variable: the key finds an existing one, and the name
// is used only to create it.
template <class T>
void PutVariable(GameObject& object, HashKey key, const char* name, const T& value)
{
    if (object.HasVariable<T>(key))
        object.GetVariable<T>(key) = value;
    else
        object.AddVariable<T>(name, value);
}

String TextOf(const GameObjectPtr& object, HashKey key)
{
    return object && object->HasVariable<String>(key) ? object->GetVariable<String>(key) : String();
}

int32 IntOf(const GameObjectPtr& object, HashKey key, int32 fallback)
{
    return object && object->HasVariable<int32>(key) ? object->GetVariable<int32>(key) : fallback;
}

uint32 ParentOf(const GameObjectPtr& object)
{
    return object && object->HasVariable<uint32>(PARENTID) ? object->GetVariable<uint32>(PARENTID) : 0;
}

// The airplane an object belongs to: itself or the first airplane up its parents.
GameObjectPtr WorldMapAirplaneOf(const GameObjectPtr& object)
{
    GameObjectPtr airplane;
    GetAirplaneOfObject(object, airplane);
    return airplane;
}

GameObjectPtr FocusedObject()
{
    return CFocusSystemImpl::Exists() ? ObjectOf(FOCUSSYSTEM()->m_uiFocusId) : GameObjectPtr();
}

// A window still opening counts as open, so selection works from the moment the list is called up.
bool IsWindowOpenOrOpening(const char* className)
{
    GameWindowAccessor accessor = FindWindowAccessor(className);
    GuiAppContainer* window = accessor ? accessor() : nullptr;
    return window && (window->IsOpen() || window->IsOpening());
}

NiColorA PlayerColour(int32 player)
{
    return USERMANAGER()->GetPlayerColor(player);
}

// Looks only at the first slot in the list and only at the start of its name, so "undercarriage_a"
// matches and "left_undercarriage" does not.
bool StartsWithUndercarriage(const GameObjectPtr& object)
{
    if (!object || !object->HasVariable<STDvector<String>>(PARENTSLOTLIST))
        return false;
    const STDvector<String>& slots = object->GetVariable<STDvector<String>>(PARENTSLOTLIST);
    return !slots.empty() && slots.front().rfind("undercarriage", 0) == 0;
}
} // namespace

// The arc limits are read here only, so a changed configuration has no effect on later visits to
// the map.
StateWorldMap::StateWorldMap() : LocationState("worldmap", u"worldmap")
{
    SetLocation(u"worldmap");
    ReadArcLimits();
    m_kRequests.reserve(kReservedRequests);
}

StateWorldMap::~StateWorldMap() = default;

// --- arc limits --------------------------------------------------------------------------

void StateWorldMap::ReadArcLimits()
{
    float minHeight = 100.0f, maxHeight = 1000.0f, minDistance = 5000.0f, maxDistance = 20000.0f;
    const WString entry = ToWide(m_sName);
    if (Config::Exists(entry, u"states"))
    {
        Config limits(entry, u"states");
        const struct
        {
            // The rows hold references to the local variables above, so writing through a row
            // changes the value passed to SetArcLimits. A value missing from the configuration
            // keeps its default.
            const char* name;
            float& value;
        } rows[] = {{"minheight", minHeight}, {"maxheight", maxHeight}, {"mindistance", minDistance},
                    {"maxdistance", maxDistance}};
        for (const auto& row : rows)
            if (limits.HasValue<float>(row.name))
                row.value = limits.GetValue<float>(row.name, nullptr, row.value);
    }
    SetArcLimits(minHeight, maxHeight, minDistance, maxDistance);
}

// Keeps the minimum and the span rather than the maximum. A maximum below the minimum gives a span
// of 0, never a negative one that would turn the curve upside down.
void StateWorldMap::SetArcLimits(float minHeight, float maxHeight, float minDistance, float maxDistance)
{
    m_fMinHeight = minHeight;
    m_fHeightRange = std::max(0.0f, maxHeight - minHeight);
    m_fMinDistance = minDistance;
    m_fDistanceRange = std::max(0.0f, maxDistance - minDistance);
}

// Longer lines rise higher, in proportion between the limits. With the defaults, a distance of
// 12500 gives t = 7500 / 15000 = 0.5 and a height of 0.5 * 900 + 100 = 550; up to 5000 it stays
// 100, and from 20000 on it is 1000.
float StateWorldMap::ArcHeight(float distance) const
{
    // A range of 0 makes the ratio infinite (clamped to 1) or not a number (taken as 0).
    float t = (distance - m_fMinDistance) / m_fDistanceRange;
    if (t > 1.0f)
        t = 1.0f;
    else if (!(t > 0.0f))
        t = 0.0f;
    return t * m_fHeightRange + m_fMinHeight;
}

// --- state slots -------------------------------------------------------------------------

void StateWorldMap::OnEntered(const String& /*previous*/, bool /*locationChanged*/)
{
    // Swapping with an empty vector releases whatever capacity an earlier visit had grown to;
    // clear() alone would keep it.
    STDvector<PathRequest>().swap(m_kRequests);
    m_kRequests.reserve(kReservedRequests);
    // With both lists emptied, airports are looked up afresh on this visit and a missing marker is
    // reported once more.
    m_kReportedPorts.clear();
    m_kPortPlaces.clear();
    CloseAllGameWindows();
    if (GameWindowAccessor accessor = FindWindowAccessor("GuiAirplaneinfoSchedule"))
        if (GuiAppContainer* schedule = accessor(); schedule && !schedule->EnsureLoaded())
            ErrorAt(u"StateWorldMap", 130)->Debug(u"Init GUIAIRPLANEINFOSCHEDULE failed!");

    // The route planning shows player 0's rented routes.
    m_uFlags = m_sLocationName == u"worldmap" ? (kWorldMapProper | kShowAirplanes | kShowPlan)
                                              : (kShowRoutes | kRentedRoutes | 0x0001);
    DIRECTCAMERACONTROLLER()->SetChaseMode(false);
    // m_uFlags has to be set before this point: the Show methods read it to decide on filters and
    // visibility.
    if (m_uFlags & kShowAirplanes)
        ShowAllAirplanePaths();
    if (m_uFlags & kShowRoutes)
        ShowRoutePaths();
    SetAllUndercarriages(false);
    SetHomeBaseMorph(true);
    // The desk round the board fills every view of the map: the location's ground lies under
    // it unseen, and drawing it cost a software renderer as much as the rest of the frame.
    // The next location loaded shows its own ground again.
    if (TerrainImpl::Exists())
        TERRAINIMPL()->Hide();
}

// Reverses the steps of entering. The undercarriages go back on and the home base returns to its
// default shape, so the next state finds the objects as they were.
void StateWorldMap::OnLeaving(const String& /*next*/)
{
    SetHomeBaseMorph(false);
    SetAllUndercarriages(true);
    ClearAllPaths();
}

// Takes requests from the front in the order they were queued, so of two requests for the same key
// the later one decides how the line looks.
void StateWorldMap::Tick()
{
    const std::size_t count = std::min(kRequestsPerTick, m_kRequests.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        const PathRequest request = m_kRequests[i];
        const uint32 key = static_cast<uint32>(request.key);
        switch (request.kind)
        {
        case kAirplanePath: {
            // The lookup creates the entry if needed. When the airports cannot be placed, its ids
            // stay 0 and the loop below finds nothing to change.
            PathObjects& entry = m_kAirplanePaths[key];
            BuildPathObjects(entry, request);
            // Visibility is set after building, because the line objects may not have existed when
            // the request was queued.
            for (uint32 id : {entry.first, entry.second})
                if (GameObjectPtr line = ObjectOf(id))
                    PutVariable<bool>(*line, INVISIBLE, "invisible", request.hidden);
            break;
        }
        case kRoutePath: {
            PathObjects& entry = m_kRoutePaths[key];
            // Must be set before building, as it selects the kind of object that EnsureLineObject
            // creates.
            entry.route = true;
            BuildPathObjects(entry, request);
            break;
        }
        case kPlanPath:
            BuildPathObjects(m_kPlanPaths[key], request);
            break;
        default:
            break;
        }
    }
    m_kRequests.erase(m_kRequests.begin(), m_kRequests.begin() + static_cast<std::ptrdiff_t>(count));
}

// Airplanes can be picked only while the airplane list is open or opening, and only the current
// player's own. Otherwise quest holders and port graphics are selectable.
bool StateWorldMap::IsObjectSelectable(const GameObjectPtr& object)
{
    if (!object)
        return false;
    if (object->GetBoolVariable(AIRPLANE))
    {
        if (!IsWindowOpenOrOpening("GuiAirplaneList"))
            return false;
        int32 player = USERMANAGER()->GetCurrentUserPlayernumber();
        // A player number outside the range of players is treated as player 0.
        if (player < 0 || player >= USERMANAGER()->m_iPlayerCount)
            player = 0;
        // The fallback of -1 cannot equal the player, so an airplane without an owner number is
        // not selectable.
        return IntOf(object, PLAYERNUMBER, -1) == player;
    }
    return object->GetBoolVariable(QUESTHOLDER) || object->GetBoolVariable(PORTGRAPHIC);
}

// --- requests ----------------------------------------------------------------------------

void StateWorldMap::QueuePathRequest(const String& target, int32 kind, int32 key, const String& start,
                                     const NiColorA& colour, float height, bool hidden, bool flightEvent)
{
    // Requests are not merged here. A second one for the same kind and key is built after the
    // first, on the same line objects.
    m_kRequests.push_back(PathRequest{start, target, colour, height, key, kind, hidden, flightEvent});
}

// Both parts are compared because the kinds number their keys independently: key 3 can be a flight
// plan index and a route line at once.
void StateWorldMap::DropPathRequests(int32 kind, int32 key)
{
    std::erase_if(m_kRequests, [&](const PathRequest& r) { return r.kind == kind && r.key == key; });
}

// --- building lines ----------------------------------------------------------------------

bool StateWorldMap::MapPositionOf(const String& port, NiPoint3& out, GameObjectPtr& airport)
{
    // Markers stay where the location put them: each airport is looked up once per visit.
    if (const auto known = m_kPortPlaces.find(port); known != m_kPortPlaces.end())
    {
        out = known->second.place;
        // The place is cached by value but the airport only by id, so the object is looked up
        // again and may come back null even though the result is true.
        airport = ObjectOf(known->second.airport);
        return true;
    }
    if (!PortController::HasPort(port))
        return false;
    airport = ObjectOf(PortController::GetPortId(port));
    if (!airport)
        return false;
    // The map shows an airport at its marker; without one the airport object's own place.
    const GameObjectPtr marker = PortController::FindWorldMapMarker(airport);
    const GameObjectPtr& place = marker ? marker : airport;
    // An object without a translation is placed at the origin, which passes as a usable position.
    out = place->HasVariable<NiPoint3>(TRANSLATION) ? place->GetVariable<NiPoint3>(TRANSLATION) : NiPoint3(0, 0, 0);
    const bool usable = IsFinite(out);
    if ((!marker || !usable) && std::find(m_kReportedPorts.begin(), m_kReportedPorts.end(), port) == m_kReportedPorts.end())
    {
        m_kReportedPorts.push_back(port);
        if (!usable)
            ErrorAt(u"StateWorldMap", __LINE__)->DebugFormat(u"Airport # has no usable place on the world map", ToWide(port));
        else
            ErrorAt(u"StateWorldMap", __LINE__)->DebugFormat(u"Airport # has no marker on the world map", ToWide(port));
    }
    // Only usable places are kept. An unusable one is examined again at the next request, though
    // it is reported just once per visit.
    if (usable)
        m_kPortPlaces.emplace(port, PortPlace{out, airport->GetId()});
    return usable;
}

void StateWorldMap::BuildPathObjects(PathObjects& entry, const PathRequest& request)
{
    NiPoint3 start, end;
    GameObjectPtr startPort, targetPort;
    // If either airport has no place, the entry keeps the lines it already had.
    if (!MapPositionOf(request.startPort, start, startPort) || !MapPositionOf(request.targetPort, end, targetPort))
        return;

    NiPoint3 startBeyond = start;
    // Saved before the shift below, because the second half must end at the real target.
    NiPoint3 trueEnd = end;
    NiPoint3 centre, half;
    const bool crossing = WorldMapController::DoesPathCrossWorldBoundary(start, end) &&
                          WorldMapController::GetWorldMap(centre, half);
    if (crossing)
    {
        // Each end is moved by one map width to the far side, giving two lines that each leave the
        // map at one edge. With centre 0 and width 2000, a path from 900 to -900 becomes 900 to
        // 1100 and -1100 to -900, instead of one line across the whole map.
        const float width = 2.0f * half.x;
        end.x += end.x <= centre.x ? width : -width;
        startBeyond.x += start.x <= centre.x ? width : -width;
    }
    // Looked up once from the real ports and used for both halves, so that they bend alike and
    // meet as one curve at the map's edges.
    const float bend = PortController::GetCurve(request.startPort, request.targetPort).amplitude;

    entry.first = EnsureLineObject(entry.first, entry.route, start, end);
    if (entry.first == 0)
        return;
    BuildPathSpline(ObjectOf(entry.first), start, end, request.colour, bend, request.height);
    // The lines of the map as it opens or as the player changes it are console records; an
    // airplane's line at each flight of every airline while the map is open is a trace.
    const char16_t* const line = u"World map line # of kind # from # to #";
    ErrorLog* log = ErrorAt(u"StateWorldMap", __LINE__);
    if (request.flightEvent)
        log->TraceFormat(line, request.key, request.kind, request.startPort, request.targetPort);
    else if (log->m_bConsoleLog)
        log->ConsoleFormat(line, request.key, request.kind, request.startPort, request.targetPort);
    if (!crossing)
    {
        // A line that crossed before (an airplane's earlier flight) keeps no stale half.
        if (entry.second != 0)
            AppGameObject::DestroyObject(entry.second, false, 0);
        entry.second = 0;
        return;
    }
    entry.second = EnsureLineObject(entry.second, entry.route, startBeyond, trueEnd);
    if (entry.second != 0)
        BuildPathSpline(ObjectOf(entry.second), startBeyond, trueEnd, request.colour, bend, request.height);
}

// Returns the given id while its object still exists; otherwise it creates a new line object
// midway between the ends. The caller has to store the result, since the id may change, and 0
// means that creation failed.
uint32 StateWorldMap::EnsureLineObject(uint32 id, bool route, const NiPoint3& start, const NiPoint3& end)
{
    if (ObjectOf(id))
        return id;
    GameObjectPtr line;
    const NiPoint3 middle((start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f, (start.z + end.z) * 0.5f);
    AppGameObject::CreateObject(line, route ? u"routepath" : u"flightpath", u"special", middle,
                                HeadingBetweenPoints(end, start), true, 0, 0, 0);
    return line ? line->GetId() : 0;
}

// Returns five points along the straight line, pushed sideways by bend times the length and
// upwards by the height. From (0,0,0) to (100,0,0) with bend 0.1 and height 50, the offset is
// (0,-10,50): the middle point is (50,-10,50) and the quarter points are (25,-7.07,35.35) and
// (75,-7.07,35.35).
SplinePath::ControlPoints StateWorldMap::PathControlPoints(const NiPoint3& start, const NiPoint3& end, float bend,
                                                           float height)
{
    const NiPoint3 d = end - start;
    float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    NiPoint3 n(0.0f, 0.0f, 0.0f);
    // Ends that coincide leave the direction at zero. This avoids a division by zero, and the
    // points then differ only in height.
    if (length > 0.000001f)
        n = NiPoint3(d.x / length, d.y / length, d.z / length);
    else
        length = 0.0f;
    // The sideways part is the direction turned by a right angle in the ground plane. Swapping
    // start and end flips it, so with an equal bend the way back curves to the other side.
    const NiPoint3 offset(n.y * length * bend, -n.x * length * bend, height);
    const auto at = [&](float s, float e, float lift) {
        return SplinePath::ControlPoint{s * start.x + e * end.x + lift * offset.x,
                                        s * start.y + e * end.y + lift * offset.y,
                                        s * start.z + e * end.z + lift * offset.z, -1.0f};
    };
    return {at(1.0f, 0.0f, 0.0f), at(0.75f, 0.25f, 0.707f), at(0.5f, 0.5f, 1.0f), at(0.25f, 0.75f, 0.707f),
            at(0.0f, 1.0f, 0.0f)};
}

void StateWorldMap::BuildPathSpline(const GameObjectPtr& object, const NiPoint3& start, const NiPoint3& end,
                                    const NiColorA& colour, float bend, float height)
{
    if (!object)
        return;
    PutVariable<NiPoint3>(*object, FRONTTRANSLATION, "fronttranslation", start);
    PutVariable<NiPoint3>(*object, BACKTRANSLATION, "backtranslation", end);
    const SplinePath::ControlPoints points = PathControlPoints(start, end, bend, height);
    // The spline is registered under the line object's id, which is why the object has to exist
    // first.
    SPLINEPATHMANAGER()->AddPath(object->GetId(), points, NiPlacement());

    const NiPoint3 d = end - start;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    NiPoint3 dimension = object->HasVariable<NiPoint3>(DIMENSION) ? object->GetVariable<NiPoint3>(DIMENSION)
                                                                   : NiPoint3(0.0f, 0.0f, 0.0f);
    // Half the straight distance between the ends, not the length of the curve. The other two
    // components keep their values.
    dimension.x = length > 0.000001f ? length * 0.5f : 0.0f;
    PutVariable<NiPoint3>(*object, DIMENSION, "dimension", dimension);
    // The colour is set only where the object already has this variable; it is not added to
    // others.
    if (object->HasVariable<NiColorA>(COLORFORTEXSET0))
        object->GetVariable<NiColorA>(COLORFORTEXSET0) = colour;
    // Comes last, after the new dimension has been stored.
    object->UpdateBound();
}

// --- what is shown -----------------------------------------------------------------------

void StateWorldMap::ShowAirplanePath(const GameObjectPtr& airplane, bool flightEvent)
{
    if (!airplane)
        return;
    const uint32 id = airplane->GetId();
    // An airplane on the ground has no line, so calling this for any airplane also tidies up after
    // a landing.
    if (!AirplaneController::IsFlying(airplane))
    {
        RemoveAirplanePath(id);
        return;
    }
    const String from = TextOf(airplane, LASTPORTNAME);
    const String to = TextOf(airplane, TARGETPORTNAME);
    const GameObjectPtr focus = FocusedObject();
    // The focus may be on a part of the airplane, so it is traced up to the airplane before the
    // ids are compared.
    const GameObjectPtr focusAirplane = focus ? WorldMapAirplaneOf(focus) : GameObjectPtr();
    const bool focused = focusAirplane && focusAirplane->GetId() == id;
    // While the plan is shown, the focused airplane's own line is hidden, because the plan draws
    // the current flight itself and the two would overlap.
    const bool hidden = ((m_uFlags & kShowPlan) && focused) || !(m_uFlags & kShowAirplanes);
    int32 owner = 0;
    const NiColorA colour = focused ? kWhite
                            : AirplaneController::GetOwnerPlayerNumber(airplane, owner) ? PlayerColour(owner)
                                                                                        : kBlack;
    const float height = ArcHeight(PortController::GetDistance(from, to));
    // Creating the entry now, before any line exists, matters for removal: RemoveAirplanePath
    // returns early without an entry and would leave the queued request to draw a line for an
    // airplane that has landed.
    const PathObjects& entry = m_kAirplanePaths[id];
    QueuePathRequest(to, kAirplanePath, static_cast<int32>(id), from, colour, height, hidden, flightEvent);
    // Lines that already exist change their visibility at once instead of waiting for their turn
    // in the queue.
    for (uint32 line : {entry.first, entry.second})
        if (GameObjectPtr object = ObjectOf(line))
            PutVariable<bool>(*object, INVISIBLE, "invisible", hidden);
}

void StateWorldMap::ShowAllAirplanePaths()
{
    STDvector<uint32> airplanes;
    AirplaneController::GetWorldMapAirplanes(airplanes);
    for (uint32 id : airplanes)
        if (GameObjectPtr airplane = ObjectOf(id))
            ShowAirplanePath(airplane);
}

// Called when an airplane's flight changes. In flight without dropPlan its line is drawn or
// renewed; in the other cases it is removed. The plan lines are touched only when this airplane
// has the focus, when nothing has it, or when the plan is switched off.
void StateWorldMap::UpdateWorldMapAirplane(const GameObjectPtr& airplane, bool inFlight, bool dropPlan)
{
    if (!airplane)
        return;
    if (inFlight && !dropPlan)
        ShowAirplanePath(airplane, true);
    if (m_uFlags & kShowPlan)
    {
        const GameObjectPtr focus = FocusedObject();
        if (!focus)
            ClearPlanPaths();
        else if (focus->GetId() == airplane->GetId())
        {
            if (dropPlan)
                ClearPlanPaths();
            else
                ShowPlanPaths();
        }
    }
    else
        ClearPlanPaths();
    if (!inFlight || dropPlan)
        RemoveAirplanePath(airplane->GetId());
}

// Shows up to five entries of the focused airplane's plan, starting with the current flight. It
// can be called again at any time: lines still needed are reused and the others removed.
void StateWorldMap::ShowPlanPaths()
{
    const GameObjectPtr focus = FocusedObject();
    const GameObjectPtr airplane = focus ? WorldMapAirplaneOf(focus) : GameObjectPtr();
    if (!airplane || !airplane->GetBoolVariable(ACTIVE))
    {
        ClearPlanPaths();
        return;
    }
    // Plan lines are keyed by their index in the plan, so the lines of another airplane would be
    // mistaken for this one's.
    if (airplane->GetId() != m_uPlanAirplane)
        ClearPlanPaths();
    m_uPlanAirplane = airplane->GetId();

    STDvector<FlightEntry_t> flights;
    if (!FLIGHTPLANMANAGER()->GetFlights(airplane, flights, 0, 0))
    {
        ClearPlanPaths();
        return;
    }
    // The current flight; a landed airplane (or one not yet taking off) goes on with the next.
    int32 current = 0;
    const uint32 carrier = static_cast<uint32>(IntOf(airplane, CARRIERNUMBER, 0));
    for (std::size_t i = 0; i < flights.size(); ++i)
        if (flights[i].m_uFlightNumber == carrier)
        {
            // Example: with the carrier number found at index 2, phase 3 keeps 2 as the current
            // flight, while phase 0 or 6 moves on to 3. If no flight matches, the plan is shown
            // from index 0.
            const int32 phase = IntOf(airplane, SCHEDULESTATE, 0);
            current = static_cast<int32>(i) + (phase == 0 || phase >= 6 ? 1 : 0);
            break;
        }

    // Starts with every key that has an entry. Those queued again below are taken out, and what
    // remains is no longer part of the shown plan.
    std::set<uint32> stale;
    for (const auto& [key, entry] : m_kPlanPaths)
        stale.insert(key);
    const int32 count = static_cast<int32>(flights.size());
    // Skipped entries count towards the five: from index 2 the loop looks at 2 to 6, and with one
    // maintenance among them four lines are drawn.
    for (int32 i = current; i < current + kPlanFlights && i < count; ++i)
    {
        const FlightEntry_t& flight = flights[static_cast<std::size_t>(i)];
        if (flight.m_iType == FlightEntry_t::kMaintenanceFlight || flight.m_sStartPort == flight.m_sTargetPort)
            continue;
        const float distance = PortController::GetDistance(flight.m_sStartPort, flight.m_sTargetPort);
        // Written as a negation so that a distance that is not a number is skipped as well.
        if (!(distance > 0.0f))
            continue;
        QueuePathRequest(flight.m_sTargetPort, kPlanPath, i, flight.m_sStartPort, i == current ? kWhite : kGrey,
                         ArcHeight(distance), false);
        stale.erase(static_cast<uint32>(i));
    }
    for (uint32 key : stale)
    {
        // The waiting requests go first; a leftover one would build the line again on a later
        // tick.
        DropPathRequests(kPlanPath, static_cast<int32>(key));
        DestroyLineObjects(m_kPlanPaths[key]);
        m_kPlanPaths.erase(key);
    }
}

void StateWorldMap::ShowRoutePaths()
{
    if (!(m_uFlags & kShowRoutes))
        return;
    const STDvector<RouteManager::MainRoute_t>& network = ROUTEMANAGER()->GetNetwork();

    int32 player = -1;
    // The lowest four flag bits select a player, and the lowest one set wins: bits 1 and 2
    // together give player 1. With none set, player stays -1 and every unlocked route is shown in
    // white.
    for (int32 bit = 0; bit < 4; ++bit)
        if ((m_uFlags & (1u << bit)) && bit < USERMANAGER()->m_iPlayerCount)
        {
            player = bit;
            break;
        }
    GameObjectPtr avatar;
    if (player >= 0)
    {
        USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
        if (!avatar)
            return;
    }
    const bool offered = (m_uFlags & kOfferedRoutes) != 0;
    STDvector<RouteManager::MainRoute_t> routes;
    for (const RouteManager::MainRoute_t& route : network)
    {
        if (route.locked)
            continue;
        // A route rented in just one direction is enough to be listed; the marks below then decide
        // which of its directions are drawn.
        const bool shown = player < 0 ? true
                           : offered  ? ROUTEMANAGER()->IsRouteRentable(avatar, route.startport, route.targetport)
                                      : ROUTEMANAGER()->IsRouteRented(player, route.startport, route.targetport) ||
                                           ROUTEMANAGER()->IsRouteRented(player, route.targetport, route.startport);
        if (shown)
            routes.push_back(route);
    }
    // One mark per listed route, in the same order. Bit 1 stands for the listed direction and bit
    // 2 for the way back, as the drawing below uses them.
    STDvector<uint8> marks(routes.size(), 0);
    if (player >= 0)
        ROUTEMANAGER()->GetRentedDirections(player, routes, marks);

    const NiColorA playerColour = player >= 0 ? PlayerColour(player) : kWhite;
    for (std::size_t i = 0; i < routes.size(); ++i)
    {
        const RouteManager::MainRoute_t& route = routes[i];
        const uint8 mark = i < marks.size() ? marks[i] : 0;
        const float height = ArcHeight(route.distance);
        const NiColorA colour = player >= 0 && (mark & 1) ? playerColour : kWhite;
        const bool directional = player >= 0 && !offered;
        // Each direction is a line of its own and needs its own key, even for the way out and odd
        // for the way back: the third route (i = 2) takes 4 and 5.
        const int32 key = static_cast<int32>(2 * i);
        if (!directional || (mark & 1))
            QueuePathRequest(route.targetport, kRoutePath, key, route.startport, colour, height, false);
        if (!directional || (mark & 2))
            QueuePathRequest(route.startport, kRoutePath, key + 1, route.targetport, colour, height, false);
    }
}

// Queues both directions of one route, each coloured by whether player 0 rents that direction. An
// index past the end of the network is ignored.
void StateWorldMap::ShowRoutePath(uint32 routeIndex)
{
    const STDvector<RouteManager::MainRoute_t>& network = ROUTEMANAGER()->GetNetwork();
    if (routeIndex >= network.size())
        return;
    const RouteManager::MainRoute_t& route = network[routeIndex];
    const NiColorA own = PlayerColour(0);
    const float height = ArcHeight(route.distance);
    const int32 key = static_cast<int32>(2 * routeIndex);
    QueuePathRequest(route.targetport, kRoutePath, key, route.startport,
                     ROUTEMANAGER()->IsRouteRented(0, route.startport, route.targetport) ? own : kWhite, height,
                     false);
    QueuePathRequest(route.startport, kRoutePath, key + 1, route.targetport,
                     ROUTEMANAGER()->IsRouteRented(0, route.targetport, route.startport) ? own : kWhite, height,
                     false);
}

// The argument says which flag bits have changed, while m_uFlags must already hold the new values,
// since they decide whether to show or clear.
void StateWorldMap::RefreshWorldMapDisplay(uint32 changed)
{
    if (changed == 0)
        return;
    // Runs for a change of any bit, because switching the plan on or off also hides or shows the
    // focused airplane's own line.
    if (m_uFlags & kShowAirplanes)
        ShowAllAirplanePaths();
    if (changed & kShowPlan)
    {
        if (m_uFlags & kShowPlan)
            ShowPlanPaths();
        else
            ClearPlanPaths();
    }
    if (changed & kRouteBits)
    {
        // The new filter may list fewer or other routes under the same keys, so the old lines have
        // to go before new ones are queued.
        ClearRoutePaths();
        if (m_uFlags & kShowRoutes)
            ShowRoutePaths();
    }
}

// --- removal -----------------------------------------------------------------------------

StateWorldMap::PathTable& StateWorldMap::TableOf(int32 kind)
{
    // Any kind other than airplane or route ends up at the plan table.
    return kind == kAirplanePath ? m_kAirplanePaths : kind == kRoutePath ? m_kRoutePaths : m_kPlanPaths;
}

// The entry keeps its ids, so the caller must erase it afterwards or it would refer to destroyed
// objects.
void StateWorldMap::DestroyLineObjects(const PathObjects& entry)
{
    for (uint32 id : {entry.first, entry.second})
        if (id != 0)
            AppGameObject::DestroyObject(id, false, 0);
}

void StateWorldMap::RemoveAirplanePath(uint32 airplaneId)
{
    const auto found = m_kAirplanePaths.find(airplaneId);
    if (found == m_kAirplanePaths.end())
        return;
    DropPathRequests(kAirplanePath, static_cast<int32>(airplaneId));
    DestroyLineObjects(found->second);
    m_kAirplanePaths.erase(found);
}

// The table is emptied only after the loop, because the loop still reads the ids from it.
void StateWorldMap::ClearPaths(int32 kind)
{
    PathTable& table = TableOf(kind);
    for (const auto& [key, entry] : table)
    {
        DropPathRequests(kind, static_cast<int32>(key));
        DestroyLineObjects(entry);
    }
    table.clear();
}

void StateWorldMap::ClearAllPaths()
{
    ClearAirplanePaths();
    ClearRoutePaths();
    ClearPlanPaths();
    if (SplinePathManager::Exists())
        SPLINEPATHMANAGER()->Clear();
    // Also discards requests whose key has no table entry yet, which ClearPaths passes over.
    m_kRequests.clear();
    m_kPortPlaces.clear();
    m_uPlanAirplane = 0;
}

// Gives only the first half of a line that crosses the map's edge, and 0 while the request is
// still waiting to be built.
uint32 StateWorldMap::GetAirplanePathObject(uint32 airplaneId) const
{
    const auto found = m_kAirplanePaths.find(airplaneId);
    return found == m_kAirplanePaths.end() ? 0 : found->second.first;
}

// --- the map's look ----------------------------------------------------------------------

void StateWorldMap::SetAllUndercarriages(bool attached)
{
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        SetUndercarriageAttached(airplane, attached);
}

// A detached undercarriage stays in the airplane's inventory list, and that is where attaching
// finds it again. Each call moves at most one item, the first that matches.
void StateWorldMap::SetUndercarriageAttached(const GameObjectPtr& airplane, bool attached)
{
    if (!airplane)
        return;
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    if (attached)
    {
        if (!airplane->HasVariable<STDvector<uint32>>(INVENTORYLIST))
            return;
        // A copy: attaching may change the list.
        const STDvector<uint32> items = airplane->GetVariable<STDvector<uint32>>(INVENTORYLIST);
        for (uint32 id : items)
        {
            const GameObjectPtr item = ObjectOf(id);
            // An item that still has a parent is already attached and is passed over.
            if (StartsWithUndercarriage(item) && ParentOf(item) == 0)
            {
                subordinator->Attach(airplane->GetId(), id);
                return;
            }
        }
        return;
    }
    std::set<uint32> children;
    subordinator->GetChildIds(airplane, children);
    for (uint32 id : children)
        if (StartsWithUndercarriage(ObjectOf(id)))
        {
            subordinator->Detach(id);
            return;
        }
}

// Changes the shape of the first object linked to the home airport of the current avatar. Without
// an avatar, airport or linked object, nothing happens.
void StateWorldMap::SetHomeBaseMorph(bool entering)
{
    const GameObjectPtr avatar = CurrentStateAvatar();
    const GameObjectPtr port = ObjectOf(PortController::GetPortId(TextOf(avatar, HOMEPORTNAME)));
    if (!port || !port->HasVariable<STDvector<uint32>>(LINKEDOBJECTS) ||
        port->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).empty())
        return;
    const GameObjectPtr base = ObjectOf(port->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).front());
    if (!base || !base->HasVariable<String>(MORPHSTATE))
        return;
    base->GetVariable<String>(MORPHSTATE) = entering ? "base" : "default";
    // The graphic is rebuilt for the new shape, so the object must be put back where it was
    // displayed: on its parent or in the scene.
    if (!base->InitGraphic())
        return;
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    if (subordinator->IsNodeAttachment(base))
    {
        // Read before detaching, because a detached object no longer names the parent it has to
        // return to.
        const uint32 parent = ParentOf(base);
        if (!subordinator->Detach(base->GetId()))
            ErrorAt(u"StateWorldMap", __LINE__)->DebugFormat(u"failed to detach attachment #.", base->GetName());
        else if (!subordinator->Attach(parent, base->GetId()))
            ErrorAt(u"StateWorldMap", __LINE__)->DebugFormat(u"failed to attach attachment #.", base->GetName());
        return;
    }
    // Only an object that was in the scene is added again, so one that was not displayed stays out
    // of it.
    if (GraphicSystemImpl::Exists() && GRAPHICSYSTEM()->IsInScene(base))
    {
        GRAPHICSYSTEM()->RemoveFromScene(base->GetId());
        if (!GRAPHICSYSTEM()->AddToScene(base))
            ErrorAt(u"StateWorldMap", __LINE__)->DebugFormat(u"failed to readd graphic #.", base->GetName());
    }
}

// --- ways in -----------------------------------------------------------------------------

void UpdateWorldMapAirplane(const GameObjectPtr& airplane, bool inFlight, bool dropPlan)
{
    STATEWORLDMAP()->UpdateWorldMapAirplane(airplane, inFlight, dropPlan);
}

void ShowRoutePath(uint32 routeIndex)
{
    STATEWORLDMAP()->ShowRoutePath(routeIndex);
}

void RefreshWorldMapDisplay(uint32 changed)
{
    STATEWORLDMAP()->RefreshWorldMapDisplay(changed);
}
