// The item button's answers and the shop on the sample layout and the souvenir stock: the
// offer by the avatar's rules, the selection, the count and its total, buying, minimising and
// leaving.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/ControllerSetColor.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Kontor.h"
#include "game/hud/GuiItem.h"
#include "game/hud/GuiNotice.h"
#include "game/hud/GuiShop.h"
#include "game/hud/GuiShopOpen.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"

namespace
{
using hudtest::HudFixture;

// Paths and contents of the stand-alone data set. The flag and the cup have no price, the globe
// asks for level 2, and the plane is unique. The prices are chosen to fit the deposit of 2500 set
// in ShopTest: one plane leaves 500, and fifty pennants use it up exactly.
const std::vector<std::pair<std::string, std::string>> kShopData = {
    {"special/defaultkontor.ini", "kontor = souvenir\n"},
    {"special/souvenirseller.ini", "kontor = souvenir\n"},
    {"special/plainstand.ini", ""},
    {"user/anne.ini", "inventory = 1\nactor = 1\n"},
    {"souvenir/modelplane.ini", "price = 2000\nunique = 1\nattractiveness = 1.5\n"},
    {"souvenir/pennant.ini", "price = 50\nstagelist = airport\n"},
    {"souvenir/globe.ini", "price = 300\nminlevel = 2\n"},
    {"souvenir/flag.ini", "stagelist = \n"},
    {"souvenir/cup.ini", "stagelist = airport, gate\n"},
    {"menucontrollers/shopping.ini", "guiitemsresizetime = 120\nguiitemsresizover = 1.05\n"
                                     "guiitemsresizepressed = 1.0\nguiitemsshowing = 100\n"}};

// Sets up texts and item data for testing items without a shop; ShopTest builds on it. The object
// manager is shared, so it is emptied both before and after a test, and ids such as 1, 2 and 40
// can be used again.
class ItemTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        Language("souvenir\tmodelplane\tModel airliner\tA model\t\n"
                 "souvenir\tpennant\tPennant\tA pennant\t\n"
                 "souvenir\tcup\tCup\t\t\n"
                 "global\tfit_in_showthemes\tSuits:\t\t\n"
                 "stage\tairport\tAirport\t\t\n"
                 "stage\tgate\tGate\t\t\n"
                 "other\tx\tx\t\t\n");
        UseData(kShopData);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        HudFixture::TearDown();
    }
    // Folder and name together select both the data, such as souvenir/cup.ini, and the texts. The
    // object id is left alone, so the item answers from its data until a test links it to an
    // object.
    static void Catalogue(GuiItem& item, const char16_t* name)
    {
        item.m_sName = name;
        item.m_sFolder = u"souvenir";
    }
};

TEST_F(ItemTest, DescriptionsNamesAndThePricesOfEachKind)
{
    // Descriptions come from the fifth text; the language table here has none, so the stage
    // lines show alone.
    LANGUAGE()->SetFolder(u"other");
    GuiItem cup;
    Catalogue(cup, u"cup");
    EXPECT_EQ(cup.GetDescription(), u"Suits:\nAirport\nGate");
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"souvenir") << "the item's folder stays selected";
    GuiItem flag;
    Catalogue(flag, u"flag");
    GuiItem plane;
    Catalogue(plane, u"modelplane");
    // The plane has no stagelist, so even the "Suits:" heading is left out.
    EXPECT_EQ(plane.GetDescription(), u"");
    // GetDescription has just left the folder on souvenir, so it is set to other again; otherwise
    // the check that GetName restores it would prove nothing.
    LANGUAGE()->SetFolder(u"other");
    EXPECT_EQ(plane.GetName(), u"Model airliner");
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"other") << "the caller's folder again";

    EXPECT_EQ(plane.GetPrice(), 2000);
    EXPECT_EQ(plane.GetPriceText(), u"2000");
    EXPECT_EQ(flag.GetPrice(), 0) << "no price";
    // The flag outranks the data: the plane still has its price of 2000 but now costs 0.
    plane.m_bFree = true;
    EXPECT_EQ(plane.GetPrice(), 0);

    // The value -1 shows whether the output is written. It is set again before the flag is asked,
    // since the plane's answer has overwritten it with 1.5, and a failed lookup must leave it as
    // it was.
    float attractiveness = -1.0f;
    EXPECT_TRUE(plane.GetAttractiveness(attractiveness));
    EXPECT_FLOAT_EQ(attractiveness, 1.5f);
    EXPECT_EQ(plane.GetAttractivenessText(), u"1.5");
    attractiveness = -1.0f;
    EXPECT_FALSE(flag.GetAttractiveness(attractiveness));
    EXPECT_FLOAT_EQ(attractiveness, -1.0f);
    EXPECT_EQ(flag.GetAttractivenessText(), u"");

    EXPECT_TRUE(plane.IsUnique());
    EXPECT_TRUE(plane.GetBoolParameter("unique"));
    GuiItem missing;
    Catalogue(missing, u"nothing");
    EXPECT_FALSE(missing.IsUnique());
    EXPECT_FALSE(missing.GetBoolParameter("unique"));

    // An existing object answers for itself.
    GameObjectPtr object(new GameObject(u"modelplane", u"souvenir", false));
    object->SetId(40);
    // The object says the opposite of the plane's data, where unique is 1, so the answer false can
    // come from the object alone.
    object->AddVariable<bool>("unique", false);
    GameObjectManager::GetInstance()->AddObject(object);
    plane.m_uObjectId = 40;
    EXPECT_FALSE(plane.GetBoolParameter("unique"));
    EXPECT_FALSE(plane.GetBoolParameter("clothes"));
    // The test gave the object no attractiveness, and the question is still answered.
    EXPECT_TRUE(plane.GetAttractiveness(attractiveness));
}

