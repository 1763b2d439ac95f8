#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/RadarMap.h"
#include "base/graphics/RadarMapListener.h"
#include "base/graphics/RadarViewProvider.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSourceTexture.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace
{
// Records what the radar map tells its listeners.
class RadarRecordingListener : public RadarMapListener
{
public:
    void OnRadarTexturesCreated(NiTexture* map, NiTexture* overlay, float coverage) override
    {
        created.push_back({map, overlay});
        this->coverage = coverage;
    }
    void OnRadarMapPainted(NiTexture* map) override { painted.push_back(map); }
    void OnRadarOverlayPainted(NiTexture* overlay) override { overlays.push_back(overlay); }

    std::vector<std::pair<NiTexture*, NiTexture*>> created;
    std::vector<NiTexture*> painted;
    std::vector<NiTexture*> overlays;
    float coverage = -1.0f;
};

std::vector<std::string>& RadarErrors()
{
    static std::vector<std::string> records;
    return records;
}
void AddRadarError(const WString& record)
{
    RadarErrors().push_back(std::string(ToNarrow(record)));
}

constexpr const char* kRadarTypes = "radarmaptypes = string_vector\ncolorairplane = color3\ncolorport = color3\n"
                                    "colorhighlight = color3\ncolorwater = color3\nsurfacecolor01 = color3\n"
                                    "surfacecolor07 = color3\nairplane = bool\nport = bool\nstaff = bool\n";

std::vector<uint8> RadarRgba(const uint8* texel)
{
    return texel ? std::vector<uint8>(texel, texel + 4) : std::vector<uint8>();
}

// A terrain of the given tiles of tileVertices, a renderer on the recording device, a host
// that records the timed steps and the radar map with a listener on all three lists.
class Radar : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        RadarErrors().clear();
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddRadarError));
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) + kRadarTypes);
        GraphicsHost::Install(&m_host);
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        m_renderer = rendertest::Create({});
        m_radar = RADARMAP();
        m_radar->m_InitListeners.push_back(&m_listener);
        m_radar->m_MapListeners.push_back(&m_listener);
        m_radar->m_OverlayListeners.push_back(&m_listener);
    }
    void TearDown() override
    {
        RADARMAP()->Destroy();
        if (CCellPartitionSystemImpl::Exists())
            CELLPARTITIONSYSTEM()->Destroy();
        if (LightSystemImpl::Exists())
            LIGHTSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        m_renderer = nullptr;
        GraphicsHost::Install(nullptr);
        ERROR()->SetErrorListener(nullptr);
        TerrainTest::TearDown();
    }

    // The settings as given (none: no radarmap entry), then the terrain and the map.
    void Start(int32 tiles, int32 tileVertices, const std::string& settings = "", float cellSize = 10.0f)
    {
        if (!settings.empty())
            WriteData("radarmap.ini", settings);
        StartData();
        m_terrain = TERRAINIMPL();
        m_terrain->m_bWaterSimulationRequested = false;
        ASSERT_TRUE(m_terrain->Init(tiles, tileVertices, cellSize, 1));
        m_radar->LoadTypes();
        ASSERT_TRUE(m_radar->Initialize());
    }

    // Steps until the listener hears of a full pass; the steps it took.
    int32 PaintPass()
    {
        const std::size_t before = m_listener.painted.size();
        for (int32 steps = 1; steps <= 1000; ++steps)
        {
            m_radar->UpdateTexture(EventData{});
            if (m_listener.painted.size() > before)
                return steps;
        }
        return -1;
    }

    // A radar texel of vertex (x, row r) of the terrain: rows are flipped.
    std::vector<uint8> Texel(int32 x, int32 r) const
    {
        return RadarRgba(m_radar->m_kMapTexture.GetPixel(x, m_terrain->GetSize() - 1 - r));
    }

    GameObjectPtr Stand(uint32 id, int32 x, int32 r, std::initializer_list<const char*> flags)
    {
        GameObjectPtr object = aitest::MakeObject(id);
        const float cell = m_terrain->GetWorldSize() / static_cast<float>(m_terrain->GetSize() - 1);
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", NiPoint3(x * cell, r * cell, 0));
        for (const char* flag : flags)
            object->AddVariable<bool>(flag, true);
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->AddObject(object));
        return object;
    }

    // Keeps the radar's view provider, as the game's host does.
    class ViewHost : public graphicdatatest::RecordingHost
    {
    public:
        void SetRadarViewProvider(RadarViewProvider* provider) override { m_pProvider = provider; }
        RadarViewProvider* GetRadarViewProvider() const override { return m_pProvider; }

    private:
        RadarViewProvider* m_pProvider = nullptr;
    };
    ViewHost m_host;
    NiRefPtr<NiDX9Renderer> m_renderer;
    RadarRecordingListener m_listener;
    RadarMap* m_radar = nullptr;
};

