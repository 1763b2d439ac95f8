// Buttons, radio buttons, the manager's button registry and the standard looks built of
// controllers, and the layout rows and factory entries that make buttons.
#include "GuiTestSupport.h"

#include <filesystem>

#include "../../support/TestSupport.h"
#include "base/gui/AnimButton.h"
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/ContainerLoad.h"
#include "base/gui/ControllerSirenColor.h"
#include "base/gui/GuiFactory.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/StdControllers.h"
#include "base/gui/StdValues.h"
#include "base/gui/Text.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace buttontest
{
namespace
{
using namespace guitest;
using gui::Button;
using gui::Radiobutton;
using Events = std::vector<std::string>;

// Tests start from a button named ok that covers x 100 to 200 and y 100 to 140 of an 800 x 600
// window. So (150, 120) is a point on it and (400, 400) a point off it.
class ButtonTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        window = Window(0, 0, 800, 600);
        button = MakeButton(u"ok", 100, 100);
    }
    // The style values are destroyed while the base fixture still stands; its own teardown runs
    // last.
    void TearDown() override
    {
        gui::StdValues::Instance()->Destroy();
        GuiFixture::TearDown();
    }
    // A 100 x 40 button whose picture (no texture) fills it.
    Button* MakeButton(const char16_t* name, int32 x, int32 y)
    {
        auto* b = new Button(window, Button::TYPE);
        b->SetName(name);
        b->SetPixelRect(x, y, 100, 40, true);
        auto* picture = new gui::Picture();
        b->SetStatePictures(picture);
        // The relative rectangle is set after the button has taken the picture, because it is
        // measured against the parent: 0, 0, 1, 1 becomes 100 x 40 pixels at the button's own
        // place.
        picture->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
        events.WatchAll(b, Narrow(name));
        // These two are watched in addition to WatchAll and under the same name, so a click shows
        // up in one log at its place among the pointer events.
        events.Watch(b, Narrow(name), {{gui::evtClicked, "clicked"}, {gui::evtRadioChecked, "checked"}});
        return b;
    }
    // Dispatches what has been queued since the last call and empties the log, so a second call
    // with nothing in between gives an empty list.
    Events Deliver()
    {
        manager->DispatchEvents();
        return events.Take();
    }
    // A tick is one Update of the window, which carries on to the button and its picture and so
    // steps their controllers too.
    void Tick(int count)
    {
        for (int i = 0; i < count; ++i)
            window->Update();
    }
    gui::Container* window = nullptr;
    Button* button = nullptr;
};

// The click is posted between pressed and released, and it needs the pointer to be over the button
// at the release. Dragging off shows the normal state while the press itself goes on, which is why
// pressedmove still follows leave.
TEST_F(ButtonTest, ClickYieldsItsEventsInOrderAndDraggingOffDoesNotClick)
{
    button->OnMouseMove(150, 120, false);
    EXPECT_EQ(button->GetState(), Button::Hover);
    button->OnLeftDown(150, 120, false);
    EXPECT_EQ(button->GetState(), Button::Pressed);
    EXPECT_EQ(host.cursors.back(), gui::cursorPressed);
    button->OnLeftUp(150, 120, false);
    EXPECT_EQ(button->GetState(), Button::Hover);
    EXPECT_EQ(host.cursors.back(), gui::cursorOver);
    EXPECT_EQ(Deliver(), (Events{"ok enter", "ok over", "ok pressed", "ok clicked", "ok released"}));

    // Pressed, dragged off and released outside: no click.
    button->OnLeftDown(150, 120, false);
    button->OnMouseMove(400, 400, false);
    EXPECT_EQ(button->GetState(), Button::Normal);
    button->OnLeftUp(400, 400, false);
    EXPECT_EQ(Deliver(), (Events{"ok pressed", "ok leave", "ok pressedmove", "ok released"}));
    // Coming back before the release shows the pressed state and the release clicks.
    button->OnLeftDown(150, 120, false);
    button->OnMouseMove(400, 400, false);
    button->OnMouseMove(150, 120, false);
    EXPECT_EQ(button->GetState(), Button::Pressed);
    button->OnLeftUp(150, 120, false);
    EXPECT_EQ(Deliver().back(), "ok released");
    // The call before has emptied the log, so this proves that nothing was queued behind released.
    EXPECT_EQ(Deliver().size(), 0u);
}

