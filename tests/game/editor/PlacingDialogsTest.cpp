// The dialogs that place objects: the object loader, the object set editor and the camera
// editor, on a small data tree and the headless dialog layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/MultiSelection.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/utils/ErrorImpl.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "game/build/BuildSystemImpl.h"
#include "game/editor/CDialogCameraEditor.h"
#include "game/editor/CObjectLoaderDialog.h"
#include "game/editor/CObjectSetEditorDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/editor/EditorHost.h"
#include "game/users/ObjectSetManager.h"
#include "platform/dialogs/DialogTestApi.h"
#include "platform/win32/Win32.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/editor/EditorDialogTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace dialogs;

namespace
{
// One "name = type" line for each variable that the entries written in SetUp use. twistangle and
// directmode are not among them, and the camera tests rely on the cameras having neither.
constexpr const char* kPlacingTypes = "graphic = bool\nobjectname = wstring\nactive = bool\nactor = bool\ncamera = bool\n"
                               "waypoint = bool\nzoomegoview = float\nlockzoom = bool\nchildidlist = ulong_vector\n"
                                      "lookatid = ulong\nlookatnode = string\ninteractorid = ulong\ninteractordiff = long\n";

// Debug texts are appended with no separator, so tests search it with find. It outlives a single
// test, so each user clears it just before the action it listens to.
WString g_debug;
// The debug listener is built from a plain function pointer, which is why the text goes to a
// namespace variable and not to a fixture member.
void HearDebug(const WString& text)
{
    g_debug += text;
}

// Gives each test its own data tree, the headless dialog layer and helpers that read list boxes
// and combo boxes. Tests make their objects first, open a dialog by its DialogSystem index, act
// through the User... calls, and then compare the rows with the state of the managers.
class PlacingDialogs : public objecttest::DataTreeTest
{
protected:
    // The order matters: the whole tree is on disk before StartData runs, and the dialog layer
    // starts last, on top of the running data.
    void SetUp() override
    {
        DataTreeTest::SetUp();
        WriteData("datatypes.ini", kPlacingTypes);
        WriteData("scenery/crate.ini", "graphic = 1\nactive = 1\n");
        // Without the graphic variable the object loader shows this entry as "ghost(nographic)",
        // while crate appears under its plain name.
        WriteData("scenery/ghost.ini", "active = 1\n");
        // A nested version control folder. Neither the folder nor its entry may turn up in the
        // loader's lists.
        WriteData("scenery/cvs/old.ini", "graphic = 1\n");
        WriteData("abc/one.ini", "graphic = 1\n");
        // The name merely contains "cvs", so this folder must still be listed. It catches a filter
        // that searches for the letters anywhere.
        WriteData("mycvsbox/two.ini", "graphic = 1\n");
        WriteData("bare/blank.ini", "");
        // WriteData always comes with a file, so a folder with no entries has to be made directly.
        std::filesystem::create_directories(m_root + "/data/hollow");
        // The controller keeps its targets in the master camera's variables.
        const std::string targets = "lookatid = 0\nlookatnode = x\ninteractorid = 0\ninteractordiff = -1\n";
        WriteData("camera/master.ini", "camera = 1\nactive = 1\nzoomegoview = 1.5\nlockzoom = 1\n" + targets);
        // Has the target variables but neither zoomegoview nor lockzoom, so the camera editor has
        // to cope with a camera that lacks what its fields show.
        WriteData("camera/bare.ini", "camera = 1\n" + targets);
        WriteData("people/walker.ini", "actor = 1\nactive = 1\n");
        // Both actor and waypoint. It is the case that the chase list has to leave out although
        // the actor flag is set.
        WriteData("people/marker.ini", "actor = 1\nwaypoint = 1\nactive = 1\n");
        StartData();
        editortest::StartLayer();
    }
    // Undoes what tests leave in the shared managers, from the dialogs down to the data tree. The
    // layer ends while the objects still exist, and the objects go before the base class takes the
    // data down.
    void TearDown() override
    {
        // Drops the fixture's own references to the crate and the lid before the manager removes
        // its objects.
        m_pair = CrateWithLid();
        editortest::EndLayer();
        MultiSelection::Clear();
        // The loader tests expect an empty build folder until their first successful double click,
        // so a folder left by one test would fail the next.
        BUILDSYSTEM()->SetBuildFolder(WString());
        // Asking Exists first limits this to a controller that is already there.
        if (DirectCameraControllerImpl::Exists())
            DIRECTCAMERACONTROLLER()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }
    static HDLG Open(int32 index) { return editortest::OpenDialog(index); }
    // The headless layer fills a std::u16string whose address is passed in LPARAM, not a character
    // buffer as in Win32, so no length has to be asked for first. The combo flag must match the
    // control, since list boxes and combo boxes answer different messages.
    static std::u16string ListRow(HDLG dialog, int id, int row, bool combo = false)
    {
        std::u16string text;
        SendDlgItemMessage(dialog, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&text));
        return text;
    }
    // Returns the rows in display order, so comparing the whole vector checks the order and the
    // absence of extra rows as well as the texts.
    static std::vector<std::u16string> Rows(HDLG dialog, int id, bool combo = false)
    {
        std::vector<std::u16string> rows;
        const int count = static_cast<int>(SendDlgItemMessage(dialog, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row)
            rows.push_back(ListRow(dialog, id, row, combo));
        return rows;
    }
    // Matches the whole text and returns the first hit, or -1 if there is none. Most callers pass
    // the result straight to UserSelect, so a missing row shows up in the checks that follow.
    static int RowOf(HDLG dialog, int id, const std::u16string& text, bool combo = false)
    {
        const std::vector<std::u16string> rows = Rows(dialog, id, combo);
        for (std::size_t row = 0; row < rows.size(); ++row)
            if (rows[row] == text)
                return static_cast<int>(row);
        return -1;
    }
    static bool Has(const std::vector<std::u16string>& rows, const std::u16string& text)
    {
        return std::find(rows.begin(), rows.end(), text) != rows.end();
    }
    static std::u16string Decimal(uint32 id)
    {
        const std::string text = std::to_string(id);
        // Widening one char at a time is enough here because decimal digits are ASCII.
        return std::u16string(text.begin(), text.end());
    }
    // Makes an object from an entry and gives it the two variables that the dialogs need. The
    // result is null if Make fails, so callers check it before use.
    static GameObjectPtr Named(const char16_t* entry, const char16_t* folder, const char16_t* name)
    {
        GameObjectPtr object = Make(entry, folder);
        if (object)
        {
            object->AddVariable<WString>("objectname", WString(name));
            // The object set editor writes the selection marker into this variable and empties it
            // again on removal. It starts empty so that both changes can be seen.
            object->AddVariable<WString>("indicationlayergeomvisualisation", WString());
        }
        return object;
    }
    // A crate with its lid as its child, the crate selected, and the object set editor open.
    struct CrateWithLid
    {
        GameObjectPtr crate;
        GameObjectPtr lid;
        HDLG editor = HDLG();
    };
    // Returns void because ASSERT_TRUE needs that; the results go into m_pair. A failed assertion
    // leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the
    // test too.
    void SelectCrateWithLidAndOpenTheSetEditor()
    {
        OBJECTSETMANAGER()->Initialize();
        m_pair.crate = Named(u"crate", u"scenery", u"Crate A");
        m_pair.lid = Named(u"crate", u"scenery", u"Lid");
        // The child is linked by id alone. The lid is not selected here, so it can join the
        // selection only by way of the crate.
        m_pair.crate->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>{m_pair.lid->GetId()});
        // Selected before the dialog opens, so the editor starts with one selected object.
        ASSERT_TRUE(MultiSelection::Add(m_pair.crate->GetId()));
        m_pair.editor = Open(DialogSystem::kObjectSet);
    }
    // Kept in the fixture and not in the test so that TearDown can release the references even
    // after a failed assertion.
    CrateWithLid m_pair;
};

