// The ground: water and post-process settings, the caustics flip book, the ground viewer's
// life cycle, dirty tiles, shader constants, tile textures, blend maps and vertex data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "WearerTestSupport.h"
#include "base/ai/AITime.h"
#include "base/gameobject/Config.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CausticsFlipBook.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/PostProcessSettings.h"
#include "base/graphics/WaterSettings.h"
#include "engine/dx9renderer/NiDX9SourceTextureData.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/shaders/NSBImplementationDesc.h"
#include "engine/shaders/NSBPassDesc.h"
#include "engine/shaders/NSBStageDesc.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSFParseContext.h"
#include "engine/shaders/NSFStateNames.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"
#include "tests/base/terrain/TerrainTestSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace groundviewertest
{
namespace
{
// Types of the keys that the ground's data objects use, one "key = type" line each. SetUp joins
// them with the terrain's types and the sixteen numbered surface keys into datatypes.ini, so a new
// key in a test's object needs its line here.
const char* const kGroundTypes =
    "surfaceiterationsperunit = float\ncaustiterationfactor = float\ndeepseaeffectenabled = bool\n"
    "deepseafactor = float\nnumcaustmaps = long\nnumcaustloopspersec = float\n"
    "alpha = float\npower = float\nreflect_zero = float\nreflect_one = float\nreflect_sum_one = bool\n"
    "norm1_movement = vec3float\nnorm2_movement = vec3float\n"
    "contrast = float\nbrightness = float\nluminance = float\nthreshold = float\ncoloroffset = float\n"
    "dof_focusdistance = float\ndof_focusarea = float\ndof_nearfade = float\ndof_farfade = float\n"
    "dof_maxblur = float\ndof_doubleblur = bool\ndof_autofocus = bool\ngr_density = float\n"
    "gr_weight = float\ngr_decay = float\ngr_exposure = float\n"
    "singlerocksurface = string\nsnowsurface = string\ndefaultsurface = string\nnormalsurface = string\n"
    "obstaclecolor = color4\ngroundcellcolor = color4\nlockedareacolor = color4\ninfluenceareacolor = color4\n"
    "usesinglerocksurface = bool\nusenormalsurface = bool\n";

// The error listener is a plain function with no object behind it, so its records live in this
// function-local static. The list outlives a test, which is why SetUp empties it.
std::vector<std::string>& GroundErrors()
{
    static std::vector<std::string> records;
    return records;
}
// The callback handed to the error system in SetUp. It narrows each record so that the tests can
// search it with ordinary string literals.
void AddGroundError(const WString& record)
{
    GroundErrors().push_back(std::string(ToNarrow(record)));
}
// Matches a substring anywhere in any record, so text that the log adds around a message does not
// matter. It says nothing about how often or in what order records came.
bool GroundLogged(const std::string& part)
{
    for (const std::string& record : GroundErrors())
        if (record.find(part) != std::string::npos)
            return true;
    return false;
}

// Every ground constant set, as "name size values".
std::vector<std::string>& GroundTrace()
{
    static std::vector<std::string> lines;
    return lines;
}
// The trace callback gets raw bytes without a type, so the size and the name decide how they are
// read: one byte is a bool, GROUND_FILL_MODE an integer, and the rest a run of floats. A white
// colour of four floats becomes "NAME 16 1 1 1 1". Another integer constant would need its own
// case here, or its bits would be printed as a float.
void RecordGroundConstant(const char* name, uint32 size, const void* data)
{
    std::string line = std::string(name) + " " + std::to_string(size);
    if (size == 1)
        line += *static_cast<const bool*>(data) ? " true" : " false";
    else if (std::string(name) == "GROUND_FILL_MODE")
        line += " " + std::to_string(*static_cast<const int32*>(data));
    else
        for (uint32 at = 0; at + 4 <= size; at += 4)
        {
            // The bytes are copied out because the pointer carries no promise of float alignment.
            float value;
            std::memcpy(&value, static_cast<const char*>(data) + at, 4);
            char text[32];
            // %g drops trailing zeros, so 1.0f prints as "1". The expected strings and the golden
            // file depend on this form.
            std::snprintf(text, sizeof text, " %g", value);
            line += text;
        }
    GroundTrace().push_back(line);
}

// A texel's channel (0 red .. 3 alpha) of level 0.
uint32 Channel(NiSourceTexture* texture, int32 x, int32 y, unsigned channel)
{
    // A null texture or one without a pixel copy gives all bits set, which an eight-bit channel
    // cannot produce. A comparison with 0 to 255 then fails instead of crashing.
    NiPixelData* pixels = texture ? texture->GetPixelData() : nullptr;
    if (!pixels)
        return 0xFFFFFFFFu;
    uint32 value = 0;
    // Texels are four bytes each and rows are as long as the texture is wide, not as long as the
    // tile. In a texture 32 wide, texel (5, 3) starts at byte (3 * 32 + 5) * 4 = 404.
    std::memcpy(&value, pixels->GetPixels() + (static_cast<uint32>(y) * pixels->GetWidth() + static_cast<uint32>(x)) * 4,
                4);
    // The mask and shift come from the texture's own layout, so the tests can name a channel by
    // number whatever the byte order is.
    const NiPixelLayout& layout = pixels->GetLayout();
    return (value & layout.GetMask(channel)) >> layout.GetShift(channel);
}

// The cast is unchecked: the tile must exist and its model data must be strip data. The result
// belongs to the tile as it is now, so fetch it again after a rebuild.
NiTriStripsData* DataOf(GroundViewer& viewer, int32 tile)
{
    return static_cast<NiTriStripsData*>(viewer.GetTile(tile)->GetModelData());
}

// Null comes back for a slot beyond the count, for an empty slot and for a map without a texture
// alike. Use HasSlot where these cases must be told apart.
NiTexture* Slot(GroundViewer& viewer, int32 tile, uint32 slot)
{
    NiTexturingProperty* texturing = viewer.GetTileTexturing(tile);
    NiTexturingProperty::ShaderMap* map =
        texturing && slot < texturing->GetShaderMapCount() ? texturing->GetShaderMap(slot) : nullptr;
    return map ? map->GetTexture() : nullptr;
}

// True as soon as a map sits in the slot, even when that map has no texture.
bool HasSlot(GroundViewer& viewer, int32 tile, uint32 slot)
{
    NiTexturingProperty* texturing = viewer.GetTileTexturing(tile);
    return texturing && slot < texturing->GetShaderMapCount() && texturing->GetShaderMap(slot);
}

// A terrain, the data of the ground's settings, a cast with sixteen surface textures and
// four caustics frames, and shaders for every ground number that apply without a device.
class Ground : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        // The record list is emptied before the listener goes in, so GroundLogged cannot find a
        // message left by an earlier test.
        GroundErrors().clear();
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddGroundError));
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) + kGroundTypes + SurfaceTypes());
        m_previousRegistry = NiShaderRegistry::GetRegistry();
        m_spSetter = new wearertest::ShaderSetter;
        NiShaderRegistry::SetRegistry(m_spSetter);
        for (int32 number : {94, 95, 123})
            Provide(number);
        for (int32 number = kShaderGroundTileSingleSet; number <= kShaderGroundTileDecSetDeepSeaNormal; ++number)
            Provide(number);
        // Settings, clock and trace are process-wide as well. The shader versions steer which
        // ground shader is picked and the clock steers the caustics frame, so each test starts
        // from the same values.
        GetGraphicSettings() = GraphicSettings{};
        AITIME()->SetCount(0);
        GroundTrace().clear();
        GraphicSystemImpl::SetConstantTrace(&RecordGroundConstant);
    }
    void TearDown() override
    {
        // Recording stops first, so nothing that runs during the shutdown below reaches the trace.
        GraphicSystemImpl::SetConstantTrace(nullptr);
        // The viewer switches the engine's default on; later tests expect the start's.
        NiDX9SourceTextureData::SetMipmapByDefault(false);
        // The Exists checks keep a test that never used a singleton from touching it here. The
        // viewer goes first because its tiles hold textures of the flip book, the surface manager
        // and the graphic data, which follow in that order.
        if (GroundViewer::Exists())
            GROUNDVIEWER()->Destroy();
        if (CausticsFlipBook::Exists())
            CAUSTICSFLIPBOOK()->Destroy();
        if (GroundSurfaceManager::Exists())
            GROUNDSURFACEMANAGER()->Destroy();
        if (GraphicData::Exists())
            GRAPHICDATA()->Destroy();
        SHADERSYSTEM()->ReleaseShaders();
        m_spSetter = nullptr;
        NiShaderRegistry::SetRegistry(m_previousRegistry);
        GetGraphicSettings() = GraphicSettings{};
        AITIME()->SetCount(0);
        // The listener is taken out before the base fixture shuts down, so records from that point
        // on no longer land in this file's list.
        ERROR()->SetErrorListener(nullptr);
        TerrainTest::TearDown();
    }

    // Builds the lines surface01 to surface16. The two-digit numbering has to agree with the keys
    // that Start writes into groundsurfacemanager.ini.
    static std::string SurfaceTypes()
    {
        std::string types;
        char line[64];
        for (int i = 1; i <= 16; ++i)
        {
            std::snprintf(line, sizeof line, "surface%02d = string\n", i);
            types += line;
        }
        return types;
    }

    // Puts a plain shader straight into the shader system's table under the name that belongs to
    // the number. Tests can then learn which number the viewer chose by reading the tile shader's
    // name.
    void Provide(int32 number)
    {
        SHADERSYSTEM()->m_Shaders[static_cast<std::size_t>(number)] =
            new NiShader(CShaderSystem::GetShaderName(number), 0);
    }

    // All textures get the same checker image. Tests tell them apart by pointer or by entry name,
    // not by what they show.
    void WriteTexture(const std::string& folder, const std::string& name) const
    {
        const std::vector<std::uint8_t> bytes = scenegen::MakeCheckerTga();
        testsupport::WriteFile(m_root + "/cast/" + folder + "/" + name + ".tga", std::string(bytes.begin(), bytes.end()));
    }

    // The data with the given objects, the graphic data and, with surfaces, the sixteen
    // ground surfaces s00 .. s15 (snow s04, normal s06).
    void Start(const std::map<std::string, std::string>& objects, bool surfaces = true)
    {
        // The objects have to be on disk before StartData runs further down.
        for (const auto& [name, text] : objects)
            WriteData(name + ".ini", text);
        std::string settings;
        char line[64];
        for (int i = 0; i < 16; ++i)
        {
            // Keys count from one and texture names from zero: surface01 is s00 and surface06 is
            // s05. Surface number 5 in a test therefore means s05.
            std::snprintf(line, sizeof line, "surface%02d = s%02d\n", i + 1, i);
            settings += line;
            std::snprintf(line, sizeof line, "s%02d", i);
            WriteTexture("ground", line);
        }
        // Four caustics frames, caust00 to caust03, are written even when the surfaces are left
        // out. Tests that ask for more frames must write them themselves.
        for (int i = 0; i < 4; ++i)
        {
            std::snprintf(line, sizeof line, "caust%02d", i);
            WriteTexture("environment", line);
        }
        settings += "singlerocksurface = s00\nsnowsurface = s04\ndefaultsurface = s05\nnormalsurface = s06\n"
                    "obstaclecolor = 1, 0, 0, 1\ngroundcellcolor = 0, 1, 0, 1\nlockedareacolor = 0, 0, 1, 1\n"
                    "influenceareacolor = 1, 1, 0, 1\nusesinglerocksurface = 0\nusenormalsurface = 0\n";
        // Without surfaces neither the settings file nor the manager is set up, which is enough
        // for tests of the caustics alone.
        if (surfaces)
            WriteData("groundsurfacemanager.ini", settings);
        StartData();
        GraphicData& data = *GRAPHICDATA();
        // The cast folder is set before Initialize, so that the graphic data finds the textures
        // written above.
        data.m_CastFolders = {Sys(m_root + "/cast")};
        data.m_TextureQuality.clear();
        // A failed ASSERT leaves this helper but not the test that called it, so a test goes on
        // after a failed Start and may report further errors.
        ASSERT_TRUE(data.Initialize(false));
        if (surfaces)
        {
            ASSERT_TRUE(GROUNDSURFACEMANAGER()->Initialize(u"ground"));
        }
        TerrainHost::Install(&m_roles);
    }

    // A terrain of tiles x tiles ground tiles of 17 vertices a side, every vertex showing surface.
    void Terrain(int32 tiles, float cellSize, uint32 surface = 5)
    {
        // Neighbouring tiles share their border vertices, so a side has tiles * 16 + 1 vertices:
        // 33 for two tiles, 257 for sixteen.
        ASSERT_TRUE(m_terrain->Init(tiles, 17, cellSize, 1));
        // This overwrites the surface of each cell, so Paint has to come after Terrain.
        for (SurfaceData& data : m_terrain->m_kGroundGrid.Surfaces().GetCells())
            data.m_uShownSurface = surface;
    }

    // Call it after Start and Terrain, since Initialize fails without a terrain. The check is an
    // EXPECT because an ASSERT may not be used in a function that returns a value.
    GroundViewer& Viewer(uint16 subdivision = 1, bool normalMapMode = false)
    {
        GroundViewer& viewer = *GROUNDVIEWER();
        EXPECT_TRUE(viewer.Initialize(subdivision, normalMapMode));
        return viewer;
    }

    // Shows surface on the terrain vertices of tile (tx, ty) of 17-vertex tiles for which
    // where(x, y) holds (x, y local to the tile).
    template <class Where> void Paint(int32 tx, int32 ty, uint32 surface, Where where)
    {
        // The last column and row of a tile are also the first of the next: x = 16 of tile 0 and x
        // = 0 of tile 1 are both terrain column 16. Painting a border therefore changes the
        // neighbour's surfaces too, and a later Paint wins over an earlier one.
        const int32 n = m_terrain->GetSize();
        for (int32 y = 0; y < 17; ++y)
            for (int32 x = 0; x < 17; ++x)
                if (where(x, y))
                    m_terrain->m_kGroundGrid.Surfaces().GetCells()[(tx * 16 + x) + (ty * 16 + y) * n].m_uShownSurface =
                        surface;
    }

    NiRefPtr<NiCamera> Camera(const NiPoint3& at, const NiPoint3& target)
    {
        NiRefPtr<NiCamera> camera = new NiCamera;
        // Half a unit to each side at distance one gives a view of about 27 degrees to either side
        // of the axis. Narrow enough that tiles can be put out of sight by turning the camera.
        camera->SetViewFrustum(NiViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 100000.0f, false));
        camera->SetTranslate(at);
        camera->LookAtWorldPoint(target, NiPoint3(0.0f, 0.0f, 1.0f));
        // The update carries the position and direction just set into the world transform, which
        // is what visibility is judged by.
        camera->Update(0.0f);
        return camera;
    }

    // Not owned here, merely kept between SetUp and TearDown.
    NiShaderRegistry* m_previousRegistry = nullptr;
    NiRefPtr<wearertest::ShaderSetter> m_spSetter;
};