// Disabling under the pointer ends the hover at once. Press and Release still post their plain
// events afterwards, but the state stays Disabled and no clicked comes between them.
TEST_F(ButtonTest, DisabledButtonNeverClicksAndComesBackNormal)
{
    button->OnMouseMove(150, 120, false);
    button->SetEnabled(false);
    EXPECT_EQ(button->GetState(), Button::Disabled);
    EXPECT_FALSE(button->IsInside());
    Deliver();
    button->Press();
    button->Release();
    EXPECT_EQ(button->GetState(), Button::Disabled);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(Deliver(), (Events{"ok pressed", "ok released"}));
    // Re-enabled under a resting pointer: normal until the next enter.
    button->SetEnabled(true);
    EXPECT_EQ(button->GetState(), Button::Normal);
    // The disabled state can also be set directly, without SetEnabled, and IsDisabled answers to
    // it.
    button->SetButtonState(Button::Disabled);
    EXPECT_TRUE(button->IsDisabled());
}

// Enter is added by its own call and clicks only with the focus, while space is an ordinary hot
// key and clicks without it. The right arrow clicks nothing but moves the focus to the neighbour.
TEST_F(ButtonTest, FocusKeysClickOnlyWithTheFocusAndHotKeysAlways)
{
    constexpr int32 kEnter = 13, kSpace = 32, kArrowRight = 39;
    button->AddEnterHotKey();
    button->AddHotKey(kSpace, button);
    button->SetRightNeighbour(MakeButton(u"next", 300, 100), button);
    struct Case
    {
        const char* what;
        int32 key;
        bool focused;
        bool clicks;
    } cases[] = {
        {"enter without focus", kEnter, false, false},
        {"enter with focus", kEnter, true, true},
        {"hot key without focus", kSpace, false, true},
        {"arrow with focus", kArrowRight, true, false},
    };
    // The focus is set anew in each round, so no case leans on the one before. A key down and up
    // make one full press. Counting the clicks leaves open which other events the key brings.
    for (const Case& k : cases)
    {
        manager->SetFocus(k.focused ? button : nullptr);
        button->OnKeyDown(k.key, false);
        button->OnKeyUp(k.key, false);
        const Events got = Deliver();
        EXPECT_EQ(std::count(got.begin(), got.end(), "ok clicked"), k.clicks ? 1 : 0) << k.what;
    }
    // The arrow case runs last in the loop, so the pending focus read here is the one it left
    // behind.
    EXPECT_EQ(manager->GetPendingFocus(), window->Find(u"next", Button::TYPE, false, false));
}

// The point (110, 110) lies on the picture and yields the button. The point (110, 160) is below
// the button's lower edge at 140 but inside the text, which spans y 150 to 170, and there the text
// itself is returned.
TEST_F(ButtonTest, HitTestTakesPictureThenTextThenRectangle)
{
    auto* text = new gui::Text();
    text->SetText(u"words", false);
    button->SetTextComponent(text);
    text->SetPixelRect(100, 150, 50, 20, true); // below the picture
    EXPECT_EQ(button->HitTest(110, 110), button);
    EXPECT_EQ(button->HitTest(110, 160), text);
    EXPECT_EQ(button->HitTest(400, 400), nullptr);
    // Without picture and text the button's own rectangle counts.
    Button bare(window, Button::TYPE);
    bare.SetPixelRect(0, 0, 10, 10, true);
    EXPECT_EQ(bare.HitTest(5, 5), &bare);
    // With a state number of 7 even a point inside the rectangle hits nothing.
    bare.SetButtonState(7);
    EXPECT_EQ(bare.HitTest(5, 5), nullptr);
    // A state text keeps its own words unless the button has an alternative text.
    EXPECT_EQ(Narrow(text->GetText()), "words");
    // Handing the text to the button has set both bits of the mask 6; the mask leaves any other
    // alignment bits open.
    EXPECT_EQ(text->GetAlignment() & 6u, 6u);
    auto* second = new gui::Text();
    // The alternative text is in place before the text component is handed over, and the component
    // takes it on at that moment.
    bare.SetAltText(u"Alt");
    bare.SetTextComponent(second);
    EXPECT_EQ(Narrow(second->GetText()), "Alt");
}

// The order follows the role of a child and not the order of adding: the overlay is added after
// both pictures and is drawn first. Of the state pictures just the one for the current state is
// drawn.
TEST_F(ButtonTest, DrawsOverlayPictureTextThenTheOtherChildren)
{
    Button b(nullptr, Button::TYPE);
    auto* hover = new Probe(nullptr, "hover", &drawLog);
    b.SetStatePictures(new Probe(nullptr, "picture", &drawLog));
    b.SetStatePicture(Button::Hover, hover);
    b.SetOverlay(new Probe(nullptr, "overlay", &drawLog));
    new Probe(&b, "extra", &drawLog);
    // Hover is now added as a child outright, yet it must not count as one of the other children:
    // in the normal state it is missing from the log.
    b.AddChild(hover, true, true);
    drawLog.clear();
    b.Draw();
    EXPECT_EQ(drawLog, (Log{"draw overlay", "draw picture", "draw extra"}));
    drawLog.clear();
    b.SetButtonState(Button::Hover);
    b.Draw();
    EXPECT_EQ(drawLog, (Log{"draw overlay", "draw hover", "draw extra"}));
}

