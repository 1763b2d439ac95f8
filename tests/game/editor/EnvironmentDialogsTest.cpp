// The colour, fog, post-process, water and weather dialogs on the live systems they edit,
// driven through the headless dialog layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/graphics/GraphicSettings.h"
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
// One "key = type" line for each key that the two data files below use. SetUp writes it as
// datatypes.ini, so a key added to kPostProcessData or to master.ini needs its type here too.
constexpr const char* kTypes = "light = bool\ntranslation = vec3float\nrotation = vec3float\n"
                               "ambient = color3\ndiffuse = color3\nspecular = color3\n"
                               "defaultpitch = float\ndefaultdirection = float\n"
                               "contrast = float\nbrightness = float\nluminance = float\nthreshold = float\n"
                               "coloroffset = float\ndof_focusdistance = float\ndof_focusarea = float\n"
                               "dof_nearfade = float\ndof_farfade = float\ndof_maxblur = float\n"
                               "dof_doubleblur = bool\ndof_autofocus = bool\ngr_density = float\n"
                               "gr_weight = float\ngr_decay = float\ngr_exposure = float\n";
// Standard post-process values unlike the settings' own start.
constexpr const char* kPostProcessData = "contrast = 2.5\nbrightness = 0.38\nluminance = 11.41\nthreshold = 0.3\n"
                                         "coloroffset = 0.41\ndof_focusdistance = 3000\ndof_focusarea = 1000\n"
                                         "dof_nearfade = 1000\ndof_farfade = 2000\ndof_maxblur = 1\n"
                                         "dof_doubleblur = 0\ndof_autofocus = 1\ngr_density = 0.95\n"
                                         "gr_weight = 0.85\ngr_decay = 0.95\ngr_exposure = 0.05\n";

// Message boxes raised since SetUp. The tests compare running totals, so a step that raises a box
// shifts the expected number of each later check in the same test.
int g_boxes = 0;
// The typed values under the root of a colour-settings file.
int TagCount(const std::string& xml)
{
    // Counts closing tags and takes one off for the root: "<a><b>1</b><c>2</c></a>" has three
    // closings and gives 2. A self-closed element is not counted, and a text without closings
    // gives -1.
    int closings = 0;
    for (std::size_t at = xml.find("</"); at != std::string::npos; at = xml.find("</", at + 2))
        ++closings;
    return closings - 1;
}
// Stands in for the real message box: it ignores the text and the style, counts the call and
// answers OK at once, so that an error path runs on without a user.
int CountBox(std::u16string_view, std::u16string_view, std::uint32_t)
{
    ++g_boxes;
    return win32::IDOK;
}

// Each test gets its own data tree, a master light read from it, water at its defaults and an
// empty dialog layer under a fake clock. The dialogs work on systems shared by the whole process,
// so whatever a test needs beyond that it sets itself before it opens a dialog.
class EnvironmentDialogs : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The three files have to be on disk before StartData, and the light system is initialised
        // after it, because the master light comes from this data.
        WriteData("datatypes.ini", kTypes);
        WriteData("postprocess.ini", kPostProcessData);
        WriteData("light/master.ini", "light = true\nrotation = 0,0,0\nambient = 0.2,0.2,0.3\ndiffuse = 0.9,0.8,0.7\n");
        StartData();
        LIGHTSYSTEM()->Initialize();
        m_light = LIGHTSYSTEM()->GetMasterLightObject();
        // A failure here also keeps the test body from running, which matters because Rotation()
        // dereferences the light without a check.
        ASSERT_TRUE(m_light);
        // First the defaults themselves, then the active values from them. WaterEditsLockAndCancel
        // relies on this when it expects a cancelled alpha to equal the default.
        WaterSettings::ResetDefaults();
        WaterSettings::ApplyDefaults();
        ResetLayer();
        // With the fake clock, time passes for the dialogs only through Advance, so timer ticks
        // come at fixed points of a test.
        UseFakeClock(true);
        DIALOGSYSTEM()->InitCommonControls();
        win32::SetMessageBoxHandler(&CountBox);
        g_boxes = 0;
    }
    void TearDown() override
    {
        // The dialogs go first, while the layer and the systems they edit still exist. Each slot
        // is closed, so a test may end with its dialogs open, as several here do.
        for (int32 index = 0; index < DialogSystem::kDialogCount; ++index)
            DIALOGSYSTEM()->CloseDialog(index);
        ResetLayer();
        win32::SetMessageBoxHandler(nullptr);
        // Not every test brings the exterior area into being, so it is destroyed only where there
        // is one.
        if (CExteriorAreaImpl::Exists())
            EXTERIORAREA()->Destroy();
        LIGHTSYSTEM()->Clear();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }
    // Opens the dialog of a slot and returns its window, or 0 if the slot stays empty. It toggles,
    // so the dialog must be closed beforehand: a call for an open one would close it.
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
        // Narrows each UTF-16 unit to a char, which keeps ASCII only. That is enough for the
        // numbers and English labels compared here.
        const std::u16string text = GetDlgItemText(dialog, id);
        return std::string(text.begin(), text.end());
    }
    // A reference into the light's own variable, so tests both read and set the live angles
    // through it. In radians, y is the pitch and z the direction.
    NiPoint3& Rotation() { return m_light->GetVariable<NiPoint3>(ROTATION); }
    std::string Path(const char* name) const { return m_folder + "/" + name; }
    GameObjectPtr m_light;
};

