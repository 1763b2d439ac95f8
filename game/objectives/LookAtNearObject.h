#pragma once
// The camera looks at a point within "distance" of an active watched object in the x/y
// plane. Its timer handler looks every "updateticks" ticks and reports it; the text names
// the last watched object that carries a display name.
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/ObjectiveTimer.h"

class LookAtNearObject : public AppObjectObjective
{
public:
    LookAtNearObject();
    ~LookAtNearObject() override;

    bool Check(const Objective& event) override;
    // The label with the object's display name, empty before the first look.
    WString GetText() const override;
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    // The timer's handler; always false, so the next handler runs.
    bool OnUpdate(const EventData& data);

    uint16 m_uNumUpdateTicks = 1;
    float m_fDistance = 1000000.0f;
    WString m_sObjectDisplayName;

private:
    ObjectiveTimer m_Timer;
};
