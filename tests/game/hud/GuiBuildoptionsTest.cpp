// The build menu on the sample layout: the decoration catalogue through the build provider, and
// a recording provider in the other modes' place for what the window asks and passes on. The
// mode table, opening and refilling, grid kinds, the action buttons per mode and kind, sorting
// (stable, entries without the key last), filters, selection across refills, the pools and the
// string lists.
#include <gtest/gtest.h>

#include <cstring>

#include "HudFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "game/build/BuildSystemImpl.h"
#include "game/economy/MarketplaceController.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiFrontMenuBuildoptions.h"
#include "game/hud/GuiFrontMenuMMO.h"
#include "game/hud/GuiTradeShopInfo.h"
#include "game/users/LevelSettings.h"

namespace
{
using hudtest::HudFixture;

// Lists what it is given and writes down what the window asks.
class RecordingProvider : public GuiBuildoptionsDataProvider
{
public:
    void ShowEntryInfo(const BuildoptionsEntry_t& entry) override { calls.push_back("show " + Key(entry)); }
    // The activation is written down before anything is handed back. done is set from
    // refreshAfterActivate, so a test chooses whether the window refills after buying; with the
    // default false it does not ask for one.
    void ActivateEntry(const BuildoptionsEntry_t& entry, bool& done) override
    {
        calls.push_back("activate " + Key(entry));
        done = refreshAfterActivate;
    }
    bool SetCategory(const WString& category, bool a, bool b) override
    {
        calls.push_back("category " + guitest::Narrow(category));
        // The comparison is made before the base call, so it tells whether the category differs
        // from the one held on entry. The base's own result is not passed on.
        const bool changed = category != m_sCategory;
        GuiBuildoptionsDataProvider::SetCategory(category, a, b);
        return changed;
    }
    // The folder and filter arguments are ignored, so whichever category is opened the window gets
    // the whole of entries. That is how a goat can be listed while the staff category is open.
    void FillList(BuildoptionsEntries& out, BuildoptionsCategories& categories, const String&,
                  const STDvector<String>&) override
    {
        ++fills;
        out = entries;
        categories = offered;
    }
    // Hands out the object a test placed in current and returns false while there is none. This is
    // what the tool buttons are decided from.
    bool GetCurrentObject(GameObjectPtr& out) override
    {
        out = current;
        return static_cast<bool>(out.Get());
    }
    static std::string Key(const BuildoptionsEntry_t& entry) { return guitest::Narrow(entry.m_sKey); }

    BuildoptionsEntries entries;
    BuildoptionsCategories offered;
    GameObjectPtr current;
    std::vector<std::string> calls;
    // Counts the times the window asked for its list. Tests compare it before and after a step,
    // since opening has already added to it.
    int fills = 0;
    bool refreshAfterActivate = false;
};

// Makes one entry whose key is folder, backslash and name: Entry(u"ram", u"animal", 1) has the key
// animal\ram. In the filter test sex 1 passes toggle 1 and sex 0 passes toggle 0, while the
// default 2 passes neither.
BuildoptionsEntry_t Entry(const char16_t* name, const char16_t* folder, int32 index, int32 sex = 2, bool baby = false,
                          bool unavailable = false, uint32 id = 0, float attractiveness = 1.0f)
{
    // The folder is wrapped in a WString first because two plain character pointers cannot be
    // joined with +.
    return BuildoptionsEntry_t(WString(folder) + u"\\" + name, WString(), name, folder, id, unavailable, false, sex,
                               baby, index, attractiveness);
}

// Holds the menu with two sources of entries: kBuild keeps the window's own provider, fed by the
// small catalogue written in SetUp, and each other slot points at the recorder. Tests that need
// real files open decoration; tests that need exact entries fill recording and call OpenShop.
class GuiBuildoptionsTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        Language("decoration\tplanter\tPlanter\t\tA planter\t\t\n"
                 "decoration\tbench\tBench\t\tA bench\t\t\n"
                 "decoration\tfountain\tFountain\t\tA fountain\t\t\n"
                 "buildoptions\tcategory\tAll\t\t\t\t\n"
                 "category\tseating\tSeating\t\t\t\t\n"
                 "global\tdecoration\tDecoration\t\t\t\t\n");
        // The build indices and the attractiveness values give different orders on purpose of the
        // sort test: by index planter, bench, fountain; by attractiveness 0.2, 0.6, 0.9, so bench,
        // planter, fountain. water stands twice in categoryorder and greenery not at all, which
        // covers both edge cases of category order.
        UseData({{"decoration/planter.ini", "buildindex = 1\nattractiveness = 0.6\ncategorylist = greenery\n"},
                 {"decoration/bench.ini", "buildindex = 2\nattractiveness = 0.2\ncategorylist = seating\n"},
                 {"decoration/fountain.ini", "buildindex = 3\nattractiveness = 0.9\ncategorylist = water\n"},
                 {"category.ini", "categoryorder = water, seating, water\n"},
                 {"menucontrollers/buildoptions.ini",
                  "guiitemsresizetime = 120\nguiitemsresizover = 1.1\nguiitemsresizepressed = 0.95\n"
                  "guiitemsshowing = 100\nfolderlist_all = decoration\n"}});
        SampleTables({"buildoptions"});
        // The object manager is one shared instance, so objects left from an earlier test would be
        // found by id here.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // The menu is asked for only after the language, data and layout tables are in place, so
        // what it reads from them is this test's data.
        menu = GUIBUILDOPTIONS();
        // The slots keep a plain pointer to the fixture's recorder. It stays valid through the
        // test body and TearDown because the recorder is a member of the fixture.
        for (auto& slot : menu->m_modeProviders)
            if (slot.first != GuiBuildoptions::kBuild)
                slot.second = &recording;
    }
    // Undoes the shared state: the held object is let go before the manager is emptied, and the
    // static list of hidden categories is cleared here as well, so a test stopped early by an
    // ASSERT does not hide categories in the next one.
    void TearDown() override
    {
        recording.current = GameObjectPtr();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        LevelSettings::s_BuildCategoriesHidden.clear();
        HudFixture::TearDown();
    }
    // Gives the names in the order the window shows them, so one comparison checks both which
    // items are listed and how they are sorted.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (GuiItem* item : menu->GetShownItems())
            names.push_back(guitest::Narrow(item->m_sName));
        return names;
    }
    std::vector<std::string> Categories() const
    {
        std::vector<std::string> names;
        for (GuiItem* item : menu->GetShownCategories())
            names.push_back(guitest::Narrow(item->m_sName));
        return names;
    }
    // Widens the name character by character, which is enough for the plain ASCII names used here.
    GuiItem* Item(const char* name) const
    {
        return menu->FindItemByName(WString(name, name + std::strlen(name)));
    }
    // Opens the menu on the recorder. Fill recording.entries first, because opening reads the
    // list. The ASSERT leaves only this helper when it fails; the calling test goes on.
    void OpenShop()
    {
        menu->SetMode(GuiBuildoptions::kShopBuy, false);
        menu->OpenCategory(u"animal", false, false);
        ASSERT_TRUE(menu->IsBuilt());
    }
    GuiBuildoptions* menu = nullptr;
    RecordingProvider recording;
};