TEST(ColorScalings, BytesAnglesAndPositionsRoundTrip)
{
    // The scale is 255 with the fraction cut off: 0.5 gives 127.5 and so position 127.
    EXPECT_EQ(ColorComponentToPosition(1.0f), 255);
    EXPECT_EQ(ColorComponentToPosition(0.5f), 127);
    EXPECT_EQ(PositionToColorComponent(255), 1.0f);
    // All 256 positions must survive the way to a float and back. If one came back a step lower, a
    // bar would creep down each time its own value was read and written again.
    for (int p = 0; p < 256; ++p)
        ASSERT_EQ(ColorComponentToPosition(PositionToColorComponent(p)), p) << p;
    EXPECT_EQ(ColorComponentToPosition(NAN), 0);

    // Pitch is stored as the angle that completes the circle: 45 degrees become 360 - 45 = 315
    // degrees, about 5.498 radians. Direction is converted as it is, 90 degrees to half of pi.
    const float pitch = LightPitchToRotation(45);
    const float direction = LightDirectionToRotation(90);
    EXPECT_NEAR(pitch, 315.0f * 3.14159265f / 180.0f, 1e-5f);
    EXPECT_NEAR(direction, 3.14159265f / 2.0f, 1e-6f);
    const LightAngles back = RotationToLightAngles(pitch, direction);
    EXPECT_EQ(back.pitch, 45);
    EXPECT_EQ(back.direction, 90);
    // A negative direction is brought into the full circle: -90 degrees reads as 270.
    EXPECT_EQ(RotationToLightAngles(pitch, -3.14159265f / 2.0f).direction, 270);
    // A damaged pitch saturates instead of overflowing.
    EXPECT_EQ(RotationToLightAngles(NAN, 0.0f).pitch, std::numeric_limits<int32>::max());
}

