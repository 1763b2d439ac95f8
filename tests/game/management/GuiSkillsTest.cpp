// The skills window: the rows of the focused member's skills, their switches across the timed
// rebuilds and between members, "ok" and "layoff", and a staff home standing for its member.
#include <gtest/gtest.h>

#include "StaffFixture.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/LifeBar.h"
#include "game/management/GuiSkills.h"

namespace stafftest
{
namespace
{
// Drives the skills window the way a player would and checks the result in its rows, in the
// members' stored lists and in which objects still exist. SetUp loads the window's layer. The
// tests then create members, set the focused id, open the window and tick once before they read
// the rows. A row's switch is a pending value kept by the window, and a member's own
// "skillactivelist" changes only on "ok". Rows are fetched again through GetRows() after a
// rebuild, and their state is compared as a string such as "10".
class GuiSkillsTest : public StaffFixture
{
protected:
    void SetUp() override
    {
        StaffFixture::SetUp();
        skills = GUISKILLS();
        skills->LoadGuiLayer(false);
        // A fatal failure inside SetUp makes gtest skip the test body, so no test goes on with a
        // window whose layer did not load.
        ASSERT_TRUE(skills->m_bInitialised);
    }
    // A member of the player with skills of these progresses, each switched as given.
    static GameObjectPtr Learner(uint32 id, STDvector<float> progress, STDvector<bool> active, int32 player = 0)
    {
        // The lists run side by side, one place per skill. Keys and salaries take their length
        // from progress while active is stored as given, so a caller can make the lists unequal on
        // purpose. Places after the first share the key "crosswind".
        return Staff(id, "pilot", u"Learner", player, [&](GameObject& o) {
            STDvector<String> keys;
            for (size_t i = 0; i < progress.size(); ++i)
                keys.push_back(i == 0 ? String("nightflight") : String("crosswind"));
            o.AddVariable<STDvector<String>>("skilllist", keys);
            o.AddVariable<STDvector<float>>("skillprogresslist", progress);
            o.AddVariable<STDvector<bool>>("skillactivelist", active);
            o.AddVariable<STDvector<int32>>("skillsalarylist", STDvector<int32>(progress.size(), 100));
        });
    }
    void Focus(uint32 id)
    {
        // The id is set before Open, so the window opens with the new focus already in place.
        FOCUSSYSTEM()->SetFocusId(id);
        skills->Open();
        Tick();
    }
    // The rows' switches, "1" on and "0" off.
    std::string Switches() const
    {
        // Reads the rows and not the member's variable, so it shows switches that "ok" has not
        // written yet. "01" means the first skill off and the second on.
        std::string out;
        for (const GuiSkills::GuiSkillsEntry* row : skills->GetRows())
            out += row->m_bActive ? '1' : '0';
        return out;
    }
    // A window still on its way in counts as up, so the checks do not depend on how far the
    // opening has got after one tick.
    bool Up() const { return skills->IsOpen() || skills->IsOpening(); }

