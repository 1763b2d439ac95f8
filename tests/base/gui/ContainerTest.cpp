/*
 * Checks how a container orders, adopts, hit-tests, draws, updates and deletes its children, and
 * what it reports when it opens, closes or fails to find a child. Children are kept front to back:
 * a new one enters at the front, drawing starts from the back, and a press goes to the frontmost
 * child under the pointer. Events are queued, so a test acts, calls manager->DispatchEvents and
 * then compares events.Take(), which also empties the record. Vectors filled by captureless
 * callbacks are static and are cleared first, because they outlive a single run of the test.
 */
#include "GuiTestSupport.h"

#include "base/utils/ErrorImpl.h"

namespace
{
using namespace guitest;
using gui::Component;
using gui::Container;

class ContainerTest : public GuiFixture
{
};

TEST_F(ContainerTest, AddChildMovesToFrontOnlyWhenReparenting)
{
    // Child puts b ahead of a, so the list starts as {b, a}. The first AddChild names a component
    // that is already a child here and passes false, so nothing moves.
    Container* window = Window(0, 0, 100, 100);
    Component* a = Child(window, 0, 0, 10, 10);
    Component* b = Child(window, 0, 0, 10, 10);
    window->AddChild(a, false, true);
    EXPECT_EQ(window->GetChildren(), (gui::ComponentList{b, a}));
    // True as the second argument brings the child forward although its parent stays the same: {b,
    // a} becomes {a, b}.
    window->AddChild(a, true, true);
    EXPECT_EQ(window->GetChildren(), (gui::ComponentList{a, b}));
    window->SendToBack(a);
    EXPECT_EQ(window->GetChildren(), (gui::ComponentList{b, a}));

    // Reparenting keeps the screen rectangle and recomputes the relative one.
    Container* other = Window(50, 50, 100, 100);
    a->SetPixelRect(60, 70, 10, 10, true);
    // BringToFront also adopts a component from another parent. The pixel position stays 60, 70
    // while the relative x is taken from the new parent: (60 - 50) / 100 = 0.1.
    other->BringToFront(a);
    EXPECT_EQ(a->GetParent(), other);
    EXPECT_FALSE(window->HasChild(a));
    EXPECT_EQ(a->GetPixelX(), 60);
    EXPECT_EQ(a->GetPixelY(), 70);
    EXPECT_FLOAT_EQ(a->GetRelX(), 0.1f);
}

TEST_F(ContainerTest, AddChildInFrontOfTakesTheNeighboursPlaceOrTheBack)
{
    Container* window = Window(0, 0, 100, 100);
    Component* a = Child(window, 0, 0, 10, 10);
    Component* b = Child(window, 0, 0, 10, 10);
    Container* other = Window(0, 0, 100, 100);
    Component* moved = Child(other, 0, 0, 10, 10);
    // The child lands directly ahead of its neighbour in the front-to-back list, so {b, a} becomes
    // {b, moved, a}, and the old parent loses it.
    window->AddChildInFrontOf(moved, a);
    EXPECT_EQ(window->GetChildren(), (gui::ComponentList{b, moved, a}));
    EXPECT_EQ(moved->GetParent(), window);
    EXPECT_FALSE(other->HasChild(moved));
    window->AddChildInFrontOf(moved, b);
    EXPECT_EQ(window->GetChildren(), (gui::ComponentList{moved, b, a}));
    // A neighbour that is no child, or the child itself: the back.
    window->AddChildInFrontOf(moved, other);
    EXPECT_EQ(window->GetChildren(), (gui::ComponentList{b, a, moved}));
    window->AddChildInFrontOf(moved, moved);
    EXPECT_EQ(window->GetChildren(), (gui::ComponentList{b, a, moved}));
}

TEST_F(ContainerTest, DeleteChildrenDeletesOwnedAndDetachesTheRest)
{
    Log log;
    Container* window = Window(0, 0, 100, 100);
    new Probe(window, "owned", &log);
    auto* kept = new Probe(window, "kept", &log);
    // A child with this flag cleared is detached by DeleteChildren and not destroyed, so the test
    // has to delete it itself while log still exists.
    kept->m_bOwnedByParent = false;
    window->DeleteChildren();
    EXPECT_EQ(log, (Log{"~owned"}));
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_TRUE(window->GetChildren().empty());
    delete kept;
}

TEST_F(ContainerTest, HitOnlyWhereAVisibleChildIs)
{
    Container* window = Window(0, 0, 100, 100);
    // A point inside the container but on no child gives null; the container does not return
    // itself. The child added next covers 40 to 60 on both axes, so 50, 50 hits and 10, 10 misses.
    EXPECT_EQ(window->HitTest(50, 50), nullptr);
    Component* child = Child(window, 40, 40, 20, 20);
    EXPECT_EQ(window->HitTest(50, 50), child);
    EXPECT_EQ(window->HitTest(10, 10), nullptr);
    child->SetVisible(false);
    EXPECT_EQ(window->HitTest(50, 50), nullptr);
}

TEST_F(ContainerTest, MissingChildIsReportedOncePerContainerToDebugAndEveryTimeToConsole)
{
    // Static storage lets the captureless lambdas below reach the vectors; the plus sign turns
    // each lambda into a plain function pointer.
    static std::vector<WString> debug, console;
    debug.clear();
    console.clear();
    ErrorImpl* error = ERROR();
    const bool debugOn = error->m_bDebugLog;
    error->m_bDebugLog = true;
    error->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(+[](const WString& t) { debug.push_back(t); }));
    error->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(+[](const WString& t) { console.push_back(t); }));
    Container* window = Window(0, 0, 100, 100);
    window->SetName(u"options");
    window->Find(u"okbutton", Container::TYPE, true, true);
    window->Find(u"okbutton", Container::TYPE, true, true);
    // The last argument false silences the container's own report, yet the factory still reports
    // the failed type. That makes three factory entries for three calls, but two console entries.
    window->Find(u"quiet", Container::TYPE, true, false);
    // The error object is shared, so the listeners and the flag are reset before the checks: a
    // failing ASSERT leaves the test at once and would skip a later reset.
    error->SetDebugListener(nullptr);
    error->SetConsoleListener(nullptr);
    error->m_bDebugLog = debugOn;
    // Besides, the factory reports each type it cannot make.
    const auto factory = std::count_if(debug.begin(), debug.end(), [](const WString& t) { return t.find(u"GuiFactory") != WString::npos; });
    EXPECT_EQ(factory, 3);
    std::erase_if(debug, [](const WString& t) { return t.find(u"GuiFactory") != WString::npos; });
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_NE(debug[0].find(u"Gui problem in Container [options]. Could not get [okbutton]."), WString::npos);
    ASSERT_EQ(console.size(), 2u);
    EXPECT_NE(console[1].find(u"Gui problem in Container [options]. Could not get [okbutton]"), WString::npos);
}

