// The sample's morning meeting (data/init/quest/dialog/meetingstandard.qst with the sample's
// texts), read by the dialog command and driven only through the windows' handlers: per step
// the current entry, the rows, the label said and the speech file played, the quests given,
// the new airline name written, and the close that leaves for the private airport.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DialogEntryFixture.h"
#include "base/application/audio/AudioDevice.h"
#include "base/application/audio/AudioSound.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "base/utils/XMLFile.h"
#include "support/DamageSweep.h"
#include "game/economy/Balance.h"
#include "game/quests/OpenMultipleChoiceDialog.h"

namespace
{
using entrytest::DialogEntryFixture;

// Ends in a slash, so callers append "text" or "init/quest/..." directly.
const std::string kSource = std::string(SKYROUTE_SOURCE_DIR) + "/data/";

// Opens the real meeting file on top of the dialog fixture and turns what the windows show into
// one string per step. Tests call OpenMeeting first, then act through Row(i) and the text window,
// and read the outcome with Step.
class MeetingStandardTest : public DialogEntryFixture
{
protected:
    // The base set-up has to run first, since the dialog and text windows used here come from it.
    // A failed ASSERT in SetUp keeps the test body from running, so no test presses rows of a
    // window that did not load.
    void SetUp() override
    {
        DialogEntryFixture::SetUp();
        ASSERT_TRUE(dialog->LoadGuiLayer(false));
        ASSERT_TRUE(text->LoadGuiLayer(false));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {frontendtest::Sys(kSource + "text")}, false));
        // The speech files the meeting may play, named without the ".wav" that the expected traces
        // carry. A line added to the meeting with a new voice file needs its name here too.
        StartAudio({"manager/welcome", "manager/report", "manager/leader", "manager/tip01", "manager/tip02",
                    "manager/tip03", "manager/newname", "manager/goodbye", "manager/leadername",
                    "manager/imageok", "manager/maintenancebad", "manager/employeebad", "morostin/askreport",
                    "manager/bankrupt", "manager/endmission", "morostin/askleader", "morostin/asktip", "morostin/newname",
                    "morostin/goodbye"});
        SampleLimits();
        // One player with number 0: the avatar created next carries that number, and the leader
        // part of the first test names the same number as winner.
        USERMANAGER()->m_iPlayerCount = 1;
        player = Airline(u"morostin", 0);
        Register(GameObjectPtr(GameObject::New(u"airportmanager_european", u"staff\\meetingroom", false)));
        dialogs.inMeeting = true;
    }
    void TearDown() override
    {
        // The winner lives in the global user manager, so a test that set it to 0 would otherwise
        // hand it on to the next one.
        USERMANAGER()->SetWinner(-1);
        DialogEntryFixture::TearDown();
    }
    // The dialog command of a quest file's first pre-command, read and run; false when the
    // file or the command does not load.
    bool OpenMeeting(const std::string& path = kSource + "init/quest/dialog/meetingstandard.qst")
    {
        XMLFile file;
        if (!file.Open(frontendtest::Sys(path), XMLFile::MODE_READ))
            return false;
        OpenMultipleChoiceDialog command;
        // The && chain walks down to the first pre-command and stops at the first missing tag, so
        // Load only runs when the reader stands inside pre0.
        const bool loaded = file.EnterTag("quest") && file.EnterTag("precommandlist") && file.EnterTag("pre0") &&
            command.Load(&file);
        // Closed whether or not the command loaded; the damage sweep opens many files in a row.
        file.Close();
        // Quests recorded earlier are dropped before Execute, so Quests() afterwards starts with
        // what this meeting gives.
        ForgetQuests();
        return loaded && command.Execute();
    }
    // The speech started since the last look, as "<folder>/<file>" below the audio folder's
    // speech; "-" for none.
    std::string Speech()
    {
        // Reading consumes: a handle is reported once and then remembered, so a second call
        // without new speech gives "-". Call this once per step, or a later Step loses the speech
        // it should show.
        const uint32 handle = AUDIOSYSTEM()->m_SpeechSound;
        if (handle == m_uSeenSpeech)
            return "-";
        m_uSeenSpeech = handle;
        AudioDevice* device = AUDIOSYSTEM()->GetDevice();
        const AudioSound* sound = device ? device->FindSound(static_cast<int32>(handle)) : nullptr;
        if (!sound)
            return "-";
        std::string path = guitest::Narrow(sound->GetPath());
        std::replace(path.begin(), path.end(), '\\', '/');
        const std::size_t at = path.find("speech/");
        // The 7 is the length of "speech/": a path ending in "speech/manager/report.wav" becomes
        // "manager/report.wav". A path without that folder is returned whole, so a failing
        // comparison shows where the sound came from.
        return at == std::string::npos ? path : path.substr(at + 7);
    }
    // One step of the trace: current entry, rows, label, speech.
    std::string Step()
    {
        // Rows are joined by "|" without a leading one, which is the form kRows is written in. No
        // rows give "[]", and an empty label gives "-".
        std::string rows;
        for (const std::string& row : Rows())
            rows += (rows.empty() ? "" : "|") + row;
        return std::to_string(dialog->m_uCurrentEntry) + " [" + rows + "] " + (Label().empty() ? "-" : Label()) + " " +
            Speech();
    }

    // The airline's avatar, kept so that tests can read its name and its id.
    GameObjectPtr player;

