// The airline avatars' controller: the personnel advisor's word at half past the hour, the
// airplane advisor's label, and the small airline queries; nothing in the meeting room.
#include <gtest/gtest.h>

#include <functional>

#include "base/gameobject/HashKeyVocabulary.h"
#include "game/economy/Balance.h"
#include "game/events/PlayerController.h"
#include "game/objects/ObjectsHost.h"
#include "tests/game/events/EventWorldFixture.h"

namespace
{
using Lines = std::vector<std::string>;
using economytest::kHour;
using economytest::kMinute;

// Lets a test choose the state name the game sees; it starts outside the meeting room.
struct StateHost : ObjectsHost
{
    String state = "airport";
    String GetCurrentStateName() override { return state; }
};

// Two airplanes of the user's airline with a pilot and a steward each as their minimum, the
// user's personnel advisor, and a pilot whose means the cases set.
class AirlineAdvisors : public eventworld::EventWorld
{
protected:
    void SetUp() override
    {
        EventWorld::SetUp();
        GameObjectManager::GetInstance()->AddIndexKey(AIRPLANE);
        // The host is installed by address and is a member of the fixture, so TearDown has to
        // remove it before the fixture goes away.
        ObjectsHost::Install(&m_state);
        m_user = AddAirline(0);
        m_user->AddVariable<bool>("npc", false);
        m_first = Airplane(u"First");
        m_second = Airplane(u"Second");
        m_advisor = Staff("advisor_personnel", GameObjectPtr());
        m_pilot = Staff("pilot", m_first);
        Balance::Settings& limits = BALANCE()->m_Settings;
        // With these limits a mean skill of 1 is low, 2 is medium and 5 needs no word. The 2 lies
        // exactly on the lower limit and still counts as medium.
        limits.lowerlimitavgskilllevel = 2.0f;
        limits.upperlimitavgskilllevel = 3.0f;
        // The other three means share one band: 0.1 is low, 0.5 is medium and 1.0 is fine.
        for (float* lower : {&limits.lowerlimitavgrelaxlevel, &limits.lowerlimitavgmotivation,
                             &limits.lowerlimitavgquality})
            *lower = 0.3f;
        for (float* upper : {&limits.upperlimitavgrelaxlevel, &limits.upperlimitavgmotivation,
                             &limits.upperlimitavgquality})
            *upper = 0.6f;
        m_user->AddVariable<uint32>("openingbeginhour", 0);
        // The label test takes its construction years relative to this one.
        CALENDARLOGIC()->m_Date.m_uYear = 2011;
        // Reset reads variables with GetVariable, so it runs only after all of them have been
        // added above.
        Reset();
    }
    void TearDown() override
    {
        ObjectsHost::Remove(&m_state);
        EventWorld::TearDown();
    }