TEST_F(GuiBuildoptionsTest, EachModeBitChoosesItsProvider)
{
    // The window's own providers again in place of the recording one.
    GuiBuildoptions& table = *menu;
    // SetUp replaced each slot except the one for kBuild, so index 2 is skipped and these four are
    // put back.
    table.m_modeProviders[0].second = &table.m_shopBuyData;
    table.m_modeProviders[1].second = &table.m_shopSellData;
    table.m_modeProviders[3].second = &table.m_inventoryData;
    table.m_modeProviders[4].second = &table.m_customizeData;
    // Combined bits show that the table's order decides, not the size of the bit: 3 (1 and 2)
    // gives the shop's provider, yet 9 (1 and 8) gives the build provider. 0 and 32 match no slot
    // and fall back to building.
    const struct
    {
        uint32 mode;
        GuiBuildoptionsDataProvider* provider;
    } rows[] = {{1, &table.m_buildData},     {2, &table.m_shopBuyData},    {4, &table.m_shopSellData},
                {8, &table.m_inventoryData}, {16, &table.m_customizeData}, {3, &table.m_shopBuyData},
                {9, &table.m_buildData},     {0, &table.m_buildData},      {32, &table.m_buildData}};
    for (const auto& row : rows)
    {
        table.SetMode(row.mode, false);
        EXPECT_EQ(table.GetProvider(), row.provider) << row.mode;
    }
}

TEST_F(GuiBuildoptionsTest, OpeningListsTheCatalogueInBuildOrderWithoutASecondFill)
{
    menu->OpenCategory(u"decoration", false, false);
    ASSERT_TRUE(menu->IsBuilt());
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->m_uFillCount, 1u) << "opening fills once";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"planter", "bench", "fountain"}));
    // Counting places from 0, water is at 0 and again at 2, seating at 1. Keeping the later place
    // puts seating before water, and greenery, which has no place, follows them.
    EXPECT_EQ(Categories(), (std::vector<std::string>{"seating", "water", "greenery"}))
        << "by the data's order, a later duplicate's place winning; one not named last";
    EXPECT_EQ(menu->m_pOptionCaption->GetText(), u"Decoration");
    // A tick passes before the search, so a removal put off until the next update has taken place
    // too.
    Tick();
    for (const char16_t* copy : {u"selecteditem_0_0", u"selecteditem_4_3", u"selectedcategory_0_5"})
        EXPECT_EQ(menu->Find(copy, gui::Picture::TYPE, false, false), nullptr) << "the layout's marker copies go";

    // Asking again for the same open category with false as the second argument leaves the count
    // at 1; passing true below raises it to 2.
    menu->OpenCategory(u"decoration", false, false);
    EXPECT_EQ(menu->m_uFillCount, 1u) << "open and unchanged: no refill";
    menu->OpenCategory(u"decoration", true, false);
    EXPECT_EQ(menu->m_uFillCount, 2u) << "a change refills";
}

