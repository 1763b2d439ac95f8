/*
 * Checks that input can be recorded to a file and replayed with the same result, and what happens
 * when that file is damaged or cannot be opened. Tests either post live events and let Update
 * dispatch, log and record them, or build a record file by hand with Record and Encode and replay
 * it. A Counter listening to the event types shows what handlers really received. Clear closes the
 * open files, so it comes before a test reads them back. The event system is a single shared
 * instance, which Fresh throws away between tests and between the two halves of a session.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/application/input/EventSystem.h"
#include "base/utils/StringConversion.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"
#include "tests/base/application/TestApplication.h"

namespace eventrecordingtest
{
using apptest::RecordCapture;

namespace
{
// Counts what reached it, by type; never consumes.
struct Counter
{
    std::vector<EventData> events;
    bool On(const EventData& event)
    {
        events.push_back(event);
        return false;
    }
    std::size_t Count(int32 type) const
    {
        std::size_t n = 0;
        for (const EventData& e : events)
            n += e.type == type;
        return n;
    }
};

// Key 0 matches any key. Without a modifier a key press handler stays silent while shift or
// control is held, so the sessions here hold neither.
void Listen(Counter& counter)
{
    for (int32 type = evtChar; type <= evtDirectMouseMoveZ; ++type)
        EVENTSYSTEM()->RegisterCallback(
            "Counter",
            NewCallback<MethodCallback1Param<Counter, bool, const EventData&>>(&counter, &Counter::On), type,
            0, 0, 0, 0);
}

// The event only waits in the queue here; handlers see it in the next Update, and it may still be
// filtered out there.
void Post(int32 type, int32 key = 0, int32 value = 0)
{
    EventData e;
    e.type = type;
    e.key = key;
    e.value = value;
    EVENTSYSTEM()->PostEvent(e);
}

// Unlike Post, this sets the time, because a replay uses the time in the record to decide when the
// event is due.
EventData Record(int32 type, float time, int32 key = 0, int32 value = 0)
{
    EventData e;
    e.type = type;
    e.key = key;
    e.value = value;
    e.time = time;
    return e;
}

// A record file is just 24-byte records in a row, with no header or separator, so five events make
// 120 bytes.
std::string Encode(const std::vector<EventData>& records)
{
    std::string bytes;
    for (const EventData& record : records)
    {
        uint8 raw[24];
        EventSystem::EncodeRecord(record, raw);
        bytes.append(reinterpret_cast<const char*>(raw), sizeof(raw));
    }
    return bytes;
}

std::vector<std::string> Lines(const std::string& text)
{
    // A newline at the end of the text adds no empty line, so the last element is the last line
    // really written.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

WString Wide(const std::string& path)
{
    return ToWide(path);
}

class EventRecording : public testing::Test
{
protected:
    void SetUp() override
    {
        Fresh();
        m_folder = testsupport::MakeTempFolder("events");
    }
    void TearDown() override { Fresh(); }
    static void Fresh()
    {
        // The next EVENTSYSTEM() call after Destroy starts a new instance, with its clock, ticks
        // and held keys back at the start.
        if (EventSystem::Exists())
            EVENTSYSTEM()->Destroy();
    }
    std::string Path(const char* name) const { return m_folder + "/" + name; }

    std::string m_folder;
};
} // namespace

TEST_F(EventRecording, LogLineAndRecordLayout)
{
    const EventData a = Record(evtChar, 1.5f, 0, 'a');
    EXPECT_EQ(EventSystem::FormatLogLine(a),
              "1.50000000,evtChar            ,key=         0     ,modifier=         0,value=        97\n");
    EXPECT_EQ(EventSystem::FormatLogLine(Record(evtKeyRelease, 0.02f, 258)),
              "0.02000000,evtKeyRelease      ,key=       258     ,modifier=         0,value=         0\n");
    // A code without a name prints none.
    EXPECT_EQ(EventSystem::FormatLogLine(Record(0, 0.0f, 0, -1)),
              "0.00000000,key=         0     ,modifier=         0,value=        -1\n");

    EventData press = Record(evtKeyPress, 2.0f, 0x41);
    // A negative number shows that the field keeps its sign: -2 is stored as FE FF FF FF, lowest
    // byte first. Type begins at byte 0, key at 4, reserved at 16 and time at 20.
    press.reserved = -2;
    uint8 raw[24];
    EventSystem::EncodeRecord(press, raw);
    const uint8 expected[24] = {5, 0, 0, 0, 0x41, 0,    0,    0,    0, 0, 0, 0,
                                0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x40}; // 2.0f is 0x40000000
    EXPECT_EQ(std::vector<uint8>(raw, raw + 24), std::vector<uint8>(expected, expected + 24));
    const EventData back = EventSystem::DecodeRecord(raw);
    EXPECT_EQ(back.type, evtKeyPress);
    EXPECT_EQ(back.key, 0x41);
    EXPECT_EQ(back.reserved, -2);
    EXPECT_EQ(back.time, 2.0f);
}

// A session with keys, characters, buttons, wheel and moves, recorded and logged; replayed
// with other frame times it gives the same log, less the screenshot keys.
TEST_F(EventRecording, ReplayedSessionLogsTheSameEvents)
{
    Counter live;
    Listen(live);
    ASSERT_TRUE(EVENTSYSTEM()->OpenEventLog(Wide(Path("record.log"))));
    ASSERT_TRUE(EVENTSYSTEM()->OpenRecordFile(Wide(Path("session.rec"))));
    // Times must not decrease, as the loop below stops at the first entry that is still ahead of
    // the clock.
    const struct
    {
        float time;
        int32 type, key, value;
    } input[] = {
        {0.05f, evtMouseMove, 0, 100 | 80 << 16},
        {0.05f, evtMouseMove, 0, 100 | 80 << 16}, // same place
        {0.11f, evtKeyPress, 256, 0},
        {0.13f, evtKeyRelease, 256, 0},
        {0.13f, evtDoubleClick, 256, 0},
        {0.20f, evtKeyPress, 'B', 0}, // two keys held
        {0.20f, evtKeyPress, 'A', 0},
        {0.20f, evtChar, 0, 'A'},
        {0.27f, evtKeyPress, 'A', 0}, /* again while held */
        {0.31f, evtKeyRelease, 'A', 0},
        {0.31f, evtKeyRelease, 'B', 0},
        {0.40f, evtKeyPress, 123, 0},
        /* F12 */ {0.43f, evtKeyRelease, 123, 0},
        {0.45f, evtKeyPress, 44, 0},
        /* Print */ {0.45f, evtKeyRelease, 44, 0},
        {0.52f, evtMouseWheel, 0, -120},
        {0.58f, evtChar, 0, '?'}, // never passes
        {0.61f, evtMouseMove, 0, 320 | 240 << 16},
        {0.70f, evtDirectMouseMoveX, 0, -7},
    };
    float now = 0.0f;
    std::size_t next = 0;
    // 60 frames of 0.013 reach about 0.78, past the last input at 0.70. An entry goes out in the
    // first frame at or after its time: the moves at 0.05 are posted in the frame at 0.052.
    for (int frame = 0; frame < 60; ++frame)
    {
        now += 0.013f;
        while (next < std::size(input) && input[next].time <= now)
        {
            Post(input[next].type, input[next].key, input[next].value);
            ++next;
        }
        EVENTSYSTEM()->Update(now);
    }
    // The action goes to the log but is no event, so it has no record in session.rec. It is taken
    // off the list before lines and records are counted.
    EVENTSYSTEM()->LogAction("AITIME().IncCount");
    EVENTSYSTEM()->Clear(); // closes the files

    const std::string recorded = testsupport::ReadFile(Path("record.log"));
    std::vector<std::string> lines = Lines(recorded);
    ASSERT_EQ(lines.back(), "action:AITIME().IncCount");
    lines.pop_back();
    // One record per dispatched event: the second move and press and the "?" were filtered.
    EXPECT_EQ(testsupport::ReadFile(Path("session.rec")).size(), 24 * lines.size());
    EXPECT_EQ(lines.size(), live.events.size());
    EXPECT_EQ(live.Count(evtMouseMove), 2u);
    // Six presses are posted, and the second press of 'A' while it is held is dropped.
    EXPECT_EQ(live.Count(evtKeyPress), 5u);
    EXPECT_EQ(live.Count(evtChar), 1u);
    // Ticks due from 0.00 to 0.76 make 39. Whether the one due at 0.78 also runs depends on
    // rounding in the summed frame times, so the check is a lower bound.
    EXPECT_GE(live.Count(evtTimer), 39u);
    EXPECT_GT(live.Count(evtKeyRepeat), 0u);

    Fresh();
    Counter replayed;
    Listen(replayed);
    ASSERT_TRUE(EVENTSYSTEM()->OpenEventLog(Wide(Path("replay.log"))));
    ASSERT_TRUE(EVENTSYSTEM()->OpenReplayFile(Wide(Path("session.rec"))));
    ASSERT_TRUE(EVENTSYSTEM()->IsReplaying());
    now = 0.0f;
    // 400 frames of 0.007 cover 2.8 seconds, well over the 0.78 recorded, so the loop normally
    // ends because the replay does. The limit keeps a replay that never ends from hanging the
    // test.
    for (int frame = 0; frame < 400 && EVENTSYSTEM()->IsReplaying(); ++frame)
    {
        Post(evtKeyPress, 'Z'); // live input has no say during a replay
        now += 0.007f;
        EVENTSYSTEM()->Update(now);
    }
    EXPECT_FALSE(EVENTSYSTEM()->IsReplaying());
    EVENTSYSTEM()->Clear();

    std::string expected;
    // Each line of keys 123 and 44 is left out, including any repeats logged while they were held,
    // since a replay skips these keys.
    for (const std::string& line : lines)
        if (line.find("key=       123 ") == std::string::npos &&
            line.find("key=        44 ") == std::string::npos)
            expected += line + "\n";
    EXPECT_LT(expected.size(), recorded.size());
    EXPECT_EQ(testsupport::ReadFile(Path("replay.log")), expected);
    // Held keys, mouse position and ticks followed the recording.
    EXPECT_EQ(replayed.Count(evtTimer), live.Count(evtTimer));
    // The five live presses less those of keys 123 and 44 leave 256, 'B' and 'A'. A 'Z' that got
    // through would raise the count.
    EXPECT_EQ(replayed.Count(evtKeyPress), 3u);
}