    static GameObjectPtr Airplane(const char16_t* name)
    {
        const GameObjectPtr airplane = AddAirplane(0);
        airplane->AddVariable<WString>("objectname", name);
        airplane->AddVariable<int32>("minnumpilot", 1);
        airplane->AddVariable<int32>("minnumsteward", 1);
        // One entry meets the minimum of one. The tests rely on the length of the list, not on the
        // id in it.
        airplane->AddVariable<STDvector<uint32>>("pilotidlist", {1});
        airplane->AddVariable<STDvector<uint32>>("stewardidlist", {1});
        return airplane;
    }
    // A member of the user's staff, on the airplane when one is given.
    static GameObjectPtr Staff(const char* kind, const GameObjectPtr& airplane)
    {
        GameObject* staff = GameObject::New(u"staff", u"test", false);
        staff->AddVariable<bool>("staff", true);
        staff->AddVariable<int32>("playernumber", 0);
        staff->AddVariable<String>("kind", String(kind));
        staff->AddVariable<uint16>("skilllevel", 5);
        staff->AddVariable<float>("motivation", 1.0f);
        staff->AddVariable<float>("stresslevel", 0.0f);
        staff->AddVariable<float>("quality", 1.0f);
        // An empty list means the member is unassigned. The advisor has none either, yet the cases
        // expect him not to be counted: one idle pilot gives "unassigned_staff 1".
        staff->AddVariable<STDvector<uint32>>("linkedobjects", {});
        if (airplane)
            staff->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).push_back(airplane->GetId());
        return AddObject(staff);
    }
    // Open at 10:30, the crews complete, the pilot on the first airplane with every mean fine.
    void Reset()
    {
        // The advisor speaks at half past, so this time lets every case be heard unless it moves
        // the clock itself.
        AITIME()->SetCount(10 * kHour + 30 * kMinute);
        m_user->GetVariable<bool>(NPC) = false;
        m_user->GetVariable<uint32>(OPENINGBEGINHOUR) = 0;
        // Cases silence the advisor or the pilot by changing the kind, so both kinds are restored
        // here.
        m_advisor->GetVariable<String>(KIND) = "advisor_personnel";
        for (const GameObjectPtr& airplane : {m_first, m_second})
            for (const HashKey list : {PILOTIDLIST, STEWARDIDLIST})
                Crew(airplane, list, 1);
        m_pilot->GetVariable<String>(KIND) = "pilot";
        // Assigning the whole list undoes the case that clears it and cannot leave the airplane in
        // it twice.
        m_pilot->GetVariable<STDvector<uint32>>(LINKEDOBJECTS) = {m_first->GetId()};
        m_pilot->GetVariable<uint16>(SKILLLEVEL) = 5;
        for (const HashKey mean : {MOTIVATION, QUALITY})
            m_pilot->GetVariable<float>(mean) = 1.0f;
        // Stress counts the other way round from the other values: 0.0 is fine, while 0.8 is
        // reported as little relaxation.
        m_pilot->GetVariable<float>(STRESSLEVEL) = 0.0f;
    }
    static void Crew(const GameObjectPtr& airplane, HashKey list, std::size_t members)
    {
        // Replaces the whole list, so 0 members leaves it empty and one short of the minimum.
        airplane->GetVariable<STDvector<uint32>>(list).assign(members, 1);
    }
    // The queue after the advisor's turn, an old report of its own and another's before it.
    Lines Report()
    {
        // The two messages show what a report does to the queue: a new one takes the place of the
        // advisor's old one, and the other advisor's message must survive.
        MESSAGESYSTEM()->ClearMessages();
        MESSAGESYSTEM()->AddMessage(u"advisor_route", u"other");
        MESSAGESYSTEM()->AddMessage(u"advisor_personnel", u"old");
        PlayerController::ReportPersonnel(m_user);
        return Messages();
    }
    // The ending that a queued message shows when it points to an object, with its leading space.
    std::string At(const GameObjectPtr& object) const { return " @" + std::to_string(object->GetId()); }

    StateHost m_state;
    GameObjectPtr m_user, m_first, m_second, m_advisor, m_pilot;
};

