// The developer's folder browser, object browser and object editor on the recording
// renderer: what they list, what a pick or an entered id shows, requests made while
// hidden, resizing, and editing an object's values in place.
#include <algorithm>
#include <set>

#include "../../support/ErrorRecordWatch.h"
#include "../../support/TestSupport.h"
#include "GuiTestSupport.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Button.h"
#include "base/gui/EditObject.h"
#include "base/gui/EditText.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/DataImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

using namespace guitest;

namespace devwindowstest
{
namespace
{
// Runs the folder browser, the object browser and the object editor together, since a pick in one
// changes what the others show. The three windows and the object manager are shared by the whole
// process, so SetUp starts from an empty manager and TearDown destroys the windows and empties it
// again.
class DevWindowsTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // All three pointers are set before the first ASSERT. If an Initialize fails, the test
        // body is skipped but TearDown still runs and uses them.
        folders = GUIBROWSERFOLDER();
        objects = GUIBROWSEROBJECT();
        editor = GUIEDITOBJECT();
        ASSERT_TRUE(folders->Initialize());
        ASSERT_TRUE(objects->Initialize());
        ASSERT_TRUE(editor->Initialize());
        events.Watch(folders, "folders", {{gui::evtFolderSelected, "folder"}});
        events.Watch(objects, "objects", {{gui::evtObjectSelected, "object"}});
    }
    void TearDown() override
    {
        // The windows go first, while the objects and the base fixture they work with still exist.
        editor->Destroy();
        objects->Destroy();
        folders->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Asked first because only some tests set up a data store, and those that end with
        // StopData have already destroyed it.
        if (DataImpl::Exists())
            DATA()->Destroy();
        GuiFixture::TearDown();
    }

    static GameObject* Add(uint32 id, const char16_t* name, const char16_t* folder)
    {
        // The manager's reference keeps the object alive after this pointer goes. The raw pointer
        // returned is good until the object is removed, so a test that reads it after Remove needs
        // its own GameObjectPtr.
        GameObjectPtr object(new GameObject(name, folder, false));
        // The id is set before the object is added, since the manager finds its objects by id.
        object->SetId(id);
        GameObjectManager::GetInstance()->AddObject(object);
        return object.Get();
    }
    static void Remove(uint32 id) { GameObjectManager::GetInstance()->RemoveObject(id); }

    // The normal-state texts of a window's rows, in list order.
    static std::vector<std::string> Rows(const gui::DevWindow* window)
    {
        std::vector<std::string> rows;
        // Children of the list that are not buttons are skipped by the cast.
        for (gui::Component* child : window->GetList()->GetChildren())
            if (auto* row = dynamic_cast<gui::Button*>(child))
                rows.push_back(Narrow(row->GetStateText(0)->GetText()));
        return rows;
    }
    static gui::Button* Row(const gui::DevWindow* window, const char16_t* name)
    {
        // Object rows are named by their id and folder rows by the bare folder name, without the
        // count they display. The static cast relies on a matching child being a row button.
        for (gui::Component* child : window->GetList()->GetChildren())
            if (child->GetName() == name)
                return static_cast<gui::Button*>(child);
        return nullptr;
    }
    static std::string Title(const gui::DevWindow* window)
    {
        return Narrow(window->GetTitleButton()->GetStateText(0)->GetText());
    }
    static bool IsRed(const gui::Button* row)
    {
        // The chosen row is marked by pure red text in its normal state; alpha is not compared.
        const gui::GuiColor& c = row->GetStateText(0)->GetColor();
        return c.r == 1.0f && c.g == 0.0f && c.b == 0.0f;
    }
    // A store over a fresh folder whose init holds these data types and this crate entry.
    static std::string StartData(const char* name, const std::string& types, const std::string& crate)
    {
        const std::string root = testsupport::MakeTempFolder(name);
        testsupport::WriteFile(root + "/init/datatypes.ini", types);
        testsupport::WriteFile(root + "/init/props/crate.ini", crate);
        DataImpl* data = DATA();
        // The root and both path lists have to be in place before Init, which reads the files
        // below them.
        data->SetRootFolder(ToWString16(win32::FromFileSystemPath(root)));
        data->m_scanPaths.push_back(u"init");
        data->m_typePaths.push_back(u"init");
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a string.
        EXPECT_TRUE(data->Init());
        UtilsHost::Install(DataObjectFillHost());
        return root;
    }
    static void StopData()
    {
        // The store is destroyed while the fill host is still installed, because its prototypes
        // are given back through that host.
        DATA()->Destroy();
        UtilsHost::Install(nullptr);
    }
    void Enter(const char16_t* field, const WString& text)
    {
        gui::EditText* cell = editor->FindField(field);
        // A failure here leaves Enter but not the calling test, which goes on with the cell
        // unedited.
        ASSERT_NE(cell, nullptr) << Narrow(field);
        cell->SetText(text);
        // SetText alone changes what the cell displays; the value reaches the object when the
        // entry is confirmed.
        editor->OnFieldEnter(cell);
    }
    std::vector<std::string> Delivered()
    {
        // Window events wait in the manager's queue, so without the dispatch Take would return
        // nothing new.
        manager->DispatchEvents();
        return events.Take();
    }

