// Sliders, scroll bars, scrollable containers and the console.
#include "GuiTestSupport.h"

#include "base/gui/Button.h"
#include "base/gui/Console.h"
#include "base/gui/GuiFactory.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Slider.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"

namespace
{
using namespace guitest;
using gui::Button;
using gui::ScrollableContainer;
using gui::ScrollBar;
using gui::Slider;

class ScrollTest : public GuiFixture
{
protected:
    // A horizontal slider with a thumb of the given width, under the manager.
    Slider* MakeSlider(int32 x, int32 width, int32 thumbWidth)
    {
        auto* slider = new Slider(manager);
        slider->SetPixelRect(x, 0, width, 20, true);
        auto* thumb = new Button();
        thumb->SetPixelRect(x, 0, thumbWidth, 20, true);
        slider->SetThumb(thumb);
        return slider;
    }
    // A vertical bar as the console builds one: 20 wide, buttons of 20 at both ends, a
    // thumb of 20 at the top of the slider between them.
    ScrollBar* MakeBar(gui::Container* parent, int32 x, int32 y, int32 height)
    {
        auto* bar = new ScrollBar(parent);
        bar->SetPixelRect(x, y, 20, height, true);
        auto* back = new Button();
        back->SetPixelRect(x, y, 20, 20, true);
        auto* forward = new Button();
        forward->SetPixelRect(x, y + height - 20, 20, 20, true);
        bar->SetBackButton(back);
        bar->SetForwardButton(forward);
        bar->SetSlider(new Slider());
        bar->m_iVertical = 1;
        bar->SetOrientation();
        bar->Layout();
        auto* thumb = new Button();
        thumb->SetPixelRect(x, y + 20, 20, 20, true);
        bar->GetSlider()->SetThumb(thumb);
        return bar;
    }
    // A child of the given pixel height at the top of the container, scrolling with it.
    gui::Component* Content(gui::Container* parent, int32 top, int32 height)
    {
        auto* child = new Probe(parent, "row" + std::to_string(top), &drawLog);
        child->SetPixelRect(parent->GetPixelX(), parent->GetPixelY() + top, 50, height, true);
        return child;
    }
    bool Press(int32 x, int32 y)
    {
        MoveTo(x, y);
        return manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    }
    void Release() { manager->MouseReleaseL(Event(evtKeyRelease, kInputMouseLeft)); }
    void Tick(int32 count = 1)
    {
        for (int32 i = 0; i < count; ++i)
            manager->UpdateGui(Event(evtTimer));
    }
};

TEST_F(ScrollTest, SliderValueStaysWithinItsBounds)
{
    struct Case
    {
        float min, max;
        bool enabled;
        float input, value;
    };
    const Case cases[] = {
        {0.0f, 1.0f, true, 1.5f, 1.0f},   {0.0f, 1.0f, true, -0.5f, 0.0f}, {0.0f, 1.0f, true, 0.25f, 0.25f},
        {2.0f, 1.0f, true, 1.5f, 1.0f},   {2.0f, 1.0f, true, -3.0f, 1.0f}, // minimum above maximum: the maximum
        {0.0f, 1.0f, false, 0.7f, 0.0f},  // disabled: ignored, the value starts at the minimum
        {0.5f, 0.5f, true, 0.9f, 0.5f},   // equal bounds
    };
    for (const Case& c : cases)
    {
        Slider* slider = MakeSlider(100, 100, 20);
        slider->m_fMin = c.min;
        slider->m_fMax = c.max;
        slider->SetEnabled(c.enabled);
        slider->SetValue(c.input);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value) << c.min << " " << c.max << " " << c.input;
        // The thumb sits at (1 - its share) * t, t = 0 for equal bounds.
        const float range = c.max - c.min;
        const float t = range != 0.0f ? (slider->GetValue() - c.min) / range : 0.0f;
        EXPECT_FLOAT_EQ(slider->GetThumb()->GetRelX(), c.enabled ? 0.8f * t : 0.0f) << c.input;
        delete slider;
    }
    std::unique_ptr<Slider> fresh(new Slider());
    EXPECT_FLOAT_EQ(fresh->GetValue(), 0.0f);
}

