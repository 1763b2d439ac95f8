#pragma once
// Every active animal of a kind, or every one with the need ("all"), has the need satisfied
// to the target.
#include "game/objectives/NeedSatisfaction.h"

class AnimalNeedSatisfaction : public NeedSatisfaction
{
public:
    AnimalNeedSatisfaction();

    bool IsFulfilled() override;
    // The need's name, the animals' name, then the target in percent.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    String m_sObjectKind = "all";
};
