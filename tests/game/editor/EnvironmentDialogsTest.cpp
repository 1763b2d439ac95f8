// The colour, fog, post-process, water and weather dialogs on the live systems they edit,
// driven through the headless dialog layer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/PostProcessSettings.h"
#include "base/graphics/WaterSettings.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPoint3.h"
#include "game/editor/CColorDialog.h"
#include "game/editor/CFogDialog.h"
#include "game/editor/CObjectSetEditorDialog.h"
#include "game/editor/CPostProcessDialog.h"
#include "game/editor/CWaterDialog.h"
#include "game/editor/CWeatherDialog.h"
#include "game/editor/DialogSystem.h"
#include "platform/dialogs/DialogTestApi.h"
#include "platform/win32/Win32.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/support/TestSupport.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"

using namespace dialogs;

namespace
{
constexpr const char* kTypes = "light = bool\ntranslation = vec3float\nrotation = vec3float\n"
                               "ambient = color3\ndiffuse = color3\nspecular = color3\n"
                               "defaultpitch = float\ndefaultdirection = float\n";

int g_boxes = 0;
int CountBox(std::u16string_view, std::u16string_view, std::uint32_t)
{
    ++g_boxes;
    return win32::IDOK;
}

class EnvironmentDialogs : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", kTypes);
        WriteData("light/master.ini", "light = true\nrotation = 0,0,0\nambient = 0.2,0.2,0.3\ndiffuse = 0.9,0.8,0.7\n");
        StartData();
        LIGHTSYSTEM()->Initialize();
        m_light = LIGHTSYSTEM()->GetMasterLightObject();
        ASSERT_TRUE(m_light);
        WaterSettings::ResetDefaults();
        WaterSettings::ApplyDefaults();
        ResetLayer();
        UseFakeClock(true);
        DIALOGSYSTEM()->InitCommonControls();
        win32::SetMessageBoxHandler(&CountBox);
        g_boxes = 0;
    }
    void TearDown() override
    {
        for (int32 index = 0; index < DialogSystem::kDialogCount; ++index)
            DIALOGSYSTEM()->CloseDialog(index);
        ResetLayer();
        win32::SetMessageBoxHandler(nullptr);
        if (CExteriorAreaImpl::Exists())
            EXTERIORAREA()->Destroy();
        LIGHTSYSTEM()->Clear();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }
    static HDLG Open(int32 index)
    {
        DIALOGSYSTEM()->ToggleDialog(index);
        Advance(30); // first paints and a timer tick
        return DIALOGSYSTEM()->m_apDialogs[index] ? DIALOGSYSTEM()->m_apDialogs[index]->m_hWnd : 0;
    }
    static int Position(HDLG dialog, int id)
    {
        return static_cast<int>(SendDlgItemMessage(dialog, id, TBM_GETPOS, 0, 0));
    }
    static std::string Text(HDLG dialog, int id)
    {
        const std::u16string text = GetDlgItemText(dialog, id);
        return std::string(text.begin(), text.end());
    }
    NiPoint3& Rotation() { return m_light->GetVariable<NiPoint3>(ROTATION); }
    std::string Path(const char* name) const { return m_folder + "/" + name; }
    GameObjectPtr m_light;
};

TEST(ColorScalings, BytesAnglesAndPositionsRoundTrip)
{
    EXPECT_EQ(ColorComponentToPosition(1.0f), 255);
    EXPECT_EQ(ColorComponentToPosition(0.5f), 127);
    EXPECT_EQ(PositionToColorComponent(255), 1.0f);
    for (int p = 0; p < 256; ++p)
        ASSERT_EQ(ColorComponentToPosition(PositionToColorComponent(p)), p) << p;
    EXPECT_EQ(ColorComponentToPosition(NAN), 0);

    const float pitch = LightPitchToRotation(45);
    const float direction = LightDirectionToRotation(90);
    EXPECT_NEAR(pitch, 315.0f * 3.14159265f / 180.0f, 1e-5f);
    EXPECT_NEAR(direction, 3.14159265f / 2.0f, 1e-6f);
    const LightAngles back = RotationToLightAngles(pitch, direction);
    EXPECT_EQ(back.pitch, 45);
    EXPECT_EQ(back.direction, 90);
    EXPECT_EQ(RotationToLightAngles(pitch, -3.14159265f / 2.0f).direction, 270);
}

