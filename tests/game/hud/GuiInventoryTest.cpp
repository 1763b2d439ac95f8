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
#include "base/gui/Animation.h"
#include "base/gui/Button.h"
#include "base/gui/Controller.h"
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

// Stages one avatar, id 1, whose inventory list reads 10, 11, 12, 13, 14, 99 in that order. The
// tests call the window's handlers directly and then compare three views: the ids in the grid, the
// wearing kept by ObjectSubordinator, and the inventory list itself.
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
        // No activestates_treasure line is given. The bar test further down relies on that when it
        // expects a record about the treasure button.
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
        // Ids 1, 10 to 14 and 99 are fixed numbers in the tests, so objects left in the manager by
        // an earlier test must go first. Id 99 in particular has to stay without an object.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        avatar = Object(u"anne", u"user", 1);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<STDvector<String>>("slotlist", STDvector<String>{"hat", "hand"});
        // The entry is folder, backslash, name, the same form as a button's m_sKey. It has to
        // match the folder and name the cap is created with below, or the cap would count as an
        // ordinary item.
        avatar->AddVariable<WStringList>("defaultbaseattachmentlist", WStringList{u"hat\\human_cap"});
        // The item helpers and Worn() use 1 as the avatar's id. A fatal failure here ends the
        // setup before items are handed to an avatar the user manager does not know.
        ASSERT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), 1u);
        cap = Item(u"human_cap", u"hat", 10, "hat");
        straw = Item(u"human_strawhat", u"hat", 11, "hat");
        pill = Item(u"pill", u"item", 12, "hand");
        pill->AddVariable<bool>("cure", true);
        spent = Item(u"peel", u"item", 13, "hand");
        // The peel at 0 is spent and stays out of the grid, while the apple at 0.5 is still
        // listed. The two values hold the rule from both sides.
        spent->AddVariable<float>("decay", 0.0f);
        Item(u"apple", u"item", 14, "hand")->AddVariable<float>("decay", 0.5f);
        // The cap starts out worn, so that putting on the straw hat, which uses the same slot, has
        // something to displace.
        Inventory::EquipItem(1, 10, 1, false, false, false);
        // Written straight into the list, because there is no object 99 that AddItemToInventory
        // could be given.
        avatar->GetVariable<Ids>(INVENTORYLIST).push_back(99);
    }
    void TearDown() override
    {
        // The fixture's own references go before the manager is emptied, so that they do not hold
        // the objects past the base class teardown.
        avatar = cap = straw = pill = spent = GameObjectPtr();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        HudFixture::TearDown();
    }
    GameObjectPtr Object(const char16_t* name, const char16_t* folder, uint32 id)
    {
        GameObjectPtr object(new GameObject(name, folder, true));
        object->SetId(id);
        // Both lists start empty and both links at 0, meaning nobody owns or carries the object.
        // Tests later write to the inventory list and the owner through GetVariable, so the
        // variables have to exist from the start.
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
        // A fatal ASSERT cannot be used in a function that returns a value, so a refused item is
        // reported and the setup goes on.
        EXPECT_TRUE(Inventory::AddItemToInventory(1, id, false));
        return item;
    }
    // Takes the ids from the grid in display order. Comparing the whole vector therefore checks
    // the order and catches surplus cells as well as absent ones.
    static std::vector<uint32> Listed()
    {
        std::vector<uint32> ids;
        for (GuiInventoryItem* item : GUIINVENTORY()->GetGridItems())
            ids.push_back(item->m_uObjectId);
        return ids;
    }
    // A button is named after the decimal id of the item it shows. Refills give buttons to other
    // items, so tests look the button up again after a refill instead of keeping the pointer,
    // unless the pointer itself is what they check.
    static GuiInventoryItem* Button(uint32 id) { return GUIINVENTORY()->FindByName(ToWString(id)); }
    static bool Exists(uint32 id) { return AirlineObject(id) != nullptr; }
    // Asks the attachment state of the objects and not the window, so a wrong mark on a button
    // cannot hide a wrong result.
    static bool Worn(uint32 id) { return ObjectSubordinator::GetInstance()->IsAttached(1, id); }
    // Category 0 lists the items of all categories. IsBuilt is checked here so that a broken
    // sample layout shows up as such and not as an empty grid.
    GuiInventory* Opened()
    {
        GuiInventory* window = GUIINVENTORY();
        window->OpenCategory(0);
        EXPECT_TRUE(window->IsBuilt());
        return window;
    }
    GameObjectPtr avatar, cap, straw, pill, spent;
};

