// The item objectives: items held or actors owned, counted at each evaluation; items
// equipped, taken off or bought, latched by their events or at the start; a shop's fee.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/objectives/ExecuteCommands.h"
#include "game/objectives/ItemEquipped.h"
#include "game/objectives/ItemFee.h"
#include "game/objectives/ItemPurchased.h"
#include "game/objectives/ItemUnEquipped.h"
#include "game/objectives/ItemsInInventory.h"
#include "game/objects/Inventory.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/airline/TestDataFolder.h"
#include "tests/game/objectives/ObjectiveTestSupport.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// Tests the item objectives against a small world of an avatar, items and shops, mostly through
// tables of rows. Objectives made from tags find the avatar through m_objectives.avatarId, where 0
// means there is none. Held items, actors and fees are worked out when IsFulfilled is called, so
// those tests arrange the world first and then evaluate. Equipping, unequipping and buying instead
// set m_bFullfilled when Check receives a matching event, and the first two can also be set at the
// start from what the avatar wears. The tags in kCap name the kind of item most tests ask for.
const std::string kCap = "<objectname.st>cap</objectname.st>\n<objectfolder.st>item</objectfolder.st>\n";

class ItemObjectivesTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        Register<ItemsInInventory>(kObjItemsInInventory);
        Register<ItemEquipped>(kObjItemEquipped);
        Register<ItemUnEquipped>(kObjItemUnEquipped);
        Register<ItemPurchased>(kObjItemPurchased);
        Register<ItemFee>(kObjItemFee);
    }

    // The current user's avatar, with an empty inventory.
    GameObjectPtr Avatar()
    {
        GameObject* made = GameObject::New(u"pilot", u"people", false);
        // Both lists start empty, so whatever an objective later finds on this avatar was put
        // there by Item.
        made->AddVariable<STDvector<uint32>>("inventorylist", {});
        made->AddVariable<STDvector<uint32>>("childidlist", {});
        const GameObjectPtr avatar = AddObject(made);
        // Each call adds another avatar and makes it the current one; earlier avatars are not
        // removed here.
        m_objectives.avatarId = avatar->GetId();
        return avatar;
    }
    // An item in the owner's inventory; worn (hung on the owner's head) when asked.
    static GameObjectPtr Item(const GameObjectPtr& owner, const char16_t* name, const char16_t* folder,
                              bool worn = false)
    {
        GameObject* made = GameObject::New(name, folder, false);
        made->AddVariable<uint32>("parentid", 0u);
        made->AddVariable<String>("parentnodename", String("head"));
        const GameObjectPtr item = AddObject(made);
        // EXPECT is used rather than ASSERT because a fatal assertion can only stand in a function
        // returning void.
        EXPECT_TRUE(Inventory::AddItemToInventory(owner->GetId(), item->GetId(), false));
        if (worn)
        {
            // A worn item is attached in addition to being in the inventory, so it still counts as
            // held.
            EXPECT_TRUE(ObjectSubordinator::GetInstance()->Attach(owner->GetId(), item->GetId()));
        }
        return item;
    }
    static std::string Number(int32 number)
    {
        return kCap + "<objectnumber.l>" + std::to_string(number) + "</objectnumber.l>\n<text.st>two</text.st>\n";
    }
    // A null fees pointer leaves the fee list variable out altogether, which is a different case
    // from a list that is too short. Items are written as folder, backslash, name, and a fee
    // belongs to the item at the same index.
    static GameObjectPtr Shop(const char16_t* marker, STDvector<String> items, const STDvector<int32>* fees)
    {
        GameObject* made = GameObject::New(u"kiosk", u"building", false);
        made->AddVariable<WString>("objectmarker", WString(marker));
        made->AddVariable<STDvector<String>>("provideitemlist", items);
        if (fees)
            made->AddVariable<STDvector<int32>>("provideitemfeelist", *fees);
        return AddObject(made);
    }
    // The name tag is the item, while the marker and folder tags describe the shop. The item is
    // given as "cap" alone although the shops list it as "item\cap".
    static std::string Fee(uint32 value)
    {
        return "<value.ul>" + std::to_string(value) +
               "</value.ul>\n<name.st>cap</name.st>\n<objectmarker.st>market</objectmarker.st>\n"
               "<objectfolder.st>building</objectfolder.st>\n<text.st>two</text.st>\n";
    }
};

