// The shop stock: categories from the shop's "kontor" merged in place, items filtered by
// "kontorfilter", the flat queries, and purchases into the buyer's inventory or user objects.
#include <gtest/gtest.h>

#include "base/gameobject/Config.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Kontor.h"
#include "game/objects/Inventory.h"
#include "tests/game/economy/MarketTestData.h"

namespace kontortest
{
// Writes a small shop range on top of the market's data. The items differ in just the keys the
// shop looks at: price, clothes, traintool and actor.
class Shop : public markettest::MarketDataFixture
{
protected:
    void WriteSettings() override
    {
        // The three things cover the cases of a bool filter: the cap has clothes set, the straw
        // hat lacks the key and the whip has it as 0.
        Write("data/hats/cap.ini", "price = 25\nclothes = 1\n");
        Write("data/hats/strawhat.ini", "price = 15\n");
        Write("data/tools/whip.ini", "price = 40\ntraintool = 1\nclothes = 0\n");
        Write("data/pets/pony.ini", "actor = 1\nprice = 300\n");
        // The default range holds no pets, so a pony in stock can only come from a shop whose list
        // was changed.
        Write("data/special/defaultkontor.ini", "kontor = hats, tools\n");
        Write("data/special/shop.ini", "kontor = hats, tools\n");
        Write("data/special/buyer.ini", "inventory = 1\nactor = 1\n");
    }

