/*
 * Keeps the action list of an input device and turns state changes into action records. Mapping
 * fills m_kActions: exclusive devices go through MapExclusive, which rejects a taken control
 * before AddAction stores the pointer. On each update UpdateMappedActions reads the hardware, then
 * lets the derived class walk that list in ProduceActions. There ActionApplies filters by device
 * and modifiers, and ReportButton or ReportAxis compares the current state with the previous one
 * to decide whether a record reaches the system.
 */
#include "engine/input/NiInputDevice.h"

#include <new>

#include "engine/input/NiInputActionEntry.h"
#include "engine/input/NiInputSystem.h"

constinit const NiClassInfo NiInputDevice::ms_kClassInfo("NiInputDevice", nullptr);

NiInputDevice::NiInputDevice(NiInputDeviceInfo* desc) : m_spDesc(desc) {}

NiInputDevice::~NiInputDevice() = default;

std::uint32_t NiInputDevice::GetDeviceID() const
{
    return m_spDesc ? m_spDesc->GetDeviceID() : 0;
}

// Moves bits 28/29 to bits 2/3 and bits 30/31 to bits 0/1, DirectInput's own layout. For
// 0x90000000 the first part gives 4 (foreground) and the second 2 (non-exclusive), so the result
// is 6.
std::uint32_t NiInputDevice::CooperativeLevel(std::uint32_t flags)
{
    return (((flags >> 28) << 2) & 0xF) | ((flags >> 30) & 3);
}

std::uint32_t NiInputDevice::UpdateMappedActions(NiInputSystem& system)
{
    const std::uint32_t result = UpdateDevice();
    // Runs even when the update failed, so continuous actions still report from the last known
    // state; the caller gets the update's error.
    ProduceActions(system);
    return result;
}

NiInputActionEntry* NiInputDevice::FindMappedAction(std::int32_t control,
                                                    const NiInputActionEntry& action) const
{
    const bool modifiers = (action.m_uiFlags & NiInputActionEntry::kModifiers) != 0;
    for (NiInputActionEntry* mapped : m_kActions)
    {
        // The action itself is skipped, so it never conflicts with its own earlier entry.
        if (mapped == &action || mapped->m_iControlIndex != control ||
            SemanticGroup(mapped->m_uiSemantic) != SemanticGroup(action.m_uiSemantic))
            continue;
        // An action with modifiers and one without may share a control, and so may two with
        // different modifier masks.
        const bool mappedModifiers = (mapped->m_uiFlags & NiInputActionEntry::kModifiers) != 0;
        if (mappedModifiers != modifiers)
            continue;
        if (modifiers && mapped->m_uiModifiers != action.m_uiModifiers)
            continue;
        return mapped;
    }
    return nullptr;
}

std::uint32_t NiInputDevice::AddAction(NiInputActionEntry* action)
{
    if (!action)
        return NIIERR_INVALID_ARGUMENT;
    try
    {
        // Only the pointer is stored and the device never deletes it: the entry must outlive its
        // place in the list, until ClearActions.
        m_kActions.push_back(action);
    }
    catch (const std::bad_alloc&)
    {
        return NIIERR_NO_MEMORY;
    }
    return NIIERR_OK;
}

std::uint32_t NiInputDevice::MapExclusive(NiInputActionEntry& action, std::int32_t control)
{
    if (FindMappedAction(control, action))
    {
        action.m_iStatus = NiInputActionEntry::kFailed;
        return NIIERR_ALREADY_MAPPED;
    }
    const std::uint32_t result = AddAction(&action);
    if (result != NIIERR_OK)
    {
        action.m_iStatus = NiInputActionEntry::kFailed;
        return result;
    }
    // Status and control index are set only once the action is in the list; after a failure the
    // old index remains.
    action.m_iStatus = NiInputActionEntry::kMapped;
    action.m_iControlIndex = control;
    return NIIERR_OK;
}

bool NiInputDevice::ActionApplies(const NiInputActionEntry& action, std::uint32_t controlBit) const
{
    if ((action.m_uiFlags & NiInputActionEntry::kBoundDevice) && action.m_uiDeviceID != GetDeviceID())
        return false;
    // The state must match exactly, so an extra modifier held down blocks the action. The
    // control's own bit is tolerated: an action on left Shift (0x40) that requires left Control
    // (0x1) sees state 0x41 and still applies.
    if (action.m_uiFlags & NiInputActionEntry::kModifiers)
        return m_uiStateBits == action.m_uiModifiers || m_uiStateBits == (action.m_uiModifiers | controlBit);
    return true;
}

void NiInputDevice::Report(NiInputSystem& system, const NiInputActionEntry& action, std::int32_t value) const
{
    system.AddActionData(std::uint32_t(action.m_iAppValue), GetDeviceID(), value,
                         std::uint32_t(action.m_iContext), 0);
}

void NiInputDevice::ReportButton(NiInputSystem& system, const NiInputActionEntry& action, std::int32_t value,
                                 std::int32_t prevValue, bool flag, bool prevFlag) const
{
    const std::uint32_t flags = action.m_uiFlags;
    bool changed;
    std::int32_t reported;
    // A range takes precedence over the value-change and boolean flags. With range 100 to 200,
    // going from 90 to 150 reports 1, 150 to 160 reports nothing unless continuous, and 160 to 210
    // reports 0.
    if (flags & NiInputActionEntry::kRange)
    {
        const bool inside = value >= action.m_iRangeLow && value <= action.m_iRangeHigh;
        const bool wasInside = prevValue >= action.m_iRangeLow && prevValue <= action.m_iRangeHigh;
        changed = inside != wasInside;
        reported = inside ? 1 : 0;
    }
    else
    {
        changed = (flags & NiInputActionEntry::kOnValueChange) ? value != prevValue : flag != prevFlag;
        reported = (flags & NiInputActionEntry::kBoolean) ? (flag ? 1 : 0) : value;
    }
    if (changed || (flags & NiInputActionEntry::kContinuous))
        Report(system, action, reported);
}

void NiInputDevice::ReportAxis(NiInputSystem& system, const NiInputActionEntry& action, std::int32_t value,
                               std::int32_t prevValue) const
{
    const std::uint32_t flags = action.m_uiFlags;
    bool changed;
    std::int32_t reported;
    if (flags & NiInputActionEntry::kRange)
    {
        const bool inside = value >= action.m_iRangeLow && value <= action.m_iRangeHigh;
        const bool wasInside = prevValue >= action.m_iRangeLow && prevValue <= action.m_iRangeHigh;
        changed = inside != wasInside;
        reported = inside ? 1 : 0;
    }
    else
    {
        // Any change of value counts, even for a boolean action: 10 to 20 sends 1 again.
        changed = value != prevValue;
        reported = (flags & NiInputActionEntry::kBoolean) ? (value != 0 ? 1 : 0) : value;
    }
    if (changed || (flags & NiInputActionEntry::kContinuous))
        Report(system, action, reported);
}
