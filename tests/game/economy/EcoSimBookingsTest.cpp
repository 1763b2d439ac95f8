// The location economy's bookings: amounts and their rounding, the totals per account type,
// the blocking of account types with its notices, the prices and sale values of objects and
// their trades, and the account types read from the sample data.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/economy/EcoSimImpl.h"
#include "platform/win32/Win32.h"
#include "tests/game/economy/EcoSimTestData.h"
#include "tests/game/economy/EconomyHostDouble.h"
#include "tests/support/TestSupport.h"

namespace
{
// Drives the economy reached through ECOSIM() with bookings and trades and checks the deposit, the
// income and outgo totals, the block flags and the notices the host double records. The economy
// keeps its state from step to step, so the table tests reset it or set the deposit before each
// row. SetUp configures three account types, but blocking works only after StartBlocking has
// loaded a location. That load also replaces the deposit, so a test sets its starting amount after
// it.
class EcoSimBookings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lists run in parallel: type, activation threshold, deactivation threshold. With
        // these numbers construction is blocked by a booking that leaves less than 100 and
        // released by one that leaves more than 500, while the other two types need less than
        // -1000 and stay out of the way.
        ECOSIM()->Configure({"service", "entrancefee", "construction"}, {-1000, -1000, 100}, {0, 0, 500});
    }
    // Blocking starts with the location's block: a load fills one free flag per type.
    void StartBlocking()
    {
        // The block holds a deposit of 0, so a booking made right after this helper counts from
        // zero.
        const std::string folder = testsupport::MakeTempFolder("ecosim");
        testsupport::WriteFile(folder + "/loc.xml", "<ecosim><deposit.ll>0</deposit.ll></ecosim>");
        XMLFile file;
        // A failing ASSERT leaves just this helper. The calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(
            file.Open(ToWString16(win32::FromFileSystemPath(folder + "/loc.xml")), XMLFile::MODE_READ));
        ASSERT_TRUE(ECOSIM()->Load(file));
        file.Close();
    }
    // at() adds no key, unlike operator[], so reading a total cannot disturb the checks on the
    // size of the maps. It throws for a type that is not configured.
    static int32 Income(const char* type) { return ECOSIM()->GetIncomeTotals().at(type); }
    static int32 Outgo(const char* type) { return ECOSIM()->GetOutgoTotals().at(type); }

    // gtest builds a new fixture for each test, so the notices and the refresh count start empty
    // every time.
    EconomyHostDouble host;
};

// The variables come as a callback, so a table row can hold a recipe and each call builds a new
// object from it.
GameObjectPtr Thing(const std::function<void(GameObject&)>& setUp)
{
    GameObjectPtr object(new GameObject(u"thing", u"test", false));
    setUp(*object);
    return object;
}

TEST_F(EcoSimBookings, AmountsAreRoundedHalfAwayFromZero)
{
    struct Case
    {
        int32 amount;
        float factor;
        int32 booked;
    };
    // -3 x 1.0 used to book -2 (truncating -2.5): refunds lost money.
    const Case cases[] = {
        {3, 0.5f, 2}, {-3, 1.0f, -3}, {-3, 0.5f, -2}, {1, 0.4f, 0}, {2000000000, 2.0f, 2147483647},
        {-7, 0.0f, 0}};
    for (const Case& c : cases)
    {
        // From a deposit of 0 the deposit afterwards is the booked amount itself.
        ECOSIM()->SetDeposit(0);
        ECOSIM()->Transaction("service", c.amount, c.factor, false, false);
        EXPECT_EQ(ECOSIM()->GetDeposit(), c.booked) << c.amount << " x " << c.factor;
    }
}

