// The new game's windows on the sample layouts: the mission selection's rows, locks, levels
// and start deposit, the quest file's deposit (damaged counts and posts included), and the
// free-play selection's deposit steps and continent switches.
#include "FrontendFixture.h"
#include "../../base/gui/GuiDataFixture.h"

#include <tuple>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/EditText.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/utils/EventData.h"
#include "base/utils/FileIndex.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarSelection.h"
#include "game/frontend/GuiUserRows.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/frontend/GuiUserManager.h"
#include "game/frontend/MissionAccess.h"
#include "game/users/UserManager.h"

using namespace frontendtest;

namespace
{
const char kBalance[] = "defaultdifficultylevel = 1\nmaxdifficultylevel = 3\n";

class NewGameWindowsTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        m_app.m_saveFolders = {Sys(m_folder + "/save")};
        WriteRaw("save/anne-2.usr", "x");
        USERMANAGER()->ScanUsers();
        m_index.SetFolders({Sys(m_folder + "/missions")});
        GameObject::s_pDataFileIndex = &m_index;
    }
    void TearDown() override
    {
        GameObject::s_pDataFileIndex = nullptr;
        MissionAccess::ClearAll();
        ClearWindowAccessors();
        testsupport::TearDownSingletons();
        FrontendFixture::TearDown();
    }
    void Missions(const std::string& order, const std::string& access)
    {
        WriteRaw("missions/Mission.ini", order);
        WriteRaw("missions/MissionAccess.ini", access);
        m_index.Build();
    }
    GuiMissionSelection* OpenMissions(const char* balance = kBalance)
    {
        SampleTables({"missionselection", "missionselectionentry"});
        UseData({{"balance/..ini", balance}});
        GuiMissionSelection* window = GUIMISSIONSELECTION();
        window->LoadGuiLayer(true);
        window->Open();
        return window;
    }
    WString Text(gui::Container* window, const char16_t* name)
    {
        auto* text = dynamic_cast<gui::Text*>(window->Find(name, gui::Text::TYPE, false, false));
        return text ? text->GetText() : WString(u"(none)");
    }
    gui::Button* Button(gui::Container* window, const char16_t* name)
    {
        return dynamic_cast<gui::Button*>(window->Find(name, gui::Button::TYPE, false, false));
    }
    std::string QuestFile(const std::string& name, const std::string& text)
    {
        WriteRaw("quests/" + name, text);
        return m_folder + "/quests/" + name;
    }

    FileIndex m_index{u""};
};

TEST_F(NewGameWindowsTest, MissionsAreListedInOrderWithTheLockedOnesMarked)
{
    Missions("first\r\nsecond.loc\r\n\r\nthird\n", "first=1\nsecond=0\n");
    GuiMissionSelection* window = OpenMissions();
    ASSERT_TRUE(window->m_bInitialised);
    const auto& entries = window->GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FALSE(entries[0]->m_bLocked);
    EXPECT_TRUE(entries[1]->m_bLocked);
    EXPECT_TRUE(entries[2]->m_bLocked) << "a mission the access file does not name";
    // One column of rows, each below the one before.
    EXPECT_EQ(entries[0]->GetPixelX(), entries[1]->GetPixelX());
    EXPECT_GT(entries[1]->GetPixelY(), entries[0]->GetPixelY() + entries[0]->GetPixelHeight() / 2);
    EXPECT_GT(entries[2]->GetPixelY(), entries[1]->GetPixelY() + entries[1]->GetPixelHeight() / 2);
    // The order and the map are emptied again once the rows are made.
    EXPECT_TRUE(MissionAccess::GetMissionOrder().empty());
    EXPECT_TRUE(MissionAccess::GetAccess().empty());
    EXPECT_EQ(window->GetSelectedMission(), WString(u"first"));

    // A locked mission is selected by a double click, but does not start.
    entries[1]->OnEntryDoubleClick();
    EXPECT_EQ(window->GetSelectedMission(), WString(u"second"));
    EXPECT_FALSE(window->IsStarting());
    EXPECT_FALSE(Button(window, u"continue")->IsEnabled());
}

