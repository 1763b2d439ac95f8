// The windows of a running game on the GUI's fakes: the in-game menu bar's calendar, speed
// toggles, news line and rebuild, the date window's clock, and the day change's bar and text.
#include <gtest/gtest.h>

#include "../../support/TestSupport.h"
#include "FrontendFixture.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/Text.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiDate.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/GuiExitLocation.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiIngameFrontMenu.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"

namespace
{
using namespace frontendtest;

// Runs the real windows on small layouts and a small language file, both written by the test
// itself. Each test opens its window, changes the clock, speed, messages or objects behind it,
// sends a timer event where the window needs one, and reads the controls back.
class IngameWindowsTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        // Rows are folder, label, text and an optional hint, split by tabs. The short names count
        // from 1, so weekday 0 finds dayshort1, while month 9 finds monthshort9 directly. A #
        // marks the place where a value is put in.
        Language(
            "global\tdayshort1\tMon\nglobal\tdayshort3\tWed\nglobal\tmonthshort9\tSep\nglobal\ttue\tTuesday\n"
            "global\tmon\tMonday\nmessage\tempty\tNo news\nmessage\tsold\tA seat sold\n"
            "deposit\tmoney\tDeposit: #\ndate\ttime\ttime\ndate\tdate\tdate\n"
            "daychange\tdaychange\tNight #\nloadscreen\tskip\tSkipping time\n");
        // Just the controls these tests touch. Tests that need more write the layout again before
        // they open the bar, since the controls come from the table at the load.
        Layout("frontmenu", "Text|time||0|0|50|10\nText|news||0|20|300|10\nButton|newslist||0|40|20|20\n"
                            "Button|play_off||100|0|10|10\nButton|play_on||100|0|10|10\n"
                            "Picture|animalbargreen||0|60|10|10\n");
        // Friday or not, the weekday is a field of its own here: SetClock overwrites it without
        // moving the date, so the tests may pair any weekday with 3 September 2010.
        CALENDARLOGIC()->SetDate(2010, 9, 3);
    }
    void TearDown() override
    {
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    // Puts the column heading in front of the rows. The rows leave the texture column empty and
    // must each end in a newline.
    void Layout(const std::string& name, const std::string& rows)
    {
        Table(name, "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n" + rows);
    }
    // Writes the language file as UTF-16 with the low byte first and loads it. A later call writes
    // the same file anew, so it must bring every row its test still needs from the file.
    void Language(const std::string& rows)
    {
        // FF FE is the byte order mark that announces the low byte first.
        std::string bytes{'\xFF', '\xFE'};
        // Each character becomes two bytes, the second zero: "M" gives 4D 00. That holds for ASCII
        // only, so the rows must not contain other characters.
        for (char c : "folder\tlabel\ttextual\thint\n" + rows)
            bytes += {c, '\0'};
        WriteRaw("text/en.txt", bytes);
        // An ASSERT in a helper leaves only the helper; after a failed load the calling test goes
        // on with the failure recorded.
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
    }
    // Writes the calendar's fields directly and leaves day, month and year alone. Nothing is
    // redrawn by this; the windows pick it up on their next timer event.
    static void SetClock(uint32 weekday, uint32 hour, uint32 minute)
    {
        CalendarDate& date = CALENDARLOGIC()->m_Date;
        date.m_uWeekday = weekday;
        date.m_uHour = hour;
        date.m_uMinute = minute;
    }
    GuiIngameFrontMenu* OpenBar()
    {
        GuiIngameFrontMenu* bar = GUIINGAMEFRONTMENU();
        // EXPECT and not ASSERT, as the fatal form needs a function that returns void.
        EXPECT_TRUE(bar->LoadGuiLayer(false));
        bar->Open();
        return bar;
    }
    // What a text shows, without the breaks its layout put in.
    static std::string Shown(const gui::Text* text)
    {
        std::string shown = guitest::Narrow(text->GetText());
        std::erase(shown, '\n');
        return shown;
    }
    // Counts the fake host's handlers under this name, so that a window registering twice shows as
    // 2.
    size_t Registrations(const std::string& name) const
    {
        return std::count_if(host.handlers.begin(), host.handlers.end(),
                             [&](const guitest::FakeHost::Handler& h) { return h.name == name; });
    }
};

