#pragma once
// A device description that also carries DirectInput's instance GUID of the device.
#include "engine/input/NiInputDeviceInfo.h"
#include "platform/dinput/DInput.h"

class NiDI8InputDeviceInfo : public NiInputDeviceInfo
{
    NI_DECLARE_CLASS_INFO

public:
    using NiInputDeviceInfo::NiInputDeviceInfo;

    const dinput::GUID& GetGuid() const { return m_kGuid; }
    void SetGuid(const dinput::GUID& guid) { m_kGuid = guid; }

private:
    dinput::GUID m_kGuid;
};
