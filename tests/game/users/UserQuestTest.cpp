// The user's quests on a quest system of records made here, and the airlines' standing.
#include <gtest/gtest.h>

#include "UserTestSupport.h"
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AITime.h"
#include "base/gameobject/AvatarSet.h"
#include "base/application/audio/AudioSystem.h"
#include "base/utils/DataNames.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/TextFileTestSupport.h"
#include "base/utils/XMLFile.h"
#include "game/airline/PortController.h"
#include "game/app/GameEconomyHost.h"
#include "game/app/GameObjectivesHost.h"
#include "game/economy/EconomyHost.h"
#include "game/events/MessageSystem.h"
#include "game/objectives/Countdown.h"
#include "game/objectives/ObjectivesHost.h"
#include "game/objectives/VIPOrderInProgress.h"
#include "platform/win32/Win32.h"
#include "tests/base/application/audio/AudioTestSupport.h"

namespace
{
using usertest::UserTest;

// The quest files of the test: name -> type, player, location, objective progress (< 0: none).
struct QuestRow
{
    const char16_t* name;
    const char* type;
    // Written as the file's playernumber. GetMissionObjective(1) and the mission standings find a
    // quest by this number, although the user's list holds all of them.
    int32 player;
    const char* location;
    // A value below zero writes a count of 0 and no obj0 block, so the quest loads with an empty
    // objective list.
    float progress;
};
// The numbers are chosen for the standings. Players 1 and 2 tie at 0.7, player 0 trails with 0.5,
// and player 3 has a mission quest with nothing to measure. Two quests belong to the airport, one
// to the worldmap and the rest to no location, which decides what a profile save takes along.
const QuestRow kQuests[] = {
    {u"welcome", "tutorial", 0, "", -1.0f},
    {u"storm", "notice", 0, "airport", -1.0f},
    {u"news", "message", 0, "airport", -1.0f},
    {u"other", "primary", 0, "worldmap", -1.0f},
    {u"mission0", "mission", 0, "", 0.5f},
    {u"mission1", "mission", 1, "", 0.7f},
    {u"mission2", "mission", 2, "", 0.7f},
    {u"bare", "mission", 3, "", -1.0f},
};

// An objective of the test's own that is as far as its file says.
class ProgressObjective : public Objective
{
public:
    // SetUp registers the creator under this code. The quest files written below ask for the
    // objective by the type name test, so code and name have to stay a pair.
    static constexpr int32 kCode = 443; // "test"
    ProgressObjective() : Objective(kCode) {}
    // The argument is ignored: the flag changes only when a test sets it by hand, so a flag that
    // is set after a load came from the profile.
    bool Check(const Objective&) override { return m_bFullfilled; }
    float GetProgressValue() const override { return m_fProgress; }
    // The result of the read is handed on, so an objective whose file has no progress value
    // reports that its parameters failed to load.
    bool LoadParameters(XMLFile& reader) override { return reader.Read("progress", &m_fProgress); }

