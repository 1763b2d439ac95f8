/*
 * Drives the shared LANGUAGE() table with small tab-separated UTF-16 files that the fixture writes
 * into folders a and b of a temporary directory. A test loads a list of folders, selects one text
 * folder with SetFolder and then looks up labels, while LogCapture counts the warnings made during
 * its scope. The table outlives a test, so TearDown loads an empty folder list to keep texts from
 * reaching the next one.
 */
#include "base/utils/LanguageImpl.h"

#include <gtest/gtest.h>
#include <string>

#include "base/utils/TextFileTestSupport.h"
#include "support/TestSupport.h"

using textfiles::LogCapture;
using textfiles::Sys;
using textfiles::Utf16File;

namespace
{
class LanguageImplTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = testsupport::MakeTempFolder("language");
        // Folder A comes first in the list and wins; folder B has its columns in another
        // order and case, and a column the loader does not read.
        Write("a", u"folder\tlabel\ttextual\ttextualplural\thint\taudio\tdescription\n"
                   u"Menu\tOK\tA okay\tA okays\tA hint\tok.wav\tA description\n"
                   u"menu\tlines\tone<br>two<br><br>three\t\t\t\t\n"
                   u"menu\tquoted\tsay \"hello\"\t\t\t\t\n");
        // Only this file has a row in text folder Error, which gives
        // UnknownFolderKeepsPreviousTable a second folder to select.
        Write("b", u"LABEL\tExtra\tFolder\tTEXTUAL\tTextualPlural\tHint\tAudio\tDescription\n"
                   u"ok\tx\tmenu\tB okay\t\t\t\t\n"
                   u"Start_Game\tx\tmenu\tStart game\t\t\t\t\n"
                   u"Warning\tx\tError\tWarning\t\t\t\t\n");
    }
    void TearDown() override { LANGUAGE()->LoadLanguage(u"en", {}, false); }

    void Write(const char* folder, std::u16string_view text)
    {
        testsupport::WriteFile(m_root + "/" + folder + "/en.txt", Utf16File(text));
    }
    WString Folder(const char* name) const { return Sys(m_root + "/" + name); }
    bool LoadBoth(bool brackets)
    {
        return LANGUAGE()->LoadLanguage(u"en", {Folder("a"), Folder("b")}, brackets);
    }

    std::string m_root;
};
} // namespace

TEST_F(LanguageImplTest, FirstFolderWinsAndHeadersAreCaseBlind)
{
    ASSERT_TRUE(LoadBoth(false));
    // The rows are filed under both Menu and menu, so one lookup folder has to gather them
    // whatever their case.
    ASSERT_TRUE(LANGUAGE()->SetFolder(u"MENU"));
    const LanguageEntry ok = LANGUAGE()->GetEntry(u"ok");
    EXPECT_EQ(ok.textual, u"A okay");
    EXPECT_EQ(ok.textualplural, u"A okays");
    EXPECT_EQ(ok.hint, u"A hint");
    EXPECT_EQ(ok.audio, u"ok.wav");
    EXPECT_EQ(ok.description, u"A description");
    // Start_Game is found only in folder b: the files are merged label by label, and the first
    // folder wins only where both have the label.
    EXPECT_EQ(LANGUAGE()->GetEntry(u"START_GAME").textual, u"Start game");
    // Every <br> turns into one line feed, so two in a row leave an empty line. Double quotes are
    // dropped from the text.
    EXPECT_EQ(LANGUAGE()->GetEntry(u"lines").textual, u"one\ntwo\n\nthree");
    EXPECT_EQ(LANGUAGE()->GetEntry(u"quoted").textual, u"say hello");
    EXPECT_TRUE(LANGUAGE()->HasEntry(u"Start_Game"));
}

