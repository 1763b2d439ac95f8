// The public airport's cleaner on the player's path: from the moment the free game's airport
// makes it until two hours after 10:00, with a campaign of six visitors about, it keeps to the
// square round its staff room, its work level rises while it walks, and with nothing to do it
// walks home. Two runs give the same trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/economy/MarketingSystem.h"
#include "game/people/StaffAIController.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace cleanerpath
{
// One game minute a frame, as on the visitors' path.
constexpr int32 kCleanerSpeed = 100;
constexpr int32 kFramesAfterTen = 120;
// The work area's centre is the corner of the ground cell that holds the room.
constexpr int32 kCell = 16;
constexpr int32 kStateUnderWay = 5;

struct CleanerSample
{
    int32 state = 0;
    cPosition at, goal;
    float work = 0.0f;
};

struct CleanerWatch
{
    GameObjectPtr room;
    std::set<uint32> ids;
    std::vector<CleanerSample> samples;
    std::string trace;

    void Sample(int32 frame)
    {
        GameObjectPtr cleaner;
        if (!GameObjectManager::GetInstance()->FindObject(&cleaner, u"worker", u"cleaner") || !cleaner)
            return;
        ids.insert(cleaner->GetId());
        if (!room)
            room = StaffAIController::GetHome(cleaner);
        CleanerSample sample;
        sample.state = ActorController::GetAIStateTarget(cleaner);
        sample.at = cleaner->GetVariable<cPosition>(POSITION);
        sample.goal = cleaner->GetVariable<cPosition>(TARGETPOS);
        const HashKey work = NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(53));
        sample.work = cleaner->HasVariable<float>(work) ? cleaner->GetVariable<float>(work) : -1.0f;
        samples.push_back(sample);
        char text[96];
        std::snprintf(text, sizeof text, "%d: %d %d,%d>%d,%d %.4f\n", frame, sample.state, sample.at.x, sample.at.y,
                      sample.goal.x, sample.goal.y, sample.work);
        trace += text;
    }
};
CleanerWatch g_cleaner;

// The game's first hour at the airport, the cleaner watched from its start; at 10:00 one
// campaign brings six visitors of both kinds, with a seed of its own.
void WatchTheCleanerToTen(Path& path)
{
    g_cleaner = CleanerWatch();
    AITIME()->SetTimeSpeed(kCleanerSpeed);
    int32 frame = 0;
    ASSERT_TRUE(path.RunUntil(
        [&frame]
        {
            g_cleaner.Sample(frame++);
            return CALENDARLOGIC()->m_Date.m_uHour >= 10;
        },
        600));
    ASSERT_FALSE(g_cleaner.samples.empty()) << "no cleaner came out of its room";
    MARKETING()->ClearCampaigns();
    MARKETING()->AddCampaign(u"default_level1");
    ASSERT_EQ(MARKETING()->GetCampaigns().size(), 1u);
    const GameObjectPtr campaign = MARKETING()->GetCampaigns().front();
    campaign->GetVariable<STDvector<String>>(MARKETINGTARGET) = {"visitor\\family", "visitor\\spotter"};
    campaign->GetVariable<uint32>(MARKETINGRANGE) = 6;
    campaign->GetVariable<uint32>(MARKETINGDURATION) = 0;
    MTRAND()->Seed(115);
}

void WatchTheCleanerAfterTen(Path& path)
{
    for (int32 frame = 0; frame < kFramesAfterTen; ++frame)
    {
        path.Frame();
        g_cleaner.Sample(1000 + frame);
    }
    const CleanerWatch& watch = g_cleaner;
    ASSERT_TRUE(watch.room) << "the cleaner has no home";
    EXPECT_EQ(watch.ids.size(), 1u) << "the room keeps its one cleaner";

    // The square of the room's influence radius about it.
    const NiPoint3 room = watch.room->GetVariable<NiPoint3>(TRANSLATION);
    const cPosition home = watch.room->GetVariable<cPosition>(POSITION);
    const int32 half = static_cast<int32>(watch.room->GetVariable<float>(INFLUENCERADIUS)) + kCell;
    int32 outside = 0;
    int32 risesWalking = 0, walksHome = 0, homecomings = 0;
    for (std::size_t i = 0; i < watch.samples.size(); ++i)
    {
        const CleanerSample& now = watch.samples[i];
        const int32 off = std::max(std::abs(now.at.x - static_cast<int32>(room.x)),
                                   std::abs(now.at.y - static_cast<int32>(room.y)));
        outside += off > half;
        walksHome += now.state == kStateUnderWay && now.goal.x == home.x && now.goal.y == home.y;
        if (i == 0)
            continue;
        const CleanerSample& before = watch.samples[i - 1];
        // A frame is a game minute: the cleaner often reaches its place and sets off again
        // between two samples. Its goal leaving home close by is the homecoming.
        const bool wentHome = before.goal.x == home.x && before.goal.y == home.y;
        const bool nearHome = std::max(std::abs(before.at.x - home.x), std::abs(before.at.y - home.y)) <= kCell;
        homecomings += wentHome && nearHome && (now.goal.x != home.x || now.goal.y != home.y);
        if (before.state == kStateUnderWay && now.state == kStateUnderWay && before.work < 1.0f)
            risesWalking += now.work > before.work;
    }
    EXPECT_EQ(outside, 0) << "outside the square of " << half << " about the room\n" << watch.trace;
    EXPECT_GT(risesWalking, 0) << "its work level did not rise while it walked\n" << watch.trace;
    EXPECT_GT(walksHome, 0) << "it never walked home\n" << watch.trace;
    EXPECT_GT(homecomings, 1) << "it did not come home again and again\n" << watch.trace;
}

// No record of a variable missed by the cleaner or its room.
void CheckTheCleanersVariables(Path& path)
{
    ExpectNoMissingVariableAt(path, {"cleaner", "staffroom"});
}

const std::vector<Step> kCleanerPath = {
    {"the main menu", ReachMainMenu},
    {"a free game at bkk", StartFreeGame},
    {"no random events", QuietTheAirports},
    {"the cleaner up to 10:00, then six visitors", WatchTheCleanerToTen},
    {"two hours of the cleaner", WatchTheCleanerAfterTen},
    {"no missing variable", CheckTheCleanersVariables},
    {"no error record", CheckErrorLogEmpty},
};
} // namespace cleanerpath

TEST(AirlinePath, TheCleanerWalksTheSquareOfItsRoomWorksAsItWalksAndGoesHome)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    ExpectTheSameRunTwice("airline_cleaner", cleanerpath::kCleanerPath,
                          {{"the trace", [](const Path&) { return cleanerpath::g_cleaner.trace; }}});
}
} // namespace airlinepath
