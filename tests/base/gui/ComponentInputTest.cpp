/*
 * Drives one plain component through pointer, key, drag and activation calls and compares the
 * resulting events, in order, with fixed lists. The component is 20 x 20 pixels in a full-screen
 * window and is logged as b. Calls on it queue events with the manager, and Deliver dispatches
 * them and empties the log, so phases without a Deliver between them end up in one list. Where the
 * code asks for the pointer instead of being told it, the test sets it in the host first.
 */
#include "GuiTestSupport.h"

namespace componentinputtest
{
namespace
{
using namespace guitest;
using gui::Component;
using gui::Container;
using Events = std::vector<std::string>;

class ComponentInputTest : public GuiFixture
{
protected:
    // A button-like component at (10, 10) of 20 x 20 in a full-screen window.
    void SetUp() override
    {
        GuiFixture::SetUp();
        window = Window(0, 0, 800, 600);
        button = Child(window, 10, 10, 20, 20);
        events.WatchAll(button, "b");
    }
    Events Deliver()
    {
        manager->DispatchEvents();
        return events.Take();
    }
    Container* window = nullptr;
    Component* button = nullptr;
};

TEST_F(ComponentInputTest, DisabledComponentPostsNoHover)
{
    button->SetEnabled(false);
    EXPECT_FALSE(button->OnMouseMove(15, 15, false));
    EXPECT_TRUE(Deliver().empty());
    EXPECT_FALSE(button->IsInside());
}

TEST_F(ComponentInputTest, HoverPressAndReleaseOutside)
{
    EXPECT_TRUE(button->OnMouseMove(15, 15, false));
    EXPECT_EQ(Deliver(), (Events{"b enter", "b over"}));
    EXPECT_TRUE(button->OnLeftDown(15, 15, false));
    button->OnMouseMove(100, 100, false);
    // Release does not hit-test: the press is released wherever the pointer is.
    EXPECT_FALSE(button->OnLeftUp(100, 100, false));
    EXPECT_EQ(Deliver(), (Events{"b pressed", "b leave", "b pressedmove", "b released"}));
    EXPECT_FALSE(button->IsPressed());
    // A press in front of it is not its press.
    EXPECT_FALSE(button->OnLeftDown(15, 15, true));
    EXPECT_TRUE(Deliver().empty());
}

// The press happens at (300, 300), outside the component. The next move is inside it, at (16, 16),
// but with the button held it ends the hover instead of keeping it.
TEST_F(ComponentInputTest, MoveWithTheButtonHeldFromElsewhereOnlyLeaves)
{
    button->OnMouseMove(15, 15, false);
    Deliver();
    host.mouseX = 300;
    host.mouseY = 300;
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft)); // pressed on nothing
    events.Take();
    EXPECT_FALSE(button->OnMouseMove(16, 16, false));
    EXPECT_EQ(Deliver(), (Events{"b leave"}));
}

TEST_F(ComponentInputTest, ClearedBlocksHoverLetsComponentsBehindHover)
{
    button->m_bBlocksHover = false;
    Component* behind = Child(window, 0, 0, 50, 50);
    // A new child goes on top, so this one has to be sent back to lie under b; both contain (15,
    // 15).
    window->SendToBack(behind);
    events.Watch(behind, "behind", {{gui::evtMouseEnter, "enter"}});
    EXPECT_FALSE(button->OnMouseMove(15, 15, false));
    Deliver();
    // Leaving first makes the pass through the window start with a new enter.
    button->OnMouseMove(100, 100, false);
    Deliver();
    window->OnMouseMove(15, 15, false);
    EXPECT_EQ(Deliver(), (Events{"b enter", "b over", "behind enter"}));
}

