// The public airport's visitors on the player's path: at 10:00 of a free game a campaign
// that reaches six visitors brings them in through the entrance hall, never more than six at
// a time; they buy at the snack bar, which takes what they spend, sit on the benches, drink
// their colas and drop the cans into the bins; each leaves by walking into
// the exit and is gone while new ones come in, and the guest book keeps at most its five newest
// entries. Two runs give the same trace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "game/economy/MarketingSystem.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
// One game minute a frame.
constexpr int32 kVisitorSpeed = 100;
constexpr uint32 kReach = 6;
// Three game hours: two whole visits and the spawns after them.
constexpr int32 kVisitorFrames = 180;

GameObjectPtr Find(const char16_t* folder, const char16_t* name)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->FindObject(&object, folder, name);
    return object;
}

template <class T> T Value(const GameObjectPtr& object, HashKey key, T fallback = T())
{
    return object && object->HasVariable<T>(key) ? object->GetVariable<T>(key) : fallback;
}

struct VisitorWatch
{
    GameObjectPtr guestbook, exit, bar;
    STDvector<GameObjectPtr> benches, bins;
    std::map<uint32, float> binLevel;
    // Visitors seen seated on a bench, seen drinking, and the cans the bins took.
    std::set<uint32> seated, drinkers;
    int32 binned = 0;
    // Bin levels that fell by other than whole cans.
    std::string oddDrops;
    // Each visitor's interactor when last seen.
    std::map<uint32, uint32> lastInteractor;
    std::set<uint32> gone;
    // Gone visitors whose last walk was not into the exit.
    std::set<uint32> goneElsewhere;
    // Visitors that came after one had gone.
    uint32 followers = 0;
    // Each visitor's money when first and last seen: what they spent while watched.
    std::map<uint32, std::pair<int32, int32>> money;
    int32 incomeAtStart = 0;
    int32 income = 0;
    uint32 most = 0;
    uint32 mostEntries = 0;
    std::string trace;

    void Sample(int32 frame)
    {
        std::map<uint32, uint32> now;
        std::string places;
        GameObjectManager::GetInstance()->VisitFlaggedObjects(
            VISITOR,
            [&](GameObject& visitor)
            {
                const uint32 interactor =
                    visitor.HasVariable<uint32>(INTERACTORID) ? visitor.GetVariable<uint32>(INTERACTORID) : 0;
                now[visitor.GetId()] = interactor;
                const AnimCode animation =
                    visitor.HasVariable<AnimCode>(ANIMATION) ? visitor.GetVariable<AnimCode>(ANIMATION) : AnimCode(0);
                for (const GameObjectPtr& bench : benches)
                    if (interactor == bench->GetId() && AnimCodes::IsAttachedAnimation(animation))
                        seated.insert(visitor.GetId());
                if (animation == 203 || animation == 236) // drinking, standing or seated
                    drinkers.insert(visitor.GetId());
                const int32 cash = visitor.HasVariable<int32>(MONEY) ? visitor.GetVariable<int32>(MONEY) : 0;
                money.try_emplace(visitor.GetId(), cash, cash).first->second.second = cash;
                const NiPoint3 at = visitor.HasVariable<NiPoint3>(TRANSLATION) ? visitor.GetVariable<NiPoint3>(TRANSLATION)
                                                                              : NiPoint3(0.0f, 0.0f, 0.0f);
                char text[64];
                std::snprintf(text, sizeof text, " %u@%.1f,%.1f>%u", visitor.GetId(), at.x, at.y, interactor);
                places += text;
            });
        most = std::max<uint32>(most, static_cast<uint32>(now.size()));
        for (const auto& [id, interactor] : lastInteractor)
            if (!now.count(id) && gone.insert(id).second && interactor != exit->GetId())
                goneElsewhere.insert(id);
        for (const auto& [id, interactor] : now)
        {
            if (!lastInteractor.count(id) && !gone.empty())
                ++followers;
            lastInteractor[id] = interactor;
        }
        const uint32 entries =
            static_cast<uint32>(Value<STDvector<String>>(guestbook, BLOGTEXTLABELLIST).size());
        mostEntries = std::max(mostEntries, entries);
        income = Value<int32>(bar, INCOME);
        std::string levels;
        for (const GameObjectPtr& bin : bins)
        {
            // Each can lowers its bin by the bin's DECAYSPEED, 0.2.
            const float level = Value<float>(bin, DECAY);
            float& last = binLevel[bin->GetId()];
            const float cans = (last - level) / 0.2f;
            if (cans > 0.0f)
            {
                binned += static_cast<int32>(std::lround(cans));
                if (std::fabs(cans - std::round(cans)) > 1e-3f)
                    oddDrops += std::to_string(last) + " to " + std::to_string(level) + "; ";
            }
            last = level;
            levels += " " + std::to_string(level).substr(0, 4);
        }
        trace += std::to_string(frame) + ": entries " + std::to_string(entries) + " income " + std::to_string(income) +
                 " bins" + levels + places + "\n";
    }
};
VisitorWatch g_watch;

