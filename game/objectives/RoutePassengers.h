#pragma once
// Fulfilled when the passengers the airline has carried on one rented route (start to
// target airport) reach the target ("value").
#include "game/objectives/VelmoraObjective.h"

class RoutePassengers : public VelmoraObjective
{
public:
    RoutePassengers();

    float GetProgress(int64& current, int64& target) const override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
    const String& GetStartPort() const { return m_sStartPort; }
    const String& GetTargetPort() const { return m_sTargetPort; }

protected:
    void Update() override;

private:
    int32 m_iTarget = 0;
    int32 m_iCurrent = 0;
    String m_sStartPort;
    String m_sTargetPort;
};
