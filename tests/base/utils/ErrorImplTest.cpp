#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
WString SystemFolder(const std::string& path)
{
    return ToWString16(win32::FromFileSystemPath(path)) + u"\\";
}

class ErrorImplTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("logs");
        ERROR(); // its construction picks a folder of its own
        SetLogFolder(SystemFolder(m_folder));
        ERROR()->SetConsoleLog(true);
        ERROR()->SetDebugLog(false);
    }
    std::string Log(const char* name) { return testsupport::ReadFile(m_folder + "/" + name); }

    std::string m_folder;
};
} // namespace

TEST_F(ErrorImplTest, RecordLineFormat)
{
    ErrorAt(u"Grid", 103)->Console(u"Access \"quoted\"");
    EXPECT_EQ(Log("console.log"), "FILE: \"Grid\", LINE: 103, COMMENT: \"Access \"quoted\"\"\n");
}

TEST_F(ErrorImplTest, RecordWithoutSourceShowsEmptyFileAndLineZero)
{
    ERROR()->At(u"", 0);
    ERROR()->Error(u"x");
    EXPECT_EQ(Log("error.log"), "FILE: \"\", LINE: 0, COMMENT: \"x\"\n");
}

// A source name is kept in plain per-thread storage (see ErrorImpl::Source): one longer than
// it holds is cut, every shorter one is written whole.
TEST_F(ErrorImplTest, ALongSourceNameIsCutToWhatTheRecordKeeps)
{
    const WString longest(ErrorImpl::Source::kCapacity, u'a');
    ErrorAt((longest + u"bcd").c_str(), 7)->Error(u"x");
    ErrorAt(longest.c_str(), 8)->Error(u"y");
    const std::string kept(ErrorImpl::Source::kCapacity, 'a');
    EXPECT_EQ(Log("error.log"), "FILE: \"" + kept + "\", LINE: 7, COMMENT: \"x\"\n" + "FILE: \"" + kept +
                                    "\", LINE: 8, COMMENT: \"y\"\n");
}

// Code that only logs holds ErrorAt's answer as the logs; code that keeps the whole error
// system takes it as that: both are the one error system, with the source set.
TEST_F(ErrorImplTest, ErrorAtAnswersTheOneErrorSystem)
{
    ErrorImpl* system = ErrorAt(u"Kept", 9);
    EXPECT_EQ(system, ERROR());
    ErrorLog* log = ErrorAt(u"Kept", 10);
    EXPECT_EQ(log, static_cast<ErrorLog*>(ERROR()));
    system->Console(u"a");
    EXPECT_EQ(Log("console.log"), "FILE: \"Kept\", LINE: 10, COMMENT: \"a\"\n");
}

TEST_F(ErrorImplTest, PlaceholdersFillInOrder)
{
    ErrorAt(u"T", 1)->ConsoleFormat(u"a # b #", 5);                 // second "#" stays
    ERROR()->ConsoleFormat(u"one #", 1, 2);                         // second argument dropped
    ERROR()->ConsoleFormat(u"# and #", WString(u"x#"), 7);          // "#" in an argument takes the next one
    ERROR()->ConsoleFormat(u"# # #", 1.5f, String("s"), -3);
    EXPECT_EQ(Log("console.log"), "FILE: \"T\", LINE: 1, COMMENT: \"a 5 b #\"\n"
                                  "FILE: \"T\", LINE: 1, COMMENT: \"one 1\"\n"
                                  "FILE: \"T\", LINE: 1, COMMENT: \"x7 and #\"\n"
                                  "FILE: \"T\", LINE: 1, COMMENT: \"1.5 s -3\"\n");
}

TEST_F(ErrorImplTest, LevelsAndSwitches)
{
    ErrorAt(u"T", 2)->Debug(u"d1");
    ERROR()->WriteDebug(u"d2");
    ERROR()->DebugFormat(u"d#", 3);
    ERROR()->Console(true, u"quiet");
    ERROR()->IgnoreFormat(u"ignored #", 1);
    ERROR()->Error(u"e");
    EXPECT_EQ(Log("debug.log"), "");
    EXPECT_EQ(Log("console.log"), "");
    EXPECT_EQ(Log("error.log"), "FILE: \"T\", LINE: 2, COMMENT: \"e\"\n");

    ERROR()->SetDebugLog(true);
    ERROR()->DebugFormat(u"d#", 4);
    ERROR()->SetConsoleLog(false);
    ERROR()->ConsoleFormat(u"c#", 5);
    EXPECT_EQ(Log("debug.log"), "FILE: \"T\", LINE: 2, COMMENT: \"d4\"\n");
    EXPECT_EQ(Log("console.log"), "");
}