TEST_F(EnvironmentDialogs, ColorOpeningTouchesNothingAndTheFirstMoveWritesTheTarget)
{
    // 0.3337 * 255 is 85.09, so the bar stands at 85, and 85 / 255 would write back 0.3333. The
    // exact comparisons after the opening therefore catch any write that comes from the bar and
    // not from the user. The angles and the shadow factor are chosen to the same end.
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
    // The light's angles pass through whole degrees. 1.234 radians is about 70.7 degrees, so the
    // stored direction does change slightly; the expected value takes the same two conversions and
    // does not depend on how they round.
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

TEST_F(EnvironmentDialogs, ColorMoveTakesTheOtherBarsWhereTheDialogPutThem)
{
    // Three different components, none equal to another, so that a bar written to the wrong
    // channel shows. 0.2, for instance, lies at position 51.
    const float fog[3] = {0.2f, 0.4f, 0.6f};
    for (int c = 0; c < 3; ++c)
        WEATHERSYSTEM()->m_kFogBaseColor[c] = fog[c];
    const HDLG dialog = Open(DialogSystem::kColor);
    ASSERT_NE(dialog, 0u);
    // The text as the dialog first shows it; it is the yardstick for the emptied edit at the end
    // of the test.
    const std::string shadow = Text(dialog, CColorDialog::kShadow);

    // "Fog" puts the fog's colour on the bars; green moves before their repaints arrive, and
    // red and blue are written as the dialog put them, not as the diffuse colour left them.
    UserClick(dialog, 1054);
    UserDrag(dialog, CColorDialog::kGreen, 200);
    PeekDialogMessage();
    // Red and blue come from their bars and not from the old floats, so the expected values go
    // through a position and back. Green is simply where the user dragged it.
    EXPECT_EQ(WEATHERSYSTEM()->m_kFogBaseColor[0], PositionToColorComponent(ColorComponentToPosition(fog[0])));
    EXPECT_EQ(WEATHERSYSTEM()->m_kFogBaseColor[1], PositionToColorComponent(200));
    EXPECT_EQ(WEATHERSYSTEM()->m_kFogBaseColor[2], PositionToColorComponent(ColorComponentToPosition(fog[2])));
    EXPECT_EQ(Text(dialog, 1007), std::to_string(ColorComponentToPosition(fog[0])));
    EXPECT_EQ(Text(dialog, 1008), "200");

    // An emptied shadow edit shows the shadow again at the next move.
    UserType(dialog, CColorDialog::kShadow, u"");
    UserDrag(dialog, CColorDialog::kRed, 10);
    PeekDialogMessage();
    EXPECT_EQ(Text(dialog, CColorDialog::kShadow), shadow);
    EXPECT_EQ(Text(dialog, 1007), "10");
}

TEST_F(EnvironmentDialogs, ShadowStrengthIsClampedBothWays)
{
    const HDLG dialog = Open(DialogSystem::kColor);
    // The strength is clamped to 0..1 and stored as 1 - strength. 0.3 gives 0.7; 2 is cut to 1 and
    // gives 0; -1 is raised to 0 and gives 1; text that is no number counts as 0 and also gives 1.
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
    // Pure blue is 255 as a number, so the 16711680 searched for below cannot come from the sky.
    // Pure blue also differs in two channels from the red that sky.xml brings in later.
    area->m_kSkyColor = NiColorA(0.0f, 0.0f, 1.0f, 1.0f);
    // The answer is queued before the click, because the file chooser is asked for while the click
    // is being handled.
    QueueChooserAnswer(win32::Utf8ToWide(Path("all.xml")));
    UserClick(dialog, CColorDialog::kExport);
    EXPECT_EQ(g_boxes, 0);
    const std::string all = testsupport::ReadFile(Path("all.xml"));
    EXPECT_NE(all.find("16711680"), std::string::npos) << all; // 0x00FF0000 of the ambient min
    for (const char* tag : {"colorskydome", "colorfog", "lightpitch", "lightdirection", "shadowstrength"})
        EXPECT_NE(all.find(tag), std::string::npos) << tag;
    // The full set has 15 values, while "light only" leaves six. A value added to the export
    // changes these counts and the tags checked around them.
    EXPECT_EQ(TagCount(all), 15) << all;

    UserClick(dialog, CColorDialog::kLightOnly);
    QueueChooserAnswer(win32::Utf8ToWide(Path("six.xml")));
    UserClick(dialog, CColorDialog::kExport);
    const std::string six = testsupport::ReadFile(Path("six.xml"));
    EXPECT_EQ(six.find("colorskydome"), std::string::npos);
    EXPECT_EQ(TagCount(six), 6) << six;
    EXPECT_NE(six.find("colordifmax"), std::string::npos);

    // The six read with the box unchecked: applied, but reported as incomplete.
    UserClick(dialog, CColorDialog::kLightOnly);
    // Cleared first, so that the 1.0 below can only come from the file. The original 1.004 does
    // not return, since the export had already cut it to 255.
    WEATHERSYSTEM()->m_akAmbientColors[0][0] = 0.0f;
    QueueChooserAnswer(win32::Utf8ToWide(Path("six.xml")));
    UserClick(dialog, CColorDialog::kImport);
    EXPECT_EQ(WEATHERSYSTEM()->m_akAmbientColors[0][0], 1.0f);
    EXPECT_EQ(g_boxes, 1);

    // Only two of the values are present. The colour is applied with red at 1 and an alpha of 1,
    // the lone pitch is dropped, and the incomplete set raises the second box.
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

    // Text that is no XML, a foreign root, raw bytes, and a right root whose values have the wrong
    // type or exceed 32 bits. Each import must raise exactly one box, which takes the total from 2
    // to 6.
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
    // The end max of 1500 lies above the scale of 1000 used below and the start values lie under
    // it, so the reading has something to lower and something to keep.
    weather->m_fFogStartMin = 100.0f;
    weather->m_fFogStartMax = 200.0f;
    weather->m_fFogEndMin = 1500.0f;
    weather->m_fFogEndMax = 1500.0f;
    NiRefPtr<NiNode> dome = new NiNode;
    NiBoundSphere bound;
    bound.m_fRadius = 800.0f;
    dome->SetWorldBound(bound);
    // A dome of radius 800 gives a scale of 1000, the greatest distance the bars and edits reach.
    // Without a dome the scale is 0, a case that has its own test below.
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

    // At a scale of 1000 position 250 stands for 500 and position 50 for 100. The start min is
    // dragged to 400, which would be 800, but it stops at the end min of 500. Dragging an end
    // works the other way round: the end max falls to 100 and pulls the start max of 200 down with
    // it.
    UserDrag(dialog, CFogDialog::kEndMin, 250);
    EXPECT_EQ(fog->m_Working.endMin, 500.0f);
    UserDrag(dialog, CFogDialog::kStartMin, 400);
    EXPECT_EQ(fog->m_Working.startMin, 500.0f) << "the start stops at the end";
    UserDrag(dialog, CFogDialog::kEndMax, 50);
    EXPECT_EQ(fog->m_Working.endMax, 100.0f);
    EXPECT_EQ(fog->m_Working.startMax, 100.0f) << "the start max follows the end max down";
    // An edit does not check against its partner as the bar does: 800 is kept although the end min
    // is 500. Only the scale limits it, so 5000 becomes 1000.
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

    // The end max returns to 1000 and not to the weather's first 1500, since the opening state was
    // taken after the value had been lowered to the scale.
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
    // A damaged distance and a scale of 0 meet here: the position must still come out as 0. With
    // the scale at 0 the allowed range is empty but for 0, so both the drag to 300 and the typed
    // 700 end there.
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
    // The first three bars are read back below. 1316 is no exact inverse: 0.95 goes to 749, while
    // 750 gives 0.95. A value written back from its bar would thus drift, and for that reason the
    // dialog may write only on a real move.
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
    // The settings are shared by the process, so they are put back to the struct's own start
    // before the dialog reads them. The numbers expected after "Cancel", 1.47 and 1500, are that
    // start.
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
    // The feature bits are kept to compare after the click: the checked box must not reach the
    // graphics settings.
    const uint32 options = GetGraphicSettings().m_uEnabledFeatures;
    UserClick(dialog, CPostProcessDialog::kBlooming);
    EXPECT_EQ(IsDlgButtonChecked(dialog, CPostProcessDialog::kBlooming), BST_CHECKED);
    EXPECT_EQ(GetGraphicSettings().m_uEnabledFeatures, options) << "a box is all a switch changes";

    // "Load standard values" takes the data's sets; "Cancel" brings back the numbers of the
    // opening in all three sets and keeps the standard autofocus and double blurring.
    ASSERT_FALSE(post.m_bDofAutoFocus);
    ASSERT_TRUE(post.m_abDofDoubleBlur[0]);
    UserClick(dialog, CPostProcessDialog::kStandard);
    for (int32 set = 0; set < PostProcessSettings::kLevels; ++set)
        EXPECT_EQ(post.m_afContrast[set], 2.5f) << set;
    EXPECT_EQ(Position(dialog, 1021), 250);
    EXPECT_EQ(IsDlgButtonChecked(dialog, CPostProcessDialog::kAutofocus), BST_CHECKED);
    // "Cancel" does not close this dialog. It restores the values and moves the bars, so 1034
    // stands at 75 again for a distance of 1500.
    UserClick(dialog, IDCANCEL);
    for (int32 set = 0; set < PostProcessSettings::kLevels; ++set)
    {
        EXPECT_EQ(post.m_afContrast[set], 1.47f) << set;
        EXPECT_EQ(post.m_afDofFocusDistance[set], 1500.0f) << set;
    }
    EXPECT_EQ(Position(dialog, 1034), 75);
    EXPECT_TRUE(post.m_bDofAutoFocus);
    EXPECT_FALSE(post.m_abDofDoubleBlur[0]);
    EXPECT_TRUE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kPostProcess));
}