    gui::BrowserFolder* folders = nullptr;
    gui::BrowserObject* objects = nullptr;
    gui::EditObject* editor = nullptr;
};
} // namespace

TEST_F(DevWindowsTest, TheObjectBrowserListsOneFolderByNameWithTheCountInItsTitle)
{
    Add(1, u"beta", u"props");
    Add(2, u"alpha", u"props");
    Add(3, u"alpha", u"props");
    Add(4, u"gamma", u"Props");
    Add(5, u"alphabet", u"props");
    objects->Open();
    EXPECT_EQ(Title(objects), "Objects");
    objects->SetFolder(u"props");
    const std::vector<std::string> rows = Rows(objects);
    ASSERT_EQ(rows.size(), 4u); // "Props" differs in case: not listed
    // The two objects named alpha tie in the sort and may come in either order, so the first two
    // rows are compared as a set.
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.begin() + 2),
              (std::set<std::string>{"alpha IID: 2", "alpha IID: 3"}));
    EXPECT_EQ(rows[2], "alphabet IID: 5");
    EXPECT_EQ(rows[3], "beta IID: 1");
    EXPECT_EQ(Title(objects), "Objects (4)");
    // The row is found by its id, and its text for state 1 must match the normal one.
    EXPECT_EQ(Row(objects, u"1")->GetStateText(1)->GetText(), u"beta IID: 1");

    // Cleared, the list empties and the title keeps its last count.
    objects->Clear();
    EXPECT_TRUE(Rows(objects).empty());
    EXPECT_EQ(Title(objects), "Objects (4)");
}