TEST_F(EnvironmentDialogs, ColorOpeningTouchesNothingAndTheFirstMoveWritesTheTarget)
{
    WEATHERSYSTEM()->m_akDiffuseColors[0][0] = 0.3337f; // between two steps of the bar
    Rotation() = NiPoint3(0.0f, 5.3f, 1.234f);
    LIGHTSYSTEM()->m_fShadowFactor = 0.123456789f;
    WEATHERSYSTEM()->m_kFogBaseColor[0] = 0.5f;
    const HDLG dialog = Open(DialogSystem::kColor);
    ASSERT_NE(dialog, 0u);
    Advance(30);
    EXPECT_EQ(WEATHERSYSTEM()->m_akDiffuseColors[0][0], 0.3337f) << "a repaint rounded the colour";
    EXPECT_EQ(Rotation().z, 1.234f);
    EXPECT_EQ(LIGHTSYSTEM()->m_fShadowFactor, 0.123456789f);
    EXPECT_EQ(Position(dialog, CColorDialog::kRed), 85);

    // With "Fog" checked a red move writes the fog colour and re-applies the light's angles.
    UserClick(dialog, 1054);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1002), BST_UNCHECKED);
    UserDrag(dialog, CColorDialog::kRed, 255);
    PeekDialogMessage();
    EXPECT_EQ(WEATHERSYSTEM()->m_kFogBaseColor[0], 1.0f);
    EXPECT_EQ(Rotation().z, LightDirectionToRotation(RotationToLightAngles(5.3f, 1.234f).direction));
    Advance(30);
    COLORREF fill = 0;
    ASSERT_TRUE(GetSolidFill(GetDlgItem(dialog, CColorDialog::kPreview), fill));
    EXPECT_EQ(GetRValue(fill), 255);

    // Reset brings back the colours and angles and leaves the shadow.
    UserType(dialog, CColorDialog::kShadow, u"0.25");
    UserClick(dialog, CColorDialog::kReset);
    EXPECT_EQ(WEATHERSYSTEM()->m_kFogBaseColor[0], 0.5f);
    EXPECT_EQ(WEATHERSYSTEM()->m_akDiffuseColors[0][0], 0.3337f);
    EXPECT_FLOAT_EQ(LIGHTSYSTEM()->m_fShadowFactor, 0.75f);
}

TEST_F(EnvironmentDialogs, ShadowStrengthIsClampedBothWays)
{
    const HDLG dialog = Open(DialogSystem::kColor);
    const struct
    {
        const char16_t* typed;
        float shadow;
    } cases[] = {{u"0.3", 0.7f}, {u"2", 0.0f}, {u"-1", 1.0f}, {u"abc", 1.0f}};
    for (const auto& c : cases)
    {
        UserType(dialog, CColorDialog::kShadow, c.typed);
        EXPECT_FLOAT_EQ(LIGHTSYSTEM()->m_fShadowFactor, c.shadow) << std::string(c.typed, c.typed + 3);
    }
}

