#pragma once
// Fulfilled when the airline owns at least the airplanes asked for ("value"). It sets its
// flag itself and never sends the player to the meeting room.
#include "game/objectives/VelmoraObjective.h"

class PlayerHasNumPlanes : public VelmoraObjective
{
public:
    PlayerHasNumPlanes();

    // Fulfilled by its own check, not by events.
    bool Check(const Objective& event) override;
    // The label with the target airplanes.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;

private:
    uint32 m_uTarget = 0;
    uint32 m_uCurrent = 0;
};