TEST_F(EnvironmentDialogs, WaterBarsMapBothWays)
{
    // The numbers of the first two bars fit squared scales: 80 * 80 / 100 is 64 for 1272, and 8 *
    // 8 is 64 for 1274. Bar 1284 ends at 2000, which stands for 10, so a value of 20 is shown at
    // that end and cannot be read back from it.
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
    // 20 is twice what the bar's end stands for. If the opening wrote the bar back, the scale
    // would drop to 10.
    WS::SetActive(WS::kNorm1TexScale, 20.0f);
    WS::SetActive(WS::kWaterHeight, 5.0f);
    // Cleared so that the click on the caustics box must leave exactly its own flag.
    GROUNDVIEWER()->m_uEffectFlags = 0;
    const HDLG dialog = Open(DialogSystem::kWater);
    EXPECT_EQ(Position(dialog, 1284), 2000);
    EXPECT_EQ(WS::GetActive(WS::kNorm1TexScale), 20.0f) << "the bar's end is no move";
    // The two reflection values are locked to a sum of 1: typing 0.3 for one sets the other to 0.7
    // and rewrites its edit with five decimals.
    UserType(dialog, CWaterDialog::kReflectZero, u"0.3");
    EXPECT_FLOAT_EQ(WS::GetActive(WS::kReflectZero), 0.3f);
    EXPECT_FLOAT_EQ(WS::GetActive(WS::kReflectOne), 0.7f);
    EXPECT_EQ(Text(dialog, CWaterDialog::kReflectOne), "0.70000");
    UserDrag(dialog, 1024, 0);
    PeekDialogMessage();
    EXPECT_EQ(WS::GetActive(WS::kAlpha), 0.0f);
    // Changed behind the dialog's back while it is open. "Cancel" still brings back the 5 read at
    // the opening, so it restores what it saved and not only what the dialog itself edited.
    WS::SetActive(WS::kWaterHeight, 9.0f);
    UserClick(dialog, CWaterDialog::kCaustics);
    EXPECT_EQ(GROUNDVIEWER()->m_uEffectFlags, GroundViewer::kWaterGroundEffect);
    UserClick(dialog, IDCANCEL);
    EXPECT_EQ(WS::GetActive(WS::kWaterHeight), 5.0f);
    EXPECT_EQ(WS::GetActive(WS::kAlpha), WS::GetDefault(WS::kAlpha));
    // This click has to close the dialog, as Open below toggles and would otherwise shut it.
    UserClick(dialog, IDOK);
    // Only the caustics flag is set: the box opens unchecked.
    const HDLG again = Open(DialogSystem::kWater);
    EXPECT_EQ(IsDlgButtonChecked(again, CWaterDialog::kCaustics), BST_UNCHECKED);
}