// Numbers 1 to 6 each have a name and the matching key. Category 0, which means no filter, and
// numbers past 6 up to the largest uint32 must give an empty name and a default key.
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

// Of 10, 11, 12, 13, 14, 99 the grid drops 10 as a worn default, 13 because its decay is 0 and 99
// because no object has that id. What remains keeps the order of the list.
TEST_F(GuiInventoryTest, ListsTheAvatarsOwnItemsButNotItsDefaultsSpentItemsOrMissingIds)
{
    GuiInventory* window = Opened();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(Listed(), (std::vector<uint32>{11, 12, 14})) << "not the cap, the peel or id 99";
    EXPECT_EQ(Button(11)->m_sKey, u"hat\\human_strawhat");
    EXPECT_EQ(Button(11)->GetTooltip(), Button(11)->GetDescription());
    // The linked component is the mark for a worn item. It follows the equipped state, as the next
    // test shows after the hat is put on.
    EXPECT_FALSE(Button(11)->m_pLinkedComponent->IsVisible()) << "not equipped";
    EXPECT_FALSE(Button(11)->GetControllers().empty()) << "the item effects";

    // A category lists only its own items and stays for the next fill.
    window->OpenCategory(1);
    // The pill is the one item given the "cure" variable, so it alone passes the filter of
    // category 1.
    EXPECT_EQ(Listed(), (std::vector<uint32>{12}));
    window->Refresh();
    EXPECT_EQ(window->GetCategory(), 1u);
    EXPECT_EQ(Listed(), (std::vector<uint32>{12}));
}

// Double click puts an item on and right click takes it off; each of them merely selects when the
// item is already in the state it would bring about. OnUse acts on the current selection.
TEST_F(GuiInventoryTest, UseEquipsAndUnequipsAndTheDefaultCapComesBack)
{
    GuiInventory* window = Opened();
    window->OnItemRightReleased(Button(11));
    EXPECT_FALSE(Worn(11)) << "a right click on an unequipped item only selects";
    EXPECT_EQ(window->GetSelected(), Button(11));
    EXPECT_TRUE(window->GetSelected()->m_pSelectionFrame->IsVisible());

    // Uses the hat that the right click above selected. The use refills the grid, which is why the
    // selection is gone afterwards and Button(11) is asked for again in the lines below.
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

// The selection outlives Close() and is found again by item id when the window opens, provided the
// refilled grid still lists that id.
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
    // Takes the pill away on both sides, its owner link and the avatar's list, while the window is
    // closed. The remembered id 12 then matches no cell and must not leave a selection behind.
    pill->GetVariable<uint32>(OWNERID) = 0;
    avatar->GetVariable<Ids>(INVENTORYLIST) = Ids{11};
    window->OpenCategory(0);
    EXPECT_EQ(window->GetSelected(), nullptr);
}

// OnDelete returns only after the message box is answered, so each answer is scripted before the
// call. Answer 2 stands for No and 0 for Yes.
TEST_F(GuiInventoryTest, DeletingAsksAndUnequipsAnEquippedItemFirst)
{
    GuiInventory* window = Opened();
    window->OnItemDoubleClicked(Button(11));
    ASSERT_TRUE(Worn(11));

    window->OnItemClicked(Button(11));
    ScriptAnswer(2);
    window->OnDelete();
    EXPECT_TRUE(Exists(11)) << "No keeps it";

    // Selected anew so that the second attempt does not depend on whether a refused deletion keeps
    // the selection.
    window->OnItemClicked(Button(11));
    ScriptAnswer(0);
    window->OnDelete();
    EXPECT_FALSE(Exists(11));
    // With the straw hat gone its slot is free and the default cap returns to it. As a default it
    // still stays out of the listing checked next.
    EXPECT_TRUE(Worn(10)) << "the cap is back on";
    EXPECT_EQ(Listed(), (std::vector<uint32>{12, 14}));
    // The deletion takes 11 out and leaves the rest in order, including the hidden cap, the spent
    // peel and the id without an object.
    EXPECT_EQ(Inventory::GetInventoryList(1), (Ids{10, 12, 13, 14, 99}));
}