// --- water and post-process settings ---------------------------------------------------------

TEST_F(Ground, WaterDefaultsComeFromTheBuiltInsAndTheWaterObject)
{
    struct Case
    {
        const char* object; // null: no "water" object
        float alpha, reflectZero, reflectOne;
        float motionX, motionY;
    };
    // Row three gives 0.9 for reflect_one but expects 0.7: with reflect_sum_one on, the value is
    // worked out as 1 - 0.3 and the written one is ignored. Row four has the same numbers without
    // the switch and keeps 0.9. The third component of norm1_movement has no place in a motion,
    // which is checked by x and y.
    const Case cases[] = {
        {nullptr, 0.5f, 0.12037f, 0.87963f, 0.01f, 0.04f},
        {"alpha = 0.25\n", 0.25f, 0.12037f, 0.87963f, 0.01f, 0.04f},
        {"reflect_zero = 0.3\nreflect_one = 0.9\nreflect_sum_one = 1\n", 0.5f, 0.3f, 0.7f, 0.01f, 0.04f},
        {"reflect_zero = 0.3\nreflect_one = 0.9\n", 0.5f, 0.3f, 0.9f, 0.01f, 0.04f},
        {"norm1_movement = 0.5, 0.2, 9.0\n", 0.5f, 0.12037f, 0.87963f, 0.5f, 0.2f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.object ? c.object : "no object");
        // The object of the row before is removed, so a row without an object really runs without
        // one.
        std::remove((m_root + "/data/environment/water.ini").c_str());
        if (c.object)
            WriteData("environment/water.ini", c.object);
        StartData();
        // Reset has to come before the read. Keys that are absent from this row's object would
        // otherwise keep what the row before had set.
        WaterSettings::ResetDefaults();
        WaterSettings::ReadDefaults();
        // A colour is set before the defaults are applied, to show below that applying them does
        // not touch it.
        WaterSettings::SetWaterColor(0.1f, 0.2f, 0.3f);
        WaterSettings::ApplyDefaults();
        EXPECT_FLOAT_EQ(WaterSettings::GetActive(WaterSettings::kAlpha), c.alpha);
        EXPECT_FLOAT_EQ(WaterSettings::GetActive(WaterSettings::kPower), 256.0f);
        EXPECT_FLOAT_EQ(WaterSettings::GetActive(WaterSettings::kReflectZero), c.reflectZero);
        EXPECT_FLOAT_EQ(WaterSettings::GetActive(WaterSettings::kReflectOne), c.reflectOne);
        EXPECT_FLOAT_EQ(WaterSettings::ActiveMotion(0).x, c.motionX);
        EXPECT_FLOAT_EQ(WaterSettings::ActiveMotion(0).y, c.motionY);
        // No row sets the second motion, so its built-in value has to come through in all of them.
        EXPECT_FLOAT_EQ(WaterSettings::ActiveMotion(1).y, 0.09f);
        // Applying the defaults leaves the colour.
        EXPECT_FLOAT_EQ(WaterSettings::ActiveColor().b, 0.3f);
        EXPECT_FLOAT_EQ(WaterSettings::ActiveColor().a, 1.0f);
    }
    // kParameterCount is one past the last parameter. Asking for it gives 0 instead of a read
    // beyond the values.
    EXPECT_EQ(WaterSettings::GetActive(WaterSettings::kParameterCount), 0.0f);
    EXPECT_STREQ(WaterSettings::GetParameterName(WaterSettings::kReflectOne), "reflect_one");
}