TEST_F(EcoSimBookings, EachBookingMovesTheDepositAndOneTotal)
{
    // The outgo flag alone gives the direction of the deposit, and reverse picks the total that
    // takes the amount. In all four rows income minus outgo equals the change of the deposit:
    // outgo with reverse gives -10 - 0 = -10, reverse alone gives 0 - (-10) = 10.
    struct Case
    {
        const char* type;
        bool outgo;
        bool reverse;
        int64 deposit;
        int32 income;
        int32 outgo_;
    };
    // A reversed booking takes the amount off the other side's total.
    const Case cases[] = {{"entrancefee", false, false, 10, 10, 0},
                          {"entrancefee", true, false, -10, 0, 10},
                          {"entrancefee", true, true, -10, -10, 0},
                          {"entrancefee", false, true, 10, 0, -10}};
    for (const Case& c : cases)
    {
        // Reset clears the deposit and the totals but keeps the configured types, or the lookups
        // below would throw.
        ECOSIM()->Reset();
        ECOSIM()->Transaction(c.type, 10, 1.0f, c.outgo, c.reverse);
        EXPECT_EQ(ECOSIM()->GetDeposit(), c.deposit) << c.outgo << c.reverse;
        EXPECT_EQ(Income(c.type), c.income) << c.outgo << c.reverse;
        EXPECT_EQ(Outgo(c.type), c.outgo_) << c.outgo << c.reverse;
    }
    // A type that is not configured, or none, moves the deposit alone.
    ECOSIM()->Reset();
    ECOSIM()->Transaction("salary", 25, 1.0f, true, false);
    ECOSIM()->Transaction("", 5, 1.0f, false, false);
    // -25 for the salary and +5 for the booking without a type.
    EXPECT_EQ(ECOSIM()->GetDeposit(), -20);
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().size(), 3u) << "the totals gain no keys";
    // Asked with count, because Outgo would throw for a missing key.
    EXPECT_EQ(ECOSIM()->GetOutgoTotals().count("salary"), 0u);
    // The deposit holds what 32-bit totals cannot.
    ECOSIM()->Reset();
    ECOSIM()->Transaction("service", 2147483647, 1.0f, false, false);
    ECOSIM()->Transaction("service", 2147483647, 1.0f, false, false);
    // 2LL makes the expected product 64 bits wide. In plain int it would overflow in the test
    // itself.
    EXPECT_EQ(ECOSIM()->GetDeposit(), 2LL * 2147483647);
}

TEST_F(EcoSimBookings, TheEditorDropsBookingsAndBlocksNothing)
{
    StartBlocking();
    // The deposit falls from 0 to -200, below the 100 of construction. The block has to exist
    // before the editor opens, so that the answer below comes from the editor and not from a
    // missing block.
    ECOSIM()->Transaction("construction", 200, 1.0f, true, false);
    ASSERT_TRUE(ECOSIM()->IsAccountBlocked("construction"));
    host.editorOpen = true;
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("construction"));
    ECOSIM()->Transaction("service", 50, 1.0f, false, false);
    // Still -200 and not -150: the 50 booked while the editor is open is dropped from the deposit
    // as well as from the total.
    EXPECT_EQ(ECOSIM()->GetDeposit(), -200);
    EXPECT_EQ(Income("service"), 0);
}

TEST_F(EcoSimBookings, ATypeBlocksBelowItsActivationAndIsReleasedAboveItsDeactivation)
{
    // Counts from here, so refreshes during the set-up do not help the check at the end.
    host.moneyUpdates = 0;
    ECOSIM()->SetDeposit(150);
    ECOSIM()->Transaction("construction", 40, 1.0f, true, false);
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("construction")) << "nothing blocks before the location's block";
    StartBlocking();
    ECOSIM()->SetDeposit(150);

    // 150 - 50 = 100. The comparison is strict, so a deposit equal to the activation threshold
    // does not block.
    ECOSIM()->Transaction("construction", 50, 1.0f, true, false);
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("construction")) << "exactly 100 blocks nothing";
    // 99 is the first value below the threshold. Service stays free, as its own threshold is
    // -1000.
    ECOSIM()->Transaction("construction", 1, 1.0f, true, false);
    EXPECT_TRUE(ECOSIM()->IsAccountBlocked("construction"));
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("service"));
    // 98, with the type already blocked. This booking must not queue a second notice, which the
    // count of one further down confirms.
    ECOSIM()->Transaction("construction", 1, 1.0f, true, false);
    ECOSIM()->Transaction("service", 401, 1.0f, false, false);
    EXPECT_EQ(ECOSIM()->GetDeposit(), 499);
    // 499 + 1 = 500. Between the two thresholds a type keeps the state it has, and the upper end
    // still belongs to that range, so a deposit moving around one value does not switch the block
    // back and forth.
    ECOSIM()->Transaction("service", 1, 1.0f, false, false);
    EXPECT_TRUE(ECOSIM()->IsAccountBlocked("construction")) << "500 keeps the block";
    // Far below the thresholds of all three types, yet no notice follows: the flags are switched
    // by bookings, not by SetDeposit.
    ECOSIM()->SetDeposit(-5000);
    EXPECT_TRUE(ECOSIM()->IsAccountBlocked("construction"));
    ASSERT_EQ(host.notices.size(), 1u) << "a set deposit switches nothing";
    ECOSIM()->SetDeposit(500);
    // 501 is above the deactivation threshold, so this booking releases the type and queues the
    // second notice.
    ECOSIM()->Transaction("service", 1, 1.0f, false, false);
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("construction"));

    // Without texts a notice's text is its label.
    ASSERT_EQ(host.notices.size(), 2u);
    EXPECT_EQ(host.notices[0].first, "block_activated_construction");
    EXPECT_EQ(host.notices[1].first, "block_deactivated_construction");
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("")) << "no type";
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("salary")) << "not configured";
    // The test itself makes four SetDeposit calls and seven bookings, eleven changes in all, so
    // the bound leaves a little room.
    EXPECT_GE(host.moneyUpdates, 10) << "every change of the deposit refreshes the display";
}