    GameObjectPtr MakeShop(const STDvector<String>& categories)
    {
        GameObjectPtr shop = Create(u"shop", u"special");
        // Replaces the list from the data before the shop is handed to the stock, which builds its
        // categories from this variable.
        shop->GetVariable<STDvector<String>>(KONTOR_KEY) = categories;
        return shop;
    }
    static STDvector<WString> Names(const KontorEntry& category)
    {
        // Names are taken in stock order, so a comparison checks the order as well as the content.
        STDvector<WString> names;
        for (const KontorEntry& child : category.children)
            names.push_back(child.name);
        return names;
    }
    static STDvector<WString> Categories()
    {
        STDvector<WString> names;
        for (const KontorEntry& entry : KONTOR()->GetStock())
            names.push_back(entry.name);
        return names;
    }
};

// The default stock comes from an object made just to read its categories. Its id is kept after
// the object is gone, and a second call clears both the stock and the id while still returning
// true.
TEST_F(Shop, TheDefaultStockIsBuiltOnceFromItsTemporaryObject)
{
    Kontor* kontor = KONTOR();
    EXPECT_FALSE(kontor->IsInitialized());
    ASSERT_TRUE(kontor->InitializeDefault());
    EXPECT_EQ(Categories(), (STDvector<WString>{u"hats", u"tools"}));
    // An empty folder name means the whole stock: two hats and one tool.
    EXPECT_EQ(kontor->GetItemCount(WString()), 3);
    EXPECT_FALSE(Find(kontor->GetShopObject())) << "the default object is gone, its id stays";
    STDvector<WString> clothes;
    EXPECT_TRUE(kontor->ListItemsOfKind(CLOTHES, clothes));
    EXPECT_EQ(clothes, STDvector<WString>{u"hats\\cap"});

    ASSERT_TRUE(kontor->InitializeDefault());
    EXPECT_TRUE(kontor->GetStock().empty()) << "a second default leaves the stock empty";
    EXPECT_EQ(kontor->GetShopObject(), 0u);
}

// Follows one stock through several rebuilds. Rebuild(false) merges the shop's list into the
// present entries, while Rebuild(true) starts from nothing, so only the latter is sure to drop
// categories the shop no longer lists.
TEST_F(Shop, CategoriesAndItemsMergeInPlace)
{
    Kontor* kontor = KONTOR();
    kontor->InitializeDefault();
    const GameObjectPtr shop = MakeShop({"hats", "tools"});
    // Setting the shop builds the stock at once; no separate rebuild is needed.
    kontor->SetShopObject(shop->GetId());
    ASSERT_EQ(Categories(), (STDvector<WString>{u"hats", u"tools"}));
    EXPECT_EQ(Names(kontor->GetStock()[0]), (STDvector<WString>{u"cap", u"strawhat"}));

    shop->GetVariable<STDvector<String>>(KONTOR_KEY) = {"tools", "pets", "hats"};
    // Tools move to the front, pets are put in and hats keep their two items, so a category is not
    // doubled when its place changes.
    kontor->Rebuild(false);
    EXPECT_EQ(Categories(), (STDvector<WString>{u"tools", u"pets", u"hats"}));
    EXPECT_EQ(kontor->FindEntry(u"hats")->count, 2);
    EXPECT_EQ(kontor->FindEntry(u"pets")->count, 1);
    // The stock is tools, pets, hats at this point. Pets move to the front by dropping tools
    // before them, and hats stay behind as a leftover.
    shop->GetVariable<STDvector<String>>(KONTOR_KEY) = {"pets"};
    kontor->Rebuild(false);
    EXPECT_EQ(Categories(), (STDvector<WString>{u"pets", u"hats"}))
        << "the entries before a moved one go, the stock is not shortened";
    kontor->Rebuild(true);
    EXPECT_EQ(Categories(), STDvector<WString>{u"pets"});

    shop->GetVariable<STDvector<String>>(KONTOR_KEY) = {"hats", "tools"};
    // Each name in this list is a bool an item must have set to be stocked. Of the hats only the
    // cap passes, and the whip fails with its 0.
    shop->AddVariable<STDvector<String>>("kontorfilter", STDvector<String>{"clothes"});
    kontor->Rebuild(true);
    EXPECT_EQ(Names(*kontor->FindEntry(u"hats")), STDvector<WString>{u"cap"})
        << "a definition without the bool is left out";
    EXPECT_EQ(kontor->FindEntry(u"tools")->count, 0) << "a false bool too";
    shop->GetVariable<STDvector<String>>("kontorfilter").clear();
    // The caller's filter works the other way round: an item for which it returns true is left
    // out. The straw hat goes, and the whip is back because the shop's own filter is now empty.
    kontor->Rebuild(false, [](const Config& config) { return config.GetName() == u"strawhat"; });
    EXPECT_EQ(Names(*kontor->FindEntry(u"hats")), STDvector<WString>{u"cap"}) << "the caller's filter";
    EXPECT_EQ(kontor->FindEntry(u"tools")->count, 1);

    const GameObjectPtr bare = Create(u"buyer", u"special");
    kontor->SetShopObject(bare->GetId());
    EXPECT_TRUE(kontor->GetStock().empty()) << "a shop without kontor stocks nothing";
    kontor->SetShopObject(shop->GetId());
    // Releasing takes effect only for the object that is the current shop; any other id changes
    // nothing.
    kontor->ReleaseShopObject(bare->GetId());
    EXPECT_EQ(kontor->GetShopObject(), shop->GetId()) << "another object leaves the stock alone";
    kontor->ReleaseShopObject(shop->GetId());
    EXPECT_EQ(kontor->GetShopObject(), 0u);
    EXPECT_TRUE(kontor->GetStock().empty());
}

// The flat index runs through the categories in order: cap 0, strawhat 1, whip 2, pony 3. With a
// folder named, counting starts at 0 inside that folder.
TEST_F(Shop, TheFlatQueriesSkipWholeCategories)
{
    Kontor* kontor = KONTOR();
    kontor->InitializeDefault();
    kontor->SetShopObject(MakeShop({"hats", "tools", "pets"})->GetId());
    WString folder;
    const KontorEntry* entry = nullptr;
    // Index 2 skips both hats and lands on the first tool. Index 4 is one past the pony and is
    // refused.
    ASSERT_TRUE(kontor->GetItemAt(WString(), 2, folder, &entry));
    EXPECT_EQ(folder, u"tools");
    EXPECT_EQ(entry->name, u"whip");
    EXPECT_FALSE(kontor->GetItemAt(WString(), 4, folder, &entry));
    ASSERT_TRUE(kontor->GetItemAt(u"hats", 1, folder, &entry));
    EXPECT_EQ(entry->name, u"strawhat");
    uint32 index = 0;
    EXPECT_TRUE(kontor->FindItemIndex(WString(), u"pony", index));
    EXPECT_EQ(index, 3u);
    EXPECT_FALSE(kontor->FindItemIndex(WString(), u"saddle", index));
    EXPECT_EQ(kontor->GetItemCount(u"hats"), 2);
    EXPECT_EQ(kontor->GetItemCount(u"nosuch"), 0);

    STDvector<WString> list;
    // At the top level there are just categories, so listing items without the last flag finds
    // none; with it the items inside them are listed.
    EXPECT_FALSE(kontor->ListItems(list, WString(), false));
    EXPECT_TRUE(kontor->ListItems(list, WString(), true));
    EXPECT_EQ(list, (STDvector<WString>{u"cap", u"strawhat", u"whip", u"pony"}));
    list.clear();
    EXPECT_FALSE(kontor->ListItems(list, u"nosuch", false));
    // A known folder without subfolders succeeds with an empty list, whereas an unknown folder
    // fails.
    EXPECT_TRUE(kontor->ListFolders(list, u"hats", true));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(kontor->ListFolders(list, u"nosuch", true));
    EXPECT_EQ(Kontor::GetItemPrice(u"cap", u"hats"), 25);
    // The price belongs to the pair of name and folder. A pair without a definition gives 0, just
    // as a definition without a price does.
    EXPECT_EQ(Kontor::GetItemPrice(u"cap", u"tools"), 0);
    EXPECT_EQ(Kontor::GetItemPrice(u"buyer", u"special"), 0) << "no price";
}

// Buys a thing and an actor, then sells one thing back. A thing lands in the buyer's inventory and
// is reported as purchased, while an actor goes to the host's user objects.
TEST_F(Shop, ThingsGoIntoTheInventoryAndActorsToTheUsersObjects)
{
    Kontor* kontor = KONTOR();
    kontor->InitializeDefault();
    kontor->SetShopObject(MakeShop({"hats", "pets"})->GetId());
    const GameObjectPtr buyer = Create(u"buyer", u"special");
    ASSERT_TRUE(buyer->HasVariable<STDvector<uint32>>(INVENTORYLIST));

    // Three caps at 25 take the deposit from 0 to -75, so the purchase is not refused for lack of
    // money.
    ASSERT_TRUE(kontor->BuyItem(u"hats", buyer->GetId(), u"cap", 3));
    EXPECT_EQ(ECOSIM()->GetDeposit(), -75) << "three purchase prices";
    EXPECT_EQ(Inventory::GetInventoryList(buyer->GetId()).size(), 3u);
    EXPECT_EQ(m_host.purchased, STDvector<WString>(3, u"hats\\cap"));
    // One sound for the purchase, not one for each copy.
    EXPECT_EQ(m_host.sounds, 1);
    // Bought by flat index: the hats fill 0 and 1, so 2 is the pony, and its 300 brings -75 to
    // -375.
    ASSERT_TRUE(kontor->BuyItemAt(2, buyer->GetId(), 1));
    ASSERT_EQ(m_host.userObjects.size(), 1u);
    EXPECT_EQ(m_host.userObjects[0].first, buyer->GetId());
    EXPECT_EQ(Find(m_host.userObjects[0].second)->GetName(), u"pony");
    EXPECT_EQ(m_host.purchased.size(), 3u) << "an actor sends no purchase event";
    EXPECT_EQ(ECOSIM()->GetDeposit(), -375);

    // Three ways to miss the stock: a category this shop does not list, an item under the wrong
    // folder and an unknown folder.
    const struct
    {
        const char16_t* folder;
        const char16_t* item;
    } refused[] = {{u"tools", u"whip"}, {u"hats", u"whip"}, {u"nosuch", u"cap"}};
    for (const auto& row : refused)
        EXPECT_FALSE(kontor->BuyItem(row.folder, buyer->GetId(), row.item, 1)) << ToNarrow(row.item);

    // The id is copied first because the sale removes it from the list and destroys the object.
    const uint32 hat = Inventory::GetInventoryList(buyer->GetId()).front();
    EXPECT_TRUE(kontor->SellObject(buyer->GetId(), hat));
    EXPECT_FALSE(Find(hat));
    EXPECT_EQ(Inventory::GetInventoryList(buyer->GetId()).size(), 2u);
    // The cap exists but is in nobody's inventory, so ownership is what fails here; the next id
    // names no object at all.
    const GameObjectPtr loose = Create(u"cap", u"hats");
    EXPECT_FALSE(kontor->SellObject(buyer->GetId(), loose->GetId())) << "not the owner's";
    EXPECT_FALSE(kontor->SellObject(buyer->GetId(), 999999u));
}

// In this mode a purchase just sends one request for each copy. Inventory, purchase events and
// deposit stay untouched on the client.
TEST_F(Shop, AnOnlineClientAsksTheLocationServiceForEachCopy)
{
    Kontor* kontor = KONTOR();
    kontor->InitializeDefault();
    kontor->SetShopObject(MakeShop({"hats"})->GetId());
    const GameObjectPtr buyer = Create(u"buyer", u"special");
    m_application.m_uNetworkMode = 2;
    ASSERT_TRUE(kontor->BuyItem(u"hats", buyer->GetId(), u"strawhat", 2));
    // Put back at once, so the checks and the teardown run in the ordinary mode.
    m_application.m_uNetworkMode = 0;
    EXPECT_EQ(m_host.created, STDvector<WString>(2, u"hats\\strawhat"));
    EXPECT_TRUE(Inventory::GetInventoryList(buyer->GetId()).empty());
    EXPECT_TRUE(m_host.purchased.empty());
    EXPECT_EQ(ECOSIM()->GetDeposit(), 0) << "the service books it";
}
} // namespace kontortest