// The text is moved, so the original is left without a state text and the clone becomes the
// parent. The picture is duplicated instead, so both buttons have an object of their own, with the
// same width of 100.
TEST_F(ButtonTest, CloneTakesTheTextAndCopiesPictureRectangleAndTooltip)
{
    auto* text = new gui::Text();
    button->SetTextComponent(text);
    button->SetTooltip(u"tip");
    std::unique_ptr<Button> clone(button->Clone());
    EXPECT_EQ(button->GetStateText(0), nullptr);
    EXPECT_EQ(clone->GetStateText(0), text);
    EXPECT_EQ(text->GetParent(), clone.get());
    EXPECT_EQ(Narrow(clone->GetTooltip()), "tip");
    EXPECT_EQ(clone->GetPixelX(), 100);
    EXPECT_EQ(clone->GetPixelWidth(), 100);
    ASSERT_NE(clone->GetStatePicture(0), nullptr);
    EXPECT_NE(clone->GetStatePicture(0), button->GetStatePicture(0));
    EXPECT_EQ(clone->GetStatePicture(0)->GetPixelWidth(), 100);
    // The test gave the source button no controllers, yet the clone has four, as many as a button
    // has after one of the standard highlight looks is added.
    EXPECT_EQ(clone->GetControllers().size(), 4u);
}

TEST_F(ButtonTest, RegistryFindsButtonsAndTheListenerHearsClicks)
{
    // A lambda without captures can still name a static local, so the listener needs no pointer
    // into the test. The list outlives the test, hence the clear before use when the test is
    // repeated in one run.
    static std::vector<std::string> s_heard;
    s_heard.clear();
    manager->SetClickListener(NewCallback<FunctionCallback2Param<void, const String&, const String&>>(
        [](const String& name, const String& owner) { s_heard.push_back(std::string(name) + "@" + std::string(owner)); }));
    button->SetOwnerName(u"menu");
    manager->RegisterButton(button);
    EXPECT_EQ(manager->FindButton("menu", "ok"), button);
    EXPECT_EQ(manager->FindButton("other", "ok"), nullptr);
    button->OnMouseMove(150, 120, false);
    button->OnLeftDown(150, 120, false);
    button->OnLeftUp(150, 120, false);
    // This button is neither registered nor given an owner name. The listener hears its click all
    // the same, as tab@ with nothing behind the sign.
    auto* radio = new Radiobutton(window);
    radio->SetName(u"tab");
    radio->SetPixelRect(0, 0, 10, 10, true);
    radio->OnMouseMove(5, 5, false);
    radio->OnLeftDown(5, 5, false);
    radio->OnLeftUp(5, 5, false);
    Deliver();
    EXPECT_EQ(s_heard, (std::vector<std::string>{"ok@menu", "tab@"}));
    // Deleting the button is enough to take it out of the registry; no call to unregister it is
    // needed.
    delete button;
    EXPECT_EQ(manager->FindButton("menu", "ok"), nullptr);
}

TEST_F(ButtonTest, TheRegistryForgetsDestroyedButtonsInAnyOrderAndFindsTheFirstOfANameStill)
{
    // A big layout's buttons, destroyed first to last as a container deletes them, with every
    // third kept; a name registered twice is found as its first record.
    std::vector<Button*> buttons;
    for (int i = 0; i < 3000; ++i)
    {
        auto* b = new Button(window, Button::TYPE);
        b->SetName(u"b" + ToWide(std::to_string(i)));
        b->SetOwnerName(u"big");
        manager->RegisterButton(b);
        buttons.push_back(b);
    }
    // The twin has the name and owner of button 7 but is registered later. So b7 means button 7
    // until that one is deleted (7 % 3 is 1), and the twin from then on.
    auto* twin = new Button(window, Button::TYPE);
    twin->SetName(u"b7");
    twin->SetOwnerName(u"big");
    manager->RegisterButton(twin);
    // Button 5 is registered a second time and then deleted in the next loop, as 5 % 3 is 2. No
    // record of it may stay behind, or FindButton would return a dangling pointer for b5.
    manager->RegisterButton(buttons[5]);
    for (int i = 0; i < 3000; ++i)
        if (i % 3 != 0)
            delete buttons[i];
    // For example b6 is still found, b7 now gives the twin and b8 gives null.
    for (int i = 0; i < 3000; ++i)
        EXPECT_EQ(manager->FindButton("big", String(("b" + std::to_string(i)).c_str())), i % 3 == 0 ? buttons[i] : i == 7 ? twin : nullptr)
            << i;
    for (int i = 0; i < 3000; i += 3)
        delete buttons[i];
    EXPECT_EQ(manager->FindButton("big", "b7"), twin);
    EXPECT_EQ(manager->FindButton("big", "b0"), nullptr);
    delete twin;
    EXPECT_EQ(manager->FindButton("big", "b7"), nullptr);
}

