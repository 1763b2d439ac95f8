// The computer airlines' purchase from the variant catalogue and the market's refit: the seat
// count, range, price and cost window with their fallbacks on a catalogue read from its cache,
// the airplane made, owned, named, paid and put on the world map, a refused owner, and the
// refit within the airplane's own type with a random fuselage texture.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/MTRand.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/AirplaneVariantFixture.h"

namespace
{
// The catalogue's owner side: four airlines, their objects filed, the bookings kept.
class PurchaseHost : public varianttest::VariantHost
{
public:
    // A player without an avatar gives an empty pointer, which is how the tests make a player
    // number without an airline.
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        const auto found = avatars.find(playerNumber);
        return found == avatars.end() ? GameObjectPtr() : found->second;
    }
    int32 GetNumPlayers() override { return 4; }
    bool AddUserObject(uint32 avatarId, uint32 objectId) override
    {
        // The request is recorded before it is refused, so a test can see that the owner was asked
        // and still said no.
        filed.push_back({avatarId, objectId});
        return !refuse;
    }
    void Book(int32 playerNumber, int64 amount, const char* account) override
    {
        // Each booking becomes one text of player, amount and account; an amount with a minus is
        // money spent.
        bookings.push_back(std::to_string(playerNumber) + " " + std::to_string(amount) + " " + account);
    }

    std::map<int32, GameObjectPtr> avatars;
    bool refuse = false;
    std::vector<std::pair<uint32, uint32>> filed;
    std::vector<std::string> bookings;
};

// The jet's catalogue as its cache gives it (raw costs between 0 and 1, so that they stand as
// they are written): 100 seats A, B, C; 150 seats D and E alike in cost, and F.
const char* const kCatalogue = "jet, 100, 2000, 800, 0, 5000, jet_body_s, jet_engine_a, jet_tank\n"
                               "jet, 100, 3000, 800, 0.5, 8000, jet_body_s, jet_engine_b, jet_tank\n"
                               "jet, 100, 1000, 800, 1, 4000, jet_body_s, jet_engine_c, jet_tank\n"
                               "jet, 150, 5000, 800, 0.2, 9000, jet_body_l, jet_engine_a, jet_tank\n"
                               "jet, 150, 5000, 800, 0.2, 9000, jet_body_l, jet_engine_b, jet_tank\n"
                               "jet, 150, 6000, 800, 0.9, 20000, jet_body_l, jet_engine_c, jet_tank\n";

