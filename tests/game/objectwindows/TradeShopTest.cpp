// The trade shop, the achievement menu and the article window on their sample layouts, the build
// menu's providers replaced by a recording one: opening and closing the market, switching and
// resetting its categories, the inventory entry, the article window's hide by mode, its glossary
// button and the rename (with the developer code in and out of developer mode).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "../hud/HudFixture.h"
#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/EditText.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/gui/TextEditDialog.h"
#include "game/frontend/GuiGlossary.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/hud/GuiHelpMenu.h"
#include "game/hud/GuiObjectInfo.h"
#include "game/hud/GuiTradeShopInfo.h"
#include "game/objectwindows/GuiAchievementMenu.h"
#include "game/objectwindows/GuiTradeShop.h"

namespace
{
using hudtest::HudFixture;

// The game's answers to the shop's calls, counted; the quest loader only counted.
class ShopHost : public hudtest::RecordingHudHost
{
public:
    // Exists is asked first because GUITRADESHOP() hands out a shop even after Destroy, as the
    // damaged layout test relies on; a mere question must not bring one to life.
    bool IsTradeShopInShopMode() override { return GuiTradeShop::Exists() && GUITRADESHOP()->IsMarketOpen(); }
    void LeaveTradeShopMode() override
    {
        // The bool adds 1 for an open market and 0 otherwise. It has to be read before
        // LeaveMarket, after which the answer would be false. Closings the shop does by itself
        // don't pass here, so the count tells who began the leaving.
        marketsLeft += IsTradeShopInShopMode();
        if (GuiTradeShop::Exists())
            GUITRADESHOP()->LeaveMarket();
    }
    void CloseTradeShop() override { LeaveTradeShopMode(); }
    void CreateQuest() override { ++quests; }

    int marketsLeft = 0;
    int quests = 0;
};

// Lists its entries in every mode and writes down the categories it is given.
class ListingProvider : public GuiBuildoptionsDataProvider
{
public:
    // The comparison comes before the base call, which replaces m_sCategory. The list grows even
    // when nothing changes: "animal" given twice returns true, then false, and leaves two entries,
    // which is how a test notices a needless second call.
    bool SetCategory(const WString& category, bool a, bool b) override
    {
        categories.push_back(guitest::Narrow(category));
        const bool changed = category != m_sCategory;
        GuiBuildoptionsDataProvider::SetCategory(category, a, b);
        return changed;
    }
    // Mode and filter are ignored and both lists are copied, so a new value in offered shows only
    // after the menu's next fill. Tests use that to tell whether a fill took place.
    void FillList(BuildoptionsEntries& out, BuildoptionsCategories& shown, const String&,
                  const STDvector<String>&) override
    {
        out = entries;
        shown = offered;
    }
    void ReleaseCurrentObject() override { ++releases; }
    void ShowEntryInfo(const BuildoptionsEntry_t&) override {}
    void ActivateEntry(const BuildoptionsEntry_t&, bool& done) override { done = false; }
    bool GetCurrentObject(GameObjectPtr& out) override
    {
        out = GameObjectPtr();
        return false;
    }
    BuildoptionsEntries entries;
    BuildoptionsCategories offered;
    std::vector<std::string> categories;
    int releases = 0;
};

// A window with nothing of its own: the radar map's and another exclusive window's stand-in.
class PlainWindow final : public GuiAppContainer
{
public:
    PlainWindow() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"")
    {
        // No layout is ever loaded for this window, so the flag is set by hand.
        m_bInitialised = true;
    }
    bool BuildControls() override { return true; }
    void CreateMoveControllers() override {}
};
// Globals, because the window accessor is a lambda without captures. It reads the pointer when
// called, so it finds the window made for the current test.
std::unique_ptr<PlainWindow> g_radar;
std::unique_ptr<PlainWindow> g_list;

bool Up(const gui::Container* window)
{
    // A window still moving in counts as up, so a check can follow directly after Open().
    return window->IsOpen() || window->IsOpening();
}

