/*
 * Draws and measures text in the manner of GDI, with fontconfig choosing a font file for a face
 * name and FreeType rendering its glyphs into 32-bit bitmaps held in memory. A device context
 * borrows one font and one bitmap; each selection is counted in the object, and a selected object
 * cannot be deleted. Drawing decodes UTF-16, splits it into lines, measures each with the same
 * advances that later move the pen, and blends the glyphs into the selected bitmap. Fontconfig is
 * loaded once, by a thread begun early or by the first call that needs it, and both ways meet in
 * one shared start state.
 */
#include "platform/fonts/Gdi.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/fonts/FontLibraries.h"
#include "platform/win32/HelperThreads.h"
#include "platform/win32/Win32.h"

namespace win32
{
struct GdiObject
{
    // SelectObject treats whatever is not a Font as a Bitmap, so a further kind needs a branch of
    // its own there.
    enum class Kind
    {
        Font,
        Bitmap
    };
    explicit GdiObject(Kind k) : kind(k) {}
    // Virtual because DeleteObject deletes fonts and bitmaps through this base.
    virtual ~GdiObject() = default;
    Kind kind;
    int selections = 0; // contexts it is selected into
};

// Not file-local: the device context, which the header declares, holds them.
struct Font : GdiObject
{
    Font() : GdiObject(Kind::Font) {}
    // The font owns its face; CreateFontW hands it over once the file has opened.
    ~Font() override
    {
        if (face)
            FT_Done_Face(face);
    }
    FT_Face face = nullptr;
    FT_Int32 loadFlags = FT_LOAD_DEFAULT;
    FT_Render_Mode renderMode = FT_RENDER_MODE_NORMAL;
    int ascent = 0;
    int descent = 0;
    int weight = FW_NORMAL;
};

struct Bitmap : GdiObject
{
    Bitmap() : GdiObject(Kind::Bitmap) {}
    int width = 0;
    int height = 0;
    // Rows run top to bottom without padding, each pixel as 0xAARRGGBB. The vector must not be
    // resized, since CreateDIBSection32 gives out a pointer into it.
    std::vector<std::uint32_t> pixels;
};

namespace
{
// One FreeType library serves the whole process. A failed initialisation is remembered as null,
// and callers then report failure without trying again.
FT_Library Library()
{
    static FT_Library library = []
    {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            return static_cast<FT_Library>(nullptr);
        return made;
    }();
    return library;
}

// The files added to this process, in order: fontconfig can only forget all of them at
// once, so withdrawing one adds the others again.
std::vector<std::string>& AddedFiles()
{
    static std::vector<std::string> files;
    return files;
}

// Loading fontconfig's configuration (its files and caches) takes milliseconds and needs
// nothing of the program, so a start-up may begin it on a thread of its own.
struct FontconfigStart
{
    std::mutex mutex;
    win32::HelperTask task;
    // Set once loading has been begun or done, so that FcInit is called from one place only.
    bool started = false;
    // The helper thread writes this without the mutex; it may be read only after the task has been
    // waited for.
    bool loaded = false;

