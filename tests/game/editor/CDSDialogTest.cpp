// The handheld editor dialog on the headless dialog layer: caption, selection display,
// portal and spawn editing, flags, camera names, moves and the location settings panel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "engine/main/NiColor.h"
#include "game/editor/CDSDialog.h"
#include "game/editor/DSManager.h"
#include "game/editor/DialogSystem.h"
#include "platform/dialogs/DialogTestApi.h"
#include "platform/win32/Win32.h"
#include "tests/game/users/LocationFixture.h"

using namespace dialogs;

namespace
{
// Runs the handheld editor dialog against a small location in a temporary folder, with a crate and
// a camera as object types. A test opens the dialog, selects an object through the focus system
// and moves the fake clock on so that the dialog takes it over. It then works the controls and
// checks the object's variables or DSManager. DSManager's settings, table and scale factor are
// static, as is the focus, so SetUp and TearDown put them into a known state around each test.
class CDSDialogTest : public userstest::LocationFixture
{
protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        ResetLayer();
        UseFakeClock(true);
        DIALOGSYSTEM()->InitCommonControls();
        // The settings, the object table and the factor are static and would otherwise carry over
        // from the test before.
        DSManager::ResetSettings();
        DSManager::ObjectTable.clear();
        DSManager::DSScaleFactor = 16.0f;
        m_cwd = std::filesystem::current_path();
        // The dialog's relative paths, such as the handheld settings, now resolve inside the
        // test's folder.
        std::filesystem::current_path(m_folder);
        m_half = TERRAINIMPL()->GetWorldSize() * 0.5f;
    }
    void TearDown() override
    {
        // The dialog is closed before the layer is reset and before the objects it shows are taken
        // down.
        DIALOGSYSTEM()->CloseDialog(DialogSystem::kDS);
        ResetLayer();
        // The working directory belongs to the whole process, so it is put back for the tests that
        // follow.
        std::filesystem::current_path(m_cwd);
        if (LightSystemImpl::Exists())
            LIGHTSYSTEM()->m_spMasterObject = nullptr;
        FOCUSSYSTEM()->SetFocusId(0);
        LocationFixture::TearDown();
    }
    // Declares two object types and one object of each, which is as much as the tests create: the
    // crate as a plain graphic and the camera for the name field.
    void WriteLocationData() override
    {
        WriteData("datatypes.ini", std::string("graphic = bool\ncamera = bool\n") + terraintest::kTerrainTypes);
        WriteData("terrain.ini", terraintest::kTerrainSettings);
        WriteData("camera/master.ini", "camera = 1\n");
        WriteData("ds/scenery/crate.ini", "graphic = 1\n");
    }
    // Called for each newly created object. It adds the placement variables and a rotation, so
    // that tests can move an object without adding them first.
    static bool Placement(GameObject* object)
    {
        userstest::AddPlacement(object);
        object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
        return true;
    }
    decltype(ObjectHostDouble::newObject) NewObjectVariables() const override { return &Placement; }

    void Settings(const std::string& text) { testsupport::WriteFile(m_folder + "/handheld/init/settings.ini", text); }
    CDSDialog* Open()
    {
        DIALOGSYSTEM()->ToggleDialog(DialogSystem::kDS);
        // Handles the messages that opening has queued, so the controls are filled before a test
        // reads them.
        PeekDialogMessage();
        m_dialog = CDSDialog::Current();
        return m_dialog;
    }
    HDLG Window() const { return m_dialog->m_hWnd; }
    std::u16string Text(int id) const { return GetDlgItemText(Window(), id); }
    // Creates a crate at an offset from the middle of the world and selects it. The position is
    // written before the focus changes, and the clock moves on afterwards so that the dialog's
    // timed update can show the object.
    GameObjectPtr Select(float east, float north)
    {
        GameObjectPtr object;
        AppGameObject::CreateObject(object, u"crate", u"ds\\scenery", NiPoint3(0, 0, 0), -1.0f, true, 0, 0, 0);
        object->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(m_half + east, m_half + north, 0.0f);
        FOCUSSYSTEM()->SetFocusId(object->GetId());
        Advance(200);
        return object;
    }
    void AddTargets(std::initializer_list<const char16_t*> names)
    {
        for (const char16_t* name : names)
        {
            const std::u16string row(name);
            // The headless combo box takes the address of a string object, which has to live just
            // for the call.
            SendDlgItemMessage(Window(), CDSDialog::kTarget, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&row));
        }
    }
    // Searches from the top, as -1 means "before the first row". CB_FINDSTRING matches a prefix,
    // and the result is negative when no row fits.
    int Row(int id, const char16_t* text) const
    {
        const std::u16string row(text);
        return static_cast<int>(
            SendDlgItemMessage(Window(), id, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&row)));
    }
    static bool Flag(const GameObjectPtr& object, const char* name)
    {
        return object->GetBoolVariable(HashKeyCache::GetKey(name));
    }

    CDSDialog* m_dialog = nullptr;
    std::filesystem::path m_cwd;
    // Half the world's size. World coordinates start at a corner, while the handheld position is
    // counted from the middle.
    float m_half = 0.0f;
};

