// The game's listeners on the error system: which record shows which box, when the
// program ends, and what reaches the in-game console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/gui/Console.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppError.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/airline/RecordingErrorHost.h"

namespace
{
using apperrortest::RecordingErrorHost;

// Gives the listeners a small language file and a host that records boxes and program ends, so a
// fatal error can be tested without ending the test run.
class AppErrorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string folder = testsupport::MakeTempFolder("apperror");
        // The file is UTF-16, little endian: first the byte order mark FF FE, then the text.
        std::string bytes{'\xFF', '\xFE'};
        // Each character is followed by a zero byte, so "M" becomes 4D 00. This works for ASCII
        // only. The columns are folder, label and text, separated by tabs.
        for (char c : std::string("folder\tlabel\ttextual\nError\tWarning\tAttention\nMenu\tOk\tOK\n"))
            bytes += {c, '\0'};
        testsupport::WriteFile(folder + "/text/en.txt", bytes);
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {ToWString16(win32::FromFileSystemPath(folder + "/text"))}, false));
        // A folder other than the one the boxes use, so a test can see that showing a box changes
        // it.
        LANGUAGE()->SetFolder(u"Menu");
        AirlineHost::Install(&m_host);
    }
    void TearDown() override
    {
        AirlineHost::Install(nullptr);
        // Some tests leave debug logging on, so it is switched off here for the next one.
        ERROR()->SetDebugLog(false);
        testsupport::TearDownSingletons();
    }

    RecordingErrorHost m_host;
};
} // namespace

TEST_F(AppErrorTest, AnErrorShowsItsBoxAndEndsTheProgramWithoutWaiting)
{
    // Called directly, without Initialize: showing a box does not depend on the installed
    // listeners.
    APPERROR()->ShowError(u"Disk gone");
    ASSERT_EQ(m_host.boxes.size(), 1u);
    EXPECT_EQ(m_host.boxes[0].title, "ERROR");
    EXPECT_EQ(m_host.boxes[0].text, "Disk gone");
    // The codes are a plain array, copied into a vector so that all three are compared and printed
    // together.
    EXPECT_EQ(std::vector<int32>(m_host.boxes[0].codes, m_host.boxes[0].codes + 3),
              (std::vector<int32>{11, 0, 11}));
    EXPECT_EQ(m_host.pending, nullptr) << "no answer is waited for";
    EXPECT_EQ(m_host.ends, 1);
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"error") << "folder names are kept in lower case";
}

// The warning returns at once; the program ends only when Abort is pressed later.
TEST_F(AppErrorTest, AWarningEndsTheProgramOnlyWhenAbortIsPressed)
{
    struct Case
    {
        int32 answer;
        int ends;
    };
    // Only Abort ends the program; Ignore and an answer without a code both let it run on.
    const Case cases[] = {{AppError::kCodeAbort, 1}, {AppError::kCodeIgnore, 0}, {AppError::kCodeNone, 0}};
    for (const Case& c : cases)
    {
        m_host.boxes.clear();
        m_host.ends = 0;
        // The round before left the error folder selected, so it is set back for the folder check
        // below to mean something.
        LANGUAGE()->SetFolder(u"Menu");
        APPERROR()->ShowWarning(u"Odd value");
        ASSERT_EQ(m_host.boxes.size(), 1u) << c.answer;
        EXPECT_EQ(m_host.boxes[0].title, "Attention") << "the Error folder's Warning text";
        EXPECT_EQ(m_host.boxes[0].text, "Odd value");
        EXPECT_EQ(std::vector<int32>(m_host.boxes[0].codes, m_host.boxes[0].codes + 3),
                  (std::vector<int32>{6, 11, 1}));
        EXPECT_EQ(LANGUAGE()->GetFolderName(), u"error") << "folder names are kept in lower case";
        EXPECT_EQ(m_host.ends, 0) << "nothing ends before the answer";
        // Delivers the answer after ShowWarning has long returned, which is when the end may come.
        m_host.Answer(c.answer);
        EXPECT_EQ(m_host.ends, c.ends) << c.answer;
    }
}