TEST_F(IngameWindowsTest, TheBarWritesTheCalendarWithTwoDigitsAndTheShortNames)
{
    GuiIngameFrontMenu* bar = OpenBar();
    struct Case
    {
        uint32 weekday, day, month, hour, minute;
        const char *dayText, *date, *month_, *time;
    };
    // Single digits are padded: day 5 gives "05", and 9 and 7 give "09:07". Midnight is "00:00".
    // Weekday 0 is Monday, 2 is Wednesday.
    const Case cases[] = {
        {0, 5, 9, 9, 7, "Mon", "05", "Sep", "09:07"},
        {2, 17, 9, 23, 59, "Wed", "17", "Sep", "23:59"},
        {0, 30, 9, 0, 0, "Mon", "30", "Sep", "00:00"},
    };
    for (const Case& c : cases)
    {
        SetClock(c.weekday, c.hour, c.minute);
        // SetClock does not cover these two, so they are written apart. The year is never changed
        // and stays 2010 in all cases.
        CALENDARLOGIC()->m_Date.m_uDay = c.day;
        CALENDARLOGIC()->m_Date.m_uMonth = c.month;
        // The texts are written on the timer event, so each case needs one after its change.
        bar->OnUpdateEvent(Event(evtTimer));
        EXPECT_EQ(Shown(bar->m_pDayText), c.dayText);
        EXPECT_EQ(Shown(bar->m_pDateText), c.date);
        EXPECT_EQ(Shown(bar->m_pMonthText), c.month_);
        EXPECT_EQ(Shown(bar->m_pTimeText), c.time);
        EXPECT_EQ(Shown(bar->m_pYearText), "2010");
    }
    // A month outside the calendar gives the language's fallback, never a crash.
    CALENDARLOGIC()->m_Date.m_uMonth = 77;
    // A weekday outside the seven joins the bad month, so one event has to cope with both.
    CALENDARLOGIC()->m_Date.m_uWeekday = 99;
    bar->OnUpdateEvent(Event(evtTimer));
    EXPECT_EQ(Registrations(GuiIngameFrontMenu::kUpdateHandler), 1u);
    bar->Open();
    EXPECT_EQ(Registrations(GuiIngameFrontMenu::kUpdateHandler), 1u) << "an open bar registers once";
}

TEST_F(IngameWindowsTest, TheSpeedTogglesSetTheGameSpeedAndShowIt)
{
    // Set before the bar opens, because opening is when the bar takes over the current speed.
    AITIME()->SetTimeSpeed(0);
    GuiIngameFrontMenu* bar = OpenBar();
    for (gui::Radiobutton* toggle : bar->GetSpeedGroup()->GetMembers())
        EXPECT_FALSE(toggle->IsChecked()) << "a paused game checks no toggle";
    struct Case
    {
        gui::Component* sender;
        int32 speed;
        gui::Radiobutton* checked;
    };
    // The cases build on each other. Turbo sets 4 and not 3; pressing it again keeps both the
    // speed and the check. The news button is no toggle: the speed stays at the 4 of the case
    // before, and all toggles lose their check.
    const Case cases[] = {
        {bar->m_pPlayToggle, 1, bar->m_pPlayToggle},
        {bar->m_pFastToggle, 2, bar->m_pFastToggle},
        {bar->m_pTurboToggle, 4, bar->m_pTurboToggle},
        {bar->m_pTurboToggle, 4, bar->m_pTurboToggle},
        {bar->m_pNewsButton, 4, nullptr},
    };
    for (const Case& c : cases)
    {
        bar->OnSpeed(c.sender);
        EXPECT_EQ(AITIME()->GetTimeSpeed(), c.speed);
        // Looks at the whole group, so a toggle left checked from the case before is caught. A
        // null in the case equals no toggle and so demands that none is checked.
        for (gui::Radiobutton* toggle : bar->GetSpeedGroup()->GetMembers())
            EXPECT_EQ(toggle->IsChecked(), toggle == c.checked);
    }
    // The speed changes without the bar being told. The last case left no toggle checked, so the
    // check on the fast toggle can only come from the reopening.
    AITIME()->SetTimeSpeed(2);
    bar->Close();
    bar->Open();
    EXPECT_TRUE(bar->m_pFastToggle->IsChecked());
    EXPECT_FALSE(bar->m_pPlayToggle->IsChecked());
}