    float m_fProgress = 0.0f;
};

// Writes the test's quest files below init\quest\location.
void WriteTestQuests(const std::string& init)
{
    // Each row becomes one file, built as text tag by tag. For mission1 that is type mission,
    // playernumber 1, no location, count 1 and an obj0 block with progress 0.700000.
    for (const QuestRow& row : kQuests)
    {
        std::string text = "<quest>\n<type.st>" + std::string(row.type) + "</type.st>\n<playernumber.l>" +
                           std::to_string(row.player) + "</playernumber.l>\n";
        // An empty location leaves the tag out altogether, which makes the quest one of no
        // location.
        if (*row.location)
            text += "<assignedlocation.st>" + std::string(row.location) + "</assignedlocation.st>\n";
        // The count has to agree with the obj0 block below, so both depend on the same test of the
        // progress.
        text += "<objectivelist>\n<count.ul>" + std::string(row.progress >= 0.0f ? "1" : "0") + "</count.ul>\n";
        if (row.progress >= 0.0f)
            text += "<obj0>\n<type.st>test</type.st>\n<progress.f>" + std::to_string(row.progress) +
                    "</progress.f>\n</obj0>\n";
        text += "</objectivelist>\n</quest>\n";
        // The name is narrowed character by character, which keeps it intact only while the names
        // in the table are plain ASCII.
        const std::u16string name = row.name;
        testsupport::WriteFile(init + "/quest/location/" + std::string(name.begin(), name.end()) + ".qst", text);
    }
}

// Kept outside the fixture so that the captureless lambda given to isFreePlay can read it. It
// outlives a single test, which is why SetUp puts it back to false.
bool s_freePlay = false;

// Gives each test a user with an avatar, an empty quest list and a quest system on freshly written
// files. The static helpers work on the global user manager; the others use the avatar held here.
class UserQuests : public UserTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the folder, the user manager and the current user used
        // below are its work.
        UserTest::SetUp();
        // The balance reads the deposits through the game's user manager.
        EconomyHost::Install(GetGameEconomyHost());
        // The files and the objective's creator have to be in place before a quest is created, as
        // creating one loads its file and makes its objectives.
        std::filesystem::create_directories(m_folder + "/init/quest/location");
        WriteTestQuests(m_folder + "/init");
        QuestFactory::RegisterObjective(ProgressObjective::kCode, &QuestFactory::MakeObjective<ProgressObjective>);
        FreshQuestSystem();
        m_users.isFreePlay = [] { return s_freePlay; };
        s_freePlay = false;
        m_avatar = MakeAvatar(u"anne", USERMANAGER()->m_uCurrentUserId);
        // The list is added by hand because QuestIds hands out a reference to this variable and
        // needs it to exist.
        m_avatar->AddVariable("questidlist", STDvector<uint32>());
        // Recording starts last, so the calls made while setting up are not among those a test
        // takes.
        CallRecord::Enable(true);
    }
    // Exactly these airlines are bankrupt, as their avatars say.
    static void MarkBankrupt(const std::set<int32>& bankrupt)
    {
        // Needs avatars for players 0 to 3, so Airlines has to have run with four deposits. The
        // flag is written for each of the four, which also clears the marks of an earlier call:
        // {1} followed by {2} leaves only player 2 bankrupt.
        for (int32 player = 0; player < 4; ++player)
        {
            GameObjectPtr avatar;
            USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
            // The variable is added on the first call only; later calls just overwrite it.
            if (!avatar->HasVariable<bool>(BANKRUPT))
                avatar->AddVariable("bankrupt", false);
            avatar->GetVariable<bool>(BANKRUPT) = bankrupt.count(player) != 0;
        }
    }
    void TearDown() override
    {
        // Creators, economy host and quest system are shared by the whole process, so they are
        // taken down here, before the base removes what it set up itself.
        QuestFactory::ClearCreators();
        EconomyHost::Install(nullptr);
        if (QuestSystem::Exists())
            QUESTSYSTEM()->Destroy();
        UserTest::TearDown();
    }
    // A restarted game's quest system on the test's quest files.
    void FreshQuestSystem()
    {
        // Destroying the old system forgets its quests and used ids, so the next one counts from 1
        // again. The avatar's id list is not touched by this.
        if (QuestSystem::Exists())
            QUESTSYSTEM()->Destroy();
        QUESTSYSTEM()->Initialize(Sys(m_folder + "/init"));
    }
    static uint32 Create(const char16_t* name)
    {
        // The result of the call is dropped; an id still at 0 tells the caller that no quest was
        // given.
        uint32 id = 0;
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"location"), DataEntryName(name), true, id);
        return id;
    }
    // A reference into the avatar's own variable, so a test can also change the list through it.
    // After a load m_avatar has to be fetched again first, or this still shows the old avatar's
    // list.
    STDvector<uint32>& QuestIds() { return Ids(m_avatar, QUESTIDLIST); }
    // Avatars of players 1 to deposits.size() - 1 beside the user's, with these deposits.
    void Airlines(const STDvector<int64>& deposits)
    {
        // Meant to be called once in a test: it adds the deposit variable and makes new rivals.
        // Airlines({5, 9, 9, 1}) gives the user's avatar 5 and makes players 1, 2 and 3 with 9, 9
        // and 1.
        for (std::size_t player = 0; player < deposits.size(); ++player)
        {
            GameObjectPtr avatar = player == 0 ? m_avatar : Make(u"airline", u"rival");
            avatar->GetVariable<int32>(PLAYERNUMBER) = static_cast<int32>(player);
            // The deposit is a list, here of a single 0 that the next line overwrites. Tests that
            // change a deposit later also write its last entry.
            avatar->AddVariable("deposit", STDvector<int64>(1, 0));
            avatar->GetVariable<STDvector<int64>>(DEPOSIT).back() = deposits[player];
        }
    }
    static STDvector<int32> Ranking()
    {
        STDvector<int32> ranking;
        USERMANAGER()->GetPlayerRanking(ranking);
        return ranking;
    }

    // The avatar made in SetUp. Loading a profile makes another one, so a test that goes on using
    // this after a load asks GetCurrentUserAvatar for it anew.
    GameObjectPtr m_avatar;
    objecttest::LogCapture m_capture;
};

TEST_F(UserQuests, EachTypeIsShownItsOwnWayOnceGiven)
{
    // A quest and the recorded interface calls expected from giving it, in order, with the list
    // refresh left out.
    struct Case
    {
        const char16_t* name;
        std::vector<std::string> shown;
    };
    // The trailing number is the quest's id: welcome takes 1 and storm 2. Before the second storm
    // the first is removed, so 2 is handed out again instead of 3.
    const Case cases[] = {
        {u"welcome", {"GuiInstructionPanel::Show 1"}},
        {u"storm", {"GuiNotice::ClearNotices 0", "GuiNotice::AddNoticeWithParameter quest 2"}},
        // A removed quest's id is free again.
        {u"storm", {"GuiNotice::ClearNotices 0", "GuiNotice::AddNoticeWithParameter quest 2"}},
        {u"news", {}},
        {u"other", {}},
    };
    // Messages left from before would spoil the count of exactly one checked after the loop.
    MESSAGESYSTEM()->ClearMessages();
    for (const Case& c : cases)
    {
        // Only the second storm finds something to remove here; for the other names the quest is
        // not running yet and the call has no effect on the outcome.
        USERMANAGER()->RemoveQuestByName(c.name);
        // Takes and throws away what the removal recorded, so only the calls of the creation are
        // compared.
        CallRecord::Take();
        const uint32 id = Create(c.name);
        ASSERT_NE(id, 0u);
        std::vector<std::string> shown = CallRecord::Take();
        // The refresh of the quest list says nothing about the quest's type, so it is dropped
        // before comparing.
        std::erase(shown, "GuiQuestList::Refresh 0");
        EXPECT_EQ(shown, c.shown) << objecttest::LogCapture::Narrow(c.name);
        EXPECT_EQ(QUESTSYSTEM()->GetQuest(id)->m_bPreCommandsRun, true);
    }
    EXPECT_TRUE(Logged("Usermanager: Created Quest [news]!"));
    // The message quest went into the news under its own name, told by nobody.
    ASSERT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u);
    EXPECT_EQ(MESSAGESYSTEM()->GetMessages().front().m_sLabel, u"news");
    EXPECT_EQ(MESSAGESYSTEM()->GetMessages().front().m_sReporter, u"");
}

