#pragma once
// An actor started an action: the animation's code and the interactor's id (0 for none).
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"

class ActorStartAction : public Objective
{
public:
    ActorStartAction(int32 code, uint32 interactorId)
        : Objective(kObjActorStartAction), m_iCode(code), m_uInteractorId(interactorId)
    {
    }

    // Sent as an event; waiting for one comes with the game's objective classes.
    bool Check(const Objective& /*event*/) override { return false; }

    int32 m_iCode;
    uint32 m_uInteractorId;
};
