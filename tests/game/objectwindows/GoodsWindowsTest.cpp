// The goods and upgrades windows on their sample layouts: the rows a facility's lists and the
// item data give, the price steps under the timer and the mouse, the locks by park level, the
// write-back to one facility or all of its kind, and the upgrades' switches through "ok",
// "cancel" and a hide; the two layouts damaged in a seeded sweep.
#include <gtest/gtest.h>

#include <functional>

#include "../hud/HudFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Text.h"
#include "base/utils/EventData.h"
#include "game/airline/AppAI.h"
#include "game/economy/Statistic.h"
#include "game/objectwindows/GuiGoods.h"
#include "game/objectwindows/GuiUpgrades.h"

namespace
{
using hudtest::HudFixture;
using Row = GuiGoods::GuiGoodsEntry;

// Fixture for both windows. The item data, object manager, park level, focus and windows are
// shared singletons, so a test fills the manager with objects, sets the focus id, opens a window,
// ticks once and then reads the rows and the objects' variables.
class GoodsWindowsTest : public HudFixture
{
protected:
    // The order matters: the item files have to be in place before LoadItemData reads them, and
    // the texts and sample tables before the windows load their layouts. A failed ASSERT here
    // makes gtest skip the test body, so the tests can use both window pointers without checking
    // them.
    void SetUp() override
    {
        HudFixture::SetUp();
        // cola: a limit of 40; tea: none; cake: above the park level of 2; ghost: no upkeep
        // and no attractiveness, so no row.
        UseData({{"item/cola.ini", "maintenance = 1\nattractiveness = 1\nmaxfee = 40\n"},
                 {"item/tea.ini", "maintenance = 2\nattractiveness = 1.5\n"},
                 {"item/cake.ini", "maintenance = 3\nattractiveness = 3\nmaxfee = 9\n"},
                 {"item/ghost.ini", "maxfee = 4\n"}});
        APPAI()->LoadItemData();
        Language("item\tcola\tCola\t\t\nitem\ttea\tTea\t\t\nitem\tcake\tCake\t\t\n"
                 "upgrade\tawning\tAwning\t\t\nupgrade\tneon\tNeon sign\t\t\n");
        SampleTables({"goods", "upgrades"});
        STATISTIC()->SetParkLevel(2);
        // The manager outlives a single test, and the tests reuse ids such as 500, so leftovers go
        // before a window can look one up.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        goods = GUIGOODS();
        goods->LoadGuiLayer(false);
        ASSERT_TRUE(goods->m_bInitialised);
        upgrades = GUIUPGRADES();
        upgrades->LoadGuiLayer(false);
        ASSERT_TRUE(upgrades->m_bInitialised);
    }
    void TearDown() override
    {
        // Objects and item data are dropped while the base fixture is still up, in the reverse
        // order of SetUp.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        APPAI()->ClearItemData();
        HudFixture::TearDown();
    }
    // Creates an active object and registers it under the given id. The returned pointer shares
    // ownership with the manager, so a test can still read the object after working through the
    // window.
    static GameObjectPtr Object(uint32 id, const char16_t* name, const char16_t* folder)
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        object->SetId(id);
        object->AddVariable<bool>("active", true);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // A snack bar with these goods, their on-sale bits and prices, and one blog entry.
    static GameObjectPtr Seller(uint32 id, STDvector<String> items, STDvector<bool> open, STDvector<int32> fees,
                                const char16_t* name = u"snackbar")
    {
        // The three lists run in parallel: entry i of the names, the on-sale bits and the fees
        // describes the same good. Nothing here checks their lengths, which lets tests pass
        // unequal lists on purpose.
        GameObjectPtr seller = Object(id, name, u"facility");
        seller->AddVariable<bool>("service", true);
        seller->AddVariable<STDvector<String>>("provideitemlist", items);
        seller->AddVariable<STDvector<bool>>("provideitemopenlist", open);
        seller->AddVariable<STDvector<int32>>("provideitemfeelist", fees);
        AddBlog(*seller);
        return seller;
    }
    // Gives the object one blog label, so that a write-back which clears the blog shows as a size
    // going from 1 to 0.
    static void AddBlog(GameObject& object)
    {
        object.AddVariable<bool>("blog", true);
        object.AddVariable<STDvector<String>>("blogtextlabellist", {"attractiveness_needeat"});
    }
    static size_t BlogSize(const GameObjectPtr& object)
    {
        // Reads through the hashed key the variable that AddBlog stored under its text name.
        return object->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST).size();
    }
    // The window takes its object from the focus, so the id must be set before Open. The tick lets
    // the opening window run once before the rows are read.
    void ShowGoods(uint32 id)
    {
        FOCUSSYSTEM()->SetFocusId(id);
        goods->Open();
        Tick();
    }
    // The bounds-checked at() turns a missing row into an exception, and so a failed test, instead
    // of a read past the end.
    Row* Good(size_t i) const { return goods->GetRows().at(i); }
    std::string Price(size_t i) const { return guitest::Narrow(Good(i)->m_pPriceText->GetText()); }
    // A window still in its opening transition counts as up, because one tick may not finish it.
    bool Up(const GuiAppContainer* window) const { return window->IsOpen() || window->IsOpening(); }
    // One timer step of the row while the left button is held or not.
    void Step(Row* row, bool held)
    {
        // Calls the row's timer function directly, past the registered handler and its interval,
        // so one call is exactly one timer step. The held list is rebuilt on each call, so no
        // button state is left over from the step before.
        host.held.clear();
        if (held)
            host.held.push_back(kInputMouseLeft);
        row->OnTimer(Event(evtTimer));
    }

