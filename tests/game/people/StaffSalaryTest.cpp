// Pay and morale: the worked examples, advisors and difficulty, the crew summaries, the
// airline's statistics, the skill lists, and pay that does not fit or is not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/people/StaffTestSupport.h"

namespace
{
using stafftest::StaffTest;

class Salary : public StaffTest
{
protected:
    // A level-3 pilot of base pay 1000 at player 1, whose scale is 1.2.
    GameObjectPtr Pilot()
    {
        m_host.avatars[1]->GetVariable<float>(SALARYSCALE) = 1.2f;
        return Employee(u"pilot3", 1);
    }
    struct Morale
    {
        int32 standard, salary;
        float stress, motivation, quality;
    };
    static void Expect(const GameObjectPtr& staff, const Morale& expected, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(staff->GetVariable<int32>(DEFAULTSALARY), expected.standard);
        EXPECT_EQ(staff->GetVariable<int32>(SALARY), expected.salary);
        EXPECT_NEAR(staff->GetVariable<float>(STRESSLEVEL), expected.stress, 1e-5f);
        EXPECT_NEAR(staff->GetVariable<float>(MOTIVATION), expected.motivation, 1e-5f);
        EXPECT_NEAR(staff->GetVariable<float>(QUALITY), expected.quality, 1e-5f);
    }
};

TEST_F(Salary, WorkedExamples)
{
    GameObjectPtr pilot = Pilot();
    // The user's difficulty 1 leaves the base pay as it is.
    GameObjectPtr airplane = Airplane(1);
    Ids(airplane, PILOTIDLIST) = {90001};
    ASSERT_TRUE(StaffAIController::AssignToAirplane(pilot, airplane)); // 2 of 4
    Expect(pilot, {3000, 3600, 0.9f, 0.3f, 0.45f}, "on a crew of 2 of 4");
    ASSERT_TRUE(StaffAIController::UnassignFromAirplane(pilot));
    Expect(pilot, {3000, 3600, 0.0f, 1.0f, 0.8f}, "without an airplane");

    // A full crew of level 5 has no stress.
    GameObjectPtr full = Airplane();
    for (int32 i = 0; i < 4; ++i)
    {
        GameObjectPtr member = Employee(u"pilot5");
        ASSERT_TRUE(StaffAIController::AssignToAirplane(member, full));
    }
    for (const uint32 id : Ids(full, PILOTIDLIST))
        EXPECT_FLOAT_EQ(Object(id)->GetVariable<float>(STRESSLEVEL), 0.0f);
    EXPECT_FLOAT_EQ(full->GetVariable<float>(PILOTMAXSTRESSLEVEL), 0.0f);
    EXPECT_FLOAT_EQ(full->GetVariable<float>(PILOTMAXQUALITY), 1.0f);

    // Both salaries 0: the pay term is not a number and the member has no motivation.
    GameObjectPtr unpaid = Employee(u"pilot3");
    unpaid->GetVariable<int32>(BASESALARY) = 0;
    StaffAIController::ComputeSalaryAndMorale(unpaid, 0.0f, false);
    Expect(unpaid, {0, 0, 0.0f, 0.0f, 0.3f}, "unpaid");
}

TEST_F(Salary, DifficultyAndAdvisors)
{
    m_host.avatars[0]->GetVariable<uint16>(DIFFICULTYLEVEL) = 3;
    GameObjectPtr pilot = Employee(u"pilot3", 1);
    EXPECT_EQ(StaffAIController::GetBaseSalary(pilot), 3000);
    EXPECT_EQ(StaffAIController::GetSalaryOf(pilot), 1000); // DEFAULTSALARY as the data made it
    StaffAIController::UpdateSalary(pilot);
    EXPECT_EQ(StaffAIController::GetSalaryOf(pilot), 9000);

    // The advisor's scale stays 1 and its standard pay takes the difficulty again.
    m_host.avatars[0]->GetVariable<float>(SALARYSCALE) = 2.0f;
    GameObjectPtr advisor = Employee(u"advisor_personnel");
    StaffAIController::UpdateSalary(advisor);
    EXPECT_EQ(advisor->GetVariable<int32>(DEFAULTSALARY), 2500 * 3 * 3);
    EXPECT_EQ(advisor->GetVariable<int32>(SALARY), 2500 * 3 * 3);
    m_host.avatars[0]->GetVariable<uint16>(DIFFICULTYLEVEL) = 0;
    StaffAIController::UpdateSalary(advisor);
    EXPECT_EQ(advisor->GetVariable<int32>(SALARY), 2500);

    // Without DEFAULTSALARY: base pay times level, else the base pay alone.
    GameObjectPtr bare = Make(u"jet", u"airplane");
    EXPECT_EQ(StaffAIController::GetSalaryOf(bare), 0);
    EXPECT_EQ(StaffAIController::GetSalaryOf(GameObjectPtr()), 0);
}

TEST_F(Salary, OversizedPayIsClampedAndAScaleThatIsNoNumberCountsAsNone)
{
    GameObjectPtr pilot = Employee(u"pilot5");
    pilot->GetVariable<int32>(BASESALARY) = 2000000000;
    StaffAIController::UpdateSalary(pilot);
    EXPECT_EQ(pilot->GetVariable<int32>(DEFAULTSALARY), std::numeric_limits<int32>::max());
    EXPECT_EQ(pilot->GetVariable<int32>(SALARY), std::numeric_limits<int32>::max());

    m_host.avatars[0]->GetVariable<float>(SALARYSCALE) = std::numeric_limits<float>::quiet_NaN();
    pilot->GetVariable<int32>(BASESALARY) = 1000;
    StaffAIController::UpdateSalary(pilot);
    EXPECT_EQ(pilot->GetVariable<int32>(SALARY), 5000);
    // Hiring with such a scale asks for the level of scale 1.
    GameObjectPtr airplane = Airplane();
    EXPECT_TRUE(StaffAIController::HireCrew(StaffAIController::kPilot, airplane, 2, 0.0f));
    EXPECT_EQ(Object(Ids(airplane, PILOTIDLIST).front())->GetVariable<uint16>(SKILLLEVEL), 5);
}

TEST_F(Salary, CrewSummariesKeepTheHighestAndAnEmptyCrewKeepsItsOwn)
{
    GameObjectPtr airplane = Airplane();
    GameObjectPtr low = Employee(u"steward1");
    GameObjectPtr high = Employee(u"steward3");
    ASSERT_TRUE(StaffAIController::AssignToAirplane(low, airplane));
    ASSERT_TRUE(StaffAIController::AssignToAirplane(high, airplane));
    // 2 of 3: level 1 has stress 2 - 0.2 - 2/3, level 3 2 - 0.6 - 2/3.
    EXPECT_NEAR(airplane->GetVariable<float>(STEWARDMAXSTRESSLEVEL), 1.0f, 1e-5f);
    EXPECT_NEAR(airplane->GetVariable<float>(STEWARDMAXQUALITY), high->GetVariable<float>(QUALITY), 1e-6f);
    EXPECT_NEAR(airplane->GetVariable<float>(STEWARDMAXMOTIVATION), high->GetVariable<float>(MOTIVATION), 1e-6f);
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(PILOTMAXQUALITY), 0.0f);

