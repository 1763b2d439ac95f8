#pragma once
// Fulfilled when a flight entry of the kind waited for is added to a flight plan (of any
// airline): a route or order flight between the two airports, or any transfer or
// maintenance flight, departing soon or not as "firstpossibleslot" says. The flight plans
// send the event form for every entry added.
#include "game/objectives/VelmoraObjective.h"

class FlightEntryAdded : public VelmoraObjective
{
public:
    FlightEntryAdded();
    // The event of an added entry; soon: it departs by the first possible slot.
    FlightEntryAdded(int32 flightType, const String& startPort, const String& targetPort, bool soon);

    bool Check(const Objective& event) override;
    // The label with the two airport codes.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    int32 m_iFlightType = 0;
    String m_sStartPort;
    String m_sTargetPort;
    bool m_bFirstPossibleSlot = false;
};