    GuiGoods* goods = nullptr;
    GuiUpgrades* upgrades = nullptr;
};

TEST_F(GoodsWindowsTest, TheRowsShowTheGoodsWithDataAndLockThoseAboveTheParkLevel)
{
    // Four goods are listed, but the ghost at index 1 gets no row, so rows 0, 1 and 2 stand for
    // list indices 0, 2 and 3.
    const GameObjectPtr seller =
        Seller(500, {"item\\cola", "item\\ghost", "item\\tea", "item\\cake"}, {true, true, false, true}, {55, 1, 7, 9});
    ShowGoods(500);
    ASSERT_EQ(goods->GetRows().size(), 3u) << "the ghost has no data";
    const struct
    {
        // Position in the facility's lists, which differs from the row number once a good has been
        // skipped.
        int32 index;
        const char* label;
        const char* maintenance;
        const char* price;
        // -1 stands for no limit: the tea's data has no maxfee, and its stored price of 7 is shown
        // as it is.
        int32 maxFee;
        // The bar shows attractiveness as a share of 3: cola 1 / 3, tea 1.5 / 3 = 0.5, cake 3 / 3
        // = 1.
        float bar;
        bool onSale, switchable;
    } rows[] = {
        // 40 over the stored 55.
        {0, "Cola", "+1", "40", 40, 1.0f / 3.0f, true, true},
        {2, "Tea", "+2", "7", -1, 0.5f, false, true},
        // 3 above the park level of 2: off and locked.
        {3, "Cake", "+3", "9", 9, 1.0f, false, false},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        const auto& expected = rows[i];
        Row* row = Good(i);
        SCOPED_TRACE(expected.label);
        EXPECT_EQ(row->m_iItemIndex, expected.index);
        EXPECT_EQ(guitest::Narrow(row->m_pLabel->GetText()), expected.label);
        EXPECT_EQ(guitest::Narrow(row->m_pMaintenanceText->GetText()), expected.maintenance);
        EXPECT_EQ(Price(i), expected.price);
        EXPECT_EQ(row->m_iMaxFee, expected.maxFee);
        EXPECT_NEAR(row->m_pBar->GetValue(), std::min(expected.bar, 1.0f), 1e-6f);
        EXPECT_EQ(row->m_bEnabled, expected.onSale);
        EXPECT_EQ(row->m_pEnable->IsVisible(), expected.onSale);
        // The two buttons take turns, and the visible one shows the present state: m_pEnable while
        // the good is on sale, m_pDisable while it is off. A click on the visible one switches to
        // the other state.
        EXPECT_EQ(row->m_pDisable->IsVisible(), !expected.onSale);
        // The lock applies to both buttons, the hidden one too, so a locked good cannot be
        // switched in either direction.
        EXPECT_EQ(row->m_pDisable->IsEnabled(), expected.switchable);
        EXPECT_EQ(row->m_pEnable->IsEnabled(), expected.switchable);
        // The tea is row 1 but index 2 and has no background; the cake is row 2 but index 3 and
        // has one.
        EXPECT_EQ(row->m_pBackground != nullptr, expected.index % 2 == 1) << "odd goods, not odd rows";
    }
    // The locked cake stays off whatever is clicked; the tea goes on.
    Good(2)->OnDisableClicked();
    // Fired as a button event rather than a direct call, which also covers the link from the
    // button to the row.
    Good(1)->m_pDisable->FireEvent(gui::evtClicked);
    EXPECT_FALSE(Good(2)->m_bEnabled);
    EXPECT_TRUE(Good(1)->m_bEnabled);
    // A good skipped for lack of data: the rows are fewer than the lists, so "ok" writes
    // nothing, though it closes.
    goods->OnOk();
    EXPECT_FALSE(Up(goods));
    // Three rows face four list entries. The cola keeps its stored 55 although its row shows 40,
    // which proves that no partial write took place.
    EXPECT_EQ(seller->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST), (STDvector<int32>{55, 1, 7, 9}));
    EXPECT_EQ(BlogSize(seller), 1u);
}