// OnDelete has to check the item again after the answer, because the world can change while the
// box is open. First the item passes to another owner, then it disappears altogether.
TEST_F(GuiInventoryTest, AnItemThatChangedHandsWhileTheBoxAskedIsNotDestroyed)
{
    GuiInventory* window = Opened();
    GameObjectPtr other = Object(u"bob", u"user", 2);
    window->OnItemClicked(Button(12));
    // Queued ahead of the answer, so the pill changes hands after the box has opened and before
    // Yes is given.
    script.push_back([&] {
        Inventory::RemoveItemFromInventory(1, 12);
        Inventory::AddItemToInventory(2, 12, false);
    });
    ScriptAnswer(0);
    window->OnDelete();
    EXPECT_TRUE(Exists(12)) << "now bob's: the yes no longer applies";
    EXPECT_EQ(Inventory::GetInventoryList(2), (Ids{12}));

    window->OnItemClicked(Button(14));
    // Here the object itself is removed during the question. The Yes that follows must cope with
    // an id that no longer leads to an object.
    script.push_back([&] { GameObjectManager::GetInstance()->RemoveObject(14); });
    ScriptAnswer(0);
    window->OnDelete();
    EXPECT_FALSE(Exists(14));
}

TEST_F(GuiInventoryTest, ThirtyOneItemsGrowThePoolsAndTheListScrolls)
{
    // Ids 100 to 127 are 28 pebbles. With the hat, the pill and the apple that makes 31 listed
    // items, which the first block of cells still holds.
    for (uint32 id = 100; id < 128; ++id)
        Item(u"pebble", u"item", id, "hand");
    GuiInventory* window = Opened();
    ASSERT_EQ(Listed().size(), 31u);
    EXPECT_EQ(window->GetItemBlockCount(), 1u);
    // Another 72 pebbles bring the listing to 31 + 72 = 103. The block count goes from 1 to 2
    // because a block holds 100 cells.
    for (uint32 id = 128; id < 200; ++id)
        Item(u"pebble", u"item", id, "hand");
    window->Refresh();
    EXPECT_EQ(Listed().size(), 103u);
    EXPECT_EQ(window->GetItemBlockCount(), 2u) << "the hundred and first from a new block";
    ASSERT_NE(window->GetList()->GetVerticalScrollBar(), nullptr);
    EXPECT_TRUE(window->GetList()->GetVerticalScrollBar()->IsVisible());
    // Both counts are taken after the pools have grown, so the refresh that follows shows the same
    // 103 items and has no reason to add anything. A callback count that rose with each refill
    // would make one click run its handler several times.
    const std::size_t pictures = window->GetPictureBlockCount();
    const int32 callbacks = Button(150)->GetCallbackCount();
    window->Refresh();
    EXPECT_EQ(window->GetPictureBlockCount(), pictures) << "refills reuse";
    EXPECT_EQ(Button(150)->GetCallbackCount(), callbacks) << "handlers are bound once";
}