TEST_F(ScrollTest, ValueFromThePointAlongTheSlider)
{
    struct Case
    {
        int32 width, thumb, x;
        float value;
    };
    const Case cases[] = {
        {100, 20, 105, 0.0f},            // before half the thumb
        {100, 20, 195, 1.0f},            // beyond the end less half the thumb
        {100, 20, 150, 50.0f / 80.0f - 0.1f},
        {20, 20, 110, 0.0f},             // a thumb as long as the slider: the minimum
    };
    for (const Case& c : cases)
    {
        Slider* slider = MakeSlider(100, c.width, c.thumb);
        slider->SetValue(0.5f);
        slider->SetValueFromPoint(c.x, 5);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.value) << c.width << " " << c.x;
        delete slider;
    }
}

TEST_F(ScrollTest, PositionEnablesTheButtonsAndAnnouncesTheMove)
{
    ScrollBar* bar = MakeBar(manager, 0, 0, 200);
    int32 moves = 0;
    struct Count
    {
        int32* n;
        void Hit() { ++*n; }
    } count{&moves};
    bar->AddEventCallback(0, NewCallback<MethodCallback<Count>>(&count, &Count::Hit));
    struct Case
    {
        float position, value;
        bool back, forward;
    };
    const Case cases[] = {{2.0f, 1.0f, true, false}, {0.0f, 0.0f, false, true}, {0.4f, 0.4f, true, true}};
    for (const Case& c : cases)
    {
        bar->SetPosition(c.position);
        EXPECT_FLOAT_EQ(bar->GetPosition(), c.value);
        EXPECT_EQ(bar->GetBackButton()->IsEnabled(), c.back) << c.position;
        EXPECT_EQ(bar->GetForwardButton()->IsEnabled(), c.forward) << c.position;
    }
    EXPECT_EQ(moves, 3);
    // A disabled slider keeps its value, but the buttons still follow it.
    bar->GetSlider()->SetEnabled(false);
    bar->GetForwardButton()->SetEnabled(false);
    bar->SetPosition(1.0f);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.4f);
    EXPECT_TRUE(bar->GetForwardButton()->IsEnabled());
    EXPECT_EQ(moves, 3);
}

TEST_F(ScrollTest, WheelOverTheBarStepsFiveTimesTheStep)
{
    ScrollBar* bar = MakeBar(manager, 0, 0, 200);
    bar->SetPosition(0.5f);
    host.mouseX = 10, host.mouseY = 100;
    EXPECT_TRUE(bar->OnMouseWheel(-120, false));
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.55f);
    EXPECT_TRUE(bar->OnMouseWheel(120, false));
    EXPECT_TRUE(bar->OnMouseWheel(120, false));
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.45f);
    EXPECT_FALSE(bar->OnMouseWheel(120, true));
    host.mouseX = 50;
    EXPECT_FALSE(bar->OnMouseWheel(120, false));
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.45f);
}

TEST_F(ScrollTest, HeldButtonStepsEveryTickWhileOverIt)
{
    ScrollBar* bar = MakeBar(manager, 0, 0, 200);
    Press(10, 190); // forward: one step on the press
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.01f);
    EXPECT_TRUE(bar->IsForwardHeld());
    Tick(3);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.04f);
    MoveTo(10, 100); // off the button: held, but no steps
    Tick(2);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.04f);
    Release();
    EXPECT_FALSE(bar->IsForwardHeld());
    MoveTo(10, 190);
    Tick(2);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.04f);

    // The back button steps down the same way.
    Press(10, 10);
    Tick(1);
    EXPECT_FLOAT_EQ(bar->GetPosition(), 0.02f);
    Release();
}

