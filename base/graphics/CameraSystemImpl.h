#pragma once
// The cameras of the scene.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CameraSystemImpl : public Singleton<CameraSystemImpl>
{
public:
    // Empties the camera table.
    void Reset() {}
};

CameraSystemImpl* CAMERASYSTEM();
