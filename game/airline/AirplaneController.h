#pragma once
// The airplanes' controller. So far the placing of an airplane for the location it is
// shown in, which does nothing until the anchors come. The
// world map asks which airplanes fly and who owns them.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

struct FlightEntry_t;

class AirplaneController
{
public:
    static void PlaceAirplane(const GameObjectPtr& airplane);
    // Between take-off and touch-down (SCHEDULESTATE 2, 4 or 6); nothing flies yet, as no
    // flight moves an airplane through its phases.
    static bool IsFlying(const GameObjectPtr& airplane);
    // Its PLAYERNUMBER; false for an airplane without one.
    static bool GetOwnerPlayerNumber(const GameObjectPtr& airplane, int32& player);
    // The AI ticks of the flight from start to target: the airports' distance over the
    // airplane's TRAVELSPEED (km/h) in game hours, truncated, and unless groundTimeOff the
    // half hours of boarding and unboarding; 0 without an airplane, -1 without a positive
    // speed (recomputing it from the parts comes with the airplanes' parts).
    static int64 CalcFlightDuration(const GameObjectPtr& airplane, const String& start, bool groundTimeOff,
                                    const String& target);
    // 30 game minutes each: the calendar's ticks per minute (low 32 bits) in a 32-bit product.
    static int32 GetBoardingTime();
    static int32 GetDeboardingTime();
    // The airplanes shown on the world map: those that fly, by ascending id.
    static void GetWorldMapAirplanes(STDvector<uint32>& out);

    // --- flight and world map ---
    // The airborne ticks of a flight: arrival less departure, for route and order flights
    // less the two half hours on the ground; 0 when that is not positive.
    static int64 GetFlightTime(const FlightEntry_t& entry);
    // The airplanes drawn in flight on the world map, in the order they took off. Adding
    // and removing tell the world map while it is the current state; mode 1 also drops the
    // shown plan.
    static void ShowOnWorldMap(const GameObjectPtr& airplane);
    static void HideFromWorldMap(const GameObjectPtr& airplane, int32 mode);
    static const STDvector<uint32>& GetWorldMapList() { return s_WorldMapList; }
    static void ClearWorldMapList() { s_WorldMapList.clear(); }
    // On the world map a flying airplane's indication is its current flight's last event;
    // false where the actor's own indication applies.
    static bool UpdateFlightIndication(const GameObjectPtr& airplane);

private:
    static inline STDvector<uint32> s_WorldMapList;
};
