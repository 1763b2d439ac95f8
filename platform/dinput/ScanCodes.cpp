/*
 * Translates between SDL scancodes and DirectInput scan codes (DIK) with two lookup tables built
 * at compile time. kDikOfSdl is put together from kLetters, the runs of digits and function keys,
 * and kRows; kSdlOfDik is derived from that finished table, so a key added to kRows reaches both
 * directions. In either direction 0 means that there is no counterpart. Several SDL keys may share
 * one scan code, so a trip there and back can end on a different SDL key.
 */
#include "platform/dinput/ScanCodes.h"

#include <SDL.h>

#include <array>
#include <iterator>

namespace dinput
{
namespace
{
struct Row
{
    SDL_Scancode sdl;
    std::uint8_t dik;
};

// Keys by position. Letters and digits follow below; the rest is listed.
constexpr Row kRows[] = {
    {SDL_SCANCODE_RETURN, DIK_RETURN},
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, DIK_BACK},
    {SDL_SCANCODE_TAB, DIK_TAB},
    {SDL_SCANCODE_SPACE, DIK_SPACE},
    {SDL_SCANCODE_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_EQUALS},
    {SDL_SCANCODE_LEFTBRACKET, DIK_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_RBRACKET},
    {SDL_SCANCODE_BACKSLASH, DIK_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, DIK_BACKSLASH},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, DIK_GRAVE},
    {SDL_SCANCODE_COMMA, DIK_COMMA},
    {SDL_SCANCODE_PERIOD, DIK_PERIOD},
    {SDL_SCANCODE_SLASH, DIK_SLASH},
    {SDL_SCANCODE_CAPSLOCK, DIK_CAPITAL},
    {SDL_SCANCODE_F11, DIK_F11},
    {SDL_SCANCODE_F12, DIK_F12},
    {SDL_SCANCODE_PRINTSCREEN, DIK_SYSRQ},
    {SDL_SCANCODE_SCROLLLOCK, DIK_SCROLL},
    {SDL_SCANCODE_PAUSE, DIK_PAUSE},
    {SDL_SCANCODE_INSERT, DIK_INSERT},
    {SDL_SCANCODE_HOME, DIK_HOME},
    {SDL_SCANCODE_PAGEUP, DIK_PRIOR},
    {SDL_SCANCODE_DELETE, DIK_DELETE},
    {SDL_SCANCODE_END, DIK_END},
    {SDL_SCANCODE_PAGEDOWN, DIK_NEXT},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT},
    {SDL_SCANCODE_LEFT, DIK_LEFT},
    {SDL_SCANCODE_DOWN, DIK_DOWN},
    {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, DIK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, DIK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, DIK_ADD},
    {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
    {SDL_SCANCODE_KP_1, DIK_NUMPAD1},
    {SDL_SCANCODE_KP_2, DIK_NUMPAD2},
    {SDL_SCANCODE_KP_3, DIK_NUMPAD3},
    {SDL_SCANCODE_KP_4, DIK_NUMPAD4},
    {SDL_SCANCODE_KP_5, DIK_NUMPAD5},
    {SDL_SCANCODE_KP_6, DIK_NUMPAD6},
    {SDL_SCANCODE_KP_7, DIK_NUMPAD7},
    {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
    {SDL_SCANCODE_KP_9, DIK_NUMPAD9},
    {SDL_SCANCODE_KP_0, DIK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
    {SDL_SCANCODE_APPLICATION, DIK_APPS},
    {SDL_SCANCODE_POWER, DIK_POWER},
    {SDL_SCANCODE_KP_EQUALS, DIK_NUMPADEQUALS},
    {SDL_SCANCODE_F13, DIK_F13},
    {SDL_SCANCODE_F14, DIK_F14},
    {SDL_SCANCODE_F15, DIK_F15},
    {SDL_SCANCODE_MUTE, DIK_MUTE},
    {SDL_SCANCODE_VOLUMEUP, DIK_VOLUMEUP},
    {SDL_SCANCODE_VOLUMEDOWN, DIK_VOLUMEDOWN},
    {SDL_SCANCODE_KP_COMMA, DIK_NUMPADCOMMA},
    {SDL_SCANCODE_INTERNATIONAL1, DIK_ABNT_C1},
    {SDL_SCANCODE_INTERNATIONAL2, DIK_KANA},
    {SDL_SCANCODE_INTERNATIONAL3, DIK_YEN},
    {SDL_SCANCODE_INTERNATIONAL4, DIK_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, DIK_NOCONVERT},
    {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_LALT, DIK_LMENU},
    {SDL_SCANCODE_LGUI, DIK_LWIN},
    {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
    {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
    {SDL_SCANCODE_RALT, DIK_RMENU},
    {SDL_SCANCODE_RGUI, DIK_RWIN},
    {SDL_SCANCODE_AUDIONEXT, DIK_NEXTTRACK},
    {SDL_SCANCODE_AUDIOPREV, DIK_PREVTRACK},
    {SDL_SCANCODE_AUDIOSTOP, DIK_MEDIASTOP},
    {SDL_SCANCODE_AUDIOPLAY, DIK_PLAYPAUSE},
    {SDL_SCANCODE_AUDIOMUTE, DIK_MUTE},
    {SDL_SCANCODE_MEDIASELECT, DIK_MEDIASELECT},
    {SDL_SCANCODE_MAIL, DIK_MAIL},
    {SDL_SCANCODE_CALCULATOR, DIK_CALCULATOR},
    {SDL_SCANCODE_COMPUTER, DIK_MYCOMPUTER},
    {SDL_SCANCODE_AC_SEARCH, DIK_WEBSEARCH},
    {SDL_SCANCODE_AC_HOME, DIK_WEBHOME},
    {SDL_SCANCODE_AC_BACK, DIK_WEBBACK},
    {SDL_SCANCODE_AC_FORWARD, DIK_WEBFORWARD},
    {SDL_SCANCODE_AC_STOP, DIK_WEBSTOP},
    {SDL_SCANCODE_AC_REFRESH, DIK_WEBREFRESH},
    {SDL_SCANCODE_AC_BOOKMARKS, DIK_WEBFAVORITES},
    {SDL_SCANCODE_SLEEP, DIK_SLEEP},
};

// Set-1 codes of the letter keys A to Z, in SDL's order.
constexpr std::uint8_t kLetters[26] = {DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I,
                                       DIK_J, DIK_K, DIK_L, DIK_M, DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R,
                                       DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z};

// Both directions as tables, made once at compile time.
constexpr auto kDikOfSdl = []
{
    // Starts zero-filled, so an SDL position that nothing below sets reads as 0, no key.
    std::array<std::uint8_t, SDL_NUM_SCANCODES> table{};
    // Letters need a list because set-1 codes follow the rows of the keyboard, not the alphabet: A
    // is 0x1E and B is 0x30.
    for (int i = 0; i < 26; ++i)
        table[SDL_SCANCODE_A + i] = kLetters[i];
    // SDL puts 0 after 9 and so do the set-1 codes, so one run covers all ten digits: DIK_1 (0x02)
    // + 9 is 0x0B, DIK_0.
    for (int i = 0; i <= SDL_SCANCODE_0 - SDL_SCANCODE_1; ++i)
        table[SDL_SCANCODE_1 + i] = std::uint8_t(DIK_1 + i);
    // The run stops at F10 (0x44) because F11 and F12 lie apart at 0x57 and 0x58; they stand in
    // kRows.
    for (int i = 0; i <= SDL_SCANCODE_F10 - SDL_SCANCODE_F1; ++i)
        table[SDL_SCANCODE_F1 + i] = std::uint8_t(DIK_F1 + i);
    // The first row listed for a key position wins.
    for (auto row = std::rbegin(kRows); row != std::rend(kRows); ++row)
        table[row->sdl] = row->dik;
    return table;
}();

// Where several key positions give one scan code, the lowest SDL_Scancode stands for it.
constexpr auto kSdlOfDik = []
{
    // Wider than a byte because SDL scancodes go up to 511. Entries left at 0 equal
    // SDL_SCANCODE_UNKNOWN.
    std::array<std::int16_t, 256> table{};
    // Walking down makes the lowest code the last one written: DIK_BACKSLASH is set from
    // SDL_SCANCODE_NONUSHASH (50), then from SDL_SCANCODE_BACKSLASH (49), and 49 remains. The test
    // for 0 keeps keys without a scan code from claiming entry 0.
    for (std::int32_t code = SDL_NUM_SCANCODES - 1; code >= SDL_SCANCODE_A; --code)
        if (kDikOfSdl[code] != 0)
            table[kDikOfSdl[code]] = std::int16_t(code);
    return table;
}();
} // namespace

std::uint8_t DikFromSdlScancode(std::int32_t sdlScancode)
{
    // The argument is signed and can lie outside the table, so both ends are checked before it
    // serves as an index. The answer is then the same 0 as for an unlisted key.
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES)
        return 0;
    return kDikOfSdl[sdlScancode];
}

// Needs no range check: a uint8_t ends at 255 and the table has 256 entries.
std::int32_t SdlScancodeFromDik(std::uint8_t dik)
{
    return kSdlOfDik[dik];
}
} // namespace dinput
