#pragma once
// The player's camera control: chasing, looking at and following objects. So far its
// start-up and shutdown, recorded ("DirectCameraControllerImpl::Initialize"), and its
// enabled switch.
#include "base/utils/Singleton.h"

class DirectCameraControllerImpl : public Singleton<DirectCameraControllerImpl>
{
public:
    bool Initialize();
    void Shutdown();

    bool m_bEnabled = false;
};

DirectCameraControllerImpl* DIRECTCAMERACONTROLLER();
