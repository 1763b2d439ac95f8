#pragma once
// The player's avatar starts an animation ("objectanim", or any of its variants),
// optionally with a named object or a marked one in any folder. The avatar controller
// sends one as the event with the animation and the interactor's id (0 for none).
#include "base/gameobject/AnimCode.h"
#include "game/objectives/AppObjectObjective.h"

class ActorStartAction : public AppObjectObjective
{
public:
    ActorStartAction();
    ~ActorStartAction() override;

    bool Check(const Objective& event) override;
    // "objectanim" by name; an unknown name is code 0.
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    AnimCode m_AnimCode = static_cast<AnimCode>(0);
    // In an event: the object the animation is played with.
    uint32 m_ulInteractorId = 0;
};
