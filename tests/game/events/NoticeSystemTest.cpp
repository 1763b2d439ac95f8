// The notice settings: the defaults record and how each section starts from it, the items of
// every key, and the missing file or defaults.
#include "game/events/NoticeSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"

namespace
{
// Runs the notice settings through a real file in a temporary folder and compares the parsed
// records with expected values. The tests go through LoadNotices, which writes init/notice.ini,
// empties the list and loads twice, first for the defaults record and then for the sections. A
// listener on the error system copies console texts into the one static vector returned here, so a
// test can count the message about missing defaults. SetUp empties that vector, and TearDown
// detaches the listener before the singletons go.
std::vector<std::string>& NoticeConsole()
{
    static std::vector<std::string> texts;
    return texts;
}

class NoticeSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("noticesystem");
        // The vector is shared by all tests in the process; texts left by an earlier one would
        // spoil the count in DefaultsMissing.
        NoticeConsole().clear();
        ERROR()->SetConsoleLog(true);
        // The unary plus turns the captureless lambda into a plain function pointer, which is why
        // the texts go to a static vector and not to a fixture member.
        ERROR()->SetConsoleListener(NewCallback<FunctionCallback1Param<void, const WString&>>(
            +[](const WString& r) { NoticeConsole().push_back(std::string(ToNarrow(r))); }));
        NOTICESYSTEM()->ClearNotices();
    }
    void TearDown() override
    {
        ERROR()->SetConsoleListener(nullptr);
        testsupport::TearDownSingletons();
    }
    // The game's start: the list emptied, the defaults, then every section.
    void LoadNotices(const std::string& text)
    {
        testsupport::WriteFile(m_folder + "/init/notice.ini", text);
        const WStringList folders{ToWString16(win32::FromFileSystemPath(m_folder + "/init"))};
        NOTICESYSTEM()->ClearNotices();
        // Sections take their missing items from the defaults record, so the pass with true has to
        // run before the one with false.
        NOTICESYSTEM()->Load(folders, true);
        NOTICESYSTEM()->Load(folders, false);
    }
    static int DefaultsMissing()
    {
        int count = 0;
        // A match adds 1 because the bool converts to int; a text that held the phrase twice would
        // still count once.
        for (const std::string& text : NoticeConsole())
            count += text.find("Didn't find defaultsettings!") != std::string::npos;
        return count;
    }

    std::string m_folder;
};

struct NoticeCase
{
    const char* what;
    const char* file;
    const char* key;
    const char16_t* font;
    int32 size;
    float color[4];
    float fadeOut;
};

TEST_F(NoticeSystemTest, SectionsStartFromTheDefaultsAndReadTheirItems)
{
    // FontSize is left out on purpose: the 14 expected in several cases is the built-in size,
    // which a partly filled defaults section leaves in place.
    const char* defaults = "[defaultsettings]\nFontName=Verdana\nFontColor=0.5,0.5,0.5,0.5\nAutoFadeOut=6\n";
    const NoticeCase cases[] = {
        {"a section of only FontSize takes the rest from the defaults", "[quest]\nFontSize=20\n", "quest",
         u"Verdana", 20, {0.5f, 0.5f, 0.5f, 0.5f}, 6.0f},
        {"three colour items leave alpha", "[hint]\nFontColor=1,0,0.25\n", "hint", u"Verdana", 14,
         {1.0f, 0.0f, 0.25f, 0.5f}, 6.0f},
        {"a fifth colour item is ignored", "[hint]\nFontColor=0,1,0,1,0.75\n", "hint", u"Verdana", 14,
         {0.0f, 1.0f, 0.0f, 1.0f}, 6.0f},
        {"several items keep the last", "[hint]\nFontSize=10,12\nAutoFadeOut=1,3\nFontName=A,B\n", "hint", u"B",
         12, {0.5f, 0.5f, 0.5f, 0.5f}, 3.0f},
        {"a section without keys and unknown keys", "[bare]\nFontWeight=bold\n", "bare", u"Verdana", 14,
         {0.5f, 0.5f, 0.5f, 0.5f}, 6.0f},
        {"no number reads as 0", "[bad]\nFontSize=big\nAutoFadeOut=soon\n", "bad", u"Verdana", 0,
         {0.5f, 0.5f, 0.5f, 0.5f}, 0.0f},
    };
    for (const NoticeCase& c : cases)
    {
        // Each case loads afresh, so the key hint, used by three of them, holds only the current
        // case's items.
        LoadNotices(std::string(defaults) + c.file);
        const NoticeSettings* settings = NOTICESYSTEM()->GetSettings(c.key);
        // Stops the test on null, since the lines below dereference the pointer.
        ASSERT_NE(settings, nullptr) << c.what;
        EXPECT_EQ(settings->m_sFontName, c.font) << c.what;
        EXPECT_EQ(settings->m_iFontSize, c.size) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(settings->m_afFontColor[i], c.color[i]) << c.what << " item " << i;
        EXPECT_FLOAT_EQ(settings->m_fAutoFadeOut, c.fadeOut) << c.what;
    }
    // The console is not emptied between cases, so this covers all six loads.
    EXPECT_EQ(DefaultsMissing(), 0);
    EXPECT_EQ(NOTICESYSTEM()->GetSettings("Quest"), nullptr) << "keys are case-sensitive";
    EXPECT_EQ(NOTICESYSTEM()->GetSettings("nosuchnotice"), nullptr);
}