TEST_F(EventRecording, ReplayDispatchesEachRecordWhenItsTimeHasCome)
{
    testsupport::WriteFile(Path("due.rec"), Encode({
                                                Record(evtKeyPress, 0.1f, 'A'),
                                                Record(evtKeyPress, 0.1f, 123), // F12: skipped
                                                Record(evtChar, 0.1f, 0, 'a'),
                                                Record(evtTimer, 0.3f),
                                                Record(evtTimer, 0.3f),
                                            }));
    Counter counter;
    Listen(counter);
    ASSERT_TRUE(EVENTSYSTEM()->OpenReplayFile(Wide(Path("due.rec"))));
    EVENTSYSTEM()->Update(0.05f);
    EXPECT_TRUE(counter.events.empty()); // nothing due, and no live ticks
    // A record is due once its time is not later than the update's, so 0.1 runs at 0.1.
    EVENTSYSTEM()->Update(0.1f);
    ASSERT_EQ(counter.events.size(), 1u); // the skipped F12 ends this pass
    EXPECT_EQ(counter.events[0].key, 'A');
    EVENTSYSTEM()->Update(0.12f);
    EXPECT_TRUE(EVENTSYSTEM()->IsReplaying());
    ASSERT_EQ(counter.events.size(), 2u);
    EXPECT_EQ(counter.events[1].type, evtChar);
    EXPECT_FLOAT_EQ(counter.events[1].time, 0.1f); // replayed events keep their time
    EVENTSYSTEM()->Update(0.35f);
    EXPECT_EQ(counter.Count(evtTimer), 2u); // two records in one update
    // Ticks during a replay come from the timer records alone, so the count matches the two in the
    // file.
    EXPECT_EQ(EVENTSYSTEM()->GetTicks(), 2u);
    // The recorded press is never released, so the replay must leave 'A' held just as live input
    // would.
    EXPECT_TRUE(EVENTSYSTEM()->IsKeyDown('A', false));
    EXPECT_FALSE(EVENTSYSTEM()->IsReplaying()); // the same pass met the end of the file
}

