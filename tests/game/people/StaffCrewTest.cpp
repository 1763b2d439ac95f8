// Employment: the table of hireable types, the required skill, hiring whole crews, moving
// members between airplanes, dismissal, the crew queries and the staff homes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/gameobject/ObjectLinkManager.h"
#include "engine/main/NiPoint3.h"
#include "game/people/StaffVariables.h"
#include "tests/game/people/StaffTestSupport.h"

namespace
{
using stafftest::StaffTest;

// Narrow strings let the tests compare with plain literals and print readable names on failure.
std::vector<std::string> Names(const WStringList& list)
{
    std::vector<std::string> names;
    for (const WString& name : list)
        names.emplace_back(ToNarrow(name));
    return names;
}

// Pilots of levels 1 and 2 only, stewards of 1 and 3, and damaged entries beside them.
class EmployeeTable : public StaffTest
{
protected:
    // Replaces the fixture's employee table and ignores the argument, so the lookups below see
    // exactly these entries.
    void WriteEmployees(const std::string&) override
    {
        // Both flags are needed to be hireable. The entries local and still each leave out one of
        // them and must not turn up in any lookup.
        const std::string hireable = "usersave = 1\nactor = 1\n";
        WriteData("staff/employees/p1.ini", hireable + "kind = pilot\nskilllevel = 1\n");
        WriteData("staff/employees/p2.ini", hireable + "kind = pilot\nskilllevel = 2\n");
        // Same kind and level as p2: a lookup answers with the whole list for a level, not with a
        // single type.
        WriteData("staff/employees/p2b.ini", hireable + "kind = pilot\nskilllevel = 2\n");
        WriteData("staff/employees/s1.ini", hireable + "kind = steward\nskilllevel = 1\n");
        WriteData("staff/employees/s3.ini", hireable + "kind = steward\nskilllevel = 3\n");
        WriteData("staff/employees/nokind.ini", hireable + "skilllevel = 1\n");
        WriteData("staff/employees/level0.ini", hireable + "kind = pilot\nskilllevel = 0\n");
        WriteData("staff/employees/level9.ini", hireable + "kind = pilot\nskilllevel = 9\n");
        WriteData("staff/employees/mechanic.ini", hireable + "kind = mechanic\nskilllevel = 1\n");
        // The nosave flag outweighs usersave, so this pilot must not appear beside p1.
        WriteData("staff/employees/unsaved.ini", hireable + "kind = pilot\nskilllevel = 1\nnosave = 1\n");
        WriteData("staff/employees/local.ini", "actor = 1\nkind = pilot\nskilllevel = 1\n");
        WriteData("staff/employees/still.ini", "usersave = 1\nkind = pilot\nskilllevel = 1\n");
        WriteData("staff/employees/wordy.ini", hireable + "kind = pilot\nskilllevel = high\n");
    }
};

TEST_F(EmployeeTable, LookupsFallBackToLowerLevelsAndSkipDamagedEntries)
{
    // A level without types falls back to the next lower one that has some: pilots at 4 give the
    // level 2 list, stewards at 2 give s1. Level 0 is served like level 1. Level 6 is out of range
    // and gives nothing instead of falling back, as do kinds other than 0 and 1.
    struct Case
    {
        int32 kind;
        uint16 level;
        std::vector<std::string> names;
    } cases[] = {
        {0, 1, {"p1"}},       {0, 2, {"p2", "p2b"}}, {0, 4, {"p2", "p2b"}}, {0, 0, {"p1"}},
        {1, 2, {"s1"}},       {1, 3, {"s3"}},        {1, 5, {"s3"}},        {0, 6, {}},
        {2, 1, {}},           {-1, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(StaffAIController::GetEmployeeTypes(c.kind, c.level)), c.names)
            << "kind " << c.kind << " level " << c.level;
    // A lookup after the release does not read the table again; it finds nothing until
    // ReadParameters runs.
    StaffAIController::ReleaseParameters();
    EXPECT_TRUE(StaffAIController::GetEmployeeTypes(0, 1).empty());
}

TEST_F(EmployeeTable, LevelsOutsideTheCrewsRangeAreRecorded)
{
    objecttest::LogCapture capture;
    // The table is read again while the capture is active, so that the records of the damaged
    // entries fall into it.
    StaffAIController::ReleaseParameters();
    StaffAIController::ReadParameters();
    std::vector<std::string> recorded;
    for (const WString& record : objecttest::LogCapture::Debug())
        for (const char* name : {"level0", "level9"})
            if (objecttest::LogCapture::Narrow(record).find(std::string(name) + " has skill level") != std::string::npos)
                recorded.emplace_back(name);
    // Compares the whole list, so a missing record, a repeated one or a different order fails.
    EXPECT_EQ(recorded, (std::vector<std::string>{"level0", "level9"}));
}

TEST_F(EmployeeTable, ACrewKindWithoutTypesHiresNobody)
{
    GameObjectPtr airplane = Airplane();
    // Emptying the table after the airplane is made leaves no steward type at all, and the hire
    // must answer false without touching the crew.
    StaffAIController::ReleaseParameters();
    EXPECT_FALSE(StaffAIController::HireCrew(StaffAIController::kSteward, airplane, 2, 0.0f));
    EXPECT_TRUE(Ids(airplane, STEWARDIDLIST).empty());
}

TEST(StaffSkill, RequiredLevelIsClampedBeforeItIsNarrowed)
{
    // The order matters because converting a negative, too large or NaN float to an unsigned
    // integer is undefined in C++. With quality 0 the level is (1 - fill x scale) x 5 rounded up:
    // fill 0.5 gives 2.5 and so 3, while scale 3 gives -10 and so 0. NaN in quality or scale also
    // ends at 0.
    struct Case
    {
        float quality, fill, scale;
        uint16 level;
    } cases[] = {
        {1.0f, 1.0f, 1.0f, 5},   // ceil(10), at most 5
        {0.0f, 1.0f, 1.0f, 0},   // ceil(0)
        {0.3f, 1.0f, 1.0f, 3},   // (1 - 0.4) x 5
        {0.0f, 0.5f, 1.0f, 3},   // 2.5
        {5.0f, 1.0f, 1.0f, 5},   // quality clamped to 1
        {-3.0f, 1.0f, 1.0f, 0},  // quality clamped to 0
        {0.0f, 1.0f, 3.0f, 0},   // -10: no skill, not the most
        {0.0f, 1.0f, std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaffAIController::GetRequiredSkillLevel(c.quality, c.fill, c.scale), c.level)
            << c.quality << " " << c.fill << " " << c.scale;
}

class Crews : public StaffTest
{
protected:
    // A member assigned through the crew lists and links, as a hire leaves it.
    GameObjectPtr Member(const char16_t* type, const GameObjectPtr& airplane)
    {
        // Goes through the real assignment, so a member has its crew list entry and its link just
        // as the code under test makes them. A failed assignment is reported here, but the member
        // is still returned.
        GameObjectPtr staff = Employee(type);
        EXPECT_TRUE(StaffAIController::AssignToAirplane(staff, airplane));
        return staff;
    }
    static uint32 AirplaneOf(const GameObjectPtr& staff)
    {
        // Asks from the member's side, since the airplane holds no link back to its crew.
        return ObjectLinkManager::GetInstance()->FindLinkedObject(staff, AIRPLANE, 0);
    }
};

TEST_F(Crews, LowSkilledCrewIsReplacedByHiresNamedOwnedAndAssigned)
{
    LoadSampleTexts();
    GameObjectPtr airplane = Airplane();
    // Three pilots already meet the desired count of 3, so any replacement must come from their
    // skill.
    GameObjectPtr low[3] = {Member(u"pilot2", airplane), Member(u"pilot2", airplane), Member(u"pilot2", airplane)};
    const uint32 lowIds[3] = {low[0]->GetId(), low[1]->GetId(), low[2]->GetId()};
    // The test gives up its own references, so that none of them can keep a dismissed pilot alive
    // when the ids are looked up later.
    for (GameObjectPtr& member : low)
        member = GameObjectPtr();
    // Fill (3 - 2) / (4 - 2) and quality 0 ask for level 3.
    ASSERT_EQ(StaffAIController::GetRequiredSkillLevel(0.0f, 0.5f, 1.0f), 3);
    EXPECT_TRUE(StaffAIController::HireCrew(StaffAIController::kPilot, airplane, 3, 0.0f));

    const STDvector<uint32> crew = Ids(airplane, PILOTIDLIST);
    ASSERT_EQ(crew.size(), 3u);
    for (const uint32 id : lowIds)
        EXPECT_FALSE(Object(id)) << "a level-2 pilot stayed";
    for (const uint32 id : crew)
    {
        const GameObjectPtr pilot = Object(id);
        ASSERT_TRUE(pilot);
        EXPECT_EQ(pilot->GetVariable<String>(KIND), "pilot");
        EXPECT_EQ(pilot->GetVariable<uint16>(SKILLLEVEL), 3); // level 3 exactly: the table's list
        // Owner and carrier name come from the airplane's player, here 0.
        EXPECT_EQ(pilot->GetVariable<int32>(PLAYERNUMBER), 0);
        EXPECT_EQ(pilot->GetVariable<WString>(CARRIER), u"Carrier0");
        // A hired pilot is no longer an applicant, so both application fields must be empty.
        EXPECT_TRUE(pilot->GetVariable<String>(APPSTATE).empty());
        EXPECT_TRUE(pilot->GetVariable<WString>(APPLOCATION).empty());
        EXPECT_EQ(AirplaneOf(pilot), airplane->GetId());
        EXPECT_TRUE(pilot->GetVariable<bool>(OBJECTNAMEUSERDEFINED));
        EXPECT_NE(Name(pilot).find(' '), std::string::npos) << Name(pilot);
        EXPECT_FALSE(pilot->GetBoolVariable(ACTIVE));
        // The host records pairs of avatar id and object id; the new pilot must have been handed
        // to the avatar of player 0.
        EXPECT_NE(std::find(m_host.owned.begin(), m_host.owned.end(),
                            std::make_pair(m_host.avatars[0]->GetId(), pilot->GetId())),
                  m_host.owned.end());
    }
    // The crew's summary follows the new members.
    EXPECT_GT(airplane->GetVariable<float>(PILOTMAXQUALITY), 0.0f);
}

TEST_F(Crews, AFullEnoughCrewHiresNobodyAndAFlyingOneKeepsItsLowSkilled)
{
    GameObjectPtr airplane = Airplane();
    for (int32 i = 0; i < 3; ++i)
        Member(u"pilot5", airplane);
    // Two are wanted and three are there: the hire succeeds without adding anyone, and the surplus
    // pilot is not dismissed.
    EXPECT_TRUE(StaffAIController::HireCrew(StaffAIController::kPilot, airplane, 2, 0.0f));
    EXPECT_EQ(Ids(airplane, PILOTIDLIST).size(), 3u);

    GameObjectPtr flying = Airplane();
    const uint32 stays = Member(u"pilot1", flying)->GetId();
    // In this state the airplane counts as flying, and its crew may be added to but not thinned
    // out.
    flying->GetVariable<int32>(SCHEDULESTATE) = 4;
    EXPECT_TRUE(StaffAIController::HireCrew(StaffAIController::kPilot, flying, 3, 0.0f));
    const STDvector<uint32>& crew = Ids(flying, PILOTIDLIST);
    ASSERT_EQ(crew.size(), 3u);
    // The old member keeps the first place, and the two hires that fill the crew up to 3 come
    // after it.
    EXPECT_EQ(crew.front(), stays);
}

TEST_F(Crews, DesiredCountsAreClampedToTheAirplanesRange)
{
    GameObjectPtr airplane = Airplane();
    // A wish for 0 is raised to the minimum of 2, and the wish for 40 stewards below is cut to 3.
    EXPECT_TRUE(StaffAIController::HireCrew(StaffAIController::kPilot, airplane, 0, 0.0f));
    EXPECT_EQ(Ids(airplane, PILOTIDLIST).size(), 2u); // the minimum
    EXPECT_TRUE(StaffAIController::HireCrew(StaffAIController::kSteward, airplane, 40, 0.0f));
    EXPECT_EQ(Ids(airplane, STEWARDIDLIST).size(), 3u); // the maximum
}

// A minimum above the maximum (damaged data) hires only the places the crew has.
TEST_F(Crews, AMinimumAboveTheMaximumHiresOnlyToTheMaximum)
{
    GameObjectPtr airplane = Airplane();
    airplane->GetVariable<int32>(MINNUMPILOT) = std::numeric_limits<int32>::max();
    EXPECT_TRUE(StaffAIController::HireCrew(StaffAIController::kPilot, airplane, 1, 0.0f));
    EXPECT_EQ(Ids(airplane, PILOTIDLIST).size(), 4u);
    // Counts all staff objects and not just the crew list, so a pilot created beyond the 4 places
    // would show.
    EXPECT_EQ(staffvars::Flagged(STAFF).size(), 4u); // nobody hired without a place
    // A negative maximum means a crew without places. Nothing is left to fill, so the hire still
    // answers true.
    airplane->GetVariable<int32>(MAXNUMSTEWARD) = -3;
    EXPECT_TRUE(StaffAIController::HireCrew(StaffAIController::kSteward, airplane, 2, 0.0f));
    EXPECT_TRUE(Ids(airplane, STEWARDIDLIST).empty());
    // The lowest minimum: the share of the crew's range is taken without overflow.
    airplane->GetVariable<int32>(MINNUMSTEWARD) = std::numeric_limits<int32>::min();
    // Here the range would be 3 minus the lowest int32, which does not fit into 32 bits. The
    // desired 2 must still come out as 2.
    airplane->GetVariable<int32>(MAXNUMSTEWARD) = 3;
    EXPECT_TRUE(StaffAIController::HireCrew(StaffAIController::kSteward, airplane, 2, 0.0f));
    EXPECT_EQ(Ids(airplane, STEWARDIDLIST).size(), 2u);
    // Shortages of such minima add up without overflow.
    Airplane()->GetVariable<int32>(MINNUMPILOT) = std::numeric_limits<int32>::max();
    int32 pilots = 0, stewards = 0;
    EXPECT_TRUE(StaffAIController::GetCrewShortage(pilots, stewards));
    EXPECT_EQ(pilots, std::numeric_limits<int32>::max());
    EXPECT_EQ(stewards, 1); // the new airplane's one; the lowest minimum lacks nobody
}

TEST_F(Crews, RefusedHiresAnswerFalse)
{
    GameObjectPtr airplane = Airplane();
    // Kind 2 is neither pilot nor steward.
    EXPECT_FALSE(StaffAIController::HireCrew(2, airplane, 2, 0.0f));
    EXPECT_FALSE(StaffAIController::HireCrew(0, GameObjectPtr(), 2, 0.0f));
    GameObjectPtr port = Make(u"jet", u"airplane");
    port->GetVariable<bool>(AIRPLANE) = false;
    // The owner is valid, so the cleared AIRPLANE flag is what the refusal must rest on.
    port->GetVariable<int32>(PLAYERNUMBER) = 0;
    EXPECT_FALSE(StaffAIController::HireCrew(0, port, 2, 0.0f));
    // Players -1 and 4 are outside the valid range; 1 is inside it, but its avatar has been
    // removed from the host. Repeating the erase in later passes has no effect.
    for (const int32 player : {-1, 4, 1})
    {
        m_host.avatars.erase(1);
        airplane->GetVariable<int32>(PLAYERNUMBER) = player;
        EXPECT_FALSE(StaffAIController::HireCrew(0, airplane, 2, 0.0f)) << player;
    }
    EXPECT_TRUE(Ids(airplane, PILOTIDLIST).empty());

    // The user refuses the new members: they are not assigned.
    airplane->GetVariable<int32>(PLAYERNUMBER) = 0;
    m_host.refuseUserObjects = true;
    EXPECT_FALSE(StaffAIController::HireCrew(0, airplane, 2, 0.0f));
    EXPECT_TRUE(Ids(airplane, PILOTIDLIST).empty());
}

TEST_F(Crews, AMoveToAFullCrewChangesNothing)
{
    GameObjectPtr home = Airplane();
    GameObjectPtr full = Airplane();
    GameObjectPtr staff = Member(u"steward1", home);
    for (int32 i = 0; i < 3; ++i)
        Member(u"steward2", full);
    // The free place has to be checked before the member leaves its old crew; otherwise a refused
    // move would leave it without any airplane.
    EXPECT_FALSE(StaffAIController::AssignToAirplane(staff, full));
    // Kept where it was: on its crew, linked to its airplane.
    EXPECT_EQ(Ids(home, STEWARDIDLIST), STDvector<uint32>{staff->GetId()});
    EXPECT_EQ(AirplaneOf(staff), home->GetId());
    EXPECT_EQ(Ids(full, STEWARDIDLIST).size(), 3u);

    // A member already on the full crew takes its own place again.
    const uint32 onFull = Ids(full, STEWARDIDLIST).front();
    // The crew has 3 of 3 places taken, one of them by this member, so its own entry must not
    // count against it, nor may it be listed twice.
    EXPECT_TRUE(StaffAIController::AssignToAirplane(Object(onFull), full));
    EXPECT_EQ(Ids(full, STEWARDIDLIST).size(), 3u);
}

TEST_F(Crews, AMoveLeavesTheOldCrewAndRelinksUnlessTheOldAirplaneFlies)
{
    GameObjectPtr first = Airplane();
    GameObjectPtr second = Airplane();
    GameObjectPtr staff = Member(u"pilot3", first);
    EXPECT_TRUE(StaffAIController::AssignToAirplane(staff, second));
    EXPECT_TRUE(Ids(first, PILOTIDLIST).empty());
    EXPECT_EQ(Ids(second, PILOTIDLIST), STDvector<uint32>{staff->GetId()});
    // Exactly one link remains: the one to the first airplane was removed and not just joined by a
    // second.
    EXPECT_EQ(Ids(staff, LINKEDOBJECTS), STDvector<uint32>{second->GetId()});
    // The airplane keeps no link of its own to the member.
    EXPECT_TRUE(Ids(second, LINKEDOBJECTS).empty());

    // State 2 also ties the crew to its airplane. Moving, unassigning and dismissing must all be
    // refused, and since DismissStaff returns nothing, its refusal is seen by the member still
    // being found.
    second->GetVariable<int32>(SCHEDULESTATE) = 2;
    EXPECT_FALSE(StaffAIController::AssignToAirplane(staff, first));
    EXPECT_FALSE(StaffAIController::UnassignFromAirplane(staff));
    StaffAIController::DismissStaff(staff);
    EXPECT_TRUE(Object(staff->GetId()));

    // Advisors and members without a kind crew no airplane.
    GameObjectPtr advisor = Employee(u"advisor_route");
    EXPECT_FALSE(StaffAIController::AssignToAirplane(advisor, first));
    EXPECT_FALSE(StaffAIController::AssignToAirplane(Make(u"jet", u"airplane"), first));
}

TEST_F(Crews, UnassignAndDismiss)
{
    GameObjectPtr airplane = Airplane();
    GameObjectPtr staff = Employee(u"pilot3");
    // A value no pay rule would give, so the 3000 afterwards shows that the salary was computed
    // anew.
    staff->GetVariable<int32>(SALARY) = 7;
    // No airplane: still true, and the salary is recomputed.
    EXPECT_TRUE(StaffAIController::UnassignFromAirplane(staff));
    EXPECT_EQ(staff->GetVariable<int32>(SALARY), 3000);

    ASSERT_TRUE(StaffAIController::AssignToAirplane(staff, airplane));
    EXPECT_TRUE(StaffAIController::UnassignFromAirplane(staff));
    EXPECT_TRUE(Ids(airplane, PILOTIDLIST).empty());
    EXPECT_TRUE(Ids(staff, LINKEDOBJECTS).empty());

    // Assigned again, so that the dismissal itself has to take the member off the crew list.
    ASSERT_TRUE(StaffAIController::AssignToAirplane(staff, airplane));
    // The id is saved first because the pointer is given up before the lookup; a reference held
    // here could otherwise keep the object.
    const uint32 id = staff->GetId();
    StaffAIController::DismissStaff(staff);
    staff = GameObjectPtr();
    EXPECT_FALSE(Object(id));
    EXPECT_TRUE(Ids(airplane, PILOTIDLIST).empty());
}

TEST_F(Crews, QueriesFindIdleStaffAdvisorsAndShortages)
{
    GameObjectPtr airplane = Airplane();
    GameObjectPtr rivalPlane = Airplane(1);
    GameObjectPtr assigned = Member(u"pilot1", airplane);
    GameObjectPtr idle = Employee(u"pilot2");
    GameObjectPtr idleSteward = Employee(u"steward1");
    // An idle pilot of player 1, who must not turn up in the searches for player 0.
    Employee(u"pilot1", 1);
    GameObjectPtr advisor = Employee(u"advisor_personnel");

    STDvector<GameObjectPtr> found;
    EXPECT_TRUE(StaffAIController::FindIdleStaff(found, 0, StaffAIController::kPilot));
    EXPECT_EQ(found, STDvector<GameObjectPtr>{idle});
    EXPECT_TRUE(StaffAIController::FindIdleStaff(found, 0, StaffAIController::kSteward));
    EXPECT_EQ(found.size(), 2u); // appended to what the list held
    // Emptied so that the refused searches that follow start from a list without results.
    found.clear();
    EXPECT_FALSE(StaffAIController::FindIdleStaff(found, 0, 2));
    EXPECT_FALSE(StaffAIController::FindIdleStaff(found, 3, 0));

    EXPECT_EQ(StaffAIController::FindStaff(0, "advisor_personnel"), advisor);
    EXPECT_FALSE(StaffAIController::FindStaff(1, "advisor_personnel"));
    // The kind must match as a whole; the beginning of one is not enough.
    EXPECT_FALSE(StaffAIController::FindStaff(0, "advisor"));

    // Player 0's airplane lacks 1 pilot and 1 steward; the rival's do not count.
    int32 pilots = -1, stewards = -1;
    EXPECT_TRUE(StaffAIController::GetCrewShortage(pilots, stewards));
    EXPECT_EQ(pilots, 1);
    EXPECT_EQ(stewards, 1);
    ASSERT_TRUE(StaffAIController::AssignToAirplane(idle, airplane));
    ASSERT_TRUE(StaffAIController::AssignToAirplane(idleSteward, airplane));
    // False means that nobody is lacking, and both counts are then back at 0.
    EXPECT_FALSE(StaffAIController::GetCrewShortage(pilots, stewards));
    EXPECT_EQ(pilots + stewards, 0);
}

TEST_F(Crews, AStaffHomeMakesPlacesAndDestroysItsMember)
{
    GameObjectPtr home = Make(u"steward1", u"staff\\employees");
    // The list names the type to create, so the home's own type, steward1, has no influence on its
    // member.
    home->AddVariable<STDvector<String>>("emittertarget", STDvector<String>{"pilot4"});
    home->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(12.0f, -3.0f, 0.0f);
    StaffAIController::CreateStaffForHome(home);
    ASSERT_EQ(Ids(home, LINKEDOBJECTS).size(), 1u);
    const GameObjectPtr member = Object(Ids(home, LINKEDOBJECTS).front());
    ASSERT_TRUE(member);
    EXPECT_EQ(member->GetName(), u"pilot4");
    EXPECT_EQ(member->GetFolder(), u"staff\\employees");
    // Home and member are linked in both directions, unlike an airplane and its crew. The home's
    // link is how its member is found again.
    EXPECT_EQ(Ids(member, LINKEDOBJECTS).front(), home->GetId());
    EXPECT_FLOAT_EQ(member->GetVariable<NiPoint3>(TRANSLATION).x, 12.0f);
    // Staff made for a home is active at once, whereas a hired crew member starts inactive.
    EXPECT_TRUE(member->GetBoolVariable(ACTIVE));
    // A home with its member makes no second one.
    StaffAIController::CreateStaffForHome(home);
    EXPECT_EQ(Ids(home, LINKEDOBJECTS).size(), 1u);

    // Lifted off the home's height of 0, so the call has something to put right.
    member->GetVariable<NiPoint3>(TRANSLATION).z = 40.0f;
    StaffAIController::PlaceStaffAtHome(home);
    EXPECT_FLOAT_EQ(member->GetVariable<NiPoint3>(TRANSLATION).z, 0.0f);

    const uint32 memberId = member->GetId();
    // Takes the home's id, not the object, and has to accept an id of 0 as well.
    StaffAIController::DestroyStaffOfHome(home->GetId());
    EXPECT_FALSE(Object(memberId));
    StaffAIController::DestroyStaffOfHome(0);

    // Another folder by EMITTERFOLDER; no type, no member.
    GameObjectPtr other = Make(u"steward1", u"staff\\employees");
    other->AddVariable<STDvector<String>>("emitterfolder", STDvector<String>{"airplane"});
    other->AddVariable<STDvector<String>>("emittertarget", STDvector<String>{"jet"});
    StaffAIController::CreateStaffForHome(other);
    ASSERT_EQ(Ids(other, LINKEDOBJECTS).size(), 1u);
    EXPECT_EQ(Object(Ids(other, LINKEDOBJECTS).front())->GetName(), u"jet");
    GameObjectPtr empty = Make(u"steward1", u"staff\\employees");
    // Without EMITTERTARGET there is no type to create, so the home stays without links.
    StaffAIController::CreateStaffForHome(empty);
    EXPECT_TRUE(Ids(empty, LINKEDOBJECTS).empty());
}
} // namespace
