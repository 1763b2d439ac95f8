// The game's quest set-up: its registrations, the hooks the quest system calls, the GUI
// listeners and the hourly random quest, on the user manager's test ground with quest files
// of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/QuestSystem/QuestFactory.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AITime.h"
#include "base/gui/Button.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/utils/DataNames.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/dialogs/GuiQuestInfo.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/hud/GuiAvatarStatusQuestlist.h"
#include "game/hud/GuiInstructionPanel.h"
#include "../hud/HudWindowsForTests.h"
#include "game/objectives/Countdown.h"
#include "game/objectives/DayChange.h"
#include "game/objectives/GuiContainerState.h"
#include "game/objectives/GuiPressButton.h"
#include "game/objectives/MonthChange.h"
#include "game/objectives/TimeAcceleration.h"
#include "game/quests/AppQuestSystem.h"
#include "game/quests/GuiHighlightButton.h"
#include "game/quests/QuestsHost.h"
#include "tests/game/users/UserTestSupport.h"
#include "tests/support/QuestEventRecorder.h"

namespace
{
// The state the application runs; "airport" and "meeting" are play states.
class StateHost : public QuestsHost
{
public:
    // Returns whatever the test last put into state, so a test can change the application state
    // without running one.
    String GetCurrentStateName() override { return state; }
    bool IsGameStateName(const String& name) override { return name == "airport" || name == "meeting"; }
    String state = "airport";
};

// Goes through the narrow string type and copies it into a standard string, so that results can be
// compared with plain literals and printed on failure.
std::string Std(const WString& text)
{
    const String narrow = ToNarrow(text);
    return std::string(narrow.begin(), narrow.end());
}

// Each test gets a user with an avatar and five random quests: two of level 1 and one each of
// levels 2, 3 and 4. The quest system, the game's set-up, the creators and the windows are shared
// by the process, so the tear-down destroys them all to give the next test fresh defaults.
class AppQuests : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        QuestsHost::Install(&m_states);
        // The avatar carries the current user's id, so quests created for the active user end up
        // in this avatar's quest list.
        m_avatar = MakeAvatar(u"anne", USERMANAGER()->m_uCurrentUserId);
        // The level in each header decides which avatars can draw the quest; gala, at level 4, is
        // the one that a level 3 avatar must never get.
        for (const auto& [name, level] : {std::pair{"ferry", 1}, {"mail", 1}, {"cargo", 2}, {"charter", 3}, {"gala", 4}})
            WriteQuest(std::string("random/") + name, "<questlevel.l>" + std::to_string(level) + "</questlevel.l>\n");
        QUESTSYSTEM()->Initialize(m_app.m_initFolders.front());
    }
    void TearDown() override
    {
        // m_states belongs to the fixture, so its address is withdrawn before the fixture is
        // destroyed.
        QuestsHost::Install(nullptr);
        QUESTSYSTEM()->Destroy();
        AppQuestSystem::Instance()->Destroy();
        // Creators are registered by the set-up's Initialize; clearing them lets every test that
        // calls it start with an empty registry.
        QuestFactory::ClearCreators();
        // The windows before the manager they are shown in.
        for (auto* destroy : {+[] { GuiInstructionPanel::Instance()->Destroy(); },
                              +[] { GuiQuestInfo::Instance()->Destroy(); },
                              +[] { GuiAvatarStatusQuestlist::Instance()->Destroy(); }})
            destroy();
        // A test that never used the GUI has no manager, and asking for one here would be
        // pointless work before the destroy.
        if (gui::Manager::Exists())
            GUIMANAGER()->Destroy();
        UserTest::TearDown();
    }
    // A quest file below the quest folder: the header values given, no objectives.
    void WriteQuest(const std::string& path, const std::string& header)
    {
        // The path is relative and has no extension: "random/ferry" becomes
        // init/quest/random/ferry.qst below the test folder. Missing directories are created
        // first, since writing the file needs them.
        const std::filesystem::path file = m_folder + "/init/quest/" + path + ".qst";
        std::filesystem::create_directories(file.parent_path());
        testsupport::WriteFile(file.string(),
                               "<quest>\n" + header + "<objectivelist>\n<count.ul>0</count.ul>\n</objectivelist>\n</quest>\n");
    }
    // Creates the named quest for the active user and returns it by the id that call hands back.
    // The folder stays empty both for ferry, which lies in random, and for clock, which lies
    // directly in the quest folder. Callers assert the result before they rely on it.
    QuestPtr Give(const char16_t* name)
    {
        uint32 id = 0;
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(WString()), DataEntryName(name), true, id);
        return QUESTSYSTEM()->GetQuest(id);
    }
    // Returns a reference into the avatar's own variable, so it shows the list as it stands at the
    // moment of reading.
    STDvector<uint32>& QuestIds() { return Ids(m_avatar, QUESTIDLIST); }
    // The names of the user's quests, and none left afterwards.
    std::vector<std::string> TakeUserQuests()
    {
        std::vector<std::string> names;
        // Walks a copy of the ids, because removing a quest changes the list itself and would
        // break a loop running over it.
        for (const uint32 id : STDvector<uint32>(QuestIds()))
        {
            // The name is read before the removal, while the quest is sure to be found by its id.
            names.push_back(Std(QUESTSYSTEM()->GetQuest(id)->m_sName));
            USERMANAGER()->RemoveQuestFromUser(id, true);
        }
        return names;
    }

    StateHost m_states;
    GameObjectPtr m_avatar;
};