// After a long replay live time goes on from now, without a burst of catch-up ticks.
TEST_F(EventRecording, LiveTicksResumeWithoutBurstAfterReplay)
{
    std::vector<EventData> ticks;
    // The records run from 0 to 99.98, one per tick interval.
    for (int i = 0; i < 5000; ++i)
        ticks.push_back(Record(evtTimer, float(i) * 0.02f));
    testsupport::WriteFile(Path("long.rec"), Encode(ticks));
    Counter counter;
    Listen(counter);
    EVENTSYSTEM()->Update(0.0f); // a live tick before the replay
    ASSERT_TRUE(EVENTSYSTEM()->OpenReplayFile(Wide(Path("long.rec"))));
    float now = 0.0f;
    // Steps of 0.5 make about 25 records due in each update. The time limit ends the loop if the
    // replay never does.
    while (EVENTSYSTEM()->IsReplaying() && now < 200.0f)
    {
        now += 0.5f;
        EVENTSYSTEM()->Update(now);
    }
    ASSERT_FALSE(EVENTSYSTEM()->IsReplaying());
    // One live tick before the replay and 5000 from the file.
    EXPECT_EQ(counter.Count(evtTimer), 5001u);
    // If live ticks still counted from the one at 0, about 5000 would be due by now. Just one may
    // run.
    EVENTSYSTEM()->Update(now + 0.03f);
    EXPECT_EQ(counter.Count(evtTimer), 5002u);
    Post(evtKeyPress, 'K');
    EVENTSYSTEM()->Update(now + 0.05f);
    EXPECT_EQ(counter.Count(evtKeyPress), 1u);
}