TEST_F(ButtonTest, HighlightPulsesTheRegisteredButtonUntilStopped)
{
    button->SetOwnerName(u"menu");
    manager->RegisterButton(button);
    gui::Component* picture = button->GetStatePicture(0);
    manager->HighlightButton("ok", "menu");
    ASSERT_EQ(manager->GetHighlighted(), button);
    // The picture swings out to the style's hover size and back while nothing presses it.
    float widest = 0.0f;
    // The pulse runs on the button's own Update, so the window need not tick. Sixty updates have
    // to be enough for the picture to reach the style's hover size, and the largest width seen
    // must not go past it.
    for (int i = 0; i < 60; ++i)
    {
        button->Update();
        widest = std::max(widest, picture->GetRelWidth());
    }
    EXPECT_NEAR(widest, STDVALUES()->m_fComponentResizeOver, 1e-4f);
    // The pulse may be anywhere in its swing here. The hold is therefore checked against this
    // width and not against the full or the normal size.
    const float held = picture->GetRelWidth();
    button->OnMouseMove(150, 120, false);
    button->OnLeftDown(150, 120, false);
    for (int i = 0; i < 5; ++i)
        button->Update();
    EXPECT_FLOAT_EQ(picture->GetRelWidth(), held) << "pressed, the pulse holds";

    // A pair not registered stops the pulse and starts none; so does a plain component.
    manager->HighlightButton("ok", "other");
    EXPECT_EQ(manager->GetHighlighted(), nullptr);
    EXPECT_EQ(manager->GetHighlightColorController(), nullptr);
    EXPECT_EQ(manager->GetHighlightSizeController(), nullptr);
    manager->HighlightComponent(window);
    EXPECT_EQ(manager->GetHighlighted(), nullptr);
    // A button that goes away takes its pulse with it.
    manager->HighlightComponent(button);
    // The manager keeps a pointer to the highlighted button, which would dangle if the delete did
    // not clear it.
    delete button;
    EXPECT_EQ(manager->GetHighlighted(), nullptr);
    EXPECT_EQ(manager->GetHighlightSizeController(), nullptr);
}

// The blink runs between m_kA and m_kB. In the parent's colour, m_kB takes the window's red and
// m_iDuration its interval of 7. Green tells the two ends apart: 1 in m_kA and 0 in m_kB.
TEST_F(ButtonTest, ColouredHighlightTakesTheParentsBlinkOrTheStyleDefaults)
{
    button->SetOwnerName(u"menu");
    manager->RegisterButton(button);
    // Asks the manager at each use instead of keeping a pointer, since a new highlight or
    // StopHighlight can replace or remove the controller. The cast relies on the colour controller
    // being a ControllerSirenColor.
    const auto colour = [this] {
        return static_cast<gui::ControllerSirenColor*>(manager->GetHighlightColorController());
    };
    window->m_kBlinkColor = gui::GuiColor{1.0f, 0.0f, 0.0f, 1.0f};
    window->m_iBlinkInterval = 7;
    manager->HighlightButtonInParentColour("ok", "menu");
    ASSERT_NE(colour(), nullptr);
    EXPECT_EQ(colour()->m_iDuration, 7);
    EXPECT_FLOAT_EQ(colour()->m_kA[0].g, 1.0f);
    EXPECT_FLOAT_EQ(colour()->m_kB[0].r, 1.0f);
    EXPECT_FLOAT_EQ(colour()->m_kB[0].g, 0.0f);

    const gui::StdValues& style = *STDVALUES();
    // A negative channel stands for the style's value and an interval of 0 for the style's
    // interval. So 0.5, -1, 0.25, -1 becomes 0.5, the style's green, 0.25 and the style's alpha.
    manager->HighlightButtonWithColour(button, 0.5f, -1.0f, 0.25f, -1.0f, 0);
    ASSERT_NE(colour(), nullptr);
    EXPECT_EQ(colour()->m_iDuration, static_cast<int32>(style.m_uBlinkInterval));
    EXPECT_FLOAT_EQ(colour()->m_kB[0].r, 0.5f);
    EXPECT_FLOAT_EQ(colour()->m_kB[0].g, style.m_kBlinkColor.g);
    EXPECT_FLOAT_EQ(colour()->m_kB[0].b, 0.25f);
    EXPECT_FLOAT_EQ(colour()->m_kB[0].a, style.m_kBlinkColor.a);
    // No size pulse with a colour: the picture keeps its rectangle.
    for (int i = 0; i < 40; ++i)
        button->Update();
    EXPECT_FLOAT_EQ(button->GetStatePicture(0)->GetRelWidth(), 1.0f);
    manager->StopHighlight();
    EXPECT_EQ(colour(), nullptr);
}

