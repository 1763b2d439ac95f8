// What a visitor buys and where it sits: the goods for rain, cold and heat before the rest,
// the groups a shop cannot fill, the seats of a building in id order, and getting up.
#include <gtest/gtest.h>

#include <string>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/objects/Inventory.h"
#include "game/people/VisitorAIController.h"
#include "tests/game/people/VisitorUseTestSupport.h"

namespace visitorpurchasestest
{
// Plays a visitor's purchase at a shop through VisitorAIController and compares both sides of it:
// what the visitor carries and has left against what the shop took in. The table tests call
// BuyFromProvider directly with a fresh visitor and shop for each case. The seat tests go through
// UseBuilding and the seated activities, where a seat's interactor count and the visitor's
// interactor id have to agree. The weather is shared between cases, so it is set anew before each
// visitor is added.
constexpr int32 kShopping = 42;

class VisitorPurchasesTest : public visitorusetest::VisitorUseTest
{
};

TEST_F(VisitorPurchasesTest, GoodsForTheWeatherComeFirstAndAGroupWithoutGoodsSellsNothing)
{
    const struct
    {
        const char* what;
        float weather;
        bool cold;
        bool hot;
        STDvector<String> goods;
        // Null when the visitor starts with an empty inventory.
        const char16_t* owned;
        std::string carried; // afterwards
    } cases[] = {
        {"rain: the umbrella", 0.95f, false, false, {"souvenir", "umbrella"}, nullptr, "umbrella"},
        {"rain, no umbrella on sale", 0.95f, false, false, {"souvenir"}, nullptr, "souvenir"},
        {"cold: the scarf, the fan goes", 0.0f, true, false, {"souvenir", "scarf"}, u"fan", "scarf"},
        {"cold, no scarf on sale: the fan stays", 0.0f, true, false, {"souvenir"}, u"fan", "fan souvenir"},
        {"hot: the fan, the scarf goes", 0.0f, false, true, {"fan", "souvenir"}, u"scarf", "fan"},
        {"fair weather: what there is", 0.0f, false, false, {"souvenir"}, nullptr, "souvenir"},
    };
    for (const auto& c : cases)
    {
        AIWEATHERSYSTEM()->m_fCurrentWeather = c.weather;
        // The economy double has its own rain flag, which must agree with the weather value: 0.95
        // is rain, 0.0 is not.
        m_economy.rain = c.weather >= 0.9f;
        const GameObjectPtr visitor = AddVisitor({kShopping}, 0.2f);
        // Visitors in rain or fair weather have no temperature variables at all, so only the cold
        // and hot cases can prefer scarf or fan.
        if (c.cold || c.hot)
        {
            visitor->AddVariable<float>("sattemperature", 0.5f);
            visitor->AddVariable<bool>("lowtemperature", c.cold);
        }
        if (c.owned)
        {
            ASSERT_TRUE(Give(visitor, c.owned)) << c.what;
        }
        const GameObjectPtr shop = AddShop(c.goods);
        // The fixture's shop has no such offer by itself; the need is expected to rise from 0.2 to
        // 1.0 below.
        shop->AddVariable<float>("offershopping", 1.0f);
        const GameObjectPtr bought = VisitorAIController::BuyFromProvider(visitor, shop);
        EXPECT_TRUE(bought) << c.what;
        EXPECT_EQ(Carried(visitor), c.carried) << c.what;
        // One good per call: 100 less the fee of 2 leaves 98, and the shop's income goes from 0 to
        // 2.
        EXPECT_EQ(visitor->GetVariable<int32>(MONEY), 98) << c.what;
        EXPECT_EQ(shop->GetVariable<int32>(INCOME), 2) << c.what;
        EXPECT_EQ(visitor->GetVariable<float>(HashKey("satshopping")), 1.0f) << c.what;
    }
}

TEST_F(VisitorPurchasesTest, NothingIsBoughtWithoutAWantedNeedMoneyOrGoods)
{
    // Each row breaks one condition of a sale that would otherwise succeed. Money 1 is below the
    // fee of 2, the cola is no shopping good, and "ghost" has no data file in the fixture.
    const struct
    {
        const char* what;
        float level;
        int32 money;
        STDvector<String> goods;
    } cases[] = {
        {"content", 0.95f, 100, {"souvenir"}},
        {"too poor", 0.2f, 1, {"souvenir"}},
        {"goods for another need", 0.2f, 100, {"cola"}},
        {"an empty shop", 0.2f, 100, {}},
        {"in debt", 0.2f, -3, {"souvenir"}},
        {"a good the catalogue lacks", 0.2f, 100, {"ghost"}},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor({kShopping}, c.level, c.money);
        const GameObjectPtr shop = AddShop(c.goods);
        EXPECT_FALSE(VisitorAIController::BuyFromProvider(visitor, shop)) << c.what;
        EXPECT_EQ(Carried(visitor), "") << c.what;
        EXPECT_EQ(visitor->GetVariable<int32>(MONEY), c.money) << c.what;
    }
    EXPECT_FALSE(VisitorAIController::BuyFromProvider(GameObjectPtr(), AddShop({"souvenir"})));
}

TEST_F(VisitorPurchasesTest, ABuyerTakesTheFreeSeatOfLowestIdAndLeavesItByTheDoorOnly)
{
    const GameObjectPtr shop = AddShop({"souvenir"});
    // A seat counts as free while its interactorcount is 0; attaching it makes it a child of the
    // shop.
    const auto seat = [&](int32 users)
    {
        const GameObjectPtr s = AddActor(u"bench", false);
        s->AddVariable<bool>("mountable", true);
        s->AddVariable<int32>("interactorcount", users);
        s->AddVariable<uint32>("animmounted", 129);
        ObjectSubordinator::GetInstance()->Attach(shop->GetId(), s->GetId());
        return s;
    };
    const GameObjectPtr taken = seat(1);
    const GameObjectPtr low = seat(0);
    const GameObjectPtr high = seat(0);
    auto& children = shop->GetVariable<STDvector<uint32>>(CHILDIDLIST);
    // The list starts with the higher free id, so taking the first free child would give the wrong
    // seat. The reference writes straight into the shop's variable.
    children = {high->GetId(), taken->GetId(), low->GetId()};

    const GameObjectPtr visitor = AddVisitor({kShopping}, 0.2f);
    ASSERT_TRUE(m_visitors.UseBuilding(visitor, shop));
    EXPECT_EQ(Carried(visitor), "souvenir");
    EXPECT_EQ(visitor->GetVariable<uint32>(INTERACTORID), low->GetId());
    EXPECT_EQ(low->GetVariable<int32>(INTERACTORCOUNT), 1);
    EXPECT_EQ(high->GetVariable<int32>(INTERACTORCOUNT), 0);
    EXPECT_EQ(taken->GetVariable<int32>(INTERACTORCOUNT), 1);

    // Indoors the souvenir is no use on a seat: the visitor would get up, but the shop has
    // no door, so it stays and the seat stays taken however often it tries.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(m_visitors.ChooseSeatedActivityIndoors(visitor, low));
    EXPECT_EQ(low->GetVariable<int32>(INTERACTORCOUNT), 1);

    // Nobody wants anything more: no seat, no sale.
    const GameObjectPtr content = AddVisitor({kShopping}, 1.0f);
    // The high seat is still free here, so the refusal comes from the satisfied need and not from
    // a full building.
    EXPECT_FALSE(m_visitors.UseBuilding(content, shop));
    EXPECT_EQ(high->GetVariable<int32>(INTERACTORCOUNT), 0);
}
TEST_F(VisitorPurchasesTest, OnABenchAVisitorTakesAGoodInHandAndDrinksItSeated)
{
    const GameObjectPtr visitor = AddVisitor({37}, 0.2f);
    const GameObjectPtr bench = AddActor(u"bench", false);
    bench->AddVariable<uint32>("animmounted", 129);
    const GameObjectPtr cola = Give(visitor, u"cola");
    ASSERT_TRUE(cola);
    // Put away: the first good of the inventory comes into the hand for the next call.
    Inventory::UnequipItem(visitor->GetId(), cola->GetId(), visitor->GetId(), false, 0, true);
    ASSERT_FALSE(VisitorAIController::GetHeldItem(visitor));
    // Taking the cola in hand uses up this call, which therefore returns false; the second call
    // finds it held and starts the drinking.
    EXPECT_FALSE(m_visitors.ChooseSeatedActivity(visitor, bench)) << "nothing to do yet";
    EXPECT_EQ(VisitorAIController::GetHeldItem(visitor), cola);
    ASSERT_TRUE(m_visitors.ChooseSeatedActivity(visitor, bench));
    EXPECT_EQ(visitor->GetVariable<AnimCode>(TARGETANIM), AnimCode(236));
    EXPECT_EQ(visitor->GetVariable<uint32>(INTERACTORID), bench->GetId());

    // A used-up can is not taken out again.
    cola->GetVariable<float>(DECAY) = 1.0f;
    Inventory::UnequipItem(visitor->GetId(), cola->GetId(), visitor->GetId(), false, 0, true);
    // The result is left unchecked, since only the empty hand matters here.
    m_visitors.ChooseSeatedActivity(visitor, bench);
    EXPECT_FALSE(VisitorAIController::GetHeldItem(visitor));
}
} // namespace visitorpurchasestest
