/*
 * Owns the open devices, the list of device descriptions and the queue of action records.
 * SetActionMap creates the record pool and has each open device pick its actions from the map;
 * UpdateMappedActions then lets the devices produce records, which PopActionData hands out and
 * ReleaseActionData takes back. UpdateDevices reads the same devices without producing actions.
 * The open methods for keyboard, mouse and game pad refuse here, so a derived system has to
 * override them and fill the device slots.
 */
#include "engine/input/NiInputSystem.h"

#include <algorithm>
#include <atomic>

#include "engine/main/NiRenderer.h"
#include "engine/input/NiActionData.h"
#include "engine/input/NiActionDataPool.h"
#include "engine/input/NiDI8InputSystem.h"
#include "engine/input/NiInputActionTable.h"
#include "engine/input/NiInputDeviceInfo.h"
#include "engine/input/NiInputGamePad.h"
#include "engine/input/NiInputKeyboard.h"
#include "engine/input/NiInputMouse.h"

constinit const NiClassInfo NiInputSystem::ms_kClassInfo("NiInputSystem", nullptr);
constinit const NiClassInfo NiInputSystem::CreateParams::ms_kClassInfo("NiInputSystem::CreateParams",
                                                                       nullptr);

namespace
{
// Shared by all systems in the process. Counting starts at 1, because a sequence of 0 passed to
// AddActionData asks for a new number.
std::atomic<std::uint32_t> g_uiActionSequence{0};
}

NiInputSystem::CreateParams::CreateParams() = default;

NiInputSystem::CreateParams::~CreateParams() = default;

NiRefPtr<NiInputSystem> NiInputSystem::Create(CreateParams* params)
{
    // Only the DirectInput 8 parameters make a system.
    if (!params || params->GetTypeRecord() != &NiDI8InputSystem::DI8CreateParams::ms_kClassInfo)
        return nullptr;
    // The cast relies on the exact type record compared above; a class derived from
    // DI8CreateParams with a record of its own is turned away.
    return NiDI8InputSystem::CreateFrom(*static_cast<NiDI8InputSystem::DI8CreateParams*>(params));
}

NiInputSystem::NiInputSystem() = default;

NiInputSystem::~NiInputSystem()
{
    // Virtual calls no longer reach a derived class from here, so a derived system with its own
    // Shutdown must run it in its own destructor. Calling this after an earlier Shutdown finds
    // empty lists and null pointers.
    NiInputSystem::Shutdown();
}

std::uint32_t NiInputSystem::Initialize(CreateParams* params)
{
    if (!params)
        return m_uiLastError = NIIERR_INVALID_ARGUMENT;
    m_spRenderer = params->m_spRenderer;
    m_uiKeyboardFlags = params->m_uiKeyboardFlags;
    m_uiMouseFlags = params->m_uiMouseFlags;
    m_uiGamePadCount = params->m_uiGamePadCount;
    m_iAxisLow = params->m_iAxisLow;
    m_iAxisHigh = params->m_iAxisHigh;
    if (params->m_pkActionMap)
        SetActionMap(params->m_pkActionMap);
    // SetActionMap leaves NIIERR_ACTION_MAP_INSTALLED as the last error, so it is reset to report
    // a plain success.
    m_uiLastError = NIIERR_OK;
    return NIIERR_OK;
}

std::uint32_t NiInputSystem::Shutdown()
{
    // The records must go back before the pool is destroyed below, and the devices must drop their
    // actions while the slots still hold them.
    ReleaseActionData();
    UnmapAllDevices();
    m_spKeyboard = nullptr;
    m_spMouse = nullptr;
    for (auto& pad : m_aspGamePads)
        pad = nullptr;
    m_kAvailableDevices.clear();
    m_uiDescCursor = 0;
    m_spActionMap = nullptr;
    m_bMappedMode = false;
    m_pkActionDataPool.reset();
    m_spRenderer = nullptr;
    return NIIERR_OK;
}

NiInputKeyboard* NiInputSystem::GetKeyboard() const
{
    return m_spKeyboard;
}

NiInputMouse* NiInputSystem::GetMouse() const
{
    return m_spMouse;
}

NiInputGamePad* NiInputSystem::GetGamePad(std::uint32_t place) const
{
    return place < kMaxGamePads ? m_aspGamePads[place].Get() : nullptr;
}

std::vector<NiInputDevice*> NiInputSystem::OpenDevices() const
{
    // Plain pointers without references: they are good only while the system's slots keep the
    // devices.
    std::vector<NiInputDevice*> devices;
    if (m_spKeyboard)
        devices.push_back(m_spKeyboard);
    if (m_spMouse)
        devices.push_back(m_spMouse);
    for (const auto& pad : m_aspGamePads)
        if (pad)
            devices.push_back(pad);
    return devices;
}

NiInputDevice* NiInputSystem::OpenDevice(std::uint32_t kind, std::uint32_t a, std::uint32_t b)
{
    switch (kind)
    {
    case NiInputDeviceInfo::kKeyboard:
        return OpenKeyboard();
    case NiInputDeviceInfo::kMouse:
        return OpenMouse();
    case NiInputDeviceInfo::kGamePad:
        return OpenGamePad(a, b);
    default:
        m_uiLastError = NIIERR_NO_DEVICE_INTERFACE;
        return nullptr;
    }
}