TEST_F(EnvironmentDialogs, WeatherRangesFollowBarsAndEdits)
{
    // 200 steps cover -30 to 50 degrees, 0.4 degrees each: position 100 is -30 + 100 * 0.4 = 10.
    const struct
    {
        int position;
        float value;
    } temperatures[] = {{100, 10.0f}, {0, -30.0f}, {200, 50.0f}};
    for (const auto& c : temperatures)
        EXPECT_FLOAT_EQ(CWeatherDialog::ValueOf(WeatherMinTemp, c.position), c.value) << c.position;
    EXPECT_EQ(CWeatherDialog::RainName(3), u"PF_High");
    // A frequency without a name is shown as its number.
    EXPECT_EQ(CWeatherDialog::RainName(7), u"7");

    CAIWeatherSystemImpl* weather = AIWEATHERSYSTEM();
    // (12.5 + 30) / 0.4 is 106.25, so the bar stands at 106, which would give 12.4. The exact
    // check after the opening shows that the bar did not write.
    weather->m_afValues[WeatherMinTemp] = 12.5f;
    weather->m_iRainFrequency = 3;
    float opening[WeatherValueCount];
    std::copy(std::begin(weather->m_afValues), std::end(weather->m_afValues), opening);
    const HDLG dialog = Open(DialogSystem::kWeather);
    Advance(30);
    EXPECT_EQ(Position(dialog, 1183), 106);
    EXPECT_EQ(weather->m_afValues[WeatherMinTemp], 12.5f) << "a repaint gave the bar's step";
    EXPECT_EQ(Text(dialog, CWeatherDialog::kRainName), "PF_High");

    // An edit may go beyond its bar: 75 is kept as the value although the bar ends at 50 degrees
    // and stays at position 200.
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
    // Text that is no number is taken as 0 and does not leave the old value in place.
    UserType(dialog, 1217, u"nonsense");
    EXPECT_EQ(weather->m_afValues[WeatherMinWind], 0.0f);

    UserClick(dialog, IDCANCEL); // "Reset"
    // The copy made before the opening is the yardstick, and the comparison is exact: the reset
    // must return the saved floats, not values read from bars or edits.
    for (int32 value = 0; value < WeatherValueCount; ++value)
        EXPECT_EQ(weather->m_afValues[value], opening[value]) << value;
    EXPECT_EQ(weather->m_iRainFrequency, 3);
    EXPECT_NE(Text(dialog, 1304).find("Temperature (Cur: "), std::string::npos);
}

