/*
 * Brings up terrain, cell partition and collision world around each test and takes them down in
 * reverse. Tests describe an object with a Thing and turn it into a registered game object with
 * Make, then question m_world about it, using At to get mesh positions from ground coordinates.
 * ListedPath stands in for a path of the library where a test wants to dictate the positions.
 */
#pragma once
// A flat 9 x 9-vertex terrain 800 units a side at height 10 with its collision world, and
// objects made and registered in it by id: what the query and path tests stand on.
#include <gtest/gtest.h>

#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/AIHost.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iAgent.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/ai/CollisionFixture.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace collisionquerytest
{
// Tests fill it with designated initializers, which must name the fields in the order they are
// declared here; reordering them breaks the callers.
struct Thing
{
    NiPoint3 at = NiPoint3(400.5f, 400.5f, 10.0f);
    bool actor = false;
    bool obstacle = false;
    bool groundFixed = false;
    NiPoint3 dimension = NiPoint3(10.0f, 10.0f, 5.0f);
    float radius = 10.0f; // 0: the rectangle of DIMENSION
    float rotation = 0.0f;
};

// A path of given positions, for the operations that only read one.
class ListedPath : public PathEnginePath
{
public:
    // The length is whatever the caller states and is not worked out from the positions.
    ListedPath(std::vector<cPosition> positions, std::uint32_t length = 0)
        : m_positions(std::move(positions)), m_length(length)
    {
    }
    // Deletes itself, so a path that is handed to an owner has to come from new.
    void destroy() override { delete this; }
    std::int32_t size() override { return static_cast<std::int32_t>(m_positions.size()); }
    cPosition position(std::int32_t index) override
    {
        // An index outside the list gives a default position instead of reading past the end.
        return index >= 0 && index < size() ? m_positions[static_cast<std::size_t>(index)] : cPosition();
    }
    std::uint32_t length() override { return m_length; }

private:
    std::vector<cPosition> m_positions;
    std::uint32_t m_length;
};

class CollisionQueryTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        // Nine vertices 100 apart make 8 squares, 800 units a side. When an ASSERT fails in SetUp
        // the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(m_terrain->Init(1, 9, 100.0f, 1));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                SetHeight(x, y, 10.0f);
        ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}));
        m_world = COLLISIONSYSTEM();
        // The settings have to be in place before the load, which builds its shapes from them.
        collisionfixture::ApplyStartupSettings(*m_world);
        ASSERT_TRUE(m_world->LoadPathEngine(1, 9, 100));
    }
    void TearDown() override
    {
        // A host that a test installed is taken out before anything is torn down.
        AIHost::Install(nullptr);
        COLLISIONSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        CELLPARTITIONSYSTEM()->Destroy();
        TerrainTest::TearDown();
    }

    // Made, and added to the world when it is an actor or an obstacle.
    GameObjectPtr Make(uint32 id, const Thing& thing)
    {
        GameObjectPtr object = aitest::MakeObject(id);
        // -1 stands for no cell until something places the object.
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", thing.at);
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, thing.rotation));
        object->AddVariable<NiPoint3>("dimension", thing.dimension);
        object->AddVariable<cPosition>("position", cPosition());
        object->AddVariable<float>("fineposx", 0.0f);
        object->AddVariable<float>("fineposy", 0.0f);
        object->AddVariable<float>("targetdir", -1.0f);
        object->AddVariable<bool>("actor", thing.actor);
        object->AddVariable<bool>("obstacle", thing.obstacle);
        object->AddVariable<bool>("groundfixed", thing.groundFixed);
        object->AddVariable<float>("collisionradius", thing.radius);
        // "visitor" is the collision type the query tests ask about, so the objects made here are
        // what those queries can hit.
        object->AddVariable<STDvector<String>>("collisioncontextadd", STDvector<String>{"visitor"});
        object->AddVariable<STDvector<uint32>>("colliderlist", STDvector<uint32>());
        if (thing.actor || thing.obstacle)
        {
            // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in
            // a function that returns one.
            EXPECT_TRUE(m_world->AddObject(object));
        }
        return object;
    }
    cPosition At(int32 x, int32 y) const { return m_world->GetPositionAt(x, y); }

    // The shared collision system, not owned by the fixture.
    CollisionSystemImpl* m_world = nullptr;
};
} // namespace collisionquerytest