private:
    // Handle of the last speech reported. It starts at 0, so a handle of 0 before any speech reads
    // as "-".
    uint32 m_uSeenSpeech = 0;
};

// The five rows in window order, so Row(0) is the report, Row(1) the leader, Row(2) the tip,
// Row(3) the new name and Row(4) the goodbye. The fourth contains the airline's name as the sample
// texts fill it in.
const std::string kRows = "How are the airlines doing?|Who is ahead?|Any advice for today?|"
                          "I would like to change the name of Morostin Aero.|That is all for today, thank you.";

TEST_F(MeetingStandardTest, TheMorningMeetingRunsThroughItsRowsAndEndsAtThePrivateAirport)
{
    ASSERT_TRUE(OpenMeeting());
    ASSERT_TRUE(dialog->IsMeetingDialog());
    // The first element is taken before anything is pressed: the meeting opens on entry 7 with its
    // rows, no label and no speech.
    std::vector<std::string> trace{Step()};
    // The report: the player asks, the manager answers, his three lines, then back to the rows.
    Row(0)->OnRowPressed();
    // Pressing only plays the player's question and stays on entry 7; it is the confirm that moves
    // to entry 1. Separate steps keep the two apart.
    trace.push_back(Step());
    Row(0)->OnRowConfirmed();
    trace.push_back(Step());
    // Four continues lead from entry 1 over 8, 9 and 10 back to 7. With the opening, the press and
    // the confirm that makes the seven lines of the expected trace.
    for (int i = 0; i < 4; ++i)
    {
        text->OnContinuePressed();
        trace.push_back(Step());
    }
    const std::vector<std::string> report{
        "7 [" + kRows + "] - -",
        "7 [" + kRows + "] - morostin/askreport.wav",
        "1 [] meeting_report manager/report.wav",
        "8 [] airportmanager_imageok_morostin manager/imageok.wav",
        "9 [] airportmanager_maintenancebad_morostin manager/maintenancebad.wav",
        "10 [] airportmanager_employeebad_morostin manager/employeebad.wav",
        "7 [" + kRows + "] airportmanager_employeebad_morostin -",
    };
    EXPECT_EQ(trace, report);
    // Three reactions, one for each of the manager's three lines, with a managerstop before,
    // between and after them.
    EXPECT_EQ(Quests(), (std::vector<std::string>{"managerstop", "reactionok_morostin", "managerstop",
                                                  "reactionbad_morostin", "managerstop", "reactionbad_morostin",
                                                  "managerstop"}));

    // The leader: its line, then back.
    USERMANAGER()->SetWinner(0);
    trace = {};
    Row(1)->OnRowConfirmed();
    trace.push_back(Step());
    text->OnContinuePressed();
    trace.push_back(Step());
    text->OnContinuePressed();
    trace.push_back(Step());
    // The winner is the player's own number, so entry 11 names morostin. Back on entry 7 the rows
    // return while the last label stays, and no new speech starts.
    EXPECT_EQ(trace, (std::vector<std::string>{"2 [] meeting_leader manager/leader.wav",
                                               "11 [] airportmanager_missionleader_morostin manager/leadername.wav",
                                               "7 [" + kRows + "] airportmanager_missionleader_morostin -"}));

    // A tip, then back on the next continue.
    MTRAND()->Seed(7);
    Row(2)->OnRowConfirmed();
    const std::string tip = Label();
    // The tip is drawn at random, so all three are accepted. The speech must then match the label
    // drawn: "meeting_tip02" needs "manager/tip02.wav".
    EXPECT_TRUE(tip == "meeting_tip01" || tip == "meeting_tip02" || tip == "meeting_tip03") << tip;
    EXPECT_EQ(Speech(), "manager/tip0" + tip.substr(tip.size() - 1) + ".wav");
    EXPECT_TRUE(Rows().empty());
    text->OnContinuePressed();
    EXPECT_EQ(Rows().size(), 5u);

    // The new name: written to the avatar as its text, said, and back on the next continue.
    Row(3)->OnRowPressed();
    EXPECT_EQ(Speech(), "morostin/newname.wav");
    Row(3)->OnRowConfirmed();
    // The name is already written on the confirm, before the continue that brings the rows back.
    EXPECT_EQ(guitest::Narrow(player->GetVariable<WString>(OBJECTNAME)), "Skyhigh Air");
    EXPECT_EQ(Step(), "7 [] meeting_newname_done manager/newname.wav") << "the entry does not become current";
    text->OnContinuePressed();
    EXPECT_EQ(Rows().size(), 5u);

    // Goodbye restarts too: only the text window's close leaves.
    Row(4)->OnRowConfirmed();
    EXPECT_EQ(Step(), "5 [] meeting_goodbye_answer manager/goodbye.wav");
    text->OnContinuePressed();
    EXPECT_EQ(Rows().size(), 5u);
    // Up to here no step has asked for a state change, not even the goodbye line and its continue.
    EXPECT_TRUE(dialogs.calls.empty());
    text->OnClosePressed();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"state airport_private"}));
}