TEST_F(Ground, PostProcessDefaultsFillEveryLevelAndAddMissingKeys)
{
    const PostProcessSettings start;
    EXPECT_FLOAT_EQ(start.m_afContrast[2], 1.47f);
    EXPECT_TRUE(start.m_abDofDoubleBlur[1]);
    // Auto focus is off in a fresh record, yet reading an object that lacks the key turns it on,
    // as the end of this test shows. The built-in value and the file default are two different
    // things.
    EXPECT_FALSE(start.m_bDofAutoFocus);

    // No object: the record keeps what it held.
    StartData();
    PostProcessSettings record;
    // 9.0 differs from the built-in contrast, so a read that reset the record without an object
    // would be noticed.
    record.m_afContrast[0] = 9.0f;
    PostProcessSettings::ReadDefaults(record);
    EXPECT_FLOAT_EQ(record.m_afContrast[0], 9.0f);

    WriteData("postprocess.ini", "contrast = 2.0\n");
    // The data is started again so that the object just written is seen.
    StartData();
    PostProcessSettings::ReadDefaults(record);
    // The object has one value per key while the record has one per level, so 2.0 must reach all
    // levels. The keys that the object lacks take their file defaults.
    for (int32 level = 0; level < PostProcessSettings::kLevels; ++level)
    {
        EXPECT_FLOAT_EQ(record.m_afContrast[level], 2.0f) << level;
        EXPECT_FLOAT_EQ(record.m_afBrightness[level], 0.38f) << level;
        EXPECT_FLOAT_EQ(record.m_afDofFocusDistance[level], 1502.0f) << level;
        EXPECT_FLOAT_EQ(record.m_afGrExposure[level], 0.05f) << level;
    }
    // An empty object: every key added with its file default, auto focus on.
    EXPECT_TRUE(record.m_bDofAutoFocus);
    // A separate Config looks at the object itself. Luminance was not in the written file, so
    // finding it proves that the read added the key to the data and not just to the record.
    Config config(u"postprocess", u".");
    EXPECT_TRUE(config.HasValue<float>("luminance"));
}

// --- caustics ----------------------------------------------------------------------------------

TEST_F(Ground, CausticsFramesFollowTheGameTime)
{
    // The flip book needs no ground surfaces, so they are left out.
    Start({}, false);
    CausticsFlipBook& book = *CAUSTICSFLIPBOOK();
    // Without frames there is nothing to show.
    EXPECT_FALSE(book.Update());
    EXPECT_EQ(book.GetCurrentTexture(), nullptr);

    ASSERT_TRUE(book.Initialize(4, 1.0f));
    struct Case
    {
        int64 ticks; // 0.02 s each
        bool changed;
        uint32 frame;
    };
    // The frame is the elapsed time times four, rounded down and wrapped at four. 13 ticks are
    // 0.26 s, giving 1.04 and frame 1; 38 ticks give 3.04 and frame 3; 50 ticks give 4, which
    // wraps to 0. Update reports a change and not a success: the first row and the repeated 13 are
    // false because the frame stays the same.
    const Case cases[] = {{0, false, 0}, {13, true, 1}, {13, false, 1}, {25, true, 2}, {38, true, 3}, {50, true, 0}};
    for (const Case& c : cases)
    {
        AITIME()->SetCount(c.ticks);
        EXPECT_EQ(book.Update(), c.changed) << c.ticks;
        EXPECT_EQ(book.GetCurrentFrame(), c.frame) << c.ticks;
    }
    EXPECT_NE(book.GetCurrentTexture(), nullptr);

    // Sixteen frames at one loop a second: frame 8 at half a second.
    book.Clear();
    // Clear has to give back its loads, so the entry's load count falls to zero.
    EXPECT_EQ(GRAPHICDATA()->FindEntry(u"environment", u"caust00")->m_LoadCount, 0);
    // Start wrote the first four frames; these are the other twelve.
    for (int i = 4; i < 16; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "caust%02d", i);
        WriteTexture("environment", name);
    }
    // The graphic data is initialised again so that the new files get their entries before the
    // flip book asks for them.
    GRAPHICDATA()->Initialize(false);
    ASSERT_TRUE(book.Initialize(16, 1.0f));
    AITIME()->SetCount(25);
    EXPECT_TRUE(book.Update());
    EXPECT_EQ(book.GetCurrentFrame(), 8u);
}

TEST_F(Ground, AMissingCausticsFrameFailsAndKeepsTheFramesBeforeIt)
{
    Start({}, false);
    // Four frames exist and six are asked for, so the fifth, caust04, is the first to fail. The
    // four before it stay loaded although the call returns false.
    EXPECT_FALSE(CAUSTICSFLIPBOOK()->Initialize(6, 1.0f));
    EXPECT_TRUE(GroundLogged("Failed to load texture caust04."));
    EXPECT_EQ(CAUSTICSFLIPBOOK()->GetFrameCount(), 4u);
}

// --- the viewer's life cycle and dirty tiles ---------------------------------------------------

TEST_F(Ground, SettingsAndSubdivisionAreReadAndClamped)
{
    Start({{"groundviewer", "surfaceiterationsperunit = 2.0\ndeepseafactor = 0.002\nnumcaustmaps = 4\n"}});
    Terrain(2, 10.0f);
    struct Case
    {
        uint16 asked;
        uint16 stored;
        int32 tiles;
    };
    // Requests are held to the range 1 to 5: 0 becomes 1 and 9 becomes 5. The row with 2 comes
    // last on purpose, since the checks after the loop count on the viewer standing at subdivision
    // 2.
    for (const Case& c : {Case{0, 1, 2}, Case{9, 5, 8}, Case{2, 2, 4}})
    {
        GroundViewer& viewer = Viewer(c.asked);
        EXPECT_EQ(viewer.GetSubdivision(), c.stored) << c.asked;
        EXPECT_EQ(viewer.GetTilesPerSide(), c.tiles) << c.asked;
        EXPECT_TRUE(viewer.IsInitialized());
    }
    GroundViewer& viewer = *GROUNDVIEWER();
    // These values come from the object that Start wrote. Viewer called nothing but Initialize, so
    // Initialize reads the settings itself.
    EXPECT_FLOAT_EQ(viewer.m_fSurfaceIterationsPerUnit, 2.0f);
    EXPECT_FLOAT_EQ(viewer.m_fDeepSeaFactor, 0.002f);
    EXPECT_EQ(viewer.m_iCaustMapCount, 4);
    // Absent keys: the built-in loop rate, deep-sea effects off.
    EXPECT_FLOAT_EQ(viewer.m_fCaustLoopsPerSec, 1.0f);
    EXPECT_EQ(viewer.m_uEffectFlags & GroundViewer::kShaderEffects, 0u);
    EXPECT_EQ(viewer.m_iPickShader, kShaderPickGroundTile);

    // The current subdivision again: nothing is rebuilt.
    NiRefPtr<NiTriStrips> first = viewer.GetTile(0);
    // The first tile is held by a reference, so its memory cannot be reused by a new tile. That
    // makes comparing the pointers a sound test of whether a rebuild took place.
    EXPECT_TRUE(viewer.SetSubdivision(2));
    EXPECT_EQ(viewer.GetTile(0), first);
    EXPECT_TRUE(viewer.SetSubdivision(1));
    EXPECT_NE(viewer.GetTile(0), first);
}

