/*
 * Checks the GUI renderer by the device calls it makes and, in the last two tests, by the pixels
 * it leaves. The first fixture runs on the recording device: a test adds a note to the transcript,
 * draws a frame through the renderer, and compares the lines after that note. The second fixture
 * runs the same drawing helpers on the OpenGL device and reads the render target back. Both build
 * on the device fixture, whose singletons must be destroyed before the device goes, so a test that
 * swaps the device has to fetch the renderer and its textures again.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/GuiDX/GuiRendererDX.h"
#include "base/GuiDX/GuiTexture.h"
#include "base/GuiDX/GuiTextureManager.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "platform/fonts/Gdi.h"
#include "tests/base/GuiDX/GuiDXTestSupport.h"
#include "tests/support/GoldenFile.h"

namespace
{
using guidxtest::DeviceFixture;
using guidxtest::kTarget;

// A fixed-width face, so the wrapping test can count line widths in advances of one letter.
const char16_t* kMono = u"DejaVu Sans Mono";

// The listener is a plain function with nowhere to keep state, so the records sit in a static.
// They outlive a test, so a test that reads them clears them first.
std::vector<std::string>& ErrorRecords()
{
    static std::vector<std::string> records;
    return records;
}

// Each wide character is cut to one byte, which keeps ASCII messages whole.
void KeepErrorRecord(const WString& record)
{
    ErrorRecords().emplace_back(record.begin(), record.end());
}

gui::GuiColor Rgba(float r, float g, float b, float a)
{
    return gui::GuiColor{r, g, b, a};
}

// Adds a started renderer and a few short drawing helpers to the device fixture. The helpers draw
// nothing by themselves outside a pass; tests call them from inside Frame.
class GuiRenderer : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        Start();
    }

    // Kept apart from SetUp because a test that replaces the device must run it again: destroying
    // the singletons leaves both pointers stale. It needs a device already given to the GUI device
    // holder. The font made here gets index 0 and is the one selected.
    void Start()
    {
        renderer = GUIRENDERERDX();
        ASSERT_TRUE(renderer->Initialize(device.get(), kMono, 12));
        white = GUITEXTUREMANAGER()->AddColourTexture(64, 64, Rgba(1, 1, 1, 1));
        ASSERT_NE(white, nullptr);
    }

    // Works on the recording device alone, since Recording() is null on the OpenGL one. A note's
    // text is the key TranscriptAfter searches for, and the last note with that text wins.
    void Note(const std::string& text) { Recording()->AddNote(text); }

    // One frame: the scene opened, the GUI pass around draw, the scene closed.
    void Frame(const std::function<void()>& draw)
    {
        // Ending the pass closes the batch still open, so the transcript holds the frame's draws
        // in full once this returns.
        device->BeginScene();
        renderer->BeginPass();
        draw();
        renderer->EndPass();
        device->EndScene();
    }

    // The rectangle is 100 x 40 from the given corner, with alignment 0, so x and y are the text's
    // top left.
    void Text(const char16_t* text, int32 x, int32 y, const gui::GuiColor& colour = Rgba(1, 1, 1, 1))
    {
        const WString s(text);
        renderer->DrawText(gui::GuiRect{x, y, x + 100, y + 40}, colour, 0, s.c_str(), static_cast<int32>(s.size()));
    }

    // A null texture means the white one, so this helper cannot be used to draw a null texture.
    // Without a source the whole texture is stretched over the rectangle; with one, the transform
    // is worked out from the source's size, so {2, 0, 4, 2} counts as 2 x 2 texels.
    void Quad(float x0, float y0, float x1, float y1, const gui::GuiColor& tint = Rgba(1, 1, 1, 1),
              const gui::GuiColor& added = Rgba(0, 0, 0, 0), gui::IGuiTexture* texture = nullptr,
              const gui::GuiRect* source = nullptr)
    {
        gui::IGuiTexture* t = texture ? texture : white;
        gui::GuiTransform record;
        if (source)
            t->ComputeSubRectTransform(record, x0, y0, x1, y1, static_cast<float>(source->right - source->left),
                                       static_cast<float>(source->bottom - source->top));
        else
            t->ComputeStretchTransform(record, x0, y0, x1, y1);
        renderer->DrawTexturedQuad(record, t, tint, added, source);
    }

    // Three points make two joined segments, one across and one down. Only the width varies,
    // because that is what decides whether two strips share a batch.
    void Strip(float width)
    {
        const gui::GuiPoint points[3] = {{5, 5}, {40, 5}, {40, 30}};
        renderer->DrawLineStrip(points, 3, Rgba(1, 1, 0, 1), width);
    }

    // The width in pixels of a text in the current font.
    int32 Width(const WString& text)
    {
        gui::GuiRect rect;
        renderer->MeasureText(rect, text.c_str(), static_cast<int32>(text.size()), 0);
        return rect.right - rect.left;
    }

    // Neither pointer is owned here: both objects go with the singletons.
    GuiRendererDX* renderer = nullptr;
    gui::IGuiTexture* white = nullptr;
};

TEST_F(GuiRenderer, FontsAreSharedByNameSizeAndSlantAndScaleWithTheWindow)
{
    EXPECT_EQ(gui::GuiHost::Get()->GetRenderer(), renderer);
    EXPECT_EQ(renderer->GetFontCount(), 1);
    // Asking again for the name, size and slant that Start used finds the entry at index 0 and
    // adds none.
    EXPECT_EQ(renderer->CreateFont(kMono, 12, false), 0);
    const int32 larger = renderer->CreateFont(kMono, 14, false);
    const int32 italic = renderer->CreateFont(kMono, 12, true);
    EXPECT_EQ(larger, 1);
    EXPECT_EQ(italic, 2);
    EXPECT_EQ(renderer->CreateFont(kMono, 14, false), larger);
    EXPECT_EQ(renderer->GetCurrentFont(), 0) << "creating does not select";

    ASSERT_TRUE(renderer->SelectFont(larger));
    // The two indices just outside the valid range: -1, and the count, which is one past the last
    // font. A refused index must leave the selection alone.
    for (int32 bad : {-1, renderer->GetFontCount()})
    {
        EXPECT_FALSE(renderer->SelectFont(bad)) << bad;
        EXPECT_EQ(renderer->GetCurrentFont(), larger) << bad;
    }

    struct Case
    {
        uint32 size;
        int32 windowHeight;
        int32 pixels;
    };
    // The figures fit size x 4 / 3 cut to a whole number, then scaled by height / 768 and cut
    // again. Size 16 at 600 gives 21, then 16.4, so 16. Size 1 at 600 gives 1, then 0.78, so 0,
    // where a single cut at the end would give 1.
    const Case cases[] = {{12, 768, 16}, {16, 600, 16}, {10, 768, 13}, {12, 1024, 21}, {12, 0, 0}, {1, 600, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GuiRendererDX::FontPixelHeight(c.size, c.windowHeight), c.pixels)
            << c.size << " at " << c.windowHeight;

    // The font is made at that height: a 12 at 768 is as tall as the layer's 16-pixel font.
    renderer->SelectFont(0);
    gui::GuiRect line;
    renderer->MeasureText(line, u"x", 1, 0);
    // A negative height asks GDI for a character height of 16 pixels rather than a cell height.
    // That is what size 12 comes to at the fake application's 768 rows.
    win32::HFONT gdiFont = win32::CreateFontW(-16, 0, 0, 0, win32::FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, kMono);
    win32::HDC dc = win32::CreateCompatibleDC(nullptr);
    win32::SelectObject(dc, gdiFont);
    win32::TEXTMETRIC metrics;
    win32::GetTextMetrics(dc, metrics);
    // The context goes first, because a font should not be deleted while it is selected into one.
    win32::DeleteDC(dc);
    win32::DeleteObject(gdiFont);
    EXPECT_EQ(line.bottom - line.top, metrics.tmHeight);
}

TEST_F(GuiRenderer, AlignmentBitsMapToTheFontsFormat)
{
    struct Case
    {
        uint32 alignment;
        uint32 format;
    };
    // The table can be read bit by bit. 76 is 64 + 8 + 4 and gives DT_VCENTER, while the last row
    // shows that 8, 32 and 64 add nothing, so 4 is the vertical centre. 70 is 64 + 4 + 2, so 2 is
    // the horizontal centre.
    const Case cases[] = {
        {70, win32::DT_CENTER | win32::DT_VCENTER},
        {145, win32::DT_NOCLIP | win32::DT_RIGHT | win32::DT_BOTTOM},
        {76, win32::DT_VCENTER},
        {8 | 32 | 64, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuiRendererDX::TextFormat(c.alignment), c.format) << c.alignment;
}

TEST_F(GuiRenderer, OneKindOfBatchIsOpenAtATime)
{
    gui::IGuiTexture* other = GUITEXTUREMANAGER()->AddColourTexture(8, 8, Rgba(1, 0, 0, 1));
    struct Case
    {
        const char* name;
        std::function<void()> draw;
        int batches;
    };
    // A batch ends when the kind of drawing, the line width or the clip changes, but not when the
    // texture of a quad does. Widths 2, 2, 3 therefore make two batches, and an outline shares one
    // with a strip of its width.
    const Case cases[] = {
        {"text, quad, text", [&] { Text(u"ab", 0, 0), Quad(0, 0, 8, 8), Text(u"cd", 0, 20); }, 3},
        {"widths 2, 2, 3", [&] { Strip(2), Strip(2), Strip(3); }, 2},
        {"outline and strip of one width", [&] { renderer->DrawRectangle(1, 1, 9, 9, Rgba(1, 1, 1, 1), 1), Strip(1); }, 1},
        {"quads of two textures", [&] { Quad(0, 0, 8, 8), Quad(8, 8, 16, 16, Rgba(1, 1, 1, 1), Rgba(0, 0, 0, 0), other); }, 1},
        {"a clip change between texts", [&] { Text(u"ab", 0, 0), renderer->SetClipViewport(0, 0, 64, 64), Text(u"cd", 0, 20); }, 2},
    };
    for (const Case& c : cases)
    {
        Note(c.name);
        Frame(c.draw);
        EXPECT_EQ(renderer->GetBatch(), GuiRendererDX::batchNone) << c.name << ": the pass ends it";
        // Every sprite and line batch unbinds the vertex shader once when it begins; none was
        // bound before, so its end puts none back.
        EXPECT_EQ(Count(TranscriptAfter(c.name), "SetVertexShader null"), c.batches) << c.name;
        // The clip case leaves its viewport set; restoring it here keeps one case from clipping
        // the next.
        renderer->RestoreViewport();
    }
}

TEST_F(GuiRenderer, ClipViewportsReachingPastTheTopLeftAreCutThere)
{
    struct Case
    {
        int32 x, y, width, height;
        const char* viewport;
    };
    // A cut moves the top left to 0 and leaves the far edges where they were: -10 + 50 = 40 wide
    // and -5 + 50 = 45 high. A clip wholly to the left, -60 + 50 = -10, ends at width 0 and not
    // below it.
    const Case cases[] = {
        {8, 8, 64, 64, "SetViewport 8 8 64 64 0 1"},
        {-10, -5, 50, 50, "SetViewport 0 0 40 45 0 1"},
        {-60, 0, 50, 10, "SetViewport 0 0 0 10 0 1"},
    };
    for (const Case& c : cases)
    {
        Note(c.viewport);
        renderer->SetClipViewport(c.x, c.y, c.width, c.height);
        const std::vector<std::string> lines = TranscriptAfter(c.viewport);
        ASSERT_FALSE(lines.empty()) << c.viewport;
        EXPECT_EQ(lines.back(), c.viewport);
        // The clip asked for is the one set, as a component inside it reads it back.
        gui::GuiRect clip;
        ASSERT_TRUE(renderer->GetClipViewport(clip)) << c.viewport;
        EXPECT_EQ("SetViewport " + std::to_string(clip.left) + " " + std::to_string(clip.top) + " " +
                      std::to_string(clip.right - clip.left) + " " + std::to_string(clip.bottom - clip.top) + " 0 1",
                  c.viewport);
    }
    renderer->RestoreViewport();
    gui::GuiRect clip;
    // With no clip set there is no rectangle to report, so the call returns false.
    EXPECT_FALSE(renderer->GetClipViewport(clip)) << "the whole target again";
}

TEST_F(GuiRenderer, QuadsKeepTheirOwnAddedColourWithinABatch)
{
    Note("quads");
    // The texture factor is one device state for a whole draw, so quads can share a draw only
    // while their added colour is the same. Red, red, blue must give a draw of two quads, then a
    // draw of one.
    Frame([&] {
        Quad(0, 0, 8, 8, Rgba(1, 1, 1, 1), Rgba(1, 0, 0, 0));
        Quad(8, 0, 16, 8, Rgba(1, 1, 1, 1), Rgba(1, 0, 0, 0));
        Quad(16, 0, 24, 8, Rgba(1, 1, 1, 1), Rgba(0, 0, 1, 0));
    });
    // Each added colour is in force when the quads queued under it are drawn.
    std::vector<std::string> order;
    for (const std::string& line : TranscriptAfter("quads"))
        if (line.rfind("SetRenderState TEXTUREFACTOR", 0) == 0 || line.rfind("DrawPrimitiveUP", 0) == 0)
            order.push_back(line.rfind("Draw", 0) == 0 ? "DrawPrimitiveUP" : "SetRenderState TEXTUREFACTOR");
    const std::vector<std::string> expected = {"SetRenderState TEXTUREFACTOR", "DrawPrimitiveUP",
                                               "SetRenderState TEXTUREFACTOR", "DrawPrimitiveUP"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Count(TranscriptAfter("quads"), "DrawPrimitiveUP TRIANGLELIST 4 "), 1) << "the first two as one run";
}

// The states each draw of a transcript was given after the draw before it (or the note).
std::vector<std::vector<std::string>> StatesBeforeEachDraw(const std::vector<std::string>& lines)
{
    // One list is open from the start. Each draw closes the current list and opens the next, so
    // the states land with the draw that follows them. SetTexture lines are left out; the blank in
    // that prefix keeps SetTextureStageState lines in.
    std::vector<std::vector<std::string>> draws(1);
    for (const std::string& line : lines)
        if (line.rfind("DrawPrimitiveUP", 0) == 0)
            draws.emplace_back();
        else if (line.rfind("Set", 0) == 0 && line.rfind("SetTexture ", 0) != 0)
            draws.back().push_back(line);
    // The last list holds what came after the final draw and belongs to none. With no draws at all
    // the result is empty.
    draws.pop_back();
    return draws;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(GuiRenderer, AQuadIsGivenOnlyThePerPixelWorkItsPictureNeeds)
{
    // The white texture is 64 x 64, opaque, with mip levels.
    struct Case
    {
        const char* what;
        float size, alpha;
        gui::GuiColor added;
        bool blends, mipmapped, adds;
    };
    // Size is the edge of the drawn quad against the 64-texel texture, so only 40 shrinks it and
    // needs mip levels. An added colour counts by its red, green and blue; alpha alone must not
    // switch the adding on.
    const Case cases[] = {
        {"opaque, texel for pixel", 64, 1.0f, Rgba(0, 0, 0, 0), false, false, false},
        {"opaque, drawn larger", 200, 1.0f, Rgba(0, 0, 0, 0), false, false, false},
        {"drawn smaller", 40, 1.0f, Rgba(0, 0, 0, 0), false, true, false},
        {"under a translucent tint", 64, 0.5f, Rgba(0, 0, 0, 0), true, false, false},
        {"an added colour", 64, 1.0f, Rgba(0, 0, 1, 0), false, false, true},
        {"an added colour's alpha alone adds nothing", 64, 1.0f, Rgba(0, 0, 0, 1), false, false, false},
    };
    for (const Case& c : cases)
    {
        Note(c.what);
        Frame([&] { Quad(0, 0, c.size, c.size, Rgba(1, 1, 1, c.alpha), c.added); });
        const auto draws = StatesBeforeEachDraw(TranscriptAfter(c.what));
        ASSERT_EQ(draws.size(), 1u) << c.what;
        const std::vector<std::string>& states = draws[0];
        // Looks for the line that turns blending off. Consecutive opaque cases each expect it, so
        // the first draw of a new pass must be given its states afresh, even when the pass before
        // ended with the same ones.
        EXPECT_EQ(!Has(states, "SetRenderState ALPHABLENDENABLE 0"), c.blends) << c.what;
        EXPECT_EQ(!Has(states, "SetSamplerState 0 MIPFILTER 0"), c.mipmapped) << c.what;
        EXPECT_EQ(Has(states, "SetTextureStageState 0 COLOROP 25"), c.adds) << c.what;
        // The added colour is blue 1 with alpha 0, which packs as 0x000000FF, or 255.
        EXPECT_EQ(Has(states, "SetRenderState TEXTUREFACTOR 255"), c.adds) << c.what;
    }
}

TEST_F(GuiRenderer, QuadsInARowThatNeedTheSameAreOneDrawAndAChangeSetsOnlyWhatDiffers)
{
    Note("row");
    // Two opaque quads, two translucent ones and one opaque again give three draws. The last quad
    // lies below the 128-row target, which does not matter here because calls are counted, not
    // pixels.
    Frame([&] {
        Quad(0, 0, 64, 64);
        Quad(64, 0, 128, 64);
        Quad(0, 64, 64, 128, Rgba(1, 1, 1, 0.5f));
        Quad(64, 64, 128, 128, Rgba(1, 1, 1, 0.5f));
        Quad(0, 128, 64, 192);
    });
    const auto draws = StatesBeforeEachDraw(TranscriptAfter("row"));
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(Count(TranscriptAfter("row"), "DrawPrimitiveUP TRIANGLELIST 4 "), 2) << "two runs of two quads";
    EXPECT_TRUE(Has(draws[0], "SetRenderState ALPHABLENDENABLE 0"));
    // Under an opaque white tint the texel alone is drawn; a tint that changes it multiplies.
    EXPECT_TRUE(Has(draws[0], "SetTextureStageState 0 COLOROP 2"));
    EXPECT_TRUE(Has(draws[0], "SetTextureStageState 0 ALPHAOP 2"));
    const std::vector<std::string> translucent = {"SetTextureStageState 0 COLOROP 4", "SetTextureStageState 0 ALPHAOP 4",
                                                  "SetRenderState ALPHABLENDENABLE 1"};
    // The whole list is compared, order included, so a state sent again without having changed
    // fails the test too.
    EXPECT_EQ(draws[1], translucent) << "the mip filter stays as it was";
    const std::vector<std::string> opaque = {"SetTextureStageState 0 COLOROP 2", "SetTextureStageState 0 ALPHAOP 2",
                                             "SetRenderState ALPHABLENDENABLE 0"};
    EXPECT_EQ(draws[2], opaque);
}

TEST_F(GuiRenderer, NothingIsDrawnForNothingToDraw)
{
    gui::IGuiTexture* empty = GUITEXTUREMANAGER()->AddEmptyTexture();
    // A valid point passed with a count of 0 shows that the count alone stops the strip.
    const gui::GuiPoint point{1, 1};
    struct Case
    {
        const char* name;
        std::function<void()> draw;
    };
    // Text is tried with a good pointer and length 0, then with a null pointer and length 2, so
    // each check is met on its own. The null texture goes straight to the renderer because Quad
    // would put the white one in its place.
    const Case cases[] = {
        {"text of length 0", [&] { renderer->DrawText(gui::GuiRect{0, 0, 50, 50}, Rgba(1, 1, 1, 1), 0, u"ab", 0); }},
        {"null text", [&] { renderer->DrawText(gui::GuiRect{0, 0, 50, 50}, Rgba(1, 1, 1, 1), 0, nullptr, 2); }},
        {"quad without texture", [&] { Quad(0, 0, 8, 8, Rgba(1, 1, 1, 1), Rgba(0, 0, 0, 0), empty); }},
        {"quad of a null texture",
         [&] { renderer->DrawTexturedQuad(gui::GuiTransform{}, nullptr, Rgba(1, 1, 1, 1), Rgba(0, 0, 0, 0), nullptr); }},
        {"strip of no points", [&] { renderer->DrawLineStrip(&point, 0, Rgba(1, 1, 1, 1), 1); }},
    };
    for (const Case& c : cases)
    {
        Note(c.name);
        Frame(c.draw);
        EXPECT_EQ(Count(TranscriptAfter(c.name), "DrawPrimitiveUP"), 0) << c.name;
    }
}

TEST_F(GuiRenderer, WhileTheDeviceIsLostNothingIsDrawnOrMeasured)
{
    renderer->OnLostDevice();
    Note("lost");
    Frame([&] { Text(u"ab", 0, 0), Quad(0, 0, 8, 8), Strip(1); });
    EXPECT_EQ(Count(TranscriptAfter("lost"), "DrawPrimitiveUP"), 0);
    // Filled with odd values so that a measurement made while the device is lost would show. The
    // rectangle must come back untouched.
    gui::GuiRect rect{3, 4, 5, 6};
    renderer->MeasureText(rect, u"abc", 3, 0);
    EXPECT_EQ(rect.right, 5);
    EXPECT_EQ(rect.bottom, 6);

    renderer->OnResetDevice();
    Note("back");
    Frame([&] { Text(u"ab", 0, 0), Quad(0, 0, 8, 8), Strip(1); });
    // Text, quad and strip are three kinds of batch, so one draw each. The fonts work again after
    // the reset without another Initialize.
    EXPECT_EQ(Count(TranscriptAfter("back"), "DrawPrimitiveUP"), 3);
    EXPECT_GT(Width(u"abc"), 0);
}

TEST_F(GuiRenderer, StartingNeedsADeviceAndAFontWithoutOneDrawsNothing)
{
    guidxtest::DestroySingletons();
    // The renderer fetched in SetUp went with the singletons, so this test uses the new one
    // throughout and never the fixture's pointer.
    GuiRendererDX* fresh = GUIRENDERERDX();
    EXPECT_FALSE(fresh->Initialize(nullptr, kMono, 12));
    // Without a device no font can be made: the entry stays, and draws and measures nothing.
    ErrorRecords().clear();
    ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&KeepErrorRecord));
    // A font that could not be made still takes index 0, and asking for it again below returns the
    // same entry.
    EXPECT_EQ(fresh->CreateFont(kMono, 12, false), 0);
    // Removed straight away, so errors from the later steps are not added to the records.
    ERROR()->SetErrorListener(nullptr);
    // The records are compared as whole text, including the position each one reports, so these
    // strings have to follow the place the errors are raised from.
    const std::vector<std::string> expected = {
        R"(FILE: "GuiDX/GuiRendererDX", LINE: 105, COMMENT: "Could not create font")",
        R"(FILE: "GuiDX/GuiRendererDX", LINE: 107, COMMENT: "Invalid call")"};
    EXPECT_EQ(ErrorRecords(), expected);
    EXPECT_EQ(fresh->CreateFont(kMono, 12, false), 0);
    ASSERT_TRUE(fresh->SelectFont(0));
    gui::GuiRect rect{1, 2, 3, 4};
    fresh->MeasureText(rect, u"ab", 2, 0);
    EXPECT_EQ(rect.right, 3);
    fresh->DrawText(rect, Rgba(1, 1, 1, 1), 0, u"ab", 2);
    fresh->BeginPass();
    fresh->EndPass();

    // Started on a device, the earlier font keeps its index and now measures.
    ASSERT_TRUE(fresh->Initialize(device.get(), kMono, 14));
    // Size 12 kept index 0 from before the device came; size 14 was added as index 1 and selected.
    EXPECT_EQ(fresh->GetFontCount(), 2);
    EXPECT_EQ(fresh->GetCurrentFont(), 1);
    ASSERT_TRUE(fresh->SelectFont(0));
    // The rectangle still has its right edge at 3 from the failed measurement, so a larger value
    // means the font now measures.
    fresh->MeasureText(rect, u"ab", 2, 0);
    EXPECT_GT(rect.right, 3);
}

TEST_F(GuiRenderer, WrappingBreaksAtBlanksBeforeTheWidth)
{
    const int32 a = Width(u"a");
    ASSERT_GT(a, 0);
    // Longer than the 511 letters the wrapper takes as one piece.
    const WString longWord(600, u'w');
    struct Case
    {
        const char* name;
        WString text;
        int32 width; // in advances
        WString wrapped;
    };
    // "aa bb" is 5 advances wide: it breaks at width 5 and fits at 6, so a line must be narrower
    // than the width. The blank before a break stays on the upper line. The long word would fit in
    // 1000 advances, so its split after 511 letters comes from its length and not from the width.
    const Case cases[] = {
        {"one word per line", u"aa bb", 3, u"aa \nbb"},
        {"both fit", u"aa bb", 6, u"aa bb"},
        {"exactly the width does not fit", u"aa bb", 5, u"aa \nbb"},
        {"blanks collapse", u"  aa   bb ", 6, u"aa bb"},
        {"three lines", u"aa bb cc dd", 6, u"aa bb \ncc dd"},
        {"a word wider than the line starts it", u"aaaa bb", 3, u"aaaa \nbb"},
        {"only blanks", u"   ", 3, u""},
        {"one letter", u"a", 3, u"a"},
        {"a long word in pieces", longWord, 1000, longWord.substr(0, 511) + u" " + longWord.substr(511)},
    };
    for (const Case& c : cases)
    {
        // Old text in the output shows that it is replaced, even by an empty result for blanks
        // alone. Empty input, tried below, leaves it as it was.
        WString out = u"old";
        renderer->WrapText(c.text, out, c.width * a, 0);
        EXPECT_EQ(out, c.wrapped) << c.name;
    }

    WString untouched = u"old";
    renderer->WrapText(u"", untouched, 100, 0);
    EXPECT_EQ(untouched, u"old");
    // Input and output may be the same string.
    WString self = u"aa bb";
    renderer->WrapText(self, self, 3 * a, 0);
    EXPECT_EQ(self, u"aa \nbb");

    // Wrapping in another font measures in it and leaves the current one selected.
    const int32 big = renderer->CreateFont(kMono, 24, false);
    WString out;
    // Six advances of the size 12 font held this text on one line above. At size 24 it must break,
    // which shows that the given font did the measuring.
    renderer->WrapText(u"aa bb", out, 6 * a, big);
    EXPECT_EQ(out, u"aa \nbb");
    EXPECT_EQ(renderer->GetCurrentFont(), 0);
}

// A small tree's frame: a fill, a tinted picture with an added colour and a texture
// rectangle, a shadowed text, an outline and a strip inside a clip viewport; then the
// same after the device is lost and reset.
TEST_F(GuiRenderer, AFrameAndTheSameFrameAfterADeviceReset)
{
    // The device is found lost at its second check.
    D3DFaultPlan plan;
    std::string error;
    // The plan lists the answers to the cooperative level checks in turn: the first is fine, the
    // second reports a device waiting for its reset. The two checks further down rely on that
    // order.
    ASSERT_TRUE(D3DFaultPlan::Parse("coop=ok,notreset", plan, error)) << error;
    guidxtest::DestroySingletons();
    adapter.reset(new RecordingDirect3D9(d3d9::ShaderModel3Profile(), plan));
    IDirect3DDevice9* made = nullptr;
    D3DPRESENT_PARAMETERS p = parameters;
    ASSERT_EQ(adapter->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &made),
              D3D_OK);
    device.reset(made);
    GUIDEVICE()->SetDevice(made);
    // Fetches the renderer and the white texture again, as the ones from SetUp are gone.
    Start();
    gui::IGuiTexture* picture = GUITEXTUREMANAGER()->CreateFromFile(
        guidxtest::WriteTga("picture.tga", 4, 4, std::vector<uint32>(16, 0xFF808080u)));
    ASSERT_NE(picture, nullptr);
    GUITEXTUREMANAGER()->AddNamedTexture(picture);

    auto frame = [&]
    {
        Frame([&] {
            Quad(0, 0, 128, 128, Rgba(0.2f, 0.3f, 0.4f, 1.0f));
            const gui::GuiRect source{2, 0, 4, 2};
            Quad(10.4f, 20.6f, 30.4f, 40.6f, Rgba(1.0f, 0.5f, 0.5f, 0.75f), Rgba(0.25f, 0.0f, 0.0f, 0.0f), picture,
                 &source);
            Text(u"Go", 21, 51, Rgba(0.0f, 0.0f, 0.0f, 0.5f));
            Text(u"Go", 20, 50);
            renderer->SetClipViewport(8, 8, 64, 64);
            renderer->DrawRectangle(10, 10, 50, 30, Rgba(0, 1, 0, 1), 2);
            Strip(2);
            renderer->RestoreViewport();
        });
    };
    Note("frame");
    frame();
    EXPECT_TRUE(testsupport::MatchesGolden("base/GuiDX", "frame.txt", TranscriptAfter("frame")));

    Note("reset");
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    ASSERT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Direct3D 9 refuses a Reset while default-pool resources are alive, so the renderer and the
    // textures let go first and come back after it succeeds.
    renderer->OnLostDevice();
    GUITEXTUREMANAGER()->NotifyDevice(true);
    // Filled again because creating a device may write into the structure it is given.
    p = parameters;
    ASSERT_EQ(device->Reset(&p), D3D_OK) << "the GUI holds nothing in the default pool";
    GUITEXTUREMANAGER()->NotifyDevice(false);
    renderer->OnResetDevice();
    Note("again");
    frame();
    EXPECT_TRUE(testsupport::MatchesGolden("base/GuiDX", "frame_after_reset.txt", TranscriptAfter("reset")));
    const std::vector<std::string> first = TranscriptAfter("frame");
    const std::vector<std::string> again = TranscriptAfter("again");
    // The lines after "frame" now run to the end of the transcript, with the reset and the second
    // frame in them. They are cut to the second frame's length before comparing, and can never be
    // shorter than it.
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + static_cast<long>(again.size())), again)
        << "the frame draws as before";
}

// Pixels on the OpenGL device, headless.
class GuiRendererPixels : public GuiRenderer
{
protected:
    void SetUp() override
    {
        // Calls the base fixture and not GuiRenderer's SetUp, since a renderer started on the
        // recording device would be thrown away when MakeDevice replaces it.
        DeviceFixture::SetUp();
        MakeDevice(true);
        // A skip inside MakeDevice leaves that function alone, so it has to be checked here before
        // the renderer is started on a missing device.
        if (IsSkipped())
            return;
        Start();
    }

    // Draws one frame over opaque black and copies the target into pixels, replacing the picture
    // before it.
    void Draw(const std::function<void()>& draw)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        Frame(draw);
        IDirect3DSurface9* target = nullptr;
        ASSERT_EQ(device->GetRenderTarget(0, &target), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(target->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        pixels.assign(kTarget * kTarget, 0);
        // Copied row by row, because Pitch is the distance between rows in bytes and may be more
        // than the 512 a row of 128 pixels takes.
        for (uint32 y = 0; y < kTarget; ++y)
            std::memcpy(&pixels[y * kTarget], static_cast<const uint8*>(locked.pBits) + y * locked.Pitch, kTarget * 4);
        target->UnlockRect();
        // GetRenderTarget adds a reference, which must be given back or the surface outlives its
        // use.
        target->Release();
    }

    // Red, green and blue of the pixel (x, y), rows from the top.
    std::array<int, 3> At(uint32 x, uint32 y) const
    {
        const uint32 p = pixels[y * kTarget + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    // Allows a difference of 3 per channel for rounding in the blending.
    void ExpectPixel(uint32 x, uint32 y, std::array<int, 3> want, const char* what) const
    {
        const std::array<int, 3> got = At(x, y);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], want[i], 3) << what << " at " << x << ", " << y << " channel " << i;
    }

    std::vector<uint32> pixels;
};

TEST_F(GuiRendererPixels, QuadsAreAddedColourPlusTexelTimesTintOnTheirPixels)
{
    gui::IGuiTexture* grey = GUITEXTUREMANAGER()->AddColourTexture(8, 8, Rgba(0.5f, 0.5f, 0.5f, 1.0f));
    ASSERT_NE(grey, nullptr);
    // Red is 51 + 127 = 178. Green is 25 + 127 x 127 / 255, about 88. Blue has tint 0, so the
    // added 102 is left alone.
    Draw([&] { Quad(0, 0, 32, 32, Rgba(1.0f, 0.5f, 0.0f, 1.0f), Rgba(0.2f, 0.1f, 0.4f, 0.0f), grey); });
    // added 51, 25, 102; texel 127; tint 255, 127, 0
    ExpectPixel(16, 16, {51 + 127, 25 + 127 * 127 / 255, 102}, "offset + texel x tint");

    Draw([&] { Quad(0, 0, 32, 32, Rgba(1.0f, 1.0f, 1.0f, 0.5f)); });
    ExpectPixel(16, 16, {127, 127, 127}, "half alpha over black");

    // A 64 x 64 marker placed at (10.4, 20.6) lands on whole pixels 10-73 x 21-84.
    Draw([&] { Quad(10.4f, 20.6f, 74.4f, 84.6f); });
    struct Probe
    {
        uint32 x, y;
        bool lit;
    };
    // The four corner pixels must be lit and the pixels just beyond each edge dark, so a marker
    // shifted or blurred by one pixel fails.
    const Probe probes[] = {{10, 21, true},  {73, 84, true},  {73, 21, true},  {10, 84, true}, {9, 50, false},
                            {74, 50, false}, {40, 20, false}, {40, 85, false}};
    for (const Probe& probe : probes)
        ExpectPixel(probe.x, probe.y, probe.lit ? std::array<int, 3>{255, 255, 255} : std::array<int, 3>{0, 0, 0},
                    probe.lit ? "marker" : "beside the marker");

    // The clip viewport stops a quad at its edge.
    Draw([&] {
        renderer->SetClipViewport(0, 0, 40, 40);
        Quad(0, 0, 100, 100);
        renderer->RestoreViewport();
    });
    ExpectPixel(30, 30, {255, 255, 255}, "inside the clip");
    ExpectPixel(45, 30, {0, 0, 0}, "right of the clip");
    ExpectPixel(30, 45, {0, 0, 0}, "below the clip");
}

TEST_F(GuiRendererPixels, GlyphsLightPixelsOnlyInsideTheMeasuredRectangle)
{
    // Starts as an empty rectangle at the drawing position, so the measured result can be compared
    // with pixel positions directly. The text is then drawn in a much larger rectangle, which
    // keeps the layout box from hiding glyphs that stray.
    gui::GuiRect measured{20, 30, 20, 30};
    renderer->MeasureText(measured, u"Hg", 2, 0);
    ASSERT_GT(measured.right, measured.left);
    Draw([&] { renderer->DrawText(gui::GuiRect{20, 30, 120, 120}, Rgba(1, 1, 1, 1), 0, u"Hg", 2); });
    int lit = 0;
    for (uint32 y = 0; y < kTarget; ++y)
        for (uint32 x = 0; x < kTarget; ++x)
        {
            const std::array<int, 3> p = At(x, y);
            // Skips the background and very faint glyph edges: 60 out of a possible 765 over the
            // three channels.
            if (p[0] + p[1] + p[2] < 60)
                continue;
            ++lit;
            const bool inside = static_cast<int32>(x) >= measured.left && static_cast<int32>(x) < measured.right &&
                                static_cast<int32>(y) >= measured.top && static_cast<int32>(y) < measured.bottom;
            EXPECT_TRUE(inside) << "lit pixel " << x << ", " << y << " outside " << measured.left << ", "
                                << measured.top << " - " << measured.right << ", " << measured.bottom;
        }
    // Without this a blank frame would pass, as the loop would find no pixel to check.
    EXPECT_GT(lit, 10);
}
} // namespace
