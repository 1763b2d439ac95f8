// The text entry field on the fixed-metric test font (10 pixels a character, 16 a line):
// typing against the line and character limits, the events of edits, password display,
// cursor keys and clicks, scrolling sideways, the two places where the cursor once had no
// position or the scroll no end, and drawing inside a list's clip.
#include "GuiTestSupport.h"

#include "base/gui/EditText.h"
#include "base/gui/ScrollableContainer.h"

using namespace guitest;

namespace edittexttest
{
class EditTextTest : public GuiFixture
{
protected:
    // A field at (100, 50) of the given width and 20 pixels high, active.
    gui::EditText* Field(int32 width, int32 lineLimit, bool scroll = true)
    {
        auto* edit = new gui::EditText(Window(0, 0, 800, 600));
        edit->SetPixelRect(100, 50, width, 20, true);
        edit->m_bHorizontalScroll = scroll;
        edit->SetLineLimit(lineLimit);
        edit->SetCursorComponent(new gui::Component(nullptr, 100));
        edit->Activate();
        events.Watch(edit, "edit",
                     {{gui::evtTextChanged, "changed"}, {gui::evtTextEnter, "enter"}, {gui::evtTextEscape, "escape"}});
        return edit;
    }
    void Type(gui::EditText* edit, const std::string& text)
    {
        for (char c : text)
            edit->OnKeyChar(static_cast<unsigned char>(c), false);
        manager->DispatchEvents();
    }
    void Press(gui::EditText* edit, int32 key)
    {
        edit->OnKeyDown(key, false);
        edit->OnKeyUp(key, false);
        manager->DispatchEvents();
    }
    static std::string Cursor(const gui::EditText* edit)
    {
        const gui::Component* c = edit->GetCursorComponent();
        return std::to_string(c->GetPixelX()) + "," + std::to_string(c->GetPixelY());
    }
};

TEST_F(EditTextTest, TypingStopsAtTheLimits)
{
    const struct
    {
        int32 width, lineLimit, charLimit;
        bool scroll;
        const char* typed;
        const char* text;
        size_t changes;
    } cases[] = {
        // A character that would wrap a single line is rejected, but still reported.
        {50, 1, -1, false, "abcdef", "abcd", 6},
        // Scrolling sideways takes them all.
        {50, 1, -1, true, "abcdef", "abcdef", 6},
        // Two lines: the text is cut where a third would begin.
        {50, 2, -1, false, "abcdefghijk", "abcdefgh", 11},
        {200, -1, 3, false, "abcdef", "abc", 6},
        // Tab is a character like any other; Enter and line feed pass through.
        {200, 1, -1, false, "a\tb\rc\n", "a\tbc", 4},
    };
    for (const auto& c : cases)
    {
        gui::EditText* edit = Field(c.width, c.lineLimit, c.scroll);
        edit->m_iCharLimit = c.charLimit;
        Type(edit, c.typed);
        EXPECT_EQ(Narrow(edit->GetText()), c.text) << c.typed;
        EXPECT_EQ(events.Take().size(), c.changes) << c.typed;
    }
}

TEST_F(EditTextTest, SettingTextKeepsTheLimitsAndPostsNothing)
{
    gui::EditText* edit = Field(200, 2);
    edit->m_iCharLimit = 4;
    edit->SetText(u"abcdef");
    EXPECT_EQ(Narrow(edit->GetText()), "abcd");
    edit->SetText(u"a\nb\nc");
    EXPECT_EQ(Narrow(edit->GetText()), "a\nb");
    manager->DispatchEvents();
    EXPECT_TRUE(events.Take().empty());

    // Backspace at the start changes nothing and says nothing; elsewhere it deletes.
    edit->SetText(u"xy");
    Press(edit, 36);
    Type(edit, "\b");
    EXPECT_TRUE(events.Take().empty());
    Press(edit, 39);
    Press(edit, 46);
    EXPECT_EQ(Narrow(edit->GetText()), "x");
    Type(edit, "\b");
    EXPECT_EQ(Narrow(edit->GetText()), "");
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"edit changed", "edit changed"}));
}

TEST_F(EditTextTest, AShortTextLeavesTheFieldTwoPixelsLower)
{
    gui::EditText* edit = Field(200, -1);
    edit->SetPixelSize(200, 30, true);
    edit->SetText(u"ab");
    EXPECT_EQ(edit->GetPixelHeight(), 28);
    edit->SetText(u"a\nb\nc");
    EXPECT_EQ(edit->GetPixelHeight(), 48);
}

TEST_F(EditTextTest, PasswordsShowStars)
{
    gui::EditText* edit = Field(200, -1);
    edit->m_bPassword = true;
    edit->m_bShadow = false;
    edit->SetText(u"a b\nc");
    // Five characters on one line: the line break is a star too.
    EXPECT_EQ(edit->GetEntries().back().x1, 150);
    drawLog.clear();
    edit->Draw();
    size_t stars = 0;
    for (const std::string& line : drawLog)
        if (line.rfind("text", 0) == 0)
            stars += line.find("'*'") != std::string::npos ? 1 : 100;
    EXPECT_EQ(stars, 5u);
}