// Puts the shop on screen with the radar map open and the market closed. The build menu, the
// article window and the shop are singletons reached through their accessors; the pointers here
// are only shortcuts to them and own nothing.
class TradeShopTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        // The base fixture's host gives way to the counting one before any window is loaded.
        // TearDown swaps them back before the base class tidies up, so the base finds the host it
        // set up.
        HudHost::Remove(&hud);
        HudHost::Install(&shopHost);
        application.cast = {frontendtest::Sys(SKYROUTE_BINARY_DIR "/data/cast")};
        UseData(
            {{"menucontrollers/buildoptions.ini", "guiitemsresizetime = 120\nguiitemsresizover = 1.1\n"
                                                  "guiitemsresizepressed = 0.95\nguiitemsshowing = 100\n"},
             {"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"}});
        SampleTables({"shop", "buildoptions", "objectinfo", "inventory"});
        Layout("frontmenu", "Picture|frontmenuback||0|0|10|10\n");
        Table("messagebox", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                            "Picture||messageboxback||0|0|400|200\n" +
                                std::string(guitest::kMessageBoxRows));
        Table("texteditdialog", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                                "Picture||texteditdialogback||0|0|400|200\n"
                                "EditBox||texteditbox||10|100|200|20\n" +
                                    std::string(guitest::kMessageBoxRows));
        Language("texteditdialog\tcaptiontext\tRename\t\t\t\t\n");
        // The object manager is shared by all tests in the process, so it starts empty here and
        // ids such as 230 are free.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        g_radar = std::make_unique<PlainWindow>();
        g_list = std::make_unique<PlainWindow>();
        RegisterWindowAccessor("GuiRadarMap", [] { return static_cast<GuiAppContainer*>(g_radar.get()); });
        RegisterWindowAccessor("GuiAchievementMenu",
                               [] { return static_cast<GuiAppContainer*>(GUIACHIEVEMENTMENU()); });
        // The radar has to be up beforehand, or the checks that an open market hides it and a
        // closed one brings it back would prove nothing.
        g_radar->Open();
        for (const char16_t* name : {u"cow", u"pig", u"vet"})
            provider.entries.push_back(BuildoptionsEntry_t(WString(u"animal\\") + name, WString(), name,
                                                           u"animal", 0, false, false, 2, false, 1, 1.0f));
        menu = GUIBUILDOPTIONS();
        // All modes share one provider, so its counters and category list run on across mode
        // changes, and a mode change alone doesn't alter what is offered.
        for (auto& slot : menu->m_modeProviders)
            slot.second = &provider;
        info = GUITRADESHOPINFO();
        info->LoadGuiLayer(true);
        GUIACHIEVEMENTMENU()->LoadGuiLayer(true);
        shop = GUITRADESHOP();
        shop->LoadGuiLayer(false);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to index the
        // buttons of an unbuilt shop.
        ASSERT_TRUE(shop->m_bInitialised);
        shop->Open();
    }
    void TearDown() override
    {
        HudHost::Remove(&shopHost);
        HudHost::Install(&hud);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        HudFixture::TearDown();
        // Reset only after the base TearDown, since the registered accessor still hands out the
        // raw pointer until then.
        g_radar.reset();
        g_list.reset();
    }
    // Index 0 is the "animal" category and index 1 is "staff". The index isn't checked.
    GuiTradeShop::GuiTradeShopButton& Button(int index) const { return *shop->GetButtons()[index]; }
    // Whether the category shows on: its "_selected" button alone visible.
    bool On(int index) const
    {
        return Button(index).m_pSelectedButton->IsVisible() && !Button(index).m_pButton->IsVisible();
    }
    // Not the opposite of On: with both buttons visible, or both hidden, On and Off are both
    // false. Tests therefore ask for the look they expect instead of negating the other.
    bool Off(int index) const
    {
        return !Button(index).m_pSelectedButton->IsVisible() && Button(index).m_pButton->IsVisible();
    }
    GameObjectPtr Object(uint32 id, const char16_t* name, const char16_t* folder = u"animal")
    {
        GameObjectPtr object(new GameObject(name, folder, false));
        // The id is set before the object is added, as the tests look it up in the manager by that
        // id.
        object->SetId(id);
        object->AddVariable<WString>("objectname", name);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // The text dialog gets that text and the button at index pressed, during its loop.
    void Edit(const char16_t* text, int button, std::function<void()> meanwhile = {})
    {
        script.push_back(
            [this, text, button, meanwhile]
            {
                // Runs while the dialog is already up and before its button is pressed, so a test
                // can change the world between opening and confirming.
                if (meanwhile)
                    meanwhile();
                for (gui::Container* modal : manager->GetModals())
                    if (auto* dialog = dynamic_cast<gui::TextEditDialog*>(modal))
                    {
                        dialog->GetEntry()->SetText(text);
                        dialog->GetButton(button)->FireEvent(gui::evtClicked);
                        // Leaves the loop right after the click, because closing the dialog may
                        // change the list of modals being walked.
                        return;
                    }
                ADD_FAILURE() << "no dialog shows";
            });
    }

    ShopHost shopHost;
    ListingProvider provider;
    GuiBuildoptions* menu = nullptr;
    GuiTradeShopInfo* info = nullptr;
    GuiTradeShop* shop = nullptr;
};

