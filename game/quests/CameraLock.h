#pragma once
// The quest command "cameralock": locks or frees the camera's movement and zoom.
#include "base/QuestSystem/Command.h"
#include "base/utils/Types.h"

class CameraLock : public Command
{
public:
    CameraLock();

    bool Execute() override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    bool m_bLockMove = false;
    bool m_bLockZoom = false;
};
