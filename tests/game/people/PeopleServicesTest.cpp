// The people's shared services: the kinds an emitter makes through its successor lists (with
// the cycles that once never ended), the satisfaction test, local messages, the water depth
// that every landed lookup answers alike, and a one-point path.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/terrain/WaterDepth.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/people/PeopleServices.h"
#include "tests/base/ai/CollisionQueryFixture.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace peopleservicestest
{
using Kinds = std::set<std::string>;

// A kind is named by its folder and entry name, and its successors come from the entry written
// under that name. The tests compare whole sets, so a kind too many fails as surely as a missing
// one.
class EmitterTargetsTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The three keys are declared as string lists, so an entry that gives one name, such as
        // puddle, still reads as a list of one.
        WriteData("datatypes.ini",
                  "emittertarget = string_vector\nemitterfolder = string_vector\nsuccessorlist = string_vector\n");
        // A tap that makes puddles; a puddle dries to a stain that turns back into a puddle.
        WriteData("props/tap.ini", "emittertarget = puddle\n");
        WriteData("props/puddle.ini", "successorlist = stain\n");
        WriteData("props/stain.ini", "successorlist = puddle\n");
        // A spring in another folder whose target is kept elsewhere ("/" as in older data).
        WriteData("wild/spring.ini", "emittertarget = weed\nemitterfolder = plants/wild\n");
        WriteData("plants/wild/weed.ini", "successorlist = weed\n");
        // A chain of 20 stages: s0 -> s1 -> ... -> s19.
        std::string chain = "emittertarget = s0\n";
        WriteData("chain/seeder.ini", chain);
        // The last stage, s19, names s20, for which no entry is written. The walk below ends at
        // s15, so it does not get that far.
        for (int i = 0; i < 20; ++i)
            WriteData("chain/s" + std::to_string(i) + ".ini", "successorlist = s" + std::to_string(i + 1) + "\n");
        // Each stage names itself twice: the first spends the whole budget, the second
        // would have taken it below 0.
        WriteData("loop/fork.ini", "emittertarget = twin\n");
        WriteData("loop/twin.ini", "successorlist = twin, twin, other\n");
        WriteData("loop/other.ini", "\n");
        // Started after the last entry is written, so that the lookups find the complete tree.
        StartData();
    }
    static Kinds Collect(const char16_t* name, const char16_t* folder)
    {
        std::set<WString> found;
        // The set drops repeats and sorts the kinds, so these tests say nothing about the order in
        // which they were found.
        CollectEmitterTargets(name, folder, found);
        Kinds out;
        for (const WString& kind : found)
            out.insert(std::string(ToNarrow(kind)));
        return out;
    }
};

TEST_F(EmitterTargetsTest, TargetsAndTheirSuccessorsEachOnce)
{
    // tap gives puddle, puddle gives stain, and stain names puddle again, which is already in the
    // set. The results carry the folder with a backslash although the files were written with a
    // forward slash.
    EXPECT_EQ(Collect(u"tap", u"props"), (Kinds{"props\\puddle", "props\\stain"})) << "a two-entry cycle ends";
    // spring lies in wild, but weed is looked up in plants\wild. The forward slash of
    // emitterfolder has become a backslash in the result.
    EXPECT_EQ(Collect(u"spring", u"wild"), Kinds{"plants\\wild\\weed"}) << "its own successor, in emitterfolder";
    EXPECT_TRUE(Collect(u"puddle", u"props").empty()) << "no emittertarget";
    EXPECT_TRUE(Collect(u"nothing", u"props").empty()) << "no such entry";
}

TEST_F(EmitterTargetsTest, TheWholeWalkFollowsSixteenSuccessors)
{
    // s0 comes from emittertarget and costs no step. Steps one to fifteen add s1 to s15, so
    // sixteen kinds are expected, and s16 stays out although its entry exists.
    Kinds expected;
    for (int i = 0; i < 16; ++i)
        expected.insert("chain\\s" + std::to_string(i));
    EXPECT_EQ(Collect(u"seeder", u"chain"), expected) << "the sixteenth step, to s16, spends the budget";

    EXPECT_EQ(Collect(u"fork", u"loop"), Kinds{"loop\\twin"}) << "the self-cycle spends the budget before 'other'";
    std::set<WString> found;
    // Here the caller supplies the budget, so the walk can be started with nothing left to spend.
    // The entry twin exists and has successors, so an empty result can come only from the budget.
    int32 budget = 0;
    CollectSuccessors(u"twin", u"loop", found, budget);
    EXPECT_TRUE(found.empty()) << "nothing on an empty budget";
    budget = -3;
    CollectSuccessors(u"twin", u"loop", found, budget);
    EXPECT_TRUE(found.empty()) << "nor on a spent one";
}

class PeopleServicesTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        PeopleHost::Install(&m_people);
    }
    void TearDown() override
    {
        // The host is a member of the fixture and is installed by address, so it is taken back
        // here while it still exists.
        PeopleHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }
    peopletest::RecordingPeopleHost m_people;
};

TEST_F(PeopleServicesTest, SatisfiedFromOneOnAndLocalMessagesNeedAnObject)
{
    GameObjectPtr visitor(GameObject::New(u"visitor", u"people", false));
    EXPECT_FALSE(IsSatisfied(visitor)) << "no SATISFACTION";
    // Just below the threshold, so a test that rounds or compares loosely would fail here; 1.0
    // itself already counts as satisfied.
    visitor->AddVariable<float>("satisfaction", 0.999f);
    EXPECT_FALSE(IsSatisfied(visitor));
    visitor->GetVariable<float>(SATISFACTION) = 1.0f;
    EXPECT_TRUE(IsSatisfied(visitor));
    EXPECT_FALSE(IsSatisfied(GameObjectPtr()));

    // Id 0 stands for no object, so the first call must leave no record and only the one for
    // object 7 reaches the host.
    AddLocalMessage(0, "hungry", "3");
    AddLocalMessage(7, "hungry", "3");
    EXPECT_EQ(m_people.calls, std::vector<std::string>{"message 7 hungry 3"});
}

TEST_F(PeopleServicesTest, APathOfOnePointIsNoPath)
{
    GameObjectPtr walker(GameObject::New(u"walker", u"people", false));
    // One object passes through three stages: no path, one point, two points. Two is the smallest
    // count that makes a path.
    EXPECT_FALSE(ActorController::HasPath(walker));
    walker->SetPath(new collisionquerytest::ListedPath({cPosition(1, 1, 0)}));
    EXPECT_FALSE(ActorController::HasPath(walker));
    walker->SetPath(new collisionquerytest::ListedPath({cPosition(1, 1, 0), cPosition(5, 1, 0)}));
    EXPECT_TRUE(ActorController::HasPath(walker));
}

class WaterDepthLookupsTest : public terraintest::TerrainTest
{
};

TEST_F(WaterDepthLookupsTest, EveryLookupAnswersTheTerrainsRule)
{
    // 1024 units a side at ground height 10, water at 13.
    ASSERT_TRUE(m_terrain->Init(2, 33, 16.0f, 1));
    m_terrain->m_bHasWater = true;
    m_terrain->SetWaterLevel(13.0f);
    // Comparisons with NaN are false, so a range check that only looks for values too small or too
    // large would let it through. The expected depth is 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        bool water;
        float level, x, y, depth;
    } cases[] = {
        {true, 13.0f, 500.0f, 500.0f, 3.0f}, {true, 13.0f, 1024.0f, 0.0f, 3.0f}, // inside, edge included
        {true, 13.0f, 1025.0f, 500.0f, 0.0f}, {true, 13.0f, 500.0f, -0.5f, 0.0f}, // outside
        {true, 13.0f, nan, 500.0f, 0.0f},                                         // no number
        {true, 9.0f, 500.0f, 500.0f, 0.0f},                                       // ground above the water
        {false, 13.0f, 500.0f, 500.0f, 0.0f},                                     // no water
    };
    ActorHost defaults;
    for (const Case& c : cases)
    {
        m_terrain->m_bHasWater = c.water;
        // The level is set anew for each row. With the ground at 10, level 13 gives 3, while level
        // 9 would give -1 and must come out as 0.
        m_terrain->SetWaterLevel(c.level);
        // The flag must make no difference to the depth, so each row is asked with both values.
        for (const bool flag : {false, true})
        {
            EXPECT_FLOAT_EQ(GetWaterDepthAt(m_terrain, c.x, c.y, flag), c.depth) << c.x << ", " << c.y;
            EXPECT_FLOAT_EQ(defaults.GetWaterDepthAt(m_terrain, c.x, c.y, flag), c.depth) << "the actors' host";
        }
        // This form is given no terrain and has to find the current one itself.
        EXPECT_FLOAT_EQ(GetWaterDepthAt(c.x, c.y), c.depth) << "the weather's and the collision queries' form";
    }
    // Without a terrain the depth is 0, even at a point that had water in the rows above.
    EXPECT_EQ(defaults.GetWaterDepthAt(nullptr, 500.0f, 500.0f, false), 0.0f);
}
} // namespace peopleservicestest