TEST_F(TradeShopTest, ACategoryTwiceOpensTheMarketOnItsMarkersThenClosesItAndTheRadarComesBack)
{
    // Fatal on purpose: the checks below index buttons 0 and 1.
    ASSERT_EQ(shop->GetButtons().size(), 2u);
    EXPECT_TRUE(Off(0) && Off(1));
    EXPECT_FALSE(shop->m_pBuildoptionsPlace->IsVisible());

    Button(0).m_pButton->FireEvent(gui::evtClicked);
    EXPECT_TRUE(shop->IsMarketOpen());
    EXPECT_TRUE(On(0) && Off(1));
    ASSERT_TRUE(menu->IsBuilt());
    EXPECT_TRUE(Up(menu));
    EXPECT_EQ(menu->GetMode(), GuiBuildoptions::kShopBuy);
    EXPECT_EQ(guitest::Narrow(provider.m_sCategory), "animal");
    EXPECT_EQ(menu->m_pAnchor->GetPixelX(), shop->m_pBuildoptionsPlace->GetPixelX());
    EXPECT_EQ(menu->m_pAnchor->GetPixelY(), shop->m_pBuildoptionsPlace->GetPixelY());
    ASSERT_TRUE(info->m_bInitialised);
    EXPECT_TRUE(Up(info));
    EXPECT_EQ(info->m_iMode, GuiBuildoptions::kShopBuy);
    // Moved by the anchor's way to the marker (the window lay at the origin; its markers, having
    // no texture here, keep their old pixels).
    EXPECT_NEAR(info->GetPixelX(), shop->m_pObjectInfoPlace->GetPixelX() - info->m_pAnchor->GetPixelX(), 1);
    // The window's position is the place marker's less the anchor's offset inside the window. A
    // marker at 300 with an anchor at 20 would give 280. One pixel of tolerance allows for
    // rounding.
    EXPECT_NEAR(info->GetPixelY(), shop->m_pObjectInfoPlace->GetPixelY() - info->m_pAnchor->GetPixelY(), 1);
    // Shows that the window really moved: with all markers at 0, the two checks above would pass
    // for a window still at the origin.
    EXPECT_GT(info->GetPixelY(), 200);
    EXPECT_FALSE(Up(g_radar.get()));

    // The second click goes to the "_selected" button, the only one of the pair that is visible by
    // now.
    Button(0).m_pSelectedButton->FireEvent(gui::evtClicked);
    EXPECT_FALSE(shop->IsMarketOpen());
    EXPECT_TRUE(Off(0) && Off(1));
    EXPECT_FALSE(Up(menu));
    EXPECT_FALSE(Up(info));
    EXPECT_TRUE(Up(g_radar.get()));
    EXPECT_EQ(shopHost.marketsLeft, 0) << "the shop closed it itself";
}

TEST_F(TradeShopTest, AnotherCategorySwitchesTheOpenMarketAndSelectsItsFirstItem)
{
    shop->OnCategoryClicked(u"animal");
    // A different category while the market is open switches it; the same one again would close
    // it, as in the test before.
    shop->OnCategoryClicked(u"staff");
    EXPECT_TRUE(shop->IsMarketOpen());
    EXPECT_TRUE(Off(0) && On(1));
    EXPECT_TRUE(Up(menu) && Up(info));
    EXPECT_EQ(guitest::Narrow(provider.m_sCategory), "staff");
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(menu->GetShownItems().empty());
    EXPECT_EQ(menu->GetSelectedItem(), menu->GetShownItems().front());
    EXPECT_EQ(guitest::Narrow(shop->GetCurrentCategory()), "staff");
}