TEST_F(ItemTest, EffectsFollowAvailabilityHoverAndSelection)
{
    GuiItem none;
    none.AddItemControllers(nullptr, 0, 1.1f, 0.9f, 4, 4);
    EXPECT_TRUE(none.GetControllers().empty()) << "no marker adds nothing";

    // Lets the test switch availability by hand, without a shop, a price or a customer.
    struct Locked : GuiItem
    {
        bool IsAvailable() override { return available; }
        bool available = false;
    };
    // The marker's name tells which item is selected: while it differs from the item's name the
    // item counts as unselected. The item's effects follow the marker, so the item is deleted
    // before the marker goes out of scope.
    gui::Text marker;
    auto* item = new Locked();
    item->SetParent(manager, true, true, true, true);
    item->SetPixelRect(100, 100, 40, 40, true);
    auto* overlay = new gui::Picture(item, gui::Picture::TYPE);
    overlay->SetRelRect(0.0f, 0.0f, 1.0f, 1.0f, true);
    item->SetOverlay(overlay);
    item->SetName(u"pennant");
    item->AddItemControllers(&marker, 2, 1.5f, 0.5f, 1, 1);
    EXPECT_EQ(item->GetControllers().size(), 6u);
    EXPECT_EQ(overlay->GetControllers().size(), 4u);

    Tick(4);
    EXPECT_TRUE(item->IsReady());
    // The item covers 100 to 140 both ways, so this is its middle. The mouse stays here for the
    // rest of the test, and what changes later comes from availability and selection.
    MoveTo(120, 120);
    Tick(12);
    const gui::GuiColor disabled = STDVALUES()->m_kDisabledColor;
    EXPECT_NEAR(item->GetColor().a, disabled.a, 1e-4) << "disabled, not brightened";
    EXPECT_NEAR(item->GetOffset().r, 0.0f, 1e-4);
    EXPECT_NEAR(overlay->GetRelWidth(), 1.5f, 1e-4) << "the size still follows the mouse";

    item->available = true;
    Tick(12);
    EXPECT_NEAR(item->GetOffset().r, 0.1f, 1e-4) << "available and hovered: brightened";
    // Giving the marker the item's name selects the item. The mouse is still over it, so the width
    // going back from 1.5 to 1.0 shows that selection outranks hover.
    marker.SetName(u"pennant");
    Tick(3);
    EXPECT_NEAR(overlay->GetRelWidth(), 1.0f, 1e-4) << "the selected item keeps its size";
    // The item is taken out of the manager before it is deleted, so the manager keeps no pointer
    // to it.
    item->SetParent(nullptr, true, false, false, false);
    delete item;
}

