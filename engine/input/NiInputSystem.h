#pragma once
// The engine's input system: the available devices, the open keyboard, mouse and up to eight
// game pads, and, once an engine action map is installed, the action records each update
// produces. The DirectInput 8 system (NiDI8InputSystem) is the one that Create makes.
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/input/NiInputErrors.h"
#include "engine/main/NiClassInfo.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

class NiActionData;
class NiActionDataPool;
class NiInputActionTable;
class NiInputDevice;
class NiInputDeviceInfo;
class NiInputGamePad;
class NiInputKeyboard;
class NiInputMouse;
class NiRenderer;

class NiInputSystem : public NiRefObject
{
public:
    static const NiClassInfo ms_kClassInfo;
    virtual const NiClassInfo* GetTypeRecord() const { return &ms_kClassInfo; }

    static constexpr std::uint32_t kMaxGamePads = 8;

    // What a system is made with. Not counted; it holds a reference on the renderer only.
    class CreateParams
    {
    public:
        static const NiClassInfo ms_kClassInfo;
        virtual const NiClassInfo* GetTypeRecord() const { return &ms_kClassInfo; }

        CreateParams();
        virtual ~CreateParams();
        CreateParams(const CreateParams&) = delete;
        CreateParams& operator=(const CreateParams&) = delete;

        NiInputActionTable* m_pkActionMap = nullptr; // the system takes its own reference
        std::uint32_t m_uiKeyboardFlags = 0;
        std::uint32_t m_uiMouseFlags = 8;
        std::uint32_t m_uiGamePadCount = 8; // kept, not otherwise used
        std::int32_t m_iAxisLow = -100;     // the range game-pad axes report in
        std::int32_t m_iAxisHigh = 100;
        NiRefPtr<NiRenderer> m_spRenderer;
    };

    // Null for null parameters and for any parameters but the DirectInput 8 ones, and when the
    // system cannot start. Enumerates the devices before it returns.
    static NiRefPtr<NiInputSystem> Create(CreateParams* params);

    NiInputSystem();
    ~NiInputSystem() override;
    NiInputSystem(const NiInputSystem&) = delete;
    NiInputSystem& operator=(const NiInputSystem&) = delete;

    // kind 1 keyboard, 2 mouse, 3 game pad (a, b: port and slot).
    virtual NiInputDevice* OpenDevice(std::uint32_t kind, std::uint32_t a, std::uint32_t b);
    // Drops the system's reference to that keyboard, mouse or game pad.
    virtual std::uint32_t CloseDevice(NiInputDevice* device);
    virtual NiInputDevice* OpenDeviceByDesc(NiInputDeviceInfo* desc);
    virtual NiInputGamePad* OpenGamePad(std::uint32_t index, std::uint32_t slot);
    virtual NiInputMouse* OpenMouse();
    virtual NiInputKeyboard* OpenKeyboard();
    // Reads every open device; NIIERR_DEVICE_LOST when one was lost.
    virtual std::uint32_t UpdateDevices();
    // Reads every open device and produces its action records.
    virtual std::uint32_t UpdateMappedActions();
    virtual NiInputActionTable* GetActionMap() const;
    // Installs a map (mapping every open device) and answers NIIERR_ACTION_MAP_INSTALLED; null
    // removes the installed one.
    virtual std::uint32_t SetActionMap(NiInputActionTable* map);
    virtual std::uint32_t GetActionDataCount() const;
    // The newest produced record, or null. It stays valid until ReleaseActionData.
    virtual NiActionData* PopActionData();
    virtual NiInputDeviceInfo* GetFirstDeviceDesc();
    virtual NiInputDeviceInfo* GetNextDeviceDesc();
    // Returns every produced record to the pool.
    virtual std::uint32_t ReleaseActionData();
    virtual std::uint32_t ReacquireDevices() { return NIIERR_OK; }
    // NIIERR_ENUM_NOT_COMPLETE until the devices were enumerated; then 0 once.
    virtual std::uint32_t GetEnumerationStatus();
    virtual std::uint32_t ConfigureDevices() { return NIIERR_NOT_SUPPORTED; }
    virtual std::uint32_t Initialize(CreateParams* params);
    virtual std::uint32_t Shutdown();
    // Appends a description unless one of the same port and slot is listed; the count.
    virtual std::uint32_t AddDeviceDesc(NiInputDeviceInfo* desc);
    virtual bool RemoveDeviceDesc(std::uint32_t port, std::uint32_t slot);
    virtual std::uint32_t GetDeviceDescCount() const;
    virtual NiInputDeviceInfo* FindDeviceDesc(std::uint32_t port, std::uint32_t slot) const;

    // One produced record at the head of the list. sequence 0 takes the next number of a
    // process-wide counter. Nothing happens without an installed map.
    void AddActionData(std::uint32_t appData, std::uint32_t deviceId, std::int32_t value,
                       std::uint32_t context, std::uint32_t sequence);

    std::uint32_t GetLastError() const { return m_uiLastError; }
    bool IsMappedMode() const { return m_bMappedMode; }
    NiRenderer* GetRenderer() const { return m_spRenderer; }
    NiInputKeyboard* GetKeyboard() const;
    NiInputMouse* GetMouse() const;
    NiInputGamePad* GetGamePad(std::uint32_t place) const;
    std::uint32_t GetKeyboardFlags() const { return m_uiKeyboardFlags; }
    std::uint32_t GetMouseFlags() const { return m_uiMouseFlags; }
    std::int32_t GetAxisLow() const { return m_iAxisLow; }
    std::int32_t GetAxisHigh() const { return m_iAxisHigh; }

protected:
    // Maps the installed map's actions on device; NIIERR_NO_ACTION_MAP without one.
    std::uint32_t MapDeviceActions(NiInputDevice* device);
    void UnmapAllDevices();
    // The keyboard's modifiers into the mouse when both are open and they changed.
    void MirrorModifiers();
    // Every open device: keyboard, mouse, then the game pads by place.
    std::vector<NiInputDevice*> OpenDevices() const;

    std::uint32_t m_uiLastError = NIIERR_OK;
    NiRefPtr<NiRenderer> m_spRenderer;
    bool m_bMappedMode = false;
    std::uint32_t m_uiKeyboardFlags = 0;
    std::uint32_t m_uiMouseFlags = 8;
    std::uint32_t m_uiGamePadCount = 8;
    std::int32_t m_iAxisLow = -100;
    std::int32_t m_iAxisHigh = 100;
    bool m_bEnumerationComplete = false;
    std::vector<NiRefPtr<NiInputDeviceInfo>> m_kAvailableDevices;
    std::size_t m_uiDescCursor = 0;
    NiRefPtr<NiInputKeyboard> m_spKeyboard;
    NiRefPtr<NiInputMouse> m_spMouse;
    NiRefPtr<NiInputGamePad> m_aspGamePads[kMaxGamePads];
    NiRefPtr<NiInputActionTable> m_spActionMap;
    std::list<NiActionData*> m_kActionData;  // produced and not yet popped, newest first
    std::vector<NiActionData*> m_kTakenData; // everything taken from the pool since the last release
    std::unique_ptr<NiActionDataPool> m_pkActionDataPool;

private:
    std::uint32_t m_uiMirroredModifiers = 0;
};