std::uint32_t NiInputSystem::CloseDevice(NiInputDevice* device)
{
    if (!device)
        return NIIERR_INVALID_ARGUMENT;
    // Generic because the slots have different pointer types; it answers whether this slot held
    // the device, so the search below stops at the first match.
    auto close = [&](auto& slot)
    {
        if (slot.Get() != device)
            return false;
        if (NiInputDeviceInfo* desc = device->GetDesc())
            desc->SetInUse(false);
        // Last use of the device: emptying the slot may drop the final reference and delete it.
        device->ClearActions();
        slot = nullptr;
        return true;
    };
    if (close(m_spKeyboard) || close(m_spMouse))
        return NIIERR_OK;
    for (auto& pad : m_aspGamePads)
        if (close(pad))
            return NIIERR_OK;
    return NIIERR_INVALID_ARGUMENT;
}

NiInputDevice* NiInputSystem::OpenDeviceByDesc(NiInputDeviceInfo* desc)
{
    // A description is taken to mean a game pad, whatever it describes. Null gives null and leaves
    // the last error unchanged.
    return desc ? OpenGamePad(desc->GetPort(), desc->GetSlot()) : nullptr;
}

NiInputGamePad* NiInputSystem::OpenGamePad(std::uint32_t, std::uint32_t)
{
    m_uiLastError = NIIERR_NOT_SUPPORTED;
    return nullptr;
}

NiInputMouse* NiInputSystem::OpenMouse()
{
    m_uiLastError = NIIERR_NOT_SUPPORTED;
    return nullptr;
}

NiInputKeyboard* NiInputSystem::OpenKeyboard()
{
    m_uiLastError = NIIERR_NOT_SUPPORTED;
    return nullptr;
}

void NiInputSystem::MirrorModifiers()
{
    if (!m_spKeyboard || !m_spMouse)
        return;
    const std::uint32_t modifiers = m_spKeyboard->GetModifiers();
    if (modifiers == m_uiMirroredModifiers)
        return;
    m_spMouse->SetModifierBits(modifiers);
    m_uiMirroredModifiers = modifiers;
}

std::uint32_t NiInputSystem::UpdateDevices()
{
    m_uiLastError = NIIERR_OK;
    bool lost = false;
    // The keyboard is read first so that its new modifiers are in the mouse's state bits before
    // the mouse records its buttons. When the keyboard is lost, the mouse keeps the modifiers it
    // had.
    if (m_spKeyboard)
    {
        if (m_spKeyboard->UpdateDevice() == NIIERR_DEVICE_LOST)
            lost = true;
        else
            MirrorModifiers();
    }
    // A lost device does not stop the others from being read; the loss is reported once at the
    // end.
    if (m_spMouse && m_spMouse->UpdateDevice() == NIIERR_DEVICE_LOST)
        lost = true;
    for (auto& pad : m_aspGamePads)
        if (pad && pad->UpdateDevice() == NIIERR_DEVICE_LOST)
            lost = true;
    if (lost)
        m_uiLastError = NIIERR_DEVICE_LOST;
    return m_uiLastError;
}

std::uint32_t NiInputSystem::UpdateMappedActions()
{
    m_uiLastError = NIIERR_OK;
    bool lost = false;
    // Keyboard before mouse, for the same reason as in UpdateDevices. Nothing here takes back the
    // records of earlier updates, so they pile up until ReleaseActionData.
    if (m_spKeyboard)
    {
        if (m_spKeyboard->UpdateMappedActions(*this) == NIIERR_DEVICE_LOST)
            lost = true;
        else
            MirrorModifiers();
    }
    if (m_spMouse && m_spMouse->UpdateMappedActions(*this) == NIIERR_DEVICE_LOST)
        lost = true;
    for (auto& pad : m_aspGamePads)
        if (pad && pad->UpdateMappedActions(*this) == NIIERR_DEVICE_LOST)
            lost = true;
    if (lost)
        m_uiLastError = NIIERR_DEVICE_LOST;
    return m_uiLastError;
}

NiInputActionTable* NiInputSystem::GetActionMap() const
{
    return m_spActionMap;
}

std::uint32_t NiInputSystem::MapDeviceActions(NiInputDevice* device)
{
    if (!m_spActionMap)
        return NIIERR_NO_ACTION_MAP;
    if (!device)
        return NIIERR_INVALID_ARGUMENT;
    // Starting from an empty list keeps a second mapping from entering the same action twice.
    device->ClearActions();
    std::uint32_t result = NIIERR_OK;
    for (std::uint32_t i = 0; i < m_spActionMap->GetCount(); ++i)
    {
        // The device gets the map's own entry and may write to it, as the mouse does with the
        // status. A failure does not end the loop; the code of the last one is returned.
        const std::uint32_t mapped = device->MapAction(*m_spActionMap->GetAt(i));
        if (mapped != NIIERR_OK)
            result = m_uiLastError = mapped;
    }
    return result;
}