TEST_F(GoodsWindowsTest, OkWritesTheRowsBackAndClearsTheBlog)
{
    const GameObjectPtr seller =
        Seller(500, {"item\\cola", "item\\tea", "item\\cake"}, {true, false, true}, {55, 7, 9});
    ShowGoods(500);
    ASSERT_EQ(goods->GetRows().size(), 3u);
    // The cola starts on and is switched off, the tea starts off and is switched on. The cake is
    // stored as on sale but is locked, so its row starts off without a click.
    Good(0)->m_pEnable->FireEvent(gui::evtClicked);
    Good(1)->OnDisableClicked();
    goods->OnOk();
    EXPECT_FALSE(Up(goods));
    // 0 means that no object is shown, so a closed window no longer refers to the seller.
    EXPECT_EQ(goods->GetShownObject(), 0u);
    // The locked cake is written off.
    EXPECT_EQ(seller->GetVariable<STDvector<bool>>(PROVIDEITEMOPENLIST), (STDvector<bool>{false, true, false}));
    // The price held down to the limit is what gets stored: 55 becomes 40 without the user
    // touching it.
    EXPECT_EQ(seller->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST), (STDvector<int32>{40, 7, 9}));
    EXPECT_EQ(BlogSize(seller), 0u);
}

TEST_F(GoodsWindowsTest, UnequalListsShowNoRowsSoOkDoesNothingAndCancelCloses)
{
    // One on-sale bit for two goods: the lists cannot be paired up, so the window builds no rows
    // at all instead of rows for the matching part.
    const GameObjectPtr seller = Seller(500, {"item\\cola", "item\\tea"}, {true}, {5, 6});
    ShowGoods(500);
    EXPECT_TRUE(goods->GetRows().empty());
    goods->OnOk();
    goods->OnApplyAll();
    // With no rows to write, "ok" does not even close the window, unlike the case of some skipped
    // goods, where it closes without writing. Cancel still works as the way out.
    EXPECT_TRUE(Up(goods));
    EXPECT_EQ(seller->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST), (STDvector<int32>{5, 6}));
    EXPECT_EQ(BlogSize(seller), 1u);
    goods->m_pCancelButton->FireEvent(gui::evtClicked);
    EXPECT_FALSE(Up(goods));
    // Nor does a refused object change through the write-back itself.
    EXPECT_FALSE(GuiGoods::ApplyToObject(*seller, {1, 2}, {true, true}));
}