TEST_F(EditTextTest, CursorKeysAndClicks)
{
    gui::EditText* edit = Field(200, 1);
    edit->SetText(u"abcd");
    const struct
    {
        int32 key;
        int32 cursor;
    } keys[] = {{35, 4}, {37, 3}, {36, 0}, {37, 0}, {39, 1}, {35, 4}, {39, 4}};
    for (const auto& k : keys)
    {
        Press(edit, k.key);
        EXPECT_EQ(edit->GetCursor(), k.cursor) << k.key;
    }
    EXPECT_EQ(Cursor(edit), "139,51");

    // A click left of a character's middle goes before it, right of it after it.
    const struct
    {
        int32 x, cursor;
    } clicks[] = {{117, 2}, {112, 1}, {101, 0}, {190, 4}};
    for (const auto& c : clicks)
    {
        host.mouseX = c.x;
        host.mouseY = 55;
        edit->Press();
        edit->Release();
        EXPECT_EQ(edit->GetCursor(), c.cursor) << c.x;
    }

    // Up and down between lines of a multi-line field.
    gui::EditText* lines = Field(200, -1);
    lines->SetText(u"abc\nde");
    lines->SetCursor(6);
    Press(lines, 38);
    EXPECT_EQ(lines->GetCursor(), 2);
    Press(lines, 40);
    EXPECT_EQ(lines->GetCursor(), 6);
    Press(lines, 36);
    EXPECT_EQ(lines->GetCursor(), 4);
}

TEST_F(EditTextTest, EnterAndEscape)
{
    gui::EditText* single = Field(200, 1);
    Press(single, 13);
    EXPECT_FALSE(single->IsActive());
    EXPECT_EQ(events.Take(), std::vector<std::string>{"edit enter"});
    // An inactive field takes no keys.
    Type(single, "a");
    EXPECT_EQ(Narrow(single->GetText()), "");

    gui::EditText* multi = Field(200, -1);
    Type(multi, "a");
    Press(multi, 13);
    EXPECT_TRUE(multi->IsActive());
    EXPECT_EQ(Narrow(multi->GetText()), "a\n");
    Press(multi, 27);
    EXPECT_FALSE(multi->IsActive());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"edit changed", "edit changed", "edit enter", "edit escape"}));
}

TEST_F(EditTextTest, TheCursorAlwaysHasAPlaceAndScrollingEnds)
{
    // Before a leading line break: the start of the second line.
    gui::EditText* lines = Field(200, -1);
    lines->SetText(u"\nab");
    lines->SetCursor(0);
    EXPECT_EQ(Cursor(lines), "99,67");
    lines->SetCursor(3);
    EXPECT_EQ(Cursor(lines), "119,67");

    // Scrolling shows the cursor at the end of a long line.
    gui::EditText* line = Field(50, 1);
    line->SetText(u"abcdefgh");
    line->SetCursor(8);
    EXPECT_EQ(line->GetFirstVisible(), 4);
    EXPECT_EQ(Cursor(line), "139,51");
    line->SetCursor(0);
    EXPECT_EQ(line->GetFirstVisible(), 0);

    // A field narrower than a character: the scroll stops at the last character.
    gui::EditText* narrow = Field(5, 1);
    narrow->SetText(u"abc");
    renderer.measures = 0;
    narrow->SetCursor(3);
    EXPECT_EQ(narrow->GetFirstVisible(), 2);
    EXPECT_LT(renderer.measures, 100);
}
TEST_F(EditTextTest, AFieldInAListDrawsInsideTheListsClipAndGivesItBack)
{
    // A list from y 100 to 200, its field scrolled 10 pixels above the list's top (over the
    // window's title bar), a row after it.
    auto* list = new gui::ScrollableContainer(Window(0, 0, 800, 600), gui::ScrollableContainer::TYPE);
    list->SetPixelRect(50, 100, 300, 100, true);
    auto* edit = new gui::EditText(list);
    edit->SetPixelRect(100, 90, 200, 20, true);
    edit->SetCursorComponent(new gui::Component(nullptr, 100));
    edit->SetText(u"ab");
    edit->m_bShadow = false;
    new Probe(list, "row", &drawLog);
    const auto clips = [&](gui::Component* drawn) {
        drawLog.clear();
        drawn->Draw();
        Log out;
        for (const std::string& line : drawLog)
            if (line.find("Viewport") != std::string::npos || line.rfind("draw", 0) == 0)
                out.push_back(line);
        return out;
    };
    EXPECT_EQ(clips(list), (Log{"SetClipViewport 50 100 300 100", "SetClipViewport 100 100 200 8",
                                "SetClipViewport 50 100 300 100", "draw row", "RestoreViewport"}));

    // Wholly outside the clip it was given, the field draws nothing and leaves the clip.
    edit->SetPixelPos(100, 60, true);
    renderer.SetClipViewport(50, 100, 300, 100);
    EXPECT_EQ(clips(edit), Log{});
    renderer.RestoreViewport();

    // Outside any list it clips to itself and restores the whole target.
    EXPECT_EQ(clips(edit), (Log{"SetClipViewport 100 60 200 18", "RestoreViewport"}));
}
} // namespace edittexttest
