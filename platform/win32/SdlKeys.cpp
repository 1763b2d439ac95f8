/*
 * Turns one SDL key event into the virtual-key code and PC scan code that a key message carries.
 * KeyFromSdl first has VirtualKeyOf pick the virtual key, mainly from the symbol and otherwise
 * from the key's position, then derives the scan code from the position alone. The two can
 * therefore name different letters: on a French layout the key at SDL_SCANCODE_A has the symbol q
 * and yields 'Q' with scan code 0x1E. The tables are constant and no state is kept between calls.
 */
#include "platform/win32/SdlKeys.h"

#include <SDL.h>

#include "platform/win32/Window32.h"

namespace win32
{
namespace
{
// One row of a virtual-key table. kSymRows is searched by symbol and kPositionRows by scancode, so
// a row must go into the table that matches its kind of key.
struct SymRow
{
    // Holds an SDL_Scancode in kPositionRows; both kinds of value are plain integers here, so the
    // compiler does not notice a mix-up.
    SDL_Keycode sym;
    // Left and right Shift, Ctrl and Alt share one code here; the scan code or the extended flag
    // tells the sides apart.
    std::uint8_t vk;
};

// Keys whose code does not depend on the layout, and ASCII punctuation by symbol.
constexpr SymRow kSymRows[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_MODE, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Punctuation by position (US layout) when the symbol is outside ASCII.
constexpr SymRow kPositionRows[] = {
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
};

// Covers the keys that KeyFromSdl does not compute from a range or take from kLetterScanCodes.
struct ScanRow
{
    SDL_Scancode scancode;
    std::uint8_t code;
    // Separates keys that share a code: 0x1C is Return without it and keypad Enter with it, 0x45
    // is Pause without it and Num Lock with it.
    bool extended;
};

// PC set-1 scan codes of the physical keys.
constexpr ScanRow kScanRows[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, false},
    {SDL_SCANCODE_MINUS, 0x0C, false},
    {SDL_SCANCODE_EQUALS, 0x0D, false},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false},
    {SDL_SCANCODE_TAB, 0x0F, false},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false},
    {SDL_SCANCODE_RETURN, 0x1C, false},
    {SDL_SCANCODE_LCTRL, 0x1D, false},
    {SDL_SCANCODE_SEMICOLON, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0x29, false},
    {SDL_SCANCODE_LSHIFT, 0x2A, false},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false},
    {SDL_SCANCODE_NONUSHASH, 0x2B, false},
    {SDL_SCANCODE_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, 0x34, false},
    {SDL_SCANCODE_SLASH, 0x35, false},
    {SDL_SCANCODE_RSHIFT, 0x36, false},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
    {SDL_SCANCODE_LALT, 0x38, false},
    {SDL_SCANCODE_SPACE, 0x39, false},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, true},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, false},
    {SDL_SCANCODE_KP_7, 0x47, false},
    {SDL_SCANCODE_KP_8, 0x48, false},
    {SDL_SCANCODE_KP_9, 0x49, false},
    {SDL_SCANCODE_KP_MINUS, 0x4A, false},
    {SDL_SCANCODE_KP_4, 0x4B, false},
    {SDL_SCANCODE_KP_5, 0x4C, false},
    {SDL_SCANCODE_KP_6, 0x4D, false},
    {SDL_SCANCODE_KP_PLUS, 0x4E, false},
    {SDL_SCANCODE_KP_1, 0x4F, false},
    {SDL_SCANCODE_KP_2, 0x50, false},
    {SDL_SCANCODE_KP_3, 0x51, false},
    {SDL_SCANCODE_KP_0, 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, 0x53, false},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false},
    {SDL_SCANCODE_F11, 0x57, false},
    {SDL_SCANCODE_F12, 0x58, false},
    {SDL_SCANCODE_KP_ENTER, 0x1C, true},
    {SDL_SCANCODE_RCTRL, 0x1D, true},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true},
    {SDL_SCANCODE_PRINTSCREEN, 0x37, true},
    {SDL_SCANCODE_RALT, 0x38, true},
    {SDL_SCANCODE_MODE, 0x38, true},
    {SDL_SCANCODE_PAUSE, 0x45, false},
    {SDL_SCANCODE_HOME, 0x47, true},
    {SDL_SCANCODE_UP, 0x48, true},
    {SDL_SCANCODE_PAGEUP, 0x49, true},
    {SDL_SCANCODE_LEFT, 0x4B, true},
    {SDL_SCANCODE_RIGHT, 0x4D, true},
    {SDL_SCANCODE_END, 0x4F, true},
    {SDL_SCANCODE_DOWN, 0x50, true},
    {SDL_SCANCODE_PAGEDOWN, 0x51, true},
    {SDL_SCANCODE_INSERT, 0x52, true},
    {SDL_SCANCODE_DELETE, 0x53, true},
    {SDL_SCANCODE_LGUI, 0x5B, true},
    {SDL_SCANCODE_RGUI, 0x5C, true},
    {SDL_SCANCODE_APPLICATION, 0x5D, true},
};