class Purchase : public varianttest::VariantFixture
{
protected:
    // The data files have to be written before StartData reads them. The avatars and the catalogue
    // come after it, since both rely on the loaded data.
    void SetUp() override
    {
        VariantFixture::SetUp();
        // Fuselages with three textures for the refit's random texture.
        Write("data/datatypes.ini", std::string(varianttest::kDataTypes) + "texturelist = string_vector\n");
        Write("data/airplane/jet/jet_body_s.ini",
              "parentslotlist = fuselage\nparentnodename = body\ndefaultweight = 1000\ndefaultairdrag = 100\n"
              "defaultmaxnumbookedseat = 100\nprice = 1000\nkind = fuselage\n"
              "texturelist = jet_body_s, jet_body_s_red, jet_body_s_blue\n");
        StartData();
        GameObjectManager::GetInstance()->AddIndexKey(AIRPLANE);
        // Takes the place of the host that the base fixture may have installed, so that owner
        // requests and bookings arrive here.
        AirlineHost::Install(&m_purchase);
        // Just the players 0 and 2 get an airline, although the host reports 4 players. Player 1
        // is therefore a valid number without an avatar.
        for (int32 player : {0, 2})
            m_purchase.avatars[player] = AddAirlineTestObject(
                [player](GameObject& o) {
                    o.AddVariable<bool>("avatar", true);
                    o.AddVariable<int32>("playernumber", player);
                    // The home port differs for each player, so a new airplane's port shows whose
                    // airplane it is.
                    o.AddVariable<String>("homeportname", player == 0 ? "bkk" : "jfk");
                    o.AddVariable<WString>("carrier", u"Carrier " + ToWide(std::to_string(player)));
                },
                player == 0 ? u"morostin" : u"valdane");
        // The year comes back as the construction year of a bought airplane.
        CALENDARLOGIC()->SetDate(2031, 4, 1);
        ReadCatalogue(kCatalogue);
        MTRand::Instance()->Seed(11);
    }
    void TearDown() override
    {
        // Pools and avatars are let go before the base ends the data and objects they depend on.
        AirplaneCtrl::ReleaseAirplaneNamePools();
        m_purchase.avatars.clear();
        VariantFixture::TearDown();
    }
    static void ReadCatalogue(const std::string& lines)
    {
        // The first line carries the newest file time of the data, so that the written lines are
        // taken as a current cache. The seat index is built last because it is made from the
        // variants just read.
        WriteCache(std::to_string(DATA()->GetNewestFileTime()) + " c \n" + lines);
        AirplaneCtrl::InitAirplaneVariants();
        AirplaneCtrl::BuildSeatIndex();
    }
    // The engine fitted ("a", "b", "c"), empty without an airplane.
    static std::string EngineOf(const GameObjectPtr& airplane)
    {
        // Empty stands for no purchase, while "?" below stands for an airplane without a known
        // engine. The two must not be mixed up, since an empty answer is an expected result in
        // many rows.
        if (!airplane)
            return "";
        std::set<uint32> ids;
        ObjectSubordinator::GetInstance()->GetChildIds(airplane, ids);
        for (uint32 id : ids)
            if (const std::string name(ToNarrow(Object(id)->GetName())); name.rfind("jet_engine_", 0) == 0)
                return name.substr(11);
        return "?";
    }
    static GameObjectPtr Object(uint32 id)
    {
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }
    std::string Buy(int32 player, float minRange, uint32 minSeats, uint32 maxSeats, float low, float high,
                    int32 maxWorth, bool nearest)
    {
        // Starts empty for each purchase, so an empty answer means that this very call bought
        // nothing.
        GameObjectPtr airplane;
        AirplaneCtrl::RandomPurchaseAirplane(airplane, player, minRange, minSeats, maxSeats, low, high, maxWorth,
                                             nearest);
        return EngineOf(airplane);
    }
    // Which engines a purchase takes over many seeds.
    std::set<std::string> Engines(float minRange, uint32 minSeats, uint32 maxSeats, float low, float high,
                                  int32 maxWorth, bool nearest)
    {
        std::set<std::string> seen;
        // One purchase shows one possible choice. Over 16 seeds the set has to contain each
        // variant that is allowed and none that is not. Seeding anew makes the outcome repeatable.
        for (uint32 seed = 1; seed <= 16; ++seed)
        {
            MTRand::Instance()->Seed(seed);
            seen.insert(Buy(0, minRange, minSeats, maxSeats, low, high, maxWorth, nearest));
        }
        return seen;
    }

    PurchaseHost m_purchase;
};