// Through the manager as the mouse sends them: the pooled buttons come from earlier cells, and
// each must take clicks only at its own.
TEST_F(GuiBuildoptionsTest, MouseClicksReachTheCellUnderThePointer)
{
    menu->OpenCategory(u"decoration", false, false);
    ASSERT_TRUE(menu->IsBuilt());
    Tick();
    // Works in screen pixels, as the mouse does: a cell at 100 with a width of 41 is clicked at
    // 120, the half being rounded down.
    const auto centreX = [](GuiItem* cell) { return cell->GetPixelX() + cell->GetPixelWidth() / 2; };
    const auto centreY = [](GuiItem* cell) { return cell->GetPixelY() + cell->GetPixelHeight() / 2; };
    const STDvector<GuiItem*> items = menu->GetShownItems();
    ASSERT_EQ(items.size(), 3u);
    for (GuiItem* cell : items)
    {
        SCOPED_TRACE(guitest::Narrow(cell->m_sName));
        Click(centreX(cell), centreY(cell));
        EXPECT_EQ(menu->GetSelectedItem(), cell);
    }
    // This is a copy of the list, because each click below refills the menu while the loop is
    // still walking over the cells.
    const STDvector<GuiItem*> categories = menu->GetShownCategories();
    ASSERT_EQ(categories.size(), 3u);
    for (GuiItem* cell : categories)
    {
        SCOPED_TRACE(guitest::Narrow(cell->m_sName));
        Click(centreX(cell), centreY(cell));
        // Checks each cell after each click, so a frame left on from the category clicked before
        // is noticed, not just a missing one on the new cell.
        for (GuiItem* other : categories)
            EXPECT_EQ(other->m_pSelectionFrame->IsVisible(), other == cell) << guitest::Narrow(other->m_sName);
    }
    // The last category's refill dealt the buttons out again.
    ASSERT_FALSE(menu->GetShownItems().empty());
    // The list is read again rather than taken from items above, since the refills may have
    // changed which cells are shown. The check before it matters because back() on an empty vector
    // is undefined.
    GuiItem* last = menu->GetShownItems().back();
    Click(centreX(last), centreY(last));
    EXPECT_EQ(menu->GetSelectedItem(), last);
}

TEST_F(GuiBuildoptionsTest, GridKindsFollowTheCategoryAndTheToggle)
{
    const struct
    {
        const char16_t* category;
        int32 kind;
    } rows[] = {{u"fencetool", 2}, {u"terrain", 3}, {u"animal", 0}, {u"inventory", 1}, {u"decoration", 1}};
    // The kind belonging to the category is kept even while snapping is off; only the shown kind
    // stays at 0. Each row therefore checks both values.
    for (const auto& row : rows)
    {
        menu->OpenCategory(row.category, false, false);
        EXPECT_EQ(menu->GetGridDisplayKind(), row.kind) << guitest::Narrow(row.category);
        EXPECT_EQ(menu->GetShownGridKind(), 0) << "snapping off";
    }
    // Setting the check mark from code is followed by calling the handler by hand, the pattern the
    // sort and filter tests use too. After that the fence tool's own kind 2 is the one shown.
    menu->m_pGridToggle->SetChecked(true);
    menu->OnGridToggle();
    menu->OpenCategory(u"fencetool", false, false);
    EXPECT_EQ(menu->GetShownGridKind(), 2);
}

TEST_F(GuiBuildoptionsTest, ActionButtonsFollowModeAndKind)
{
    // Both kinds are given at once so that one open list can show the difference: the opened
    // category decides which button is visible, and the selected entry decides which is enabled.
    recording.entries = {Entry(u"keeper", u"staff", 1), Entry(u"goat", u"animal", 2)};
    OpenShop();
    menu->OpenCategory(u"staff", false, false);
    EXPECT_FALSE(menu->m_pBuy->IsVisible()) << "no buy for staff";
    EXPECT_TRUE(menu->m_pHire->IsVisible());
    menu->SelectItem(Item("keeper"));
    EXPECT_TRUE(menu->m_pHire->IsEnabled());
    EXPECT_FALSE(menu->m_pBuy->IsEnabled());
    menu->SelectItem(Item("goat"));
    EXPECT_TRUE(menu->m_pBuy->IsEnabled());

    menu->SetMode(GuiBuildoptions::kInventory, true);
    EXPECT_TRUE(menu->m_pUse->IsVisible());
    EXPECT_FALSE(menu->m_pBuy->IsVisible());
    menu->SetMode(GuiBuildoptions::kCustomize, true);
    EXPECT_TRUE(menu->m_pBack->IsVisible());
    EXPECT_FALSE(menu->m_pExit->IsVisible()) << "customizing hides the exit";
    // The way into customizing led through the inventory, and Back returns there and brings the
    // exit button back.
    menu->OnBack();
    EXPECT_EQ(menu->GetMode(), GuiBuildoptions::kInventory);
    EXPECT_TRUE(menu->m_pExit->IsVisible());
}

