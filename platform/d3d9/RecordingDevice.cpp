#include "platform/d3d9/RecordingDevice.h"

HRESULT RecordingDevice::Reset()
{
    if (m_cooperativeLevel == D3DERR_DEVICELOST || m_cooperativeLevel == D3DERR_DRIVERINTERNALERROR)
        return m_cooperativeLevel;
    ++m_resetCount;
    m_cooperativeLevel = D3D_OK;
    return D3D_OK;
}
