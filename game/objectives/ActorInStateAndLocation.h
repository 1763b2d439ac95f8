#pragma once
// The game is in the state "state" and, when "location" is given, at that location; with
// "negation" anywhere but at that location, in any state. Its timer handler reports it
// once the condition holds; with "repeatcheck" it is polled instead and fulfilled only
// while the condition holds.
#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"
#include "game/objectives/ObjectiveTimer.h"

class ActorInStateAndLocation : public Objective
{
public:
    ActorInStateAndLocation();
    ~ActorInStateAndLocation() override;

    bool IsFulfilled() override;
    // The portal leading to the state and location; 0 when already there.
    uint32 GetTargetObject() const override;
    bool Check(const Objective& event) override;
    // The label with the location's text (folder "location").
    WString GetText() const override;
    void OnCreated(XMLFile& reader) override;
    bool LoadParameters(XMLFile& reader) override;
    // "negation" and "repeatcheck" stay unsaved.
    bool SaveParameters(XMLFile& writer) const override;

    // The timer's handler; always false, so the next handler runs.
    bool OnUpdate(const EventData& data);
    // Whether the state and location hold now.
    bool Holds() const;
    const String& GetHandlerName() const { return m_Timer.GetName(); }

    WString m_sLocation;
    String m_sState;
    uint16 m_uNumUpdateTicks = 1;
    bool m_bNegation = false;
    bool m_bRepeatCheck = false;

private:
    ObjectiveTimer m_Timer;
};