TEST_F(IngameWindowsTest, TheNewsLineShowsTheNewestMessageButNotTheManagersNorAnEmptyQueuesOld)
{
    GuiIngameFrontMenu* bar = OpenBar();
    // The queue is empty, and the line shows the text of message/empty as soon as the bar is open.
    EXPECT_EQ(Shown(bar->m_pNewsText), "No news");
    MessageSystem* messages = MESSAGESYSTEM();
    messages->m_bSpeech = false;
    messages->AddMessage(u"", u"sold");
    bar->OnUpdateEvent(Event(evtTimer));
    // Searched for and not compared, as the line may hold more than the message's text.
    EXPECT_NE(Shown(bar->m_pNewsText).find("A seat sold"), std::string::npos);
    messages->AddMessage(u"manager", u"sold");
    // Both messages use the label "sold", so the text alone could not show whether the line was
    // written again. The marker would be lost with any write.
    bar->m_pNewsText->SetText(u"kept", true);
    bar->OnUpdateEvent(Event(evtTimer));
    EXPECT_EQ(Shown(bar->m_pNewsText), "kept") << "the manager's word is no news";
    // With the queue emptied the line returns to the text for no news and does not hold on to the
    // last message shown.
    messages->ClearMessages();
    bar->OnUpdateEvent(Event(evtTimer));
    EXPECT_EQ(Shown(bar->m_pNewsText), "No news");
}

TEST_F(IngameWindowsTest, ClearDropsTheToggleGroupAfterItsTogglesAndASecondLoadBuildsAgain)
{
    GuiIngameFrontMenu* bar = OpenBar();
    ASSERT_NE(bar->GetSpeedGroup(), nullptr);
    // Closed before it is cleared, so that the controls are dropped from a bar that is no longer
    // open.
    bar->Close();
    bar->Clear();
    // After Clear the flag, the group and the toggle pointer must all be back to nothing; a
    // pointer left behind would lead to a control that is gone.
    EXPECT_FALSE(bar->m_bInitialised);
    EXPECT_EQ(bar->GetSpeedGroup(), nullptr);
    EXPECT_EQ(bar->m_pPlayToggle, nullptr);
    ASSERT_TRUE(bar->LoadGuiLayer(false));
    // Three and not six: the second load starts a new group and does not add to the old one.
    ASSERT_EQ(bar->GetSpeedGroup()->GetMembers().size(), 3u);
    // Pressing a rebuilt toggle shows that the new group and the new controls belong together.
    bar->OnSpeed(bar->m_pPlayToggle);
    EXPECT_TRUE(bar->m_pPlayToggle->IsChecked());
    EXPECT_NE(bar->m_pNewsText, nullptr);
}

