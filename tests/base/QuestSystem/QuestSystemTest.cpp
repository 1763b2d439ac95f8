// The quest system on a quest folder of its own: finding quest files, making running quests,
// delivering objective events, and the update that completes and aborts them.
#include <gtest/gtest.h>

#include <filesystem>

#include "QuestTestSupport.h"
#include "base/ai/AIHost.h"
#include "base/utils/FileFunctions.h"
#include "support/DamageSweep.h"

namespace
{
using namespace questtest;

// Checks through a callback of its own rather than the plain bound check.
class RoutedObjective : public Objective
{
public:
    static constexpr int32 kCode = 441; // "timeacceleration"
    RoutedObjective() : Objective(kCode) {}
    ObjectiveCheckCallback* CreateCheckCallback() override
    {
        return NewCallback<MethodCallback1Param<RoutedObjective, bool, const Objective&>>(this, &RoutedObjective::Routed);
    }
    bool Check(const Objective& event) override
    {
        m_bFullfilled = event.GetFulfilled();
        return m_bFullfilled;
    }
    bool Routed(const Objective& event)
    {
        Journal().push_back("routed");
        return Check(event);
    }
};

class QuestSystemFixture : public QuestFixture
{
};

TEST_F(QuestSystemFixture, QuestFilesAreFoundInAnyCaseAndAnySubFolderButNeverOutsideTheQuestFolder)
{
    WriteQuest("location/airport/Harbour", QuestText(""));
    WriteQuest("tutorial", QuestText(""));
    // Beside the quest folder: a parent step or a root must not reach it.
    testsupport::WriteFile(m_root + "/outside.qst", QuestText(""));
    QuestSystem* quests = Start();
    const WString harbour = quests->FindQuestFile(u"HARBOUR", WString());
    EXPECT_EQ(GetFileName(harbour, true), u"harbour");
    EXPECT_EQ(quests->FindQuestFile(u"harbour", u"location"), harbour);
    EXPECT_EQ(quests->FindQuestFile(u"harbour", u"tutorial"), WString());
    EXPECT_EQ(quests->FindQuestFile(WString(), WString()), WString());
    // The name is taken as given: capitals never match the lower-cased file names.
    EXPECT_TRUE(quests->QuestFileExists(u"harbour"));
    EXPECT_FALSE(quests->QuestFileExists(u"Harbour"));
    EXPECT_TRUE(quests->QuestFileExists(u"tutorial"));

    for (const char16_t* folder : {u"..", u"location\\..\\..", u"../", u"\\tmp", u"c:\\quest", u"location/../.."})
    {
        SCOPED_TRACE(Std(ToNarrow(folder)));
        Records().clear();
        EXPECT_EQ(quests->FindQuestFile(u"outside", folder), WString());
        EXPECT_EQ(quests->CreateQuest(folder, u"outside", u"tester", true), 0u);
        EXPECT_TRUE(Logged("does not exist"));
    }
}

TEST_F(QuestSystemFixture, RandomQuestsAreFiledByLevelWithoutLeavingTheWorkingFolder)
{
    WriteQuest("random/Ferry", QuestText("<questlevel.l>1</questlevel.l>\n"));
    WriteQuest("random/deep/cargo", QuestText("<questlevel.l>2</questlevel.l>\n"));
    WriteQuest("random/mail", QuestText("<questlevel.l>1</questlevel.l>\n"));
    WriteQuest("random/nolevel", QuestText(""));
    WriteQuest("random/broken", "<quest>\n<type.st>nonsense</type.st>\n</quest>\n");
    WriteQuest("random/notag", "<other>\n</other>\n");
    const std::filesystem::path working = std::filesystem::current_path();
    QuestSystem* quests = Start();
    EXPECT_EQ(std::filesystem::current_path(), working);
    const struct
    {
        int32 level;
        std::vector<std::string> names;
    } levels[] = {{1, {"ferry", "mail"}}, {2, {"cargo"}}, {0, {}}, {-1, {}}, {3, {}}};
    for (const auto& l : levels)
    {
        WStringList names;
        quests->GetRandomQuestNames(l.level, names);
        std::vector<std::string> narrow;
        for (const WString& name : names)
            narrow.push_back(Std(ToNarrow(name)));
        EXPECT_EQ(narrow, l.names) << l.level;
    }
    EXPECT_TRUE(Logged("Quest.Load failed"));
    EXPECT_TRUE(Logged("Open quest subtag failed"));
    // None of them runs.
    EXPECT_TRUE(quests->GetQuests().empty());

    // Without a random folder there is nothing to file, and no failure.
    std::filesystem::remove_all(m_root + "/quest/random");
    EXPECT_TRUE(quests->Initialize(Sys(m_root)));
    WStringList none;
    quests->GetRandomQuestNames(1, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(QuestSystemFixture, CreatingAQuestRunsItsPreCommandsOnceAndASecondAskGivesTheRunningOne)
{
    WriteQuest("location/welcome", QuestText("", {Mark("w")}, {Mark("pre")}));
    Start();
    const uint32 first = QUESTSYSTEM()->CreateQuest(u"location", u"welcome", u"anne", true);
    ASSERT_EQ(first, 1u);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"run pre", "added welcome"}));
    const QuestPtr quest = QUESTSYSTEM()->GetQuest(first);
    EXPECT_EQ(quest->m_sFolder, u"location");
    EXPECT_EQ(quest->m_sOwner, u"anne");
    EXPECT_TRUE(quest->m_bPreCommandsRun);

