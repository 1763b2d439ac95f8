#pragma once
// The input system on DirectInput 8: it creates DirectInput, enumerates the attached devices
// (game controllers through the default action format, then every device for its
// description), opens the mouse and the keyboard on request and keeps them acquired.
#include <string>

#include "engine/input/NiInputSystem.h"
#include "platform/dinput/DInput.h"

class NiDI8InputDeviceInfo;

class NiDI8InputSystem : public NiInputSystem
{
    NI_DECLARE_CLASS_INFO

public:
    static constexpr std::uint32_t kActionCount = 21;
    static constexpr std::uint32_t kGenre = 0x09000000;
    static constexpr std::uint32_t kDeadZone = 2500; // of DirectInput's 10,000
    static constexpr const char* kActionFormatName = "NiInput Default";
    static constexpr dinput::GUID kActionMapGuid = {
        0xC0619DE4, 0x8481, 0x4211, {0x88, 0x29, 0xB8, 0xF5, 0xE2, 0xCD, 0xEF, 0x93}};
    // Semantics and default names of the default game-pad actions, by application value.
    static const std::uint32_t kActionSemantics[kActionCount];
    static const char* const kDefaultActionNames[kActionCount];

    class DI8CreateParams : public CreateParams
    {
    public:
        static const NiClassInfo ms_kClassInfo;
        const NiClassInfo* GetTypeRecord() const override { return &ms_kClassInfo; }

        void* m_pvInstance = nullptr;
        void* m_pvWindow = nullptr;
        // Null keeps the default name of that action.
        const char* m_apcActionNames[kActionCount] = {};
    };

    static NiRefPtr<NiInputSystem> CreateFrom(DI8CreateParams& params);

    // The instance and window every DirectInput call of the layer uses.
    static void* GetInstanceHandle() { return ms_pvInstance; }
    static void* GetWindowHandle() { return ms_pvWindow; }

    NiDI8InputSystem();
    ~NiDI8InputSystem() override;

    NiInputGamePad* OpenGamePad(std::uint32_t index, std::uint32_t slot) override;
    NiInputMouse* OpenMouse() override;
    NiInputKeyboard* OpenKeyboard() override;
    std::uint32_t ReacquireDevices() override;
    std::uint32_t ConfigureDevices() override;
    std::uint32_t Initialize(CreateParams* params) override;
    std::uint32_t Shutdown() override;

    // Fills a description's controls from DirectInput's objects of device.
    virtual std::uint32_t EnumerateControls(NiDI8InputDeviceInfo* desc, dinput::IDirectInputDevice8A* device);

    const std::string& GetActionName(std::uint32_t index) const;
    const dinput::DIACTIONFORMATA& GetActionFormat() const { return m_kActionFormat; }
    dinput::IDirectInput8A* GetDirectInput() const { return m_pkDirectInput; }

private:
    static dinput::BOOL OnSemanticDevice(const dinput::DIDEVICEINSTANCEA* instance,
                                         dinput::IDirectInputDevice8A* device, std::uint32_t flags,
                                         std::uint32_t remaining, void* ref);
    static dinput::BOOL OnAttachedDevice(const dinput::DIDEVICEINSTANCEA* instance, void* ref);

    std::uint32_t EnumerateDevices();
    void BuildActionFormat();
    void AddGamePad(const dinput::DIDEVICEINSTANCEA& instance, dinput::IDirectInputDevice8A* device);
    void AddDescription(const dinput::DIDEVICEINSTANCEA& instance);
    // Creates the DirectInput device of the first free description of kind; null (with
    // the last error set) when there is none or it cannot be made.
    dinput::IDirectInputDevice8A* CreateFreeDevice(std::uint32_t kind, NiDI8InputDeviceInfo*& desc);
    // A new mouse or keyboard is kept even when it cannot be set up or acquired.
    void FinishOpen(NiInputDevice& device, std::uint32_t setupResult, NiDI8InputDeviceInfo& desc);

    static void* ms_pvInstance;
    static void* ms_pvWindow;

    dinput::IDirectInput8A* m_pkDirectInput = nullptr;
    bool m_bEnumerated = false;
    std::string m_akActionNames[kActionCount];
    dinput::DIACTIONA m_akActions[kActionCount] = {};
    dinput::DIACTIONFORMATA m_kActionFormat;
};
