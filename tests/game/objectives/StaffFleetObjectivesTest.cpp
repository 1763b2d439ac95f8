// The staff, fleet and flight objectives: they set their own flag, never announce a result
// nor send the player to the meeting room; the flight entry event's matching rules.
#include <gtest/gtest.h>

#include <functional>

#include "base/QuestSystem/QuestCodes.h"
#include "game/airline/FlightEntry.h"
#include "game/objectives/FlightEntryAdded.h"
#include "game/objectives/FlightHasLanded.h"
#include "game/objectives/PlayerHasNoIdleStaff.h"
#include "game/objectives/PlayerHasNumPlanes.h"
#include "game/objectives/PlayerHasNumStaff.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// Tests objectives about a player's crew, airplanes and flights. Table rows build a small world
// for player 0, often with objects of another player that must not count, and give the objective
// through a quest. Most are then checked directly, while the flight entry objective is driven by
// events sent through the quest system. After that the stored verdict and progress are compared,
// and the counters in m_objectives must show no meeting request and no winner. The last test
// covers the texts and the tags that have to be present.
class StaffFleetObjectivesTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        Register<FlightEntryAdded>(kObjFlightEntryAdded);
        Register<PlayerHasNumStaff>(kObjPlayerHasNumStaff);
        Register<PlayerHasNoIdleStaff>(kObjPlayerHasNoIdleStaff);
        Register<FlightHasLanded>(kObjFlightHasLanded);
        Register<PlayerHasNumPlanes>(kObjPlayerHasNumPlanes);
    }
    // The member is not assigned to an airplane, so a pilot or steward made here also serves as
    // idle crew. The player number decides whose member it is.
    static void Staff(int32 player, const char* kind)
    {
        GameObject* member = GameObject::New(u"staff", u"test", false);
        member->AddVariable<bool>("staff", true);
        member->AddVariable<int32>("playernumber", player);
        member->AddVariable<String>("kind", String(kind));
        AddObject(member);
    }
    // The schedule state decides the verdict: in the rows below 7 is an airplane that unloads and
    // counts as landed, while 6 is one that still taxis and does not.
    static void Landed(int32 player, int32 state)
    {
        AddAirplane(player)->AddVariable<int32>("schedulestate", state);
    }
};

// Both tags are written even for 0, because a missing one makes the objective fail to load. A 0
// means that this group is not asked for.
std::string Staffing(uint32 pilots, uint32 stewards)
{
    return Player(0) + "<numpilot.ul>" + std::to_string(pilots) + "</numpilot.ul>\n<numsteward.ul>" +
           std::to_string(stewards) + "</numsteward.ul>\n";
}

