// The airport manager's report: the mission details' ratings against the balance's limits,
// airline by airline; the leader; the news of the message queue with its quests, the close
// lock's release and the order of its lines; and a report told once more after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DialogEntryFixture.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/dialogs/DialogEntryDialog.h"
#include "game/dialogs/DialogEntryEvents.h"
#include "game/dialogs/DialogEntryMissionDetails.h"
#include "game/dialogs/DialogEntryMissionStatistic.h"
#include "game/dialogs/DialogEntryText.h"
#include "game/economy/Balance.h"
#include "game/frontend/MissionAccess.h"

namespace
{
using entrytest::DialogEntryFixture;

class MeetingReportTest : public DialogEntryFixture
{
protected:
    void SetUp() override
    {
        DialogEntryFixture::SetUp();
        SampleLimits();
        USERMANAGER()->m_iPlayerCount = 3;
        Texts("dialog\treport\tMy report.\t\t\n"
              "dialog\tback\tBack\t\t\n");
    }
    // The report as entry 0 with the entry it leads back to.
    template <class T> std::shared_ptr<T> Report()
    {
        auto report = std::make_shared<T>();
        report->SetId(0);
        report->SetText(u"report");
        report->SetChildren({9});
        auto back = std::make_shared<DialogEntryText>();
        back->SetId(9);
        back->SetButtonText(u"back");
        Open({report, back});
        return report;
    }
    // The texts and quests of the lines the report inserted, in order.
    std::vector<std::string> Lines(const DialogEntryReport& report) const
    {
        std::vector<std::string> lines;
        for (const uint32 id : report.GetLineIds())
        {
            const std::shared_ptr<DialogEntry> line = dialog->GetEntry(id);
            lines.push_back(line ? guitest::Narrow(line->GetText()) + " / " + guitest::Narrow(line->m_sQuest) : "gone");
        }
        return lines;
    }
    void Airplane(int32 player, float condition)
    {
        GameObjectPtr airplane(GameObject::New(u"a486dx2", u"airplane", false));
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<int32>("playernumber", player);
        airplane->AddVariable<float>("maintenancecondition", condition);
        Register(airplane);
    }
    void Crew(int32 player, const char* kind, float quality)
    {
        GameObjectPtr member(GameObject::New(u"pilot1", u"staff\\employees", false));
        member->AddVariable<bool>("staff", true);
        member->AddVariable<int32>("playernumber", player);
        member->AddVariable<String>("kind", kind);
        member->AddVariable<float>("quality", quality);
        Register(member);
    }
};

TEST_F(MeetingReportTest, RatingsAreBadBelowTheLowerLimitGoodAboveTheUpperAndOkAtEither)
{
    struct Case
    {
        float value;
        const char* rating;
    } const cases[] = {{0.29f, "bad"}, {0.3f, "ok"}, {0.5f, "ok"}, {0.8f, "ok"}, {0.81f, "good"}, {0.0f, "bad"}};
    for (const Case& c : cases)
        EXPECT_EQ(guitest::Narrow(DialogEntryMissionDetails::Rate(c.value, 0.3f, 0.8f)), c.rating) << c.value;
}

TEST_F(MeetingReportTest, DetailsRateEveryAirlineStillFlyingInPlayerOrder)
{
    Airline(u"morostin", 0, 0.9f);
    Airline(u"brenwick", 1, 0.5f, true);
    Airline(u"valdane", 2, 0.1f);
    Airplane(0, 0.95f);
    Airplane(0, 0.95f);
    Airplane(2, 0.5f);
    Crew(0, "pilot", 0.9f);
    Crew(0, "steward", 0.9f);
    // Neither a pilot nor a steward: not counted.
    Crew(2, "advisor", 1.0f);
    const auto report = Report<DialogEntryMissionDetails>();
    EXPECT_EQ(Lines(*report),
              (std::vector<std::string>{"airportmanager_imagegood_morostin / reactiongood_morostin",
                                        "airportmanager_maintenancegood_morostin / reactiongood_morostin",
                                        "airportmanager_employeegood_morostin / reactiongood_morostin",
                                        "airportmanager_imagebad_valdane / reactionbad_valdane",
                                        "airportmanager_maintenanceok_valdane / reactionok_valdane",
                                        "airportmanager_employeebad_valdane / reactionbad_valdane"}));
    EXPECT_EQ(Label(), "report");
    EXPECT_TRUE(Rows().empty()) << "the lines wait for the report's text";
}

TEST_F(MeetingReportTest, DetailsLinesRunOneByOneOnContinueAndLeadBackToTheReportsChild)
{
    Airline(u"morostin", 0);
    const auto report = Report<DialogEntryMissionDetails>();
    ASSERT_EQ(report->GetLineIds().size(), 3u) << "an airline without airplanes or crew still gets its three lines";
    EXPECT_EQ(Lines(*report)[1], "airportmanager_maintenancebad_morostin / reactionbad_morostin") << "rated on 0";
    EXPECT_EQ(Lines(*report)[2], "airportmanager_employeebad_morostin / reactionbad_morostin");
    std::vector<std::string> labels;
    for (int step = 0; step < 3; ++step)
    {
        text->OnContinuePressed();
        labels.push_back(Label());
        EXPECT_TRUE(Rows().empty()) << step;
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"airportmanager_imageok_morostin", "airportmanager_maintenancebad_morostin",
                                                "airportmanager_employeebad_morostin"}));
    text->OnContinuePressed();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Back"})) << "the last line offers the report's own child";
    EXPECT_EQ(dialog->m_uCurrentEntry, report->GetLineIds().back());
}

