// Quest files read into quests, the fulfilment of all or any objective, and the saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "QuestTestSupport.h"
#include "base/QuestSystem/Quest.h"
#include "support/DamageSweep.h"
#include "support/GoldenFile.h"

namespace
{
using namespace questtest;

// These tests turn quest text into a file on disk, read it back through XMLFile into a Quest, and
// check the fields, lists and log records that result. Load and Saved are the two directions: Load
// writes text and hands the opened quest tag to Quest::Load, while Saved writes a Quest and
// returns the text, so output of one can feed the other. Fulfilment and command runs are checked
// on the in-memory Quest, with commands leaving their trace in the journal. The last test feeds
// damaged text through the same Load path.
class QuestFile : public QuestFixture
{
protected:
    // Loads text as a quest file into quest; the reader's answer.
    bool Load(const std::string& text, Quest& quest, bool headerOnly = false)
    {
        const std::string path = m_root + "/load.qst";
        testsupport::WriteFile(path, text);
        XMLFile file;
        // The tag is entered only if the open succeeded. Either failure returns false before
        // Quest::Load is called, so the quest stays as the caller made it.
        if (!file.Open(Sys(path), XMLFile::MODE_READ) || !file.EnterTag("quest"))
            return false;
        return quest.Load(file, headerOnly);
    }
    // The saved form of quest as text.
    std::string Saved(const Quest& quest)
    {
        const std::string path = m_root + "/saved.xml";
        XMLFile file;
        // This helper returns a string, so the ASSERT macros, which return void, cannot be used; a
        // failed step is recorded and the function carries on.
        EXPECT_TRUE(file.Open(Sys(path), XMLFile::MODE_WRITE));
        EXPECT_TRUE(file.EnterTag("quest"));
        EXPECT_TRUE(quest.Save(file));
        file.LeaveTag();
        // The file is closed before it is read back, so that the text on disk is complete.
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFile(path);
    }
};

// Where the bare quest below shows a default, the value here differs from it (visible 0 against
// true, questlevel 3 against -1), so a key that was skipped would show up.
const std::string kEveryKey = "<name.wst>" + Hex("harbour") +
                              "</name.wst>\n"
                              "<playernumber.l>2</playernumber.l>\n"
                              "<objectiveconjuction.b>0</objectiveconjuction.b>\n"
                              "<hidecontinuebutton.b>1</hidecontinuebutton.b>\n"
                              "<hideclosebutton.b>1</hideclosebutton.b>\n"
                              "<type.st>optional</type.st>\n"
                              "<rewardname.st>medal</rewardname.st>\n"
                              "<rewardfolder.st>item</rewardfolder.st>\n"
                              "<visible.b>0</visible.b>\n"
                              "<assignedlocation.st>airport</assignedlocation.st>\n"
                              "<text.st>harbour_text</text.st>\n"
                              "<newstext.st>harbour_news</newstext.st>\n"
                              "<timetolive.l>1400</timetolive.l>\n"
                              "<aitimetolive.ll>9000000000</aitimetolive.ll>\n"
                              "<questlevel.l>3</questlevel.l>\n"
                              "<iconname.st>anchor</iconname.st>\n"
                              "<iconfolder.st>icons</iconfolder.st>\n"
                              "<fullfilledindication.st>welldone</fullfilledindication.st>\n";

TEST_F(QuestFile, EveryKeyIsReadAndTheHeaderAloneStopsBeforeTheLists)
{
    // Two objectives and one command in each of the three command lists give the 2 and 3 that are
    // multiplied by lists below.
    const std::string text = QuestText(kEveryKey, {Mark("a"), Mark("b")}, {Mark("p")}, {Mark("q")}, {Mark("r")});
    for (bool headerOnly : {false, true})
    {
        SCOPED_TRACE(headerOnly ? "header only" : "whole");
        Quest quest;
        ASSERT_TRUE(Load(text, quest, headerOnly));
        EXPECT_EQ(quest.m_sName, u"harbour");
        EXPECT_EQ(quest.m_iPlayerNumber, 2);
        EXPECT_FALSE(quest.m_bObjectiveConjunction);
        EXPECT_TRUE(quest.m_bHideContinueButton);
        EXPECT_TRUE(quest.m_bHideCloseButton);
        EXPECT_EQ(quest.m_iType, Quest::kOptional);
        EXPECT_EQ(quest.GetRewardName(), "medal");
        EXPECT_EQ(quest.GetRewardFolder(), "item");
        EXPECT_FALSE(quest.m_bVisible);
        EXPECT_EQ(quest.m_sLocation, "airport");
        EXPECT_EQ(quest.GetText(), u"harbour_text");
        EXPECT_EQ(quest.GetNewsText(), u"harbour_news");
        // The whole int32 of ticks: 1400 s at 0.02 s are 70,000 ticks, not their low 16 bits.
        EXPECT_EQ(quest.m_iTimeToLive, 70000);
        // Nine billion exceeds the unsigned 32-bit limit of 4,294,967,295, so this holds only with
        // a 64-bit field. Unlike the time to live, the number is kept as read, with no conversion
        // to ticks.
        EXPECT_EQ(quest.m_iAITimeToLive, 9000000000);
        EXPECT_EQ(quest.m_iQuestLevel, 3);
        WString icon, folder;
        EXPECT_TRUE(quest.GetIcon(icon, folder));
        // GetIcon fills the icon name first and the folder second; swapped arguments would give
        // icons/anchor.
        EXPECT_EQ(icon + u"/" + folder, u"anchor/icons");
        EXPECT_EQ(quest.m_sFulfilledIndication, u"welldone");
        // Used as a factor: 0 expects empty lists after a header-only load, 1 expects the full
        // counts.
        const std::size_t lists = headerOnly ? 0 : 1;
        EXPECT_EQ(quest.m_Objectives.size(), 2 * lists);
        EXPECT_EQ(quest.m_ObjectiveStates.size(), 2 * lists);
        EXPECT_EQ(quest.m_PreCommands.size() + quest.m_PostCommands.size() + quest.m_AbortCommands.size(), 3 * lists);
        // After a header-only load m_Objectives is empty, and indexing it would be out of bounds.
        if (!headerOnly)
        {
            EXPECT_EQ(quest.m_Objectives[1]->GetLocation(), "airport");
        }
    }

    // The defaults of a file with none of the keys; a quest that has its name keeps it.
    Quest bare(u"given", 4);
    // The load succeeds without a name key because the constructor supplied one. A
    // default-constructed Quest given the same text fails, as the "no name" case below shows.
    ASSERT_TRUE(Load(QuestText(""), bare));
    EXPECT_EQ(bare.m_sName, u"given");
    EXPECT_EQ(bare.m_iType, Quest::kDefault);
    EXPECT_TRUE(bare.m_bObjectiveConjunction);
    EXPECT_TRUE(bare.m_bVisible);
    // Minus one means no time limit, which is different from 0, a limit that has already run out.
    EXPECT_EQ(bare.m_iTimeToLive, -1);
    EXPECT_EQ(bare.m_iAITimeToLive, -1);
    EXPECT_EQ(bare.m_iQuestLevel, -1);
    EXPECT_EQ(bare.m_sFulfilledIndication, u"questcompleted");
}

TEST_F(QuestFile, BrokenFilesFailAndMissingEntriesAreDropped)
{
    // Each row gives the answer of Load, a text the log must contain, and the list sizes
    // afterwards. A record is expected from loads that succeed too: with a count of 3 and only
    // obj0 and obj2 present, obj1 is logged as missing, two objectives remain and Load returns
    // true.
    const struct
    {
        const char* what;
        std::string text;
        bool loads;
        const char* record;
        std::size_t objectives;
        std::size_t pre;
    } cases[] = {
        {"unknown quest type", QuestText("<name.wst>" + Hex("q") + "</name.wst>\n<type.st>sidequest</type.st>\n"), false, "invalid quest type!", 0, 0},
        {"no name", QuestText(""), false, "Could not load quest name", 0, 0},
        {"no objective count", "<quest>\n<name.wst>" + Hex("q") + "</name.wst>\n<objectivelist>\n" + Entry("obj0", "test") + "</objectivelist>\n</quest>\n",
         false, "Could not load objective count", 0, 0},
        {"objective without creator",
         "<quest>\n<name.wst>" + Hex("q") + "</name.wst>\n" + List("objectivelist", 1, Entry("obj0", "healing")) +
             "</quest>\n",
         false, "Failed to create an objective", 0, 0},
        {"command that cannot load", QuestText("<name.wst>" + Hex("q") + "</name.wst>\n", {}, {Mark("unloadable")}),
         false, "Failed to create an precommand", 0, 0},
        {"no command count",
         "<quest>\n<name.wst>" + Hex("q") + "</name.wst>\n" + List("objectivelist", 0, "") +
             "<postcommandlist>\n" + Entry("post0", "systemgivequest") + "</postcommandlist>\n</quest>\n",
         false, "Could not load postcommandlist count", 0, 0},
        {"an entry missing in the middle",
         "<quest>\n<name.wst>" + Hex("q") + "</name.wst>\n" +
             List("objectivelist", 3, Entry("obj0", "test") + Entry("obj2", "test")) + "</quest>\n",
         true, "obj1", 2, 0},
        // Only the entries present are read, however large the count.
        {"a count of a billion",
         "<quest>\n<name.wst>" + Hex("q") + "</name.wst>\n" + List("objectivelist", 1000000000, Entry("obj0", "test")) +
             List("precommandlist", 1000000000, Entry("pre1", "systemgivequest")) + "</quest>\n",
         true, "pre0", 1, 1},
        {"no objective list", "<quest>\n<name.wst>" + Hex("q") + "</name.wst>\n</quest>\n", true, "objectivelist", 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that a record left by an earlier one cannot satisfy Logged.
        Records().clear();
        Quest quest;
        EXPECT_EQ(Load(c.text, quest), c.loads);
        EXPECT_TRUE(Logged(c.record));
        // Sizes are checked after failed loads as well; the failing rows expect no objectives and
        // no pre-commands to be left behind.
        EXPECT_EQ(quest.m_Objectives.size(), c.objectives);
        EXPECT_EQ(quest.m_PreCommands.size(), c.pre);
    }
}

TEST_F(QuestFile, AllNeedsEveryObjectiveAnyOneAndEveryStateIsUpdated)
{
    // An empty objective list counts as fulfilled in both modes, even for "any", where a plain
    // search for one fulfilled objective would find none.
    const struct
    {
        bool all;
        std::vector<bool> fulfilled;
        bool result;
    } cases[] = {
        {true, {true, true, true}, true},   {true, {true, false, true}, false},
        {false, {false, true, false}, true}, {false, {false, false, false}, false},
        {true, {}, true},                   {false, {}, true},
    };
    for (const auto& c : cases)
    {
        Quest quest;
        quest.m_bObjectiveConjunction = c.all;
        for (bool f : c.fulfilled)
        {
            quest.m_Objectives.push_back(std::make_unique<TestObjective>(f));
            // States run parallel to m_Objectives, one per objective at the same index, so both
            // vectors must grow together. Starting at false makes each fulfilled objective a
            // change.
            quest.m_ObjectiveStates.push_back(false);
        }
        EXPECT_EQ(quest.IsFulfilled(), c.result);
        // No early exit: every state follows its objective.
        EXPECT_EQ(std::vector<bool>(quest.m_ObjectiveStates.begin(), quest.m_ObjectiveStates.end()), c.fulfilled);
        // As the states began false, progress changed exactly when some objective is fulfilled:
        // {true, false, true} is a change, while {false, false, false} and {} are not.
        const bool changed = std::find(c.fulfilled.begin(), c.fulfilled.end(), true) != c.fulfilled.end();
        EXPECT_EQ(quest.m_bProgressChanged, changed);
        // The first call has already brought the states up to date, so a second one finds no
        // difference and must reset the flag.
        quest.IsFulfilled();
        EXPECT_FALSE(quest.m_bProgressChanged);
    }
}

TEST_F(QuestFile, CommandsRunInOrderAllOfThemAndOnLoadOnlyWhenAsked)
{
    Quest quest;
    ASSERT_TRUE(Load(QuestText("<name.wst>" + Hex("q") + "</name.wst>\n", {},
                               {Mark("one"), Mark("fail") + "<onload.b>1</onload.b>\n", Mark("three")},
                               {Mark("post")}, {Mark("abort")}),
                     quest));
    // One failing command makes the result false but does not stop the ones after it: "run three"
    // still appears.
    EXPECT_FALSE(quest.RunPreCommands(false));
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"run one", "run fail", "run three"}));
    // With true, only commands marked onload run. That is just "fail" here, so the result is false
    // again.
    EXPECT_FALSE(quest.RunPreCommands(true));
    // TakeJournal also empties the journal, so this sees only the second run.
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"run fail"});
    EXPECT_TRUE(quest.RunPostCommands());
    EXPECT_TRUE(quest.RunAbortCommands());
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"run post", "run abort"}));
    quest.Clear();
    EXPECT_TRUE(quest.m_Objectives.empty() && quest.m_PreCommands.empty() && quest.m_PostCommands.empty());
}