TEST_F(EnvironmentDialogs, ColorFilesExportAndImport)
{
    CExteriorAreaImpl* area = EXTERIORAREA();
    const HDLG dialog = Open(DialogSystem::kColor);
    // A component a little above 1 exports as 255, not as the wrapped 0.
    WEATHERSYSTEM()->m_akAmbientColors[0][0] = 1.004f;
    WEATHERSYSTEM()->m_akAmbientColors[0][1] = 0.0f;
    WEATHERSYSTEM()->m_akAmbientColors[0][2] = 0.0f;
    area->m_kSkyColor = NiColorA(0.0f, 0.0f, 1.0f, 1.0f);
    QueueChooserAnswer(win32::Utf8ToWide(Path("all.xml")));
    UserClick(dialog, CColorDialog::kExport);
    EXPECT_EQ(g_boxes, 0);
    const std::string all = testsupport::ReadFile(Path("all.xml"));
    EXPECT_NE(all.find("16711680"), std::string::npos) << all; // 0x00FF0000 of the ambient min
    for (const char* tag : {"colorskydome", "colorfog", "lightpitch", "lightdirection", "shadowstrength"})
        EXPECT_NE(all.find(tag), std::string::npos) << tag;

    UserClick(dialog, CColorDialog::kLightOnly);
    QueueChooserAnswer(win32::Utf8ToWide(Path("six.xml")));
    UserClick(dialog, CColorDialog::kExport);
    const std::string six = testsupport::ReadFile(Path("six.xml"));
    EXPECT_EQ(six.find("colorskydome"), std::string::npos);
    EXPECT_NE(six.find("colordifmax"), std::string::npos);

    // The six read with the box unchecked: applied, but reported as incomplete.
    UserClick(dialog, CColorDialog::kLightOnly);
    WEATHERSYSTEM()->m_akAmbientColors[0][0] = 0.0f;
    QueueChooserAnswer(win32::Utf8ToWide(Path("six.xml")));
    UserClick(dialog, CColorDialog::kImport);
    EXPECT_EQ(WEATHERSYSTEM()->m_akAmbientColors[0][0], 1.0f);
    EXPECT_EQ(g_boxes, 1);

    testsupport::WriteFile(Path("sky.xml"), "<colorsettings><colorskydome.ul>16711680</colorskydome.ul>"
                                            "<lightpitch.i>30</lightpitch.i></colorsettings>");
    const NiPoint3 before = Rotation();
    QueueChooserAnswer(win32::Utf8ToWide(Path("sky.xml")));
    UserClick(dialog, CColorDialog::kImport);
    EXPECT_EQ(area->m_kSkyColor.r, 1.0f);
    EXPECT_EQ(area->m_kSkyColor.b, 0.0f);
    EXPECT_EQ(area->m_kSkyColor.a, 1.0f);
    EXPECT_EQ(Rotation().y, before.y) << "a pitch without a direction moves nothing";
    EXPECT_EQ(g_boxes, 2);

    for (const char* damaged : {"not xml at all", "<other></other>", "COMP\x01\x02\x03",
                                "<colorsettings><colorfog.s>red</colorfog.s><colorwater.ul>99999999999999</colorwater.ul></colorsettings>"})
    {
        testsupport::WriteFile(Path("bad.xml"), damaged);
        QueueChooserAnswer(win32::Utf8ToWide(Path("bad.xml")));
        UserClick(dialog, CColorDialog::kImport);
    }
    EXPECT_EQ(g_boxes, 6);
    QueueChooserAnswer(u"");
    UserClick(dialog, CColorDialog::kExport);
    EXPECT_EQ(g_boxes, 7) << "a cancelled export is an error";
}