// A notice quest speaks the audio of its name's "quest" entry as the speech, replacing the
// speech playing; a notice without one is silent.
TEST_F(UserQuests, ANoticeQuestSpeaksItsEntrysAudio)
{
    // Only the address matters, as a window handle that is not null. Being static, it stays valid
    // for as long as the audio system holds it.
    static int s_window = 0;
    audiotest::UseNullOutput();
    audiotest::WavSpec spec;
    testsupport::WriteFile(m_folder + "/audio/quest01/storm.wav",
                           audiotest::WavFile(spec, audiotest::CountingData(spec.rate)));
    // The audio column gives the path below the audio folder without its extension: quest01\storm
    // leads to the wave file written above. The news entry exists but its column is empty.
    testsupport::WriteFile(m_folder + "/text/en.txt",
                           textfiles::Utf16File(u"folder\tlabel\ttextual\taudio\n"
                                                u"quest\tstorm\tA storm\tquest01\\storm\n"
                                                u"quest\tnews\tNews\t\n"));
    // The texts are loaded before the first quest is created, because the notice looks up its
    // audio through the entry of its name.
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {textfiles::Sys(m_folder + "/text")}, false));
    AudioSystem::GetAudioFolderList().push_back(textfiles::Sys(m_folder + "/audio"));
    AudioSystem::SetWindowHandle(reinterpret_cast<win32::WindowObject*>(&s_window));
    SpeechVolumePercent = 100;
    ASSERT_TRUE(AUDIOSYSTEM()->Initialize());

    Create(u"storm");
    // The sound started as speech, with 0 standing for none. Comparing the numbers is enough to
    // tell a new speech from the old one.
    const uint32 speech = AUDIOSYSTEM()->m_SpeechSound;
    EXPECT_NE(speech, 0u);
    // Without the removal the second Create would find the quest already running instead of making
    // a new one.
    USERMANAGER()->RemoveQuestByName(u"storm");
    Create(u"storm");
    EXPECT_NE(AUDIOSYSTEM()->m_SpeechSound, speech) << "the new speech replaces the old";
    // Set to none by hand, so that a value other than 0 after the next quest could only come from
    // that quest.
    AUDIOSYSTEM()->m_SpeechSound = 0;
    Create(u"news");
    EXPECT_EQ(AUDIOSYSTEM()->m_SpeechSound, 0u) << "a message quest is not spoken";

    // Audio system, folder list, window handle, volume and language are shared with other tests,
    // so each is put back to an empty state here.
    AudioSystem::Instance()->Destroy();
    AudioSystem::GetAudioFolderList().clear();
    AudioSystem::SetWindowHandle(nullptr);
    SpeechVolumePercent = 0;
    LANGUAGE()->LoadLanguage(u"en", {}, false);
}

TEST_F(UserQuests, TheSameQuestIsKeptOnceAndAnotherOwnersOfItsNameIsNotTheUsers)
{
    const uint32 first = Create(u"storm");
    ASSERT_EQ(QuestIds(), STDvector<uint32>{first});

    // Asked again for the user: the running quest, shown again and listed once.
    CallRecord::Take();
    EXPECT_EQ(Create(u"storm"), first);
    EXPECT_TRUE(Logged("User is already on that quest!"));
    EXPECT_EQ(QuestIds(), STDvector<uint32>{first});
    const std::vector<std::string> shown = CallRecord::Take();
    // The id is 1 because storm is the first quest of a fresh system. The call is searched for
    // rather than compared as a whole, since the list may be refreshed as well.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "GuiNotice::AddNoticeWithParameter quest 1"), shown.end());

    // A quest of the same name running for another owner is not taken into the user's list.
    const uint32 other = QUESTSYSTEM()->CreateQuest(u"location", u"storm", u"nobody", false);
    ASSERT_NE(other, 0u);
    EXPECT_NE(other, first);
    // True although nothing is added: the user does have a quest of this name, only under another
    // id. The log line is what tells the two cases apart.
    EXPECT_TRUE(USERMANAGER()->AddQuestToUser(other));
    EXPECT_TRUE(Logged("User has already this quest BUT NOT with the same questid"));
    EXPECT_EQ(QuestIds(), STDvector<uint32>{first});
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(other));
}

TEST_F(UserQuests, QuestsNotGivenAreDroppedAndUnknownIdsChangeNothing)
{
    // An unloadable quest file gives no id and shows nothing.
    EXPECT_FALSE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"location"), DataEntryName(u"missing")));
    // Starts at 0 so that the -1 expected below must have been written by the failed call.
    int32 vip = 0;
    EXPECT_FALSE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"location"), DataEntryName(u"missing"), vip));
    EXPECT_EQ(vip, -1);

    // Without an avatar the loaded quest leaves the quest system again. The number is written
    // directly, so the change is told as the game tells its own.
    m_avatar->GetVariable<int32>(PLAYERNUMBER) = 5;
    AvatarSet::Changed();
    EXPECT_FALSE(USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"location"), DataEntryName(u"news")));
    // Id 1 is the first that this fresh system hands out, so a quest left behind by the failed
    // call would be found there.
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(1));
    STDvector<QuestPtr> quests;
    EXPECT_FALSE(USERMANAGER()->GetCurrentUserQuests(quests));
    m_avatar->GetVariable<int32>(PLAYERNUMBER) = 0;
    AvatarSet::Changed();

    // An absent id: the list and the quest system stay as they are.
    const uint32 news = Create(u"news");
    const uint32 loose = QUESTSYSTEM()->CreateQuest(u"location", u"welcome", u"nobody", false);
    // With true, a quest in the user's list also leaves the quest system, as the continued profile
    // test shows with its first quest. This one is not in the list, so it stays even then.
    USERMANAGER()->RemoveQuestFromUser(loose, true);
    EXPECT_EQ(QuestIds(), STDvector<uint32>{news});
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(loose));
}

