/*
 * Carries a destroyed object's name, folder and marker as an event, and compares it with the
 * watched object.
 */
#include "game/objectives/ObjectDestroyed.h"

#include "base/QuestSystem/QuestCodes.h"

ObjectDestroyed::ObjectDestroyed(const WString& name, const WString& folder, const WString& marker)
    : AppObjectObjective(kObjObjectDestroyed, true)
{
    m_sObjectName = name;
    m_sObjectFolder = folder;
    m_sObjectMarker = marker;
}

ObjectDestroyed::~ObjectDestroyed() = default;

bool ObjectDestroyed::Check(const Objective& event)
{
    const auto* destroyed = dynamic_cast<const ObjectDestroyed*>(&event);
    // Another event type fails the cast and leaves the objective untouched, as does another
    // object.
    if (!destroyed || !IsEventOfWatched(*destroyed))
        return false;
    m_bFullfilled = true;
    return true;
}
