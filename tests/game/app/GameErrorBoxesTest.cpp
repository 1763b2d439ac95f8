// The game's error boxes as the game installs them: a record of a fault shows its box and
// ends the program, a warning ends it only on Abort, and input the game refuses and goes
// on after (a damaged save, a missing notice file) shows no box and ends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppError.h"
#include "game/app/GameCallbacks.h"
#include "game/events/NoticeSystem.h"
#include "game/frontend/GuiAppContainer.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/airline/RecordingErrorHost.h"

namespace gameerrorboxes
{
// The console records' texts, heard beside the game's own console listener.
std::vector<std::string>& ConsoleTexts()
{
    static std::vector<std::string> texts;
    return texts;
}
bool InConsole(const std::string& part)
{
    for (const std::string& text : ConsoleTexts())
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

class GameErrorBoxes : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("gameerrorboxes");
        std::string bytes{'\xFF', '\xFE'};
        for (char c : std::string("folder\tlabel\ttextual\nError\tWarning\tWarning\n"))
            bytes += {c, '\0'};
        testsupport::WriteFile(m_folder + "/text/en.txt", bytes);
        ASSERT_TRUE(
            LANGUAGE()->LoadLanguage(u"en", {ToWString16(win32::FromFileSystemPath(m_folder + "/text"))}, false));
        ERROR()->SetErrorListener(nullptr);
        ERROR()->SetDebugListener(nullptr);
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetConsoleLog(true);
        AirlineHost::Install(&m_host);
        InstallGameErrorListeners();
        ASSERT_TRUE(ERROR()->HasErrorListener()) << "the game starts with its error box on";
        ASSERT_TRUE(ERROR()->HasDebugListener()) << "the game starts with its warning box on";
    }
    void TearDown() override
    {
        if (AppError::Exists())
            APPERROR()->Destroy();
        AirlineHost::Install(nullptr);
        ERROR()->SetConsoleListener(nullptr);
        ERROR()->SetDebugLog(false);
        testsupport::TearDownSingletons();
    }
    // The console listener in place of the game's, to read what was said instead of a box.
    void ListenToConsole()
    {
        ConsoleTexts().clear();
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(+[](const WString& r) {
            ConsoleTexts().push_back(std::string(ToNarrow(r)));
        }));
    }
    WString Path(const std::string& name) const
    {
        return ToWString16(win32::FromFileSystemPath(m_folder + "/" + name));
    }

    std::string m_folder;
    apperrortest::RecordingErrorHost m_host;
};

// With debug records on, as a developer plays: the boxes and what ends the program.
TEST_F(GameErrorBoxes, AFaultEndsTheProgramAndAWarningOnlyOnAbort)
{
    ERROR()->SetDebugLog(true);
    const struct
    {
        const char* what;
        bool error;
        int32 answer;
        const char* title;
        int ends;
    } cases[] = {
        {"error", true, AppError::kCodeNone, "ERROR", 1},
        {"warning, Abort", false, AppError::kCodeAbort, "Warning", 1},
        {"warning, Ignore", false, AppError::kCodeIgnore, "Warning", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_host.boxes.clear();
        m_host.ends = 0;
        if (c.error)
            ERROR()->Error(u"Out of memory");
        else
            ERROR()->Debug(u"Odd value");
        ASSERT_EQ(m_host.Titles(), std::vector<std::string>{c.title});
        if (!c.error)
        {
            EXPECT_EQ(m_host.ends, 0) << "a warning waits for its answer";
            m_host.Answer(c.answer);
        }
        EXPECT_EQ(m_host.ends, c.ends);
    }
    ERROR()->SetDebugLog(false);
    ERROR()->Debug(u"quiet");
    EXPECT_EQ(m_host.boxes.size(), 1u) << "without debug records no warning";
}

// A damaged save is refused and the game goes on: a console record, no box, no end, also
// with debug records on.
TEST_F(GameErrorBoxes, ARefusedDamagedSaveDoesNotEndTheGame)
{
    ERROR()->SetDebugLog(true);
    ListenToConsole();
    const struct
    {
        const char* file;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"short.sav", "COMP\x01\x02\x03", "Compressed container too short"},
        {"packed.sav", "COMP" + std::string(40, '\x5A'), "is damaged"},
        {"cut.sav", "<user>\n <name.st>abc", "is damaged"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        ConsoleTexts().clear();
        testsupport::WriteFile(m_folder + "/" + c.file, c.bytes);
        XML document;
        EXPECT_FALSE(document.LoadFile(Path(c.file)));
        EXPECT_TRUE(InConsole(c.said));
    }
    EXPECT_TRUE(m_host.boxes.empty());
    EXPECT_EQ(m_host.ends, 0);
}

// A window whose layout is missing: with debug records on its warning shows, Ignore goes on
// and the window still loads.
class LayoutlessWindow : public GuiAppContainer
{
public:
    LayoutlessWindow() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"nothere") {}
    bool BuildControls() override { return true; }
    bool InitStyle() override { return true; }
    void CreateMoveControllers() override {}
};

TEST_F(GameErrorBoxes, AMissingLayoutWarnsAndTheGameGoesOn)
{
    ERROR()->SetDebugLog(true);
    LayoutlessWindow window;
    EXPECT_TRUE(window.LoadGuiLayer(false));
    ASSERT_EQ(m_host.Titles(), std::vector<std::string>{"Warning"});
    m_host.Answer(AppError::kCodeIgnore);
    EXPECT_EQ(m_host.ends, 0);
}

// No notice file: the notices stay empty and the game goes on without a warning.
TEST_F(GameErrorBoxes, AMissingNoticeFileShowsNoWarning)
{
    ERROR()->SetDebugLog(true);
    ListenToConsole();
    EXPECT_FALSE(NOTICESYSTEM()->Load({Path("init")}, true));
    EXPECT_FALSE(NOTICESYSTEM()->Load({Path("init")}, false));
    EXPECT_TRUE(NOTICESYSTEM()->m_settings.empty());
    EXPECT_TRUE(InConsole("Didn't find defaultsettings!"));
    EXPECT_TRUE(m_host.boxes.empty());

    testsupport::WriteFile(m_folder + "/init/notice.ini", "[defaultsettings]\r\nFontSize=12\r\n[quest]\r\n");
    EXPECT_TRUE(NOTICESYSTEM()->Load({Path("init")}, true));
    EXPECT_TRUE(NOTICESYSTEM()->Load({Path("init")}, false));
    EXPECT_NE(NOTICESYSTEM()->GetSettings("quest"), nullptr);
}
} // namespace gameerrorboxes
