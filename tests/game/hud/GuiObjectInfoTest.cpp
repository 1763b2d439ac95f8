// The object information window on the GUI's fakes and the sample layout: its header (icons,
// sales value, name, bars), the page dispatch and tabs, opening, hiding and closing, its tables
// and page layouts, and damaged layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "ObjectInfoFixture.h"
#include "base/ai/NeedCodes.h"
#include "base/gui/Button.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "game/hud/GuiHelpMenu.h"
#include "game/terrain/AppTerrain.h"

namespace
{
using namespace hudtest;

using Vars = std::function<void(GameObject&)>;

// Tests that show several objects in turn close the window and remove object 7 themselves after
// each case, since ShowSeven clears nothing left by an earlier call.
class GuiObjectInfoTest : public ObjectInfoFixture
{
protected:
    // The object 7 with its variables, selected and shown in a freshly opened object window.
    GuiBaseObjectInfo* ShowSeven(const Vars& setup)
    {
        GameObjectPtr object = Object(7);
        setup(*object);
        return OpenOn(7);
    }
};

TEST_F(GuiObjectInfoTest, TheSampleLayoutBuildsTheWindowWithItsTabsAndTables)
{
    // Id 0 selects nothing, but the layout is still loaded and the window built, which is all that
    // the counts below need.
    GuiBaseObjectInfo* window = OpenOn(0);
    ASSERT_TRUE(window->m_bInitialised);
    EXPECT_EQ(window->m_kTabs.size(), 19u);
    EXPECT_EQ(window->m_kTwoColumnRows.size(), 8u);
    EXPECT_EQ(window->m_kThreeColumnRows.size(), 4u);
    // Pages are numbered from 1. Slot 0 of the array exists but holds null, so code that walks the
    // tabs has to start at 1 or check the pointer.
    for (int32 page = 1; page < GuiBaseObjectInfo::kPageCount; ++page)
        EXPECT_NE(window->m_apPageTabs[page], nullptr) << page;
    EXPECT_EQ(window->m_apPageTabs[0], nullptr);
    // Nothing selected: the object window closes at once.
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(GuiObjectInfoTest, StatusIconsFollowTheObjectsVariables)
{
    // The need tables have to be filled before GetKey is asked for a key, and the cases capture
    // that key.
    NeedCodes::_Initialize();
    NeedCodes::InitializeTables();
    const HashKey copulate = NeedCodes::GetKey(NeedCodes::kKeyNeed, static_cast<NeedCode>(34));
    struct Case
    {
        const char* what;
        Vars setup;
        // The complete set of visible icons: an icon too many fails a case just as a missing one
        // does.
        std::set<std::string> icons;
    };
    const Case cases[] = {
        {"sterile and pregnant",
         [](GameObject& o) {
             o.AddVariable<bool>("animal", true);
             o.AddVariable<bool>("sterile", true);
             // Pregnancy wins over sterility: both variables are set, but "sterilized" is not
             // expected beside "pregnant".
             o.AddVariable<int64>("gestationcount", int64(3));
         },
         {"pregnant"}},
        {"sterile",
         [](GameObject& o) {
             o.AddVariable<bool>("animal", true);
             o.AddVariable<bool>("sterile", true);
         },
         {"sterilized"}},
        {"grown up",
         [&](GameObject& o) {
             o.AddVariable<bool>("animal", true);
             // The need is stored under its hash key, straight in the object's float table. The
             // young ewe below has no such entry and gets "infantil" instead of "pubescent".
             o.GetTable<VAR_FLOAT>()[copulate].m_Value = 0.4f;
         },
         {"pubescent"}},
        {"young ewe",
         [](GameObject& o) {
             o.AddVariable<bool>("animal", true);
             o.AddVariable<int16>("sex", int16(0));
         },
         {"infantil", "female"}},
        {"ram", [](GameObject& o) { o.AddVariable<int16>("sex", int16(1)); }, {"male"}},
        {"open kiosk", [](GameObject& o) { o.AddVariable<bool>("open", true); }, {"open"}},
        {"closed kiosk", [](GameObject& o) { o.AddVariable<bool>("open", false); }, {"close"}},
        {"nothing", [](GameObject&) {}, {}},
    };
    // A false variable and an absent one differ: "open" set to false gives the "close" icon, while
    // the object without variables gives none.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GuiBaseObjectInfo* window = ShowSeven(c.setup);
        ASSERT_TRUE(window->IsOpen());
        EXPECT_EQ(ShownIcons(window), c.icons);
        window->Close();
        GameObjectManager::GetInstance()->RemoveObject(7);
    }
}

TEST_F(GuiObjectInfoTest, TheSalesValueFollowsTheWindowAndItsMode)
{
    struct Case
    {
        // 0 is the object window, 1 the trade shop's. The mode is passed on for the trade shop
        // alone, so in the rows of kind 0 it has no effect.
        int32 kind;
        int32 mode;
        Vars setup;
        const char* text;
        // Kept apart from the text because the two can differ: a "saleoffer" of -1 leaves the text
        // empty but the icon visible, whereas an offer of 0 is a real price and prints "0".
        bool icon;
    };
    // Mode 2 needs the animal flag as well as the price; the case with the same "saleprice" but no
    // flag shows neither text nor icon.
    const Vars animalOffer = [](GameObject& o) {
        o.AddVariable<bool>("animal", true);
        o.AddVariable<int32>("saleprice", 70);
    };
    const Case cases[] = {
        // The object window: half the price for an object without a condition.
        {0, 1, [](GameObject& o) { o.AddVariable<int32>("price", 100); }, "50", true},
        {0, 1, [](GameObject& o) { o.AddVariable<int32>("price", 100); o.AddVariable<bool>("ground", true); }, "", false},
        {0, 1, [](GameObject&) {}, "", false},
        {1, 1, [](GameObject& o) { o.AddVariable<int32>("price", 100); }, "100", true},
        {1, 16, [](GameObject& o) { o.AddVariable<int32>("price", 120); }, "120", true},
        {1, 2, animalOffer, "70", true},
        {1, 2, [](GameObject& o) { o.AddVariable<int32>("saleprice", 70); }, "", false},
        {1, 4, [](GameObject& o) { o.AddVariable<bool>("animal", true); o.AddVariable<int32>("saleoffer", 0); }, "0", true},
        {1, 4, [](GameObject& o) { o.AddVariable<bool>("animal", true); o.AddVariable<int32>("saleoffer", -1); }, "", true},
        {1, 8, [](GameObject& o) { o.AddVariable<int32>("price", 100); }, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode << " " << c.text);
        GameObjectPtr object = Object(7);
        c.setup(*object);
        GuiBaseObjectInfo* window;
        if (c.kind == 0)
            window = OpenOn(7);
        else
        {
            window = GUITRADESHOPINFO();
            // The mode is set before the object is shown, so that the header is drawn for the
            // right price from the start.
            window->m_iMode = c.mode;
            window->LoadGuiLayer(true);
            window->ShowObject(7, GameObjectPtr());
            window->Open();
        }
        ASSERT_TRUE(window->IsOpen());
        EXPECT_EQ(guitest::Narrow(window->m_pSalesValue->GetText()), c.text);
        EXPECT_EQ(window->m_pSalesValueIcon->IsVisible(), c.icon);
        window->Close();
        GameObjectManager::GetInstance()->RemoveObject(7);
    }
}

TEST_F(GuiObjectInfoTest, WhileAnEditorDialogIsOpenNamesCarryTheirIdOrCell)
{
    // With this flag the name gets a suffix: the id for an object, the index and further values
    // for a terrain cell.
    m_app.m_bDialogActive = true;
    GuiBaseObjectInfo* window = ShowSeven([](GameObject& o) { o.AddVariable<WString>("objectname", u"Kiosk"); });
    EXPECT_EQ(Name(window), "Kiosk [ID: 7]");
    window->Close();

    // A cell's name is looked up by the object's group and name, here "grounds" and "grass", and
    // reads "Meadow".
    Language("grounds\tgrass\tMeadow\t\t\n");
    GameObjectPtr withLocks(new GameObject(u"grass", u"grounds", false));
    withLocks->AddVariable<int32>("cell", 0);
    withLocks->GetTable<VAR_INT>()[CELL].m_Value = 12;
    withLocks->AddVariable<NiPoint3>("translation", NiPoint3(1.0f, 2.0f, 0.0f));
    GameObjectPtr without(new GameObject(u"grass", u"grounds", false));
    without->GetTable<VAR_INT>()[CELL].m_Value = 13;
    without->AddVariable<NiPoint3>("translation", NiPoint3(1.0f, 2.0f, 0.0f));
    // Zero is enough for the "L= 0" part: what counts is that the variable exists. The other cell
    // lacks it and its name ends after the height part.
    withLocks->AddVariable<int32>("lockcount", 0);
    // Twenty empty entries, so that indexes 12 and 13 lie inside the array before they are filled.
    TERRAIN()->m_CellObjects.assign(20, GameObjectPtr());
    TERRAIN()->m_CellObjects[12] = withLocks;
    TERRAIN()->m_CellObjects[13] = without;
    struct Case
    {
        int32 cell;
        const char* name;
    };
    for (const Case& c : {Case{12, "Meadow [Idx: 12, H= 0, L= 0]"}, Case{13, "Meadow [Idx: 13, H= 0]"}})
    {
        // With nothing selected this opening closes at once; the window shows the cell after
        // ShowTerrainCell and a second Open.
        window = OpenOn(0);
        window->ShowTerrainCell(c.cell);
        window->Open();
        ASSERT_TRUE(window->IsOpen());
        EXPECT_EQ(Name(window), c.name);
        // A cell has no name of its own to change.
        EXPECT_FALSE(window->m_pRenameButton->IsVisible());
        // Without its cell the window has nothing to show.
        window->ClearTerrainCell();
        EXPECT_FALSE(window->IsOpen());
    }
}

TEST_F(GuiObjectInfoTest, TheSatisfactionBarShowsWorkNeedOrFillLevel)
{
    NeedCodes::_Initialize();
    NeedCodes::InitializeTables();
    // The key of the work satisfaction, fetched once the tables are filled; the first case stores
    // its value under it.
    const HashKey work = NeedCodes::GetKey(NeedCodes::kKeySatisfaction, static_cast<NeedCode>(53));
    struct Case
    {
        const char* what;
        Vars setup;
        bool shown;
        float value;
        bool red;
        const char* icon;
    };
    const Case cases[] = {
        {"staff wanting work",
         [&](GameObject& o) {
             o.AddVariable<bool>("staff", true);
             // The stored number is a lack and the bar shows the rest: 1 - 0.3 = 0.7. Without this
             // entry a staff member gets no bar at all, as the next case shows.
             o.GetTable<VAR_FLOAT>()[work].m_Value = 0.3f;
         },
         true, 0.7f, true, "satwork"},
        {"staff without a work need", [](GameObject& o) { o.AddVariable<bool>("staff", true); }, false, 0, false, ""},
        {"content visitor", [](GameObject& o) { o.AddVariable<float>("satisfaction", 0.8f); }, true, 0.8f, false,
         "satisfaction"},
        {"unhappy visitor", [](GameObject& o) { o.AddVariable<float>("satisfaction", 0.2f); }, true, 0.2f, true,
         "satisfaction"},
        {"no number", [](GameObject& o) { o.AddVariable<float>("satisfaction", std::nanf("")); }, true, 0.0f, false,
         "satisfaction"},
        {"huge", [](GameObject& o) { o.AddVariable<float>("satisfaction", 1e30f); }, true, 1.0f, false, "satisfaction"},
        {"feeder three quarters eaten",
         [](GameObject& o) {
             o.AddVariable<bool>("feeder", true);
             // Decay counts what is gone, so the bar shows 1 - 0.75 = 0.25, low enough to warn.
             o.AddVariable<float>("decay", 0.75f);
         },
         true, 0.25f, true, "filllevel"},
        {"feeder without decay", [](GameObject& o) { o.AddVariable<bool>("feeder", true); }, false, 0, false, ""},
        {"bench", [](GameObject&) {}, false, 0, false, ""},
    };
    // Odd numbers must not reach the bar: NaN is shown as 0 but without the warning that 0.2
    // raises, and 1e30 is cut to 1.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GuiBaseObjectInfo* window = ShowSeven(c.setup);
        gui::LifeBar* bar = window->m_pSatisfactionBar;
        EXPECT_EQ(bar->IsVisible(), c.shown);
        // Value, colour and icon are checked for visible bars; the zeros in the hidden cases are
        // placeholders.
        if (c.shown)
        {
            EXPECT_FLOAT_EQ(bar->GetValue(), c.value);
            // The green part hides while the bar warns.
            EXPECT_EQ(!bar->GetSecondBar()->IsVisible(), c.red);
            // Asks for this icon alone, since others may be visible beside it.
            EXPECT_TRUE(ShownIcons(window).count(c.icon));
        }
        window->Close();
        GameObjectManager::GetInstance()->RemoveObject(7);
    }
}

