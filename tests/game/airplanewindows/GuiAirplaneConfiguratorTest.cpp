// The configurator on the sample data's widebody: placement by the list's mode, the purchase of
// a new offer, of a used airplane and of a new copy, every refusal of a purchase leaving the
// game as it was, and the sale under its questions, refused for a flying or a rival's airplane.
#include <gtest/gtest.h>

#include <algorithm>

#include "DealerFixture.h"
#include "game/airplanewindows/GuiCabinPartList.h"
#include "base/utils/StringConversion.h"

namespace
{
using dealertest::DealerFixture;
using ConfiguratorTest = DealerFixture;

bool Visible(const gui::Button* button)
{
    return button->IsVisible();
}

TEST_F(ConfiguratorTest, PlacementFollowsTheListsMode)
{
    struct Case
    {
        int32 mode;
        bool sell;
        bool mounted;
        bool shown;
    };
    const Case cases[] = {{0, true, true, true}, {1, false, false, true}, {2, false, true, true}, {3, false, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        const GameObjectPtr airplane = MakeAirplane();
        configurator->PlaceAirplane(airplane->GetId(), c.mode);
        EXPECT_EQ(Visible(configurator->m_pSellButton), c.sell);
        EXPECT_EQ(Visible(configurator->m_pBuyButton), !c.sell);
        EXPECT_EQ(configurator->m_uShownAirplaneId, c.shown ? airplane->GetId() : 0u);
        EXPECT_EQ(configurator->m_bMounted, c.mounted);
        EXPECT_EQ(configurator->m_uLastSelectedId, airplane->GetId());
        EXPECT_EQ(AppGameObject::IsActive(airplane), c.shown) << "a shown airplane is switched on";

        // Taken out of the scene, it is switched off again; the sell button keeps its airplane.
        configurator->RemoveShownAirplane();
        EXPECT_EQ(configurator->m_uShownAirplaneId, 0u);
        EXPECT_FALSE(AppGameObject::IsActive(airplane));
        EXPECT_EQ(configurator->m_uLastSelectedId, airplane->GetId());
    }
    // Id 0 changes nothing, not even the buttons.
    configurator->PlaceAirplane(MakeAirplane()->GetId(), 0);
    const uint32 shown = configurator->m_uShownAirplaneId;
    configurator->PlaceAirplane(0, 1);
    EXPECT_EQ(configurator->m_uShownAirplaneId, shown);
    EXPECT_EQ(configurator->m_iListMode, 0);
    EXPECT_TRUE(Visible(configurator->m_pSellButton));
}

// The list selects its first row as it opens, which a location's quest does before it opens the
// bar: placing then used to reach for buttons not built yet.
TEST_F(ConfiguratorTest, AnUnbuiltBarStillShowsTheAirplane)
{
    configurator->m_bInitialised = false;
    const GameObjectPtr airplane = MakeAirplane();
    configurator->PlaceAirplane(airplane->GetId(), 1);
    EXPECT_EQ(configurator->m_uShownAirplaneId, airplane->GetId());
    EXPECT_TRUE(AppGameObject::IsActive(airplane));
    configurator->m_bInitialised = true;
}

// The buy button buys the shown airplane in the showroom and the cabin part list's part in the
// cabin editor, which switches the button; elsewhere it does nothing.
TEST_F(ConfiguratorTest, TheBuyButtonBuysWhatTheSceneSells)
{
    struct Case
    {
        const char* state;
        bool airplaneBought;
        bool cabinBought;
    };
    const Case cases[] = {{"airplaneeditor", true, false}, {"cabineditor", false, true}, {"worldmap", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        rooms.state = c.state;
        const GameObjectPtr airplane = MakeAirplane();
        configurator->PlaceAirplane(airplane->GetId(), 1);
        // A pending cabin change (on a cabin without parts: nothing to pay) is bought only in
        // the cabin editor, which leaves nothing pending.
        GUICABINPARTLIST()->m_bPendingChanges = true;
        GUICABINPARTLIST()->m_uEditedCabinId = airplane->GetId();
        configurator->OnBuyClicked();
        EXPECT_EQ(Owns(airplane), c.airplaneBought);
        EXPECT_EQ(!GUICABINPARTLIST()->m_bPendingChanges, c.cabinBought);
    }
    GUICABINPARTLIST()->SetBuyButtonShown(false);
    EXPECT_FALSE(configurator->m_pBuyButton->IsVisible());
    GUICABINPARTLIST()->SetBuyButtonShown(true);
    EXPECT_TRUE(configurator->m_pBuyButton->IsVisible());
}

TEST_F(ConfiguratorTest, BuyingTheShownOfferMakesItTheUsersAndPaysItsWorth)
{
    const GameObjectPtr airplane = MakeAirplane();
    airplane->GetVariable<bool>(NEWPLANE) = true;
    USERMANAGER()->AddNewAirplane(airplane->GetId());
    const int32 worth = airplane->GetVariable<int32>(WORTH);
    ASSERT_GT(worth, 0) << "priced from its parts";
    MESSAGESYSTEM()->ClearMessages();

    configurator->PlaceAirplane(airplane->GetId(), 1);
    configurator->BuyShownAirplane();

    EXPECT_TRUE(Owns(airplane));
    EXPECT_EQ(Purchases(), -int64{worth});
    EXPECT_EQ(airplane->GetVariable<int32>(PLAYERNUMBER), 0);
    EXPECT_FALSE(airplane->GetVariable<bool>(NEWPLANE));
    EXPECT_EQ(USERMANAGER()->GetNewAirplanes().count(airplane->GetId()), 0u);
    EXPECT_EQ(airplane->GetVariable<String>(LASTPORTNAME), "bkk");
    EXPECT_EQ(airplane->GetVariable<WString>(CARRIER), u"Skyroute Air");
    EXPECT_EQ(airplane->GetVariable<String>(APPSTATE), "worldmap");
    EXPECT_FALSE(AppGameObject::IsActive(airplane));
    EXPECT_EQ(configurator->m_uShownAirplaneId, 0u);
    ASSERT_FALSE(MESSAGESYSTEM()->GetMessages().empty());
    EXPECT_EQ(MESSAGESYSTEM()->GetMessages().front().m_sLabel, u"newairplane");

    // Bought once: a second purchase of the same airplane is refused.
    configurator->PlaceAirplane(airplane->GetId(), 1);
    configurator->BuyShownAirplane();
    EXPECT_EQ(Purchases(), -int64{worth});
}

TEST_F(ConfiguratorTest, BuyingAUsedAirplaneTakesItFromTheMarket)
{
    const GameObjectPtr airplane = MakeUsedAirplane();
    configurator->PlaceAirplane(airplane->GetId(), 2);
    configurator->BuyShownAirplane();
    EXPECT_FALSE(MARKETPLACE()->IsInMarket(airplane));
    EXPECT_TRUE(Owns(airplane));
    EXPECT_EQ(Purchases(), -int64{airplane->GetVariable<int32>(WORTH)});
}

// Each refusal used to leave the steps before it done: a user object added for nothing.
TEST_F(ConfiguratorTest, ARefusedPurchaseLeavesTheGameAsItWas)
{
    struct Case
    {
        const char* what;
        int32 mode;
        std::function<void(const GameObjectPtr&)> arrange;
        // A new copy of the model is refused too (it needs no market and no new owner).
        bool noCopy = false;
    };
    const Case cases[] = {
        {"the market no longer holds it", 2,
         [](const GameObjectPtr& airplane) {
             STDvector<uint32>& stock = MARKETPLACE()->GetMarketObject()->GetVariable<STDvector<uint32>>(INVENTORYLIST);
             stock.erase(std::remove(stock.begin(), stock.end(), airplane->GetId()), stock.end());
         }},
        {"it is the user's already", 1,
         [this](const GameObjectPtr& airplane) { USERMANAGER()->AddUserObject(avatar->GetId(), airplane->GetId(), false); }},
        {"the shown object is gone", 1,
         [](const GameObjectPtr& airplane) { AppGameObject::DestroyObject(airplane->GetId(), false, 0); }, true},
        {"no airplane above the shown object", 1,
         [](const GameObjectPtr& airplane) { airplane->GetVariable<bool>(AIRPLANE) = false; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GameObjectPtr airplane = MakeUsedAirplane();
        configurator->PlaceAirplane(airplane->GetId(), c.mode);
        c.arrange(airplane);
        const size_t owned = avatar->GetVariable<STDvector<uint32>>(USERACTORLIST).size();
        const int64 paid = Purchases();
        configurator->BuyShownAirplane();
        if (c.noCopy)
            configurator->BuyNewAirplane();
        EXPECT_EQ(avatar->GetVariable<STDvector<uint32>>(USERACTORLIST).size(), owned);
        EXPECT_EQ(Purchases(), paid) << "nothing booked";
        if (Exists(airplane->GetId()))
        {
            EXPECT_EQ(airplane->GetVariable<int32>(PLAYERNUMBER), -1) << "no owner";
        }
        configurator->RemoveShownAirplane();
    }
}

TEST_F(ConfiguratorTest, ANewCopyIsOwnedAndTheModelStaysShown)
{
    const GameObjectPtr model = MakeAirplane();
    model->GetVariable<bool>(NEWPLANE) = true;
    configurator->PlaceAirplane(model->GetId(), 1);
    configurator->BuyNewAirplane();

    EXPECT_EQ(configurator->m_uShownAirplaneId, model->GetId());
    EXPECT_FALSE(Owns(model));
    EXPECT_TRUE(model->GetVariable<bool>(NEWPLANE));
    const STDvector<uint32>& owned = avatar->GetVariable<STDvector<uint32>>(USERACTORLIST);
    ASSERT_EQ(owned.size(), 1u);
    GameObjectPtr copy;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(owned.front(), &copy));
    EXPECT_NE(copy->GetId(), model->GetId());
    EXPECT_EQ(copy->GetName(), model->GetName());
    EXPECT_FALSE(copy->GetVariable<bool>(NEWPLANE));
    EXPECT_EQ(copy->GetVariable<int32>(PLAYERNUMBER), 0);
    EXPECT_EQ(copy->GetVariable<String>(APPSTATE), "worldmap");
    EXPECT_GT(copy->GetVariable<int32>(WORTH), 0) << "a copy is no free airplane";
    EXPECT_EQ(Purchases(), -int64{copy->GetVariable<int32>(WORTH)});
}

TEST_F(ConfiguratorTest, SellingAsksAndIsRefusedForAFlyingOrARivalsAirplane)
{
    struct Case
    {
        const char* what;
        int32 owner;
        int32 scheduleState;
        int answer; // the button pressed on the box that shows, -1 for none
        bool sold;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"idle, yes", 0, 0, 0, true, {"Sell"}},
        {"idle, no", 0, 0, 2, false, {"Sell"}},
        {"flying", 0, 4, 1, false, {"No sale"}},
        {"a rival's", 1, 0, -1, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_boxes.clear();
        const GameObjectPtr airplane = MakeAirplane();
        const uint32 id = airplane->GetId();
        airplane->GetVariable<int32>(PLAYERNUMBER) = c.owner;
        airplane->GetVariable<int32>(SCHEDULESTATE) = c.scheduleState;
        configurator->PlaceAirplane(id, 0);
        const int64 sales = Sales();
        if (c.answer >= 0)
            script.push_back([&] { Answer(c.answer); });
        configurator->OnSellClicked();
        EXPECT_TRUE(script.empty());
        script.clear();
        EXPECT_EQ(m_boxes, c.boxes);
        EXPECT_EQ(Exists(id), !c.sold);
        EXPECT_EQ(Sales() > sales, c.sold) << "the sale value is booked";
        if (c.sold)
        {
            EXPECT_EQ(configurator->m_uShownAirplaneId, 0u);
        }
        configurator->RemoveShownAirplane();
    }
}
} // namespace