// Adds a customer with id 1, a seller with id 2 and the sample shop layout to the item data. The
// tests open the shop as OpenShop(2, 1), the shop's object first and the customer second.
class ShopTest : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        Language("shopping\tnoitem\tNothing\t\t\n"
                 "inventory\tnoitem\tNo item\t\t\n"
                 "special\tsouvenirseller\tSouvenirs\t\t\n"
                 "souvenir\tmodelplane\tModel airliner\tA model\t\n"
                 "souvenir\tpennant\tPennant\tA pennant\t\n");
        // The layout is copied from the source tree and must be in place before IndexMenus runs,
        // so that the index can include it.
        WriteRaw("init/menu/shopping.txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/shopping.txt"));
        IndexMenus();
        m_avatar = Object(u"anne", u"user", 1);
        m_avatar->AddVariable<bool>("avatar", true);
        m_avatar->GetVariable<uint32>(QUESTLEVEL) = 1;
        m_seller = Object(u"souvenirseller", u"special", 2);
        ECOSIM()->SetDeposit(2500);
        // Stops the setup unless the user manager takes object 1 for the avatar, because the tests
        // pass 1 as the customer and count that object's inventory.
        ASSERT_EQ(USERMANAGER()->GetCurrentUserAvatarId(), 1u);
    }
    void TearDown() override
    {
        // The fixture gives up its own references before the base class empties the manager.
        m_avatar = m_seller = GameObjectPtr();
        ItemTest::TearDown();
    }
    // The variables are present before the object is added. The quest level starts at 0, and SetUp
    // raises the avatar's to 1.
    GameObjectPtr Object(const char16_t* name, const char16_t* folder, uint32 id)
    {
        GameObjectPtr object(new GameObject(name, folder, true));
        object->SetId(id);
        object->AddVariable<uint32>("questlevel", 0u);
        object->AddVariable<uint32>("ownerid", 0u);
        object->AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    static std::vector<std::string> Shown()
    {
        std::vector<std::string> names;
        for (GuiShopItem* item : GUISHOP()->GetShownItems())
            names.push_back(guitest::Narrow(item->m_sKey));
        return names;
    }
    // Returns null when the item is not on offer, which the tests also use to show that a bought
    // item is gone. Items are looked up again after a refill, since the cells may have changed.
    GuiShopItem* Item(const char* key)
    {
        for (GuiShopItem* item : GUISHOP()->GetShownItems())
            if (guitest::Narrow(item->m_sKey) == key)
                return item;
        return nullptr;
    }
    GameObjectPtr m_avatar, m_seller;
};

TEST_F(ShopTest, ATalkOpensTheOfferTheAvatarMayBuy)
{
    GuiShop* shop = GUISHOP();
    EXPECT_FALSE(shop->IsBuilt());
    shop->OpenShop(2, 1);
    ASSERT_TRUE(shop->IsBuilt()) << "the layout loads at the first opening";
    EXPECT_TRUE(shop->IsOpening() || shop->IsOpen());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"souvenir\\cup", "souvenir\\flag", "souvenir\\modelplane",
                                                 "souvenir\\pennant"}))
        << "the globe waits for quest level 2";
    EXPECT_EQ(shop->m_pCaptionText->GetText(), u"Souvenirs");
    // Both the shopping and the inventory texts have a noitem entry; "No item" shows that the
    // inventory one is used.
    EXPECT_EQ(shop->m_pItemNameText->GetText(), u"No item");

    // The fill count tells a skipped fill from one that produced the same list, which comparing
    // the items could not do.
    const uint32 fills = shop->m_uFillCount;
    shop->OpenShop(2, 1);
    EXPECT_EQ(shop->m_uFillCount, fills) << "the same shop again changes nothing";

    m_avatar->GetVariable<uint32>(QUESTLEVEL) = 2;
    shop->RefillItems();
    EXPECT_EQ(Shown().size(), 5u);

    // A shop without a name of its own keeps the layout's caption.
    Object(u"plainstand", u"special", 3)->AddVariable<STDvector<String>>("kontor", STDvector<String>{"souvenir"});
    const WString layoutCaption = shop->m_pCaptionText->GetText();
    // This seller has no entry among the special texts, and its data file is empty, so its kontor
    // comes from the variable added above.
    shop->OpenShop(3, 1);
    EXPECT_NE(shop->m_pCaptionText->GetText(), u"Souvenirs");
}