// Every value the five value dialogs show or keep, by name, as bits (so that NaN compares too).
using NamedValues = std::vector<std::pair<std::string, uint32>>;
// Gives each float an entry such as "fog ranges[2]" with its bit pattern. Comparing bits lets a
// NaN equal itself and tells 0 from -0, which a float comparison would not.
void AddValues(NamedValues& out, const std::string& name, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        out.emplace_back(name + "[" + std::to_string(i) + "]", std::bit_cast<uint32>(values[i]));
}
void AddFlag(NamedValues& out, const std::string& name, bool flag)
{
    out.emplace_back(name, flag ? 1u : 0u);
}
// Takes a snapshot in a fixed order and of a fixed length, so two snapshots can be compared entry
// by entry. The rotation is handed in because the light belongs to the fixture. A value that a
// dialog newly edits should be added here, or the test below will not notice it changing.
NamedValues DialogOwnedValues(const NiPoint3& rotation)
{
    namespace WS = WaterSettings;
    NamedValues out;
    for (int32 i = 0; i < WS::kParameterCount; ++i)
    {
        const float value = WS::GetActive(i);
        AddValues(out, "water parameter " + std::to_string(i), &value, 1);
    }
    for (int32 layer = 0; layer < 2; ++layer)
    {
        const float motion[2] = {WS::ActiveMotion(layer).x, WS::ActiveMotion(layer).y};
        AddValues(out, "water motion " + std::to_string(layer), motion, 2);
    }
    AddValues(out, "water colour", &WS::ActiveColor().r, 4);
    const CWeatherSystemImpl* weather = WEATHERSYSTEM();
    const float fog[] = {weather->m_fFogStartMin, weather->m_fFogStartMax, weather->m_fFogEndMin,
                         weather->m_fFogEndMax,   weather->m_fFogDensityMin, weather->m_fFogDensityMax};
    AddValues(out, "fog ranges", fog, 6);
    AddValues(out, "fog colour", weather->m_kFogBaseColor, 3);
    AddValues(out, "weather intensity", &weather->m_fWeatherIntensity, 1);
    AddFlag(out, "linear fog", weather->m_bFogMode);
    // Part of the snapshot because the fog dialog holds the intensity while it is open; closing
    // must release it again.
    AddFlag(out, "intensity held", weather->m_bIntensityHeld);
    AddValues(out, "ambient colours", &weather->m_akAmbientColors[0][0], 9);
    AddValues(out, "diffuse colours", &weather->m_akDiffuseColors[0][0], 9);
    const CExteriorAreaImpl* area = EXTERIORAREA();
    AddValues(out, "sky dome colour", &area->m_kSkyColor.r, 4);
    AddValues(out, "horizon colour", &area->m_kHorizonColor.r, 4);
    AddValues(out, "zenith colour", &area->m_kZenithColor.r, 4);
    AddValues(out, "water ground colour", &GROUNDVIEWER()->m_kWaterGroundColor.r, 4);
    out.emplace_back("ground effects", GROUNDVIEWER()->m_uEffectFlags);
    const CAIWeatherSystemImpl* ai = AIWEATHERSYSTEM();
    AddValues(out, "weather ranges", ai->m_afValues, WeatherValueCount);
    out.emplace_back("rain frequency", static_cast<uint32>(ai->m_iRainFrequency));
    const PostProcessSettings& post = GetPostProcessSettings();
    // Each entry points to the first of the kLevels sets of one setting, and the loop below adds
    // all of them, so a change to a set that is not on show is found too.
    const struct
    {
        const char* name;
        const float* sets;
    } posts[] = {{"contrast", post.m_afContrast},
                 {"brightness", post.m_afBrightness},
                 {"luminance", post.m_afLuminance},
                 {"threshold", post.m_afThreshold},
                 {"colour offset", post.m_afColorOffset},
                 {"focus distance", post.m_afDofFocusDistance},
                 {"focus area", post.m_afDofFocusArea},
                 {"near fade", post.m_afDofNearFade},
                 {"far fade", post.m_afDofFarFade},
                 {"max blur", post.m_afDofMaxBlur},
                 {"god-ray density", post.m_afGrDensity},
                 {"god-ray weight", post.m_afGrWeight},
                 {"god-ray decay", post.m_afGrDecay},
                 {"god-ray exposure", post.m_afGrExposure}};
    for (const auto& values : posts)
        AddValues(out, values.name, values.sets, PostProcessSettings::kLevels);
    for (int32 set = 0; set < PostProcessSettings::kLevels; ++set)
        AddFlag(out, "double blur " + std::to_string(set), post.m_abDofDoubleBlur[set]);
    AddFlag(out, "autofocus", post.m_bDofAutoFocus);
    out.emplace_back("graphics options", GetGraphicSettings().m_uEnabledFeatures);
    AddValues(out, "master light rotation", &rotation.x, 3);
    AddValues(out, "shadow", &LIGHTSYSTEM()->m_fShadowFactor, 1);
    return out;
}

