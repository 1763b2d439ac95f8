// The notice window shows a notice only with settings for its key, for as long as they say.
#include "game/hud/GuiNotice.h"

#include <gtest/gtest.h>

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
} // namespace