TEST_F(Purchase, TheSeatCountRangePriceAndCostWindowChooseTheVariant)
{
    using Engines_ = std::set<std::string>;
    struct Case
    {
        const char* what;
        // With at least 2500 just B, with its 3000, is left among the 100-seat variants. 7000 is
        // above the longest range, 6000, so nothing can be bought even with nearest set.
        float minRange;
        uint32 minSeats, maxSeats;
        // The cost window. For 100 seats the costs are 0, 0.5 and 1, so 0.4 to 0.6 holds B alone.
        // For 150 seats 0.3 to 0.8 lies between D and E at 0.2 and F at 0.9 and holds none.
        float low, high;
        // 0 means no limit. The worth has to be below it: 5000 drops A with exactly 5000 and B
        // with 8000, which leaves C with 4000. With a range of 2000 just A and B remain, both
        // above 4500, so that limit is set aside and the window picks B.
        int32 maxWorth;
        // Decides what happens when the window holds no variant: with it the dearest one below the
        // window is taken, or the cheapest of all if there is none below. Without it nothing is
        // bought.
        bool nearest;
        // The engine letters that may turn up over the seeds; a set holding just the empty text
        // means that none of the purchases succeeded.
        Engines_ engines;
    } cases[] = {
        {"100 seats, the window's middle", 0, 100, 100, 0.4f, 0.6f, 0, false, {"b"}},
        {"no seat count within, minSeats 0: the smallest suitable", 0, 0, 50, 0.4f, 0.6f, 0, false, {"b"}},
        {"no seat count within, minSeats 1: none", 0, 1, 50, 0.0f, 1.0f, 0, false, {""}},
        {"range drops the short ones", 2500, 100, 100, 0.0f, 1.0f, 0, false, {"b"}},
        {"range beyond every summary", 7000, 0, 500, 0.0f, 1.0f, 0, true, {""}},
        {"worth equal to the limit is dropped", 0, 100, 100, 0.0f, 1.0f, 5000, false, {"c"}},
        {"no variant with the range is cheaper: the limit is ignored", 2000, 100, 100, 0.4f, 0.6f, 4500, false,
         {"b"}},
        {"a limit below every summary", 0, 0, 500, 0.0f, 1.0f, 3000, true, {""}},
        {"above every variant, nearest: the dearest below", 0, 100, 100, 1.5f, 2.0f, 0, true, {"c"}},
        {"above every variant, not nearest", 0, 100, 100, 1.5f, 2.0f, 0, false, {""}},
        {"below every variant, nearest: the cheapest, equal ones both", 0, 150, 150, -1.0f, -0.5f, 0, true,
         {"a", "b"}},
        {"between two, nearest: the dearest below", 0, 150, 150, 0.3f, 0.8f, 0, true, {"a", "b"}},
        {"both seat counts", 0, 0, 500, 0.0f, 1.0f, 0, false, {"a", "b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engines(c.minRange, c.minSeats, c.maxSeats, c.low, c.high, c.maxWorth, c.nearest), c.engines)
            << c.what;
}

TEST_F(Purchase, TheNewAirplaneIsTheAirlinesOwnedNamedPaidAndOnTheWorldMap)
{
    GameObjectPtr airplane;
    // Among the 150-seat variants just F, at 0.9, lies in this window, so the engine is c whatever
    // the seed.
    AirplaneCtrl::RandomPurchaseAirplane(airplane, 2, 0, 150, 150, 0.85f, 1.0f, 0, false);
    ASSERT_TRUE(airplane);
    EXPECT_EQ(EngineOf(airplane), "c");
    EXPECT_EQ(airplane->GetFolder(), u"airplane\\jet");
    EXPECT_EQ(airplane->GetVariable<int32>(PLAYERNUMBER), 2);
    // Comes from the home port of player 2's avatar; there the new airplane starts.
    EXPECT_EQ(airplane->GetVariable<String>(LASTPORTNAME), "jfk");
    EXPECT_EQ(airplane->GetVariable<WString>(CARRIER), u"Carrier 2");
    EXPECT_EQ(airplane->GetVariable<uint16>(CONSTRUCTIONYEAR), 2031);
    EXPECT_EQ(std::string(ToNarrow(airplane->GetVariable<WString>(OBJECTNAME))).rfind("valdane", 0), 0u)
        << "a name of the airline's pool";
    EXPECT_TRUE(airplane->GetVariable<bool>(OBJECTNAMEUSERDEFINED));
    ASSERT_EQ(m_purchase.filed.size(), 1u);
    // The first id is the avatar's and the second the airplane's. Exchanged, they would file the
    // airline under its airplane.
    EXPECT_EQ(m_purchase.filed[0], (std::pair<uint32, uint32>{m_purchase.avatars[2]->GetId(), airplane->GetId()}));
    // The worth follows from the parts fitted: 2000 + 900 for the large body and engine c.
    EXPECT_EQ(airplane->GetVariable<int32>(WORTH), 2900);
    // The amount is the worth worked out from the parts, 2900, and not the 20000 that the
    // catalogue gives for F. A change to the parts' prices therefore changes this booking too.
    EXPECT_EQ(m_purchase.bookings, std::vector<std::string>{"2 -2900 planepurchase"});
}

TEST_F(Purchase, NoAirlineNoCatalogueOrARefusedOwnerBuyNothing)
{
    GameObjectPtr airplane;
    // -1 and 5 lie outside the 4 players, while 1 is a valid number that has no avatar.
    for (const int32 player : {-1, 1, 5})
    {
        // The other conditions are as wide as they can be, so the player number is the one reason
        // for buying nothing.
        AirplaneCtrl::RandomPurchaseAirplane(airplane, player, 0, 0, 500, 0.0f, 1.0f, 0, true);
        EXPECT_FALSE(airplane) << player;
    }
    // Refused as an owner's object: the airplane and its parts go again, nothing is booked.
    const std::size_t before = GameObjectManager::GetInstance()->m_Objects.size();
    m_purchase.refuse = true;
    AirplaneCtrl::RandomPurchaseAirplane(airplane, 0, 0, 0, 500, 0.0f, 1.0f, 0, true);
    EXPECT_FALSE(airplane);
    // One request in the whole test: the calls without an airline stopped before asking an owner,
    // and the refused one asked once.
    EXPECT_EQ(m_purchase.filed.size(), 1u);
    EXPECT_TRUE(m_purchase.bookings.empty());
    // The airplane is already made with its parts when the owner refuses. The count returns to its
    // old value just if those parts go as well.
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), before);

    // Lifted again, so that the cleared catalogue is the one thing left to prevent the purchase.
    m_purchase.refuse = false;
    AirplaneCtrl::ClearAirplaneVariants();
    AirplaneCtrl::RandomPurchaseAirplane(airplane, 0, 0, 0, 500, 0.0f, 1.0f, 0, true);
    EXPECT_FALSE(airplane) << "an empty catalogue";
}

TEST_F(Purchase, OneCandidateDrawsNothing)
{
    // The seat count is drawn even when it is the only one, the name from the pool; the
    // window's single variant is not.
    MTRand::Instance()->Seed(3);
    // Repeats by hand the draws a purchase is expected to make: one from 0 to 0 for the single
    // seat count, then one from 0 to 44 for a name from the full pool.
    MTRand::Instance()->RandIntMax(0);
    MTRand::Instance()->RandIntMax(44);
    // The number that comes next after exactly those two draws.
    const uint32 next = MTRand::Instance()->RandIntMax(1000000);
    MTRand::Instance()->Seed(3);
    EXPECT_EQ(Buy(0, 0, 100, 100, 0.4f, 0.6f, 0, false), "b");
    // The same number appears just if the purchase used up the same draws. One more, for example
    // for choosing the single variant, would shift the sequence and show here.
    EXPECT_EQ(MTRand::Instance()->RandIntMax(1000000), next);
}

TEST_F(Purchase, ARefitTakesAVariantOfTheAirplanesOwnTypeAndARandomFuselageTexture)
{
    // 150 seats begin with another type's variant: only the 100-seat ones refit a jet.
    ReadCatalogue(std::string("glider, 150, 500, 100, 0, 100, glider_body, glider_engine_prop\n") + kCatalogue);
    GameObjectPtr jet;
    AppGameObject::CreateObject(jet, u"jet", u"airplane\\jet", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    ASSERT_TRUE(jet);
    std::set<std::string> engines;
    std::map<int32, int> textures;
    // The same jet is refitted again and again, so each round also replaces what the round before
    // has fitted.
    for (uint32 seed = 1; seed <= 200; ++seed)
    {
        MTRand::Instance()->Seed(seed);
        ASSERT_TRUE(AirplaneCtrl::RandomizeAirplane(jet, 0.0f, 1.0f, false, true));
        engines.insert(EngineOf(jet));
        const GameObjectPtr fuselage = AirplaneCtrl::GetChildInSlot(jet, "fuselage");
        ASSERT_TRUE(fuselage);
        EXPECT_EQ(fuselage->GetName(), u"jet_body_s") << "a 100-seat variant";
        // The texture index is read from the fuselage, where the refit puts it.
        ++textures[fuselage->GetVariable<int32>(TEXTUREINDEX)];
    }
    // The window runs from 0 to 1, and A costs exactly 0 while C costs exactly 1, so both of its
    // ends count as inside.
    EXPECT_EQ(engines, (std::set<std::string>{"a", "b", "c"}));
    // -1 (the base texture) to 2, about equally often.
    ASSERT_EQ(textures.size(), 4u);
    for (const auto& [index, count] : textures)
    {
        EXPECT_GE(index, -1);
        // With 200 refits and 4 textures about 50 each are expected. The bound of 25 leaves room
        // for chance but catches an index that is clearly drawn too seldom.
        EXPECT_GT(count, 25) << index;
    }
    // The window decides; none in it without nearest, and not an airplane: false.
    EXPECT_FALSE(AirplaneCtrl::RandomizeAirplane(jet, 1.5f, 2.0f, false, false));
    EXPECT_TRUE(AirplaneCtrl::RandomizeAirplane(jet, 0.4f, 0.6f, false, false));
    // Just B costs between 0.4 and 0.6, so the jet has to carry engine b after this refit.
    EXPECT_EQ(EngineOf(jet), "b");
    GameObjectPtr glider;
    AppGameObject::CreateObject(glider, u"glider", u"airplane\\glider", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0,
                                0, 0);
    // The same catalogue has one variant for the glider, so the search goes by the airplane's type
    // and is not tied to the jet.
    EXPECT_TRUE(AirplaneCtrl::RandomizeAirplane(glider, 0.0f, 1.0f, false, false));
    // Has the jet's name but no airplane variable. The name alone must not be enough, even with
    // the whole window open and nearest set.
    const GameObjectPtr box = AddAirlineTestObject([](GameObject&) {}, u"jet");
    EXPECT_FALSE(AirplaneCtrl::RandomizeAirplane(box, 0.0f, 1.0f, true, false));
}
} // namespace
