// An actor on the collision tests' painted 65 x 65 ground, driven only by the game's own
// controllers as the game registers them (the AI module's table, and the object scan beside
// it as the application adds it) and stepped by the AI module's step: the object scan hands
// it two benches and the lawn around it, its interactor and cell lists file and rate them,
// and once it needs to relax its idle tick walks to the bench its list puts first. A fence
// stands between the actor and the bench nearer in a straight line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/ObjectScanController.h"
#include "base/utils/MTRand.h"
#include "game/actors/ActorController.h"
#include "game/actors/CellListController.h"
#include "game/airline/AppAI.h"
#include "tests/base/ai/CollisionFixture.h"
#include "tests/game/actors/CellListTestSupport.h"
#include "tests/game/actors/MotionFixture.h"

namespace listscenariotest
{
constexpr NeedCode kRelax = static_cast<NeedCode>(38);
constexpr NeedCode kForage = static_cast<NeedCode>(17);
constexpr AnimCode kRelaxAnimation = static_cast<AnimCode>(215);
constexpr uint32 kActorId = 1;
constexpr uint32 kNearBenchId = 2;
constexpr uint32 kFencedBenchId = 3;
constexpr uint32 kFenceId = 4;

// Between the way row (y 1000) and the water (y 1400), on the mud east of the lawn: a fence
// 200 long across the band 50 east of the actor, the fenced bench 50 beyond it (its way goes
// round an end of the fence), and the near bench 100 west and 70 down the band in the open,
// 122 away.
const NiPoint3 kActorAt(1300.5f, 1150.5f, 10.0f);
const NiPoint3 kNearBenchAt(1200.5f, 1220.5f, 10.0f);
const NiPoint3 kFencedBenchAt(1400.5f, 1150.5f, 10.0f);
const NiPoint3 kFenceAt(1350.5f, 1150.5f, 10.0f);
// Half extents, as the collision world and the partition read DIMENSION.
const NiPoint3 kFenceHalfSize(5.0f, 100.0f, 10.0f);
const NiPoint3 kBenchHalfSize(15.0f, 5.0f, 4.0f);

float Distance(const NiPoint3& a, const NiPoint3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// What a run leaves in the actor's lists, and what its walk did.
struct Outcome
{
    std::vector<uint32> benches;
    std::vector<float> benchValues;
    std::vector<int32> lawn;
    std::vector<float> lawnValues;
    // The interactor of the walk the relax need started, and where the relax began.
    uint32 walkedTo = 0;
    bool relaxed = false;
    NiPoint3 relaxedAt;
    float farthestEast = 0.0f;
};

class ListScenarioTest : public celllisttest::CellWorldTest
{
protected:
    void SetUp() override
    {
        CellWorldTest::SetUp();
        AnimCodes::InitializeTables();
        NavigationController::ResetSettings();
        // The lawn offers forage.
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) +
                                       "collisioncontextadd = string_vector\nsize = vec3float\n"
                                       "maxrange = float\nmaxlistsize = ulong\ninteractorfront = bool\n"
                                       "active = bool\nofferforage = float\n");
        WriteData("environment/celllawn.ini",
                  "size = 100, 100, 0\ninteractorfront = true\nactive = true\nofferforage = 1\n");
        for (const char* name : {"actor", "colliderscan", "navigation", "objectscan"})
            WriteData(std::string("controller/") + name + ".ini", celllisttest::SampleEntry(name));
        // The lists keep what the scan's square of 15 cells holds; the sample's range of 100
        // would keep the actor's own cell only on this ground of 100-unit cells.
        for (const char* name : {"celllist", "interactorlist"})
            WriteData(std::string("controller/") + name + ".ini",
                      celllisttest::SampleEntry(name, "maxrange = 1500\n"));
        StartData();
        LoadCells(collisionfixture::kCellSize);
        ASSERT_TRUE(APPAI()->Initialize());
        AISYSTEM()->AddController("objectscan", new ObjectScanController);
    }
    void TearDown() override
    {
        RemoveObjects();
        APPAI()->Shutdown();
        NavigationController::ResetSettings();
        CellWorldTest::TearDown();
    }