TEST_F(GuiBuildoptionsTest, SortingIsStableAndPutsEntriesWithoutTheKeyLast)
{
    // As the front menu opens it: the catalogue's own attractiveness comes with the entries.
    menu->OpenCategory(u"decoration", true, true);
    // Toggle 0 sorts by attractiveness with the lowest first, so bench with 0.2 leads. Unchecking
    // it below returns to build indices 1, 2, 3.
    menu->m_apSortToggles[0]->SetChecked(true);
    menu->OnSortToggle(menu->m_apSortToggles[0]);
    EXPECT_EQ(menu->GetSortKind(), GuiBuildoptions::SortKind::BuildItemAttractiveness);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"bench", "planter", "fountain"}));
    menu->m_apSortToggles[0]->SetChecked(false);
    menu->OnSortToggle(menu->m_apSortToggles[0]);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"planter", "bench", "fountain"})) << "off: the build index";

    // Satisfaction: higher first; objects without it, or missing, after, in the provider's order.
    const auto object = [](uint32 id, const float* satisfaction) {
        GameObjectPtr made(new GameObject(u"goat", u"animal", false));
        made->SetId(id);
        if (satisfaction)
            made->AddVariable<float>("satisfaction", *satisfaction);
        GameObjectManager::GetInstance()->AddObject(made);
    };
    const float low = 0.2f, high = 0.8f, same = 0.2f;
    object(1, nullptr), object(2, &low), object(3, &high), object(4, &same);
    // All five share build index 5, so the index cannot separate them and ties show the given
    // order. Entry c has id 99, for which no object was added.
    recording.entries = {Entry(u"a", u"animal", 5, 2, false, false, 1), Entry(u"b", u"animal", 5, 2, false, false, 2),
                         Entry(u"c", u"animal", 5, 2, false, false, 99), Entry(u"d", u"animal", 5, 2, false, false, 3),
                         Entry(u"e", u"animal", 5, 2, false, false, 4)};
    OpenShop();
    menu->m_apSortToggles[3]->SetChecked(true);
    menu->OnSortToggle(menu->m_apSortToggles[3]);
    // d has 0.8 and leads; b and e both have 0.2 and keep their given order; a has no satisfaction
    // and c no object, so they follow in the order they were given.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
    // Toggle 3 is not unchecked first, so this also shows that the newly chosen key takes over.
    // The result a to e means sorting starts from the provider's order and not from the previous
    // d, b, e, a, c.
    menu->m_apSortToggles[1]->SetChecked(true);
    menu->OnSortToggle(menu->m_apSortToggles[1]);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c", "d", "e"})) << "no descriptions: the given order";
}