TEST_F(GoodsWindowsTest, ApplyAllWritesEveryFacilityOfTheKindWhoseListsMatch)
{
    const GameObjectPtr shown = Seller(500, {"item\\cola", "item\\tea"}, {true, true}, {5, 6});
    const GameObjectPtr twin = Seller(501, {"item\\cola", "item\\tea"}, {false, false}, {1, 1});
    // Same name as the shown facility but one good instead of two, so the two rows do not fit its
    // lists and it must be passed over.
    const GameObjectPtr odd = Seller(502, {"item\\cola"}, {false}, {1});
    // Its lists would fit, but its name differs, so it is not of the same kind.
    const GameObjectPtr other = Seller(503, {"item\\cola", "item\\tea"}, {false, false}, {1, 1}, u"kiosk");
    ShowGoods(500);
    ASSERT_EQ(goods->GetRows().size(), 2u);
    // Switches the tea off, so the bits to be written are {true, false} and differ from the stored
    // bits of both the shown facility and its twin.
    Good(1)->OnEnableClicked();
    goods->m_pApplyAllButton->FireEvent(gui::evtClicked);
    // Unlike "ok", applying to all leaves the window open.
    EXPECT_TRUE(Up(goods));
    for (const GameObjectPtr& written : {shown, twin})
    {
        EXPECT_EQ(written->GetVariable<STDvector<bool>>(PROVIDEITEMOPENLIST), (STDvector<bool>{true, false}));
        EXPECT_EQ(written->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST), (STDvector<int32>{5, 6}));
        EXPECT_EQ(BlogSize(written), 0u);
    }
    EXPECT_EQ(odd->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST), (STDvector<int32>{1}));
    EXPECT_EQ(other->GetVariable<STDvector<int32>>(PROVIDEITEMFEELIST), (STDvector<int32>{1, 1}));
    EXPECT_EQ(BlogSize(other), 1u);
}

// The steps of a held button: ten of 1, then 5 each; never below 0 nor above the limit; a
// click is one step; a release anywhere ends the stepping, also off the button.
TEST_F(GoodsWindowsTest, APriceStepsByOneThenFiveWithinItsLimits)
{
    // The tea has no limit and starts at 0 to test the lower bound; the cola starts at 38, two
    // below its limit of 40, to test the upper one.
    Seller(500, {"item\\tea", "item\\cola"}, {true, true}, {0, 38});
    ShowGoods(500);
    ASSERT_EQ(goods->GetRows().size(), 2u);
    Row* tea = Good(0);
    Row* cola = Good(1);
    // Presses a button and runs that many timer steps with the mouse held. The press alone changes
    // no price, and with 0 ticks it is all that happens.
    const auto hold = [&](Row* row, bool increase, int ticks) {
        (increase ? row->m_pIncrease : row->m_pDecrease)->FireEvent(gui::evtPressed);
        for (int i = 0; i < ticks; ++i)
            Step(row, true);
    };
    // The mouse state is cleared before the click event, as at a real release over the button. The
    // click adds a step of its own if no timer step came since the press.
    const auto release = [&](Row* row, bool increase) {
        host.held.clear();
        (increase ? row->m_pIncrease : row->m_pDecrease)->FireEvent(gui::evtClicked);
    };
    // Steps 1 then 5.
    hold(tea, true, 10);
    // Ten steps of 1 give 10; the eleventh and twelfth add 5 each, which gives 20.
    EXPECT_EQ(tea->m_iPrice, 10);
    Step(tea, true);
    Step(tea, true);
    EXPECT_EQ(tea->m_iPrice, 20);
    release(tea, true);
    EXPECT_EQ(tea->m_iPrice, 20) << "a step was taken since the press";
    // A new press starts with 1 again.
    hold(tea, true, 1);
    release(tea, true);
    EXPECT_EQ(tea->m_iPrice, 21);
    // 3 - 5 gives 0, never less.
    tea->SetPrice(13);
    // Ten steps of 1 lead from 13 to 3. The next step is one of 5, and 3 - 5 = -2 is held at 0.
    // Step passes no direction: the row still counts down from the last press.
    hold(tea, false, 10);
    EXPECT_EQ(tea->m_iPrice, 3);
    Step(tea, true);
    EXPECT_EQ(Price(0), "0");
    Step(tea, true);
    EXPECT_EQ(tea->m_iPrice, 0);
    release(tea, false);
    // A click without a timer step changes the price by one.
    tea->m_pIncrease->FireEvent(gui::evtPressed);
    release(tea, true);
    // No timer step ran between press and release, so the click itself raises the price from 0 to
    // 1.
    EXPECT_EQ(tea->m_iPrice, 1);
    // The limit of 40 holds.
    hold(cola, true, 5);
    // 38 goes to 39 and 40, and the three remaining steps leave it at 40.
    EXPECT_EQ(cola->m_iPrice, 40);
    release(cola, true);
    // Released off the button: no click comes, the next tick ends the stepping.
    hold(tea, true, 2);
    // 1 from the click before, plus two steps of 1.
    EXPECT_EQ(tea->m_iPrice, 3);
    Step(tea, false);
    // Cleared flags mean that no direction is being stepped. The timer step that finds the mouse
    // button up clears them and leaves the price at 3.
    EXPECT_EQ(tea->m_uStepFlags, 0);
    // Press, release off the button, then hold the mouse again: the last step finds the button
    // down but no press on record, so the price stays at 3.
    hold(tea, true, 0);
    Step(tea, false);
    Step(tea, true);
    EXPECT_EQ(tea->m_iPrice, 3) << "stepping ended at the release";
}

