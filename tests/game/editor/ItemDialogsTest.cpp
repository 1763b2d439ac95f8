// The item dialogs on a small wardrobe: a walker that keeps an inventory, a pony of the
// walker's user, two caps and a shop whose stock holds caps and animals; the handheld item
// list on a folder of item files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/Kontor.h"
#include "game/editor/CDSItemListDialog.h"
#include "game/editor/CInventoryDialog.h"
#include "game/editor/CKontorDialog.h"
#include "game/editor/DialogRows.h"
#include "game/editor/DialogSystem.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "platform/dialogs/DialogTestApi.h"
#include "platform/win32/Win32.h"
#include "support/ItemObjects.h"
#include "support/ObjectHostDouble.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace dialogs;

namespace itemdialogtest
{
using Ids = STDvector<uint32>;

// Counts the message boxes raised since SetUp, which puts it back to 0, so a test can check that a
// box appeared without knowing its text.
int g_boxes = 0;
// Takes the place of the real message box: it counts the call and answers IDOK at once, so a test
// never waits for a user.
int CountBox(std::u16string_view, std::u16string_view, std::uint32_t)
{
    ++g_boxes;
    return win32::IDOK;
}

// Reads the rows from top to bottom as narrow strings, so a test can compare order and content in
// one step. Pass combo as true for a combo box such as the Kontor filter; the default is for list
// boxes.
std::vector<std::string> Rows(HDLG dialog, int id, bool combo = false)
{
    std::vector<std::string> rows;
    for (int row = 0; row < dialogrows::Count(dialog, id, combo); ++row)
        rows.push_back(std::string(ToNarrow(dialogrows::Text(dialog, id, row, combo))));
    return rows;
}

// Gives the text of one control as a narrow string, for captions, edit fields and totals.
std::string Text(HDLG dialog, int id)
{
    return std::string(ToNarrow(GetDlgItemText(dialog, id)));
}

// Sets up the same scene for each test: a walker of user 7 who wears the red cap and carries the
// blue one, and a pony of the same user. Data files come first, then the application and the
// dialog layer, then the objects. TearDown closes the dialogs before it takes away what they use.
class ItemDialogs : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // Starts from an empty object manager, so objects left by an earlier test can't turn up in
        // a list or a lookup.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Gives the value type of each key the object files below use. A test that brings in a new
        // key, as KontorFilterTable does with buildoption, has to write this file again.
        WriteData("datatypes.ini", "parentslotlist = string_vector\nparentnodename = string\nsourcenodename = string\n"
                                   "slotlist = string_vector\nattachmentcastreference = string_vector\n"
                                   "inventory = bool\nuserid = ulong\nanimal = bool\npickable = bool\n"
                                   "kontor = string_vector\nprice = long\nactorowner = bool\n");
        WriteData("person/walker.ini", "inventory = 1\nuserid = 7\nactorowner = 1\nattachmentcastreference = human\n"
                                       "slotlist = head\n");
        WriteData("hat/redcap.ini", "parentnodename = head\nparentslotlist = head\npickable = 1\nprice = 3\n");
        WriteData("hat/bluecap.ini", "parentnodename = head\nparentslotlist = head\nprice = 4\n");
        WriteData("animal/pony.ini", "animal = 1\nuserid = 7\nattachmentcastreference = human\nslotlist = head\n");
        // The shop's stock covers two categories, hat and animal. With the files above that makes
        // two hats and one animal, the numbers the Kontor test expects.
        WriteData("special/shop.ini", "kontor = hat, animal\n");
        WriteData("special/defaultkontor.ini", "kontor = hat\n");
        // Comes after all the files are written. A test that changes the data later has to call it
        // again before it relies on the new content.
        StartData();
        ObjectHostDouble::Shared().newObject = &itemobjects::AddItemLinks;
        // Kept so that TearDown can put the earlier application back; m_application is a member
        // and goes away with the fixture.
        m_previous = GetBaseApplication();
        SetBaseApplication(&m_application);
        ResetLayer();
        // With the fake clock, time moves only through Advance, so the dialogs' ticks come at
        // known points and not by the speed of the machine.
        UseFakeClock(true);
        DIALOGSYSTEM()->InitCommonControls();
        win32::SetMessageBoxHandler(&CountBox);
        g_boxes = 0;
        // The walker has to exist before the caps, because Held puts each cap into the walker's
        // inventory.
        m_walker = itemobjects::MakeItemObject(u"walker", u"person");
        // This shown name differs from the object's own name: captions such as "Inventory
        // (Walker):" use it, while the rows list names like "redcap".
        m_walker->AddVariable<WString>("objectname", WString(u"Walker"));
        m_pony = itemobjects::MakeItemObject(u"pony", u"animal");
        m_red = Held(u"redcap");
        m_blue = Held(u"bluecap");
        // The third argument is the holder; 0 means the walker wears the cap himself. From here on
        // redcap counts as equipped and bluecap as only carried.
        ASSERT_TRUE(Inventory::EquipItem(m_walker->GetId(), m_red->GetId(), 0, true, false, true));
        // Nothing is selected when a dialog opens; the first inventory test relies on this for its
        // two empty lists.
        FOCUSSYSTEM()->SetFocusId(0);
    }
    void TearDown() override
    {
        // Goes through every dialog index, because a test may leave its dialog open, close it
        // itself or stop early at a failed assertion.
        for (int32 index = 0; index < DialogSystem::kDialogCount; ++index)
            DIALOGSYSTEM()->CloseDialog(index);
        ResetLayer();
        win32::SetMessageBoxHandler(nullptr);
        FOCUSSYSTEM()->SetFocusId(0);
        // Most tests never touch the Kontor, so the singleton is destroyed only where one was
        // made. Otherwise its shop and stock would carry over into the next test.
        if (Kontor::Exists())
            KONTOR()->Destroy();
        ObjectHostDouble::Shared().newObject = nullptr;
        SetBaseApplication(m_previous);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }
    // Makes a hat and puts it into the walker's inventory without equipping it. A failed add is
    // reported, but the item is still returned, so the test runs on.
    GameObjectPtr Held(const WString& name)
    {
        GameObjectPtr item = itemobjects::MakeItemObject(name, u"hat");
        EXPECT_TRUE(Inventory::AddItemToInventory(m_walker->GetId(), item->GetId(), false));
        return item;
    }
    // Switches the dialog on, moves the clock by 30 and returns its window handle, or 0 if the
    // slot is empty. It toggles, so call it only while that dialog is closed.
    static HDLG Open(int32 index)
    {
        DIALOGSYSTEM()->ToggleDialog(index);
        Advance(30);
        return DIALOGSYSTEM()->m_apDialogs[index] ? DIALOGSYSTEM()->m_apDialogs[index]->m_hWnd : 0;
    }
    // Sets the focus id, with 0 for a null pointer. An open dialog takes note at its next tick or
    // when a pick button is clicked, which is why Advance or a click follows.
    void Select(const GameObjectPtr& object) { FOCUSSYSTEM()->SetFocusId(object ? object->GetId() : 0); }

    itemobjects::QuietApplication m_application;
    BaseApplication* m_previous = nullptr;
    GameObjectPtr m_walker, m_pony, m_red, m_blue;
};

