#pragma once
// Fulfilled when the airline's image on one rented route reaches the target ("value", a
// fraction).
#include "game/objectives/VelmoraObjective.h"

class RouteImage : public VelmoraObjective
{
public:
    RouteImage();

    // Both in whole percent, the target rounded.
    float GetProgress(int64& current, int64& target) const override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
    const String& GetStartPort() const { return m_sStartPort; }
    const String& GetTargetPort() const { return m_sTargetPort; }

protected:
    void Update() override;

private:
    float m_fTarget = 0.0f;
    float m_fCurrent = 0.0f;
    String m_sStartPort;
    String m_sTargetPort;
};
