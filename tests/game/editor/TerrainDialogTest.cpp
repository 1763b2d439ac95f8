// The terrain dialog on the game terrain's test world: new maps, limits and the water.
#include <gtest/gtest.h>

#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/MirrorWater.h"
#include "base/graphics/WaterSettings.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "game/editor/DialogSystem.h"
#include "game/editor/NewMapDialog.h"
#include "game/users/LoadSaveImpl.h"
#include "platform/dialogs/DialogTestApi.h"
#include "platform/win32/Win32.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"
#include "tests/game/terrain/AppTerrainTestSupport.h"

using namespace dialogs;

namespace
{
// The answer to the next message boxes. SetUp puts it back to IDOK, and a test sets IDCANCEL to
// play a designer who declines.
int g_answer = win32::IDOK;
WString g_terrainDebug;
// Ends each text with a line break so that a failed check prints readable records.
void HearTerrainDebug(const WString& text)
{
    g_terrainDebug += text + u"\n";
}
int Answer(std::u16string_view, std::u16string_view, std::uint32_t)
{
    return g_answer;
}

// Each test starts with a terrain of 5 vertices a side and the terrain dialog open on it. No new
// map has that size, since the sizes are 31 x n + 1, so a size still at 5 means that no map was
// made.
class TerrainDialog : public appterraintest::AppTerrainTest
{
protected:
    void SetUp() override
    {
        AppTerrainTest::SetUp();
        ResetLayer();
        UseFakeClock(true);
        DIALOGSYSTEM()->InitCommonControls();
        // Installed before the dialog opens, so any box it raises is answered by Answer.
        win32::SetMessageBoxHandler(&Answer);
        g_answer = win32::IDOK;
        Make(1, 5);
        MIRRORWATER()->m_bLocationEnabled = true;
        // Opened last, so the dialog fills its fields from the world set up above.
        m_dialog = Open();
    }
    void TearDown() override
    {
        DIALOGSYSTEM()->CloseDialog(DialogSystem::kTerrain);
        ResetLayer();
        win32::SetMessageBoxHandler(nullptr);
        AppTerrainTest::TearDown();
    }
    // ToggleDialog would close a dialog that is already open, so a test that wants a second one
    // closes the first before calling this. The result is 0 if no dialog came up.
    static HDLG Open()
    {
        DIALOGSYSTEM()->ToggleDialog(DialogSystem::kTerrain);
        PeekDialogMessage();
        CDialog* dialog = DIALOGSYSTEM()->m_apDialogs[DialogSystem::kTerrain];
        return dialog ? dialog->m_hWnd : 0;
    }
    void Create(const char16_t* size)
    {
        UserType(m_dialog, NewMapDialog::kSize, size);
        UserClick(m_dialog, NewMapDialog::kCreate);
    }
    // Sends any message that needs no parameters, so with CB_GETCURSEL the result is the chosen
    // row and not a count.
    static int Count(HDLG dialog, int id, UINT message) { return static_cast<int>(SendDlgItemMessage(dialog, id, message, 0, 0)); }
    static std::u16string Row(HDLG dialog, int id, UINT message, int row)
    {
        std::u16string text;
        SendDlgItemMessage(dialog, id, message, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
        return text;
    }
    HDLG m_dialog = 0;
};

TEST_F(TerrainDialog, SizesOutsideOneToTenAreRefused)
{
    ASSERT_NE(m_dialog, 0u);
    // A refused size has to leave this name alone, while a new map clears it.
    LOADSAVE()->m_sLocationName = u"perftest";
    const bool debugLog = ERROR()->m_bDebugLog;
    ERROR()->SetDebugLog(true);
    ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&HearTerrainDebug));
    // Text that is no number reads as 0, so "nonsense" is refused with the same record as "0". The
    // values 0 and 11 lie just outside the allowed range.
    const struct
    {
        const char16_t* typed;
        const char16_t* record;
    } refused[] = {{u"0", u"invalid map size: 0"}, {u"11", u"invalid map size: 11"}, {u"nonsense", u"invalid map size: 0"}};
    for (const auto& c : refused)
    {
        g_terrainDebug.clear();
        Create(c.typed);
        EXPECT_EQ(m_terrain->GetSize(), 5) << "refused";
        EXPECT_NE(g_terrainDebug.find(c.record), WString::npos) << ToNarrow(g_terrainDebug);
    }
    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetDebugLog(debugLog);
    EXPECT_EQ(LOADSAVE()->m_sLocationName, u"perftest");
    // The size is valid this time, so the cancelled message box is the only thing that stops the
    // new map.
    g_answer = win32::IDCANCEL;
    Create(u"1");
    EXPECT_EQ(m_terrain->GetSize(), 5) << "not asked for";
    g_answer = win32::IDOK;
    Create(u"1");
    EXPECT_EQ(m_terrain->GetSize(), 32) << "31 x 1 + 1 vertices";
    EXPECT_TRUE(LOADSAVE()->m_sLocationName.empty());
    // Neighbouring tiles share their border vertices, so two tiles give 31 x 2 + 1 = 63 and not
    // 64.
    Create(u"2");
    EXPECT_EQ(m_terrain->GetSize(), 63);
}

