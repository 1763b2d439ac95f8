#pragma once
// Fulfilled when the airline rents fewer routes than the value ("value").
#include "game/objectives/VelmoraObjective.h"

class RouteElimination : public VelmoraObjective
{
public:
    RouteElimination();

    float GetProgress(int64& current, int64& target) const override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;

private:
    int32 m_iTarget = 0;
    int32 m_iCurrent = 0;
};
