// The news queue: order, removal, ids, the date and the texts, speech over the null audio
// output, the profile block's round trip and its damaged forms.
#include "game/events/MessageSystem.h"

#include <gtest/gtest.h>
#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/application/audio/AudioSystem.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/TextFileTestSupport.h"
#include "base/utils/XMLFile.h"
#include "game/events/EventsHost.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"
#include "tests/base/application/audio/AudioTestSupport.h"

using textfiles::Sys;
using textfiles::Utf16File;

namespace
{
// Drives the message queue through its public calls and checks order, ids, texts, saved bytes and
// sounds. The queue, language, calendar and clock are singletons shared by the tests, so SetUp
// puts them into a known state and installs a host that counts the blinks of the news button.
// Saved and Load pass the profile block through real files, with a marker tag behind it that shows
// where the reader stands afterwards. The speech fixture adds wave files and an audio system
// without real output to the same setup. The variable itself just lends its address as a window
// handle.
int g_newsWindow = 0;

// Counts the calls instead of blinking anything, so a test can compare the total with the number
// of messages added.
class CountingEventsHost : public EventsHost
{
public:
    void HighlightNewsButton() override { ++m_iHighlights; }
    int32 m_iHighlights = 0;
};

class MessageSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = testsupport::MakeTempFolder("messagesystem");
        // The gaps in this table are used by the tests: "silent" has no text and, as a reporter,
        // gives no name; "three" has no audio; the month names lie in the folder "global", not in
        // the selected "message".
        testsupport::WriteFile(m_root + "/text/en.txt",
                               Utf16File(u"folder\tlabel\ttextual\taudio\n"
                                         u"message\tgamewon\tYou won, <value>!\tnews\\gamewon\n"
                                         u"message\tthree\t<value>-<value>-<value>\t\n"
                                         u"message\tplain\tNothing new\tplain\n"
                                         u"message\tmanager\tManager\t\n"
                                         u"message\tsilent\t\t\n"
                                         u"global\tmonthshort3\tMar\t\n"
                                         u"global\tmonthshort12\tDec\t\n"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(m_root + "/text")}, false));
        LANGUAGE()->SetFolder(u"message");
        // Fixes the "09 Dec" that the expected texts start with; a one-digit day also shows the
        // leading zero.
        CALENDARLOGIC()->SetDate(2000, 12, 9);
        AITIME()->SetTimeSpeed(1);
        EventsHost::Install(&m_host);
        MESSAGESYSTEM()->ClearMessages();
        MESSAGESYSTEM()->ClearObjectMessages();
    }
    void TearDown() override
    {
        // The host was installed by address and is a member of the fixture, so it has to be
        // removed before the fixture is destroyed.
        EventsHost::Remove(&m_host);
        MESSAGESYSTEM()->ClearMessages();
        LANGUAGE()->LoadLanguage(u"en", {}, false);
        AITIME()->SetTimeSpeed(1);
    }

    static const std::deque<MessageSystem::tMessage>& Queue() { return MESSAGESYSTEM()->GetMessages(); }

    std::string Path(const char* name) const { return m_root + "/" + name; }
    // The block written by Save, as the file's bytes.
    std::string Saved(const MessageSystem::IdTable* ids, const char* name = "saved.xml") const
    {
        XMLFile file;
        EXPECT_TRUE(file.Open(Sys(Path(name)), XMLFile::MODE_WRITE));
        EXPECT_TRUE(MESSAGESYSTEM()->Save(file, ids));
        // Marker behind the block, which Load looks for to prove that the block was left properly.
        EXPECT_TRUE(XML::Write<int32>("after", file, 7));
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFile(Path(name));
    }
    // Loads the block from those bytes; the tag after the block must still be readable.
    bool Load(const std::string& bytes, const MessageSystem::IdTable* ids)
    {
        testsupport::WriteFile(Path("load.xml"), bytes);
        XMLFile file;
        if (!file.Open(Sys(Path("load.xml")), XMLFile::MODE_READ))
            return false;
        const bool loaded = MESSAGESYSTEM()->Load(file, ids);
        int32 after = 0;
        // Read even when the block failed to load, because a damaged block must not leave the
        // caller at the wrong place in the file.
        m_bAfterRead = file.Read("after", &after, true) && after == 7;
        file.Close();
        return loaded;
    }

    std::string m_root;
    CountingEventsHost m_host;
    bool m_bAfterRead = false;
};
} // namespace

