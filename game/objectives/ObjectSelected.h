#pragma once
// The object with the selection focus is active and carries the objective's marker. Asked
// at every check: the answer follows the focus, while the fulfilled flag, once set, stays.
#include "game/objectives/AppObjectObjective.h"

class ObjectSelected : public AppObjectObjective
{
public:
    ObjectSelected();
    ~ObjectSelected() override;

    bool IsFulfilled() override;
    bool Check(const Objective& event) override;
    // The label with the marked object's display name, or its name's text with
    // "objectname"; looked up once.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

    mutable WString m_sObjectDisplayName;
    mutable bool m_bDisplayNameResolved = false;
};