TEST_F(NewGameWindowsTest, ThePreselectedMissionOrTheFirstIsChosen)
{
    Missions("first\nsecond\n", "first=1\nsecond=1\n");
    GuiMissionSelection* window = GUIMISSIONSELECTION();
    window->SetPreselectedMission(u"second");
    OpenMissions();
    EXPECT_EQ(window->GetSelectedMission(), WString(u"second"));
    window->Close();
    window->SetPreselectedMission(u"elsewhere");
    window->Open();
    EXPECT_EQ(window->GetSelectedMission(), WString(u"first"));

    // Without an order nothing is listed or selected and the deposit shows 0.
    Missions("", "");
    window->Close();
    window->Open();
    EXPECT_TRUE(window->GetEntries().empty());
    EXPECT_TRUE(window->GetSelectedMission().empty());
    EXPECT_EQ(Text(window, u"depositvalue"), WString(u"0"));
}

TEST_F(NewGameWindowsTest, LevelsRunBetweenTheBalanceBoundsAndSetTheDeposit)
{
    Missions("first\n", "first=1\n");
    GuiMissionSelection* window = OpenMissions();
    gui::Button* up = Button(window, u"level_increase");
    gui::Button* down = Button(window, u"level_decrease");
    EXPECT_EQ(window->m_uDifficultyLevel, 1);
    EXPECT_TRUE(up->IsEnabled());
    EXPECT_FALSE(down->IsEnabled());
    window->OnLevelIncrease();
    EXPECT_TRUE(up->IsEnabled());
    EXPECT_TRUE(down->IsEnabled());
    window->OnLevelIncrease();
    window->OnLevelIncrease();
    EXPECT_EQ(window->m_uDifficultyLevel, 3);
    EXPECT_FALSE(up->IsEnabled());
    window->OnLevelDecrease();
    window->OnLevelDecrease();
    window->OnLevelDecrease();
    EXPECT_EQ(window->m_uDifficultyLevel, 1);
    EXPECT_FALSE(down->IsEnabled());
}

TEST_F(NewGameWindowsTest, WithoutTheBalanceRecordTheWindowStaysUnloaded)
{
    SampleTables({"missionselection", "missionselectionentry"});
    UseData({{"balance/other.ini", kBalance}});
    GuiMissionSelection* window = GUIMISSIONSELECTION();
    window->LoadGuiLayer(false);
    EXPECT_FALSE(window->m_bInitialised);
    EXPECT_TRUE(records.Has("The data object \"balance\" is missing"));
}

TEST_F(NewGameWindowsTest, TheQuestDepositIsThePlayersInThePostCommands)
{
    GuiMissionSelection* window = GUIMISSIONSELECTION();
    const auto post = [](int i, const char* name, const char* deposit)
    {
        std::string text = "<post" + std::to_string(i) + ">\n<type.st>initializeplayer</type.st>\n";
        if (deposit)
            text += std::string("<deposit.ll>") + deposit + "</deposit.ll>\n";
        return text + "<name.st>" + name + "</name.st>\n</post" + std::to_string(i) + ">\n";
    };
    const auto quest = [](const std::string& count, const std::string& posts)
    { return "<quest>\n<postcommandlist>\n<count.ul>" + count + "</count.ul>\n" + posts + "</postcommandlist>\n</quest>\n"; };
    const struct
    {
        const char* what;
        std::string text;
        int64 deposit;
        const char* record;
    } cases[] = {
        {"the player in post 2", quest("3", post(0, "morostin", "5") + post(1, "player", nullptr) + post(2, "player", "20000000")),
         20000000, nullptr},
        {"no quest tag", "<other>\n</other>\n", 0, "Quest file doesn't contain <quest> tag!"},
        {"no post commands", "<quest>\n<precommandlist>\n</precommandlist>\n</quest>\n", 0,
         "Quest file doesn't contain <postcommandlist> tag!"},
        {"no count", "<quest>\n<postcommandlist>\n<other.ul>1</other.ul>\n</postcommandlist>\n</quest>\n", 0, "postcommnadlist doesn't contain <count> tag!"},
        {"post 1 missing", quest("3", post(0, "morostin", "5") + post(2, "player", "7")), 0,
         "Quest file doesn't contain <post1> tag!"},
        {"no player", quest("1", post(0, "morostin", "5")), 0, nullptr},
        {"not XML", "\x01\x02garbage", 0, "could not be loaded"},
    };
    for (const auto& c : cases)
    {
        records.Texts().clear();
        const std::string path = QuestFile("q.qst", c.text);
        EXPECT_EQ(window->ReadQuestFileDeposit(Sys(path)), c.deposit) << c.what;
        if (c.record)
        {
            EXPECT_TRUE(records.Has(c.record)) << c.what;
        }
    }
    // A count from a damaged file ends at the first missing post: one record, not a billion.
    records.Texts().clear();
    const std::string path = QuestFile("huge.qst", quest("1000000000", post(0, "morostin", "5")));
    EXPECT_EQ(window->ReadQuestFileDeposit(Sys(path)), 0);
    size_t missing = 0;
    for (const std::string& text : records.Texts())
        missing += text.find("doesn't contain <post") != std::string::npos;
    EXPECT_EQ(missing, 1u);

    records.Texts().clear();
    EXPECT_EQ(window->ReadQuestDeposit(u"nosuchmission"), 0);
    EXPECT_TRUE(records.Has("does not exist"));
}
} // namespace