TEST_F(Ground, WithoutATerrainTheViewerStaysUninitialised)
{
    Start({});
    // Start without Terrain leaves the host with a terrain that has no tiles, and Initialize
    // refuses to build on it.
    GroundViewer& viewer = *GROUNDVIEWER();
    EXPECT_FALSE(viewer.Initialize(1, false));
    EXPECT_FALSE(viewer.IsInitialized());
    EXPECT_EQ(viewer.GetTileCount(), 0);
    // An empty dirty list counts as success, so the tick can run before a terrain is there.
    EXPECT_TRUE(viewer.UpdateDirtyTiles(nullptr));
    // Tile operations refuse indices outside the grid without a record.
    EXPECT_FALSE(viewer.UpdateTileGeometry(0));
    EXPECT_FALSE(viewer.UpdateTileSurfaces(0));
}

TEST_F(Ground, ChangedCellsMarkTheirTilesAndTheTickWorksOffTheVisibleOnes)
{
    Start({});
    // Sixteen tiles of sixteen cells, each cell 62.5 units wide: a tile is 1000 units wide and the
    // terrain 16000. The camera positions below use these sizes.
    Terrain(16, 62.5f);
    GroundViewer& viewer = Viewer();
    EXPECT_EQ(viewer.InvalidateAllTiles(), 256);
    // Without a camera there is no visibility test, and all dirty tiles are worked off at once.
    EXPECT_TRUE(viewer.UpdateDirtyTiles(nullptr));
    EXPECT_TRUE(viewer.GetDirtySurfaceTiles().empty());

    // Cells by way of the ground grid's notification: a border vertex goes to the lower tile.
    const int32 n = m_terrain->GetSize();
    struct Case
    {
        int32 x, y;
        int32 tile; // -1: none
    };
    // A coordinate c above zero belongs to tile (c - 1) / 16, rounded down: 16 gives 0 and 17
    // gives 1. Vertex (16, 17) thus lies in column 0 and row 1, which is tile 0 + 1 * 16 = 16.
    // Coordinate 0 belongs to tile 0.
    for (const Case& c : {Case{0, 0, 0}, Case{16, 0, 0}, Case{17, 0, 1}, Case{256, 256, 255}, Case{16, 17, 16}})
    {
        viewer.InvalidateHeights({c.x + c.y * n});
        EXPECT_EQ(viewer.GetDirtyHeightTiles(), std::set<int32>{c.tile}) << c.x << "," << c.y;
        // The list is worked off after each case, so the next one starts with an empty set.
        viewer.UpdateDirtyTiles(nullptr);
    }
    // One index lies before the first vertex and one just past the last. Both are dropped without
    // marking a tile.
    viewer.InvalidateHeights({-1, n * n});
    EXPECT_TRUE(viewer.GetDirtyHeightTiles().empty());
    m_terrain->m_kGroundGrid.OnCellsChanged(GroundGrid::kSurfacesChanged, {Index(40, 40)});
    EXPECT_EQ(viewer.GetDirtySurfaceTiles(), std::set<int32>{2 + 2 * 16});
    viewer.UpdateDirtyTiles(nullptr);

    // A height change behind the camera waits until the camera turns to it.
    const int32 behind = 15 + 15 * 16;
    SetHeight(250, 250, 300.0f);
    viewer.InvalidateHeights({Index(250, 250)});
    // The camera stands near the start of the terrain and looks towards the origin, so the far
    // corner is behind it.
    NiRefPtr<NiCamera> camera = Camera(NiPoint3(1000.0f, 1000.0f, 500.0f), NiPoint3(0.0f, 0.0f, 0.0f));
    viewer.UpdateDirtyTiles(camera);
    EXPECT_EQ(viewer.GetDirtyHeightTiles(), std::set<int32>{behind});
    // The same pointer is read before and after the second update: a height update writes into the
    // existing vertex array and does not replace it.
    const NiPoint3* positions = DataOf(viewer, behind)->GetVertices();
    EXPECT_FLOAT_EQ(positions[10 + 10 * 17].z, 10.0f);
    // The target (15000, 15000) is the near corner of tile 255, so the tile now comes into view.
    camera = Camera(NiPoint3(1000.0f, 1000.0f, 500.0f), NiPoint3(15000.0f, 15000.0f, 0.0f));
    viewer.UpdateDirtyTiles(camera);
    EXPECT_TRUE(viewer.GetDirtyHeightTiles().empty());
    EXPECT_FLOAT_EQ(positions[10 + 10 * 17].z, 300.0f);
}

// --- shader constants and the frame ----------------------------------------------------------

TEST_F(Ground, AFrameOfFourTilesSetsItsConstantsShadersAndSlots)
{
    Start({{"groundviewer", "deepseaeffectenabled = 1\nnumcaustmaps = 4\nnumcaustloopspersec = 1\n"}});
    Terrain(2, 10.0f, 5);
    Paint(1, 0, 2, [](int32 x, int32) { return x > 8; });
    Paint(0, 1, 7, [](int32 x, int32 y) { return x + y < 10; });
    // Tile 2 ends up with surfaces 5, 7, 9 and 12, one more than a group of three can hold, so it
    // needs a second group. The order matters: 12 is painted after 9 and takes the whole last row.
    // The first row of this tile is also the last of tile 0, which therefore shows surface 7 as
    // well.
    Paint(0, 1, 9, [](int32 x, int32 y) { return x + y >= 20; });
    Paint(0, 1, 12, [](int32, int32 y) { return y == 16; });
    // Terrain vertex (24, 24) is local vertex (8, 8) of tile 3, away from its borders, so no other
    // tile gets snow.
    m_terrain->m_kGroundGrid.Surfaces().GetCells()[Index(24, 24)].m_fSnow = 1.0f;
    GetGraphicSettings().vertexShaderVersion = 3.0f;
    GetGraphicSettings().pixelShaderVersion = 3.0f;
    LightSystemImpl& lights = *LIGHTSYSTEM();
    // The direction has length one: 0.36 + 0.64 = 1.
    lights.m_kMasterDirection = NiPoint3(0.0f, 0.6f, -0.8f);
    lights.m_fDimmer = 0.5f;
    // Selects the set whose three colours are filled in below.
    lights.m_uiColorSet = 0;
    lights.m_akColorSets[0][LightSystemImpl::COLOR_AMBIENT] = NiColor(0.2f, 0.2f, 0.2f);
    lights.m_akColorSets[0][LightSystemImpl::COLOR_DIFFUSE] = NiColor(1.0f, 0.8f, 0.6f);
    lights.m_akColorSets[0][LightSystemImpl::COLOR_SPECULAR] = NiColor(0.0f, 0.0f, 0.0f);

    GroundViewer& viewer = *GROUNDVIEWER();
    viewer.ReadSettings();
    // The flag is added after the settings are read and before Initialize builds the tiles, so the
    // deep-sea shaders are in use from the first build.
    viewer.m_uEffectFlags |= GroundViewer::kWaterGroundEffect;
    ASSERT_TRUE(viewer.Initialize(1, false));
    viewer.m_fFogNear = 100.0f;
    viewer.m_iFogMode = 3;
    viewer.m_bFogEnabled = true;
    // 13 ticks are 0.26 s. With four frames at one loop a second the caustics stand at frame 1
    // rather than at the first.
    AITIME()->SetCount(13);
    // Cleared after Initialize, so that the golden file holds just the constants set by Draw.
    GroundTrace().clear();
    // The terrain covers 0 to 320 units in both directions, so the camera looks at its middle.
    NiRefPtr<NiCamera> camera = Camera(NiPoint3(-100.0f, -100.0f, 200.0f), NiPoint3(160.0f, 160.0f, 0.0f));
    viewer.Draw(camera);

    // Names for the textures a slot may hold.
    std::map<const NiTexture*, std::string> names;
    for (uint32 i = 0; i < GraphicData::kDefaultTextureCount; ++i)
        names[GRAPHICDATA()->GetTexture(i)] = "shared" + std::to_string(i);
    for (uint32 i = 0; i < GROUNDSURFACEMANAGER()->GetCount(); ++i)
        names[GROUNDSURFACEMANAGER()->GetSurfaceTexture(i)] = "surface" + std::to_string(i);
    names[CAUSTICSFLIPBOOK()->GetCurrentTexture()] = "caustics" + std::to_string(CAUSTICSFLIPBOOK()->GetCurrentFrame());
    // Entered last, so a null texture reads "none" even if one of the lookups above came back null
    // and gave it another name.
    names[nullptr] = "none";
    std::vector<std::string> lines = GroundTrace();
    for (int32 tile = 0; tile < viewer.GetTileCount(); ++tile)
    {
        const STDvector<NiRefPtr<NiSourceTexture>>& blend = *viewer.GetBlendMaps(tile);
        // Blend map and snow map names are entered anew for each tile, so a slot is reported as
        // "blend0" without the tile it came from. Slots that point at an earlier tile's map would
        // also show a plausible name.
        for (std::size_t k = 0; k < blend.size(); ++k)
            names[blend[k]] = "blend" + std::to_string(k);
        names[viewer.GetSnowMap(tile)] = "snowmap";
        NiShader* shader = viewer.GetTile(tile)->GetShader();
        lines.push_back("tile " + std::to_string(tile) + " " + (shader ? shader->GetName() : "no shader") + " groups " +
                        std::to_string(viewer.GetTileGroupCount(tile)));
        NiTexturingProperty* texturing = viewer.GetTileTexturing(tile);
        for (uint32 slot = 0; slot < texturing->GetShaderMapCount(); ++slot)
            if (NiTexturingProperty::ShaderMap* map = texturing->GetShaderMap(slot))
            {
                // Looked up with find, because operator[] would add an empty name for a strange
                // texture and hide it. Such a texture is written as "unknown".
                const auto found = names.find(map->GetTexture());
                lines.push_back("  slot " + std::to_string(slot) + " " +
                                (found == names.end() ? std::string("unknown") : found->second) + " clamp " +
                                std::to_string(map->GetClampMode()) + " filter " + std::to_string(map->GetFilterMode()));
            }
    }
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "ground_frame_2x2.txt", lines));

    // With the fog switched off the programs get no fog at all, whatever its values.
    viewer.m_bFogEnabled = false;
    // The density is made non-zero so that the 0 expected below can come just from the switch.
    viewer.m_fFogDensity = 0.5f;
    GroundTrace().clear();
    viewer.Draw(camera);
    const std::vector<std::string>& off = GroundTrace();
    // The text is the trace's own form, name then size then value: a bool of one byte and a float
    // of four.
    EXPECT_NE(std::find(off.begin(), off.end(), "FogTypeLinear 1 false"), off.end());
    EXPECT_NE(std::find(off.begin(), off.end(), "FOG_DENSITY 4 0"), off.end());
}