// Looks for the text anywhere within a console record, so callers need to give only a part of the
// message.
bool Recorded(const char* text)
{
    for (const WString& record : objecttest::LogCapture::Console())
        if (objecttest::LogCapture::Narrow(record).find(text) != std::string::npos)
            return true;
    return false;
}

// An event is an object of the objective's own class with just its names filled in. The caller
// owns it; when it is dereferenced within a call, it lives until that full expression ends.
template <class T> std::unique_ptr<T> ItemEvent(const char16_t* name, const char16_t* folder)
{
    auto event = std::make_unique<T>();
    event->m_sObjectName = name;
    event->m_sObjectFolder = folder;
    return event;
}
} // namespace

// The caps of the kind in the avatar's inventory, compared unsigned: 0 is always enough, a
// negative number never; the count follows the inventory, so the objective falls back.
TEST_F(ItemObjectivesTest, ItemsHeldAreCountedAtEveryEvaluation)
{
    const GameObjectPtr avatar = Avatar();
    // Two of these four items match: the loose cap and the worn one. The third differs only in
    // folder and the fourth only in name.
    const GameObjectPtr first = Item(avatar, u"cap", u"item");
    Item(avatar, u"cap", u"item", true);
    Item(avatar, u"cap", u"hat");
    Item(avatar, u"straw", u"item");
    // With two caps held, 2 passes and 3 does not; -1 turns into 4294967295 in the unsigned
    // comparison and so fails. Without an avatar 0 still passes and 1 fails. The text uses the
    // singular for 1 only, so 0 and -1 both read "caps".
    const struct
    {
        int32 number;
        bool avatar;
        bool fulfilled;
        const char* text;
    } rows[] = {{0, true, true, "0 and caps"},   {2, true, true, "2 and caps"},    {3, true, false, "3 and caps"},
                {-1, true, false, "-1 and caps"}, {1, true, true, "1 and cap"},     {0, false, true, "0 and caps"},
                {1, false, false, "1 and cap"}};
    for (const auto& row : rows)
    {
        m_objectives.avatarId = row.avatar ? avatar->GetId() : 0;
        auto objective = Make("itemsininventory", Number(row.number));
        ASSERT_TRUE(objective) << row.number;
        EXPECT_EQ(objective->IsFulfilled(), row.fulfilled) << row.number << " avatar " << row.avatar;
        // Read after IsFulfilled on purpose: the evaluation brings the flag up to date, whereas
        // Check leaves it alone, as the inventory event test shows.
        EXPECT_EQ(objective->m_bFullfilled, row.fulfilled) << row.number;
        EXPECT_EQ(objectivetest::Narrow(objective->GetText()), row.text);
    }
    m_objectives.avatarId = avatar->GetId();
    auto two = Make("itemsininventory", Number(2));
    ASSERT_TRUE(two->IsFulfilled());
    // Only the worn cap remains, so the count drops from 2 to 1 and the objective that was just
    // fulfilled no longer is.
    Inventory::RemoveItemFromInventory(avatar->GetId(), first->GetId());
    EXPECT_FALSE(two->IsFulfilled());
}