    // The same name and owner: the running quest, no pre-commands, no second handler.
    EXPECT_EQ(QUESTSYSTEM()->CreateQuest(u"location", u"welcome", u"anne", true), first);
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"added welcome"});
    EXPECT_EQ(QUESTSYSTEM()->GetQuests().size(), 1u);
    QUESTSYSTEM()->SendObjectiveEvent(TestObjective(true));
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"check w"});

    // Another owner gets a quest of its own; without pre-commands nothing runs.
    const uint32 other = QUESTSYSTEM()->CreateQuest(u"location", u"welcome", u"bob", false);
    EXPECT_EQ(other, 2u);
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(other)->m_bPreCommandsRun);
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"added welcome"});

    // Ids: the lowest free one from the number of running quests plus one.
    EXPECT_TRUE(QUESTSYSTEM()->RemoveQuest(first));
    EXPECT_FALSE(QUESTSYSTEM()->RemoveQuest(first));
    EXPECT_EQ(QUESTSYSTEM()->NextQuestId(), 3u);
    EXPECT_FALSE(QUESTSYSTEM()->RemoveObjectiveHandlers(0));

    // A restored quest takes its saved id when it is free, its handlers with it.
    EXPECT_FALSE(QUESTSYSTEM()->RenumberQuest(other, other));
    EXPECT_FALSE(QUESTSYSTEM()->RenumberQuest(first, 7));
    EXPECT_FALSE(QUESTSYSTEM()->RenumberQuest(other, 0));
    ASSERT_TRUE(QUESTSYSTEM()->RenumberQuest(other, 7));
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(7)->m_uId, 7u);
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(other));
    TakeJournal();
    QUESTSYSTEM()->SendObjectiveEvent(TestObjective(true));
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"check w"});
    EXPECT_TRUE(QUESTSYSTEM()->RemoveQuest(7));
    EXPECT_FALSE(QUESTSYSTEM()->SendObjectiveEvent(TestObjective(true)));
}