TEST_F(AppQuests, SetUpRegistersTheGamesCommandsAndReadsTheChance)
{
    // The chance is a fraction in the settings and a whole percentage in the quest set-up. It
    // stays at its default of 100 until Initialize reads 0.07 as 7.
    BALANCE()->m_Settings.randomquestchance = 0.07f;
    EXPECT_EQ(APPQUESTSYSTEM()->GetRandomQuestChance(), 100);
    ASSERT_TRUE(APPQUESTSYSTEM()->Initialize());
    // The lists are compared exactly and in rising order, so registering or dropping an objective
    // or command means changing them here too. Gaps such as 402, 411 and 442 are codes that must
    // not be registered.
    EXPECT_EQ(QuestFactory::RegisteredObjectiveCodes(),
              (STDvector<int32>{201, 202, 301, 302, 303, 304, 305, 401, 403, 404, 405, 406, 407, 408, 409, 410, 412,
                                413, 414, 415, 416, 418, 419, 420, 421, 422, 423, 424, 425, 426, 427, 428, 429, 430,
                                431, 432, 433, 434, 435, 436, 437, 438, 439, 440, 441, 443, 444, 445, 446, 447, 448,
                                449, 450, 451, 452, 453, 454, 455, 456, 457, 458, 459, 460, 461, 1101}));
    EXPECT_EQ(QuestFactory::RegisteredCommandCodes(),
              (STDvector<int32>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 113, 114, 115, 116, 117,
                                118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133,
                                134, 135, 136, 137, 201, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213,
                                214, 215, 216, 217, 301, 303, 304, 305, 502, 503, 504, 505, 506, 507, 508, 509,
                                510, 600, 601, 602, 603, 604, 605}));
    EXPECT_EQ(APPQUESTSYSTEM()->GetRandomQuestChance(), 7);
}

TEST_F(AppQuests, TheSetUpsListenersTakeTheGuiManagersSlots)
{
    // Static, so that the lambdas below can count without capturing anything. It is set to zero
    // separately because a static keeps its value when the test is repeated in one process.
    static int s_heard = 0;
    s_heard = 0;
    gui::Manager* manager = GUIMANAGER();
    // These listeners go in before the set-up runs. The manager holds one listener of each kind,
    // so the set-up's own listeners push them out.
    manager->SetClickListener(NewCallback<FunctionCallback2Param<void, const String&, const String&>>(
        [](const String&, const String&) { ++s_heard; }));
    manager->SetOpenListener(NewCallback<FunctionCallback1Param<void, const String&>>([](const String&) { ++s_heard; }));
    ASSERT_TRUE(APPQUESTSYSTEM()->Initialize());
    auto* window = new gui::Container(nullptr, gui::Container::TYPE);
    window->SetOwnerName(u"mainmenu");
    // Opening, closing and clicking would each raise the counter if an earlier listener were still
    // in place.
    window->Open();
    window->Close();
    manager->OnButtonClicked(window);
    EXPECT_EQ(s_heard, 0) << "the earlier listeners are replaced";
}

