// The flight planning tabs: which list each tab opens and closes, and how the tabs follow the
// lists when another window opened one of them.
#include "OrderFixture.h"

#include "base/gui/Radiobutton.h"

namespace ordertest
{
namespace
{
class GuiFlightPlanningTest : public OrderFixture
{
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        bar = GUIFLIGHTPLANNING();
        ASSERT_TRUE(bar->LoadGuiLayer(false));
        ASSERT_TRUE(orders->LoadGuiLayer(false));
        ASSERT_TRUE(orderInfo->LoadGuiLayer(false));
        ASSERT_TRUE(list->LoadGuiLayer(false));
        ASSERT_TRUE(info->LoadGuiLayer(false));
    }
    static bool Up(const GuiAppContainer* window) { return window->IsOpen() || window->IsOpening(); }
    // "o" and "r" for the checked tabs, "O" and "R" for the open lists.
    std::string State()
    {
        Tick(30);
        return std::string(bar->m_pOrderListButton->IsChecked() ? "o" : "") +
               (bar->m_pRouteListButton->IsChecked() ? "r" : "") + (Up(orders) ? "O" : "") + (Up(list) ? "R" : "");
    }
    GuiFlightPlanning* bar = nullptr;
};

TEST_F(GuiFlightPlanningTest, EachTabOpensItsListClosesTheOtherAndClosesItsOwnOnASecondClick)
{
    Signed("bkk", "sin", 50);
    bar->Open();
    EXPECT_EQ(State(), "") << "both lists closed: no tab";
    bar->OnOrderListClicked();
    EXPECT_EQ(State(), "oO");
    EXPECT_EQ(orders->GetTab(), 1) << "the signed orders";
    EXPECT_EQ(orders->GetEntries().size(), 1u);
    bar->OnRouteListClicked();
    EXPECT_EQ(State(), "rR");
    EXPECT_EQ(list->GetSwitchType(), 1) << "the rented routes";
    bar->OnOrderListClicked();
    EXPECT_EQ(State(), "oO");
    bar->OnOrderListClicked();
    EXPECT_EQ(State(), "") << "the open list's tab closes it";
    bar->OnRouteListClicked();
    EXPECT_EQ(State(), "rR");
    bar->OnRouteListClicked();
    EXPECT_EQ(State(), "");
}

TEST_F(GuiFlightPlanningTest, TheTabsFollowAListOpenedByAnotherWindow)
{
    bar->Open();
    list->SetSwitchType(1);
    list->Open();
    EXPECT_EQ(State(), "rR") << "the route list's opening checks its tab";
    bar->Close();
    Tick(30);
    bar->Open();
    EXPECT_EQ(State(), "rR") << "shown again over an open route list";
    list->Close();
    orders->Open();
    EXPECT_EQ(State(), "oO");
    orders->Close();
    bar->UpdateButtons();
    EXPECT_EQ(State(), "r") << "the route tab whenever the order list is not up";
}
} // namespace
} // namespace ordertest
