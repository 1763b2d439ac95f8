#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/fonts/Gdi.h"
#include "platform/win32/Win32.h"
#include "support/TestFonts.h"
#include "support/TestSupport.h"

using namespace win32;

namespace
{
HFONT Font(std::u16string_view face, int height, int quality = NONANTIALIASED_QUALITY)
{
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, static_cast<std::uint32_t>(quality), DEFAULT_PITCH | FF_DONTCARE,
                       face);
}

// A context with font selected; measured and drawn text share it.
class Context
{
public:
    explicit Context(HFONT font) : m_font(font)
    {
        m_dc = CreateCompatibleDC(nullptr);
        if (m_font)
            SelectObject(m_dc, m_font);
    }
    ~Context()
    {
        DeleteDC(m_dc);
        if (m_font)
            DeleteObject(m_font);
    }
    RECT Measure(std::u16string_view text)
    {
        RECT rect{};
        DrawTextW(m_dc, text, &rect, DT_CALCRECT | DT_NOCLIP);
        return rect;
    }
    int Width(std::u16string_view text) { return Measure(text).right; }

    HDC m_dc;
    HFONT m_font;
};

// The font's cell is the requested height; a character is the advance of this size.
constexpr int kCell = 20;
constexpr int kMonoAdvance = 10;
} // namespace

TEST(Gdi, FixedMetricTextMeasuresExactly)
{
    Context mono(Font(u"DejaVu Sans Mono", kCell));
    ASSERT_NE(mono.m_font, nullptr);
    TEXTMETRIC metrics;
    ASSERT_TRUE(GetTextMetrics(mono.m_dc, metrics));
    EXPECT_EQ(metrics.tmHeight, kCell);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, kCell);

    const struct
    {
        std::u16string text;
        int width;
        int height;
    } cases[] = {
        {u"M", kMonoAdvance, kCell},
        {u"iiii", 4 * kMonoAdvance, kCell},
        {u"Skyroute 747", 12 * kMonoAdvance, kCell},
        {u"ab\ncdef", 4 * kMonoAdvance, 2 * kCell},
        {u"abc\r\nde\rf", 3 * kMonoAdvance, 3 * kCell},
        {u"\u00e9\u00df", 2 * kMonoAdvance, kCell}, // beyond ASCII
        {u"", 0, 0},
    };
    for (const auto& c : cases)
    {
        RECT rect{5, 7, 0, 0};
        const int height = DrawTextW(mono.m_dc, c.text, &rect, DT_CALCRECT);
        EXPECT_EQ(rect.right - rect.left, c.width) << static_cast<int>(c.text.size());
        EXPECT_EQ(rect.bottom - rect.top, c.height) << static_cast<int>(c.text.size());
        EXPECT_EQ(height, c.height);
    }
    // One line, whatever line ends it holds.
    RECT single{};
    DrawTextW(mono.m_dc, u"ab\ncd", &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(single.right, 4 * kMonoAdvance);
    EXPECT_EQ(single.bottom, kCell);

    // A negative height is the em size: smaller cell than the same positive height.
    Context em(Font(u"DejaVu Sans Mono", -kCell));
    ASSERT_TRUE(GetTextMetrics(em.m_dc, metrics));
    EXPECT_GT(metrics.tmHeight, kCell);
}

TEST(Gdi, FaceNamesFindInstalledFonts)
{
    // Arial is served by its metric twin, and an unknown face by some font all the same.
    Context arial(Font(u"Arial", 16));
    Context liberation(Font(u"Liberation Sans", 16));
    Context unknown(Font(u"No Such Face At All", 16));
    ASSERT_NE(arial.m_font, nullptr);
    ASSERT_NE(unknown.m_font, nullptr);
    EXPECT_EQ(arial.Width(u"Hello, World"), liberation.Width(u"Hello, World"));
    // A proportional face: narrow and wide letters differ.
    EXPECT_LT(arial.Width(u"iiii"), arial.Width(u"MMMM"));
}

