/*
 * Presents the mouse as a DirectInput device with three relative axes and five buttons. Each
 * record from the hub goes two ways in OnMouseRecord: into m_state for immediate reads and into
 * the base class's buffer for buffered ones. The two are independent, so reading one does not use
 * up the other. A data format must be set before the device can be acquired, and losing
 * acquisition wipes the state.
 */
#include "platform/dinput/SdlMouseDevice.h"

#include <cstring>

namespace dinput
{
namespace
{
// Matches the button numbers 0 to 4 that the hub sends; raising it alone would list buttons that
// never report.
constexpr int kButtons = 5;

} // namespace

DIDEVICEINSTANCEA SdlMouseDevice::Describe()
{
    DIDEVICEINSTANCEA instance;
    instance.guidInstance = GUID_SysMouse;
    instance.guidProduct = GUID_SysMouse;
    instance.dwDevType = DI8DEVTYPE_MOUSE | DI8DEVTYPEMOUSE_TRADITIONAL << 8;
    CopyName(instance.tszInstanceName, "Mouse");
    CopyName(instance.tszProductName, "Mouse");
    instance.wUsagePage = 1;
    instance.wUsage = 2;
    return instance;
}

SdlMouseDevice::SdlMouseDevice() : SdlInputDevice(Describe()) {}

HRESULT SdlMouseDevice::EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* ref, std::uint32_t)
{
    if (!callback)
        return DIERR_INVALIDPARAM;
    struct Axis
    {
        const GUID* guid;
        std::uint32_t offset;
        const char* name;
    };
    const Axis axes[] = {{&GUID_XAxis, DIMOFS_X, "X-axis"},
                         {&GUID_YAxis, DIMOFS_Y, "Y-axis"},
                         {&GUID_ZAxis, DIMOFS_Z, "Wheel"}};
    // Instance numbers run on across axes and buttons: the axes take 0 to 2 and the buttons 3 to
    // 7. Button 4 thus has instance 7, but offset DIMOFS_BUTTON0 + 4.
    std::uint32_t instance = 0;
    for (const Axis& axis : axes)
    {
        DIDEVICEOBJECTINSTANCEA object;
        object.guidType = *axis.guid;
        object.dwOfs = axis.offset;
        object.dwType = DIDFT_RELAXIS | DIDFT_MAKEINSTANCE(instance++);
        object.dwFlags = DIDOI_ASPECTPOSITION;
        CopyName(object.tszName, axis.name);
        if (callback(&object, ref) == DIENUM_STOP)
            return DI_OK;
    }
    for (int i = 0; i < kButtons; ++i)
    {
        DIDEVICEOBJECTINSTANCEA object;
        object.guidType = GUID_Button;
        object.dwOfs = DIMOFS_BUTTON0 + std::uint32_t(i);
        object.dwType = DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(std::uint32_t(3 + i));
        // Builds the name in place from one digit, which works only while there are at most ten
        // buttons.
        const char name[] = {'B', 'u', 't', 't', 'o', 'n', ' ', char('0' + i), 0};
        CopyName(object.tszName, name);
        if (callback(&object, ref) == DIENUM_STOP)
            return DI_OK;
    }
    return DI_OK;
}

HRESULT SdlMouseDevice::GetProperty(std::uint32_t property, DIPROPHEADER* header)
{
    // The axis mode is fixed and always reported as relative. A header with the wrong sizes falls
    // through to the base class, which rejects it or calls the property unsupported.
    if (property == DIPROP_AXISMODE && header && header->dwSize == sizeof(DIPROPDWORD) &&
        header->dwHeaderSize == sizeof(DIPROPHEADER))
    {
        reinterpret_cast<DIPROPDWORD*>(header)->dwData = DIPROPAXISMODE_REL;
        return DI_OK;
    }
    return SdlInputDevice::GetProperty(property, header);
}

HRESULT SdlMouseDevice::SetDataFormat(const DIDATAFORMAT* format)
{
    if (IsAcquired())
        return DIERR_ACQUIRED;
    // The two sizes are those of DIMOUSESTATE with four buttons and DIMOUSESTATE2 with eight. The
    // chosen size also marks the format as set, since 0 keeps the device from being acquired.
    if (!format || (format->dwDataSize != 16 && format->dwDataSize != 20))
        return DIERR_INVALIDPARAM;
    m_uFormatSize = format->dwDataSize;
    return DI_OK;
}

HRESULT SdlMouseDevice::GetDeviceState(std::uint32_t size, void* data)
{
    if (!data || m_uFormatSize == 0 || size != m_uFormatSize)
        return DIERR_INVALIDPARAM;
    const HRESULT readable = CheckReadable();
    if (Failed(readable))
        return readable;
    // The smaller structure is the beginning of the larger one, so copying the first 16 bytes
    // serves it as well; the fifth button does not fit in there.
    std::memcpy(data, &m_state, size);
    // Motion is handed out once, while buttons keep their state. After records of +5, +3 and -2
    // the first read gives lX 6 and the next gives 0.
    m_state.lX = m_state.lY = m_state.lZ = 0;
    return DI_OK;
}

void SdlMouseDevice::OnMouseRecord(std::uint32_t offset, std::uint32_t data)
{
    // PushRecord would drop the record anyway, but the sums below must not grow either while the
    // device is not acquired, or the first read would report old motion.
    if (!IsAcquired())
        return;
    switch (offset)
    {
    case DIMOFS_X:
        m_state.lX += std::int32_t(data);
        break;
    case DIMOFS_Y:
        m_state.lY += std::int32_t(data);
        break;
    case DIMOFS_Z:
        m_state.lZ += std::int32_t(data);
        break;
    default:
        if (offset < DIMOFS_BUTTON0 || offset > DIMOFS_BUTTON7)
            return;
        // The subtraction turns the offset into an array index; the range check above keeps it
        // within the eight entries.
        m_state.rgbButtons[offset - DIMOFS_BUTTON0] = std::uint8_t(data);
        break;
    }
    // Reached after the state is updated, so immediate reads stay right even when the buffer is
    // full or switched off.
    PushRecord(offset, data);
}

void SdlMouseDevice::OnUnacquire()
{
    // Releases are not seen while unacquired, so a button held at this moment would otherwise stay
    // pressed after the next Acquire.
    m_state = DIMOUSESTATE2{};
}
} // namespace dinput