// Opening, pumping and closing each value dialog leaves every value it shows as it was, though
// each lies between two steps of its bar or its edit's decimals.
TEST_F(EnvironmentDialogs, OpeningAndClosingChangesNothing)
{
    namespace WS = WaterSettings;
    // A different value for each parameter, 0.3703701 for the first and 0.1234567 more for each
    // further one, so values that were swapped would also be noticed.
    for (int32 i = 0; i < WS::kParameterCount; ++i)
        WS::SetActive(i, 0.1234567f * static_cast<float>(i + 3));
    WS::ActiveMotion(0) = {0.0123456f, -0.0234567f};
    WS::ActiveMotion(1) = {0.0345678f, 0.0456789f};
    CWeatherSystemImpl* weather = WEATHERSYSTEM();
    weather->SetFogRanges(2000.123f, 6000.456f, 6000.789f, 9000.321f, 0.12345f, 0.67891f);
    weather->m_kFogBaseColor[1] = 0.4321f;
    weather->m_fWeatherIntensity = 0.337f;
    weather->m_akAmbientColors[1][2] = 0.3337f;
    weather->m_akDiffuseColors[0][0] = 0.6661f;
    EXTERIORAREA()->SetSkyColors(NiColorA(0.1111f, 0.2222f, 0.3333f, 1.0f), NiColorA(0.4444f, 0.5555f, 0.6666f, 1.0f),
                                 NiColorA(0.7777f, 0.8888f, 0.9999f, 1.0f));
    GROUNDVIEWER()->m_kWaterGroundColor = NiColorA(0.0123f, 0.4567f, 0.7891f, 1.0f);
    Rotation() = NiPoint3(0.0f, 5.5555f, 0.7777f);
    LIGHTSYSTEM()->m_fShadowFactor = 0.123456789f;
    CAIWeatherSystemImpl* ai = AIWEATHERSYSTEM();
    const float ranges[WeatherValueCount] = {0.3333f, 33.3f, 0.7777f, 0.6666f, 0.1111f, 12.5f, 0.2222f, 0.4444f};
    ai->SetRanges(ranges);
    GetPostProcessSettings() = PostProcessSettings();
    GetPostProcessSettings().m_afLuminance[0] = 11.41f;
    // Bar 1034 moves in steps of 20, so 1502 lies between 1500 and 1520 and would be lost if it
    // were read from the bar.
    GetPostProcessSettings().m_afDofFocusDistance[0] = 1502.0f;
    // Taken once, after all values are set and before the first dialog opens. Each dialog is
    // compared with this same state, so a change made by one is reported again for those that
    // follow.
    const NamedValues before = DialogOwnedValues(Rotation());
    for (int32 index : {DialogSystem::kColor, DialogSystem::kFog, DialogSystem::kPostProcess, DialogSystem::kWater,
                        DialogSystem::kWeather})
    {
        ASSERT_NE(Open(index), 0u) << index;
        Advance(30);
        Advance(30);
        DIALOGSYSTEM()->ToggleDialog(index);
        const NamedValues after = DialogOwnedValues(Rotation());
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i].second, before[i].second) << "dialog " << index << " changed " << before[i].first;
    }
}