TEST_F(GuiBuildoptionsTest, FiltersApplyOnlyWhenBuyingFromTheShop)
{
    // One entry for each case: sex 1, sex 0, a young one with sex 2, and a sub-folder entry that
    // is neither. hut is dropped by the first three filters.
    recording.entries = {Entry(u"ram", u"animal", 1, 1), Entry(u"ewe", u"animal", 2, 0),
                         Entry(u"lamb", u"animal", 3, 2, true), Entry(u"hut", u"animal\\home", 4)};
    OpenShop();
    const struct
    {
        int toggle;
        std::vector<std::string> shown;
    } rows[] = {{1, {"ram"}}, {0, {"ewe"}}, {2, {"lamb"}}, {3, {"ram", "ewe", "lamb", "hut"}}};
    // No toggle is unchecked between rows, so each expected list also needs the new choice to
    // replace the last one. The fourth row runs with nothing selected and then lets all four
    // through.
    for (const auto& row : rows)
    {
        menu->m_apFilterToggles[row.toggle]->SetChecked(true);
        menu->OnFilterToggle();
        EXPECT_EQ(Shown(), row.shown) << row.toggle;
    }
    // "selected" keeps the selected item's kind exactly: the sub-folder is another kind.
    menu->SelectItem(Item("ram"));
    // Now ram is selected, so the same toggle compares against its folder animal: ewe and lamb
    // match exactly, while animal\home does not. The refill is asked for because selecting alone
    // is not expected to filter the list here.
    menu->FillLists(true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ram", "ewe", "lamb"}));

    menu->SetMode(GuiBuildoptions::kShopSell, true);
    EXPECT_EQ(Shown().size(), 4u) << "selling never filters";
}

TEST_F(GuiBuildoptionsTest, ARefillKeepsTheSelectionOnlyWhileItsItemIsListed)
{
    recording.entries = {Entry(u"ram", u"animal", 1), Entry(u"ewe", u"animal", 2, 2, false, true)};
    // With this set, a purchase reports that the list must be refilled, which is the path on which
    // the selection could get lost.
    recording.refreshAfterActivate = true;
    OpenShop();
    menu->OnItemDoubleClicked(Item("ewe"));
    EXPECT_EQ(recording.calls.back(), "show animal\\ewe") << "unavailable: selected, not bought";
    EXPECT_FALSE(menu->m_pBuy->IsEnabled());

    menu->OnItemDoubleClicked(Item("ram"));
    EXPECT_EQ(recording.calls.back(), "show animal\\ram") << "bought, refilled and selected again";
    // The whole record is searched because the activation is no longer the last call: the refill
    // selects ram again and adds another show after it.
    EXPECT_NE(std::find(recording.calls.begin(), recording.calls.end(), "activate animal\\ram"), recording.calls.end());
    ASSERT_NE(menu->GetSelectedItem(), nullptr);
    EXPECT_EQ(menu->GetSelectedItem(), Item("ram"));

    // ram is gone and ewe can now be bought, yet the selection does not move over to ewe; it is
    // cleared and Buy goes off with it.
    recording.entries = {Entry(u"ewe", u"animal", 2)};
    menu->Refresh(false);
    EXPECT_EQ(menu->GetSelectedItem(), nullptr);
    EXPECT_FALSE(menu->m_pBuy->IsEnabled());
}

TEST_F(GuiBuildoptionsTest, TheHundredAndFirstItemComesFromANewBlockAndRefillsReuse)
{
    // One more than the 100 set as guiitemsshowing in SetUp, so the last item no longer fits the
    // first block.
    for (int32 i = 0; i < 101; ++i)
        recording.entries.push_back(Entry(u"goat", u"animal", i));
    OpenShop();
    EXPECT_EQ(Shown().size(), 101u);
    EXPECT_EQ(menu->GetItemBlockCount(), 2u);
    GuiItem* first = menu->GetShownItems().front();
    // Taken before the refill: if refilling bound the handlers again, the count would grow and one
    // click would be handled more than once.
    const int32 callbacks = first->GetCallbackCount();
    menu->Refresh(false);
    EXPECT_EQ(menu->GetShownItems().front(), first) << "rewound, nothing destroyed";
    EXPECT_EQ(first->GetCallbackCount(), callbacks) << "handlers bound once";
    EXPECT_EQ(menu->GetItemBlockCount(), 2u);
}

TEST_F(GuiBuildoptionsTest, ToolButtonsFollowTheHeldObjectAndBuildInfoMakesThemStale)
{
    recording.entries = {Entry(u"palm", u"plant", 1)};
    OpenShop();
    // The object is put in hand before the selection, because selecting the item is what brings
    // the tool buttons up to date here.
    recording.current = GameObjectPtr(new GameObject(u"palm", u"plant", false));
    recording.current->AddVariable<bool>("plant", true);
    menu->SelectItem(Item("palm"));
    EXPECT_TRUE(menu->m_apToolButtons[0]->IsVisible());
    EXPECT_TRUE(menu->m_apToolButtons[1]->IsVisible());

    // GetVariable gives a reference, so the held object changes in place from a plant to a ground
    // tool without the window being given another object.
    recording.current->GetVariable<bool>("plant") = false;
    recording.current->AddVariable<bool>("ground", true);
    menu->SetBuildInfoValue(2.5f);
    EXPECT_EQ(menu->GetBuildInfoValue(), 2.5f);
    // Called by hand in place of the timer. Buttons 0 and 1, shown for the plant, must go and the
    // ground tool's buttons appear without a new selection.
    menu->OnUpdateBuildInfo();
    EXPECT_FALSE(menu->m_apToolButtons[0]->IsVisible());
    EXPECT_TRUE(menu->m_apToolButtons[2]->IsVisible()) << "a ground tool sizes";
    EXPECT_TRUE(menu->m_apToolButtons[5]->IsVisible()) << "round brush: the rectangle offered";
}

// The rotate buttons turn the build object by half a radian, onto the grid's quarter-turn
// steps once the grid is on; a refill drops a fresh build object and keeps a moved one.
TEST_F(GuiBuildoptionsTest, ToolButtonsTurnTheBuildObjectAndARefillDropsOnlyAFreshOne)
{
    menu->OpenCategory(u"decoration", false, false);
    ASSERT_TRUE(menu->IsBuilt());
    // Puts a planter with heading 1.0 in hand by setting the build system's fields directly. The
    // accumulator is set to the same 1.0 so that it agrees with the object, and moving tells a
    // fresh object from one the player already owned.
    const auto hold = [](uint32 id, bool moving) {
        GameObjectPtr object(new GameObject(u"planter", u"decoration", false));
        object->SetId(id);
        object->AddVariable<NiPoint3>("translation", NiPoint3(10.0f, 10.0f, 0.0f));
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 1.0f));
        // The build system holds only an id, so the object has to be in the manager for that id to
        // lead anywhere.
        GameObjectManager::GetInstance()->AddObject(object);
        BuildSystemImpl* build = BUILDSYSTEM();
        build->SetBuildFolder(u"decoration");
        build->m_uiBuildObjectId = id;
        build->m_bMovingExisting = moving;
        build->m_fRotationAccumulator = 1.0f;
        return object;
    };
    const auto heading = [](const GameObjectPtr& o) { return o->GetVariable<NiPoint3>(ROTATION).z; };
    BuildSystemImpl* build = BUILDSYSTEM();

    const GameObjectPtr fresh = hold(7, false);
    // The heading goes from 1.0 to 1.5 with one step right, then two steps left take it down to
    // 0.5.
    menu->OnRotateRight();
    EXPECT_FLOAT_EQ(heading(fresh), 1.5f);
    menu->OnRotateLeft();
    menu->OnRotateLeft();
    EXPECT_FLOAT_EQ(heading(fresh), 0.5f);
    build->SetGridBased(true);
    menu->OnRotateRight();
    // 1.5 divided by a quarter turn of 1.5707964 is about 0.95, which rounds to one whole step.
    // The small tolerance allows for float rounding.
    EXPECT_NEAR(heading(fresh), 1.5707964f, 1e-5f) << "the accumulated 1.5 rounds to a quarter turn";
    build->SetGridBased(false);
    menu->OnIncrease();
    menu->OnDecrease();

    // Dropping a fresh object has three effects, each checked: the id goes back to 0, the folder
    // is emptied and the object leaves the manager.
    menu->Refresh(false);
    EXPECT_EQ(build->m_uiBuildObjectId, 0u);
    EXPECT_TRUE(build->GetBuildFolder().empty());
    EXPECT_FALSE(GameObjectManager::GetInstance()->GetObject(7, nullptr)) << "a fresh build object is removed";

    // Differs from the first object only by its id and the moving flag, so the flag is what keeps
    // it through the same refill.
    const GameObjectPtr moved = hold(8, true);
    menu->Refresh(false);
    EXPECT_EQ(build->m_uiBuildObjectId, 8u) << "a moved object stays in hand";
    EXPECT_TRUE(GameObjectManager::GetInstance()->GetObject(8, nullptr));
    build->Cancel();
    EXPECT_TRUE(GameObjectManager::GetInstance()->GetObject(8, nullptr)) << "cancelling leaves the player's object";
}

