#pragma once
// Fulfilled when, at a check, one of the airline's airplanes is unloading after a landing.
// It sets its flag itself and never sends the player to the meeting room.
#include "game/objectives/VelmoraObjective.h"

class FlightHasLanded : public VelmoraObjective
{
public:
    FlightHasLanded();

    // Fulfilled by its own check, not by events.
    bool Check(const Objective& event) override;
    // The label's text in the objective's text folder.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;
};
