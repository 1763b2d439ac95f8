/*
 * Holds the identity of a device, an in-use mark and a list of its controls with totals per kind.
 * Identity is fixed at construction, while AddControl and CountKey fill in the rest afterwards.
 * NiInputDevice keeps a counted reference to this object and takes its device ID from it.
 */
#pragma once
// Description of one available input device: what it is, where it sits and its controls.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/NiClassInfo.h"
#include "engine/main/NiRefObject.h"

class NiInputDeviceInfo : public NiRefObject
{
public:
    static const NiClassInfo ms_kClassInfo;
    virtual const NiClassInfo* GetTypeRecord() const { return &ms_kClassInfo; }

    enum DeviceKind : std::uint32_t
    {
        kOther = 0,
        kKeyboard = 1,
        kMouse = 2,
        kGamePad = 3,
    };
    enum ControlKind : std::uint32_t
    {
        kButton = 0,
        kAxis = 1,
        kHat = 2,
    };
    // One listed control; index equals its position in the vector, while flags and offset are
    // stored as given.
    struct ControlDesc
    {
        std::uint32_t index = 0;
        std::string name;
        std::uint32_t kind = kButton;
        std::uint32_t flags = 0;
        std::uint32_t offset = 0;
    };

    NiInputDeviceInfo() = default;
    NiInputDeviceInfo(std::uint32_t kind, std::uint32_t port, std::uint32_t slot, std::string productName,
                      std::string instanceName);

    std::uint32_t GetKind() const { return m_uiKind; }
    std::uint32_t GetPort() const { return m_uiPort; }
    std::uint32_t GetSlot() const { return m_uiSlot; }
    // Port in the low 16 bits, slot above: port 1, slot 2 gives 0x20001. The port must stay below
    // 0x10000 or it would run into the slot bits. Port 0, slot 0 gives 0, the same value a device
    // without a description returns.
    std::uint32_t GetDeviceID() const { return m_uiPort | m_uiSlot << 16; }
    const std::string& GetProductName() const { return m_kProductName; }
    const std::string& GetInstanceName() const { return m_kInstanceName; }
    bool IsInUse() const { return m_bInUse; }
    void SetInUse(bool inUse) { m_bInUse = inUse; }

    // False (and nothing added) when a control of the same name, kind and flags is listed.
    bool AddControl(const std::string& name, std::uint32_t kind, std::uint32_t flags, std::uint32_t offset);
    // Keys only count as buttons; they are not listed.
    void CountKey() { ++m_uiButtons; }
    // References to elements may become invalid at the next AddControl, since the vector can
    // reallocate.
    const std::vector<ControlDesc>& GetControls() const { return m_kControls; }
    // Can exceed the number of buttons in GetControls, because CountKey raises it without adding
    // an entry.
    std::uint32_t GetButtonCount() const { return m_uiButtons; }
    std::uint32_t GetAxisCount() const { return m_uiAxes; }
    std::uint32_t GetHatCount() const { return m_uiHats; }

private:
    std::uint32_t m_uiKind = kOther;
    std::uint32_t m_uiPort = 0;
    std::uint32_t m_uiSlot = 0;
    std::string m_kProductName;
    std::string m_kInstanceName;
    bool m_bInUse = false;
    std::vector<ControlDesc> m_kControls;
    std::uint32_t m_uiButtons = 0;
    std::uint32_t m_uiAxes = 0;
    std::uint32_t m_uiHats = 0;
};