// Here the pointer controls the playback and not the state. Entering starts a looping run, and
// leaving clears just the loop flag, so the animation plays on to its end. The disabled state can
// still be set.
TEST_F(ButtonTest, AnimButtonRunsItsAnimationAndKeepsItsState)
{
    auto* b = new gui::AnimButton();
    window->AddChild(b, true, true);
    b->SetPixelRect(0, 0, 50, 50, true);
    auto* animation = new gui::Animation();
    b->SetStatePictures(animation);
    EXPECT_FALSE(animation->m_bPlaying);
    b->OnMouseMove(5, 5, false);
    EXPECT_EQ(b->GetState(), Button::Normal) << "the normal picture stays on show";
    EXPECT_TRUE(animation->m_bPlaying);
    EXPECT_TRUE(animation->m_bLoop);
    b->OnMouseMove(900, 700, false); // off the animation's full-screen rectangle
    EXPECT_TRUE(animation->m_bPlaying) << "it finishes its run";
    EXPECT_FALSE(animation->m_bLoop);
    b->SetEnabled(false);
    b->SetButtonState(Button::Disabled);
    EXPECT_EQ(b->GetState(), Button::Disabled);
}

// Adds a radio group to the button fixture. Members sit along the top edge, 50 x 50 pixels each,
// and log nothing but their checked event.
class RadioTest : public ButtonTest
{
protected:
    Radiobutton* Member(int32 x)
    {
        auto* r = new Radiobutton(window, &group);
        // The digit in the name comes from the position: x of 0, 100 and 200 gives r0, r1 and r2.
        // This works up to an x of 999; from 1000 on the character is no longer a digit.
        r->SetName(u"r" + ToWString16(std::u16string(1, static_cast<char16_t>(u'0' + x / 100))));
        r->SetPixelRect(x, 0, 50, 50, true);
        events.Watch(r, Narrow(r->GetName()), {{gui::evtRadioChecked, "checked"}});
        return r;
    }
    // Makes a whole click 5 pixels inside the member's left and top edges. The last move takes the
    // pointer off again, so the next click starts with a fresh enter.
    void Click(Radiobutton* r)
    {
        const int32 x = r->GetPixelX() + 5;
        r->OnMouseMove(x, 5, false);
        r->OnLeftDown(x, 5, false);
        r->OnLeftUp(x, 5, false);
        r->OnMouseMove(700, 500, false);
    }
    // Gives one digit per member in the group's order: 0 is unchecked, 1 checked, 2 disabled and
    // unchecked, 3 disabled and checked.
    std::string States() const
    {
        std::string s;
        for (const Radiobutton* r : group.GetMembers())
            s += std::to_string(r->GetState());
        return s;
    }
    // A member of the fixture object, so it still exists during TearDown. Group and members may go
    // in either order, since each side lets go of the other.
    gui::RadiobuttonGroup group;
};

TEST_F(RadioTest, ClicksToggleWithinTheGroupAndCodeStaysSilent)
{
    Radiobutton* a = Member(0);
    Radiobutton* b = Member(100);
    Member(200);
    Click(a);
    EXPECT_EQ(States(), "100");
    Click(b);
    EXPECT_EQ(States(), "010");
    Click(b); // the checked one: nothing stays checked
    EXPECT_EQ(States(), "000");
    const Events got = Deliver();
    // All three clicks count, including the one that unchecked r1: the event reports the toggle
    // and not that the button is now on.
    EXPECT_EQ(std::count(got.begin(), got.end(), "r0 checked") + std::count(got.begin(), got.end(), "r1 checked"), 3);
    a->SetChecked(true);
    EXPECT_EQ(Deliver(), Events{});
    // Disabling keeps the check; a disabled member checked by code still unchecks the rest.
    a->SetEnabled(false);
    EXPECT_EQ(a->GetState(), Radiobutton::DisabledOn);
    Click(a);
    EXPECT_EQ(a->GetState(), Radiobutton::DisabledOn);
    // Here b goes from 0 to 2, and enabling a takes it from 3 back to 1, which makes 120.
    b->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(States(), "120");
    // Checking b turns its 2 into 3 and a's 1 into 0. UncheckAll then takes the 3 back to 2, so
    // the member stays disabled.
    b->SetChecked(true);
    EXPECT_EQ(States(), "030");
    group.UncheckAll();
    EXPECT_EQ(States(), "020");
}