// The factor from the file is kept between 1 and 20, so 25 becomes 20 and 0.5 becomes 1. Text that
// is not a number also ends at 1, while a missing key or file leaves the factor as it was.
TEST_F(CDSDialogTest, TheCaptionShowsTheFactorReadAndKeptInRange)
{
    const struct
    {
        const char* file;
        float factor;
        const char16_t* caption;
    } cases[] = {{"globalscalefactor = 25\n", 20.0f, u"DS Editor (DS to PC Factor: 20)"},
                 {"globalscalefactor = 0.5\n", 1.0f, u"DS Editor (DS to PC Factor: 1)"},
                 {"globalscalefactor = words\n", 1.0f, u"DS Editor (DS to PC Factor: 1)"},
                 {"other = 3\n", 16.0f, u"DS Editor (DS to PC Factor: 16)"},
                 {nullptr, 16.0f, u"DS Editor (DS to PC Factor: 16)"}};
    for (const auto& c : cases)
    {
        // Removes the file of the previous row, or the row without a file would still read it.
        std::filesystem::remove_all(m_folder + "/handheld");
        if (c.file)
            Settings(c.file);
        // Starting from 16 tells "left alone" apart from "limited", since neither limit is 16.
        DSManager::DSScaleFactor = 16.0f;
        ASSERT_TRUE(Open());
        EXPECT_EQ(DSManager::DSScaleFactor, c.factor) << (c.file ? c.file : "no file");
        EXPECT_EQ(GetWindowText(Window()), c.caption);
        DIALOGSYSTEM()->CloseDialog(DialogSystem::kDS);
    }
}

TEST_F(CDSDialogTest, TheSelectionShowsItsHandheldPositionAndWorldMark)
{
    ASSERT_TRUE(Open());
    GameObjectPtr crate = Select(8.0f, -4.0f);
    const std::u16string info = Text(CDSDialog::kInfo);
    // rfind with position 0 looks at the start of the text alone, so this is a test for the
    // beginning; the id that follows varies.
    EXPECT_EQ(info.rfind(u"ds\\scenery\\crate\n(id: ", 0), 0u) << ToNarrow(info);
    // At factor 16 one world unit is 256 handheld units. 8 east gives 8 * 256 = 2048, and 4 south
    // gives 1024 in the third place, as north counts negative there. The height is in the middle.
    EXPECT_NE(info.find(u"DS Position: 2048,0,1024"), std::u16string::npos) << ToNarrow(info);
    EXPECT_EQ(Text(CDSDialog::kFolder), u"ds\\scenery");
    EXPECT_EQ(Text(CDSDialog::kScaleText), u"1");
    EXPECT_EQ(Text(CDSDialog::kScaleFixed), u"256");
    EXPECT_FALSE(crate->HasVariable<STDvector<float>>(GRAPHICSCALE)) << "showing the bars writes nothing";

    UserClick(Window(), CDSDialog::kWorld);
    DSObjectEntry entry;
    ASSERT_TRUE(DSManager::GetObjectEntry(crate->GetId(), entry));
    EXPECT_TRUE(entry.world);

    // The bar counts in hundredths, so 250 writes a scale of 2.5, and the fixed-point text shows
    // 2.5 * 256 = 640.
    UserDrag(Window(), CDSDialog::kScale, 250);
    PeekDialogMessage();
    ASSERT_TRUE(crate->HasVariable<STDvector<float>>(GRAPHICSCALE));
    EXPECT_FLOAT_EQ(crate->GetVariable<STDvector<float>>(GRAPHICSCALE)[0], 2.5f);
    EXPECT_EQ(Text(CDSDialog::kScaleFixed), u"640");
}

