// The second-hand market: its types from the data, the inflow of stock by day and by update,
// the removal draws, prices, the names of its airplanes, and the trade with the players.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/StringConversion.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/MarketplaceController.h"
#include "game/objects/FindVariable.h"
#include "platform/win32/Win32.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/economy/MarketTestData.h"

namespace marketplacetest
{
using markettest::MarketDataFixture;
using Marketplace = MarketDataFixture;

// The market keeps its types under "folder/name", while the objects themselves carry the two parts
// separately.
const WString kJet = u"airplanetest/jet";
const WString kClerk = u"staff/clerk";

// Tells a type the market does not know, -1, from a known type with nothing in stock, 0.
int32 CountOf(MarketplaceController* market, const WString& key)
{
    const auto found = market->GetTypes().find(key);
    return found == market->GetTypes().end() ? -1 : found->second.count;
}

// Returns the market object's own list, so assigning to it changes the stock behind the
// controller's back, which one test uses.
STDvector<uint32>& Stock(const GameObjectPtr& market)
{
    return market->GetVariable<STDvector<uint32>>(INVENTORYLIST);
}

bool InStock(const GameObjectPtr& market, uint32 id)
{
    const STDvector<uint32>& stock = Stock(market);
    return std::find(stock.begin(), stock.end(), id) != stock.end();
}

// Checks which definitions become market types and how their limits are brought into range.
// Definitions count by their airplane or staff flag, so the folder alone is not enough.
TEST_F(Marketplace, TheTypesComeFromTheAirplaneAndStaffFoldersWithTheirLimits)
{
    Write("data/staff/bigclerk.ini", "staff = 1\nmaxmarketvolume = 300\nminmarketvolume = 400\n");
    Write("data/airplanetest/glider.ini", "airplane = 1\nmaxmarketvolume = 4\nminmarketvolume = 6\n");
    // The data service has already read the folder in SetUp, so it is started again to take in the
    // two new files.
    DATA()->Destroy();
    ASSERT_TRUE(airlinetest::StartTestData(m_folder));
    MarketplaceController* market = StartMarket();
    ASSERT_EQ(MARKETPLACE(), market);
    const auto& types = market->GetTypes();
    EXPECT_EQ(types.count(u"staff/nomarket"), 0u) << "neither airplane nor staff";
    EXPECT_EQ(types.count(u"animals/foal"), 0u);

    const auto& jet = types.at(kJet);
    EXPECT_EQ(jet.kind, 1);
    EXPECT_EQ(jet.maxMarketVolume, 5);
    EXPECT_EQ(jet.minMarketVolume, 3);
    EXPECT_FLOAT_EQ(jet.inflow, 0.5f) << "once a day the flows are taken as read";
    EXPECT_EQ(jet.maxPrice, 1000000);
    const auto& clerk = types.at(kClerk);
    EXPECT_EQ(clerk.kind, 2);
    EXPECT_EQ(clerk.minLevel, 3);
    EXPECT_FLOAT_EQ(clerk.outflow, 0.1f) << "an absent key keeps the new entry's value";
    EXPECT_EQ(clerk.maxPrice, 0);
    // The volumes fit a byte, so 300 and 400 are both cut to 255. Where the minimum exceeds the
    // maximum, as with 6 over 4, the maximum is raised to it.
    const struct
    {
        const char16_t* key;
        int max;
        int min;
    } volumes[] = {{u"staff/bigclerk", 255, 255}, {u"airplanetest/glider", 6, 6}};
    for (const auto& row : volumes)
    {
        EXPECT_EQ(types.at(row.key).maxMarketVolume, row.max) << ToNarrow(row.key);
        EXPECT_EQ(types.at(row.key).minMarketVolume, row.min) << ToNarrow(row.key);
    }
}

// More removal draws than the stock can hold only cost time: the count is cut with its record.
TEST_F(Marketplace, RemovalDrawsAreCutToWhatTheStockHolds)
{
    // Three settings: one in range, one far above and one below. The limit of 510 comes from the
    // two market types, jet and clerk, at 255 places each.
    for (const auto& [settings, expected, record] :
         {std::tuple{"numremovemarket = 3\n", 3, ""},
          std::tuple{"numremovemarket = 2147483647\n", 510,
                     "controller\\market: numremovemarket = 2147483647 lies outside 0 to 510"},
          std::tuple{"numremovemarket = -4\n", 0, "numremovemarket = -4 lies outside 0 to 510; 0 is used"}})
    {
        SCOPED_TRACE(settings);
        Write("data/controller/market.ini", std::string("updateondaychange = 1\n") + settings);
        DATA()->Destroy();
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        objecttest::LogCapture log;
        // Used without the AI system, so the test itself runs the steps in order: name,
        // parameters, then Initialize.
        MarketplaceController market;
        market.SetName("market");
        market.ReadParameters();
        ASSERT_TRUE(market.Initialize());
        // The count is checked after Initialize because the limit depends on the number of types
        // found.
        EXPECT_EQ(MarketplaceController::s_iNumRemoveMarket, expected) << "two types of 255 each";
        const bool said =
            std::any_of(log.Console().begin(), log.Console().end(),
                        [&](const WString& line)
                        { return objecttest::LogCapture::Narrow(line).find(record) != std::string::npos; });
        // An empty record is found in any line at all, so the first row passes only when nothing
        // was logged.
        EXPECT_EQ(said, *record != '\0');
    }
}

// Runs the market day by day. A type is first filled to its minimum, then draws by its inflow may
// bring it up to its maximum but no further.
TEST_F(Marketplace, ADailyUpdateFillsToTheMinimumAndDrawsTowardsTheMaximum)
{
    MarketplaceController* market = StartMarket();
    // Without removals the counts can only rise, so the limits below hold whatever is drawn.
    MarketplaceController::s_fChanceRemoveMarket = 0.0f;
    const GameObjectPtr object = market->GetMarketObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(MarketplaceController::GetFirstMarketId(), object->GetId());
    EXPECT_EQ(object->GetFolder(), u"special");
    market->OnUpdate(object);
    EXPECT_TRUE(Stock(object).empty()) << "the market runs once a day";

    market->OnDayChange();
    // The minimum brings three jets at once; the draws at an inflow of 0.5 may add up to two more.
    const int32 jets = CountOf(market, kJet);
    EXPECT_GE(jets, 3);
    EXPECT_LE(jets, 5);
    EXPECT_EQ(CountOf(market, kClerk), 0) << "quest level 0 is below the clerk's 3";
    EXPECT_TRUE(object->GetVariable<bool>(MARKETCHANGED));
    for (const uint32 id : Stock(object))
    {
        const GameObjectPtr jet = Find(id);
        ASSERT_TRUE(jet);
        EXPECT_EQ(jet->GetVariable<uint32>(OWNERID), object->GetId());
        EXPECT_FALSE(AppGameObject::IsActive(jet));
    }

    // Quest level 3 is exactly the clerk's minimum level, so from now on clerks come in as well.
    m_host.avatar = AddAirlineTestObject([](GameObject& o) { o.AddVariable<uint32>("questlevel", 3u); });
    // Ends because nothing is removed and each day has a chance to add a jet.
    while (CountOf(market, kJet) < 5)
        market->OnDayChange();
    // Clerks may have arrived during the loop, so they are taken off to leave the count of the
    // other objects.
    const std::size_t full = Stock(object).size() - static_cast<std::size_t>(CountOf(market, kClerk));
    market->OnDayChange();
    EXPECT_EQ(CountOf(market, kJet), 5) << "a full type gets nothing";
    EXPECT_EQ(Stock(object).size() - static_cast<std::size_t>(CountOf(market, kClerk)), full);
    EXPECT_EQ(CountOf(market, kClerk), 2) << "inflow 1 fills the clerks at level 3";
    // Each new clerk was handed to the host once to be reset.
    EXPECT_EQ(m_host.resetStaff.size(), 2u);
    for (const uint32 id : market->GetTypes().at(kClerk).objectIds)
    {
        // The base of 1000 varies by 0.2 either way, which gives 800 to 1200.
        const int32 salary = Find(id)->GetVariable<int32>(BASESALARY);
        EXPECT_GE(salary, 800);
        EXPECT_LE(salary, 1200);
    }

    object->GetVariable<bool>(AIRPLANESENABLED) = false;
    object->GetVariable<bool>(STAFFENABLED) = false;
    // A certain removal with ten draws would shrink the stock if the switched-off kinds still took
    // part.
    MarketplaceController::s_fChanceRemoveMarket = 1.0f;
    MarketplaceController::s_iNumRemoveMarket = 10;
    const std::size_t before = Stock(object).size();
    market->OnDayChange();
    EXPECT_EQ(Stock(object).size(), before) << "kinds switched off are neither removed nor added";
}

// The same market with its daily run switched off, so the updates do the work and OnDayChange adds
// nothing.
class MarketplacePerUpdate : public MarketDataFixture
{
protected:
    void WriteSettings() override { Write("data/controller/market.ini", "updateondaychange = 0\n"); }
};

TEST_F(MarketplacePerUpdate, EachUpdateAddsOneUntilTheMinimumAndTheFlowsAreSpreadOverTheMonth)
{
    MarketplaceController* market = StartMarket();
    MarketplaceController::s_fChanceRemoveMarket = 0.0f;
    // 30 days of 100 ticks at an interval of 1.
    EXPECT_FLOAT_EQ(market->GetTypes().at(kJet).inflow, 0.5f / 3000.0f);
    const GameObjectPtr object = market->GetMarketObject();
    market->OnDayChange();
    EXPECT_TRUE(Stock(object).empty()) << "the market runs on every update";
    // The count goes 1, 2, 3 and then stays at 3. Above the minimum only the spread inflow of 0.5
    // / 3000 is left, so a further jet is very unlikely in these six updates.
    for (int32 update = 1; update <= 6; ++update)
    {
        market->OnUpdate(object);
        EXPECT_EQ(CountOf(market, kJet), std::min(update, 3)) << update;
    }
}

// Removal is set to strike for certain, with many draws. A jet with an object marker and an animal
// stay all the same, while a plain jet goes.
TEST_F(Marketplace, MarkedAirplanesAndAnimalsAreNeverRemoved)
{
    MarketplaceController* market = StartMarket();
    const GameObjectPtr object = market->GetMarketObject();
    // With no places for jets the day brings in no new ones, so the counts below speak of the jets
    // added by hand.
    market->GetType(kJet).maxMarketVolume = 0;
    const GameObjectPtr marked = Create(u"jet", u"airplanetest");
    marked->GetVariable<WString>(OBJECTMARKER) = u"quest";
    const GameObjectPtr foal = Create(u"foal", u"animals");
    // Without the variant catalogue an airplane's refit fails; it is stocked all the same.
    EXPECT_FALSE(market->AddObjectToMarket(marked));
    ASSERT_TRUE(market->AddObjectToMarket(foal));
    EXPECT_EQ(m_host.animals, STDvector<uint32>{foal->GetId()}) << "the animal controller takes the foal in";
    MarketplaceController::s_fChanceRemoveMarket = 1.0f;
    MarketplaceController::s_iNumRemoveMarket = 20;
    market->OnDayChange();
    EXPECT_TRUE(InStock(object, marked->GetId()));
    EXPECT_TRUE(InStock(object, foal->GetId()));

    const GameObjectPtr plain = Create(u"jet", u"airplanetest");
    // Kept because the object is destroyed by the day change, and the checks after it go by id.
    const uint32 plainId = plain->GetId();
    market->AddObjectToMarket(plain);
    market->OnDayChange();
    EXPECT_FALSE(InStock(object, plainId));
    EXPECT_FALSE(Find(plainId)) << "a removed object is destroyed";
    // The one jet left is the marked one.
    EXPECT_EQ(CountOf(market, kJet), 1);
}

// Checks the price step by step: scarcity between the two limits, then the random variation in
// whole hundreds, then the animal's condition.
TEST_F(Marketplace, PricesFollowScarcityConditionAndFactorInWholeHundreds)
{
    MarketplaceController* market = StartMarket();
    const GameObjectPtr clerk = Create(u"clerk", u"staff");
    const GameObjectPtr foal = Create(u"foal", u"animals");
    ASSERT_TRUE(foal->HasVariable<bool>(STERILE));
    // A type of the test's own, so its values can be set freely without touching the market's
    // table.
    MarketplaceController::MarketType type;
    type.maxPrice = 100000;
    type.minPrice = 20000;
    // The price falls from the maximum to the minimum as the other places fill. With 3 of 5 in
    // stock two others share four places: 100000 - 80000 * 2 / 4 = 60000. For an offer all three
    // count: 100000 - 80000 * 3 / 4 = 40000, and the factor 0.5 halves that. The last row, a type
    // without places, gives the minimum.
    const struct
    {
        int count;
        int max;
        bool offer;
        float factor;
        int32 price;
    } rows[] = {
        {5, 5, false, 1.0f, 20000},  // full: the minimum
        {1, 5, false, 1.0f, 100000}, // alone: the maximum
        {1, 1, false, 1.0f, 100000}, // the only one a type of volume 1 may hold
        {3, 5, false, 1.0f, 60000},  // two others of four places
        {3, 5, true, 1.0f, 40000},   // an offer counts all three in stock
        {3, 5, true, 0.5f, 20000},
        {0, 0, true, 1.0f, 20000},
    };
    for (const auto& row : rows)
    {
        type.count = row.count;
        type.maxMarketVolume = static_cast<uint8>(row.max);
        EXPECT_EQ(market->GetPrice(clerk, type, row.offer, row.factor), row.price)
            << row.count << "/" << row.max << " offer " << row.offer;
    }
    // Equal limits take scarcity out, so only the variation moves the price. A tenth either way of
    // 12345 is 11110.5 to 13579.5, and the bounds leave room for rounding to a hundred on both
    // sides.
    type.minPrice = type.maxPrice = 12345;
    type.marketPriceVariation = 0.1f;
    for (int i = 0; i < 20; ++i)
    {
        const int32 price = market->GetPrice(clerk, type, false, 1.0f);
        EXPECT_EQ(price % 100, 0) << price;
        EXPECT_GE(price, 11100);
        EXPECT_LE(price, 13600);
    }
    // Without variation and with equal limits, any difference from 50000 comes from the animal's
    // condition.
    type.marketPriceVariation = 0.0f;
    type.minPrice = type.maxPrice = 50000;
    EXPECT_EQ(market->GetPrice(foal, type, true, 1.0f), 50000);
    m_host.pregnantId = foal->GetId();
    EXPECT_EQ(market->GetPrice(foal, type, true, 1.0f), 100000) << "pregnant: twice a healthy one";
    m_host.pregnantId = 0;
    // The pregnancy is ended first, so the halving to 25000 is due to sterility alone.
    foal->GetVariable<bool>(STERILE) = true;
    EXPECT_EQ(market->GetPrice(foal, type, true, 1.0f), 25000);
}

// Buying ends the object's stay in the market: it leaves the stock and its type's list, loses its
// owner and is switched on. A second purchase then fails.
TEST_F(Marketplace, BuyingTakesAnObjectOutOfTheStockOnce)
{
    MarketplaceController* market = StartMarket();
    const GameObjectPtr object = market->GetMarketObject();
    const GameObjectPtr jet = Create(u"jet", u"airplanetest");
    market->AddObjectToMarket(jet);
    EXPECT_TRUE(market->IsInMarket(jet));
    STDvector<uint32> items;
    // The key picks the kind, and the result tells whether anything of that kind was found.
    EXPECT_TRUE(market->GetMarketItems(items, AIRPLANE));
    EXPECT_EQ(items, STDvector<uint32>{jet->GetId()});
    EXPECT_FALSE(market->GetMarketItems(items, STAFF));

    // The market's id comes first and the object's second. The flags after them ask for the price
    // to be booked and for the object to be switched on.
    EXPECT_FALSE(market->BuyFromMarket(object->GetId(), 999999u, false, true)) << "no such object";
    EXPECT_FALSE(market->BuyFromMarket(999999u, jet->GetId(), false, true)) << "no such market";
    ASSERT_TRUE(market->BuyFromMarket(object->GetId(), jet->GetId(), false, true));
    EXPECT_FALSE(market->IsInMarket(jet));
    EXPECT_EQ(jet->GetVariable<uint32>(OWNERID), 0u);
    EXPECT_TRUE(AppGameObject::IsActive(jet));
    EXPECT_TRUE(market->GetTypes().at(kJet).objectIds.empty());
    EXPECT_FALSE(market->BuyFromMarket(object->GetId(), jet->GetId(), false, true)) << "bought already";
}

// Two foals at 800 each: the first purchase is booked and blocks the account, so the second is
// refused until it is asked for without booking.
TEST_F(Marketplace, ABookedPurchasePaysItsSalePriceUnlessItsAccountIsBlocked)
{
    MarketplaceController* market = StartMarket();
    const GameObjectPtr object = market->GetMarketObject();
    ECOSIM()->Configure({"animal"}, {500}, {900});
    {
        // Blocking starts with the location's block.
        const WString path = ToWString16(win32::FromFileSystemPath(m_folder + "/ecosim.xml"));
        XMLFile file;
        // The file is closed before it is opened again, so that what is loaded is the complete
        // block.
        ASSERT_TRUE(file.Open(path, XMLFile::MODE_WRITE) && ECOSIM()->Save(file) && file.Close());
        ASSERT_TRUE(file.Open(path, XMLFile::MODE_READ) && ECOSIM()->Load(file));
        file.Close();
    }
    // The last argument forces the two foals in, beyond the single place the type has.
    ASSERT_TRUE(market->AddToMarket(u"animals", u"foal", 2, true));
    // Both ids are read before any purchase, since buying the first one shortens the list.
    const uint32 first = Stock(object)[0];
    const uint32 second = Stock(object)[1];
    for (const uint32 id : {first, second})
    {
        // Replaces the price the market worked out, so the deposit can be checked to the exact
        // sum.
        Find(id)->GetVariable<int32>(SALEPRICE) = 800;
        if (!Find(id)->HasVariable<String>(ACCOUNTTYPE))
            Find(id)->AddVariable<String>("accounttype", "animal");
        Find(id)->GetVariable<String>(ACCOUNTTYPE) = "animal";
    }
    ECOSIM()->SetDeposit(1000);
    ASSERT_TRUE(market->BuyFromMarket(object->GetId(), first, true, false));
    // 1000 less the sale price of 800.
    EXPECT_EQ(ECOSIM()->GetDeposit(), 200);
    EXPECT_FALSE(AppGameObject::IsActive(Find(first))) << "not switched on unless asked";
    ASSERT_TRUE(ECOSIM()->IsAccountBlocked("animal"));
    EXPECT_FALSE(market->BuyFromMarket(object->GetId(), second, true, false));
    // A refused purchase leaves the object in stock, so it can still be bought in the next step.
    EXPECT_TRUE(InStock(object, second));
    EXPECT_TRUE(market->BuyFromMarket(object->GetId(), second, false, false)) << "unbooked, the block does not hold";
    EXPECT_EQ(ECOSIM()->GetDeposit(), 200);
}

// Follows a sale from the sell list through the daily offer to its two ends: the foal is sold at
// the offer, and the other is withdrawn.
TEST_F(Marketplace, OffersAreMadeForWhatIsForSaleAndSellingOrWithdrawingEndsTheSale)
{
    MarketplaceController* market = StartMarket();
    MarketplaceController::s_fChanceRemoveMarket = 0.0f;
    const GameObjectPtr object = market->GetMarketObject();
    market->GetType(kJet).maxMarketVolume = 0;
    const WString kFoal = u"animals/foal";
    // An outflow of 1 makes the offer certain, and with the three places empty scarcity gives the
    // full maximum.
    market->GetType(kFoal).outflow = 1.0f;
    market->GetType(kFoal).maxMarketVolume = 3;
    market->GetType(kFoal).maxPrice = 10000;
    market->GetType(kFoal).marketPriceVariation = 0.1f;
    const GameObjectPtr foal = Create(u"foal", u"animals");
    const GameObjectPtr other = Create(u"foal", u"animals");
    // An offer of -1 means that there is none, and selling is refused while it stands.
    ASSERT_EQ(foal->GetVariable<int32>(SALEOFFER), -1);
    EXPECT_FALSE(market->SellToMarket(foal)) << "no offer yet";
    // The id in the middle names no object. It must not stop the foal after it from being looked
    // at, and it stays in the list later.
    object->GetVariable<STDvector<uint32>>(SELLLIST) = {foal->GetId(), 999999u, other->GetId()};
    market->OnDayChange();
    const int32 offer = foal->GetVariable<int32>(SALEOFFER);
    // 10000 less a tenth is 9000: an offer goes to the low end of the variation and is not drawn
    // within it.
    EXPECT_EQ(offer, 9000) << "outflow 1 always offers; none in stock: the maximum less the variation";

    MarketplaceController::s_bSellingEnabled = false;
    EXPECT_FALSE(market->SellToMarket(foal));
    MarketplaceController::s_bSellingEnabled = true;
    MarketplaceController::s_bAnimalMarketEnabled = true;
    // The sale destroys the foal, so its id is taken beforehand to check that it is gone.
    const uint32 foalId = foal->GetId();
    ECOSIM()->SetDeposit(0);
    EXPECT_TRUE(market->SellToMarket(foal));
    EXPECT_EQ(ECOSIM()->GetDeposit(), 9000) << "the offer is paid";
    EXPECT_FALSE(Find(foalId));
    EXPECT_EQ(object->GetVariable<STDvector<uint32>>(SELLLIST), (STDvector<uint32>{999999u, other->GetId()}));
    EXPECT_EQ(CountOf(market, kFoal), 1) << "the animal market takes a new one in";

    // Cleared so that the check after the withdrawal shows that the withdrawal itself set it.
    object->GetVariable<bool>(MARKETCHANGED) = false;
    other->GetVariable<int32>(SALEOFFER) = 4500;
    // The offer and its customer belong together, and withdrawing has to reset both.
    other->GetVariable<String>(SALEOFFERCUSTOMER) = "dealer";
    EXPECT_TRUE(market->WithdrawSale(other->GetId()));
    EXPECT_EQ(other->GetVariable<int32>(SALEOFFER), -1);
    EXPECT_TRUE(other->GetVariable<String>(SALEOFFERCUSTOMER).empty());
    EXPECT_TRUE(object->GetVariable<bool>(MARKETCHANGED));
    // The first withdrawal ended the sale, so there is nothing left to withdraw.
    EXPECT_FALSE(market->WithdrawSale(other->GetId()));
}

// Feeds the random draws ranges whose upper end is at or below the lower. The result must be the
// low end, not a huge value from an unsigned difference.
TEST_F(Marketplace, EmptyRangesDrawTheirLowEndInsteadOfWrapping)
{
    // The tables have to exist before NeedKeyName is asked for a key further down.
    NeedCodes::InitializeTables();
    MarketplaceController* market = StartMarket();
    // Construction years run from 1970 to the year before the current one. For 1960 the upper end
    // would be 1959 and for 1971 it is 1970, so both give 1970; 2011 leaves a true range.
    const struct
    {
        uint32 year;
        uint16 lowest;
        uint16 highest;
    } years[] = {{1960, 1970, 1970}, {1971, 1970, 1970}, {2011, 1970, 2010}};
    for (const auto& row : years)
    {
        CALENDARLOGIC()->m_Date.m_uYear = row.year;
        const GameObjectPtr jet = Create(u"jet", u"airplanetest");
        ASSERT_TRUE(jet->HasVariable<uint16>(CONSTRUCTIONYEAR));
        market->AddObjectToMarket(jet);
        const uint16 built = jet->GetVariable<uint16>(CONSTRUCTIONYEAR);
        EXPECT_GE(built, row.lowest) << row.year;
        EXPECT_LE(built, row.highest) << row.year;
    }

    // Puberty and 0.9 of the end of life are both 24 months for a foal that may mate.
    const GameObjectPtr foal = Create(u"foal", u"animals");
    ASSERT_TRUE(foal->AddVariable<float>(NeedCodes::NeedKeyName(NeedCode(34)).c_str(), 0.5f));
    // 0.9 of this is a little over 2 years, or 24.1 months. The added 0.01 keeps rounding from
    // pushing it below the 24 whole months.
    foal->GetVariable<float>(AGEDEAD) = 2.0f / 0.9f + 0.01f;
    market->AddObjectToMarket(foal);
    // 24 months of 30 days at 100 ticks, 72000 in all.
    EXPECT_EQ(foal->GetVariable<int64>(LIFECOUNT), 24 * 30 * 100);
}

// A pony offering a head and a back slot; two halters for the head, a blanket for the back
// and a bell for a neck it does not offer.
class MarketplaceAttachments : public MarketDataFixture
{
protected:
    void WriteSettings() override
    {
        // The override replaces the base's version, so it is called first to keep the market's own
        // settings file.
        MarketDataFixture::WriteSettings();
        Write("data/animals/pony.ini", "animal = 1\nslotlist = head, back\n");
        // Two candidates for one slot make the random choice visible; the other items have no
        // rival.
        for (const char* halter : {"pony_halter_red", "pony_halter_blue"})
            Write(std::string("data/animals/") + halter + ".ini", "parentslotlist = head\nsourcenodename = head\n");
        Write("data/animals/pony_blanket.ini", "parentslotlist = back\nsourcenodename = back\n");
        Write("data/animals/pony_bell.ini", "parentslotlist = neck\nsourcenodename = neck\n");
    }
};

// Stocks several ponies and looks at the objects hung below each. The number of items follows the
// slots the animal offers, not the items on hand.
TEST_F(MarketplaceAttachments, AnAnimalGetsOneRandomItemForEachSlotItOffers)
{
    MarketplaceController* market = StartMarket();
    std::set<WString> halters;
    // A single pony could not show a draw; over eight of them both halters have to turn up.
    for (int32 i = 0; i < 8; ++i)
    {
        const GameObjectPtr pony = Create(u"pony", u"animals");
        ASSERT_TRUE(market->AddObjectToMarket(pony));
        std::set<uint32> children;
        ObjectSubordinator::GetInstance()->GetChildIds(pony, children);
        STDvector<WString> names;
        for (const uint32 id : children)
            names.push_back(Find(id)->GetName());
        // The children come ordered by id, so sorting by name puts the blanket first and the
        // halter second.
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), 2u) << "one item per offered slot, none for the neck";
        EXPECT_EQ(names[0], u"pony_blanket");
        EXPECT_TRUE(names[1] == u"pony_halter_red" || names[1] == u"pony_halter_blue");
        halters.insert(names[1]);
    }
    EXPECT_EQ(halters.size(), 2u) << "the halter is drawn, not fixed by the pony";

    // An animal offering no slot gets nothing.
    const GameObjectPtr foal = Create(u"foal", u"animals");
    ASSERT_TRUE(market->AddObjectToMarket(foal));
    std::set<uint32> none;
    EXPECT_FALSE(ObjectSubordinator::GetInstance()->GetChildIds(foal, none));
}

