#pragma once
// Every visitor has the need satisfied to the target; an inactive visitor, or one without
// the need, counts as satisfied.
#include "game/objectives/NeedSatisfaction.h"

class VisitorNeedSatisfaction : public NeedSatisfaction
{
public:
    VisitorNeedSatisfaction();

    bool IsFulfilled() override;
    // The need's name, then the target in percent.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
};