// Each case departs from the baseline in one or two values. Where two things are wrong at once,
// the expected line shows which check comes first.
TEST_F(AirlineAdvisors, ThePersonnelAdvisorNamesTheFirstShortCrewThenIdleStaffThenTheFirstLowMean)
{
    // The queue as Report fills it, expected whenever the advisor has nothing to say or may not
    // speak.
    const Lines kept{"advisor_route other", "advisor_personnel old"};
    // The old report is gone and the new line stands after the other advisor's message.
    const auto reported = [](const std::string& line) { return Lines{"advisor_route other", line}; };
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        Lines heard;
    };
    // The arrange functions capture by reference and run later, in the loop. The At() calls,
    // however, run while the table is built, which works because SetUp has already created the
    // airplanes.
    const Case cases[] = {
        {"a pilot short on the second beats the stewards short on the first",
         [&] {
             // Both crews are short, but the pilots of all airplanes are checked before any
             // stewards, so the second airplane is named.
             Crew(m_first, STEWARDIDLIST, 0);
             Crew(m_second, PILOTIDLIST, 0);
         },
         reported("advisor_personnel advisor_personnel_not_enough_pilots_on_plane Second" + At(m_second))},
        {"stewards short on both: the first", [&] { Crew(m_first, STEWARDIDLIST, 0); Crew(m_second, STEWARDIDLIST, 0); },
         reported("advisor_personnel advisor_personnel_not_enough_stewards_on_plane First" + At(m_first))},
        {"unassigned staff before a low skill",
         [&] {
             // A skill of 1 alone would be reported as low; the idle pilot is reported instead.
             m_pilot->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).clear();
             m_pilot->GetVariable<uint16>(SKILLLEVEL) = 1;
         },
         reported("advisor_personnel advisor_personnel_unassigned_staff 1")},
        {"low skill", [&] { m_pilot->GetVariable<uint16>(SKILLLEVEL) = 1; },
         reported("advisor_personnel advisor_personnel_low_skilllevel")},
        {"stressed: little relaxation", [&] { m_pilot->GetVariable<float>(STRESSLEVEL) = 0.8f; },
         reported("advisor_personnel advisor_personnel_low_relaxlevel")},
        {"low quality after fair motivation",
         [&] {
             // Motivation at 0.5 is only medium, while quality at 0.1 is low. All low checks run
             // before the first medium one, so quality wins although motivation comes earlier in
             // the order.
             m_pilot->GetVariable<float>(MOTIVATION) = 0.5f;
             m_pilot->GetVariable<float>(QUALITY) = 0.1f;
         },
         reported("advisor_personnel advisor_personnel_low_quality")},
        {"medium skill before medium motivation",
         [&] {
             // Both means are medium here, so the order among the medium checks decides, and skill
             // comes first.
             m_pilot->GetVariable<uint16>(SKILLLEVEL) = 2;
             m_pilot->GetVariable<float>(MOTIVATION) = 0.5f;
         },
         reported("advisor_personnel advisor_personnel_medium_skilllevel")},
        {"medium quality last", [&] { m_pilot->GetVariable<float>(QUALITY) = 0.5f; },
         reported("advisor_personnel advisor_personnel_medium_quality")},
        {"all above the limits: the old report stays", [] {}, kept},
        {"on the hour: nothing", [] { AITIME()->SetCount(11 * kHour); }, kept},
        {"no personnel advisor", [&] { m_advisor->GetVariable<String>(KIND) = "advisor_route"; }, kept},
        {"a computer airline", [&] { m_user->GetVariable<bool>(NPC) = true; }, kept},
        {"closed", [&] { m_user->GetVariable<uint32>(OPENINGBEGINHOUR) = 25; }, kept},
        {"no pilot or steward at all: nothing to average", [&] { m_pilot->GetVariable<String>(KIND) = "advisor_spy"; },
         kept},
    };
    for (const Case& c : cases)
    {
        // Starting each case from the baseline keeps the changes of one from reaching the next.
        Reset();
        c.arrange();
        EXPECT_EQ(Report(), c.heard) << c.what;
    }
}

// The same controller is updated in both states, so the silence in the first part comes from the
// state and not from a lack of news.
TEST_F(AirlineAdvisors, TheMeetingRoomStopsTheControllersUpdate)
{
    // A missing pilot gives the advisor something to report, and the clock already stands at 10:30
    // from SetUp.
    Crew(m_first, PILOTIDLIST, 0);
    PlayerController controller;
    m_state.state = "meeting";
    controller.OnBasicUpdate(m_user);
    EXPECT_TRUE(Messages().empty());
    // An update without an airline must be harmless; the final check shows that it adds no
    // message.
    controller.OnBasicUpdate(GameObjectPtr());
    m_state.state = "airport";
    controller.OnBasicUpdate(m_user);
    // The update skipped in the meeting room does not use up the report: it still comes, once,
    // when the state changes.
    EXPECT_EQ(Messages(), Lines{"advisor_personnel advisor_personnel_not_enough_pilots_on_plane First" + At(m_first)});
}