// An unforced addition stops at the type's volume and succeeds if it could add at least one; a
// forced one goes past it. Removing a type and clearing the market both destroy the objects.
TEST_F(Marketplace, AddingRespectsTheVolumeUnlessForcedAndRemovingATypeDestroysItsStock)
{
    MarketplaceController* market = StartMarket();
    const GameObjectPtr object = market->GetMarketObject();
    EXPECT_TRUE(market->AddToMarket(u"staff", u"clerk", 1, false));
    EXPECT_EQ(CountOf(market, kClerk), 1);
    // Three are asked for and one place is left, so one clerk is added.
    EXPECT_TRUE(market->AddToMarket(u"staff", u"clerk", 3, false)) << "stops at the volume";
    EXPECT_EQ(CountOf(market, kClerk), 2);
    EXPECT_FALSE(market->AddToMarket(u"staff", u"clerk", 1, false)) << "nothing could be added";
    // Forced past the maximum of 2, which makes four clerks.
    EXPECT_TRUE(market->AddToMarket(u"staff", u"clerk", 2, true));
    EXPECT_EQ(Stock(object).size(), 4u);
    EXPECT_EQ(m_host.resetStaff.size(), 4u);
    EXPECT_FALSE(market->AddToMarket(u"airplanetest", u"jet", 1, false)) << "a jet's refit needs the catalogue";
    EXPECT_EQ(CountOf(market, kJet), 1) << "it is stocked all the same";

    object->GetVariable<bool>(MARKETCHANGED) = false;
    // Returns how many were removed; the jet is the one object that remains.
    EXPECT_EQ(market->RemoveTypeFromMarket(u"staff", u"clerk"), 4u);
    EXPECT_EQ(Stock(object).size(), 1u);
    EXPECT_EQ(CountOf(market, kClerk), 0);
    EXPECT_TRUE(object->GetVariable<bool>(MARKETCHANGED));

    market->AddToMarket(u"animals", u"foal", 1, true);
    const uint32 foal = Stock(object).back();
    // The foal was given a sale price when it was stocked.
    EXPECT_GT(Find(foal)->GetVariable<int32>(SALEPRICE), -1);
    market->ClearMarket();
    EXPECT_TRUE(Stock(object).empty());
    EXPECT_FALSE(Find(foal));
}