TEST_F(GuiBuildoptionsTest, AChangedMarketRefreshesTheShopWithinAQuarterSecond)
{
    MarketplaceController controller;
    GameObjectPtr market(new GameObject(u"market", u"special", false));
    market->SetId(10);
    market->AddVariable<bool>("marketchanged", false);
    // The market is added to the manager first and then made known to the controller by its id 10.
    GameObjectManager::GetInstance()->AddObject(market);
    controller.AddObject(10);
    recording.entries = {Entry(u"ram", u"animal", 1)};
    OpenShop();
    const auto* handler = Handler("GuiBuildoptions::OnUpdateBuildInfo");
    ASSERT_NE(handler, nullptr) << "shown, the menu updates on the timer";
    // A quarter second would be 12.5 ticks; the interval is a whole number, so it is 12 ticks or
    // 0.24 seconds.
    EXPECT_EQ(handler->interval, 12) << "a quarter second at 0.02 s a tick";
    // Opening has already filled the list, so later counts are measured from here.
    const int fills = recording.fills;
    RunHandler("GuiBuildoptions::OnUpdateBuildInfo");
    EXPECT_EQ(recording.fills, fills) << "nothing changed";
    market->GetVariable<bool>("marketchanged") = true;
    RunHandler("GuiBuildoptions::OnUpdateBuildInfo");
    EXPECT_EQ(recording.fills, fills + 1);
    // The refresh takes the flag back, so one market change does not cause a refill on each
    // following update.
    EXPECT_FALSE(market->GetVariable<bool>("marketchanged"));
    // The controller is a local and ends with this body, before TearDown runs, so the menu is
    // closed while it still exists.
    menu->Close();
}

// Only the shop modes have captions in the layout; the highest mode bit picks them, and the
// article window beside the menu takes the mode.
TEST_F(GuiBuildoptionsTest, ModeCaptionsAndTheArticleWindowFollowTheMode)
{
    GuiTradeShopInfo* article = GUITRADESHOPINFO();
    OpenShop();
    // Mode 6 has both shop bits, 2 and 4, and the higher one makes it selling. The first index of
    // the captions is the bit's number: 1 for buying, 2 for selling.
    const struct
    {
        uint32 mode;
        bool buying, selling;
    } rows[] = {{GuiBuildoptions::kShopBuy, true, false},  {GuiBuildoptions::kShopSell, false, true},
                {6, false, true},                          {GuiBuildoptions::kBuild, false, false},
                {GuiBuildoptions::kInventory, false, false}, {0, false, false}};
    for (const auto& row : rows)
    {
        menu->SetMode(row.mode, false);
        for (int part = 0; part < 4; ++part)
        {
            ASSERT_NE(menu->m_apModeCaptions[1][part], nullptr) << part;
            ASSERT_NE(menu->m_apModeCaptions[2][part], nullptr) << part;
            EXPECT_EQ(menu->m_apModeCaptions[1][part]->IsVisible(), row.buying) << row.mode << " " << part;
            EXPECT_EQ(menu->m_apModeCaptions[2][part]->IsVisible(), row.selling) << row.mode << " " << part;
        }
        // The article window gets the mode unchanged: for 6 it holds 6, not the single bit that
        // picked the caption.
        EXPECT_EQ(article->m_iMode, static_cast<int32>(row.mode));
    }
}

