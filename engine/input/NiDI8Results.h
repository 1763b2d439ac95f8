#pragma once
// How the DirectInput 8 devices read DirectInput's results.
#include "engine/input/NiInputErrors.h"
#include "platform/dinput/DInput.h"

// Refused (another application has priority), not acquired, or input lost.
inline bool NiDI8IsLost(dinput::HRESULT hr)
{
    return hr == dinput::DIERR_OTHERAPPHASPRIO || hr == dinput::DIERR_NOTACQUIRED ||
           hr == dinput::DIERR_INPUTLOST;
}

// The result of acquiring a keyboard or mouse.
inline std::uint32_t NiDI8AcquireResult(dinput::HRESULT hr)
{
    return dinput::Succeeded(hr) ? NIIERR_OK : NIIERR_DEVICE_LOST;
}
