// The new game's windows on the sample layouts: the mission selection's rows, locks, levels
// and start deposit, the quest file's deposit (damaged counts and posts included), and the
// free-play selection's deposit steps and continent switches.
#include "FrontendFixture.h"

#include <tuple>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/utils/EventData.h"
#include "base/utils/FileIndex.h"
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