TEST_F(ItemDialogs, InventoryFollowsTheSelectionAndTheLock)
{
    const HDLG dialog = Open(DialogSystem::kInventory);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(Rows(dialog, CInventoryDialog::kEquippedList).empty());
    EXPECT_TRUE(Rows(dialog, CInventoryDialog::kItemList).empty());

    Select(m_walker);
    Advance(125);
    EXPECT_EQ(Rows(dialog, CInventoryDialog::kEquippedList), std::vector<std::string>{"redcap"});
    EXPECT_EQ(Rows(dialog, CInventoryDialog::kItemList), std::vector<std::string>{"bluecap"});

    // Without the lock nothing selected empties both lists; with it the walker stays.
    Select(nullptr);
    // Longer than the dialog's refresh interval, so at least one tick passes before the lists are
    // read.
    Advance(125);
    EXPECT_TRUE(Rows(dialog, CInventoryDialog::kEquippedList).empty());
    Select(m_walker);
    Advance(125);
    // The lock is set while the walker is shown, so it is the walker that stays when the selection
    // is cleared next.
    UserClick(dialog, CInventoryDialog::kLock);
    Select(nullptr);
    Advance(125);
    EXPECT_EQ(Rows(dialog, CInventoryDialog::kItemList), std::vector<std::string>{"bluecap"});

    // A change made elsewhere shows within a tick; an item gone reads as an error.
    ASSERT_TRUE(Inventory::UnequipItem(m_walker->GetId(), m_red->GetId(), 0, false, 0, false));
    Advance(125);
    EXPECT_EQ(Rows(dialog, CInventoryDialog::kItemList), (std::vector<std::string>{"bluecap", "redcap"}));
    // No object has this id. Its row falls between "bluecap" and "redcap" although it was added
    // last, so the rows are sorted by text without regard to case.
    m_walker->GetVariable<Ids>(INVENTORYLIST).push_back(99999);
    Advance(125);
    EXPECT_EQ(Rows(dialog, CInventoryDialog::kItemList),
              (std::vector<std::string>{"bluecap", "Error getting Object.", "redcap"}));
}