TEST_F(EnvironmentDialogs, FogBarsCrossCheckAndScaleWithTheSkyDome)
{
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    weather->m_fFogStartMin = 100.0f;
    weather->m_fFogStartMax = 200.0f;
    weather->m_fFogEndMin = 1500.0f;
    weather->m_fFogEndMax = 1500.0f;
    NiRefPtr<NiNode> dome = new NiNode;
    NiBoundSphere bound;
    bound.m_fRadius = 800.0f;
    dome->SetWorldBound(bound);
    EXPECT_EQ(CFogDialog::DistanceScale(dome.Get()), 1000.0f);
    EXPECT_EQ(CFogDialog::DistanceScale(nullptr), 0.0f);
    const HDLG dialog = Open(DialogSystem::kFog);
    CFogDialog* fog = CFogDialog::Current();
    ASSERT_TRUE(fog);
    // As the opening reads the weather under a dome of radius 800.
    fog->m_fScale = 1000.0f;
    fog->ReadWeather();
    fog->m_Opening = fog->m_Working;
    EXPECT_EQ(fog->m_Working.endMax, 1000.0f) << "the end max is lowered to the scale";
    EXPECT_EQ(fog->m_Working.endMin, 1500.0f) << "the end min is not";
    EXPECT_TRUE(weather->m_bIntensityHeld);

    UserDrag(dialog, CFogDialog::kEndMin, 250);
    EXPECT_EQ(fog->m_Working.endMin, 500.0f);
    UserDrag(dialog, CFogDialog::kStartMin, 400);
    EXPECT_EQ(fog->m_Working.startMin, 500.0f) << "the start stops at the end";
    UserDrag(dialog, CFogDialog::kEndMax, 50);
    EXPECT_EQ(fog->m_Working.endMax, 100.0f);
    EXPECT_EQ(fog->m_Working.startMax, 100.0f) << "the start max follows the end max down";
    UserType(dialog, 1057, u"800");
    EXPECT_EQ(fog->m_Working.startMin, 800.0f) << "typed, only clamped to the scale";
    UserType(dialog, 1057, u"5000");
    EXPECT_EQ(fog->m_Working.startMin, 1000.0f);

    // Statistics at fog value 0 and 1.
    fog->m_Working = {10.0f, 20.0f, 30.0f, 40.0f, 0.25f, 0.75f, true, 1, 2, 3, 0.0f};
    Advance(30);
    Advance(30);
    EXPECT_EQ(Text(dialog, 1075), "20.00");
    EXPECT_EQ(Text(dialog, 1076), "40.00");
    EXPECT_EQ(Text(dialog, 1077), "0.25");
    fog->m_Working.fogValue = 1.0f;
    Advance(30); // the tick shows the statistics, then applies
    Advance(30);
    EXPECT_EQ(Text(dialog, 1075), "10.00");
    EXPECT_EQ(Text(dialog, 1077), "0.75");
    EXPECT_EQ(weather->m_fFogEndMin, 30.0f);

    UserClick(dialog, 3); // "Restore Defaults"
    EXPECT_EQ(weather->m_fFogEndMin, 1500.0f);
    EXPECT_EQ(weather->m_fFogEndMax, 1000.0f);
    EXPECT_TRUE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kFog));
    // The close box leaves the values applied but gives the weather back to the simulation.
    UserClose(dialog);
    EXPECT_FALSE(weather->m_bIntensityHeld);
    EXPECT_EQ(weather->m_fFogEndMin, 1500.0f);
}

TEST_F(EnvironmentDialogs, FogWithoutASkyDomeHasNoScale)
{
    WEATHERSYSTEM()->m_fFogEndMin = NAN;
    const HDLG dialog = Open(DialogSystem::kFog);
    CFogDialog* fog = CFogDialog::Current();
    EXPECT_EQ(fog->m_fScale, 0.0f);
    EXPECT_EQ(Position(dialog, CFogDialog::kEndMin), 0);
    UserDrag(dialog, CFogDialog::kEndMax, 300);
    EXPECT_EQ(fog->m_Working.endMax, 0.0f);
    UserType(dialog, 1062, u"700");
    EXPECT_EQ(fog->m_Working.endMax, 0.0f);
    UserClick(dialog, IDCANCEL);
    EXPECT_FALSE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kFog));
}