TEST_F(MessageSystemTest, NewMessagesComeFirstAndTheQueuedCopyHasItsOwnId)
{
    MESSAGESYSTEM()->AddMessage(u"manager", u"plain");
    MESSAGESYSTEM()->AddMessage(u"advisor", u"gamewon", {u"Anne"}, 30004, true);
    ASSERT_EQ(Queue().size(), 2u);
    EXPECT_EQ(Queue()[0].m_sLabel, u"gamewon");
    EXPECT_EQ(Queue()[0].m_uObjectId, 30004u);
    EXPECT_TRUE(Queue()[0].m_bCameraJump);
    EXPECT_EQ(Queue()[1].m_sLabel, u"plain");
    EXPECT_EQ(Queue()[1].m_uObjectId, 0u);
    EXPECT_FALSE(Queue()[1].m_bCameraJump);
    EXPECT_EQ(m_host.m_iHighlights, 2) << "each new message blinks the news button";

    const int32 id = Queue()[0].m_iMessageId;
    ASSERT_NE(MESSAGESYSTEM()->GetMessageById(id), nullptr);
    EXPECT_EQ(MESSAGESYSTEM()->GetMessageById(id)->m_sLabel, u"gamewon");
    // Copying a tMessage draws a new id, so an id names one element of the queue and not its
    // content. Take ids from the queue by reference; the id of a copy finds nothing.
    const MessageSystem::tMessage copy = Queue()[0];
    EXPECT_NE(copy.m_iMessageId, id);
    EXPECT_EQ(MESSAGESYSTEM()->GetMessageById(copy.m_iMessageId), nullptr);

    // Erasing before it leaves a message its id.
    const int32 older = Queue()[1].m_iMessageId;
    MESSAGESYSTEM()->EraseMessage(0);
    // An index past the end is ignored: one message is left and stays.
    MESSAGESYSTEM()->EraseMessage(5);
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0].m_iMessageId, older);
    MESSAGESYSTEM()->ClearMessages();
    EXPECT_EQ(MESSAGESYSTEM()->GetMessageById(older), nullptr);
}

TEST_F(MessageSystemTest, RemovalMatchesTheWholeReporterOrLabelExactly)
{
    struct Row
    {
        bool byReporter;
        const char16_t* text;
        std::vector<std::u16string> left; // labels, newest first
    };
    // The queue reads d, c, b, a from the newest on, and "manager" reported a and d, so c and b
    // remain. Another case ("Manager") or a mere beginning ("manage") removes nothing. The empty
    // label matches nothing either, although c has an empty reporter.
    const Row rows[] = {
        {true, u"manager", {u"c", u"b"}},
        {true, u"Manager", {u"d", u"c", u"b", u"a"}},
        {true, u"manage", {u"d", u"c", u"b", u"a"}},
        {false, u"b", {u"d", u"c", u"a"}},
        {false, u"", {u"d", u"c", u"b", u"a"}},
    };
    for (const Row& row : rows)
    {
        MESSAGESYSTEM()->ClearMessages();
        MESSAGESYSTEM()->AddMessage(u"manager", u"a");
        MESSAGESYSTEM()->AddMessage(u"spy", u"b");
        MESSAGESYSTEM()->AddMessage(u"", u"c");
        MESSAGESYSTEM()->AddMessage(u"manager", u"d");
        if (row.byReporter)
            MESSAGESYSTEM()->RemoveMessagesOfReporter(row.text);
        else
            MESSAGESYSTEM()->RemoveMessagesWithLabel(row.text);
        std::vector<std::u16string> left;
        for (const MessageSystem::tMessage& message : Queue())
            left.emplace_back(message.m_sLabel.begin(), message.m_sLabel.end());
        EXPECT_EQ(left, row.left);
    }
    MESSAGESYSTEM()->ClearMessages();
    // Removing from an empty queue must do no harm.
    MESSAGESYSTEM()->RemoveMessagesOfReporter(u"manager");
    EXPECT_TRUE(Queue().empty());
}

