#pragma once
// A watched object starts an animation ("objectanim", or any of its variants). The actor
// code sends one as the event with the object's marker, name and folder. The interactor
// tags are kept with the objective; the match does not ask them.
#include "base/gameobject/AnimCode.h"
#include "game/objectives/AppObjectObjective.h"

class ObjectStartAction : public AppObjectObjective
{
public:
    ObjectStartAction();
    // The event of an object starting the animation.
    ObjectStartAction(AnimCode code, const WString& name, const WString& folder, const WString& marker);
    ~ObjectStartAction() override;

    bool Check(const Objective& event) override;
    // "objectanim" by name (an unknown one is code 0), then the interactor's tags.
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    AnimCode m_AnimCode = static_cast<AnimCode>(0);
    WString m_sInteractorName;
    WString m_sInteractorFolder;
    WString m_sInteractorMarker;
};
