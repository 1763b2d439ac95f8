#pragma once
// Fulfilled when the airline employs at least the pilots ("numpilot") and stewards
// ("numsteward") asked for. It sets its flag itself and never sends the player to the
// meeting room.
#include "game/objectives/VelmoraObjective.h"

class PlayerHasNumStaff : public VelmoraObjective
{
public:
    PlayerHasNumStaff();

    // Fulfilled by its own check, not by events.
    bool Check(const Objective& event) override;
    // The label with the target pilots and stewards.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;

private:
    uint32 m_uTargetPilots = 0;
    uint32 m_uPilots = 0;
    uint32 m_uStewards = 0;
    uint32 m_uTargetStewards = 0;
};