namespace costtest
{
// An argument that counts how often it is turned into text.
struct Counted
{
    int* filled;
};
WString ToWString(const Counted& value)
{
    ++*value.filled;
    return u"x";
}
} // namespace costtest

// Debug records and traces made while the debug log is off cost no filling (a trace is made
// per booking); on, they are written as before.
TEST_F(ErrorImplTest, AnOffDebugRecordOrTraceFillsNothing)
{
    int filled = 0;
    const costtest::Counted counted{&filled};
    ErrorAt(u"T", 3)->DebugFormat(u"d #", counted);
    ERROR()->DebugFormatQ(false, u"q #", counted);
    ERROR()->TraceFormat(u"t #", counted);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(Log("debug.log"), "");

    ERROR()->m_bDebugLog = true;
    ERROR()->DebugFormat(u"d #", counted);
    ERROR()->TraceFormat(u"t # #", counted, 2);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(Log("debug.log"), "FILE: \"T\", LINE: 3, COMMENT: \"d x\"\n"
                                "FILE: \"T\", LINE: 3, COMMENT: \"t x 2\"\n");
}

namespace
{
// A listener that keeps the last record it heard.
struct LastRecord
{
    void On(const WString& r) { seen = r; }
    ErrorImpl::Listener* Listen()
    {
        return NewCallback<MethodCallback1Param<LastRecord, void, const WString&>>(this, &LastRecord::On);
    }
    WString seen;
};
} // namespace

TEST_F(ErrorImplTest, AQuestionOfAKeyIsToldOnceFromEachPlace)
{
    ERROR()->SetDebugLog(true);
    for (const char16_t* key : {u"a", u"b", u"a", u"b", u"a"})
        ConsoleOncePerKey(u"Once", 4, u"no # here", key);
    ConsoleOncePerKey(u"Once", 5, u"none of # there", u"a");
    ConsoleOncePerKey(u"Twice", 4, u"no # here", u"a");
    EXPECT_EQ(Log("console.log"), "FILE: \"Once\", LINE: 4, COMMENT: \"no a here\"\n"
                                  "FILE: \"Once\", LINE: 4, COMMENT: \"no b here\"\n"
                                  "FILE: \"Once\", LINE: 5, COMMENT: \"none of a there\"\n"
                                  "FILE: \"Twice\", LINE: 4, COMMENT: \"no a here\"\n");
    const std::string debug = Log("debug.log");
    EXPECT_EQ(std::count(debug.begin(), debug.end(), '\n'), 3) << "asked again: debug";
}

TEST_F(ErrorImplTest, ListenersReceiveRecords)
{
    LastRecord sink;
    ERROR()->SetErrorListener(sink.Listen());
    ErrorAt(u"L", 9)->Error(u"boom");
    ERROR()->SetErrorListener(nullptr);
    EXPECT_EQ(sink.seen, u"FILE: \"L\", LINE: 9, COMMENT: \"boom\"");
}