// A damaged or cut record file: the records before the damage run, then a log record, the
// replay ends and live input goes on.
TEST_F(EventRecording, DamagedRecordEndsReplayWithLogRecord)
{
    // NaN compares false with any time, so a plain check for "due yet" could never settle such a
    // record. It has to be recognised as damage.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case starts with a good press of 'A' so that the test can tell that records before the
    // damage still run. The damage follows as record 2, as the messages count from 1. The cut case
    // adds 10 of the 24 bytes a record needs.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"cut", Encode({Record(evtKeyPress, 0.0f, 'A')}) + std::string(10, '\x05'), "ends inside record 2"},
        {"type 12", Encode({Record(evtKeyPress, 0.0f, 'A'), Record(12, 0.0f)}),
         "record 2 is damaged (type 12"},
        {"type 0", Encode({Record(evtKeyPress, 0.0f, 'A'), Record(0, 0.0f)}), "record 2 is damaged (type 0"},
        {"negative type", Encode({Record(evtKeyPress, 0.0f, 'A'), Record(-3, 0.0f)}), "damaged (type -3"},
        {"key 999", Encode({Record(evtKeyPress, 0.0f, 'A'), Record(evtKeyPress, 0.0f, 999)}), "key 999"},
        {"key 0", Encode({Record(evtKeyPress, 0.0f, 'A'), Record(evtKeyRelease, 0.0f, 0)}), "key 0"},
        {"time NaN", Encode({Record(evtKeyPress, 0.0f, 'A'), Record(evtTimer, nan)}), "record 2 is damaged"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        // The capture has to exist before the replay starts, or the messages checked below would
        // be missed.
        RecordCapture records;
        testsupport::WriteFile(Path("bad.rec"), c.bytes);
        Counter counter;
        Listen(counter);
        ASSERT_TRUE(EVENTSYSTEM()->OpenReplayFile(Wide(Path("bad.rec"))));
        // All the records with a usable time are due at 1.0, so the good record and the damage are
        // met in the same update.
        EVENTSYSTEM()->Update(1.0f);
        EXPECT_FALSE(EVENTSYSTEM()->IsReplaying());
        EXPECT_TRUE(RecordCapture::Has(c.message));
        EXPECT_TRUE(RecordCapture::Has("replay stopped"));
        ASSERT_EQ(counter.events.size(), 1u);
        EXPECT_EQ(counter.events[0].key, 'A');

        Post(evtKeyPress, 'L');
        // The replay ended at 1.0, so a single tick is due by 1.03. Counted from 0 there would be
        // more than 50.
        EVENTSYSTEM()->Update(1.03f);
        EXPECT_EQ(counter.Count(evtKeyPress), 2u);
        EXPECT_EQ(counter.Count(evtTimer), 1u); // live ticks from the end of the replay on
    }
}

TEST_F(EventRecording, FilesThatCannotOpenAreNotUsed)
{
    const WString missing = Wide(Path("no/such/folder/x"));
    EXPECT_FALSE(EVENTSYSTEM()->OpenEventLog(missing));
    EXPECT_FALSE(EVENTSYSTEM()->OpenRecordFile(missing));
    EXPECT_FALSE(EVENTSYSTEM()->OpenReplayFile(missing));
    EXPECT_FALSE(EVENTSYSTEM()->IsReplaying());
    // With no log open this has to pass without effect.
    EVENTSYSTEM()->LogAction("ignored");
    Counter counter;
    Listen(counter);
    // The failed replay must not hold back live time, so the tick due at 0 runs.
    EVENTSYSTEM()->Update(0.0f);
    EXPECT_EQ(counter.Count(evtTimer), 1u);
}