// IsListedFolder judges the path text alone, so no data tree is needed. It refuses a path whose
// last part below another folder is "cvs" in either case, but keeps a top-level "cvs" and a folder
// such as "cvs\props" that only passes through one. The entries "." and ".." are refused as well.
TEST(ObjectLoaderFolders, VersionControlFoldersAreLeftOut)
{
    const struct
    {
        const char16_t* folder;
        bool listed;
    } cases[] = {
        {u"scenery\\cvs", false}, {u"Scenery\\CVS", false}, {u"cvs", true},      {u"abc", true},
        {u"mycvsbox", true},      {u"cvs\\props", true},    {u".", false},       {u"..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CObjectLoaderDialog::IsListedFolder(c.folder), c.listed) << std::string(c.folder, c.folder + 3);
}

TEST_F(PlacingDialogs, TheObjectLoaderListsFoldersAndHandsAnEntryToTheBuildSystem)
{
    const HDLG loader = Open(DialogSystem::kObjectLoader);
    // A zero handle means that the dialog did not open, and everything below would then test
    // nothing.
    ASSERT_NE(loader, 0u);
    const std::vector<std::u16string> folders = Rows(loader, CObjectLoaderDialog::kFolders);
    EXPECT_TRUE(Has(folders, u"abc"));
    EXPECT_TRUE(Has(folders, u"mycvsbox"));
    EXPECT_TRUE(Has(folders, u"scenery"));
    // The backslash in the search text limits it to folders below another one, so "mycvsbox" does
    // not count as a hit.
    for (const std::u16string& folder : folders)
        EXPECT_EQ(folder.find(u"\\cvs"), std::u16string::npos);

    // A double click with no folder chosen loads nothing.
    UserDoubleClick(loader, CObjectLoaderDialog::kEntries, 0);
    EXPECT_TRUE(BUILDSYSTEM()->GetBuildFolder().empty());

    UserSelect(loader, CObjectLoaderDialog::kFolders, RowOf(loader, CObjectLoaderDialog::kFolders, u"scenery"));
    // Old.ini from the cvs folder below scenery must not appear among these two rows.
    EXPECT_EQ(Rows(loader, CObjectLoaderDialog::kEntries),
              (std::vector<std::u16string>{u"crate", u"ghost(nographic)"}));
    // Row 1 is "ghost(nographic)". The suffix is for display and has to be gone from the name that
    // reaches the build system.
    UserDoubleClick(loader, CObjectLoaderDialog::kEntries, 1);
    EXPECT_EQ(BUILDSYSTEM()->GetBuildFolder(), u"scenery");
    EXPECT_EQ(BUILDSYSTEM()->GetBuildName(), u"ghost") << "loaded by its plain name";
}

// A folder with no entries lists none; an entry with no parameters is listed and loads.
TEST_F(PlacingDialogs, TheObjectLoaderTakesEmptyFoldersAndBareEntries)
{
    const HDLG loader = Open(DialogSystem::kObjectLoader);
    ASSERT_NE(loader, 0u);
    // The order counts: bare comes last, so it is still the chosen folder when the loop ends and
    // the final double click can load from it.
    const struct
    {
        const char16_t* folder;
        std::vector<std::u16string> entries;
    } cases[] = {{u"hollow", {}}, {u"bare", {u"blank(nographic)"}}};
    for (const auto& c : cases)
    {
        const int row = RowOf(loader, CObjectLoaderDialog::kFolders, c.folder);
        // The hollow folder may either be missing from the list or be listed with no entries. A
        // missing bare folder fails, because an entry is expected there.
        if (row < 0)
        {
            EXPECT_TRUE(c.entries.empty()) << "only an empty folder may be left out";
            continue;
        }
        UserSelect(loader, CObjectLoaderDialog::kFolders, row);
        EXPECT_EQ(Rows(loader, CObjectLoaderDialog::kEntries), c.entries);
        // A double click past the entries loads nothing.
        UserDoubleClick(loader, CObjectLoaderDialog::kEntries, static_cast<int>(c.entries.size()));
        // The click went to the row index equal to the number of entries, one past the last: row 0
        // for hollow, row 1 for bare.
        EXPECT_TRUE(BUILDSYSTEM()->GetBuildFolder().empty());
    }
    // The folder chosen last is bare, so row 0 is "blank(nographic)".
    UserDoubleClick(loader, CObjectLoaderDialog::kEntries, 0);
    EXPECT_EQ(BUILDSYSTEM()->GetBuildFolder(), u"bare");
    EXPECT_EQ(BUILDSYSTEM()->GetBuildName(), u"blank");
    // An entry with an empty file still makes an object, although it brings no variables of its
    // own.
    EXPECT_TRUE(Make(u"blank", u"bare"));
}

TEST_F(PlacingDialogs, ToggleGridGoesThroughTheEditorsHost)
{
    // Stands in for the editor's host and flips a flag at each call. Two clicks give on and then
    // off, so a click that called the host twice would fail the first check.
    struct Grid : EditorHost
    {
        void ToggleGridBased() override { on = !on; }
        bool on = false;
    } grid;
    EditorHost::Install(&grid);
    const HDLG loader = Open(DialogSystem::kObjectLoader);
    UserClick(loader, CObjectLoaderDialog::kToggleGrid);
    EXPECT_TRUE(grid.on);
    UserClick(loader, CObjectLoaderDialog::kToggleGrid);
    EXPECT_FALSE(grid.on);
    // The grid object lives on this test's stack, so the host must be cleared before the test
    // returns.
    EditorHost::Install(nullptr);
}

TEST_F(PlacingDialogs, TheObjectSetEditorMovesObjectsBetweenItsLists)
{
    // Both objects exist before the dialog opens, so its first fill already has them.
    const GameObjectPtr crate = Named(u"crate", u"scenery", u"Crate A");
    const GameObjectPtr walker = Named(u"walker", u"people", u"Walker");
    ASSERT_TRUE(crate && walker);
    const HDLG editor = Open(DialogSystem::kObjectSet);
    ASSERT_NE(editor, 0u);
    EXPECT_EQ(ListRow(editor, CObjectSetEditorDialog::kFolderFilter,
                      static_cast<int>(SendDlgItemMessage(editor, CObjectSetEditorDialog::kFolderFilter, CB_GETCURSEL, 0, 0)),
                      true),
              u"none");
    // The two lists write their rows the other way round. With id 12 the object combo shows "Crate
    // A-12" and the selection list shows "12-Crate A".
    const std::u16string crateRow = u"Crate A-" + Decimal(crate->GetId());
    EXPECT_TRUE(Has(Rows(editor, CObjectSetEditorDialog::kObjects, true), crateRow));
    EXPECT_TRUE(Has(Rows(editor, CObjectSetEditorDialog::kObjects, true), u"Walker-" + Decimal(walker->GetId())));

    // The folder filter keeps the folder's objects only.
    UserSelect(editor, CObjectSetEditorDialog::kFolderFilter,
               RowOf(editor, CObjectSetEditorDialog::kFolderFilter, u"people", true));
    EXPECT_EQ(Rows(editor, CObjectSetEditorDialog::kObjects, true),
              (std::vector<std::u16string>{u"Walker-" + Decimal(walker->GetId())}));
    // Back to no filter, since the crate belongs to scenery and has no row while people is the
    // filter.
    UserSelect(editor, CObjectSetEditorDialog::kFolderFilter,
               RowOf(editor, CObjectSetEditorDialog::kFolderFilter, u"none", true));

    UserSelect(editor, CObjectSetEditorDialog::kObjects, RowOf(editor, CObjectSetEditorDialog::kObjects, crateRow, true));
    UserClick(editor, CObjectSetEditorDialog::kAdd);
    EXPECT_TRUE(MultiSelection::Contains(crate->GetId()));
    // Adding an object does more than record its id: the marker text is also written into the
    // object.
    EXPECT_EQ(crate->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION), MultiSelection::GetMarker());
    EXPECT_EQ(Rows(editor, CObjectSetEditorDialog::kSelection),
              (std::vector<std::u16string>{Decimal(crate->GetId()) + u"-Crate A"}));
    // An object is in one list at a time. Once selected it leaves the combo, and removing it from
    // the selection brings it back.
    EXPECT_FALSE(Has(Rows(editor, CObjectSetEditorDialog::kObjects, true), crateRow));

    UserSelect(editor, CObjectSetEditorDialog::kSelection, 0);
    UserClick(editor, CObjectSetEditorDialog::kRemove);
    EXPECT_FALSE(MultiSelection::Contains(crate->GetId()));
    EXPECT_TRUE(crate->GetVariable<WString>(INDICATIONLAYERGEOMVISUALISATION).empty());
    EXPECT_TRUE(Rows(editor, CObjectSetEditorDialog::kSelection).empty());
    EXPECT_TRUE(Has(Rows(editor, CObjectSetEditorDialog::kObjects, true), crateRow));

    // An object removed after it was listed and chosen is not selected.
    const uint32 walkerId = walker->GetId();
    const std::u16string walkerRow = u"Walker-" + Decimal(walkerId);
    UserSelect(editor, CObjectSetEditorDialog::kObjects, RowOf(editor, CObjectSetEditorDialog::kObjects, walkerRow, true));
    // The row stays chosen in the combo while its object leaves the manager, so Add has to look
    // the id up again and not rely on the list.
    GameObjectManager::GetInstance()->RemoveObject(walkerId);
    UserClick(editor, CObjectSetEditorDialog::kAdd);
    EXPECT_FALSE(MultiSelection::Contains(walkerId));
    EXPECT_TRUE(Rows(editor, CObjectSetEditorDialog::kSelection).empty());
}

TEST_F(PlacingDialogs, ASavedSelectionHoldsTheChildrenAndLoadsAgain)
{
    ASSERT_NO_FATAL_FAILURE(SelectCrateWithLidAndOpenTheSetEditor());
    // The names refer to the members of m_pair and are not copies, so TearDown still releases the
    // same references.
    const auto& [crate, lid, editor] = m_pair;

    // A cancelled chooser saves nothing and keeps the selection.
    QueueChooserAnswer(u"");
    UserClick(editor, CObjectSetEditorDialog::kSaveSet);
    // An empty chooser answer stands for Cancel. The one id left is the crate, and the lid has not
    // been pulled in.
    EXPECT_EQ(MultiSelection::GetIds().size(), 1u);

    const std::string path = m_folder + "/pair.set";
    QueueChooserAnswer(std::u16string(path.begin(), path.end()));
    UserClick(editor, CObjectSetEditorDialog::kSaveSet);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(MultiSelection::Contains(crate->GetId()));
    EXPECT_TRUE(MultiSelection::Contains(lid->GetId())) << "the child is saved and selected too";
    EXPECT_TRUE(crate->GetBoolVariable(ACTIVE) && lid->GetBoolVariable(ACTIVE)) << "saved, they stay placed";
    EXPECT_EQ(Rows(editor, CObjectSetEditorDialog::kSelection).size(), 2u);

    // Counted after the save, so the load alone accounts for the difference.
    const std::size_t before = GameObjectManager::GetInstance()->m_Objects.size();
    QueueChooserAnswer(std::u16string(path.begin(), path.end()));
    UserClick(editor, CObjectSetEditorDialog::kLoadSet);
    // Loading makes new objects for the crate and the lid and does not reuse the ones already
    // placed.
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), before + 2);
    // The loaded pair joins the selection and does not replace it: two ids from the save plus two
    // from the load.
    EXPECT_EQ(MultiSelection::GetIds().size(), 4u);

    // A damaged set file changes neither the location nor the selection.
    testsupport::WriteFile(path, "<objectset");
    QueueChooserAnswer(std::u16string(path.begin(), path.end()));
    UserClick(editor, CObjectSetEditorDialog::kLoadSet);
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), before + 2);
    EXPECT_EQ(MultiSelection::GetIds().size(), 4u);
}