    GuiSkills* skills = nullptr;
};

TEST_F(GuiSkillsTest, ALearntSkillSwitchesBothWaysAHalfLearntOneNot)
{
    Learner(10, {1.0f, 0.6f}, {true, false});
    Focus(10);
    ASSERT_EQ(skills->GetRows().size(), 2u);
    GuiSkills::GuiSkillsEntry* learnt = skills->GetRows()[0];
    GuiSkills::GuiSkillsEntry* half = skills->GetRows()[1];
    EXPECT_EQ(Text(learnt->m_pNameText), "Night flight");
    EXPECT_FLOAT_EQ(half->m_pBar->GetValue(), 0.6f);
    EXPECT_FALSE(half->m_pEnableButton->IsEnabled());
    EXPECT_FALSE(half->m_pDisableButton->IsEnabled());
    // The enable button is the one visible while the skill is on, and clicking it switches the
    // skill off: "10" becomes "00". The disable button then shows and switches it back on.
    EXPECT_TRUE(learnt->m_pEnableButton->IsVisible());
    learnt->m_pEnableButton->FireEvent(gui::evtClicked);
    EXPECT_EQ(Switches(), "00");
    EXPECT_TRUE(learnt->m_pDisableButton->IsVisible());
    learnt->m_pDisableButton->FireEvent(gui::evtClicked);
    EXPECT_EQ(Switches(), "10");
    // Calls the handler directly, past the disabled button, so the half-learnt skill must be
    // refused by the handler as well.
    half->OnDisableClicked();
    EXPECT_EQ(Switches(), "10");
}

TEST_F(GuiSkillsTest, ASwitchOutlivesTheTimedRebuildButNotAnotherMember)
{
    const GameObjectPtr first = Learner(10, {1.0f, 1.0f}, {true, true});
    // Both members have two skills, both on. The list length therefore cannot tell them apart, and
    // a switch carried over from the first would show as "01" instead of "11".
    const GameObjectPtr second = Learner(11, {1.0f, 1.0f}, {true, true});
    Focus(10);
    skills->GetRows()[0]->OnEnableClicked();
    EXPECT_EQ(Switches(), "01");
    RunHandler(GuiSkills::kUpdateHandler);
    EXPECT_EQ(Switches(), "01");
    // Cancelled and opened again for the same member: the switch stays.
    skills->OnCancel();
    Focus(10);
    EXPECT_EQ(Switches(), "01");
    // Another member with as many skills shows its own, and "ok" writes only its own.
    skills->OnCancel();
    Focus(11);
    EXPECT_EQ(Switches(), "11");
    skills->OnOk();
    EXPECT_FALSE(Up());
    EXPECT_EQ(second->GetVariable<STDvector<bool>>(SKILLACTIVELIST), (STDvector<bool>{true, true}));
    // The first member's switch was shown but never confirmed, so its stored list is still as
    // created.
    EXPECT_EQ(first->GetVariable<STDvector<bool>>(SKILLACTIVELIST), (STDvector<bool>{true, true}));
    Focus(10);
    // Showing the second member dropped the first one's pending "01", so the stored "11" is back.
    EXPECT_EQ(Switches(), "11");
    skills->GetRows()[1]->OnEnableClicked();
    skills->OnOk();
    EXPECT_EQ(first->GetVariable<STDvector<bool>>(SKILLACTIVELIST), (STDvector<bool>{true, false}));
    // After "ok" nothing pending may remain, or it would cover the stored list at the next
    // opening.
    EXPECT_TRUE(skills->GetPendingActive().empty());
}

TEST_F(GuiSkillsTest, UnequalListsShowNoRowsAndOkKeepsTheWindow)
{
    // Two progresses against one switch: the lists cannot be paired, so no row is built. "Ok" must
    // then write nothing, which the unchanged size of 1 shows.
    const GameObjectPtr odd = Learner(10, {1.0f, 1.0f}, {true});
    Focus(10);
    EXPECT_TRUE(skills->GetRows().empty());
    skills->OnOk();
    EXPECT_TRUE(Up());
    EXPECT_EQ(odd->GetVariable<STDvector<bool>>(SKILLACTIVELIST).size(), 1u);
    // A focused object that is gone: no rows either.
    Focus(999);
    EXPECT_TRUE(skills->GetRows().empty());
}

TEST_F(GuiSkillsTest, AStaffHomeStandsForItsMemberAndLayoffRemovesIt)
{
    Learner(10, {1.0f}, {false});
    Add(20, u"home", u"building", [](GameObject& o) {
        o.AddVariable<String>("kind", String("staffhome"));
        o.AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{10});
    });
    Focus(20);
    // The shown object stays the home, 20, while the one row comes from member 10, which the home
    // links to.
    EXPECT_EQ(skills->GetShownObject(), 20u);
    ASSERT_EQ(skills->GetRows().size(), 1u);
    EXPECT_EQ(Switches(), "0");
    skills->OnLayoff();
    Tick();
    EXPECT_FALSE(Exists(20));
    EXPECT_FALSE(Up());
}

TEST_F(GuiSkillsTest, LayoffActsOnlyOnTheUsersOwnParkedStaff)
{
    const GameObjectPtr plane = Airplane(50, u"Jumbo", 0, 2, 2);
    const GameObjectPtr flyer = Learner(10, {1.0f}, {true});
    ASSERT_TRUE(StaffAIController::AssignToAirplane(flyer, plane));
    Fly(plane);
    Learner(11, {1.0f}, {true}, 1);
    const GameObjectPtr parked = Learner(12, {1.0f}, {true});
    ASSERT_TRUE(StaffAIController::AssignToAirplane(parked, Airplane(51, u"Parked", 0, 2, 2)));
    // Three refusals in turn: an airplane, a member whose airplane is flying and a member of
    // player 1. A refused layoff leaves the window up as well as the object.
    for (uint32 id : {50u, 10u, 11u})
    {
        Focus(id);
        skills->OnLayoff();
        Tick();
        EXPECT_TRUE(Exists(id)) << id;
        EXPECT_TRUE(Up()) << id;
    }
    Focus(12);
    skills->OnLayoff();
    Tick();
    EXPECT_FALSE(Exists(12));
    // The layoff must also take the id out of the airplane's pilot list, or the crew would keep
    // naming a member that no longer exists.
    EXPECT_TRUE(Crew(staffwindows::ObjectOf(51), PILOTIDLIST).empty());
}
} // namespace
} // namespace stafftest
