#pragma once
// FreeType and fontconfig, opened by the program rather than by the loader: the two and the
// libraries they pull in take the loader milliseconds before the program's first line, which
// the thread that loads the font configuration spends instead. Every call of the font layer
// goes through the table below; the first, on whichever thread, opens the libraries, and the
// others wait for it. A new entry point goes into the list: the libraries are not linked, so
// one missing from it fails the link. Include this header in place of their own.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/win32/LateLibrary.h"

// clang-format off
#define SKYROUTE_FONT_ENTRY_POINTS(X) \
    X(FT_Done_Face) X(FT_Get_Char_Index) X(FT_Get_Sfnt_Table) X(FT_Init_FreeType) X(FT_Load_Glyph) \
    X(FT_New_Face) X(FT_Render_Glyph) X(FT_Set_Char_Size) X(FcConfigAppFontAddFile) X(FcConfigAppFontClear) \
    X(FcConfigSubstitute) X(FcDefaultSubstitute) X(FcFini) X(FcFontMatch) X(FcInit) X(FcPatternAddBool) \
    X(FcPatternAddInteger) X(FcPatternAddString) X(FcPatternCreate) X(FcPatternDestroy) \
    X(FcPatternGetInteger) X(FcPatternGetString) X(FcWeightFromOpenType)
// clang-format on

namespace win32
{
struct FontEntryPoints
{
#define SKYROUTE_FONT_ENTRY_MEMBER(name) decltype(&::name) name##_ = nullptr;
    SKYROUTE_FONT_ENTRY_POINTS(SKYROUTE_FONT_ENTRY_MEMBER)
#undef SKYROUTE_FONT_ENTRY_MEMBER
};

// True once both libraries are open and their entry points found; false with the reason in
// why where one is missing.
bool LoadFontLibraries(std::string& why);

namespace detail
{
extern LateTable g_fontTable;
extern FontEntryPoints g_fontEntryPoints;
} // namespace detail

inline const FontEntryPoints& FontLibraries()
{
    detail::g_fontTable.Ensure();
    return detail::g_fontEntryPoints;
}
} // namespace win32

#define FT_Done_Face win32::FontLibraries().FT_Done_Face_
#define FT_Get_Char_Index win32::FontLibraries().FT_Get_Char_Index_
#define FT_Get_Sfnt_Table win32::FontLibraries().FT_Get_Sfnt_Table_
#define FT_Init_FreeType win32::FontLibraries().FT_Init_FreeType_
#define FT_Load_Glyph win32::FontLibraries().FT_Load_Glyph_
#define FT_New_Face win32::FontLibraries().FT_New_Face_
#define FT_Render_Glyph win32::FontLibraries().FT_Render_Glyph_
#define FT_Set_Char_Size win32::FontLibraries().FT_Set_Char_Size_
#define FcConfigAppFontAddFile win32::FontLibraries().FcConfigAppFontAddFile_
#define FcConfigAppFontClear win32::FontLibraries().FcConfigAppFontClear_
#define FcConfigSubstitute win32::FontLibraries().FcConfigSubstitute_
#define FcDefaultSubstitute win32::FontLibraries().FcDefaultSubstitute_
#define FcFini win32::FontLibraries().FcFini_
#define FcFontMatch win32::FontLibraries().FcFontMatch_
#define FcInit win32::FontLibraries().FcInit_
#define FcPatternAddBool win32::FontLibraries().FcPatternAddBool_
#define FcPatternAddInteger win32::FontLibraries().FcPatternAddInteger_
#define FcPatternAddString win32::FontLibraries().FcPatternAddString_
#define FcPatternCreate win32::FontLibraries().FcPatternCreate_
#define FcPatternDestroy win32::FontLibraries().FcPatternDestroy_
#define FcPatternGetInteger win32::FontLibraries().FcPatternGetInteger_
#define FcPatternGetString win32::FontLibraries().FcPatternGetString_
#define FcWeightFromOpenType win32::FontLibraries().FcWeightFromOpenType_
