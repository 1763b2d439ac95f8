#pragma once
// Every plant, or every active plant of one name ("objectkind"), has the need satisfied to
// the target.
#include "game/objectives/NeedSatisfaction.h"

class PlantNeedSatisfaction : public NeedSatisfaction
{
public:
    PlantNeedSatisfaction();

    bool IsFulfilled() override;
    // The need's name, the target as it stands, then the plants' name.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    String m_sObjectKind = "all";
};