// Set-1 codes of the letter keys A to Z, in SDL scancode order.
constexpr std::uint8_t kLetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Keypad digits and the decimal key without Num Lock.
std::uint8_t KeypadNavigationKey(SDL_Keycode sym)
{
    // Zero means the symbol is none of these keys, which lets the caller use the result as its own
    // test and carry on searching.
    switch (sym)
    {
    case SDLK_KP_0:
        return VK_INSERT;
    case SDLK_KP_1:
        return VK_END;
    case SDLK_KP_2:
        return VK_DOWN;
    case SDLK_KP_3:
        return VK_NEXT;
    case SDLK_KP_4:
        return VK_LEFT;
    case SDLK_KP_5:
        return VK_CLEAR;
    case SDLK_KP_6:
        return VK_RIGHT;
    case SDLK_KP_7:
        return VK_HOME;
    case SDLK_KP_8:
        return VK_UP;
    case SDLK_KP_9:
        return VK_PRIOR;
    case SDLK_KP_PERIOD:
        return VK_DELETE;
    default:
        return 0;
    }
}

// The tests run from symbol to position, and the first that fits decides. Zero means that neither
// gave a code.
std::uint8_t VirtualKeyOf(SDL_Keycode sym, SDL_Scancode scancode, std::uint16_t mods)
{
    // SDL names letter keys by their lower-case character, while the virtual keys are the
    // upper-case ASCII codes: 'q' becomes 'Q', 0x51.
    if (sym >= 'a' && sym <= 'z')
        return std::uint8_t('A' + (sym - 'a'));
    // Digit virtual keys equal their ASCII codes, so the symbol passes through unchanged.
    if (sym >= '0' && sym <= '9')
        return std::uint8_t(sym);
    // SDL numbers the keypad digits 1 to 9 and then 0, so this range starts at 1: keypad 3 gives
    // VK_NUMPAD0 + 1 + 2, which is VK_NUMPAD3.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9 && (mods & KMOD_NUM))
        return std::uint8_t(VK_NUMPAD0 + 1 + (sym - SDLK_KP_1));
    if (sym == SDLK_KP_0 && (mods & KMOD_NUM))
        return VK_NUMPAD0;
    // Symbols off the keypad get zero here and go on to the tests below. With Num Lock on, the
    // keypad decimal key skips this step and finds VK_DECIMAL in kSymRows.
    if (!(mods & KMOD_NUM))
        if (const std::uint8_t vk = KeypadNavigationKey(sym))
            return vk;
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return std::uint8_t(VK_F1 + (sym - SDLK_F1));
    // SDL's codes for F13 to F24 do not follow on from F12, so they need a range of their own; the
    // virtual keys do follow on, hence the 12.
    if (sym >= SDLK_F13 && sym <= SDLK_F24)
        return std::uint8_t(VK_F1 + 12 + (sym - SDLK_F13));
    for (const SymRow& row : kSymRows)
        if (row.sym == sym)
            return row.vk;

    // A symbol of another layout: the key's position decides.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return std::uint8_t('A' + (scancode - SDL_SCANCODE_A));
    // This also catches ASCII symbols without a row above: the French key with & at SDL_SCANCODE_1
    // becomes '1', and the one with é at SDL_SCANCODE_2 becomes '2'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return std::uint8_t('1' + (scancode - SDL_SCANCODE_1));
    // SDL places 0 after 9, so the formula above would give ':' for it.
    if (scancode == SDL_SCANCODE_0)
        return '0';
    // Here the sym field is compared with the scancode: a German ü at SDL_SCANCODE_LEFTBRACKET
    // gives VK_OEM_4.
    for (const SymRow& row : kPositionRows)
        if (row.sym == scancode)
            return row.vk;
    return 0;
}
} // namespace

// On false, out is left as the caller passed it; on true, its earlier contents are replaced
// entirely.
bool KeyFromSdl(std::int32_t sym, std::int32_t scancode, std::uint16_t mods, KeyInfo& out)
{
    const auto sc = static_cast<SDL_Scancode>(scancode);
    const std::uint8_t vk = VirtualKeyOf(sym, sc, mods);
    if (vk == 0)
        return false;
    // The reset matters for positions that no branch below matches, which would otherwise keep the
    // caller's old scan code and extended flag.
    out = KeyInfo{};
    out.virtualKey = vk;
    // The ranges rely on SDL's numbering: 1 to 9 and then 0 give 0x02 to 0x0B, F1 to F10 give 0x3B
    // to 0x44, and F13 to F23 give 0x64 to 0x6E. F11, F12 and F24 break the runs and are handled
    // separately.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        out.scanCode = kLetterScanCodes[sc - SDL_SCANCODE_A];
    else if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        out.scanCode = std::uint8_t(0x02 + (sc - SDL_SCANCODE_1));
    else if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
        out.scanCode = std::uint8_t(0x3B + (sc - SDL_SCANCODE_F1));
    else if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F23)
        out.scanCode = std::uint8_t(0x64 + (sc - SDL_SCANCODE_F13));
    else if (sc == SDL_SCANCODE_F24)
        out.scanCode = 0x76;
    else
        for (const ScanRow& row : kScanRows)
            if (row.scancode == sc)
            {
                out.scanCode = row.code;
                out.extended = row.extended;
                break;
            }
    // Success depends on the virtual key alone: SDL_SCANCODE_CLEAR with SDLK_CLEAR gives VK_CLEAR
    // with scan code 0.
    return true;
}
} // namespace win32
