/*
 * Turns buffered DirectInput action records into game-pad state. The pad holds its own device
 * reference from constructor to destructor, and each update acquires, polls and reads in that
 * order.
 */
#include "engine/input/NiInputDI8GamePad.h"

#include "engine/input/NiDI8Results.h"

NI_IMPLEMENT_CLASS_INFO(NiInputDI8GamePad, NiInputGamePad)

using namespace dinput;

NiInputDI8GamePad::NiInputDI8GamePad(NiInputDeviceInfo* desc, IDirectInputDevice8A* device,
                                     std::uint32_t place)
    : NiInputGamePad(desc), m_pkDevice(device), m_uiPlace(place)
{
    if (m_pkDevice)
        m_pkDevice->AddRef();
}

NiInputDI8GamePad::~NiInputDI8GamePad()
{
    if (m_pkDevice)
    {
        m_pkDevice->Unacquire();
        m_pkDevice->Release();
    }
}

std::uint32_t NiInputDI8GamePad::Acquire()
{
    if (!m_pkDevice)
        return NIIERR_NO_DEVICE_INTERFACE;
    const HRESULT hr = m_pkDevice->Acquire();
    if (Succeeded(hr))
        return NIIERR_OK;
    // An unplugged pad counts as lost, so ReacquireDevices() reports it like lost input.
    return NiDI8IsLost(hr) || hr == DIERR_UNPLUGGED ? NIIERR_DEVICE_LOST : NIIERR_NO_DEVICE_INTERFACE;
}

std::uint32_t NiInputDI8GamePad::Unacquire()
{
    if (m_pkDevice)
        m_pkDevice->Unacquire();
    return NIIERR_OK;
}

std::uint32_t NiInputDI8GamePad::UpdateDevice()
{
    m_uiLastError = NIIERR_OK;
    m_uiNewlyPressed = 0;
    if (!m_pkDevice)
        return m_uiLastError = NIIERR_NO_DEVICE_INTERFACE;

    // Acquiring a device that is already acquired succeeds, so this also recovers a lost pad
    // without a separate step.
    HRESULT hr = m_pkDevice->Acquire();
    if (Failed(hr))
    {
        if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED || hr == DIERR_UNPLUGGED)
        {
            m_iStatus = kLost;
            return m_uiLastError = NIIERR_GAMEPAD_LOST;
        }
        return m_uiLastError = NIIERR_NO_DEVICE_INTERFACE;
    }
    m_iStatus = kOpen;
    hr = m_pkDevice->Poll();
    if (Failed(hr))
        return m_uiLastError = NIIERR_READ_FAILED;

    DIDEVICEOBJECTDATA records[kRecordsPerUpdate];
    // Goes in as the capacity and comes back as the number read. Of 20 waiting records, 17 are
    // taken and 3 stay for the next update.
    std::uint32_t count = kRecordsPerUpdate;
    hr = m_pkDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), records, &count, 0);
    if (Failed(hr) || count == 0)
    {
        // With no records to apply, the current state also becomes the previous one.
        SavePreviousState();
        return NIIERR_OK;
    }
    BeginRecords();
    for (std::uint32_t i = 0; i < count; ++i)
        ApplyActionRecord(std::uint32_t(records[i].uAppData), records[i].dwData);
    SaveUnchanged();
    return NIIERR_OK;
}