TEST_F(GoodsWindowsTest, EachRowHasItsOwnTimerHandlerOfAQuarterSecond)
{
    Seller(500, {"item\\tea", "item\\cola"}, {true, true}, {0, 0});
    ShowGoods(500);
    ASSERT_EQ(goods->GetRows().size(), 2u);
    // The host finds handlers by name, so rows sharing a name could not be told apart. The names
    // share the prefix kUpdateHandler and differ after it.
    const std::string first(Good(0)->GetHandlerName().c_str());
    const std::string second(Good(1)->GetHandlerName().c_str());
    EXPECT_NE(first, second);
    // rfind with position 0 can match at the start alone, so this is a test for the prefix.
    EXPECT_EQ(first.rfind(GuiGoods::kUpdateHandler, 0), 0u);
    const guitest::FakeHost::Handler* handler = Handler(first);
    ASSERT_NE(handler, nullptr);
    // 0.25 / 0.02 = 12.5, cut to 12 whole ticks.
    EXPECT_EQ(handler->interval, 12) << "0.25 s of 0.02 s ticks, truncated";
    Good(0)->m_pIncrease->FireEvent(gui::evtPressed);
    // The mouse is held by hand here because the step runs through the registered handler and not
    // through Step.
    host.held.push_back(kInputMouseLeft);
    RunHandler(first);
    EXPECT_EQ(Good(0)->m_iPrice, 1);
    EXPECT_EQ(Good(1)->m_iPrice, 0);
}

// --- the upgrades window -----------------------------------------------------------------------