TEST_F(ItemDialogs, InventoryEquipsAndUnequipsAtOnce)
{
    const HDLG dialog = Open(DialogSystem::kInventory);
    Select(m_walker);
    Advance(125);
    UserSelect(dialog, CInventoryDialog::kEquippedList, 0);
    UserClick(dialog, CInventoryDialog::kUnequip);
    // No Advance between the click and the checks: the buttons must change the inventory and
    // refill the lists within the click itself.
    EXPECT_FALSE(Inventory::IsItemEquipped(m_walker->GetId(), m_red->GetId(), 0));
    EXPECT_TRUE(Rows(dialog, CInventoryDialog::kEquippedList).empty());
    // After the unequip the item list reads bluecap, redcap, so row 0 is the blue cap. A double
    // click does the same as choosing the row and pressing the equip button.
    UserDoubleClick(dialog, CInventoryDialog::kItemList, 0); // bluecap
    EXPECT_TRUE(Inventory::IsItemEquipped(m_walker->GetId(), m_blue->GetId(), 0));
    EXPECT_EQ(Rows(dialog, CInventoryDialog::kEquippedList), std::vector<std::string>{"bluecap"});
    // Nothing chosen: the buttons do nothing.
    EXPECT_TRUE(UserClick(dialog, CInventoryDialog::kEquip));
    EXPECT_EQ(Rows(dialog, CInventoryDialog::kItemList), std::vector<std::string>{"redcap"});
    UserClick(dialog, IDOK);
    EXPECT_FALSE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kInventory));
}

TEST_F(ItemDialogs, InventoryOfAnAnimalIsTheAvatarsAndEquipsOnTheAnimal)
{
    // The pony's data has no inventory key, so its items come from the avatar. The flag makes the
    // walker that avatar, and FindOwner then returns two ids: the walker as owner, the pony as
    // holder.
    m_walker->AddVariable<bool>("avatar", true);
    const CInventoryDialog::OwnerAndHolder who = CInventoryDialog::FindOwner(m_pony->GetId());
    EXPECT_EQ(who.owner, m_walker->GetId());
    EXPECT_EQ(who.holder, m_pony->GetId());
    // For someone who keeps his own inventory the holder is 0, the same value SetUp passes when it
    // equips the red cap.
    EXPECT_EQ(CInventoryDialog::FindOwner(m_walker->GetId()).holder, 0u);

    const HDLG dialog = Open(DialogSystem::kInventory);
    Select(m_pony);
    Advance(125);
    // Nothing hangs on the pony yet: both caps are listed as not equipped.
    EXPECT_EQ(Rows(dialog, CInventoryDialog::kItemList), (std::vector<std::string>{"bluecap", "redcap"}));
    UserDoubleClick(dialog, CInventoryDialog::kItemList, 0);
    // The cap stays in the walker's inventory but is equipped on the pony. Equipped state belongs
    // to an owner, an item and a holder together, which is why redcap, worn by the walker, was
    // listed as free for the pony.
    EXPECT_TRUE(Inventory::IsItemEquipped(m_walker->GetId(), m_blue->GetId(), m_pony->GetId()));
    EXPECT_EQ(Rows(dialog, CInventoryDialog::kEquippedList), std::vector<std::string>{"bluecap"});
}

