#pragma once
// The player's avatar comes within "distance" of an active watched object in the x/y plane,
// or with "negation" goes farther away than that. Its timer handler measures every
// "updateticks" ticks and reports it.
#include "game/objectives/AppObjectObjective.h"
#include "game/objectives/ObjectiveTimer.h"

class ActorNearObject : public AppObjectObjective
{
public:
    ActorNearObject();
    ~ActorNearObject() override;

    bool Check(const Objective& event) override;
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    // "negation" stays unsaved.
    bool SaveParameters(XMLFile& writer) const override;

    // The timer's handler; always false, so the next handler runs.
    bool OnUpdate(const EventData& data);
    const String& GetHandlerName() const { return m_Timer.GetName(); }

    uint16 m_uNumUpdateTicks = 1;
    float m_fDistance = 1000000.0f;
    bool m_bNegation = false;

private:
    ObjectiveTimer m_Timer;
};
