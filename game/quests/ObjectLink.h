#pragma once
// The quest command "objectlink": the addressed objects lose all their links and, when an
// interactor is found, are linked to it alone; the interactor keeps its other links.
#include "game/quests/InteractorCommand.h"

class ObjectLink : public InteractorCommand
{
public:
    ObjectLink();

    // Always true.
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;
};
