// The inventory window on the sample layout and a small wardrobe: an avatar whose default cap
// comes back when another hat goes, a straw hat, a pill, a spent item and an id without an
// object; the listing, the selection across reopening and refreshing, use by click, double and
// right click, deleting with its confirmation, the categories and the pools past 30 cells.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "game/airline/AirlineObjects.h"
#include "game/hud/GuiFrontMenuInventory.h"
#include "game/hud/GuiInventory.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

namespace
{
using hudtest::HudFixture;
using Ids = STDvector<uint32>;

class GuiInventoryTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        Language("inventory\tnoitem\tNo item\t\t\t\t\n"
                 "item\thuman_strawhat\tStraw hat\t\t\t\t\n"
                 "messagebox\tcaptiondeleteitem\tThrow away\t\t\t\t\n"
                 "messagebox\ttextdeleteitem\tThrow the # away?\t\t\t\t\n");
        UseData({{"user/anne.ini", "inventory = 1\n"},
                 {"menucontrollers/frontmenu_inventory.ini",
                  "activestates_tool = airport\nactivestates_clothes = airport, outdoor\n"
                  "activestates_cure = outdoor\nactivestates_fodder = airport\nactivestates_traintool = airport\n"},
                 {"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"},
                 {"menucontrollers/inventory.ini", "guiitemsresizetime = 120\nguiitemsresizover = 1.1\n"
                                                   "guiitemsresizepressed = 0.95\nguiitemsshowing = 100\n"}});
        SampleTables({"inventory"});
        Table("messagebox", "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n"
                            "Picture||messageboxback||0|0|400|200\n" +
                                std::string(guitest::kMessageBoxRows));
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        avatar = Object(u"anne", u"user", 1);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<STDvector<String>>("slotlist", STDvector<String>{"hat", "hand"});
        avatar->AddVariable<WStringList>("defaultbaseattachmentlist", WStringList{u"hat\\human_cap"});
        ASSERT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), 1u);
        cap = Item(u"human_cap", u"hat", 10, "hat");
        straw = Item(u"human_strawhat", u"hat", 11, "hat");
        pill = Item(u"pill", u"item", 12, "hand");
        pill->AddVariable<bool>("cure", true);
        spent = Item(u"peel", u"item", 13, "hand");
        spent->AddVariable<float>("decay", 0.0f);
        Item(u"apple", u"item", 14, "hand")->AddVariable<float>("decay", 0.5f);
        Inventory::EquipItem(1, 10, 1, false, false, false);
        avatar->GetVariable<Ids>(INVENTORYLIST).push_back(99);
    }
    void TearDown() override
    {
        avatar = cap = straw = pill = spent = GameObjectPtr();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        HudFixture::TearDown();
    }
    GameObjectPtr Object(const char16_t* name, const char16_t* folder, uint32 id)
    {
        GameObjectPtr object(new GameObject(name, folder, true));
        object->SetId(id);
        for (const char* list : {"inventorylist", "childidlist"})
            object->AddVariable<Ids>(list, Ids());
        for (const char* link : {"ownerid", "parentid"})
            object->AddVariable<uint32>(link, 0u);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    // Held by the avatar, hanging in the slot when equipped.
    GameObjectPtr Item(const char16_t* name, const char16_t* folder, uint32 id, const char* slot)
    {
        GameObjectPtr item = Object(name, folder, id);
        item->AddVariable<String>("parentnodename", String(slot));
        item->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{slot});
        EXPECT_TRUE(Inventory::AddItemToInventory(1, id, false));
        return item;
    }
    static std::vector<uint32> Listed()
    {
        std::vector<uint32> ids;
        for (GuiInventoryItem* item : GUIINVENTORY()->GetGridItems())
            ids.push_back(item->m_uObjectId);
        return ids;
    }
    static GuiInventoryItem* Button(uint32 id) { return GUIINVENTORY()->FindByName(ToWString(id)); }
    static bool Exists(uint32 id) { return AirlineObject(id) != nullptr; }
    static bool Worn(uint32 id) { return ObjectSubordinator::GetInstance()->IsAttached(1, id); }
    GuiInventory* Opened()
    {
        GuiInventory* window = GUIINVENTORY();
        window->OpenCategory(0);
        EXPECT_TRUE(window->IsBuilt());
        return window;
    }
    GameObjectPtr avatar, cap, straw, pill, spent;
};

TEST_F(GuiInventoryTest, CategoriesNameTheirKeysAndOthersAreEmpty)
{
    const struct
    {
        uint32 category;
        const char16_t* name;
        HashKey key;
    } rows[] = {{0, u"", HashKey()},           {1, u"cure", CURE},         {2, u"fodder", FODDER},
                {3, u"tool", TOOL},            {4, u"clothes", CLOTHES},   {5, u"treasure", TREASURE},
                {6, u"traintool", TRAINTOOL}, {7, u"", HashKey()},        {9, u"", HashKey()},
                {0xFFFFFFFFu, u"", HashKey()}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(GetItemCategoryName(row.category), row.name) << row.category;
        EXPECT_EQ(GetItemCategoryKey(row.category), row.key) << row.category;
    }
}

