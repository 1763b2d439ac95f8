#pragma once
// The quest command "camerachase": the camera jumps to the first active object of the folder
// carrying the marker, and follows it or stops following.
#include "game/quests/AppObjectCommand.h"

class CameraChase : public AppObjectCommand
{
public:
    CameraChase();

    // False without marker or folder, the camera unchanged; else true, found or not.
    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    bool m_bFollow = false;
};