TEST_F(IngameWindowsTest, TheDateWindowShowsItsPlaceholdersUntilTheFirstTickThenTheClock)
{
    // The date window has a layout of its own, which must be written before LoadGuiLayer reads it.
    Layout("date", "Text|time||0|0|600|20\nText|date||0|20|600|20\n");
    GuiDate* window = GUIDATE();
    ASSERT_TRUE(window->LoadGuiLayer(false));
    window->Open();
    // Before the first timer event the texts are the language's rows date/time and date/date, even
    // though the calendar already has a date.
    EXPECT_EQ(Shown(window->m_pTimeText), "time");
    EXPECT_EQ(Shown(window->m_pDateText), "date");
    struct Case
    {
        uint32 weekday, hour, minute;
        const char *time, *date;
    };
    // The full weekday names are used here, found under "mon" and "tue", not the short ones of the
    // bar. The date stays 03.09.2010 in both cases, since SetClock leaves it alone.
    for (const Case& c :
         {Case{1, 7, 5, "Tuesday 07:05", "03.09.2010"}, Case{0, 0, 0, "Monday 00:00", "03.09.2010"}})
    {
        SetClock(c.weekday, c.hour, c.minute);
        EXPECT_TRUE(window->OnUpdateEvent(Event(evtTimer)));
        // The weekday's text, two spaces and the clock; the text's layout folds the spaces.
        EXPECT_EQ(Shown(window->m_pTimeText), c.time);
        EXPECT_EQ(Shown(window->m_pDateText), c.date);
    }
    window->Open();
    EXPECT_EQ(Registrations(GuiDate::kUpdateHandler), 1u) << "opening an open window registers once";
    // The first Close ends the registration for the updates. The second finds none and must leave
    // it at that.
    window->Close();
    EXPECT_FALSE(window->IsUpdateRegistered());
    window->Close();
    EXPECT_FALSE(window->IsUpdateRegistered());
}

TEST_F(IngameWindowsTest, TheDayChangeBarFollowsTheNightAndTheOpeningShowsTheMessage)
{
    Layout("daychange", "Picture|daychangebarback||0|0|100|10\nPicture|daychangebar||0|0|100|10\n"
                        "Text|daychangetext||0|20|100|10\n");
    GuiDayChange* window = GUIDAYCHANGE();
    // The label comes first and the folder second: this finds the row loadscreen/skip, "Skipping
    // time".
    window->SetMessage(u"skip", u"loadscreen");
    window->m_iStartTime = 100;
    window->m_iEndTime = 300;
    // No load is called before this. Open has to bring the window up by itself, which the
    // assertion below makes sure of before its controls are read.
    window->Open();
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(Shown(window->m_pText), "Skipping time");
    EXPECT_EQ(window->GetProgress(), 0.0f);
    // A clock of 3:04 gives the text to look for after the cases: SetProgress fills the # of
    // "Night #" with the clock.
    SetClock(0, 3, 4);
    struct Case
    {
        int64 start, end, now;
        float progress;
    };
    // Within the span the value is the share that has passed: (200 - 100) / (300 - 100) = 0.5.
    // Outside it is held at 0 or 1. A span without length gives 0 at its start and 1 after it,
    // with no division by zero. In the reversed span 300 to 100 the time 200 lies before the start
    // and gives 0, where the plain division would give 0.5.
    const Case cases[] = {{100, 300, 50, 0.0f},  {100, 300, 200, 0.5f}, {100, 300, 900, 1.0f},
                          {100, 100, 100, 0.0f}, {100, 100, 101, 1.0f}, {300, 100, 200, 0.0f}};
    for (const Case& c : cases)
    {
        window->m_iStartTime = c.start;
        window->m_iEndTime = c.end;
        window->SetProgress(c.now);
        EXPECT_FLOAT_EQ(window->GetProgress(), c.progress) << c.start << " " << c.end << " " << c.now;
    }
    EXPECT_EQ(Shown(window->m_pText), "Night 03:04");
    // The message and the text shown are kept apart, which is why the reopening below can show
    // "Skipping time" again although the clock had replaced it.
    EXPECT_EQ(guitest::Narrow(window->GetMessage()), "Skipping time") << "the clock leaves the message";
    window->Close();
    window->Open();
    EXPECT_EQ(Shown(window->m_pText), "Skipping time");
}

TEST_F(IngameWindowsTest, TheExitLocationWindowShowsItsButton)
{
    Layout("exitlocation", "Button|exitlocation||0|0|50|20\n");
    GuiExitLocation* window = GUIEXITLOCATION();
    ASSERT_TRUE(window->LoadGuiLayer(false));
    // Hidden by hand first, so that the check after Open proves Open itself shows the button.
    window->m_pExitButton->SetVisible(false);
    window->Open();
    EXPECT_TRUE(window->m_pExitButton->IsVisible());
}
} // namespace