TEST_F(GuiInventoryTest, ListsTheAvatarsOwnItemsButNotItsDefaultsSpentItemsOrMissingIds)
{
    GuiInventory* window = Opened();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(Listed(), (std::vector<uint32>{11, 12, 14})) << "not the cap, the peel or id 99";
    EXPECT_EQ(Button(11)->m_sKey, u"hat\\human_strawhat");
    EXPECT_EQ(Button(11)->GetTooltip(), Button(11)->GetDescription());
    EXPECT_FALSE(Button(11)->m_pLinkedComponent->IsVisible()) << "not equipped";
    EXPECT_FALSE(Button(11)->GetControllers().empty()) << "the item effects";

    // A category lists only its own items and stays for the next fill.
    window->OpenCategory(1);
    EXPECT_EQ(Listed(), (std::vector<uint32>{12}));
    window->Refresh();
    EXPECT_EQ(window->GetCategory(), 1u);
    EXPECT_EQ(Listed(), (std::vector<uint32>{12}));
}

TEST_F(GuiInventoryTest, UseEquipsAndUnequipsAndTheDefaultCapComesBack)
{
    GuiInventory* window = Opened();
    window->OnItemRightReleased(Button(11));
    EXPECT_FALSE(Worn(11)) << "a right click on an unequipped item only selects";
    EXPECT_EQ(window->GetSelected(), Button(11));
    EXPECT_TRUE(window->GetSelected()->m_pSelectionFrame->IsVisible());

    window->OnUse();
    EXPECT_TRUE(Worn(11));
    EXPECT_FALSE(Worn(10)) << "the straw hat took the cap's slot";
    EXPECT_EQ(window->GetSelected(), nullptr) << "a refresh clears the selection";
    EXPECT_TRUE(Button(11)->m_pLinkedComponent->IsVisible());

    window->OnItemDoubleClicked(Button(11));
    EXPECT_TRUE(Worn(11)) << "a double click on an equipped item only selects";
    window->OnItemRightReleased(Button(11));
    EXPECT_FALSE(Worn(11));
    EXPECT_TRUE(Worn(10)) << "the default returns";
    window->OnItemDoubleClicked(Button(11));
    EXPECT_TRUE(Worn(11));
}

TEST_F(GuiInventoryTest, ReopeningKeepsTheSelectionWhileTheItemIsListed)
{
    GuiInventory* window = Opened();
    window->OnItemClicked(Button(12));
    window->Close();
    EXPECT_FALSE(window->IsShown());
    window->OpenCategory(0);
    ASSERT_NE(window->GetSelected(), nullptr);
    EXPECT_EQ(window->GetSelected()->m_uObjectId, 12u);

    window->Close();
    pill->GetVariable<uint32>(OWNERID) = 0;
    avatar->GetVariable<Ids>(INVENTORYLIST) = Ids{11};
    window->OpenCategory(0);
    EXPECT_EQ(window->GetSelected(), nullptr);
}

TEST_F(GuiInventoryTest, DeletingAsksAndUnequipsAnEquippedItemFirst)
{
    GuiInventory* window = Opened();
    window->OnItemDoubleClicked(Button(11));
    ASSERT_TRUE(Worn(11));

    window->OnItemClicked(Button(11));
    ScriptAnswer(2);
    window->OnDelete();
    EXPECT_TRUE(Exists(11)) << "No keeps it";

    window->OnItemClicked(Button(11));
    ScriptAnswer(0);
    window->OnDelete();
    EXPECT_FALSE(Exists(11));
    EXPECT_TRUE(Worn(10)) << "the cap is back on";
    EXPECT_EQ(Listed(), (std::vector<uint32>{12, 14}));
    EXPECT_EQ(Inventory::GetInventoryList(1), (Ids{10, 12, 13, 14, 99}));
}

TEST_F(GuiInventoryTest, AnItemThatChangedHandsWhileTheBoxAskedIsNotDestroyed)
{
    GuiInventory* window = Opened();
    GameObjectPtr other = Object(u"bob", u"user", 2);
    window->OnItemClicked(Button(12));
    script.push_back([&] {
        Inventory::RemoveItemFromInventory(1, 12);
        Inventory::AddItemToInventory(2, 12, false);
    });
    ScriptAnswer(0);
    window->OnDelete();
    EXPECT_TRUE(Exists(12)) << "now bob's: the yes no longer applies";
    EXPECT_EQ(Inventory::GetInventoryList(2), (Ids{12}));

    window->OnItemClicked(Button(14));
    script.push_back([&] { GameObjectManager::GetInstance()->RemoveObject(14); });
    ScriptAnswer(0);
    window->OnDelete();
    EXPECT_FALSE(Exists(14));
}