TEST_F(TradeShopTest, TheResetTurnsTheButtonsOffAndLeavingClosesTheMarketOnce)
{
    shop->OnCategoryClicked(u"animal");
    shop->OnCategoryClicked(WString());
    EXPECT_TRUE(Off(0) && Off(1));
    EXPECT_TRUE(shop->IsMarketOpen()) << "the reset leaves the market's windows alone";
    EXPECT_TRUE(Up(menu) && Up(info));

    // After the reset no button is on, yet the market is open, so leaving has to go by the
    // market's state and not by the buttons' look. The second call finds it closed and must leave
    // the radar up.
    shop->LeaveMarket();
    EXPECT_FALSE(shop->IsMarketOpen());
    EXPECT_FALSE(Up(menu) || Up(info));
    EXPECT_TRUE(Up(g_radar.get()));
    shop->LeaveMarket();
    EXPECT_TRUE(Up(g_radar.get()));
    EXPECT_EQ(shopHost.marketsLeft, 0);

    // The build menu's own exit in the buy mode resets the shop through the host.
    shop->OnCategoryClicked(u"staff");
    // In buy mode the menu's close goes to the host, which counts it and calls LeaveMarket, and
    // that closes the remaining windows. If closing those led back to the host with the market
    // still counted as open, the count would be 2.
    menu->Close();
    EXPECT_EQ(shopHost.marketsLeft, 1);
    EXPECT_FALSE(shop->IsMarketOpen());
    EXPECT_TRUE(Off(1));
    EXPECT_FALSE(Up(menu) || Up(info));
    EXPECT_TRUE(Up(g_radar.get()));
}

TEST_F(TradeShopTest, TheArticleWindowsHideClosesTheWindowOfItsMode)
{
    // Buy: the market is left once, from the article window's hide.
    shop->OnCategoryClicked(u"animal");
    // The same route through the host, begun by the article window: one leave is counted, and the
    // build menu goes down with the market.
    info->Close();
    EXPECT_EQ(shopHost.marketsLeft, 1);
    EXPECT_FALSE(shop->IsMarketOpen());
    EXPECT_FALSE(Up(menu));
    EXPECT_TRUE(Off(0));

    // Build: the build menu closes.
    menu->SetMode(GuiBuildoptions::kBuild, true);
    menu->OpenCategory(u"animal", false, false);
    // The mode is written directly, since it decides which window the hide closes.
    info->m_iMode = GuiBuildoptions::kBuild;
    info->Open();
    // Both must be up first, or the menu being down after the close would say nothing.
    ASSERT_TRUE(Up(menu) && Up(info));
    info->Close();
    EXPECT_FALSE(Up(menu));

    // Inventory: the achievement menu closes, and the build menu with it.
    GUIACHIEVEMENTMENU()->Open();
    ASSERT_TRUE(GUIACHIEVEMENTMENU()->IsActive());
    info->Open();
    EXPECT_EQ(info->m_iMode, GuiBuildoptions::kInventory) << "the build menu's mode";
    info->Close();
    EXPECT_FALSE(GUIACHIEVEMENTMENU()->IsActive());
    EXPECT_FALSE(Up(GUIACHIEVEMENTMENU()) || Up(menu));
    // Still the one from the buy part. The count rises only with an open market, so a 2 here would
    // mean that the build or inventory part had opened it again.
    EXPECT_EQ(shopHost.marketsLeft, 1);
}

