#pragma once
// The quest command "marketaddobject": makes one object of the folder and name, marks it and
// offers it on the second-hand market.
#include "game/quests/AppObjectCommand.h"

class MarketAddObject : public AppObjectCommand
{
public:
    MarketAddObject();

    // False, with nothing made or offered, when there is no market or no such object.
    bool Execute() override;
    // The folder and name are required; without a marker the name is the marker.
    bool LoadParameters(XMLFile& reader) override;
    // What the addressing keys leave out but a load needs: an empty name or marker.
    bool SaveParameters(XMLFile& writer) const override;
};