TEST_F(GuiInventoryTest, ThirtyOneItemsGrowThePoolsAndTheListScrolls)
{
    for (uint32 id = 100; id < 128; ++id)
        Item(u"pebble", u"item", id, "hand");
    GuiInventory* window = Opened();
    ASSERT_EQ(Listed().size(), 31u);
    EXPECT_EQ(window->GetItemBlockCount(), 1u);
    for (uint32 id = 128; id < 200; ++id)
        Item(u"pebble", u"item", id, "hand");
    window->Refresh();
    EXPECT_EQ(Listed().size(), 103u);
    EXPECT_EQ(window->GetItemBlockCount(), 2u) << "the hundred and first from a new block";
    ASSERT_NE(window->GetList()->GetVerticalScrollBar(), nullptr);
    EXPECT_TRUE(window->GetList()->GetVerticalScrollBar()->IsVisible());
    const std::size_t pictures = window->GetPictureBlockCount();
    const int32 callbacks = Button(150)->GetCallbackCount();
    window->Refresh();
    EXPECT_EQ(window->GetPictureBlockCount(), pictures) << "refills reuse";
    EXPECT_EQ(Button(150)->GetCallbackCount(), callbacks) << "handlers are bound once";
}

TEST_F(GuiInventoryTest, WithoutAvatarTheGridStaysEmptyAndNothingIsUsedOrDeleted)
{
    GuiInventory* window = Opened();
    window->OnItemClicked(Button(12));
    avatar = GameObjectPtr();
    GameObjectManager::GetInstance()->RemoveObject(1);
    window->OnUse();
    EXPECT_TRUE(Listed().empty()) << "the refill found no avatar";
    window->OnDelete();
    EXPECT_TRUE(Exists(12));
}

TEST_F(GuiInventoryTest, DamagedLayoutsBuildTheWindowOrLeaveItUnbuilt)
{
    SweepSampleLayout("inventory", 1501, [&] {
        GuiInventory* swept = GUIINVENTORY();
        swept->OpenCategory(4);
        const bool built = swept->IsBuilt();
        if (built && !swept->GetGridItems().empty())
        {
            swept->OnItemDoubleClicked(swept->GetGridItems().front());
            swept->OnItemRightReleased(swept->GetGridItems().front());
        }
        Tick(2);
        swept->Close();
        swept->Destroy();
        return built;
    });
    EXPECT_TRUE(Exists(11)) << "nothing the player did not choose is destroyed";
}
} // namespace

namespace
{
class InventoryBarTest : public GuiInventoryTest
{
protected:
    void SetUp() override
    {
        GuiInventoryTest::SetUp();
        SampleTables({"frontmenu_inventory"});
        bar = GUIFRONTMENUINVENTORY();
        bar->LoadGuiLayer(false);
        ASSERT_EQ(bar->m_entries.size(), 6u);
    }
    std::vector<bool> Enabled() const
    {
        std::vector<bool> enabled;
        for (const GuiFrontMenuInventory::Entry& entry : bar->m_entries)
            enabled.push_back(entry.button && entry.button->IsEnabled());
        return enabled;
    }
    GuiFrontMenuInventory* bar = nullptr;
};

TEST_F(InventoryBarTest, ButtonsFollowTheStatesTheirListsName)
{
    std::vector<std::string> names;
    for (const GuiFrontMenuInventory::Entry& entry : bar->m_entries)
        names.push_back(guitest::Narrow(entry.name));
    EXPECT_EQ(names, (std::vector<std::string>{"tool", "clothes", "cure", "fodder", "traintool", "treasure"}));
    EXPECT_FALSE(bar->m_entries.back().button->IsVisible()) << "treasure is made hidden";
    EXPECT_TRUE(records.Has("No active states for button treasure found"));

    bar->UpdateButtonsFor("airport");
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, true, true, false}));
    bar->UpdateButtonsFor("outdoor");
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, false, false, false}));
    bar->UpdateButtonsFor("nowhere");
    EXPECT_EQ(Enabled(), std::vector<bool>(6, false));
}

TEST_F(InventoryBarTest, ACategoryTwiceOpensAndClosesAndAnotherSwitches)
{
    GuiInventory* window = GUIINVENTORY();
    bar->OnCategoryButton(4);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetCategory(), 4u);
    bar->OnCategoryButton(1);
    EXPECT_TRUE(window->IsShown()) << "another category switches";
    EXPECT_EQ(Listed(), (std::vector<uint32>{12}));
    bar->OnCategoryButton(1);
    EXPECT_FALSE(window->IsShown());
    bar->OnCategoryButton(1);
    EXPECT_TRUE(window->IsShown());
}
} // namespace