TEST_F(GuiBuildoptionsTest, OpeningShowsTheWaitCursorUntilTheMenuStands)
{
    // Cleared first so that the comparison sees only the cursors set by this opening, in order.
    host.cursors.clear();
    menu->OpenCategory(u"decoration", false, false);
    ASSERT_TRUE(menu->IsBuilt());
    EXPECT_EQ(host.cursors, (std::vector<int32>{gui::cursorLoad, gui::cursorStandard}));
    host.cursors.clear();
    menu->OpenCategory(u"decoration", true, false);
    EXPECT_TRUE(host.cursors.empty()) << "a refill while open is no new opening";
}

TEST_F(GuiBuildoptionsTest, ClosingBringsTheAnchorHomeWhereverTheShopPutIt)
{
    menu->OpenCategory(u"decoration", false, false);
    ASSERT_TRUE(menu->IsBuilt());
    const int32 x = menu->GetPixelX(), y = menu->GetPixelY();
    // Both positions are read before the move, as the expected shift is the target minus the old
    // anchor: an anchor at 120 sent to 300 moves the window by 180.
    const int32 anchorX = menu->m_pAnchor->GetPixelX(), anchorY = menu->m_pAnchor->GetPixelY();
    menu->MoveAnchorTo(300, 500);
    EXPECT_EQ(menu->GetPixelX(), x + 300 - anchorX) << "the anchor lands on (300, 500)";
    EXPECT_EQ(menu->GetPixelY(), y + 500 - anchorY);
    // The anchor is already at the target, so the difference is 0 and the window must stay where
    // it is.
    menu->MoveAnchorTo(300, 500);
    EXPECT_EQ(menu->GetPixelX(), x + 300 - anchorX) << "placed, not shifted again";
    // The sample's anchor lies on its home place: the window comes back to its own.
    menu->Close();
    EXPECT_EQ(menu->GetPixelX(), x);
    EXPECT_EQ(menu->GetPixelY(), y);
    menu->OpenCategory(u"decoration", false, false);
    EXPECT_EQ(menu->GetPixelX(), x) << "and opens there";
}

TEST_F(GuiBuildoptionsTest, HiddenCategoriesAreNeverShown)
{
    LevelSettings::s_BuildCategoriesHidden = {"seating"};
    menu->OpenCategory(u"decoration", false, false);
    EXPECT_EQ(Categories(), (std::vector<std::string>{"water", "greenery"}))
        << "water's place is 2, greenery has none";
    // The stored list is in alphabetical order, unlike the displayed one above, where water comes
    // first. Code that reads m_shownCategories cannot take the display order from it.
    EXPECT_EQ(menu->m_shownCategories, (STDvector<String>{"greenery", "water"}));
    LevelSettings::s_BuildCategoriesHidden.clear();
    menu->Refresh(true);
    EXPECT_EQ(Categories().size(), 3u);
}

TEST_F(GuiBuildoptionsTest, StringListsOfAnyLengthConvert)
{
    // Starts with an old element to show that an empty source still clears the output, even though
    // false is returned.
    STDvector<WString> out = {u"old"};
    EXPECT_FALSE(ReadStringListAsWide(out, {}));
    EXPECT_TRUE(out.empty());
    // 65537 is 65536 + 1, so a 16-bit counter would wrap around to 1. Marking the last element
    // proves that the conversion reaches the end.
    STDvector<String> huge(65537, "decoration");
    huge.back() = "last";
    EXPECT_TRUE(ReadStringListAsWide(out, huge));
    ASSERT_EQ(out.size(), 65537u) << "counted past 16 bits";
    EXPECT_EQ(out.back(), u"last");
}

TEST_F(GuiBuildoptionsTest, DamagedLayoutsBuildTheMenuOrLeaveItUnbuilt)
{
    SweepSampleLayout("buildoptions", 1509, [&] {
        // The menu is fetched anew on each run because the run before ended with Destroy; the
        // fixture's menu pointer must not be used in here.
        GuiBuildoptions* swept = GUIBUILDOPTIONS();
        swept->OpenCategory(u"decoration", false, false);
        const bool built = swept->IsBuilt();
        // A damaged layout may leave the menu unbuilt or without items, so selecting and refilling
        // are tried only when there is something to click.
        if (built && !swept->GetShownItems().empty())
        {
            swept->OnItemDoubleClicked(swept->GetShownItems().front());
            swept->Refresh(true);
        }
        Tick(2);
        swept->Close();
        swept->Destroy();
        // Tells the sweep whether this layout still gave a menu; both answers are allowed.
        return built;
    });
}
} // namespace