// Kept outside the test because the recorder takes a plain function, which has no other place to
// leave what it saw.
std::vector<std::string> g_guiEvents;
// Turns an objective sent as an event into a short text: "click folder/name" for a button, "open
// name" or "close name" for a window. Events of other classes leave no entry.
void RecordGuiEvent(const Objective& event)
{
    if (const auto* click = dynamic_cast<const GuiPressButton*>(&event))
        g_guiEvents.push_back("click " + std::string(click->m_sButtonFolder) + "/" + std::string(click->m_sButtonName));
    if (const auto* window = dynamic_cast<const GuiContainerState*>(&event))
        g_guiEvents.push_back(std::string(window->m_bContainerOpen ? "open " : "close ") +
                              std::string(window->m_sContainerName));
}

// A click names the button and its folder; a window starting to open or close names its folder.
TEST_F(AppQuests, TheListenersSendClicksAndWindowChangesToTheQuests)
{
    ASSERT_TRUE(APPQUESTSYSTEM()->Initialize());
    // The recorder listens only for these two objective codes and has to exist before the window
    // opens, or the first event would be missed.
    testsupport::QuestEventRecorder recorder({kObjGuiPressButton, kObjGuiContainerState}, &RecordGuiEvent);
    g_guiEvents.clear();
    auto* window = new gui::Container(nullptr, gui::Container::TYPE);
    // The owner name is what the window events report as the container's name, so it has to be set
    // before Open.
    window->SetOwnerName(u"loadsavemenu");
    window->Open();
    auto* button = new gui::Button(window, gui::Button::TYPE);
    button->SetName(u"cancelbutton");
    button->SetOwnerName(u"loadsavemenu");
    GUIMANAGER()->OnButtonClicked(button);
    window->Close();
    // The whole list is compared, so the order matters and a second event for the same opening or
    // closing would fail the test.
    EXPECT_EQ(g_guiEvents, (std::vector<std::string>{"open loadsavemenu", "click loadsavemenu/cancelbutton",
                                                     "close loadsavemenu"}));
}

TEST_F(AppQuests, AFulfilledQuestLeavesTheUserAndShowsItsIndication)
{
    const QuestPtr quest = Give(u"ferry");
    ASSERT_TRUE(quest);
    // A null quest is refused with false, and the quest given above stays with the user.
    EXPECT_FALSE(AppQuestSystem::OnQuestFulfilled(nullptr));
    quest->m_sFulfilledIndication = u"ferrydone";
    EXPECT_TRUE(AppQuestSystem::OnQuestFulfilled(quest));
    // The hook only takes the quest off the user's list; the quest system still knows it by its
    // id, as the next check shows.
    EXPECT_TRUE(QuestIds().empty());
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(quest->m_uId)) << "the quest system completes it itself";
    EXPECT_EQ(Std(m_avatar->GetVariable<WString>(INDICATIONOBJECTVISUALISATION)), "ferrydone");

    // An empty indication leaves the avatar's as it is.
    const QuestPtr mail = Give(u"mail");
    // The second quest has nothing to show, so the text left on the avatar by the first one must
    // survive.
    mail->m_sFulfilledIndication.clear();
    EXPECT_TRUE(AppQuestSystem::OnQuestFulfilled(mail));
    EXPECT_EQ(Std(m_avatar->GetVariable<WString>(INDICATIONOBJECTVISUALISATION)), "ferrydone");
}