// Paths of the system in a record are shown as they are on this system: the file-system
// form, with the spelling on disk and without "." folders; relative paths and text that only
// looks like a drive stay as they are. The listener sees what the log holds.
TEST_F(ErrorImplTest, RecordsShowSystemPathsAsTheyAreOnDisk)
{
    std::filesystem::create_directories(m_folder + "/Documents/skyroute/Save");
    std::filesystem::create_directories(m_folder + "/My Documents/x");
    const WString root = ToWString16(win32::FromFileSystemPath(m_folder));
    const std::string fs = m_folder;
    const struct
    {
        WString text;
        std::string shown;
    } cases[] = {
        {u"Save user file " + root + u"\\documents\\.\\skyroute\\save\\default-1.usr succeed",
         "Save user file " + fs + "/Documents/skyroute/Save/default-1.usr succeed"},
        {u"cannot open '" + root + u"\\My Documents\\x\\a b.ini' now",
         "cannot open '" + fs + "/My Documents/x/a b.ini' now"},
        {root + u"\\a.log and " + root + u"\\Documents\\", fs + "/a.log and " + fs + "/Documents/"},
        {u"cast\\samples\\walker_b.kfm", "cast\\samples\\walker_b.kfm"},
        {u"abc:\\x, 1:\\y and ground/c:\\z", "abc:\\x, 1:\\y and ground/c:\\z"},
    };
    LastRecord sink;
    ERROR()->SetConsoleListener(sink.Listen());
    std::string expected;
    for (const auto& c : cases)
    {
        ErrorAt(u"P", 1)->Console(c.text);
        const std::string line = "FILE: \"P\", LINE: 1, COMMENT: \"" + c.shown + "\"";
        EXPECT_EQ(ToNarrow(sink.seen).c_str(), line);
        expected += line + "\n";
    }
    ERROR()->SetConsoleListener(nullptr);
    EXPECT_EQ(Log("console.log"), expected);
}

// Records made on another thread while held back wait, with their own source, until the
// waiting thread writes them; the records made meanwhile keep their place before them.
TEST_F(ErrorImplTest, HeldBackRecordsAreWrittenInTheirOrderWhenTheWorkIsTaken)
{
    static std::vector<WString> s_seen;
    struct Sink
    {
        void On(const WString& r) { s_seen.push_back(r); }
    } sink;
    ERROR()->SetErrorListener(
        NewCallback<MethodCallback1Param<Sink, void, const WString&>>(&sink, &Sink::On));
    HeldBackRecords held;
    ErrorAt(u"Main", 1)->Console(u"before");
    std::thread work(
        [&held]
        {
            held.Begin();
            ErrorAt(u"Work", 7)->Console(u"first");
            ErrorAt(u"Work", 8)->Error(u"second");
            held.End();
        });
    work.join();
    ERROR()->Console(u"meanwhile"); // this thread's source is still its own
    EXPECT_TRUE(s_seen.empty());
    EXPECT_EQ(Log("error.log"), "");
    held.Write();
    held.Write(); // once only
    ERROR()->SetErrorListener(nullptr);
    EXPECT_EQ(Log("console.log"), "FILE: \"Main\", LINE: 1, COMMENT: \"before\"\n"
                                  "FILE: \"Main\", LINE: 1, COMMENT: \"meanwhile\"\n"
                                  "FILE: \"Work\", LINE: 7, COMMENT: \"first\"\n");
    EXPECT_EQ(Log("error.log"), "FILE: \"Work\", LINE: 8, COMMENT: \"second\"\n");
    EXPECT_EQ(s_seen, (std::vector<WString>{u"FILE: \"Work\", LINE: 8, COMMENT: \"second\""}));
}

// A debug record raises the game's warning box through the debug listener; a trace, written
// or held back, does not: the listener hears only the debug record.
TEST_F(ErrorImplTest, ATraceIsWrittenWithoutTheDebugListener)
{
    LastRecord sink;
    ERROR()->SetDebugListener(sink.Listen());
    ERROR()->m_bDebugLog = true;
    ErrorAt(u"T", 4)->TraceFormat(u"trace #", 1);
    EXPECT_EQ(sink.seen, u"");
    HeldBackRecords held;
    std::thread work(
        [&held]
        {
            held.Begin();
            ErrorAt(u"Work", 5)->TraceFormat(u"held trace");
            held.End();
        });
    work.join();
    held.Write();
    EXPECT_EQ(sink.seen, u"");
    ERROR()->Debug(u"warning");
    ERROR()->SetDebugListener(nullptr);
    EXPECT_EQ(sink.seen, u"FILE: \"T\", LINE: 4, COMMENT: \"warning\"");
    EXPECT_EQ(Log("debug.log"), "FILE: \"T\", LINE: 4, COMMENT: \"trace 1\"\n"
                                "FILE: \"Work\", LINE: 5, COMMENT: \"held trace\"\n"
                                "FILE: \"T\", LINE: 4, COMMENT: \"warning\"\n");
}