TEST_F(GuiObjectInfoTest, TheAttractivenessBarShowsLevelOrSkills)
{
    struct Case
    {
        const char* what;
        Vars setup;
        bool shown;
        float value;
    };
    // The level counts in thirds: level 3 fills the bar, and a visitor without the variable stands
    // at one third, as level 1 would.
    const Case cases[] = {
        {"visitor without a level", [](GameObject& o) { o.AddVariable<bool>("visitor", true); }, true, 1.0f / 3.0f},
        {"visitor of level 3",
         [](GameObject& o) {
             o.AddVariable<bool>("visitor", true);
             o.AddVariable<uint32>("attractivenesslevel", 3u);
         },
         true, 1.0f},
        {"staff with two skills of five",
         [](GameObject& o) {
             o.AddVariable<bool>("staff", true);
             // Finished skills count, progress does not: two entries have reached 1.0, and 2 / 5 =
             // 0.4. Summing the progress would give 2.5 / 5 = 0.5 instead.
             o.AddVariable<STDvector<float>>("skillprogresslist", STDvector<float>{1.0f, 0.5f, 1.0f});
         },
         true, 0.4f},
        {"bench", [](GameObject&) {}, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GuiBaseObjectInfo* window = ShowSeven(c.setup);
        EXPECT_EQ(window->m_pAttractivenessBar->IsVisible(), c.shown);
        if (c.shown)
        {
            EXPECT_FLOAT_EQ(window->m_pAttractivenessBar->GetValue(), c.value);
        }
        window->Close();
        GameObjectManager::GetInstance()->RemoveObject(7);
    }
}

TEST_F(GuiObjectInfoTest, AStaffHomeShowsItsStaffMember)
{
    GameObjectPtr home = Object(7, u"staffhome");
    GameObjectPtr staff = Object(8, u"staff");
    staff->AddVariable<bool>("staff", true);
    staff->AddVariable<WString>("objectname", u"Mia");
    // The link is what leads from the home to its inhabitant. The home is selected, but the window
    // takes over id 8, and the name comes from the staff member.
    ObjectLinkManager::GetInstance()->LinkIds(7, 8);
    GuiBaseObjectInfo* window = OpenOn(7);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->m_uObjectId, 8u);
    EXPECT_EQ(Name(window), "Mia");
    window->Close();

    // A home nobody lives in shows nothing: the window closes.
    GameObjectPtr empty = Object(9, u"staffhome");
    window = OpenOn(9);
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(GuiObjectInfoTest, ThePageDispatchChoosesByKind)
{
    // Just these two keys have texts, so other labels appear as their raw keys in the expected
    // starts, such as "carriernumber: 0" or "portagestate".
    Language("global\tcarrier\tAirline\t\t\nglobal\tsalary\tSalary\t\t\n");
    GameObjectPtr airplane = Object(20, u"airplanes");
    airplane->AddVariable<WString>("objectname", u"Kestrel");
    airplane->AddVariable<WString>("carrier", u"Skyroute");
    struct Case
    {
        const char* what;
        Vars setup;
        String location;
        std::string checkedTab;
        // Compared with the beginning of the page text, cut to the same length. An empty start
        // therefore matches whatever the page shows and checks nothing.
        std::string textStart;
        std::string name;
    };
    const Case cases[] = {
        {"a seat outside the configurator", [&](GameObject& o) { objects.airplaneOf[o.GetId()] = 20; }, "airport",
         "mosturgendneed", "Airline: Skyroute", "Kestrel"},
        {"a seat inside the configurator",
         [&](GameObject& o) {
             objects.airplaneOf[o.GetId()] = 20;
             // Inside the configurator the seat keeps its own name; outside it the window shows
             // the airplane's, "Kestrel".
             o.AddVariable<WString>("objectname", u"Seat");
         },
         "airplaneconfigurator", "mosturgendneed", "Airline: carriernumber: 0", "Seat"},
        {"passenger", [](GameObject& o) { o.AddVariable<bool>("passenger", true); }, "", "mosturgendneed",
         "portagestate", ""},
        {"animal", [](GameObject& o) { o.AddVariable<bool>("animal", true); }, "", "mosturgendneed", "", ""},
        {"visitor", [](GameObject& o) { o.AddVariable<bool>("visitor", true); }, "", "mosturgendneed", "", ""},
        {"plant", [](GameObject& o) { o.AddVariable<bool>("plant", true); }, "", "condition", "", ""},
        {"kiosk", [](GameObject& o) { o.AddVariable<int32>("fee", 10); }, "", "statistic", "", ""},
        {"shop", [](GameObject& o) { o.AddVariable<int32>("income", 10); }, "", "statistic", "", ""},
        {"bench", [](GameObject&) {}, "", "offer", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The seat cases leave an entry for object 7 here, which would send each later kind to the
        // airplane page.
        objects.airplaneOf.clear();
        objects.location = c.location;
        GuiBaseObjectInfo* window = ShowSeven(c.setup);
        ASSERT_TRUE(window->IsOpen());
        EXPECT_EQ(CheckedTab(window), c.checkedTab);
        EXPECT_EQ(PageText(window).substr(0, c.textStart.size()), c.textStart);
        EXPECT_EQ(Name(window), c.name);
        // The first tab and the one the page chose show.
        std::set<std::string> tabs{"mosturgendneed", c.checkedTab};
        // Where the page chose the first tab itself, the set folds both names into one, so a
        // single visible tab is expected.
        EXPECT_EQ(ShownTabs(window), tabs);
        window->Close();
        GameObjectManager::GetInstance()->RemoveObject(7);
    }
}

TEST_F(GuiObjectInfoTest, WhateverTabIsClickedPageOneIsDrawnAgain)
{
    GuiBaseObjectInfo* window = ShowSeven([](GameObject& o) { o.AddVariable<int32>("fee", 10); });
    ASSERT_EQ(CheckedTab(window), "statistic");
    // The first tab, a click away, brings page 1; the page function then chooses its tab again.
    gui::Radiobutton* first = window->m_apPageTabs[1];
    // Two pixels inside the corner, so that the click lands on the button and not on its edge.
    Click(first->GetPixelX() + 2, first->GetPixelY() + 2);
    // Although the click asked for page 1, the dispatch ran again for an object with a fee and
    // ended on page 7.
    EXPECT_EQ(window->m_iCurrentPage, 7);
    EXPECT_EQ(CheckedTab(window), "statistic");
    EXPECT_EQ(ShownTabs(window), (std::set<std::string>{"mosturgendneed", "statistic"}));
}

TEST_F(GuiObjectInfoTest, TheTimerRefreshesAndClosesTheObjectWindowWhenItsObjectGoes)
{
    GuiBaseObjectInfo* window = ShowSeven([](GameObject& o) { o.AddVariable<WString>("objectname", u"Bench"); });
    // A second opening of the open window keeps one handler.
    window->Open();
    int32 registered = 0;
    // Counted by name, because a second registration would sit beside the first and refresh the
    // window twice for each interval.
    for (const auto& handler : host.handlers)
        registered += handler.name == "GuiObjectInfo::OnUpdateEvent";
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(Handler("GuiObjectInfo::OnUpdateEvent")->interval, 25);
    GameObjectPtr bench;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(7, &bench));
    // Changes the text through a reference, without telling the window; the handler's next run has
    // to pick it up.
    bench->GetVariable<WString>(OBJECTNAME) = u"Old bench";
    EXPECT_FALSE(RunHandler("GuiObjectInfo::OnUpdateEvent"));
    EXPECT_EQ(Name(window), "Old bench");
    GameObjectManager::GetInstance()->RemoveObject(7);
    // The window learns of the loss when its handler looks for object 7 and no longer finds it.
    RunHandler("GuiObjectInfo::OnUpdateEvent");
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(window->IsVisible());

    // The trade shop's window stays, its header emptied.
    GameObjectPtr again = Object(7);
    again->AddVariable<WString>("objectname", u"Bench");
    GuiBaseObjectInfo* shop = GUITRADESHOPINFO();
    shop->m_iMode = 8;
    shop->LoadGuiLayer(true);
    shop->ShowObject(7, GameObjectPtr());
    shop->Open();
    ASSERT_TRUE(shop->IsOpen());
    EXPECT_EQ(Name(shop), "Bench");
    GameObjectManager::GetInstance()->RemoveObject(7);
    // The trade shop's window refreshes through a handler of its own name, so running the object
    // window's would not touch it.
    RunHandler("GuiTradeShopInfo::OnUpdateEvent");
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_TRUE(shop->m_pName->GetText().empty());
}

TEST_F(GuiObjectInfoTest, AHeldObjectIsShownByReference)
{
    // This object is shown without an id: the pointer alone carries it to the window, and the id
    // argument is 0.
    GameObjectPtr loose(new GameObject(u"crate", u"goods", false));
    loose->AddVariable<WString>("objectname", u"Crate");
    GuiBaseObjectInfo* shop = GUITRADESHOPINFO();
    shop->m_iMode = 8;
    shop->LoadGuiLayer(true);
    shop->ShowObject(0, loose);
    shop->Open();
    EXPECT_EQ(Name(shop), "Crate");
    // Neither id nor pointer: the window stays usable but empties its name.
    shop->ShowObject(0, GameObjectPtr());
    EXPECT_TRUE(shop->m_pName->GetText().empty());
}

// A refresh of the trade shop's window keeps the help on its article, not on the selection.
TEST_F(GuiObjectInfoTest, TheTradeShopsRefreshKeepsTheHelpOnItsArticle)
{
    Language("need\twater\tWater\t\t\nglobal\tliter\tl\t\t\n");
    NeedCodes::_Initialize();
    NeedCodes::InitializeTables();
    // The help's real layout is copied into the test's data, and the index is rebuilt afterwards
    // so that the loader can find it.
    WriteRaw("init/menu/help.txt",
             testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/help.txt"));
    IndexMenus();
    GuiHelpMenu* help = GUIHELPMENU();
    help->LoadGuiLayer(false);
    ASSERT_TRUE(help->m_bInitialised);
    GameObjectPtr sheep = Object(230, u"animal");
    sheep->AddVariable<bool>("animal", true);
    sheep->AddVariable<float>("usewater", 5.0f);
    // With no selection, a help that followed the selection would show no water row. The "5 l"
    // below can therefore come from the sheep in the shop alone.
    FOCUSSYSTEM()->m_uiFocusId = 0;
    GuiBaseObjectInfo* shop = GUITRADESHOPINFO();
    shop->m_iMode = 8;
    shop->LoadGuiLayer(true);
    shop->ShowObject(230, GameObjectPtr());
    shop->Open();
    help->Open();
    help->OnOpened();
    const auto water = [help]
    {
        // The row count is checked before the first value is read, so an unused or hidden row
        // gives an empty string instead of stale text.
        const GuiHelpMenu::HelpTab& food = help->GetTab(1);
        return food.m_nUsedRows > 0 && food.m_Values[0]->IsVisible() ? ToNarrow(food.m_Values[0]->GetText())
                                                                      : String();
    };
    EXPECT_EQ(water(), "") << "the help's own opening shows the (empty) selection";

    // This call and the handler below have to give the same result; a timer that handed the help
    // back to the selection would blank the row.
    shop->RefreshObject();
    EXPECT_EQ(water(), "5 l");
    RunHandler("GuiTradeShopInfo::OnUpdateEvent");
    EXPECT_EQ(water(), "5 l");

    // Nothing shown: the selection's help, here none.
    shop->ShowObject(0, GameObjectPtr());
    EXPECT_EQ(water(), "");
    EXPECT_TRUE(help->IsOpen());
}

TEST_F(GuiObjectInfoTest, HidingPutsTheAnchorOnTheDefaultPlace)
{
    GuiBaseObjectInfo* window = ShowSeven([](GameObject&) {});
    // The sample's anchor lies on its default place: the window comes back to its own.
    const int32 x = window->GetPixelX();
    const int32 y = window->GetPixelY();
    // Moved on both axes, so that a close which restored one of them would still fail.
    window->SetPixelPos(x - 300, y + 120, true);
    window->Close();
    EXPECT_EQ(window->GetPixelX(), x);
    EXPECT_EQ(window->GetPixelY(), y);
}

// --- tables and page layouts ------------------------------------------------------------

TEST_F(GuiObjectInfoTest, TextRowsRefuseALabelAnEarlierRowShows)
{
    GuiBaseObjectInfo* window = ShowSeven([](GameObject&) {});
    // Layout 2 is the two-column table that SetTextRow fills; layout 0 further down is the text
    // area.
    window->SetPageLayout(2);
    EXPECT_TRUE(window->SetTextRow(0, u"Fee", u"10"));
    EXPECT_FALSE(window->SetTextRow(2, u"Fee", u"20"));
    // A refused row stays hidden, so a caller can offer the same label twice without a gap in what
    // is shown.
    EXPECT_FALSE(window->m_kTwoColumnRows[2].label->IsVisible());
    EXPECT_TRUE(window->SetTextRow(1, u"Income", u"30"));
    // Only earlier rows count.
    EXPECT_TRUE(window->SetTextRow(0, u"Income", u"40"));
    // The table has eight rows, numbered 0 to 7; index 8 is refused by the return value.
    EXPECT_FALSE(window->SetTextRow(8, u"Beyond", u"1"));
    EXPECT_EQ(ShownRows(window), (std::vector<std::string>{"Income=40", "Income=30"}));
    // The text layout hides every row.
    window->SetPageLayout(0);
    EXPECT_TRUE(ShownRows(window).empty());
    EXPECT_TRUE(window->m_pText->IsVisible());
}

TEST_F(GuiObjectInfoTest, TheBackgroundFollowsTheMode)
{
    GuiBaseObjectInfo* window = ShowSeven([](GameObject&) {});
    struct Case
    {
        int32 mode;
        int32 layout;
        bool purchase;
        bool threeColumns;
    };
    // Mode 2 is the one that brings the purchase backgrounds. Layout 3 adds the three-column
    // background of the same kind, and layout 2 the table back whatever the mode.
    for (const Case& c : {Case{2, 0, true, false}, Case{2, 3, true, true}, Case{8, 3, false, true},
                          Case{1, 2, false, false}, Case{16, 0, false, false}})
    {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.layout);
        window->m_iMode = c.mode;
        window->SetPageLayout(c.layout);
        EXPECT_EQ(window->m_apBackgrounds[1]->IsVisible(), c.purchase);
        // One of the two backgrounds is visible in each case, so a switch has to hide the old one
        // as well as show the new.
        EXPECT_EQ(window->m_apBackgrounds[0]->IsVisible(), !c.purchase);
        EXPECT_EQ(window->m_apThreeColumnBackgrounds[1]->IsVisible(), c.purchase && c.threeColumns);
        EXPECT_EQ(window->m_apThreeColumnBackgrounds[0]->IsVisible(), !c.purchase && c.threeColumns);
        EXPECT_EQ(window->m_pTableBack->IsVisible(), c.layout == 2);
    }
}

TEST_F(GuiObjectInfoTest, BadTablesLeaveTheWindowUnbuiltWithTheirRecord)
{
    const std::string sample =
        testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/objectinfo.txt");
    // The layout is UTF-16 with a two-byte mark in front. Half the byte count less one gives the
    // characters without the mark: 10 bytes make 4.
    std::u16string text(sample.size() / 2 - 1, u'\0');
    std::memcpy(text.data(), sample.data() + 2, text.size() * 2);
    // Each case rewrites one table row of the sample.
    struct Case
    {
        const char* row;
        std::function<std::u16string(std::u16string)> change;
        const char* record;
    };
    const auto replaceRow = [](const std::u16string& from, const std::u16string& to) {
        return [from, to](std::u16string layout) {
            const size_t at = layout.find(from);
            EXPECT_NE(at, std::u16string::npos);
            // The line break stays outside the replaced range, so the rows that follow keep their
            // place. If the row is the last and has no break, replace cuts the length at the end
            // of the text.
            const size_t end = layout.find(u'\n', at);
            return layout.replace(at, end - at, to);
        };
    };
    // The last numbers of a row hold columns and rows. The tables need one column with eight rows
    // for two-column pages and four for three-column pages; the cases give a single text, four
    // rows, two columns and three rows.
    const Case cases[] = {
        {"value", replaceRow(u"Text_Vector|objectinfo|value|", u"Text|objectinfo|value_0_0||0.8|0.3|0.1|0.03||||"),
         "dim in both directions smaller than 1"},
        {"text",
         replaceRow(u"Text_Vector|objectinfo|text|", u"Text_Vector|objectinfo|text||0.68|0.32|0.14|0.03|1|4|0|0.036"),
         "inconsistency in vector sizes (2 Column GUI-Table)!"},
        {"value wide",
         replaceRow(u"Text_Vector|objectinfo|value|", u"Text_Vector|objectinfo|value||0.8|0.32|0.1|0.03|2|8|0.1|0.036"),
         "only vectors with 1 colum are allowed here!"},
        {"col2",
         replaceRow(u"Text_Vector|objectinfo|text_col2|",
                    u"Text_Vector|objectinfo|text_col2||0.78|0.32|0.09|0.03|1|3|0|0.036"),
         "inconsistency in vector sizes (3 Column GUI-Table)!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        // The change works on a copy, so each case starts from the undamaged sample and breaks one
        // row.
        const std::u16string changed = c.change(text);
        // The byte order mark removed above is put back, little-endian as the characters are
        // copied.
        std::string bytes{'\xFF', '\xFE'};
        bytes.append(reinterpret_cast<const char*>(changed.data()), changed.size() * 2);
        WriteRaw("init/menu/objectinfo.txt", bytes);
        IndexMenus();
        // Emptied for each case, so that a record from an earlier one cannot satisfy the check.
        records.Texts().clear();
        GuiBaseObjectInfo* window = GUIOBJECTINFO();
        window->LoadGuiLayer(false);
        EXPECT_FALSE(window->m_bInitialised);
        EXPECT_TRUE(records.Has(c.record));
        // Unbuilt, it does nothing.
        Object(7);
        OpenOn(7);
        EXPECT_FALSE(window->IsOpen());
        GameObjectManager::GetInstance()->RemoveObject(7);
        // Without this the next case would keep the present window instead of building one from
        // its own rewritten layout.
        GUIOBJECTINFO()->Destroy();
    }
}

TEST_F(GuiObjectInfoTest, DamagedLayoutsBuildTheWindowOrLeaveItUnbuilt)
{
    GameObjectPtr object = Object(7);
    object->AddVariable<bool>("staff", true);
    // Staff with a maintenance value use the three-column table, so the sweep draws table rows and
    // not just the header.
    object->AddVariable<int32>("maintenance", 1200);
    SweepSampleLayout("objectinfo", 1910, [&] {
        GuiObjectInfo* window = GUIOBJECTINFO();
        window->LoadGuiLayer(false);
        // Read before Destroy, since the sweep needs to know whether this layout gave a window.
        const bool built = window->m_bInitialised;
        OpenOn(7);
        Tick(3);
        // The handler belongs to an opened window, and an unbuilt one does not open, so there
        // would be none to run.
        if (built)
            RunHandler("GuiObjectInfo::OnUpdateEvent");
        window->Close();
        // Both calls also run on a window that was not built; the next damaged layout then starts
        // from nothing.
        window->Destroy();
        return built;
    });
}
} // namespace