// A market object may appear without passing through the controller, as one from a loaded location
// does. Asking for the first market must find it and take it in, so that no second one is made.
TEST_F(Marketplace, AMarketLoadedBesideTheControllerIsTakenInRatherThanMadeAgain)
{
    MarketplaceController* market = StartMarket();
    EXPECT_EQ(MarketplaceController::GetFirstMarketId(), 0u);
    const GameObjectPtr loaded = Create(u"market", u"special");
    // Shows that creating the object does not register it; the question in the next step does.
    ASSERT_FALSE(market->HasObject(loaded->GetId()));
    EXPECT_EQ(MarketplaceController::GetFirstMarketId(), loaded->GetId());
    EXPECT_TRUE(market->HasObject(loaded->GetId()));
    EXPECT_EQ(market->GetMarketObject()->GetId(), loaded->GetId());
}

// Gives the market incomplete input: an object without the variables, lists with ids of objects
// that do not exist, and null objects.
TEST_F(Marketplace, AMarketWithoutItsListsOrObjectsIsLeftAlone)
{
    MarketplaceController* market = StartMarket();
    const GameObjectPtr bare = AddAirlineTestObject([](GameObject&) {});
    market->UpdateMarket(bare);
    EXPECT_FALSE(bare->HasVariable<STDvector<uint32>>(INVENTORYLIST));
    const GameObjectPtr object = market->GetMarketObject();
    // These ids stay in the stock through a day of certain removal, so the list is longer than the
    // count of jets by two.
    Stock(object) = {999998u, 999999u};
    object->GetVariable<STDvector<uint32>>(SELLLIST) = {999997u};
    MarketplaceController::s_fChanceRemoveMarket = 1.0f;
    market->OnDayChange();
    EXPECT_EQ(CountOf(market, kJet), static_cast<int32>(Stock(object).size()) - 2)
        << "ids naming no object are not counted";
    EXPECT_EQ(market->GetMarketValue(GameObjectPtr()), 0);
    EXPECT_FALSE(market->SellToMarket(GameObjectPtr()));
}
// Two airlines with their 45 airplane names in the language's texts ("aurelia 00" ...), a
// third one without any, and the language as the game loads it (a missing text is bracketed).
class MarketplaceNames : public MarketDataFixture
{
protected:
    // Hands out the avatars by their position. A number outside the list gives null, and the list
    // may itself hold a null.
    class Airlines : public AirlineHost
    {
    public:
        int32 GetNumPlayers() override { return static_cast<int32>(avatars.size()); }
        GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
        {
            return player >= 0 && player < GetNumPlayers() ? avatars[static_cast<std::size_t>(player)] : nullptr;
        }
        STDvector<GameObjectPtr> avatars;
    };