namespace
{
// A profile's name becomes its file and its save folder, found without regard to case: a name
// that reaches elsewhere is refused, and one that differs only in case replaces that user.
TEST_F(NewGameWindowsTest, ANewUsersNameIsRefusedOrReplacesTheUserOfItsFolder)
{
    WriteRaw("save/Ada-3.usr", "x");
    USERMANAGER()->ScanUsers();
    uint32 ada = 0;
    ASSERT_TRUE(USERMANAGER()->FindUserId(u"Ada", ada));
    using Check = GuiUserManager::NameCheck;
    const struct
    {
        const char16_t* name;
        Check check;
    } cases[] = {
        {u"Shader", Check::Refused}, {u"shadercache", Check::Refused}, {u"..", Check::Refused},
        {u"a\\b", Check::Refused},   {u"a/b", Check::Refused},         {u"name.", Check::Refused},
        {u"a-b", Check::Refused},    {u"", Check::Refused},            {u"ADA", Check::Replaces},
        {u"ada", Check::Replaces},   {u"Bea", Check::New},             {u"Shaders", Check::New},
    };
    for (const auto& c : cases)
    {
        uint32 existing = 0;
        EXPECT_EQ(GuiUserManager::CheckNewUserName(c.name, existing), c.check) << ToNarrow(WString(c.name));
        if (c.check == Check::Replaces)
        {
            EXPECT_EQ(existing, ada);
        }
    }
}
} // namespace

namespace
{
// The profile chooser's and the avatar selection's flows under a scripted modal pump: each box
// or text dialog a window asks runs the next step, which answers it.
class UserManagerFlowTest : public NewGameWindowsTest, public guitest::ModalScript
{
protected:
    void SetUp() override
    {
        NewGameWindowsTest::SetUp();
        SampleTables({"usermanager"});
        const std::string header = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY\n";
        Table("messagebox", header + "Picture||messageboxback||0|0|400|200\n" + guitest::kMessageBoxRows);
        Table("texteditdialog", header + "Picture||texteditdialogback||0|0|400|200\n"
                                         "EditBox||texteditbox||10|100|200|20\n" + guitest::kMessageBoxRows);
        UseData({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"},
                 {"user/default.ini", testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) +
                                                            "/data/init/user/default.ini")},
                 {"balance/..ini", kBalance}});
        // The boxes' captions name what they ask.
        std::string table = "folder\tlabel\ttextual\thint\taudio\n";
        for (const char* key : {"captiondisallowedusername", "captionuseralreadyexists", "captionselectorcreateuser",
                                "captionselectorcreatoruser"})
            table += std::string("usermanager\t") + key + "\t" + key + "\t\t\n";
        std::string bytes{'\xFF', '\xFE'};
        for (char c : table)
            bytes += {c, '\0'};
        WriteRaw("text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_folder + "/text")}, false));
        manager->SetMessageCallback(NewCallback<MethodCallback<UserManagerFlowTest, bool>>(this, &UserManagerFlowTest::Pump));
        manager->SetFrameCallback(NewCallback<MethodCallback<UserManagerFlowTest>>(this, &UserManagerFlowTest::Frame));
    }
    // The window is modal: its opening runs the script, each window call a step of its own.
    void OpenUsers()
    {
        GuiUserManager* window = GUIUSERMANAGER();
        ASSERT_TRUE(window->LoadGuiLayer(false));
        window->Open();
    }
    void Do(std::function<void()> step) { script.push_back(std::move(step)); }
    bool Closed(GuiUserManager* window) const { return window->IsClosing() || window->IsClosed(); }
    // The step that puts NAME into the text dialog's entry and takes it with its "ok", the
    // middle button (the window asks with that one alone), or with Enter in the entry.
    void Type(const std::string& name, bool enter = false)
    {
        script.push_back([this, name, enter] {
            ASSERT_FALSE(manager->GetModals().empty());
            auto* entry = dynamic_cast<gui::EditText*>(
                manager->GetModals().front()->Find(u"texteditbox", gui::EditText::TYPE, false, false));
            ASSERT_NE(entry, nullptr);
            if (!enter)
            {
                entry->SetText(W(name));
                Press(u"button2");
                return;
            }
            // Typed, so that the dialog's buttons become enabled as they do for a player.
            for (const char c : name)
                manager->KeyPressChar(Event(evtChar, 0, static_cast<char16_t>(c)));
            KeyPressed(13);
        });
    }
    // The step that answers the front box by its button ("button1" to "button3"), keeping its
    // caption.
    void Answer(const char16_t* button, std::string* caption)
    {
        script.push_back([this, button, caption] {
            ASSERT_FALSE(manager->GetModals().empty());
            *caption = guitest::Narrow(manager->GetMessageBoxes().back()->GetCaptionText()->GetText());
            Press(button);
        });
    }
    void Press(const char16_t* button)
    {
        auto* found = dynamic_cast<gui::Button*>(manager->GetModals().front()->Find(button, gui::Button::TYPE, false, false));
        ASSERT_NE(found, nullptr);
        found->FireEvent(gui::evtClicked);
    }
    void KeyPressed(int32 key)
    {
        manager->KeyPress(Event(evtKeyPress, key));
        manager->KeyRelease(Event(evtKeyRelease, key));
    }
    void Click(int32 x, int32 y)
    {
        MoveTo(x, y);
        manager->KeyPress(Event(evtKeyPress, kInputMouseLeft));
        manager->KeyRelease(Event(evtKeyRelease, kInputMouseLeft));
    }

private:
    bool Pump() { return RunNextStep(); }
    void Frame() { TickFrame(manager); }
};