// A quest a step needs names its file when it cannot be made: missing, or damaged; an
// optional one may be missing without a word.
TEST_F(UserQuests, ANeededQuestNamesItsFileWhenItCannotBeLoaded)
{
    const std::string damaged = m_folder + "/init/quest/location/damaged.qst";
    // The text breaks off inside a closing tag: the file is there and can be opened, but cannot be
    // read as a whole.
    testsupport::WriteFile(damaged, "<quest>\n<objectivelist>\n<count.ul>0</count");
    struct Case
    {
        const char16_t* name;
        bool optional;
        bool made;
        const char* box; // null: none
    };
    // Optional excuses only a missing file. A damaged one is named in both cases, as the last two
    // rows show.
    const Case cases[] = {
        {u"news", false, true, nullptr},
        {u"missing", false, false, "location/missing.qst could not be loaded: the file is missing"},
        {u"missing", true, false, nullptr},
        {u"damaged", false, false, "damaged.qst could not be loaded: the file is damaged"},
        {u"damaged", true, false, "damaged.qst could not be loaded: the file is damaged"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ToNarrow(c.name).c_str() + std::string(c.optional ? ", optional" : ""));
        // A capture for each case keeps the log apart: the optional missing quest expects silence
        // right after the needed one has logged the same sentence.
        objecttest::LogCapture capture;
        EXPECT_EQ(USERMANAGER()->CreateNeededQuest(DataFolderName(u"location"), DataEntryName(c.name), c.optional),
                  c.made);
        EXPECT_EQ(Logged("could not be loaded: the file"), c.box != nullptr);
        if (c.box)
        {
            EXPECT_TRUE(Logged(c.box));
        }
    }
    // Without a user the quest is no file's fault.
    m_avatar->GetVariable<int32>(PLAYERNUMBER) = 5;
    AvatarSet::Changed();
    USERMANAGER()->m_uCurrentUserId = 0;
    objecttest::LogCapture capture;
    EXPECT_FALSE(USERMANAGER()->CreateNeededQuest(DataFolderName(u"location"), DataEntryName(u"damaged")));
    EXPECT_FALSE(Logged("could not be loaded: the file"));
}

TEST_F(UserQuests, QuestsAreFoundAndRemovedByNameAndLocation)
{
    const uint32 welcome = Create(u"welcome");
    const uint32 storm = Create(u"storm");
    const uint32 news = Create(u"news");
    const uint32 other = Create(u"other");
    // A quest the system no longer holds is skipped.
    QUESTSYSTEM()->RemoveQuest(welcome);
    STDvector<QuestPtr> quests;
    ASSERT_TRUE(USERMANAGER()->GetCurrentUserQuests(quests));
    // Four ids are listed, but only three still lead to a quest. The order of the list is kept, so
    // storm moves up to the front.
    ASSERT_EQ(quests.size(), 3u);
    EXPECT_EQ(quests[0]->m_uId, storm);
    EXPECT_TRUE(USERMANAGER()->HasQuestNamed(u"news"));
    EXPECT_FALSE(USERMANAGER()->HasQuestNamed(u"welcome"));

    // The location meant is the assigned one in the quest file, not the folder called location
    // that all the files share. Storm and news match; other belongs to the worldmap.
    EXPECT_TRUE(USERMANAGER()->RemoveQuestsOfLocation("airport"));
    // The id of welcome stays because no quest is left behind it whose location or name could
    // match. Removing by name below passes over it in the same way.
    EXPECT_EQ(QuestIds(), (STDvector<uint32>{welcome, other}));
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(storm));
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(news));

    USERMANAGER()->RemoveQuestByName(u"other");
    EXPECT_EQ(QuestIds(), STDvector<uint32>{welcome});

    USERMANAGER()->AddAchievement(7);
    USERMANAGER()->AddAchievement(3);
    USERMANAGER()->RemoveAchievement(7);
    EXPECT_EQ(USERMANAGER()->m_Achievements, std::set<uint16>{3});
}

