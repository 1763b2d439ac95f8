#pragma once
// Fulfilled when the passengers of all the airline's routes, rented or not, reach the
// target ("value").
#include "game/objectives/VelmoraObjective.h"

class GlobalPassengers : public VelmoraObjective
{
public:
    GlobalPassengers();

    float GetProgress(int64& current, int64& target) const override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;

private:
    int32 m_iTarget = 0;
    int32 m_iCurrent = 0;
};
