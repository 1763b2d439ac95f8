// The tooltip box by ticks: the delay and the fades, the first offer of a move, a held
// mouse button, leaving and coming back, placement at the screen's edges, the switch, and
// its place among the windows.
#include "GuiTestSupport.h"

#include <functional>

#include "base/gui/ToolTip.h"

namespace tooltiptest
{
using namespace guitest;

class TooltipTest : public GuiFixture
{
protected:
    gui::Component* Hinted(int32 x, int32 y, const char16_t* hint)
    {
        gui::Component* component = Child(Window(x, y, 100, 40), x, y, 100, 40);
        component->SetTooltip(hint);
        return component;
    }
    // One GUI tick and one frame, as the program runs them.
    void Frame(int32 count = 1)
    {
        for (int32 i = 0; i < count; ++i)
        {
            manager->UpdateGui(Event(evtTimer));
            manager->Draw();
        }
    }
    std::string Phase() const
    {
        const gui::ToolTip* tip = TOOLTIP();
        if (!tip->IsActive())
            return "hidden";
        if (tip->IsWaiting())
            return "waiting";
        if (tip->IsFadingIn())
            return "in";
        return tip->IsFadingOut() ? "out" : "shown";
    }
    std::vector<std::string> TextDraws() const
    {
        std::vector<std::string> texts;
        for (const std::string& line : drawLog)
            if (line.rfind("text ", 0) == 0)
                texts.push_back(line);
        return texts;
    }
};

TEST_F(TooltipTest, ShowsAfterTheDelayFadesInAndOutByTicks)
{
    Hinted(100, 100, u"Settings");
    MoveTo(120, 110);
    EXPECT_EQ(Phase(), "waiting");
    Frame(70);
    EXPECT_EQ(Phase(), "waiting"); // the counter must exceed 70
    drawLog.clear();
    Frame();
    EXPECT_EQ(Phase(), "in");
    Frame(5);
    EXPECT_FLOAT_EQ(TOOLTIP()->GetOpacity(), 0.5f);
    Frame(6);
    EXPECT_EQ(Phase(), "shown");
    EXPECT_FLOAT_EQ(TOOLTIP()->GetOpacity(), 1.0f);

    // The box: the text measured at (120 + 17, 110 + 24), grown by 3; shadow first.
    EXPECT_EQ(Describe(TOOLTIP()->GetTextRect()), "(137 134 217 150)");
    EXPECT_EQ(Describe(TOOLTIP()->GetBoxRect()), "(134 131 220 153)");
    drawLog.clear();
    manager->Draw();
    const auto texts = TextDraws();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "text f0 (138 135 218 151) (0.137255 0.137255 0.137255 1) 232 'Settings'");
    EXPECT_EQ(texts.back(), "text f0 (137 134 217 150) (1 1 1 1) 232 'Settings'");

    // Leaving fades out and hides once the counter passes the fade-out.
    MoveTo(500, 500);
    EXPECT_EQ(Phase(), "out");
    Frame(11);
    EXPECT_EQ(Phase(), "hidden");
    drawLog.clear();
    manager->Draw();
    EXPECT_TRUE(TextDraws().empty());
}

TEST_F(TooltipTest, WaitingRestartsHidesOrHoldsAsTheMouseDoes)
{
    gui::Component* a = Hinted(100, 100, u"A");
    Hinted(300, 100, u"B");
    MoveTo(120, 110);
    Frame(50);
    // Another component restarts the delay; resting moves over the same one do not.
    MoveTo(320, 110);
    EXPECT_EQ(TOOLTIP()->GetCounter(), 0);
    Frame(50);
    MoveTo(321, 110);
    EXPECT_EQ(TOOLTIP()->GetCounter(), 50);
    // A held left button keeps the delay from running out.
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    Frame(100);
    EXPECT_EQ(Phase(), "waiting");
    manager->MouseReleaseL(Event(evtKeyRelease, kInputMouseLeft));
    // Leaving while waiting hides at once.
    MoveTo(500, 500);
    EXPECT_EQ(Phase(), "hidden");

    // Coming back while it fades out fades in again, the counter running on.
    MoveTo(120, 110);
    Frame(71 + 11);
    EXPECT_EQ(Phase(), "shown");
    MoveTo(500, 500);
    Frame(4);
    MoveTo(120, 110);
    Frame();
    EXPECT_EQ(Phase(), "in");
    EXPECT_EQ(Narrow(TOOLTIP()->GetText()), "A");

    // A component that goes away is no longer hovered.
    delete a->GetParent();
    MoveTo(120, 111);
    Frame();
    EXPECT_EQ(Phase(), "out");
}

