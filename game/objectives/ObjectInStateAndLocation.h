#pragma once
// The game is in "state" (and, with "location", that state is the location state of that
// location) while the watched object is active. Its timer handler reports it.
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/ObjectiveTimer.h"

class ObjectInStateAndLocation : public AppObjectObjective
{
public:
    ObjectInStateAndLocation();
    ~ObjectInStateAndLocation() override;

    bool Check(const Objective& event) override;
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    // The timer's handler; always false, so the next handler runs.
    bool OnUpdate(const EventData& data);
    bool Evaluate() const;

    WString m_sLocation;
    String m_sState;
    uint16 m_uNumUpdateTicks = 1;

private:
    ObjectiveTimer m_Timer;
};
