/*
 * Runs the ground surface manager against a small data tree on disk and checks what it reads,
 * which textures it holds and how it fails. SetUp writes the type declarations and five textures;
 * Start then writes the settings, starts the data, initializes the graphic data and finally the
 * manager, an order in which later steps use what earlier ones set up. The manager and the graphic
 * data are global objects, so tests that start the manager repeatedly destroy it in between.
 * Logged errors collect in one list shared by the tests, which must be cleared before a new case
 * is judged.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicsTerrainHost.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/terrain/SurfaceData.h"
#include "engine/main/NiSourceTexture.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
// A settings key needs a declaration here with its type. surface04 is declared although kSettings
// leaves it out, because the gap test sets it.
const char* const kTypes = "surface01 = string\nsurface02 = string\nsurface03 = string\nsurface04 = string\n"
                           "surfaceglossiness01 = float\nsurfaceglossiness02 = float\n"
                           "surfaceglossiness03 = float\n"
                           "singlerocksurface = string\nsnowsurface = string\ndefaultsurface = string\n"
                           "normalsurface = string\nobstaclecolor = color4\ngroundcellcolor = color4\n"
                           "lockedareacolor = color4\ninfluenceareacolor = color4\n"
                           "usesinglerocksurface = bool\nusenormalsurface = bool\n";

// Three surfaces, two with a normal map, every key present.
const char* const kSettings = "surface01 = RockEast\nsurface02 = Grass\nsurface03 = snow\n"
                              "surfaceglossiness01 = 4\nsurfaceglossiness03 = -2.5\n"
                              "singlerocksurface = rockeast\nsnowsurface = Snow\ndefaultsurface = Grass\n"
                              "normalsurface = grass\nobstaclecolor = 1, 0, 0, 0.5\n"
                              "groundcellcolor = 0, 1, 0, 0.5\nlockedareacolor = 0, 0, 1, 0.5\n"
                              "influenceareacolor = 1, 1, 0, 0.5\nusesinglerocksurface = 0\n"
                              "usenormalsurface = 1\n";

// The function-local static lives for the whole process, so records outlast a test unless they are
// cleared.
std::vector<std::string>& Errors()
{
    static std::vector<std::string> records;
    return records;
}
void AddError(const WString& record)
{
    Errors().push_back(std::string(ToNarrow(record)));
}

// Matches a substring, so a test can give just the telling part of a record and ignore any text
// around it.
bool Logged(const std::string& part)
{
    for (const std::string& record : Errors())
        if (record.find(part) != std::string::npos)
            return true;
    return false;
}

NiColorA Colour(float r, float g, float b, float a)
{
    return NiColorA(r, g, b, a);
}

// A data tree with the settings object and a cast folder "ground" with textures.
class GroundSurfaces : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        Errors().clear();
        // Installed after the list is emptied and before any data is written, so errors from the
        // start-up reach AddError.
        ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&AddError));
        WriteData("datatypes.ini", kTypes);
        for (const char* name : {"rockeast", "grass", "snow", "grass_n", "rockeast_n"})
            WriteTexture(name);
    }
    void TearDown() override
    {
        // Asks Exists first because several tests have already destroyed the manager themselves.
        // The manager goes before the graphic data, since it holds loads on that object's entries.
        if (GroundSurfaceManager::Exists())
            GROUNDSURFACEMANAGER()->Destroy();
        if (GraphicData::Exists())
            GRAPHICDATA()->Destroy();
        // Detached after both objects are gone, so errors raised while they are destroyed are
        // still recorded.
        ERROR()->SetErrorListener(nullptr);
        DataTreeTest::TearDown();
    }

    // The images are identical; tests tell surfaces apart by entry name and load count, not by
    // pixels.
    void WriteTexture(const std::string& name) const
    {
        const std::vector<std::uint8_t> bytes = scenegen::MakeCheckerTga();
        testsupport::WriteFile(m_root + "/cast/ground/" + name + ".tga", std::string(bytes.begin(), bytes.end()));
    }
    void RemoveTexture(const std::string& name) const
    {
        std::remove((m_root + "/cast/ground/" + name + ".tga").c_str());
    }

    // The data and the graphic data as written so far, then the manager's start-up.
    GroundSurfaceManager& Start(const std::string& settings, bool expected = true)
    {
        // Empty settings mean that no file is written, which is how the test without settings gets
        // its case. A file from an earlier Start in the same test would stay in place.
        if (!settings.empty())
            WriteData("groundsurfacemanager.ini", settings);
        StartData();
        GraphicData& data = *GRAPHICDATA();
        // Must be set before data.Initialize, so that the folder name "ground" given to the
        // manager resolves to the directory WriteTexture fills.
        data.m_CastFolders = {Sys(m_root + "/cast")};
        data.m_TextureQuality.clear();
        EXPECT_TRUE(data.Initialize(false));
        GroundSurfaceManager& manager = *GROUNDSURFACEMANAGER();
        // EXPECT is needed because the fatal ASSERT macros work only in functions returning void.
        // A wrong result is recorded and the caller still receives the manager.
        EXPECT_EQ(manager.Initialize(u"ground"), expected);
        return manager;
    }

    // Returns -1 for a name without an entry, which keeps it apart from 0, an entry that exists
    // but is not loaded.
    static int32 Loads(const char16_t* name)
    {
        const GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(u"ground", name);
        return entry ? entry->m_LoadCount : -1;
    }
};
} // namespace

TEST_F(GroundSurfaces, SettingsGiveTheListRolesColoursAndSwitches)
{
    GroundSurfaceManager& manager = Start(kSettings);
    ASSERT_EQ(manager.GetCount(), 3u);
    EXPECT_EQ(manager.GetSurfaceName(1), u"grass");
    // The three rules in one check: 4 is taken as given, the absent surfaceglossiness02 becomes
    // 10, and -2.5 is raised to 0.
    EXPECT_EQ(manager.m_Glossiness, (STDvector<float>{4.0f, 10.0f, 0.0f}));
    // Role names are looked up lower-case, as the list stores them: "Grass" is surface 1.
    EXPECT_EQ(manager.m_uiDefaultSurface, 1u);
    EXPECT_EQ(manager.GetCurrentSurfaceName(), u"grass");
    EXPECT_EQ(manager.m_uiSnowSurface, 2u);
    EXPECT_EQ(manager.m_uiNormalSurface, 1u);
    EXPECT_EQ(manager.m_uiSingleRockSurface, 0u);
    EXPECT_EQ(manager.m_uiRockEast, 0u);
    // Absent directional names answer 0.
    EXPECT_EQ(manager.m_uiRockNorth, 0u);
    EXPECT_EQ(manager.m_InfluenceAreaColor, Colour(1, 1, 0, 0.5f));
    EXPECT_FALSE(manager.m_bUseSingleRockSurface);
    EXPECT_TRUE(manager.m_bUseNormalSurface);
    // Mode 3 pairs white with the locked area colour from the settings; mode 1 below takes the
    // obstacle colour as its second.
    EXPECT_EQ(manager.GetBlendColors(3), std::make_pair(Colour(1, 1, 1, 1), Colour(0, 0, 1, 0.5f)));
    EXPECT_EQ(manager.GetBlendColors(1).second, Colour(1, 0, 0, 0.5f));
    // The streamed front() is evaluated only if the check fails, that is when the list has a
    // record, so an empty list is never read.
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    // The terrain's questions reach the manager through the graphics' terrain host.
    static GraphicsTerrainHost s_host;
    // The host is static, so the installed pointer stays valid even if the ASSERT below leaves the
    // test before the host is uninstalled.
    TerrainHost::Install(&s_host);
    const ISurfaceRoles* roles = GetSurfaceRoles();
    ASSERT_EQ(roles, &manager);
    EXPECT_EQ(roles->GetSurfaceCount(), 3);
    EXPECT_EQ(roles->GetSurfaceIndex(std::string("snow")), 2);
    // An unknown name answers 0, the same number as the first surface, so 0 alone does not prove
    // that a name was found.
    EXPECT_EQ(roles->GetSurfaceIndex(std::string("lava")), 0);
    EXPECT_EQ(roles->GetRoleIndex(4), 2);
    EXPECT_EQ(roles->GetRoleIndex(5), 1);
    EXPECT_EQ(roles->GetRoleIndex(6), 0);
    EXPECT_FALSE(roles->IsSingleRock());
    GROUNDSURFACEMANAGER()->Destroy();
    // The host is still installed here, so the null answer comes from the manager being gone.
    EXPECT_EQ(GetSurfaceRoles(), nullptr);
    TerrainHost::Install(nullptr);
}

TEST_F(GroundSurfaces, TheListEndsAtTheFirstGapAndAtThirtyTwo)
{
    // surface03 is absent, so reading stops after two names and surface04 is not reached, although
    // it is declared and its texture exists.
    EXPECT_EQ(Start("surface01 = rockeast\nsurface02 = grass\nsurface04 = snow\n").GetCount(), 2u);
    GROUNDSURFACEMANAGER()->Destroy();

    std::string types, settings;
    // Builds surface01 to surface33, one more than the list takes. They all name grass, which also
    // shows that repeated names count separately.
    for (int n = 1; n <= 33; ++n)
    {
        char key[16];
        std::snprintf(key, sizeof(key), "surface%02d", n);
        types += std::string(key) + " = string\n";
        settings += std::string(key) + " = grass\n";
    }
    // Replaces the declarations from SetUp, which stop at surface04, before Start reads them.
    WriteData("datatypes.ini", types);
    EXPECT_EQ(Start(settings).GetCount(), 32u);
}

TEST_F(GroundSurfaces, AMissingRequiredKeyIsNamedAndWhatFollowsKeepsItsValue)
{
    struct Case
    {
        const char* dropped;
        const char* line;
    };
    const Case cases[] = {
        {"snowsurface", "snowsurface = Snow\n"},
        {"lockedareacolor", "lockedareacolor = 0, 0, 1, 0.5\n"},
    };
    for (const Case& c : cases)
    {
        std::string settings = kSettings;
        // The line must match kSettings character for character: if find fails it returns npos,
        // and erase then throws.
        settings.erase(settings.find(c.line), std::string(c.line).size());
        Errors().clear();
        GroundSurfaceManager& manager = Start(settings);
        EXPECT_TRUE(Logged(std::string("missing key \"") + c.dropped + "\"")) << c.dropped;
        // The list still loads; later keys keep the values they had.
        EXPECT_EQ(manager.GetCount(), 3u);
        EXPECT_EQ(Loads(u"grass"), 1);
        // This key follows both dropped keys in the settings, and reading stops at the missing
        // one, so the colour keeps its initial zeros.
        EXPECT_EQ(manager.m_InfluenceAreaColor, Colour(0, 0, 0, 0)) << c.dropped;
        // The settings say 0, so true can only be the value the switch had before reading.
        EXPECT_TRUE(manager.m_bUseSingleRockSurface) << c.dropped;
        EXPECT_EQ(manager.GetBlendColors(3).second, Colour(0, 0, 0, 0)) << c.dropped;
        GROUNDSURFACEMANAGER()->Destroy();
    }
    // Roles stop before being set when a name is missing.
    std::string settings = kSettings;
    settings.erase(settings.find("snowsurface"), std::string("snowsurface = Snow\n").size());
    // With the full settings this would be 1, the position of grass; 5 is the value held before
    // the roles are resolved.
    EXPECT_EQ(Start(settings).m_uiDefaultSurface, 5u);
}

TEST_F(GroundSurfaces, WithoutSettingsNothingLoadsAndTheStartGoesOn)
{
    GroundSurfaceManager& manager = Start("");
    EXPECT_EQ(manager.GetCount(), 0u);
    EXPECT_EQ(manager.GetCurrentSurfaceName(), u"");
    // Index 0 is already out of range for an empty list; the texture lookup answers null and the
    // name lookup an empty string.
    EXPECT_EQ(manager.GetSurfaceTexture(0), nullptr);
    EXPECT_EQ(manager.GetSurfaceName(0), u"");
    // A mode nobody set is added with its neutral pair.
    EXPECT_EQ(manager.GetBlendColors(0), std::make_pair(Colour(0, 0, 0, 1), Colour(1, 1, 1, 1)));
    EXPECT_EQ(manager.m_BlendColors.count(0), 1u);
}

TEST_F(GroundSurfaces, TexturesAndNormalMapsAreHeldOnceFromStartToRelease)
{
    GroundSurfaceManager& manager = Start(kSettings);
    EXPECT_EQ(Loads(u"rockeast"), 1);
    EXPECT_EQ(Loads(u"rockeast_n"), 1);
    EXPECT_EQ(Loads(u"grass_n"), 1);
    ASSERT_NE(manager.GetSurfaceTexture(0), nullptr);
    // Index 3 is one past the last of the three surfaces.
    EXPECT_EQ(manager.GetSurfaceTexture(3), nullptr);
    // Asking again takes no further load.
    manager.GetSurfaceTexture(0);
    EXPECT_EQ(Loads(u"rockeast"), 1);
    // A second start releases the first one's loads.
    EXPECT_TRUE(manager.Initialize(u"ground"));
    // Were the earlier loads kept, the count would now be 2.
    EXPECT_EQ(Loads(u"rockeast"), 1);

    // Normal maps: the surface's own, else the normal surface's texture, else the flat map.
    GraphicData& data = *GRAPHICDATA();
    EXPECT_EQ(manager.GetSurfaceNormalTexture(0), data.FindEntry(u"ground", u"rockeast_n")->m_Texture);
    // Surface 2 is snow, which has no snow_n file, so it falls back to the texture of surface 1,
    // the normal surface set by the settings.
    EXPECT_EQ(manager.GetSurfaceNormalTexture(2), data.FindEntry(u"ground", u"grass")->m_Texture);
    EXPECT_EQ(manager.GetSurfaceNormalTexture(3), nullptr);
    manager.m_uiNormalSurface = 2;
    // Snow is now its own normal surface and still has no map, so the last fallback applies: the
    // graphic data's texture 4.
    EXPECT_EQ(manager.GetSurfaceNormalTexture(2), data.GetTexture(4));
    manager.m_bUseNormalSurface = false;
    // The switch outranks the surface's own map: rockeast_n exists, yet null is returned.
    EXPECT_EQ(manager.GetSurfaceNormalTexture(0), nullptr);
    // With the switch off, the 4 from the settings is passed over and 10 is answered, the same
    // number an absent key gives.
    EXPECT_EQ(manager.GetGlossiness(0), 10.0f);

    manager.ReleaseSurfaces();
    // A count of 0 rather than -1 shows that the entry outlives the release of its load.
    EXPECT_EQ(Loads(u"rockeast"), 0);
    EXPECT_EQ(Loads(u"grass_n"), 0);
    EXPECT_EQ(manager.GetCount(), 0u);
}

TEST_F(GroundSurfaces, ALoadThatFailsStopsTheStartWithTheSurfaceNamed)
{
    const struct
    {
        const char* settings;
        const char* removed;
        const char* record;
    } cases[] = {
        {kSettings, "snow", "Could not read ground/snow"},
        // Names reach no file outside the cast folders, only the registry's entries.
        {"surface01 = ..\\..\\init\\datatypes\n", "", "Could not read ground/..\\..\\init\\datatypes"},
        {"surface01 = c:\\secret\n", "", "Could not read ground/c:\\secret"},
    };
    for (const auto& c : cases)
    {
        // Restores the file the first case removes, so that the later cases fail because of their
        // own settings.
        WriteTexture("snow");
        // An empty name means the case removes no file.
        if (*c.removed)
            RemoveTexture(c.removed);
        Errors().clear();
        Start(c.settings, false);
        EXPECT_TRUE(Logged(c.record)) << c.record;
        GROUNDSURFACEMANAGER()->Destroy();
    }
}

// A cell stores its surface's 0-based position in the list: the terrain's way ground is the
// sample's sand path, a removed way leaves the lawn of a new map, and the AI's lawn is meadow.
TEST_F(GroundSurfaces, TheSampleListNamesTheWayAndThePlainGroundAtTheTerrainsNumbers)
{
    // A surface whose texture cannot be read makes Initialize fail, so these files and those from
    // SetUp must together cover the sample's list.
    for (const char* name : {"rocksoutheast", "rocknortheast", "rocknorth", "gras", "dirt", "meadow", "sand", "mud",
                             "gravel", "wetmud", "rocknorth_n", "gras_n", "sand_n"})
        WriteTexture(name);
    // Uses the sample's settings instead of written ones, so Start is bypassed and its remaining
    // steps are repeated here in the same order.
    StartSampleData();
    GraphicData& data = *GRAPHICDATA();
    data.m_CastFolders = {Sys(m_root + "/cast")};
    data.m_TextureQuality.clear();
    ASSERT_TRUE(data.Initialize(false));
    GroundSurfaceManager& manager = *GROUNDSURFACEMANAGER();
    ASSERT_TRUE(manager.Initialize(u"ground"));
    // Fatal on purpose, since the checks below index into the list.
    ASSERT_EQ(manager.GetCount(), 12u);
    EXPECT_EQ(manager.GetSurfaceName(0), u"rocksoutheast") << "surface01 is cell number 0";
    EXPECT_EQ(manager.GetSurfaceName(SurfaceData::kWaySurface), u"sand");
    EXPECT_EQ(manager.GetSurfaceName(SurfaceData::kPlainSurface), u"gras");
    EXPECT_EQ(manager.m_uiDefaultSurface, SurfaceData::kPlainSurface) << "a new map's ground";
    EXPECT_EQ(manager.GetSurfaceName(7), u"meadow");
}
