/*
 * Checks what a component does without input: geometry, hit tests, colours, lookup by type and
 * name, and the controllers it owns. Pixel rectangles are absolute, while relative values are
 * fractions of the parent or, without a parent, of the screen size the manager was given. The
 * geometry tests set one of the two and read back the other. Colours are likewise combined from
 * the parent's and the component's own. The fixture supplies the manager, which the tests of
 * parentless components need as well; the test of the ids does without it.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "GuiTestSupport.h"

namespace
{
using namespace guitest;
using gui::Component;
using gui::Container;

class ComponentTest : public GuiFixture
{
};

TEST(GuiIdsTest, IdsOfOneCounterDiffer)
{
    const int32 events[] = {
        gui::evtOpen,         gui::evtOpened,           gui::evtClose,           gui::evtClosed,
        gui::evtMouseEnter,   gui::evtMouseEnterDone,   gui::evtMouseOver,       gui::evtPressedMove,
        gui::evtMouseLeave,   gui::evtMouseLeaveDone,   gui::evtPressed,         gui::evtReleased,
        gui::evtDoubleClick,  gui::evtKeyDown,          gui::evtKeyUp,           gui::evtActivate,
        gui::evtActivateDone, gui::evtDeactivate,       gui::evtDeactivateDone,  gui::evtRightPressed,
        gui::evtRightReleased, gui::evtRightDoubleClick, gui::evtClicked,        gui::evtRadioChecked,
        gui::evtMessageBoxButton1, gui::evtMessageBoxButton2, gui::evtMessageBoxButton3, gui::evtValueChanged,
        gui::evtPageUp,       gui::evtPageDown,         gui::evtCountdownFinished, gui::evtLoadFile,
        gui::evtSaveFile,     gui::evtTextEnter,        gui::evtTextChanged,     gui::evtTextEscape};
    // A duplicate id would make the set smaller than the array. A new event is covered only once
    // it is added to the list. The controller events are compared among themselves, so nothing
    // here says that they differ from the component events.
    EXPECT_EQ(std::set<int32>(std::begin(events), std::end(events)).size(), std::size(events));
    const int32 controllerEvents[] = {gui::evtControllerFinished, gui::evtSirenTurn, gui::evtSirenReachedA,
                                      gui::evtSirenReachedB};
    EXPECT_EQ(std::set<int32>(std::begin(controllerEvents), std::end(controllerEvents)).size(), 4u);
    // A new class's id is never one already handed out.
    EXPECT_NE(gui::NextComponentTypeId(), Container::TYPE);
}

TEST_F(ComponentTest, ChildFillsParentAndIsItsTopmost)
{
    Container* window = Window(100, 50, 200, 100);
    Component* first = Child(window, 0, 0, 10, 10);
    // The constructor gives a new child its parent's rectangle, hence the relative values 0 and 1,
    // and puts it at the front of the list, which is the topmost place.
    auto* second = new Component(window, 100);
    EXPECT_EQ(window->GetChildren().front(), second);
    EXPECT_EQ(window->GetChildren().back(), first);
    EXPECT_EQ(second->GetPixelX(), 100);
    EXPECT_EQ(second->GetPixelY(), 50);
    EXPECT_EQ(second->GetPixelWidth(), 200);
    EXPECT_EQ(second->GetPixelHeight(), 100);
    EXPECT_FLOAT_EQ(second->GetRelX(), 0.0f);
    EXPECT_FLOAT_EQ(second->GetRelWidth(), 1.0f);
    // Parentless components start at the application's screen size.
    Component loose(nullptr, 100);
    EXPECT_EQ(loose.GetPixelWidth(), 800);
    EXPECT_EQ(loose.GetPixelHeight(), 600);
}

TEST_F(ComponentTest, GeometryBetweenPixelsAndRelativeValues)
{
    // The odd width of 201 makes halves and quarters fall between pixels, so the rounding shows.
    Container* window = Window(100, 50, 201, 100);
    Component* child = Child(window, 100, 50, 10, 10);

    // A negative size becomes 0. The height of 10 out of the parent's 100 gives the relative 0.1.
    child->SetPixelSize(-5, 10, false);
    EXPECT_EQ(child->GetPixelWidth(), 0);
    EXPECT_EQ(child->GetPixelHeight(), 10);
    EXPECT_FLOAT_EQ(child->GetRelHeight(), 0.1f);

    // Pixels from relative values are trunc(origin + size * value + 0.5).
    child->SetRelRect(0.25f, 0.5f, 0.5f, 0.26f, false);
    EXPECT_EQ(child->GetPixelX(), 150); // 100 + 50.25
    EXPECT_EQ(child->GetPixelY(), 100);
    EXPECT_EQ(child->GetPixelWidth(), 101); // 100.5 rounds up
    EXPECT_EQ(child->GetPixelHeight(), 26);

    // Setting only x keeps the stored y and recomputes both pixel coordinates.
    child->SetPixelPos(0, 0, false); // pixels only, relative follows
    child->SetRelPos(0.0f, 0.5f, false);
    // The new x is 100 + 201 * 0.5 + 0.5 = 201, and the stored 0.5 gives y 50 + 50 = 100.
    child->SetRelX(0.5f, false);
    EXPECT_EQ(child->GetPixelX(), 201);
    EXPECT_EQ(child->GetPixelY(), 100);
    EXPECT_FLOAT_EQ(child->GetRelY(), 0.5f);

    // A parent of zero height keeps the child's relative values.
    window->SetPixelSize(201, 0, false);
    // One zero side is enough to keep both values: x stays at 0.5 too, although the width of 201
    // could be divided by.
    child->SetPixelRect(5, 5, 7, 7, false);
    EXPECT_FLOAT_EQ(child->GetRelX(), 0.5f);
    EXPECT_FLOAT_EQ(child->GetRelY(), 0.5f);

    // Moving the parent moves the child by its relative values.
    window->SetPixelSize(201, 100, false);
    child->SetRelRect(0.5f, 0.5f, 0.1f, 0.1f, false);
    // From the new origin x is 201 * 0.5 + 0.5 = 101 and y is 100 * 0.5 = 50.
    window->SetPixelPos(0, 0, true);
    EXPECT_EQ(child->GetPixelX(), 101);
    EXPECT_EQ(child->GetPixelY(), 50);
}

// Relative values from a damaged layout give pixels far off screen, never an overflow.
TEST_F(ComponentTest, ExtremeRelativeValuesGiveBoundedPixels)
{
    Container* window = Window(100, 50, 200, 100);
    Component* child = Child(window, 100, 50, 10, 10);
    const struct
    {
        float value;
        int32 pixel;
    } cases[] = {{INFINITY, 1048576}, {-INFINITY, -1048576}, {3e9f, 1048576}, {NAN, 0}};
    for (const auto& c : cases)
    {
        child->SetRelRect(c.value, c.value, c.value, c.value, false);
        EXPECT_EQ(child->GetPixelX(), c.pixel) << c.value;
        // A size cannot be negative, so the lower bound turns into 0 here.
        EXPECT_EQ(child->GetPixelWidth(), std::max(c.pixel, 0)) << c.value;
    }
}

// The screen stands in for the missing parent, and dividing by its zero size would give infinite
// or undefined values. The relative values are 0 instead, even after 0.5 was set.
TEST_F(ComponentTest, ParentlessOnAZeroScreenGetsZeroRelativeValues)
{
    manager->Initialize(u"Verdana", 0, 0);
    Component loose(nullptr, 100);
    loose.SetRelRect(0.5f, 0.5f, 0.5f, 0.5f, false);
    loose.SetPixelRect(10, 10, 10, 10, false);
    EXPECT_FLOAT_EQ(loose.GetRelX(), 0.0f);
    EXPECT_FLOAT_EQ(loose.GetRelY(), 0.0f);
    EXPECT_FLOAT_EQ(loose.GetRelWidth(), 0.0f);
    EXPECT_FLOAT_EQ(loose.GetRelHeight(), 0.0f);
}

// A hit includes the far edges, so (10, 10) still counts for a rectangle of 10 x 10 at the origin.
// Intersects is strict: a rectangle that ends at x 0 merely touches, while one that ends at x 1
// overlaps.
TEST_F(ComponentTest, HitTestIncludesEdgesIntersectsExcludesTouching)
{
    Component c(nullptr, 100);
    c.SetPixelRect(0, 0, 10, 10, false);
    struct Case
    {
        int32 x, y;
        bool hit;
    } hits[] = {{0, 0, true}, {10, 10, true}, {11, 10, false}, {-1, 5, false}};
    for (const Case& k : hits)
        EXPECT_EQ(c.HitTest(k.x, k.y) != nullptr, k.hit) << k.x << "," << k.y;
    struct Rect
    {
        int32 x0, y0, x1, y1;
        bool meets;
    } rects[] = {{-5, 0, 0, 10, false}, {10, 0, 20, 10, false}, {-5, 0, 1, 10, true}, {9, 9, 20, 20, true}};
    for (const Rect& r : rects)
        EXPECT_EQ(c.Intersects(r.x0, r.y0, r.x1, r.y1), r.meets) << r.x0 << "," << r.x1;
    c.SetVisible(false);
    EXPECT_EQ(c.HitTest(5, 5), nullptr);
}

// Colour and second colour are multiplied by the parent's and the offset is added. In red that is
// 0.5 * 0.5 = 0.25 for both colours and 0.1 + 0.2 = 0.3 for the offset. With
// m_bFollowsParentColors cleared the component keeps its own values.
TEST_F(ComponentTest, ColoursMultiplyDownTheTree)
{
    Container* window = Window(0, 0, 100, 100);
    Component* follows = Child(window, 0, 0, 10, 10);
    Component* own = Child(window, 0, 0, 10, 10);
    own->m_bFollowsParentColors = false;
    follows->SetColors({0.5f, 1.0f, 1.0f, 1.0f}, {0.1f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.5f});
    own->SetColors({1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});

    window->SetColor(0.5f, 0.5f, 1.0f, 0.5f, false);
    window->SetColors({0.5f, 0.5f, 1.0f, 0.5f}, {0.2f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(follows->GetEffectiveColor().r, 0.25f);
    EXPECT_FLOAT_EQ(follows->GetEffectiveColor().a, 0.5f);
    EXPECT_FLOAT_EQ(follows->GetEffectiveOffset().r, 0.3f);
    EXPECT_FLOAT_EQ(follows->GetEffectiveSecondColor().r, 0.25f);
    EXPECT_FLOAT_EQ(own->GetEffectiveColor().r, 1.0f);
    follows->m_bInheritsBackground = false;
    // The effective colours are stored results, so they are worked out again after the flag has
    // changed; the second colour is then the component's own 0.5.
    follows->UpdateColors();
    EXPECT_FLOAT_EQ(follows->GetEffectiveSecondColor().r, 0.5f);

    Component c(nullptr, 100);
    // Channels are held between 0 and 1, so 2 becomes 1 and -1 becomes 0.
    c.SetColor(2.0f, -1.0f, 0.5f, 1.0f, true);
    EXPECT_FLOAT_EQ(c.GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(c.GetColor().g, 0.0f);
    EXPECT_FLOAT_EQ(c.GetColor().b, 0.5f);
    EXPECT_FLOAT_EQ(c.GetEffectiveColor().r, 1.0f);
}

// Find needs the exact name and the type together, looks through nested containers and counts the
// component it starts from. CollectByType counts it too and lists it before the container inside
// it.
TEST_F(ComponentTest, FindAndCollectMatchTypeAndName)
{
    Container* window = Window(0, 0, 100, 100);
    window->SetName(u"window");
    Component* a = Child(window, 0, 0, 10, 10);
    a->SetName(u"a");
    auto* inner = new Container(window, Container::TYPE);
    Component* b = new Component(inner, 100);
    b->SetName(u"b");
    EXPECT_EQ(window->Find(u"b", 100, false, false), b);
    EXPECT_EQ(window->Find(u"b", 101, false, false), nullptr);
    EXPECT_EQ(window->Find(u"bb", 100, false, false), nullptr);
    EXPECT_EQ(window->Find(u"window", Container::TYPE, false, false), window);
    gui::ComponentList found;
    window->CollectByType(found, Container::TYPE);
    EXPECT_EQ(found, (gui::ComponentList{window, inner}));
}

// Without a vector size the call returns false and leaves both arguments as they were, so a
// caller's defaults survive.
TEST_F(ComponentTest, VectorSizeOnlyFromAVectorRow)
{
    Component c(nullptr, 100);
    int32 x = 7, y = 8;
    EXPECT_FALSE(c.GetVectorSize(x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    c.m_iVectorSizeX = 3;
    c.m_iVectorSizeY = 2;
    EXPECT_TRUE(c.GetVectorSize(x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
}

TEST_F(ComponentTest, ControllersAreSteppedInOrderAndOwned)
{
    struct Counter : gui::Controller
    {
        Counter(Log& l, std::string n) : log(l), name(std::move(n)) {}
        ~Counter() override { log.push_back("~" + name); }
        void Update() override { log.push_back(name); }
        // Held by reference, as the destructor still writes to it; the log therefore has to
        // outlive the component.
        Log& log;
        std::string name;
    };
    Log log;
    {
        Component c(nullptr, 100);
        auto* first = new Counter(log, "a");
        c.AddController(first);
        c.AddController(new Counter(log, "b"));
        // The same controller is added twice but must be stepped once and deleted once; a second
        // entry in the list would mean a double delete.
        c.AddController(first);
        c.Update();
    }
    // The component has gone out of scope by now, so the log also holds the destructor entries, in
    // the order of adding.
    EXPECT_EQ(log, (Log{"a", "b", "~a", "~b"}));
}
} // namespace
