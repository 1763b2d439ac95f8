#pragma once
// Shared by the game terrain tests: a small terrain over a data tree with the terrain
// settings, twelve ground surfaces in the sample's order (gras, mud and wetmud soluble)
// plus a worn grass
// group, and the game terrain made afresh for each test.
#include <memory>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/graphics/GrassLayer.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/PlantRenderer.h"
#include "base/graphics/PlantSystemImpl.h"
#include "engine/main/NiSourceTexture.h"
#include "game/terrain/AppTerrain.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace appterraintest
{
// Positions 0-3 rock, 4 snow, 5 gras, 8 sand, 9 mud, 11 wetmud; 12-14 the grass group.
inline const std::vector<const char16_t*>& SurfaceNames()
{
    static const std::vector<const char16_t*> names = {
        u"rocksoutheast", u"rockeast", u"rocknortheast", u"rocknorth", u"snow",    u"gras",
        u"dirt",          u"meadow",   u"sand",          u"mud",       u"gravel",  u"wetmud",
        u"grass01",       u"grass02",  u"grass"};
    return names;
}

// Grass that keeps the kinds of the cell changes it is told of, in order.
class RecordingGrassLayer : public GrassLayer
{
public:
    bool Initialize(uint32) override { return true; }
    void Shutdown() override {}
    bool Prepare() override { return true; }
    bool OnCellsChanged(int32 kind, const CellSet&) override
    {
        changes.push_back(kind);
        return true;
    }
    bool Update(NiCamera*, float) override { return true; }
    void Draw(NiCamera*, bool) override {}
    bool SetShadowMapPass(bool) override { return true; }
    std::vector<int32> changes;
};

class AppTerrainTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        objecttest::DataTreeTest::SetUp();
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) +
                                       "hardness = long\nwaterleakage = float\nsoluble = bool\n"
                                       "defaultirrigation = float\nsecondsperfullmaptraversal = float\n"
                                       "domaptraversal = bool\nsnowfadegras = float\ncamera = long\n"
                                       "translation = vec3float\n");
        WriteData("terrain.ini", std::string(terraintest::kTerrainSettings) + TerrainExtra());
        WriteData("ground/gras.ini", "hardness = 40\nwaterleakage = 0.3\nsoluble = 1\ndefaultirrigation = 0.3\n");
        WriteData("ground/mud.ini", "hardness = 15\nwaterleakage = 0.1\nsoluble = 1\ndefaultirrigation = 0.7\n"
                                    "translation = 0, 0, 0\n");
        WriteData("ground/wetmud.ini", "soluble = 1\n");
        WriteData("ground/sand.ini", "defaultirrigation = 0.1\n");
        WriteData("environment/decals.ini", DecalsText());
        WriteData("camera/master.ini", "camera = 1\n");
        WriteData("camera/second.ini", "camera = 1\n");
        StartData();
        m_terrain = TERRAINIMPL();
        m_terrain->m_bWaterSimulationRequested = false;
        m_terrain->m_bHasWater = true;
        m_terrain->SetWaterLevel(-10000.0f);
        STDvector<WString>& names = GROUNDSURFACEMANAGER()->m_SurfaceNames;
        names.assign(SurfaceNames().begin(), SurfaceNames().end());
        AITIME()->SetCount(0);
        AIWEATHERSYSTEM()->m_fRain = 0.0f;
        AIWEATHERSYSTEM()->m_fCurrentTemperature = 10.0f;
    }
    void TearDown() override
    {
        if (PlantSystemImpl::Exists())
            PLANTSYSTEM()->Shutdown();
        if (AppTerrain::Exists())
            TERRAIN()->Destroy();
        GROUNDSURFACEMANAGER()->Destroy();
        terraintest::TerrainTest::TearDown();
    }

    // The plant system's renderer over recording grass, which the test reads.
    static RecordingGrassLayer& WatchPlants()
    {
        auto renderer = std::make_unique<PlantRenderer>(false);
        auto layer = std::make_unique<RecordingGrassLayer>();
        RecordingGrassLayer& grass = *layer;
        renderer->m_pLayer = std::move(layer);
        PLANTSYSTEM()->m_pRenderer = std::move(renderer);
        return grass;
    }

    virtual std::string TerrainExtra() const { return "secondsperfullmaptraversal = 10\n"; }
    virtual std::string DecalsText() const { return "snowfadegras = 0.75\n"; }

    // A terrain of tiles x (vertices - 1) cells, every cell of surface, then the game
    // terrain initialised over it.
    AppTerrain* Make(int32 tiles, int32 vertices, uint32 surface = 5)
    {
        EXPECT_TRUE(m_terrain->Init(tiles, vertices, 100.0f, 1));
        for (SurfaceData& cell : m_terrain->m_kGroundGrid.Surfaces().GetCells())
            cell.m_uBaseSurface = cell.m_uShownSurface = surface;
        AppTerrain* game = TERRAIN();
        EXPECT_TRUE(game->Initialize(true));
        return game;
    }
};
} // namespace appterraintest
