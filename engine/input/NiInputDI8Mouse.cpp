/*
 * Drains the mouse's buffered records on each update, adding up the movement and passing on each
 * button change in order. Setup() must come before the first acquisition, since it also sets the
 * buffer that the records are read from.
 */
#include "engine/input/NiInputDI8Mouse.h"

#include "engine/input/NiDI8Results.h"

NI_IMPLEMENT_CLASS_INFO(NiInputDI8Mouse, NiInputMouse)

using namespace dinput;

NiInputDI8Mouse::NiInputDI8Mouse(NiInputDeviceInfo* desc, IDirectInputDevice8A* device, std::uint32_t flags)
    : NiInputMouse(desc), m_pkDevice(device), m_uiFlags(flags)
{
    if (m_pkDevice)
        m_pkDevice->AddRef();
}

NiInputDI8Mouse::~NiInputDI8Mouse()
{
    if (m_pkDevice)
    {
        m_pkDevice->Unacquire();
        m_pkDevice->Release();
    }
}

std::uint32_t NiInputDI8Mouse::Setup(void* window)
{
    if (!m_pkDevice)
        return m_uiLastError = NIIERR_NO_DEVICE_INTERFACE;
    DIPROPDWORD buffer;
    // DirectInput's default buffer size is 0, with which GetDeviceData() would fail.
    buffer.dwData = kBufferSize;
    if (Failed(m_pkDevice->SetDataFormat(&c_dfDIMouse2)) ||
        Failed(m_pkDevice->SetCooperativeLevel(window, CooperativeLevel(m_uiFlags))) ||
        Failed(m_pkDevice->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph)))
        return m_uiLastError = NIIERR_DEVICE_SETUP_FAILED;
    return NIIERR_OK;
}

std::uint32_t NiInputDI8Mouse::Acquire()
{
    if (!m_pkDevice)
        return NIIERR_NO_DEVICE_INTERFACE;
    return NiDI8AcquireResult(m_pkDevice->Acquire());
}

std::uint32_t NiInputDI8Mouse::Unacquire()
{
    if (m_pkDevice)
        m_pkDevice->Unacquire();
    return NIIERR_OK;
}

std::uint32_t NiInputDI8Mouse::UpdateDevice()
{
    if (!m_pkDevice)
        return m_uiLastError = NIIERR_NO_DEVICE_INTERFACE;
    BeginUpdate();
    m_pkDevice->Acquire();

    // Movement arrives as relative steps: X records of 3, -1 and 4 give 6. The unsigned dwData is
    // cast to keep negative steps.
    std::int32_t sums[kAxisCount] = {};
    std::uint32_t result = NIIERR_OK;
    // Reads one record per turn until the buffer is empty, a read fails or an overflow is
    // reported.
    for (;;)
    {
        m_pkDevice->Acquire();
        DIDEVICEOBJECTDATA record;
        std::uint32_t count = 1;
        const HRESULT hr = m_pkDevice->GetDeviceData(sizeof(record), &record, &count, 0);
        if (Failed(hr))
        {
            result = NiDI8IsLost(hr) ? NIIERR_DEVICE_LOST : NIIERR_READ_FAILED;
            break;
        }
        if (count == 0)
            break;
        switch (record.dwOfs)
        {
        case DIMOFS_X:
            sums[kX] += std::int32_t(record.dwData);
            break;
        case DIMOFS_Y:
            sums[kY] += std::int32_t(record.dwData);
            break;
        case DIMOFS_Z:
            sums[kWheel] += std::int32_t(record.dwData);
            break;
        default:
            // The offset from DIMOFS_BUTTON0 is the button number, 0 to 7, and the high bit tells
            // pressed from released.
            if (record.dwOfs >= DIMOFS_BUTTON0 && record.dwOfs <= DIMOFS_BUTTON7)
                RecordButton(record.dwOfs - DIMOFS_BUTTON0, (record.dwData & 0x80) != 0);
            break;
        }
        // The records that no longer fit are gone; what was read still counts.
        if (hr == DI_BUFFEROVERFLOW)
        {
            // DI_BUFFEROVERFLOW is a success code, so the Failed() test above does not catch it.
            result = NIIERR_READ_FAILED;
            break;
        }
    }
    // Every way out of the loop comes here, so each BeginUpdate() gets its EndUpdate().
    EndUpdate(sums);

    // A null array with an infinite count empties the buffer, so records left after an early exit
    // do not reach the next update.
    std::uint32_t rest = DI_INFINITE;
    m_pkDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, &rest, 0);
    m_uiLastError = result;
    return result;
}
