// The visitor homes: how many visitors a campaign keeps in the game as it fades, which kind
// comes, how a new visitor is placed, charged and dressed, and when no one comes at all.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AppAI.h"
#include "game/airline/PortController.h"
#include "game/economy/MarketingSystem.h"
#include "game/people/PeopleHost.h"
#include "game/people/VisitorHomeController.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/TestDataFolder.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace visitorhometest
{
// Spawns visitors through one VisitorHomeController on a temporary data folder, with the weather,
// clock and random numbers set by hand. SetUp writes and loads the ini files and installs a host
// and a network application; a test then adds campaigns and homes and calls OnUpdate, or
// SpawnVisitor when it wants the new visitor back. The results are read from the visitor's
// variables or by counting flagged objects. Campaigns, objects and weather live in shared
// singletons, so TearDown empties them before the next test.
const char* const kHomeDataTypes = R"(visitor = bool
actor = bool
port = bool
roofing = bool
warming = bool
cooling = bool
parentnodename = string
lastportname = string
indoor = bool
inventory = bool
mintemperature = float
maxtemperature = float
texturelist = string_vector
textureindex = long
)";

// The band of 5 to 25 degrees is what the item test plays against: 0 lies under it, 15 inside and
// 30 over it. The values none and 0 for lastportname and indoor are there to be overwritten at the
// spawn.
const char* const kFamily = R"(visitor = 1
actor = 1
inventory = 1
indoor = 0
lastportname = none
mintemperature = 5
maxtemperature = 25
texturelist = red, blue
textureindex = 0
)";

// Made objects carry the standard variables already: a value set over them.
template <class T> void Put(GameObject& object, const char* name, const T& value)
{
    const HashKey key = HashKeyCache::GetKey(name);
    // T has to match the type the variable already has, and is spelled out where deduction would
    // pick another: u"Hall" alone would deduce an array of char16_t, not a WString.
    if (object.HasVariable<T>(key))
        object.GetVariable<T>(key) = value;
    else
        object.AddVariable<T>(name, value);
}

// Answers for the replay and the player's avatar. The avatar is null until a test sets one, so in
// the other tests no home port culture mixes into the campaign's kinds.
class HomeHost : public PeopleHost
{
public:
    bool IsReplaying() override { return replaying; }
    GameObjectPtr GetCurrentUserAvatar() override { return avatar; }
    bool replaying = false;
    GameObjectPtr avatar;
};

class VisitorHomeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("visitorhome");
        airlinetest::WriteTestFile(m_folder, "data/datatypes.ini", kHomeDataTypes);
        airlinetest::WriteTestFile(m_folder, "data/visitor/family.ini", kFamily);
        airlinetest::WriteTestFile(m_folder, "data/guests/spotter.ini", "visitor = 1\nactor = 1\n");
        airlinetest::WriteTestFile(m_folder, "data/item/umbrella.ini", "roofing = 1\nparentnodename = hand\n");
        airlinetest::WriteTestFile(m_folder, "data/item/scarf.ini", "warming = 1\nparentnodename = hand\n");
        airlinetest::WriteTestFile(m_folder, "data/item/fan.ini", "cooling = 1\nparentnodename = hand\n");
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        APPAI()->LoadItemData();
        AIWEATHERSYSTEM()->m_fCurrentTemperature = 15.0f;
        AIWEATHERSYSTEM()->m_fRain = 0.0f;
        // Ten ticks a day make a month of 30 days 300 ticks, the unit of the ages in the reach
        // test.
        GLOBALDATE()->SetTicksPerDay(10);
        AITIME()->SetCount(0);
        PeopleHost::Install(&m_host);
        SetBaseApplication(&m_application);
        // A fixed seed makes the random picks of kinds and items the same on each run.
        MTRand::Instance()->Seed(7);
    }
    void TearDown() override
    {
        // The application and the host are members of the fixture, so their pointers are withdrawn
        // before the fixture is destroyed.
        SetBaseApplication(nullptr);
        PeopleHost::Remove(&m_host);
        MARKETING()->ClearCampaigns();
        PortController::Clear();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AIWEATHERSYSTEM()->Destroy();
        GLOBALDATE()->SetTicksPerDay(1);
        APPAI()->ClearItemData();
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }

    static GameObjectPtr AddCampaign(const char16_t* name, const STDvector<String>& targets, uint32 range)
    {
        MARKETING()->AddCampaign(name);
        GameObjectPtr campaign = MARKETING()->GetCampaigns().back();
        campaign->AddVariable<STDvector<String>>("marketingtarget", targets);
        campaign->AddVariable<uint32>("marketingrange", range);
        return campaign;
    }
    static GameObjectPtr AddHome(const STDvector<String>& items = {})
    {
        return AddAirlineTestObject(
            [&](GameObject& o)
            {
                Put<bool>(o, "open", true);
                Put(o, "translation", NiPoint3(100.0f, 200.0f, 5.0f));
                Put(o, "rotation", NiPoint3(0.0f, 0.0f, 1.0f));
                // Differs from the object's own name, hall, in its capital, which lets a test tell
                // which of the two a visitor takes as its last port.
                Put<WString>(o, "objectname", u"Hall");
                Put(o, "provideitemlist", items);
            },
            u"hall");
    }
    static std::size_t Visitors()
    {
        STDvector<GameObjectPtr> visitors;
        GameObjectManager::GetInstance()->GetFlaggedObjects(visitors, VISITOR);
        return visitors.size();
    }

    std::string m_folder;
    StandardObjectsScope m_standard;
    HomeHost m_host;
    peopletest::NetworkApplication m_application;
    VisitorHomeController m_controller;
};