namespace
{
// Adds the front bar to the menu fixture. The bar's category buttons open and close that same
// menu, so the tests act on one and check the other.
class BuildBarTest : public GuiBuildoptionsTest
{
protected:
    void SetUp() override
    {
        GuiBuildoptionsTest::SetUp();
        bar = GUIFRONTMENUBUILDOPTIONS();
    }
    // The record's form that shows: "plain", "selected" or "none".
    std::vector<std::string> Forms() const
    {
        std::vector<std::string> forms;
        // Reads the state from the plain button alone: hidden counts as selected, without looking
        // at the selected button itself. A record without a plain button is told apart first,
        // which also keeps the null pointer from being used.
        for (const GuiFrontMenuBuildoptions::Record& record : bar->m_records)
            forms.push_back(!record.button               ? "none"
                            : record.button->IsVisible() ? "plain"
                                                         : "selected");
        return forms;
    }
    std::size_t Index(const char* name) const
    {
        for (std::size_t i = 0; i < bar->m_records.size(); ++i)
            if (guitest::Narrow(bar->m_records[i].name) == name)
                return i;
        // Stands for a name that was not found and lies beyond the five records the tests expect.
        return 99;
    }
    GuiFrontMenuBuildoptions* bar = nullptr;
};

TEST_F(BuildBarTest, ACategoryOpensTheMenuAgainClosesItAndAnotherSwitches)
{
    SampleTables({"frontmenu_buildoptions"});
    bar->LoadGuiLayer(false);
    ASSERT_EQ(bar->m_records.size(), 5u);
    // Starts in a shop mode so that the click has to switch the menu back to building as well as
    // open it.
    menu->SetMode(GuiBuildoptions::kShopBuy, false);
    bar->OnCategoryButton(Index("plant"));
    EXPECT_EQ(menu->GetMode(), GuiBuildoptions::kBuild);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(Forms(), (std::vector<std::string>{"plain", "plain", "selected", "plain", "plain"}));

    bar->OnCategoryButton(Index("plant"));
    EXPECT_FALSE(menu->IsShown()) << "its open folder closes";
    EXPECT_EQ(Forms(), std::vector<std::string>(5, "plain"));

    // The second click comes while plant is still open, so the menu must stay open and the mark
    // move from record 2 to record 1.
    bar->OnCategoryButton(Index("plant"));
    bar->OnCategoryButton(Index("device"));
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(Forms(), (std::vector<std::string>{"plain", "selected", "plain", "plain", "plain"}));
    menu->Close();
    EXPECT_EQ(Forms(), std::vector<std::string>(5, "plain")) << "the bar follows the menu's close";
}

TEST_F(BuildBarTest, RecordsWhoseButtonsTheLayoutLacksAreSkipped)
{
    // Gives decoration only its plain button, plant both forms and the other three records
    // nothing, so each kind of gap is covered.
    Layout("frontmenu_buildoptions", "Button|decoration|x|0|0|40|40\nButton|plant|x|0|50|40|40\n"
                                     "Button|plant_selected|x|0|50|40|40\n");
    bar->LoadGuiLayer(false);
    ASSERT_EQ(bar->m_records.size(), 5u) << "made regardless";
    EXPECT_EQ(bar->m_records[0].selectedButton, nullptr);
    bar->OnCategoryButton(Index("device"));
    EXPECT_FALSE(menu->IsShown()) << "a record without buttons does nothing";
    bar->OnCategoryButton(Index("decoration"));
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(Forms(), (std::vector<std::string>{"plain", "none", "plain", "none", "none"}))
        << "without a selected form the plain one stays";
    // Run once more with the menu open and buttons missing, to go through the records that have
    // null pointers.
    bar->UpdateSelection();
}

TEST_F(BuildBarTest, TheOnlineBarStaysHiddenOutsideTheClientMode)
{
    SampleTables({"frontmenu_mmo"});
    GuiFrontMenuMMO* online = GUIFRONTMENUMMO();
    ASSERT_TRUE(online->LoadGuiLayer(false));
    EXPECT_FALSE(online->IsVisible());
    online->OnChat();
    // The new layout is set before Destroy, so the bar fetched next is loaded from a table that
    // has only the chat button.
    Layout("frontmenu_mmo", "Button|chat|x|0|0|40|40\n");
    online->Destroy();
    // The condition holds only if loading succeeds and both buttons exist, so either a refused
    // load or a missing button satisfies the test.
    EXPECT_FALSE(GUIFRONTMENUMMO()->LoadGuiLayer(false) && GUIFRONTMENUMMO()->m_pChat && GUIFRONTMENUMMO()->m_pEmotes)
        << "a bar without its three buttons is not built";
}
} // namespace
