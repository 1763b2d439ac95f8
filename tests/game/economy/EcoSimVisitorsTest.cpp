// The visitors' price and attractiveness tests, their remarks in the blogs, and their
// payments for services, items and entrances.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Statistic.h"
#include "tests/game/economy/EcoSimTestData.h"
#include "tests/game/economy/EconomyHostDouble.h"
#include "tests/support/TestSupport.h"

namespace
{
// Checks what visitors accept and what they pay, using visitors, services and shops built from
// just the variables a test needs. SetUp starts the data service before the item catalogue is
// loaded from it, and TearDown clears the two in the opposite order. The fee limits also depend on
// the satisfaction and the park value in STATISTIC(), which the tests set directly and which are
// shared, so a test sets the ones it relies on. The calls return their verdict and also change the
// objects: remarks in the blog, money, and income and outgo variables.
class EcoSimVisitors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two items of the catalogue: a fair fee of 10 bought in at 4, and a cheap one.
        StartEcoSimTestData(testsupport::MakeTempFolder("ecosimvisitors"),
                            {{"item/cola.ini", "maxfee = 10\nprice = 4\nattractiveness = 2\n"},
                             {"item/gum.ini", "maxfee = 2\n"}});
        // The tables must be filled before a test looks up a need by name, as the result of Find
        // is used without a check.
        NeedCodes::InitializeTables();
        APPAI()->LoadItemData();
        // Both entrance and entrancefee are configured, so a booking that went to the wrong one of
        // the two would show in the totals. No location is loaded here, so blocking does not
        // start.
        ECOSIM()->Configure({"service", "entrance", "entrancefee", "shop"}, {-100, -100, -100, -100},
                            {0, 0, 0, 0});
        // At 1.0 a service's limit is its plain maximum fee.
        STATISTIC()->m_fVisitorSatisfaction = 1.0f;
    }
    void TearDown() override
    {
        APPAI()->ClearItemData();
        DATA()->Destroy();
    }

    // The callback runs before Make returns, so the helpers below may capture their parameters by
    // reference.
    static GameObjectPtr Make(const std::function<void(GameObject&)>& setUp)
    {
        GameObjectPtr object(new GameObject(u"thing", u"test", false));
        setUp(*object);
        return object;
    }
    // withLevel separates a visitor without the level variable from one whose level is 0. The
    // first has no expectations and leaves no remark on a service's price.
    static GameObjectPtr Visitor(int32 money, uint32 level = 0, bool withLevel = false)
    {
        return Make(
            [&](GameObject& o)
            {
                o.AddVariable<int32>("money", money);
                o.AddVariable<WString>("objectname", u"Ann");
                if (withLevel)
                    o.AddVariable<uint32>("attractivenesslevel", level);
            });
    }
    // The blog is switched on and starts with empty lists, so a test can count the remarks that
    // its own calls add.
    static GameObjectPtr Service(int32 fee, int32 maxFee)
    {
        return Make(
            [&](GameObject& o)
            {
                o.AddVariable<int32>("fee", fee);
                o.AddVariable<int32>("maxfee", maxFee);
                o.AddVariable<int32>("income", 0);
                o.AddVariable<int64>("incometotal", 0);
                o.AddVariable<bool>("blog", true);
                o.AddVariable<STDvector<String>>("blogtextlabellist", STDvector<String>());
                o.AddVariable<STDvector<WString>>("blogtextsubstitutionlist", STDvector<WString>());
                o.AddVariable<uint32>("blogsize", 10);
            });
    }
    // The lists run in parallel: entry i of each belongs to item i. Shops start with all items
    // open and no income, and a test that needs a closed item or a short list changes the shop
    // afterwards.
    static GameObjectPtr Shop(STDvector<String> items, STDvector<int32> fees)
    {
        return Make(
            [&](GameObject& o)
            {
                const std::size_t count = items.size();
                o.AddVariable<STDvector<String>>("provideitemlist", items);
                o.AddVariable<STDvector<int32>>("provideitemfeelist", fees);
                o.AddVariable<STDvector<bool>>("provideitemopenlist", STDvector<bool>(count, true));
                o.AddVariable<STDvector<int32>>("provideitemincomelist", STDvector<int32>(count, 0));
                o.AddVariable<STDvector<int64>>("provideitemincometotallist", STDvector<int64>(count, 0));
                o.AddVariable<String>("accounttype", "shop");
                o.AddVariable<int32>("income", 0);
                o.AddVariable<int32>("outgo", 0);
            });
    }
    // Refers to the list inside the object, so it is valid only while the object lives.
    static const STDvector<String>& Labels(const GameObjectPtr& o)
    {
        return o->GetVariable<STDvector<String>>(BLOGTEXTLABELLIST);
    }

    EconomyHostDouble host;
};

