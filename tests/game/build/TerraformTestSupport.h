#pragma once
// The terraform tests' world: a 33 x 33 vertex terrain of 100-unit cells (3200 wide), flat
// at 10, the brush round with radius 400 at its centre, an undo step open.
#include <gtest/gtest.h>

#include "base/gameobject/DataObjectFill.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/build/CUndoSystemImpl.h"
#include "game/build/TerraformSystem.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tests/game/build/BuildTestSupport.h"
#include "tests/support/TestSupport.h"

namespace terraformtest
{
constexpr int32 kSide = 33;
constexpr int32 kCentre = 16 + 16 * kSide;

class TerraformTest : public buildtest::BuildTest
{
protected:
    void SetUp() override
    {
        BuildTest::SetUp();
        testsupport::WriteFile(m_folder + "/root/data/datatypes.ini", terraintest::kTerrainTypes);
        testsupport::WriteFile(m_folder + "/root/data/terrain.ini", terraintest::kTerrainSettings);
        WriteData();
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(Sys(m_folder + "/root"));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        ASSERT_TRUE(data->Init());
        m_terrain = TERRAINIMPL();
        m_terrain->m_bWaterSimulationRequested = false;
        ObjectHostDouble::Shared().dataFill = nullptr;
        const bool made = m_terrain->Init(1, kSide, 100.0f, 1, false);
        ObjectHostDouble::Shared().dataFill = &lifecycletest::FillFromKinds;
        ASSERT_TRUE(made);
        m_terrain->m_fMinHeight = -5000.0f;
        m_terrain->m_fMaxHeight = 10000.0f;
        for (float& h : Heights())
            h = 10.0f * m_terrain->GetInvWorldSize();
        TerrainBrush& brush = m_terrain->m_kBrush;
        brush.m_bRectangle = false;
        brush.m_fCentreX = brush.m_fCentreY = 1600.0f;
        brush.m_fExtentX = brush.m_fExtentY = 400.0f;
        brush.m_fStrength = 500.0f;
        brush.m_fRelaxStrength = 100.0f;
        m_tool = TERRAFORMSYSTEM();
        m_tool->ReadData();
        UNDOSYSTEM()->BeginStep();
    }
    void TearDown() override
    {
        m_tool->EndStroke();
        m_tool->Reset();
        m_tool->m_bEnabled = false;
        m_terrain->Destroy();
        BuildTest::TearDown();
    }
    // More data entries of a test, written before the data scan.
    virtual void WriteData() {}
    void Write(const std::string& entry, const char* text)
    {
        testsupport::WriteFile(m_folder + "/root/data/" + entry, text);
    }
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
        object->GetVariable<NiPoint3>(DIMENSION) = size;
        return object;
    }

    TerrainImpl* m_terrain = nullptr;
    TerraformSystem* m_tool = nullptr;
};

} // namespace terraformtest
