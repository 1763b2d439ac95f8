#pragma once
// The player's actor went from one place (a location, or a state without one) to another.
#include "base/QuestSystem/ObjectiveEvent.h"

class ActorChangeLocation : public ObjectiveEvent
{
public:
    static constexpr uint32 kType = 403;

    ActorChangeLocation(const WString& place, const WString& previous)
        : ObjectiveEvent(kType), m_sPlace(place), m_sPrevious(previous)
    {
    }

    WString m_sPlace;
    WString m_sPrevious;
};