TEST_F(UserQuests, TheLeaderIsTheOneAirlineStrictlyAhead)
{
    // In winner and in leader -1 stands for nobody. The text in what only labels a failing case.
    struct Case
    {
        const char* what;
        bool freePlay;
        STDvector<int64> deposits;
        std::set<int32> bankrupt;
        int32 winner;
        int32 leader;
    };
    // In free play the highest deposit among solvent airlines leads: of 5, 9, 3 and 1 player 1, or
    // player 0 once 1 is bankrupt. In a mission the progress counts, 0.5, 0.7 and 0.7, so players
    // 1 and 2 block each other until 2 is bankrupt. A set winner goes before all this, even player
    // 3 with the smallest deposit.
    const Case cases[] = {
        {"free play, one ahead", true, {5, 9, 3, 1}, {}, -1, 1},
        {"free play, a tie", true, {5, 9, 9, 1}, {}, -1, -1},
        {"free play, the richest bankrupt", true, {5, 9, 3, 1}, {1}, -1, 0},
        {"free play, the tie broken by bankruptcy", true, {5, 9, 9, 1}, {2}, -1, 1},
        {"free play, all bankrupt", true, {5, 9, 3, 1}, {0, 1, 2, 3}, -1, -1},
        {"free play, a winner", true, {5, 9, 3, 1}, {}, 3, 3},
        {"mission, a tie 0.7", false, {0, 0, 0, 0}, {}, -1, -1},
        {"mission, player 2 bankrupt", false, {0, 0, 0, 0}, {2}, -1, 1},
        {"mission, a winner", false, {0, 0, 0, 0}, {}, 0, 0},
    };
    // The avatars are made once, with zeros; each case then overwrites deposits, bankruptcy and
    // winner, so nothing carries over from the case before.
    Airlines({0, 0, 0, 0});
    for (const char16_t* mission : {u"mission0", u"mission1", u"mission2", u"bare"})
        Create(mission);
    for (const Case& c : cases)
    {
        s_freePlay = c.freePlay;
        MarkBankrupt(c.bankrupt);
        for (int32 player = 0; player < 4; ++player)
        {
            GameObjectPtr avatar;
            USERMANAGER()->GetAvatarByPlayernumber(avatar, player);
            avatar->GetVariable<STDvector<int64>>(DEPOSIT).back() = c.deposits[player];
        }
        USERMANAGER()->m_iWinner = c.winner;
        EXPECT_EQ(USERMANAGER()->GetLeadingPlayer(), c.leader) << c.what;
    }
    // A mission quest without objectives has no mission objective.
    EXPECT_EQ(USERMANAGER()->GetMissionObjective(3), nullptr);
    ASSERT_NE(USERMANAGER()->GetMissionObjective(1), nullptr);
    // Exact equality holds because the file carries the value as 0.700000, which reads back as the
    // same float.
    EXPECT_EQ(USERMANAGER()->GetMissionObjective(1)->GetProgressValue(), 0.7f);
}

TEST_F(UserQuests, TheRankingIsBestFirstAndTiesKeepPlayerOrder)
{
    s_freePlay = true;
    Airlines({5, 9, 9, 1});
    // Players 1 and 2 have 9 each and stand in player order, followed by player 0 with 5 and
    // player 3 with 1.
    EXPECT_EQ(Ranking(), (STDvector<int32>{1, 2, 0, 3}));
    // Bankrupt airlines go last; deposits past a double's precision still order exactly.
    MarkBankrupt({1});
    EXPECT_EQ(Ranking(), (STDvector<int32>{2, 0, 3, 1}));
    GameObjectPtr two;
    USERMANAGER()->GetAvatarByPlayernumber(two, 2);
    two->GetVariable<STDvector<int64>>(DEPOSIT).back() = (int64{1} << 60) + 1;
    m_avatar->GetVariable<STDvector<int64>>(DEPOSIT).back() = (int64{1} << 60) + 2;
    EXPECT_EQ(Ranking(), (STDvector<int32>{0, 2, 3, 1}));

    // A mission: progress of each existing avatar, -1 for bankrupt or without objective.
    s_freePlay = false;
    // This also lifts the bankruptcy of player 1 from the part above.
    MarkBankrupt({2});
    for (const char16_t* mission : {u"mission0", u"mission1", u"mission2", u"bare"})
        Create(mission);
    // Player 1 has 0.7 and player 0 has 0.5. Player 2 is bankrupt and player 3 has no objective,
    // so both count as -1 and keep their order.
    EXPECT_EQ(Ranking(), (STDvector<int32>{1, 0, 2, 3}));
}
} // namespace

namespace
{
// "quests" of a saved profile's text, and the text with it replaced.
std::string QuestBlock(const std::string& text)
{
    // The block runs from the opening tag up to, but without, the closing one. If either tag is
    // absent the result is empty.
    const std::size_t from = text.find("<quests>");
    const std::size_t to = text.find("</quests>");
    return from == std::string::npos || to == std::string::npos ? std::string() : text.substr(from, to - from);
}

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to)
{
    // Text without the wanted part comes back unchanged, so a caller that needs a change has to
    // check for it.
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

// A tutorial and a mission go with the profile, the airport's notice stays with its location;
// a fresh quest system (a restarted game) gives them their ids again, so the file comes back
// byte for byte.
TEST_F(UserQuests, QuestsOfNoLocationComeBackWithTheProfile)
{
    USERMANAGER()->CreateUserId(u"anne");
    const uint32 user = USERMANAGER()->m_uCurrentUserId;
    // The avatar was made for the user id current in SetUp. It has to carry the new id, or the
    // profile and its avatar would belong to different users.
    m_avatar->GetVariable<uint32>(USERID) = user;
    const WString path = USERMANAGER()->GetProfilePath(user);
    AITIME()->SetCount(300);
    Create(u"welcome");
    const uint32 mission = Create(u"mission0");
    Create(u"storm");
    // Neither this flag nor the time to live set below is in the quest file, so finding them after
    // the load shows that the profile carried them.
    QUESTSYSTEM()->GetQuest(mission)->m_Objectives[0]->m_bFullfilled = true;
    // The time is kept in ticks, 50 to the second, so 10 seconds become the 500 checked after the
    // load.
    QUESTSYSTEM()->GetQuest(mission)->SetTimeToLiveSeconds(10);
    // The clock moves on from 300 before the save, so a creation time taken at the save or at the
    // load would show as 900.
    AITIME()->SetCount(900);
    // The game's airports exist before the save: the load makes none.
    PortController::CreatePorts();
    ASSERT_TRUE(USERMANAGER()->SaveUser(path));
    const std::string file = SavePath("anne-" + std::to_string(user) + ".usr");
    const std::string saved = testsupport::ReadFile(file);
    // Three quests were given, but storm is assigned to the airport, which leaves welcome and
    // mission0.
    EXPECT_NE(QuestBlock(saved).find("<size.l>2</size.l>"), std::string::npos) << QuestBlock(saved);

    // The objects and the quest system go before the load, so whatever is found afterwards was
    // made from the file.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    FreshQuestSystem();
    ASSERT_TRUE(USERMANAGER()->LoadUser(path));
    STDvector<QuestPtr> quests;
    ASSERT_TRUE(USERMANAGER()->GetCurrentUserQuests(quests));
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0]->m_sName, u"welcome");
    const Quest& loaded = *quests[1];
    EXPECT_EQ(loaded.m_sName, u"mission0");
    EXPECT_EQ(loaded.m_sFolder, u"location");
    // Pre-commands that ran before the save neither run again nor are forgotten.
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(loaded.m_uId)->m_Objectives.empty());
    EXPECT_TRUE(loaded.m_bPreCommandsRun);
    EXPECT_EQ(loaded.m_iCreationTime, 300);
    EXPECT_EQ(loaded.m_iTimeToLive, 500);
    ASSERT_EQ(loaded.m_Objectives.size(), 1u);
    EXPECT_TRUE(loaded.m_Objectives[0]->m_bFullfilled);

    ASSERT_TRUE(USERMANAGER()->SaveUser(path));
    EXPECT_EQ(testsupport::ReadFile(file), saved);
}