TEST_F(ShopTest, AUniqueItemIsBoughtOnceAndTheCountCannotWrapThePrice)
{
    GuiShop* shop = GUISHOP();
    shop->OpenShop(2, 1);
    ASSERT_TRUE(shop->IsBuilt());
    GuiShopItem* plane = Item("souvenir\\modelplane");
    ASSERT_NE(plane, nullptr);
    shop->SelectItem(plane);
    EXPECT_EQ(shop->m_pItemNameText->GetText(), u"Model airliner");
    EXPECT_EQ(shop->m_pPriceText->GetText(), u"2000");
    EXPECT_EQ(shop->m_pAmountText->GetText(), u"0");
    EXPECT_FALSE(shop->m_pIncrease->IsEnabled()) << "one of a unique item";
    EXPECT_TRUE(shop->m_pBuy->IsEnabled());

    GuiShopItem* pennant = Item("souvenir\\pennant");
    shop->SelectItem(pennant);
    EXPECT_TRUE(shop->m_pIncrease->IsEnabled());
    // The count is already 1, and Decrease does not go below it.
    shop->Decrease();
    EXPECT_EQ(shop->GetCount(), 1);
    // The count goes from 1 to 50, and 50 * 50 = 2500 is exactly the deposit. The next Increase
    // makes it 2550, which disables buying.
    for (int i = 0; i < 49; ++i)
        shop->Increase();
    EXPECT_EQ(shop->m_pPriceText->GetText(), u"2500");
    EXPECT_TRUE(shop->m_pBuy->IsEnabled()) << "the whole cash";
    shop->Increase();
    EXPECT_FALSE(shop->m_pBuy->IsEnabled()) << "one more is too dear";
    // 2^31 pennants cost 25 * 2^32: in 32 bits that wraps to 0, which the cash would pay.
    EXPECT_FALSE(pennant->CanAfford(int64(1) << 31));
    EXPECT_TRUE(pennant->CanAffordOne());
    shop->ClearSelection();
    EXPECT_EQ(shop->m_pCountText->GetText(), u"51") << "the count stays";
    EXPECT_EQ(shop->m_pPriceText->GetText(), u"");
    EXPECT_EQ(shop->m_pAmountText->GetText(), u"");

    shop->SelectItem(Item("souvenir\\modelplane"));
    // The count still read 51 when the selection was cleared, but just one plane is bought: the
    // deposit drops by 2000 to 500, and the inventory holds one.
    shop->Buy();
    EXPECT_EQ(ECOSIM()->GetDeposit(), 500);
    EXPECT_EQ(Inventory::CountInventoryItems(1, u"modelplane", u"souvenir"), 1u);
    EXPECT_EQ(Item("souvenir\\modelplane"), nullptr) << "the list is filled again without it";
    EXPECT_EQ(shop->GetSelectedItem(), nullptr);
}

TEST_F(ShopTest, ARefillOfTheSameOfferKeepsItsCellsAndFadesThemInAgain)
{
    GuiShop* shop = GUISHOP();
    shop->OpenShop(2, 1);
    ASSERT_TRUE(shop->IsBuilt());
    Tick(30);
    // The pointers are copied into a vector of their own, so the list after the refill can be
    // compared with the one before. Equal pointers mean the same cells in the same order, not
    // merely equal items.
    const std::vector<GuiShopItem*> cells(shop->GetShownItems().begin(), shop->GetShownItems().end());
    ASSERT_EQ(cells.size(), 4u);
    ASSERT_TRUE(cells[0]->IsReady());
    const std::size_t effects = cells[0]->GetControllers().size();
    shop->SelectItem(Item("souvenir\\pennant"));

    shop->RefillItems();
    EXPECT_EQ(std::vector<GuiShopItem*>(shop->GetShownItems().begin(), shop->GetShownItems().end()), cells);
    EXPECT_EQ(cells[0]->GetControllers().size(), effects) << "the effects kept, none added";
    EXPECT_FALSE(cells[0]->IsReady()) << "fading in again";
    EXPECT_EQ(shop->GetSelectedItem(), nullptr);
    EXPECT_FALSE(Item("souvenir\\pennant")->m_pSelectionFrame->IsVisible());
    Tick(30);
    EXPECT_TRUE(cells[0]->IsReady());
    EXPECT_NEAR(cells[0]->GetColor().a, 1.0f, 1e-4) << "faded in";

    // A changed offer is filled anew: the globe comes at quest level 2.
    m_avatar->GetVariable<uint32>(QUESTLEVEL) = 2;
    shop->RefillItems();
    EXPECT_EQ(Shown().size(), 5u);
}