class UpgradesWindowTest : public GoodsWindowsTest
{
protected:
    // A facility with two upgrade slots, holding the awning and the neon sign of these
    // attractivenesses and costs, and a plain item that is no upgrade.
    GameObjectPtr Facility(float awning, float neon, int32 neonCost = 5, STDvector<bool> open = {true, false})
    {
        // The slot bits and the items' own open flags agree at the start: awning on, neon off. The
        // cola sits between the two upgrades in the inventory, so the rows cannot simply be taken
        // from the first two entries.
        GameObjectPtr facility = Object(500, u"snackbar", u"facility");
        facility->AddVariable<STDvector<String>>("upgradelist", {"service\\awning", "service\\neon"});
        facility->AddVariable<STDvector<bool>>("upgradeopenlist", open);
        facility->AddVariable<STDvector<uint32>>("inventorylist", {601, 602, 603});
        AddBlog(*facility);
        Upgrade(601, u"awning", awning, 3, true);
        Object(602, u"cola", u"item");
        Upgrade(603, u"neon", neon, neonCost, false);
        return facility;
    }
    static void Upgrade(uint32 id, const char16_t* name, float attractiveness, int32 cost, bool open)
    {
        GameObjectPtr item = Object(id, name, u"upgrade");
        item->AddVariable<int32>("maintenance", cost);
        item->AddVariable<float>("attractiveness", attractiveness);
        item->AddVariable<bool>("open", open);
    }
    void ShowUpgrades()
    {
        FOCUSSYSTEM()->SetFocusId(500);
        upgrades->Open();
        Tick();
    }
    GuiUpgrades::GuiUpgradesEntry* Switch(size_t i) const { return upgrades->GetRows().at(i); }
    static STDvector<bool> Bits(const GameObjectPtr& facility)
    {
        return facility->GetVariable<STDvector<bool>>(UPGRADEOPENLIST);
    }
    // Reads the item's own flag, which is separate from the facility's slot bits. The id must
    // belong to a registered object, since the result of the lookup is used unchecked.
    static bool ItemOpen(uint32 id)
    {
        GameObjectPtr item;
        GameObjectManager::GetInstance()->GetObject(id, &item);
        return item->GetVariable<bool>(OPEN);
    }
};

TEST_F(UpgradesWindowTest, AnUpgradeSwitchesOnlyWithinTheParkLevel)
{
    // An attractiveness equal to the park level may be switched (6 at level 6), one above it may
    // not (6 at level 5). The bar is held between 0 and 1: 6 / 3 = 2 shows as 1 and -1 as 0. The
    // plus sign is put before any cost, hence "+-5".
    const struct
    {
        int32 parkLevel;
        float attractiveness;
        int32 cost;
        const char* costText;
        float bar;
        bool switchable;
    } cases[] = {
        {6, 6.0f, 5, "+5", 1.0f, true},
        {5, 6.0f, 5, "+5", 1.0f, false},
        {2, 3.0f, -5, "+-5", 1.0f, false},
        {2, 0.0f, 0, "+0", 0.0f, true},
        {2, -1.0f, 7, "+7", 0.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.costText + std::string(" at park level ") + std::to_string(c.parkLevel));
        // Each case builds objects 500 and 601 to 603 anew, so the earlier ones have to go first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // The level has to be set before the window opens, because the rows take their lock from
        // it when they are built.
        STATISTIC()->SetParkLevel(c.parkLevel);
        const GameObjectPtr facility = Facility(1.0f, c.attractiveness, c.cost);
        ShowUpgrades();
        ASSERT_EQ(upgrades->GetRows().size(), 2u) << "the cola is no upgrade";
        GuiUpgrades::GuiUpgradesEntry* neon = Switch(1);
        EXPECT_EQ(guitest::Narrow(neon->m_pNameText->GetText()), "Neon sign");
        EXPECT_EQ(guitest::Narrow(neon->m_pCostText->GetText()), c.costText);
        EXPECT_FLOAT_EQ(neon->m_pAttractivenessBar->GetValue(), c.bar);
        EXPECT_EQ(neon->m_pEnableButton->IsEnabled(), c.switchable);
        EXPECT_TRUE(neon->m_pDisableButton->IsVisible());
        // The neon starts off, so this is the visible button. On a locked row the event must
        // change neither the row nor the facility's bits.
        neon->m_pDisableButton->FireEvent(gui::evtClicked);
        EXPECT_EQ(neon->m_bSwitchedOn, c.switchable);
        EXPECT_EQ(Bits(facility), (STDvector<bool>{true, c.switchable}));
        // Ends the case with the window closed, so the next one opens it afresh on its own
        // facility.
        upgrades->OnCancel();
    }
}