TEST_F(LanguageImplTest, MissingLabelsFallBackWithOneWarning)
{
    ASSERT_TRUE(LoadBoth(false));
    ASSERT_TRUE(LANGUAGE()->SetFolder(u"menu"));
    {
        LogCapture log;
        // The label stands in for textual and hint, but not for textualplural. It keeps the
        // caller's spelling, while the warning names it in lower case.
        const LanguageEntry& entry = LANGUAGE()->GetEntry(u"Foo");
        EXPECT_EQ(entry.textual, u"Foo");
        EXPECT_EQ(entry.hint, u"Foo");
        EXPECT_EQ(entry.textualplural, u"");
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_EQ(log.Count(u"Warning: No entry available in language file for:\tmenu\tfoo\t"), 1u);
    }
    {
        LogCapture log;
        const WString context = u"Tooltip #1";
        LANGUAGE()->GetEntry(u"Bar", &context);
        EXPECT_EQ(log.Count(u"Warning: No entry Tooltip #1 available in language file for:\tmenu\tbar\t"),
                  1u);
    }
    {
        LogCapture log;
        // Foo was asked for above, yet it still does not count as an entry: the fallback must not
        // be stored as if it had been loaded.
        EXPECT_EQ(LANGUAGE()->FindEntry(u"Foo").textual, u"");
        EXPECT_FALSE(LANGUAGE()->HasEntry(u"Foo"));
        EXPECT_EQ(log.Count(), 0u);
    }

    ASSERT_TRUE(LoadBoth(true));
    LANGUAGE()->SetFolder(u"menu");
    EXPECT_EQ(LANGUAGE()->GetEntry(u"Foo").textual, u"[Foo]");
}

TEST_F(LanguageImplTest, UnknownFolderKeepsPreviousTable)
{
    ASSERT_TRUE(LoadBoth(false));
    ASSERT_TRUE(LANGUAGE()->SetFolder(u"Error"));
    // The failed call leaves the Error texts in use, but later warnings already name the requested
    // folder, nowhere.
    EXPECT_FALSE(LANGUAGE()->SetFolder(u"Nowhere"));
    LogCapture log;
    EXPECT_EQ(LANGUAGE()->GetEntry(u"warning").textual, u"Warning");
    LANGUAGE()->GetEntry(u"gone");
    EXPECT_EQ(log.Count(u"\tnowhere\tgone\t"), 1u);
}

TEST_F(LanguageImplTest, NothingLoadedAnswersQuietly)
{
    EXPECT_FALSE(LANGUAGE()->LoadLanguage(u"en", {}, true));
    // Both folders hold only en.txt, so asking for fr finds no file and the load fails.
    EXPECT_FALSE(LANGUAGE()->LoadLanguage(u"fr", {Folder("a"), Folder("b")}, true));
    EXPECT_FALSE(LANGUAGE()->IsLoaded());
    LogCapture log;
    EXPECT_FALSE(LANGUAGE()->SetFolder(u"menu"));
    LANGUAGE()->GetEntry(u"ok");
    EXPECT_FALSE(LANGUAGE()->HasEntry(u"ok"));
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(LanguageImplTest, MissingColumnStaysEmptyAndIsReported)
{
    Write("c", u"folder\tlabel\ttextual\n"
               u"menu\tok\tOkay\n");
    LogCapture log;
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Folder("c")}, false));
    // The file has three of the seven columns; textualplural, hint, audio and description make the
    // four messages.
    EXPECT_EQ(log.Count(u"no column"), 4u);
    LANGUAGE()->SetFolder(u"menu");
    EXPECT_EQ(LANGUAGE()->GetEntry(u"ok").textual, u"Okay");
    // The label exists, so its missing hint stays empty instead of falling back to the label.
    EXPECT_EQ(LANGUAGE()->GetEntry(u"ok").hint, u"");
}

TEST_F(LanguageImplTest, SampleEnglishTextsLoad)
{
    // These texts come from the program's own data/text folder, so renaming one of the labels
    // there fails this test.
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Sys(SKYROUTE_SOURCE_DIR "/data/text")}, false));
    ASSERT_TRUE(LANGUAGE()->SetFolder(u"Error"));
    for (const char16_t* label : {u"Warning", u"ShaderRequirements", u"InitializationFailed"})
        EXPECT_TRUE(LANGUAGE()->HasEntry(label));
}