TEST_F(DevWindowsTest, RequestsMadeWhileHiddenApplyOnOpeningTheLatestWinning)
{
    Add(1, u"crate", u"props");
    Add(2, u"barrel", u"props");
    Add(3, u"fern", u"plants");
    const struct
    {
        const char* name;
        void (*requests)(gui::BrowserObject*);
        const char* folder;
        const char16_t* selected;
    } cases[] = {
        {"select", [](gui::BrowserObject* b) { b->SelectObject(2); }, "props", u"2"},
        {"folder then clear", [](gui::BrowserObject* b) { b->SetFolder(u"props"); b->Clear(); }, "", nullptr},
        {"select then folder", [](gui::BrowserObject* b) { b->SelectObject(2); b->SetFolder(u"plants"); }, "plants",
         nullptr},
        // An id of no object changes nothing, and it cancelled the clear before it.
        {"unknown id", [](gui::BrowserObject* b) { b->SelectObject(99); }, "plants", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made while the window is hidden, this clear is itself a waiting request. A later request
        // replaces it, so just the last one counts on opening.
        objects->Clear();
        objects->Close();
        ASSERT_FALSE(objects->IsShown());
        c.requests(objects);
        objects->Open();
        EXPECT_EQ(Narrow(objects->GetFolder()), c.folder);
        if (c.selected)
        {
            ASSERT_NE(objects->GetSelectedRow(), nullptr);
            EXPECT_EQ(objects->GetSelectedRow()->GetName(), c.selected);
            EXPECT_TRUE(IsRed(objects->GetSelectedRow()));
            // Object 1 is in the same folder, so its row is listed too and must stay unmarked.
            EXPECT_FALSE(IsRed(Row(objects, u"1")));
        }
        else
            EXPECT_EQ(objects->GetSelectedRow(), nullptr);
        objects->Close();
    }
}

TEST_F(DevWindowsTest, DraggingTheResizeHandleStopsAt50PixelsAndReListsOnRelease)
{
    Add(1, u"crate", u"props");
    objects->Open();
    objects->SetFolder(u"props");
    gui::Button* handle = objects->GetResizeButton();
    // Two pixels inside the handle's corner, so that the press lands on the handle and starts the
    // resize.
    MoveTo(handle->GetPixelX() + 2, handle->GetPixelY() + 2);
    manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
    manager->DispatchEvents();
    ASSERT_TRUE(objects->IsResizing());
    // The pointer goes far past the smallest size, so both width and height have to be held at 50.
    MoveTo(1, 1);
    manager->DispatchEvents();
    EXPECT_EQ(objects->GetPixelWidth(), 50);
    EXPECT_EQ(objects->GetPixelHeight(), 50);
    EXPECT_EQ(host.cursors.back(), gui::cursorPressed);
    // The objects are swapped during the drag, so the new row can come only from a listing made
    // after this point.
    Remove(1);
    Add(2, u"barrel", u"props");
    manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    manager->DispatchEvents();
    EXPECT_FALSE(objects->IsResizing());
    EXPECT_EQ(Rows(objects), std::vector<std::string>{"barrel IID: 2"});
}

TEST_F(DevWindowsTest, PickingARowShowsItsObjectAndTellsTheGameEvenWhenTheObjectIsGone)
{
    Add(1, u"crate", u"props");
    Add(2, u"barrel", u"props");
    objects->Open();
    editor->Open();
    objects->SetFolder(u"props");
    // The handler is called directly, without a mouse press. The pick marks the row, fills the
    // editor and queues one event.
    objects->OnRowPressed(Row(objects, u"1"));
    EXPECT_TRUE(IsRed(Row(objects, u"1")));
    EXPECT_EQ(Title(editor), "props/crate IID: 1");
    EXPECT_EQ(Delivered(), std::vector<std::string>{"objects object"});

    // The browser is not refreshed, so the row of the removed object is still there to be pressed.
    Remove(2);
    objects->OnRowPressed(Row(objects, u"2"));
    EXPECT_FALSE(IsRed(Row(objects, u"1")));
    EXPECT_FALSE(editor->IsObjectShown());
    // The editor remembers the id that was asked for even though it has no object to show for it.
    EXPECT_EQ(editor->GetShownId(), 2u);
    EXPECT_EQ(Title(editor), "No object selected");
    EXPECT_EQ(Delivered(), std::vector<std::string>{"objects object"});
}

TEST_F(DevWindowsTest, TheFolderBrowserCountsEveryFolderAndDropsAFolderThatEmptied)
{
    Add(1, u"crate", u"props");
    Add(2, u"barrel", u"props");
    Add(3, u"fern", u"plants");
    Add(4, u"Boss", u"Staff");
    folders->Open();
    objects->Open();
    editor->Open();
    editor->ShowObject(3);
    // Names are sorted with regard to case, and capitals come before small letters, which puts
    // Staff ahead of plants.
    EXPECT_EQ(Rows(folders), (std::vector<std::string>{"Staff (#1)", "plants (#1)", "props (#2)"}));

    folders->OnFolderRowPressed(Row(folders, u"props"));
    EXPECT_EQ(Narrow(folders->GetFolder()), "props");
    EXPECT_TRUE(IsRed(Row(folders, u"props")));
    EXPECT_EQ(Narrow(objects->GetFolder()), "props");
    EXPECT_EQ(Rows(objects).size(), 2u);
    EXPECT_FALSE(editor->IsObjectShown()); // the editor forgets its object
    EXPECT_EQ(Delivered(), std::vector<std::string>{"folders folder"});

    // Cleared, the rows stay but none is chosen.
    folders->ClearFolder();
    EXPECT_TRUE(folders->GetFolder().empty());
    EXPECT_EQ(Rows(folders).size(), 3u);
    EXPECT_FALSE(IsRed(Row(folders, u"props")));

    folders->OnFolderRowPressed(Row(folders, u"props"));
    Remove(1);
    Remove(2);
    // With both of its objects gone, props loses its row, and the choice is cleared with it
    // because it named that folder.
    folders->RefreshKeepingScroll();
    EXPECT_EQ(Rows(folders), (std::vector<std::string>{"Staff (#1)", "plants (#1)"}));
    EXPECT_TRUE(folders->GetFolder().empty());

    // The result is dropped on purpose: it holds the event of the second press, which would
    // otherwise spoil the last check.
    Delivered();
    folders->SelectFolderOfObject(99);
    EXPECT_TRUE(folders->GetFolder().empty());
    EXPECT_EQ(folders->GetSelectedRow(), nullptr);
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(DevWindowsTest, AnIdEnteredInTheSearchFieldFindsItsFolderRowAndEditor)
{
    Add(1, u"crate", u"props");
    Add(7, u"fern", u"plants");
    folders->Open();
    objects->Open();
    editor->Open();
    // 4294967297 and 4294967303 would be 1 and 7 cut to 32 bits.
    for (const char16_t* nothing : {u"99", u"abc", u"99999999999", u"", u"4294967297", u"4294967303", u"-1", u"0"})
    {
        // None of these texts names an existing object, so each must leave the folder and the
        // editor as they were. They queue no event either, as the final comparison shows.
        folders->GetSearchField()->SetText(nothing);
        folders->OnSearchEnter();
        EXPECT_TRUE(folders->GetFolder().empty()) << Narrow(nothing);
        EXPECT_FALSE(editor->IsObjectShown());
    }
    folders->GetSearchField()->SetText(u"7");
    // One search moves all three windows: the folder row is chosen, the object browser lists that
    // folder and marks the object, and the editor shows it. The folder event comes before the
    // object event.
    folders->OnSearchEnter();
    EXPECT_TRUE(IsRed(Row(folders, u"plants")));
    EXPECT_TRUE(IsRed(Row(objects, u"7")));
    EXPECT_EQ(Title(editor), "plants/fern IID: 7");
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"folders folder", "objects object"}));
}