TEST_F(MessageSystemTest, TheDateIsTwoDigitsAndTheMonthsShortName)
{
    struct Row
    {
        uint32 month;
        uint32 day;
        const char16_t* text;
    };
    // The language table holds short names for months 3 and 12 alone; a row for another month
    // needs its "monthshort" entry in SetUp too.
    const Row rows[] = {{12, 9, u"09 Dec"}, {12, 10, u"10 Dec"}, {3, 5, u"05 Mar"}, {3, 31, u"31 Mar"}};
    for (const Row& row : rows)
    {
        CALENDARLOGIC()->SetDate(2001, row.month, row.day);
        EXPECT_EQ(MessageSystem::GetDateText(), row.text);
    }
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"message") << "the caller's folder stays selected";
}

TEST_F(MessageSystemTest, TextsCarryDateReporterAndUpToThreeValues)
{
    struct Row
    {
        const char16_t* reporter;
        const char16_t* label;
        WStringList parameters;
        const char16_t* text;
    };
    // Each value replaces the first "<value>" still in the text. In the third row the first value
    // is itself "<value>", so "2" replaces that one and "3" the next, which gives "2-3-<value>". A
    // reporter that is empty or has an empty text drops out together with its colon, and a fourth
    // value leaves the text empty after the reporter.
    const Row rows[] = {
        {u"manager", u"plain", {}, u"09 Dec: Manager: Nothing new"},
        {u"manager", u"gamewon", {u"Anne"}, u"09 Dec: Manager: You won, Anne!"},
        {u"", u"three", {u"<value>", u"2", u"3"}, u"09 Dec: 2-3-<value>"},
        {u"silent", u"gamewon", {u"x"}, u"09 Dec: You won, x!"},
        {u"manager", u"three", {u"1", u"2", u"3", u"4"}, u"09 Dec: Manager: "},
    };
    for (const Row& row : rows)
    {
        MESSAGESYSTEM()->AddMessage(row.reporter, row.label, row.parameters);
        // The queue is not cleared between rows; the newest message is at the front, so each row
        // reads its own.
        EXPECT_EQ(Queue().front().GetText(), row.text);
    }
    // The local form has no date and no reporter. Two values for three places leave the last
    // "<value>" standing.
    MessageSystem::tMessageLocal local;
    local.m_sLabel = u"three";
    local.m_Parameters = {u"a", u"b"};
    EXPECT_EQ(local.GetText(), u"a-b-<value>");
}

TEST_F(MessageSystemTest, ObjectNotesAreKeptPerObjectButNotForObjectZero)
{
    // Id 0 means no object, so the note is dropped instead of being kept under 0.
    MESSAGESYSTEM()->AddObjectMessage(0, u"hungry");
    EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(0), 0u);
    MESSAGESYSTEM()->AddObjectMessage(30001, u"hungry");
    MESSAGESYSTEM()->AddObjectMessage(30001, u"thirsty", u"2");
    MESSAGESYSTEM()->AddObjectMessage(30002, u"hungry");
    EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(30001), 2u);
    // Removes both notes of this object at once and leaves those of 30002 alone.
    MESSAGESYSTEM()->RemoveObjectMessages(30001);
    EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(30001), 0u);
    EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(30002), 1u);
    MESSAGESYSTEM()->ClearObjectMessages();
    EXPECT_EQ(MESSAGESYSTEM()->CountObjectMessages(30002), 0u);
}

TEST_F(MessageSystemTest, SaveLoadSaveKeepsEveryFieldAndMapsObjectIds)
{
    MESSAGESYSTEM()->AddMessage(u"manager", u"plain");
    MESSAGESYSTEM()->AddMessage(u"spy", u"gamewon", {u"Anne"}, 30005);
    MESSAGESYSTEM()->AddMessage(u"manager", u"three", {u"1", u"2", u"3"}, 30009, true);
    // A copy, because loading replaces the queue that the fields are compared with.
    const std::deque<MessageSystem::tMessage> before = Queue();

    // 30005 becomes number 2; 30009 is unknown to the table and is written as 0.
    const MessageSystem::IdTable numbers = {{30005, 2}};
    const std::string first = Saved(&numbers);
    // The table for loading runs the other way, from the number in the file to the object's
    // present id: 30005 was saved as 2 and comes back as 30105.
    const MessageSystem::IdTable ids = {{2, 30105}};
    ASSERT_TRUE(Load(first, &ids));
    EXPECT_TRUE(m_bAfterRead);
    ASSERT_EQ(Queue().size(), 3u);
    // Newest first: 30009 was not in the table and became 0, 30005 became 30105, and the oldest
    // message never had an object.
    const uint32 objects[] = {0, 30105, 0};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Queue()[i].m_sLabel, before[i].m_sLabel);
        EXPECT_EQ(Queue()[i].m_sReporter, before[i].m_sReporter);
        EXPECT_EQ(Queue()[i].m_sDate, before[i].m_sDate);
        EXPECT_EQ(Queue()[i].m_Parameters, before[i].m_Parameters);
        EXPECT_EQ(Queue()[i].m_bCameraJump, before[i].m_bCameraJump);
        EXPECT_EQ(Queue()[i].m_uObjectId, objects[i]);
        EXPECT_NE(Queue()[i].m_iMessageId, before[i].m_iMessageId) << "loaded messages take new ids";
    }

    // Without tables the ids pass as they are: save -> load -> save gives the same bytes.
    const std::string second = Saved(nullptr, "second.xml");
    ASSERT_TRUE(Load(second, nullptr));
    // Comparing the bytes also covers fields that are not checked one by one above.
    EXPECT_EQ(Saved(nullptr, "third.xml"), second);
    EXPECT_EQ(Queue()[1].m_uObjectId, 30105u);
}

