#pragma once
// The quest command "setmastercamera": the first object of a folder (of all objects for an
// empty folder) marked with "objectmarker" becomes the master camera when it is a camera, and
// the camera quest of that marker starts for the user.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class SystemSetMasterCamera : public Command
{
public:
    SystemSetMasterCamera();

    // False, nothing changed, when no object carries the marker or it is no camera.
    bool Execute() override;
    // Both parameters are required; nothing is saved.
    bool LoadParameters(XMLFile& reader) override;

    WString m_sObjectMarker;
    WString m_sObjectFolder;
};
