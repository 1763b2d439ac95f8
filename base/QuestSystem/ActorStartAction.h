#pragma once
// An actor started an action: the animation's code and the interactor's id (0 for none).
#include "base/QuestSystem/ObjectiveEvent.h"

class ActorStartAction : public ObjectiveEvent
{
public:
    static constexpr uint32 kType = 405;

    ActorStartAction(int32 code, uint32 interactorId)
        : ObjectiveEvent(kType), m_iCode(code), m_uInteractorId(interactorId)
    {
    }

    int32 m_iCode;
    uint32 m_uInteractorId;
};