TEST_F(MeetingReportTest, ARestartBackToTheReportTellsItOnceAnew)
{
    // Mended: each run inserted its lines before the last run's, so a restart told the report
    // twice (and its lines never left the table).
    Airline(u"morostin", 0);
    Airline(u"valdane", 1);
    const auto report = Report<DialogEntryMissionDetails>();
    const std::size_t entries = dialog->GetEntryCount();
    const STDvector<uint32> first = report->GetLineIds();
    dialog->RestartDialog();
    EXPECT_EQ(dialog->GetEntryCount(), entries);
    EXPECT_EQ(report->GetLineIds().size(), 6u);
    for (const uint32 id : first)
    {
        if (std::find(report->GetLineIds().begin(), report->GetLineIds().end(), id) == report->GetLineIds().end())
        {
            EXPECT_EQ(dialog->GetEntry(id), nullptr) << id;
        }
    }
    // The chain runs from the report through its six lines to its own child.
    uint32 at = report->GetId();
    STDvector<uint32> chain;
    for (int i = 0; i < 8 && dialog->GetEntry(at) && !dialog->GetEntry(at)->GetChildren().empty(); ++i)
        chain.push_back(at = dialog->GetEntry(at)->GetChildren().front());
    STDvector<uint32> expected = report->GetLineIds();
    expected.push_back(9);
    EXPECT_EQ(chain, expected);
}

TEST_F(MeetingReportTest, TheLeaderIsNamedOrNoneAndASecondRunOffersItsLineAtOnce)
{
    Airline(u"morostin", 0);
    Airline(u"brenwick", 1);
    USERMANAGER()->SetWinner(1);
    auto report = Report<DialogEntryMissionStatistic>();
    EXPECT_EQ(Lines(*report),
              (std::vector<std::string>{"airportmanager_missionleader_brenwick / airportmanager_missionleader"}));
    EXPECT_EQ(Label(), "report");
    EXPECT_TRUE(dialog->m_bRowsWaitForText) << "the first run waits for the text";
    USERMANAGER()->SetWinner(-1);
    // Neither airline is ahead in a free game without deposits.
    report->Execute();
    EXPECT_EQ(Lines(*report), (std::vector<std::string>{"airportmanager_missionleader_none / airportmanager_missionleader"}));
    EXPECT_FALSE(dialog->m_bRowsWaitForText) << "a second run does not wait";
    USERMANAGER()->SetWinner(3);
    report->Execute();
    EXPECT_TRUE(report->GetLineIds().empty()) << "a leader without an avatar is named by no line";
}