// The corner's objects, the clock at 10:00 and one campaign of six visitors of both kinds,
// with a seed of its own.
void OpenTheVisitorCorner(Path& path)
{
    g_watch = VisitorWatch();
    g_watch.guestbook = Find(u"special", u"guestbook");
    g_watch.exit = Find(u"door", u"locationexit_exit");
    g_watch.bar = Find(u"facility", u"snackbar");
    ASSERT_TRUE(g_watch.guestbook && g_watch.exit && g_watch.bar && Find(u"building", u"entrancehall"));
    for (const auto& [name, list] : {std::pair{u"bench", &g_watch.benches}, std::pair{u"bin", &g_watch.bins}})
    {
        STDvector<uint32> ids;
        GameObjectManager::GetInstance()->FindObjectIds(ids, u"facility", name);
        for (const uint32 id : ids)
        {
            GameObjectPtr object;
            if (GameObjectManager::GetInstance()->GetObject(id, &object))
                list->push_back(object);
        }
    }
    ASSERT_EQ(g_watch.benches.size(), 2u);
    ASSERT_EQ(g_watch.bins.size(), 2u);
    for (const GameObjectPtr& bin : g_watch.bins)
    {
        EXPECT_EQ(Value<float>(bin, DECAY), 1.0f) << "a new bin is empty";
        g_watch.binLevel[bin->GetId()] = Value<float>(bin, DECAY);
    }

    AITIME()->SetTimeSpeed(kVisitorSpeed);
    ASSERT_TRUE(path.RunUntil([] { return CALENDARLOGIC()->m_Date.m_uHour >= 10; }, 600));
    ASSERT_EQ(CALENDARLOGIC()->m_Date.m_uHour, 10u);
    MARKETING()->ClearCampaigns();
    MARKETING()->AddCampaign(u"default_level1");
    ASSERT_EQ(MARKETING()->GetCampaigns().size(), 1u);
    const GameObjectPtr campaign = MARKETING()->GetCampaigns().front();
    campaign->GetVariable<STDvector<String>>(MARKETINGTARGET) = {"visitor\\family", "visitor\\spotter"};
    campaign->GetVariable<uint32>(MARKETINGRANGE) = kReach;
    campaign->GetVariable<uint32>(MARKETINGDURATION) = 0;
    MTRAND()->Seed(115);
    g_watch.incomeAtStart = g_watch.income = Value<int32>(g_watch.bar, INCOME);
}

void WatchTheVisitors(Path& path)
{
    for (int32 frame = 0; frame < kVisitorFrames; ++frame)
    {
        path.Frame();
        g_watch.Sample(frame);
    }
    const VisitorWatch& watch = g_watch;
    EXPECT_GT(watch.most, 0u) << watch.trace;
    EXPECT_LE(watch.most, kReach) << watch.trace;
    EXPECT_FALSE(watch.gone.empty()) << "nobody left\n" << watch.trace;
    EXPECT_TRUE(watch.goneElsewhere.empty()) << watch.goneElsewhere.size() << " gone without the exit\n"
                                             << watch.trace;
    EXPECT_GT(watch.followers, 0u) << "nobody followed\n" << watch.trace;
    // More leave than the book keeps: it fills up to its five and stays there.
    EXPECT_GT(watch.gone.size(), 5u);
    EXPECT_EQ(watch.mostEntries, 5u) << watch.trace;
    // The bar is the only seller: what the visitors spent is what it took.
    int32 spent = 0;
    for (const auto& [id, cash] : watch.money)
        spent += cash.first - cash.second;
    EXPECT_GT(watch.income, watch.incomeAtStart) << "nothing sold\n" << watch.trace;
    EXPECT_EQ(watch.income - watch.incomeAtStart, spent) << watch.trace;
    // What they bought they use: a seat, the cola, and a bin for the can.
    EXPECT_FALSE(watch.seated.empty()) << "nobody sat on a bench\n" << watch.trace;
    EXPECT_FALSE(watch.drinkers.empty()) << "nobody drank\n" << watch.trace;
    EXPECT_GT(watch.binned, 0) << "no can in a bin\n" << watch.trace;
    EXPECT_TRUE(watch.oddDrops.empty()) << watch.oddDrops;
}

// No visitor's or their places' variable was missed.
void CheckNoMissingVariable(Path& path)
{
    ExpectNoMissingVariableAt(path, {"family", "spotter", "cleaner", "snackbar", "bench", "bin", "entrancehall"});
}

const std::vector<Step> kVisitorPath = {
    {"the main menu", ReachMainMenu},
    {"a free game at bkk", StartFreeGame},
    {"no random events", QuietTheAirports},
    {"the corner open at 10:00 to six visitors", OpenTheVisitorCorner},
    {"three hours of visitors", WatchTheVisitors},
    {"no missing variable", CheckNoMissingVariable},
    {"no error record", CheckErrorLogEmpty},
};
} // namespace

TEST(AirlinePath, AtMostSixVisitorsComeInAndLeaveThroughTheExitWhileNewOnesFollow)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    ExpectTheSameRunTwice("airline_visitors", kVisitorPath, {{"the trace", [](const Path&) { return g_watch.trace; }}});
}
} // namespace airlinepath
