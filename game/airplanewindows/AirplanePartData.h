#pragma once
// One airplane part of the part catalogue as the part list's row holds it and the part info
// window shows it: what it is, what it costs and what it adds to its airplane. The numbers
// are the part's "default..." parameters; one the part's data lacks stays 0.
#include "base/utils/Types.h"

struct AirplanePartData
{
    WString name;
    WString folder;
    // The slot it hangs in: "engine", "fuselage", "nose", "tailpiece", "undercarriage" or "wing".
    String slot;
    int32 price = 0;
    // The airplane type the part belongs to (its KIND).
    String kind;
    int32 weight = 0;
    float maintenanceDecaySpeed = 0.0f;
    int32 maintenanceCosts = 0;
    int32 airDrag = 0;
    int32 thrust = 0;
    int32 consumption = 0;
    int32 maxFuel = 0;
    int32 numEngine = 0;
    int32 maxNumBookedSeat = 0;
};
