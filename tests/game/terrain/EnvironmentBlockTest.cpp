/*
 * Checks that the environment settings of a location survive being written to XML and read back
 * through GraphicSystemData. The settings live in global systems (exterior area, master light,
 * water, ground viewer, post-processing, mirror), so a test sets those, saves, changes them or the
 * parsed document, loads, and looks at the same globals again. Comparing the bytes of two saves
 * catches differences that no single check names. Further tests cover missing tags, a block that
 * breaks off, light set files with damaged copies, and saving while the weather is blending the
 * sun's colours.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/PostProcessSettings.h"
#include "base/graphics/WaterSettings.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "game/terrain/AppTerrain.h"
#include "game/terrain/GraphicSystemData.h"
#include "support/DamageSweep.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
// Declares the value type of the properties used by the ini files of the fixture; SetUp writes it
// as datatypes.ini before the data is started.
constexpr const char* kTypes = "light = bool\ntranslation = vec3float\nrotation = vec3float\n"
                               "ambient = color3\ndiffuse = color3\nspecular = color3\n"
                               "defaultpitch = float\ndefaultdirection = float\ncontrast = float\n";

// Packing puts alpha in the top byte, then red, green and blue, and cuts the fraction off: 0.5 *
// 255 = 127.5 gives 0x7F, not 0x80. A NaN component packs as 0. Reading divides by 255, so 0x80
// comes back as 128/255, slightly more than a half.
TEST(EnvironmentColors, PackingClampsAndReadingScales)
{
    struct Case
    {
        NiColorA color;
        uint32 packed;
    };
    const Case cases[] = {
        {NiColorA(1.0f, 0.0f, 0.0f, 0.5f), 0x7FFF0000u},
        {NiColorA(0.2f, 0.4f, 0.6f, 1.0f), 0xFF336699u},
        // Out of range: clamped, never the low byte of 382 (0x7E).
        {NiColorA(1.5f, -0.5f, 0.0f, 2.0f), 0xFFFF0000u},
        {NiColorA(NAN, 0.0f, 1.0f, 0.0f), 0x000000FFu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToARGB(c.color), c.packed) << std::hex << c.packed;
    const NiColorA read = ARGBToColorA(0x80FF0000u);
    EXPECT_EQ(read.r, 1.0f);
    EXPECT_EQ(read.g, 0.0f);
    EXPECT_FLOAT_EQ(read.a, 128.0f / 255.0f);
}

// Gives a test a small data tree, a master light and known water settings, with the working
// directory moved into the test folder. The systems are global, so whatever a test changes in them
// has to be put back in SetUp or TearDown, or it reaches the next test.
class EnvironmentBlock : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The ini files have to be in place before StartData, and the light system is initialised
        // after it so that the master light can be found. The contrast of 1.25 in postprocess.ini
        // is the value a load without a post-processing block is expected to fall back to.
        WriteData("datatypes.ini", kTypes);
        WriteData("light/master.ini", "light = true\nrotation = 0,0,0\nambient = 0.2,0.2,0.3\ndiffuse = 0.9,0.8,0.7\n");
        WriteData("postprocess.ini", "contrast = 1.25\n");
        StartData();
        LIGHTSYSTEM()->Initialize();
        m_light = LIGHTSYSTEM()->GetMasterLightObject();
        ASSERT_TRUE(m_light);
        // Water settings are static and outlive a test: first the defaults are reset, then they
        // are copied over the active values.
        WaterSettings::ResetDefaults();
        WaterSettings::ApplyDefaults();
        // SaveLightSet does not create a missing folder, so the set's folder is made here.
        std::filesystem::create_directories(m_folder + "/levels/lightsets/day");
        m_previous = std::filesystem::current_path();
        // Light sets are named by folder and file alone and resolve against the working directory,
        // so it must be the test folder while they are saved and loaded.
        std::filesystem::current_path(m_folder);
    }
    void TearDown() override
    {
        // The working directory goes back first, while the test folder is still in use by nothing
        // else in this teardown.
        std::filesystem::current_path(m_previous);
        LIGHTSYSTEM()->Clear();
        // Asking Exists first keeps the teardown from creating a system that the test never
        // touched just to destroy it.
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        if (AppTerrain::Exists())
            TERRAIN()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }

    // Distinct values in every system the block holds.
    void SetDistinctValues()
    {
        CExteriorAreaImpl* area = EXTERIORAREA();
        area->SetPanoramaTexture(u"alps", WString());
        area->SetGroundTexture(u"sand", WString());
        area->SetSkydome(u"dome2", u"sky");
        area->m_kSkyColor = NiColorA(0.2f, 0.4f, 0.6f, 1.0f);
        area->m_kHorizonColor.r = 0.8f;
        area->m_kZenithColor.b = 0.4f;
        m_light->GetVariable<NiColor>(AMBIENT) = NiColor(0.1f, 0.2f, 0.3f);
        m_light->GetVariable<NiColor>(DIFFUSE) = NiColor(0.7f, 0.6f, 0.5f);
        m_light->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.5f, 1.5f, 2.5f);
        // The water colour is stored as a packed 32-bit value with 8 bits a component. Multiples
        // of 0.2 survive that, since 0.2 * 255 = 51: these three become 51, 153 and 255 and read
        // back as the same colour.
        WaterSettings::SetWaterColor(0.2f, 0.6f, 1.0f);
        WaterSettings::ActiveMotion(0) = {0.25f, -0.5f};
        WaterSettings::ActiveMotion(1) = {1.0f, 2.0f};
        // Parameter i gets (i + 1) / 8, so no two are alike and a swapped pair would show. Eighths
        // are exact in binary, which lets the round trip compare with EXPECT_EQ: index 16 holds
        // 0.125 * 17 = 2.125.
        for (int32 i = 0; i < WaterSettings::kParameterCount; ++i)
            WaterSettings::SetActive(i, 0.125f * static_cast<float>(i + 1));
        // Has to follow the loop, which would otherwise overwrite the height. The round trip looks
        // for this 12 in the terrain and the mirror as well.
        WaterSettings::SetActive(WaterSettings::kWaterHeight, 12.0f);
        GroundViewer* ground = GROUNDVIEWER();
        // Shader support must be among the flags, because without it the water ground effect is
        // saved as off.
        ground->m_uEffectFlags =
            GroundViewer::kShaderSupport | GroundViewer::kShaderEffects | GroundViewer::kWaterGroundEffect;
        ground->SetWaterGroundColor(0.6f, 0.2f, 0.4f);
        PostProcessSettings& post = GetPostProcessSettings();
        for (int32 level = 0; level < PostProcessSettings::kLevels; ++level)
        {
            // The levels differ from one another: luminance 3, 4, 5 and exposure 0.5, 1.5, 2.5 for
            // levels 0 to 2, so a check can tell which level a value came from.
            post.m_afLuminance[level] = 3.0f + static_cast<float>(level);
            post.m_afGrExposure[level] = 0.5f + static_cast<float>(level);
            post.m_abDofDoubleBlur[level] = level == 1;
        }
        post.m_bDofAutoFocus = false; // the parameter file's is true
        // Ground off and mirror on are the opposite of what a load assumes when the two tags are
        // missing, so the fallback is visible.
        GRAPHICSYSTEM()->SetGroundDrawn(false);
        MIRRORWATER()->SetLocationEnabled(true);
        // As any location's weather block leaves it without a weather list.
        AIWEATHERSYSTEM()->m_uCurrentListIndex = ~0u;
    }

    // The file is closed before the function returns, so a test can read its bytes or load it
    // straight away.
    void SaveTo(const char* name)
    {
        XMLFile file;
        ASSERT_TRUE(file.Open(Path(name), XMLFile::MODE_WRITE));
        EXPECT_TRUE(GraphicSystemData::Save(file));
        ASSERT_TRUE(file.Close());
    }
    // The edit runs on the parsed document, between opening the file and loading from it. The file
    // on disk stays whole, so one a.xml serves many cases, each starting from the full set of
    // tags.
    void LoadFrom(const char* name, const std::function<void(XML&)>& edit = {})
    {
        XMLFile file;
        ASSERT_TRUE(file.Open(Path(name), XMLFile::MODE_READ));
        if (edit)
            edit(file.GetDocument());
        EXPECT_TRUE(GraphicSystemData::Load(file));
    }

    GameObjectPtr m_light;
    // The working directory from before SetUp, restored by TearDown.
    std::filesystem::path m_previous;
};

// Saves, overwrites part of the state, loads, and checks values from each system. The second save
// then has to match the first byte for byte, which also covers fields without a check of their
// own.
TEST_F(EnvironmentBlock, RoundTripRestoresEverySystemAndTheSameBytes)
{
    SetDistinctValues();
    SaveTo("a.xml");
    // Everything back to other values before the load.
    EXTERIORAREA()->SetPanoramaTexture(u"other", WString());
    m_light->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, 0.0f);
    WaterSettings::ApplyDefaults();
    GetPostProcessSettings() = PostProcessSettings();
    GRAPHICSYSTEM()->SetGroundDrawn(true);
    MIRRORWATER()->SetLocationEnabled(false);
    LoadFrom("a.xml");

    const CExteriorAreaImpl* area = EXTERIORAREA();
    EXPECT_EQ(area->m_sPanoramaTexture, u"alps");
    EXPECT_EQ(area->m_sGroundTexture, u"sand");
    EXPECT_EQ(area->m_sSkydomeName, u"dome2");
    EXPECT_EQ(area->m_sSkydomeFolder, u"sky");
    EXPECT_FLOAT_EQ(area->m_kSkyColor.g, 0.4f);
    EXPECT_FLOAT_EQ(area->m_kHorizonColor.r, 0.8f);
    EXPECT_EQ(m_light->GetVariable<NiPoint3>(ROTATION), NiPoint3(0.5f, 1.5f, 2.5f));
    EXPECT_FLOAT_EQ(m_light->GetVariable<NiColor>(DIFFUSE).g, 0.6f);
    EXPECT_EQ(WaterSettings::ActiveMotion(0).y, -0.5f);
    EXPECT_EQ(WaterSettings::GetActive(WaterSettings::kReflectOne), 0.125f * 17.0f);
    EXPECT_FLOAT_EQ(WaterSettings::ActiveColor().b, 1.0f);
    EXPECT_TRUE(GROUNDVIEWER()->m_uEffectFlags & GroundViewer::kWaterGroundEffect);
    EXPECT_FLOAT_EQ(GROUNDVIEWER()->m_kWaterGroundColor.r, 0.6f);
    EXPECT_EQ(GetPostProcessSettings().m_afLuminance[2], 5.0f);
    EXPECT_EQ(GetPostProcessSettings().m_afGrExposure[1], 1.5f);
    EXPECT_TRUE(GetPostProcessSettings().m_abDofDoubleBlur[1]);
    EXPECT_FALSE(GetPostProcessSettings().m_bDofAutoFocus);
    EXPECT_FALSE(GRAPHICSYSTEM()->m_bDrawGround);
    EXPECT_TRUE(MIRRORWATER()->m_bLocationEnabled);
    // The water height reaches the terrain and the mirror's plane through it.
    EXPECT_EQ(TERRAINIMPL()->m_fWaterLevel, 12.0f);
    EXPECT_EQ(MIRRORWATER()->m_kWaterPoint.z, 12.0f);
    // The plane's last term is the negated height, so a water level of 12 gives -12.
    EXPECT_EQ(MIRRORWATER()->m_afClipPlane[3], -12.0f);

    SaveTo("b.xml");
    EXPECT_EQ(testsupport::ReadFile(m_folder + "/a.xml"), testsupport::ReadFile(m_folder + "/b.xml"));
}

TEST_F(EnvironmentBlock, MissingTagsFallBack)
{
    SetDistinctValues();
    SaveTo("a.xml");
    // Builds an edit that removes top-level tags. The returned lambda copies the initializer_list
    // but not the array behind it, which lives until the end of the full expression. Call it
    // inside the LoadFrom call, as below; keeping the result in a variable would leave it pointing
    // at dead names.
    const auto erase = [](std::initializer_list<const char*> names)
    {
        return [=](XML& d)
        {
            for (const char* name : names)
                d.GetRoot().erase(name);
        };
    };

    // No exterior block: the exterior area stays as it is.
    EXTERIORAREA()->SetPanoramaTexture(u"kept", WString());
    LoadFrom("a.xml", erase({"extarea"}));
    EXPECT_EQ(EXTERIORAREA()->m_sPanoramaTexture, u"kept");

    // An empty one: the standard textures and the default sky colour; horizon unchanged.
    EXTERIORAREA()->m_kSkyColor.r = 0.9f;
    LoadFrom("a.xml", [](XML& d) { d.FindNode(nullptr, "extarea")->clear(); });
    EXPECT_EQ(EXTERIORAREA()->m_sPanoramaTexture, u"panorama");
    EXPECT_EQ(EXTERIORAREA()->m_sGroundTexture, u"gras");
    EXPECT_EQ(EXTERIORAREA()->m_sSkydomeName, u"dome2");
    EXPECT_EQ(EXTERIORAREA()->m_kSkyColor.r, EXTERIORAREA()->m_kDefaultSkyColor.r);
    EXPECT_FLOAT_EQ(EXTERIORAREA()->m_kHorizonColor.r, 0.8f);

    // No post-processing: the parameter file's values, not the previous location's.
    GetPostProcessSettings().m_afContrast[0] = 9.0f;
    LoadFrom("a.xml", erase({"postprocess"}));
    EXPECT_EQ(GetPostProcessSettings().m_afContrast[0], 1.25f);

    // Only half of a motion vector: the vector stays. Missing switches: ground on, mirror off.
    WaterSettings::ActiveMotion(0) = {7.0f, 8.0f};
    // The x half is still in the file, with 0.25, yet x must stay 7: a vector is taken whole or
    // not at all. The default green of 160/255 differs from the saved 0.6, which is 153/255, so a
    // colour left over from before would fail.
    LoadFrom("a.xml", erase({"watermove0_y", "drawground", "mirrorenabled", "watercol"}));
    EXPECT_EQ(WaterSettings::ActiveMotion(0).x, 7.0f);
    EXPECT_TRUE(GRAPHICSYSTEM()->m_bDrawGround);
    EXPECT_FALSE(MIRRORWATER()->m_bLocationEnabled);
    EXPECT_FLOAT_EQ(WaterSettings::ActiveColor().g, 160.0f / 255.0f);

    // A missing water parameter takes its default.
    LoadFrom("a.xml", erase({"waterbmr"}));
    EXPECT_EQ(WaterSettings::GetActive(WaterSettings::kBumpRadius), WaterSettings::GetDefault(WaterSettings::kBumpRadius));

    // A stored alpha of 128 loads as opaque.
    LoadFrom("a.xml", [](XML& d) { XML::SetValue<uint32>(d, "watercol", 0x80FF0000u); });
    EXPECT_EQ(WaterSettings::ActiveColor().r, 1.0f);
    EXPECT_EQ(WaterSettings::ActiveColor().a, 1.0f);
}

// Values are read in order, level by level, and reading ends at the first one missing. With
// grweight gone from level 1, level 0 and the start of level 1 come from the file; everything
// after keeps the defaults.
TEST_F(EnvironmentBlock, QualityBlockStopsAtItsFirstMissingValue)
{
    SetDistinctValues();
    SaveTo("a.xml");
    // What the block starts from: the parameter file's values over the current ones.
    PostProcessSettings defaults = GetPostProcessSettings();
    PostProcessSettings::ReadDefaults(defaults);
    LoadFrom("a.xml",
             [](XML& d) { d.FindNode(d.FindNode(nullptr, "postprocess"), "ql1")->erase("grweight"); });
    const PostProcessSettings& post = GetPostProcessSettings();
    EXPECT_EQ(post.m_afLuminance[0], 3.0f);
    EXPECT_EQ(post.m_afLuminance[1], 4.0f); // read up to grdensity
    EXPECT_EQ(post.m_afGrExposure[1], defaults.m_afGrExposure[1]);
    EXPECT_EQ(post.m_afLuminance[2], defaults.m_afLuminance[2]); // level 2 not read
    // Proves the check above means something: 5 is the saved value, so the default has to be a
    // different number.
    EXPECT_NE(post.m_afLuminance[2], 5.0f);
    // The save holds false for auto focus. Seeing true after the load shows that the values behind
    // the levels were not read either.
    EXPECT_TRUE(defaults.m_bDofAutoFocus);
    EXPECT_TRUE(post.m_bDofAutoFocus);
}

TEST_F(EnvironmentBlock, WaterGroundEffectIsSavedOnlyWithShaderSupport)
{
    SetDistinctValues();
    GROUNDVIEWER()->m_uEffectFlags = GroundViewer::kShaderEffects | GroundViewer::kWaterGroundEffect;
    SaveTo("a.xml");
    // The effect flag is still set when the load starts and support is now present, so the flag
    // can be cleared only by the saved value, which was written as off.
    GROUNDVIEWER()->m_uEffectFlags |= GroundViewer::kShaderSupport;
    LoadFrom("a.xml");
    EXPECT_FALSE(GROUNDVIEWER()->m_uEffectFlags & GroundViewer::kWaterGroundEffect);
}

TEST_F(EnvironmentBlock, LightSetsRoundTripAndRefuseBadFiles)
{
    SetDistinctValues();
    ASSERT_TRUE(GraphicSystemData::SaveLightSet(u"day", u"noon"));
    const std::string saved = testsupport::ReadFile(m_folder + "/levels/lightsets/day/noon.lht");
    m_light->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(GraphicSystemData::LoadLightSet(u"day", u"noon"));
    EXPECT_EQ(m_light->GetVariable<NiPoint3>(ROTATION), NiPoint3(0.5f, 1.5f, 2.5f));
    ASSERT_TRUE(GraphicSystemData::SaveLightSet(u"day", u"noon"));
    EXPECT_EQ(testsupport::ReadFile(m_folder + "/levels/lightsets/day/noon.lht"), saved);

    // Missing and damaged sets change nothing.
    testsupport::WriteFile(m_folder + "/levels/lightsets/day/bad.lht", "<lightsettings>\n<lightsystem>\n<amb");
    // A marker that differs from the saved rotation. It is checked once after all the refused
    // loads, so a single one that wrote to the light would be noticed.
    m_light->GetVariable<NiPoint3>(ROTATION) = NiPoint3(1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(GraphicSystemData::LoadLightSet(u"day", u"none"));
    EXPECT_FALSE(GraphicSystemData::LoadLightSet(u"day", u"bad"));
    // A file of the other kind, or one holding nothing, is no light set either.
    const struct
    {
        const char* name;
        const char* text;
    } others[] = {
        {"objectset", "<game.wst>76006f006b00</game.wst>\n<version.l>1</version.l>\n"
                      "<objectset>\n<size.ul>0</size.ul>\n</objectset>\n"},
        {"empty", ""},
        {"cut", "<lightset"},
    };
    for (const auto& other : others)
    {
        testsupport::WriteFile(m_folder + "/levels/lightsets/day/" + other.name + ".lht", other.text);
        // Widens the name character by character, which holds for plain ASCII names like these.
        const std::string name = other.name;
        EXPECT_FALSE(GraphicSystemData::LoadLightSet(u"day", WString(name.begin(), name.end()))) << other.name;
    }
    EXPECT_EQ(m_light->GetVariable<NiPoint3>(ROTATION), NiPoint3(1.0f, 1.0f, 1.0f));
    // A save into a folder that does not exist fails and reports it.
    EXPECT_FALSE(GraphicSystemData::SaveLightSet(u"nofolder", u"noon"));
}
// Damaged copies of a light set: each is refused or loads, and what loads saves, loads and
// saves again to the same bytes.
TEST_F(EnvironmentBlock, DamagedLightSetsAreRefusedOrSaveTheSameBytesTwice)
{
    SetDistinctValues();
    const std::string path = m_folder + "/levels/lightsets/day/noon.lht";
    // Reads the light set file as bytes; used for the intact sample and again after each save of
    // the sweep.
    const auto saved = [&] {
        const std::string text = testsupport::ReadFile(path);
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    ASSERT_TRUE(GraphicSystemData::SaveLightSet(u"day", u"noon"));
    testsupport::SweepFormat format{"light set", saved()};
    // Damaged bytes go to the same path the light set is loaded from, and the result tells the
    // sweep whether the copy was accepted. The save below overwrites that file, so the bytes it
    // returns come from the loaded state and not from the damaged copy.
    format.load = [&](const std::vector<std::uint8_t>& bytes) {
        testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
        return GraphicSystemData::LoadLightSet(u"day", u"noon");
    };
    format.save = [&] {
        EXPECT_TRUE(GraphicSystemData::SaveLightSet(u"day", u"noon"));
        return saved();
    };
    format.options.seed = 9401;
    format.options.text = true;
    format.options.budget = testsupport::SweepBudget(3000);
    // Guards against a sweep that passes because it hardly ran.
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
}
} // namespace

// The weather overwrites the sun's colours on every update while it blends them: a save
// must write the location's own colours, not the weather's blend of the moment.
TEST_F(EnvironmentBlock, SaveWritesTheLoadedSunColoursWhileTheWeatherBlendsThem)
{
    SetDistinctValues();
    SaveTo("a.xml");
    // The load hands over the location's own colours, which later saves must write even though the
    // light itself holds blended ones.
    LoadFrom("a.xml");
    CWeatherSystemImpl& weather = *WEATHERSYSTEM();
    weather.m_bLightColorsGiven = true;
    weather.SetAmbientColor(2, 0.9f, 0.1f, 0.1f);
    weather.SetDiffuseColor(2, 0.1f, 0.9f, 0.1f);
    for (const float moment : {0.25f, 0.8f})
    {
        weather.SetCurrentWeather(moment);
        weather.UpdateLighting();
        // The saved ambient red is 0.1. If the blend left it there, the byte comparison below
        // would pass without proving anything, so the test stops here.
        ASSERT_NE(m_light->GetVariable<NiColor>(AMBIENT).r, 0.1f) << moment;
        SaveTo("b.xml");
        EXPECT_EQ(testsupport::ReadFile(m_folder + "/a.xml"), testsupport::ReadFile(m_folder + "/b.xml")) << moment;
    }
    // Without the blend the light's colours are the location's own, edits included.
    weather.m_bWeatherLighting = false;
    m_light->GetVariable<NiColor>(AMBIENT) = NiColor(0.5f, 0.5f, 0.5f);
    SaveTo("c.xml");
    EXPECT_NE(testsupport::ReadFile(m_folder + "/c.xml").find("<ambient_red.f>0.5</ambient_red.f>"), std::string::npos);
    // The fixture's own TearDown does not touch the weather system, so the colours and switches
    // set here are dropped by hand.
    weather.Destroy();
}