    // A bench offering relax from any side: an interactor, not an obstacle.
    GameObjectPtr MakeBench(uint32 id, const NiPoint3& at)
    {
        GameObjectPtr bench = aitest::MakeObject(id);
        collisionfixture::AddCollisionVariables(*bench, at, 0.0f, kBenchHalfSize, false, 0.0f);
        bench->GetVariable<bool>(OBSTACLE) = false;
        bench->AddVariable<bool>("active", true);
        bench->AddVariable<bool>("interactorfront", true);
        bench->AddVariable<bool>("interactoranydirection", true);
        bench->AddVariable<float>(NeedCodes::OfferKeyName(kRelax).c_str(), 1.0f);
        EXPECT_TRUE(COLLISIONSYSTEM()->AddObject(bench));
        m_objects.push_back(bench);
        return bench;
    }
    void MakeFence()
    {
        GameObjectPtr fence = aitest::MakeObject(kFenceId);
        collisionfixture::AddCollisionVariables(*fence, kFenceAt, 0.0f, kFenceHalfSize, false, 0.0f);
        fence->GetVariable<STDvector<String>>(COLLISIONCONTEXTADD) = STDvector<String>{"animal", "visitor"};
        // Fixed to the ground: in the shared obstacle sets that the lists' path searches see.
        fence->GetVariable<bool>(GROUNDFIXED) = true;
        EXPECT_TRUE(COLLISIONSYSTEM()->AddObject(fence));
        m_objects.push_back(fence);
    }
    // An animal walker with the relax and forage needs, both satisfied for now, the two lists
    // they read, the scanner's lists, and the game's controllers.
    GameObjectPtr MakeActor()
    {
        GameObjectPtr actor = PlaceActor(kActorId, kActorAt, "animal", {});
        GameObject& o = *actor;
        motiontest::AddMovementVariables(o);
        o.AddVariable<float>("targetdir", -1.0f);
        o.AddVariable<uint16>("smoothmode", 0);
        for (const char* flag : {"flymode", "divemode", "watermode", "waymode", "waternavigator"})
            o.AddVariable<bool>(flag, false);
        o.AddVariable<NiPoint3>("movewalk", NiPoint3(5.0f, 0.0f, 0.0f));
        o.AddVariable<NiPoint3>("moveturnleft", NiPoint3(0.0f, 0.0f, -0.08f));
        o.AddVariable<NiPoint3>("moveturnright", NiPoint3(0.0f, 0.0f, 0.08f));
        o.AddVariable<float>("timestand2", 0.2f);
        o.AddVariable<float>("time2stand", 0.2f);
        o.AddVariable<float>("distancewalk2stand", 3.0f);
        o.AddVariable<float>("timescale", 1.0f);
        // No wandering: it moves only when a need sends it.
        o.AddVariable<float>("chanceidle", 0.0f);
        o.AddVariable<float>("influenceradius", 1000.0f);
        o.AddVariable<STDvector<NeedCode>>("needlist", STDvector<NeedCode>{kRelax, kForage});
        for (const NeedCode need : {kRelax, kForage})
        {
            o.AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), 0.01f);
            o.AddVariable<float>(NeedCodes::SatisfactionKeyName(need).c_str(), 1.0f);
        }
        o.AddVariable<STDvector<uint32>>(NeedCodes::ListKeyName(kRelax).c_str(), STDvector<uint32>());
        o.AddVariable<STDvector<float>>(NeedCodes::ListValueKeyName(kRelax).c_str(), STDvector<float>());
        o.AddVariable<uint32>(NeedCodes::ListPositionKeyName(kRelax).c_str(), 0u);
        o.AddVariable<STDvector<int32>, CellListController::kCellsKind>("listlawn", STDvector<int32>());
        o.AddVariable<STDvector<float>>("listlawnvalue", STDvector<float>());
        o.AddVariable<uint32>("listlawnpos", 0u);
        MakeScanner(actor);
        o.AddVariable<STDvector<String>>("controller",
                                         STDvector<String>{"objectscan", "colliderscan", "interactorlist",
                                                           "celllist", "navigation", "actor"});
        m_objects.push_back(actor);
        return actor;
    }

    // Everything a run made leaves the AI system, the collision world and the manager.
    void RemoveObjects()
    {
        for (const GameObjectPtr& object : m_objects)
        {
            object->SetPath(nullptr);
            AISYSTEM()->DetachControllers(object->GetId());
            AISYSTEM()->RemoveGameObject(object);
            COLLISIONSYSTEM()->RemoveObject(object->GetId());
            GameObjectManager::GetInstance()->RemoveObject(object->GetId());
        }
        m_objects.clear();
    }

    // The seeded run: 50 AI steps to fill and rate the lists, then the relax need falls and
    // up to 400 steps more for the walk.
    Outcome Run()
    {
        MTRAND()->Seed(2011);
        AITIME()->SetCount(0);
        MakeFence();
        MakeBench(kNearBenchId, kNearBenchAt);
        MakeBench(kFencedBenchId, kFencedBenchAt);
        GameObjectPtr actor = MakeActor();
        AISYSTEM()->AddGameObject(actor);
        AISYSTEM()->AttachControllers(actor);

        for (int step = 0; step < 50; ++step)
            APPAI()->UpdateAITime();
        Outcome out;
        const auto copy = [&actor](auto& to, HashKey key)
        {
            const auto& from =
                actor->GetVariable<STDvector<typename std::decay_t<decltype(to)>::value_type>>(key);
            to.assign(from.begin(), from.end());
        };
        copy(out.benches, NeedCodes::GetKey(NeedCodes::kKeyList, kRelax));
        copy(out.benchValues, NeedCodes::GetKey(NeedCodes::kKeyListValue, kRelax));
        if (const STDvector<int32>* lawn = CellListController::FindCells(*actor, LISTLAWN))
            out.lawn.assign(lawn->begin(), lawn->end());
        copy(out.lawnValues, LISTLAWNVALUE);

        actor->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kRelax)) = 0.1f;
        for (int step = 0; step < 400 && !out.relaxed; ++step)
        {
            APPAI()->UpdateAITime();
            const NiPoint3 at = actor->GetVariable<NiPoint3>(TRANSLATION);
            out.farthestEast = std::max(out.farthestEast, at.x);
            if (out.walkedTo == 0 && actor->GetVariable<int32>(AISTATE) == 5)
                out.walkedTo = actor->GetVariable<uint32>(INTERACTORID);
            if (actor->GetVariable<AnimCode>(ANIMATION) == kRelaxAnimation)
            {
                out.relaxed = true;
                out.relaxedAt = at;
            }
        }
        return out;
    }

    std::vector<GameObjectPtr> m_objects;
};