// With a report pending the meeting opens on the welcome instead of the rows, and the text
// window's close has no effect until the report is through.
TEST_F(MeetingStandardTest, AManagersReportHoldsTheMeetingUntilItsLastLineIsSaid)
{
    // The message and the pending flag are set before OpenMeeting, because the first entry shown
    // already depends on them.
    MESSAGESYSTEM()->AddMessage(u"manager", u"bankrupt", {u"Morostin Aero"}, player->GetId());
    dialogs.reportPending = true;
    ASSERT_TRUE(OpenMeeting());
    EXPECT_EQ(Step(), "0 [] meeting_welcome manager/welcome.wav");
    text->OnClosePressed();
    EXPECT_TRUE(dialog->IsShown()) << "the report holds the meeting";
    text->OnContinuePressed();
    EXPECT_EQ(Step(), "8 [] airportmanager_bankrupt_morostin manager/bankrupt.wav");
    text->OnContinuePressed();
    EXPECT_EQ(Step(), "9 [] endmission manager/endmission.wav");
    // The flag is down as soon as the last line is on show; the rows come with the continue after
    // it.
    EXPECT_FALSE(dialogs.reportPending);
    text->OnContinuePressed();
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_EQ(Quests(), (std::vector<std::string>{"managerstop", "reactionbankrupt_morostin", "managerstop",
                                                  "failmission", "managerstop"}));
    text->OnClosePressed();
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"state airport_private"}));
}

// Feeds damaged copies of the meeting file through loading and through the handlers a player can
// reach. A refused file is a valid outcome; a crash or a hang is not.
TEST_F(MeetingStandardTest, ADamagedMeetingFileIsRefusedOrRunsWithoutCrashOrEndlessLoop)
{
    const std::string source = testsupport::ReadFile(kSource + "init/quest/dialog/meetingstandard.qst");
    ASSERT_FALSE(source.empty());
    const std::vector<std::uint8_t> bytes(source.begin(), source.end());
    testsupport::DamagePlanOptions options;
    // A fixed seed, so that a failing case can be repeated.
    options.seed = 1390;
    options.text = true;
    options.budget = testsupport::SweepBudget(300);
    std::size_t opened = 0;
    testsupport::RunDamageSweep(bytes, options, [&](const testsupport::DamageCase&, const std::vector<std::uint8_t>& damaged) {
        WriteRaw("damaged/meeting.qst", std::string(damaged.begin(), damaged.end()));
        if (!OpenMeeting(m_folder + "/damaged/meeting.qst"))
            return;
        ++opened;
        // Every row pressed and taken, every text continued, then the meeting left.
        for (std::size_t i = 0; i < dialog->GetRows().size(); ++i)
        {
            Row(i)->OnRowPressed();
            Row(i)->OnRowConfirmed();
            // A fixed number of continues, enough for the report, the longest path walked in the
            // first test. Looping until the rows return could itself run forever when damage links
            // the entries in a circle.
            for (int step = 0; step < 4; ++step)
                text->OnContinuePressed();
            dialog->ContinueCurrentEntry();
        }
        text->OnClosePressed();
        // Hidden in any case, so that a dialog which did not leave on the close is not still open
        // for the next damaged file.
        dialog->Hide();
    });
    // Without this the sweep would also pass if each damaged file were refused and no handler ever
    // ran.
    EXPECT_GT(opened, 0u) << "some damage leaves a dialog that opens";
}
} // namespace