    void WriteSettings() override
    {
        MarketDataFixture::WriteSettings();
        for (const char* airline : {"aurelia", "borealis", "nameless"})
            Write(std::string("data/user/") + airline + ".ini", "actor = 1\n");
        // The byte order mark stands in a literal of its own, because the f of "folder" would
        // otherwise be read as part of the hexadecimal escape.
        std::u16string table = u"\xfeff" u"folder\tlabel\ttextual\ttextualplural\thint\taudio\tdescription\n";
        for (const char16_t* airline : {u"aurelia", u"borealis"})
            for (int32 number = 0; number < 45; ++number)
            {
                // Two digits throughout, so the labels run from 00 to 44.
                const std::u16string digits = ToWide((number < 10 ? "0" : "") + std::to_string(number)).c_str();
                table += u"airplanename\t" + std::u16string(airline) + digits + u"\t" + airline + u" " + digits +
                         u"\t\t\t\t\n";
            }
        // The length is passed in bytes, two for each character. Without it the text would end at
        // the first zero byte.
        Write("text/en.txt", std::string(reinterpret_cast<const char*>(table.data()), table.size() * 2));
    }
    void SetUp() override
    {
        MarketDataFixture::SetUp();
        // Comes after the base's SetUp, which sets the folder and calls WriteSettings to put the
        // text file there.
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {ToWString16(win32::FromFileSystemPath(m_folder + "/text"))},
                                             true));
        for (const char16_t* airline : {u"aurelia", u"borealis"})
            m_airlines.avatars.push_back(Create(airline, u"user"));
        AirlineHost::Install(&m_airlines);
    }
    void TearDown() override
    {
        // Taken out first, so that nothing asks this fixture for avatars during the teardown.
        AirlineHost::Install(nullptr);
        MarketDataFixture::TearDown();
    }

    static std::string NameOf(const GameObjectPtr& object)
    {
        return ToNarrow(object->GetVariable<WString>(OBJECTNAME)).c_str();
    }

    Airlines m_airlines;
};