TEST_F(Ground, ConstantsFollowTheModesAndSwitches)
{
    Start({});
    Terrain(2, 10.0f);
    // Building the tiles switches the default mip-mapping of textures on.
    ASSERT_FALSE(NiDX9SourceTextureData::GetMipmapByDefault());
    GroundViewer& viewer = Viewer();
    EXPECT_TRUE(NiDX9SourceTextureData::GetMipmapByDefault());
    // Gives the first value recorded under a name, or "unset". The blank after the name in the
    // comparison keeps a name from matching a longer one that begins with it.
    const auto value = [](const std::string& name) {
        for (const std::string& line : GroundTrace())
            if (line.rfind(name + " ", 0) == 0)
                return line.substr(name.size() + 1);
        return std::string("unset");
    };
    struct Case
    {
        bool wireFrame, normalMap, camera;
        const char* fill;
        const char* cameraPosition;
        const char* blendMax;
    };
    // Wire frame changes the fill mode from 3 to 2. The camera position is sent when normal-map
    // mode is on and a camera is given; either one alone leaves it unset. "12 5 6 7" is the
    // twelve-byte size followed by the position. The blend limits do not depend on any of the
    // switches.
    const Case cases[] = {
        {false, false, true, "4 3", "unset", "16 1 1 1 1"},
        {true, false, true, "4 2", "unset", "16 1 1 1 1"},
        {false, true, true, "4 3", "12 5 6 7", "16 1 1 1 1"},
        {false, true, false, "4 3", "unset", "16 1 1 1 1"},
    };
    NiRefPtr<NiCamera> camera = Camera(NiPoint3(5.0f, 6.0f, 7.0f), NiPoint3(100.0f, 100.0f, 0.0f));
    for (const Case& c : cases)
    {
        // Cleared for each row, so "unset" means not set in this round.
        GroundTrace().clear();
        viewer.m_bWireFrame = c.wireFrame;
        viewer.SetNormalMapMode(c.normalMap);
        viewer.UpdateShaderConstants(c.camera ? camera.Get() : nullptr);
        EXPECT_EQ(value("GROUND_FILL_MODE"), c.fill);
        EXPECT_EQ(value("CAMERA_POS_WS"), c.cameraPosition);
        EXPECT_EQ(value("GROUND_BLEND_COLOR_MAX"), c.blendMax);
        EXPECT_EQ(value("GROUND_BLEND_COLOR_MIN"), "16 0 0 0 1");
        EXPECT_EQ(value("DEEPSEA_ENABLED"), "1 false");
    }
}

TEST_F(Ground, SwitchingTheDeepSeaEffectOffKeepsTheTilesUntilTheNextRebuild)
{
    Start({{"groundviewer", "deepseaeffectenabled = 1\nnumcaustmaps = 2\n"}});
    Terrain(2, 10.0f);
    GetGraphicSettings().vertexShaderVersion = 2.0f;
    GetGraphicSettings().pixelShaderVersion = 2.0f;
    GroundViewer& viewer = *GROUNDVIEWER();
    viewer.ReadSettings();
    // The setting alone is not enough for the deep-sea shader. The test of tile surfaces further
    // down has the effect enabled with the same shader versions but leaves out this flag, and its
    // tiles get the plain GroundTileSingleSet.
    viewer.m_uEffectFlags |= GroundViewer::kWaterGroundEffect;
    ASSERT_TRUE(viewer.Initialize(1, false));
    EXPECT_EQ(viewer.m_iPickShader, kShaderPickGroundTileDeepSea);
    // The second texture set carries the deep-sea values per vertex, which UpdateTileDeepSea
    // fills.
    EXPECT_EQ(DataOf(viewer, 0)->GetTextureSets(), 2u);
    EXPECT_STREQ(viewer.GetTile(0)->GetShader()->GetName(), "GroundTileSingleSetDeepSea");
    EXPECT_TRUE(HasSlot(viewer, 0, GroundViewer::kCausticsSlot));

    // The switch takes effect at once through the shader constant. The vertex layout and the
    // shader belong together and change with the next rebuild, so until then both stay as they
    // were.
    viewer.SetDeepSeaEffectEnabled(false);
    EXPECT_EQ(DataOf(viewer, 0)->GetTextureSets(), 2u);
    EXPECT_STREQ(viewer.GetTile(0)->GetShader()->GetName(), "GroundTileSingleSetDeepSea");
    GroundTrace().clear();
    viewer.UpdateShaderConstants(nullptr);
    // Reading the last line works because DEEPSEA_ENABLED is the final constant that
    // UpdateShaderConstants sets. A constant added after it would break this check.
    EXPECT_EQ(GroundTrace().back(), "DEEPSEA_ENABLED 1 false");
    ASSERT_TRUE(viewer.Rebuild());
    EXPECT_EQ(DataOf(viewer, 0)->GetTextureSets(), 1u);
    EXPECT_STREQ(viewer.GetTile(0)->GetShader()->GetName(), "GroundTileSingleSet");
}

TEST_F(Ground, TheShadowPassGivesEveryTileTheShadowMapShader)
{
    Start({});
    Terrain(2, 10.0f);
    // Together with the terrain's surface 5 tile 3 now has four surfaces and so two groups, while
    // tile 0 has one group. The two must get different shaders back after the shadow pass.
    Paint(1, 1, 2, [](int32 x, int32) { return x < 3; });
    Paint(1, 1, 3, [](int32 x, int32) { return x == 5; });
    Paint(1, 1, 6, [](int32 x, int32) { return x == 7; });
    GroundViewer& viewer = Viewer();
    // The system is a local object, but its draw mode reaches the ground viewer singleton that
    // holds the tiles.
    GraphicSystemImpl system;
    system.SetDrawMode(GraphicSystemImpl::kRenderShadowMap);
    for (int32 tile = 0; tile < 4; ++tile)
        EXPECT_STREQ(viewer.GetTile(tile)->GetShader()->GetName(), "ShadowMapGeneration_GroundTile");
    // Going back to normal drawing restores the shader each tile had by its own group count, not
    // one common shader.
    system.SetDrawMode(GraphicSystemImpl::kRenderNormal);
    EXPECT_STREQ(viewer.GetTile(0)->GetShader()->GetName(), "GroundTileSingleSet");
    EXPECT_STREQ(viewer.GetTile(3)->GetShader()->GetName(), "GroundTileDoubleSet");
    // A missing shader fails the switch for that tile but not for the others.
    SHADERSYSTEM()->m_Shaders[kShaderShadowMapGeneration_GroundTile] = nullptr;
    EXPECT_FALSE(viewer.SetShadowMapPassMode(true));
    // The mode is on although the call returned false: the result tells that some tile lacked its
    // shader, not that the pass was refused.
    EXPECT_TRUE(viewer.IsShadowMapPassMode());
}