namespace
{
// Stands in for the shop behind the frontend and writes each call down in order. Its building flag
// follows the calls, so a question asked after a change gets the new answer.
class RecordingShop : public FrontendHost
{
public:
    // An empty name, which selects no tab, is recorded as "tab " with nothing behind the space.
    void SelectTradeShopTab(const WString& name) override { calls.push_back("tab " + guitest::Narrow(name)); }
    bool IsTradeShopBuildingMode() override { return building; }
    void SetTradeShopBuildingMode(bool on) override
    {
        calls.push_back(on ? "build on" : "build off");
        building = on;
    }
    std::vector<std::string> calls;
    bool building = false;
};

// A window of the frame that only counts its openings and closings.
class CountingWindow final : public GuiAppContainer
{
public:
    // Marked as initialised from the start, so that it can be opened without a layout. Show and
    // Hide only count and do not reach the base class.
    CountingWindow() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"") { m_bInitialised = true; }
    bool BuildControls() override { return true; }
    void Show() override { ++opened; }
    void Hide() override { ++closed; }
    int opened = 0;
    int closed = 0;
};
// The accessors below capture nothing and reach the test's local windows through these pointers,
// which therefore have to be set before an accessor is called.
CountingWindow* g_radar = nullptr;
CountingWindow* g_buildoptions = nullptr;

TEST_F(IngameWindowsTest, ResettingTheTradeShopDeselectsItsTabsAndEndsABuildingMode)
{
    RecordingShop shop;
    FrontendHost::Install(&shop);
    CountingWindow radar, buildoptions;
    g_radar = &radar;
    g_buildoptions = &buildoptions;
    RegisterWindowAccessor("GuiRadarMap", [] { return static_cast<GuiAppContainer*>(g_radar); });
    RegisterWindowAccessor("GuiBuildoptions", [] { return static_cast<GuiAppContainer*>(g_buildoptions); });
    ResetTradeShop(nullptr);
    // The tabs are deselected in either mode, but outside building mode there is no "build off"
    // and the radar map is left alone.
    EXPECT_EQ(shop.calls, (std::vector<std::string>{"tab "})) << "a closed shop outside building mode";
    EXPECT_EQ(radar.opened, 0);
    shop.calls.clear();
    // Written directly and not through SetTradeShopBuildingMode, so that no "build on" gets into
    // the record compared below.
    shop.building = true;
    ResetTradeShop(nullptr);
    EXPECT_EQ(shop.calls, (std::vector<std::string>{"tab ", "build off"}));
    EXPECT_EQ(buildoptions.closed, 1);
    EXPECT_EQ(radar.opened, 1) << "the radar map comes back";
    // The windows are locals of this test, so the accessors leading to them are removed while they
    // still exist.
    ClearWindowAccessors();
    FrontendHost::Remove(&shop);
}

TEST_F(IngameWindowsTest, ASwitchedActivePlayerReachesTheBarsMoneyDisplay)
{
    GuiIngameFrontMenu* bar = OpenBar();
    // The bar joins the manager's children first: the notification is given no window and has to
    // find the bar on its own.
    manager->AddChild(bar, true, true);
    // A text the money display would never write, so that an update which does not arrive is
    // noticed.
    bar->m_pDepositText->SetText(u"stale", true);
    NotifyActivePlayerChanged();
    // rfind with position 0 looks at the beginning only and so asks for a prefix. The amount
    // behind it is left open.
    EXPECT_EQ(Shown(bar->m_pDepositText).rfind("Deposit:", 0), 0u) << Shown(bar->m_pDepositText);
}

