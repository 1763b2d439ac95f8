#pragma once
// Fulfilled when the airline's image reaches the target ("value", a fraction: 0.8 is 80).
#include "game/objectives/VelmoraObjective.h"

class AirlineImageCheck : public VelmoraObjective
{
public:
    AirlineImageCheck();

    // Both in whole percent, the target rounded.
    float GetProgress(int64& current, int64& target) const override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;

private:
    float m_fTarget = 0.0f;
    float m_fCurrent = 0.0f;
};