// One crate goes through the states in turn, and each step starts from the variables the last one
// left. A state is marked by variables that exist, so leaving it has to remove them and not just
// set them to false.
TEST_F(CDSDialogTest, PortalsAndSpawnPointsFollowTheRadiosAndTheTarget)
{
    ASSERT_TRUE(Open());
    AddTargets({u"<none>", u"dsyard", u"DSRoom"});
    GameObjectPtr crate = Select(0.0f, 0.0f);

    UserClick(Window(), CDSDialog::kSpawnAny);
    EXPECT_TRUE(Flag(crate, "spawn"));
    EXPECT_TRUE(Flag(crate, "spawnany"));
    EXPECT_FALSE(crate->HasVariable<WString>(TARGETLOCATION));
    // Picking a location while "spawn any" is set changes the kind of spawn: the flag goes, the
    // target is written and the other radio becomes checked.
    UserSelect(Window(), CDSDialog::kTarget, Row(CDSDialog::kTarget, u"dsyard"));
    EXPECT_FALSE(crate->HasVariable<bool>("spawnany")) << "a location makes it spawn from there";
    EXPECT_EQ(crate->GetVariable<WString>(TARGETLOCATION), u"dsyard");
    EXPECT_EQ(IsDlgButtonChecked(Window(), CDSDialog::kSpawnFrom), BST_CHECKED);

    // The radio and then the target turn the spawn point into a portal. The spawn flag is gone
    // afterwards, so the crate is not both at once.
    UserClick(Window(), CDSDialog::kPortal);
    UserSelect(Window(), CDSDialog::kTarget, Row(CDSDialog::kTarget, u"DSRoom"));
    EXPECT_TRUE(crate->GetBoolVariable(PORTAL));
    EXPECT_FALSE(crate->HasVariable<bool>("spawn"));
    EXPECT_EQ(crate->GetVariable<WString>(TARGETLOCATION), u"dsroom") << "stored in lower case";

    UserSelect(Window(), CDSDialog::kTarget, Row(CDSDialog::kTarget, u"<none>"));
    EXPECT_FALSE(crate->HasVariable<bool>("portal"));
    EXPECT_FALSE(crate->HasVariable<WString>(TARGETLOCATION));

    // "Switch to" on a non-portal does nothing: the scene stays.
    UserClick(Window(), CDSDialog::kSwitch);
    EXPECT_FALSE(DSManager::IsDSMode());
}

TEST_F(CDSDialogTest, FlagsAndCameraNamesAreWrittenToTheObject)
{
    ASSERT_TRUE(Open());
    GameObjectPtr crate = Select(0.0f, 0.0f);
    UserClick(Window(), CDSDialog::kAttach);
    EXPECT_TRUE(Flag(crate, "attachtoavatar"));
    UserClick(Window(), CDSDialog::kAttach);
    EXPECT_FALSE(crate->HasVariable<bool>("attachtoavatar")) << "off removes it";
    UserType(Window(), CDSDialog::kPaddock, u"ds\\animals");
    EXPECT_EQ(crate->GetVariable<String>("paddockanimal", nullptr), "ds\\animals");

    GameObjectPtr camera;
    AppGameObject::CreateObject(camera, u"master", u"camera", NiPoint3(0, 0, 0), -1.0f, true, 0, 0, 0);
    FOCUSSYSTEM()->SetFocusId(camera->GetId());
    Advance(200);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Window(), CDSDialog::kCameraNames)));
    // The empty name between two commas is kept, so the later names hold their index, but the
    // comma at the end adds no further name.
    UserType(Window(), CDSDialog::kCameraNames, u"a,,b,");
    EXPECT_EQ(camera->GetVariable<STDvector<WString>>("cameraname", nullptr), (STDvector<WString>{u"a", u"", u"b"}));
}