TEST_F(ContainerTest, ColumnsKeepOldWidthsAndGridWraps)
{
    Container* window = Window(0, 0, 100, 100);
    window->SetColumns(4);
    // Shrinking to two columns does not spread them out: column 1 keeps the 0.25 it got from the
    // split into four, where an even split would give 0.5.
    window->SetColumns(2);
    EXPECT_FLOAT_EQ(window->GetColumnWidth(1), 0.25f);
    window->SetColumns(4);
    EXPECT_FLOAT_EQ(window->GetColumnWidth(0), 0.25f);
    EXPECT_FLOAT_EQ(window->GetColumnWidth(3), 0.25f);

    window->SetColumns(3);
    window->m_fRowHeight = 0.1f;
    window->m_fRowGap = 0.02f;
    window->m_fColumnGap = 0.01f;
    window->m_fGridOriginY = 0.2f;
    window->ResetGrid();
    Component* cells[4];
    for (Component*& cell : cells)
    {
        // The cells start without a parent, and AddToGrid adopts them. With three columns, cell 2
        // sits at 2 * 0.25 + 2 * 0.01 = 0.52, and cell 3 wraps to x 0, one row height plus one row
        // gap lower, at 0.2 + 0.12.
        cell = new Component(nullptr, 100);
        window->AddToGrid(cell, false, false);
    }
    EXPECT_FLOAT_EQ(cells[0]->GetRelY(), 0.2f);
    EXPECT_FLOAT_EQ(cells[2]->GetRelX(), 0.5f + 0.02f);
    EXPECT_FLOAT_EQ(cells[3]->GetRelX(), 0.0f);
    EXPECT_FLOAT_EQ(cells[3]->GetRelY(), 0.2f + 0.12f);
    EXPECT_FLOAT_EQ(cells[3]->GetRelHeight(), 0.1f);
    EXPECT_EQ(cells[3]->GetParent(), window);
    // Gaps count between columns and not after the last one: 3 * 0.25 + 2 * 0.01 = 0.77.
    EXPECT_FLOAT_EQ(window->GetGridWidth(), 0.25f + 0.25f + 0.25f + 0.02f);
}

TEST_F(ContainerTest, LifeCyclePostsItsEvents)
{
    Container* window = new Container(nullptr, Container::TYPE);
    events.WatchAll(window, "w");
    // Opening a container that has no parent puts it under the manager.
    window->Open();
    EXPECT_EQ(window->GetParent(), manager);
    EXPECT_TRUE(window->IsOpening());
    window->Open(); // ignored while opening
    // Called by hand to end the opening phase, so that the next Open meets a container that is
    // already open.
    window->OnOpened();
    window->Open(); // ignored while open
    manager->DispatchEvents();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"w open", "w opened"}));
    window->Close();
    window->OnClosed();
    window->Close(); // not guarded
    manager->DispatchEvents();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"w close", "w closed", "w close"}));
    EXPECT_FALSE(window->IsVisible());
    EXPECT_TRUE(window->IsClosing());
}

