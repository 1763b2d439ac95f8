// The staff list: which people get rows in each mode and filter, its sort toggles, its modes,
// the crew tab's filter, the double and right clicks, and its rows with the drag entry.
#include <gtest/gtest.h>

#include "StaffFixture.h"
#include "base/gui/Button.h"
#include "base/gui/ControllerSetUVPosSize.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "game/frontend/GuiObjectList.h"

namespace stafftest
{
namespace
{
// Checks the staff list through its toggles, its modes and the mouse handlers of its rows. Mode 0
// lists the applicants on the market, mode 1 the player's own staff. The filter word holds the
// profession in its low four bits (1 pilot, 2 steward, 4 advisor) and "unassigned" in 0x10, and
// the toggles and this word must agree. Most checks compare Rows(), the names in shown order with
// a star behind the selected one. Questions to the player are answered by a script that a test
// fills before the click.
class GuiStaffListTest : public StaffFixture
{
protected:
    // The toggles of the filter word, as the player leaves them.
    void SetToggles(int32 filter)
    {
        // The profession is compared as a whole and not bit by bit, so at most one of the three
        // toggles ends up checked. For 0x11 these are the pilot toggle and the unassigned one.
        list->m_pPilotButton->SetChecked((filter & 0x0F) == 1);
        list->m_pStewardessButton->SetChecked((filter & 0x0F) == 2);
        list->m_pConsultButton->SetChecked((filter & 0x0F) == 4);
        list->m_pUnassignedButton->SetChecked((filter & 0x10) != 0);
        // Setting the toggles is not enough: this call makes the list take its filter from them.
        list->OnFilterToggle();
    }
    void ClickToggle(gui::Radiobutton* toggle)
    {
        // Sends a mouse click to the middle of the toggle instead of calling a handler, so the
        // toggle changes its own check mark as it does for the player.
        Click(toggle->GetPixelX() + toggle->GetPixelWidth() / 2, toggle->GetPixelY() + toggle->GetPixelHeight() / 2);
        Tick();
    }
};

TEST_F(GuiStaffListTest, AcceptsByModeFilterKindAndAirplane)
{
    const GameObjectPtr plane = Airplane(50, u"Jumbo", 0, 2, 2);
    const GameObjectPtr freePilot = Staff(10, "pilot", u"Free pilot", 0);
    const GameObjectPtr crewPilot = Staff(11, "pilot", u"Crew pilot", 0);
    const GameObjectPtr steward = Staff(12, "steward", u"Steward", 0);
    const GameObjectPtr advisor = Staff(13, "advisor_personnel", u"Advisor", 0);
    // Staff of the player without a profession: accepted while no profession is filtered, refused
    // as soon as one is.
    const GameObjectPtr noKind = Add(14, u"odd", u"staff", [](GameObject& o) {
        o.AddVariable<bool>("staff", true);
        o.AddVariable<int32>("playernumber", 0);
    });
    const GameObjectPtr rival = Staff(15, "pilot", u"Rival", 1);
    const GameObjectPtr applicant = Staff(16, "pilot", u"Applicant", -1);
    const GameObjectPtr notStaff = Add(17, u"desk", u"props", [](GameObject& o) { o.AddVariable<bool>("staff", false); });
    OnMarket(applicant);
    ASSERT_TRUE(StaffAIController::AssignToAirplane(crewPilot, plane));

    // Each case names a mode, a filter word and a person. The object is held as a pointer to the
    // handles above, so the table needs no copies of them.
    struct Case
    {
        int32 mode;
        int32 filter;
        const GameObjectPtr* object;
        bool accepted;
    };
    // Both filter parts must hold together: 0x11 takes the free pilot but not the free steward.
    // The unassigned part stands for crew without an airplane, so an advisor fails it, alone
    // (0x10) as well as with its own profession (0x14).
    const Case cases[] = {
        {1, 0, &freePilot, true},     {1, 0, &noKind, true},       {1, 0, &rival, false},
        {1, 0, &applicant, false},    {1, 0, &notStaff, false},    {1, 1, &crewPilot, true},
        {1, 1, &steward, false},      {1, 1, &noKind, false},      {1, 2, &steward, true},
        {1, 4, &advisor, true},       {1, 4, &freePilot, false},   {1, 0x10, &freePilot, true},
        {1, 0x10, &crewPilot, false}, {1, 0x10, &steward, true},   {1, 0x10, &advisor, false},
        {1, 0x11, &freePilot, true},  {1, 0x11, &steward, false},  {1, 0x14, &advisor, false},
        {0, 0, &applicant, true},     {0, 0, &freePilot, false},   {0, 2, &applicant, false},
    };
    OpenList();
    for (const Case& c : cases)
    {
        // The mode is set before the toggles, so the filter is applied in the mode the case asks
        // about.
        list->SetState(static_cast<uint32>(c.mode));
        SetToggles(c.filter);
        EXPECT_EQ(list->AcceptObject(*c.object, GameObjectPtr()), c.accepted)
            << "mode " << c.mode << " filter " << c.filter << " object " << (*c.object)->GetId();
    }
    // An empty handle must be refused and not read.
    EXPECT_FALSE(list->AcceptObject(GameObjectPtr(), GameObjectPtr()));
}

TEST_F(GuiStaffListTest, EachSortToggleClickedTwiceReversesThenRestores)
{
    Staff(10, "pilot", u"Anna", 0, [](GameObject& o) {
        o.AddVariable<int32>("salary", 300);
        o.AddVariable<float>("motivation", 0.2f);
    });
    Staff(11, "pilot", u"Bert", 0, [](GameObject& o) {
        o.AddVariable<int32>("salary", 100);
        o.AddVariable<float>("motivation", 0.9f);
    });
    Staff(12, "pilot", u"Cleo", 0, [](GameObject& o) {
        o.AddVariable<int32>("salary", 200);
        o.AddVariable<float>("motivation", 0.5f);
    });
    OpenList();
    EXPECT_EQ(Rows(), "Anna* Bert Cleo");
    // Selects nobody. Opening had selected the first row, and its star would otherwise turn up in
    // the order strings below.
    list->SelectEntryByObject(0, false);
    struct Case
    {
        // A pointer to a member, so the table can name a toggle of the list and the loop fetches
        // it with list->*.
        gui::Radiobutton* GuiStaffList::*toggle;
        const char* first;
        const char* second;
    };
    // Salary starts with the lowest: 100, 200, 300 gives Bert, Cleo, Anna. Motivation starts with
    // the highest: 0.9, 0.5, 0.2 gives the same names. The alphabet starts with A.
    const Case cases[] = {
        {&GuiStaffList::m_pSalaryButton, "Bert Cleo Anna", "Anna Cleo Bert"},
        {&GuiStaffList::m_pMotivationButton, "Bert Cleo Anna", "Anna Cleo Bert"},
        {&GuiStaffList::m_pAlphabeticalButton, "Anna Bert Cleo", "Cleo Bert Anna"},
    };
    for (const Case& c : cases)
    {
        gui::Radiobutton* toggle = list->*c.toggle;
        // A toggle that is already checked would be unchecked by the next click, so it is cleared
        // first. The click after it then leads to the checked order in either case.
        if (toggle->IsChecked())
            ClickToggle(toggle);
        ClickToggle(toggle);
        EXPECT_TRUE(toggle->IsChecked());
        EXPECT_EQ(Rows(), c.first);
        // The checked toggle clicked again unchecks: the same order the other way round.
        ClickToggle(toggle);
        EXPECT_FALSE(toggle->IsChecked());
        EXPECT_EQ(Rows(), c.second);
        ClickToggle(toggle);
        EXPECT_EQ(Rows(), c.first);
    }
    // The direction is static and outlives this list, so it is put back for the tests that run
    // later in the same process.
    GuiObjectList::s_bSortDescending = false;
}

TEST_F(GuiStaffListTest, ModesSwitchTogglesAndTakeTheNameOrder)
{
    // Salary and name give opposite orders here: Zed is first by salary with 100, Amy first by
    // name. The first three letters therefore tell which order is in force.
    Staff(10, "pilot", u"Zed", 0, [](GameObject& o) { o.AddVariable<int32>("salary", 100); });
    Staff(11, "pilot", u"Amy", 0, [](GameObject& o) { o.AddVariable<int32>("salary", 300); });
    OpenList();
    ClickToggle(list->m_pSalaryButton);
    EXPECT_EQ(Rows().substr(0, 3), "Zed");
    EXPECT_EQ(Text(list->m_pCaption), "Staff");

    list->SetState(0);
    EXPECT_EQ(list->GetMode(), 0);
    EXPECT_EQ(Text(list->m_pCaption), "Job applications");
    // These four make sense only for people already employed, so the applications hide them. Skill
    // and expected salary take their place, while name and pilot are in both modes.
    for (gui::Radiobutton* hidden :
         {list->m_pSalaryButton, list->m_pMotivationButton, list->m_pAirplaneButton, list->m_pUnassignedButton})
        EXPECT_FALSE(hidden->IsVisible());
    for (gui::Radiobutton* shown : {list->m_pSkillButton, list->m_pSalaryExpectationButton, list->m_pAlphabeticalButton,
                                    list->m_pPilotButton})
        EXPECT_TRUE(shown->IsVisible());

    list->SetState(1);
    // The name order, though the salary toggle still shows checked.
    EXPECT_TRUE(list->m_pSalaryButton->IsChecked());
    EXPECT_EQ(Rows().substr(0, 3), "Amy");
    EXPECT_TRUE(list->m_pSalaryButton->IsVisible());
    EXPECT_FALSE(list->m_pSkillButton->IsVisible());
    // There are only the modes 0 and 1, so 2 must leave the list where it is.
    list->SetState(2);
    EXPECT_EQ(list->GetMode(), 1);
}

TEST_F(GuiStaffListTest, SetFilterChecksTogglesAndKeepsTheOtherPart)
{
    Staff(10, "pilot", u"Pia", 0);
    Staff(11, "steward", u"Sam", 0);
    OpenList();
    // The steps build on one another and cannot be reordered: a call replaces only the part of the
    // word it names. From 1, the flag 0x10 gives 0x11, and 2 then swaps the profession to give
    // 0x12.
    struct Step
    {
        int32 flags;
        int32 filter;
        const char* rows;
    };
    const Step steps[] = {
        {1, 1, "Pia"},        // pilots
        {0x10, 0x11, "Pia"},  // unassigned joins, the profession stays
        {2, 0x12, "Sam"},     // stewards, the unassigned part stays
        {8, 0x12, "Sam"},     // no profession: left alone
    };
    for (const Step& step : steps)
    {
        list->SetFilter(step.flags);
        EXPECT_EQ(list->GetFilter(), step.filter) << step.flags;
        EXPECT_EQ(Rows().substr(0, 3), step.rows) << step.flags;
        EXPECT_EQ(list->m_pPilotButton->IsChecked(), (step.filter & 0x0F) == 1);
        EXPECT_EQ(list->m_pStewardessButton->IsChecked(), (step.filter & 0x0F) == 2);
        // Asks only one thing: with 0x10 in the filter the toggle must be checked. Without it the
        // line holds whatever the toggle shows.
        EXPECT_TRUE(list->m_pUnassignedButton->IsChecked() || !(step.filter & 0x10));
    }
}

TEST_F(GuiStaffListTest, DoubleClickAssignsOrAsksOrDoesNothing)
{
    // Three pilot places, because three pilots end up here: OnChosen from the start, then OnParked
    // after "Yes" and Idle at once. With two, the last case would find the airplane full.
    const GameObjectPtr chosen = Airplane(50, u"Chosen", 0, 3, 2);
    const GameObjectPtr parked = Airplane(51, u"Parked", 0, 2, 2);
    const GameObjectPtr flying = Airplane(52, u"Flying", 0, 2, 2);
    const GameObjectPtr idle = Staff(10, "pilot", u"Idle", 0);
    const GameObjectPtr onParked = Staff(11, "pilot", u"OnParked", 0);
    const GameObjectPtr onFlying = Staff(12, "pilot", u"OnFlying", 0);
    const GameObjectPtr onChosen = Staff(13, "pilot", u"OnChosen", 0);
    ASSERT_TRUE(StaffAIController::AssignToAirplane(onParked, parked));
    ASSERT_TRUE(StaffAIController::AssignToAirplane(onFlying, flying));
    ASSERT_TRUE(StaffAIController::AssignToAirplane(onChosen, chosen));
    // Only after the crew is aboard. From here on the member of this airplane can neither be moved
    // nor bring up a question.
    Fly(flying);
    ChooseAirplane(chosen);
    OpenList();

    struct Case
    {
        const GameObjectPtr* member;
        int answer;  // the box's button, -1 closed unanswered, -2 no box
        uint32 airplaneAfter;
    };
    // The order counts. OnParked is asked three times, and "Yes" comes last because it moves the
    // member to 50, after which there would be nothing left to ask.
    const Case cases[] = {
        {&onFlying, -2, 52},
        {&onChosen, -2, 50},
        {&onParked, 1, 51},   // No
        {&onParked, -1, 51},  // closed: 11
        {&onParked, 0, 50},   // Yes
        {&idle, -2, 50},      // no airplane: at once
    };
    for (const Case& c : cases)
    {
        asked.clear();
        // An answer of -1 still expects a box, one closed without a button. Only -2 means that no
        // box may appear, so no answer is prepared for it.
        if (c.answer >= -1)
            WillAnswer(c.answer);
        list->SelectEntryByObject((*c.member)->GetId(), true);
        list->OnEntryDoubleClicked(list->GetSelectedEntry());
        EXPECT_EQ(staffwindows::AirplaneIdOf(*c.member), c.airplaneAfter) << guitest::Narrow((*c.member)->GetVariable<WString>(OBJECTNAME));
        // Counts the questions as well, so a member moved without being asked, or asked without
        // need, fails even if the airplane is right.
        EXPECT_EQ(asked.size(), c.answer >= -1 ? 1u : 0u);
        // An answer that was not used must not be left to reply to the next case's question.
        script.clear();
    }
}

TEST_F(GuiStaffListTest, RightClickDismissesAfterYesOnly)
{
    Staff(10, "pilot", u"Stay", 0);
    Staff(11, "pilot", u"Go", 0);
    OpenList();
    GuiStaffListEntry* go = RowOf(11);
    // 1 is "No" and -1 a box closed unanswered. Neither may dismiss, so the same row can be used
    // again for the "Yes" below.
    for (int answer : {1, -1})
    {
        WillAnswer(answer);
        list->OnEntryRightClicked(go);
        EXPECT_TRUE(Exists(11));
    }
    WillAnswer(0);
    list->OnEntryRightClicked(go);
    Tick();
    EXPECT_FALSE(Exists(11));
    // The star shows that the selection is on the remaining row once the dismissed one is gone.
    EXPECT_EQ(Rows(), "Stay*");
    // With parentheses the vector holds three copies of the text, one for each right click so far:
    // "No", closed and "Yes".
    EXPECT_EQ(asked, (std::vector<std::string>(3, "Dismiss")));

    // No right click in the applications.
    list->SetState(0);
    list->OnEntryRightClicked(RowOf(10));
    EXPECT_TRUE(Exists(10));
}

TEST_F(GuiStaffListTest, RowsShowTheModesValues)
{
    Staff(10, "pilot", u"Pilot", 0, [](GameObject& o) {
        // Chosen to tell cutting from rounding: the text shows 75, where rounding would give 76.
        // The bar keeps the full 0.756.
        o.AddVariable<float>("motivation", 0.756f);
        o.AddVariable<int32>("salary", 1500);
    });
    Staff(11, "advisor_personnel", u"Quinn", 0, [](GameObject& o) { o.AddVariable<float>("motivation", 1.3f); });
    const GameObjectPtr applicant = Staff(12, "steward", u"Applicant", -1);
    const GameObjectPtr pricey = Staff(13, "steward", u"Pricey", -1, [](GameObject& o) {
        o.AddVariable<int32>("defaultsalary", 2000);
        o.AddVariable<uint16>("skilllevel", 3);
    });
    OnMarket(applicant);
    OnMarket(pricey);
    OpenList();
    GuiStaffListEntry* pilot = RowOf(10);
    EXPECT_EQ(Text(pilot->m_pMotivationText), "75");
    EXPECT_FLOAT_EQ(pilot->m_pMotivationBar->GetValue(), 0.756f);
    EXPECT_EQ(Text(pilot->m_pSalaryText), guitest::Narrow(BALANCE()->FormatMoney(1500)));
    EXPECT_TRUE(pilot->m_pPilotIcon->IsVisible());
    EXPECT_FALSE(pilot->m_pStewardessIcon->IsVisible());
    EXPECT_FALSE(pilot->m_pConsultIcon->IsVisible());
    EXPECT_TRUE(pilot->m_pUnassignedIcon->IsVisible());
    EXPECT_FALSE(pilot->m_pAssignedIcon->IsVisible());
    EXPECT_FALSE(pilot->m_pSkillText->IsVisible());
    GuiStaffListEntry* advisor = RowOf(11);
    // The text is not limited to 100: a motivation of 1.3 reads 130.
    EXPECT_EQ(Text(advisor->m_pMotivationText), "130");
    // Quinn was created without a salary, and the row shows this placeholder text instead of an
    // amount.
    EXPECT_EQ(Text(advisor->m_pSalaryText), "NotAvailable...");
    EXPECT_TRUE(advisor->m_pConsultIcon->IsVisible());
    EXPECT_FALSE(advisor->m_pPilotIcon->IsVisible());

    list->SetState(0);
    // This applicant was given neither an expected salary nor a skill level, so the row shows the
    // fallback amount and a skill of 1. Pricey shows its own 2000 and 3.
    EXPECT_EQ(Text(RowOf(12)->m_pSalaryText), "1.000.000 $_$");
    EXPECT_EQ(Text(RowOf(12)->m_pSkillText), "1");
    EXPECT_EQ(Text(RowOf(13)->m_pSkillText), "3");
    EXPECT_EQ(Text(RowOf(13)->m_pSalaryText), guitest::Narrow(BALANCE()->FormatMoney(2000)));
    // Motivation and the airplane icon belong to employed staff and are hidden for applicants, who
    // show their skill instead. The profession icon is there in both modes.
    for (GuiStaffListEntry* row : {RowOf(12), RowOf(13)})
    {
        EXPECT_FALSE(row->m_pMotivationText->IsVisible());
        EXPECT_FALSE(row->m_pUnassignedIcon->IsVisible());
        EXPECT_TRUE(row->m_pSkillText->IsVisible());
        EXPECT_TRUE(row->m_pStewardessIcon->IsVisible());
    }
}
} // namespace
} // namespace stafftest
