/*
 * Drives the profiler with a hand-moved clock, so that the expected times are exact. Sections and
 * frame ticks read g_now through Now(); a test advances it, then checks the entry, the row text or
 * the whole report. The profiler is shared static state: Reset() in SetUp() clears the figures and
 * the frame reference but keeps the section names. Rows from earlier tests can therefore appear in
 * a later report, so the tests compare its start or search in it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/application/profiling/FrameProfiler.h"
#include "base/application/profiling/PerformanceSlots.h"
#include "base/application/profiling/ProfileSection.h"
#include "base/application/profiling/SlotTimer.h"

// Other tests' section names start with "z", so the "A" names of the header test sort first.
namespace
{
// In milliseconds. It runs on from test to test, as only differences count and Reset() drops the
// frame reference.
int64 g_now = 0;
int64 Now()
{
    return g_now;
}
int64 Millis()
{
    // Ticks per second: a step of 5 in g_now is stored as 0.005 seconds.
    return 1000;
}

WString W(const std::string& s)
{
    return WString(s.begin(), s.end());
}

// The report is ASCII apart from names; narrow text reads better in failures.
std::string N(const WString& s)
{
    return std::string(s.begin(), s.end());
}

void Sample(const char16_t* name, int64 milliseconds)
{
    // The section ends with this scope, after the clock has moved, so its destructor books the
    // given milliseconds as one call.
    ProfileSection section(name);
    g_now += milliseconds;
}

class FrameProfilerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FrameProfiler::SetClock(&Now, &Millis);
        FrameProfiler::Reset();
    }
    void TearDown() override { FrameProfiler::SetClock(nullptr, nullptr); }

    static std::string Row(const char16_t* name)
    {
        WString out;
        EXPECT_TRUE(FrameProfiler::AppendRow(name, out));
        return std::string(out.begin(), out.end());
    }
};

const std::string kRule(70, '-');
const std::string kHeader =
    "Profile Name                                  - # Calls | #/Frame | Average (ms) "
    "|Avg/Frame(ms) | Max (ms)     | Last (ms)    \n";
} // namespace

TEST_F(FrameProfilerTest, SectionsAccumulateAndSurviveExceptions)
{
    Sample(u"zStats", 10);
    Sample(u"zStats", 30);
    Sample(u"zStats", 20);
    try
    {
        // Unwinding destroys the section, so its 5 ms count as a fourth call: 10 + 30 + 20 + 5 =
        // 65 ms in total, the longest 30, the last 5.
        ProfileSection section(u"zStats");
        g_now += 5;
        throw std::runtime_error("leave");
    }
    catch (const std::runtime_error&)
    {
    }
    const ProfileEntry* entry = FrameProfiler::FindEntry(u"zStats");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->calls, 4u);
    EXPECT_DOUBLE_EQ(entry->last, 0.005);
    EXPECT_DOUBLE_EQ(entry->max, 0.03);
    EXPECT_DOUBLE_EQ(entry->total, 0.065);

    FrameProfiler::Reset();
    entry = FrameProfiler::FindEntry(u"zStats");
    ASSERT_NE(entry, nullptr); // names stay
    EXPECT_EQ(entry->calls, 0u);
    EXPECT_EQ(entry->total, 0.0);
    // With no calls and no frames the averages print as 0 instead of dividing by zero.
    EXPECT_EQ(
        Row(u"zStats"),
        "P: zStats                                     -        0|    0.00 |            0 |            0 |"
        "            0 |            0\n");
}

// A timed step counts its span in its slot of the statistics log, on the profiler's clock,
// also when an exception leaves it.
TEST_F(FrameProfilerTest, ASlotTimerCountsItsSpanInItsSlot)
{
    // The slots are shared by the process, hence the Reset() at both ends. Spans of 4, 10 and 1 ms
    // give 15 / 3 = 5 ms on average.
    PerformanceSlots& slots = PerformanceSlots::Get();
    slots.Reset();
    for (const int64 milliseconds : {4, 10})
    {
        SlotTimer timer(PerformanceSlots::kOnIdle);
        g_now += milliseconds;
    }
    try
    {
        SlotTimer timer(PerformanceSlots::kOnIdle);
        g_now += 1;
        throw std::runtime_error("leave");
    }
    catch (const std::runtime_error&)
    {
    }
    const PerformanceSlot* slot = slots.Find(PerformanceSlots::kOnIdle);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->count, 3u);
    EXPECT_FLOAT_EQ(slot->max, 0.010f);
    EXPECT_FLOAT_EQ(slots.Average(PerformanceSlots::kOnIdle), 0.005f);
    slots.Reset();
}

TEST_F(FrameProfilerTest, FirstTickOnlyTakesTheReference)
{
    g_now = 1000;
    FrameProfiler::FrameTick();
    EXPECT_EQ(FrameProfiler::GetFrameCount(), 0u);
    g_now += 20;
    FrameProfiler::FrameTick();
    g_now += 40;
    FrameProfiler::FrameTick();
    EXPECT_EQ(FrameProfiler::GetFrameCount(), 2u);
    EXPECT_DOUBLE_EQ(FrameProfiler::GetFrameTimeTotal(), 0.06);

    FrameProfiler::Reset();
    // Had the old reference survived Reset(), this gap would count as a frame of 500 ms.
    g_now += 500;
    FrameProfiler::FrameTick();
    EXPECT_EQ(FrameProfiler::GetFrameCount(), 0u);
    EXPECT_EQ(FrameProfiler::GetFrameTimeTotal(), 0.0);
}

TEST_F(FrameProfilerTest, ReportSummaryAndRows)
{
    WString out;
    FrameProfiler::BuildReport(out);
    const std::string empty = kRule + "\nProfiling results (30 FPS wanted)\n" +
                              " - #Frames     :         0\n" + " - avg Fps     :         0\n" +
                              " - avg ms/Frame:         0\n" + " - burned ms/F :         0\n" + kRule + "\n" +
                              kHeader;
    EXPECT_EQ(N(out).substr(0, empty.size()), empty);

    Sample(u"zRow", 10);
    Sample(u"zRow", 30);
    Sample(u"zRow", 20);
    Sample(u"zOnce", 4);
    FrameProfiler::FrameTick();
    g_now += 20;
    FrameProfiler::FrameTick();
    g_now += 40;
    FrameProfiler::FrameTick();
    FrameProfiler::AddBurnedTime(5.0);

    // out still holds the first report, which the new one replaces. Two frames in 60 ms make
    // 33.3333 fps and 30 ms per frame; 5 ms burned make 2.5 per frame.
    FrameProfiler::BuildReport(out);
    const std::string summary = kRule + "\nProfiling results (30 FPS wanted)\n" +
                                " - #Frames     :         2\n" + " - avg Fps     :   33.3333\n" +
                                " - avg ms/Frame:        30\n" + " - burned ms/F :       2.5\n" + kRule +
                                "\n" + kHeader;
    EXPECT_EQ(N(out).substr(0, summary.size()), summary);

    // Three calls over two frames are 1.50 per frame; 60 ms in total are 20 per call and 30 per
    // frame.
    EXPECT_EQ(Row(u"zRow"),
              "P: zRow                                       -        3|    1.50 |           20 |"
              "           30 |           30 |           20\n");
    EXPECT_EQ(Row(u"zOnce"),
              "P: zOnce                                      -        1|    0.50 |            4 |"
              "            2 |            4 |            4\n");
    // Rows follow the header in name order.
    const WString rows = W(Row(u"zOnce") + Row(u"zRow"));
    // The two rows must be neighbours, so a section name from another test that sorts between
    // zOnce and zRow could break this.
    EXPECT_NE(out.find(rows), WString::npos);

    WString untouched = u"x";
    EXPECT_FALSE(FrameProfiler::AppendRow(u"zMissing", untouched));
    EXPECT_EQ(untouched, u"x");
}

TEST_F(FrameProfilerTest, CallsPerFrameKeepTwoDigits)
{
    Sample(u"zTwentieth", 1);
    // The first tick sets the reference, so 21 ticks are 20 frames and one call is 1 / 20 = 0.05
    // per frame.
    for (int i = 0; i <= 20; ++i)
        FrameProfiler::FrameTick();
    EXPECT_EQ(Row(u"zTwentieth").substr(56, 10), "|    0.05 ");
}

TEST_F(FrameProfilerTest, LongNamesAreCut)
{
    const std::u16string n42(42, u'z');
    // One character over the 42 wide column: the first 40 stay and ".." fills the rest.
    const std::u16string n43 = u"z" + std::u16string(41, u'y') + u"x";
    Sample(n42.c_str(), 1);
    Sample(n43.c_str(), 1);
    EXPECT_EQ(Row(n42.c_str()).substr(0, 48), "P: " + std::string(42, 'z') + " - ");
    EXPECT_EQ(Row(n43.c_str()).substr(0, 48), "P: z" + std::string(39, 'y') + ".. - ");
}

TEST_F(FrameProfilerTest, HeaderRepeatsEveryTwentyRows)
{
    static std::u16string names[45];
    for (int i = 0; i < 45; ++i)
    {
        // Gives AA0 to AE4, for example AC7 for 27, so that name order equals index order.
        names[i] =
            u"A" + std::u16string(1, char16_t(u'A' + i / 10)) + std::u16string(1, char16_t(u'0' + i % 10));
        Sample(names[i].c_str(), 1);
    }
    WString wide;
    FrameProfiler::BuildReport(wide);
    const std::string out = N(wide);
    for (int i : {0, 20, 40})
    {
        SCOPED_TRACE(i);
        const std::string row = Row(names[i].c_str());
        const std::size_t at = out.find(row);
        ASSERT_NE(at, std::string::npos);
        // The first header belongs to the summary; a repeated one follows the previous row after a
        // blank line.
        const std::string before =
            i == 0 ? kRule + "\n" + kHeader : Row(names[i - 1].c_str()) + "\n" + kHeader;
        // Keeps the unsigned subtraction below from wrapping.
        ASSERT_GE(at, before.size());
        EXPECT_EQ(out.substr(at - before.size(), before.size()), before);
    }
    // No header between the others.
    EXPECT_NE(out.find(Row(names[20].c_str()) + Row(names[21].c_str())), std::string::npos);
}
