// The quest commands that start a game, end a mission and close the working day early; their
// boxes are answered through the scripted pump, the game's state changes recorded.
#include <algorithm>
#include <string>
#include <vector>

#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Text.h"
#include "game/airline/AppAI.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/MissionAccess.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/quests/AppQuestSystem.h"
#include "game/quests/NextMission.h"
#include "game/quests/QuestsHost.h"
#include "game/quests/RestartMission.h"
#include "game/quests/SetCategories.h"
#include "game/quests/SystemEndMission.h"
#include "game/quests/SystemPlayerWinMission.h"
#include "game/quests/SystemQuittingTime.h"
#include "game/quests/SystemStartGame.h"
#include "game/users/LevelAccess.h"
#include "game/users/LevelSettings.h"
#include "game/users/UserManager.h"
#include "tests/base/gui/GuiDataFixture.h"
#include "support/QuestEventRecorder.h"
#include "tests/game/quests/QuestCommandTestSupport.h"

namespace
{
// Stands in for the game that the quest commands act on. Each override turns its call into one
// line of text in calls, so a test compares the whole order of state changes as strings while
// nothing really starts. Tests that run several cases clear calls before each one.
struct FlowHost : QuestsHost
{
    STDvector<String> calls;
    void StartNewGame(const String& port, bool airplane, bool routes) override
    {
        // The optional parts bring their own leading blank, so port "hub" with the airplane flag
        // alone gives "newgame hub airplane", and without flags it would be "newgame hub".
        calls.push_back("newgame " + port + (airplane ? " airplane" : "") + (routes ? " routes" : ""));
    }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        // An empty location adds neither text nor blank, which is why the tests can expect plain
        // "state newgame" and "state mainmenu".
        calls.push_back("state " + state + (location.empty() ? "" : " " + ToNarrow(location)));
    }
    void SetNewGameAvatar(const WString& folder, const WString& name, const WString& mission) override
    {
        // Folder "user", name "boss" and mission "m2" become "avatar user/boss m2", the form the
        // end-mission cases compare with.
        calls.push_back("avatar " + ToNarrow(folder) + "/" + ToNarrow(name) + " " + ToNarrow(mission));
    }
    void ReturnToMainMenu() override { calls.push_back("back to the main menu"); }
};

// One tag per element, so a test can leave a single one out. There is no initroutes tag here: a
// start built from this list alone asks for no routes, and the free-play test appends that tag
// itself.
const char* const kStartTagList[] = {"<homeport.st>hub</homeport.st>",
                                     "<mission.b>1</mission.b>",
                                     "<initairplanesandstaff.b>1</initairplanesandstaff.b>",
                                     "<tutorial.b>1</tutorial.b>",
                                     "<nodaychange.b>1</nodaychange.b>",
                                     "<generaterandomquests.b>0</generaterandomquests.b>",
                                     "<quest.st>q</quest.st>",
                                     "<meeting.st>briefing1</meeting.st>"};

// The load test removes these six in turn, and the command is refused each time. Tests that run
// the command build their tags with NextTags instead, because they vary the levels and buttons.
const char* const kNextTagList[] = {"<text.st>textnext</text.st>",
                                    "<caption.st>captionnext</caption.st>",
                                    "<name.st>m2.loc</name.st>",
                                    "<homepark.st>home.loc</homepark.st>",
                                    "<nextmissionbutton.b>1</nextmissionbutton.b>",
                                    "<homeparkbutton.b>1</homeparkbutton.b>"};

// A command's tags without the one of that name.
template <std::size_t N> std::string TagsWithout(const char* const (&list)[N], const std::string& name)
{
    std::string tags;
    // The prefix ends with the dot, so a name that begins another one does not take both:
    // "homepark" drops "<homepark.st>" but keeps "<homeparkbutton.b>". An empty name looks for
    // "<.", which starts none of the tags, so the full list comes back.
    for (const char* tag : list)
        if (std::string(tag).rfind("<" + name + ".", 0) != 0)
            tags += tag;
    return tags;
}
std::string StartTagsWithout(const std::string& name)
{
    return TagsWithout(kStartTagList, name);
}
// The full set, since an empty name removes nothing. It is built at start-up from kStartTagList,
// which is constant data and therefore ready before any such initialisation runs.
const std::string kStartTags = StartTagsWithout("");
std::string NextTagsWithout(const std::string& name)
{
    return TagsWithout(kNextTagList, name);
}
// A complete set of keys with chosen levels and buttons. The caption key captionnext has a row in
// the fixture's language table and shows as "On?", the text the tests look for.
std::string NextTags(const std::string& name, const std::string& home, bool nextButton, bool homeButton)
{
    return "<text.st>textnext</text.st><caption.st>captionnext</caption.st><name.st>" + name +
           "</name.st><homepark.st>" + home + "</homepark.st><nextmissionbutton.b>" + (nextButton ? "1" : "0") +
           "</nextmissionbutton.b><homeparkbutton.b>" + (homeButton ? "1" : "0") + "</homeparkbutton.b>";
}