// The cells a refill keeps: items removed, added and reordered, one kind animated and one with
// an icon, each kind with its own description.
class GuiInventoryCellsTest : public GuiInventoryTest
{
protected:
    void SetUp() override
    {
        GuiInventoryTest::SetUp();
        // Builds a UTF-16 little-endian file: the byte order mark FF FE, then each ASCII character
        // followed by a zero byte, so that "f" becomes 66 00. The straw hat has no row here, which
        // is why its tooltip is later expected to be its bare object name.
        std::string bytes{'\xFF', '\xFE'};
        for (char c : std::string("folder\tlabel\ttextual\thint\taudio\tdescription\n"
                                  "item\tpill\tPill\t\t\tA pill\n"
                                  "item\tapple\tApple\t\t\tAn apple\n"
                                  "item\tspinner\tSpinner\t\t\tIt spins\n"
                                  "item\tpebble\tPebble\t\t\tA round stone\n"))
            bytes += {c, '\0'};
        WriteRaw("text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {frontendtest::Sys(m_folder + "/text")}, false));
        Table("iconsize", "Type|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|Parent\n"
                          "Picture|icon||0|0|64|64\n");
        LoadGameIcons();
        pebbleIcon = frontendtest::Sys(m_folder + "/d1") + u"\\menu\\icon\\item\\pebble.tga";
        // Makes the pebble's icon known to the fake textures. The pill gets no such file, so its
        // cell keeps the plain cell texture, and the two cases can be told apart.
        textures.files.push_back(guitest::Narrow(pebbleIcon));
        // A folder named after the item with a numbered frame in it makes the spinner an animated
        // item.
        WriteRaw("d1/menu/icon/item/spinner/spinner_0001.tga", "frame");
    }
    // Replaces the list without touching owners or attachments, so a test can choose order and
    // subset freely. The grid shows the change at the next Refresh().
    void SetInventory(const Ids& ids) { avatar->GetVariable<Ids>(INVENTORYLIST) = ids; }
    // The cast is unchecked: the button must have an overlay, and that overlay must be a Picture.
    static gui::IGuiTexture* PictureTexture(const GuiInventoryItem* item)
    {
        return static_cast<gui::Picture*>(item->GetOverlay())->GetTexture();
    }
    // Reads the children of the list container, whereas Listed() reads the window's own record of
    // shown cells. Comparing the two finds a button that was dropped from the record but is still
    // in the container. Children of other types are skipped.
    static STDvector<GuiInventoryItem*> ListedButtons()
    {
        STDvector<GuiInventoryItem*> buttons;
        for (gui::Component* child : GUIINVENTORY()->GetList()->GetChildren())
            if (auto* button = dynamic_cast<GuiInventoryItem*>(child))
                buttons.push_back(button);
        return buttons;
    }
    // Each shown cell in the grid place after the one before it.
    static bool InGridOrder()
    {
        const STDvector<GuiInventoryItem*>& items = GUIINVENTORY()->GetGridItems();
        // Starts at the second cell, so an empty grid or a single cell is in order. Each cell must
        // lie lower than the one before or, at the same height, strictly further right; two cells
        // in one place fail.
        for (std::size_t i = 1; i < items.size(); ++i)
            if (!(items[i]->GetRelY() > items[i - 1]->GetRelY() ||
                  (items[i]->GetRelY() == items[i - 1]->GetRelY() && items[i]->GetRelX() > items[i - 1]->GetRelX())))
                return false;
        return true;
    }
    WString pebbleIcon;
};

// A button belongs to a place in the grid and not to an item. After the refill, place i must be
// the same button as before, with the id, name, key, tooltip and worn mark all taken from the new
// item.
TEST_F(GuiInventoryCellsTest, ARefillAfterRemovingAddingAndReorderingShowsExactlyTheNewList)
{
    Item(u"spinner", u"item", 15, "hand");
    GuiInventory* window = Opened();
    ASSERT_EQ(Listed(), (std::vector<uint32>{11, 12, 14, 15}));
    // Puts the worn mark on the first cell. After the reordering that cell shows the pill and the
    // hat stands fourth, so the mark must go from one button and appear on another.
    window->OnItemDoubleClicked(Button(11));
    ASSERT_TRUE(Button(11)->m_pLinkedComponent->IsVisible());
    std::vector<GuiInventoryItem*> cells;
    for (const GuiInventory::Cell& cell : window->GetCells())
        cells.push_back(cell.button);
    EXPECT_NE(dynamic_cast<gui::Animation*>(Button(15)->GetStatePicture(0)), nullptr) << "the spinner's frames";

    // The pill goes, a pebble and a second pill come, and the order turns round.
    Item(u"pebble", u"item", 16, "hand");
    Item(u"pill", u"item", 17, "hand");
    Inventory::RemoveItemFromInventory(1, 12);
    // The spinner 15 is left out, while 13, 99 and 10 are put in to be filtered again. Seven ids
    // thus give the four cells 17, 16, 14, 11.
    SetInventory(Ids{17, 16, 14, 11, 13, 99, 10});
    window->Refresh();
    EXPECT_EQ(Listed(), (std::vector<uint32>{17, 16, 14, 11}));
    EXPECT_EQ(ListedButtons(), window->GetGridItems()) << "the list holds the shown cells alone, in order";
    const struct
    {
        uint32 id;
        const char16_t* key;
        const char16_t* tooltip;
        bool worn;
    } rows[] = {{17, u"item\\pill", u"A pill", false},
                {16, u"item\\pebble", u"A round stone", false},
                {14, u"item\\apple", u"An apple", false},
                {11, u"hat\\human_strawhat", u"human_strawhat", true}};
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        GuiInventoryItem* button = window->GetGridItems()[i];
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(button, cells[i]) << "the cell's own button again";
        EXPECT_EQ(button->m_uObjectId, rows[i].id);
        // The qualified call reads the name kept by the component base, which must be the new
        // item's id for Button() to find the cell.
        EXPECT_EQ(button->gui::Component::GetName(), ToWString(rows[i].id));
        EXPECT_EQ(button->m_sKey, rows[i].key);
        EXPECT_EQ(button->GetTooltip(), rows[i].tooltip);
        EXPECT_EQ(button->m_pLinkedComponent->IsVisible(), rows[i].worn);
        EXPECT_FALSE(button->m_pSelectionFrame->IsVisible());
    }
    EXPECT_TRUE(InGridOrder());
    EXPECT_EQ(window->GetSelected(), nullptr);