constexpr const char* kRadarSettings = "radarmaptypes = airplane, staff, port\n"
                                  "colorairplane = 1, 1, 1\ncolorport = 0, 0.5, 1\n"
                                  "colorhighlight = 0, 1, 0.5\ncolorwater = 0, 0, 1\n"
                                  "surfacecolor01 = 0.5, 0.25, 1\nsurfacecolor07 = 0.2, 0.4, 0.6\n";
} // namespace

TEST_F(Radar, TheTextureCoversTheTerrainInAPowerOfTwo)
{
    const struct
    {
        int32 tiles, tileVertices;
        uint32 n, w;
        float coverage;
    } cases[] = {{8, 17, 129, 256, 129.0f / 256.0f}, {0, 17, 1, 2, 0.5f}, {1, 128, 128, 128, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n);
        m_listener.created.clear();
        m_host.registered.clear();
        Start(c.tiles, c.tileVertices);
        EXPECT_EQ(m_radar->m_uiVertices, c.n);
        EXPECT_EQ(m_radar->m_uiTextureSize, c.w);
        EXPECT_FLOAT_EQ(m_radar->m_fCoverage, c.coverage);
        EXPECT_EQ(m_radar->m_kMapTexture.GetTexture()->GetPixelData()->GetWidth(), c.w);
        EXPECT_EQ(m_radar->m_kOverlayTexture.GetTexture()->GetPixelData()->GetHeight(), 128u);
        ASSERT_EQ(m_listener.created.size(), 1u);
        EXPECT_EQ(m_listener.created[0].first, m_radar->m_kMapTexture.GetTexture());
        EXPECT_EQ(m_listener.created[0].second, m_radar->m_kOverlayTexture.GetTexture());
        EXPECT_FLOAT_EQ(m_listener.coverage, c.coverage);
        // Every 0.5 s of game time at 50 ticks a second.
        EXPECT_EQ(m_host.registered,
                  (std::vector<std::string>{"RadarMap::UpdateTexture/25", "RadarMap::UpdateFovTexture/25"}));
        EXPECT_TRUE(m_radar->m_bEnabled && m_radar->m_bShown);
    }
    EXPECT_FLOAT_EQ(m_radar->m_fTexelsPerWorldUnit, 128.0f / 1270.0f);

    m_host.unregistered.clear();
    m_radar->Shutdown();
    EXPECT_EQ(m_host.unregistered,
              (std::vector<std::string>{"RadarMap::UpdateTexture", "RadarMap::UpdateFovTexture"}));
    EXPECT_FALSE(m_radar->m_kMapTexture.IsValid());
    EXPECT_EQ(m_radar->m_uiTextureSize, 0u);
    EXPECT_FALSE(m_radar->m_bEnabled || m_radar->m_bShown);
}