TEST_F(DevWindowsTest, TheEditorWritesAChangedCellOnlyAndKeepsAnEditedCellThroughAutorefresh)
{
    GameObject* crate = Add(5, u"crate", u"props");
    crate->AddVariable<int32>("count", 1);
    crate->AddVariable<float>("weight", 0.1234567f);
    editor->ShowObject(5); // hidden: shown on opening
    editor->Open();
    EXPECT_EQ(Title(editor), "props/crate IID: 5");
    ASSERT_EQ(editor->GetFields().size(), 2u);
    gui::EditText* count = editor->FindField(u"count");
    gui::EditText* weight = editor->FindField(u"weight");
    // The cell shows six significant digits, so 0.1234567 appears as 0.123457. Writing that text
    // back would change the value, which is why an untouched cell must not be written.
    EXPECT_EQ(weight->GetText(), u"0.123457");
    EXPECT_EQ(weight->GetTooltip(), u"Hashkey = " + ToWide(std::to_string(HashKeyCache::GetKey("weight").GetKey())));

    count->SetText(u"42");
    editor->OnFieldEnter(count);
    EXPECT_EQ(crate->GetVariable<int32>("count"), 42);
    // Passing through a cell unchanged keeps every digit of the value.
    editor->OnFieldActivate(weight);
    editor->OnFieldDeactivated(weight);
    EXPECT_EQ(crate->GetVariable<float>("weight"), 0.1234567f);
    weight->SetText(u"2.5");
    // Leaving a cell whose text has changed writes it, just as confirming the entry does.
    editor->OnFieldDeactivated(weight);
    EXPECT_EQ(crate->GetVariable<float>("weight"), 2.5f);

    editor->OnAutoRefresh();
    EXPECT_TRUE(editor->IsAutoRefreshing());
    editor->OnFieldActivate(editor->FindField(u"count"));
    // The text is typed but not confirmed, so the object must keep 42 while the cell keeps 777
    // through the refresh.
    editor->GetActiveField()->SetText(u"777");
    // Position 1 is neither end of the text, so a refresh that reset the cursor to the start or
    // the end would be noticed.
    editor->GetActiveField()->SetCursor(1);
    crate->GetVariable<float>("weight") = 3.0f;
    // The update re-reads the object. Cells are looked up by name again afterwards and not through
    // the earlier pointers, since a refresh may renew them.
    editor->Update(EventData());
    EXPECT_EQ(editor->FindField(u"weight")->GetText(), u"3");
    ASSERT_NE(editor->GetActiveField(), nullptr);
    EXPECT_EQ(editor->GetActiveField()->GetName(), u"count");
    EXPECT_EQ(editor->GetActiveField()->GetText(), u"777");
    EXPECT_EQ(editor->GetActiveField()->GetCursor(), 1);
    manager->DispatchEvents(); // the cell's renewed activation writes nothing
    EXPECT_EQ(crate->GetVariable<int32>("count"), 42);
    editor->OnAutoRefreshStop();
    EXPECT_FALSE(editor->IsAutoRefreshing());
}