TEST_F(ScrollTest, PageRepeatInsideAVisibleBarWaits56TicksThenEvery16)
{
    ScrollBar* bar = MakeBar(manager, 0, 0, 200);
    Slider* slider = bar->GetSlider();
    slider->m_bPageMode = true;
    std::vector<int32> pages;
    int32 tick = 0;
    struct Pages
    {
        std::vector<int32>* pages;
        int32* tick;
        void Hit() { pages->push_back(*tick); }
    } sink{&pages, &tick};
    slider->AddEventCallback(gui::evtPageDown, NewCallback<MethodCallback<Pages>>(&sink, &Pages::Hit));
    EXPECT_TRUE(Press(10, 150)); // below the thumb
    EXPECT_TRUE(slider->IsPageRepeatActive());
    for (tick = 1; tick <= 90; ++tick)
        Tick();
    EXPECT_EQ(pages, (std::vector<int32>{0, 56, 72, 88}));

    // The mouse above the thumb pauses the repeat; the release ends it.
    MoveTo(10, 10);
    for (; tick <= 130; ++tick)
        Tick();
    EXPECT_EQ(pages.size(), 4u);
    Release();
    EXPECT_FALSE(slider->IsPageRepeatActive());
}

TEST_F(ScrollTest, ContentAsHighAsTheContainerDoesNotScroll)
{
    auto* list = new ScrollableContainer(manager, ScrollableContainer::TYPE);
    list->SetPixelRect(0, 0, 100, 100, true);
    list->SetVerticalScrollBar(MakeBar(nullptr, 100, 0, 100));
    gui::Component* row = Content(list, 0, 100);
    list->OnContentChanged();
    ScrollBar* bar = list->GetVerticalScrollBar();
    EXPECT_TRUE(bar->IsEnabled());
    EXPECT_FLOAT_EQ(bar->m_fStep, 0.0f);
    list->ScrollBy(-50);
    list->PageDown();
    EXPECT_EQ(list->GetOffsetY(), 0);
    EXPECT_EQ(row->GetPixelY(), 0);
    EXPECT_EQ(list->GetContentHeight(), 100);

    // Zero-size content: the bar is disabled, nothing divides by zero.
    list->DeleteChildren();
    EXPECT_EQ(list->GetVerticalScrollBar(), bar);
    EXPECT_EQ(bar->GetParent(), list);
    list->OnContentChanged();
    EXPECT_FALSE(bar->IsEnabled());
    EXPECT_EQ(list->GetOffsetY(), 0);
}

TEST_F(ScrollTest, GrowingContentKeepsTheVisiblePart)
{
    auto* list = new ScrollableContainer(manager, ScrollableContainer::TYPE);
    list->SetPixelRect(0, 0, 100, 100, true);
    list->SetVerticalScrollBar(MakeBar(nullptr, 100, 0, 100));
    Content(list, 0, 200);
    gui::Component* second = Content(list, 200, 200);
    list->OnContentChanged();
    EXPECT_FLOAT_EQ(list->GetVerticalScrollBar()->m_fStep, 10.0f / 300.0f);
    list->ScrollBy(-100);
    EXPECT_EQ(list->GetOffsetY(), 100);
    EXPECT_EQ(second->GetPixelY(), 100);

    Content(list, 400, 100);
    list->OnContentChanged();
    EXPECT_EQ(list->GetContentHeight(), 500);
    EXPECT_EQ(list->GetOffsetY(), 100);
    EXPECT_EQ(second->GetPixelY(), 100);
    EXPECT_FLOAT_EQ(list->GetScrollPosition(), 0.25f);

    // Paging moves by the container's height; the wheel over it by five steps.
    list->PageDown();
    EXPECT_EQ(list->GetOffsetY(), 200);
    host.mouseX = 50, host.mouseY = 50;
    EXPECT_TRUE(list->OnMouseWheel(120, false));
    EXPECT_EQ(list->GetOffsetY(), 150);
    host.mouseX = 300;
    EXPECT_FALSE(list->OnMouseWheel(120, false));
}