TEST_F(AppQuests, AnAbortedQuestHidesThePanelAndTheInfoAndLeavesTheUser)
{
    const QuestPtr quest = Give(u"ferry");
    ASSERT_TRUE(quest);
    GuiInstructionPanel* panel = hudtest::UsableInstructionPanel();
    // The panel and the quest info are both put into use first, so that their being closed and
    // emptied afterwards can only come from the abort.
    panel->ShowText(u"ferry", true, false);
    ASSERT_TRUE(panel->IsOpen());
    GUIQUESTINFO()->ShowQuestInfo(u"ferryinfo");
    EXPECT_FALSE(AppQuestSystem::OnQuestAbort(nullptr));
    EXPECT_TRUE(AppQuestSystem::OnQuestAbort(quest));
    EXPECT_FALSE(panel->IsOpen());
    // Closing is not enough: the key has to be emptied as well, since it tells which text the
    // panel is showing.
    EXPECT_TRUE(panel->GetCurrentKey().empty());
    EXPECT_TRUE(GUIQUESTINFO()->GetLabel().empty());
    EXPECT_TRUE(QuestIds().empty());
}

// Only a quest with a highlight command of its own ends the blink when it is done or aborted:
// another quest finishing meanwhile leaves it.
TEST_F(AppQuests, AQuestEndsOnlyABlinkItsOwnCommandsStart)
{
    auto* window = new gui::Container(GUIMANAGER(), gui::Container::TYPE);
    auto* ok = new gui::Button(window, gui::Button::TYPE);
    ok->SetName(u"ok");
    ok->SetOwnerName(u"settings");
    ok->SetStatePictures(new gui::Picture());
    // The highlight is asked for by button name and folder, so the button has to be registered
    // under both before the loop.
    GUIMANAGER()->RegisterButton(ok);
    // Runs the same steps through both hooks, first for a fulfilled quest and then for an aborted
    // one.
    for (const bool abort : {false, true})
    {
        // The blink is started directly at the manager, not by a quest, so the hooks cannot know
        // who started it and go by the commands a quest holds.
        GUIMANAGER()->HighlightButton("ok", "settings");
        ASSERT_EQ(GUIMANAGER()->GetHighlighted(), ok);
        const auto other = std::make_shared<Quest>(u"other");
        EXPECT_TRUE(abort ? AppQuestSystem::OnQuestAbort(other) : AppQuestSystem::OnQuestFulfilled(other));
        EXPECT_EQ(GUIMANAGER()->GetHighlighted(), ok) << "abort " << abort;
        const auto own = std::make_shared<Quest>(u"own");
        // The command is never run; having it among the quest's commands is enough for the quest
        // to end the blink.
        own->m_PreCommands.push_back(std::make_unique<GuiHighlightButton>());
        EXPECT_TRUE(abort ? AppQuestSystem::OnQuestAbort(own) : AppQuestSystem::OnQuestFulfilled(own));
        EXPECT_EQ(GUIMANAGER()->GetHighlighted(), nullptr) << "abort " << abort;
    }
    // The window is a child of the GUI manager and is removed here, while the manager still
    // exists.
    delete window;
}