TEST_F(EcoSimVisitors, AServicesFeeIsFairUpToItsMaximumScaledByTheVisitorsSatisfaction)
{
    struct Case
    {
        int32 fee;
        int32 maxFee;
        float satisfaction;
        bool overpriced;
        const char* label;
    };
    // The limit is the maximum fee times the satisfaction, but at least 1. So 10 x 0.5 = 5 makes 6
    // too much, 100 x 0.0 still allows 1 but not 2, and a fee of 1 passes even with a maximum of
    // 0. A low fee such as 4 of 10 earns a remark of its own.
    const Case cases[] = {{10, 10, 1.0f, false, "normalpriced"}, {11, 10, 1.0f, true, "overpriced"},
                          {4, 10, 1.0f, false, "underpriced"},   {1, 0, 0.0f, false, "normalpriced"},
                          {2, 100, 0.0f, true, "overpriced"},    {6, 10, 0.5f, true, "overpriced"}};
    for (const Case& c : cases)
    {
        STATISTIC()->m_fVisitorSatisfaction = c.satisfaction;
        // A new service for each row, because remarks stay in the blog.
        const GameObjectPtr service = Service(c.fee, c.maxFee);
        EXPECT_EQ(ECOSIM()->IsServiceOverpriced(Visitor(100, 0, true), service, true), c.overpriced) << c.fee;
        ASSERT_EQ(Labels(service).size(), 1u) << c.fee;
        EXPECT_EQ(Labels(service)[0], c.label) << c.fee;
    }
    // One remark per label; none without the visitor's level, or without writing.
    const GameObjectPtr service = Service(11, 10);
    // Two equal remarks and one visitor without a level: the list must still hold a single label.
    ECOSIM()->IsServiceOverpriced(Visitor(100, 0, true), service, true);
    ECOSIM()->IsServiceOverpriced(Visitor(100, 0, true), service, true);
    ECOSIM()->IsServiceOverpriced(Visitor(100), service, true);
    EXPECT_EQ(Labels(service).size(), 1u);
    const GameObjectPtr quiet = Service(11, 10);
    // The last argument controls just the remark. The verdict is the same without it.
    EXPECT_TRUE(ECOSIM()->IsServiceOverpriced(Visitor(100, 0, true), quiet, false));
    EXPECT_TRUE(Labels(quiet).empty());
    // Without a visitor there is no verdict against the price.
    EXPECT_FALSE(ECOSIM()->IsServiceOverpriced(GameObjectPtr(), quiet, true));
}

TEST_F(EcoSimVisitors, AnEntrancesLimitIsItsMaximumFeeTimesTheCappedParkValueInPercent)
{
    // With a maximum of 10, a park value of 100 allows 10 and one of 80 allows 8, so 9 is too
    // much. At 5 the result would be 0.5, and the lower bound of 1 takes over.
    struct Case
    {
        float parkValue;
        int32 fee;
        bool overpriced;
    };
    // MAXFEE 10 at a park value of 5: max(1, 50 / 100) = 1.
    const Case cases[] = {
        {5.0f, 2, true}, {5.0f, 1, false}, {100.0f, 10, false}, {100.0f, 11, true}, {80.0f, 9, true}};
    // The cap has to be set as well, since the park value is limited by it before the percentage
    // is taken.
    STATISTIC()->m_Settings.maxParkValue = 100.0f;
    for (const Case& c : cases)
    {
        STATISTIC()->m_dParkValue = c.parkValue;
        const GameObjectPtr entrance = Service(c.fee, 10);
        EXPECT_EQ(ECOSIM()->IsEntranceOverpriced(Visitor(0), entrance, false), c.overpriced)
            << c.parkValue << " " << c.fee;
        EXPECT_EQ(ECOSIM()->CanEnter(Visitor(0), entrance, false), !c.overpriced) << "money is not tested";
    }
    STATISTIC()->m_dParkValue = 100.0f;
    const GameObjectPtr entrance = Service(10, 10);
    // maxfeescale halves the limit from 10 to 5, so the same fee is now too high. This visitor has
    // no level and still leaves a remark, unlike at a service.
    const GameObjectPtr stingy = Visitor(0);
    stingy->AddVariable<float>("maxfeescale", 0.5f);
    EXPECT_TRUE(ECOSIM()->IsEntranceOverpriced(stingy, entrance, true));
    EXPECT_EQ(Labels(entrance), STDvector<String>{"overpricedentrance"});
    // The fee of 10 is fair at a park value of 100, so the refusal comes from the closed entrance
    // alone.
    entrance->AddVariable<bool>("open", false);
    EXPECT_FALSE(ECOSIM()->CanEnter(Visitor(0), entrance, false));

    // The payment repeats none of the tests: the visitor has no money and the entrance is closed,
    // yet the fee is booked. A caller asks CanEnter first.
    ASSERT_TRUE(ECOSIM()->PayEntranceFee(Visitor(0), entrance));
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().at("entrancefee"), 10);
    EXPECT_EQ(entrance->GetVariable<int32>(INCOME), 10);
    EXPECT_EQ(entrance->GetVariable<int64>(INCOMETOTAL), 10);
}