    // Three of four cells go and come back: the grid places the returning ones after the first.
    SetInventory(Ids{16});
    window->Refresh();
    // The three unused buttons must have left the container, not just become invisible. Otherwise
    // they would still take up places in the grid.
    EXPECT_EQ(ListedButtons(), (STDvector<GuiInventoryItem*>{cells[0]}));
    SetInventory(Ids{16, 14, 17});
    window->Refresh();
    EXPECT_EQ(Listed(), (std::vector<uint32>{16, 14, 17}));
    EXPECT_EQ(ListedButtons(), window->GetGridItems());
    EXPECT_TRUE(InGridOrder());
}

// Sends one cell through three kinds of item: animated, with an icon, and with neither. Each
// refill has to undo what the previous kind left on the button.
TEST_F(GuiInventoryCellsTest, ACellKeepsNoStalePictureTextTooltipOrHandlerOfItsLastItem)
{
    Item(u"spinner", u"item", 15, "hand");
    GuiInventory* window = Opened();
    ASSERT_EQ(Listed(), (std::vector<uint32>{11, 12, 14, 15}));
    GuiInventoryItem* spinnerCell = Button(15);
    gui::Component* frames = spinnerCell->GetStatePicture(0);
    ASSERT_NE(dynamic_cast<gui::Animation*>(frames), nullptr);
    const int32 handlers = spinnerCell->GetCallbackCount();
    // The pill has no icon, so its texture serves as the reference for a plain cell when the
    // spinner's cell shows a pill at the end.
    gui::IGuiTexture* cellTexture = PictureTexture(Button(12));

    // The spinner's cell shows a pebble with its icon, then a pill without one.
    Item(u"pebble", u"item", 16, "hand");
    // The first three ids keep their places, so the fourth cell alone changes its item from 15 to
    // 16.
    SetInventory(Ids{11, 12, 14, 16});
    window->Refresh();
    ASSERT_EQ(window->GetGridItems()[3], spinnerCell);
    EXPECT_EQ(spinnerCell->m_uObjectId, 16u);
    EXPECT_EQ(spinnerCell->GetStatePicture(0), nullptr) << "no frames of the spinner";
    EXPECT_FALSE(spinnerCell->HasChild(frames));
    ASSERT_NE(PictureTexture(spinnerCell), nullptr);
    EXPECT_EQ(static_cast<guitest::FakeTexture*>(PictureTexture(spinnerCell))->name, guitest::Narrow(pebbleIcon));
    EXPECT_EQ(spinnerCell->GetTooltip(), u"A round stone");
    EXPECT_EQ(spinnerCell->GetCallbackCount(), handlers) << "its handlers once";

    Item(u"pill", u"item", 17, "hand");
    SetInventory(Ids{11, 12, 14, 17});
    window->Refresh();
    EXPECT_EQ(spinnerCell->m_sKey, u"item\\pill");
    EXPECT_EQ(PictureTexture(spinnerCell), cellTexture) << "no pebble icon left";
    EXPECT_EQ(spinnerCell->GetTooltip(), u"A pill");
    // Fires the event on the button instead of calling OnItemClicked, so the handler bound long
    // before runs. It has to read the item from the button at click time; an id stored when
    // binding would select 15.
    spinnerCell->FireEvent(gui::evtClicked);
    ASSERT_NE(window->GetSelected(), nullptr);
    EXPECT_EQ(window->GetSelected()->m_uObjectId, 17u) << "a click selects the item it shows now";
    EXPECT_EQ(spinnerCell->GetCallbackCount(), handlers);
}

