#include "game/actors/DirectCameraControllerImpl.h"

DirectCameraControllerImpl* DIRECTCAMERACONTROLLER()
{
    return DirectCameraControllerImpl::Instance();
}

bool DirectCameraControllerImpl::Initialize()
{
    m_bEnabled = true;
    return true;
}

void DirectCameraControllerImpl::Shutdown()
{
    m_bEnabled = false;
}
