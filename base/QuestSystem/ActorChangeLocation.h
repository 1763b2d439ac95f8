#pragma once
// The player went from one place (a location, or a state without one) to another: the
// event the game sends after every change of state. Waiting for one comes with the game's
// location objectives.
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

class ActorChangeLocation : public Objective
{
public:
    ActorChangeLocation(const WString& targetLocation, const WString& sourceLocation)
        : Objective(kObjActorChangeLocation), m_sTargetLocation(targetLocation),
          m_sSourceLocation(sourceLocation)
    {
    }

    bool Check(const Objective& /*event*/) override { return false; }

    // Where the player went, and where from; empty stands for any.
    WString m_sTargetLocation;
    WString m_sSourceLocation;
};