TEST_F(ShopTest, MinimisingKeepsTheShopAndLeavingForgetsIt)
{
    GuiShop* shop = GUISHOP();
    shop->OpenShop(2, 1);
    ASSERT_TRUE(shop->IsBuilt());
    Tick(30);
    shop->SelectItem(Item("souvenir\\pennant"));
    // Minimising empties the list but keeps the shop's id, which is how Reopen can fill the list
    // without being told the shop. The selection does not survive.
    shop->Minimise();
    EXPECT_TRUE(GUISHOPOPEN()->IsOpening() || GUISHOPOPEN()->IsOpen());
    EXPECT_TRUE(shop->GetShownItems().empty());
    EXPECT_EQ(shop->GetShopObjectId(), 2u);
    Tick(10);
    EXPECT_TRUE(GUISHOPOPEN()->IsOpen());
    EXPECT_NEAR(GUISHOPOPEN()->GetRelX(), 0.0f, 1e-4) << "slid in";
    shop->Reopen();
    EXPECT_EQ(Shown().size(), 4u) << "a fresh fill";
    EXPECT_EQ(shop->GetSelectedItem(), nullptr);
    EXPECT_TRUE(GUISHOPOPEN()->IsClosing() || GUISHOPOPEN()->IsClosed());

    shop->Leave();
    EXPECT_EQ(shop->GetShopObjectId(), 0u);
    EXPECT_EQ(shop->GetCustomerId(), 0u);

    // The manager's clear at shutdown leaves the minimised button to its singleton registry.
    GUIMANAGER()->Clear();
    EXPECT_TRUE(GuiShopOpen::Exists());
}

TEST_F(ShopTest, ADoubleClickBuysOneAndTheHundredAndFirstItemComesFromANewBlock)
{
    GuiShop* shop = GUISHOP();
    shop->OpenShop(2, 1);
    ASSERT_TRUE(shop->IsBuilt());
    // The item was not selected first. One pennant is paid, 2500 - 50 = 2450, and the amount text
    // shows the one now owned.
    shop->OnItemDoubleClicked(Item("souvenir\\pennant"));
    EXPECT_EQ(ECOSIM()->GetDeposit(), 2450);
    EXPECT_EQ(Inventory::CountInventoryItems(1, u"pennant", u"souvenir"), 1u);
    EXPECT_EQ(shop->m_pAmountText->GetText(), u"1");

    ComponentPool<GuiShopItem> pool;
    EXPECT_EQ(pool.GetBlockCount(), 0u) << "no block before the first allocation";
    GuiShopItem* first = pool.Allocate();
    // Starts at 1 because the first item is already taken, so a hundred are out when the loop ends
    // and the block is full.
    for (int i = 1; i < 100; ++i)
        pool.Allocate();
    EXPECT_EQ(pool.GetBlockCount(), 1u);
    GuiShopItem* hundredFirst = pool.Allocate();
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    EXPECT_NE(hundredFirst, first + 100) << "a block of its own";
    // Rewinding keeps the blocks and starts handing out from the first item again, so earlier
    // pointers now refer to items that will be reused.
    pool.Rewind();
    EXPECT_EQ(pool.Allocate(), first) << "rewound, nothing destroyed";
    // Unlike Rewind, this gives up the blocks, so the item pointers above must not be used
    // afterwards. The pool itself still works and makes a new block on the next request.
    pool.DeletePictureArrays();
    EXPECT_EQ(pool.GetBlockCount(), 0u);
    EXPECT_NE(pool.Allocate(), nullptr);
}
} // namespace

namespace
{
TEST_F(ShopTest, DamagedShopLayoutsBuildTheShopOrLeaveItUnbuilt)
{
    application.cast = {hudtest::Sys(SKYROUTE_BINARY_DIR "/data/cast")};
    SweepSampleLayout("shopping", 1491, [&] {
        GuiShop* shop = GUISHOP();
        shop->OpenShop(2, 1);
        const bool built = shop->IsBuilt();
        Tick(3);
        // Calling front() on an empty list is undefined, and a damaged layout may build a shop
        // that shows no items.
        if (built && !shop->GetShownItems().empty())
        {
            shop->SelectItem(shop->GetShownItems().front());
            shop->Increase();
            shop->Buy();
        }
        // These calls run even when the shop was not built, so they have to cope with missing
        // controls. Destroy comes last so that the next layout is loaded afresh, as loading
        // happens at the first opening.
        shop->Minimise();
        shop->Reopen();
        shop->Leave();
        shop->Destroy();
        return built;
    });
}
} // namespace