TEST_F(VisitorHomeTest, ACampaignsReachFadesOverItsDurationButKeepsOneVisitor)
{
    const struct
    {
        uint32 range, months;
        int64 age; // in ticks; a month is 300
        uint32 limit;
    } rows[] = {
        {10, 1, 150, 5},        // half way
        {10, 1, 300, 1},        // at its end
        {10, 1, 900, 1},        // past it
        {10, 1, -50, 10},       // an age below 0 is no progress
        {10, 0, 900, 10},       // no duration: no fading
        {0, 0, 0, 1},           // no range still lets one in
        {4000000000u, 0, 0, 4000000000u},
    };
    // The limit is the range times the part of the duration still left, and at least 1: at 150 of
    // 300 ticks 10 * (1 - 0.5) gives 5, and at 900 it stays at 1 rather than turning negative. The
    // last row lies above the signed 32-bit maximum, so it would not survive a pass through int32.
    for (const auto& row : rows)
    {
        GameObjectPtr campaign = AddCampaign(u"spring", {"visitor\\family"}, row.range);
        campaign->AddVariable<uint32>("marketingduration", row.months);
        campaign->AddVariable<int64>("lifecount", row.age);
        EXPECT_EQ(VisitorHomeController::GetCampaignLimit(campaign), row.limit) << row.range << " at " << row.age;
        MARKETING()->ClearCampaigns();
    }
}

TEST_F(VisitorHomeTest, EachOpenHomeLetsOneVisitorInPerUpdateUpToTheCampaignsReach)
{
    const GameObjectPtr home = AddHome();
    m_controller.OnUpdate(home);
    EXPECT_EQ(Visitors(), 0u) << "no campaign, no visitor";

    AddCampaign(u"spring", {"visitor\\family"}, 3);
    const GameObjectPtr other = AddHome();
    m_controller.OnUpdate(home);
    EXPECT_EQ(Visitors(), 1u);
    m_controller.OnUpdate(other);
    EXPECT_EQ(Visitors(), 2u) << "another home in the same interval";
    // Two of the three places are taken, one through each home. The first of these updates fills
    // the third and the other four must add nothing, so the reach counts the visitors of both
    // homes together.
    for (int update = 0; update < 5; ++update)
        m_controller.OnUpdate(home);
    EXPECT_EQ(Visitors(), 3u) << "never past the reach";
}