// A message quest saved before its first update comes back with the profile, and its news
// with the saved messages: each load of the save would otherwise add the news once more.
TEST_F(UserQuests, AMessageQuestsNewsComesBackOnceWithTheProfile)
{
    // Unlike news this message quest has no assigned location, so it is saved with the profile.
    testsupport::WriteFile(m_folder + "/init/quest/location/headline.qst",
                           "<quest>\n<type.st>message</type.st>\n<objectivelist>\n<count.ul>0</count.ul>\n"
                           "</objectivelist>\n</quest>\n");
    USERMANAGER()->CreateUserId(u"anne");
    const uint32 user = USERMANAGER()->m_uCurrentUserId;
    m_avatar->GetVariable<uint32>(USERID) = user;
    const WString path = USERMANAGER()->GetProfilePath(user);
    const std::string file = SavePath("anne-" + std::to_string(user) + ".usr");
    MESSAGESYSTEM()->ClearMessages();
    ASSERT_NE(Create(u"headline"), 0u);
    ASSERT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u);
    PortController::CreatePorts();
    ASSERT_TRUE(USERMANAGER()->SaveUser(path));
    const std::string saved = testsupport::ReadFile(file);

    // Each round ends with a save, so the second load reads what the first round wrote. News added
    // by a load would show as a second message or as a changed file.
    for (int load = 0; load < 2; ++load)
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Cleared before the load, so the single message found below was brought back by it.
        MESSAGESYSTEM()->ClearMessages();
        FreshQuestSystem();
        ASSERT_TRUE(USERMANAGER()->LoadUser(path));
        EXPECT_TRUE(USERMANAGER()->HasQuestNamed(u"headline"));
        ASSERT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u) << "load " << load;
        EXPECT_EQ(MESSAGESYSTEM()->GetMessages().front().m_sLabel, u"headline");
        ASSERT_TRUE(USERMANAGER()->SaveUser(path));
        EXPECT_EQ(testsupport::ReadFile(file), saved) << "load " << load;
    }
}

// A countdown of a continued game counts on from the start the profile saved, not from the
// load, and saves that start again.
TEST_F(UserQuests, ACountdownResumesFromItsSavedStart)
{
    QuestFactory::RegisterObjective(kObjCountdown, &QuestFactory::MakeObjective<Countdown>);
    // The countdown runs 1000 ticks. Created at 300, it ends at 1300 however late the game is
    // continued.
    testsupport::WriteFile(m_folder + "/init/quest/location/wait.qst",
                           "<quest>\n<objectivelist>\n<count.ul>1</count.ul>\n<obj0>\n<type.st>countdown</type.st>\n"
                           "<value.ll>1000</value.ll>\n</obj0>\n</objectivelist>\n</quest>\n");
    USERMANAGER()->CreateUserId(u"anne");
    const uint32 user = USERMANAGER()->m_uCurrentUserId;
    m_avatar->GetVariable<uint32>(USERID) = user;
    const WString path = USERMANAGER()->GetProfilePath(user);
    AITIME()->SetCount(300);
    ASSERT_NE(Create(u"wait"), 0u);
    AITIME()->SetCount(900);
    PortController::CreatePorts();
    ASSERT_TRUE(USERMANAGER()->SaveUser(path));
    const std::string saved = testsupport::ReadFile(SavePath("anne-" + std::to_string(user) + ".usr"));
    EXPECT_NE(QuestBlock(saved).find("<creationtime.ll>300</creationtime.ll>"), std::string::npos) << QuestBlock(saved);

    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    FreshQuestSystem();
    // Far beyond both the start and the end of the countdown: one restarted by the load would show
    // 5000 as its start.
    AITIME()->SetCount(5000);
    ASSERT_TRUE(USERMANAGER()->LoadUser(path));
    STDvector<QuestPtr> quests;
    ASSERT_TRUE(USERMANAGER()->GetCurrentUserQuests(quests));
    ASSERT_EQ(quests.size(), 1u);
    auto* countdown = dynamic_cast<Countdown*>(quests[0]->m_Objectives.at(0).get());
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->GetStartTick(), 300);
    // 999 ticks have passed since 300 here, one too few; at 1300 the full 1000 are reached.
    AITIME()->SetCount(1299);
    EXPECT_FALSE(countdown->IsFulfilled());
    AITIME()->SetCount(1300);
    EXPECT_TRUE(countdown->IsFulfilled()) << "1000 ticks after 300";
    ASSERT_TRUE(USERMANAGER()->SaveUser(path));
    EXPECT_NE(QuestBlock(testsupport::ReadFile(SavePath("anne-" + std::to_string(user) + ".usr")))
                  .find("<creationtime.ll>300</creationtime.ll>"),
              std::string::npos);
    AITIME()->SetCount(0);
}