TEST_F(EnvironmentDialogs, PostProcessBarsMapBothWays)
{
    const struct
    {
        int bar;
        float value;
        int position;
    } toPosition[] = {{1020, 20.0f, 2000}, {1316, 0.95f, 749}, {1034, 1500.0f, 75}, {1030, 1000.0f, 125}};
    for (const auto& c : toPosition)
        EXPECT_EQ(CPostProcessDialog::PositionOf(c.bar, c.value), c.position) << c.bar;
    EXPECT_EQ(CPostProcessDialog::ValueOf(1020, 2500), 25.0f);
    EXPECT_FLOAT_EQ(CPostProcessDialog::ValueOf(1316, 750), 0.95f);
    EXPECT_FLOAT_EQ(CPostProcessDialog::ValueOf(1316, 1000), 1.0f);
    EXPECT_EQ(CPostProcessDialog::ValueOf(1034, 75), 1500.0f);

    PostProcessSettings& post = GetPostProcessSettings();
    post = PostProcessSettings();
    const HDLG dialog = Open(DialogSystem::kPostProcess);
    Advance(30);
    EXPECT_EQ(post.m_afGrDecay[0], 0.95f) << "a repaint rounded the decay";
    EXPECT_FALSE(Text(dialog, 1320).empty());
    // The smallest focus distance the bar gives is 20.
    UserDrag(dialog, 1034, 0);
    PeekDialogMessage();
    EXPECT_EQ(post.m_afDofFocusDistance[0], 20.0f);
    // With post-processing off in the options the effect boxes open unchecked.
    EXPECT_EQ(IsDlgButtonChecked(dialog, CPostProcessDialog::kBlooming), BST_UNCHECKED);
    UserClick(dialog, CPostProcessDialog::kBlooming);
    EXPECT_EQ(IsDlgButtonChecked(dialog, CPostProcessDialog::kBlooming), BST_CHECKED);

    UserClick(dialog, CPostProcessDialog::kAutofocus);
    EXPECT_TRUE(post.m_bDofAutoFocus);
    UserClick(dialog, CPostProcessDialog::kStandard); // no data object: the settings stay
    UserClick(dialog, IDCANCEL);
    EXPECT_EQ(post.m_afDofFocusDistance[0], 1500.0f);
    EXPECT_EQ(Position(dialog, 1034), 75);
    EXPECT_TRUE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kPostProcess));
}

TEST_F(EnvironmentDialogs, WaterBarsMapBothWays)
{
    const struct
    {
        int bar;
        float value;
        int position;
    } toPosition[] = {{1272, 64.0f, 80}, {1274, 10000.0f, 100}, {1284, 20.0f, 2000}, {1024, 1.0f, 255}};
    for (const auto& c : toPosition)
        EXPECT_EQ(CWaterDialog::PositionOf(c.bar, c.value), c.position) << c.bar;
    EXPECT_FLOAT_EQ(CWaterDialog::ValueOf(1272, 80), 64.0f);
    EXPECT_FLOAT_EQ(CWaterDialog::ValueOf(1272, 100), 100.0f);
    EXPECT_EQ(CWaterDialog::ValueOf(1274, 8), 64.0f);
    EXPECT_EQ(CWaterDialog::ValueOf(1284, 2000), 10.0f);
}

TEST_F(EnvironmentDialogs, WaterEditsLockAndCancel)
{
    namespace WS = WaterSettings;
    WS::SetActive(WS::kNorm1TexScale, 20.0f);
    WS::SetActive(WS::kWaterHeight, 5.0f);
    GROUNDVIEWER()->m_uEffectFlags = 0;
    const HDLG dialog = Open(DialogSystem::kWater);
    EXPECT_EQ(Position(dialog, 1284), 2000);
    EXPECT_EQ(WS::GetActive(WS::kNorm1TexScale), 20.0f) << "the bar's end is no move";
    UserType(dialog, CWaterDialog::kReflectZero, u"0.3");
    EXPECT_FLOAT_EQ(WS::GetActive(WS::kReflectZero), 0.3f);
    EXPECT_FLOAT_EQ(WS::GetActive(WS::kReflectOne), 0.7f);
    EXPECT_EQ(Text(dialog, CWaterDialog::kReflectOne), "0.70000");
    UserDrag(dialog, 1024, 0);
    PeekDialogMessage();
    EXPECT_EQ(WS::GetActive(WS::kAlpha), 0.0f);
    WS::SetActive(WS::kWaterHeight, 9.0f);
    UserClick(dialog, CWaterDialog::kCaustics);
    EXPECT_EQ(GROUNDVIEWER()->m_uEffectFlags, GroundViewer::kWaterGroundEffect);
    UserClick(dialog, IDCANCEL);
    EXPECT_EQ(WS::GetActive(WS::kWaterHeight), 5.0f);
    EXPECT_EQ(WS::GetActive(WS::kAlpha), WS::GetDefault(WS::kAlpha));
    UserClick(dialog, IDOK);
    // Only the caustics flag is set: the box opens unchecked.
    const HDLG again = Open(DialogSystem::kWater);
    EXPECT_EQ(IsDlgButtonChecked(again, CWaterDialog::kCaustics), BST_UNCHECKED);
}

