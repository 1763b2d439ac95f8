#pragma once
// Shared by the tests of what visitors do at the objects they use: a data set of goods (a cola
// that leaves a can, a souvenir, an umbrella, a scarf and a fan), the economy that sells them,
// a visitor that keeps an inventory and holds items in its right hand, and the visitors'
// controller.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/DataImpl.h"
#include "base/utils/MTRand.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Statistic.h"
#include "game/objects/Inventory.h"
#include "game/people/VisitorAIController.h"
#include "support/TestSupport.h"
#include "tests/game/airline/TestDataFolder.h"
#include "tests/game/economy/EconomyHostDouble.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace visitorusetest
{
const char* const kGoodsDataTypes = R"(maxfee = long
inventory = bool
active = bool
ware = bool
roofing = bool
warming = bool
cooling = bool
drink = bool
shopping = bool
decay = float
offerdrink = float
parentslotlist = string_vector
parentnodename = string
successorlist = string_vector
)";

// The holder's equipped items are its children that its inventory lists.
class HandObjects : public actortest::RecordingObjects
{
public:
    void GetEquippedItems(GameObjectPtr owner, STDvector<GameObjectPtr>& out) override
    {
        STDvector<uint32> ids;
        Inventory::GetEquippedItems(owner ? owner->GetId() : 0, ids, owner ? owner->GetId() : 0);
        for (const uint32 id : ids)
        {
            GameObjectPtr item;
            if (GameObjectManager::GetInstance()->GetObject(id, &item))
                out.push_back(item);
        }
    }
};

class VisitorUseTest : public peopletest::PeopleTest
{
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        ObjectsHost::Install(&m_hands);
        const std::string folder = testsupport::MakeTempFolder("visitoruse");
        airlinetest::WriteTestFile(folder, "data/datatypes.ini", kGoodsDataTypes);
        const char* const hand =
            "parentslotlist = righthand\nparentnodename = hand\nware = 1\nactive = 1\ndecay = 0\n";
        airlinetest::WriteTestFile(
            folder, "data/item/cola.ini",
            std::string("drink = 1\nofferdrink = 1\nmaxfee = 10\nsuccessorlist = can\n") + hand);
        airlinetest::WriteTestFile(folder, "data/item/can.ini", "active = 1\n");
        airlinetest::WriteTestFile(folder, "data/item/souvenir.ini",
                                   std::string("shopping = 1\nmaxfee = 10\n") + hand);
        airlinetest::WriteTestFile(folder, "data/item/umbrella.ini",
                                   "shopping = 1\nroofing = 1\nmaxfee = 10\n");
        airlinetest::WriteTestFile(folder, "data/item/scarf.ini", "shopping = 1\nwarming = 1\nmaxfee = 10\n");
        airlinetest::WriteTestFile(folder, "data/item/fan.ini", "shopping = 1\ncooling = 1\nmaxfee = 10\n");
        ASSERT_TRUE(airlinetest::StartTestData(folder));
        NeedCodes::InitializeTables();
        APPAI()->LoadItemData();
        ECOSIM()->Configure({"shop"}, {-100}, {0});
        STATISTIC()->m_fVisitorSatisfaction = 1.0f;
        AIWEATHERSYSTEM()->m_fCurrentWeather = 0.0f;
        MTRand::Instance()->Seed(7);
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AIWEATHERSYSTEM()->Destroy();
        APPAI()->ClearItemData();
        NeedCodes::Release();
        DATA()->Destroy();
        PeopleTest::TearDown();
    }

    static String NeedName(const char* prefix, int32 need)
    {
        return prefix + NeedCodes::GetName(NeedCode(need));
    }
    // An active, content visitor outdoors with money, an empty inventory and the needs listed;
    // "sat" of each need at the level.
    static GameObjectPtr AddVisitor(std::initializer_list<int32> needs, float level, int32 money = 100)
    {
        const GameObjectPtr visitor = AddInState(u"visitor", 2);
        GameObject& o = *visitor;
        o.GetVariable<bool>(GRAVITYMODE) = false;
        o.AddVariable<bool>("active", true);
        o.AddVariable<bool>("inventory", true);
        o.AddVariable<STDvector<uint32>>("inventorylist", {});
        o.AddVariable<STDvector<uint32>>("childidlist", {});
        o.AddVariable<int32>("money", money);
        STDvector<NeedCode> list;
        for (const int32 need : needs)
        {
            list.push_back(NeedCode(need));
            o.AddVariable<float>(NeedName("need", need).c_str(), 1.0f);
            o.AddVariable<float>(NeedName("sat", need).c_str(), level);
        }
        o.AddVariable<STDvector<NeedCode>>("needlist", list);
        return visitor;
    }
    // A shop selling the goods ("item\" + name) at the fee each.
    static GameObjectPtr AddShop(const STDvector<String>& goods, int32 fee = 2)
    {
        const GameObjectPtr shop = AddActor(u"shop", false);
        GameObject& o = *shop;
        const std::size_t count = goods.size();
        STDvector<String> keys;
        for (const String& good : goods)
            keys.push_back("item\\" + good);
        o.AddVariable<STDvector<String>>("provideitemlist", keys);
        o.AddVariable<STDvector<int32>>("provideitemfeelist", STDvector<int32>(count, fee));
        o.AddVariable<STDvector<bool>>("provideitemopenlist", STDvector<bool>(count, true));
        o.AddVariable<STDvector<int32>>("provideitemincomelist", STDvector<int32>(count, 0));
        o.AddVariable<STDvector<int64>>("provideitemincometotallist", STDvector<int64>(count, 0));
        o.AddVariable<String>("accounttype", "shop");
        o.AddVariable<int32>("income", 0);
        o.AddVariable<bool>("active", true);
        o.AddVariable<STDvector<uint32>>("childidlist", {});
        return shop;
    }
    // The good made and given to the owner, in its hand when it has a "righthand" slot.
    static GameObjectPtr Give(const GameObjectPtr& owner, const char16_t* name)
    {
        return Inventory::GiveItem(owner, WString(u"item\\") + name, true);
    }
    static GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    // The names of what the owner carries, in inventory order.
    static std::string Carried(const GameObjectPtr& owner)
    {
        std::string names;
        for (const uint32 id : Inventory::GetInventoryList(owner ? owner->GetId() : 0))
            if (const GameObjectPtr item = Object(id))
                names +=
                    (names.empty() ? "" : " ") + std::string(item->GetName().begin(), item->GetName().end());
        return names;
    }

    HandObjects m_hands;
    EconomyHostDouble m_economy;
    VisitorAIController m_visitors;
};
} // namespace visitorusetest
