#pragma once
// Our own layer in place of the GDI text services the system uses: fonts chosen by face
// name and height, memory device contexts with a 32-bit bitmap selected into them, text
// measured and drawn there, and font files made available to the process.
//
// A face name ("Arial", "Verdana", ...) is matched by fontconfig to an installed font,
// so a missing face gets fontconfig's nearest substitute. Glyphs come from FreeType.
// Heights follow GDI: a positive height is the cell height (ascent plus descent), a
// negative one the character (em) height, 0 a default of 16 pixels cell height. Advances
// are whole pixels, without kerning, as GDI draws. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win32/Window32.h"

namespace win32
{
struct GdiObject;
struct DeviceContext;
using HGDIOBJ = GdiObject*;
using HFONT = GdiObject*;
using HBITMAP = GdiObject*;
using HDC = DeviceContext*;
// 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

enum : std::uint32_t
{
    DEFAULT_CHARSET = 1,
    OUT_DEFAULT_PRECIS = 0,
    CLIP_DEFAULT_PRECIS = 0,
    DEFAULT_QUALITY = 0,
    NONANTIALIASED_QUALITY = 3,
    ANTIALIASED_QUALITY = 4,
    DEFAULT_PITCH = 0,
    FF_DONTCARE = 0,
};

enum : int
{
    TRANSPARENT = 1,
    OPAQUE = 2,
};

// DrawTextW format flags.
enum : std::uint32_t
{
    DT_TOP = 0x0000,
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_SINGLELINE = 0x0020,
    DT_NOCLIP = 0x0100,
    DT_CALCRECT = 0x0400,
};

struct TEXTMETRIC
{
    std::int32_t tmHeight = 0;
    std::int32_t tmAscent = 0;
    std::int32_t tmDescent = 0;
    std::int32_t tmAveCharWidth = 0;
    std::int32_t tmWeight = 0;
};

// Null when no font file can be loaded for the face. Non-antialiased quality draws
// one-bit glyphs; every other quality draws them antialiased. Italic and weight steer
// the match; underline, strike-out, width, escapement, orientation, character set,
// precisions and pitch are kept by GDI's callers only for their record and are ignored.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, std::uint32_t italic,
                  std::uint32_t underline, std::uint32_t strikeOut, std::uint32_t charSet,
                  std::uint32_t outPrecision, std::uint32_t clipPrecision, std::uint32_t quality,
                  std::uint32_t pitchAndFamily, std::u16string_view faceName);
// A 32-bit top-down bitmap, every pixel 0 (transparent black); bits receives its pixels,
// 0xAARRGGBB, width per row. Null for a size below 1.
HBITMAP CreateDIBSection32(int width, int height, std::uint32_t** bits);
// Fonts and bitmaps; false for null. An object still selected into a context must not be
// deleted (as in GDI, the call then fails).
bool DeleteObject(HGDIOBJ object);

// A memory context (the argument is ignored; there is one screen). It starts with no
// font or bitmap, black text, a white background and the opaque background mode.
HDC CreateCompatibleDC(HDC reference);
bool DeleteDC(HDC dc);
// Selects a font or a bitmap; returns the object of that kind it replaces (null at first).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
int SetBkMode(HDC dc, int mode);               // returns the previous mode, 0 on failure
COLORREF SetTextColor(HDC dc, COLORREF color); // returns the previous colour
COLORREF SetBkColor(HDC dc, COLORREF color);
bool GetTextMetrics(HDC dc, TEXTMETRIC& metrics);

// Lines break at "\r\n", "\n" and "\r" unless DT_SINGLELINE. With DT_CALCRECT nothing is
// drawn: right and bottom of rect become left plus the widest line and top plus the
// lines' height. Otherwise each line is drawn into the selected bitmap, aligned in rect
// (vertical alignment with DT_SINGLELINE only) and clipped to it unless DT_NOCLIP, and
// always to the bitmap. Returns the height of the text; 0 without a font, for an empty
// text, or on failure.
int DrawTextW(HDC dc, std::u16string_view text, RECT* rect, std::uint32_t format);

// Begins loading the system's font configuration on a thread of its own, so that the first
// font call finds it ready; every font call works without it.
void StartFontLibrary();
// Opens FreeType and fontconfig where no font call has yet; false with the reason when either
// cannot be opened.
bool LoadFontLibraries(std::string& why);
// Makes the fonts of a font file (system path) available by their family names to this
// process; returns how many it added, 0 when the file holds none.
int AddFontResourceW(std::u16string_view path);
// Withdraws a file added before; false when it was not added.
bool RemoveFontResourceW(std::u16string_view path);
} // namespace win32
