// The notice window shows a notice only with settings for its key, for as long as they say.
#include "game/hud/GuiNotice.h"

#include <gtest/gtest.h>

#include "base/utils/LanguageImpl.h"
#include "base/utils/TextFileTestSupport.h"
#include "game/events/NoticeSystem.h"
#include "support/TestSupport.h"

namespace
{
class GuiNoticeTest : public testing::Test
{
protected:
    void TearDown() override { testsupport::TearDownSingletons(); }
};

TEST_F(GuiNoticeTest, ANoticeShowsForItsFadeOutOrUntilClosed)
{
    struct Case
    {
        float fadeOut;
        uint32 ticks;
    };
    for (const Case c : {Case{3.0f, 150u}, Case{0.5f, 25u}, Case{0.0f, 0u}, Case{-2.0f, 0u}})
    {
        NOTICESYSTEM()->ClearNotices();
        NOTICESYSTEM()->m_settings.push_back(NoticeSettings{"quest"});
        NOTICESYSTEM()->m_settings.back().m_fAutoFadeOut = c.fadeOut;
        GUINOTICE()->ClearNotices();
        GUINOTICE()->QueueNotice(NoticeData(u"quest"));
        EXPECT_TRUE(GUINOTICE()->m_bShown) << c.fadeOut;
        EXPECT_EQ(GUINOTICE()->m_uHideAfterTicks, c.ticks) << c.fadeOut;
    }
}

TEST_F(GuiNoticeTest, ANoticeWithoutSettingsIsNotShown)
{
    NOTICESYSTEM()->ClearNotices();
    NOTICESYSTEM()->m_settings.push_back(NoticeSettings{"quest"});
    GUINOTICE()->ClearNotices();
    GUINOTICE()->QueueNotice(NoticeData(u"unknown"));
    EXPECT_FALSE(GUINOTICE()->m_bShown);
    EXPECT_TRUE(GUINOTICE()->m_sCurrentKey.empty());
    GUINOTICE()->QueueNotice(NoticeData(u"quest"));
    EXPECT_TRUE(GUINOTICE()->m_bShown);
    EXPECT_EQ(GUINOTICE()->m_sCurrentKey, u"quest");
}

// The text is the key's "message" entry with the parameter in its first place; the caller's
// language folder stays selected, and the same worded notice waits only once.
TEST_F(GuiNoticeTest, ANoticeWithAParameterIsWordedFromTheMessageFolder)
{
    const std::string root = testsupport::MakeTempFolder("guinotice");
    testsupport::WriteFile(root + "/text/en.txt",
                           textfiles::Utf16File(u"folder\tlabel\ttextual\taudio\n"
                                                u"message\tquest\tNew task: <value> (<value>)\t\n"
                                                u"quest\tquest\tWrong folder\t\n"));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {textfiles::Sys(root + "/text")}, false));
    LANGUAGE()->SetFolder(u"quest");
    NOTICESYSTEM()->ClearNotices();
    GUINOTICE()->ClearNotices();

    GUINOTICE()->AddNoticeWithParameter(NoticeData(u"quest"), u"Fly to Bangkok");
    GUINOTICE()->AddNoticeWithParameter(NoticeData(u"quest"), u"Fly to Bangkok");
    GUINOTICE()->AddNoticeWithParameter(NoticeData(u"quest"), u"Fly home");
    ASSERT_EQ(GUINOTICE()->m_queue.size(), 2u);
    EXPECT_EQ(GUINOTICE()->m_queue[0].m_sText, u"New task: Fly to Bangkok (<value>)");
    EXPECT_EQ(GUINOTICE()->m_queue[1].m_sText, u"New task: Fly home (<value>)");
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"quest");
    LANGUAGE()->LoadLanguage(u"en", {}, false);
}
} // namespace
