#pragma once
// The airplanes' controller. So far the placing of an airplane for the location it is
// shown in, which does nothing until the anchors come. The
// world map asks which airplanes fly and who owns them.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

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

    // --- cabin part names ---
    // The position of a cabin part's entry name among those the cabin variants met;
    // 0xFFFF when it is not among them.
    static uint16 GetCabinPartIndex(const WString& name);
    // Empty for a position outside the list.
    static WString GetCabinPartName(uint16 index);
};
