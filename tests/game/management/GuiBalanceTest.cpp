// The balance window's frame on the GUI's fakes: its timed handler, the switch between the
// table and the chart, and the view it reopens on.
#include <gtest/gtest.h>

#include "ManagementFixture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "game/management/GuiBalance.h"
#include "game/management/GuiBalanceGraph.h"
#include "game/management/GuiBalanceTable.h"

namespace
{
using namespace managementtest;

class GuiBalanceTest : public ManagementFixture
{
protected:
    void SetUp() override
    {
        ManagementFixture::SetUp();
        Texts();
        FrameLayout();
        TableLayout();
        SetDay(3);
        for (int32 player = 0; player < 4; ++player)
            Airline(player, kBosses[player], {Day({}), Day({}), Day({}), Day({{"routeincome", 100}})});
    }
    GuiBalance* Opened()
    {
        GuiBalance* balance = GUIBALANCE();
        balance->LoadGuiLayer(true);
        balance->Open();
        return balance;
    }
    size_t HandlerCount() const
    {
        size_t count = 0;
        for (const auto& handler : host.handlers)
            count += handler.name == GuiBalance::kUpdateHandler;
        return count;
    }
};

TEST_F(GuiBalanceTest, ASecondShowRegistersOneHandlerOfFiveSeconds)
{
    GuiBalance* balance = Opened();
    ASSERT_TRUE(balance->m_bInitialised);
    balance->Show();
    EXPECT_EQ(HandlerCount(), 1u);
    const guitest::FakeHost::Handler* handler = Handler(GuiBalance::kUpdateHandler);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->interval, 250);
    EXPECT_FALSE(RunHandler(GuiBalance::kUpdateHandler)) << "the handler stays";
    balance->Close();
    EXPECT_FALSE(balance->IsHandlerRegistered());
}

TEST_F(GuiBalanceTest, TheTogglesSwitchBetweenTableAndChartAndAClosedChartReopensOnTheTable)
{
    GuiBalance* balance = Opened();
    ASSERT_TRUE(balance->m_bInitialised);
    GuiBalance::GuiBalance_Table* table = balance->GetTable();
    GuiBalance::GuiBalance_Graph* graph = balance->GetGraph();
    EXPECT_TRUE(table->IsOpen() || table->IsOpening());
    EXPECT_EQ(table->GetParent(), balance) << "the view is the window's child";
    EXPECT_FALSE(graph->IsOpen() || graph->IsOpening());

    table->ZoomOut();
    balance->OnViewToggled(balance->GetChartToggle());
    EXPECT_TRUE(balance->IsChartShown());
    EXPECT_TRUE(balance->GetChartToggle()->IsChecked());
    EXPECT_FALSE(balance->GetTableToggle()->IsChecked());
    EXPECT_TRUE(graph->IsOpen() || graph->IsOpening());
    EXPECT_TRUE(graph->m_bAccountMode);
    EXPECT_EQ(graph->m_iLineMaskIndex, 1);
    EXPECT_FALSE(table->IsOpen() || table->IsOpening());

    balance->OnViewToggled(balance->GetTableToggle());
    EXPECT_FALSE(balance->IsChartShown());
    EXPECT_EQ(table->GetPeriodLength(), 1) << "back on the current day";
    EXPECT_EQ(table->GetHeader()->GetText(), u"<current day>");

    balance->OnViewToggled(balance->GetChartToggle());
    balance->Close();
    balance->Open();
    EXPECT_FALSE(balance->IsChartShown());
    EXPECT_TRUE(balance->GetTableToggle()->IsChecked());
    EXPECT_TRUE(table->IsOpen() || table->IsOpening());
    EXPECT_FALSE(graph->IsOpen() || graph->IsOpening());
}

TEST_F(GuiBalanceTest, AFrameLackingAControlIsNotBuilt)
{
    PixelLayout("statistic", "Picture|statisticback||100|50|820|640||||\n");
    GuiBalance* balance = Opened();
    EXPECT_FALSE(balance->m_bInitialised);
    EXPECT_EQ(HandlerCount(), 0u);
}
} // namespace