TEST_F(Radar, WithoutARendererInitializeFailsAndRegistersNothing)
{
    StartData();
    ASSERT_TRUE(m_terrain->Init(2, 13, 10.0f, 1));
    m_renderer = nullptr;
    EXPECT_FALSE(m_radar->Initialize());
    EXPECT_TRUE(m_host.registered.empty());
    EXPECT_FALSE(m_radar->m_bEnabled);
    m_radar->UpdateTexture(EventData{});
    m_radar->UpdateFovTexture(EventData{});
    EXPECT_TRUE(m_listener.painted.empty() && m_listener.overlays.empty());
}

// A tenth of the rows per step, at least one: small terrains complete their passes too.
TEST_F(Radar, APassTakesATenthOfTheRowsPerStep)
{
    const struct
    {
        int32 tiles, tileVertices;
        int32 steps;
    } cases[] = {{2, 13, 13}, {1, 5, 5}, {8, 17, 11}, {0, 17, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.steps);
        Start(c.tiles, c.tileVertices);
        EXPECT_EQ(PaintPass(), c.steps);
        EXPECT_EQ(m_listener.painted.back(), m_radar->m_kMapTexture.GetTexture());
        EXPECT_EQ(m_radar->m_uiNextRow, 0u);
        // The next pass takes as long; a hidden window paints nothing.
        EXPECT_EQ(PaintPass(), c.steps);
        m_radar->m_bShown = false;
        EXPECT_EQ(PaintPass(), -1);
    }
}

TEST_F(Radar, WithoutItsTableTheMapLogsAndKeepsItsColours)
{
    Start(2, 13);
    EXPECT_TRUE(std::any_of(RadarErrors().begin(), RadarErrors().end(), [](const std::string& record)
                            { return record.find("Could not load radarmap.ini") != std::string::npos; }))
        << testing::PrintToString(RadarErrors());
    EXPECT_TRUE(m_radar->m_RadarTypes.empty());
    // The highlight stays full red in 0..255 units.
    EXPECT_EQ(m_radar->m_kHighlightColor, NiColor(255, 0, 0));
    EXPECT_EQ(m_radar->m_kWaterColor, NiColor(0.31f, 0.47f, 0.82f));
}

TEST_F(Radar, TheTableGivesTypesInOrderAndTheColours)
{
    Start(2, 13, kRadarSettings);
    // "staff" has no colour key and is left out.
    EXPECT_EQ(m_radar->m_RadarTypes, (STDvector<HashKey>{HashKey(String("airplane")), HashKey(String("port"))}));
    EXPECT_EQ(m_radar->m_TypeColors.at(HashKey(String("port"))), NiColor(0, 0.5f, 1));
    EXPECT_EQ(m_radar->m_kHighlightColor, NiColor(0, 255, 127));
    EXPECT_EQ(m_radar->m_kWaterColor, NiColor(0, 0, 1));
    EXPECT_EQ(m_radar->m_SurfaceColors.size(), 2u);
    EXPECT_EQ(m_radar->m_SurfaceColors.at(0), NiColor(0.5f, 0.25f, 1));
    EXPECT_EQ(m_radar->m_SurfaceColors.at(6), NiColor(0.2f, 0.4f, 0.6f));
    // Loading again changes nothing.
    m_radar->LoadTypes();
    EXPECT_EQ(m_radar->m_kHighlightColor, NiColor(0, 255, 127));
    EXPECT_EQ(m_radar->m_RadarTypes.size(), 2u);
}

