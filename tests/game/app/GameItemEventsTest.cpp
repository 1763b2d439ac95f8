// The item events as the game sends them: the inventory's reported equips and unequips, the
// shop's purchase and the user manager's owned objects reach the running quests' item
// objectives, naming the item's kind and no owner.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "game/app/GameEconomyHost.h"
#include "game/app/GameObjectsHost.h"
#include "game/app/GameUsersHost.h"
#include "game/economy/EconomyHost.h"
#include "game/objectives/ItemEquipped.h"
#include "game/objectives/ItemPurchased.h"
#include "game/objectives/ItemUnEquipped.h"
#include "game/objectives/ItemsInInventory.h"
#include "game/objects/ObjectsHost.h"
#include "game/users/UsersHost.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
// The inventory objective, noting each event that asks it to count again.
struct CountingItems : ItemsInInventory
{
    // Static because the quest factory makes the objective itself and the test holds no pointer to
    // it. Every instance shares the count, so SetUp sets it back to zero.
    static inline int s_asked = 0;
    bool Check(const Objective& event) override
    {
        const bool asked = ItemsInInventory::Check(event);
        // The bool adds 1 or 0, so an event the base class turns down leaves the count as it was.
        s_asked += asked;
        return asked;
    }
};

// Runs one quest whose four objectives all want a single cap from the folder item, so only the
// kind of event decides which one is met. Their indices follow the types array in SetUp: 0
// equipped, 1 unequipped, 2 purchased, 3 in the inventory.
class GameItemEventsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string root = testsupport::MakeTempFolder("item_events");
        std::filesystem::create_directories(root + "/quest");
        std::string objectives;
        const char* types[] = {"itemequipped", "itemunequipped", "itempurchased", "itemsininventory"};
        // Writes the blocks obj0 to obj3. The loop's bound, the array and the 4 in count.ul below
        // have to change together.
        for (int i = 0; i < 4; ++i)
            objectives += "<obj" + std::to_string(i) + ">\n<type.st>" + types[i] +
                          "</type.st>\n<objectname.st>cap</objectname.st>\n<objectfolder.st>item</objectfolder.st>\n"
                          "<objectnumber.l>1</objectnumber.l>\n</obj" + std::to_string(i) + ">\n";
        testsupport::WriteFile(root + "/quest/items.qst", "<quest>\n<objectivelist>\n<count.ul>4</count.ul>\n" +
                                                              objectives + "</objectivelist>\n</quest>\n");
        // The creators are in place before CreateQuest reads the objectives. The last one makes
        // CountingItems in place of ItemsInInventory, which is how the test gets its count.
        QuestFactory::RegisterObjective(kObjItemEquipped, &QuestFactory::MakeObjective<ItemEquipped>);
        QuestFactory::RegisterObjective(kObjItemUnEquipped, &QuestFactory::MakeObjective<ItemUnEquipped>);
        QuestFactory::RegisterObjective(kObjItemPurchased, &QuestFactory::MakeObjective<ItemPurchased>);
        QuestFactory::RegisterObjective(kObjItemsInInventory, &QuestFactory::MakeObjective<CountingItems>);
        const std::u16string path = win32::FromFileSystemPath(root);
        QUESTSYSTEM()->Initialize(WString(path.begin(), path.end()));
        m_quest = QUESTSYSTEM()->CreateQuest(WString(), u"items", u"tester", false);
        CountingItems::s_asked = 0;
    }
    void TearDown() override
    {
        // The singletons go last, since the calls before still reach the quest system and the
        // object manager through them.
        QUESTSYSTEM()->Shutdown();
        QuestFactory::ClearCreators();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        SingletonRegistry::DestroyAll();
    }
    bool Fulfilled(std::size_t index) const
    {
        return QUESTSYSTEM()->GetQuest(m_quest)->m_Objectives.at(index)->m_bFullfilled;
    }
    // The id is set before the object is added, so the manager can find it by that id later.
    // EXPECT_TRUE is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value.
    static GameObjectPtr Item(const char16_t* name, const char16_t* folder)
    {
        GameObjectPtr item(GameObject::New(name, folder, false));
        item->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(item));
        return item;
    }

    uint32 m_quest = 0;
};
} // namespace

TEST_F(GameItemEventsTest, EachSenderReachesTheObjectiveOfItsKind)
{
    // Fulfilled goes straight through the quest pointer, so the test has to stop here if no quest
    // was made.
    ASSERT_TRUE(QUESTSYSTEM()->GetQuest(m_quest));
    const GameObjectPtr cap = Item(u"cap", u"item");
    // Same name as the first, so only the folder can tell the two apart.
    const GameObjectPtr other = Item(u"cap", u"hat");
    ObjectsHost* objects = GetGameObjectsHost();

    // Anyone's equip of a cap of another folder, then of the kind (no owner at all).
    objects->SendObjectiveEvent(ObjectsHost::kItemEquipped, other);
    EXPECT_FALSE(Fulfilled(0));
    objects->SendObjectiveEvent(ObjectsHost::kItemEquipped, cap);
    EXPECT_TRUE(Fulfilled(0));
    // Both objectives name the same cap; the equip must not count as an unequip.
    EXPECT_FALSE(Fulfilled(1));
    objects->SendObjectiveEvent(ObjectsHost::kItemUnEquipped, cap);
    EXPECT_TRUE(Fulfilled(1));
    // An event without an object only has to return; objective 1 is already met by then.
    objects->SendObjectiveEvent(ObjectsHost::kItemUnEquipped, GameObjectPtr());

    EXPECT_FALSE(Fulfilled(2));
    GetGameEconomyHost()->SendItemPurchased(u"cap", u"item");
    EXPECT_TRUE(Fulfilled(2));

    UsersHost* users = GetGameUsersHost();
    users->SendItemsInInventory(other->GetId());
    users->SendItemsInInventory(99999);
    // The zero also covers the equips, unequips and the purchase above: none of them made the
    // inventory objective count.
    EXPECT_EQ(CountingItems::s_asked, 0);
    users->SendItemsInInventory(cap->GetId());
    EXPECT_EQ(CountingItems::s_asked, 1);
}
