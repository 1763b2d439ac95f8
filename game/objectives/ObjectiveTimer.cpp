/*
 * Ties a timer registration to the lifetime of its owner and lets an objective travel through the
 * quest system as its own event.
 */
#include "game/objectives/ObjectiveTimer.h"

#include "base/QuestSystem/QuestSystem.h"
#include "base/application/input/EventSystem.h"

ObjectiveTimer::~ObjectiveTimer()
{
    if (!m_sName.empty() && EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, m_sName);
}

void ObjectiveTimer::Start(const String& name, EventCallback* callback, uint16 ticks)
{
    // The name is kept only on success, so the destructor never unregisters a callback that was
    // refused.
    if (EVENTSYSTEM()->RegisterCallback(name, callback, evtTimer, 0, 0, ticks, 0))
        m_sName = name;
}

bool AcceptOwnEvent(Objective& objective, const Objective& event)
{
    // Compares addresses, so even a copy with equal fields is refused.
    if (&event != &objective)
        return false;
    objective.m_bFullfilled = true;
    return true;
}

void SendOwnEvent(const Objective& objective)
{
    QUESTSYSTEM()->SendObjectiveEvent(objective);
}