TEST_F(ItemDialogs, KontorCaptionsTellWhatIsMissing)
{
    const HDLG dialog = Open(DialogSystem::kKontor);
    ASSERT_NE(dialog, 0u);
    ASSERT_EQ(Rows(dialog, CKontorDialog::kFilterBox, true).size(), 6u);
    EXPECT_EQ(Rows(dialog, CKontorDialog::kFilterBox, true).front(), "all");
    EXPECT_EQ(dialogrows::Selected(dialog, CKontorDialog::kFilterBox, true), 0);
    Advance(125);
    EXPECT_EQ(Text(dialog, CKontorDialog::kSelection), "Selection: no Kontor and Buyer selected.");
    Select(m_walker);
    UserClick(dialog, CKontorDialog::kPickBuyer);
    EXPECT_EQ(Text(dialog, CKontorDialog::kSelection), "Selection: no Kontor selected.");
    EXPECT_TRUE(Rows(dialog, CKontorDialog::kCategoryList).empty());

    auto* kontor = static_cast<CKontorDialog*>(DIALOGSYSTEM()->m_apDialogs[DialogSystem::kKontor]);
    // The fields are set directly to reach the case of a Kontor without a buyer. No shop is made
    // in this test; the caption only needs the Kontor id to be other than 0.
    kontor->m_nBuyerId = 0;
    kontor->m_nKontorId = 5;
    Advance(125);
    EXPECT_EQ(Text(dialog, CKontorDialog::kSelection), "Selection: no Buyer selected.");
}