TEST(Gdi, TextIsDrawnIntoTheSelectedBitmapInItsColour)
{
    Context mono(Font(u"DejaVu Sans Mono", kCell));
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection32(64, 32, &bits);
    ASSERT_NE(bitmap, nullptr);
    SelectObject(mono.m_dc, bitmap);
    SetBkMode(mono.m_dc, TRANSPARENT);
    SetTextColor(mono.m_dc, RGB(255, 0, 0));

    auto count = [bits](int left, int right, std::uint32_t value)
    {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = left; x < right; ++x)
                n += bits[y * 64 + x] == value;
        return n;
    };
    // Clipped to the rectangle: only the first character's cell is touched.
    RECT clipped{0, 0, kMonoAdvance, kCell};
    EXPECT_EQ(DrawTextW(mono.m_dc, u"HH", &clipped, DT_LEFT), kCell);
    EXPECT_GT(count(0, kMonoAdvance, 0xFFFF0000u), 10);
    EXPECT_EQ(count(kMonoAdvance, 64, 0u), (64 - kMonoAdvance) * 32);
    // Not clipped: the second character lands too, each one-bit pixel fully coloured.
    RECT open{0, 0, kMonoAdvance, kCell};
    DrawTextW(mono.m_dc, u"HH", &open, DT_NOCLIP);
    EXPECT_GT(count(kMonoAdvance, 2 * kMonoAdvance, 0xFFFF0000u), 10);
    for (int i = 0; i < 64 * 32; ++i)
        EXPECT_TRUE(bits[i] == 0u || bits[i] == 0xFFFF0000u) << i;

    // A selected bitmap cannot be deleted; once the context is gone it can.
    EXPECT_FALSE(DeleteObject(bitmap));
    DeleteDC(mono.m_dc);
    mono.m_dc = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Gdi, AddedFontFilesAreFoundByTheirFamilyUntilRemoved)
{
    const std::string folder = testsupport::MakeTempFolder("fonts");
    testsupport::WriteFile(folder + "/renamed.ttf", testsupport::RenamedMonoFont());
    testsupport::WriteFile(folder + "/broken.ttf", "not a font");
    const std::u16string file = FromFileSystemPath(folder + "/renamed.ttf");
    const std::u16string family = Utf8ToWide(testsupport::kRenamedFamily);

    // Fixed metrics tell the renamed font from the proportional fallback.
    auto isMonospaced = [&family]
    {
        Context context(Font(family, kCell));
        return context.Width(u"iiii") == context.Width(u"MMMM");
    };
    EXPECT_FALSE(isMonospaced());
    EXPECT_EQ(AddFontResourceW(file), 1);
    EXPECT_TRUE(isMonospaced());
    EXPECT_TRUE(RemoveFontResourceW(file));
    EXPECT_FALSE(isMonospaced());
    EXPECT_FALSE(RemoveFontResourceW(file));

    EXPECT_EQ(AddFontResourceW(FromFileSystemPath(folder + "/broken.ttf")), 0);
    EXPECT_EQ(AddFontResourceW(FromFileSystemPath(folder + "/missing.ttf")), 0);
}

TEST(Gdi, FontConfigurationLoadedAheadServesTheFirstFontCalls)
{
    StartFontLibrary();
    StartFontLibrary(); // started once only
    const std::string folder = testsupport::MakeTempFolder("fonts-ahead");
    testsupport::WriteFile(folder + "/renamed.ttf", testsupport::RenamedMonoFont());
    EXPECT_EQ(AddFontResourceW(FromFileSystemPath(folder + "/renamed.ttf")), 1);
    Context renamed(Font(Utf8ToWide(testsupport::kRenamedFamily), kCell));
    EXPECT_EQ(renamed.Width(u"iiii"), renamed.Width(u"MMMM"));
    Context arial(Font(u"Arial", 16));
    Context liberation(Font(u"Liberation Sans", 16));
    EXPECT_EQ(arial.Width(u"Hello, World"), liberation.Width(u"Hello, World"));
}