TEST_F(GuiInventoryCellsTest, ARefilledCellFadesInAgainFromTheStart)
{
    GuiInventory* window = Opened();
    GuiInventoryItem* hat = Button(11);
    const STDvector<gui::Controller*> effects = hat->GetControllers();
    // Counts the ticks until the hat's cell is ready. The limit of 200 ends the loop if it never
    // is, and the IsReady checks after the calls then report it.
    const auto ticksToReady = [&] {
        int32 ticks = 0;
        for (; !hat->IsReady() && ticks < 200; ++ticks)
            Tick();
        return ticks;
    };
    const int32 first = ticksToReady();
    ASSERT_TRUE(hat->IsReady());

    // Just as it finished: the tick that made it ready has passed, its wait stands at its end.
    window->Refresh();
    EXPECT_FALSE(hat->IsReady());
    EXPECT_EQ(Button(11), hat);
    EXPECT_EQ(hat->GetControllers(), effects) << "the same effects, not new ones";
    const int32 again = ticksToReady();
    EXPECT_TRUE(hat->IsReady()) << "the wait starts over rather than holding its end";
    EXPECT_LE(again, first + 2) << "about as long as the first time";

    // Halfway: the wait starts from the beginning, not from where it was.
    window->Refresh();
    Tick(2);
    window->Refresh();
    // If the wait went on from where it stood, the two ticks already spent would be missing: with
    // a full wait of 6 ticks, 4 would be counted here. A count no lower than the full wait proves
    // the restart.
    EXPECT_GE(ticksToReady(), again);
}

// The pill is selected while the avatar still exists, so OnUse and OnDelete start from a real
// selection and have to notice the absent avatar themselves.
TEST_F(GuiInventoryTest, WithoutAvatarTheGridStaysEmptyAndNothingIsUsedOrDeleted)
{
    GuiInventory* window = Opened();
    window->OnItemClicked(Button(12));
    // Drops the fixture's reference first, so that the test does not keep the avatar alive after
    // the manager has removed it.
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
        // Fetched inside the lambda because each pass ends by destroying the window; a pointer
        // kept from the previous pass would be stale.
        GuiInventory* swept = GUIINVENTORY();
        swept->OpenCategory(4);
        const bool built = swept->IsBuilt();
        // A damaged layout may leave the window unbuilt or the grid empty, and front() needs an
        // element. It is called again for the second click because the double click may have
        // refilled the grid.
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
    // No pass calls OnDelete, so the hat must have come through all the damaged layouts.
    EXPECT_TRUE(Exists(11)) << "nothing the player did not choose is destroyed";
}
} // namespace

namespace
{
// Builds on the inventory fixture so that the bar's buttons open the real window with real items.
// The bar comes from its global accessor and is not owned here.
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
        // An entry without a button counts as disabled instead of being skipped, so the result
        // always lines up with the order of m_entries.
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
    // This order fixes the positions in the vectors below. It differs from the category numbers:
    // cure is third here but category 1.
    EXPECT_EQ(names, (std::vector<std::string>{"tool", "clothes", "cure", "fodder", "traintool", "treasure"}));
    EXPECT_FALSE(bar->m_entries.back().button->IsVisible()) << "treasure is made hidden";
    EXPECT_TRUE(records.Has("No active states for button treasure found"));

    bar->UpdateButtonsFor("airport");
    // Follows from the lists in the ini data: airport stands under tool, clothes, fodder and
    // traintool, but not under cure. Outdoor stands under clothes and cure, and a state in no list
    // disables all six.
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, true, true, false}));
    bar->UpdateButtonsFor("outdoor");
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true, false, false, false}));
    bar->UpdateButtonsFor("nowhere");
    EXPECT_EQ(Enabled(), std::vector<bool>(6, false));
}

// The argument is the category number, not the position in the bar: 4 is clothes and 1 is cure.
// The window closes only if it is already showing the category that was pressed.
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
