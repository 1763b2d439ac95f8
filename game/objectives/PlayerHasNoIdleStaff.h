#pragma once
// Fulfilled when none of the airline's pilots and stewards is without an airplane. It sets
// its flag itself and never sends the player to the meeting room.
#include "game/objectives/VelmoraObjective.h"

class PlayerHasNoIdleStaff : public VelmoraObjective
{
public:
    PlayerHasNoIdleStaff();

    // Fulfilled by its own check, not by events.
    bool Check(const Objective& event) override;
    // The label with the value, which no tag sets.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;

private:
    uint32 m_uValue = 0;
};
