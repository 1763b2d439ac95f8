#pragma once
// The ground tiles of a location. Until they come its root is empty and it draws nothing.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GroundViewer : public Singleton<GroundViewer>
{
public:
    void ReleaseResources() {}
    bool ReloadShaders() { return true; }
};

GroundViewer* GROUNDVIEWER();