// Ground texels: the surface's colour shaded by the sun, snow on top, water unshaded.
TEST_F(Radar, GroundTexelsAreShadedSurfacesSnowAndWater)
{
    Start(2, 13, kRadarSettings);
    LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(0, 0, -1);
    const struct
    {
        int32 x;
        uint32 surface;
        float snow;
        float height; // water stands at 0
        std::vector<uint8> rgba;
    } cases[] = {
        {0, 0, 0.0f, 10, {127, 63, 255, 255}},    // configured
        {1, 6, 0.0f, 10, {51, 102, 153, 255}},    // configured over the default table
        {2, 9, 0.0f, 10, {82, 60, 23, 255}},      // the default table
        {3, 30, 0.0f, 10, {0, 0, 0, 255}},        // neither: black
        {4, 0, 1.0f, 10, {191, 127, 255, 255}},   // snow adds a quarter, up to full
        {5, 0, 0.0f, -10, {0, 0, 255, 255}},      // under water, its colour unshaded
        {6, 1000, 0.0f, 10, {0, 0, 0, 255}},      // a damaged surface index
        {7, 2, 0.0f, 10, {255, 0, 0, 255}},       // colours out of range clamp
    };
    m_radar->m_SurfaceColors[2] = NiColor(2.0f, -1.0f, std::nanf(""));
    m_terrain->m_bHasWater = true;
    m_terrain->SetWaterLevel(0.0f);
    for (const auto& c : cases)
    {
        Surface(c.x, 3).m_uBaseSurface = c.surface;
        Surface(c.x, 3).m_fSnow = c.snow;
        SetHeight(c.x, 3, c.height);
    }
    ASSERT_GT(PaintPass(), 0);
    for (const auto& c : cases)
        EXPECT_EQ(Texel(c.x, 3), c.rgba) << c.x;

    // A sun from the side shades to half, no lower.
    LIGHTSYSTEM()->m_kMasterDirection = NiPoint3(1, 0, 0);
    ASSERT_GT(PaintPass(), 0);
    EXPECT_EQ(Texel(0, 3), (std::vector<uint8>{63, 31, 127, 255}));
}

// The first listed type decides, whatever the objects' order; its colour covers two by
// two texels, none of them wrapped past the texture's edges.
TEST_F(Radar, ObjectsPaintTheirTypeColourByTypeOrder)
{
    Start(1, 128, kRadarSettings);
    ASSERT_EQ(m_radar->m_uiTextureSize, 128u);
    ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({}));
    Stand(40001, 10, 20, {"port"});
    Stand(40002, 10, 20, {"airplane"});
    Stand(40003, 30, 20, {"port", "staff"});
    Stand(40004, 50, 20, {"staff"});
    // The last column: its right neighbours lie beyond the texture's edge. In the top row its
    // upper neighbours lie beyond the texture too.
    Stand(40005, 127, 1, {"airplane"});
    Stand(40006, 5, 0, {"airplane"});
    ASSERT_GT(PaintPass(), 0);

    const std::vector<uint8> white = {255, 255, 255, 255};
    const std::vector<uint8> port = {0, 127, 255, 255};
    EXPECT_EQ(Texel(10, 20), white);
    EXPECT_EQ(Texel(10, 19), white); // the texel above in the picture is the row below
    EXPECT_EQ(Texel(30, 20), port);
    EXPECT_EQ(Texel(30, 19), port);
    // No listed type with a colour: the ground shows.
    EXPECT_NE(Texel(50, 20), white);
    EXPECT_NE(Texel(50, 20), port);
    EXPECT_EQ(Texel(127, 1), white);
    EXPECT_EQ(Texel(127, 0), white);
    EXPECT_EQ(Texel(5, 0), white);
    // Not wrapped into the first texel of the next texture row.
    EXPECT_NE(Texel(0, 0), white);
}