    // Whether fontconfig is loaded, by the thread begun for it or, without one, here.
    bool Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Waits with the mutex held, so the task itself must never take that mutex or both would
        // stand still.
        task.Wait();
        if (!started)
            loaded = FcInit() == FcTrue;
        started = true;
        return loaded;
    }
};

FontconfigStart& Start()
{
    static FontconfigStart start;
    return start;
}

bool FontconfigReady()
{
    // The answer is kept for the life of the process, a failure included, and the exit handler is
    // registered at most once.
    static const bool ready = []
    {
        if (!Start().Take())
            return false;
        // Finished at exit, so that fontconfig's configuration and the fonts added to it
        // are released rather than left behind; not under a toolkit in the process (the
        // editor's dialog windows), whose font maps hold fontconfig's caches to the end.
        std::atexit([] {
            using DisplayFunction = void* (*)();
            // Looked up by name at exit, so nothing here links against the toolkit. A toolkit that
            // is present but has no display open does not hold back FcFini.
            const auto display = reinterpret_cast<DisplayFunction>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
            if (!display || !display())
                FcFini();
        });
        return true;
    }();
    return ready;
}

// The font file and face index fontconfig chooses for a face name.
bool MatchFace(const std::string& family, int weight, bool italic, std::string& file, int& index)
{
    if (!FontconfigReady())
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    // Without a family the pattern leaves the choice to fontconfig's defaults.
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig has a weight scale of its own: 400 here becomes 80 there, and 700 becomes 200.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight == FW_DONTCARE ? FW_NORMAL : weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: the first applies the configuration's rules,
    // the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // This yields the nearest font rather than an exact one, so an unknown face name normally
    // still gives a usable file.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* path = nullptr;
    bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (found)
    {
        // The path belongs to the match, so it is copied before the match is destroyed.
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
    }
    FcPatternDestroy(match);
    return found;
}

// Decodes UTF-16, pairing surrogates; a lone surrogate stands as itself.
std::u32string CodePoints(std::u16string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
        {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out.push_back(0x10000u + ((static_cast<char32_t>(c) - 0xD800u) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        }
        else
            out.push_back(c);
    }
    return out;
}

// The result has at least one line, and a break at the end adds an empty one. "a\r\nb" gives two
// lines, or the one line "ab" when singleLine drops the break characters.
std::vector<std::u32string> SplitLines(const std::u32string& text, bool singleLine)
{
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n')
        {
            if (singleLine)
                continue;
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        lines.back().push_back(c);
    }
    return lines;
}

// Loads into the face's single glyph slot, replacing the glyph before it, so a caller must finish
// with one character before loading the next. A character the font lacks maps to index 0, the
// font's missing-glyph shape.
bool LoadGlyph(const Font& font, char32_t c)
{
    return FT_Load_Glyph(font.face, FT_Get_Char_Index(font.face, c), font.loadFlags) == 0;
}

// Whole-pixel advance of one character (0 when the font has no glyph to load).
int Advance(const Font& font, char32_t c)
{
    if (!LoadGlyph(font, c))
        return 0;
    // Advances are in 64ths of a pixel, and adding 32 rounds to the nearest: 480 (7.5 pixels)
    // becomes 512 >> 6 = 8.
    return static_cast<int>((font.face->glyph->advance.x + 32) >> 6);
}

// Sums the rounded advances without kerning, exactly as DrawLine moves its pen, so that alignment
// and background fit the drawn text.
int LineWidth(const Font& font, const std::u32string& line)
{
    int width = 0;
    for (char32_t c : line)
        width += Advance(font, c);
    return width;
}

// Right and bottom are excluded. The rectangle must lie within the bitmap, because it is the only
// bound on the pixel writes.
struct Clip
{
    int left, top, right, bottom;
};

std::uint32_t Blend(std::uint32_t destination, COLORREF color, unsigned coverage)
{
    // A COLORREF holds red in its low byte, whereas a pixel holds blue there.
    const unsigned r = color & 0xFFu;
    const unsigned g = (color >> 8) & 0xFFu;
    const unsigned b = (color >> 16) & 0xFFu;
    auto mix = [coverage](unsigned from, unsigned to) { return from + ((to - from) * coverage + 127) / 255; };
    const unsigned dr = (destination >> 16) & 0xFFu;
    const unsigned dg = (destination >> 8) & 0xFFu;
    const unsigned db = destination & 0xFFu;
    const unsigned da = destination >> 24;
    const unsigned a = std::max(da, coverage);
    // Full coverage replaces the pixel: the colour 0x000000FF, pure red, is stored as 0xFFFF0000.
    if (coverage >= 255)
        return (0xFFu << 24) | (r << 16) | (g << 8) | b;
    return (a << 24) | (mix(dr, r) << 16) | (mix(dg, g) << 8) | mix(db, b);
}

void DrawLine(const Font& font, Bitmap& target, const std::u32string& line, int x, int top, COLORREF color,
              const Clip& clip)
{
    const int baseline = top + font.ascent;
    for (char32_t c : line)
    {
        if (!LoadGlyph(font, c))
            continue;
        FT_GlyphSlot slot = font.face->glyph;
        const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
        // A glyph that fails to render is left out, but the pen still moves by its advance.
        if (FT_Render_Glyph(slot, font.renderMode) == 0)
        {
            const FT_Bitmap& glyph = slot->bitmap;
            const int left = x + slot->bitmap_left;
            // bitmap_top counts upwards from the baseline: with the baseline at 20 and a
            // bitmap_top of 12, the first row lands on y = 8.
            const int glyphTop = baseline - slot->bitmap_top;
            for (unsigned row = 0; row < glyph.rows; ++row)
            {
                const int y = glyphTop + static_cast<int>(row);
                if (y < clip.top || y >= clip.bottom)
                    continue;
                // The pitch is signed and may exceed the bytes a row needs, so rows are stepped by
                // it and not by the width.
                const unsigned char* source = glyph.buffer + static_cast<std::ptrdiff_t>(row) * glyph.pitch;
                for (unsigned column = 0; column < glyph.width; ++column)
                {
                    const int px = left + static_cast<int>(column);
                    if (px < clip.left || px >= clip.right)
                        continue;
                    unsigned coverage = 0;
                    // Monochrome glyphs pack eight pixels to a byte, leftmost in the highest bit:
                    // column 10 is byte 1, mask 0x20. Otherwise each byte is a coverage from 0 to
                    // 255.
                    if (glyph.pixel_mode == FT_PIXEL_MODE_MONO)
                        coverage = (source[column >> 3] & (0x80u >> (column & 7))) ? 255u : 0u;
                    else
                        coverage = source[column];
                    if (coverage == 0)
                        continue;
                    std::uint32_t& pixel =
                        target.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                      static_cast<std::size_t>(px)];
                    pixel = Blend(pixel, color, coverage);
                }
            }
        }
        x += advance;
    }
}
} // namespace