TEST_F(QuestFile, TheSavedFormMatchesItsGoldenFileAndTimesSurviveARoundTrip)
{
    Quest quest;
    ASSERT_TRUE(Load(QuestText("<name.wst>" + Hex("harbour") + "</name.wst>\n<timetolive.l>89</timetolive.l>\n",
                               {Mark("a") + "<fullfilled.b>1</fullfilled.b>\n"}, {Mark("p")}, {}, {Mark("r")}),
                     quest));
    quest.m_sFolder = u"location";
    quest.m_iCreationTime = 300;
    // Type 1 and the default fulfilled indication are not written.
    const std::string saved = Saved(quest);
    std::vector<std::string> lines;
    std::istringstream in(saved);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_TRUE(testsupport::MatchesGolden("base/QuestSystem", "quest_saved.txt", lines));

    // 89 s and 1400 s come back as they went: save -> load -> save is identical.
    for (int32 seconds : {89, 1400, 0, 10})
    {
        SCOPED_TRACE(seconds);
        quest.SetTimeToLiveSeconds(seconds);
        const std::string first = Saved(quest);
        Quest again(u"harbour", 1);
        ASSERT_TRUE(Load(first, again));
        EXPECT_EQ(again.m_iTimeToLive, quest.m_iTimeToLive);
        EXPECT_EQ(again.GetTimeToLiveSeconds(), seconds);
        // Folder and creation time were set by hand on the first quest, so they are copied over to
        // compare the two saved texts on equal terms.
        again.m_sFolder = quest.m_sFolder;
        again.m_iCreationTime = quest.m_iCreationTime;
        EXPECT_EQ(Saved(again), first);
    }
    // Left from the last pass: 10 s at 0.02 s a tick.
    EXPECT_EQ(quest.m_iTimeToLive, 500);
    // A negative time is stored as plain -1, not scaled to -350 ticks. It is then left out of the
    // saved form, and a file without the key loads as -1 again.
    quest.SetTimeToLiveSeconds(-7);
    EXPECT_EQ(quest.m_iTimeToLive, -1);
    EXPECT_EQ(Saved(quest).find("timetolive"), std::string::npos);
}

TEST_F(QuestFile, DamagedQuestFilesLoadOrFailButNeverCrash)
{
    const std::string text = QuestText(kEveryKey, {Mark("a"), Mark("b")}, {Mark("p")}, {Mark("q")}, {Mark("r")});
    const std::vector<uint8> bytes(text.begin(), text.end());
    testsupport::DamagePlanOptions options;
    options.seed = 106;
    options.text = true;
    std::size_t loaded = 0;
    testsupport::RunDamageSweep(bytes, options, [&](const testsupport::DamageCase&, const std::vector<uint8>& damaged) {
        Quest quest;
        loaded += Load(std::string(damaged.begin(), damaged.end()), quest) ? 1 : 0;
        // Called whether or not the load succeeded, so a quest left behind by a failed load must
        // also withstand being judged.
        quest.IsFulfilled();
    });
    // At least one damaged text must still load; otherwise the sweep would exercise nothing but
    // rejections.
    EXPECT_GT(loaded, 0u);
}
} // namespace
