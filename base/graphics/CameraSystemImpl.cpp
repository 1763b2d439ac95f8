#include "base/graphics/CameraSystemImpl.h"

CameraSystemImpl* CAMERASYSTEM()
{
    return CameraSystemImpl::Instance();
}
