#pragma once
// A game controller (an SDL game controller) read through an action map: six axes (both sticks
// and the two triggers), thirteen buttons and the direction pad as a point-of-view hat. Each poll
// turns the controls that changed into records of the mapped actions.
#include <vector>

#include "platform/dinput/SdlInputDevice.h"

struct _SDL_GameController;

namespace dinput
{
class SdlPadDevice : public SdlInputDevice
{
public:
    static constexpr int kAxes = 6;
    static constexpr int kButtons = 13;

    // The instance GUID of the SDL joystick with that instance id, and back.
    static GUID InstanceGuid(std::int32_t joystickId);
    static bool JoystickIdOf(const GUID& guid, std::int32_t& joystickId);
    // Description of the device at an SDL device index; false when it is no game controller.
    static bool Describe(int deviceIndex, DIDEVICEINSTANCEA& instance);

    // Takes over an opened controller.
    SdlPadDevice(const DIDEVICEINSTANCEA& instance, _SDL_GameController* controller);

    HRESULT EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA callback, void* ref, std::uint32_t flags) override;
    // An unplugged controller is no longer acquired.
    HRESULT Acquire() override;
    HRESULT GetProperty(std::uint32_t property, DIPROPHEADER* header) override;
    HRESULT SetProperty(std::uint32_t property, const DIPROPHEADER* header) override;
    HRESULT GetDeviceState(std::uint32_t size, void* data) override;
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override;
    HRESULT Poll() override;
    HRESULT BuildActionMap(DIACTIONFORMATA* format, const char* userName, std::uint32_t flags) override;
    HRESULT SetActionMap(DIACTIONFORMATA* format, const char* userName, std::uint32_t flags) override;

    // An axis value in the range [low, high] from SDL's reading, after the dead zone
    // (0 to 10000 of the half range around the centre). Triggers rest at low.
    static std::int32_t ScaleAxis(std::int32_t sdlValue, bool trigger, std::uint32_t deadZone,
                                  std::int32_t low, std::int32_t high);
    // The hat in hundredths of degrees clockwise from up, -1 when centred.
    static std::int32_t HatFromPad(bool up, bool down, bool left, bool right);

protected:
    ~SdlPadDevice() override;
    bool IsReadyToAcquire() const override { return m_bActionMapSet; }
    HRESULT OnAcquire() override;

private:
    enum class Kind
    {
        Axis,
        Button,
        Hat
    };
    struct Mapped
    {
        Kind kind;
        int index;
        std::uintptr_t appData;
    };
    struct Snapshot
    {
        std::int32_t axes[kAxes] = {};
        bool buttons[kButtons] = {};
        std::int32_t hat = -1;
    };

    bool IsAttached() const;
    Snapshot Read() const;
    std::uint32_t ValueOf(const Snapshot& state, const Mapped& mapped) const;
    static std::uint32_t OffsetOf(const Mapped& mapped);

    _SDL_GameController* m_pController = nullptr;
    bool m_bSubsystem = false;
    bool m_bActionMapSet = false;
    std::vector<Mapped> m_mapped;
    std::int32_t m_iAxisLow = 0;
    std::int32_t m_iAxisHigh = 65535;
    std::uint32_t m_uDeadZone[kAxes] = {};
    Snapshot m_last;
};
} // namespace dinput