// Fixture for commands that change global state: the mission parameters, level lists, level
// settings, quest system and day-change window are reached through statics and singletons that
// outlive a test. SetUp therefore gives them known values and TearDown puts them back. A test
// queues an Answer, runs Execute, then reads m_caption, m_labels, m_host.calls and LastStart.
class MissionFlowCommandsTest : public guitest::GuiDataFixture
{
protected:
    void SetUp() override
    {
        GuiDataFixture::SetUp();
        Data({{"menucontrollers/messagebox.ini", "guitimemovingin = 100\nguitimemovingout = 100\n"},
              {"balance/..ini", "maxdifficultylevel = 3\n"}});
        // Answer clicks at fixed places in this box: x 60 hits the first button, 200 the middle
        // one and 340 the last. A change to this layout has to keep those hits or move the
        // coordinates in the tests.
        Table("messagebox", std::string("Picture||messageboxback||0|0|400|200\n") + guitest::kMessageBoxRows);
        // Every caption has its own text, so the caption noted by Answer tells which box was
        // shown. The button words are distinct too, which lets m_labels show both what a button
        // says and where it sits.
        Language("messagebox\tcaptionmissionwon\tWon!\t\t\n"
                 "messagebox\tcaptionmissionlost\tLost!\t\t\n"
                 "messagebox\ttextmissionwon\tWell done.\t\t\n"
                 "messagebox\ttextmissionlost\tAgain.\t\t\n"
                 "messagebox\tcaptionquit\tClose the day?\t\t\n"
                 "messagebox\ttextquit\tGo home.\t\t\n"
                 "messagebox\tcaptionrestart\tAgain?\t\t\n"
                 "messagebox\tcaptionnext\tOn?\t\t\n"
                 "global\tmainmenu\tMenu\t\t\n"
                 "global\trestart\tRestart\t\t\n"
                 "global\tnextmission\tNext\t\t\n"
                 "global\tbacktobase\tBase\t\t\n"
                 "global\tcancel\tCancel\t\t\n");
        GameObjectManager* objects = GameObjectManager::GetInstance();
        // The two flags that Add's objects carry. AddAvatar sets "avatar" and the free-play test
        // sets "port", and these indexes are how such objects are listed by flag.
        for (HashKey key : {AVATAR, PORT})
            objects->AddIndexKey(key);
        // The host is handed over by address and belongs to this fixture, so TearDown must install
        // null before the fixture goes away, or the pointer would dangle.
        QuestsHost::Install(&m_host);
        MissionAccess::ResetParameters();
        MissionAccess::ClearAll();
        // The second number is the state, with 0 for a locked level. The entry both.loc stands in
        // this list and in the maps below, unlocked here and locked there, so a restart shows
        // which list is asked first. The entry home.loc serves as the home level of the
        // next-mission command.
        LevelAccess::CampaignMissions() = {{"m1.loc", {0, LevelAccess::kUnlocked}},
                                           {"m2.loc", {1, LevelAccess::kUnlocked}},
                                           {"locked.loc", {2, 0}},
                                           {"both.loc", {3, LevelAccess::kUnlocked}},
                                           {"home.loc", {4, LevelAccess::kUnlocked}}};
        LevelAccess::FreeplayMaps() = {{"map1.loc", {0, LevelAccess::kUnlocked}}, {"both.loc", {1, 0}}};
        // LastStart reports "none" while this is empty, so a request left from an earlier test
        // would look like one made by the command under test.
        LevelAccess::s_LastStart.reset();
    }
    void TearDown() override
    {
        LevelAccess::Reset();
        LevelAccess::s_LastStart.reset();
        LevelSettings::Reset();
        GUIBUILDOPTIONS()->Close();
        QuestsHost::Install(nullptr);
        MissionAccess::ResetParameters();
        MissionAccess::ClearAll();
        // The start command under test turns random quests off through its generaterandomquests
        // tag. Later tests expect them on, as the first check of the start test shows.
        APPQUESTSYSTEM()->SetGenerateRandomQuests(true);
        // Agreeing to close the day sets this flag and opens the day-change window, so both are
        // undone here.
        AppAI::SetNightRunning(false);
        GUIDAYCHANGE()->Close();
        // A test may finish without a quest system ever having been made, hence the question
        // before it is fetched and destroyed.
        if (QuestSystem::Exists())
            QUESTSYSTEM()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GuiDataFixture::TearDown();
    }
    // Registered with its flag, so the avatar and port indexes list it.
    static GameObjectPtr Add(GameObject* made)
    {
        GameObjectPtr object(made);
        // The object gets its id before it is registered, so the manager never lists it without
        // one. The variables that decide its index entries have to be on it by then as well.
        object->SetId(GameObjectManager::GetInstance()->NextId());
        // Checked here so that a refused object fails at its cause and not later as a command that
        // finds no avatar or port.
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // The user's avatar. Its name and folder come back in the host's "avatar user/boss" line. The
    // flag is added before Add, since registration is what puts the object into the avatar index.
    static GameObjectPtr AddAvatar()
    {
        GameObject* avatar = GameObject::New(u"boss", u"user", false);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<int32>("playernumber", 0);
        avatar->AddVariable<WString>("objectname", u"Boss");
        return Add(avatar);
    }
    // The first open box, or null when none is open. Answer uses the result unchecked inside its
    // step, so that step may run only while a box is showing.
    gui::MessageBoxW* Box() const
    {
        const auto& boxes = manager->GetMessageBoxes();
        return boxes.empty() ? nullptr : boxes.front();
    }
    // Clicks the box's button at x when it shows, noting its caption.
    void Answer(int32 x)
    {
        // Only queues the step, so Answer has to be called before the Execute that opens the box.
        // The position is captured by value because Answer has long returned when the step runs.
        script.push_back([this, x] {
            m_caption = guitest::Narrow(Box()->GetCaptionText()->GetText());
            m_labels.clear();
            // A hidden button still adds its separator, which keeps the positions readable:
            // "Menu||Restart|" means the middle button is hidden, and "|Base|Cancel|" means the
            // first one is.
            for (int32 i = 0; i < 3; ++i)
                if (Box()->GetButton(i)->IsVisible())
                    m_labels += guitest::Narrow(Box()->GetButtonText(i)->GetText()) + "|";
                else
                    m_labels += "|";
            // The click comes last because it answers the box; caption and labels have to be read
            // while the box is still there.
            Click(x, 165);
        });
    }
    // The request of the last level start, "none" without one.
    static std::string LastStart()
    {
        const auto& start = LevelAccess::s_LastStart;
        if (!start)
            return "none";
        // Joins the name, the list it was started from and the restart mark, as in "map1.loc map
        // restart" or "m2.loc mission". The name keeps the spelling of the request.
        return std::string(start->name) + (start->map ? " map" : " mission") + (start->restart ? " restart" : "");
    }

    FlowHost m_host;
    // Keeps the caption of the last answered box. Where a case may show no box, the test clears it
    // first, or the text of the case before would be taken for a new one.
    std::string m_caption;
    std::string m_labels;
};

TEST_F(MissionFlowCommandsTest, RequiredKeysAreRecordedAndRefuseTheCommand)
{
    // The loaders are lambdas without captures, which convert to plain function pointers. That
    // lets one table cover five command classes although LoadCommand is a template over the class.
    const struct
    {
        std::string tags;
        // The text is written out for each case because it cannot be built from the tag: a missing
        // nextmissionbutton is reported as "nextmission button".
        const char* record;
        bool (*load)(const std::string&);
    } cases[] = {
        {StartTagsWithout("homeport"), "SystemStartGame - Could not load homeport parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemStartGame>(t) != nullptr; }},
        {StartTagsWithout("mission"), "SystemStartGame - Could not load mission parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemStartGame>(t) != nullptr; }},
        {StartTagsWithout("quest"), "SystemStartGame - Could not load quest parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemStartGame>(t) != nullptr; }},
        {StartTagsWithout("meeting"), "SystemStartGame - Could not load meeting parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemStartGame>(t) != nullptr; }},
        {"<caption.st>c</caption.st>", "Could not load text parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemQuittingTime>(t) != nullptr; }},
        {"<text.st>t</text.st>", "Could not load caption parameter",
         [](const std::string& t) { return questtest::LoadCommand<SystemQuittingTime>(t) != nullptr; }},
        {"<caption.st>c</caption.st>", "Could not load text parameter",
         [](const std::string& t) { return questtest::LoadCommand<RestartMission>(t) != nullptr; }},
        {"<text.st>t</text.st>", "Could not load caption parameter",
         [](const std::string& t) { return questtest::LoadCommand<RestartMission>(t) != nullptr; }},
        {NextTagsWithout("text"), "Could not load text parameter",
         [](const std::string& t) { return questtest::LoadCommand<NextMission>(t) != nullptr; }},
        {NextTagsWithout("caption"), "Could not load caption parameter",
         [](const std::string& t) { return questtest::LoadCommand<NextMission>(t) != nullptr; }},
        {NextTagsWithout("name"), "Could not load name parameter",
         [](const std::string& t) { return questtest::LoadCommand<NextMission>(t) != nullptr; }},
        {NextTagsWithout("homepark"), "Could not load homepark parameter",
         [](const std::string& t) { return questtest::LoadCommand<NextMission>(t) != nullptr; }},
        {NextTagsWithout("nextmissionbutton"), "Could not load nextmission button parameter",
         [](const std::string& t) { return questtest::LoadCommand<NextMission>(t) != nullptr; }},
        {NextTagsWithout("homeparkbutton"), "Could not load homepark button parameter",
         [](const std::string& t) { return questtest::LoadCommand<NextMission>(t) != nullptr; }},
        {"<categories><size.ul>2</size.ul><vector><0.st>a</0.st></vector></categories>",
         "Could not load categories vector",
         [](const std::string& t) { return questtest::LoadCommand<SetCategories>(t) != nullptr; }},
    };
    // The last case is damaged rather than incomplete: its size promises two categories and the
    // vector holds one, so the whole list counts as not loaded.
    for (const auto& c : cases)
    {
        // A new capture for every case. Several cases expect the same words, such as "Could not
        // load text parameter" for three commands, so an old record must not satisfy a later case.
        objecttest::LogCapture log;
        EXPECT_FALSE(c.load(c.tags)) << c.record << ": " << c.tags;
        EXPECT_TRUE(questtest::HasRecord(objecttest::LogCapture::Console(), c.record)) << c.record;
    }
    EXPECT_NE(questtest::LoadCommand<SystemStartGame>(kStartTags), nullptr);
    EXPECT_NE(questtest::LoadCommand<SystemEndMission>("<onload.b>0</onload.b>"), nullptr) << "every key is optional";
    EXPECT_NE(questtest::LoadCommand<SystemPlayerWinMission>("<onload.b>0</onload.b>"), nullptr);
    EXPECT_NE(questtest::LoadCommand<NextMission>(NextTagsWithout("")), nullptr);
    EXPECT_EQ(questtest::SaveCommand(*questtest::LoadCommand<SystemStartGame>(kStartTags)).find("homeport"),
              std::string::npos)
        << "only onload is saved";
}

TEST_F(MissionFlowCommandsTest, AStartSetsTheMissionParametersThenPreparesTheGame)
{
    // The same command object is run twice, first without and then with an avatar. A refused run
    // must leave it able to succeed later.
    auto start = questtest::LoadCommand<SystemStartGame>(kStartTags);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->Execute()) << "no avatar";
    EXPECT_TRUE(m_host.calls.empty());
    // True is the value from before the command. A start that goes through sets it to false, as
    // checked below, so true here shows that the refusal came before any parameter was touched.
    EXPECT_TRUE(MissionAccess::s_bMissionStarted) << "nothing changed";
    EXPECT_TRUE(APPQUESTSYSTEM()->IsGeneratingRandomQuests());

    AddAvatar();
    objecttest::LogCapture log;
    EXPECT_TRUE(start->Execute());
    // The port comes from the homeport tag and "airplane" from initairplanesandstaff. Without an
    // initroutes tag there is no "routes".
    EXPECT_EQ(m_host.calls, STDvector<String>{"newgame hub airplane"});
    EXPECT_TRUE(questtest::HasRecord(objecttest::LogCapture::Console(), "Start game at hub"));
    // These values follow from the tags: meeting gives the briefing, tutorial and nodaychange set
    // their flags, mission 1 means no free play, and generaterandomquests 0 stops the random
    // quests.
    EXPECT_FALSE(MissionAccess::s_bMissionStarted);
    EXPECT_EQ(MissionAccess::s_sCurrentBriefing, u"briefing1");
    EXPECT_TRUE(MissionAccess::s_bMissionIsTutorial);
    EXPECT_TRUE(MissionAccess::IsNoDayChange());
    EXPECT_FALSE(MissionAccess::s_bIsFreePlay);
    EXPECT_FALSE(APPQUESTSYSTEM()->IsGeneratingRandomQuests());
}

TEST_F(MissionFlowCommandsTest, FreePlayStartsAtTheSelectionsAirportWhateverTheHomePort)
{
    AddAvatar();
    // The only airport in the game, so the selection window can pick no other; the port flag lists
    // it in the index.
    GameObject* port = GameObject::New(u"fra", u"port", false);
    port->AddVariable<bool>("port", true);
    port->AddVariable<String>("continentname", "europe");
    Add(port);
    // The window is laid out by the game's own files, copied from the source tree into the test's
    // folder. They have to be written before IndexMenus runs, which makes them known to the
    // loader.
    for (const std::string layout : {"freeplayselection", "freeplayselectionentry"})
        Write("init/menu/" + layout + ".txt",
              testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
    IndexMenus();
    GUIFREEPLAYSELECTION()->LoadGuiLayer(true);
    GUIFREEPLAYSELECTION()->Open();
    // The rest of the test means nothing unless the window has chosen "fra", so it stops here
    // otherwise.
    ASSERT_EQ(GUIFREEPLAYSELECTION()->GetSelectedPort(), u"fra");
    std::string tags = kStartTags;
    // The text "<mission.b>1" is 12 characters long, so just the opening tag and its value are
    // swapped and the closing tag stays. Mission 0 makes this a free-play start.
    tags.replace(tags.find("<mission.b>1"), 12, "<mission.b>0");
    auto start = questtest::LoadCommand<SystemStartGame>(tags + "<initroutes.b>1</initroutes.b>");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Execute());
    GUIFREEPLAYSELECTION()->Close();
    // The tags still name "hub" as home port, yet the selected "fra" is used. The added initroutes
    // tag brings "routes".
    EXPECT_EQ(m_host.calls, STDvector<String>{"newgame fra airplane routes"});
    EXPECT_TRUE(MissionAccess::s_bIsFreePlay);
}

TEST_F(MissionFlowCommandsTest, AnEndedMissionLeadsToTheNextTheSameOrTheMainMenu)
{
    // The order of the campaign: winning m1 leads to m2, and m2, having no successor, leads to
    // itself.
    Write("init/menu/Mission.ini", "m1\nm2\n");
    Write("init/menu/MissionAccess.ini", "m1=1\nm2=0\n");
    IndexMenus();
    // The campaign's files are data files: the menu folders stand for the data folders here.
    GameObject::s_pDataFileIndex = &application.menu;
    // A missing playerwon key counts as won and a missing messagebox key as no box. The first case
    // names the mission "M1" although the file says "m1", so the lookup must ignore case. Free
    // play goes to the main menu whether won or lost, and so does a mission without an avatar.
    const struct
    {
        const char* what;
        std::string tags;
        const char16_t* mission;
        bool freePlay;
        bool avatar;
        const char* caption; // null: no box
        STDvector<String> calls;
    } cases[] = {
        {"won with a box", "<messagebox.b>1</messagebox.b>", u"M1", false, true, "Won!",
         {"avatar user/boss m2", "state newgame"}},
        {"lost with a box", "<playerwon.b>0</playerwon.b><messagebox.b>1</messagebox.b>", u"m1", false, true,
         "Lost!", {"avatar user/boss m1", "state newgame"}},
        {"won the last", "<onload.b>0</onload.b>", u"m2", false, true, nullptr, {"avatar user/boss m2", "state newgame"}},
        {"won in free play", "<onload.b>0</onload.b>", u"m1", true, true, nullptr, {"state mainmenu"}},
        {"lost in free play", "<playerwon.b>0</playerwon.b>", u"m1", true, true, nullptr, {"state mainmenu"}},
        {"no avatar", "<onload.b>0</onload.b>", u"m1", false, false, nullptr, {"state mainmenu"}},
    };
    for (const auto& c : cases)
    {
        m_host.calls.clear();
        m_caption.clear();
        GameObjectPtr avatar = c.avatar ? AddAvatar() : GameObjectPtr();
        MissionAccess::s_sCurrentMission = c.mission;
        MissionAccess::s_bIsFreePlay = c.freePlay;
        // Set again in each round, so that the false found after Execute is the command's doing.
        MissionAccess::s_bMissionIsTutorial = true;
        auto end = questtest::LoadCommand<SystemEndMission>(c.tags);
        ASSERT_NE(end, nullptr) << c.what;
        // Queued only when a box is expected. A step left over would otherwise answer the box of a
        // later case.
        if (c.caption)
            Answer(200);
        // The command returns false in all six cases, also when the change of state was carried
        // out, so its result does not tell success from failure here.
        EXPECT_FALSE(end->Execute()) << c.what;
        EXPECT_EQ(m_caption, c.caption ? c.caption : "") << c.what;
        EXPECT_EQ(m_host.calls, c.calls) << c.what;
        EXPECT_FALSE(MissionAccess::s_bMissionIsTutorial) << c.what;
        // Ending a mission leaves neither the order nor the access list filled, even after the
        // command has read the mission files.
        EXPECT_TRUE(MissionAccess::GetMissionOrder().empty() && MissionAccess::GetAccess().empty()) << c.what;
        GameObjectPtr left;
        USERMANAGER()->GetCurrentUserAvatar(left);
        // The avatar is still registered only where one existed and the game was free play. A
        // campaign mission hands its name and folder to the host and drops the object.
        EXPECT_EQ(left != nullptr, c.avatar && c.freePlay) << c.what << ": released on the way to a new game";
        // Removes the avatar that free play keeps, so the next case starts with its own or with
        // none.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
    // The index belongs to this test's application object, so the static pointer must not keep it.
    GameObject::s_pDataFileIndex = nullptr;
}

TEST_F(MissionFlowCommandsTest, QuittingTimeClosesTheDayOnlyOnOk)
{
    auto quit = questtest::LoadCommand<SystemQuittingTime>("<text.st>textquit</text.st><caption.st>captionquit</caption.st>");
    ASSERT_NE(quit, nullptr);
    // With day changes off the command returns false and opens nothing, so no answer is queued for
    // this run.
    MissionAccess::SetNoDayChange(true);
    EXPECT_FALSE(quit->Execute()) << "no box while days do not change";
    MissionAccess::SetNoDayChange(false);

    Answer(340); // Cancel
    // Cancelling still returns true: the box was shown and answered, and just the end of the day
    // is left out.
    EXPECT_TRUE(quit->Execute());
    EXPECT_EQ(m_caption, "Close the day?");
    EXPECT_FALSE(AppAI::IsNightRunning());
    EXPECT_FALSE(GUIDAYCHANGE()->IsShown());

    // A known clock value, so the night's start can be compared exactly with 12345.
    AITIME()->SetCount(12345);
    Answer(60); // Ok
    EXPECT_TRUE(quit->Execute());
    EXPECT_TRUE(AppAI::IsNightRunning());
    GuiDayChange* window = GUIDAYCHANGE();
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->m_iStartTime, 12345);
    EXPECT_EQ(window->m_iEndTime, AppAI::GetNightEnd());
    EXPECT_EQ(window->GetProgress(), 0.0f);

    // A mark that the clock could not give. If a second Ok set the window up again, the 1 would be
    // overwritten with the current count.
    window->m_iStartTime = 1;
    Answer(60);
    EXPECT_TRUE(quit->Execute());
    EXPECT_EQ(window->m_iStartTime, 1) << "a shown window keeps its night";
}

// The address of the last objective event heard, kept global because the recorder takes a plain
// function. It is compared and not read through, which shows that the very objective of the quest
// was sent and not a copy.
const Objective* g_pHeardWinCheck = nullptr;
void NoteWinCheck(const Objective& event)
{
    g_pHeardWinCheck = &event;
}

// The user's mission quest of the player hands its first objective to the quest system;
// without one, or for another player, nothing is sent.
TEST_F(MissionFlowCommandsTest, AWinCheckSendsThePlayersMissionObjective)
{
    // The command asks for player 2 while the avatar has number 0. What has to match is the player
    // number on the quest, not the one on the avatar.
    auto win = questtest::LoadCommand<SystemPlayerWinMission>("<playernumber.l>2</playernumber.l>");
    ASSERT_NE(win, nullptr);
    GameObjectPtr avatar = AddAvatar();
    avatar->AddVariable<STDvector<uint32>>("questidlist", {});
    // The recorder brings a quest with an objective of its own. The test later turns that quest
    // into the user's mission, so the event sent by the command reaches NoteWinCheck.
    testsupport::QuestEventRecorder recorder({kObjDayChange}, &NoteWinCheck);
    const QuestPtr quest = QUESTSYSTEM()->GetQuest(recorder.GetQuestId());
    ASSERT_TRUE(quest && !quest->m_Objectives.empty());
    g_pHeardWinCheck = nullptr;
    // The command returns true in all three runs, so the heard event is the only sign of whether
    // something was sent.
    EXPECT_TRUE(win->Execute());
    EXPECT_EQ(g_pHeardWinCheck, nullptr) << "the user holds no mission quest";

    avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST).push_back(quest->m_uId);
    // List, type and player number are set together here, and between this run and the last one
    // just the player number changes from 1 to 2. That alone decides whether the objective is
    // sent.
    quest->m_iType = Quest::kMission;
    quest->m_iPlayerNumber = 1;
    EXPECT_TRUE(win->Execute());
    EXPECT_EQ(g_pHeardWinCheck, nullptr) << "another player's mission";

    quest->m_iPlayerNumber = 2;
    EXPECT_TRUE(win->Execute());
    EXPECT_EQ(g_pHeardWinCheck, quest->m_Objectives.front().get());
}

TEST_F(MissionFlowCommandsTest, ARestartStartsTheLevelPlayedAgainOrGoesToTheMainMenu)
{
    // The part after the last slash or backslash is looked up in the lists. "M1.loc" is found
    // although the list says "m1.loc", and the request keeps the capital. A name in both lists
    // restarts as a map, even though the map entry is locked. An empty source asks for nothing and
    // records nothing.
    const struct
    {
        const char* what;
        const char16_t* source;
        // The box has two buttons: 340 hits Restart and 60 hits the main menu, with the middle
        // place empty.
        int32 x; // the button clicked
        const char* start;
        const char* record; // null: none
        STDvector<String> calls;
    } cases[] = {
        {"a mission by backslashes", u"levels\\campaign\\M1.loc", 340, "M1.loc mission restart", nullptr, {}},
        {"a map by slashes", u"levels/maps/map1.loc", 340, "map1.loc map restart", nullptr, {}},
        {"a bare name", u"m2.loc", 340, "m2.loc mission restart", nullptr, {}},
        {"in both lists", u"levels\\both.loc", 340, "both.loc map restart", nullptr, {}},
        {"in neither", u"levels\\other.loc", 340, "none", "unknown freeplay map or mission, can't restart", {}},
        {"no source", u"", 340, "none", nullptr, {}},
        {"the main menu", u"levels\\m1.loc", 60, "none", nullptr, {"back to the main menu"}},
    };
    auto restart = questtest::LoadCommand<RestartMission>("<text.st>t</text.st><caption.st>captionrestart</caption.st>");
    ASSERT_NE(restart, nullptr);
    LevelSettings::s_Flags.creditLineIsLimited = false;
    for (const auto& c : cases)
    {
        LevelAccess::s_LastStart.reset();
        m_host.calls.clear();
        LevelSettings::s_sLocationSource = c.source;
        objecttest::LogCapture log;
        Answer(c.x);
        EXPECT_TRUE(restart->Execute()) << c.what;
        EXPECT_EQ(m_caption, "Again?") << c.what;
        EXPECT_EQ(m_labels, "Menu||Restart|") << c.what;
        EXPECT_EQ(LastStart(), c.start) << c.what;
        EXPECT_EQ(m_host.calls, c.calls) << c.what;
        // The fixture has no start files: a start asked for fails as a missing level does, and
        // the command says so.
        EXPECT_EQ(questtest::HasRecord(objecttest::LogCapture::Debug(), "can't restart"),
                  c.record != nullptr || std::string(c.start) != "none")
            << c.what;
    }
    // A last restart, run to look at the settings that travel with the request rather than at its
    // name.
    LevelSettings::s_sLocationSource = u"m1.loc";
    Answer(340);
    restart->Execute();
    // Asserted because the next line reads the request, which is absent when no start was asked
    // for.
    ASSERT_TRUE(LevelAccess::s_LastStart);
    EXPECT_FALSE(LevelAccess::s_LastStart->settings.flags.creditLineIsLimited) << "the location's own settings";
}

TEST_F(MissionFlowCommandsTest, TheNextMissionCompletesThePlayedOneAndStartsTheChosenLevel)
{
    // The two flags decide which buttons show, and without either there is no box at all. Cancel
    // is offered in all the other cases.
    const struct
    {
        const char* what;
        bool next;
        bool home;
        int32 x; // 0: no box
        const char* labels;
        const char* start;
    } cases[] = {
        {"both, next", true, true, 60, "Next|Base|Cancel|", "m2.loc mission"},
        {"both, home", true, true, 200, "Next|Base|Cancel|", "home.loc mission"},
        {"both, cancel", true, true, 340, "Next|Base|Cancel|", "none"},
        {"next only, next", true, false, 60, "Next||Cancel|", "m2.loc mission"},
        {"next only, cancel", true, false, 340, "Next||Cancel|", "none"},
        {"home only, home", false, true, 200, "|Base|Cancel|", "home.loc mission"},
        {"home only, cancel", false, true, 340, "|Base|Cancel|", "none"},
        {"neither", false, false, 0, "", "none"},
    };
    for (const auto& c : cases)
    {
        // The state is reset in every round because each run marks the mission as solved, and the
        // check below could otherwise pass on the mark of the case before.
        LevelAccess::CampaignMissions()["m1.loc"].state = LevelAccess::kUnlocked;
        LevelAccess::s_LastStart.reset();
        LevelSettings::s_sLocationSource = u"levels\\m1.loc";
        m_caption.clear();
        m_labels.clear();
        auto next = questtest::LoadCommand<NextMission>(NextTags("m2.loc", "home.loc", c.next, c.home));
        ASSERT_NE(next, nullptr) << c.what;
        if (c.x)
            Answer(c.x);
        // Without start files an asked-for start fails.
        EXPECT_EQ(next->Execute(), std::string(c.start) == "none") << c.what;
        EXPECT_EQ(m_caption, c.x ? "On?" : "") << c.what;
        EXPECT_EQ(m_labels, c.labels) << c.what;
        EXPECT_EQ(LastStart(), c.start) << c.what;
        // The played mission gets the solved mark in addition to the unlocked one, whatever button
        // is clicked and even without a box. The name m1.loc is taken from the path of the current
        // level.
        EXPECT_EQ(LevelAccess::CampaignMissions()["m1.loc"].state, LevelAccess::kUnlocked | LevelAccess::kSolved)
            << c.what;
    }
}

TEST_F(MissionFlowCommandsTest, ALockedUnknownOrOutOfRangeLevelIsRecordedAndFails)
{
    // Unlocked on purpose, so that its number 99 and not a lock is what stops the start.
    LevelAccess::CampaignMissions()["beyond.loc"] = {99, LevelAccess::kUnlocked};
    const struct
    {
        const char* what;
        const char* name;
        const char* homepark;
        int32 x;
        // Each failure leaves two records. For the next mission both have the same words; for the
        // home level the failed start comes first and the failed load after it. The map1.loc case
        // shows that a home level is looked for in the campaign and not among the maps.
        const char* first;
        const char* second;
    } cases[] = {
        {"a locked next mission", "locked.loc", "home.loc", 60, "Could not start next mission",
         "Could not start next mission"},
        {"an unknown next mission", "nowhere.loc", "home.loc", 60, "Could not start next mission",
         "Could not start next mission"},
        {"a home level out of range", "m2.loc", "beyond.loc", 200, "Could not start homepark mission",
         "Could not load homepark"},
        {"a free-play map as home", "m2.loc", "map1.loc", 200, "Could not start homepark mission",
         "Could not load homepark"},
    };
    for (const auto& c : cases)
    {
        auto next = questtest::LoadCommand<NextMission>(NextTags(c.name, c.homepark, true, true));
        ASSERT_NE(next, nullptr) << c.what;
        LevelAccess::s_LastStart.reset();
        objecttest::LogCapture log;
        Answer(c.x);
        EXPECT_FALSE(next->Execute()) << c.what;
        EXPECT_EQ(LastStart(), "none") << c.what;
        // Collects the failure records in order. Since the complete list is compared, a third
        // record or a changed order fails as well.
        STDvector<std::string> records;
        // A record can have text around the message, so the part from "Could not" up to the last
        // quotation mark is cut out before comparing.
        for (const WString& record : objecttest::LogCapture::Debug())
            if (const std::string text = objecttest::LogCapture::Narrow(record); text.find("Could not") != std::string::npos)
                records.push_back(text.substr(text.find("Could not"), text.rfind('"') - text.find("Could not")));
        EXPECT_EQ(records, (STDvector<std::string>{c.first, c.second})) << c.what;
    }
}

TEST_F(MissionFlowCommandsTest, HiddenCategoriesReachTheBuildMenuOnlyWhileItShows)
{
    auto hide = questtest::LoadCommand<SetCategories>(
        "<categories><size.ul>2</size.ul><vector><0.st>terrain</0.st><1.st>staff</1.st></vector></categories>");
    ASSERT_NE(hide, nullptr);
    GuiBuildoptions* menu = GUIBUILDOPTIONS();
    // What the build menu could show, before anything is hidden. The order differs from the hidden
    // list so that the test can tell which order the result follows.
    menu->m_offeredCategories = {"airplane", "staff", "terrain", "shop"};
    EXPECT_TRUE(hide->Execute());
    // The hidden list is stored as given even though the menu is closed, which is how the later
    // Open can apply it.
    EXPECT_EQ(LevelSettings::s_BuildCategoriesHidden, (STDvector<String>{"terrain", "staff"}));
    EXPECT_TRUE(menu->m_shownCategories.empty()) << "a hidden menu is not refilled";

    menu->Open();
    // Opening the menu takes terrain and staff out of the offered four and keeps the order of the
    // rest.
    EXPECT_EQ(menu->m_shownCategories, (STDvector<String>{"airplane", "shop"}));
    // A size of 0 needs no vector and is a valid empty list, unlike a size of 2 with too few
    // elements, which is refused.
    auto showAll = questtest::LoadCommand<SetCategories>("<categories><size.ul>0</size.ul></categories>");
    ASSERT_NE(showAll, nullptr);
    EXPECT_TRUE(showAll->Execute());
    EXPECT_TRUE(LevelSettings::s_BuildCategoriesHidden.empty());
    // The menu is open this time, so Execute alone refills it and no second Open is needed.
    EXPECT_EQ(menu->m_shownCategories, menu->m_offeredCategories);
}
} // namespace