class MeetingNewsTest : public MeetingReportTest
{
protected:
    void News(const char16_t* label, const WStringList& parameters, uint32 objectId, const char16_t* reporter = u"manager")
    {
        MESSAGESYSTEM()->AddMessage(reporter, label, parameters, objectId);
    }
};

TEST_F(MeetingNewsTest, EachManagerMessageGivesItsLinesAndQuests)
{
    const GameObjectPtr morostin = Airline(u"morostin", 0);
    const GameObjectPtr brenwick = Airline(u"brenwick", 1);
    WriteRaw("init/menu/Mission.ini", "missionone.qst\nmissiontwo.qst\n");
    IndexMenus();
    // The mission order is a data file: the menu folders stand for the data folders here.
    GameObject::s_pDataFileIndex = &application.menu;
    MissionAccess::s_sCurrentMission = u"missionone";
    struct Case
    {
        const char16_t* label;
        uint32 object;
        std::vector<std::string> lines;
        // Whether the label joins the dialog's shown labels.
        bool shown;
    };
    const uint32 gone = 99999;
    const Case cases[] = {
        {u"bankrupt", morostin->GetId(),
         {"airportmanager_bankrupt_morostin / reactionbankrupt_morostin", "endmission / failmission"}, true},
        {u"bankruptnpc", brenwick->GetId(), {"airportmanager_bankrupt_brenwick / reactionbankrupt_brenwick"}, true},
        {u"bankrupt", gone, {}, false},
        {u"gamewon", morostin->GetId(),
         {"airportmanager_outro_missionone / reactiongamewon_morostin", "airportmanager_gamewon / endmission"}, true},
        {u"gamelost", gone,
         {"airportmanager_outro_missionone / reactiongamewon_", "airportmanager_gamelost / failmission"}, true},
        {u"sabotage", brenwick->GetId(),
         {"airportmanager_sabotage / reactionbad_brenwick", "airportmanager_sabotagepayment / reactionbad_brenwick"},
         true},
        {u"newroute", morostin->GetId(), {}, false},
    };
    for (const Case& c : cases)
    {
        MESSAGESYSTEM()->ClearMessages();
        News(c.label, {u"a"}, c.object);
        const auto report = Report<DialogEntryEvents>();
        EXPECT_EQ(Lines(*report), c.lines) << guitest::Narrow(c.label);
        EXPECT_EQ(dialog->m_ShownLabels.size(), c.shown ? 1u : 0u) << guitest::Narrow(c.label);
        dialog->Hide();
    }

    // The campaign's last mission won: its outro, the airline's own outro and the campaign's end.
    MissionAccess::s_sCurrentMission = u"missiontwo";
    MESSAGESYSTEM()->ClearMessages();
    News(u"gamewon", {}, morostin->GetId());
    const auto report = Report<DialogEntryEvents>();
    EXPECT_EQ(Lines(*report), (std::vector<std::string>{"airportmanager_outro_missiontwo / reactiongamewon_morostin",
                                                        "morostin_outro_01 / ",
                                                        "airportmanager_gamewon / endcampaign"}));
    dialog->Hide();

    // Without a mission order no mission is the campaign's last: a won game only ends its mission.
    std::filesystem::remove(m_folder + "/init/menu/Mission.ini");
    IndexMenus();
    MESSAGESYSTEM()->ClearMessages();
    News(u"gamewon", {}, morostin->GetId());
    EXPECT_EQ(Lines(*Report<DialogEntryEvents>()),
              (std::vector<std::string>{"airportmanager_outro_missiontwo / reactiongamewon_morostin",
                                        "airportmanager_gamewon / endmission"}));
    MissionAccess::s_sCurrentMission.clear();
    GameObject::s_pDataFileIndex = nullptr;
}

