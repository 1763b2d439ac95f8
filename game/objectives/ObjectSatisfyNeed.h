#pragma once
// A watched object satisfies a need ("objectneed", by name; an unknown one is code 0). The
// people's need handling sends one as the event with the object's marker, name and folder.
#include "base/gameobject/NeedCode.h"
#include "game/objectives/AppObjectObjective.h"

class ObjectSatisfyNeed : public AppObjectObjective
{
public:
    ObjectSatisfyNeed();
    // The event of an object's need satisfied.
    ObjectSatisfyNeed(const WString& name, const WString& folder, const WString& marker, NeedCode need);
    ~ObjectSatisfyNeed() override;

    bool Check(const Objective& event) override;
    // The object's display name (by marker) or name's text and the need's text.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    NeedCode m_NeedCode = NeedCode(0);
};