// Cut copies of a saved set, a light set and bytes of nothing: each load is refused with a
// record and leaves the objects and the selection as they were.
TEST_F(PlacingDialogs, ABrokenOrForeignSetFileLoadsNothing)
{
    ASSERT_NO_FATAL_FAILURE(SelectCrateWithLidAndOpenTheSetEditor());
    const auto& [crate, lid, editor] = m_pair;
    const std::string path = m_folder + "/pair.set";
    const std::u16string widePath(path.begin(), path.end());
    QueueChooserAnswer(widePath);
    UserClick(editor, CObjectSetEditorDialog::kSaveSet);
    const std::string saved = testsupport::ReadFile(path);
    // The cuts below need a set of real length. Taking three characters off a text shorter than
    // that would wrap around and cut nothing.
    ASSERT_GT(saved.size(), 100u);
    // Both counts are taken after the save, because saving already adds the lid to the selection.
    const std::size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    const std::size_t selected = MultiSelection::GetIds().size();
    // Cut inside the second member, after the first is whole.
    const std::size_t second = saved.find("<1>");
    // Without this check a missing tag would go unnoticed: npos + 20 wraps to 19 and the cut would
    // land near the start of the file.
    ASSERT_NE(second, std::string::npos);
    // From nothing at all to almost complete: empty, half, cut in the second member, the last
    // three characters missing, a well-formed file of another kind, and raw bytes. The last string
    // is given its length of 5 because it begins with a zero byte, which would otherwise end it at
    // once.
    const std::string texts[] = {
        "",
        saved.substr(0, saved.size() / 2),
        saved.substr(0, second + 20),
        saved.substr(0, saved.size() - 3),
        "<lightsettings>\n<lightsystem>\n</lightsystem>\n</lightsettings>\n<fogsettings>\n</fogsettings>\n",
        std::string("\0\xff<\x01>", 5),
    };
    // ERROR() is shared by all tests, so its logging flag is remembered here and put back at the
    // end.
    const bool debugLog = ERROR()->m_bDebugLog;
    ERROR()->SetDebugLog(true);
    ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&HearDebug));
    for (std::size_t i = 0; i < std::size(texts); ++i)
    {
        // Cleared for each text, so that the message found below belongs to this load and not to
        // an earlier one.
        g_debug.clear();
        testsupport::WriteFile(path, texts[i]);
        QueueChooserAnswer(widePath);
        UserClick(editor, CObjectSetEditorDialog::kLoadSet);
        EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects) << i;
        EXPECT_EQ(MultiSelection::GetIds().size(), selected) << i;
        EXPECT_NE(g_debug.find(u"could not be loaded"), WString::npos) << i;
    }
    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetDebugLog(debugLog);
}