TEST_F(EnvironmentDialogs, WeatherRangesFollowBarsAndEdits)
{
    const struct
    {
        int position;
        float value;
    } temperatures[] = {{100, 10.0f}, {0, -30.0f}, {200, 50.0f}};
    for (const auto& c : temperatures)
        EXPECT_FLOAT_EQ(CWeatherDialog::ValueOf(WeatherMinTemp, c.position), c.value) << c.position;
    EXPECT_EQ(CWeatherDialog::RainName(3), u"PF_High");
    EXPECT_EQ(CWeatherDialog::RainName(7), u"7");

    CAIWeatherSystemImpl* weather = AIWEATHERSYSTEM();
    weather->m_afValues[WeatherMinTemp] = 12.5f;
    weather->m_iRainFrequency = 3;
    const HDLG dialog = Open(DialogSystem::kWeather);
    Advance(30);
    EXPECT_EQ(Position(dialog, 1183), 106);
    EXPECT_EQ(weather->m_afValues[WeatherMinTemp], 12.5f) << "a repaint gave the bar's step";
    EXPECT_EQ(Text(dialog, CWeatherDialog::kRainName), "PF_High");

    UserType(dialog, 1212, u"75");
    EXPECT_EQ(weather->m_afValues[WeatherMaxTemp], 75.0f);
    EXPECT_EQ(Position(dialog, 1184), 200);
    UserType(dialog, 1211, u"12.5");
    EXPECT_EQ(weather->m_afValues[WeatherMinTemp], 12.5f);
    UserDrag(dialog, 1185, 100);
    PeekDialogMessage();
    EXPECT_FLOAT_EQ(weather->m_afValues[WeatherMinFog], 0.5f);
    UserDrag(dialog, CWeatherDialog::kRain, 0);
    PeekDialogMessage();
    EXPECT_EQ(weather->m_iRainFrequency, 0);
    UserType(dialog, 1217, u"nonsense");
    EXPECT_EQ(weather->m_afValues[WeatherMinWind], 0.0f);

    UserClick(dialog, IDCANCEL); // "Reset"
    EXPECT_EQ(weather->m_afValues[WeatherMaxTemp], CWeatherDialog::Current()->m_afOpening[WeatherMaxTemp]);
    EXPECT_EQ(weather->m_afValues[WeatherMinFog], CWeatherDialog::Current()->m_afOpening[WeatherMinFog]);
    EXPECT_EQ(weather->m_iRainFrequency, 3);
    EXPECT_NE(Text(dialog, 1304).find("Temperature (Cur: "), std::string::npos);
}

