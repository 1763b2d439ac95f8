#pragma once
// Shared by the scan controller tests and the walking scenario: a 65 x 65-vertex terrain with
// its collision world and cell partition, and objects placed on cells by their grid
// coordinates: plain ones, scanners, and actors that are agents of the collision world.
#include <algorithm>
#include <utility>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/ai/CollisionFixture.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace scantest
{
constexpr int kSide = 65;

class ScanWorldTest : public terraintest::TerrainTest
{
protected:
    void TearDown() override
    {
        if (CollisionSystemImpl::Exists())
            COLLISIONSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        if (CCellPartitionSystemImpl::Exists())
            CELLPARTITIONSYSTEM()->Destroy();
        TerrainTest::TearDown();
    }

    // The world over 4 x 4 tiles of 17 vertices; painted, it carries the fixture's ground.
    void Load(int cellSize = 100, bool painted = false)
    {
        m_iCellSize = cellSize;
        ASSERT_TRUE(m_terrain->Init(4, 17, static_cast<float>(cellSize), 1));
        if (painted)
            collisionfixture::PaintTerrain(*m_terrain);
        ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({HEATRADIATOR, COOLINGUNIT}));
        collisionfixture::ApplyStartupSettings(*COLLISIONSYSTEM());
        ASSERT_TRUE(COLLISIONSYSTEM()->LoadPathEngine(4, 17, cellSize));
    }

    static int Cell(int x, int y) { return x + y * kSide; }
    NiPoint3 At(int x, int y) const
    {
        return NiPoint3(static_cast<float>(x * m_iCellSize), static_cast<float>(y * m_iCellSize), 0.0f);
    }

    // An object filed in the partition at the cell (x, y).
    GameObjectPtr Place(uint32 id, int x, int y, bool scanner = false) const
    {
        GameObjectPtr object = aitest::MakeObject(id);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", At(x, y));
        if (scanner)
            MakeScanner(object);
        CELLPARTITIONSYSTEM()->AddObject(object);
        return object;
    }
    // An obstacle of that size filed in the partition over the cell (x, y).
    GameObjectPtr PlaceObstacle(uint32 id, int x, int y, float size) const
    {
        GameObjectPtr object = aitest::MakeObject(id);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", At(x, y));
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0, 0, 0));
        object->AddVariable<NiPoint3>("dimension", NiPoint3(size, size, 5.0f));
        object->AddVariable<bool>("obstacle", true);
        return object;
    }
    static void MakeScanner(const GameObjectPtr& object)
    {
        object->AddVariable<STDvector<uint32>>("newinteractorlist", STDvector<uint32>());
        object->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("newcelllist", STDvector<int32>());
        object->AddVariable<int32, VAR_INT>("objectscancenter", -1);
    }
    void MoveTo(const GameObjectPtr& object, int x, int y) const
    {
        CELLPARTITIONSYSTEM()->SetObjectTranslation(object, At(x, y));
    }

    // An actor with the variables of the collision world at the point, of that type, colliding
    // with those types; not yet in the world.
    static GameObjectPtr MakeAgent(uint32 id, const NiPoint3& at, const String& type, STDvector<String> wants)
    {
        GameObjectPtr object = aitest::MakeObject(id);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", at);
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0, 0, 0));
        object->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 10.0f, 5.0f));
        object->AddVariable<cPosition>("position", cPosition());
        object->AddVariable<float>("fineposx", 0.0f);
        object->AddVariable<float>("fineposy", 0.0f);
        object->AddVariable<bool>("actor", true);
        object->AddVariable<bool>("obstacle", false);
        object->AddVariable<bool>("groundfixed", false);
        object->AddVariable<float>("collisionradius", 10.0f);
        object->AddVariable<String>("collisiontype", type);
        object->AddVariable<STDvector<String>>("collisioncontextadd", wants);
        object->AddVariable<STDvector<uint32>>("colliderlist", STDvector<uint32>());
        object->AddVariable<int32, VAR_INT>("colliderscancenter", -1);
        object->AddVariable<bool>("colliding", false);
        return object;
    }
    // The same actor, in the world.
    static GameObjectPtr PlaceActor(uint32 id, const NiPoint3& at, const String& type, STDvector<String> wants)
    {
        GameObjectPtr object = MakeAgent(id, at, type, std::move(wants));
        EXPECT_TRUE(COLLISIONSYSTEM()->AddObject(object));
        return object;
    }

    static STDvector<uint32>& Found(const GameObjectPtr& object)
    {
        return object->GetVariable<STDvector<uint32>>(NEWINTERACTORLIST);
    }
    static STDvector<int32>& Cells(const GameObjectPtr& object)
    {
        return object->GetVariable<STDvector<int32>, VAR_INT_VECTOR>(NEWCELLLIST);
    }
    static STDvector<uint32>& Colliders(const GameObjectPtr& object)
    {
        return object->GetVariable<STDvector<uint32>>(COLLIDERLIST);
    }
    static std::vector<uint32> Sorted(const STDvector<uint32>& ids)
    {
        std::vector<uint32> out(ids.begin(), ids.end());
        std::sort(out.begin(), out.end());
        return out;
    }

    int m_iCellSize = 100;
};
} // namespace scantest