TEST_F(ListScenarioTest, TheBenchNearerByItsPathIsRatedFirstAndTheIdleActorWalksToIt)
{
    ASSERT_LT(Distance(kActorAt, kFencedBenchAt), Distance(kActorAt, kNearBenchAt)) << "the fixture's point";
    const Outcome run = Run();

    // Both benches filed once, the near one first; the fenced one is charged for more than
    // twice its straight distance, the near one for hardly more than its own.
    ASSERT_EQ(run.benches, (std::vector<uint32>{kNearBenchId, kFencedBenchId}));
    const float nearValue = run.benchValues[0];
    const float fencedValue = run.benchValues[1];
    EXPECT_GT(fencedValue, 0.0f) << "the way round is still a way";
    EXPECT_GT(nearValue, fencedValue);
    EXPECT_LT(fencedValue, 1.0f - 2.0f * Distance(kActorAt, kFencedBenchAt) / 3000.0f);
    EXPECT_GT(nearValue, 1.0f - 1.2f * Distance(kActorAt, kNearBenchAt) / 3000.0f);

    // The lawn cells the scan found, each once, all lawn; rated by nearness, so that the two
    // lawn vertices nearest the actor, (1100, 1100) and (1100, 1200), lead.
    ASSERT_GE(run.lawn.size(), 3u);
    std::vector<int32> sorted = run.lawn;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a cell filed twice";
    for (const int32 cell : run.lawn)
        EXPECT_TRUE(COLLISIONSYSTEM()->HasCellKind(cell, CollisionSystemImpl::kLawn)) << cell;
    EXPECT_EQ(std::min(run.lawn[0], run.lawn[1]), Cell(11, 11));
    EXPECT_EQ(std::max(run.lawn[0], run.lawn[1]), Cell(11, 12));
    EXPECT_GT(run.lawnValues[1], run.lawnValues[2]);
    EXPECT_TRUE(std::is_sorted(run.lawnValues.begin(), run.lawnValues.end(), std::greater<float>()));

    // Relax first in the need list: the idle tick walks to the near bench and relaxes there,
    // never going past the fence.
    EXPECT_EQ(run.walkedTo, kNearBenchId);
    ASSERT_TRUE(run.relaxed);
    EXPECT_LT(Distance(run.relaxedAt, kNearBenchAt), 40.0f);
    EXPECT_LT(run.farthestEast, kFenceAt.x - kFenceHalfSize.x);
}

TEST_F(ListScenarioTest, TwoSeededRunsFileRateAndWalkAlike)
{
    const Outcome first = Run();
    RemoveObjects();
    const Outcome second = Run();
    EXPECT_EQ(first.benches, second.benches);
    EXPECT_EQ(first.benchValues, second.benchValues);
    EXPECT_EQ(first.lawn, second.lawn);
    EXPECT_EQ(first.lawnValues, second.lawnValues);
    EXPECT_EQ(first.walkedTo, second.walkedTo);
    EXPECT_EQ(first.relaxed, second.relaxed);
    EXPECT_EQ(first.relaxedAt, second.relaxedAt);
}
} // namespace listscenariotest