TEST_F(ContainerTest, OpenAndCloseReachTheirListenersOnceWithTheOwnerName)
{
    static std::vector<std::string> s_heard;
    s_heard.clear();
    manager->SetOpenListener(NewCallback<FunctionCallback1Param<void, const String&>>(
        [](const String& owner) { s_heard.push_back("open " + std::string(owner)); }));
    manager->SetCloseListener(NewCallback<FunctionCallback1Param<void, const String&>>(
        [](const String& owner) { s_heard.push_back("close " + std::string(owner)); }));
    Container* window = new Container(nullptr, Container::TYPE);
    window->SetOwnerName(u"mainmenu");
    window->Open();
    window->Open(); // ignored while opening
    window->Close();
    EXPECT_EQ(s_heard, (std::vector<std::string>{"open mainmenu", "close mainmenu"}));
    // A replaced listener is freed and the new one alone hears.
    manager->SetOpenListener(nullptr);
    window->Open();
    EXPECT_EQ(s_heard.size(), 2u);
}

TEST_F(ContainerTest, ModalOpenRunsALoopAtLevelThreeUntilClosed)
{
    struct Frames
    {
        Container* window;
        FakeHost* host;
        std::vector<uint16> levels;
        void Frame()
        {
            levels.push_back(host->level);
            if (levels.size() == 3)
                window->Close();
        }
    };
    Container* window = new Container(nullptr, Container::TYPE);
    window->m_bModal = true;
    Frames frames{window, &host, {}};
    // Must be set before Open, which does not return while the modal loop runs. The third frame
    // closes the window; without that Close the test would hang.
    manager->SetFrameCallback(NewCallback<MethodCallback<Frames>>(&frames, &Frames::Frame));
    host.level = 1;
    window->Open();
    EXPECT_EQ(frames.levels, (std::vector<uint16>{3, 3, 3}));
    // The loop raises the host's level from 1 to 3 for its frames, and the earlier level is back
    // once Open returns.
    EXPECT_EQ(host.level, 1);
    EXPECT_FALSE(manager->IsModalOpen());
    EXPECT_FALSE(window->IsModalLoopRunning());
}

TEST_F(ContainerTest, HiddenContainerDrawsNoChild)
{
    Container* window = Window(0, 0, 100, 100);
    // The probe added last stands in front and is therefore drawn last, over the one behind it.
    new Probe(window, "back", &drawLog);
    new Probe(window, "front", &drawLog);
    window->Draw();
    EXPECT_EQ(drawLog, (Log{"draw back", "draw front"}));
    drawLog.clear();
    window->SetVisible(false);
    window->Draw();
    EXPECT_TRUE(drawLog.empty());
}

TEST_F(ContainerTest, UpdateSurvivesAChildRemovedOnTheWay)
{
    struct Remover : gui::Controller
    {
        Component* victim = nullptr;
        void Update() override
        {
            // Deletes a sibling while the container is walking its children. Clearing the pointer
            // makes a further Update harmless, since deleting null does nothing.
            delete victim;
            victim = nullptr;
        }
    };
    Log log;
    Container* window = Window(0, 0, 100, 100);
    auto* victim = new Probe(window, "victim", &log);
    // Added after the victim, this child stands ahead of it in the list.
    Component* first = Child(window, 0, 0, 10, 10);
    auto* remover = new Remover;
    remover->victim = victim;
    first->AddController(remover);
    window->Update();
    EXPECT_EQ(log, (Log{"~victim"}));
    EXPECT_EQ(window->GetChildren().size(), 1u);
}
} // namespace

namespace
{
using namespace guitest;

class ContainerPressTest : public GuiFixture
{
};

TEST_F(ContainerPressTest, PressReachesOnlyTheFrontmostChildUnderThePointer)
{
    gui::Container* window = Window(0, 0, 200, 200);
    gui::Component* back = Child(window, 0, 0, 50, 50);
    gui::Component* front = Child(window, 20, 20, 50, 50);
    events.Watch(back, "back", {{gui::evtPressed, "pressed"}});
    events.Watch(front, "front", {{gui::evtPressed, "pressed"}});
    events.Watch(window, "window", {{gui::evtPressed, "pressed"}});
    struct Case
    {
        int32 x, y;
        bool took;
        std::vector<std::string> pressed;
    } cases[] = {
        {30, 30, true, {"window pressed", "front pressed"}},
        {10, 10, true, {"window pressed", "back pressed"}},
        {150, 150, false, {}}, // inside the window, but on no child
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(window->OnLeftDown(c.x, c.y, false), c.took) << c.x;
        // The release ends the press, so that no case starts with a button still held from the
        // case before.
        window->OnLeftUp(c.x, c.y, false);
        manager->DispatchEvents();
        EXPECT_EQ(events.Take(), c.pressed) << c.x;
    }
    // Disabled, the container keeps every press from its children.
    window->SetEnabled(false);
    EXPECT_FALSE(window->OnLeftDown(30, 30, false));
    EXPECT_FALSE(front->IsEnabled());
}
} // namespace