// --- tile textures and blend maps ------------------------------------------------------------

TEST_F(Ground, TileSurfacesGroupInThreesWithTheirSlots)
{
    Start({{"groundviewer", "deepseaeffectenabled = 1\nnumcaustmaps = 4\n"}});
    Terrain(4, 10.0f, 1);
    GetGraphicSettings().vertexShaderVersion = 2.0f;
    GetGraphicSettings().pixelShaderVersion = 2.0f;
    // Tiles share their border vertices: the painted ones lie apart. Tile 2: surfaces 2, 7,
    // 9 and 12 in stripes; tile 8: sixteen surfaces.
    Paint(2, 0, 2, [](int32 x, int32) { return x < 4; });
    Paint(2, 0, 7, [](int32 x, int32) { return x >= 4 && x < 8; });
    Paint(2, 0, 9, [](int32 x, int32) { return x >= 8 && x < 12; });
    // The four stripes cover x = 0 to 16 without a gap, so the terrain's surface 1 does not count
    // as a fifth surface here.
    Paint(2, 0, 12, [](int32 x, int32) { return x >= 12; });
    Paint(0, 2, 0, [](int32, int32) { return true; });
    // Each further surface shows on a single vertex, number 7 * s counted along the rows of 17.
    // The last is 15 * 7 = 105, well inside the 289 vertices, and no two surfaces meet on one
    // vertex.
    for (uint32 s = 1; s < 16; ++s)
        Paint(0, 2, s, [s](int32 x, int32 y) { return x + 17 * y == static_cast<int32>(s) * 7; });
    GroundViewer& viewer = Viewer();
    NiTexture* shared1 = GRAPHICDATA()->GetTexture(1);
    GroundSurfaceManager& surfaces = *GROUNDSURFACEMANAGER();

    // One surface: one group, red everywhere, empty channels on the neutral texture.
    EXPECT_EQ(viewer.GetTileGroupCount(0), 1);
    EXPECT_STREQ(viewer.GetTile(0)->GetShader()->GetName(), "GroundTileSingleSet");
    for (uint32 slot : {0u, 5u, 10u, 11u, 12u, 13u, 41u, 42u})
        EXPECT_TRUE(HasSlot(viewer, 0, slot)) << slot;
    // With one group there is one blend map in slot 0. Its surfaces begin at slot 11, and the two
    // channels that have no surface still get a texture, the shared neutral one, so the shader
    // never samples an empty slot.
    EXPECT_EQ(Slot(viewer, 0, 0), (*viewer.GetBlendMaps(0))[0]);
    EXPECT_EQ(Slot(viewer, 0, 5), shared1);
    EXPECT_EQ(Slot(viewer, 0, 10), viewer.GetSnowMap(0));
    EXPECT_EQ(Slot(viewer, 0, 11), surfaces.GetSurfaceTexture(1));
    EXPECT_EQ(Slot(viewer, 0, 12), shared1);
    EXPECT_EQ(Slot(viewer, 0, 13), shared1);
    // Ten groups of three surfaces take slots 11 to 40, which puts the snow surface at 41.
    EXPECT_EQ(Slot(viewer, 0, 41), surfaces.GetSurfaceTexture(surfaces.m_uiSnowSurface));
    EXPECT_NE(Slot(viewer, 0, 42), nullptr);
    // Texel (x, y) belongs to tile vertex (x, y), so all 17 * 17 must be fully red where a single
    // surface covers the tile.
    for (int32 vertex = 0; vertex < 17 * 17; ++vertex)
        ASSERT_EQ(Channel((*viewer.GetBlendMaps(0))[0], vertex % 17, vertex / 17, 0), 255u) << vertex;
    // Texels beyond the tile's vertices stay empty.
    EXPECT_EQ(Channel((*viewer.GetBlendMaps(0))[0], 20, 3, 0), 0u);

    // Surfaces 2, 7, 9 | 12.
    ASSERT_EQ(viewer.GetTileGroupCount(2), 2);
    EXPECT_STREQ(viewer.GetTile(2)->GetShader()->GetName(), "GroundTileDoubleSet");
    // Surfaces are put in groups by rising number, not by where or when they were painted.
    const uint32 order[] = {2, 7, 9, 12};
    for (uint32 i = 0; i < 4; ++i)
        EXPECT_EQ(Slot(viewer, 2, 11 + i), surfaces.GetSurfaceTexture(order[i])) << i;
    EXPECT_EQ(Slot(viewer, 2, 15), shared1);
    EXPECT_EQ(Slot(viewer, 2, 16), shared1);
    // Surface 12 is the fourth and so the first of the second group: red in the second blend map.
    // It begins at x = 12, and 11 is the last column without it.
    NiSourceTexture* second = (*viewer.GetBlendMaps(2))[1];
    for (int32 x : {0, 5, 11, 12, 16})
        EXPECT_EQ(Channel(second, x, 3, 0), x >= 12 ? 255u : 0u) << x;
    // Column 5 shows surface 7, the second of the first group, which is the green channel.
    EXPECT_EQ(Channel((*viewer.GetBlendMaps(2))[0], 5, 3, 1), 255u);

    // Sixteen surfaces: the sixth blend map goes to its own slot, the shadow map keeps slot 5.
    ASSERT_EQ(viewer.GetTileGroupCount(8), 6);
    // Sixteen surfaces in threes need six groups, the last of them holding one surface.
    EXPECT_STREQ(viewer.GetTile(8)->GetShader()->GetName(), "GroundTileSextSet");
    EXPECT_EQ(Slot(viewer, 8, 5), shared1);
    EXPECT_EQ(Slot(viewer, 8, GroundViewer::kSixthBlendSlot), (*viewer.GetBlendMaps(8))[5]);
    EXPECT_EQ(Slot(viewer, 8, 4), (*viewer.GetBlendMaps(8))[4]);
    // The surface slots run on across the groups: the sixteenth surface sits at 11 + 15, and the
    // channel after it falls back to the neutral texture.
    EXPECT_EQ(Slot(viewer, 8, 11 + 15), surfaces.GetSurfaceTexture(15));
    EXPECT_EQ(Slot(viewer, 8, 11 + 16), shared1);
    // Surface 15 is the sixth group's first.
    EXPECT_EQ(Channel((*viewer.GetBlendMaps(8))[5], 105 % 17, 105 / 17, 0), 255u);

    // Fewer surfaces later: the surplus blend maps go.
    Paint(0, 2, 3, [](int32, int32) { return true; });
    // The tile is updated directly, without going through the dirty list, and the blend maps
    // shrink from six to one.
    EXPECT_TRUE(viewer.UpdateTileSurfaces(8));
    EXPECT_EQ(viewer.GetBlendMaps(8)->size(), 1u);
}

TEST_F(Ground, ATileOfMoreThanThirtySurfacesKeepsWhatItHad)
{
    Start({});
    Terrain(2, 10.0f, 1);
    GroundViewer& viewer = Viewer();
    NiShader* before = viewer.GetTile(0)->GetShader();
    NiTexture* blend = Slot(viewer, 0, 0);
    // Surfaces 1 to 31 are one more than ten groups of three can take. Each sits on vertex 9 * s,
    // at most 270 of 289, so none covers another, and the vertices between still show surface 1.
    for (uint32 s = 0; s < 31; ++s)
        Paint(0, 0, s + 1, [s](int32 x, int32 y) { return x + 17 * y == static_cast<int32>(s) * 9; });
    // The count is checked before anything is changed. The tile keeps its shader, its slots and
    // the contents of its blend maps, so it can still be drawn.
    EXPECT_FALSE(viewer.UpdateTileSurfaces(0));
    EXPECT_EQ(viewer.GetTile(0)->GetShader(), before);
    EXPECT_EQ(Slot(viewer, 0, 0), blend);
    // The blend map was not rewritten: still red where surface 1 showed.
    EXPECT_EQ(Channel((*viewer.GetBlendMaps(0))[0], 1, 0, 0), 255u);
}