TEST_F(EcoSimVisitors, AShopWithoutAFeeServesWhenOneOfItsItemsIsFairAndAffordable)
{
    struct Case
    {
        const char* what;
        GameObjectPtr shop;
        int32 money;
        bool serves;
    };
    // Cola is fair up to 10 and gum up to 2, so fees of 11 and 3 rule out both, and gum at 2 is
    // enough to serve. A missing list refuses nobody, while an empty one has nothing to sell. An
    // item that the catalogue does not know has no limit, so 500 passes if the visitor can pay it.
    const Case cases[] = {
        {"all overpriced", Shop({"item\\cola", "item\\gum"}, {11, 3}), 100, false},
        {"one fair", Shop({"item\\cola", "item\\gum"}, {11, 2}), 100, true},
        {"one fair, not affordable", Shop({"item\\cola", "item\\gum"}, {11, 2}), 1, false},
        {"an empty list", Shop({}, {}), 100, false},
        {"no list", Make([](GameObject&) {}), 100, true},
        {"an item outside the catalogue", Shop({"item\\nothing"}, {500}), 1000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ECOSIM()->CanUseService(Visitor(c.money), c.shop, NeedCode(0), false), c.serves) << c.what;

    // A closed item, an animal, a blocked service account.
    const GameObjectPtr shop = Shop({"item\\cola"}, {10});
    // Fee, limit and money are all 10: each of the limits includes its own value.
    EXPECT_TRUE(ECOSIM()->CanBuyItem(Visitor(10), shop, 0, NeedCode(0), false));
    // An index past the end is answered with false instead of being read.
    EXPECT_FALSE(ECOSIM()->CanBuyItem(Visitor(10), shop, 1, NeedCode(0), false)) << "past the list";
    const GameObjectPtr animal = Visitor(10);
    animal->AddVariable<bool>("animal", true);
    EXPECT_FALSE(ECOSIM()->CanBuyItem(animal, shop, 0, NeedCode(0), false));
    // Level 3 is above the attractiveness of 2 that cola has in the catalogue.
    EXPECT_FALSE(ECOSIM()->CanBuyItem(Visitor(10, 3, true), shop, 0, NeedCode(0), false)) << "expects more";
    // Changes the shop in place through the returned reference, and comes last because the checks
    // above need the item open.
    shop->GetVariable<STDvector<bool>>(PROVIDEITEMOPENLIST)[0] = false;
    EXPECT_FALSE(ECOSIM()->CanBuyItem(Visitor(10), shop, 0, NeedCode(0), false));
}

TEST_F(EcoSimVisitors, PaymentsTakeTheVisitorsMoneyAndBookTheServicesAccount)
{
    const GameObjectPtr service = Service(5, 10);
    // The account type entrance is booked under entrancefee, not under its own name.
    service->AddVariable<String>("accounttype", "entrance");
    const GameObjectPtr visitor = Visitor(20);
    ASSERT_TRUE(ECOSIM()->UseService(visitor, service));
    EXPECT_EQ(visitor->GetVariable<int32>(MONEY), 15);
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().at("entrancefee"), 5) << "an entrance books its fee";
    EXPECT_EQ(service->GetVariable<int32>(INCOME), 5);
    // 4 does not cover the fee of 5.
    EXPECT_FALSE(ECOSIM()->UseService(Visitor(4), service)) << "cannot pay";
    // The visitor still has 15 and could pay 11, so it is the limit of 10 that refuses.
    service->GetVariable<int32>(FEE) = 11;
    EXPECT_FALSE(ECOSIM()->UseService(visitor, service)) << "overpriced";

    // The item is bought in at its price and sold at its fee.
    const GameObjectPtr shop = Shop({"item\\cola"}, {8});
    // Shop does not add this variable. It is added here so that the cost of the item can be summed
    // up on the shop.
    shop->AddVariable<int64>("outgototal", 0);
    // Clears the 5 booked for the entrance. The visitor's money is kept in the object and stays at
    // 15.
    ECOSIM()->Reset();
    ASSERT_TRUE(ECOSIM()->BuyItem(visitor, shop, 0));
    // 15 - 8 = 7.
    EXPECT_EQ(visitor->GetVariable<int32>(MONEY), 7);
    // The fee of 8 comes in and the item's price of 4 goes out. Both are booked on the shop's
    // account in full, so its totals read 8 and 4 and not a net 4.
    EXPECT_EQ(ECOSIM()->GetDeposit(), 4);
    EXPECT_EQ(ECOSIM()->GetOutgoTotals().at("shop"), 4);
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().at("shop"), 8);
    EXPECT_EQ(shop->GetVariable<int32>(OUTGO), 4);
    EXPECT_EQ(shop->GetVariable<int64>(OUTGOTOTAL), 4);
    EXPECT_EQ(shop->GetVariable<STDvector<int32>>(PROVIDEITEMINCOMELIST)[0], 8);
    EXPECT_EQ(shop->GetVariable<STDvector<int64>>(PROVIDEITEMINCOMETOTALLIST)[0], 8);
    // The item costs 8, so a second one is refused.
    EXPECT_FALSE(ECOSIM()->BuyItem(visitor, shop, 0)) << "7 left";

    // An income list too short: booked, but reported.
    const GameObjectPtr shortShop = Shop({"item\\gum"}, {1});
    // Empties just the income list. Item, fee and open flag are still there, so the purchase
    // itself can go through.
    shortShop->GetVariable<STDvector<int32>>(PROVIDEITEMINCOMELIST).clear();
    // False does not mean that nothing happened here: the fee of 1 is booked, taking the total
    // from 8 to 9.
    EXPECT_FALSE(ECOSIM()->BuyItem(Visitor(5), shortShop, 0));
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().at("shop"), 9);
}

