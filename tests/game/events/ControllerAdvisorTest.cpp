// The controller advisor's word on a route the user rents: a loss over ten days, half-empty
// flights over four, and how the coming week's flights attract, each beside the others; its
// earlier word goes at every call, and without the advisor or the route nothing follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/gameobject/HashKeyVocabulary.h"
#include "game/economy/Balance.h"
#include "game/events/PlayerController.h"
#include "tests/game/events/EventWorldFixture.h"

namespace
{
using Lines = std::vector<std::string>;
using economytest::kDay;
using economytest::kHour;

// The user and a rival both rent bkk->sin; the user's airplane of 100 seats and its
// controller advisor; twelve days into the game.
class ControllerAdvisor : public eventworld::EventWorld
{
protected:
    void SetUp() override
    {
        // The world of the base fixture has to stand before the airlines, the airplane and the
        // routes are added to it.
        EventWorld::SetUp();
        GameObjectManager::GetInstance()->AddIndexKey(AIRPLANE);
        m_user = AddAirline(0);
        AddAirline(1);
        m_airplane = AddAirplane(0);
        // With 100 seats the booked count of a flight reads as its load in percent.
        m_airplane->AddVariable<int32>("maxnumbookedseat", 100);
        m_airplane->AddVariable<bool>("suspended", false);
        GameObject* advisor = GameObject::New(u"controller", u"test", false);
        advisor->AddVariable<bool>("staff", true);
        advisor->AddVariable<int32>("playernumber", 0);
        advisor->AddVariable<String>("kind", String("advisor_controller"));
        m_advisor = AddObject(advisor);
        // The user rents before the rival, and this order matters: the case of equal carriers
        // expects the first renter to keep the lead.
        m_own = &Rent(0, "bkk", "sin");
        m_rival = &Rent(1, "bkk", "sin");
        AITIME()->SetCount(12 * kDay);
    }

    // A route flight of the user's airplane departing that long from now, an hour long.
    uint32 Fly(const char* start, const char* target, int64 fromNow, int32 booked, int32 profit)
    {
        // A negative distance makes a past flight: with the clock at twelve days, -9 * kDay
        // departs on day three.
        const int64 departure = AITIME()->GetCount() + fromNow;
        FlightEntry_t* entry = Store(0, ++m_flights, Flight(start, target, FlightEntry_t::kRouteFlight, departure,
                                                            departure + kHour));
        entry->m_uPlaneInstanceId = m_airplane->GetId();
        entry->m_iBookedSeats = booked;
        entry->m_iProfit = profit;
        // The airplane's list has to name every flight made here, because the reset between cases
        // walks it to find the entries to delete.
        m_airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).push_back(m_flights);
        return m_flights;
    }
    // Three flights in the coming week, the threshold set so that that many of them fall below it.
    void FlyAheadWithUnattractive(int32 unattractive)
    {
        std::vector<float> values;
        for (const int64 ahead : {2 * kHour, 2 * kDay, 5 * kDay})
        {
            // The price is only an output the call asks for; the attractiveness it returns is what
            // counts here.
            int32 price = 0;
            values.push_back(BALANCE()->GetFlightAttractiveness(0, Fly("bkk", "sin", ahead, 0, 0), price));
        }
        std::sort(values.begin(), values.end());
        // The three values must differ, or no threshold could split them into the wanted counts. A
        // failed assertion leaves only this helper, so the calling case would still go on to its
        // report.
        ASSERT_LT(values[0], values[1]);
        ASSERT_LT(values[1], values[2]);
        // A flight equal to the threshold is not below it. So 0 takes the least value and none
        // falls below, 1 takes the middle one and 2 the greatest, while 3 needs a threshold above
        // them all.
        BALANCE()->m_Settings.minflightattractiveness =
            unattractive == 0 ? values[0] : unattractive == 3 ? values[2] + 1.0f : values[std::size_t(unattractive)];
    }
    // The queue after the advisor's word, an old word of its own and another's before it.
    Lines Report(const char* start = "bkk", const char* target = "sin")
    {
        // The two words set here check both sides of the clean-up: the advisor's own old word must
        // go, while that of the other advisor must stay at the head of the queue.
        MESSAGESYSTEM()->ClearMessages();
        MESSAGESYSTEM()->AddMessage(u"advisor_route", u"other");
        MESSAGESYSTEM()->AddMessage(u"advisor_controller", u"old");
        PlayerController::ReportRouteController(m_user, start, target);
        return Messages();
    }

    GameObjectPtr m_user, m_airplane, m_advisor;
    RouteManager::Route_t* m_own = nullptr;
    RouteManager::Route_t* m_rival = nullptr;
    // The last flight number given out. The first flight is 1, and the count runs on through the
    // cases, so a deleted number is not used again.
    uint32 m_flights = 0;
};