// The bar keeps the deposit's template between bookings; a language loaded anew brings its own.
TEST_F(IngameWindowsTest, TheDepositTextFollowsAReloadedLanguage)
{
    GuiIngameFrontMenu* bar = OpenBar();
    manager->AddChild(bar, true, true);
    // The first update takes the template "Deposit: #". Without it the second could pass by simply
    // reading the language for the first time.
    bar->UpdateMoney();
    ASSERT_EQ(Shown(bar->m_pDepositText).rfind("Deposit:", 0), 0u) << Shown(bar->m_pDepositText);
    // The same label with another text. The bar itself is not loaded again, so only UpdateMoney
    // can notice the change.
    Language("deposit\tmoney\tCash #\n");
    bar->UpdateMoney();
    EXPECT_EQ(Shown(bar->m_pDepositText).rfind("Cash ", 0), 0u) << Shown(bar->m_pDepositText);
}

// The news list as the frame's registry gives it to the bar: opened and closed for real.
class NewsWindow final : public GuiAppContainer
{
public:
    // Initialised without a layout like the counting window, but Show and Hide stay those of the
    // base class, as the test asks for IsOpening and IsOpen.
    NewsWindow() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"") { m_bInitialised = true; }
    bool BuildControls() override { return true; }
};
NewsWindow* g_news = nullptr;

TEST_F(IngameWindowsTest, NewsBlinksTheNewsButtonOnlyWhileTheListIsClosedAndItsClickStopsIt)
{
    NewsWindow news;
    g_news = &news;
    RegisterWindowAccessor("GuiNewsList", [] { return static_cast<GuiAppContainer*>(g_news); });
    GuiIngameFrontMenu* bar = OpenBar();
    // A button blinks through its picture, which a texture of the data would give.
    bar->m_pNewsButton->SetStatePictures(new gui::Picture());
    bar->HighlightNewsButton();
    EXPECT_EQ(manager->GetHighlighted(), bar->m_pNewsButton) << "news while the list is closed";
    // The click opens the list and stops the blink; news while it is up does not blink.
    bar->OnNews();
    EXPECT_EQ(manager->GetHighlighted(), nullptr);
    // Either state counts as up, since opening may still be under way without any timer event.
    EXPECT_TRUE(news.IsOpening() || news.IsOpen());
    bar->HighlightNewsButton();
    EXPECT_EQ(manager->GetHighlighted(), nullptr) << "the list is up";
    // Closed again, the next news blinks.
    bar->OnNews();
    // The second press of the same button closes the list again: OnNews works as a switch.
    EXPECT_FALSE(news.IsOpening() || news.IsOpen());
    bar->HighlightNewsButton();
    EXPECT_EQ(manager->GetHighlighted(), bar->m_pNewsButton);
    // The blink is stopped before the test ends, and the accessor is removed before the local
    // window it leads to is gone.
    manager->StopHighlight();
    ClearWindowAccessors();
    g_news = nullptr;
}

TEST_F(IngameWindowsTest, ThePlaceListButtonNeedsTheAirportGuideAndSaysWhy)
{
    // The enabled button takes its tooltip from the hint column of "locationlist", the disabled
    // one from the text column of "locationlist_disable", whose hint is empty.
    Language("frontmenu\tlocationlist\tPlaces\tJump to a place\n"
             "frontmenu\tlocationlist_disable\tYou need the airport guide\t\n");
    Layout("frontmenu", "Text|time||0|0|50|10\nText|news||0|20|300|10\nButton|newslist||0|40|20|20\n"
                        "Button|locationlist||30|40|20|20\nButton|locationlist_selected||30|40|20|20\n");
    GameObjectManager* objects = GameObjectManager::GetInstance();
    objects->RemoveAllObjects(false);
    GameObjectPtr avatar(new GameObject(u"morostin", u"user", false));
    avatar->SetId(1);
    avatar->AddVariable<bool>("avatar", true);
    // The list holds the ids of the items the avatar owns, not the items themselves, so an id can
    // outlive its object.
    avatar->AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>{});
    objects->AddObject(avatar);
    // Created but not yet added to the manager; each case decides whether the id 2 leads anywhere.
    GameObjectPtr guide(new GameObject(u"airportguide", u"item", false));
    guide->SetId(2);
    struct Case
    {
        const char* what;
        STDvector<uint32> held;
        bool guideExists, enabled;
        const char* tooltip;
    };
    // Holding the id is not enough. In the third case the list still names 2, but the manager has
    // no such object, and the button stays disabled as if nothing were held.
    const Case cases[] = {
        {"no guide", {}, false, false, "You need the airport guide"},
        {"the guide", {2}, true, true, "Jump to a place"},
        {"a guide held but gone", {2}, false, false, "You need the airport guide"},
    };
    GuiIngameFrontMenu* bar = OpenBar();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Replaces the whole list, so no item of the case before is left in it.
        avatar->GetVariable<STDvector<uint32>>("inventorylist") = c.held;
        if (c.guideExists)
            objects->AddObject(guide);
        bar->UpdateLocationListButton();
        EXPECT_EQ(bar->m_pLocationsButton->IsEnabled(), c.enabled);
        EXPECT_EQ(guitest::Narrow(bar->m_pLocationsButton->GetTooltip()), c.tooltip);
        // Taken out again after its case; the third case depends on the guide being gone.
        if (c.guideExists)
            objects->RemoveObject(guide->GetId());
    }
    avatar = guide = GameObjectPtr();
    objects->RemoveAllObjects(false);
}