// T steps forward along the view and G steps back, 2 units at a time. A modifier of 16 makes the
// step four times as long.
TEST_F(CDSDialogTest, MovementKeysStepAlongTheViewOnTheGround)
{
    ASSERT_TRUE(Open());
    GameObjectPtr crate = Select(0.0f, 0.0f);
    const NiPoint3 start = crate->GetVariable<NiPoint3>(TRANSLATION);
    CAMERASYSTEM()->m_kMasterRotation = NiRotMatrix::IDENTITY; // looking level along x
    const struct
    {
        int32 key, modifier;
        float dx, dy;
    } cases[] = {{'T', 0, 2.0f, 0.0f}, {'T', 16, 8.0f, 0.0f}, {'G', 0, -2.0f, 0.0f}};
    for (const auto& c : cases)
    {
        // The collision system and the variable are both put back, so each row measures its step
        // from the same start.
        COLLISIONSYSTEM()->MoveObjectTo(crate, start);
        crate->GetVariable<NiPoint3>(TRANSLATION) = start;
        EventData event;
        event.type = evtKeyRepeat;
        event.key = c.key;
        event.modifier = c.modifier;
        EXPECT_FALSE(m_dialog->OnKeyDown(event)) << "the event stays for others";
        const NiPoint3& at = crate->GetVariable<NiPoint3>(TRANSLATION);
        EXPECT_NEAR(at.x - start.x, c.dx, 1e-3f) << char(c.key) << c.modifier;
        EXPECT_NEAR(at.y - start.y, c.dy, 1e-3f) << char(c.key) << c.modifier;
    }
    // Looking straight down, the ground projection is nothing.
    NiRotMatrix down;
    // A quarter turn about y points the view straight down. Its ground part has no direction to
    // step along, so the crate must stay where it is.
    down.SetRotationY(3.14159265f / 2.0f);
    CAMERASYSTEM()->m_kMasterRotation = down;
    crate->GetVariable<NiPoint3>(TRANSLATION) = start;
    EventData event;
    event.key = 'T';
    m_dialog->OnKeyDown(event);
    EXPECT_NEAR(crate->GetVariable<NiPoint3>(TRANSLATION).x, start.x, 1e-3f);
}

// The panel's fields write to DSManager::Settings as they are typed. A value outside its range is
// limited both in the settings and in the text shown.
TEST_F(CDSDialogTest, ThePanelClampsItsFieldsAndEditsTheShopList)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(m_dialog->GetComboSelection(CDSDialog::kGamemode), u"interact") << "an unknown mode is added";
    EXPECT_EQ(m_dialog->GetComboSelection(CDSDialog::kFogBlend), u"coloralpha");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Window(), CDSDialog::kFogStart))) << "fog is off";
    UserClick(Window(), CDSDialog::kFogEnable);
    EXPECT_TRUE(DSManager::Settings.fogenable);
    const struct
    {
        int id;
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {{CDSDialog::kFogStart, u"-5", u"0"},
                 {CDSDialog::kFogDensity, u"12", u"10"},
                 {CDSDialog::kFogAlpha, u"300", u"255"}};
    for (const auto& c : cases)
    {
        UserType(Window(), c.id, c.typed);
        EXPECT_EQ(Text(c.id), c.shown) << c.id;
    }
    EXPECT_EQ(DSManager::Settings.fogstart, 0);
    EXPECT_EQ(DSManager::Settings.fogdensity, 10);
    EXPECT_EQ(DSManager::Settings.fogcolor[3], 255);

    // The answer waits for a colour chooser. Had the click opened one, the fog colour's first part
    // would be 1 and not 0.
    QueueColorAnswer(RGB(1, 2, 3));
    UserClick(Window(), CDSDialog::kFogEnable); // off: the swatch's state change opens no chooser
    EXPECT_EQ(DSManager::Settings.fogcolor[0], 0);
    QueueColorAnswer(std::nullopt);

    // The same folder is added twice, and both entries stay: the list does not merge equal ones.
    for (int i = 0; i < 2; ++i)
    {
        UserType(Window(), CDSDialog::kShopFolder, u"ds\\items");
        UserClick(Window(), CDSDialog::kShopAdd);
    }
    EXPECT_EQ(DSManager::Settings.shop.size(), 2u);
    EXPECT_EQ(SendDlgItemMessage(Window(), CDSDialog::kShopList, LB_GETCOUNT, 0, 0), 2);
    // Removal goes by the selected row, so one of the two equal entries remains.
    UserSelect(Window(), CDSDialog::kShopList, 0);
    UserClick(Window(), CDSDialog::kShopRemove);
    EXPECT_EQ(DSManager::Settings.shop.size(), 1u);

    UserType(Window(), CDSDialog::kMusic, u"yard.ogg");
    EXPECT_EQ(DSManager::Settings.stagemusic, "yard.ogg");
}