    ASSERT_TRUE(StaffAIController::UnassignFromAirplane(low));
    const float quality = airplane->GetVariable<float>(STEWARDMAXQUALITY);
    ASSERT_TRUE(StaffAIController::UnassignFromAirplane(high));
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(STEWARDMAXQUALITY), quality);

    // A crew of no places has the ratio 0.
    airplane->GetVariable<int32>(MAXNUMSTEWARD) = 0;
    Ids(airplane, STEWARDIDLIST) = {high->GetId()};
    StaffAIController::UpdateCrewValues(airplane, STEWARDIDLIST);
    EXPECT_NEAR(high->GetVariable<float>(STRESSLEVEL), 1.0f, 1e-6f);
}

TEST_F(Salary, StatisticsCountCrewsAndAddAdvisorsOnlyToThePay)
{
    // Through the index of the staff, as the game keeps it (the other tests go over every object).
    GameObjectManager::GetInstance()->AddIndexKey(STAFF);
    GameObjectPtr advisor = Employee(u"advisor_route");
    StaffAIController::UpdateSalary(advisor);
    int32 count = -1, idle = -1, salaries = -1;
    float motivation = -1, quality = -1, stress = -1, skill = -1;
    StaffAIController::GetStaffStatistics(0, count, &idle, &motivation, &quality, &stress, &skill, &salaries, false);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(idle, 0);
    EXPECT_EQ(motivation + quality + stress + skill, 0.0f);
    EXPECT_EQ(salaries, 2500);

    GameObjectPtr airplane = Airplane();
    GameObjectPtr onCrew = Employee(u"pilot5");
    ASSERT_TRUE(StaffAIController::AssignToAirplane(onCrew, airplane));
    GameObjectPtr spare = Employee(u"steward1");
    Employee(u"pilot1", 2);
    spare->GetVariable<int32>(SALARY) = 1;
    StaffAIController::GetStaffStatistics(0, count, &idle, &motivation, &quality, &stress, &skill, &salaries, false);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(idle, 1);
    EXPECT_FLOAT_EQ(skill, 3.0f);
    EXPECT_EQ(salaries, 2500 + 5000 + 1);
    // The update flag recomputes first; null outputs are left alone.
    StaffAIController::GetStaffStatistics(0, count, nullptr, nullptr, nullptr, nullptr, nullptr, &salaries, true);
    EXPECT_EQ(salaries, 2500 + 5000 + 600);
    EXPECT_NEAR(spare->GetVariable<float>(MOTIVATION), 1.0f, 1e-6f);
}

