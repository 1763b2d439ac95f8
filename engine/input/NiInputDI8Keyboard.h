#pragma once
// The keyboard on a DirectInput device, read in immediate mode: one 256-byte state by scan code
// per update, each scan code turned into the keyboard's key code.
#include "engine/input/NiInputKeyboard.h"

namespace dinput
{
class IDirectInputDevice8A;
}

class NiInputDI8Keyboard : public NiInputKeyboard
{
    NI_DECLARE_CLASS_INFO

public:
    // Key codes run from 1 to 144: a scan code's place in the ascending list of the codes
    // DirectInput defines. Every other scan code gives 0.
    static std::uint32_t KeyCodeOfScanCode(std::uint8_t scanCode);

    // Takes a reference of its own on device.
    NiInputDI8Keyboard(NiInputDeviceInfo* desc, dinput::IDirectInputDevice8A* device, std::uint32_t flags);
    ~NiInputDI8Keyboard() override;

    // Data format and cooperative level on window; 0 or the set-up error.
    std::uint32_t Setup(void* window);

    std::uint32_t UpdateDevice() override;
    std::uint32_t Acquire() override;
    std::uint32_t Unacquire() override;

    dinput::IDirectInputDevice8A* GetDIDevice() const { return m_pkDevice; }

private:
    dinput::IDirectInputDevice8A* m_pkDevice = nullptr;
    std::uint32_t m_uiFlags = 0;
    std::uint8_t m_aucRawState[256] = {};
};