// Without users "ok" asks for a name until one is given: a closed dialog and a refused name ask
// again; the name given (typed, then Enter) becomes the current user, whose profile is written
// and loaded.
TEST_F(UserManagerFlowTest, OkWithoutUsersAsksUntilANameIsGiven)
{
    ASSERT_TRUE(USERMANAGER()->DeleteUser(2));
    ASSERT_TRUE(USERMANAGER()->GetUsers().empty());
    GuiUserManager* window = GUIUSERMANAGER();
    std::string refused;
    Do([&] { window->OnOk(); });
    script.push_back([this] { Click(395, 5); }); // the dialog closed without a name
    Type("Shader");
    Answer(u"button2", &refused);
    Type("Ada", true);
    OpenUsers();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(refused, "captiondisallowedusername");
    uint32 ada = 0;
    ASSERT_TRUE(USERMANAGER()->FindUserId(u"Ada", ada));
    EXPECT_EQ(USERMANAGER()->m_uCurrentUserId, ada);
    EXPECT_EQ(USERMANAGER()->GetUsers().size(), 1u);
    EXPECT_TRUE(Closed(window));
    EXPECT_TRUE(std::filesystem::exists(m_folder + "/save/Ada-" + std::to_string(ada) + ".usr"));
}

// Without the text dialog's layout there is no asking: "ok" and "cancel" without users come
// back rather than ask for ever, and the window stays.
TEST_F(UserManagerFlowTest, WithoutTheNameDialogTheFirstUserIsNotAskedForEver)
{
    ASSERT_TRUE(USERMANAGER()->DeleteUser(2));
    std::filesystem::remove(m_folder + "/init/menu/texteditdialog.txt");
    IndexMenus();
    GuiUserManager* window = GUIUSERMANAGER();
    Do([&] {
        window->OnOk();
        window->OnCancel();
        EXPECT_FALSE(Closed(window));
        EXPECT_TRUE(USERMANAGER()->GetUsers().empty());
        window->Close();
    });
    OpenUsers();
    EXPECT_TRUE(script.empty());
}