// A kind whose data says "actor" counts the user's actors, signed: without an avatar the
// count is -1, which a negative number passes and 0 does not. Without data, or data
// without "actor", the inventory is counted.
TEST_F(ItemObjectivesTest, AnActorKindCountsTheUsersActors)
{
    // The new "actor" field is declared along with the usual types, and the two kinds are written
    // before the restart, so that the data read by it includes them. The horse sets the field; the
    // mule has a file without it.
    Write("data/datatypes.ini", std::string(airporttest::kDataTypes) + "actor = bool\n");
    Write("data/animal/horse.ini", "actor = 1\n");
    Write("data/animal/mule.ini", "\n");
    ASSERT_TRUE(airlinetest::RestartTestData(m_folder));
    const std::string horse = "<objectname.st>horse</objectname.st>\n<objectfolder.st>animal</objectfolder.st>\n";
    const std::string mule = "<objectname.st>mule</objectname.st>\n<objectfolder.st>animal</objectfolder.st>\n";
    // For the horse the user's actors decide: -1 against -1 passes and 0 does not, then 2 actors
    // satisfy 2 but not 3. The mule and the cap have 5 actors set beside them, yet 1 fails,
    // because their kind is counted in the empty inventory.
    const struct
    {
        // A reference is enough, as the strings it names outlive the table.
        const std::string& kind;
        int32 number;
        bool avatar;
        int32 actors;
        bool isActor;
        bool fulfilled;
    } rows[] = {
        {horse, -1, false, -1, true, true}, {horse, 0, false, -1, true, false}, {horse, 2, true, 2, true, true},
        {horse, 3, true, 2, true, false},   {mule, 0, true, 5, false, true},    {mule, 1, true, 5, false, false},
        {kCap, 1, true, 5, false, false},
    };
    const GameObjectPtr avatar = Avatar();
    for (const auto& row : rows)
    {
        m_objectives.avatarId = row.avatar ? avatar->GetId() : 0;
        m_objectives.userActors = row.actors;
        auto objective = MakeAs<ItemsInInventory>(
            "itemsininventory", row.kind + "<objectnumber.l>" + std::to_string(row.number) + "</objectnumber.l>\n");
        ASSERT_TRUE(objective) << row.kind;
        // Whether the kind is an actor is already known once the objective is made, before any
        // evaluation.
        EXPECT_EQ(objective->m_bIsActor, row.isActor) << row.kind;
        EXPECT_EQ(objective->IsFulfilled(), row.fulfilled) << row.kind << row.number;
    }
}

// An event of the same kind only asks for the count again; "objectnumber" is required and
// saved after the object's names.
TEST_F(ItemObjectivesTest, AnInventoryEventAsksForACountAndTheNumberIsRequired)
{
    // Zero would pass any evaluation, so a flag that is still false after a matching event proves
    // that Check did not evaluate.
    auto objective = Make("itemsininventory", Number(0));
    ASSERT_TRUE(objective);
    EXPECT_TRUE(objective->Check(*ItemEvent<ItemsInInventory>(u"cap", u"item")));
    EXPECT_FALSE(objective->m_bFullfilled);
    EXPECT_FALSE(objective->Check(*ItemEvent<ItemsInInventory>(u"cap", u"hat")));
    EXPECT_FALSE(objective->Check(*ItemEvent<ItemEquipped>(u"cap", u"item")));
    // The text label given in the tags does not come back in the saved form.
    EXPECT_EQ(objectivetest::SaveObjective(*objective),
              "<objective>\n <fullfilled.b>0</fullfilled.b>\n <objectfolder.st>item</objectfolder.st>\n"
              " <objectname.st>cap</objectname.st>\n <objectnumber.l>0</objectnumber.l>\n"
              " <type.st>itemsininventory</type.st>\n</objective>\n");
    objecttest::LogCapture log;
    // First the number is missing, then the object's names; either gap is enough for a refusal.
    EXPECT_FALSE(Make("itemsininventory", kCap));
    EXPECT_FALSE(Make("itemsininventory", "<objectnumber.l>1</objectnumber.l>\n"));
}

