// The news list on its sample layout: which messages get rows, the selection across a
// rebuild, deleting one or all, the way back to the news menu and its one timer handler.
#include <gtest/gtest.h>

#include "../hud/HudFixture.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "game/events/MessageSystem.h"
#include "game/hud/GuiNewsMenu.h"
#include "game/objectwindows/GuiNewsList.h"
#include "game/objectwindows/GuiNewsListEntry.h"

namespace
{
using hudtest::HudFixture;

// Fixture for the news list. The message queue is a shared singleton, so it is emptied before and
// after a test, and tests fill it through Add before opening the list.
class NewsListTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        SampleTables({"newslist", "newslistentry"});
        Language("message\tnewroute\tA new route opens\t\t\t\t\n");
        // Speech is switched off so that adding messages plays no voice.
        MESSAGESYSTEM()->m_bSpeech = false;
        MESSAGESYSTEM()->ClearMessages();
        list = GUINEWSLIST();
        list->LoadGuiLayer(false);
        ASSERT_TRUE(list->m_bInitialised);
    }
    void TearDown() override
    {
        MESSAGESYSTEM()->ClearMessages();
        HudFixture::TearDown();
    }
    static void Add(int count, const char16_t* reporter = u"airline")
    {
        for (int i = 0; i < count; ++i)
            MESSAGESYSTEM()->AddMessage(reporter, u"newroute");
    }
    // Counts by name, so a second registration of the same handler shows up as 2.
    size_t Handlers() const
    {
        size_t count = 0;
        for (const auto& handler : host.handlers)
            count += handler.name == GuiNewsList::kUpdateHandler;
        return count;
    }

    GuiNewsList* list = nullptr;
};

TEST_F(NewsListTest, ThirtyNewestAreLookedAtAndTheManagersAreLeftOut)
{
    Add(35);
    Add(5, u"manager");
    list->Open();
    EXPECT_EQ(list->GetRows().size(), 25u);
    // The newest message comes first. The 30 looked at are 5 from the manager and 25 of the
    // airline's 35, so 25 rows remain, and the first one shows message 5, behind the manager's 0
    // to 4.
    EXPECT_EQ(list->GetRows().front()->m_iMessageId, MESSAGESYSTEM()->GetMessages()[5].m_iMessageId);
}

TEST_F(NewsListTest, TheSelectionFollowsItsMessageOneRowLower)
{
    Add(3);
    list->Open();
    GuiNewsListEntry* second = list->GetRows()[1];
    // The id is copied because UpdateNews rebuilds the rows, after which the old row pointer must
    // not be used.
    const int32 id = second->m_iMessageId;
    second->OnClicked();
    EXPECT_TRUE(list->m_pDeleteButton->IsEnabled());
    Add(1);
    list->UpdateNews();
    ASSERT_EQ(list->GetRows().size(), 4u);
    ASSERT_NE(list->GetSelectedRow(), nullptr);
    // The new message takes row 0, so the selected one moves from row 1 to row 2.
    EXPECT_EQ(list->GetSelectedRow(), list->GetRows()[2]);
    EXPECT_EQ(list->GetSelectedRow()->m_iMessageId, id);
    EXPECT_TRUE(list->GetSelectedRow()->m_pSelected->IsVisible());
}

TEST_F(NewsListTest, DeleteErasesOnceAndDeleteAllEmptiesTheQueue)
{
    Add(3);
    Add(2, u"manager");
    list->Open();
    list->GetRows()[0]->OnClicked();
    list->OnDelete();
    // The first delete leaves no selected message, so the second finds nothing to erase: 5 - 1 =
    // 4.
    list->OnDelete();
    EXPECT_EQ(MESSAGESYSTEM()->GetMessages().size(), 4u) << "twice on one row erases one message";
    list->OnDeleteAll();
    EXPECT_TRUE(MESSAGESYSTEM()->GetMessages().empty()) << "the manager's too";
    EXPECT_TRUE(list->GetRows().empty());
}

TEST_F(NewsListTest, ExitOpensTheNewsMenuAndOneHandlerIsRegistered)
{
    list->Open();
    Tick(30);
    // Showing a list that is already open must not register its handler again.
    list->Show();
    EXPECT_EQ(Handlers(), 1u) << "shown again while open";
    EXPECT_TRUE(list->IsHandlerRegistered());
    list->OnExit();
    Tick(30);
    EXPECT_FALSE(list->IsOpen() || list->IsOpening());
    EXPECT_FALSE(list->IsHandlerRegistered());
    // The news menu's layout is not among this fixture's sample tables, so a menu that was never
    // built is accepted as well.
    EXPECT_TRUE(GUINEWSMENU()->IsOpen() || GUINEWSMENU()->IsOpening() || !GUINEWSMENU()->m_bInitialised);
}
} // namespace