// A state tooltip is just stored until ShowTooltip makes the one for the current state the
// component's tooltip. States 1 and 3 have a text, so the checked button shows it. Unchecked it is
// in state 0, which has none, and ShowTooltip clears the old text.
TEST_F(RadioTest, StateTooltipsFollowTheState)
{
    Radiobutton* r = Member(0);
    r->SetStateTooltip(u"on", 1);
    r->SetStateTooltip(u"on", 3);
    EXPECT_FALSE(r->HasTooltip());
    r->SetChecked(true);
    r->ShowTooltip(5, 5);
    EXPECT_EQ(Narrow(r->GetTooltip()), "on");
    r->SetChecked(false);
    r->ShowTooltip(5, 5);
    EXPECT_FALSE(r->HasTooltip());
    r->SetStateTooltip(u"all", 5); // out of range: nothing, not even the shown tooltip
    r->SetChecked(true);
    EXPECT_FALSE(r->HasTooltip());
    // The index 4, one past the last state, stands for all states: state 0, which had no text so
    // far, now has one.
    r->SetStateTooltip(u"all", 4);
    EXPECT_EQ(Narrow(r->GetStateTooltip(0)), "all");
}

// Either side may be deleted first. A deleted member drops out of the group's list, a deleted
// group leaves its members with a null group, and such a member can still be checked on its own.
TEST_F(RadioTest, MembersAndGroupsForgetEachOther)
{
    Radiobutton* a = Member(0);
    Radiobutton* b = Member(100);
    delete a;
    // The expected vector has to name the allocator, because vectors with different allocator
    // types do not compare.
    EXPECT_EQ(group.GetMembers(), (std::vector<Radiobutton*, StrAllocator<Radiobutton*>>{b}));
    auto* loose = new gui::RadiobuttonGroup();
    auto* c = new Radiobutton(window, loose);
    delete loose;
    EXPECT_EQ(c->GetGroup(), nullptr);
    c->SetChecked(true);
    EXPECT_TRUE(c->IsChecked());
}

class LookTest : public ButtonTest
{
protected:
    // Reads the normal state's picture whatever state the button is in; the hovered and pressed
    // sizes are measured on it too.
    gui::Component* Picture() const { return button->GetStatePicture(0); }
};

TEST_F(LookTest, ButtonHighlightShowsDisabledPressedAndHoveredStates)
{
    gui::AddButtonHighlightControllers(button, 1.1f, 0.9f, 4, 0.05f);
    EXPECT_EQ(button->GetControllers().size(), 4u);
    EXPECT_EQ(Picture()->GetControllers().size(), 3u);
    // Hovered: brighter by the offset and the picture 1.1 times larger about its centre,
    // eight ticks after the tick that starts the change.
    button->OnMouseMove(150, 120, false);
    Tick(9);
    EXPECT_FLOAT_EQ(button->GetOffset().r, 0.05f);
    // The 100 pixels times 1.1 give 110, and growing about the centre moves the left edge out by
    // half the gain, from 100 to 95.
    EXPECT_EQ(Picture()->GetPixelWidth(), 110);
    EXPECT_EQ(Picture()->GetPixelX(), 95);
    // Pressed: grey.
    button->OnLeftDown(150, 120, false);
    Tick(9);
    EXPECT_FLOAT_EQ(button->GetColor().r, 0.5f);
    EXPECT_EQ(Picture()->GetPixelWidth(), 90);
    button->OnLeftUp(150, 120, false);
    button->OnMouseMove(700, 500, false);
    // Enter held on the focused button shows the pressed look without the mouse.
    manager->SetFocus(button);
    // The key goes into the host's list of held keys and no OnKeyDown is sent, so the look has to
    // notice it during the ticks.
    host.held.push_back(13);
    Tick(9);
    EXPECT_FLOAT_EQ(button->GetColor().r, 0.5f);
    host.held.clear();
    manager->SetFocus(nullptr);
    Tick(9);
    EXPECT_FLOAT_EQ(button->GetColor().r, 1.0f);
    EXPECT_EQ(Picture()->GetPixelWidth(), 100);
    // Disabled: the style's disabled tint within 8 ticks, the picture keeps its size.
    button->SetEnabled(false);
    // After eight ticks the alpha is merely bounded from below, and the ninth has to land on the
    // style's value: as above, one tick starts the change and eight carry it out.
    Tick(8);
    EXPECT_GT(button->GetColor().a, 0.2f);
    Tick(1);
    EXPECT_FLOAT_EQ(button->GetColor().a, STDVALUES()->m_kDisabledColor.a);
    EXPECT_EQ(Picture()->GetPixelWidth(), 100);
}