// A visible quest added in a play state shows its text in the panel if it is of the default type
// and has a text; otherwise it posts its news, if it has any. So an optional quest with both posts
// "ferrynews", and a default quest without a text does the same. An invisible quest, or one added
// in the main menu, does neither.
TEST_F(AppQuests, AnAddedQuestShowsItsTextOrPostsItsNews)
{
    struct Case
    {
        const char* state;
        bool visible;
        int32 type;
        const char* text;
        const char16_t* news;
        const char* panel;    // the key the panel shows, empty when closed
        const char* message;  // the news label posted, empty for none
    };
    const Case cases[] = {
        {"airport", true, Quest::kDefault, "ferrytext", u"ferrynews", "ferrytext", ""},
        {"airport", true, Quest::kOptional, "ferrytext", u"ferrynews", "", "ferrynews"},
        {"airport", true, Quest::kDefault, "", u"ferrynews", "", "ferrynews"},
        {"airport", true, Quest::kDefault, "", u"", "", ""},
        {"airport", false, Quest::kDefault, "ferrytext", u"ferrynews", "", ""},
        {"mainmenu", true, Quest::kDefault, "ferrytext", u"ferrynews", "", ""},
    };
    const QuestPtr quest = Give(u"ferry");
    ASSERT_TRUE(quest);
    // With the button hidden by the quest, its visibility shows whether the quest's text reached
    // the panel.
    quest->m_bHideContinueButton = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + " " + c.text + " " + std::to_string(c.type));
        // One quest, panel and message list serve all rows, so the panel is set back to an empty
        // key and the messages are cleared before each.
        hudtest::UsableInstructionPanel()->ShowText(WString(), false, false);
        MESSAGESYSTEM()->ClearMessages();
        m_states.state = c.state;
        quest->m_bVisible = c.visible;
        quest->m_iType = c.type;
        quest->m_sText = c.text;
        quest->m_sNewsText = c.news;
        AppQuestSystem::OnQuestAdded(quest);
        EXPECT_EQ(Std(GUIINSTRUCTIONPANEL()->GetCurrentKey()), c.panel);
        // The continue button is hidden exactly in the rows where the panel shows the quest's
        // text; an empty expected key means the button is still visible.
        EXPECT_EQ(GUIINSTRUCTIONPANEL()->GetButton(u"continue")->IsVisible(), *c.panel == 0);
        const auto& messages = MESSAGESYSTEM()->GetMessages();
        // Asserted, not just expected, because the first message is read below and an empty list
        // has none.
        ASSERT_EQ(messages.size(), *c.message ? 1u : 0u);
        if (*c.message)
        {
            EXPECT_EQ(ToNarrow(messages.front().m_sLabel), c.message);
            EXPECT_EQ(messages.front().m_sReporter, u"reporter");
        }
    }
    // Without its layout the quest page lists nothing, and the rebuild is harmless.
    AppQuestSystem::OnQuestProgress(quest);
    EXPECT_TRUE(GUIAVATARSTATUSQUESTLIST()->GetEntries().empty());
}

// Each clock and calendar objective of the set-up is built from its node of a quest file and
// gives its progress text.
TEST_F(AppQuests, TheClockObjectivesAreBuiltFromTheirNodesAndShowTheirProgress)
{
    // Initialize registers the creators for the objective types, which the quest file needs to
    // have its nodes turned into objects.
    ASSERT_TRUE(APPQUESTSYSTEM()->Initialize());
    // The clock starts at zero before the quest is created, so the countdown of 1000 runs out
    // exactly at the count set further down.
    AITIME()->SetCount(0);
    const std::string nodes[] = {"<type.st>countdown</type.st>\n<value.ll>1000</value.ll>\n",
                                 "<type.st>daychange</type.st>\n", "<type.st>monthchange</type.st>\n",
                                 "<type.st>timeacceleration</type.st>\n<skiphours.l>2</skiphours.l>\n"};
    // The count has to match the number of nodes, and the nodes are named obj0 to obj3 in the
    // order of the array.
    std::string list = "<objectivelist>\n<count.ul>4</count.ul>\n";
    for (size_t i = 0; i < std::size(nodes); ++i)
        list += "<obj" + std::to_string(i) + ">\n" + nodes[i] + "</obj" + std::to_string(i) + ">\n";
    testsupport::WriteFile(m_folder + "/init/quest/clock.qst", "<quest>\n" + list + "</objectivelist>\n</quest>\n");
    const QuestPtr quest = Give(u"clock");
    ASSERT_TRUE(quest);
    ASSERT_EQ(quest->m_Objectives.size(), 4u);
    // Each objective must be of the class its type text names, in the order of the file.
    EXPECT_TRUE(dynamic_cast<Countdown*>(quest->m_Objectives[0].get()));
    EXPECT_TRUE(dynamic_cast<DayChange*>(quest->m_Objectives[1].get()));
    EXPECT_TRUE(dynamic_cast<MonthChange*>(quest->m_Objectives[2].get()));
    EXPECT_TRUE(dynamic_cast<TimeAcceleration*>(quest->m_Objectives[3].get()));

    AppQuestSystem::OnQuestProgress(quest);
    AITIME()->SetCount(1000);
    // The result is not used: the countdown is asked once at the new time before its progress text
    // is read.
    quest->m_Objectives[0]->IsFulfilled();
    WStringList texts;
    for (const auto& objective : quest->m_Objectives)
        texts.push_back(objective->GetProgressText());
    // Only the countdown has a progress text here; the other three give an empty one.
    EXPECT_EQ(texts, (WStringList{u"2/2", u"", u"", u""}));
    GUIAVATARSTATUSQUESTLIST()->UpdateEntries();
    // The clock is shared, so it is set back for the tests that follow.
    AITIME()->SetCount(0);
}