TEST_F(VisitorHomeTest, TheCampaignsTakeTurnsByTheIntervalOfTicks)
{
    AddCampaign(u"spring", {"visitor\\family"}, 10);
    AddCampaign(u"summer", {"guests\\spotter"}, 10);
    // The campaign's index is the tick divided by the interval, modulo the number of campaigns: 4
    // / 5 gives 0, 9 / 5 gives 1, and 10 / 5 gives 2, which wraps to 0 with two campaigns.
    m_controller.m_iInterval = 5;
    const GameObjectPtr home = AddHome();
    const struct
    {
        int64 tick;
        const char16_t* name;
    } rows[] = {{0, u"family"}, {4, u"family"}, {5, u"spotter"}, {9, u"spotter"}, {10, u"family"}};
    for (const auto& row : rows)
    {
        AITIME()->SetCount(row.tick);
        const GameObjectPtr visitor = m_controller.SpawnVisitor(home);
        ASSERT_TRUE(visitor) << row.tick;
        EXPECT_EQ(visitor->GetName(), row.name) << row.tick;
    }
}

TEST_F(VisitorHomeTest, ANewVisitorStandsAtTheHomeIndoorsCarriesItsNameAndPaysTheFee)
{
    AddCampaign(u"spring", {"visitor\\family"}, 10);
    const GameObjectPtr home = AddHome();
    Put<int32>(*home, "fee", 1);
    Put<int32>(*home, "income", 0);
    const GameObjectPtr visitor = m_controller.SpawnVisitor(home);
    ASSERT_TRUE(visitor);
    EXPECT_EQ(visitor->GetFolder(), u"visitor");
    const NiPoint3 at = visitor->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_FLOAT_EQ(at.x, 100.0f);
    EXPECT_FLOAT_EQ(at.y, 200.0f);
    const float turn = visitor->GetVariable<NiPoint3>(ROTATION).z;
    // The visitor faces a quarter turn off the home's rotation, 1 - pi/2 or about -0.571. The
    // remainder folds the difference into -pi to pi, so the same heading stored as about 5.712
    // passes too.
    EXPECT_NEAR(std::remainder(turn - (1.0f - std::numbers::pi_v<float> / 2.0f), 2.0f * std::numbers::pi_v<float>),
                0.0f, 1e-5f);
    EXPECT_EQ(visitor->GetVariable<String>(LASTPORTNAME), "Hall");
    EXPECT_TRUE(visitor->GetVariable<bool>(INDOOR));
    EXPECT_EQ(visitor->GetVariable<uint32>(INTERACTORID), home->GetId());
    EXPECT_EQ(visitor->GetVariable<WString>(APPLOCATION), u"airport_public");
    EXPECT_EQ(visitor->GetVariable<String>(APPSTATE), "airport");
    EXPECT_TRUE(visitor->GetVariable<bool>(GRAVITYMODE));
    // The two textures and -1 make three choices by id: 6 gives -1, 7 gives 0 and 8 gives 1. The
    // cast comes before the subtraction because an unsigned 0 - 1 would wrap.
    EXPECT_EQ(visitor->GetVariable<int32>(TEXTUREINDEX), static_cast<int32>(visitor->GetId() % 3) - 1);
    EXPECT_EQ(home->GetVariable<int32>(INCOME), 1);
}

TEST_F(VisitorHomeTest, TheHomeHandsOutARainItemAndOneForTheTemperature)
{
    // The visitors stay in the game between rows, so the reach has to exceed the 37 made here:
    // three rows of 12 and one more.
    AddCampaign(u"spring", {"visitor\\family"}, 100);
    const GameObjectPtr home = AddHome({"item\\umbrella", "item\\scarf", "item\\fan"});
    const struct
    {
        float temperature, rain;
        // Each inner set is what one visitor may carry; the outer set has to match exactly, so
        // every allowed outfit must turn up and no other.
        std::set<std::set<WString>> allowed;
    } rows[] = {
        {30.0f, 0.0f, {{u"fan"}}},
        {0.0f, 0.0f, {{u"scarf"}}},
        {15.0f, 0.8f, {{u"umbrella", u"scarf"}, {u"umbrella", u"fan"}}},
    };
    for (const auto& row : rows)
    {
        AIWEATHERSYSTEM()->m_fCurrentTemperature = row.temperature;
        AIWEATHERSYSTEM()->m_fRain = row.rain;
        std::set<std::set<WString>> seen;
        // At 15 degrees, inside the band, scarf and fan are picked at random. With even odds 12
        // visitors would miss one of them about once in 2048 runs, and the seed settles it.
        for (int i = 0; i < 12; ++i)
        {
            const GameObjectPtr visitor = m_controller.SpawnVisitor(home);
            ASSERT_TRUE(visitor);
            seen.insert(peopletest::ItemNames(visitor));
        }
        EXPECT_EQ(seen, row.allowed) << row.temperature << " rain " << row.rain;
    }
    // A home without items still lets the visitor in.
    const GameObjectPtr bare = m_controller.SpawnVisitor(AddHome());
    ASSERT_TRUE(bare);
    EXPECT_TRUE(peopletest::ItemNames(bare).empty());
}