// A divisor d scales by 1 + 1/d when hovered and 1 - 1/d when pressed: 6 gives 7/6 and 8 gives
// 7/8. The pressed picture stays centred, so its left edge is at (1 - 7/8) / 2 = 1/16. Four ticks
// are one to start and the three steps asked for.
TEST_F(LookTest, SmallButtonScalesByItsDivisorsAndNullDoesNothing)
{
    gui::AddSmallButtonHighlightControllers(button, 6.0f, 8.0f, 3);
    button->OnMouseMove(150, 120, false);
    Tick(4);
    EXPECT_NEAR(Picture()->GetRelWidth(), 7.0f / 6.0f, 1e-5f);
    button->OnLeftDown(150, 120, false);
    Tick(4);
    EXPECT_NEAR(Picture()->GetRelWidth(), 7.0f / 8.0f, 1e-5f);
    EXPECT_NEAR(Picture()->GetRelX(), 1.0f / 16.0f, 1e-5f);
    // No picture: colour controllers only; a zero divisor leaves the size alone.
    Button bare(window, Button::TYPE);
    gui::AddSmallButtonHighlightControllers(&bare, 0.0f, 0.0f, 3);
    EXPECT_EQ(bare.GetControllers().size(), 4u);
    // A null target must be passed over by both calls; getting to the end of the test is the
    // check.
    gui::AddButtonHighlightControllers(nullptr, 1, 1, 1, 0);
    gui::AddFadeController(nullptr, 1, 1, 1);
}

// The fade opens in 5 steps to an alpha of 0.8 and closes in 3, each time after one update that
// merely starts it. Start and four steps give 0.8 * 4 / 5 = 0.64, and opened is not posted before
// the fifth step.
TEST_F(LookTest, FadedWindowOpensAfterItsTicksAndClosesAfterItsOwn)
{
    auto* faded = new gui::Container(manager, gui::Container::TYPE);
    gui::AddFadeController(faded, 0.8f, 5, 3);
    events.WatchAll(faded, "w");
    faded->Open(); // runs one update: the start
    for (int i = 0; i < 4; ++i)
        faded->Update();
    EXPECT_EQ(Deliver(), (Events{"w open"}));
    EXPECT_FLOAT_EQ(faded->GetColor().a, 0.8f * 4.0f / 5.0f);
    faded->Update();
    EXPECT_EQ(Deliver(), (Events{"w opened"}));
    EXPECT_FLOAT_EQ(faded->GetColor().a, 0.8f);
    faded->Close();
    for (int i = 0; i < 4; ++i) // the start, then three steps
        faded->Update();
    const Events closing = Deliver();
    EXPECT_EQ(closing.back(), "w closed");
    EXPECT_FLOAT_EQ(faded->GetColor().a, 0.0f);
}

// The two controllers on the first container answer to opposite conditions. Without a modal its
// alpha settles at the 0.9 passed in, and with one pushed it goes down to 0.5.
TEST_F(LookTest, ModalDimAndHoverFadeFollowTheirStates)
{
    auto* back = new gui::Container(manager, gui::Container::TYPE);
    back->SetPixelRect(0, 0, 100, 100, true);
    gui::AddModalDimController(back);
    gui::AddModalUndimController(back, 0.9f);
    for (int i = 0; i < 21; ++i)
        back->Update();
    EXPECT_FLOAT_EQ(back->GetColor().a, 0.9f) << "no modal open";
    gui::Container modal(nullptr, gui::Container::TYPE);
    manager->PushModal(&modal);
    for (int i = 0; i < 21; ++i)
        back->Update();
    EXPECT_FLOAT_EQ(back->GetColor().a, 0.5f);
    // The modal is a local object, so the manager has to let go of it before the test returns.
    manager->RemoveModal(&modal);

    auto* hovered = new gui::Container(manager, gui::Container::TYPE);
    hovered->SetPixelRect(0, 0, 100, 100, true);
    gui::AddHoverFadeControllers(hovered, 0.9f);
    for (int i = 0; i < 20; ++i)
        hovered->Update();
    EXPECT_FLOAT_EQ(hovered->GetColor().a, 0.9f);
    hovered->MouseEnter();
    for (int i = 0; i < 21; ++i)
        hovered->Update();
    EXPECT_FLOAT_EQ(hovered->GetColor().a, 1.0f);
    // Drops the events of the finished fade before the container is watched, so anything logged
    // after the next update would be a second report.
    Deliver();
    events.WatchAll(hovered, "h");
    hovered->Update();
    EXPECT_TRUE(Deliver().empty()) << "done is reported once";
}

