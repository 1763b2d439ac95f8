#include "game/actors/DirectCameraControllerImpl.h"

#include "base/utils/CallRecord.h"

DirectCameraControllerImpl* DIRECTCAMERACONTROLLER()
{
    return DirectCameraControllerImpl::Instance();
}

bool DirectCameraControllerImpl::Initialize()
{
    CallRecord::Add("DirectCameraControllerImpl::Initialize");
    m_bEnabled = true;
    return true;
}

void DirectCameraControllerImpl::Shutdown()
{
    CallRecord::Add("DirectCameraControllerImpl::Shutdown");
    m_bEnabled = false;
}
