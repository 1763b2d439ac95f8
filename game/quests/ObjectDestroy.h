#pragma once
// The quest command "objectdestroy": destroys the addressed objects, one unless a number is
// given.
#include "game/quests/AppObjectCommand.h"

class ObjectDestroy : public AppObjectCommand
{
public:
    ObjectDestroy();

    // Always true.
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
};