// Equip, unequip and purchase latch on an event of their own class naming the kind, whoever
// owns the item; the marker plays no part.
TEST_F(ItemObjectivesTest, EquipUnequipAndPurchaseLatchOnTheirOwnEvent)
{
    const struct
    {
        const char* type;
        int32 code;
    } classes[] = {{"itemequipped", kObjItemEquipped},
                   {"itemunequipped", kObjItemUnEquipped},
                   {"itempurchased", kObjItemPurchased}};
    // One matching event for each class, then two equip events that are wrong in folder or in
    // name. Of the 15 pairs of objective and event, 3 must match.
    const std::unique_ptr<Objective> events[] = {
        ItemEvent<ItemEquipped>(u"cap", u"item"),  ItemEvent<ItemUnEquipped>(u"cap", u"item"),
        ItemEvent<ItemPurchased>(u"cap", u"item"), ItemEvent<ItemEquipped>(u"cap", u"hat"),
        ItemEvent<ItemEquipped>(u"straw", u"item"),
    };
    // The objectives name no marker, so this event matches only if the marker is ignored.
    static_cast<AppObjectObjective&>(*events[0]).m_sObjectMarker = u"red";
    for (const auto& kind : classes)
    {
        for (const auto& event : events)
        {
            // The registration checks find no avatar here.
            auto objective = Make(kind.type, kCap + "<text.st>one</text.st>\n");
            // A new objective is made for every event, since one that had latched would stay
            // fulfilled and hide the result of the next.
            ASSERT_TRUE(objective) << kind.type;
            ASSERT_FALSE(objective->m_bFullfilled) << kind.type;
            const auto& item = static_cast<const AppObjectObjective&>(*event);
            const bool expected = event->GetType() == kind.code && item.m_sObjectName == u"cap" &&
                                  item.m_sObjectFolder == u"item";
            EXPECT_EQ(objective->Check(*event), expected) << kind.type << " by " << event->GetType();
            EXPECT_EQ(objective->m_bFullfilled, expected) << kind.type;
            EXPECT_EQ(objectivetest::Narrow(objective->GetText()), "Reach cap");
            EXPECT_FALSE(objective->Check(ExecuteCommands()));
        }
    }
}

// At the start the avatar's equipped items decide: a worn cap fulfils the equip objective,
// none fulfils the unequip one; without an avatar neither.
TEST_F(ItemObjectivesTest, WhatTheAvatarWearsAtTheStartCounts)
{
    // In the second row the cap is held but not worn, which is enough for the unequip objective.
    // In the third nothing is looked at, so even the unequip objective stays open.
    const struct
    {
        bool avatar;
        bool wornCap;
        bool equipped;
        bool unequipped;
    } rows[] = {{true, true, true, false}, {true, false, false, true}, {false, false, false, false}};
    for (const auto& row : rows)
    {
        const GameObjectPtr avatar = Avatar();
        Item(avatar, u"cap", u"item", row.wornCap);
        // These two are worn in every row and each differs from the cap in one name, so neither
        // may fulfil the equip objective nor hold back the unequip one.
        Item(avatar, u"cap", u"hat", true);
        Item(avatar, u"straw", u"item", true);
        if (!row.avatar)
            m_objectives.avatarId = 0;
        // The items are in place before the objectives are given, because no event follows: the
        // flags can only come from the look at the start.
        auto equipped = Give<ItemEquipped>("itemequipped", kCap);
        auto unequipped = Give<ItemUnEquipped>("itemunequipped", kCap);
        ASSERT_TRUE(equipped && unequipped);
        EXPECT_EQ(equipped->m_bFullfilled, row.equipped) << row.avatar << row.wornCap;
        EXPECT_EQ(unequipped->m_bFullfilled, row.unequipped) << row.avatar << row.wornCap;
    }
}

