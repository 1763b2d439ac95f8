#pragma once
// The airports: the registry of airport name -> object with the codes of its climate and
// continent (names appended as they are met), the airports per continent, their passenger
// lists and departure delays, the distances and world-map curves between them, and the
// airport statistics windows scale by. A new game and a loaded one create the airports from
// the data folder "port" (CreatePorts); the save game's airport objects are entered one by
// one (RegisterPort). An airport object of the location that was never entered is entered
// the first time its name is asked for. As the "port" controller it releases the route
// passengers of every airport update and books them onto the most attractive bookable flight,
// and fills the order flights leaving it (PortControllerUpdate.cpp); the attractiveness and
// the passengers themselves come through the airline's host.
#include <set>

#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class PortController : public AIController
{
public:
    static constexpr uint16 kNone = 0xffff;

    // --- the airport update ---
    // The keyed update of one airport: the hour's route passengers of each target go to the
    // most attractive flight leaving within 90 to 240 game minutes, the order flights in that
    // window get one passenger of their order each, then the airport's marker is refreshed.
    void OnBasicUpdate(GameObjectPtr port) override { Update(port); }
    using AIController::Update;
    void Update(const GameObjectPtr& port);

    struct Port
    {
        uint32 m_uId = 0;
        uint16 m_uClimate = kNone;
        uint16 m_uContinent = kNone;
    };
    struct Curve
    {
        float distance = 0.0f;
        float amplitude = 0.0f;
    };
    struct Statistics
    {
        int32 maxRoutePassengers = 0;
        float maxDistance = 0.0f;
        int32 maxRent = 0;
        int32 averageRoutePassengers = 0;
    };

    // Creates the airport objects of the data that do not exist yet, reports pairs whose
    // daily maxima differ, and computes the statistics.
    static void CreatePorts();
    // Enters the airport in the registry, its continent's set and the curve table, and on
    // the world map links it to its marker; nothing for an id that names no object.
    static void RegisterPort(uint32 id);

    // 1 when an airport of that name is registered, else 0.
    static uint32 HasPort(const String& name);
    // The registry's entry, made empty when missing.
    static Port& GetPort(const String& name);
    // 0 when no airport of that name is registered.
    static uint32 GetPortId(const String& name);
    static void GetPortName(const GameObjectPtr& port, String& out);
    // The code of the object's CLIMATE (CONTINENTNAME), appended when new; kNone without one.
    static uint16 GetClimateCode(const GameObjectPtr& port);
    static uint16 GetContinentCode(const GameObjectPtr& port);
    // Empty when the airport is not registered or has none.
    static String GetClimateName(const String& name);
    static String GetContinentName(const String& name);
    // The names of the airports entered on that continent (kNone: those without one).
    static const std::set<String>& GetContinentPorts(uint16 continent);
    // The names of the registered airports, ascending: the order market draws from them by
    // position. The airports on a port's continent (none without a continent).
    static STDvector<String> GetPortNames();
    static const std::set<String>& GetPortsOnContinent(const String& name);

    // The target's entry of the airport's daily maxima (released today); 0 when the airport
    // is not registered or the target is not in its lists.
    static int32 GetMaxRoutePassengers(const String& port, const String& target);
    static int32 GetNumRoutePassengers(const String& port, const String& target);
    static int32 GetTotalMaxRoutePassengers(const String& port);
    // The airport's departure delay for player 0..3; 0 when negative, missing or out of
    // range. events, when given, receives a copy of its PORTEVENTLIST.
    static int32 GetPortDepartureDelay(const String& port, int32 playerNumber, STDvector<String>* events);

    // Great-circle km: the route network's pair, else the curve table, else computed from
    // the globe positions (latitude first) and kept with the curves; 0 when neither airport
    // can give it.
    static float GetDistance(const String& start, const String& target);
    // The great-circle km between two globe positions (latitude, longitude in degrees) in
    // single precision on a 6370 km earth; 0 for a position that is not finite.
    static float GreatCircleDistance(float latitude1, float longitude1, float latitude2, float longitude2);
    // The curve table's entry for the names in this order; zeros when absent.
    static Curve GetCurve(const String& start, const String& target);
    // The airport's marker on the world map: the object of "location\worldmap\airport" named
    // by its lower-case CITYNAME; empty when there is none.
    static GameObjectPtr FindWorldMapMarker(const GameObjectPtr& port);
    // On the world map: the airport's newest event shown on its marker.
    static void UpdatePortIndication(const GameObjectPtr& port);
    static const Statistics& GetPortStatistics();

    // Forgets every airport, name, curve and statistic (tests).
    static void Clear();
};
