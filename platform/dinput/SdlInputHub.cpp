/*
 * Turns raw SDL events from the window layer into DirectInput mouse and key records and passes
 * them to the registered devices. The listener runs while at least one Attach is outstanding; each
 * event goes through OnEvent to Broadcast, and from there to the devices, which decide for
 * themselves whether to keep it. Key state is shared in m_keys and tracked whether or not a
 * keyboard device is acquired. Devices are held as plain pointers and must remove themselves
 * before they are destroyed.
 */
#include "platform/dinput/SdlInputHub.h"

#include <SDL.h>

#include <algorithm>

#include "platform/dinput/DInput.h"
#include "platform/dinput/ScanCodes.h"
#include "platform/dinput/SdlInputDevice.h"
#include "platform/win32/Window32.h"

namespace dinput
{
namespace
{
// Plain function for the window layer's callback; the context is the hub passed in at
// registration. Removal names the same function and context.
void OnRawEvent(const void* sdlEvent, void* context)
{
    static_cast<SdlInputHub*>(context)->OnEvent(sdlEvent);
}

// DirectInput's button numbers: left, right, middle, then the side buttons.
int MouseButtonIndex(std::uint8_t sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    // Buttons beyond the five known ones give -1, and OnEvent drops them.
    default:
        return -1;
    }
}

constexpr std::int32_t kWheelDelta = 120;
} // namespace

SdlInputHub& SdlInputHub::Get()
{
    // Never destroyed: the window layer may still call it from exit handlers.
    static SdlInputHub* hub = new SdlInputHub;
    return *hub;
}

void SdlInputHub::Attach()
{
    if (m_attached++ == 0)
        win32::AddRawEventListener(&OnRawEvent, this);
}

void SdlInputHub::Detach()
{
    // A detach without a matching attach is ignored, so the count cannot go negative.
    if (m_attached == 0)
        return;
    if (--m_attached == 0)
    {
        win32::RemoveRawEventListener(&OnRawEvent, this);
        // With nobody listening, key releases would be missed and keys would seem held at the next
        // attach. The state is cleared silently; devices get no release records for it.
        std::fill(std::begin(m_keys), std::end(m_keys), std::uint8_t(0));
    }
}

void SdlInputHub::AddDevice(SdlInputDevice* device)
{
    // Adding a device twice keeps one entry, as a second would deliver each record to it twice.
    if (device && std::find(m_devices.begin(), m_devices.end(), device) == m_devices.end())
        m_devices.push_back(device);
}

void SdlInputHub::RemoveDevice(SdlInputDevice* device)
{
    std::erase(m_devices, device);
}

void SdlInputHub::Broadcast(bool mouse, std::uint32_t offset, std::uint32_t data)
{
    for (SdlInputDevice* device : m_devices)
        if (mouse)
            device->OnMouseRecord(offset, data);
        else
            device->OnKeyRecord(offset, data);
}

// Sends a release for each key still marked down, so that both the key state and the buffered
// readers see it come up. The state is cleared before the record goes out.
void SdlInputHub::ReleaseAllKeys()
{
    for (std::uint32_t code = 0; code < 256; ++code)
        if (m_keys[code])
        {
            m_keys[code] = 0;
            Broadcast(false, code, 0);
        }
}

void SdlInputHub::OnEvent(const void* sdlEvent)
{
    if (!sdlEvent)
        return;
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        // Movement is signed but travels as unsigned: -3 becomes 0xFFFFFFFD, and the mouse device
        // casts it back to -3. An axis that did not move gives no record.
        if (event.motion.xrel)
            Broadcast(true, DIMOFS_X, std::uint32_t(event.motion.xrel));
        if (event.motion.yrel)
            Broadcast(true, DIMOFS_Y, std::uint32_t(event.motion.yrel));
        break;
    case SDL_MOUSEWHEEL:
    {
        // Positive is away from the user, one notch 120, as DirectInput reports it.
        std::int64_t notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        // The product is formed in 64 bits so that neither the sign change nor the factor can
        // overflow, then limited to what a record can carry. Two notches away from the user give
        // 240; with a flipped wheel direction SDL reports -2 for the same motion, and the sign
        // change restores 240.
        const std::int64_t delta = std::clamp<std::int64_t>(notches * kWheelDelta, INT32_MIN, INT32_MAX);
        if (delta)
            Broadcast(true, DIMOFS_Z, std::uint32_t(std::int32_t(delta)));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        const int index = MouseButtonIndex(event.button.button);
        if (index >= 0)
            Broadcast(true, DIMOFS_BUTTON0 + std::uint32_t(index),
                      event.type == SDL_MOUSEBUTTONDOWN ? 0x80 : 0);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const std::uint8_t code = DikFromSdlScancode(event.key.keysym.scancode);
        const std::uint8_t state = event.type == SDL_KEYDOWN ? 0x80 : 0;
        // Code 0 means the key has no DirectInput code. Comparing with the stored state filters
        // out SDL's auto-repeat: holding a key yields one 0x80 record, and its release one 0
        // record.
        if (code && m_keys[code] != state)
        {
            m_keys[code] = state;
            Broadcast(false, code, state);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // Keys released while another program has the keyboard never reach us.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            ReleaseAllKeys();
        break;
    default:
        break;
    }
}
} // namespace dinput