// The three sun fields are a direction, which the dialog turns into the master light's rotation:
// yaw in z and pitch in y. Negative angles are given as their positive equal, so -90 degrees
// appears as 1.5 * pi.
TEST_F(CDSDialogTest, TheSunDirectionTurnsTheMasterLight)
{
    GameObjectPtr light(GameObject::New(u"sun", u"light", false));
    light->AddVariable<NiColor>("ambient", STDvector<float>{0.5f, 0.25f, 1.0f});
    light->AddVariable<NiColor>("diffuse", STDvector<float>{1.0f, 1.0f, 1.0f});
    light->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    // The light is in place before the dialog opens, because opening copies its colours into the
    // settings: the green ambient of 0.25 arrives as 64.
    LIGHTSYSTEM()->m_spMasterObject = light;
    ASSERT_TRUE(Open());
    EXPECT_EQ(DSManager::Settings.ambient[1], 64);
    const float pi = 3.14159265f;
    const struct
    {
        const char16_t *x, *y, *z;
        float yaw, pitch;
    } cases[] = {{u"0", u"0", u"0", 0.0f, 0.0f}, {u"0", u"0", u"-1", 0.0f, 1.5f * pi}, {u"0", u"1", u"0", 1.5f * pi, 0.0f}};
    // The fields keep what the row before typed, so all three are typed again and the rotation is
    // checked after the last one.
    for (const auto& c : cases)
    {
        UserType(Window(), CDSDialog::kSunX, c.x);
        UserType(Window(), CDSDialog::kSunY, c.y);
        // In the first row all parts are 0, which is no direction at all; the rotation then has to
        // be 0 and not a NaN.
        UserType(Window(), CDSDialog::kSunZ, c.z);
        const NiPoint3& r = light->GetVariable<NiPoint3>(ROTATION);
        EXPECT_NEAR(r.z, c.yaw, 1e-4f) << ToNarrow(c.x) << ToNarrow(c.y) << ToNarrow(c.z);
        EXPECT_NEAR(r.y, c.pitch, 1e-4f) << ToNarrow(c.x) << ToNarrow(c.y) << ToNarrow(c.z);
    }
}

// Asking an object for a colour it does not have gives a fallback that all such calls share. If
// the panel wrote through it when there is no light, the change would show up in an unrelated
// object.
TEST_F(CDSDialogTest, WithoutAMasterLightThePanelWritesNothing)
{
    LIGHTSYSTEM()->m_spMasterObject = nullptr;
    bool exists = true;
    GameObjectPtr probe(GameObject::New(u"probe", u"test", false));
    // Copied by value, so a later write to the shared colour cannot change the value it is
    // compared with.
    const NiColor before = probe->GetVariable<NiColor>(AMBIENT, &exists);
    ASSERT_TRUE(Open());
    // Gives the timed updates a chance to run as well, since they could write just as the opening
    // could.
    Advance(400);
    EXPECT_EQ(probe->GetVariable<NiColor>(AMBIENT, &exists).r, before.r) << "the shared colour stays";
}
// Loading a location offers the locations of its folder as targets. The extension is matched in
// any case and dropped, the name is put in lower case, and other files are left out.
TEST_F(CDSDialogTest, LoadingALocationListsItsFolderAsTargets)
{
    ASSERT_TRUE(Open());
    for (const char* file : {"rooms/yard.loc", "rooms/DSRoom.LOC", "rooms/notes.txt"})
        testsupport::WriteFile(m_folder + "/" + file, "");
    // The answer is queued before the click, because the click asks the file chooser for it at
    // once.
    QueueChooserAnswer(win32::Utf8ToWide(m_folder + "/rooms/yard.loc"));
    UserClick(Window(), CDSDialog::kLoad);
    EXPECT_EQ(SendDlgItemMessage(Window(), CDSDialog::kTarget, CB_GETCOUNT, 0, 0), 3);
    for (const char16_t* row : {u"<none>", u"yard", u"dsroom"})
        EXPECT_GE(Row(CDSDialog::kTarget, row), 0) << ToNarrow(row);
}

} // namespace