TEST_F(TradeShopTest, TheSameModeRebuildsNothingAndOnlyCustomizeToBuildKeepsTheCategories)
{
    menu->SetMode(GuiBuildoptions::kBuild, true);
    menu->OpenCategory(u"animal", false, false);
    ASSERT_TRUE(menu->IsBuilt());
    // Reads the menu at each call, so the same lambda gives the categories shown before and after
    // a mode change.
    const auto shownCategories = [this] {
        std::vector<std::string> names;
        for (GuiItem* item : menu->GetShownCategories())
            names.push_back(guitest::Narrow(item->m_sName));
        return names;
    };
    // The checks compare with these snapshots because opening the category has already filled the
    // menu and called the provider.
    const uint32 fills = menu->m_uFillCount;
    const int releases = provider.releases;
    const size_t categories = provider.categories.size();
    menu->SetMode(GuiBuildoptions::kBuild, true);
    EXPECT_EQ(menu->m_uFillCount, fills) << "the same mode rebuilds nothing";
    EXPECT_EQ(provider.categories.size(), categories) << "and gives no category";
    EXPECT_EQ(provider.releases, releases + 1) << "but lets the article go";

    // Customize to build refills the items alone; any other change the categories too.
    provider.offered = {u"seating"};
    // offered changes before each mode change, so the names shown tell whether the categories were
    // refilled. Customize shows "seating"; back in build, "water" is on offer but "seating" stays.
    menu->SetMode(GuiBuildoptions::kCustomize, true);
    EXPECT_EQ(shownCategories(), std::vector<std::string>{"seating"});
    provider.offered = {u"water"};
    menu->SetMode(GuiBuildoptions::kBuild, true);
    EXPECT_EQ(shownCategories(), std::vector<std::string>{"seating"});
    // One fill for customize and one for build, whose items are refilled although its categories
    // are kept. The repeated build mode added none.
    EXPECT_EQ(menu->m_uFillCount, fills + 2);
    menu->SetMode(GuiBuildoptions::kShopBuy, true);
    EXPECT_EQ(shownCategories(), std::vector<std::string>{"water"});
    EXPECT_EQ(provider.categories.back(), "animal") << "the category carried over";
}

TEST_F(TradeShopTest, TheAchievementMenuOpensTheInventoryOnceAndClosesTheOtherExclusiveWindow)
{
    // Joins the group of windows of which one may show, so that opening the achievement menu has
    // something to close.
    GUIFRONTMENU()->RegisterExclusiveWindow(g_list.get());
    g_list->Open();
    GuiAchievementMenu* achievements = GUIACHIEVEMENTMENU();
    achievements->Open();
    achievements->Open();
    ASSERT_TRUE(achievements->m_bInitialised);
    for (gui::Component* child : achievements->GetChildren())
        EXPECT_FALSE(child->IsVisible()) << guitest::Narrow(child->GetName()) << ": the inventory window's";
    EXPECT_TRUE(achievements->IsOpen());
    EXPECT_FALSE(Up(g_list.get()));
    EXPECT_TRUE(Up(menu));
    EXPECT_EQ(menu->GetMode(), GuiBuildoptions::kInventory);
    // Counts over the provider's whole history, so the second Open() must not have given the
    // category again.
    EXPECT_EQ(std::count(provider.categories.begin(), provider.categories.end(), "inventory"), 1)
        << "opened twice, the category set once";
    // The inventory leaves the anchor at the origin, whereas the market moves it to the shop's
    // marker.
    EXPECT_EQ(menu->m_pAnchor->GetPixelX(), 0);
    EXPECT_EQ(menu->m_pAnchor->GetPixelY(), 0);

    achievements->Close();
    EXPECT_FALSE(Up(achievements) || Up(menu) || Up(info));

    // With the build menu closed meanwhile: only the window hides, with the article window.
    achievements->Open();
    // The menu leaves the inventory mode before it closes, so that its close doesn't end the
    // achievement menu as well. The assertion below confirms that the window is still active.
    menu->SetMode(GuiBuildoptions::kBuild, false);
    menu->Close();
    info->m_iMode = 0;
    info->Open();
    ASSERT_TRUE(achievements->IsActive());
    achievements->Close();
    EXPECT_FALSE(Up(achievements) || Up(menu) || Up(info));
    // Closing a window that is already closed must do no harm.
    achievements->Close();
    // The group must forget the window before TearDown deletes it.
    GUIFRONTMENU()->UnregisterExclusiveWindow(g_list.get());
}