TEST_F(ErrorImplTest, SetLogFolderDeletesLogsOnlyWhenItMoves)
{
    ErrorAt(u"T", 1)->Console(u"kept");
    for (const char* name : {"debug.log", "error.log", "profile.log"})
        testsupport::WriteFile(m_folder + "/" + name, "old");
    SetLogFolder(SystemFolder(m_folder));
    EXPECT_FALSE(Log("console.log").empty());

    const std::string other = testsupport::MakeTempFolder("logs2");
    SetLogFolder(SystemFolder(other));
    SetLogFolder(SystemFolder(m_folder));
    for (const char* name : {"console.log", "debug.log", "error.log", "profile.log"})
        EXPECT_FALSE(testsupport::Exists(m_folder + "/" + name)) << name;
}

TEST(ReplaceFirst, Cases)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* pattern;
        bool found;
        const char16_t* result;
    } cases[] = {
        {u"a#b#", u"#", true, u"aXb#"}, {u"", u"#", false, u""},  {u"ab", u"abc", false, u"ab"},
        {u"", u"", true, u"X"},         {u"ab", u"", true, u"Xab"}, {u"ab", u"c", false, u"ab"},
    };
    for (const Case& c : cases)
    {
        WString text = c.text;
        EXPECT_EQ(ReplaceFirst(text, c.pattern, u"X"), c.found) << ToNarrow(c.text);
        EXPECT_EQ(text, c.result);
    }
}

// Records written before there is a log folder: held, then written first into the folder
// once it is set; still held when the error system ends, they go to standard error. Each
// case runs in a fresh process, as the log folder is the process's.
TEST(ErrorImplEarlyRecords, HeldUntilTheLogFolderIsSetOrTheEnd)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HoldEarlyRecords();
            ErrorAt(u"Early", 1)->Console(u"first");
            ErrorAt(u"Early", 2)->Error(u"broken");
            const std::string folder = testsupport::MakeTempFolder("early");
            SetLogFolder(SystemFolder(folder));
            ErrorAt(u"Early", 3)->Console(u"second");
            const bool ok = testsupport::ReadFile(folder + "/console.log") ==
                                "FILE: \"Early\", LINE: 1, COMMENT: \"first\"\n"
                                "FILE: \"Early\", LINE: 3, COMMENT: \"second\"\n" &&
                            testsupport::ReadFile(folder + "/error.log") ==
                                "FILE: \"Early\", LINE: 2, COMMENT: \"broken\"\n";
            ERROR()->Destroy();
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(
        {
            HoldEarlyRecords();
            ErrorAt(u"Early", 4)->Error(u"start failed");
            ERROR()->Destroy();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "FILE: \"Early\", LINE: 4, COMMENT: \"start failed\"");
}

// The logs stay open between records: a record is on disk before the caller goes on, so
// a crash right after it keeps it, and a log deleted or replaced meanwhile is made again.
TEST_F(ErrorImplTest, RecordIsOnDiskBeforeACrash)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child keeps this test's log folder
    EXPECT_DEATH(
        {
            ErrorAt(u"T", 5)->Console(u"last words");
            std::abort();
        },
        "");
    EXPECT_EQ(Log("console.log"), "FILE: \"T\", LINE: 5, COMMENT: \"last words\"\n");
}

TEST_F(ErrorImplTest, LogDeletedOrReplacedBetweenRecordsIsWrittenAgain)
{
    ErrorAt(u"T", 1)->Console(u"one");
    ErrorAt(u"T", 1)->Error(u"e1");
    std::remove((m_folder + "/console.log").c_str());
    ErrorAt(u"T", 2)->Console(u"two");
    EXPECT_EQ(Log("console.log"), "FILE: \"T\", LINE: 2, COMMENT: \"two\"\n");

    testsupport::WriteFile(m_folder + "/other.log", "kept\n");
    std::rename((m_folder + "/other.log").c_str(), (m_folder + "/error.log").c_str());
    ErrorAt(u"T", 3)->Error(u"e2");
    EXPECT_EQ(Log("error.log"), "kept\nFILE: \"T\", LINE: 3, COMMENT: \"e2\"\n");

    // Emptied in place: the next record starts the file.
    testsupport::WriteFile(m_folder + "/console.log", "");
    ErrorAt(u"T", 4)->Console(u"three");
    EXPECT_EQ(Log("console.log"), "FILE: \"T\", LINE: 4, COMMENT: \"three\"\n");
}