TEST_F(TooltipTest, BoxStaysOnTheScreenAndTheFirstOfferWins)
{
    struct Case
    {
        int32 x, y;
        const char* box;
    };
    // Text "Hint" is 40 x 16; the box 46 x 22; the screen 800 x 600.
    const Case cases[] = {
        {100, 100, "(114 121 160 143)"},
        {760, 100, "(711 121 757 143)"}, // right edge: left of the mouse
        {100, 570, "(114 545 160 567)"}, // bottom edge: above the mouse
        {760, 570, "(711 545 757 567)"}, // lower right corner: above and to the left
    };
    for (const Case& c : cases)
    {
        TOOLTIP()->BeginMouseMove(c.x, c.y);
        TOOLTIP()->Offer(u"Hint", manager, c.x, c.y);
        TOOLTIP()->Offer(u"Second", manager, c.x + 5, c.y);
        EXPECT_EQ(Describe(TOOLTIP()->GetBoxRect()), c.box) << c.x << " " << c.y;
        EXPECT_EQ(Narrow(TOOLTIP()->GetText()), "Hint");
    }
    // Two components under the mouse: the one the hit test reaches first.
    Hinted(100, 100, u"Back");
    Hinted(100, 100, u"Front");
    MoveTo(120, 110);
    EXPECT_EQ(Narrow(TOOLTIP()->GetText()), "Front");
}

TEST_F(TooltipTest, DrawsRightOverTheWindowOfItsComponentAndUnderTheWindowsAbove)
{
    struct Case
    {
        const char* what;
        bool ownerInFront; // the tooltip is of the window above, else of the one below
        bool modal;        // the window above is a modal box
    };
    const Case cases[] = {
        {"a window opened above covers it", false, false},
        {"a box opened above covers it", false, true},
        {"a window's own tooltip shows over it", true, false},
        {"a box's own tooltip shows over it", true, true},
    };
    const auto lastIndexOf = [&](const std::string& part) {
        std::ptrdiff_t found = -1;
        for (std::size_t i = 0; i < drawLog.size(); ++i)
            if (drawLog[i].find(part) != std::string::npos)
                found = static_cast<std::ptrdiff_t>(i);
        return found;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gui::Component* below = Hinted(100, 100, u"Below");
        gui::Container* above = nullptr;
        // The window above opens before the mouse rests on its component, or after the
        // tooltip below showed, as a click that opens a window leaves the mouse where it was.
        const auto openAbove = [&] {
            above = Window(300, 100, 100, 40);
            new Probe(above, "above", &drawLog);
            Child(above, 300, 100, 100, 40)->SetTooltip(u"Above");
            if (c.modal)
                manager->PushModal(above);
        };
        if (c.ownerInFront)
            openAbove();
        MoveTo(c.ownerInFront ? 320 : 120, 110);
        Frame(71 + 11);
        ASSERT_EQ(Phase(), "shown");
        if (!c.ownerInFront)
            openAbove();
        drawLog.clear();
        manager->Draw();
        const std::ptrdiff_t tip = lastIndexOf(c.ownerInFront ? "'Above'" : "'Below'");
        const std::ptrdiff_t window = lastIndexOf("draw above");
        ASSERT_GE(tip, 0);
        ASSERT_GE(window, 0);
        EXPECT_EQ(tip > window, c.ownerInFront);

        manager->RemoveModal(above);
        delete above;
        delete below->GetParent();
        Frame(20);
    }
    // A tooltip of no window draws last, as before.
    TOOLTIP()->BeginMouseMove(120, 110);
    TOOLTIP()->Offer(u"Free", manager, 120, 110);
    TOOLTIP()->OnMouseMoved();
    Frame(71 + 11);
    drawLog.clear();
    manager->Draw();
    ASSERT_FALSE(TextDraws().empty());
    EXPECT_NE(TextDraws().back().find("'Free'"), std::string::npos);
}

TEST_F(TooltipTest, ADisabledComponentOffersOnlyWhileNothingInFrontTakesTheMove)
{
    gui::Component* disabled = Hinted(100, 100, u"Disabled");
    disabled->SetEnabled(false);
    gui::Container* window = disabled->GetParent();
    // A container is hit where a child of it is.
    const auto covered = [&](gui::Container* cover) {
        Child(cover, 100, 100, 100, 40);
        return cover;
    };
    const struct
    {
        const char* what;
        std::function<gui::Container*()> cover;
    } cases[] = {
        {"a popup in front of it in its window",
         [&] { return covered(new gui::Container(window, gui::Container::TYPE)); }},
        {"a window in front", [&] { return covered(Window(100, 100, 100, 40)); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MoveTo(120, 110);
        Frame(71);
        ASSERT_EQ(Phase(), "in"); // uncovered, a disabled component shows its tooltip
        gui::Container* cover = c.cover();
        MoveTo(121, 110);
        Frame(20);
        EXPECT_EQ(Phase(), "hidden");
        delete cover;
        MoveTo(500, 500);
        Frame(20);
    }
}

TEST_F(TooltipTest, SwitchedOffNothingChangesOrDraws)
{
    Hinted(100, 100, u"Settings");
    TOOLTIP()->SetEnabled(false);
    MoveTo(120, 110);
    Frame(100);
    EXPECT_EQ(Phase(), "hidden");
    EXPECT_TRUE(TOOLTIP()->GetText().empty());
    EXPECT_TRUE(TextDraws().empty());
}
} // namespace tooltiptest