TEST_F(TradeShopTest, TheInventoryButtonDropsItsSelectedLookWhenAnyCloseEndsTheAchievementMenu)
{
    // Replaces the one-picture layout from SetUp, which has no inventory buttons. It has to come
    // before the front menu is loaded.
    SampleTables({"frontmenu"});
    GuiFrontMenu* front = GUIFRONTMENU();
    ASSERT_TRUE(front->LoadGuiLayer(false));
    front->Open();
    const auto selected = [front]
    { return front->m_pInventorySelectedButton->IsVisible() && !front->m_pInventoryButton->IsVisible(); };
    const auto plain = [front]
    { return !front->m_pInventorySelectedButton->IsVisible() && front->m_pInventoryButton->IsVisible(); };

    // The build menu's own exit, another member of the group.
    const std::function<void()> closes[] = {
        [this] { menu->m_pExit->FireEvent(gui::evtClicked); },
        [this]
        {
            GUIFRONTMENU()->RegisterExclusiveWindow(g_list.get());
            g_list->Open();
            // The group's hide is called directly with the list as the window to keep, so the
            // achievement menu is closed from outside and not by its own button.
            GUIFRONTMENU()->HideOtherExclusiveWindows(g_list.get());
            GUIFRONTMENU()->UnregisterExclusiveWindow(g_list.get());
        },
    };
    // Number of the closing way, printed with a failure: 0 is the build menu's exit, 1 the group's
    // hide.
    int way = 0;
    for (const auto& close : closes)
    {
        // The button is a toggle. If the round before had left it selected, this click would close
        // and not open, and the assertion would stop the test.
        front->OnInventoryButton();
        ASSERT_TRUE(Up(GUIACHIEVEMENTMENU())) << way;
        EXPECT_TRUE(selected()) << way;
        close();
        EXPECT_FALSE(Up(GUIACHIEVEMENTMENU())) << way;
        EXPECT_TRUE(plain()) << way;
        ++way;
    }
    front->OnInventoryButton();
    EXPECT_TRUE(Up(GUIACHIEVEMENTMENU())) << "one click opens it again";
    front->OnInventoryButton();
    EXPECT_TRUE(plain());
}

TEST_F(TradeShopTest, RenameWritesOnOkOnlyAndTheDeveloperCodeLoadsAQuestOnlyInDeveloperMode)
{
    Object(230, u"Ada");
    GuiObjectInfo* window = GUIOBJECTINFO();
    // The window takes its object from the focus, so the id is set before it opens; the assertion
    // on m_uObjectId confirms it.
    FOCUSSYSTEM()->m_uiFocusId = 230;
    window->LoadGuiLayer(true);
    window->Open();
    ASSERT_TRUE(window->m_bInitialised);
    ASSERT_EQ(window->m_uObjectId, 230u);
    // Looks the object up again on each call instead of keeping a pointer, so it can still answer
    // "gone" once the object has been removed.
    const auto name = []
    {
        GameObject* object = GameObjectManager::GetInstance()->PeekObject(230);
        return object ? guitest::Narrow(object->GetVariable<WString>(OBJECTNAME)) : std::string("gone");
    };
    // Doesn't check for a missing object, so it may be called only while object 230 exists.
    const auto userDefined = []
    { return GameObjectManager::GetInstance()->PeekObject(230)->GetBoolVariable(OBJECTNAMEUSERDEFINED); };

    // Cancel comes first, while the name is still "Ada" and not marked as the user's own, so that
    // a write on Cancel would show.
    Edit(u"Rex", 2);
    window->OnEditName();
    EXPECT_EQ(name(), "Ada") << "Cancel";
    EXPECT_FALSE(userDefined());
    Edit(u"Rex", 0);
    window->OnEditName();
    EXPECT_EQ(name(), "Rex");
    EXPECT_TRUE(userDefined());
    EXPECT_EQ(guitest::Narrow(window->m_pName->GetText()), "Rex");

    struct Case
    {
        uint32 flags;
        int quests;
    } cases[] = {{0, 0}, {kFlagDeveloperA | kFlagDeveloperB, 1}};
    for (const Case& c : cases)
    {
        m_app.m_uSpecialFlags = c.flags;
        // Reset for each case so that the expected number stands for that rename alone: 0 without
        // the developer flags, 1 with both.
        shopHost.quests = 0;
        Edit(u"gulf286", 0);
        window->OnEditName();
        EXPECT_EQ(shopHost.quests, c.quests) << "flags " << c.flags;
        EXPECT_EQ(name(), "gulf286") << "a name all the same";
    }
    m_app.m_uSpecialFlags = 0;

    // The object disappears while the dialog is open, so after OK the window has to look it up
    // again and not use a pointer from before the dialog.
    Edit(u"Max", 0, [] { GameObjectManager::GetInstance()->RemoveObject(230); });
    window->OnEditName();
    EXPECT_EQ(name(), "gone") << "nothing written, no crash";
    window->OnEditName();
    EXPECT_TRUE(script.empty()) << "no dialog for a gone object";

    // The article window's rename button stays hidden until a fill shows it.
    info->EnsureLoaded();
    ASSERT_TRUE(info->m_bInitialised);
    EXPECT_FALSE(info->m_pRenameButton->IsVisible());
}

