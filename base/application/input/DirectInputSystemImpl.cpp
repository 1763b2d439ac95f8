/*
 * Creates the engine's input system, then turns the mouse's axis motion into events for the event
 * system. Initialize has to succeed before Poll finds a mouse to read; Poll also waits for the
 * public switch, which starts off. The reference held here is shared by both and dropped by
 * ReleaseInputSystem, after which Poll returns false.
 */
#include "base/application/input/DirectInputSystemImpl.h"

#include "base/application/input/EventSystem.h"
#include "engine/main/NiRenderer.h"
#include "engine/input/NiDI8InputSystem.h"
#include "engine/input/NiInputMouse.h"

namespace
{
// Foreground and non-exclusive.
constexpr uint32 kDeviceFlags = 0x90000000;
} // namespace

DirectInputSystemImpl* DIRECTINPUTSYSTEM()
{
    return DirectInputSystemImpl::Instance();
}

DirectInputSystemImpl::DirectInputSystemImpl() = default;

DirectInputSystemImpl::~DirectInputSystemImpl() = default;

bool DirectInputSystemImpl::Initialize(void* window, void* instance, NiRenderer* renderer)
{
    NiRefPtr<NiInputSystem> system;
    {
        NiDI8InputSystem::DI8CreateParams params;
        params.m_spRenderer = renderer;
        params.m_uiKeyboardFlags = kDeviceFlags;
        params.m_uiMouseFlags = kDeviceFlags;
        params.m_uiGamePadCount = 0;
        params.m_iAxisLow = -100;
        params.m_iAxisHigh = 100;
        params.m_pvInstance = instance;
        params.m_pvWindow = window;
        system = NiInputSystem::Create(&params);
    }
    // Stored before the checks, so a failed Create also drops the system of an earlier call.
    m_spInputSystem = system;
    if (!m_spInputSystem)
        return false;
    // Enumeration runs inside Create, so the first answer decides.
    if (m_spInputSystem->GetEnumerationStatus() != NIIERR_OK)
        return false;
    m_spInputSystem->OpenMouse();
    return true;
}

bool DirectInputSystemImpl::Poll()
{
    if (!m_bEnabled || !m_spInputSystem)
        return false;
    // After a loss the devices are taken back at once, and the same pass still goes on to read the
    // axes.
    if (m_spInputSystem->UpdateDevices() == NIIERR_DEVICE_LOST)
        m_spInputSystem->ReacquireDevices();
    const NiInputMouse* mouse = m_spInputSystem->GetMouse();
    if (!mouse)
        return false;
    static constexpr int32 kTypes[NiInputMouse::kAxisCount] = {evtDirectMouseMoveX, evtDirectMouseMoveY,
                                                               evtDirectMouseMoveZ};
    bool posted = false;
    // Axes at rest post nothing: motion (5, 0, -120) gives an X event of 5 and a Z event of -120.
    // The result is true even during a replay, when PostEvent discards both.
    for (uint32 axis = 0; axis < NiInputMouse::kAxisCount; ++axis)
    {
        const int32 motion = mouse->GetAxisValue(axis);
        if (motion == 0)
            continue;
        EventData event;
        event.type = kTypes[axis];
        event.value = motion;
        EVENTSYSTEM()->PostEvent(event);
        posted = true;
    }
    return posted;
}

void DirectInputSystemImpl::ReleaseInputSystem()
{
    m_spInputSystem = nullptr;
}