TEST_F(EcoSimBookings, ListsOfUnequalLengthsBlockNothing)
{
    // One activation threshold for two types. The booking of 5000 below would take construction
    // far under 100, so with matching lists it would block.
    ECOSIM()->Configure({"service", "construction"}, {100}, {500, 500});
    StartBlocking();
    ECOSIM()->Transaction("construction", 5000, 1.0f, true, false);
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("construction"));
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("service"));
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(EcoSimBookings, PricesAndSaleValuesFollowTheObjectsVariables)
{
    struct Case
    {
        const char* what;
        std::function<void(GameObject&)> setUp;
        int32 price;
        int32 sale;
        // Tells an object that has no value from one whose value happens to be 0.
        bool hasValue;
    };
    // A sale brings half the price unless something more exact is known: 101 gives 50.5, rounded
    // to 51. Decay of 0.25 leaves 101 x 0.75 = 75.75, so 76, but a waste container ignores it and
    // falls back to half. Satisfaction goes before decay: 200 x 0.8 = 160, where decay would give
    // 20. A saleprice replaces the price, and a saleoffer is taken as it stands.
    const Case cases[] = {
        {"price alone", [](GameObject& o) { o.AddVariable<int32>("price", 101); }, 101, 51, true},
        {"worn",
         [](GameObject& o) { o.AddVariable<int32>("price", 101), o.AddVariable<float>("decay", 0.25f); }, 101,
         76, true},
        {"waste container",
         [](GameObject& o)
         {
             o.AddVariable<int32>("price", 101), o.AddVariable<float>("decay", 0.25f);
             o.AddVariable<bool>("wastecontainer", true);
         },
         101, 51, true},
        {"satisfaction before wear",
         [](GameObject& o)
         {
             o.AddVariable<int32>("price", 200), o.AddVariable<float>("decay", 0.9f);
             o.AddVariable<float>("satisfaction", 0.8f);
         },
         200, 160, true},
        {"sale price and offer",
         [](GameObject& o)
         {
             o.AddVariable<int32>("price", 200), o.AddVariable<int32>("saleprice", 150);
             o.AddVariable<int32>("saleoffer", 7);
         },
         150, 7, true},
        {"nothing", [](GameObject&) {}, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        const GameObjectPtr object = Thing(c.setUp);
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails.
        bool hasValue = !c.hasValue;
        EXPECT_EQ(EcoSimImpl::GetPurchasePrice(object), c.price) << c.what;
        EXPECT_EQ(EcoSimImpl::GetSaleValue(object, hasValue), c.sale) << c.what;
        EXPECT_EQ(hasValue, c.hasValue) << c.what;
    }
}

TEST_F(EcoSimBookings, TradesPayThePriceAndEarnTheSaleValueFencesByTheirLength)
{
    // The price counts when just one of the two flags is set, the sale value when both or neither
    // are. Outgo again gives the sign, so undoing a trade uses the same amount as the trade:
    // bought for -101, refunded for +101; sold for 76, bought back for -76.
    struct Case
    {
        const char* what;
        std::function<void(GameObject&)> setUp;
        bool outgo;
        bool reverse;
        int64 deposit;
    };
    // The 150 in the first component counts as three pieces, so the price of 10 becomes 30. The
    // row that adds the gate variable pays for one piece, whatever the dimension says.
    const auto fence = [](GameObject& o)
    {
        o.AddVariable<int32>("price", 10);
        o.AddVariable<bool>("fence", true);
        o.AddVariable<NiPoint3>("dimension", STDvector<float>{150.0f, 1.0f, 1.0f});
    };
    // The worn object of the price test: 101 to buy, 76 to sell.
    const auto plant = [](GameObject& o)
    { o.AddVariable<int32>("price", 101), o.AddVariable<float>("decay", 0.25f); };
    const Case cases[] = {
        {"a fence of 150 costs 3 x 10", fence, true, false, -30},
        {"a gate by the piece", [&](GameObject& o) { fence(o), o.AddVariable<bool>("gate", true); }, true,
         false, -10},
        {"a bought plant", plant, true, false, -101},
        {"a sold plant", plant, false, false, 76},
        {"bought back at its sale value", plant, true, true, -76},
        {"a refunded purchase", plant, false, true, 101},
    };
    for (const Case& c : cases)
    {
        ECOSIM()->Reset();
        ECOSIM()->TradeObject(Thing(c.setUp), "construction", c.outgo, c.reverse);
        EXPECT_EQ(ECOSIM()->GetDeposit(), c.deposit) << c.what;
        // Holds for the reversed rows too: the refund lowers the outgo total to -101, and 0 -
        // (-101) = 101.
        EXPECT_EQ(Income("construction") - Outgo("construction"), c.deposit) << c.what;
    }
    ECOSIM()->Reset();
    // A null object and one without price variables both book nothing.
    ECOSIM()->TradeObject(GameObjectPtr(), "construction", true, false);
    ECOSIM()->TradeObject(Thing([](GameObject&) {}), "construction", false, false);
    EXPECT_EQ(ECOSIM()->GetDeposit(), 0);
}

TEST_F(EcoSimBookings, TheSampleDataConfiguresTheLocationsAccountTypes)
{
    const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/";
    // Copies the sample's own file, so a change of the sample data shows up here.
    StartEcoSimTestData(testsupport::MakeTempFolder("ecosimdata"),
                        {{"balance/ecosim.ini", testsupport::ReadFile(source + "balance/ecosim.ini")}});

    // Init replaces the three types that SetUp configured.
    ASSERT_TRUE(ECOSIM()->Init());
    const STDvector<String>& types = ECOSIM()->GetAccountTypes();
    ASSERT_EQ(types.size(), 8u);
    EXPECT_EQ(types[0], "service");
    // Both threshold lists must be as long as the list of types, since lists of unequal lengths
    // block nothing.
    EXPECT_EQ(ECOSIM()->GetActivationThresholds().size(), 8u);
    EXPECT_EQ(ECOSIM()->GetDeactivationThresholds().size(), 8u);
    EXPECT_EQ(ECOSIM()->GetIncomeTotals().size(), 8u);
    StartBlocking();
    ECOSIM()->Transaction("animal", 50001, 1.0f, true, false);
    // The booking was made on animal: blocking looks at the deposit, here -50001, and not at the
    // type that was booked.
    EXPECT_TRUE(ECOSIM()->IsAccountBlocked("construction"));
    EXPECT_FALSE(ECOSIM()->IsAccountBlocked("service")) << "services never block";
    EXPECT_EQ(host.notices.size(), 4u) << "animals, plants, construction and ground";

    // Without the entry there are no types.
    DATA()->Destroy();
    // Init still succeeds without the data, and it empties the list instead of keeping the eight
    // types read before.
    ASSERT_TRUE(ECOSIM()->Init());
    EXPECT_TRUE(ECOSIM()->GetAccountTypes().empty());
}
} // namespace