TEST_F(UpgradesWindowTest, TheWriteBackSetsTheBitsAndShowsTheNextRow)
{
    const GameObjectPtr facility = Facility(1.0f, 1.0f);
    ShowUpgrades();
    ASSERT_EQ(upgrades->GetRows().size(), 2u);
    // Hidden by hand, so that if the row is visible later, a toggle must have shown it.
    Switch(1)->SetVisible(false);
    Switch(0)->m_pEnableButton->FireEvent(gui::evtClicked);
    // A toggle reaches the facility's bits at once. Switching the first upgrade off does not bring
    // the next row back; switching it on does.
    EXPECT_EQ(Bits(facility), (STDvector<bool>{false, false}));
    EXPECT_TRUE(Switch(0)->m_pDisableButton->IsVisible());
    EXPECT_FALSE(Switch(1)->IsVisible());
    Switch(0)->m_pDisableButton->FireEvent(gui::evtClicked);
    EXPECT_EQ(Bits(facility), (STDvector<bool>{true, false}));
    EXPECT_TRUE(Switch(1)->IsVisible());
    // Nothing is committed to the items before "ok".
    EXPECT_TRUE(ItemOpen(601));
    // The bits already follow the clicks, while the items' open flags wait for "ok".
    EXPECT_FALSE(ItemOpen(603));
}

TEST_F(UpgradesWindowTest, OkCommitsTheBitsAndClearsTheBlogOnlyOnAChange)
{
    // The same run with and without a click. The neon's bit, its item flag and the clearing of the
    // blog all have to follow the change.
    for (const bool change : {false, true})
    {
        SCOPED_TRACE(change ? "changed" : "unchanged");
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        const GameObjectPtr facility = Facility(1.0f, 1.0f);
        ShowUpgrades();
        if (change)
            Switch(1)->m_pDisableButton->FireEvent(gui::evtClicked);
        upgrades->m_pOkButton->FireEvent(gui::evtClicked);
        EXPECT_FALSE(Up(upgrades));
        EXPECT_EQ(Bits(facility), (STDvector<bool>{true, change}));
        EXPECT_TRUE(ItemOpen(601));
        EXPECT_EQ(ItemOpen(603), change);
        // An "ok" that alters nothing keeps the blog entry, so the facility's complaint is not
        // dropped for free.
        EXPECT_EQ(BlogSize(facility), change ? 0u : 1u);
    }
}

// Cancel and any hide without "ok" put the switches back; the inventory keeps what reached it
// meanwhile, which the window never changed.
TEST_F(UpgradesWindowTest, CancelAndAHideRestoreTheSwitchesAndKeepTheInventory)
{
    // One facility serves both passes, so the second starts from the bits that the first one
    // restored.
    const GameObjectPtr facility = Facility(1.0f, 1.0f);
    const struct
    {
        const char* how;
        std::function<void()> end;
    } ends[] = {
        {"cancel", [&] { upgrades->m_pCancelButton->FireEvent(gui::evtClicked); }},
        {"hide", [&] { upgrades->Close(); }},
    };
    for (const auto& end : ends)
    {
        SCOPED_TRACE(end.how);
        // GetVariable returns a reference, so this assignment resets the stored list and removes
        // the 604 added by the pass before.
        facility->GetVariable<STDvector<uint32>>(INVENTORYLIST) = {601, 602, 603};
        ShowUpgrades();
        Switch(0)->m_pEnableButton->FireEvent(gui::evtClicked);
        Switch(1)->m_pDisableButton->FireEvent(gui::evtClicked);
        EXPECT_EQ(Bits(facility), (STDvector<bool>{false, true}));
        // Stands for an item arriving while the window is open. A restore that put back a saved
        // copy of the inventory would lose it.
        facility->GetVariable<STDvector<uint32>>(INVENTORYLIST).push_back(604);
        end.end();
        EXPECT_FALSE(Up(upgrades));
        // The clicks made {false, true} out of {true, false}; both ways of closing have to undo
        // both switches.
        EXPECT_EQ(Bits(facility), (STDvector<bool>{true, false}));
        EXPECT_EQ(facility->GetVariable<STDvector<uint32>>(INVENTORYLIST), (STDvector<uint32>{601, 602, 603, 604}));
        EXPECT_TRUE(ItemOpen(601));
        EXPECT_FALSE(ItemOpen(603));
    }
    // After "ok" the hide keeps what was committed.
    ShowUpgrades();
    Switch(1)->m_pDisableButton->FireEvent(gui::evtClicked);
    // "ok" has to end the pending restore, or the Close after it would put {true, false} back.
    upgrades->OnOk();
    upgrades->Close();
    EXPECT_EQ(Bits(facility), (STDvector<bool>{true, true}));
}

