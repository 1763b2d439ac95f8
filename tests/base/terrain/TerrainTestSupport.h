#pragma once
// Shared by the terrain tests: surface roles to install, and a terrain sized from a small
// data tree holding the "terrain" settings and a few tool objects.
#include <string>
#include <vector>

#include "base/terrain/SurfaceRoles.h"
#include "base/terrain/TerrainHost.h"
#include "base/terrain/TerrainImpl.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace terraintest
{
// Roles at indices that tell them apart: rock south-east 10, east 11, north-east 12,
// north 13, snow 14, default 15; single rock 20.
// The terrain's host answers them while it is installed.
class FakeSurfaceRoles : public ISurfaceRoles, public TerrainHost
{
public:
    FakeSurfaceRoles() { TerrainHost::Install(this); }
    ~FakeSurfaceRoles() override { TerrainHost::Install(nullptr); }

    const ISurfaceRoles* GetSurfaceRoles() const override { return this; }

    int32 GetRoleIndex(int32 role) const override { return 10 + role; }
    bool IsSingleRock() const override { return m_bSingleRock; }
    int32 GetSingleRockIndex() const override { return 20; }
    int32 GetSurfaceCount() const override { return static_cast<int32>(m_names.size()); }
    int32 GetSurfaceIndex(const std::string& name) const override
    {
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == name)
                return static_cast<int32>(i);
        return 0;
    }

    bool m_bSingleRock = false;
    std::vector<std::string> m_names;
};

constexpr const char* kTerrainTypes = "autorockcosangle = float\ndefaultterrainheight = float\n"
                                      "minterrainheight = float\nmaxterrainheight = float\n"
                                      "plateaustepheight = float\nprice = long\nmaxradius = float\n";
constexpr const char* kTerrainSettings = "autorockcosangle = 0.7\ndefaultterrainheight = 10\n"
                                         "minterrainheight = -5000\nmaxterrainheight = 10000\n"
                                         "plateaustepheight = 200\n";

// The terrain singleton made afresh for each test, with the water simulation off as the
// application start-up leaves it.
class TerrainTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", kTerrainTypes);
        WriteData("terrain.ini", kTerrainSettings);
        WriteData("terraform/raise.ini", "price = 120\nmaxradius = 300\n");
        WriteData("ground/grass.ini", "price = 5\nmaxradius = 50\n");
        StartData();
        m_terrain = TERRAINIMPL();
        m_terrain->m_bWaterSimulationRequested = false;
    }
    void TearDown() override
    {
        TERRAINIMPL()->Destroy();
        DataTreeTest::TearDown();
    }

    // Sets the world height of vertex (x, y).
    void SetHeight(int x, int y, float height)
    {
        m_terrain->m_kGroundGrid.Heights().GetCells()[x + y * m_terrain->GetSize()] =
            height / m_terrain->GetWorldSize();
    }
    int Index(int x, int y) const { return x + y * m_terrain->GetSize(); }
    SurfaceData& Surface(int x, int y) { return m_terrain->m_kGroundGrid.Surfaces().GetCells()[Index(x, y)]; }

    FakeSurfaceRoles m_roles;
    TerrainImpl* m_terrain = nullptr;
};
} // namespace terraintest