// The quest file cannot know a VIP quest's order: the profile keeps it, so the order's
// evaluation, sent as the balance sends it, still reaches its quest in a continued game and
// gives the user the follow-up quest.
TEST_F(UserQuests, AVIPQuestsOrderComesBackFromTheProfile)
{
    QuestFactory::RegisterObjective(kObjVIPOrderInProgress, &QuestFactory::MakeObjective<VIPOrderInProgress>);
    // The name vip1 links the files: when the order fails, the follow-up quest is the one called
    // vip1_failure, written next.
    testsupport::WriteFile(m_folder + "/init/quest/location/vip1_inprogress.qst",
                           "<quest>\n<objectivelist>\n<count.ul>1</count.ul>\n<obj0>\n"
                           "<type.st>vipname_inprogress</type.st>\n<name.st>vip1</name.st>\n</obj0>\n"
                           "</objectivelist>\n</quest>\n");
    testsupport::WriteFile(m_folder + "/init/quest/location/vip1_failure.qst",
                           "<quest>\n<type.st>message</type.st>\n<objectivelist>\n<count.ul>0</count.ul>\n"
                           "</objectivelist>\n</quest>\n");
    USERMANAGER()->CreateUserId(u"anne");
    const uint32 user = USERMANAGER()->m_uCurrentUserId;
    m_avatar->GetVariable<uint32>(USERID) = user;
    const WString path = USERMANAGER()->GetProfilePath(user);
    const uint32 id = Create(u"vip1_inprogress");
    ASSERT_NE(id, 0u);
    // The order's id is set on the running objective, since the file above has no value for it.
    // The cast to a reference throws if the objective were of another class.
    dynamic_cast<VIPOrderInProgress&>(*QUESTSYSTEM()->GetQuest(id)->m_Objectives.at(0)).m_iOrderId = 42;
    PortController::CreatePorts();
    ASSERT_TRUE(USERMANAGER()->SaveUser(path));

    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    FreshQuestSystem();
    ASSERT_TRUE(USERMANAGER()->LoadUser(path));
    STDvector<QuestPtr> quests;
    ASSERT_TRUE(USERMANAGER()->GetCurrentUserQuests(quests));
    ASSERT_EQ(quests.size(), 1u);
    auto* vip = dynamic_cast<VIPOrderInProgress*>(quests[0]->m_Objectives.at(0).get());
    ASSERT_TRUE(vip);
    EXPECT_EQ(vip->m_iOrderId, 42);
    EXPECT_EQ(vip->m_sVIPName, "vip1") << "the name comes from the quest file";

    // Installed only now, because the evaluation sent below needs it to reach the objective and
    // give the follow-up quest.
    ObjectivesHost::Install(GetGameObjectivesHost());
    // Answers every message box with OK, so that none waits for a click.
    win32::SetMessageBoxHandler([](std::u16string_view, std::u16string_view, uint32_t) -> int { return win32::IDOK; });
    // The first argument says whether the order succeeded, the second which order is meant. With
    // 41 the objective waiting for 42 must not react.
    EconomyHost::Get()->SendVIPOrderInProgress(false, 41);
    EXPECT_FALSE(vip->m_bFullfilled) << "another order";
    EconomyHost::Get()->SendVIPOrderInProgress(false, 42);
    EXPECT_TRUE(vip->m_bFullfilled);
    EXPECT_TRUE(USERMANAGER()->HasQuestNamed(u"vip1_failure"));
    // Handler and objectives host apply to the whole process, so they are taken out again here;
    // TearDown sees to the economy host.
    win32::SetMessageBoxHandler(nullptr);
    ObjectivesHost::Install(nullptr);
}

TEST_F(UserQuests, AContinuedProfileKeepsItsQuestIdsAndSavesAsItWasLoaded)
{
    USERMANAGER()->CreateUserId(u"anne");
    const uint32 user = USERMANAGER()->m_uCurrentUserId;
    m_avatar->GetVariable<uint32>(USERID) = user;
    const WString path = USERMANAGER()->GetProfilePath(user);
    const std::string file = SavePath("anne-" + std::to_string(user) + ".usr");
    AITIME()->SetCount(120);
    // In a fresh system the four quests get the ids 1 to 4, and the first of them is given up
    // before the save.
    const uint32 freed = Create(u"welcome");
    const uint32 mission = Create(u"mission0");
    const uint32 rival = Create(u"mission1");
    const uint32 bare = Create(u"bare");
    // The lowest id goes before the save: a fresh quest system would hand out 1, 2, 3.
    USERMANAGER()->RemoveQuestFromUser(freed, true);
    QUESTSYSTEM()->GetQuest(mission)->m_Objectives[0]->m_bFullfilled = true;
    // At 50 ticks a second 1400 seconds make 70000, which is more than 16 bits can hold.
    QUESTSYSTEM()->GetQuest(rival)->SetTimeToLiveSeconds(1400);
    PortController::CreatePorts();
    ASSERT_TRUE(USERMANAGER()->SaveUser(path));
    const std::string saved = testsupport::ReadFile(file);

    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    FreshQuestSystem();
    ASSERT_TRUE(USERMANAGER()->LoadUser(path));
    // The load made a new avatar, and QuestIds below has to look at that one.
    USERMANAGER()->GetCurrentUserAvatar(m_avatar);
    ASSERT_TRUE(m_avatar);
    // The ids are still 2, 3 and 4 in their old order, with 1 left unused. Ids handed out anew
    // would have been 1, 2 and 3.
    EXPECT_EQ(QuestIds(), (STDvector<uint32>{mission, rival, bare}));
    for (const uint32 id : {mission, rival, bare})
        ASSERT_TRUE(QUESTSYSTEM()->GetQuest(id)) << id;
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(freed));
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(mission)->m_Objectives[0]->m_bFullfilled);
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(rival)->m_iTimeToLive, 70000) << "1400 s, whole";
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(bare)->m_bPreCommandsRun);
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(bare)->m_iCreationTime, 120);
    // A quest given after the load takes a free id, never one of the restored ones.
    const uint32 next = Create(u"welcome");
    EXPECT_EQ(std::count(QuestIds().begin(), QuestIds().end(), next), 1);
    EXPECT_EQ(QuestIds().size(), 4u);
    // The extra quest goes again, so that the next save can equal the first one byte for byte.
    USERMANAGER()->RemoveQuestFromUser(next, true);

    ASSERT_TRUE(USERMANAGER()->SaveUser(path));
    EXPECT_EQ(testsupport::ReadFile(file), saved);

    // An id left in the list with no quest behind it does not come back.
    QuestIds().push_back(77);
    ASSERT_TRUE(USERMANAGER()->SaveUser(path));
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    FreshQuestSystem();
    ASSERT_TRUE(USERMANAGER()->LoadUser(path));
    USERMANAGER()->GetCurrentUserAvatar(m_avatar);
    EXPECT_EQ(QuestIds(), (STDvector<uint32>{mission, rival, bare}));
}