TEST_F(DevWindowsTest, AnObjectHandedInByReferenceIsShownUntilTheNextRefresh)
{
    // This object is never given to the manager and has no id, so the pointer here is what keeps
    // it alive.
    GameObjectPtr loose(new GameObject(u"ghost", u"props", false));
    loose->AddVariable<int32>("count", 1);
    editor->Open();
    editor->ShowObjectReference(loose);
    EXPECT_TRUE(editor->IsObjectShown());
    EXPECT_EQ(editor->GetShownId(), 0u);
    EXPECT_EQ(editor->GetFields().size(), 1u);
    editor->FindField(u"count")->SetText(u"9");
    editor->OnFieldEnter(editor->FindField(u"count"));
    EXPECT_EQ(loose->GetVariable<int32>("count"), 1); // edits look the object up by id
    // A refresh looks the object up by id as well, finds none for 0 and empties the editor.
    editor->OnRefresh();
    EXPECT_EQ(Title(editor), "No object selected");
}

TEST_F(DevWindowsTest, SaveWritesOnlyTheDeclaredRowsKeepingTheOldFileAndLoadRereadsIt)
{
    const std::string root = testsupport::MakeTempFolder("devwindows_save");
    testsupport::WriteFile(root + "/init/datatypes.ini", "weight = float\n");
    testsupport::WriteFile(root + "/init/props/crate.ini", "weight = 2.5\n");
    DataImpl* data = DATA();
    data->SetRootFolder(ToWString16(win32::FromFileSystemPath(root)));
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    ASSERT_TRUE(data->Init());
    UtilsHost::Install(DataObjectFillHost());

    // The object's name starts with a capital while the file is crate.ini; the save still reaches
    // that entry.
    GameObject* crate = Add(5, u"Crate", u"props");
    crate->AddVariable<float>("weight", 2.5f);
    // This variable has no entry in the data files. It can be edited in the object but must not
    // turn up in the saved file.
    crate->AddVariable<int32>("count", 1);
    editor->Open();
    editor->ShowObject(5);
    gui::EditText* weight = editor->FindField(u"weight");
    weight->SetText(u"7.5");
    editor->OnFieldEnter(weight);
    editor->FindField(u"count")->SetText(u"3");
    editor->OnFieldEnter(editor->FindField(u"count"));
    editor->OnSave();
    EXPECT_EQ(testsupport::ReadFile(root + "/init/props/crate.ini"), "weight = 7.5\r\n");
    // The backup holds the file exactly as it was before the save, including its plain line feed.
    EXPECT_EQ(testsupport::ReadFile(root + "/init/props/crate.ini.bak"), "weight = 2.5\n");

    // The file is changed behind the editor's back, so the 4 that follows can come only from
    // reading it again.
    testsupport::WriteFile(root + "/init/props/crate.ini", "weight = 4\n");
    editor->OnLoad();
    EXPECT_EQ(crate->GetVariable<float>("weight"), 4.0f);
    EXPECT_EQ(editor->FindField(u"weight")->GetText(), u"4");
    // The entry's prototype goes back through the host that made it.
    data->Destroy();
    UtilsHost::Install(nullptr);
}