// The fee found is kept across the marked shops and is the last listed for the item in a
// shop; only shops with a fee list count, and an item past the fee list is not priced.
TEST_F(ItemObjectivesTest, AShopsFeeIsFoundAcrossTheMarkedShops)
{
    const STDvector<int32> fees = {30, 50};
    const STDvector<int32> oneFee = {30};
    const STDvector<int32> negative = {-1};
    const STDvector<String> capAndHat = {"item\\cap", "item\\hat"};
    const STDvector<String> hatOnly = {"item\\hat"};
    const STDvector<String> capTwice = {"item\\cap", "item\\cap"};
    const STDvector<String> hatThenCap = {"item\\hat", "item\\cap"};
    // The rows point at the lists above instead of copying them. The default marker is the one Fee
    // asks for, so only the "stall" row has a shop that is passed over.
    struct ShopRow
    {
        const STDvector<String>* items;
        const STDvector<int32>* fees;
        const char16_t* marker = u"market";
    };
    // An objective passes when its value is not above the fee found. A cap at 30 allows 30 but not
    // 31, and a cap listed twice takes the later 50. A shop with fees but no cap leaves the fee at
    // 0, which allows 0; without a fee list even 0 fails. In the sixth row the cap is at index 1
    // and the only fee at index 0, so 1 fails. A fee of -1 becomes 4294967295 unsigned and allows
    // 4000000000.
    const struct
    {
        std::vector<ShopRow> shops;
        uint32 value;
        bool fulfilled;
    } rows[] = {
        {{{&capAndHat, &fees}}, 30, true},
        {{{&capAndHat, &fees}}, 31, false},
        {{{&capTwice, &fees}}, 50, true},
        {{{&hatOnly, &fees}}, 0, true},
        {{{&capAndHat, nullptr}}, 0, false},
        {{{&hatThenCap, &oneFee}}, 1, false},
        {{{&capAndHat, &fees}, {&hatOnly, &fees}}, 30, true},
        {{{&hatOnly, &fees}, {&capAndHat, &fees}}, 30, true},
        {{{&capAndHat, &fees, u"stall"}}, 0, false},
        {{{&capAndHat, &negative}}, 4000000000u, true},
    };
    for (const auto& row : rows)
    {
        for (const ShopRow& shop : row.shops)
            Shop(shop.marker, *shop.items, shop.fees);
        auto objective = Make("itemfee", Fee(row.value));
        ASSERT_TRUE(objective) << row.value;
        EXPECT_EQ(objective->IsFulfilled(), row.fulfilled) << row.value << " with " << row.shops.size();
        // Even an event identical to the objective is refused: the fee is only ever found by
        // evaluation.
        EXPECT_FALSE(objective->Check(*objective));
        // Clears this row's shops, which would otherwise add their fees to the next row's search.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    auto objective = Make("itemfee", Fee(30));
    EXPECT_EQ(objectivetest::Narrow(objective->GetText()), "cap and 30");
    // None of the fee's own tags, neither value nor item nor shop, appear in the saved form.
    EXPECT_EQ(objectivetest::SaveObjective(*objective),
              "<objective>\n <fullfilled.b>0</fullfilled.b>\n <type.st>itemfee</type.st>\n</objective>\n");
}

// Each missing tag is recorded and makes no objective; a shop's name stands for the marker.
TEST_F(ItemObjectivesTest, AFeeNeedsItsValueItemShopAndFolder)
{
    // Every row leaves out exactly one of the four tags, so the record found can be tied to that
    // tag.
    const struct
    {
        std::string tags;
        const char* record;
    } rows[] = {
        {"<name.st>cap</name.st>\n<objectmarker.st>m</objectmarker.st>\n<objectfolder.st>b</objectfolder.st>\n",
         "Could not load value parameter"},
        {"<value.ul>1</value.ul>\n<objectmarker.st>m</objectmarker.st>\n<objectfolder.st>b</objectfolder.st>\n",
         "Could not load c_sName parameter"},
        {"<value.ul>1</value.ul>\n<name.st>cap</name.st>\n<objectfolder.st>b</objectfolder.st>\n",
         "Could not load m_sObjectName param"},
        {"<value.ul>1</value.ul>\n<name.st>cap</name.st>\n<objectmarker.st>m</objectmarker.st>\n",
         "Could not load object folder"},
    };
    for (const auto& row : rows)
    {
        objecttest::LogCapture log;
        EXPECT_FALSE(Make("itemfee", row.tags)) << row.record;
        EXPECT_TRUE(Recorded(row.record)) << row.record;
    }
    // The shop's name replaces the marker here, so the third row above fails only because it has
    // neither. The marker then stays empty and is not filled from the name.
    auto named = MakeAs<ItemFee>("itemfee", "<value.ul>1</value.ul>\n<name.st>cap</name.st>\n"
                                            "<objectname.st>kiosk</objectname.st>\n<objectfolder.st>b</objectfolder.st>\n");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->m_sObjectName, u"kiosk");
    EXPECT_TRUE(named->m_sObjectMarker.empty());
}