TEST_F(QuestSystemFixture, QuestsThatCannotBeMadeGiveNoIdAndSayWhy)
{
    WriteQuest("notag", "<other>\n</other>\n");
    WriteQuest("damaged", "<quest>\n<name.st>x</quest>\n");
    WriteQuest("badtype", QuestText("<type.st>nonsense</type.st>\n"));
    Start();
    const struct
    {
        const char16_t* name;
        const char* record;
    } cases[] = {
        {u"missing", "Quest file (missing / ) does not exist"},
        {u"notag", "Quest file doesn't contain <quest> tag!"},
        {u"damaged", "could not be loaded"},
        {u"badtype", "Quest.Load failed"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Std(ToNarrow(c.name)));
        Records().clear();
        EXPECT_EQ(Create(c.name), 0u);
        EXPECT_TRUE(Logged(c.record));
    }
    EXPECT_TRUE(QUESTSYSTEM()->GetQuests().empty());
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(QuestSystemFixture, AQuestWithoutObjectivesIsFulfilledAtItsFirstUpdate)
{
    WriteQuest("bare", QuestText("", {}, {}, {Mark("post")}));
    Start();
    const uint32 id = Create(u"bare");
    TakeJournal();
    Update();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"fulfilled bare", "run post"}));
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(id));

    // A host that does not take the fulfilment leaves the quest running.
    m_host.complete = false;
    const uint32 kept = Create(u"bare");
    Update(2);
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(kept));
    // While disabled (a save game loading) nothing is judged.
    QUESTSYSTEM()->Enable(false);
    TakeJournal();
    Update();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(QuestSystemFixture, EventsAndJudgementReachOnlyQuestsOfTheCurrentLocation)
{
    WriteQuest("harbour", QuestText("<assignedlocation.st>harbour</assignedlocation.st>\n<timetolive.l>1</timetolive.l>\n",
                                    {Mark("h")}, {}, {Mark("post")}, {Mark("abort")}));
    Start();
    QUESTSYSTEM()->SetCurrentLocation("office");
    const uint32 id = Create(u"harbour");
    TakeJournal();
    EXPECT_TRUE(QUESTSYSTEM()->SendObjectiveEvent(TestObjective(true)));
    EXPECT_TRUE(TakeJournal().empty());
    // Not judged elsewhere, but its time runs down: 50 ticks, two per update.
    Update(24);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(id)->m_iTimeToLive, 2);

    QUESTSYSTEM()->SetCurrentLocation("harbour");
    EXPECT_TRUE(QUESTSYSTEM()->SendObjectiveEvent(TestObjective(true)));
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"check h"});
    Update();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"fulfilled harbour", "run post"}));

    // An objective's own callback is the one called.
    QuestFactory::RegisterObjective(RoutedObjective::kCode, &QuestFactory::MakeObjective<RoutedObjective>);
    WriteQuest("routed", "<quest>\n" + List("objectivelist", 1, Entry("obj0", "timeacceleration")) + "</quest>\n");
    const uint32 routed = Create(u"routed");
    TakeJournal();
    RoutedObjective event;
    event.m_bFullfilled = true;
    EXPECT_TRUE(QUESTSYSTEM()->SendObjectiveEvent(event));
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"routed"});
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(routed)->IsFulfilled());

    // An event of a code nobody waits for, and none at all.
    EXPECT_FALSE(QUESTSYSTEM()->SendObjectiveEvent(nullptr));
    EXPECT_FALSE(QUESTSYSTEM()->SendObjectiveEvent(TestObjective(true)));
}

TEST_F(QuestSystemFixture, TimeToLiveAndAITimeToLiveAbortQuestsUnlessTheHostRefuses)
{
    const struct
    {
        const char* what;
        std::string header;
        bool refuse;
        int64 aiAge;
        std::vector<std::string> journal; // of three updates
    } cases[] = {
        {"0 expires at once", "<timetolive.l>0</timetolive.l>\n", false, 0, {"progress q", "abort q", "run abort"}},
        {"-1 never", "<timetolive.l>-1</timetolive.l>\n", false, 0, {"progress q"}},
        {"absent never", "", false, 0, {"progress q"}},
        // Refused at -2 ticks: never aged or reported again.
        {"0 refused", "<timetolive.l>0</timetolive.l>\n<aitimetolive.ll>-1</aitimetolive.ll>\n", true,
         0, {"progress q", "abort q"}},
        {"an exceeded AI time, refused", "<aitimetolive.ll>100</aitimetolive.ll>\n", true, 100,
         {"progress q", "abort q", "abort q", "abort q"}},
        {"an AI time not yet reached", "<aitimetolive.ll>100</aitimetolive.ll>\n", false, 99, {"progress q"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteQuest("q", QuestText(c.header, {Mark("m") + "<fullfilled.b>0</fullfilled.b>\n"}, {}, {}, {Mark("abort")}));
        Start();
        m_host.abort = !c.refuse;
        AITIME()->SetCount(1000);
        const uint32 id = Create(u"q");
        QUESTSYSTEM()->GetQuest(id)->m_iCreationTime = 1000 - c.aiAge;
        // A progress report needs a change: the objective's state starts true once.
        QUESTSYSTEM()->GetQuest(id)->m_ObjectiveStates[0] = true;
        TakeJournal();
        Update(3);
        EXPECT_EQ(TakeJournal(), c.journal);
    }
}

TEST_F(QuestSystemFixture, ARefusedAbortWithTimeExactlyUsedUpIsReportedAgainANegativeOneNever)
{
    WriteQuest("q", QuestText("<timetolive.l>1</timetolive.l>\n", {Mark("m")}));
    Start();
    m_host.abort = false;
    const uint32 id = Create(u"q");
    QUESTSYSTEM()->GetQuest(id)->m_iTimeToLive = 2;
    TakeJournal();
    Update();
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"abort q"});
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(id)->m_iTimeToLive, 0);
    Update();
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{"abort q"});
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(id)->m_iTimeToLive, -2);
    Update(3);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_TRUE(QUESTSYSTEM()->GetQuest(id));
}