// Owns neither object; the pointers stay valid because DeleteObject refuses what is still
// selected. Both begin null, so text needs a font selected first, and drawing a bitmap as well.
struct DeviceContext
{
    Font* font = nullptr;
    Bitmap* bitmap = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
};

HFONT CreateFontW(int height, int, int, int, int weight, std::uint32_t italic, std::uint32_t, std::uint32_t,
                  std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t quality, std::uint32_t,
                  std::u16string_view faceName)
{
    FT_Library library = Library();
    std::string file;
    int index = 0;
    if (!library || !MatchFace(WideToUtf8(faceName), weight, italic != 0, file, index))
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) != 0)
        return nullptr;
    auto* font = new Font();
    font->face = face;
    // Keeps the weight asked for, which GetTextMetrics reports even if the matched file has
    // another.
    font->weight = weight == FW_DONTCARE ? FW_NORMAL : weight;
    if (quality == NONANTIALIASED_QUALITY)
    {
        // Both settings are needed: one fits the outlines to whole pixels, the other renders them
        // as single bits.
        font->loadFlags = FT_LOAD_TARGET_MONO;
        font->renderMode = FT_RENDER_MODE_MONO;
    }

    // GDI's cell is the Windows ascent plus descent of the font.
    int unitsAscent = face->ascender;
    // FreeType gives the descender as negative below the baseline.
    int unitsDescent = -face->descender;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->usWinAscent + os2->usWinDescent > 0)
    {
        unitsAscent = os2->usWinAscent;
        unitsDescent = os2->usWinDescent;
    }
    const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048.0;
    const double cellUnits = std::max(1, unitsAscent + unitsDescent);
    // A positive height is the whole cell, zero means a cell of 16, and a negative height is the
    // em size, marked by cell = 0. With 1900 + 500 units in a 2048-unit em, height 24 gives an em
    // of 24 * 2048 / 2400 = 20.48 pixels, ascent 19 and descent 5.
    const int cell = height > 0 ? height : (height == 0 ? 16 : 0);
    const double em = cell > 0 ? cell * unitsPerEm / cellUnits : -static_cast<double>(height);
    // At 72 dots per inch a point is a pixel, so the em goes in as 64ths of a pixel; 20.48 becomes
    // 1311.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(em * 64.0)), 72, 72);
    const double scale = em / unitsPerEm;
    font->ascent = static_cast<int>(std::lround(unitsAscent * scale));
    // Taking the descent as the remainder makes both add up to exactly the requested cell,
    // whatever the rounding.
    font->descent = cell > 0 ? cell - font->ascent : static_cast<int>(std::lround(unitsDescent * scale));
    return font;
}