TEST(LightSetFolders, TheChosenFolderMustLieWithinTheLightSets)
{
    // The comparison ignores case, takes either slash, drops a trailing slash and a drive, and
    // gives the remainder in lower case. The light-set folder itself counts as inside, with an
    // empty remainder. "lightsets2" shows that the match must end at a folder boundary.
    const struct
    {
        const char16_t* chosen;
        bool inside;
        const char16_t* subfolder;
    } cases[] = {
        {u"\\game\\levels\\lightsets", true, u""},
        {u"\\Game\\Levels\\LightSets\\Default", true, u"default"},
        {u"/game/levels/lightsets/default/", true, u"default"},
        // The chooser's file-system path against a folder of ours with its drive.
        {u"C:\\GAME\\levels\\lightsets\\night", true, u"night"},
        {u"\\game\\levels", false, u""},
        {u"\\game\\levels\\lightsets2", false, u""},
        // Longer than the light-set folder but elsewhere: once cut by length alone.
        {u"\\elsewhere\\some\\other\\folder\\deep", false, u""},
    };
    for (const auto& c : cases)
    {
        // A starting value that no case expects. In the first case the result is an empty string,
        // so a function that forgot to write it would be caught.
        WString subfolder = u"untouched";
        EXPECT_EQ(CObjectSetEditorDialog::LightSubfolder(u"\\game\\levels\\lightsets", c.chosen, subfolder), c.inside);
        if (c.inside)
        {
            EXPECT_EQ(subfolder, c.subfolder);
        }
    }
}

