/*
 * Builds the control list of a device description and keeps the button, axis and hat counts in
 * step with it.
 */
#include "engine/input/NiInputDeviceInfo.h"

#include <utility>

constinit const NiClassInfo NiInputDeviceInfo::ms_kClassInfo("NiInputDeviceInfo", nullptr);

NiInputDeviceInfo::NiInputDeviceInfo(std::uint32_t kind, std::uint32_t port, std::uint32_t slot,
                                     std::string productName, std::string instanceName)
    : m_uiKind(kind), m_uiPort(port), m_uiSlot(slot), m_kProductName(std::move(productName)),
      m_kInstanceName(std::move(instanceName))
{
}

bool NiInputDeviceInfo::AddControl(const std::string& name, std::uint32_t kind, std::uint32_t flags,
                                   std::uint32_t offset)
{
    // The offset takes no part in the comparison, so a second control that differs only there is
    // refused.
    for (const ControlDesc& control : m_kControls)
        if (control.name == name && control.kind == kind && control.flags == flags)
            return false;
    ControlDesc control;
    // The index is the position the control is about to take in m_kControls, so the size must be
    // read before push_back.
    control.index = std::uint32_t(m_kControls.size());
    control.name = name;
    control.kind = kind;
    control.flags = flags;
    control.offset = offset;
    m_kControls.push_back(std::move(control));
    switch (kind)
    {
    case kAxis:
        ++m_uiAxes;
        break;
    case kHat:
        ++m_uiHats;
        break;
    // Any kind other than axis or hat counts as a button.
    default:
        ++m_uiButtons;
        break;
    }
    return true;
}
