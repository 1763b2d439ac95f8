/*
 * Records changes of a plane into a file, loads that file and replays it, with the clock moved by
 * hand. A test calls Record, then RecordAt for each message, then StopRecording; Replay loads the
 * file and starts, and UpdateAt applies what has come due. The damage tests rewrite the file, or
 * write odd bytes into the open stream, between these steps. The clock, the record system and the
 * object manager are shared by all tests, so the fixture sets them up and clears them each time.
 * The bit stream that carries the messages has a test of its own, without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/RecordUpdateGameObject.h"
#include "game/users/RecordSystem.h"
#include "tests/game/users/LocationFixture.h"
#include "tests/game/users/UsersHostDouble.h"
#include "tests/support/DamageSweep.h"
#include "support/ObjectHostDouble.h"

namespace
{
using objecttest::LogCapture;

// Counts the ends of replays reported through m_users. SetUp clears it, and tests that replay
// several records clear it before each one.
int g_finished = 0;
void CountFinished()
{
    ++g_finished;
}

// Objects carry a mark and a tag beside their placement, so that the loaded copies have them.
bool AddRecorded(GameObject* object)
{
    userstest::AddPlacement(object);
    object->AddVariable<uint32>("recordmark", 0);
    object->AddVariable<WString>("objectname", WString());
    return true;
}

// A recorded plane whose position and mark the messages change.
class RecordReplay : public userstest::LocationFixture
{
protected:
    void SetUp() override
    {
        LocationFixture::SetUp();
        testsupport::WriteFile(m_folder + "/levels/keep.txt", "");
        RECORDSYSTEM()->Initialize();
        // The callback is in place before the host is installed, so the end of any replay is
        // counted.
        m_users.replayFinished = &CountFinished;
        UsersHost::Install(&m_users);
        g_finished = 0;
        AITIME()->SetCount(0);
        // Set before the plane is created; otherwise the plane would have no "recordmark" for Move
        // to write.
        ObjectHostDouble::Shared().newObject = &AddRecorded;
        GameObjectPtr plane;
        // The plane gets id 1, the id that Move, RecordAt, X and Mark use.
        GameObjectManager::GetInstance()->CreateObject(&plane, u"airliner", u"plane", 1);
    }
    void TearDown() override
    {
        // A test may end in the middle of a replay, so it is stopped first, while m_users is still
        // installed.
        RECORDSYSTEM()->StopReplay();
        UsersHost::Install(nullptr);
        RECORDSYSTEM()->Destroy();
        AITIME()->SetCount(0);
        LocationFixture::TearDown();
    }

    usertest::UsersDouble m_users;

    static void Move(float x, uint32 mark)
    {
        // Changes the live plane directly and records nothing; RecordAt sends the message that
        // does.
        Object(1)->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(x, 0.0f, 0.0f);
        Object(1)->GetVariable<uint32>("recordmark") = mark;
    }
    // The plane moved to x with mark, recorded at tick.
    static void RecordAt(int64 tick, float x, uint32 mark)
    {
        // The message carries no tick of its own, so the clock must show it before RecordMessage
        // is called.
        AITIME()->SetCount(tick);
        Move(x, mark);
        // Names the object and its variables without giving values. These come from plane 1, which
        // is why Move goes first.
        RecordUpdateGameObject message(1);
        message.AddVariable(RecordUpdateGameObject::kPoint3, TRANSLATION);
        message.AddVariable(RecordUpdateGameObject::kULong, HashKey("recordmark"));
        EXPECT_TRUE(RECORDSYSTEM()->RecordMessage(&message));
    }
    // Starts recording "flight" with the plane at x 0; the recording is saved by Stop.
    void Record() const
    {
        // The clock starts at 0 and the plane at x 0 with mark 0, and this is the state a replay
        // begins from.
        AITIME()->SetCount(0);
        Move(0.0f, 0);
        ASSERT_TRUE(RECORDSYSTEM()->StartRecording(u"flight", Levels()));
    }
    bool Replay(const WString& name = u"flight") const
    {
        AITIME()->SetCount(0);
        // Moves the live plane away, so an x of 0 seen afterwards can only come from the loaded
        // location.
        Move(99.0f, 99);
        return RECORDSYSTEM()->LoadRecord(name, Levels()) && RECORDSYSTEM()->StartReplay();
    }
    static void UpdateAt(int64 tick)
    {
        // The clock may jump: one update at 20 also applies what was recorded at 4 and 5.
        AITIME()->SetCount(tick);
        RECORDSYSTEM()->Update(EventData());
    }
    // Looked up by id at each call, so after a load it reads whichever object then has id 1.
    static float X() { return Object(1)->GetVariable<NiPoint3>(TRANSLATION).x; }
    static uint32 Mark() { return Object(1)->GetVariable<uint32>("recordmark"); }
    // Counts the log records that contain the text, not its occurrences within one record.
    static int Count(const std::vector<WString>& records, const std::string& text)
    {
        return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const WString& record) {
            return LogCapture::Narrow(record).find(text) != std::string::npos;
        }));
    }
    std::string File() const { return testsupport::ReadFile(m_folder + "/levels/flight.rec"); }
    // Every occurrence of from in the record file becomes to.
    void Rewrite(const std::string& from, const std::string& to) const
    {
        std::string text = File();
        // Text that is not found fails the test, instead of leaving an undamaged file to be
        // tested.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        // The search goes on behind the inserted text, so a replacement that contains the old text
        // does not loop: with "a" becoming "ab" at 0, it resumes at 2.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        testsupport::WriteFile(m_folder + "/levels/flight.rec", text);
    }
};

TEST(BitStream, BitsRunMostSignificantFirstAndValuesLittleEndianAcrossByteEdges)
{
    NetMessageStream stream;
    stream.WriteBit(true);
    stream.WriteUInt32(0x11223344u);
    stream.WriteCompressed(0x1234u, 8);
    // A short string is a 16-bit length followed by its bytes, so "ab" takes 32 bits. With 1 for
    // the flag, 32 for the word and 23 for the compressed value the stream holds 88.
    stream.WriteShortString("ab");
    // The flag bit shifts every byte after it by one.
    EXPECT_EQ(stream.GetData()[0], 0x80u | (0x44u >> 1));
    // The first byte is 0x80 | 0x22 = 0xA2. The bit pushed out of 0x44 is 0, so the second byte is
    // just 0x33 >> 1 = 0x19.
    EXPECT_EQ(stream.GetData()[1], ((0x44u << 7) & 0xFFu) | (0x33u >> 1));

    bool bit = false;
    uint32 word = 0;
    uint64 compressed = 0;
    String text;
    // The stream holds no names or types for these values, so they are read in the order and
    // widths in which they were written.
    ASSERT_TRUE(stream.ReadBit(&bit) && stream.ReadUInt32(&word) && stream.ReadCompressed(&compressed, 8) &&
                stream.ReadShortString(&text));
    EXPECT_TRUE(bit);
    EXPECT_EQ(word, 0x11223344u);
    EXPECT_EQ(compressed, 0x1234u);
    EXPECT_EQ(text, "ab");
    // Six zero high bytes left out: six flags, the stop bit and two bytes.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 1u + 32u + 6u + 1u + 16u + 16u + 16u);

    // Short reads fail and keep the position.
    const uint32 at = stream.GetReadPosition();
    EXPECT_FALSE(stream.ReadUInt32(&word));
    EXPECT_FALSE(stream.ReadShortString(&text));
    EXPECT_EQ(stream.GetReadPosition(), at);

    NetMessageStream bigLength;
    // Announces 500 characters and supplies one; the length has to be checked against what is
    // left.
    bigLength.WriteBits(500, 16);
    bigLength.WriteByte('x');
    EXPECT_FALSE(bigLength.ReadShortString(&text)) << "a length beyond the stream";
}

TEST_F(RecordReplay, MessagesApplyInStreamOrderOnceTheClockReachesTheirTick)
{
    Record();
    // Tick 10 gets two messages for the same plane, so their order shows: 2 and 8 remain if the
    // second is applied last, 1 and 7 if not.
    RecordAt(10, 1.0f, 7);
    RecordAt(10, 2.0f, 8);
    RecordAt(20, 3.0f, 9);
    ASSERT_TRUE(RECORDSYSTEM()->StopRecording());

    ASSERT_TRUE(Replay());
    EXPECT_EQ(X(), 0.0f) << "the location as recording started";
    EXPECT_TRUE(RECORDSYSTEM()->m_bReplay);
    UpdateAt(5);
    EXPECT_EQ(X(), 0.0f) << "the first tick lies ahead";
    // The tick of the next messages is read ahead and kept here until the clock reaches it.
    EXPECT_EQ(RECORDSYSTEM()->m_iNextTick, 10);
    UpdateAt(10);
    EXPECT_EQ(X(), 2.0f) << "both messages of tick 10, the second last";
    EXPECT_EQ(Mark(), 8u);
    // One tick short of 20, so the third message must still wait.
    UpdateAt(19);
    EXPECT_EQ(X(), 2.0f);
    EXPECT_EQ(g_finished, 0);
    UpdateAt(20);
    EXPECT_EQ(X(), 3.0f);
    EXPECT_EQ(Mark(), 9u);
    EXPECT_EQ(g_finished, 1) << "the stream has run out";
    EXPECT_FALSE(RECORDSYSTEM()->m_bReplay);
    // An update after the end must not report the end again.
    UpdateAt(30);
    EXPECT_EQ(g_finished, 1);
}

// The record's location numbers its objects anew (live 2, 7 and 12 become 1, 2 and 3), so
// a live id may be another object's number there. The replay must move the objects it
// loaded under the numbers of the recorded ones, with the ids they hold renumbered alike.
TEST_F(RecordReplay, MessagesNameObjectsAsTheRecordedLocationNumbersThem)
{
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    // The fixture's plane goes, so the recorded location holds just the planes made below.
    manager.RemoveObject(1);
    const struct
    {
        uint32 id;
        const char16_t* tag;
        float x; // recorded, and so replayed
    } planes[] = {{2, u"tail", 3.0f}, {7, u"lead", 1.0f}, {12, u"wing", 2.0f}, {9, u"unsaved", 4.0f}};
    for (const auto& plane : planes)
    {
        GameObjectPtr object;
        manager.CreateObject(&object, u"airliner", u"plane", plane.id);
        object->GetVariable<WString>(OBJECTNAME) = plane.tag;
    }
    // Marked before recording starts, because StartRecording saves the location. Plane 20 is made
    // after that call and is absent from the record for that reason.
    Object(9)->GetVariable<bool>(NOSAVE) = true;
    ASSERT_TRUE(RECORDSYSTEM()->StartRecording(u"flight", Levels()));
    GameObjectPtr later;
    manager.CreateObject(&later, u"airliner", u"plane", 20);

    AITIME()->SetCount(5);
    // One child is in the record and two are not, so the list has to be both renumbered and
    // shortened. It is set after the start, so only the messages carry it.
    Object(7)->GetVariable<STDvector<uint32>>(CHILDIDLIST) = {12, 9, 20};
    Object(12)->GetVariable<uint32>(PARENTID) = 7;
    for (const auto& plane : planes)
        Object(plane.id)->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(plane.x, 0.0f, 0.0f);
    for (const uint32 id : {2u, 7u, 12u, 9u, 20u})
    {
        // In the record the lead, live 7, is number 2 and the wing, live 12, is number 3. Live 2
        // is the tail, so a message sent under its live id would move the lead instead.
        RecordUpdateGameObject message(id);
        message.AddVariable(RecordUpdateGameObject::kPoint3, TRANSLATION);
        message.AddVariable(RecordUpdateGameObject::kULong, PARENTID);
        message.AddVariable(RecordUpdateGameObject::kULongVector, CHILDIDLIST);
        // 9 (not saved) and 20 (made later) are not in the record's location.
        EXPECT_EQ(RECORDSYSTEM()->RecordMessage(&message), id != 9 && id != 20) << id;
    }
    ASSERT_TRUE(RECORDSYSTEM()->StopRecording());
    // The renumbering is done for the message and must not reach back into the object being
    // recorded.
    EXPECT_EQ(Object(7)->GetVariable<STDvector<uint32>>(CHILDIDLIST), (STDvector<uint32>{12, 9, 20}))
        << "the live object keeps its own ids";

    // The Replay helper cannot be used, because it moves object 1, which was removed above.
    ASSERT_TRUE(RECORDSYSTEM()->LoadRecord(u"flight", Levels()) && RECORDSYSTEM()->StartReplay());
    // Finds a plane by its tag, because its id may differ after the load, and reports a second
    // object with the same tag.
    auto loaded = [&](const char16_t* tag)
    {
        GameObjectPtr found;
        for (const auto& [id, object] : manager.m_Objects)
            if (object->HasVariable<WString>(OBJECTNAME) && object->GetVariable<WString>(OBJECTNAME) == tag)
            {
                EXPECT_FALSE(found) << ToNarrow(tag) << " loaded twice";
                found = object;
            }
        return found;
    };
    EXPECT_FALSE(loaded(u"unsaved"));
    for (const auto& plane : planes)
        if (const GameObjectPtr object = loaded(plane.tag))
        {
            EXPECT_EQ(object->GetVariable<NiPoint3>(TRANSLATION).x, 0.0f) << "as recording started";
        }
    // All messages were recorded at tick 5, so this one update applies them.
    UpdateAt(5);
    const GameObjectPtr lead = loaded(u"lead");
    const GameObjectPtr wing = loaded(u"wing");
    // The loop below skips a plane it does not find, so the three must be known to exist or it
    // could pass without checking anything.
    ASSERT_TRUE(lead && wing && loaded(u"tail"));
    for (const auto& plane : planes)
        if (const GameObjectPtr object = loaded(plane.tag))
        {
            EXPECT_EQ(object->GetVariable<NiPoint3>(TRANSLATION).x, plane.x) << ToNarrow(plane.tag);
        }
    EXPECT_EQ(wing->GetVariable<uint32>(PARENTID), lead->GetId());
    EXPECT_EQ(lead->GetVariable<STDvector<uint32>>(CHILDIDLIST), STDvector<uint32>{wing->GetId()})
        << "ids of objects the location does not hold are dropped";
}

TEST_F(RecordReplay, AStreamOfOneTickEndsAtTheFirstUpdate)
{
    Record();
    // Writes a bare tick of 3 with no message behind it.
    RECORDSYSTEM()->GetStream().WriteInteger(3);
    ASSERT_TRUE(RECORDSYSTEM()->StopRecording());
    ASSERT_TRUE(Replay());
    LogCapture log;
    // The clock is still before tick 3, yet the replay ends, because nothing follows the tick that
    // would be worth waiting for.
    UpdateAt(0);
    EXPECT_EQ(g_finished, 1);
    EXPECT_FALSE(RECORDSYSTEM()->m_bReplay);
    // The tick itself could be read, so this end is not logged as a failed read.
    EXPECT_EQ(Count(LogCapture::Debug(), "Could not read initial ai count"), 0);
}

// An empty or missing stream ends the replay at its first update with one record, rather
// than a record at every timer event.
TEST_F(RecordReplay, AnEmptyOrMissingStreamEndsTheReplayWithOneRecord)
{
    const struct
    {
        const char* name;
        bool stopped;           // the dataflow written
        const char* removed;    // text taken out of the file
        const char* record;     // the load's own record
    } cases[] = {
        {"nothing recorded", true, nullptr, nullptr},
        {"no dataflow", false, nullptr, nullptr},
        {"no bitstream", true, "bitstream.vuc", "could not open stored bitstream"},
    };
    for (const auto& c : cases)
    {
        Record();
        // Without StopRecording the file has the location but no stream.
        if (c.stopped)
        {
            ASSERT_TRUE(RECORDSYSTEM()->StopRecording());
        }
        if (c.removed)
            Rewrite(c.removed, "unknownvalue.vuc");
        g_finished = 0;
        LogCapture log;
        ASSERT_TRUE(Replay()) << c.name;
        if (c.record)
        {
            EXPECT_EQ(Count(LogCapture::Debug(), c.record), 1) << c.name;
        }
        UpdateAt(0);
        // The second update shows that neither the log record nor the report of the end is
        // repeated.
        UpdateAt(1);
        EXPECT_EQ(Count(LogCapture::Debug(), "Could not read initial ai count"), 1) << c.name;
        EXPECT_EQ(g_finished, 1) << c.name;
        EXPECT_FALSE(RECORDSYSTEM()->m_bReplay) << c.name;
        RECORDSYSTEM()->StopReplay();
    }
}

TEST_F(RecordReplay, RecordingTakesOnlyWhatCanBeReplayed)
{
    RecordUpdateGameObject moved(1);
    moved.AddVariable(RecordUpdateGameObject::kPoint3, TRANSLATION);
    const RecordUpdateGameObject empty(1);
    EXPECT_FALSE(RECORDSYSTEM()->RecordMessage(&moved)) << "not recording";

    Record();
    EXPECT_FALSE(RECORDSYSTEM()->RecordMessage(nullptr));
    // The message names an existing object but no variable.
    EXPECT_FALSE(RECORDSYSTEM()->RecordMessage(&empty)) << "nothing to record";
    EXPECT_TRUE(RECORDSYSTEM()->RecordMessage(&moved));
    ASSERT_TRUE(RECORDSYSTEM()->StopRecording());

    ASSERT_TRUE(Replay());
    // Forced by hand so that both flags are set; the refusals below must then come from the
    // running replay and not from recording being off.
    RECORDSYSTEM()->m_bRecording = true;
    const uint32 bits = RECORDSYSTEM()->GetStream().GetNumberOfBitsUsed();
    EXPECT_FALSE(RECORDSYSTEM()->RecordMessage(&moved)) << "while replaying";
    EXPECT_FALSE(RECORDSYSTEM()->StartRecording(u"other", Levels()));
    // An unchanged bit count shows that neither refused call wrote into the stream being replayed.
    EXPECT_EQ(RECORDSYSTEM()->GetStream().GetNumberOfBitsUsed(), bits);
}

TEST_F(RecordReplay, TheRecordExtensionIsAddedUnlessTheNameHasIt)
{
    Record();
    RecordAt(1, 5.0f, 1);
    ASSERT_TRUE(RECORDSYSTEM()->StopRecording());
    const struct
    {
        const char16_t* name;
        bool loads;
    } cases[] = {{u"flight", true}, {u"flight.rec", true}, {u"FLIGHT.REC", true}, {u"flight.loc", false}};
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(RECORDSYSTEM()->LoadRecord(c.name, Levels()), c.loads) << ToNarrow(c.name);
        if (!c.loads)
        {
            EXPECT_EQ(Count(LogCapture::Debug(), "Could not open record file"), 1);
            EXPECT_EQ(Count(LogCapture::Debug(), "flight.loc.rec"), 1);
        }
    }
}

// Damaged records: a refused load, or a replay that ends where the stream stops making
// sense; never a crash, and the objects keep what was applied before.
TEST_F(RecordReplay, DamagedStreamsAreRefusedOrEndTheReplay)
{
    Record();
    RecordAt(4, 1.0f, 2);
    ASSERT_TRUE(RECORDSYSTEM()->StopRecording());
    // Each damage below starts again from this copy, so none builds on the one before.
    const std::string good = File();
    const std::size_t sizeAt = good.find("<bitstreamsize.l>");
    ASSERT_NE(sizeAt, std::string::npos);
    // Holds the opening tag and its number without the closing tag, so replacing it changes the
    // number alone.
    const std::string sizeTag = good.substr(sizeAt, good.find("</bitstreamsize.l>") - sizeAt);
    const int size = std::stoi(sizeTag.substr(sizeTag.find('>') + 1));

    // One byte more than the value holds, a negative size, and 2^30, far beyond the file; each
    // must be refused with a single log record.
    for (const int damaged : {size + 1, -1, 1 << 30})
    {
        testsupport::WriteFile(m_folder + "/levels/flight.rec", good);
        Rewrite(sizeTag, "<bitstreamsize.l>" + std::to_string(damaged));
        LogCapture log;
        EXPECT_FALSE(RECORDSYSTEM()->LoadRecord(u"flight", Levels())) << damaged;
        EXPECT_EQ(Count(LogCapture::Debug(), "outside its"), 1) << damaged;
    }
    // A smaller size takes the value's last bytes: here none of the tick survives.
    testsupport::WriteFile(m_folder + "/levels/flight.rec", good);
    Rewrite(sizeTag, "<bitstreamsize.l>3");
    ASSERT_TRUE(Replay());
    // Well past tick 4, so an x still at 0 means the message was lost and not merely waiting.
    UpdateAt(100);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(g_finished, 1);
}

// A record or location whose ground block is cut short changes nothing of the running
// location, and the refusal is the answer.
TEST_F(RecordReplay, ARefusedGroundBlockLeavesTheRunningLocation)
{
    Record();
    RecordAt(4, 1.0f, 2);
    ASSERT_TRUE(RECORDSYSTEM()->StopRecording());
    std::string text = File();
    const std::size_t from = text.find("<ground>");
    const std::size_t to = text.find("</ground>");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    // The new block announces one tile and holds none. The closing tag stays, because the
    // replacement stops just before it.
    text.replace(from, to - from, "<ground>\n<numtiles.l>1</numtiles.l>\n");
    testsupport::WriteFile(m_folder + "/levels/flight.rec", text);
    // The same text is saved as a location, so that LoadLocation meets the same damage as
    // LoadRecord.
    testsupport::WriteFile(m_folder + "/levels/flight.loc", text);

    // Differs from the recorded x of 0 and 1, so a load that replaced or moved the plane would
    // show.
    Move(7.0f, 7);
    const std::size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    const int32 size = TERRAINIMPL()->GetSize();
    LogCapture log;
    // Called directly, since the Replay helper would move the plane to 99 first.
    EXPECT_FALSE(RECORDSYSTEM()->LoadRecord(u"flight", Levels()));
    EXPECT_EQ(Count(LogCapture::Debug(), "Could not load current state"), 1);
    EXPECT_FALSE(LOADSAVE()->LoadLocation(Levels(), false, u"flight.loc"));
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects);
    // X and Mark read through this object, so the test stops here if it is gone.
    ASSERT_TRUE(Object(1));
    EXPECT_EQ(X(), 7.0f);
    EXPECT_EQ(Mark(), 7u);
    EXPECT_EQ(TERRAINIMPL()->GetSize(), size);
}

TEST_F(RecordReplay, UnknownTypesAndCutMessagesEndTheReplayAndTicksGoingBackApplyAtOnce)
{
    const struct
    {
        const char* name;
        // A plain function pointer, which the lambdas fit because they capture nothing; RecordAt
        // is static and can be called from one.
        void (*write)(NetMessageStream&);
        float x; // after the update at tick 20
    } cases[] = {
        {"unknown type", [](NetMessageStream& s) { s.WriteInteger(5); s.WriteByte(99); s.WriteByte(52); }, 1.0f},
        {"cut message",
         [](NetMessageStream& s) {
             s.WriteInteger(5);
             s.WriteByte(52);
             s.WriteByte(52);
             s.WriteUInt32(1);
             s.WriteBits(3, 16); // three variables announced, none follows
         },
         1.0f},
        {"unknown value type",
         [](NetMessageStream& s) {
             s.WriteInteger(5);
             s.WriteByte(52);
             s.WriteByte(52);
             s.WriteUInt32(1);
             s.WriteBits(1, 16);
             // One variable is announced, with 77 as its type and a valid name after it, so only
             // the type can stop the reading.
             s.WriteByte(77);
             s.WriteShortString("translation");
         },
         1.0f},
        {"tick going back", [](NetMessageStream&) { RecordAt(3, 6.0f, 4); }, 6.0f},
    };
    for (const auto& c : cases)
    {
        Record();
        RecordAt(4, 1.0f, 2);
        // Adds to the open stream behind a good message at tick 4. Where the addition is damaged,
        // x stays at the 1 that message set. The one at tick 3 is valid and comes later in the
        // stream, so its 6 wins.
        c.write(RECORDSYSTEM()->GetStream());
        ASSERT_TRUE(RECORDSYSTEM()->StopRecording());
        g_finished = 0;
        ASSERT_TRUE(Replay()) << c.name;
        // Past every tick used here, so a replay that had not ended could not be excused by
        // waiting.
        UpdateAt(20);
        EXPECT_EQ(X(), c.x) << c.name;
        EXPECT_EQ(g_finished, 1) << c.name;
        EXPECT_FALSE(RECORDSYSTEM()->m_bReplay) << c.name;
        RECORDSYSTEM()->StopReplay();
    }
}

// Damaged copies of a record: a refused load or a replay that ends or waits, never a crash
// (the sanitizer pass reads past no buffer).
TEST_F(RecordReplay, DamagedRecordsNeverCrash)
{
    Record();
    for (int tick = 1; tick <= 6; ++tick)
        RecordAt(tick, static_cast<float>(tick), static_cast<uint32>(tick));
    ASSERT_TRUE(RECORDSYSTEM()->StopRecording());
    const std::string saved = File();
    const std::vector<std::uint8_t> bytes(saved.begin(), saved.end());
    testsupport::DamagePlanOptions options;
    // A fixed seed repeats the same damage in each run, so a failing case can be run again.
    options.seed = 104;
    options.budget = testsupport::SweepBudget(300);
    const std::size_t ran = testsupport::RunDamageSweep(
        bytes, options,
        [&](const testsupport::DamageCase& damage, const std::vector<std::uint8_t>& copy)
        {
            testsupport::WriteFile(m_folder + "/levels/flight.rec", std::string(copy.begin(), copy.end()));
            if (RECORDSYSTEM()->LoadRecord(u"flight", Levels()) && RECORDSYSTEM()->StartReplay())
            {
                // The first update lies past all six recorded ticks; the second gives a replay
                // that is still running another turn. One whose damaged tick lies beyond 200 is
                // left waiting.
                UpdateAt(100);
                UpdateAt(200);
            }
            // Called whether the load was refused, the replay ended or it still waits, and it must
            // succeed each time, so the next copy starts with no replay running.
            EXPECT_TRUE(RECORDSYSTEM()->StopReplay()) << damage.Describe();
            EXPECT_FALSE(RECORDSYSTEM()->m_bReplay) << damage.Describe();
        });
    // A sweep that ran no case would pass without testing anything.
    EXPECT_GT(ran, 0u);
}
} // namespace