TEST_F(ControllerAdvisor, TheWordOnARentedRouteWeighsProfitLoadAndTheComingWeek)
{
    // Builds the whole expected queue, so the order of the words counts as well.
    // heard({"no_flight"}) is the other advisor's message followed by one
    // advisor_controller_no_flight for bkk|sin.
    const auto heard = [](Lines words)
    {
        Lines queue{"advisor_route other"};
        for (const std::string& word : words)
            queue.push_back("advisor_controller advisor_controller_" + word + " bkk|sin");
        return queue;
    };
    struct Case
    {
        const char* what;
        // Kept as a function because the flights may be made only when the case has its turn,
        // after the reset; building the table makes none.
        std::function<void()> arrange;
        Lines heard;
    };
    const Case cases[] = {
        {"a loss, half-empty flights, nothing ahead: three words",
         [&] {
             // Both flights earn 0, which is enough for bad_profit. The full flight lies outside
             // the four days: were it counted, the load would be 140 of 200 seats and bad_load
             // would not be heard.
             Fly("bkk", "sin", -9 * kDay, 100, 0);
             Fly("bkk", "sin", -2 * kDay, 40, 0);
         },
         heard({"bad_profit", "bad_load", "no_flight"})},
        {"the way back and flights before the four days weigh no load",
         [&] {
             // Either empty flight would spoil the load if it counted: 80 booked of 200 seats is
             // 40 percent, against 80 of 100 for the one flight that does count. The 5000 earned
             // keeps bad_profit away.
             Fly("bkk", "sin", -9 * kDay, 0, 5000);
             Fly("bkk", "sin", -2 * kDay, 80, 0);
             Fly("sin", "bkk", -2 * kDay, 0, 0);
         },
         heard({"no_flight"})},
        {"losses only in the ten days' second half are no bad profit", [&] { Fly("bkk", "sin", -3 * kDay, 100, -100); },
         heard({"no_flight"})},
        {"one of three ahead unattractive is no more than half", [&] { FlyAheadWithUnattractive(1); }, heard({})},
        {"two of three unattractive", [&] { FlyAheadWithUnattractive(2); }, heard({"low_attractiveness"})},
        {"the user's best carrier leads",
         [&] {
             // With no flight below the threshold the low_attractiveness word is out of the way,
             // and the comparison of the carriers decides.
             FlyAheadWithUnattractive(0);
             m_own->bestcarrierattractiveness = 0.6f;
             m_rival->bestcarrierattractiveness = 0.4f;
         },
         heard({"high_attractiveness"})},
        {"a tie keeps the first renter",
         [&] {
             FlyAheadWithUnattractive(0);
             m_own->bestcarrierattractiveness = 0.5f;
             m_rival->bestcarrierattractiveness = 0.5f;
         },
         heard({"high_attractiveness"})},
        {"a rival's best carrier leads",
         [&] {
             // The user's own value is still the 0 of the reset, so the rival leads by 0.7.
             FlyAheadWithUnattractive(0);
             m_rival->bestcarrierattractiveness = 0.7f;
         },
         heard({"medium_attractiveness"})},
        {"the user's airplane suspended: no flight counts for profit",
         [&] {
             // A flight nine days back without profit, as in the first case; only the suspension
             // set next keeps bad_profit from being heard.
             Fly("bkk", "sin", -9 * kDay, 100, 0);
             m_airplane->GetVariable<bool>(SUSPENDED) = true;
         },
         heard({"no_flight"})},
    };
    for (const Case& c : cases)
    {
        // The entries are deleted through the airplane's list, so the list is emptied only after
        // the loop. A flight left over would weigh in the next case.
        for (const uint32 number : m_airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST))
            FLIGHTPLANMANAGER()->DeleteFlightEntry(0, number);
        m_airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).clear();
        m_airplane->GetVariable<bool>(SUSPENDED) = false;
        m_own->bestcarrierattractiveness = m_rival->bestcarrierattractiveness = 0.0f;
        // Only a starting value: the cases with flights ahead set their own threshold in arrange.
        BALANCE()->m_Settings.minflightattractiveness = -1.0f;
        c.arrange();
        EXPECT_EQ(Report(), c.heard) << c.what;
    }
}

TEST_F(ControllerAdvisor, WithoutTheAdvisorOrTheRouteOnlyTheOldWordGoes)
{
    const Lines silent{"advisor_route other"};
    // An empty flight without profit gives the advisor something to say, so silence below comes
    // from the refusal and not from a route in good order.
    Fly("bkk", "sin", -2 * kDay, 0, 0);
    EXPECT_EQ(Report("sin", "bkk"), silent) << "a direction the user does not rent";
    EXPECT_EQ(Report("bkk", ""), silent) << "no target";
    MESSAGESYSTEM()->ClearMessages();
    MESSAGESYSTEM()->AddMessage(u"advisor_controller", u"old");
    // Called directly because Report passes the user's airline. Only the old word is queued here,
    // so the queue must end up empty.
    PlayerController::ReportRouteController(GameObjectPtr(), "bkk", "sin");
    EXPECT_TRUE(Messages().empty()) << "no airline";
    // Comes last because the advisor stays with the rival from here on.
    m_advisor->GetVariable<int32>(PLAYERNUMBER) = 1;
    EXPECT_EQ(Report(), silent) << "a rival's controller advisor";
}
} // namespace