TEST_F(EventRecording, CallbackTimeLogListsHandlersByLevel)
{
    Counter counter;
    // Each call makes a new callback object, so no two registrations share one, though all lead to
    // the same counter.
    auto bind = [&counter]
    { return NewCallback<MethodCallback1Param<Counter, bool, const EventData&>>(&counter, &Counter::On); };
    // The last two arguments are interval and level. The log below lists level 3 first and prints
    // a heading even for a level without handlers. The times stay 0 because no Update has run.
    EVENTSYSTEM()->RegisterCallback("Low", bind(), evtTimer, 0, 0, 10, 0);
    EVENTSYSTEM()->RegisterCallback("High", bind(), evtTimer, 0, 0, 1, 2);
    EVENTSYSTEM()->RegisterCallback("Key", bind(), evtKeyPress, 0, 0, 0, 1);
    EVENTSYSTEM()->RegisterCallback("Hidden", bind(), evtTimer, 0, 0, 0, 4); // above 3: not listed
    EXPECT_EQ(EVENTSYSTEM()->GetCallbackTimeLog(evtTimer),
              "\nLevel 3:\n-------\n"
              "\nLevel 2:\n-------\n"
              "High:\n\t\t\t\t(interval = 1 ticks)\t\t max/avg 0 / 0 ms\n"
              "\nLevel 1:\n-------\n"
              "\nLevel 0:\n-------\n"
              "Low:\n\t\t\t\t(interval = 10 ticks)\t\t max/avg 0 / 0 ms\n");
    EXPECT_EQ(EVENTSYSTEM()->GetCallbackTimeLog(evtKeyPress),
              "\nLevel 3:\n-------\n\nLevel 2:\n-------\n\nLevel 1:\n-------\n"
              "Key:\n\t\t\t\t\t\t max/avg 0 / 0 ms\n\nLevel 0:\n-------\n");
}
// Damaged copies of a recorded session replayed while a new record is written: the replay
// ends at the damage with a record, and what it wrote replays to the same bytes again.
TEST_F(EventRecording, DamagedRecordsEndTheReplayAndWhatItWroteReplaysTheSame)
{
    ASSERT_TRUE(EVENTSYSTEM()->OpenRecordFile(Wide(Path("record.rec"))));
    // The times are 0 because only type, key and value are passed on to Post. The recorded time
    // comes from the Update that dispatches the event.
    const EventData input[] = {
        Record(evtMouseMove, 0, 0, 100 | 80 << 16), Record(evtKeyPress, 0, 'A'),  Record(evtChar, 0, 0, 'A'),
        Record(evtKeyRelease, 0, 'A'),              Record(evtMouseWheel, 0, 0, -120),
        Record(evtDoubleClick, 0, 256),             Record(evtDirectMouseMoveX, 0, 0, -7),
    };
    float now = 0.0f;
    for (const EventData& event : input)
    {
        Post(event.type, event.key, event.value);
        EVENTSYSTEM()->Update(now += 0.05f);
    }
    EVENTSYSTEM()->Clear();
    // Gives whatever record.rec holds when it is called: first the original session, later the
    // file written by the latest replay.
    auto read = [this] {
        const std::string text = testsupport::ReadFile(Path("record.rec"));
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    // The session is read here, before the first load opens record.rec for writing again.
    testsupport::SweepFormat format{"event record", read()};
    // Both files are opened on a new instance, so no held key or mouse position from the previous
    // copy can change what gets filtered. The replay file has to be written before it is opened.
    format.load = [this](const std::vector<std::uint8_t>& bytes) {
        testsupport::WriteFile(Path("replay.rec"), std::string(bytes.begin(), bytes.end()));
        Fresh();
        EVENTSYSTEM()->OpenRecordFile(Wide(Path("record.rec")));
        EVENTSYSTEM()->OpenReplayFile(Wide(Path("replay.rec")));
        float time = 0.0f;
        // Damage can turn a time into one far in the future. After 2000 frames, about 20 seconds,
        // the loop gives up on such a record; the undamaged session lasts 0.35.
        for (int frame = 0; frame < 2000 && EVENTSYSTEM()->IsReplaying(); ++frame)
            EVENTSYSTEM()->Update(time += 0.01f);
        // Closes record.rec, so that the save step reads complete contents.
        EVENTSYSTEM()->Clear();
        // Damage is no failed load here: the replay just ends early, and what it wrote until then
        // is what gets compared.
        return true;
    };
    format.save = read;
    format.options.seed = 9402;
    format.options.budget = testsupport::SweepBudget(3000);
    // Keeps the test from passing when the sweep has tried few copies or none.
    EXPECT_GT(testsupport::RunFormatSweep(format).cases, 100u);
}
} // namespace eventrecordingtest
