#pragma once
// Base of every input device: its description, whether it is open, its state bits (buttons
// down, or the keyboard's modifiers) and the actions of the engine action map it serves.
#include <cstdint>
#include <vector>

#include "engine/input/NiInputDeviceInfo.h"
#include "engine/input/NiInputErrors.h"
#include "engine/main/NiClassInfo.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

class NiInputActionEntry;
class NiInputSystem;

class NiInputDevice : public NiRefObject
{
public:
    static const NiClassInfo ms_kClassInfo;
    virtual const NiClassInfo* GetTypeRecord() const { return &ms_kClassInfo; }

    explicit NiInputDevice(NiInputDeviceInfo* desc);
    ~NiInputDevice() override;

    // Reads the hardware.
    virtual std::uint32_t UpdateDevice() { return NIIERR_OK; }
    // The update followed by the action records it produces.
    virtual std::uint32_t UpdateMappedActions(NiInputSystem& system);
    virtual std::uint32_t Unacquire() { return NIIERR_OK; }
    virtual std::uint32_t Acquire() { return NIIERR_OK; }
    virtual void SavePreviousState() {}
    // An action of this device already on that control: same control, same semantic group and
    // the same modifier requirement. Null when there is none.
    virtual NiInputActionEntry* FindMappedAction(std::int32_t control,
                                                 const NiInputActionEntry& action) const;
    virtual std::uint32_t AddAction(NiInputActionEntry* action);
    // Takes, refuses or passes over one action of the map, by its semantic.
    virtual std::uint32_t MapAction(NiInputActionEntry& /*action*/) { return NIIERR_OK; }
    // Reports the actions of the last update.
    virtual void ProduceActions(NiInputSystem& /*system*/) {}

    void ClearActions() { m_kActions.clear(); }
    const std::vector<NiInputActionEntry*>& GetActions() const { return m_kActions; }

    NiInputDeviceInfo* GetDesc() const { return m_spDesc; }
    // port | slot << 16 of the description; 0 without one.
    std::uint32_t GetDeviceID() const;
    std::int32_t GetStatus() const { return m_iStatus; }
    void SetStatus(std::int32_t status) { m_iStatus = status; }
    std::uint32_t GetStateBits() const { return m_uiStateBits; }
    std::uint32_t GetLastError() const { return m_uiLastError; }
    void SetLastError(std::uint32_t error) { m_uiLastError = error; }

    // DirectInput's cooperative level from the device flags: bits 30/31 exclusive/non-exclusive,
    // bits 28/29 foreground/background.
    static std::uint32_t CooperativeLevel(std::uint32_t flags);
    // The group of a semantic: what two actions must share to compete for one control.
    static std::uint32_t SemanticGroup(std::uint32_t semantic) { return semantic & 0xFFFFFF00; }

protected:
    // The bound-device and modifier rules; controlBit is the control's own state bit.
    bool ActionApplies(const NiInputActionEntry& action, std::uint32_t controlBit) const;
    // Buttons and keys: reported on a change of the pressed flag (of the value with the
    // value-change flag), as the value or, boolean, the flag.
    void ReportButton(NiInputSystem& system, const NiInputActionEntry& action, std::int32_t value,
                      std::int32_t prevValue, bool flag, bool prevFlag) const;
    // Axes: reported when the value changed, as the value or, boolean, whether it is non-zero.
    void ReportAxis(NiInputSystem& system, const NiInputActionEntry& action, std::int32_t value,
                    std::int32_t prevValue) const;
    // Keyboard and mouse: the conflict test, then the device's action list.
    std::uint32_t MapExclusive(NiInputActionEntry& action, std::int32_t control);

    NiRefPtr<NiInputDeviceInfo> m_spDesc;
    std::int32_t m_iStatus = -1; // -1 until opened, 0 when open
    std::uint32_t m_uiStateBits = 0;
    std::vector<NiInputActionEntry*> m_kActions;
    std::uint32_t m_uiLastError = NIIERR_OK;

private:
    void Report(NiInputSystem& system, const NiInputActionEntry& action, std::int32_t value) const;
};