// Brings airplanes in by three ways and expects each to carry one of the 90 texts. The names are
// chosen without touching the pools from which an airline names its own airplanes.
TEST_F(MarketplaceNames, EveryAirplaneTheMarketSetsUpCarriesAnAirlinesNameOutsideItsPool)
{
    // The allowed names, built apart from the language table in the same "aurelia 00" form.
    std::set<std::string> texts;
    for (const char* airline : {"aurelia ", "borealis "})
        for (int32 number = 0; number < 45; ++number)
            texts.insert(airline + std::string(number < 10 ? "0" : "") + std::to_string(number));
    MarketplaceController* market = StartMarket();
    const GameObjectPtr object = market->GetMarketObject();
    // The daily inflow, the quest's additions and a stocked object alike, refitted or not (the
    // catalogue is missing here).
    market->OnDayChange();
    // Forced past the maximum of 5. So many jets also make it nearly certain that both airlines
    // turn up.
    market->AddToMarket(u"airplanetest", u"jet", 40, true);
    const GameObjectPtr given = Create(u"jet", u"airplanetest");
    ASSERT_EQ(NameOf(given), "jet") << "its data's name before";
    market->AddObjectToMarket(given);
    std::set<std::string> airlines;
    int32 airplanes = 0;
    for (const uint32 id : Stock(object))
    {
        const GameObjectPtr stocked = Find(id);
        // The stock may hold other kinds, and only airplanes get such names.
        if (!stocked->GetBoolVariable(AIRPLANE))
            continue;
        ++airplanes;
        const std::string name = NameOf(stocked);
        EXPECT_TRUE(texts.count(name)) << id << " is named \"" << name << "\"";
        // Marks the name as one to keep; without it a load could put the data's name back.
        EXPECT_TRUE(stocked->GetVariable<bool>(OBJECTNAMEUSERDEFINED)) << "kept through a location's load: " << id;
        airlines.insert(name.substr(0, name.find(' ')));
    }
    // At least the minimum of 3 from the day, the 40 added and the one given.
    EXPECT_GE(airplanes, 3 + 40 + 1);
    EXPECT_EQ(airlines.size(), 2u) << "a random airline's names";
    EXPECT_TRUE(AirplaneCtrl::GetAirplaneNamePools().empty()) << "no airline's pool is drawn from";

    // Staff and animals keep the names they have.
    market->AddToMarket(u"staff", u"clerk", 1, true);
    EXPECT_EQ(NameOf(Find(Stock(object).back())), "clerk");
}

