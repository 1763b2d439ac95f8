#pragma once
// The quest command "objectdeselect": drops the player's current selection.
#include "game/quests/AppObjectCommand.h"

class ObjectDeselect : public AppObjectCommand
{
public:
    ObjectDeselect();

    // Always true.
    bool Execute() override;
    // True for a reader standing in a tag.
    bool LoadParameters(XMLFile& reader) override;
};
