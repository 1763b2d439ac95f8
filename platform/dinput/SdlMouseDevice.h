#pragma once
// The system mouse: relative x, y and wheel motion and five buttons from the SDL event stream,
// buffered as records and summed for the immediate state.
#include "platform/dinput/SdlInputDevice.h"

namespace dinput
{
class SdlMouseDevice : public SdlInputDevice
{
public:
    static DIDEVICEINSTANCEA Describe();

    SdlMouseDevice();

    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* ref, std::uint32_t flags) override;
    HRESULT GetProperty(std::uint32_t property, DIPROPHEADER* header) override;
    HRESULT GetDeviceState(std::uint32_t size, void* data) override;
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override;

    void OnMouseRecord(std::uint32_t offset, std::uint32_t data) override;

protected:
    bool IsReadyToAcquire() const override { return m_uFormatSize != 0; }
    void OnUnacquire() override;

private:
    std::uint32_t m_uFormatSize = 0; // 16 or 20 bytes once a format is set
    DIMOUSESTATE2 m_state;           // motion since the last immediate read, buttons as they are
};
} // namespace dinput