// Age decides which values enter the label. An airplane built this year is judged by speed and
// range, an older one by its condition.
TEST_F(AirlineAdvisors, TheAirplaneLabelTellsAgeOrSpeedAndRangeThenEfficiency)
{
    const uint16 year = 2011;
    // The rows sit on the limits: speed 500 is high and 499 low, range 5000 is high and 4999 low.
    // For used airplanes 0.75 is high, 0.25 medium and 0.2 low, and the speed of 900 in the third
    // row leaves no trace in the label.
    struct Case
    {
        uint16 built;
        float condition, speed;
        uint32 range;
        const char* label;
    };
    // An airplane of a type without variants is the dearest of its type: least efficient.
    const Case cases[] = {
        {year, 0.0f, 500.0f, 4999, "advisor_airplane_new_high_speed_low_range_low_costefficiency"},
        {year, 0.0f, 499.0f, 5000, "advisor_airplane_new_low_speed_high_range_low_costefficiency"},
        {uint16(year - 1), 0.75f, 900.0f, 9000, "advisor_airplane_used_high_maintenancecondition_low_costefficiency"},
        {uint16(year - 1), 0.25f, 0.0f, 0, "advisor_airplane_used_medium_maintenancecondition_low_costefficiency"},
        {uint16(year - 1), 0.2f, 0.0f, 0, "advisor_airplane_used_low_maintenancecondition_low_costefficiency"},
    };
    // The variables are added once with zeros, and the loop then overwrites them for each row.
    m_first->AddVariable<uint16>("constructionyear", 0);
    m_first->AddVariable<float>("maintenancecondition", 0.0f);
    m_first->AddVariable<float>("travelspeed", 0.0f);
    m_first->AddVariable<uint32>("range", 0);
    for (const Case& c : cases)
    {
        m_first->GetVariable<uint16>(CONSTRUCTIONYEAR) = c.built;
        m_first->GetVariable<float>(MAINTENANCECONDITION) = c.condition;
        m_first->GetVariable<float>(TRAVELSPEED) = c.speed;
        m_first->GetVariable<uint32>(RANGE) = c.range;
        WString label;
        PlayerController::GetAirplaneAdviceLabel(m_user, m_first, label);
        EXPECT_EQ(ToNarrow(label).c_str(), std::string(c.label)) << c.built << " " << c.condition;
    }
    // The old text shows that the label is replaced, not kept or extended, when there is no
    // airplane; only the bare prefix remains.
    WString label = u"stale";
    PlayerController::GetAirplaneAdviceLabel(m_user, GameObjectPtr(), label);
    EXPECT_EQ(label, u"advisor_airplane");
}

TEST_F(AirlineAdvisors, TheImageAndTheCarrierNumbersOfAnAirline)
{
    // No airline, no image variable and an empty image list all give the same neutral 0.5.
    EXPECT_EQ(PlayerController::GetAirlineImage(GameObjectPtr()), 0.5f);
    EXPECT_EQ(PlayerController::GetAirlineImage(m_user), 0.5f) << "no image kept";
    m_user->AddVariable<STDvector<float>>("image", {});
    EXPECT_EQ(PlayerController::GetAirlineImage(m_user), 0.5f) << "none yet";
    // The result is the last entry, 0.7; the first would give 0.2 and the mean 0.45.
    m_user->GetVariable<STDvector<float>>(IMAGE) = {0.2f, 0.7f};
    EXPECT_EQ(PlayerController::GetAirlineImage(m_user), 0.7f);

    // Without an airline there is nothing to count on, and the answer is 0.
    EXPECT_EQ(PlayerController::NextCarrierNumber(GameObjectPtr()), 0);
    m_user->AddVariable<int32>("lastcarriernumber", 41);
    // The number is raised before it is returned: 41 gives 42, then 43. The variable therefore
    // holds the last number handed out, not the next free one.
    EXPECT_EQ(PlayerController::NextCarrierNumber(m_user), 42);
    EXPECT_EQ(PlayerController::NextCarrierNumber(m_user), 43);
    EXPECT_EQ(m_user->GetVariable<int32>(LASTCARRIERNUMBER), 43);
}
} // namespace