TEST_F(ItemDialogs, KontorListsBuysAndFilters)
{
    const GameObjectPtr shop = itemobjects::MakeItemObject(u"shop", u"special");
    const HDLG dialog = Open(DialogSystem::kKontor);
    // Each pick button takes whatever is selected at that moment, so the selection has to change
    // between the two clicks.
    Select(shop);
    UserClick(dialog, CKontorDialog::kPickKontor);
    Select(m_walker);
    UserClick(dialog, CKontorDialog::kPickBuyer);
    EXPECT_EQ(Text(dialog, CKontorDialog::kSelection), "Selection:");
    EXPECT_EQ(KONTOR()->GetShopObject(), shop->GetId());
    EXPECT_EQ(std::string(ToNarrow(GetWindowText(dialog))), "Kontor Dialog (shop [ID:" + std::to_string(shop->GetId()) + "])");
    EXPECT_EQ(Rows(dialog, CKontorDialog::kCategoryList), (std::vector<std::string>{"animal(1)", "hat(2)"}));
    // No category chosen: the first row's items, an empty buyer list.
    EXPECT_EQ(dialogrows::Selected(dialog, CKontorDialog::kCategoryList), -1);
    EXPECT_EQ(Rows(dialog, CKontorDialog::kItemList), std::vector<std::string>{"pony"});
    EXPECT_TRUE(Rows(dialog, CKontorDialog::kBuyerList).empty());
    // The total covers all categories and not just the listed one: 1 animal and 2 hats make 3.
    EXPECT_EQ(Text(dialog, CKontorDialog::kTotal), "3");

    // "animal" lists the buyer's actors and disables "(Un)Equip".
    m_walker->GetVariable<Ids>(USERACTORLIST) = Ids{m_pony->GetId(), 88888};
    UserSelect(dialog, CKontorDialog::kCategoryList, 0);
    EXPECT_EQ(Text(dialog, CKontorDialog::kBuyerGroup), "Useranimals: (Walker):");
    EXPECT_EQ(Rows(dialog, CKontorDialog::kBuyerList), (std::vector<std::string>{"Error getting Item.", "pony"}));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CKontorDialog::kEquip)));
    // The row of an actor that is gone carries -1 in place of an id, and this is how the sell
    // click below can tell it has nothing to sell.
    EXPECT_EQ(dialogrows::Data(dialog, CKontorDialog::kBuyerList, 0), -1);
    UserSelect(dialog, CKontorDialog::kBuyerList, 0);
    EXPECT_TRUE(UserClick(dialog, CKontorDialog::kSell)); // the gone one: nothing

    // "hat": the inventory with its prefixes; a double click buys.
    UserSelect(dialog, CKontorDialog::kCategoryList, 1);
    EXPECT_EQ(Text(dialog, CKontorDialog::kBuyerGroup), "Inventory (Walker):");
    EXPECT_EQ(Rows(dialog, CKontorDialog::kBuyerList), (std::vector<std::string>{"Eq: redcap", "Uneq: bluecap"}));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, CKontorDialog::kEquip)));
    // Read before the purchase, so the checks hold for any starting number: one item more in the
    // inventory and one row more in the buyer's list.
    const std::size_t before = Inventory::GetInventoryList(m_walker->GetId()).size();
    UserDoubleClick(dialog, CKontorDialog::kItemList, 0);
    EXPECT_EQ(Inventory::GetInventoryList(m_walker->GetId()).size(), before + 1);
    EXPECT_EQ(Rows(dialog, CKontorDialog::kBuyerList).size(), before + 1);

    // The filter rebuilds the stock at once: "pickalbe" keeps only the red cap.
    int row = -1;
    // Looks the row up by its text, spelled just as the dialog spells it, so the test doesn't
    // depend on the order of the filters. If the text is missing, row stays -1 and the assertion
    // stops the test.
    for (int k = 0; k < dialogrows::Count(dialog, CKontorDialog::kFilterBox, true); ++k)
        if (dialogrows::Text(dialog, CKontorDialog::kFilterBox, k, true) == u"pickalbe")
            row = k;
    ASSERT_GE(row, 0);
    UserSelect(dialog, CKontorDialog::kFilterBox, row);
    // Only redcap has pickable set. A category with nothing left stays in the list with a count of
    // 0, so "hat" is still row 1.
    EXPECT_EQ(Rows(dialog, CKontorDialog::kCategoryList), (std::vector<std::string>{"animal(0)", "hat(1)"}));
    EXPECT_EQ(dialogrows::Selected(dialog, CKontorDialog::kCategoryList), -1);

    // Buying with the singleton on another shop switches back first, without the filter.
    UserSelect(dialog, CKontorDialog::kCategoryList, 1);
    UserSelect(dialog, CKontorDialog::kItemList, 0);
    KONTOR()->SetShopObject(0);
    UserClick(dialog, CKontorDialog::kBuy);
    EXPECT_EQ(KONTOR()->GetShopObject(), shop->GetId());
    // Two hats again: switching back rebuilt the stock from the data alone, so the blue cap
    // returned although the filter box still shows its choice.
    EXPECT_EQ(KONTOR()->GetItemCount(u"hat"), 2);
    // "Reload" brings the filter back.
    UserClick(dialog, CKontorDialog::kReload);
    EXPECT_EQ(KONTOR()->GetItemCount(u"hat"), 1);
}

// Checks each filter row against three items that differ in their keys: redcap has a parent node
// and is pickable, hook has only a source node, tent has only the build option.
TEST_F(ItemDialogs, KontorFilterTable)
{
    WriteData("hat/hook.ini", "sourcenodename = head\n");
    WriteData("hat/tent.ini", "buildoption = 1\n");
    WriteData("datatypes.ini", "parentnodename = string\nsourcenodename = string\npickable = bool\nbuildoption = bool\n");
    StartData();
    struct Case
    {
        const char16_t* item;
        // Indexed by filter row. Row 0 keeps everything, row 2 only the tent, row 3 redcap and
        // hook, row 4 only the hook, and rows 1 and 5 only redcap.
        bool kept[6];
    };
    const Case cases[] = {
        {u"redcap", {true, true, false, true, false, true}},
        {u"hook", {true, false, false, true, true, false}},
        {u"tent", {true, false, true, false, false, false}},
    };
    for (const Case& c : cases)
        for (int filter = 0; filter < 6; ++filter)
        {
            Config item(c.item, u"hat");
            EXPECT_EQ(CKontorDialog::FilterKeeps(filter, item), c.kept[filter]) << ToNarrow(c.item) << " " << filter;
        }
    // Without the dialog nothing is dropped.
    Config hook(u"hook", u"hat");
    EXPECT_FALSE(CKontorDialog::ExcludeItem(hook));
}

