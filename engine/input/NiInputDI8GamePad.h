#pragma once
// A game pad on a DirectInput device that carries the default action format: each update polls
// it and applies its buffered action records.
#include "engine/input/NiInputGamePad.h"

namespace dinput
{
class IDirectInputDevice8A;
}

class NiInputDI8GamePad : public NiInputGamePad
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint32_t kRecordsPerUpdate = 17;
    enum : std::int32_t
    {
        kOpen = 0,
        kLost = 2,
    };

    // Takes a reference of its own on device. place: 0 to 7 among the system's game pads.
    NiInputDI8GamePad(NiInputDeviceInfo* desc, dinput::IDirectInputDevice8A* device, std::uint32_t place);
    ~NiInputDI8GamePad() override;

    std::uint32_t UpdateDevice() override;
    std::uint32_t Acquire() override;
    std::uint32_t Unacquire() override;

    std::uint32_t GetPlace() const { return m_uiPlace; }
    dinput::IDirectInputDevice8A* GetDIDevice() const { return m_pkDevice; }

private:
    dinput::IDirectInputDevice8A* m_pkDevice = nullptr;
    std::uint32_t m_uiPlace = 0;
};