TEST_F(TradeShopTest, TheGlossaryButtonTogglesTheHelpAndTheArticleWindowOpensTheGlossaryOnItsArticle)
{
    // These tables replace what the loads below read, so they must be in place before
    // LoadGuiLayer.
    Table("help", "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\nButton|exit||0|0|20|20\n");
    Table("glossary",
          "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
          "Button|exit||0|0|20|20\nPicture|render2texturefield||100|100|200|200\n"
          "Text|itemname||0|30|200|20\nScrollableContainer|description||300|100|200|200\n"
          "Picture|scrolldescription_top||500|100|20|20\nPicture|scrolldescription_bottom||500|280|20|20\n"
          "Picture|scrolldescription_back||500|120|20|160\nPicture|scrolldescription_thumb||500|120|20|20\n"
          "Button|left||100|310|20|20\nButton|right||130|310|20|20\nButton|zoomin||160|310|20|20\n"
          "Button|zoomout||190|310|20|20\n");
    UseData({{"menucontrollers/glossary.ini", "guiitemsresizetime = 100\nguiitemsresizover = 1.1\n"
                                              "guiitemsresizepressed = 0.9\nguiitemsshowing = 200\n"}});
    GUIHELPMENU()->LoadGuiLayer(true);
    GUIGLOSSARY()->LoadGuiLayer(true);
    // The "animal" variable makes the object one the glossary has an article for.
    Object(230, u"Ada")->AddVariable<bool>("animal", true);
    info->Open();
    info->ShowObject(230, GameObjectPtr());

    // The help decides the direction: closed, the call opens both windows; open, the next call
    // closes both.
    info->OnGlossary();
    EXPECT_TRUE(Up(GUIHELPMENU()));
    EXPECT_TRUE(Up(GUIGLOSSARY())) << "on the shown animal";
    info->OnGlossary();
    EXPECT_FALSE(Up(GUIHELPMENU()));
    EXPECT_FALSE(Up(GUIGLOSSARY()));

    // The selection's window only toggles the help, and closes a glossary left open.
    GUIGLOSSARY()->Open();
    GUIOBJECTINFO()->LoadGuiLayer(true);
    FOCUSSYSTEM()->m_uiFocusId = 230;
    GUIOBJECTINFO()->Open();
    GUIOBJECTINFO()->OnGlossary();
    EXPECT_TRUE(Up(GUIHELPMENU()));
    EXPECT_FALSE(Up(GUIGLOSSARY()));

    // Nothing shown: the help toggles, no glossary.
    GUIHELPMENU()->Close();
    info->ShowObject(0, GameObjectPtr());
    info->OnGlossary();
    EXPECT_FALSE(Up(GUIGLOSSARY()));
    GUIGLOSSARY()->Destroy();
}

TEST_F(TradeShopTest, DamagedShopLayoutsBuildTheBarOrLeaveItUnbuilt)
{
    // The shop from SetUp goes first, so that the first round builds its own from the damaged
    // layout. The fixture's shop pointer, and the button helpers that use it, must not be used
    // after this.
    shop->Destroy();
    SweepSampleLayout("shop", 2027,
                      [this]
                      {
                          // Fetched anew in each round, because the round before ended with
                          // Destroy.
                          GuiTradeShop* swept = GUITRADESHOP();
                          swept->LoadGuiLayer(false);
                          // The calls below run whether or not the load succeeded, so each must
                          // cope with missing controls. They cover opening the market, switching
                          // it, the reset and the leaving.
                          swept->Open();
                          swept->OnCategoryClicked(u"animal");
                          swept->OnCategoryClicked(u"staff");
                          swept->OnCategoryClicked(WString());
                          swept->LeaveMarket();
                          // Read before Destroy, after which the pointer is no longer valid.
                          const bool built = swept->m_bInitialised;
                          swept->Destroy();
                          return built;
                      });
    SweepSampleLayout("inventory", 2028,
                      []
                      {
                          GuiAchievementMenu* swept = GUIACHIEVEMENTMENU();
                          swept->LoadGuiLayer(true);
                          // As with the shop, opening and closing run on an unbuilt window too,
                          // and the result tells the sweep whether this layout could be built.
                          swept->Open();
                          swept->Close();
                          const bool built = swept->m_bInitialised;
                          swept->Destroy();
                          return built;
                      });
}
} // namespace