// The overlay: markers as circles of radius 1, 2 and 5, the target red, the highlight in
// its colour; without a camera there is no view and the overlay is uploaded all the same.
TEST_F(Radar, TheOverlayMarksTheTargetAndTheHighlight)
{
    Start(2, 17, kRadarSettings, 8.0f); // 32 cells of 8: 256 a side, half an overlay pixel per unit
    ASSERT_TRUE(CELLPARTITIONSYSTEM()->Initialize({}));
    GameObjectPtr target = Stand(40001, 8, 8, {});
    GameObjectPtr highlight = aitest::MakeObject(40002);
    highlight->AddVariable<int32, VAR_INT>("cell", -1);
    highlight->AddVariable<cPosition>("position", cPosition(192, 64, 3));
    m_radar->m_uiTargetMarkerId = 40001;
    m_radar->m_uiHighlightMarkerId = 40002;
    NiSourceTexture* overlay = m_radar->m_kOverlayTexture.GetTexture();
    const uint32 revision = overlay->GetPixelData()->GetRevision();
    m_radar->UpdateFovTexture(EventData{});
    ASSERT_EQ(m_listener.overlays, std::vector<NiTexture*>{overlay});
    EXPECT_EQ(overlay->GetPixelData()->GetRevision(), revision + 1);

    const RadarTexture& texture = m_radar->m_kOverlayTexture;
    // Target at world (64, 64): pixel (32, 96).
    for (const int32 r : {1, 2, 5})
    {
        EXPECT_EQ(RadarRgba(texture.GetPixel(32 + r, 96)), (std::vector<uint8>{255, 0, 0, 255})) << r;
        EXPECT_EQ(RadarRgba(texture.GetPixel(32, 96 - r)), (std::vector<uint8>{255, 0, 0, 255})) << r;
    }
    EXPECT_EQ(RadarRgba(texture.GetPixel(32, 96)), (std::vector<uint8>{0, 0, 0, 0}));
    // Highlight at world (192, 64), the cell of its path position: pixel (96, 96).
    EXPECT_EQ(RadarRgba(texture.GetPixel(101, 96)), (std::vector<uint8>{0, 255, 127, 255}));
    EXPECT_EQ(RadarRgba(texture.GetPixel(3, 3)), (std::vector<uint8>{0, 0, 0, 0}));

    // A marker naming no object is not drawn.
    m_radar->m_uiTargetMarkerId = 99999;
    m_radar->UpdateFovTexture(EventData{});
    EXPECT_EQ(RadarRgba(texture.GetPixel(37, 96)), (std::vector<uint8>{0, 0, 0, 0}));
}