// A name equal but for case takes the question, whose "cancel" keeps the old user; "cancel"
// after the current user was deleted has no user to go back to: it says so and stays, as "ok"
// without a selection does; "ok" on a row loads that user.
TEST_F(UserManagerFlowTest, CancelAfterDeletingTheCurrentUserStaysAndAReplacementAsksFirst)
{
    WriteRaw("save/bea-3.usr", "x");
    USERMANAGER()->ScanUsers();
    USERMANAGER()->SetCurrentUserId(2);
    GuiUserManager* window = GUIUSERMANAGER();
    std::string question, cancelled, unselected;
    Do([&] {
        EXPECT_EQ(window->GetSelectedUser(), 2u);
        EXPECT_EQ(window->GetRows().size(), 2u);
        window->OnNewUser();
    });
    Type("BEA");
    Answer(u"button3", &question);
    Do([&] {
        EXPECT_TRUE(USERMANAGER()->GetUsers().contains(3)) << "the question's cancel keeps bea";
        window->OnDelete();
        EXPECT_FALSE(USERMANAGER()->GetUsers().contains(2));
        EXPECT_EQ(window->GetRows().size(), 1u);
        window->OnCancel();
        EXPECT_FALSE(Closed(window));
        window->OnOk();
        EXPECT_FALSE(Closed(window));
        window->SelectUser(3);
        window->OnOk();
    });
    Answer(u"button2", &cancelled);
    Answer(u"button2", &unselected);
    OpenUsers();
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(question, "captionuseralreadyexists");
    EXPECT_EQ(cancelled, "captionselectorcreatoruser");
    EXPECT_EQ(unselected, "captionselectorcreateuser");
    EXPECT_EQ(USERMANAGER()->m_uCurrentUserId, 3u);
    EXPECT_TRUE(Closed(window));
}

// The new game's and the profiles' sample layouts truncated and byte-changed: each window is
// built from the damaged copy, or stays unbuilt, and opens, is used and closes without harm.
TEST_F(UserManagerFlowTest, DamagedLayoutsBuildTheWindowsOrLeaveThemUnbuilt)
{
    Missions("first\nsecond\n", "first=1\nsecond=0\n");
    WriteRaw("save/bea-3.usr", "x");
    USERMANAGER()->ScanUsers();
    SampleTables({"missionselection", "missionselectionentry", "usermanager", "avatarselection", "avatarcreate"});
    const auto ticks = [this] {
        for (int frame = 0; frame < 5; ++frame)
            TickFrame(manager);
        frames = 0; // each copy's loops count their own frames
    };
    for (const char* layout : {"missionselection", "missionselectionentry"})
    {
        SCOPED_TRACE(layout);
        SweepSampleLayout(layout, 1610, [&] {
            GuiMissionSelection* window = GUIMISSIONSELECTION();
            const bool built = window->LoadGuiLayer(false);
            window->Open();
            ticks();
            for (uint32 index : {1u, 0u, 7u})
                window->SelectEntryByIndex(index);
            window->Close();
            ticks();
            window->Destroy();
            return built;
        });
    }
    SweepSampleLayout("usermanager", 1611, [&] {
        GuiUserManager* window = GUIUSERMANAGER();
        const bool built = window->LoadGuiLayer(false);
        // The window is modal: a step uses it and closes it.
        script.push_back([&] {
            window->SelectUser(3);
            window->OnDelete();
            window->Close();
        });
        window->Open();
        script.clear();
        window->Close();
        ticks();
        window->Destroy();
        WriteRaw("save/bea-3.usr", "x");
        USERMANAGER()->ScanUsers();
        return built;
    });
    SweepSampleLayout("avatarselection", 1612, [&] {
        GuiAvatarSelection* window = GUIAVATARSELECTION();
        const bool built = window->LoadGuiLayer(false);
        window->Open();
        window->SelectUser(2);
        window->OnContinue();
        window->Close();
        ticks();
        window->Destroy();
        return built;
    });
    SweepSampleLayout("avatarcreate", 1613, [&] {
        GuiAvatarCreate* window = GUIAVATARCREATE();
        const bool built = window->LoadGuiLayer(false);
        window->Open();
        window->OnNext();
        window->OnPrevious();
        window->Close();
        ticks();
        window->Destroy();
        return built;
    });
}

class RecordingFrontend : public FrontendHost
{
public:
    void SetStateAndLocation(const String& state, const WString&) override { states.push_back(std::string(state)); }
    std::vector<std::string> states;
};