// Two edge cases of naming: an airline whose texts are missing, and an airline list whose only
// avatar is null.
TEST_F(MarketplaceNames, AnAirlineWithoutTextsGivesTheLanguagesFallbackAndNoAirlineNoName)
{
    MarketplaceController* market = StartMarket();
    const GameObjectPtr object = market->GetMarketObject();
    // The only airline left, so the random choice has to fall on it.
    m_airlines.avatars = {Create(u"nameless", u"user")};
    market->AddToMarket(u"airplanetest", u"jet", 1, true);
    const std::string fallback = NameOf(Find(Stock(object).back()));
    // The missing text comes back in brackets with its label inside. The check stops after the
    // airline's name because the number behind it is drawn.
    EXPECT_EQ(fallback.substr(0, 9), "[nameless") << fallback;

    m_airlines.avatars = {GameObjectPtr()};
    market->AddToMarket(u"airplanetest", u"jet", 1, true);
    const GameObjectPtr unnamed = Find(Stock(object).back());
    // Without an airline the jet keeps its data's name, and the name is not marked as one given by
    // a user.
    EXPECT_EQ(NameOf(unnamed), "jet");
    EXPECT_FALSE(unnamed->GetVariable<bool>(OBJECTNAMEUSERDEFINED));
}
} // namespace marketplacetest
