#pragma once
// SDL keyboard events to the virtual-key codes and PC scan codes of key messages.
#include <cstdint>

namespace win32
{
struct KeyInfo
{
    std::uint8_t virtualKey = 0;
    std::uint8_t scanCode = 0; // PC set-1 code
    bool extended = false;     // the right-hand Ctrl/Alt, the navigation block, keypad Enter and /
};

// sym, scancode and mods are SDL_Keycode, SDL_Scancode and SDL_Keymod values. Letters,
// digits and punctuation follow the key's symbol (the keyboard layout), with the key's
// position as the fallback for symbols outside ASCII. Keypad digits without Num Lock are
// the navigation keys. False for keys the system has no code for.
bool KeyFromSdl(std::int32_t sym, std::int32_t scancode, std::uint16_t mods, KeyInfo& out);
} // namespace win32