TEST_F(NoticeSystemTest, WithoutDefaultsTheBuiltInOnesHoldAndTheConsoleSaysSoOnce)
{
    LoadNotices("[quest]\nFontSize=20\n");
    // Load ran twice, yet only one message is expected: the pass for the sections adds none.
    EXPECT_EQ(DefaultsMissing(), 1);
    const NoticeSettings* quest = NOTICESYSTEM()->GetSettings("quest");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->m_sFontName, u"Arial");
    EXPECT_EQ(quest->m_iFontSize, 20);
    for (float item : quest->m_afFontColor)
        EXPECT_FLOAT_EQ(item, 1.0f);
    EXPECT_FLOAT_EQ(quest->m_fAutoFadeOut, -1.0f);

    // No file at all: nothing to show, said once again by the defaults' load.
    NoticeConsole().clear();
    const WStringList missing{ToWString16(win32::FromFileSystemPath(m_folder + "/none"))};
    NOTICESYSTEM()->ClearNotices();
    EXPECT_FALSE(NOTICESYSTEM()->Load(missing, true));
    EXPECT_FALSE(NOTICESYSTEM()->Load(missing, false));
    EXPECT_TRUE(NOTICESYSTEM()->m_settings.empty());
    EXPECT_EQ(DefaultsMissing(), 1);
}

TEST_F(NoticeSystemTest, TheDefaultsStayForTheRunAndTheFirstOfTwoSectionsIsFound)
{
    LoadNotices("[defaultsettings]\nFontSize=30\n[quest]\nFontSize=18\n");
    // A later file without defaults still starts from the ones read before.
    LoadNotices("[hint]\nAutoFadeOut=2\n");
    const NoticeSettings* hint = NOTICESYSTEM()->GetSettings("hint");
    ASSERT_NE(hint, nullptr);
    // The 30 comes from the first file. The second has no defaults section, and ClearNotices
    // empties the list but leaves the defaults record alone.
    EXPECT_EQ(hint->m_iFontSize, 30);
    EXPECT_EQ(NOTICESYSTEM()->GetSettings("quest"), nullptr) << "the list was emptied";

    NOTICESYSTEM()->ClearNotices();
    // Put into the list directly, since only the lookup matters here: of two entries under one
    // key, the earlier one is returned.
    NOTICESYSTEM()->m_settings.push_back(NoticeSettings{"twice", u"First"});
    NOTICESYSTEM()->m_settings.push_back(NoticeSettings{"twice", u"Second"});
    EXPECT_EQ(NOTICESYSTEM()->GetSettings("twice")->m_sFontName, u"First");
}
} // namespace