// Each edit is saved and the file loaded again: what the cell then shows.
TEST_F(DevWindowsTest, SavedTextsReadBackAsTypedOrTheEntryKeepsItsOldValue)
{
    const std::string root = StartData("devwindows_texts", "weight = float\nlabel = string\ncounts = long_vector\n",
                                       "weight = 2.5\nlabel = old\ncounts = 1,2\n");
    GameObject* crate = Add(5, u"Crate", u"props");
    crate->AddVariable<float>("weight", 2.5f);
    crate->AddVariable<String>("label", "old");
    crate->AddVariable<STDvector<int32>>("counts", STDvector<int32>{1, 2});
    editor->Open();
    editor->ShowObject(5);
    const struct
    {
        const char16_t* field;
        const char16_t* text;
        const char* shown;
    } cases[] = {
        {u"label", u"a;b", "a;b"},   {u"label", u"x,y", "a;b"},       {u"label", u"p//q", "a;b"},
        {u"label", u"\"q\"", "a;b"}, {u"weight", u"nan", "0"},        {u"weight", u"-inf", "0"},
        {u"weight", u"1e999", "3.40282e+38"}, {u"weight", u"abc", "0"}, {u"counts", u",5", "0,5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Narrow(c.field) + " <- " + Narrow(c.text));
        Enter(c.field, c.text);
        editor->OnSave();
        editor->OnLoad();
        ASSERT_TRUE(editor->IsObjectShown());
        EXPECT_EQ(Narrow(editor->FindField(c.field)->GetText()), c.shown);
    }
    // Entries are written in order of their names. The weight is 0 because abc was the last text
    // entered for it.
    EXPECT_EQ(testsupport::ReadFile(root + "/init/props/crate.ini"), "counts = 0,5\r\nlabel = a;b\r\nweight = 0\r\n");
    StopData();
}

TEST_F(DevWindowsTest, ASaveTheInitFolderCannotTakeIsRecordedAndKeepsTheOldFile)
{
    const std::string root = StartData("devwindows_locked", "weight = float\n", "weight = 2.5\n");
    // A plain file takes the name the save needs for its folder, so the folder cannot be made and
    // the write must fail.
    testsupport::WriteFile(root + "/locked/props", "a file where the folder would be\n");
    host.initDataPath = u"locked";
    Add(5, u"Crate", u"props")->AddVariable<float>("weight", 2.5f);
    editor->Open();
    editor->ShowObject(5);
    // The watch starts after the setup, so the records it takes belong to the edit and the failed
    // save.
    testsupport::ErrorRecordWatch watch;
    Enter(u"weight", u"7.5");
    editor->OnSave();
    const std::vector<std::string> records = watch.Take();
    // This has to stop the test, since the next line reads the first record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("locked/props/crate.ini"), std::string::npos) << records[0];
    EXPECT_EQ(testsupport::ReadFile(root + "/init/props/crate.ini"), "weight = 2.5\n");
    EXPECT_EQ(testsupport::ReadFile(root + "/locked/props"), "a file where the folder would be\n");
    // The store holds the edit: a later save to a folder that takes it writes it.
    ASSERT_TRUE(DATA()->SelectParameters(DataFolderName(u"props"), DataEntryName(u"crate")));
    EXPECT_EQ(DATA()->GetCurrentParameters()->at("weight"), ParameterItems{"7.5"});
    host.initDataPath = u"init";
    editor->OnSave();
    // The failed save lost nothing: with the path put back, the same edit is written without being
    // entered again.
    EXPECT_EQ(testsupport::ReadFile(root + "/init/props/crate.ini"), "weight = 7.5\r\n");
    EXPECT_TRUE(watch.Take().empty());
    StopData();
}

TEST_F(DevWindowsTest, HundredsOfVariablesAndNamesHoldingSeparatorsAreListedAndEdited)
{
    GameObject* crate = Add(5, u"crate", u"props");
    for (int32 i = 0; i < 300; ++i)
        crate->AddVariable<int32>(("v" + std::to_string(i)).c_str(), i);
    crate->AddVariable<String>("a,b", "x;y");
    crate->AddVariable<String>("c;d", "p,q");
    editor->Open();
    editor->ShowObject(5);
    // The 300 numbered variables and the two with separators in their names make 302 cells. A list
    // split at commas or semicolons would give more.
    EXPECT_EQ(editor->GetFields().size(), 302u);
    EXPECT_EQ(editor->FindField(u"v0")->GetText(), u"0");
    EXPECT_EQ(editor->FindField(u"c;d")->GetText(), u"p,q");
    Enter(u"v299", u"-3");
    Enter(u"a,b", u"1,2;3");
    EXPECT_EQ(crate->GetVariable<int32>("v299"), -3);
    // The neighbouring value shows that the edit went to the cell named and not to one beside it.
    EXPECT_EQ(crate->GetVariable<int32>("v298"), 298);
    EXPECT_EQ(crate->GetVariable<String>("a,b"), "1,2;3");
    // The refresh fills the cells from the object again, so the texts checked next are the stored
    // values and not leftovers of the typing.
    editor->OnRefresh();
    EXPECT_EQ(editor->FindField(u"v299")->GetText(), u"-3");
    EXPECT_EQ(editor->FindField(u"a,b")->GetText(), u"1,2;3");
}

TEST_F(DevWindowsTest, AnObjectRemovedBetweenARefreshAndAClickIsNeitherWrittenNorShown)
{
    // Holds its own reference, so the object can still be inspected after the manager has let it
    // go.
    GameObjectPtr crate(Add(5, u"crate", u"props"));
    crate->AddVariable<int32>("count", 1);
    folders->Open();
    objects->Open();
    editor->Open();
    objects->SetFolder(u"props");
    editor->ShowObject(5);
    // Both rows are fetched while the object exists and are pressed after its removal, as a click
    // on an outdated list would do.
    gui::Button* objectRow = Row(objects, u"5");
    gui::Button* folderRow = Row(folders, u"props");
    ASSERT_NE(objectRow, nullptr);
    ASSERT_NE(folderRow, nullptr);
    Remove(5);

    // The cell is still on screen, but the edit looks the object up by id and finds nothing, so
    // count stays 1.
    Enter(u"count", u"9");
    editor->OnSave();
    editor->OnLoad();
    EXPECT_EQ(crate->GetVariable<int32>("count"), 1);
    editor->OnAutoRefresh();
    // This refresh is where the editor notices the loss and empties itself.
    editor->Update(EventData());
    EXPECT_FALSE(editor->IsObjectShown());
    EXPECT_EQ(Title(editor), "No object selected");
    editor->OnAutoRefreshStop();

    objects->OnRowPressed(objectRow);
    EXPECT_FALSE(editor->IsObjectShown());
    // The outdated folder row can still be pressed; the object browser then lists the folder
    // afresh and finds it empty.
    folders->OnFolderRowPressed(folderRow);
    EXPECT_TRUE(Rows(objects).empty());
}
} // namespace devwindowstest