TEST_F(QuestSystemFixture, AChecksFollowUpQuestsAndRemovalsDoNotDisturbTheWalk)
{
    // The first objective gives a follow-up quest waiting for the same event; the second
    // removes the third's quest before its turn.
    WriteQuest("first", QuestText("", {Mark("first") + "<action.st>give:followup</action.st>\n"}));
    WriteQuest("second", QuestText("", {Mark("second") + "<action.st>remove:3</action.st>\n"}));
    WriteQuest("third", QuestText("", {Mark("third")}));
    WriteQuest("followup", QuestText("", {Mark("followup")}));
    Start();
    ASSERT_EQ(Create(u"first"), 1u);
    ASSERT_EQ(Create(u"second"), 2u);
    ASSERT_EQ(Create(u"third"), 3u);
    TakeJournal();
    EXPECT_TRUE(QUESTSYSTEM()->SendObjectiveEvent(TestObjective(false)));
    // The follow-up waits for the next event; the removed quest's objective was skipped.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"check first", "added followup", "check second"}));
    EXPECT_FALSE(QUESTSYSTEM()->GetQuest(3));
    ASSERT_TRUE(QUESTSYSTEM()->GetQuest(4));
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(4)->m_sName, u"followup");
    QUESTSYSTEM()->SendObjectiveEvent(TestObjective(false));
    const std::vector<std::string> next = TakeJournal();
    EXPECT_NE(std::find(next.begin(), next.end(), "check followup"), next.end());
}

TEST_F(QuestSystemFixture, AQuestGivingItselfGivesItsOwnIdAndEnds)
{
    WriteQuest("loop", QuestText("", {}, {Mark("again") + "<give.st>loop</give.st>\n"}, {Mark("done") + "<give.st>loop</give.st>\n"}));
    Start();
    const uint32 id = Create(u"loop");
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"run again", "added loop", "added loop"}));
    // Fulfilled at once: its post-command finds it still running, and then it goes.
    Update();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"fulfilled loop", "run done", "added loop"}));
    EXPECT_TRUE(QUESTSYSTEM()->GetQuests().empty());
}

// A command that ends its own quest (a mission's end releases the user, whose avatar takes
// its quests along): the commands are deleted once the running one has returned, and the
// quest runs none after it, at its start as at its end.
TEST_F(QuestSystemFixture, ACommandEndingItsOwnQuestReturnsAndNoFurtherCommandRuns)
{
    const std::string ender = Mark("end") + "<remove.ul>1</remove.ul>\n";
    struct Case
    {
        const char* name;
        std::vector<std::string> pre, post, journal;
    };
    const Case cases[] = {{"atstart", {ender, Mark("after")}, {}, {"run end"}},
                          {"atend", {}, {ender, Mark("after")}, {"fulfilled atend", "run end"}}};
    for (const Case& c : cases)
        WriteQuest(c.name, QuestText("", {}, c.pre, c.post));
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each the only quest, so of id 1.
        ASSERT_EQ(QUESTSYSTEM()->CreateQuest(WString(), ToWide(c.name), u"tester", false), 1u);
        const QuestPtr quest = QUESTSYSTEM()->GetQuest(1);
        TakeJournal();
        if (c.pre.empty())
            Update();
        else
            quest->RunPreCommands(false);
        EXPECT_EQ(TakeJournal(), c.journal);
        EXPECT_FALSE(QUESTSYSTEM()->GetQuest(1));
        EXPECT_TRUE(quest->m_PreCommands.empty() && quest->m_PostCommands.empty());
    }
}