TEST_F(PlacingDialogs, ACancelledLightSetChooserLeavesTheNameAndSaysWhy)
{
    const HDLG editor = Open(DialogSystem::kObjectSet);
    // Any name will do. It is there so that a load that goes wrong has something to overwrite.
    SetDlgItemText(editor, CObjectSetEditorDialog::kLightName, u"noon");
    const bool debugLog = ERROR()->m_bDebugLog;
    ERROR()->SetDebugLog(true);
    ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&HearDebug));
    g_debug.clear();
    QueueChooserAnswer(u"");
    UserClick(editor, CObjectSetEditorDialog::kLoadLight);
    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetDebugLog(debugLog);
    EXPECT_EQ(GetDlgItemText(editor, CObjectSetEditorDialog::kLightName), u"noon");
    EXPECT_NE(g_debug.find(u"invalid directory?"), WString::npos);
}

TEST_F(PlacingDialogs, ALightSetThatDoesNotLoadLeavesTheName)
{
    const HDLG editor = Open(DialogSystem::kObjectSet);
    SetDlgItemText(editor, CObjectSetEditorDialog::kLightName, u"noon");
    const bool debugLog = ERROR()->m_bDebugLog;
    ERROR()->SetDebugLog(true);
    ERROR()->SetDebugListener(NewCallback<FunctionCallback1Param<void, const WString&>>(&HearDebug));
    g_debug.clear();
    // Inside the light-set folder, but no file there to read.
    const std::string path =
        win32::ToFileSystemPath(std::u16string(CObjectSetEditorDialog::LightSetFolder() + u"\\missing.lht"));
    // The chooser answers with a file-system path, so the game path was converted first. It passes
    // the folder check, and the load then fails at reading the file.
    QueueChooserAnswer(std::u16string(path.begin(), path.end()));
    UserClick(editor, CObjectSetEditorDialog::kLoadLight);
    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetDebugLog(debugLog);
    EXPECT_EQ(GetDlgItemText(editor, CObjectSetEditorDialog::kLightName), u"noon");
    // A different message from the cancelled chooser's "invalid directory?", which shows that the
    // load got past the folder check.
    EXPECT_NE(g_debug.find(u"could not be read"), WString::npos) << std::string(g_debug.begin(), g_debug.end());
}