TEST_F(UserQuests, DamagedQuestBlocksAreRefused)
{
    USERMANAGER()->CreateUserId(u"anne");
    const uint32 user = USERMANAGER()->m_uCurrentUserId;
    m_avatar->GetVariable<uint32>(USERID) = user;
    const WString path = USERMANAGER()->GetProfilePath(user);
    const std::string file = SavePath("anne-" + std::to_string(user) + ".usr");
    Create(u"mission0");
    ASSERT_TRUE(USERMANAGER()->SaveUser(path));
    const std::string good = testsupport::ReadFile(file);
    const std::string block = QuestBlock(good);
    // The last case replaces exactly this text, so it has to be in the block for the damage to
    // take hold.
    ASSERT_NE(block.find("<count.ul>1</count.ul>"), std::string::npos) << block;
    // Each case swaps one piece of the block for another; an empty replacement cuts it out. The
    // name is cut from its opening tag through its closing tag, whose length is the 11 added. With
    // a count of 2 the saved quest claims one objective more than the file of mission0 has.
    const struct
    {
        const char* what;
        std::string from;
        std::string to;
        bool objectsMade;
    } cases[] = {
        {"no size", "<size.l>1</size.l>", "", false},
        {"no name", block.substr(block.find("<name.wst>"), block.find("</name.wst>") + 11 - block.find("<name.wst>")), "",
         false},
        {"objectives that the quest file no longer has", "<count.ul>1</count.ul>", "<count.ul>2</count.ul>", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Also brings the object count to zero, so the check at the end of the round sees only
        // what this load made.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        FreshQuestSystem();
        // The change is made within the quest block and then put back into the whole text, because
        // the same tags may stand elsewhere in the profile. Starting from the good text each time
        // keeps the damages apart.
        const std::string damaged = ReplaceFirst(block, c.from, c.to);
        // Proves that the text to replace was found; otherwise the load would be tried on an
        // undamaged file.
        ASSERT_NE(damaged, block);
        testsupport::WriteFile(file, ReplaceFirst(good, block, damaged));
        EXPECT_FALSE(USERMANAGER()->LoadUser(path));
        // The whole-file check refuses before anything is made; a quest that no longer
        // matches its file is found only once it is made again.
        EXPECT_EQ(ObjectCount() != 0, c.objectsMade);
    }
    EXPECT_TRUE(Logged("Could not load quests."));
}

TEST_F(UserQuests, ALocationFileCarriesTheQuestsOfItsLocation)
{
    Create(u"welcome");
    const uint32 storm = Create(u"storm");
    const uint32 news = Create(u"news");
    // The quest leaves the system but its id stays in the list, so the save meets an id without a
    // quest, logs it and goes on.
    QUESTSYSTEM()->RemoveQuest(news);
    const WString path = Sys(SavePath("quests.sav"));
    XMLFile file;
    ASSERT_TRUE(file.Open(path, XMLFile::MODE_WRITE));
    USERMANAGER()->SaveLocationQuests(file);
    ASSERT_TRUE(file.Close());
    EXPECT_TRUE(Logged("could not get quest with qid [" + std::to_string(news) + "]"));
    EXPECT_TRUE(Logged("Save location quests succeed"));

    ASSERT_TRUE(file.Open(path, XMLFile::MODE_READ));
    // The starting values differ from what is expected below, so a read that fills nothing in
    // cannot pass.
    int32 size = 0;
    uint32 id = 0;
    bool ran = false;
    ASSERT_TRUE(file.EnterTag("quests"));
    EXPECT_TRUE(file.Read("size", &size));
    // The entries are tagged by their index from 0, after a size that tells how many follow.
    ASSERT_TRUE(file.EnterTag("0"));
    EXPECT_TRUE(file.Read("questid", &id));
    EXPECT_TRUE(file.Read("execprecommands", &ran));
    file.Close();
    // Only storm is left: welcome has no location, and news no longer has a quest behind its id.
    EXPECT_EQ(size, 1);
    EXPECT_EQ(id, storm);
    EXPECT_TRUE(ran);
}