// Adds a folder of item files to the scene and opens the item list on it. The files differ in
// case, depth and keys so that each test finds its special case among the same six names.
class DSItemList : public ItemDialogs
{
protected:
    void SetUp() override
    {
        ItemDialogs::SetUp();
        m_base = m_folder + "/DSItems";
        // Gives the room slots their numbers by position: none is 0, corner 1, window 2. It is an
        // .ini file in the folder as well, so it turns up in the list as an item of its own.
        testsupport::WriteFile(m_base + "/roomsetupnames.ini", "roomsetupnames = none, corner, window\n");
        testsupport::WriteFile(m_base + "/Rooms/Sofa.ini", "roomsetup = 1\nroomslotname = corner\nprice = 40\n");
        testsupport::WriteFile(m_base + "/Rooms/lamp.ini", "roomsetup = 1\nroomslotname = none\ndefaultroomobject = 1\n");
        testsupport::WriteFile(m_base + "/brush.ini", "caretool = 1\nprice = 5\n");
        // Fits two shop categories on purpose, to show which one wins when the list is saved.
        testsupport::WriteFile(m_base + "/apple.ini", "fodder = 1\nclothes = 1\nprice = 2\n");
        testsupport::WriteFile(m_base + "/stone.ini", "price = 1\n");
        m_dialog = Open(DialogSystem::kDSItemList);
        ASSERT_NE(m_dialog, 0u);
        // Typing the path is what makes the dialog read the folder, so the files have to be there
        // already.
        UserType(m_dialog, CDSItemListDialog::kBaseEdit, ToWide(m_base));
    }
    CDSItemListDialog* Dialog() const
    {
        return static_cast<CDSItemListDialog*>(DIALOGSYSTEM()->m_apDialogs[DialogSystem::kDSItemList]);
    }
    void Press(int id, int times = 1)
    {
        for (int k = 0; k < times; ++k)
            UserClick(m_dialog, id);
    }
    // Saves through the dialog and reads the file back as key and value pairs. Lines without "="
    // are skipped, and a file that can't be opened gives an empty map, so the comparisons in the
    // test fail.
    std::map<std::string, std::string> SaveAndRead(const std::string& name)
    {
        const std::string path = m_folder + "/" + name;
        // The answer is queued before the click, because the dialog asks for the file name while
        // the click is still being handled.
        QueueChooserAnswer(ToWide(path));
        Press(CDSItemListDialog::kSave);
        std::ifstream in(path);
        std::map<std::string, std::string> keys;
        std::string line;
        while (std::getline(in, line))
        {
            // Drops the carriage return that getline leaves when lines end in CR LF; it would
            // otherwise stick to the value and spoil the comparison.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            std::string key = line.substr(0, eq), value = line.substr(eq + 1);
            // Spaces are cut only around the "=", so "price = 5" gives the key "price" and the
            // value "5".
            while (!key.empty() && key.back() == ' ')
                key.pop_back();
            while (!value.empty() && value.front() == ' ')
                value.erase(0, 1);
            keys[key] = value;
        }
        return keys;
    }
    std::string m_base;
    HDLG m_dialog = 0;
};

TEST_F(DSItemList, NamesAreRelativeLowerCaseWithSlashes)
{
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kRemaining),
              (std::vector<std::string>{"apple", "brush", "rooms/lamp", "rooms/sofa", "roomsetupnames", "stone"}));
    EXPECT_EQ(Dialog()->m_roomSetupNames, (STDvector<String>{"none", "corner", "window"}));
    // Slot 1 for the second name; the first is never matched.
    EXPECT_EQ(Dialog()->FindRoomSlot("corner"), 1u);
    // 0 is the answer for the first name and for an unknown one alike. "Corner" gets it too, since
    // the comparison respects case.
    EXPECT_EQ(Dialog()->FindRoomSlot("none"), 0u);
    EXPECT_EQ(Dialog()->FindRoomSlot("Corner"), 0u);
}