// Adds one object for each case that the camera lists must tell apart: a full camera, a camera
// without zoom variables, an actor, an actor that is also a waypoint, and a plain object. The full
// camera is the master when a test begins.
class CameraEditor : public PlacingDialogs
{
protected:
    void SetUp() override
    {
        PlacingDialogs::SetUp();
        m_master = Named(u"master", u"camera", u"Master");
        m_bare = Named(u"bare", u"camera", u"Bare");
        m_walker = Named(u"walker", u"people", u"Walker");
        m_marker = Named(u"marker", u"people", u"Marker");
        m_crate = Named(u"crate", u"scenery", u"Crate");
        ASSERT_TRUE(m_master && m_bare && m_walker && m_marker && m_crate);
        CAMERASYSTEM()->SetMaster(m_master->GetId());
    }
    void TearDown() override
    {
        // Master and focus are kept as ids in shared systems. They are cleared before the base
        // class removes the objects that they name.
        CAMERASYSTEM()->SetMaster(0);
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->SetFocusId(0);
        PlacingDialogs::TearDown();
    }
    GameObjectPtr m_master, m_bare, m_walker, m_marker, m_crate;
};

TEST_F(CameraEditor, ShowsTheMasterCameraAndWritesItsVariables)
{
    const HDLG editor = Open(DialogSystem::kCameraEditor);
    ASSERT_NE(editor, 0u);
    EXPECT_EQ(Rows(editor, CDialogCameraEditor::kCameras, true).size(), 2u);
    // Control 1225 shows zoomegoview with two decimals, so 1.5 reads "1.50". Control 1219 is the
    // box for lockzoom.
    EXPECT_EQ(GetDlgItemText(editor, 1225), u"1.50");
    EXPECT_EQ(IsDlgButtonChecked(editor, 1219), BST_CHECKED);
    // Only actors that are no camera or waypoint may be chased.
    EXPECT_EQ(Rows(editor, CDialogCameraEditor::kChaseList, true),
              (std::vector<std::u16string>{Decimal(m_walker->GetId()) + u",Walker"}));
    // Unlike the chase list, the look-at list takes every object, cameras and waypoints included.
    EXPECT_EQ(Rows(editor, CDialogCameraEditor::kLookAtList, true).size(),
              GameObjectManager::GetInstance()->m_Objects.size());

    UserType(editor, 1225, u"2.50");
    CheckDlgButton(editor, 1219, BST_UNCHECKED);
    UserSelect(editor, CDialogCameraEditor::kLookAtList,
               RowOf(editor, CDialogCameraEditor::kLookAtList, Decimal(m_crate->GetId()) + u",Crate", true));
    // The entry gave lookatnode the value "x", so an empty string afterwards proves that Set Data
    // wrote the empty field too.
    SetDlgItemText(editor, CDialogCameraEditor::kLookAtNode, u"");
    UserClick(editor, CDialogCameraEditor::kSetData);
    EXPECT_FLOAT_EQ(m_master->GetVariable<float>(ZOOMEGOVIEW), 2.5f);
    EXPECT_FALSE(m_master->GetBoolVariable(LOCKZOOM));
    // The chosen target is read back through the camera controller, which keeps it in the master
    // camera's variables.
    EXPECT_EQ(DIRECTCAMERACONTROLLER()->GetLookAtId(), m_crate->GetId());
    EXPECT_TRUE(m_master->GetVariable<String>(LOOKATNODE).empty()) << "an empty node goes with the target";
    // Variables the camera does not carry stay missing.
    EXPECT_FALSE(m_master->HasVariable<float>(TWISTANGLE));
    EXPECT_FALSE(m_master->HasVariable<bool>(DIRECTMODE));
}

