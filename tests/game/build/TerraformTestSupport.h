/*
 * Prepares terrain, brush, tool and undo step for each terraform test and takes them down again.
 * Tests write heights and cells directly into the terrain's grid, select a brush kind with Mode
 * and read heights back through World.
 */
#pragma once
// The terraform tests' world: a 33 x 33 vertex terrain of 100-unit cells (3200 wide), flat
// at 10, the brush round with radius 400 at its centre, an undo step open.
#include <gtest/gtest.h>

#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "tests/game/build/BuildTestSupport.h"

namespace terraformtest
{
constexpr int32 kSide = 33;
// Vertex 544, column 16 and row 16, which lies at (1600, 1600) under the brush.
constexpr int32 kCentre = 16 + 16 * kSide;

class TerraformTest : public buildtest::BuildTest
{
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        m_terrain = StartFlatTerrain(kSide);
        ASSERT_TRUE(m_terrain);
        m_terrain->m_fMinHeight = -5000.0f;
        m_terrain->m_fMaxHeight = 10000.0f;
        TerrainBrush& brush = m_terrain->m_kBrush;
        brush.m_bRectangle = false;
        brush.m_fCentreX = brush.m_fCentreY = 1600.0f;
        brush.m_fExtentX = brush.m_fExtentY = 400.0f;
        brush.m_fStrength = 500.0f;
        brush.m_fRelaxStrength = 100.0f;
        m_tool = TERRAFORMSYSTEM();
        // Read after the height limits are set.
        m_tool->ReadData();
        UNDOSYSTEM()->BeginStep();
    }
    void TearDown() override
    {
        // The tool ends its stroke and resets while the terrain still exists.
        m_tool->EndStroke();
        m_tool->Reset();
        m_tool->m_bEnabled = false;
        m_terrain->Destroy();
        BuildTest::TearDown();
    }
    // Stored heights, in world units divided by the terrain's world size.
    STDvector<float>& Heights() { return m_terrain->m_kGroundGrid.Heights().GetCells(); }
    SurfaceData& Cell(int32 index) { return m_terrain->m_kGroundGrid.Surfaces().GetCells()[index]; }
    float World(int32 vertex) { return m_terrain->GetVertexHeight(vertex); }
    void Mode(int32 mode)
    {
        m_terrain->m_kBrush.m_iKind = mode;
        m_tool->SetActive(true);
    }
    GameObjectPtr Object(const WString& kind, const NiPoint3& at, const NiPoint3& size)
    {
        const GameObjectPtr object = Create(kind);
        object->GetVariable<NiPoint3>(TRANSLATION) = at;
        // Half the object's size on each axis.
        object->GetVariable<NiPoint3>(DIMENSION) = size;
        return object;
    }

    TerrainImpl* m_terrain = nullptr;
    TerraformSystem* m_tool = nullptr;
};

} // namespace terraformtest
