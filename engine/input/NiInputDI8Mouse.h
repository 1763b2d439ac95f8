#pragma once
// The mouse on a DirectInput device, read in buffered mode: every record between two updates
// adds to the motion of its axis or changes its button.
#include "engine/input/NiInputMouse.h"

namespace dinput
{
class IDirectInputDevice8A;
}

class NiInputDI8Mouse : public NiInputMouse
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint32_t kBufferSize = 64;

    // Takes a reference of its own on device.
    NiInputDI8Mouse(NiInputDeviceInfo* desc, dinput::IDirectInputDevice8A* device, std::uint32_t flags);
    ~NiInputDI8Mouse() override;

    // Data format, cooperative level on window and buffer size; 0 or the set-up error.
    std::uint32_t Setup(void* window);

    std::uint32_t UpdateDevice() override;
    std::uint32_t Acquire() override;
    std::uint32_t Unacquire() override;

    dinput::IDirectInputDevice8A* GetDIDevice() const { return m_pkDevice; }

private:
    dinput::IDirectInputDevice8A* m_pkDevice = nullptr;
    std::uint32_t m_uiFlags = 0;
};
