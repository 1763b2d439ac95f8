/*
 * Presents the keyboard as a DirectInput device on top of the hub. Immediate reads copy the key
 * state the hub keeps for everyone, while buffered reads get the records the hub broadcasts
 * through OnKeyRecord. SetDataFormat must succeed before the device can be acquired, and both ways
 * of reading need it acquired.
 */
#include "platform/dinput/SdlKeyboardDevice.h"

#include <cstring>

#include "platform/dinput/ScanCodes.h"
#include "platform/dinput/SdlInputHub.h"
#include "platform/win32/SdlLibrary.h"

namespace dinput
{
DIDEVICEINSTANCEA SdlKeyboardDevice::Describe()
{
    DIDEVICEINSTANCEA instance;
    instance.guidInstance = GUID_SysKeyboard;
    instance.guidProduct = GUID_SysKeyboard;
    // The main type sits in the low byte and the subtype in the byte above it.
    instance.dwDevType = DI8DEVTYPE_KEYBOARD | DI8DEVTYPEKEYBOARD_PCENH << 8;
    CopyName(instance.tszInstanceName, "Keyboard");
    CopyName(instance.tszProductName, "Keyboard");
    instance.wUsagePage = 1;
    instance.wUsage = 6;
    return instance;
}

SdlKeyboardDevice::SdlKeyboardDevice() : SdlInputDevice(Describe()) {}

HRESULT SdlKeyboardDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* ref, std::uint32_t)
{
    if (!callback)
        return DIERR_INVALIDPARAM;
    // Offers the codes that have an SDL counterpart, with the code as both state offset and
    // instance number. It starts at 1 because the hub treats code 0 as no key.
    for (std::uint32_t code = 1; code < 256; ++code)
    {
        const std::int32_t sdl = SdlScancodeFromDik(std::uint8_t(code));
        if (sdl == SDL_SCANCODE_UNKNOWN)
            continue;
        DIDEVICEOBJECTINSTANCEA object;
        object.guidType = GUID_Key;
        object.dwOfs = code;
        object.dwType = DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(code);
        CopyName(object.tszName, SDL_GetScancodeName(static_cast<SDL_Scancode>(sdl)));
        if (callback(&object, ref) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

HRESULT SdlKeyboardDevice::SetDataFormat(const DIDATAFORMAT* format)
{
    if (IsAcquired())
        return DIERR_ACQUIRED;
    // Only the total size is checked. The object list of the format is not consulted, so the state
    // is laid out by DirectInput scan code whatever the format asks for.
    if (!format || format->dwDataSize != 256)
        return DIERR_INVALIDPARAM;
    m_bFormatSet = true;
    return DI_OK;
}

HRESULT SdlKeyboardDevice::GetDeviceState(std::uint32_t size, void* data)
{
    if (!data || !m_bFormatSet || size != 256)
        return DIERR_INVALIDPARAM;
    const HRESULT readable = CheckReadable();
    if (Failed(readable))
        return readable;
    // The array belongs to the hub, so keys that went down before this device was acquired already
    // show as pressed.
    std::memcpy(data, SdlInputHub::Get().GetKeyState(), 256);
    return DI_OK;
}

void SdlKeyboardDevice::OnKeyRecord(std::uint32_t offset, std::uint32_t data)
{
    // No check for acquisition is needed here, because PushRecord drops records while the device
    // is not acquired.
    PushRecord(offset, data);
}
} // namespace dinput