TEST_F(ScrollTest, DrawingIsClippedToTheContainerAndTheScreen)
{
    // 800 x 600 screen: the container reaches 50 pixels below it.
    auto* list = new ScrollableContainer(manager, ScrollableContainer::TYPE);
    list->SetPixelRect(10, 550, 100, 100, true);
    list->SetVerticalScrollBar(MakeBar(nullptr, 110, 550, 100));
    for (int32 top = 0; top < 200; top += 40)
        Content(list, top, 40);
    list->OnContentChanged();
    drawLog.clear();
    list->Draw();
    EXPECT_EQ(drawLog, (Log{"SetClipViewport 10 550 100 50", "draw row0", "draw row40", "RestoreViewport"}));

    list->m_bClip = false;
    list->SetPixelPos(10, 700, true); // wholly below: nothing to draw and no viewport
    drawLog.clear();
    list->Draw();
    EXPECT_EQ(drawLog, Log{});
}

TEST_F(ScrollTest, ConsoleKeepsTheLastTwentyLines)
{
    gui::Console* console = GUICONSOLE();
    ASSERT_NE(console->GetTextComponent(), nullptr);
    EXPECT_FALSE(console->IsVisible());
    EXPECT_EQ(console->GetPixelWidth(), 800 - 40);
    for (int32 i = 1; i <= 25; ++i)
        console->AddRecord(u"record " + ToWString(static_cast<int>(i)) + u" with words enough to fill half a line");
    // Hidden, it only collects.
    EXPECT_EQ(Narrow(console->GetTextComponent()->GetText()), "");
    ASSERT_EQ(console->GetLines().size(), 20u);
    EXPECT_EQ(Narrow(console->GetLines().front()), "6: record 6 with words enough to fill half a line");
    EXPECT_EQ(Narrow(console->GetLines().back()), "25: record 25 with words enough to fill half a line");
    EXPECT_EQ(Narrow(console->GetCurrentLine()), "26: ");

    console->Open();
    // Every kept line is shown, oldest first (the fitted text wraps them to its width).
    const std::string shown = Narrow(console->GetTextComponent()->GetText());
    EXPECT_EQ(shown.rfind("6: record 6 with", 0), 0u) << shown;
    EXPECT_EQ(shown.find("5: record 5"), std::string::npos);
    EXPECT_NE(shown.find("25: record 25"), std::string::npos);
    // The text overflows the console's 200 pixels: the newest line is shown.
    const int32 overflow = console->GetContentHeight() - console->GetPixelHeight();
    ASSERT_GT(overflow, 0);
    EXPECT_FLOAT_EQ(console->GetScrollPosition(), 1.0f);
    EXPECT_EQ(console->GetOffsetY(), overflow);

    // The error system's console records arrive while it is shown.
    ErrorAt(u"ScrollTest", 1)->Console(u"late");
    EXPECT_NE(Narrow(console->GetLines().back()).find("late"), std::string::npos);
    EXPECT_EQ(Narrow(console->GetLines().back()).rfind("26: ", 0), 0u);
}

TEST_F(ScrollTest, FactoryAndLayoutRowsMakeTheScrollingWidgets)
{
    for (int32 type : {ScrollBar::TYPE, ScrollableContainer::TYPE, Slider::TYPE})
    {
        std::unique_ptr<gui::Component> made(gui::GuiFactory::Create(type));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetTypeId(), type);
    }

    ScrollBar* bar = MakeBar(manager, 0, 0, 200);
    std::unique_ptr<ScrollBar> copy(bar->Clone());
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->m_iVertical, 1);
    ASSERT_NE(copy->GetSlider(), nullptr);
    EXPECT_NE(copy->GetSlider()->GetThumb(), nullptr);
    EXPECT_EQ(copy->GetSlider()->m_iVertical, 1);
    EXPECT_EQ(copy->GetPixelHeight(), 200);
}
} // namespace