TEST_F(IngameWindowsTest, APlayerNumberOutsideThePlayersShowsPlayerZerosPortrait)
{
    // The portraits are pictures named after the players' objects, here without a texture.
    Layout("frontmenu", "Text|time||0|0|50|10\nText|news||0|20|300|10\nButton|newslist||0|40|20|20\n"
                        "Picture|morostin||200|0|20|20\nPicture|valdane||200|0|20|20\n");
    GameObjectManager* objects = GameObjectManager::GetInstance();
    objects->RemoveAllObjects(false);
    // The capital letter is deliberate input: the picture is called "morostin", so the match has
    // to ignore case.
    GameObjectPtr first(new GameObject(u"Morostin", u"user", false));
    first->SetId(1);
    first->AddVariable<bool>("avatar", true);
    first->AddVariable<int32>("playernumber", 0);
    objects->AddObject(first);
    GameObjectPtr second(new GameObject(u"valdane", u"user", false));
    second->SetId(2);
    second->AddVariable<bool>("avatar", true);
    second->AddVariable<int32>("playernumber", 1);
    objects->AddObject(second);
    UserManager* users = USERMANAGER();
    // The user manager is shared, so its count is kept here and put back once the counts have been
    // tried.
    const int32 players = users->m_iPlayerCount;
    GuiIngameFrontMenu* bar = OpenBar();
    // The places in this array are fixed by the bar and do not follow the player numbers: player 0
    // is at 2 and player 1 at 1.
    gui::Picture* morostin = bar->m_apPortraits[2];
    gui::Picture* valdane = bar->m_apPortraits[1];
    // Two players: the current avatar (the first, by its number) shows its boss, the name
    // matched without regard to case; with one player the same.
    for (int32 count : {2, 1})
    {
        users->m_iPlayerCount = count;
        bar->UpdatePortrait();
        EXPECT_TRUE(morostin->IsVisible()) << count;
        EXPECT_FALSE(valdane->IsVisible()) << count;
    }
    // No player at all: player 0 all the same, and no other portrait.
    users->m_iPlayerCount = 0;
    // With a count of 0 the number 0 is itself outside the players, and the portrait of player 0
    // still has to come up.
    bar->UpdatePortrait();
    EXPECT_TRUE(morostin->IsVisible());
    EXPECT_FALSE(valdane->IsVisible());
    users->m_iPlayerCount = players;
    // Without the user's avatar the ticks show player 0 and write no record each.
    first = second = GameObjectPtr();
    objects->RemoveAllObjects(false);
    bar->OnUpdateEvent(Event(evtTimer));
    bar->OnUpdateEvent(Event(evtTimer));
    // Two events were sent without any avatar; a missing user is a normal state for the bar, and a
    // record at each event would flood the log.
    EXPECT_FALSE(records.Has("No CurrentUserObject"));
    EXPECT_FALSE(morostin->IsVisible());
}
} // namespace