// Opening, pumping and closing each value dialog leaves every value it shows as it was.
TEST_F(EnvironmentDialogs, OpeningAndClosingChangesNothing)
{
    namespace WS = WaterSettings;
    for (int32 i = 0; i < WS::kParameterCount; ++i)
        WS::SetActive(i, 0.1234567f * static_cast<float>(i + 3));
    WEATHERSYSTEM()->m_kFogBaseColor[1] = 0.4321f;
    WEATHERSYSTEM()->m_fWeatherIntensity = 0.337f;
    Rotation() = NiPoint3(0.0f, 5.5555f, 0.7777f);
    AIWEATHERSYSTEM()->m_afValues[WeatherMaxWind] = 0.3333f;
    GetPostProcessSettings() = PostProcessSettings();
    auto snapshot = [this] {
        std::string bytes;
        auto add = [&bytes](const void* data, std::size_t size) { bytes.append(static_cast<const char*>(data), size); };
        for (int32 i = 0; i < WS::kParameterCount; ++i)
        {
            const float value = WS::GetActive(i);
            add(&value, sizeof value);
        }
        CWeatherSystemImpl* weather = WEATHERSYSTEM();
        add(weather->m_kFogBaseColor, sizeof weather->m_kFogBaseColor);
        add(weather->m_akAmbientColors, sizeof weather->m_akAmbientColors);
        add(weather->m_akDiffuseColors, sizeof weather->m_akDiffuseColors);
        add(&weather->m_fFogStartMin, sizeof(float) * 1);
        add(&weather->m_fFogEndMax, sizeof(float));
        add(&weather->m_fWeatherIntensity, sizeof(float));
        add(&weather->m_bIntensityHeld, 1);
        add(AIWEATHERSYSTEM()->m_afValues, sizeof AIWEATHERSYSTEM()->m_afValues);
        const PostProcessSettings& post = GetPostProcessSettings();
        add(post.m_afGrDecay, sizeof post.m_afGrDecay);
        add(post.m_afDofFocusArea, sizeof post.m_afDofFocusArea);
        add(&Rotation(), sizeof(NiPoint3));
        add(&LIGHTSYSTEM()->m_fShadowFactor, sizeof(float));
        return bytes;
    };
    const std::string before = snapshot();
    for (int32 index : {DialogSystem::kColor, DialogSystem::kFog, DialogSystem::kPostProcess, DialogSystem::kWater,
                        DialogSystem::kWeather})
    {
        ASSERT_NE(Open(index), 0u) << index;
        Advance(30);
        Advance(30);
        DIALOGSYSTEM()->ToggleDialog(index);
        EXPECT_EQ(snapshot(), before) << "dialog " << index;
    }
}
} // namespace

namespace
{
// The object set editor's light sets go below the program's level folder's "lightsets" and
// come back through the light settings' own writer and reader.
TEST_F(EnvironmentDialogs, ALightSetSavedFromTheSetEditorLoadsBack)
{
    const WString application = GetApplicationPath();
    const std::string program = win32::ToFileSystemPath(std::u16string(application.begin(), application.end()));
    const std::filesystem::path before = std::filesystem::current_path();
    // The light settings write relative to the working folder, the program's folder.
    std::filesystem::current_path(program);
    const std::filesystem::path folder = std::filesystem::path(program) / "levels/lightsets/roundtrip";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "dusk.lht").string();
    const std::u16string chosen = win32::FromFileSystemPath(file);

    Rotation() = NiPoint3(0.0f, 5.3f, 1.25f);
    const HDLG editor = Open(16);
    ASSERT_NE(editor, 0u);
    QueueChooserAnswer(chosen);
    UserClick(editor, CObjectSetEditorDialog::kSaveLight);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(GetDlgItemText(editor, CObjectSetEditorDialog::kLightName), u"dusk");

    Rotation() = NiPoint3(0.0f, 1.0f, 0.5f);
    QueueChooserAnswer(chosen);
    UserClick(editor, CObjectSetEditorDialog::kLoadLight);
    EXPECT_FLOAT_EQ(Rotation().z, 1.25f);

    // A file chosen outside the light sets loads nothing.
    const std::string outside = Path("dusk.lht");
    std::filesystem::copy_file(file, outside);
    Rotation() = NiPoint3(0.0f, 1.0f, 0.5f);
    QueueChooserAnswer(std::u16string(outside.begin(), outside.end()));
    UserClick(editor, CObjectSetEditorDialog::kLoadLight);
    EXPECT_FLOAT_EQ(Rotation().z, 0.5f);

    std::filesystem::remove_all(folder);
    std::filesystem::current_path(before);
}
} // namespace