TEST_F(Salary, SkillListsProgressAndSatisfaction)
{
    StaffAIController controller;
    GameObjectPtr staff = Employee(u"pilot1");
    staff->AddVariable<STDvector<String>>("skilllist", STDvector<String>{"navigation", "weather", "night"});
    staff->AddVariable<STDvector<float>>("skillprogresslist", STDvector<float>{1.0f});
    staff->AddVariable<STDvector<bool>>("skillactivelist", STDvector<bool>{});
    controller.OnAddObject(staff);
    EXPECT_EQ(staff->GetVariable<STDvector<float>>(SKILLPROGRESSLIST), (STDvector<float>{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(staff->GetVariable<STDvector<bool>>(SKILLACTIVELIST).size(), 3u);

    staff->GetVariable<STDvector<float>>(SKILLPROGRESSLIST) = {1.0f, 0.4f, 1.0f};
    EXPECT_EQ(StaffAIController::CountCompletedSkills(staff), 2);
    staff->AddVariable<float>("satisfaction", 0.0f);
    StaffAIController::UpdateSkillSatisfaction(staff);
    EXPECT_FLOAT_EQ(staff->GetVariable<float>(SATISFACTION), 0.4f);
    staff->GetVariable<STDvector<float>>(SKILLPROGRESSLIST) = {1.0f, 1.0f, 1.0f};
    StaffAIController::UpdateSkillSatisfaction(staff);
    EXPECT_FLOAT_EQ(staff->GetVariable<float>(SATISFACTION), 1.0f);
    EXPECT_EQ(StaffAIController::CountCompletedSkills(Employee(u"pilot2")), 0);
    // The sample pilot with skills: one learnt, one at 0.6, each with its salary.
    const GameObjectPtr skilled = Employee(u"pilot4");
    EXPECT_EQ(StaffAIController::CountCompletedSkills(skilled), 1);
    EXPECT_EQ(skilled->GetVariable<STDvector<float>>(SKILLPROGRESSLIST), (STDvector<float>{1.0f, 0.6f}));
    EXPECT_EQ(skilled->GetVariable<STDvector<int32>>(SKILLSALARYLIST), (STDvector<int32>{100, 150}));
}
} // namespace