TEST_F(EcoSimVisitors, AServiceBelowTheVisitorsLevelIsNotAttractiveAndSaysSoInItsBlog)
{
    const NeedCode eat = NeedCodes::Find("eat")->second;
    const GameObjectPtr service = Service(1, 10);
    service->AddVariable<bool>("service", true);
    service->AddVariable<float>("attractiveness", 1.0f);
    // The key is built from the need's code, and its presence is what makes the service offer that
    // need.
    service->AddVariable<float>(NeedCodes::OfferKeyName(eat).c_str(), 1.0f);
    // The upgrade is listed but not open, so it does not count towards the attractiveness yet. It
    // does decide which remark a disappointed visitor leaves.
    service->AddVariable<STDvector<String>>("upgradelist", STDvector<String>{"item\\cola"});
    service->AddVariable<STDvector<bool>>("upgradeopenlist", STDvector<bool>{false});

    EXPECT_TRUE(ECOSIM()->IsAttractiveEnough(Visitor(0), service, eat, true)) << "no expectations";
    EXPECT_TRUE(ECOSIM()->IsAttractiveEnough(Visitor(0, 0, true), service, eat, true));
    // Level 1 would be met by the attractiveness of 1.0, so the refusal comes from the need that
    // the service does not offer.
    EXPECT_FALSE(ECOSIM()->IsAttractiveEnough(Visitor(0, 1, true), service, NeedCode(43), true))
        << "not offered";
    // Level 2 is above 1.0. The list below holds exactly one label, so the earlier calls, which
    // were also allowed to write, left nothing in the blog.
    EXPECT_FALSE(ECOSIM()->IsAttractiveEnough(Visitor(0, 2, true), service, eat, true));
    EXPECT_EQ(Labels(service), STDvector<String>{"attractiveness_eat"}) << "an upgrade would make it so";
    // A missing visitor finds nothing attractive, just as it finds nothing overpriced.
    EXPECT_FALSE(ECOSIM()->IsAttractiveEnough(GameObjectPtr(), service, eat, true));
}
} // namespace