// Raster drawing on a 16 x 16 texture: clipped Bresenham lines and midpoint circles.
TEST_F(Radar, LinesAndCirclesHitTheirPixels)
{
    RadarTexture texture;
    ASSERT_TRUE(texture.Create(16, 16));
    const RadarColor colour = {10, 20, 30};
    const auto lit = [&texture]()
    {
        std::vector<std::pair<int32, int32>> pixels;
        for (int32 y = 0; y < 16; ++y)
            for (int32 x = 0; x < 16; ++x)
                if (texture.GetPixel(x, y)[3] == 255)
                    pixels.push_back({x, y});
        return pixels;
    };
    using Pixels = std::vector<std::pair<int32, int32>>;
    const struct
    {
        int32 x0, y0, x1, y1;
        Pixels pixels;
    } lines[] = {
        {1, 1, 5, 3, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}}},
        {2, 5, 2, 2, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
        {0, 0, 0, 0, {{0, 0}}},
        // Clipped at the right edge, where it crosses x = 15.
        {12, 2, 20, 6, {{12, 2}, {13, 2}, {14, 3}, {15, 3}}},
        // Wholly beyond one edge: nothing.
        {-5, 1, -1, 9, {}},
        {3, 20, 9, 30, {}},
    };
    for (const auto& line : lines)
    {
        texture.Clear(0);
        texture.DrawLine(line.x0, line.y0, line.x1, line.y1, colour);
        EXPECT_EQ(lit(), line.pixels) << line.x0 << "," << line.y0 << " " << line.x1 << "," << line.y1;
    }
    texture.Clear(0);
    texture.DrawLine(3, 1, 1, 5, colour);
    EXPECT_EQ(lit(), (Pixels{{3, 1}, {3, 2}, {2, 3}, {2, 4}, {1, 5}}));

    const struct
    {
        int32 radius;
        Pixels pixels; // the quarter x >= 0, y >= 0 around (7, 7)
    } circles[] = {
        {1, {{7, 8}, {8, 7}, {8, 8}}},
        {2, {{7, 9}, {8, 9}, {9, 7}, {9, 8}}},
        {5, {{7, 12}, {8, 12}, {9, 12}, {10, 11}, {11, 10}, {12, 7}, {12, 8}, {12, 9}}},
    };
    for (const auto& circle : circles)
    {
        texture.Clear(0);
        texture.DrawCircle(7, 7, circle.radius, colour);
        Pixels quarter;
        for (const auto& p : lit())
            if (p.first >= 7 && p.second >= 7)
                quarter.push_back(p);
        std::sort(quarter.begin(), quarter.end());
        Pixels want = circle.pixels;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(quarter, want) << circle.radius;
        // Symmetric about the centre.
        for (const auto& [x, y] : lit())
            EXPECT_EQ(texture.GetPixel(14 - x, 14 - y)[3], 255) << x << "," << y;
    }
    // A circle at the corner plots only what lies inside.
    texture.Clear(0);
    texture.DrawCircle(0, 0, 2, colour);
    EXPECT_EQ(lit(), (Pixels{{2, 0}, {2, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(RadarRgba(texture.GetPixel(2, 0)), (std::vector<uint8>{10, 20, 30, 255}));
}

namespace
{
class FixedViewProvider : public RadarViewProvider
{
public:
    bool UseRadarViewTriangle() const override { return triangle; }
    bool triangle = true;
};
} // namespace

// The master camera's view in the shape the host's provider chooses (the triangle without
// one): the triangle meets at the camera's pixel, the four ground corners do not; a
// projection that fails keeps the overlay from being uploaded.
TEST_F(Radar, TheOverlayShowsTheMasterCamerasView)
{
    Start(2, 17, kRadarSettings, 8.0f);
    GameObjectPtr object(GameObject::New(u"cam", u"camera", false));
    object->SetId(40010);
    object->AddVariable<bool>("camera", true);
    object->AddVariable<NiPoint3>("translation", NiPoint3(128.0f, 128.0f, 100.0f));
    for (const char* name : {"rotation", "offset", "heading"})
        object->AddVariable<NiPoint3>(name, NiPoint3::ZERO);
    object->AddVariable<float>("nearplane", 1.0f);
    object->AddVariable<float>("farplane", 1000.0f);
    object->AddVariable<float>("zoom", 1.0f);
    object->AddVariable<float>("lodscale", 1.0f);
    GameObjectManager::GetInstance()->AddObject(object);
    CameraSystemImpl* cameras = CAMERASYSTEM();
    ASSERT_TRUE(cameras->AddCamera(object));
    cameras->SetMaster(40010);
    ASSERT_NE(cameras->GetMasterCamera(), nullptr);

    const std::vector<uint8> view = {220, 240, 110, 255};
    const RadarTexture& overlay = m_radar->m_kOverlayTexture;
    FixedViewProvider provider;
    provider.triangle = false;
    GraphicsHost::Get()->SetRadarViewProvider(&provider);
    m_radar->UpdateFovTexture(EventData{});
    EXPECT_EQ(RadarRgba(overlay.GetPixel(64, 64)), (std::vector<uint8>{0, 0, 0, 0}));
    provider.triangle = true;
    m_radar->UpdateFovTexture(EventData{});
    EXPECT_EQ(RadarRgba(overlay.GetPixel(64, 64)), view); // the camera at world (128, 128)
    // The host names no provider: the triangle as well.
    GraphicsHost::Get()->SetRadarViewProvider(nullptr);
    provider.triangle = false;
    m_radar->UpdateFovTexture(EventData{});
    EXPECT_EQ(RadarRgba(overlay.GetPixel(64, 64)), view);
    EXPECT_EQ(m_listener.overlays.size(), 3u);

    cameras->GetMasterCamera()->SetRenderer(nullptr);
    m_radar->UpdateFovTexture(EventData{});
    EXPECT_EQ(m_listener.overlays.size(), 3u);
    GraphicsHost::Get()->SetRadarViewProvider(nullptr);
    cameras->RemoveAllCameras();
    CAMERASYSTEM()->Destroy();
}