// The background compares the entry's words with those of the linked text. While slot meets other,
// the second colour goes to a blue of 0.6 and an alpha of 0; once both say slot, it goes to 1 and
// 1.
TEST_F(LookTest, ListEntryShowsItsLinkInTheBackground)
{
    auto* text = new gui::Text();
    text->SetText(u"slot", false);
    button->SetTextComponent(text);
    gui::Text linked;
    linked.SetText(u"other", false);
    text->m_pLinkedObject = &linked;
    gui::AddListEntryHighlightControllers(button);
    Tick(9);
    EXPECT_FLOAT_EQ(button->GetSecondColor().b, 0.6f);
    EXPECT_FLOAT_EQ(button->GetSecondColor().a, 0.0f);
    linked.SetText(u"slot", false);
    Tick(9);
    EXPECT_FLOAT_EQ(button->GetSecondColor().b, 1.0f);
    EXPECT_FLOAT_EQ(button->GetSecondColor().a, 1.0f);
    // The linked text is a local object and goes away before the button's text does, so the link
    // is cut first.
    text->m_pLinkedObject = nullptr;
}

// Layout rows of buttons and radio buttons, and the factory's blank buttons.
class ButtonRowsTest : public ButtonTest
{
protected:
    // Writes the rows as a UTF-16 file and loads it. The bytes FF FE mark little-endian order, and
    // each character is followed by a zero byte, so P becomes 50 00. This holds for ASCII rows
    // only.
    gui::Container* Load(const std::string& rows)
    {
        const std::string folder = testsupport::MakeTempFolder("buttonrows");
        std::string text = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n" + rows;
        std::string bytes{'\xFF', '\xFE'};
        for (char c : text)
            bytes += std::string{c, '\0'};
        testsupport::WriteFile(folder + "/rows.txt", bytes);
        const WString path = ToWString16(win32::FromFileSystemPath(folder + "/rows.txt"));
        // Loading a second table deletes the container of the first, and pointers into it go with
        // it.
        root.reset(gui::LoadContainerTable(path, nullptr, u"rows", {}, false, false));
        return root.get();
    }
    std::unique_ptr<gui::Container> root;
};

// A radio row joins the group of the radio row before it. The Unknown row is skipped without
// ending the run, so a and b share a group. The Text row does end it, and c starts another.
TEST_F(ButtonRowsTest, ButtonRowsRegisterAndRadioRunsShareAGroup)
{
    ASSERT_NE(Load("Button||play|play.tga|10|10|100|40\n"
                   "GraphicButton||quit||10|60|100|40\n"
                   "Radiobutton||a||0|0|10|10\n"
                   "Unknown||skip||0|0|10|10\n"
                   "Radiobutton||b||0|0|10|10\n"
                   "Text||split||0|0|10|10\n"
                   "Radiobutton_Vector||c||0|0|10|10\n"),
              nullptr);
    auto* play = static_cast<Button*>(root->Find(u"play", Button::TYPE, false, false));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(manager->FindButton("rows", "play"), play);
    EXPECT_NE(manager->FindButton("rows", "quit"), nullptr);
    // The single texture cell has given the disabled state a picture as well as the normal one.
    ASSERT_NE(play->GetStatePicture(3), nullptr);
    EXPECT_FLOAT_EQ(play->GetStatePicture(0)->GetRelWidth(), 1.0f);
    EXPECT_EQ(manager->FindButton("rows", "quit")->GetStatePicture(0), nullptr) << "no texture cell, no picture";

    auto group = [this](const char16_t* name) {
        return static_cast<Radiobutton*>(root->Find(name, Radiobutton::TYPE, false, false))->GetGroup();
    };
    ASSERT_NE(group(u"a"), nullptr);
    EXPECT_EQ(group(u"a"), group(u"b"));
    EXPECT_NE(group(u"c"), group(u"a"));
    EXPECT_EQ(group(u"a")->GetMembers().size(), 2u);
    // The root deletes the groups after their members (checked by the sanitizer build).
    root.reset();
    // The reset has deleted the button, so play dangles by now and the registry is asked by name.
    EXPECT_EQ(manager->FindButton("rows", "play"), nullptr);
}

// A component made from its type id alone has no width and is in state 0. The cast is valid
// because each of the three types is a ButtonBase.
TEST_F(ButtonRowsTest, FactoryMakesBlankButtons)
{
    for (int32 type : {Button::TYPE, Radiobutton::TYPE, gui::AnimButton::TYPE})
    {
        std::unique_ptr<gui::Component> made(gui::GuiFactory::Create(type));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetTypeId(), type);
        EXPECT_EQ(made->GetPixelWidth(), 0);
        EXPECT_EQ(static_cast<gui::ButtonBase*>(made.get())->GetState(), 0);
    }
}
} // namespace
} // namespace buttontest