// The selected row's ground turns blue and stays so; the row neither selected nor under the
// mouse shows none.
TEST_F(UserManagerFlowTest, TheSelectedUsersRowShowsItsGround)
{
    WriteRaw("save/bea-3.usr", "x");
    USERMANAGER()->ScanUsers();
    SampleTables({"avatarselection"});
    GuiAvatarSelection* window = GUIAVATARSELECTION();
    ASSERT_TRUE(window->LoadGuiLayer(false));
    window->Open();
    ASSERT_EQ(window->GetRows().size(), 2u);
    std::vector<WString> names;
    for (const gui::Button* row : window->GetRows())
        names.push_back(row->GetName());
    for (const WString& chosen : names)
    {
        window->SelectUser(UserNumberOf(chosen));
        for (int frame = 0; frame < 20; ++frame)
            TickFrame(manager);
        // A load may fill the rows again: they are read afresh.
        for (const gui::Button* row : window->GetRows())
        {
            const gui::GuiColor& ground = row->GetSecondColor();
            if (row->GetName() == chosen)
                EXPECT_TRUE(ground.r == 0.0f && ground.g == 0.0f && ground.b == 1.0f && ground.a == 1.0f)
                    << ToNarrow(chosen) << ": " << ground.b << " " << ground.a;
            else
                EXPECT_EQ(ground.a, 0.0f);
        }
    }
}

// The avatar selection's keys reach its buttons: Enter continues only with an avatar, Delete
// asks before it deletes the selected user, Escape goes back to the main menu.
TEST_F(UserManagerFlowTest, TheAvatarSelectionsKeysContinueDeleteAfterTheQuestionAndGoBack)
{
    WriteRaw("save/bea-3.usr", "x");
    USERMANAGER()->ScanUsers();
    SampleTables({"avatarselection"});
    RecordingFrontend host;
    FrontendHost::Install(&host);
    GuiAvatarSelection* window = GUIAVATARSELECTION();
    ASSERT_TRUE(window->LoadGuiLayer(false));
    window->Open();
    ASSERT_EQ(window->GetRows().size(), 2u);
    const uint32 selected = window->GetSelectedUser();
    EXPECT_NE(selected, 0u);
    window->SelectUser(selected); // the same entry again loads nothing
    EXPECT_EQ(window->GetSelectedUser(), selected);

    KeyPressed(13);
    EXPECT_TRUE(host.states.empty()) << "no avatar was loaded from the fixture's profiles";
    std::string kept, deleted;
    Answer(u"button3", &kept);
    KeyPressed(46);
    EXPECT_EQ(USERMANAGER()->GetUsers().size(), 2u);
    Answer(u"button1", &deleted);
    KeyPressed(46);
    EXPECT_TRUE(script.empty());
    EXPECT_FALSE(USERMANAGER()->GetUsers().contains(selected));
    EXPECT_EQ(window->GetRows().size(), 1u);
    EXPECT_EQ(window->GetSelectedUser(), 0u);
    // The box moves out before keys reach the window again.
    for (int frame = 0; frame < 20; ++frame)
        TickFrame(manager);
    KeyPressed(27);
    EXPECT_EQ(host.states, std::vector<std::string>{"mainmenu"});
    FrontendHost::Install(nullptr);
}
} // namespace

