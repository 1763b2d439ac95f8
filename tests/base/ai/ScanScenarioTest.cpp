/*
 * Sends twenty colliding actors from both sides of a painted terrain towards targets on the other
 * side and checks the world after each single step. Paths and moves come from the collision
 * system, while the two scan controllers run when the AI system is updated, once before the walk
 * and once after each tick. The test itself plays the part of the game loop: it asks for a path,
 * advances an actor along it, drops the path after a bump and empties the scan lists. The actors,
 * their targets and their arrival flags share one index.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/ai/AISystemImpl.h"
#include "base/ai/ColliderScanController.h"
#include "base/ai/ObjectScanController.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iAgent.h"
#include "tests/base/ai/ScanTestSupport.h"

namespace scanscenariotest
{
// Twenty actors that scan and collide with each other walk the fixture ground to seeded
// targets, finding a new path whenever they bump into someone.
class ScanScenarioTest : public scantest::ScanWorldTest
{
protected:
    void TearDown() override
    {
        // The paths are released first, while the collision world still exists; the base class
        // destroys that world at the end of this teardown.
        for (const GameObjectPtr& actor : m_actors)
            actor->SetPath(nullptr);
        m_actors.clear();
        AISYSTEM()->Destroy();
        ScanWorldTest::TearDown();
    }

    // Each actor's own context holds nothing it overlaps where it stands.
    static bool StandsFree(const GameObjectPtr& actor)
    {
        // A missing context counts as not free, so a failed lookup cannot pass for an empty spot.
        PathEngineContext* context = COLLISIONSYSTEM()->GetQueryContext("visitor", actor, true);
        return context && !actor->m_pAgent->testCollisionAt(context, actor->m_pAgent->getPosition());
    }
    static bool FiledWhereItStands(const GameObjectPtr& actor)
    {
        // Both halves are needed: the stored cell must match the one computed from the
        // translation, and that cell's list must really hold the id.
        const NiPoint3 at = actor->GetVariable<NiPoint3>(TRANSLATION);
        const int32 cell = actor->GetVariable<int32, VAR_INT>(CELL);
        return cell == CELLPARTITIONSYSTEM()->GetCellIndex(at.x, at.y) &&
            CCellPartitionSystemImpl::Holds(CELLPARTITIONSYSTEM()->GetCellObjects(cell), actor->GetId());
    }
    // If actor 3 lists 7, then 7 must be a known object and list 3 exactly once; a missing or
    // doubled entry fails. Empty lists pass.
    bool CollidersSymmetric() const
    {
        for (const GameObjectPtr& actor : m_actors)
            for (const uint32 id : Colliders(actor))
            {
                GameObjectPtr other;
                if (!GameObjectManager::GetInstance()->GetObject(id, &other))
                    return false;
                if (std::count(Colliders(other).begin(), Colliders(other).end(), actor->GetId()) != 1)
                    return false;
            }
        return true;
    }

    std::vector<GameObjectPtr> m_actors;
};

TEST_F(ScanScenarioTest, ActorsWalkToTheirTargetsWithoutEverStandingInEachOther)
{
    Load(100, true);
    AISYSTEM()->AddController("objectscan", new ObjectScanController);
    AISYSTEM()->AddController("colliderscan", new ColliderScanController);
    CollisionSystemImpl* world = COLLISIONSYSTEM();

    // Two groups crossing a narrow band of the ground in opposite directions, so that they meet.
    std::mt19937 random(2011);
    // Odd ids start on the left and walk right, even ids the other way. The y range spans only 40
    // units while each actor has a collision radius of 10, which forces them into each other's
    // way. The fixed seed repeats the layout with the same standard library, but another library
    // may spread the numbers differently.
    std::uniform_int_distribution<int> left(1500, 2300);
    std::uniform_int_distribution<int> right(4100, 4900);
    std::uniform_int_distribution<int> band(3180, 3220);
    std::vector<cPosition> targets;
    for (uint32 id = 1; id <= 20; ++id)
    {
        GameObjectPtr actor;
        do
        {
            // On a second try the rejected candidate must leave both the collision world and the
            // object manager, because the next one is made with the same id.
            if (actor)
            {
                world->RemoveObject(actor->GetId());
                GameObjectManager::GetInstance()->RemoveObject(actor->GetId());
            }
            const int x = id % 2 ? left(random) : right(random);
            actor = PlaceActor(id, NiPoint3(float(x), float(band(random)), 0.0f), "visitor", {"visitor"});
        } while (!StandsFree(actor) || world->TestCollisionAtCurrentPosition("visitor", actor, true));
        // The scan lists are added only to the accepted candidate, and before the controllers are
        // attached.
        MakeScanner(actor);
        actor->AddVariable<STDvector<String>>("controller", STDvector<String>{"objectscan", "colliderscan"});
        AISYSTEM()->AddGameObject(actor);
        AISYSTEM()->AttachControllers(actor);
        m_actors.push_back(actor);
        const int x = id % 2 ? right(random) : left(random);
        targets.push_back(world->GetPositionAt(x, band(random)));
    }
    AISYSTEM()->Update();

    std::vector<bool> arrived(m_actors.size(), false);
    int paths = 0;
    int bumps = 0;
    std::size_t mostLinks = 0;
    // A straight run of 1800 to 3400 units takes 150 to 284 ticks at 12 units a tick, so 2000
    // ticks leave ample room for detours.
    for (int tick = 0; tick < 2000; ++tick)
    {
        for (std::size_t i = 0; i < m_actors.size(); ++i)
        {
            const GameObjectPtr& actor = m_actors[i];
            if (arrived[i])
                continue;
            PathEnginePath* path = actor->GetPath();
            // No path means a first search or one after a bump; one point or fewer means the old
            // path is used up.
            if (!path || path->size() <= 1)
            {
                if (actor->GetVariable<cPosition>(POSITION) == targets[i])
                {
                    arrived[i] = true;
                    continue;
                }
                actor->SetPath(world->FindPathTo("visitor", targets[i], actor, true));
                ++paths;
            }
            GameObjectPtr collider;
            if (!world->AdvanceObjectAlongPath("visitor", true, actor, 12.0f, collider))
            {
                // Bumped: the next tick looks for a way around.
                actor->SetPath(nullptr);
                ++bumps;
            }
            ASSERT_TRUE(StandsFree(actor)) << "actor " << actor->GetId() << " at tick " << tick;
            ASSERT_TRUE(FiledWhereItStands(actor)) << "actor " << actor->GetId() << " at tick " << tick;
            ASSERT_TRUE(CollidersSymmetric()) << "tick " << tick;
        }
        AISYSTEM()->Update();
        // The lists' consumers empty them every tick.
        for (const GameObjectPtr& actor : m_actors)
        {
            // The collider lists are only measured here, not emptied, unlike the other two.
            mostLinks = std::max(mostLinks, Colliders(actor).size());
            Found(actor).clear();
            Cells(actor).clear();
        }
    }
    for (std::size_t i = 0; i < m_actors.size(); ++i)
        EXPECT_TRUE(arrived[i]) << "actor " << m_actors[i]->GetId();
    // More than one link means that some actor touched at least two others at once.
    EXPECT_GT(mostLinks, 1u) << "the actors met";
    EXPECT_GT(bumps, 0) << "and had to go around each other";
    // Twenty searches would be one for each actor, so a higher count shows that paths were
    // searched again.
    EXPECT_GT(paths, 20);
}
} // namespace scanscenariotest
