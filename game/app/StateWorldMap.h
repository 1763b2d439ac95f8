#pragma once
// The world map: curved lines between airports for the airplanes in the air, for the next
// flights of the focused airplane and for the route network (all routes, or one player's).
// A line is one game object ("special"/"flightpath" or "routepath") with its own spline, or
// two where it crosses the map's east-west edge. Requests wait in a queue and each tick
// builds at most four, so a full network spreads over frames. Entering also folds the
// undercarriages away and shows the home airport's base look; leaving undoes both and drops
// every line. Where the airports lie on the map is their markers' business (the location's
// "location\worldmap\airport" objects), the airplanes' flights the airplane controller's.
#include <map>
#include <unordered_map>

#include "base/utils/SplinePath.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "game/app/LocationState.h"

class StateWorldMap : public LocationState
{
public:
    // The display flags.
    static constexpr uint32 kPlayerBits = 0x000F;     // bit i: the routes of player i
    static constexpr uint32 kRentedRoutes = 0x0010;   // with a player: those it rents
    static constexpr uint32 kOfferedRoutes = 0x0020;  // with a player: those offered to it
    static constexpr uint32 kRouteBits = 0x003F;
    static constexpr uint32 kShowRoutes = 0x0400;
    static constexpr uint32 kShowPlan = 0x0800;       // the focused airplane's next flights
    static constexpr uint32 kShowAirplanes = 0x1000;  // the current flight of every airplane
    static constexpr uint32 kWorldMapProper = 0x2000; // the location is "worldmap" itself

    enum PathKind : int32
    {
        kAirplanePath = 0, // key: the airplane's id
        kRoutePath = 1,    // key: 2 x the route's index, + 1 for the reverse direction
        kPlanPath = 2,     // key: the flight's index in the focused airplane's plan
    };

    struct PathRequest
    {
        String startPort;
        String targetPort;
        NiColorA colour;
        float height = 0.0f;
        int32 key = 0;
        int32 kind = 0;
        bool hidden = false; // airplane lines only: their INVISIBLE
        // An airplane's line for a flight that starts or ends while the map is open: traced,
        // where the lines of the map as it opens are console records.
        bool flightEvent = false;
    };

    struct PathObjects
    {
        uint32 first = 0;
        uint32 second = 0; // the part beyond the map's edge
        bool route = false;
    };
    using PathTable = std::unordered_map<uint32, PathObjects>;

    StateWorldMap();
    ~StateWorldMap() override;

    void Tick() override;
    // Airplanes only while the airplane list is open or opening, and only the current
    // player's; anything else when it holds a quest or is an airport's graphic.
    bool IsObjectSelectable(const GameObjectPtr& object) override;
    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;

    // "states"/"worldmap": minheight, maxheight, mindistance, maxdistance, each over its
    // default; the ranges are never below 0.
    void ReadArcLimits();
    void SetArcLimits(float minHeight, float maxHeight, float minDistance, float maxDistance);
    // The height of a line between airports that far apart (km).
    float ArcHeight(float distance) const;

    void QueuePathRequest(const String& target, int32 kind, int32 key, const String& start, const NiColorA& colour,
                          float height, bool hidden, bool flightEvent = false);
    // Removes every queued request of that kind and key.
    void DropPathRequests(int32 kind, int32 key);

    void ShowAirplanePath(const GameObjectPtr& airplane, bool flightEvent = false);
    // Every airplane of the world-map list that exists.
    void ShowAllAirplanePaths();
    void UpdateWorldMapAirplane(const GameObjectPtr& airplane, bool inFlight, bool dropPlan);
    // The airplane's line and the plan of the focused one follow its flying state.
    void UpdateFlightPath(const GameObjectPtr& airplane, bool flying) { UpdateWorldMapAirplane(airplane, flying, false); }
    void ShowPlanPaths();
    void ShowRoutePaths();
    void ShowRoutePath(uint32 routeIndex);
    void RefreshWorldMapDisplay(uint32 changed);

    void RemoveAirplanePath(uint32 airplaneId);
    void ClearAirplanePaths() { ClearPaths(kAirplanePath); }
    void ClearRoutePaths() { ClearPaths(kRoutePath); }
    void ClearPlanPaths() { ClearPaths(kPlanPath); }
    // The three tables, every spline, the queue and the plan airplane.
    void ClearAllPaths();

    // The first line object of the airplane's current flight, whose spline places the
    // airplane on the map; 0 without one.
    uint32 GetAirplanePathObject(uint32 airplaneId) const;

    // The line's five control points: the ends, and between them the curve bent sideways
    // by bend times the length (to the right of travel for a positive bend) and raised by
    // height, 0.707 of that at the quarter points.
    static SplinePath::ControlPoints PathControlPoints(const NiPoint3& start, const NiPoint3& end, float bend,
                                                       float height);

    uint32 m_uFlags = 0;
    float m_fMinHeight = 100.0f;
    float m_fHeightRange = 900.0f;
    float m_fMinDistance = 5000.0f;
    float m_fDistanceRange = 15000.0f;
    STDvector<PathRequest> m_kRequests;
    PathTable m_kAirplanePaths;
    PathTable m_kRoutePaths;
    PathTable m_kPlanPaths;
    uint32 m_uPlanAirplane = 0;

private:
    PathTable& TableOf(int32 kind);
    void ClearPaths(int32 kind);
    void BuildPathObjects(PathObjects& entry, const PathRequest& request);
    // False when the airport is unknown or has no usable place on the map; else its place
    // and its airport object.
    bool MapPositionOf(const String& port, NiPoint3& out, GameObjectPtr& airport);
    // The line object of the id, made anew (active) when it does not exist; 0 on failure.
    static uint32 EnsureLineObject(uint32 id, bool route, const NiPoint3& start, const NiPoint3& end);
    static void BuildPathSpline(const GameObjectPtr& object, const NiPoint3& start, const NiPoint3& end,
                                const NiColorA& colour, float bend, float height);
    static void DestroyLineObjects(const PathObjects& entry);
    static void SetAllUndercarriages(bool attached);
    static void SetUndercarriageAttached(const GameObjectPtr& airplane, bool attached);
    static void SetHomeBaseMorph(bool entering);

    // Airports already reported without a map marker since entering.
    STDvector<String> m_kReportedPorts;
    // The map places and objects of the airports met since entering or the last clearing.
    struct PortPlace
    {
        NiPoint3 place;
        uint32 airport = 0; // its id: the state outlives the objects at teardown
    };
    std::map<String, PortPlace> m_kPortPlaces;
};

// The airplane controller's and the windows' ways in, through the one world-map state.
void UpdateWorldMapAirplane(const GameObjectPtr& airplane, bool inFlight, bool dropPlan);
void ShowRoutePath(uint32 routeIndex);
void RefreshWorldMapDisplay(uint32 changed);
