#pragma once
// The quest command "objectenterlocation": brings the addressed objects into the current
// location at the entrance carrying the marker.
#include "game/quests/AppObjectCommand.h"

class ObjectEnterLocation : public AppObjectCommand
{
public:
    ObjectEnterLocation();

    // Always true.
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    WString m_sEntranceMarker;
};