void NiInputSystem::UnmapAllDevices()
{
    for (NiInputDevice* device : OpenDevices())
        device->ClearActions();
}

std::uint32_t NiInputSystem::SetActionMap(NiInputActionTable* map)
{
    if (!map)
    {
        if (m_bMappedMode)
        {
            // ReleaseActionData needs the pool, so it must run before the reset.
            ReleaseActionData();
            UnmapAllDevices();
            m_pkActionDataPool.reset();
            m_bMappedMode = false;
        }
        m_spActionMap = nullptr;
        return NIIERR_OK;
    }
    if (m_bMappedMode)
    {
        // Old records and device action lists come from the old map, so they are cleared while
        // that map is still held. The pool stays and serves the new one.
        ReleaseActionData();
        UnmapAllDevices();
    }
    m_spActionMap = map;
    m_bMappedMode = true;
    if (!m_pkActionDataPool)
        m_pkActionDataPool = std::make_unique<NiActionDataPool>();
    for (NiInputDevice* device : OpenDevices())
        MapDeviceActions(device);
    // Success has its own code here, so callers must not compare the answer with NIIERR_OK.
    return m_uiLastError = NIIERR_ACTION_MAP_INSTALLED;
}

void NiInputSystem::AddActionData(std::uint32_t appData, std::uint32_t deviceId, std::int32_t value,
                                  std::uint32_t context, std::uint32_t sequence)
{
    // The pool exists only while a map is installed, so this is also the test for mapped mode.
    if (!m_pkActionDataPool)
        return;
    NiActionData* record = m_pkActionDataPool->Take();
    // Remembered apart from the queue, because a popped record leaves m_kActionData but must still
    // find its way back to the pool.
    m_kTakenData.push_back(record);
    record->m_uiAppData = appData;
    record->m_uiDeviceID = deviceId;
    record->m_iDataValue = value;
    record->m_uiContext = context;
    record->m_uiSequence = sequence ? sequence : ++g_uiActionSequence;
    // Adding at the front makes PopActionData hand out the newest first: records added as 1, 2, 3
    // come out as 3, 2, 1.
    m_kActionData.push_front(record);
}

std::uint32_t NiInputSystem::GetActionDataCount() const
{
    return std::uint32_t(m_kActionData.size());
}

NiActionData* NiInputSystem::PopActionData()
{
    if (m_kActionData.empty())
        return nullptr;
    NiActionData* record = m_kActionData.front();
    m_kActionData.pop_front();
    return record;
}

std::uint32_t NiInputSystem::ReleaseActionData()
{
    // Walks the taken records rather than the queue, so popped ones go back too. Pointers from
    // PopActionData must not be used after this.
    if (m_pkActionDataPool)
        for (NiActionData* record : m_kTakenData)
            m_pkActionDataPool->Return(record);
    m_kTakenData.clear();
    m_kActionData.clear();
    return NIIERR_OK;
}

NiInputDeviceInfo* NiInputSystem::GetFirstDeviceDesc()
{
    // The system has one cursor, so two walks over the descriptions cannot be nested.
    m_uiDescCursor = 0;
    return GetNextDeviceDesc();
}

NiInputDeviceInfo* NiInputSystem::GetNextDeviceDesc()
{
    if (m_uiDescCursor >= m_kAvailableDevices.size())
        return nullptr;
    return m_kAvailableDevices[m_uiDescCursor++];
}

std::uint32_t NiInputSystem::GetEnumerationStatus()
{
    if (!m_bEnumerationComplete)
        return NIIERR_ENUM_NOT_COMPLETE;
    // Asking uses up the answer: the next call reports NIIERR_ENUM_NOT_COMPLETE until the flag is
    // set again.
    m_bEnumerationComplete = false;
    return NIIERR_OK;
}

std::uint32_t NiInputSystem::AddDeviceDesc(NiInputDeviceInfo* desc)
{
    if (desc && !FindDeviceDesc(desc->GetPort(), desc->GetSlot()))
        m_kAvailableDevices.emplace_back(desc);
    // The count comes back whether or not the description was added; null or a known port and slot
    // leaves it unchanged.
    return GetDeviceDescCount();
}

bool NiInputSystem::RemoveDeviceDesc(std::uint32_t port, std::uint32_t slot)
{
    const auto removed = std::erase_if(m_kAvailableDevices, [&](const NiRefPtr<NiInputDeviceInfo>& desc)
                                       { return desc->GetPort() == port && desc->GetSlot() == slot; });
    return removed != 0;
}

std::uint32_t NiInputSystem::GetDeviceDescCount() const
{
    return std::uint32_t(m_kAvailableDevices.size());
}

NiInputDeviceInfo* NiInputSystem::FindDeviceDesc(std::uint32_t port, std::uint32_t slot) const
{
    for (const auto& desc : m_kAvailableDevices)
        if (desc->GetPort() == port && desc->GetSlot() == slot)
            return desc;
    return nullptr;
}
