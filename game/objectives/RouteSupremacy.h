#pragma once
// Fulfilled when the airline leads (rank 1, with passengers) on as many rented routes as
// the target ("value").
#include "game/objectives/VelmoraObjective.h"

class RouteSupremacy : public VelmoraObjective
{
public:
    RouteSupremacy();

    float GetProgress(int64& current, int64& target) const override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;

private:
    int32 m_iTarget = 0;
    int32 m_iCurrent = 0;
};
