// The inventory over INVENTORYLIST: adding with the unique rule, taking out, what is worn,
// base attachments, and items made for an owner.
#include <gtest/gtest.h>

#include "game/objects/Inventory.h"
#include "tests/game/objects/CustomizationTestSupport.h"

using customtest::Ids;
using objecttest::LogCapture;

namespace
{
class InventoryTest : public customtest::CustomizationTest
{
protected:
    static bool Recorded(const char* text)
    {
        for (const WString& record : LogCapture::Debug())
            if (LogCapture::Narrow(record).find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(InventoryTest, ItemsGoInOnceAndAUniqueItemOnlyOncePerName)
{
    GameObjectPtr trader = Make(u"trader", u"people");
    GameObjectPtr cap = Make(u"human_cap", u"hat");
    GameObjectPtr cap2 = Make(u"human_cap", u"hat");
    GameObjectPtr straw = Make(u"human_strawhat", u"hat");
    GameObjectPtr straw2 = Make(u"human_strawhat", u"hat");
    LogCapture log;
    EXPECT_TRUE(Inventory::AddItemToInventory(trader, cap, 0));
    EXPECT_FALSE(Inventory::AddItemToInventory(trader, cap, 0));
    EXPECT_FALSE(Inventory::AddItemToInventory(trader, cap2, 0));
    EXPECT_TRUE(Recorded("Unique item [hat,human_cap] can't be added more than 1 times to the inventory!"));
    EXPECT_TRUE(Inventory::AddItemToInventory(trader, straw, 1));
    EXPECT_TRUE(Inventory::AddItemToInventory(trader, straw2, 0));
    EXPECT_EQ(Inventory::GetInventoryList(trader), Ids({cap->GetId(), straw->GetId(), straw2->GetId()}));
    EXPECT_EQ(straw->GetVariable<uint32>(OWNERID), trader->GetId());
    // No owner, no item, an owner without a list.
    EXPECT_FALSE(Inventory::AddItemToInventory(GameObjectPtr(), cap2, 0));
    EXPECT_FALSE(Inventory::AddItemToInventory(trader, GameObjectPtr(), 0));
    cap2->GetTable<VAR_ULONG_VECTOR>().erase(INVENTORYLIST);
    EXPECT_FALSE(Inventory::AddItemToInventory(cap2, straw, 0));
    EXPECT_TRUE(Inventory::GetInventoryList(cap2).empty());

    Inventory::RemoveItemFromInventory(trader->GetId(), straw->GetId());
    Inventory::RemoveItemFromInventory(trader->GetId(), 99999);
    Inventory::RemoveItemFromInventory(99999, cap->GetId());
    EXPECT_EQ(Inventory::GetInventoryList(trader), Ids({cap->GetId(), straw2->GetId()}));
    EXPECT_EQ(straw->GetVariable<uint32>(OWNERID), 0u);
    // Each item that went in or out tells the item objectives; refusals and misses do not.
    using Event = std::pair<uint32, uint32>;
    EXPECT_EQ(m_users.events, (std::vector<Event>{{ObjectsHost::kItemsInInventory, cap->GetId()},
                                                  {ObjectsHost::kItemsInInventory, straw->GetId()},
                                                  {ObjectsHost::kItemsInInventory, straw2->GetId()},
                                                  {ObjectsHost::kItemsInInventory, straw->GetId()}}));
}

TEST_F(InventoryTest, EquippedItemsAreThoseHangingOnAHolderInInventoryOrder)
{
    GameObjectPtr trader = Make(u"trader", u"people");
    GameObjectPtr mule = Make(u"farmer", u"people");
    GameObjectPtr straw = Make(u"human_strawhat", u"hat");
    GameObjectPtr badge = Make(u"human_badge", u"hat");
    GameObjectPtr cap = Make(u"human_cap", u"hat");
    for (const GameObjectPtr& item : {straw, badge, cap})
        ASSERT_TRUE(Inventory::AddItemToInventory(trader, item, 0));
    m_users.events.clear();
    EXPECT_TRUE(Inventory::EquipItem(trader->GetId(), cap, trader->GetId(), true, true, true));
    EXPECT_TRUE(Inventory::EquipItem(trader->GetId(), straw, mule->GetId(), true, true, true));
    EXPECT_FALSE(Inventory::EquipItem(trader->GetId(), straw, trader->GetId(), true, true, true));
    Ids worn;
    Inventory::GetEquippedItems(trader, worn, 0);
    EXPECT_EQ(worn, Ids({straw->GetId(), cap->GetId()}));
    worn.clear();
    Inventory::GetEquippedItems(trader, worn, mule->GetId());
    EXPECT_EQ(worn, Ids({straw->GetId()}));

    EXPECT_TRUE(Inventory::UnequipItem(trader->GetId(), straw, mule->GetId(), true, false, false));
    EXPECT_FALSE(Inventory::UnequipItem(trader->GetId(), straw, mule->GetId(), true, false, false));
    worn.clear();
    Inventory::GetEquippedItems(trader, worn, 0);
    EXPECT_EQ(worn, Ids({cap->GetId()}));
    worn.clear();
    Inventory::GetEquippedItems(trader, worn, mule->GetId());
    EXPECT_TRUE(worn.empty());
    EXPECT_EQ(Inventory::GetInventoryList(trader).size(), 3u);
    // Added in order, each once: the refused second equip and unequip left nothing behind.
    EXPECT_EQ(Inventory::GetInventoryList(trader), Ids({straw->GetId(), badge->GetId(), cap->GetId()}));

    // Each change asked to report tells the item objectives; refusals and silent ones do not.
    EXPECT_TRUE(Inventory::EquipItem(trader->GetId(), badge, trader->GetId(), false, true, true));
    EXPECT_TRUE(Inventory::UnequipItem(trader->GetId(), badge, trader->GetId(), false, false, false));
    using Event = std::pair<uint32, uint32>;
    EXPECT_EQ(m_users.events, (std::vector<Event>{{ObjectsHost::kItemEquipped, cap->GetId()},
                                                  {ObjectsHost::kItemEquipped, straw->GetId()},
                                                  {ObjectsHost::kItemUnEquipped, straw->GetId()}}));
}

// Items of the name and folder in the owner's inventory, worn or not.
TEST_F(InventoryTest, ItemsOfAKindAreCountedInTheInventory)
{
    GameObjectPtr trader = Make(u"trader", u"people");
    for (const char16_t* name : {u"human_strawhat", u"human_strawhat", u"human_badge"})
        ASSERT_TRUE(Inventory::AddItemToInventory(trader, Make(name, u"hat"), 0));
    ASSERT_TRUE(Inventory::AddItemToInventory(trader, Make(u"human_bandana", u"people"), 0));
    Make(u"human_badge", u"hat");
    EXPECT_EQ(Inventory::CountInventoryItems(trader->GetId(), u"human_strawhat", u"hat"), 2u);
    EXPECT_EQ(Inventory::CountInventoryItems(trader->GetId(), u"human_badge", u"hat"), 1u);
    EXPECT_EQ(Inventory::CountInventoryItems(trader->GetId(), u"human_bandana", u"hat"), 0u);
    EXPECT_EQ(Inventory::CountInventoryItems(0, u"human_strawhat", u"hat"), 0u);
}

TEST_F(InventoryTest, BaseAttachmentsArePathsInTheOwnersList)
{
    GameObjectPtr farmer = Make(u"farmer", u"people");
    farmer->AddVariable<WStringList>("defaultbaseattachmentlist", WStringList{u"hat\\human_strawhat"});
    EXPECT_TRUE(Inventory::IsBaseAttachment(u"hat\\human_strawhat", farmer->GetId()));
    EXPECT_FALSE(Inventory::IsBaseAttachment(u"hat\\human_cap", farmer->GetId()));
    EXPECT_FALSE(Inventory::IsBaseAttachment(u"human_strawhat", farmer->GetId()));
    EXPECT_FALSE(Inventory::IsBaseAttachment(u"hat\\human_strawhat", 0));
    GameObjectPtr trader = Make(u"trader", u"people");
    EXPECT_FALSE(Inventory::IsBaseAttachment(u"hat\\human_strawhat", trader->GetId()));
}

TEST_F(InventoryTest, ItemsMadeForAnOwnerGoIntoItsInventoryOrStraightOntoIt)
{
    GameObjectPtr trader = Make(u"trader", u"people");
    GameObjectPtr farmer = Make(u"farmer", u"people");
    GameObjectPtr worn = Inventory::CreateItemForOwner(trader, u"hat\\human_cap", true);
    ASSERT_TRUE(worn);
    EXPECT_TRUE(worn->GetVariable<bool>(ACTIVE));
    EXPECT_EQ(Inventory::GetInventoryList(trader), Ids({worn->GetId()}));
    EXPECT_EQ(Children(trader), std::vector<std::string>({"human_cap"}));
    GameObjectPtr hung = Inventory::CreateItemForOwner(farmer, u"hat\\human_strawhat", false);
    ASSERT_TRUE(hung);
    EXPECT_TRUE(Inventory::GetInventoryList(farmer).empty());
    EXPECT_EQ(Children(farmer), std::vector<std::string>({"human_strawhat"}));

    // No such entry: recorded; an item the owner refuses (a unique cap twice): destroyed.
    const std::size_t before = ObjectCount();
    LogCapture log;
    for (const char16_t* path : {u"hat\\human_nothing", u"human_cap", u"", u"hat\\"})
    {
        LogCapture::Debug().clear();
        EXPECT_FALSE(Inventory::CreateItemForOwner(trader, path, true));
        EXPECT_TRUE(Recorded("AppGameObject: could not create item ("));
    }
    EXPECT_FALSE(Inventory::CreateItemForOwner(trader, u"hat\\human_cap", true));
    EXPECT_FALSE(Inventory::CreateItemForOwner(GameObjectPtr(), u"hat\\human_cap", true));
    EXPECT_EQ(ObjectCount(), before);
}
} // namespace
