#pragma once
// The self-reporting objectives' timer handler: registered under the objective's own name
// for its class (the class's key and a process-wide number), so that many objectives of one
// class each keep their own, and unregistered when the objective goes. A handler whose
// condition holds sends its objective itself through the quest system, where only that very
// objective accepts it (AcceptOwnEvent).
#include "base/QuestSystem/Objective.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/Types.h"

class ObjectiveTimer
{
public:
    ObjectiveTimer() = default;
    ~ObjectiveTimer();
    ObjectiveTimer(const ObjectiveTimer&) = delete;
    ObjectiveTimer& operator=(const ObjectiveTimer&) = delete;

    // Registers objective->OnUpdate (const EventData&) -> bool for the timer every ticks
    // ticks, under the objective's unique name for key ("<Class>::Update").
    template <class T> void Register(T* objective, const char* key, uint16 ticks)
    {
        Start(objective->GetUniqueName(key),
              NewCallback<MethodCallback1Param<T, bool, const EventData&>>(objective, &T::OnUpdate), ticks);
    }
    // The name while registered, else empty.
    const String& GetName() const { return m_sName; }

private:
    void Start(const String& name, EventCallback* callback, uint16 ticks);

    String m_sName;
};

// The self-event check: true, and the objective fulfilled, only when the event is the
// objective itself; another objective of the class changes nothing.
bool AcceptOwnEvent(Objective& objective, const Objective& event);
// Hands the objective to the quest system as its own event.
void SendOwnEvent(const Objective& objective);