// The first row meets every condition and each later row breaks just one, so a failure points to
// the condition named in the row. The meeting row shows that being in a play state is not enough,
// and with level 0 there is no quest low enough to draw.
TEST_F(AppQuests, TheHourlyRandomQuestComesOnlyWhenEveryConditionHolds)
{
    m_avatar->GetVariable<uint32>(QUESTLEVEL) = 1;
    struct Case
    {
        const char* what;
        bool generate;
        const char* state;
        bool night;
        uint16 chance;
        uint32 level;
        bool given;
    };
    const Case cases[] = {
        {"all hold", true, "airport", false, 100, 1, true},
        {"switch off", false, "airport", false, 100, 1, false},
        {"main menu", true, "mainmenu", false, 100, 1, false},
        {"meeting", true, "meeting", false, 100, 1, false},
        {"end of day", true, "airport", true, 100, 1, false},
        {"chance 0", true, "airport", false, 0, 1, false},
        {"level 0", true, "airport", false, 100, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        APPQUESTSYSTEM()->SetGenerateRandomQuests(c.generate);
        m_states.state = c.state;
        AppAI::SetNightRunning(c.night);
        APPQUESTSYSTEM()->SetRandomQuestChance(c.chance);
        m_avatar->GetVariable<uint32>(QUESTLEVEL) = c.level;
        // Twenty hours are run for each row, so a wrongly allowed quest has many chances to
        // appear. The hook returns false whether or not it gave a quest.
        for (int hour = 0; hour < 20; ++hour)
            EXPECT_FALSE(APPQUESTSYSTEM()->OnHourChange());
        // Taking the quests also empties the user's list, so the next row starts without any.
        const std::vector<std::string> given = TakeUserQuests();
        EXPECT_EQ(!given.empty(), c.given);
    }
    // The night flag is set on the class, not on an object, so it would stay on for later tests.
    AppAI::SetNightRunning(false);
}

TEST_F(AppQuests, ARandomQuestIsDrawnFromTheAvatarsLevelAndEveryLevelBelow)
{
    // At level 3 the quests of levels 1, 2 and 3 can be drawn, which are four of the five files;
    // gala stays out.
    m_avatar->GetVariable<uint32>(QUESTLEVEL) = 3;
    MTRAND()->Seed(4711);
    std::set<std::string> drawn;
    // The chance is still at its default of 100, so each hour gives a quest. Taking it away at
    // once makes it available again, and sixty draws are enough for this seed to reach all four.
    for (int hour = 0; hour < 60; ++hour)
    {
        APPQUESTSYSTEM()->OnHourChange();
        for (const std::string& name : TakeUserQuests())
            drawn.insert(name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"cargo", "charter", "ferry", "mail"}));

    // The same seed draws the same quests.
    MTRAND()->Seed(4711);
    std::vector<std::string> first, second;
    for (int hour = 0; hour < 5; ++hour)
    {
        APPQUESTSYSTEM()->OnHourChange();
        for (const std::string& name : TakeUserQuests())
            first.push_back(name);
    }
    // Seeding again restarts the random sequence, so the second run has to repeat the first draw
    // by draw, in the same order.
    MTRAND()->Seed(4711);
    for (int hour = 0; hour < 5; ++hour)
    {
        APPQUESTSYSTEM()->OnHourChange();
        for (const std::string& name : TakeUserQuests())
            second.push_back(name);
    }
    EXPECT_EQ(first, second);
    // Five hours must give five quests; without this check two empty lists would also count as
    // equal.
    EXPECT_EQ(first.size(), 5u);
}
} // namespace