TEST_F(Ground, BlendSnowAndGlossinessTexels)
{
    Start({});
    Terrain(2, 10.0f, 1);
    // Columns alternate surfaces 1 and 4; snow 1.0 everywhere.
    Paint(0, 0, 4, [](int32 x, int32) { return x % 2 == 1; });
    for (SurfaceData& data : m_terrain->m_kGroundGrid.Surfaces().GetCells())
        data.m_fSnow = 1.0f;
    // Normal-map mode is on here because the glossiness textures checked below belong to it.
    GroundViewer& viewer = Viewer(1, true);
    // The snow amount is kept in the alpha channel of the snow map; 1.0 becomes 255 and the
    // colours stay 0.
    EXPECT_EQ(Channel(viewer.GetSnowMap(0), 7, 9, 3), 255u);
    EXPECT_EQ(Channel(viewer.GetSnowMap(0), 7, 9, 0), 0u);
    // Normal surfaces off: every channel with a surface has the plain glossiness.
    NiSourceTexture* gloss = (*viewer.GetGlossinessTextures(0))[0];
    // The tile has two surfaces, so the first two channels carry a glossiness and the third, which
    // has no surface, stays 0. The value is the same in both columns: it does not depend on which
    // surface shows at the texel.
    EXPECT_EQ(Channel(gloss, 0, 0, 0), 25u);
    EXPECT_EQ(Channel(gloss, 0, 0, 1), 25u);
    EXPECT_EQ(Channel(gloss, 0, 0, 2), 0u);
    EXPECT_EQ(Slot(viewer, 0, GroundViewer::kGlossinessSlot), gloss);
    // Normal-map mode by itself leads to this shader, as the deep-sea effect is not enabled in
    // this test.
    EXPECT_STREQ(viewer.GetTile(0)->GetShader()->GetName(), "GroundTileSingleSetDeepSeaNormal");

    // Subdivision 2: a tile vertex between a vertex of surface 1 and one of 4.
    ASSERT_TRUE(viewer.SetSubdivision(2));
    // Fetched again, because changing the subdivision rebuilds the tiles and their maps.
    NiSourceTexture* blend = (*viewer.GetBlendMaps(0))[0];
    // Tile vertex 1 lies halfway between terrain columns 0 and 1, so each surface gets half the
    // weight: 127.5, cut to 127. Tile vertex 2 falls exactly on column 1 and belongs to surface 4
    // alone.
    EXPECT_EQ(Channel(blend, 1, 0, 0), 127u);
    EXPECT_EQ(Channel(blend, 1, 0, 1), 127u);
    EXPECT_EQ(Channel(blend, 2, 0, 1), 255u);
    EXPECT_EQ(Channel(blend, 2, 0, 0), 0u);
    // Snow is blended between terrain vertices too, and between equal amounts it stays full.
    EXPECT_EQ(Channel(viewer.GetSnowMap(0), 1, 1, 3), 255u);
}

TEST_F(Ground, AMissingBlendMapPixelCopyIsReported)
{
    Start({});
    Terrain(2, 10.0f, 1);
    GroundViewer& viewer = Viewer();
    (*viewer.GetBlendMaps(0))[0]->FreePixelCopy();
    // The weights are written into the pixel copy in memory. Without it the update has nowhere to
    // write, so it fails and leaves a record.
    EXPECT_FALSE(viewer.UpdateTileSurfaces(0));
    EXPECT_TRUE(GroundLogged("Failed to access blend map pixel data."));
}

// --- tile vertex data -------------------------------------------------------------------------

TEST_F(Ground, TextureCoordinatesPutVerticesOnTexelCentresAndWholeRepeats)
{
    Start({});
    Terrain(16, 62.5f);
    GroundViewer& viewer = Viewer();
    // A tile needs 17 texels a side and the map has 32. The blend coordinates below are fractions
    // of 32, not of 17.
    ASSERT_EQ(viewer.GetBlendMapSize(), 32);
    NiTriStripsData* data = DataOf(viewer, 5);
    // Red and green of the vertex colour hold the blend map coordinates, not a colour. Blue holds
    // the overlay value, as another test shows.
    const NiColorA* colours = data->GetColors();
    const NiFloatPair* uv = data->GetUVSet(0);
    struct Case
    {
        int32 vertex;
        float blendU, blendV, surfaceU, surfaceV;
    };
    // Half a texel is added to reach the centre: 0.5 / 32 = 0.015625 for vertex 0 and 16.5 / 32 =
    // 0.515625 for vertex 16. The surface u runs down along x while v runs up along y. Both are
    // whole numbers at the corners, so the texture pattern meets without a seam at the next tile.
    for (const Case& c : {Case{0, 0.015625f, 0.015625f, 1063.0f, 0.0f}, Case{16, 0.515625f, 0.015625f, 0.0f, 0.0f},
                          Case{16 * 17, 0.015625f, 0.515625f, 1063.0f, 1063.0f}})
    {
        EXPECT_FLOAT_EQ(colours[c.vertex].r, c.blendU) << c.vertex;
        EXPECT_FLOAT_EQ(colours[c.vertex].g, c.blendV) << c.vertex;
        EXPECT_FLOAT_EQ(uv[c.vertex].u, c.surfaceU) << c.vertex;
        EXPECT_FLOAT_EQ(uv[c.vertex].v, c.surfaceV) << c.vertex;
    }
}

TEST_F(Ground, HeightsNormalsOverlayAndDeepSeaValues)
{
    Start({{"groundviewer", "deepseaeffectenabled = 1\n"}});
    Terrain(2, 10.0f);
    GetGraphicSettings().vertexShaderVersion = 2.0f;
    GetGraphicSettings().pixelShaderVersion = 2.0f;
    // Subdivision 2 on a flat terrain: every tile vertex at the flat height, pointing up.
    GroundViewer& viewer = Viewer(2);
    NiTriStripsData* data = DataOf(viewer, 0);
    // The picked vertices include odd ones, which lie between terrain vertices and get their
    // height by interpolation.
    for (int32 vertex : {0, 1, 17 + 1, 5 * 17 + 16})
    {
        EXPECT_FLOAT_EQ(data->GetVertices()[vertex].z, 10.0f) << vertex;
        EXPECT_NEAR(data->GetNormals()[vertex].z, 1.0f, 1e-6f) << vertex;
    }
    // A bump on terrain vertex (1, 0): the odd tile vertex between it and (0, 0) follows the curve.
    SetHeight(1, 0, 90.0f);
    EXPECT_TRUE(viewer.UpdateTileGeometry(0));
    // 0.5 (2 p1 + (p2 - p0) t + (2 p0 - 5 p1 + 4 p2 - p3) t² + (3 p1 - p0 - 3 p2 + p3) t³),
    // p0 = p1 = 10 (the clamped column), p2 = 90, p3 = 10, t = 0.5.
    EXPECT_NEAR(data->GetVertices()[1].z, 0.5f * (20.0f + 80.0f * 0.5f + 320.0f * 0.25f - 240.0f * 0.125f), 1e-3f);
    // The curve above gives 0.5 * (20 + 40 + 80 - 30) = 55 for vertex 1. Vertex 2 lies on terrain
    // vertex (1, 0) itself and must take its height unchanged.
    EXPECT_FLOAT_EQ(data->GetVertices()[2].z, 90.0f);

    // A damaged height skips the tile: its positions stay.
    SetHeight(2, 2, std::numeric_limits<float>::quiet_NaN());
    // The heights are checked before positions are written, so one bad value holds back the whole
    // tile instead of leaving it half updated.
    EXPECT_FALSE(viewer.UpdateTileGeometry(0));
    EXPECT_FLOAT_EQ(data->GetVertices()[2].z, 90.0f);
    // The height is repaired so that the rebuild for subdivision 1 below works on a sound terrain.
    SetHeight(2, 2, 10.0f);

    // Overlay values: the mode's field, 1 without a mode.
    m_terrain->m_kGroundGrid.Surfaces().GetCells()[0].m_fOverlayValue = 0.25f;
    viewer.m_iOverlayMode = 3;
    EXPECT_TRUE(viewer.UpdateTileOverlay(0));
    // The overlay goes into blue alone, beside the blend coordinates in red and green, so it can
    // be updated without touching them.
    EXPECT_FLOAT_EQ(data->GetColors()[0].b, 0.25f);
    viewer.m_iOverlayMode = GroundViewer::kNoOverlay;
    EXPECT_TRUE(viewer.UpdateTileOverlay(0));
    EXPECT_FLOAT_EQ(data->GetColors()[0].b, 1.0f);

    // Deep-sea values by water depth, with the factor 0.001.
    ASSERT_TRUE(viewer.SetSubdivision(1));
    // At subdivision 1 each tile vertex is a terrain vertex, so entry i of the cases is vertex i
    // of tile 0's first row.
    m_terrain->m_bHasWater = true;
    m_terrain->SetWaterLevel(10.0f);
    struct Case
    {
        float ground;
        float value;
    };
    // The value is the depth below the water level of 10 times 0.001, held to at most 1: ground at
    // -490 is 500 deep and gives 0.5, and -1990 gives 2, held to 1. Ground at 9.5 is half a unit
    // deep and gets the special value -1 instead of 0.0005.
    const Case cases[] = {{-490.0f, 0.5f}, {-1990.0f, 1.0f}, {9.5f, -1.0f}, {-3000.0f, 1.0f}};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        SetHeight(static_cast<int>(i), 0, cases[i].ground);
    EXPECT_TRUE(viewer.UpdateTileDeepSea(0));
    // The strip data is fetched anew, because the pointer taken at the start belongs to the tiles
    // before the rebuild.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FLOAT_EQ(DataOf(viewer, 0)->GetUVSet(1)[i].u, cases[i].value) << i;
}

