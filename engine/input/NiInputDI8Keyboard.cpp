/*
 * Reads the whole keyboard on each update and passes it on as key presses and releases. A table
 * built at compile time turns the 256 scan codes into key codes. Setup() has to succeed before the
 * device is acquired, because DirectInput needs a data format first.
 */
#include "engine/input/NiInputDI8Keyboard.h"

#include <array>

#include "engine/input/NiDI8Results.h"

NI_IMPLEMENT_CLASS_INFO(NiInputDI8Keyboard, NiInputKeyboard)

using namespace dinput;

namespace
{
// The scan codes DirectInput 8 names, in ascending order (after 0x01 to 0x53).
constexpr std::uint8_t kNamedCodes[] = {
    0x56, 0x57, 0x58, 0x64, 0x65, 0x66, 0x70, 0x73, 0x79, 0x7B, 0x7D, 0x7E, 0x8D, 0x90, 0x91, 0x92,
    0x93, 0x94, 0x95, 0x96, 0x97, 0x99, 0x9C, 0x9D, 0xA0, 0xA1, 0xA2, 0xA4, 0xAE, 0xB0, 0xB2, 0xB3,
    0xB5, 0xB7, 0xB8, 0xC5, 0xC7, 0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xDB, 0xDC,
    0xDD, 0xDE, 0xDF, 0xE3, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED,
};

// Codes 0x01 to 0x53 get keys 1 to 83; the 61 named codes follow, from 0x56 as 84 to 0xED as 144.
// Unnamed codes keep 0.
constexpr auto kKeyCodes = []
{
    std::array<std::uint8_t, 256> table{};
    std::uint32_t key = 0;
    for (std::uint32_t code = 0x01; code <= 0x53; ++code)
        table[code] = std::uint8_t(++key);
    for (std::uint8_t code : kNamedCodes)
        table[code] = std::uint8_t(++key);
    return table;
}();
// Catches a code added to or dropped from the list, which would shift the keys after it.
static_assert(kKeyCodes[0xED] == 144, "144 key codes");
} // namespace

std::uint32_t NiInputDI8Keyboard::KeyCodeOfScanCode(std::uint8_t scanCode)
{
    return kKeyCodes[scanCode];
}

NiInputDI8Keyboard::NiInputDI8Keyboard(NiInputDeviceInfo* desc, IDirectInputDevice8A* device,
                                       std::uint32_t flags)
    : NiInputKeyboard(desc), m_pkDevice(device), m_uiFlags(flags)
{
    if (m_pkDevice)
        m_pkDevice->AddRef();
}

NiInputDI8Keyboard::~NiInputDI8Keyboard()
{
    if (m_pkDevice)
    {
        m_pkDevice->Unacquire();
        m_pkDevice->Release();
    }
}

std::uint32_t NiInputDI8Keyboard::Setup(void* window)
{
    if (!m_pkDevice)
        return m_uiLastError = NIIERR_NO_DEVICE_INTERFACE;
    if (Failed(m_pkDevice->SetDataFormat(&c_dfDIKeyboard)) ||
        Failed(m_pkDevice->SetCooperativeLevel(window, CooperativeLevel(m_uiFlags))))
        return m_uiLastError = NIIERR_DEVICE_SETUP_FAILED;
    return NIIERR_OK;
}

std::uint32_t NiInputDI8Keyboard::Acquire()
{
    if (!m_pkDevice)
        return NIIERR_NO_DEVICE_INTERFACE;
    return NiDI8AcquireResult(m_pkDevice->Acquire());
}

std::uint32_t NiInputDI8Keyboard::Unacquire()
{
    if (m_pkDevice)
        m_pkDevice->Unacquire();
    return NIIERR_OK;
}

std::uint32_t NiInputDI8Keyboard::UpdateDevice()
{
    if (!m_pkDevice)
        return m_uiLastError = NIIERR_NO_DEVICE_INTERFACE;
    // Runs before the read, so the previous state is saved even if the read fails.
    SavePreviousState();
    const HRESULT hr = m_pkDevice->GetDeviceState(sizeof(m_aucRawState), m_aucRawState);
    if (Failed(hr))
    {
        if (!NiDI8IsLost(hr))
            return m_uiLastError = NIIERR_READ_FAILED;
        // Tries to regain the device for the next update; this one still reports the loss and
        // leaves the keys unchanged.
        m_pkDevice->Acquire();
        return m_uiLastError = NIIERR_DEVICE_LOST;
    }
    for (std::uint32_t code = 0; code < 256; ++code)
    {
        const std::uint32_t key = kKeyCodes[code];
        // DirectInput sets the high bit of a scan code's byte while the key is down.
        if (m_aucRawState[code] & 0x80)
            PressKey(key);
        else
            ReleaseKey(key);
    }
    m_uiLastError = NIIERR_OK;
    return NIIERR_OK;
}
