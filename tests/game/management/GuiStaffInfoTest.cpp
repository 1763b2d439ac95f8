// The staff info window: the member page's buttons and values, the overview's figures, the salary
// level's steps and hiring.
#include <gtest/gtest.h>

#include "StaffFixture.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"

namespace stafftest
{
namespace
{
// Checks what the staff info window shows and changes on its two pages, the member page (state 0)
// and the overview (state 1). The member page takes its person from the staff list's selection, so
// ShowMember opens and selects there first and refreshes the window afterwards. Both pages use the
// same rows by index, and an index changes its meaning with the page: row 7 holds an airplane text
// on the member page and the salary level on the overview. The salary level lives in the avatar's
// variable, which the tests write and read directly.
class GuiStaffInfoTest : public StaffFixture
{
protected:
    bool Shown(const gui::Component* button) const { return button->IsVisible(); }
    // The member page of that member, the list in the mode.
    void ShowMember(uint32 id, int32 mode = 1)
    {
        // The order matters: the mode decides who is in the list, the selection needs the person's
        // row, and the refresh needs the selection.
        OpenList(mode);
        list->SelectEntryByObject(id, true);
        info->SetState(0);
        info->Refresh();
    }
    // The checked at() throws on a missing row, so a page with too few rows fails the test instead
    // of reading past the end.
    float Bar(size_t row) const { return info->GetRows().at(row).bar->GetValue(); }
    std::string Label(size_t row) const { return Text(info->GetRows().at(row).label); }
    std::string Value(size_t row) const { return Text(info->GetRows().at(row).value); }
};

TEST_F(GuiStaffInfoTest, MemberPageButtonsFollowTheAirplanes)
{
    // The first five fields set the scene, the last four are the expected buttons. The field
    // enabled is about the assign button and is compared even where that button is hidden.
    struct Case
    {
        bool onAirplane;
        bool currentFlying;
        bool chosenIsOwn;
        bool chosenFull;
        bool chosenFlying;
        bool assign, unassign, enabled, quit;
    };
    const Case cases[] = {
        {false, false, false, false, false, true, false, true, true},
        {true, false, false, true, false, false, true, true, true},
        {true, true, false, false, false, true, false, false, false},
        {true, false, false, false, true, true, false, false, true},
        {true, false, true, false, false, false, true, true, true},
    };
    uint32 id = 10;
    for (const Case& c : cases)
    {
        // New airplanes and a new member for each case, so one that was set flying cannot affect
        // the next. Member 10 gets airplanes 110 and 210, member 11 gets 111 and 211.
        const GameObjectPtr own = Airplane(id + 100, u"Own", 0, 2, 2);
        // No places in the first count make the airplane full for a pilot from the start, without
        // creating a crew to fill it.
        const GameObjectPtr other = Airplane(id + 200, u"Other", 0, c.chosenFull ? 0 : 2, 2);
        const GameObjectPtr member = Staff(id, "pilot", u"Member", 0);
        if (c.onAirplane)
        {
            ASSERT_TRUE(StaffAIController::AssignToAirplane(member, own));
        }
        // Flying starts only after the member is aboard. A flying own airplane hides quit and
        // disables assign, while a flying chosen one only disables assign.
        if (c.currentFlying)
            Fly(own);
        if (c.chosenFlying)
            Fly(other);
        ChooseAirplane(c.chosenIsOwn ? own : other);
        ShowMember(id);
        const std::string name = "case " + std::to_string(id);
        EXPECT_EQ(Shown(info->m_pAssignButton), c.assign) << name;
        EXPECT_EQ(Shown(info->m_pUnassignButton), c.unassign) << name;
        EXPECT_EQ(info->m_pAssignButton->IsEnabled(), c.enabled) << name;
        EXPECT_EQ(Shown(info->m_pQuitButton), c.quit) << name;
        EXPECT_FALSE(Shown(info->m_pEmployButton)) << name;
        ++id;
    }
}

TEST_F(GuiStaffInfoTest, MemberPageValuesWithAndWithoutAirplane)
{
    const GameObjectPtr plane = Airplane(50, u"Jumbo", 0, 2, 2);
    const GameObjectPtr stressed = Staff(10, "pilot", u"Stressed", 0, [](GameObject& o) {
        o.AddVariable<float>("stresslevel", 0.0f);
        o.AddVariable<uint16>("skilllevel", 4);
        o.AddVariable<int32>("salary", 0);
    });
    Staff(11, "steward", u"Calm", 0);
    ASSERT_TRUE(StaffAIController::AssignToAirplane(stressed, plane));
    // Set after the crew's values were worked out.
    stressed->GetVariable<float>(STRESSLEVEL) = 1.4f;
    stressed->GetVariable<int32>(SALARY) = 1200;
    ShowMember(10);
    EXPECT_EQ(Text(info->m_pCaption), "Stressed");
    EXPECT_EQ(Label(2), "Calm");
    EXPECT_FLOAT_EQ(Bar(2), 0.0f);
    EXPECT_FLOAT_EQ(Bar(3), 0.8f);
    EXPECT_EQ(Value(4), guitest::Narrow(BALANCE()->FormatMoney(1200)));
    EXPECT_EQ(Text(info->GetRows().at(6).longValue), "Pilot");
    EXPECT_EQ(Text(info->GetRows().at(7).fullText), "Airplane");
    EXPECT_EQ(Text(info->GetRows().at(8).fullText), "Jumbo");

    ShowMember(11);
    EXPECT_FLOAT_EQ(Bar(2), 1.0f);
    EXPECT_EQ(Text(info->GetRows().at(6).longValue), "Steward");
    // Without an airplane both texts are hidden, so the name "Jumbo" from the member shown before
    // cannot stay on screen.
    EXPECT_FALSE(info->GetRows().at(7).fullText->IsVisible());
    EXPECT_FALSE(info->GetRows().at(8).fullText->IsVisible());
}

TEST_F(GuiStaffInfoTest, OverviewWithoutCrewSumsTheAdvisors)
{
    Staff(10, "advisor_personnel", u"Ada", 0, [](GameObject& o) { o.AddVariable<int32>("salary", 700); });
    Staff(11, "advisor_route", u"Ron", 0, [](GameObject& o) { o.AddVariable<int32>("salary", 300); });
    // Belongs to player 1, so the salary must stay out of the sum: 700 + 300 = 1000, not 6000. As
    // a pilot it must not raise the crew counts from "0" either.
    Staff(12, "pilot", u"Rival", 1, [](GameObject& o) { o.AddVariable<int32>("salary", 5000); });
    info->Open();
    info->SetState(1);
    EXPECT_EQ(Value(0), "0");
    EXPECT_EQ(Value(1), "0");
    EXPECT_FLOAT_EQ(Bar(2), 0.0f);
    EXPECT_FLOAT_EQ(Bar(4), 1.0f);
    EXPECT_EQ(Value(6), guitest::Narrow(BALANCE()->FormatMoney(1000)));
    EXPECT_EQ(Label(7), "Salary level");
    EXPECT_TRUE(info->GetRows().at(7).increase->IsVisible());
    // These four act on a single member, and the overview has none, so they must be gone here.
    for (gui::Button* button : {info->m_pAssignButton, info->m_pUnassignButton, info->m_pEmployButton, info->m_pQuitButton})
        EXPECT_FALSE(button->IsVisible());
}

TEST_F(GuiStaffInfoTest, SalaryLevelStepsStayWithinZeroAndThree)
{
    info->Open();
    info->SetState(1);
    struct Case
    {
        float level;
        bool up;
        float after;
    };
    // One click moves the level by 0.1 and stops at the ends: 2.95 + 0.1 would be 3.05 and becomes
    // 3.0, 0.05 - 0.1 would be -0.05 and becomes 0.0. The third case is a plain step from 1.0 to
    // 1.1.
    for (const Case& c : {Case{2.95f, true, 3.0f}, Case{0.05f, false, 0.0f}, Case{1.0f, true, 1.1f}})
    {
        avatar->GetVariable<float>(SALARYSCALE) = c.level;
        const StaffInfoRow& row = info->GetRows().at(7);
        (c.up ? row.increase : row.decrease)->FireEvent(gui::evtClicked);
        // Compared with a tolerance because 0.1 has no exact float value.
        EXPECT_NEAR(avatar->GetVariable<float>(SALARYSCALE), c.after, 1e-5f) << c.level;
    }
    // Another row's step and the member page change nothing.
    avatar->GetVariable<float>(SALARYSCALE) = 1.0f;
    info->GetRows().at(3).increase->FireEvent(gui::evtClicked);
    info->SetState(0);
    // The same button of row 7 as before, but on the member page, where the row is not the salary
    // level. The click must leave the avatar's value alone.
    info->GetRows().at(7).increase->FireEvent(gui::evtClicked);
    EXPECT_FLOAT_EQ(avatar->GetVariable<float>(SALARYSCALE), 1.0f);
}

TEST_F(GuiStaffInfoTest, HiringAnAdvisorReplacesTheOldOneAndARefusalKeepsIt)
{
    Staff(10, "advisor_personnel", u"Old", 0);
    // Entered by hand, so that the user already holds an advisor of this kind when the new one is
    // hired.
    avatar->GetVariable<STDvector<uint32>>(USERACTORLIST).push_back(10);
    const GameObjectPtr refused = Staff(11, "advisor_personnel", u"NoActor", -1,
                                        [](GameObject& o) { o.GetVariable<bool>(ACTOR) = false; });
    const GameObjectPtr applicant = Staff(12, "advisor_personnel", u"New", -1, [](GameObject& o) {
        // Both start with an applicant's values so that the hire's changes can be seen: the state
        // is emptied and the carrier becomes "Skyline".
        o.AddVariable<String>("appstate", String("market"));
        o.AddVariable<WString>("carrier", u"none");
    });
    OnMarket(refused);
    OnMarket(applicant);

    // The user cannot own it: it goes back on the market and the old advisor stays.
    ShowMember(11, 0);
    EXPECT_TRUE(info->m_pEmployButton->IsVisible());
    info->OnEmploy();
    EXPECT_TRUE(market.IsInMarket(refused));
    // The refused hire must take the player number off again, not just put the person back on the
    // market, or the applicant would still count as owned.
    EXPECT_FALSE(refused->HasVariable<int32>(PLAYERNUMBER));
    EXPECT_TRUE(Exists(10));

    ShowMember(12, 0);
    info->OnEmploy();
    Tick();
    EXPECT_FALSE(market.IsInMarket(applicant));
    EXPECT_EQ(applicant->GetVariable<int32>(PLAYERNUMBER), 0);
    EXPECT_EQ(guitest::Narrow(applicant->GetVariable<WString>(CARRIER)), "Skyline");
    EXPECT_TRUE(applicant->GetVariable<String>(APPSTATE).empty());
    EXPECT_FALSE(Exists(10));
    list->SetState(1);
    EXPECT_EQ(Rows(), "New");
}

TEST_F(GuiStaffInfoTest, AnInvalidStateIsLoggedAndIgnored)
{
    info->Open();
    info->SetState(5);
    EXPECT_EQ(info->GetMenuState(), 0);
    // 2 is the first number past the two valid states, so this checks the edge, and 5 a value well
    // beyond it. The page stays at 0 both times.
    info->SetState(2);
    EXPECT_EQ(info->GetMenuState(), 0);
    info->SetState(1);
    EXPECT_EQ(info->GetMenuState(), 1);
}
} // namespace
} // namespace stafftest