// The pixels start as zero, fully transparent black. The pointer put in bits lives until the
// bitmap is deleted; on failure bits is left untouched.
HBITMAP CreateDIBSection32(int width, int height, std::uint32_t** bits)
{
    if (width < 1 || height < 1)
        return nullptr;
    auto* bitmap = new Bitmap();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    if (bits)
        *bits = bitmap->pixels.data();
    return bitmap;
}

bool DeleteObject(HGDIOBJ object)
{
    if (!object || object->selections > 0)
        return false;
    delete object;
    return true;
}

HDC CreateCompatibleDC(HDC)
{
    return new DeviceContext();
}

// Gives back the context's selections, after which the font and bitmap can be deleted; it does not
// delete them itself.
bool DeleteDC(HDC dc)
{
    if (!dc)
        return false;
    if (dc->font)
        --dc->font->selections;
    if (dc->bitmap)
        --dc->bitmap->selections;
    delete dc;
    return true;
}

// Returns the object replaced, which is null for the first of its kind. Null cannot be selected,
// so the last font or bitmap stays counted until another replaces it or the context is deleted.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    if (!dc || !object)
        return nullptr;
    GdiObject* previous = nullptr;
    if (object->kind == GdiObject::Kind::Font)
    {
        previous = dc->font;
        dc->font = static_cast<Font*>(object);
    }
    else
    {
        previous = dc->bitmap;
        dc->bitmap = static_cast<Bitmap*>(object);
    }
    // Selecting the object already selected raises and lowers the same count, leaving it
    // unchanged.
    ++object->selections;
    if (previous)
        --previous->selections;
    return previous;
}

int SetBkMode(HDC dc, int mode)
{
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = dc->backgroundMode;
    dc->backgroundMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    // Cannot be mistaken for a previous colour, since stored colours have their top byte cleared.
    if (!dc)
        return 0xFFFFFFFFu;
    const COLORREF previous = dc->textColor;
    dc->textColor = color & 0x00FFFFFFu;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    if (!dc)
        return 0xFFFFFFFFu;
    const COLORREF previous = dc->backgroundColor;
    dc->backgroundColor = color & 0x00FFFFFFu;
    return previous;
}

bool GetTextMetrics(HDC dc, TEXTMETRIC& metrics)
{
    if (!dc || !dc->font)
        return false;
    const Font& font = *dc->font;
    metrics.tmAscent = font.ascent;
    metrics.tmDescent = font.descent;
    metrics.tmHeight = font.ascent + font.descent;
    // The advance of a lower-case x stands for the average width.
    metrics.tmAveCharWidth = Advance(font, U'x');
    metrics.tmWeight = font.weight;
    return true;
}