TEST_F(MeetingNewsTest, ASabotagePaymentNamesTheAvatarsAndAShortMessageLeavesThemEmpty)
{
    Language("dialog\treport\tMy report.\t\t\n"
             "avatarcreate\tavatarname_morostin\tAnton Morostin\t\t\n"
             "avatarcreate\tavatarname_brenwick\tBea Brenwick\t\t\n");
    const GameObjectPtr brenwick = Airline(u"brenwick", 1);
    News(u"sabotage", {u"morostin", u"brenwick", u"kept"}, brenwick->GetId());
    // Mended: a message saved with one parameter had its second read past its list.
    News(u"sabotage", {u"morostin"}, brenwick->GetId());
    const auto report = Report<DialogEntryEvents>();
    ASSERT_EQ(report->GetLineIds().size(), 4u);
    const auto values = [&](std::size_t i) {
        const auto line = std::dynamic_pointer_cast<DialogEntryText>(dialog->GetEntry(report->GetLineIds()[i]));
        std::vector<std::string> out;
        for (const WString& value : line->m_Values)
            out.push_back(guitest::Narrow(value));
        return out;
    };
    // The queue holds the newest first.
    EXPECT_EQ(values(0), (std::vector<std::string>{"morostin"}));
    EXPECT_EQ(values(1), (std::vector<std::string>{"Anton Morostin", ""}));
    EXPECT_EQ(values(2), (std::vector<std::string>{"morostin", "brenwick", "kept"})) << "the first line untranslated";
    EXPECT_EQ(values(3), (std::vector<std::string>{"Anton Morostin", "Bea Brenwick", "kept"}));
}

TEST_F(MeetingNewsTest, OnlyTheLastLineReleasesTheMeetingsCloseLock)
{
    const GameObjectPtr morostin = Airline(u"morostin", 0);
    const GameObjectPtr brenwick = Airline(u"brenwick", 1);
    News(u"bankruptnpc", {}, brenwick->GetId());
    News(u"bankrupt", {}, morostin->GetId());
    dialogs.inMeeting = true;
    dialogs.reportPending = true;
    const auto report = Report<DialogEntryEvents>();
    ASSERT_EQ(report->GetLineIds().size(), 3u);
    std::vector<bool> unlocks;
    for (const uint32 id : report->GetLineIds())
        unlocks.push_back(dialog->GetEntry(id)->m_bUnlocksClose);
    EXPECT_EQ(unlocks, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Lines(*report)[0], "airportmanager_bankrupt_morostin / reactionbankrupt_morostin") << "queue order";

    // Closing is refused while the lock holds; the continues run the lines, the last one
    // releases it, and the close then leaves the meeting room.
    text->OnClosePressed();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialogs.calls.empty());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(dialogs.reportPending) << i;
        text->OnContinuePressed();
    }
    EXPECT_EQ(Label(), "airportmanager_bankrupt_brenwick");
    EXPECT_FALSE(dialogs.reportPending);
    text->OnClosePressed();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"state airport_private"}));
}

TEST_F(MeetingNewsTest, WithoutNewsTheRowsComeAtOnce)
{
    // No message at all: nothing is said, and a restart back to it offers the rows again
    // (mended: it left neither text nor rows).
    Report<DialogEntryEvents>();
    EXPECT_EQ(Label(), "");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Back"}));
    dialog->RestartDialog();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Back"}));
    dialog->Hide();

    // Another reporter's only: the text is said and continued at once; no line, no lock.
    News(u"injured", {}, 0, u"reporter");
    const auto report = Report<DialogEntryEvents>();
    EXPECT_TRUE(report->GetLineIds().empty());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(MESSAGESYSTEM()->GetMessages().size() == 1) << "the entry only reads the queue";
}
} // namespace