TEST_F(VisitorHomeTest, HalfTheVisitorsComeFromTheCultureOfThePlayersHomePort)
{
    AddCampaign(u"spring", {"visitor\\family"}, 1000);
    const GameObjectPtr port = AddAirlineTestObject(
        [](GameObject& o)
        {
            Put<bool>(o, "port", true);
            Put<STDvector<String>>(o, "culturelist", {"guests\\spotter"});
        },
        u"fra");
    m_host.avatar = AddAirlineTestObject([](GameObject& o) { Put<String>(o, "homeportname", "fra"); });
    const GameObjectPtr home = AddHome();
    int spotters = 0;
    for (int i = 0; i < 200; ++i)
    {
        const GameObjectPtr visitor = m_controller.SpawnVisitor(home);
        ASSERT_TRUE(visitor);
        spotters += visitor->GetName() == u"spotter";
    }
    // With even odds 200 visitors give 100 spotters with a standard deviation of about 7, so the
    // bounds lie more than four deviations out.
    EXPECT_GT(spotters, 70);
    EXPECT_LT(spotters, 130);

    // A home port without a culture gives way to the campaign's kinds.
    port->GetVariable<STDvector<String>>(CULTURELIST).clear();
    // If the culture still took half, 20 visitors in a row from the campaign would come up about
    // once in a million.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(m_controller.SpawnVisitor(home)->GetName(), u"family");
}

TEST_F(VisitorHomeTest, NoOneComesToAClosedHomeOnAClientInAReplayOrOfAKindTheDataLacks)
{
    const struct
    {
        const char* why;
        STDvector<String> targets;
        bool client, replaying, open;
        float x;
        int32 fee; // 0: none
        bool comes;
    } rows[] = {
        {"ordinary", {"visitor\\family"}, false, false, true, 100.0f, 0, true},
        {"a bare kind is from the visitor folder", {"family"}, false, false, true, 100.0f, 0, true},
        {"closed", {"visitor\\family"}, false, false, false, 100.0f, 0, false},
        {"client", {"visitor\\family"}, true, false, true, 100.0f, 0, false},
        {"replay", {"visitor\\family"}, false, true, true, 100.0f, 0, false},
        {"no targets", {}, false, false, true, 100.0f, 0, false},
        {"a kind the data lacks", {"visitor\\ghost"}, false, false, true, 100.0f, 0, false},
        {"an empty kind", {""}, false, false, true, 100.0f, 0, false},
        {"a home with no place", {"visitor\\family"}, false, false, true, std::nanf(""), 0, false},
        {"an overpriced entrance", {"visitor\\family"}, false, false, true, 100.0f, 50, false},
    };
    for (const auto& row : rows)
    {
        AddCampaign(u"spring", row.targets, 10);
        const GameObjectPtr home = AddHome();
        home->GetVariable<bool>(OPEN) = row.open;
        home->GetVariable<NiPoint3>(TRANSLATION).x = row.x;
        if (row.fee != 0)
        {
            Put<int32>(*home, "fee", row.fee);
            Put<int32>(*home, "maxfee", 10);
        }
        m_application.m_uNetworkMode = row.client ? BaseApplication::kClient : BaseApplication::kNoNetwork;
        m_host.replaying = row.replaying;
        // SpawnVisitor itself has to refuse, so the conditions also hold for a caller that doesn't
        // go through OnUpdate.
        EXPECT_EQ(static_cast<bool>(m_controller.SpawnVisitor(home)), row.comes) << row.why;
        MARKETING()->ClearCampaigns();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}
} // namespace visitorhometest