int DrawTextW(HDC dc, std::u16string_view text, RECT* rect, std::uint32_t format)
{
    if (!dc || !dc->font || !rect)
        return 0;
    const Font& font = *dc->font;
    if (text.empty())
    {
        if (format & DT_CALCRECT)
        {
            rect->right = rect->left;
            rect->bottom = rect->top;
        }
        return 0;
    }
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const std::vector<std::u32string> lines = SplitLines(CodePoints(text), singleLine);
    const int lineHeight = font.ascent + font.descent;
    const int height = lineHeight * static_cast<int>(lines.size());

    // Measuring needs no bitmap and moves only the right and bottom edges.
    if (format & DT_CALCRECT)
    {
        int width = 0;
        for (const std::u32string& line : lines)
            width = std::max(width, LineWidth(font, line));
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    if (!dc->bitmap)
        return 0;
    Bitmap& target = *dc->bitmap;
    // Even with DT_NOCLIP the bitmap's own edges still bound the drawing.
    Clip clip{0, 0, target.width, target.height};
    if (!(format & DT_NOCLIP))
        clip = Clip{std::max(0, rect->left), std::max(0, rect->top), std::min(target.width, rect->right),
                    std::min(target.height, rect->bottom)};

    // Vertical alignment applies to single-line text only: a 24-pixel line in a rectangle from 0
    // to 40 starts at 8 when centred.
    int top = rect->top;
    if (singleLine && (format & DT_VCENTER))
        top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        top = rect->bottom - lineHeight;
    for (const std::u32string& line : lines)
    {
        const int width = LineWidth(font, line);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - width;
        // The background covers just the line's own width and must be painted before the glyphs
        // are blended over it.
        if (dc->backgroundMode == OPAQUE)
        {
            const COLORREF bk = dc->backgroundColor;
            // Swaps red and blue and makes the pixel opaque: 0x00112233 becomes 0xFF332211.
            const std::uint32_t fill =
                0xFF000000u | ((bk & 0xFFu) << 16) | (bk & 0xFF00u) | ((bk >> 16) & 0xFFu);
            for (int y = std::max(top, clip.top); y < std::min(top + lineHeight, clip.bottom); ++y)
                for (int px = std::max(x, clip.left); px < std::min(x + width, clip.right); ++px)
                    target.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                  static_cast<std::size_t>(px)] = fill;
        }
        DrawLine(font, target, line, x, top, dc->textColor, clip);
        top += lineHeight;
    }
    return height;
}

// Optional and harmless to repeat: it does nothing once loading has begun here or been done by
// Take.
void StartFontLibrary()
{
    FontconfigStart& start = Start();
    std::lock_guard<std::mutex> lock(start.mutex);
    if (start.started)
        return;
    start.started = true;
    start.task.Start(
        [&start] { start.loaded = FcInit() == FcTrue; });
}

bool LoadFontLibraries(std::string& why)
{
    return g_fontLibraries.Load(why);
}

int AddFontResourceW(std::u16string_view path)
{
    FT_Library library = Library();
    if (!library || !FontconfigReady())
        return 0;
    const std::string file = ToFileSystemPath(path);
    FT_Face face = nullptr;
    // A negative index makes FreeType check the file and report its face count without loading a
    // particular face.
    if (FT_New_Face(library, file.c_str(), -1, &face) != 0)
        return 0;
    const int count = static_cast<int>(face->num_faces);
    FT_Done_Face(face);
    if (count <= 0 ||
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file.c_str())) != FcTrue)
        return 0;
    // Recorded only once fontconfig has accepted the file, since RemoveFontResourceW rebuilds
    // fontconfig's set from this list.
    AddedFiles().push_back(file);
    return count;
}

// Withdraws one addition, so a file added twice stays available until its second removal. Fonts
// already created keep their own open face.
bool RemoveFontResourceW(std::u16string_view path)
{
    const std::string file = ToFileSystemPath(path);
    std::vector<std::string>& files = AddedFiles();
    auto found = std::find(files.begin(), files.end(), file);
    if (found == files.end())
        return false;
    files.erase(found);
    FcConfigAppFontClear(nullptr);
    for (const std::string& other : files)
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(other.c_str()));
    return true;
}
} // namespace win32