TEST_F(DSItemList, CountsStepBetweenLockedAndNinetyNine)
{
    UserSelect(m_dialog, CDSItemListDialog::kRemaining, 0);
    Press(CDSItemListDialog::kMoveIn);
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kInList), std::vector<std::string>{"apple"});
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kStatus), std::vector<std::string>{"locked"});
    EXPECT_EQ(dialogrows::Selected(m_dialog, CDSItemListDialog::kRemaining), 0); // the next name
    UserSelect(m_dialog, CDSItemListDialog::kInList, 0);
    // Locked is the count 0, so two steps up give "x 2". The three steps down that follow would
    // end at -1 but stop at 0, and 120 steps up stop at 99.
    Press(CDSItemListDialog::kPlus, 2);
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kStatus), std::vector<std::string>{"x 2"});
    Press(CDSItemListDialog::kMinus, 3);
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kStatus), std::vector<std::string>{"locked"});
    Press(CDSItemListDialog::kPlus, 120);
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kStatus), std::vector<std::string>{"x 99"});
    Press(CDSItemListDialog::kLock);
    EXPECT_EQ(dialogrows::Data(m_dialog, CDSItemListDialog::kStatus, 0), 0);
    // Back out: the status row goes with it.
    Press(CDSItemListDialog::kMoveOut);
    EXPECT_TRUE(Rows(m_dialog, CDSItemListDialog::kStatus).empty());
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kRemaining).size(), 6u);
}

TEST_F(DSItemList, SaveWritesTheDetailsAndLoadKeepsOrderCountsAndLocks)
{
    Press(CDSItemListDialog::kAddAll);
    ASSERT_EQ(Rows(m_dialog, CDSItemListDialog::kInList).size(), 6u);
    UserSelect(m_dialog, CDSItemListDialog::kInList, 3); // rooms/sofa
    Press(CDSItemListDialog::kPlus, 2);
    UserSelect(m_dialog, CDSItemListDialog::kInList, 1); // brush
    Press(CDSItemListDialog::kPlus);
    std::map<std::string, std::string> keys = SaveAndRead("list.ini");
    EXPECT_EQ(keys["itemlist"], "apple,brush,rooms/lamp,rooms/sofa,roomsetupnames,stone");
    // One count for each name, in list order: brush was raised once and rooms/sofa twice, and 0
    // stands for locked.
    EXPECT_EQ(keys["iteminfo"], "0,1,0,2,0,0");
    // apple: clothes before fodder; roomsetupnames: none of the keys; the rooms are "5".
    EXPECT_EQ(keys["shopcategory"], "1,0,5,5,7,7");
    // An item without a price is written as 0, here rooms/lamp and roomsetupnames, so that each
    // price keeps the position of its name.
    EXPECT_EQ(keys["itemprice"], "2,5,0,40,0,1");
    EXPECT_EQ(keys["roomsetuplist"], "rooms/lamp,rooms/sofa");
    // The room lists run parallel to roomsetuplist, not to itemlist. The lamp is a default room
    // object and gets 0, the sofa isn't and gets 1; in roomslot, "none" gives 0 and "corner" gives
    // 1.
    EXPECT_EQ(keys["roomflag"], "0,1");
    EXPECT_EQ(keys["roomslot"], "0,1");
    EXPECT_EQ(Text(m_dialog, CDSItemListDialog::kCurrentFile), m_folder + "/list.ini");

    // Empties the list first, so the rows checked after loading can only come from the file.
    Press(CDSItemListDialog::kDeleteAll);
    EXPECT_TRUE(Rows(m_dialog, CDSItemListDialog::kInList).empty());
    QueueChooserAnswer(ToWide(m_folder + "/list.ini"));
    Press(CDSItemListDialog::kLoad);
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kInList),
              (std::vector<std::string>{"apple", "brush", "rooms/lamp", "rooms/sofa", "roomsetupnames", "stone"}));
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kStatus),
              (std::vector<std::string>{"locked", "x 1", "locked", "x 2", "locked", "locked"}));
    // Saving the loaded list must give the same keys and values, so nothing is lost on the way
    // through the file.
    EXPECT_EQ(SaveAndRead("again.ini"), keys);
}