TEST_F(StaffFleetObjectivesTest, EachCheckSetsItsOwnFlag)
{
    struct Row
    {
        const char* what;
        const char* type;
        std::string inner;
        std::function<void()> world;
        const char* progress;
        bool fulfilled;
    };
    // Staff progress has a pilot part and a steward part, and a part with a target of 0 stays
    // empty: one own pilot of two gives "1 / 2 & ". The other player's pilot and the mechanic do
    // not count. With both targets at 0 the text is empty and the objective is fulfilled without
    // any staff. For idle crew the progress is the number of idle members, so "0" is the fulfilled
    // case.
    const Row rows[] = {
        {"one pilot of two", "playerhasnumstaff", Staffing(2, 0),
         [] {
             Staff(0, "pilot");
             Staff(1, "pilot");
             Staff(0, "mechanic");
         },
         "1 / 2 & ", false},
        {"two pilots of two, whatever the stewards", "playerhasnumstaff", Staffing(2, 0),
         [] {
             Staff(0, "pilot");
             Staff(0, "pilot");
         },
         "2 / 2 & ", true},
        {"pilots and stewards", "playerhasnumstaff", Staffing(1, 2),
         [] {
             Staff(0, "pilot");
             Staff(0, "steward");
         },
         "1 / 1 & 1 / 2", false},
        {"nobody asked for", "playerhasnumstaff", Staffing(0, 0), nullptr, "", true},
        {"no crew at all", "playerhasnoidlestaff", Player(0), [] { Staff(1, "pilot"); }, "0", true},
        {"an idle steward", "playerhasnoidlestaff", Player(0), [] { Staff(0, "steward"); }, "1", false},
        {"unloading", "flighthaslanded", Player(0), [] { Landed(0, 7); }, "", true},
        {"still taxiing", "flighthaslanded", Player(0),
         [] {
             Landed(0, 6);
             Landed(1, 7);
         },
         "", false},
        {"two airplanes of three", "playerhasnumplanes", Player(0) + "<value.ul>3</value.ul>\n",
         [] {
             AddAirplane(0);
             AddAirplane(0);
             AddAirplane(2);
         },
         "2 / 3", false},
        {"enough airplanes", "playerhasnumplanes", Player(0) + "<value.ul>1</value.ul>\n", [] { AddAirplane(0); },
         "1 / 1", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Crew and airplanes of the row before would be counted again if they stayed, so the
        // location is emptied before the airline and the new world are set up.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        Airline(0);
        if (row.world)
            row.world();
        VelmoraObjective* objective = Give(row.type, row.inner);
        ASSERT_NE(objective, nullptr);
        EXPECT_FALSE(objective->GetMeetingRoomSwitch());
        Check(*objective);
        EXPECT_EQ(Progress(*objective), row.progress);
        EXPECT_EQ(objective->GetFulfilled(), row.fulfilled);
        // The objective is also an event type, so it can be handed to itself. The call has to
        // return false, and the verdict read afterwards must be the one that the earlier check
        // stored.
        EXPECT_FALSE(objective->Check(*objective)) << "its own event changes nothing";
        EXPECT_EQ(objective->IsFulfilled(), row.fulfilled);
        // These values are not reset between rows, so a request or a winner caused by an earlier
        // row would show here too. A winner of -1 means that none was announced.
        EXPECT_EQ(m_objectives.meetingRequests, 0);
        EXPECT_EQ(m_objectives.winner, -1);
    }
}

TEST_F(StaffFleetObjectivesTest, AFlightEntryMatchesByTypeAirportsAndSlot)
{
    Airline(0);
    // With slot false the tag is left out entirely. That is not a wildcard: the row "departing
    // soon" shows that the objective then refuses a flight whose slot flag is set.
    const auto entry = [](const char* type, bool slot) {
        return Player(0) + "<startport.st>bkk</startport.st>\n<targetport.st>fra</targetport.st>\n<flighttype.st>" +
               type + "</flighttype.st>\n" + (slot ? "<firstpossibleslot.b>1</firstpossibleslot.b>\n" : "");
    };
    using F = FlightEntry_t;
    struct Row
    {
        const char* what;
        std::string inner;
        // The event sent to the objective. FlightEntryAdded is used as the objective's class and
        // as the event that reports a new entry.
        FlightEntryAdded event;
        bool fulfilled;
    };
    // Type, start, target and slot flag have to agree, and the direction counts: bkk to fra does
    // not match fra to bkk. Maintenance is the exception for airports, since an entry from sin to
    // jfk fulfils an objective that names bkk and fra. A keyword outside the known types matches
    // nothing, not even an automatic flight.
    const Row rows[] = {
        {"the route flight", entry("route", false), FlightEntryAdded(F::kRouteFlight, "bkk", "fra", false), true},
        {"the other direction", entry("route", false), FlightEntryAdded(F::kRouteFlight, "fra", "bkk", false), false},
        {"departing soon", entry("route", false), FlightEntryAdded(F::kRouteFlight, "bkk", "fra", true), false},
        {"soon, waited for", entry("route", true), FlightEntryAdded(F::kRouteFlight, "bkk", "fra", true), true},
        {"not soon enough", entry("route", true), FlightEntryAdded(F::kRouteFlight, "bkk", "fra", false), false},
        {"an order flight", entry("route", false), FlightEntryAdded(F::kOrderFlight, "bkk", "fra", false), false},
        {"order elsewhere", entry("order", false), FlightEntryAdded(F::kOrderFlight, "bkk", "jfk", false), false},
        {"any maintenance", entry("maintenance", false),
         FlightEntryAdded(F::kMaintenanceFlight, "sin", "jfk", false), true},
        {"an unknown keyword", entry("transfer", false), FlightEntryAdded(F::kAutoFlight, "bkk", "fra", false),
         false},
    };
    for (const Row& row : rows)
    {
        VelmoraObjective* objective = Give("flightentryadded", row.inner);
        ASSERT_NE(objective, nullptr) << row.what;
        EXPECT_TRUE(objective->GetHandlerName().empty()) << row.what;
        QUESTSYSTEM()->SendObjectiveEvent(row.event);
        EXPECT_EQ(objective->GetFulfilled(), row.fulfilled) << row.what;
        // Takes away the quest with the highest key, the one this row has just given, so that
        // later events do not reach it. The objective is read before this and not used afterwards.
        QUESTSYSTEM()->RemoveQuest(QUESTSYSTEM()->GetQuests().rbegin()->first);
    }
    EXPECT_EQ(m_objectives.meetingRequests, 0);
    EXPECT_EQ(m_objectives.winner, -1);
}

TEST_F(StaffFleetObjectivesTest, TextsAndMissingTags)
{
    Airline(0);
    struct TextRow
    {
        const char* type;
        std::string inner;
        const char16_t* label;
        const char16_t* text;
    };
    // Placeholders are filled in a fixed order: start before target, pilots before stewards. The
    // idle staff objective has no value tag and puts its target of 0 into the text.
    const TextRow texts[] = {
        {"flightentryadded",
         Player(0) + "<startport.st>bkk</startport.st>\n<targetport.st>fra</targetport.st>\n"
                     "<flighttype.st>route</flighttype.st>\n",
         u"two", u"bkk and fra"},
        {"playerhasnumstaff", Staffing(3, 4), u"two", u"3 and 4"},
        {"playerhasnoidlestaff", Player(0), u"one", u"Reach 0"},
        {"playerhasnumplanes", Player(0) + "<value.ul>5</value.ul>\n", u"one", u"Reach 5"},
        {"flighthaslanded", Player(0), u"plain", u"Be the best"},
    };
    for (const TextRow& row : texts)
    {
        const std::unique_ptr<Objective> objective = Make(row.type, row.inner);
        ASSERT_NE(objective, nullptr) << row.type;
        // Sets the label directly, so the tags of a row need no text entry.
        objective->m_sText = row.label;
        EXPECT_EQ(objective->GetText(), WString(row.text)) << row.type;
    }
    struct MissingRow
    {
        const char* type;
        std::string inner;
        const char* record;
    };
    // Most rows drop one required tag. The last one has a value with the suffix "l" where "ul" is
    // expected: the suffix belongs to the key, so a value of another type counts as missing.
    const MissingRow missing[] = {
        {"flightentryadded", Player(0) + "<targetport.st>fra</targetport.st>\n<flighttype.st>route</flighttype.st>\n",
         "DepositCheck - Could not load startport parameter"},
        {"flightentryadded", Player(0) + "<startport.st>bkk</startport.st>\n<flighttype.st>route</flighttype.st>\n",
         "DepositCheck - Could not load targetport parameter"},
        {"flightentryadded", Player(0) + "<startport.st>bkk</startport.st>\n<targetport.st>fra</targetport.st>\n",
         "DepositCheck - Could not load type parameter"},
        {"playerhasnumstaff", Player(0) + "<numsteward.ul>1</numsteward.ul>\n", "Could not load parameter numpilot"},
        {"playerhasnumstaff", Player(0) + "<numpilot.ul>1</numpilot.ul>\n", "Could not load parameter numsteward"},
        {"playerhasnumplanes", Player(0) + "<value.l>1</value.l>\n", "Could not load parameter value"},
    };
    for (const MissingRow& row : missing)
    {
        // Starts listening before Make, because the record is written while the objective loads.
        questtest::LogRecords records;
        EXPECT_EQ(Make(row.type, row.inner), nullptr) << row.type << row.inner;
        EXPECT_TRUE(records.Contains(row.record)) << row.type << row.inner;
    }
}
} // namespace