namespace
{
class FreeplaySelectionTest : public NewGameWindowsTest
{
protected:
    GuiFreeplaySelection* OpenFreeplay()
    {
        GameObjectManager* objects = GameObjectManager::GetInstance();
        objects->AddIndexKey(PORT);
        for (const auto& [id, name, continent] : {std::tuple{11u, u"lhr", "europe"}, std::tuple{12u, u"bkk", "asia"},
                                                  std::tuple{13u, u"fra", "europe"}, std::tuple{14u, u"ice", "antarctica"}})
        {
            GameObjectPtr port(GameObject::New(name, u"port", false));
            port->SetId(id);
            port->AddVariable<bool>("port", true);
            port->AddVariable<String>("continentname", continent);
            objects->AddObject(port);
        }
        SampleTables({"freeplayselection", "freeplayselectionentry"});
        UseData({{"balance/..ini", kBalance}});
        GuiFreeplaySelection* window = GUIFREEPLAYSELECTION();
        window->LoadGuiLayer(true);
        window->Open();
        return window;
    }
    static std::vector<std::string> Listed(const GuiFreeplaySelection* window)
    {
        std::vector<std::string> names;
        for (const GuiObjectListEntry* entry : window->GetEntries())
            names.push_back(ToNarrow(static_cast<const GuiFreeplaySelectionEntry*>(entry)->GetPort().name).c_str());
        return names;
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        NewGameWindowsTest::TearDown();
    }
};

TEST_F(FreeplaySelectionTest, TheDepositStepsByFiveMillionBetweenItsBounds)
{
    GuiFreeplaySelection* window = OpenFreeplay();
    ASSERT_TRUE(window->m_bInitialised);
    EXPECT_EQ(window->GetDeposit(), 50000000);
    gui::Button* up = Button(window, u"deposit_increase");
    gui::Button* down = Button(window, u"deposit_decrease");
    const auto click = [&](void (GuiFreeplaySelection::*press)())
    {
        (window->*press)();
        window->OnDepositReleased();
    };
    // A click between two ticks is one step; held, every tick steps and the release adds none.
    click(&GuiFreeplaySelection::OnDepositIncreasePressed);
    EXPECT_EQ(window->GetDeposit(), 55000000);
    window->OnDepositIncreasePressed();
    window->UpdateDeposit(EventData());
    window->UpdateDeposit(EventData());
    window->OnDepositReleased();
    EXPECT_EQ(window->GetDeposit(), 65000000);
    window->UpdateDeposit(EventData());
    EXPECT_EQ(window->GetDeposit(), 65000000) << "let go, the timer steps no more";

    window->SetDeposit(5000000);
    click(&GuiFreeplaySelection::OnDepositDecreasePressed);
    click(&GuiFreeplaySelection::OnDepositDecreasePressed);
    EXPECT_EQ(window->GetDeposit(), 0);
    EXPECT_FALSE(down->IsEnabled());
    window->SetDeposit(99995000000);
    click(&GuiFreeplaySelection::OnDepositIncreasePressed);
    click(&GuiFreeplaySelection::OnDepositIncreasePressed);
    EXPECT_EQ(window->GetDeposit(), 100000000000);
    EXPECT_FALSE(up->IsEnabled());

    // The next opening starts again from the default.
    window->SetDeposit(0);
    window->Close();
    window->Open();
    EXPECT_EQ(window->GetDeposit(), 50000000);
    EXPECT_TRUE(up->IsEnabled());
    EXPECT_TRUE(down->IsEnabled());
}

// The free-play selection's sample layouts damaged: built or unbuilt, it lists, switches a
// continent, steps the deposit and closes without harm.
TEST_F(FreeplaySelectionTest, DamagedLayoutsBuildTheWindowOrLeaveItUnbuilt)
{
    OpenFreeplay()->Close();
    GUIFREEPLAYSELECTION()->Destroy();
    for (const char* layout : {"freeplayselection", "freeplayselectionentry"})
    {
        SCOPED_TRACE(layout);
        SweepSampleLayout(layout, 1614, [&] {
            GuiFreeplaySelection* window = GUIFREEPLAYSELECTION();
            const bool built = window->LoadGuiLayer(false);
            window->Open();
            if (gui::Radiobutton* asia = window->GetContinentToggle(1))
            {
                asia->SetChecked(false);
                window->OnContinentToggled(asia);
            }
            window->OnDepositIncreasePressed();
            window->OnDepositReleased();
            window->OnSabotageOn();
            window->Close();
            window->Destroy();
            return built;
        });
    }
}

TEST_F(FreeplaySelectionTest, AtLeastTheSelectedAirportsContinentStaysOn)
{
    GuiFreeplaySelection* window = OpenFreeplay();
    // By code; an airport of another continent than the six is never listed.
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"bkk", "fra", "lhr"}));
    EXPECT_EQ(window->GetSelectedPort(), WString(u"bkk"));
    // Asia off: its airport gives way to the first listed.
    gui::Radiobutton* asia = window->GetContinentToggle(1);
    asia->SetChecked(false);
    window->OnContinentToggled(asia);
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"fra", "lhr"}));
    EXPECT_EQ(window->GetSelectedPort(), WString(u"fra"));
    // Every continent off, the selected airport's last: it comes back on and the airport
    // stays selected.
    for (int i : {0, 2, 4, 5, 3})
    {
        window->GetContinentToggle(i)->SetChecked(false);
        window->OnContinentToggled(window->GetContinentToggle(i));
    }
    EXPECT_TRUE(window->IsContinentShown("europe"));
    EXPECT_FALSE(window->IsContinentShown("asia"));
    EXPECT_EQ(window->GetSelectedPort(), WString(u"fra"));
    EXPECT_FALSE(window->IsContinentShown("antarctica"));
}
} // namespace