TEST_F(UpgradesWindowTest, UnequalSlotListsOrNoObjectShowNoRowsAndOkKeepsTheWindow)
{
    // Two slots but one bit, so the slots cannot be paired up and no row is built.
    const GameObjectPtr facility = Facility(1.0f, 1.0f, 5, {true});
    ShowUpgrades();
    EXPECT_TRUE(upgrades->GetRows().empty());
    // No object has this id, so the refresh finds nothing to show while the window is still open.
    FOCUSSYSTEM()->SetFocusId(999);
    upgrades->RefreshUpgradeList();
    EXPECT_TRUE(upgrades->GetRows().empty());
    upgrades->OnOk();
    upgrades->OnCancel();
    EXPECT_TRUE(Up(upgrades)) << "the object is gone: ok and cancel keep the window";
    EXPECT_EQ(Bits(facility), (STDvector<bool>{true}));
}

// --- the damaged layouts -------------------------------------------------------------------------

TEST_F(UpgradesWindowTest, DamagedLayoutsBuildOrStayUnbuiltAndEitherWayDoNoHarm)
{
    // Shares the name "snackbar" with the seller below but has no goods lists, so applying the
    // goods to all of the kind also meets an object without them.
    const GameObjectPtr facility = Facility(1.0f, 1.0f);
    Seller(501, {"item\\cola", "item\\tea"}, {true, true}, {5, 6});
    // The sweeps get their windows anew from GUIGOODS and GUIUPGRADES, so the fixture's own
    // pointers must not be used from here on.
    goods->Destroy();
    upgrades->Destroy();
    // Each pass goes through loading, opening, clicks and closing even if the layout was refused,
    // since the calls have to cope with an unbuilt window too. The result tells the sweep whether
    // it was built.
    SweepSampleLayout("goods", 151, [&] {
        GuiGoods* window = GUIGOODS();
        window->LoadGuiLayer(false);
        FOCUSSYSTEM()->SetFocusId(501);
        window->Open();
        Tick(3);
        for (Row* row : window->GetRows())
        {
            row->OnIncreasePressed();
            row->UpdatePrice();
            row->OnStepReleased();
            row->OnEnableClicked();
        }
        window->OnApplyAll();
        window->OnOk();
        window->OnCancel();
        Tick(30);
        // Read before Destroy, after which the window must not be touched.
        const bool built = window->m_bInitialised;
        window->Destroy();
        return built;
    });
    SweepSampleLayout("upgrades", 152, [&] {
        GuiUpgrades* window = GUIUPGRADES();
        window->LoadGuiLayer(false);
        FOCUSSYSTEM()->SetFocusId(500);
        window->Open();
        Tick(3);
        for (GuiUpgrades::GuiUpgradesEntry* row : window->GetRows())
            row->OnToggle();
        window->OnEntryToggled();
        // Cancel takes back the toggles of the pass, so the facility enters the next one
        // unchanged. The check after the sweep relies on this.
        window->OnCancel();
        Tick(30);
        const bool built = window->m_bInitialised;
        window->Destroy();
        return built;
    });
    // However many layouts were built and toggled, the bits end as they began.
    EXPECT_EQ(Bits(facility), (STDvector<bool>{true, false}));
}
} // namespace
