// Texts (alignment, colours down the tree, shadow, wrapping, measuring, clones), word
// wrapping, pictures (cut-outs, layout, hit tests, screen correction, clones) and the
// component factory, drawn through the recording renderer.
#include "GuiTestSupport.h"

#include "base/gui/GuiFactory.h"
#include "base/gui/Picture.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/gui/TextWrap.h"

using namespace guitest;

namespace
{
class TextPictureTest : public GuiFixture
{
protected:
    // The parent owns the label; the pointer is for use within the test. x and y are screen
    // pixels, not offsets from the parent. The rectangle is set before the text because a fitted
    // text needs its width to wrap.
    gui::Text* NewText(gui::Container* parent, const WString& text, int32 x, int32 y, int32 w, int32 h)
    {
        auto* label = new gui::Text(parent);
        label->SetPixelRect(x, y, w, h, false);
        label->SetText(text, true);
        return label;
    }
    // The fixture's texture store keeps ownership, so a picture can hold the pointer for the whole
    // test. Each texture made here is called "tex", the name that the "quad" lines of the log then
    // show.
    FakeTexture* Texture(int32 w, int32 h)
    {
        return textures.Keep(std::make_unique<FakeTexture>("tex", w, h));
    }
    // Clears the log first, so the result holds this one draw only, and returns a copy that later
    // draws do not change.
    Log DrawOnly(gui::Component* component)
    {
        drawLog.clear();
        component->Draw();
        return drawLog;
    }
};

TEST_F(TextPictureTest, AlignmentWordsGiveTheRendererBits)
{
    // Each value is a sum of bits: 70 is 64 + 4 + 2 and 145 is 128 + 16 + 1. The first and third
    // rows share the word "fit" and the bit 64. The fallback 76 is 64 + 8 + 4, one bit for each of
    // the three words.
    const struct
    {
        const char16_t* horizontal;
        const char16_t* vertical;
        const char16_t* clip;
        uint32 bits;
    } cases[] = {
        {u"center", u"center", u"fit", 70},
        {u"right", u"bottom", u"noclip", 145},
        {u"left", u"top", u"fit", 8 + 32 + 64},
        {u"Right", u"TOP", u"NoClip", 76}, // exact comparison: anything else is the default
        {u"", u"", u"", 76},
    };
    gui::Text* text = NewText(manager, u"x", 0, 0, 100, 20);
    for (const auto& c : cases)
    {
        text->SetTextAlignment(c.horizontal, c.vertical, c.clip);
        EXPECT_EQ(text->GetAlignment(), c.bits) << Narrow(c.horizontal) << " " << Narrow(c.vertical);
        // The free function must agree with the method, since both turn the same words into bits.
        EXPECT_EQ(gui::TextAlignmentFlags(c.horizontal, c.vertical, c.clip), c.bits);
    }
    // A new text starts from the style defaults.
    EXPECT_EQ(NewText(manager, u"y", 0, 0, 1, 1)->GetAlignment(), STDVALUES()->GetTextAlignmentFlags());
}

TEST_F(TextPictureTest, ColoursMultiplyDownAndTheShadowDrawsOnePixelOff)
{
    gui::Container* window = Window(10, 20, 200, 100);
    window->SetColor(1, 1, 1, 0.5f, true);
    gui::Text* text = NewText(window, u"hi", 10, 20, 100, 16);
    text->SetTextColors({1, 0, 0, 0.5f}, {0.2f, 0.2f, 0.2f, 0.8f});
    // The shadow comes first so that the text covers it, moved by one pixel in both directions: 10
    // 20 becomes 11 21. The window's alpha of 0.5 multiplies both colours, so the shadow's 0.8
    // gives 0.4 and the text's 0.5 gives 0.25.
    EXPECT_EQ(DrawOnly(text), (Log{"text f0 (11 21 111 37) (0.2 0.2 0.2 0.4) 76 'hi'",
                                   "text f0 (10 20 110 36) (1 0 0 0.25) 76 'hi'"}));

    // Text colours clamp, the shadow colour is taken as given.
    text->SetTextColors({2, -1, 0.5f, 1}, {0, 0, 0, 2});
    EXPECT_FLOAT_EQ(text->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(text->GetColor().g, 0.0f);
    EXPECT_FLOAT_EQ(text->GetShadowColor().a, 2.0f);

    // With the shadow off, the single entry left is the text itself.
    text->m_bShadow = false;
    EXPECT_EQ(DrawOnly(text).size(), 1u);
    text->SetVisible(false);
    EXPECT_TRUE(DrawOnly(text).empty());
}

TEST_F(TextPictureTest, BackgroundFillsThroughTheManagersRectangle)
{
    gui::Text* text = NewText(manager, u"ok", 30, 40, 50, 16);
    // Without the shadow the log holds just the background and the text, so their order can be
    // compared exactly.
    text->m_bShadow = false;
    text->m_bDrawsBackground = true;
    text->SetSecondColor(0, 0, 1, 0.5f, true);
    // The background must come before the text or it would cover it. It takes the second colour
    // and the text's own rectangle: 30 + 50 = 80 and 40 + 16 = 56.
    EXPECT_EQ(DrawOnly(text), (Log{"quad colour [30 40 80 56] (0 0 1 0.5) + (0 0 0 0) (0 0 4 4)",
                                   "text f0 (30 40 80 56) (0 0 0 1) 76 'ok'"}));
}

TEST_F(TextPictureTest, WrapBreaksAtBlanksAndKeepsTheFont)
{
    // The recording renderer's letters are 10 pixels wide, so "aa bb" needs 50: it breaks at 30
    // and stays whole at 100. A line break in the input counts as a blank, which is why "aa" and
    // "bb" join in the last row, and "cc" moves down because the whole would need 80 of the 60
    // pixels.
    const struct
    {
        const char16_t* text;
        int32 width;
        const char* wrapped;
    } cases[] = {
        {u"aa bb", 30, "aa \nbb"},        // the previous line keeps its blank, the last one loses it
        {u"aa bb", 100, "aa bb"},
        {u"  aa   bb  ", 100, "aa bb"},  // runs of blanks count as one
        {u"a", 5, "a"},                  // a first word too wide starts the text, no empty line before it
        {u"aa\nbb cc", 60, "aa bb \ncc"},
    };
    renderer.CreateFont(u"Other", 9, false);
    // Font 1 is selected while WrapText is asked to measure with font 0. It has to select 1 again
    // before returning, or whatever is drawn next would use the wrong font.
    renderer.SelectFont(1);
    for (const auto& c : cases)
    {
        WString out = u"";
        gui::WrapText(renderer, c.text, out, c.width, 0);
        EXPECT_EQ(Narrow(out), c.wrapped) << Narrow(c.text);
        EXPECT_EQ(renderer.GetCurrentFont(), 1);
    }
    // Empty input leaves the output as it was instead of clearing it, so a caller who reuses a
    // string must empty it first.
    WString untouched = u"keep";
    gui::WrapText(renderer, u"", untouched, 10, 0);
    EXPECT_EQ(Narrow(untouched), "keep");

    // A word of 1,200 characters goes in pieces of 511, 511 and 178.
    WString out;
    // The width of 60000 leaves room for the whole text, 1,202 characters with the two blanks, or
    // 12,020 pixels. The pieces are therefore joined by blanks and not by line breaks, and the
    // result is longer than the input.
    gui::WrapText(renderer, WString(1200, u'w'), out, 60000, 0);
    EXPECT_EQ(out, WString(511, u'w') + u" " + WString(511, u'w') + u" " + WString(178, u'w'));
}

TEST_F(TextPictureTest, FittedTextRewrapsOnlyAfterItsTextChanged)
{
    gui::Text* text = new gui::Text(manager);
    text->SetPixelRect(0, 0, 30, 40, false);
    // The "fit" word is what turns wrapping on; the end of this test shows the same steps without
    // it.
    text->SetTextAlignment(u"left", u"top", u"fit");
    text->SetText(u"aa bb", false);
    EXPECT_EQ(Narrow(text->GetText()), "aa bb"); // waits for the layout
    text->OnLayoutChanged();
    EXPECT_EQ(Narrow(text->GetText()), "aa \nbb");
    // The line break counts as a character: "aa", a blank, the break and "bb" make 6.
    EXPECT_EQ(text->GetLength(), 6);
    EXPECT_FALSE(text->IsWrapPending());
    EXPECT_EQ(text->GetPixelHeight(), 40); // outside a scrollable list the height stays

    // A font change does not re-wrap, even at another width.
    text->SetPixelSize(300, 40, false);
    text->SetFont(u"Arial", 12);
    EXPECT_EQ(text->GetFontHandle(), 1);
    EXPECT_EQ(Narrow(text->GetText()), "aa \nbb");

    // Without the fit bit nothing wraps.
    text->SetTextAlignment(u"left", u"top", u"noclip");
    text->SetText(u"cc dd", true);
    // "cc dd" needs 50 pixels and now has 30, so it would break here if the width alone decided.
    text->SetPixelSize(30, 40, true);
    EXPECT_EQ(Narrow(text->GetText()), "cc dd");
}

TEST_F(TextPictureTest, FitToTextTakesTheMeasuredRectangle)
{
    gui::Container* window = Window(100, 100, 400, 200);
    auto* text = new gui::Text(window);
    text->SetTextAlignment(u"left", u"top", u"noclip");
    text->SetPixelRect(110, 120, 300, 50, false);
    text->SetText(u"abc\nde", true);
    gui::GuiRect measured;
    text->MeasureText(measured);
    // Three letters of 10 pixels and two lines of 16 give 30 x 32, measured from the text's
    // corner: 110 + 30 = 140 and 120 + 32 = 152.
    EXPECT_EQ(Describe(measured), "(110 120 140 152)");
    // Keeps the corner and shrinks the size from 300 x 50 to the measured one. The relative width
    // must follow, here 30 of the window's 400 pixels, or the next layout would bring back the old
    // size.
    text->FitToText();
    EXPECT_EQ(text->GetPixelX(), 110);
    EXPECT_EQ(text->GetPixelWidth(), 30);
    EXPECT_EQ(text->GetPixelHeight(), 32);
    EXPECT_FLOAT_EQ(text->GetRelWidth(), 30.0f / 400.0f);
    EXPECT_EQ(Describe(text->GetTextRect()), "(110 120 140 152)");
}

TEST_F(TextPictureTest, CloneKeepsLookButNotIdentity)
{
    gui::Container* window = Window(0, 0, 200, 100);
    gui::Text* text = NewText(window, u"hello", 5, 6, 70, 16);
    text->SetName(u"label");
    text->SetTooltip(u"tip");
    text->SetFont(u"Arial", 12);
    text->SetTextColors({0, 1, 0, 1}, {1, 0, 0, 1});
    text->SetSecondColor(0, 0, 1, 1, true);

    // The copy has no parent, so the caller owns it and the unique_ptr must delete it. It still
    // carries the source's pixel position and size.
    std::unique_ptr<gui::Text> copy(text->Clone());
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_TRUE(copy->GetName().empty());
    EXPECT_FALSE(copy->HasTooltip());
    EXPECT_EQ(Narrow(copy->GetText()), "hello");
    EXPECT_EQ(copy->GetFontHandle(), text->GetFontHandle());
    EXPECT_EQ(Describe(copy->GetEffectiveColor()), Describe(text->GetEffectiveColor()));
    EXPECT_EQ(Describe(copy->GetShadowColor()), "(1 0 0 1)");
    // The source's second colour was set to blue above; the copy has white, so a caller who needs
    // the background must set it again.
    EXPECT_EQ(Describe(copy->GetSecondColor()), "(1 1 1 1)"); // the background is not copied
    EXPECT_EQ(copy->GetPixelX(), 5);
    EXPECT_EQ(copy->GetPixelWidth(), 70);
}

TEST_F(TextPictureTest, TextMatchesItsLinkByText)
{
    gui::Text* text = NewText(manager, u"Paris", 0, 0, 10, 10);
    // Without a linked object there is no match, whatever the text says.
    EXPECT_FALSE(text->MatchesLink());
    gui::Text* selection = NewText(manager, u"Paris", 0, 0, 10, 10);
    // The names differ on purpose: a match by name would fail here, so the next check can pass
    // only by comparing the texts.
    selection->SetName(u"other name");
    text->m_pLinkedObject = selection;
    EXPECT_TRUE(text->MatchesLink());
    // The texts are compared at each call, so a change in the linked text shows at once without
    // linking again.
    selection->SetText(u"Rome", false);
    EXPECT_FALSE(text->MatchesLink());
}

TEST_F(TextPictureTest, PictureCutOutsFollowOffsetAndScale)
{
    gui::Container* window = Window(0, 0, 400, 300);
    auto* picture = new gui::Picture(window, gui::Picture::TYPE);
    picture->SetPixelRect(10, 20, 64, 32, false);
    picture->SetTextureFrom(Texture(64, 32), 1, 1);
    EXPECT_EQ(DrawOnly(picture), (Log{"quad tex [10 20 74 52] (1 1 1 1) + (0 0 0 0) (0 0 64 32)"}));

    // The rows run in order on one picture and build on each other. In the third, 0.25 and 0.5 of
    // 64 give 16 and 32, and 0.25 and 0.75 of 32 give 8 and 24. The fourth keeps that left and
    // top; its right edge is 0.51 * 64 = 32.64, rounded to 33 and not cut to 32.
    const struct
    {
        float offsetU, offsetV, scaleU, scaleV;
        const char* rect;
    } cases[] = {
        {0.5f, 0.0f, 1.0f, 1.0f, "(32 0 64 32)"},     // the right half
        {0.5f, 0.0f, 0.5f, 1.0f, "(32 0 32 32)"},     // scale is the far edge: empty
        {0.25f, 0.25f, 0.5f, 0.75f, "(16 8 32 24)"},
        {0.0f, 0.0f, 0.51f, 0.5f, "(16 8 33 16)"},    // no offset given: left and top stay
    };
    for (const auto& c : cases)
    {
        // A row with both offsets at zero makes no call at all, which is how the last row tests a
        // scale set on its own.
        if (c.offsetU || c.offsetV)
            picture->SetTextureOffset(c.offsetU, c.offsetV);
        picture->SetTextureScale(c.scaleU, c.scaleV, true);
        ASSERT_NE(picture->GetTextureRect(), nullptr);
        EXPECT_EQ(Describe(*picture->GetTextureRect()), c.rect);
    }
    // The transform gets the cut-out's size.
    picture->SetTextureRect({0, 0, 20, 10});
    // Row 1 of the matrix carries the cut-out's width and height. Setting the cut-out must refresh
    // it, without waiting for a layout.
    EXPECT_FLOAT_EQ(picture->GetTransform()->m[1][0], 20.0f);
    EXPECT_FLOAT_EQ(picture->GetTransform()->m[1][1], 10.0f);
}

TEST_F(TextPictureTest, PictureTexturesComeFromTheManagerOnceAndDrawTinted)
{
    gui::Container* window = Window(0, 0, 400, 300);
    window->SetColors({1, 1, 1, 0.5f}, {0.1f, 0, 0, 0}, {1, 1, 1, 1});
    auto* picture = new gui::Picture(window, gui::Picture::TYPE);
    picture->SetPixelRect(10, 20, 30, 40, false);
    picture->SetColors({1, 0.5f, 1, 1}, {0, 0.2f, 0, 0}, {1, 1, 1, 1});
    // The file has to be listed before SetTexture asks for it; the name used at the end of this
    // test is not listed and so counts as missing.
    textures.files.push_back("cast\\menu\\a.tga");
    picture->SetTexture(u"cast\\menu\\a.tga", 0, 0, 1, 1);
    // SetTexture always makes a cut-out; a picture given a texture directly keeps none.
    ASSERT_NE(picture->GetTextureRect(), nullptr);
    EXPECT_EQ(Describe(*picture->GetTextureRect()), "(0 0 64 64)");

    auto* plain = new gui::Picture(window, gui::Picture::TYPE);
    plain->SetPixelRect(0, 0, 8, 8, false);
    // Cloning must also work for a picture that has no texture and no cut-out to copy.
    gui::Picture* clone = gui::Picture::Clone(plain);
    EXPECT_EQ(clone->GetTexture(), nullptr);
    delete clone;
    plain->SetTextureFrom(nullptr, 1, 1);
    EXPECT_TRUE(DrawOnly(plain).empty());

    // The same name comes from the manager's list, not from the file again.
    auto* second = new gui::Picture(window, gui::Picture::TYPE);
    second->SetTexture(u"cast\\menu\\a.tga", 0, 0, 1, 1);
    // Still one load after two pictures asked for the file. Both hold the same texture object, so
    // a change to it would show in both.
    EXPECT_EQ(textures.loads.size(), 1u);
    EXPECT_EQ(second->GetTexture(), picture->GetTexture());
    // The first colour is multiplied down the tree and the second is added: alpha 1 * 0.5 = 0.5,
    // while 0.1 red from the window and 0.2 green from the picture add up to (0.1 0.2 0 0).
    EXPECT_EQ(DrawOnly(picture), (Log{"quad cast\\menu\\a.tga [10 20 40 60] (1 0.5 1 0.5) + (0.1 0.2 0 0) (0 0 64 64)"}));

    // A missing file leaves no texture and nothing to draw.
    auto* missing = new gui::Picture(window, gui::Picture::TYPE);
    missing->SetTexture(u"cast\\menu\\none.tga", 0.5f, 0, 1, 1);
    EXPECT_EQ(missing->GetTexture(), nullptr);
    // No cut-out is made either, although an offset of 0.5 was asked for: its edges are shares of
    // the texture's size, and there is none.
    EXPECT_EQ(missing->GetTextureRect(), nullptr);
    EXPECT_TRUE(DrawOnly(missing).empty());
}

TEST_F(TextPictureTest, PictureCloneHasItsOwnCutOut)
{
    auto* source = new gui::Picture(manager, gui::Picture::TYPE);
    source->SetPixelRect(5, 6, 10, 12, false);
    FakeTexture* texture = Texture(16, 16);
    source->SetTextureFrom(texture, 0.5f, 0.5f);
    std::unique_ptr<gui::Picture> clone(gui::Picture::Clone(source));
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_EQ(clone->GetTexture(), texture);
    ASSERT_NE(clone->GetTextureRect(), nullptr);
    // The texture is shared but the rectangle is not. If the copy kept the source's pointer, the
    // change to the source below would move the copy's cut-out and leave two owners for one
    // rectangle.
    EXPECT_NE(clone->GetTextureRect(), source->GetTextureRect());
    EXPECT_EQ(Describe(*clone->GetTextureRect()), "(0 0 8 8)");
    source->SetTextureRect({1, 1, 2, 2});
    EXPECT_EQ(Describe(*clone->GetTextureRect()), "(0 0 8 8)");
    EXPECT_EQ(DrawOnly(clone.get()), (Log{"quad tex [5 6 15 18] (1 1 1 1) + (0 0 0 0) (0 0 8 8)"}));
}

TEST_F(TextPictureTest, PictureWithoutTextureIgnoresLayoutUntilTextured)
{
    gui::Container* window = Window(0, 0, 400, 300);
    auto* picture = new gui::Picture(window, gui::Picture::TYPE);
    picture->SetPixelRect(10, 10, 20, 20, true);
    // The window moves by 100, but the picture stays at 10 and has no transform while it lacks a
    // texture. Giving it one makes up for the missed layout: 100 + 10 = 110.
    window->SetPixelPos(100, 100, true);
    EXPECT_EQ(picture->GetPixelX(), 10);
    EXPECT_EQ(picture->GetTransform(), nullptr);
    picture->SetTextureFrom(Texture(8, 8), 1, 1);
    EXPECT_EQ(picture->GetPixelX(), 110);
    ASSERT_NE(picture->GetTransform(), nullptr);
    EXPECT_FLOAT_EQ(picture->GetTransform()->m[0][0], 110.0f);
    const gui::GuiTransform* record = picture->GetTransform();
    const size_t taken = transforms.records.size();
    picture->SetPixelPos(120, 120, true);
    EXPECT_EQ(picture->GetTransform(), record); // one record for the picture's life
    // The count shows that the move wrote into the existing record. A new one for each move would
    // make the store grow with every layout.
    EXPECT_EQ(transforms.records.size(), taken);
}

TEST_F(TextPictureTest, ExactHitTestAsksTheTexel)
{
    auto* picture = new gui::Picture(manager, gui::Picture::TYPE);
    picture->SetPixelRect(100, 100, 64, 32, false);
    FakeTexture* texture = Texture(32, 16);
    texture->transparentBelowX = 16; // the left half is transparent
    picture->SetTextureFrom(texture, 1, 1);

    // The texture is half the picture's size, so one texel covers two pixels. x 110 is 10 pixels
    // in, texel 5, which is transparent; x 150 is 50 pixels in, texel 25, which is not. Without
    // the exact test the rectangle alone decides.
    const struct
    {
        int32 x, y;
        bool exact;
        bool hit;
    } cases[] = {
        {110, 110, true, false}, {110, 110, false, true}, {150, 110, true, true},
        {164, 132, true, true},  // edges belong to the picture
        {165, 110, true, false}, {99, 110, false, false},
    };
    for (const auto& c : cases)
    {
        picture->m_bExactHitTest = c.exact;
        EXPECT_EQ(picture->HitTest(c.x, c.y) != nullptr, c.hit) << c.x << "," << c.y << " exact " << c.exact;
    }
    // The texel comes through the cut-out: x 132 is half-way, in texels 8 + 8 = 16.
    picture->m_bExactHitTest = true;
    picture->SetTextureRect({8, 0, 24, 16});
    // The loop above has left its own look-ups in the list; cleared, it must hold exactly the one
    // made next.
    texture->probes.clear();
    picture->HitTest(132, 100);
    ASSERT_EQ(texture->probes.size(), 1u);
    EXPECT_EQ(texture->probes[0], (std::pair<int32, int32>{16, 0}));

    // Zero size never hits; no texture always hits.
    picture->SetPixelSize(0, 10, true);
    // With width 0, x 100 lies on the left and the right edge at once. Edges normally count as
    // inside, so the empty size has to be refused separately.
    EXPECT_EQ(picture->HitTest(100, 105), nullptr);
    auto* untextured = new gui::Picture(manager, gui::Picture::TYPE);
    untextured->SetPixelRect(0, 0, 10, 10, false);
    EXPECT_EQ(untextured->HitTest(5, 5), untextured);
}

TEST_F(TextPictureTest, ScreenCorrectionTakesTheLargestMove)
{
    auto* right = new gui::Picture(manager, gui::Picture::TYPE);
    right->SetPixelRect(770 + 30, -10, 30, 20, false); // 30 beyond the right edge, 10 above
    int32 dx = 0, dy = 0;
    // The result is the move that brings the picture back: its right edge is at 830 on a screen of
    // 800, so -30, and its top at -10, so +10.
    right->CollectScreenCorrection(dx, dy);
    EXPECT_EQ(dx, -30);
    EXPECT_EQ(dy, 10);

    auto* left = new gui::Picture(manager, gui::Picture::TYPE);
    left->SetPixelRect(-40, 590, 20, 20, false); // 40 left of 0, 10 below the bottom
    // dx and dy are deliberately not reset: each call compares its own move with what is already
    // there. 40 is larger than |-30| and replaces it. A new collection must start from zero, as it
    // does further down.
    left->CollectScreenCorrection(dx, dy);
    EXPECT_EQ(dx, 40);
    EXPECT_EQ(dy, 10); // |-10| is not larger than |10|

    // A hidden picture adds nothing, even though it still lies outside the screen.
    left->SetVisible(false);
    dx = dy = 0;
    left->CollectScreenCorrection(dx, dy);
    EXPECT_EQ(dx, 0);
}

TEST_F(TextPictureTest, FactoryMakesBlankStandInsOfKnownTypes)
{
    gui::Container* window = Window(50, 60, 200, 100);
    window->SetName(u"window");
    new gui::Text(window);
    // The window already has a text, but not of this name, so with both flags true Find makes a
    // blank one and puts it before the existing child. The window owns it.
    gui::Component* made = window->Find(u"missing", gui::Text::TYPE, true, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeId(), gui::Text::TYPE);
    EXPECT_EQ(window->GetChildren().front(), made);
    EXPECT_TRUE(made->GetName().empty());
    EXPECT_TRUE(made->GetText().empty());
    EXPECT_EQ(made->GetPixelX(), 0);
    EXPECT_EQ(made->GetPixelWidth(), 0);

    const struct
    {
        int32 type;
        bool made;
    } cases[] = {{gui::Picture::TYPE, true}, {gui::Text::TYPE, true}, {gui::Container::TYPE, false}, {-1, false}};
    for (const auto& c : cases)
    {
        // The factory returns an object without a parent, which the caller must delete, or null
        // for a type it does not make, so the result has to be checked before use.
        std::unique_ptr<gui::Component> component(gui::GuiFactory::Create(c.type));
        EXPECT_EQ(component != nullptr, c.made) << c.type;
        if (component)
        {
            EXPECT_EQ(component->GetTypeId(), c.type);
            EXPECT_EQ(component->GetParent(), nullptr);
        }
    }
    EXPECT_EQ(window->Find(u"box", gui::Container::TYPE, true, true), nullptr);
}
} // namespace
