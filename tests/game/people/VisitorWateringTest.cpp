// A visitor relieving itself at a plant waters the plant's terrain cell and its neighbours,
// each up to full.
#include <gtest/gtest.h>

#include "base/ai/NeedCodes.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "game/people/VisitorAIController.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/game/people/TerrainCellsTest.h"

namespace visitorwateringtest
{
// Calls OnSatisfactionIncreased for a visitor whose interactor is a plant and reads the wetness of
// the terrain cells afterwards. The plant names its cell, the grid supplies the neighbours, and
// the water added is one tick's worth at the visitor's speed. The need tables must be set up
// before a need's name can be asked for.
class VisitorWateringTest : public peopletest::TerrainCellsTest
{
protected:
    void SetUp() override
    {
        TerrainCellsTest::SetUp();
        NeedCodes::InitializeTables();
    }
    void TearDown() override
    {
        EVENTSYSTEM()->Destroy();
        NeedCodes::Release();
        TerrainCellsTest::TearDown();
    }
    STDvector<SurfaceData>& Cells() { return m_terrain->m_kGroundGrid.Surfaces().GetCells(); }
};

TEST_F(VisitorWateringTest, ThePlantsCellAndItsNeighboursGetWaterUpToFull)
{
    // An inner cell: it must have all eight neighbours, which the check below makes sure of.
    const int32 cell = 20;
    STDvector<int> neighbours;
    m_terrain->m_kGroundGrid.Surfaces().GetGrid().GetNeighbours(cell, neighbours);
    ASSERT_EQ(neighbours.size(), 8u);
    // Close enough to full that the step would overshoot 1.0; the next neighbour starts exactly
    // full.
    Cells()[static_cast<std::size_t>(neighbours[0])].m_fWetness = 0.95f;
    Cells()[static_cast<std::size_t>(neighbours[1])].m_fWetness = 1.0f;

    const GameObjectPtr plant = aitest::MakeObject(1);
    plant->AddVariable<bool>("plant", true);
    plant->AddVariable<int32, VAR_INT>("cell", cell);
    const GameObjectPtr visitor = aitest::MakeObject(2);
    visitor->AddVariable<uint32>("interactorid", 1);
    visitor->AddVariable<float>(("speed" + NeedCodes::GetName(NeedCode(16))).c_str(), 10.0f);
    // The expected rise is the tick interval times the speed of 10 set above.
    const float step = EVENTSYSTEM()->GetTickInterval() * 10.0f;

    VisitorAIController visitors;
    visitors.OnSatisfactionIncreased(visitor, 35, 0.1f);
    EXPECT_FLOAT_EQ(Cells()[cell].m_fWetness, step);
    EXPECT_FLOAT_EQ(Cells()[static_cast<std::size_t>(neighbours[0])].m_fWetness, 1.0f) << "capped";
    EXPECT_FLOAT_EQ(Cells()[static_cast<std::size_t>(neighbours[1])].m_fWetness, 1.0f);
    EXPECT_FLOAT_EQ(Cells()[static_cast<std::size_t>(neighbours[2])].m_fWetness, step);
    EXPECT_EQ(Cells()[0].m_fWetness, 0.0f) << "far away";

    // Not at a plant, nothing.
    plant->GetVariable<bool>(PLANT) = false;
    visitors.OnSatisfactionIncreased(visitor, 35, 0.1f);
    // Still one step and not two, so the second call added nothing.
    EXPECT_FLOAT_EQ(Cells()[cell].m_fWetness, step);
}
} // namespace visitorwateringtest