// A key up counts only if the component saw the key go down, and a repeated down adds no event. So
// two downs and one up give one keydown and one keyup.
TEST_F(ComponentInputTest, KeysReleasedOnlyWherePressed)
{
    const int32 key = 65;
    button->AddHotKey(key, button);
    EXPECT_FALSE(button->OnKeyUp(key, false)); // pressed before it was listening
    EXPECT_TRUE(Deliver().empty());
    EXPECT_FALSE(button->OnKeyDown(key, false));
    EXPECT_FALSE(button->OnKeyDown(key, false)); // already down
    EXPECT_TRUE(button->IsKeyDown(key));
    button->OnKeyUp(key, false);
    EXPECT_EQ(Deliver(), (Events{"b keydown", "b keyup"}));
    EXPECT_FALSE(button->OnKeyDown(66, false)); // not in its list
    EXPECT_TRUE(Deliver().empty());
}

TEST_F(ComponentInputTest, ArrowKeysMoveTheFocusThroughTheFirstListWithANeighbour)
{
    Component* right = Child(window, 40, 10, 20, 20);
    button->SetRightNeighbour(right, button);
    manager->SetFocus(button);
    button->OnKeyDown(39, false);
    // Key down moves just the preview, for which HasFocus already answers true; the pending focus
    // follows at key up.
    EXPECT_EQ(manager->GetFocusPreview(), right);
    EXPECT_TRUE(right->HasFocus());
    EXPECT_TRUE(button->OnKeyUp(39, false));
    EXPECT_EQ(manager->GetPendingFocus(), right);
    // A list without its neighbour moves nothing.
    manager->SetPendingFocus(nullptr);
    button->SetLeftNeighbour(nullptr, button);
    manager->SetFocus(button);
    button->OnKeyDown(37, false);
    EXPECT_EQ(manager->GetFocusPreview(), nullptr);
}

// There is no neighbour to go to and no focus to move, so at key up the component takes the focus
// itself.
TEST_F(ComponentInputTest, ArrowEntryTakesTheFocusWhenNothingHasIt)
{
    button->m_bArrowEntry = true;
    button->SetDownNeighbour(nullptr, button);
    button->OnKeyDown(40, false);
    EXPECT_TRUE(button->OnKeyUp(40, false));
    EXPECT_EQ(manager->GetPendingFocus(), button);
}

// The distance between pointer and corner at the start is kept: (15, 12) against (10, 10) is 5 and
// 2, so a pointer at (115, 112) puts the corner at (110, 110).
TEST_F(ComponentInputTest, DraggingFollowsThePointerUnlessNotDraggable)
{
    host.mouseX = 15;
    host.mouseY = 12;
    button->m_bDraggable = false;
    button->BeginDrag();
    EXPECT_FALSE(button->IsDragging());
    button->m_bDraggable = true;
    button->BeginDrag();
    EXPECT_TRUE(button->IsDragging());
    EXPECT_TRUE(button->OnMouseMove(115, 112, false));
    EXPECT_EQ(button->GetPixelX(), 110);
    EXPECT_EQ(button->GetPixelY(), 110);
    EXPECT_EQ(host.cursors.back(), gui::cursorPressed);
    button->OnLeftUp(115, 112, false);
    EXPECT_FALSE(button->IsDragging());
}

// IsActive turns false at Deactivate already, before DeactivateDone. Disabling an active component
// ends its activity as well.
TEST_F(ComponentInputTest, ActivationTransitions)
{
    events.Watch(button, "b", {{gui::evtActivate, "activate"}, {gui::evtActivateDone, "activatedone"},
                               {gui::evtDeactivate, "deactivate"}, {gui::evtDeactivateDone, "deactivatedone"}});
    button->Activate();
    button->Activate(); // already active: no event
    button->ActivateDone();
    button->Deactivate();
    button->Deactivate(); // already pending: no event
    EXPECT_FALSE(button->IsActive());
    button->DeactivateDone();
    EXPECT_EQ(Deliver(), (Events{"b activate", "b activatedone", "b deactivate", "b deactivatedone"}));
    button->Activate();
    button->SetEnabled(false);
    EXPECT_FALSE(button->IsActive());
}
} // namespace
} // namespace componentinputtest