// Damaged values read at opening stand at a bar's ends and show in the edits; garbage typed into
// an edit is 0.
TEST_F(EnvironmentDialogs, DamagedValuesAndGarbageLeaveTheDialogsWorking)
{
    namespace WS = WaterSettings;
    // Spread by index over the parameters, so neighbouring bars and edits meet different kinds of
    // damage.
    const float damaged[] = {NAN, INFINITY, -INFINITY};
    for (int32 i = 0; i < WS::kParameterCount; ++i)
        WS::SetActive(i, damaged[i % 3]);
    WS::ActiveMotion(0) = {NAN, INFINITY};
    WEATHERSYSTEM()->SetFogRanges(NAN, INFINITY, -INFINITY, NAN, INFINITY, NAN);
    WEATHERSYSTEM()->m_fWeatherIntensity = NAN;
    WEATHERSYSTEM()->m_kFogBaseColor[0] = INFINITY;
    float ranges[WeatherValueCount];
    for (int32 i = 0; i < WeatherValueCount; ++i)
        ranges[i] = damaged[i % 3];
    AIWEATHERSYSTEM()->SetRanges(ranges);
    GetPostProcessSettings() = PostProcessSettings();
    GetPostProcessSettings().m_afLuminance[0] = NAN;
    GetPostProcessSettings().m_afGrDecay[0] = INFINITY;
    LIGHTSYSTEM()->m_fShadowFactor = NAN;
    Rotation() = NiPoint3(0.0f, NAN, INFINITY);

    // The bars and edits to try in each dialog. Control numbers are only unique within a dialog:
    // 1183 is a bar in two of them, and 1211 an edit in the water and the weather dialog.
    const struct
    {
        int32 dialog;
        std::vector<int> bars;
        std::vector<int> edits;
    } dialogs[] = {
        {DialogSystem::kColor, {1004, 1005, 1006, 1183, 1184}, {CColorDialog::kShadow}},
        {DialogSystem::kFog, {1069, 1055, 1056, 1059, 1060, 1063, 1064, 1067}, {1057, 1058, 1061, 1062, 1065, 1066, 1068}},
        {DialogSystem::kPostProcess, {1020, 1316, 1034}, {}},
        {DialogSystem::kWater, {1022, 1024, 1272, 1274, 1284, 1298}, {1211, 1212, 1213, 1214, 1268, 1269}},
        {DialogSystem::kWeather, {1183, 1184, 1185, 1190}, {1211, 1212, 1213, 1214, 1215, 1216, 1217, 1218}},
    };
    for (const auto& d : dialogs)
    {
        const HDLG dialog = Open(d.dialog);
        ASSERT_NE(dialog, 0u) << d.dialog;
        Advance(30);
        for (int bar : d.bars)
        {
            // No exact position is asked for, only one inside the bar's own range, which holds for
            // all three kinds of damage.
            const int position = Position(dialog, bar);
            EXPECT_GE(position, static_cast<int>(SendDlgItemMessage(dialog, bar, TBM_GETRANGEMIN, 0, 0))) << bar;
            EXPECT_LE(position, static_cast<int>(SendDlgItemMessage(dialog, bar, TBM_GETRANGEMAX, 0, 0))) << bar;
        }
        for (int edit : d.edits)
        {
            // The shadow edit of the colour dialog is left out of this check; for the other edits
            // even a damaged value must show some text.
            if (d.dialog != DialogSystem::kColor)
            {
                EXPECT_FALSE(Text(dialog, edit).empty()) << d.dialog << " " << edit;
            }
            UserType(dialog, edit, u"garbage");
            Advance(30);
        }
        // Closes the dialog before the next one opens. The typed zeros stay in the systems, where
        // the checks after the loop look for them.
        DIALOGSYSTEM()->ToggleDialog(d.dialog);
    }
    EXPECT_EQ(LIGHTSYSTEM()->m_fShadowFactor, 1.0f) << "a strength of 0";
    const CWeatherSystemImpl* weather = WEATHERSYSTEM();
    // These seven values belong to the seven fog edits, each of which received "garbage", so not
    // one NaN or infinity may be left.
    for (float value : {weather->m_fFogStartMin, weather->m_fFogStartMax, weather->m_fFogEndMin, weather->m_fFogEndMax,
                        weather->m_fFogDensityMin, weather->m_fFogDensityMax, weather->m_fWeatherIntensity})
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(WS::ActiveMotion(0).x, 0.0f);
    EXPECT_EQ(WS::ActiveMotion(1).y, 0.0f);
    EXPECT_EQ(WS::GetActive(WS::kReflectZero), 0.0f);
    for (float value : AIWEATHERSYSTEM()->m_afValues)
        EXPECT_EQ(value, 0.0f);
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
    // Kept so that the last step can return to it; the working folder belongs to the whole
    // process, and later tests would otherwise run from the program's folder.
    const std::filesystem::path before = std::filesystem::current_path();
    // The light settings write relative to the working folder, the program's folder.
    std::filesystem::current_path(program);
    const std::filesystem::path folder = std::filesystem::path(program) / "levels/lightsets/roundtrip";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "dusk.lht").string();
    // The same path in the form the chooser answers with. It is used for both the save and the
    // load.
    const std::u16string chosen = win32::FromFileSystemPath(file);

    Rotation() = NiPoint3(0.0f, 5.3f, 1.25f);
    const HDLG editor = Open(16);
    ASSERT_NE(editor, 0u);
    QueueChooserAnswer(chosen);
    UserClick(editor, CObjectSetEditorDialog::kSaveLight);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The editor shows the file's name without folder and extension.
    EXPECT_EQ(GetDlgItemText(editor, CObjectSetEditorDialog::kLightName), u"dusk");

    // Moved away from the saved angles, so that the 1.25 after the load can only come from the
    // file.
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

    // Removes only this test's own folder below "lightsets", so light sets next to it are left
    // alone.
    std::filesystem::remove_all(folder);
    std::filesystem::current_path(before);
}
} // namespace