TEST_F(MessageSystemTest, ADamagedBlockKeepsOnlyTheMessagesReadWhole)
{
    MESSAGESYSTEM()->AddMessage(u"a", u"plain");
    MESSAGESYSTEM()->AddMessage(u"b", u"gamewon", {u"x"});
    MESSAGESYSTEM()->AddMessage(u"c", u"three", {u"1", u"2", u"3"});
    const std::string saved = Saved(nullptr);

    // Tags are written sorted, texts as UTF-16 hex; message "0" is the newest.
    const auto section = [&saved](const std::string& tag) {
        // Section tags have no type suffix, unlike values such as "<3.wst>", so "<1>" finds the
        // message and not one of its parameters. The search for the end starts at the opening tag.
        const std::size_t open = saved.find("<" + tag + ">");
        return std::make_pair(open, saved.find("</" + tag + ">", open));
    };
    // The second message without its reporter.
    std::string noReporter = saved;
    const auto [open1, close1] = section("1");
    const std::size_t reporter = noReporter.find("<reporter.", open1);
    ASSERT_LT(reporter, close1);
    // Cuts the whole line with its line break, so the rest of the block stays well formed.
    noReporter.erase(reporter, noReporter.find('\n', reporter) + 1 - reporter);
    EXPECT_FALSE(Load(noReporter, nullptr));
    EXPECT_TRUE(m_bAfterRead) << "the caller's position is given back";
    // Message "0" was read before the damage and stays. Reading stops at "1", so "2" is not kept
    // either, though it is whole.
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_EQ(Queue()[0].m_sLabel, u"three");

    // A "size" of 10^9 over three messages: the three, then false; nothing made ahead.
    const std::string blockSize = "<size.ul>3</size.ul>\n</messagesystem>";
    std::string huge = saved;
    const std::size_t at = huge.find(blockSize);
    ASSERT_NE(at, std::string::npos) << saved;
    huge.replace(at, blockSize.size(), "<size.ul>1000000000</size.ul>\n</messagesystem>");
    EXPECT_FALSE(Load(huge, nullptr));
    EXPECT_EQ(Queue().size(), 3u);

    // Four values load; their text is empty after the reporter. A parameter count of 10^9
    // with three present fails the message alone.
    const auto [open0, close0] = section("0");
    const std::string three = "<size.ul>3</size.ul>";
    // The first such size after the start of message "0" is its parameter count; the check below
    // makes sure that it lies within that message.
    const std::size_t count = saved.find(three, open0);
    ASSERT_LT(count, close0);
    std::string four = saved;
    // Parameters are numbered from 0, so a count of 4 needs a tag "3" besides the three present.
    four.replace(count, three.size(), "<size.ul>4</size.ul><3.wst>3400</3.wst>");
    ASSERT_TRUE(Load(four, nullptr));
    ASSERT_EQ(Queue().size(), 3u);
    EXPECT_EQ(Queue()[0].m_Parameters.size(), 4u);
    EXPECT_EQ(Queue()[0].GetText(), Queue()[0].m_sDate + u": c: ") << "an unknown reporter is its own text";
    std::string many = saved;
    many.replace(count, three.size(), "<size.ul>1000000000</size.ul>");
    EXPECT_FALSE(Load(many, nullptr));
    // The failing message is the first one read, so unlike the case of the huge block size nothing
    // is left.
    EXPECT_TRUE(Queue().empty());

    // An object id missing is 0; the block missing fails with an empty queue.
    EXPECT_FALSE(Load("<other.l>1</other.l><after.l>7</after.l>", nullptr));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(MessageSystemTest, DamagedBlocksGiveErrorsNeverACrash)
{
    // Differing object ids and one camera jump give the sweep varied fields to damage.
    for (int i = 0; i < 3; ++i)
        MESSAGESYSTEM()->AddMessage(u"manager", u"three", {u"1", u"2", u"3"}, 30001 + i, i == 1);
    const std::string sample = Saved(nullptr);
    testsupport::SweepFormat format("messagesystem", std::vector<std::uint8_t>(sample.begin(), sample.end()));
    format.options.text = true;
    // A refused block is reported as false, which is a valid outcome here; the sweep is about
    // surviving the damage.
    format.load = [this](const std::vector<std::uint8_t>& bytes) {
        return Load(std::string(bytes.begin(), bytes.end()), nullptr);
    };
    format.save = [this] {
        const std::string bytes = Saved(nullptr, "sweep.xml");
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
    const testsupport::SweepTally tally = testsupport::RunFormatSweep(format);
    // If not one form loaded, the sweep would say nothing about blocks that are accepted.
    EXPECT_GT(tally.loaded, 0u);
}

class MessageSpeechTest : public MessageSystemTest
{
protected:
    void SetUp() override
    {
        // Must come first, since it creates the folder the wave files go into and loads the texts
        // that name them.
        MessageSystemTest::SetUp();
        audiotest::UseNullOutput();
        audiotest::WavSpec spec;
        const std::string wav = audiotest::WavFile(spec, audiotest::CountingData(spec.rate));
        // The table's audio entry "news\gamewon" is a path below the audio folder, without its
        // extension.
        testsupport::WriteFile(m_root + "/audio/news/gamewon.wav", wav);
        testsupport::WriteFile(m_root + "/audio/plain.wav", wav);
        // The folder, the window handle and the volumes are global settings, made here before
        // Initialize and undone in TearDown.
        AudioSystem::GetAudioFolderList().push_back(Sys(m_root + "/audio"));
        AudioSystem::SetWindowHandle(reinterpret_cast<win32::WindowObject*>(&g_newsWindow));
        SoundVolumePercent = SpeechVolumePercent = 100;
        ASSERT_TRUE(AUDIOSYSTEM()->Initialize());
    }
    void TearDown() override
    {
        // The audio system goes first, while the folders and the window handle it was set up with
        // are still in place.
        AudioSystem::Instance()->Destroy();
        AudioSystem::GetAudioFolderList().clear();
        AudioSystem::SetWindowHandle(nullptr);
        SoundVolumePercent = SpeechVolumePercent = 0;
        MessageSystemTest::TearDown();
    }
};

TEST_F(MessageSpeechTest, SpeechPlaysAtNormalSpeedAndWhilePausedOnly)
{
    struct Row
    {
        int32 speed;
        const char16_t* label;
        std::size_t played;
    };
    // Speeds 0 and 1 play, 2 and 4 do not. At speed 1 "three" stays silent because its audio
    // column is empty, and "missing" because the table has no such label.
    const Row rows[] = {{1, u"gamewon", 1}, {0, u"gamewon", 1}, {2, u"gamewon", 0}, {4, u"gamewon", 0},
                        {1, u"plain", 1},   {1, u"three", 0},   {1, u"missing", 0}};
    for (const Row& row : rows)
    {
        // Emptied for each row, so that the size below counts the sounds of this message alone.
        AUDIOSYSTEM()->m_OneShotSounds.clear();
        AITIME()->SetTimeSpeed(row.speed);
        // The host counts on through all rows, so the check compares with the number before the
        // message.
        const int32 highlights = m_host.m_iHighlights;
        MESSAGESYSTEM()->AddMessage(u"manager", row.label);
        EXPECT_EQ(AUDIOSYSTEM()->m_OneShotSounds.size(), row.played) << row.speed;
        EXPECT_EQ(m_host.m_iHighlights, highlights + 1) << "queued and blinking at any speed";
    }
    // Looking up text and audio must leave the caller's language folder selected.
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"message");
}