TEST_F(Ground, CellIndicesThatDisagreeWithTheTileAreIgnoredForThatTile)
{
    Start({});
    Terrain(2, 10.0f);
    GroundViewer& viewer = Viewer();
    auto* cells = new NiIntegersExtraData;
    const int32 few[3] = {0, 1, 2};
    // Three indices stand against the tile's 289 vertices. Using them would pair vertices with
    // wrong cells or read past the list.
    cells->SetArray(3, few);
    // The old entry is removed first, so that the key leads to the new list.
    viewer.GetTile(1)->RemoveExtraData(GraphicTiledGrid::kCellIndexKey);
    viewer.GetTile(1)->AddExtraData(GraphicTiledGrid::kCellIndexKey, cells);
    // Column 20 is local vertex 4 of tile 1, and (0, 0) is vertex 0 of tile 0. One change falls on
    // the bad tile and one on a good one.
    SetHeight(20, 0, 50.0f);
    SetHeight(0, 0, 70.0f);
    EXPECT_FALSE(viewer.UpdateTileGeometry(1));
    EXPECT_FALSE(viewer.UpdateTileOverlay(1));
    EXPECT_FALSE(viewer.UpdateTileSurfaces(1));
    EXPECT_FLOAT_EQ(DataOf(viewer, 1)->GetVertices()[4].z, 10.0f);
    // The other tiles go on, and the tick works the bad one off all the same.
    viewer.InvalidateAllTiles();
    // A tile that fails its update is still taken off the dirty list. It would otherwise be tried,
    // and fail, on each tick.
    EXPECT_TRUE(viewer.UpdateDirtyTiles(nullptr));
    EXPECT_TRUE(viewer.GetDirtyHeightTiles().empty());
    EXPECT_FLOAT_EQ(DataOf(viewer, 0)->GetVertices()[0].z, 70.0f);
}

// --- the shader file --------------------------------------------------------------------------

TEST(GroundShaders, EveryGroundNumberHasItsShaderWithOnePassPerGroup)
{
    // This test needs no fixture: it parses the real shader file from the source tree and compares
    // it with the viewer's numbers and slots.
    const std::string text = testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/shader/ground.nsf");
    NSFParseContext context("ground.nsf");
    // What the parser prints is kept out of the test output. The capture has to be ended before
    // the ASSERT below, which could leave the test.
    testing::internal::CaptureStdout();
    const int errors = context.Parse(text.data(), text.size());
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(errors, 0) << (context.GetErrors().empty() ? std::string() : context.GetErrors().front());
    std::map<std::string, NSBShader*> shaders;
    for (std::size_t i = 0; i < context.GetShaderCount(); ++i)
        shaders[context.GetShader(i)->GetName()] = context.GetShader(i);
    std::vector<int32> numbers = {kShaderPickGroundTile, kShaderPickGroundTileDeepSea,
                                  kShaderShadowMapGeneration_GroundTile};
    for (int32 number = kShaderGroundTileSingleSet; number <= kShaderGroundTileDecSetDeepSeaNormal; ++number)
        numbers.push_back(number);
    // With equal counts and each number's name found below, the file can hold no shader under a
    // name that no number uses.
    ASSERT_EQ(shaders.size(), numbers.size());
    for (int32 number : numbers)
    {
        const auto found = shaders.find(CShaderSystem::GetShaderName(number));
        ASSERT_NE(found, shaders.end()) << number;
        const NSBImplementationDesc* implementation = found->second->GetImplementationByName("GLSL");
        ASSERT_NE(implementation, nullptr) << number;
        const bool tile = number >= kShaderGroundTileSingleSet && number <= kShaderGroundTileDecSetDeepSeaNormal;
        // The tile numbers run in blocks of ten, one for each group count, so the remainder plus
        // one is the number of groups. The sixteenth tile shader has offset 15, remainder 5 and
        // thus six passes. Shaders that are not for tiles have one pass.
        EXPECT_EQ(implementation->GetPassCount(), tile ? static_cast<uint32>((number - kShaderGroundTileSingleSet) % 10 + 1) : 1u)
            << number;
        // A tile's fill follows the viewer's fill-mode constant.
        const NSBStateGroup* states = implementation->PeekRenderStateGroup();
        const NSBStateRecord* fill = states ? states->FindState(NSFRenderStateFromName("FillMode")) : nullptr;
        // Compared with tile, so it checks both ways: tile shaders must take their fill mode from
        // the constant, with 3 as the value set in the file, and the others must not be bound that
        // way.
        EXPECT_EQ(fill && (fill->m_uiFlags & NSBStateGroup::ATTRIBUTE) && fill->m_kName == "GROUND_FILL_MODE" &&
                      fill->m_uiValue == 3u,
                  tile)
            << number;
    }

    // Each group's pass samples the slots the viewer fills: its blend map (the sixth in its
    // own slot), its three surfaces, the snow map and surface, the shadow map.
    NSBImplementationDesc* implementation = shaders["GroundTileDecSetDeepSeaNormal"]->GetImplementationByName("GLSL");
    // The shader with ten groups and normal maps is looked at because it uses the full range of
    // slots.
    for (uint32 group = 0; group < 10; ++group)
    {
        NSBPassDesc* pass = implementation->GetPass(group, false);
        ASSERT_NE(pass, nullptr) << group;
        // The order of this list is the order of the stages in a pass. Surfaces and their normal
        // maps move on by three slots per group and the glossiness by one, while the snow, shadow
        // and caustics slots are the same in each pass.
        const uint32 expected[] = {GroundViewer::BlendSlot(static_cast<int32>(group)),
                                   GroundViewer::kSurfaceSlot + 3 * group,
                                   GroundViewer::kSurfaceSlot + 3 * group + 1,
                                   GroundViewer::kSurfaceSlot + 3 * group + 2,
                                   GroundViewer::kSnowMapSlot,
                                   GroundViewer::kSnowSurfaceSlot,
                                   GroundViewer::kShadowSlot,
                                   GroundViewer::kCausticsSlot,
                                   GroundViewer::kSurfaceNormalSlot + 3 * group,
                                   GroundViewer::kSurfaceNormalSlot + 3 * group + 1,
                                   GroundViewer::kSurfaceNormalSlot + 3 * group + 2,
                                   GroundViewer::kSnowNormalSlot,
                                   GroundViewer::kGlossinessSlot + group};
        // The count is asserted first, since the loop fetches as many stages as the list has
        // entries.
        ASSERT_EQ(pass->GetStageCount(), std::size(expected)) << group;
        for (uint32 stage = 0; stage < std::size(expected); ++stage)
        {
            const uint32 flags = pass->GetStage(stage, false)->GetTextureFlags();
            // The flags pack two things: the bits under the first mask must equal 0x02000000, and
            // the low sixteen bits hold the slot number. They are compared apart so that a failure
            // shows which one is off.
            EXPECT_EQ(flags & 0x0F000000u, 0x02000000u) << group << "/" << stage;
            EXPECT_EQ(flags & 0xFFFFu, expected[stage]) << group << "/" << stage;
        }
    }
}
} // namespace
} // namespace groundviewertest