TEST_F(TerrainDialog, TheLimitsAndTheWaterHeightActAtOnce)
{
    // No button is clicked after typing; the edit itself changes the terrain. Text that is no
    // number counts as 0.
    UserType(m_dialog, NewMapDialog::kMinHeight, u"-20");
    UserType(m_dialog, NewMapDialog::kMaxHeight, u"garbage");
    EXPECT_EQ(m_terrain->m_fMinHeight, -20.0f);
    EXPECT_EQ(m_terrain->m_fMaxHeight, 0.0f);
    UserType(m_dialog, NewMapDialog::kMaxHeight, u"");
    EXPECT_EQ(m_terrain->m_fMaxHeight, 0.0f) << "an empty edit is ignored";
    UserClick(m_dialog, NewMapDialog::kReset);
    EXPECT_EQ(m_terrain->m_fMinHeight, -5000.0f);
    EXPECT_EQ(m_terrain->m_fMaxHeight, 10000.0f);

    UserType(m_dialog, NewMapDialog::kWaterHeight, u"12.5");
    // One typed height has to reach the water settings, the terrain and the mirror together, or
    // they would disagree about where the water is.
    EXPECT_EQ(WaterSettings::GetActive(WaterSettings::kWaterHeight), 12.5f);
    EXPECT_EQ(m_terrain->GetWaterLevel(), 12.5f);
    EXPECT_EQ(MIRRORWATER()->m_kWaterPoint.z, 12.5f);
    // The plane's last term is the height with its sign reversed, so 12.5 is stored as -12.5.
    EXPECT_EQ(MIRRORWATER()->m_afClipPlane[3], -12.5f);
    const bool mirror = MIRRORWATER()->m_bLocationEnabled;
    UserClick(m_dialog, NewMapDialog::kMirror);
    EXPECT_NE(MIRRORWATER()->m_bLocationEnabled, mirror);
}
TEST_F(TerrainDialog, TheListsHoldTheGraphicDataTextures)
{
    graphicdatatest::CastTree cast;
    // The sand is written before the gras, yet the lists below show gras first, so the row order
    // does not follow the order of writing.
    for (const char* file : {"A/ground/high/sand.png", "A/ground/high/gras.png", "A/environment/high/alps.png"})
        cast.Write(file, graphicdatatest::SmallPng());
    GRAPHICDATA()->m_CastFolders = {cast.Folder("A")};
    GRAPHICDATA()->m_TextureQuality.clear();
    ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
    GROUNDSURFACEMANAGER()->m_uiDefaultSurface = 8; // "sand"
    // The dialog from SetUp was filled before these textures existed. Closing it and opening it
    // again fills the lists anew. From here on the local handle is the valid one, so the Create
    // helper, which uses m_dialog, is not used.
    DIALOGSYSTEM()->CloseDialog(DialogSystem::kTerrain);
    const HDLG dialog = Open();
    ASSERT_EQ(Count(dialog, NewMapDialog::kGroundList, LB_GETCOUNT), 2);
    ASSERT_EQ(Count(dialog, NewMapDialog::kGroundCombo, CB_GETCOUNT), 2);
    // List and combo must agree row by row, since the same row number is used for both below.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(Row(dialog, NewMapDialog::kGroundList, LB_GETTEXT, row),
                  Row(dialog, NewMapDialog::kGroundCombo, CB_GETLBTEXT, row));
    EXPECT_EQ(Row(dialog, NewMapDialog::kGroundList, LB_GETTEXT, 0), u"gras");
    EXPECT_EQ(Count(dialog, NewMapDialog::kGroundCombo, CB_GETCURSEL), 1) << "the current surface";
    EXPECT_EQ(Row(dialog, NewMapDialog::kPanoramaList, LB_GETTEXT, 0), u"alps");
    // The new map takes the combo's surface.
    UserType(dialog, NewMapDialog::kSize, u"1");
    // Row 0 is gras, while the surface set above was sand, so the change from 8 to 5 comes from
    // the combo.
    UserSelect(dialog, NewMapDialog::kGroundCombo, 0);
    UserClick(dialog, NewMapDialog::kCreate);
    EXPECT_EQ(GROUNDSURFACEMANAGER()->m_uiDefaultSurface, 5u);
    // A double click puts the texture on the current map and makes no new one.
    const int32 vertices = m_terrain->GetSize();
    ASSERT_EQ(EXTERIORAREA()->m_sGroundTexture, u"gras");
    // With 2 typed, a map made by mistake would have 63 vertices a side and not the 32 it has now.
    UserType(dialog, NewMapDialog::kSize, u"2");
    ASSERT_TRUE(UserDoubleClick(dialog, NewMapDialog::kGroundList, 1));
    EXPECT_EQ(EXTERIORAREA()->m_sGroundTexture, u"sand");
    EXPECT_EQ(m_terrain->GetSize(), vertices);
    // Takes the test's textures out of the shared systems while the folder that they came from
    // still exists.
    EXTERIORAREA()->Destroy();
    GRAPHICDATA()->Clear();
    GRAPHICDATA()->m_CastFolders.clear();
}

TEST_F(TerrainDialog, TheLargestMapHas311VerticesASide)
{
    UserType(m_dialog, NewMapDialog::kSize, u"10");
    UserClick(m_dialog, NewMapDialog::kCreate);
    EXPECT_EQ(m_terrain->GetSize(), 311);
}
} // namespace