TEST_F(CameraEditor, TheCameraListChoosesTheMasterAndTheTargetButtonsFollowTheSelection)
{
    const HDLG editor = Open(DialogSystem::kCameraEditor);
    UserSelect(editor, CDialogCameraEditor::kCameras,
               RowOf(editor, CDialogCameraEditor::kCameras, Decimal(m_bare->GetId()) + u",Bare", true));
    // Choosing a row changes the master camera at once, without Set Data.
    EXPECT_EQ(CAMERASYSTEM()->m_uiMasterId, m_bare->GetId());
    // A camera without the variables shows their neutral values and gets none of them.
    EXPECT_EQ(GetDlgItemText(editor, 1225), u"0.00");
    UserClick(editor, CDialogCameraEditor::kSetData);
    EXPECT_FALSE(m_bare->HasVariable<float>(ZOOMEGOVIEW));

    // The Selected button takes its target from the focus system and not from a list, so the focus
    // is set first.
    FOCUSSYSTEM()->SetFocusId(m_walker->GetId());
    UserClick(editor, CDialogCameraEditor::kChaseSelected);
    EXPECT_EQ(DIRECTCAMERACONTROLLER()->GetInteractorId(), m_walker->GetId());
    // The combo must follow the button, so its chosen row is read back and compared.
    const LPARAM chosen = SendDlgItemMessage(editor, CDialogCameraEditor::kChaseList, CB_GETCURSEL, 0, 0);
    EXPECT_EQ(ListRow(editor, CDialogCameraEditor::kChaseList, static_cast<int>(chosen), true),
              Decimal(m_walker->GetId()) + u",Walker");

    // With no master camera Set Data changes nothing.
    m_bare->AddVariable<float>("zoomegoview", 7.0f);
    CAMERASYSTEM()->SetMaster(0);
    // Reload makes the editor take up the missing master before Set Data is clicked.
    UserClick(editor, CDialogCameraEditor::kReload);
    UserClick(editor, CDialogCameraEditor::kSetData);
    // The value 7 differs from the 0.00 shown for this camera earlier, so writing the fields to it
    // by mistake would be noticed.
    EXPECT_FLOAT_EQ(m_bare->GetVariable<float>(ZOOMEGOVIEW), 7.0f);
}
} // namespace