TEST_F(DSItemList, LoadingShortWordyAndUnknownEntries)
{
    // Counts belong to names by position, even when a name is dropped: ghost uses up the 4, brush
    // meets "many" and apple has no count left. If the counts moved up instead, brush would show
    // "x 4".
    testsupport::WriteFile(m_folder + "/short.ini", "itemlist = stone, ghost, brush, apple\niteminfo = 3, 4, many\n");
    QueueChooserAnswer(ToWide(m_folder + "/short.ini"));
    Press(CDSItemListDialog::kLoad);
    // The unknown name is ignored; a count that is no number and a missing one stay locked.
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kInList), (std::vector<std::string>{"stone", "brush", "apple"}));
    EXPECT_EQ(Rows(m_dialog, CDSItemListDialog::kStatus), (std::vector<std::string>{"x 3", "locked", "locked"}));
}

TEST_F(DSItemList, AnUnreadableItemFileStillWritesBothEntries)
{
    Press(CDSItemListDialog::kAddAll);
    // Removed only after the list has been filled, so the name is still there when saving looks
    // for its details.
    std::filesystem::remove(m_base + "/stone.ini");
    std::map<std::string, std::string> keys = SaveAndRead("gone.ini");
    // The last entry turns from 7 to 0 and its price from 1 to 0. Both lists still have six
    // entries, so they keep step with itemlist.
    EXPECT_EQ(keys["shopcategory"], "1,0,5,5,7,0");
    EXPECT_EQ(keys["itemprice"], "2,5,0,40,0,0");
}

TEST_F(DSItemList, ChoosingAFileSetsTheLowerCaseFolderAndACancelChangesNothing)
{
    testsupport::WriteFile(m_base + "/Lists/Saved.ini", "itemlist = brush\niteminfo = 5\n");
    QueueChooserAnswer(ToWide(m_base + "/Lists/Saved.ini"));
    Press(CDSItemListDialog::kChooseBase);
    std::string lower = m_base + "/lists";
    // The whole path is lowered, not just the last folder, since the dialog does the same. The
    // unsigned char parameter matters because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(std::string(ToNarrow(Dialog()->m_baseDirectory)), lower);
    // That folder has no roomsetupnames.ini: the box, and the lists stay.
    EXPECT_EQ(g_boxes, 1);

    const WString base = Dialog()->m_baseDirectory;
    // An empty answer stands for a cancelled file chooser.
    QueueChooserAnswer(u"");
    Press(CDSItemListDialog::kChooseBase);
    EXPECT_EQ(Dialog()->m_baseDirectory, base);
    EXPECT_EQ(Text(m_dialog, CDSItemListDialog::kBaseEdit), std::string(ToNarrow(base)));
}

TEST_F(DSItemList, TheStatusListScrollsWithTheList)
{
    // All six rows are needed so that the list is long enough to have row 3 at the top.
    Press(CDSItemListDialog::kAddAll);
    EXPECT_TRUE(UserScroll(m_dialog, CDSItemListDialog::kInList, 3));
    EXPECT_EQ(SendDlgItemMessage(m_dialog, CDSItemListDialog::kInList, LB_GETTOPINDEX, 0, 0), 3);
    // Names and counts are two separate list boxes matched by row, so a status list that stayed at
    // 0 would show the counts beside the wrong names.
    EXPECT_EQ(SendDlgItemMessage(m_dialog, CDSItemListDialog::kStatus, LB_GETTOPINDEX, 0, 0), 3);
    Press(CDSItemListDialog::kClose);
    EXPECT_FALSE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kDSItemList));
}
} // namespace itemdialogtest
