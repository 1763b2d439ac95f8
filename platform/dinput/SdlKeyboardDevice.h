#pragma once
// The system keyboard: 256 bytes of key state by scan code (immediate) and key records
// (buffered), from the SDL event stream.
#include "platform/dinput/SdlInputDevice.h"

namespace dinput
{
class SdlKeyboardDevice : public SdlInputDevice
{
public:
    static DIDEVICEINSTANCEA Describe();

    SdlKeyboardDevice();

    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* ref, std::uint32_t flags) override;
    HRESULT GetDeviceState(std::uint32_t size, void* data) override;
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override;

    void OnKeyRecord(std::uint32_t offset, std::uint32_t data) override;

protected:
    bool IsReadyToAcquire() const override { return m_bFormatSet; }

private:
    bool m_bFormatSet = false;
};
} // namespace dinput
