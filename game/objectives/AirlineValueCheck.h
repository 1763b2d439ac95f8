#pragma once
// Fulfilled when the airline's value (deposit less loan plus its airplanes' worth) reaches
// the target ("value").
#include "game/objectives/VelmoraObjective.h"

class AirlineValueCheck : public VelmoraObjective
{
public:
    AirlineValueCheck();

    float GetProgress(int64& current, int64& target) const override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

protected:
    void Update() override;

private:
    int64 m_iTarget = 0;
    int64 m_iCurrent = 0;
};