// Installed, the listeners hear the records: debug records only while debug logging is on;
// console records go to the console once it exists.
TEST_F(AppErrorTest, TheInstalledListenersHearTheirRecords)
{
    // Initialize leaves a listener that is already there in place, so all three are emptied first
    // for the game's own to be installed.
    ERROR()->SetErrorListener(nullptr);
    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetConsoleListener(nullptr);
    APPERROR()->Initialize();

    ERROR()->SetDebugLog(false);
    ERROR()->Debug(u"quiet");
    EXPECT_TRUE(m_host.boxes.empty()) << "no debug record, no box";

    ERROR()->SetDebugLog(true);
    ERROR()->Debug(u"loud");
    ASSERT_EQ(m_host.boxes.size(), 1u);
    EXPECT_EQ(m_host.boxes[0].title, "Attention");
    // Ignore adds no end, so the single end counted below belongs to the fatal error.
    m_host.Answer(AppError::kCodeIgnore);
    EXPECT_EQ(m_host.ends, 0);

    ERROR()->Error(u"fatal");
    ASSERT_EQ(m_host.boxes.size(), 2u);
    EXPECT_EQ(m_host.boxes[1].title, "ERROR");
    EXPECT_EQ(m_host.ends, 1);

    ERROR()->SetConsoleLog(true);
    ERROR()->Console(u"before the console");
    EXPECT_FALSE(gui::Console::Exists()) << "no console is made for a record";
    // Asking for the console creates it, so from here on console records have a place to go.
    GUICONSOLE();
    ERROR()->Console(u"line one");
    ASSERT_FALSE(GUICONSOLE()->GetLines().empty());
    // Searched for and not compared, so the line may hold more than the record's text.
    EXPECT_NE(std::string(ToNarrow(GUICONSOLE()->GetLines().back())).find("line one"), std::string::npos);

    // Gone, the listeners are taken out with it: later records reach nothing dead.
    APPERROR()->Destroy();
    EXPECT_FALSE(ERROR()->HasErrorListener());
    EXPECT_FALSE(ERROR()->HasDebugListener());
    EXPECT_FALSE(ERROR()->HasConsoleListener());
    ERROR()->Error(u"after");
    EXPECT_EQ(m_host.boxes.size(), 2u);
}

TEST_F(AppErrorTest, ACaptureAlreadyListeningStays)
{
    // Static because the callback is a plain function pointer and cannot capture a local. It is
    // set to zero separately, as the initializer runs only once per process.
    static int s_captured = 0;
    s_captured = 0;
    ERROR()->SetErrorListener(NewCallback<FunctionCallback1Param<void, const WString&>>(+[](const WString&) {
        ++s_captured;
    }));
    APPERROR()->Initialize();
    ERROR()->Error(u"captured");
    EXPECT_EQ(s_captured, 1);
    EXPECT_TRUE(m_host.boxes.empty());
    // Destroy removes only what Initialize installed, so the test has to take its own listener out
    // afterwards.
    APPERROR()->Destroy();
    EXPECT_TRUE(ERROR()->HasErrorListener()) << "the capture is not the game's to remove";
    ERROR()->SetErrorListener(nullptr);
}

// A box that itself writes a record (a missing layout, a missing text) gets no second box.
TEST_F(AppErrorTest, ARecordWrittenWhileABoxShowsGetsNoBox)
{
    ERROR()->SetDebugListener(nullptr);
    ERROR()->SetErrorListener(nullptr);
    APPERROR()->Initialize();
    ERROR()->SetDebugLog(true);
    // Runs while the box is being shown. If the debug record opened a box of its own, that box
    // would write the next record, and so on without end.
    m_host.onBox = [] { ERROR()->Debug(u"from inside the box"); };
    ERROR()->Error(u"outer");
    EXPECT_EQ(m_host.boxes.size(), 1u);
    // The record inside is passed over, but the outer error still ends the program.
    EXPECT_EQ(m_host.ends, 1);
    APPERROR()->Destroy();
}
