#pragma once
// The DirectInput object: the system mouse, the system keyboard and every attached SDL game
// controller. Game controllers need SDL's controller subsystem; when that cannot start there
// are simply none.
#include <vector>

#include "platform/dinput/DInput.h"

namespace dinput
{
class SdlDirectInput8 : public IDirectInput8A
{
public:
    SdlDirectInput8();
    SdlDirectInput8(const SdlDirectInput8&) = delete;
    SdlDirectInput8& operator=(const SdlDirectInput8&) = delete;

    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT CreateDevice(const GUID& instance, IDirectInputDevice8A** device, void* outer) override;
    HRESULT EnumDevices(std::uint32_t devClass, LPDIENUMDEVICESCALLBACKA callback, void* ref,
                        std::uint32_t flags) override;
    HRESULT GetDeviceStatus(const GUID& instance) override;
    HRESULT EnumDevicesBySemantics(const char* userName, DIACTIONFORMATA* format,
                                   LPDIENUMDEVICESBYSEMANTICSCBA callback, void* ref,
                                   std::uint32_t flags) override;
    // There is no configuration dialog here.
    HRESULT ConfigureDevices(LPDICONFIGUREDEVICESCALLBACK callback, DICONFIGUREDEVICESPARAMSA* params,
                             std::uint32_t flags, void* ref) override;

private:
    ~SdlDirectInput8() override;
    // Mouse, keyboard, then the game controllers in SDL's order.
    std::vector<DIDEVICEINSTANCEA> AttachedDevices() const;

    std::uint32_t m_uRefCount = 1;
    bool m_bControllers = false;
};
} // namespace dinput
