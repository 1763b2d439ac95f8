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

// The table, filled by its first use.
extern LateEntries<FontEntryPoints> g_fontLibraries;
} // namespace win32

#define FT_Done_Face win32::g_fontLibraries.Get().FT_Done_Face_
#define FT_Get_Char_Index win32::g_fontLibraries.Get().FT_Get_Char_Index_
#define FT_Get_Sfnt_Table win32::g_fontLibraries.Get().FT_Get_Sfnt_Table_
#define FT_Init_FreeType win32::g_fontLibraries.Get().FT_Init_FreeType_
#define FT_Load_Glyph win32::g_fontLibraries.Get().FT_Load_Glyph_
#define FT_New_Face win32::g_fontLibraries.Get().FT_New_Face_
#define FT_Render_Glyph win32::g_fontLibraries.Get().FT_Render_Glyph_
#define FT_Set_Char_Size win32::g_fontLibraries.Get().FT_Set_Char_Size_
#define FcConfigAppFontAddFile win32::g_fontLibraries.Get().FcConfigAppFontAddFile_
#define FcConfigAppFontClear win32::g_fontLibraries.Get().FcConfigAppFontClear_
#define FcConfigSubstitute win32::g_fontLibraries.Get().FcConfigSubstitute_
#define FcDefaultSubstitute win32::g_fontLibraries.Get().FcDefaultSubstitute_
#define FcFini win32::g_fontLibraries.Get().FcFini_
#define FcFontMatch win32::g_fontLibraries.Get().FcFontMatch_
#define FcInit win32::g_fontLibraries.Get().FcInit_
#define FcPatternAddBool win32::g_fontLibraries.Get().FcPatternAddBool_
#define FcPatternAddInteger win32::g_fontLibraries.Get().FcPatternAddInteger_
#define FcPatternAddString win32::g_fontLibraries.Get().FcPatternAddString_
#define FcPatternCreate win32::g_fontLibraries.Get().FcPatternCreate_
#define FcPatternDestroy win32::g_fontLibraries.Get().FcPatternDestroy_
#define FcPatternGetInteger win32::g_fontLibraries.Get().FcPatternGetInteger_
#define FcPatternGetString win32::g_fontLibraries.Get().FcPatternGetString_
#define FcWeightFromOpenType win32::g_fontLibraries.Get().FcWeightFromOpenType_