TEST_F(QuestSystemFixture, DamagedQuestFilesGiveNoQuestOrOneAndNeverCrash)
{
    const std::string text = QuestText("<type.st>mission</type.st>\n<timetolive.l>10</timetolive.l>\n",
                                       {Mark("a"), Mark("b")}, {Mark("p")}, {Mark("q")}, {Mark("r")});
    Start();
    testsupport::DamagePlanOptions options;
    options.seed = 1061;
    options.text = true;
    options.budget = testsupport::SweepBudget(400);
    testsupport::RunDamageSweep(std::vector<uint8>(text.begin(), text.end()), options,
                                [&](const testsupport::DamageCase&, const std::vector<uint8>& damaged) {
                                    WriteQuest("swept", std::string(damaged.begin(), damaged.end()));
                                    const uint32 id = Create(u"swept");
                                    EXPECT_LE(QUESTSYSTEM()->GetQuests().size(), 1u);
                                    QUESTSYSTEM()->SendObjectiveEvent(TestObjective(true));
                                    Update();
                                    QUESTSYSTEM()->RemoveQuest(id);
                                    Journal().clear();
                                });
}
} // namespace

namespace
{
using namespace questtest;

// The event system as the AI reaches it: the handler it was given, called as the timer would,
// and a tick of its own length.
class TimerHost : public AIHost
{
public:
    float GetSecondsPerTick() const override { return 0.04f; }
    bool RegisterCallback(const String& name, EventCallback* callback, int32 type, int32 key, int32 modifier,
                          uint16 interval, uint16 level) override
    {
        registered = Std(name) + " " + std::to_string(type) + " " + std::to_string(key) + " " +
                     std::to_string(modifier) + " " + std::to_string(interval) + " " + std::to_string(level);
        if (handler)
            FreeCallback(handler);
        handler = callback;
        return true;
    }
    bool UnregisterCallback(int32 type, const String& name) override
    {
        unregistered = Std(name) + " " + std::to_string(type);
        return true;
    }
    ~TimerHost() override
    {
        if (handler)
            FreeCallback(handler);
    }

    std::string registered;
    std::string unregistered;
    EventCallback* handler = nullptr;
};

TEST_F(QuestSystemFixture, TheUpdateRunsOnTheTimerAndTimesFollowItsTick)
{
    TimerHost timer;
    AIHost::Install(&timer);
    // The quest system goes before the host, whatever the test's end.
    const std::unique_ptr<TimerHost, void (*)(TimerHost*)> installed(&timer, [](TimerHost* host) {
        if (QuestSystem::Exists())
            QUESTSYSTEM()->Shutdown();
        AIHost::Remove(host);
    });
    WriteQuest("bare", QuestText("<timetolive.l>1400</timetolive.l>\n", {}, {}, {Mark("post")}));
    Start();
    EXPECT_EQ(timer.registered, "QuestSystem::Update 2 0 0 2 0");
    const uint32 id = Create(u"bare");
    // 1400 s at 0.04 s a tick.
    EXPECT_EQ(QUESTSYSTEM()->GetQuest(id)->m_iTimeToLive, 35000);
    TakeJournal();
    ASSERT_NE(timer.handler, nullptr);
    EventData tick;
    tick.type = evtTimer;
    // The timer event goes on to the handlers after this one.
    EXPECT_FALSE(timer.handler->Invoke(tick));
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"fulfilled bare", "run post"}));
    QUESTSYSTEM()->Shutdown();
    EXPECT_EQ(timer.unregistered, "QuestSystem::Update 2");
}
} // namespace
