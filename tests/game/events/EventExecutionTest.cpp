// An event against its target: the chance and the booked countermeasures decide, sabotage
// that fails or is detected is counted, the pending events of an airplane wait for the
// boarding or the cruise of the right flight, airport events run for their length and delay
// the airlines, and a flight's events that took effect change its passengers' satisfaction.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/events/EventWorldFixture.h"

namespace
{
using economytest::kMinute;

class EventExecution : public eventworld::EventWorld
{
protected:
    // Definitions first, then LoadEvents, then the airlines. The events are made to differ in one
    // trait each: when they strike, how long they last, or whether their chance can succeed.
    void SetUp() override
    {
        EventWorld::SetUp();
        // The multiplier works against the event: guards with 1 stops it, shield with 0 lets it
        // through. The case labels below speak of the factor that is left, so guards is their
        // factor 0 and shield their factor 1.
        WriteCountermeasure("guards", "kind = special\nbasechancemultiplier = 1\n");
        WriteCountermeasure("shield", "kind = special\nbasechancemultiplier = 0\n");
        WriteAction("hack", "accounthacked", {{"value", "5000", false}});
        WriteAction("wear", "maintenance", {{"value", "-0.3", true}});
        WriteAction("stall", "flightstartdelay", {{"minutes", "30", false}});
        WriteAction("grumble", "flightsatisfaction", {{"value", "-0.2", true}, {"classification", "Pilot", false}});
        WriteAction("queue20", "airportdelay", {{"minutes", "20", false}});
        WriteAction("queue40", "airportdelay", {{"minutes", "40", false}});
        WriteEvent("theft", "eventtype = magnateevent\nplayertriggered = 1\nactionlist = hack\n"
                            "countermeasurelist = guards, shield\nbasechance = 1\n");
        // The only event here that strikes at boarding and only on a route flight; bird below has
        // neither mark and strikes during the cruise.
        WriteEvent("jam", "eventtype = flightevent\nplayertriggered = 1\ntriggeredonembark = 1\nrouteonlyevent = 1\n"
                          "actionlist = stall, wear, grumble\n");
        WriteEvent("bird", "eventtype = flightevent\nplayertriggered = 1\nactionlist = wear, grumble\n");
        WriteEvent("strike", "eventtype = airportevent\nrandomtriggered = 1\nduration = 90\nactionlist = queue20\n");
        WriteEvent("snow", "eventtype = airportevent\nrandomtriggered = 1\nminduration = 30\nmaxduration = 30\n"
                           "actionlist = queue40\n");
        // The least length is greater than the greatest, and the chance is 0. The first matters
        // when the event starts, the second only when its delay is evaluated.
        WriteEvent("ash", "eventtype = airportevent\nrandomtriggered = 1\nminduration = 50\nmaxduration = 20\n"
                          "basechance = 0\nactionlist = queue40\n");
        WriteEvent("calm", "eventtype = airportevent\nrandomtriggered = 1\nduration = 0\nactionlist = queue40\n");
        // The largest 32-bit number of minutes, to show that the length is limited before it
        // becomes an end time.
        WriteEvent("siege", "eventtype = airportevent\nrandomtriggered = 1\nduration = 2147483647\n"
                            "basechance = 0\nactionlist = queue40\n");
        WriteEvent("leak", "eventtype = magnateevent\nrandomtriggered = 1\nactionlist = hack\nbasechance = 1\n");
        LoadEvents();
        for (int32 player = 0; player < 3; ++player)
            AddAirlineWithAirplane(player, player == 0 ? "Skyline" : "Rival");
        BALANCE()->m_Settings.chancesabotagedetection = 0.0f;
    }

    static GameObjectPtr Event(const char16_t* name)
    {
        // Player events are looked up first, so a name present in both groups would give the
        // player event.
        GameObjectPtr event = RandomEventController::FindPlayerEvent(name);
        return event ? event : RandomEventController::FindRandomEvent(name);
    }
    static STDvector<uint32> Failures(int32 player)
    {
        // An airline without the list and one with an empty list look the same to the tests. The
        // result is a copy, so it can be kept and compared after a later event.
        const GameObjectPtr avatar = EventsHost::Get()->GetAvatarByPlayerNumber(player);
        return avatar->HasVariable<STDvector<uint32>>(SABOTAGEFAILURECOUNTLIST)
                   ? avatar->GetVariable<STDvector<uint32>>(SABOTAGEFAILURECOUNTLIST)
                   : STDvector<uint32>();
    }
    // How many draws of the generator the call took, from the same seed.
    template <class Call>
    static int32 DrawsOf(Call call)
    {
        // The number after the call marks how far it came. From the same seed the numbers are
        // drawn again until that one turns up: if the call took two, the third number is next, and
        // the replay meets it after two others.
        MTRAND()->Seed(11);
        call();
        const uint32 next = MTRAND()->RandInt();
        MTRAND()->Seed(11);
        // Sixteen numbers are tried, so a call that took more gives -1. The count is right only
        // while the first numbers of this seed differ from each other and each draw of the call
        // moves the generator on by one number.
        for (int32 draws = 0; draws < 16; ++draws)
            if (MTRAND()->RandInt() == next)
                return draws;
        return -1;
    }
    GameObjectPtr Port(const char* name)
    {
        GameObjectPtr port;
        GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(name), &port);
        // An airport may not have the list yet. Adding it here lets the tests read and clear it
        // directly.
        if (!port->HasVariable<STDvector<String>>(PORTEVENTLIST))
            port->AddVariable<STDvector<String>>("porteventlist", {});
        return port;
    }
};

// The common steps on an airline: chance, countermeasures, failure counts and detection.
TEST_F(EventExecution, ChanceAndCountermeasuresDecideAndFailedSabotageCounts)
{
    struct Case
    {
        const char* what;
        float baseChance;
        const char* booked;
        int32 saboteur;
        float detection;
        int64 lost;
        // One count for each victim, at the place of its number: {0, 1} is a single failure
        // against airline 1. Empty means that the case added none.
        STDvector<uint32> failures;
        int32 draws;
    };
    // The draws show which steps ran. Without a saboteur there is just the event's own draw. With
    // one, a success is followed by a draw for detection, even at chance 0, which makes two; a
    // prevented event ends after the first. A booked countermeasure draws in place of the event,
    // so shield also comes to two.
    const Case cases[] = {
        {"chance 1 takes effect", 1.0f, nullptr, -1, 0.0f, 5000, {}, 1},
        {"chance 0 fails, a random event counts nothing", 0.0f, nullptr, -1, 0.0f, 0, {}, 1},
        {"a booked countermeasure of factor 0 prevents and counts 1", 1.0f, "guards", 2, 0.0f, 0, {0, 1}, 1},
        {"factor 1 decides by its own draw, the event's is skipped", 1.0f, "shield", 2, 0.0f, 5000, {}, 2},
        {"factor 1 on chance 0 prevents", 0.0f, "shield", 2, 0.0f, 0, {0, 1}, 1},
        {"detection 1 always counts a success", 1.0f, nullptr, 2, 1.0f, 5000, {0, 1}, 2},
    };
    for (const Case& c : cases)
    {
        // A countermeasure booked for one case would otherwise still protect the airline in the
        // next.
        EventsHost::Get()->GetAvatarByPlayerNumber(1)->GetVariable<STDvector<String>>(BOOKEDCOUNTERMEASURES).clear();
        if (c.booked)
        {
            ASSERT_TRUE(RandomEventController::BookCountermeasure(1, c.booked));
        }
        const GameObjectPtr theft = Event(u"theft");
        // The loaded event is changed and keeps the value, so each case has to set it, as it does
        // the detection chance.
        theft->GetVariable<float>(BASECHANCE) = c.baseChance;
        BALANCE()->m_Settings.chancesabotagedetection = c.detection;
        // Taken after the booking, so that whatever the countermeasure may have cost is not
        // counted as a loss through the event.
        const int64 before = Booked(1, "sabotage");
        // The counts add up over the cases, so each case is judged by the difference.
        const STDvector<uint32> failuresBefore = Failures(2);
        const int32 draws = DrawsOf([&] {
            RandomEventController::ExecuteMagnateEvent(theft, EventsHost::Get()->GetAvatarByPlayerNumber(1), c.saboteur);
        });
        EXPECT_EQ(before - Booked(1, "sabotage"), c.lost) << c.what;
        STDvector<uint32> failures = Failures(2);
        // The list may have grown during the case. Entries that were not there before have nothing
        // to subtract and stand as they are.
        for (std::size_t i = 0; i < failuresBefore.size() && i < failures.size(); ++i)
            failures[i] -= failuresBefore[i];
        // When nothing new was counted the difference is a list of zeros, such as {0, 0} in the
        // fourth case; it is emptied to match the {} of the table.
        if (std::all_of(failures.begin(), failures.end(), [](uint32 n) { return n == 0; }))
            failures.clear();
        EXPECT_EQ(failures, c.failures) << c.what;
        EXPECT_EQ(draws, c.draws) << c.what;
    }
}

// A victim outside the players counts nothing: its number would index before the list or
// grow it without bound.
TEST_F(EventExecution, FailuresAgainstAnAirlineOutsideThePlayersAreNotCounted)
{
    const GameObjectPtr theft = Event(u"theft");
    // At chance 0 the sabotage fails every time, so a failure would be counted on each call if the
    // victim allowed it.
    theft->GetVariable<float>(BASECHANCE) = 0.0f;
    // One number before the list, the first one past the four players, and one that would make the
    // list huge.
    for (const int32 victim : {-1, 4, 1000000})
    {
        const GameObjectPtr stranger = AddAvatar(victim, "bkk");
        RandomEventController::ExecuteMagnateEvent(theft, stranger, 2);
        EXPECT_TRUE(Failures(2).empty()) << victim;
    }
    // The counterpart to the loop: the same event against airline 1 is counted, so the empty lists
    // above are due to the victim's number.
    const GameObjectPtr victim = EventsHost::Get()->GetAvatarByPlayerNumber(3 - 2);
    RandomEventController::ExecuteMagnateEvent(theft, victim, 2);
    EXPECT_EQ(Failures(2), (STDvector<uint32>{0, 1}));
}

TEST_F(EventExecution, AMissingCountermeasureOrActionStopsTheEvent)
{
    // Written anew with a negative value, and the airline still loses 5000 below: the sign does
    // not turn the loss into a gain.
    WriteAction("hack", "accounthacked", {{"value", "-5000", false}});
    WriteEvent("phantom", "eventtype = magnateevent\nplayertriggered = 1\nactionlist = hack\n"
                          "countermeasurelist = nosuch\n");
    WriteEvent("halfway", "eventtype = magnateevent\nplayertriggered = 1\nactionlist = hack, nosuch, hack\n");
    // SetUp has already loaded the events once; the changed action and the two new events count
    // only after loading again.
    LoadEvents();
    const int64 before = Booked(1, "sabotage");
    const GameObjectPtr victim = EventsHost::Get()->GetAvatarByPlayerNumber(1);
    // No draw at all: the missing countermeasure ends the event before anything is left to chance.
    EXPECT_EQ(DrawsOf([&] { RandomEventController::ExecuteMagnateEvent(Event(u"phantom"), victim, 2); }), 0);
    EXPECT_TRUE(Logged("countermeasure 'nosuch' @ event 'phantom' not found, event failed ..."));
    EXPECT_EQ(Booked(1, "sabotage"), before);
    RandomEventController::ExecuteMagnateEvent(Event(u"halfway"), victim, -1);
    EXPECT_TRUE(Logged("action 'nosuch' @ event 'halfway' not found, event failed ..."));
    // The list names hack on both sides of the missing action. A loss of 5000 and not 10000 shows
    // that the second one did not run.
    EXPECT_EQ(before - Booked(1, "sabotage"), 5000) << "the action before the missing one stays applied";
}

// --- waiting on an airplane ---------------------------------------------------------------

// Route-only boarding sabotage waits out a transfer flight, strikes at the route flight's
// boarding (its start delay in ticks, the wear), and leaves the cruise events pending.
TEST_F(EventExecution, BoardingHandlesItsEventsOnTheRightFlightOnly)
{
    const GameObjectPtr airplane = m_airplanes[0];
    // One event for the boarding and one for the cruise, from different saboteurs, so that each
    // step below can be seen to take its own and leave the other.
    ASSERT_TRUE(RandomEventController::PlanSabotage("jam", 1, 0, airplane));
    ASSERT_TRUE(RandomEventController::PlanSabotage("bird", 2, 0, airplane));
    EXPECT_EQ(airplane->GetVariable<uint16>(SABOTAGED), 0x6);

    FlightEntry_t transfer = Flight("bkk", "fra", FlightEntry_t::kAutoFlight, 0, economytest::kDay);
    // Starts at a value the call must replace: even when no event strikes, the delay is written,
    // as 0.
    int32 delay = -1;
    RandomEventController::OnAirplaneBoarding(airplane, &transfer, delay);
    EXPECT_EQ(delay, 0);
    // Neither moves: jam waits for a route flight and bird for the cruise.
    EXPECT_EQ(airplane->GetVariable<STDvector<String>>(SABOTAGEEVENTLIST), (STDvector<String>{"jam", "bird"}));

    FlightEntry_t& route = EntryOf(0);
    RandomEventController::OnAirplaneBoarding(airplane, &route, delay);
    EXPECT_EQ(delay, 30 * kMinute);
    // One wear of 0.3 off the initial 0.8.
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(MAINTENANCECONDITION), 0.5f);
    EXPECT_EQ(route.m_AirportEvents, STDvector<String>{"jam"});
    EXPECT_TRUE(route.m_FlightEvents.empty()) << "a boarding event is no flight event";
    // Event and saboteur share a position in two lists, so both lose the same entry. Otherwise the
    // bird would be charged to airline 1.
    EXPECT_EQ(airplane->GetVariable<STDvector<String>>(SABOTAGEEVENTLIST), STDvector<String>{"bird"});
    EXPECT_EQ(airplane->GetVariable<STDvector<int32>>(SABOTAGEPLAYERLIST), STDvector<int32>{2});

    RandomEventController::OnAirplaneCruising(airplane);
    EXPECT_EQ(route.m_FlightEvents, STDvector<String>{"bird"});
    // The mark is the character '1', not the number 1. It stands at the same position as the
    // event's name in m_FlightEvents.
    EXPECT_EQ(route.m_PassedFlightEvents, STDvector<int8>{'1'});
    EXPECT_FLOAT_EQ(airplane->GetVariable<float>(MAINTENANCECONDITION), 0.2f);
    EXPECT_TRUE(airplane->GetVariable<STDvector<String>>(SABOTAGEEVENTLIST).empty());
    // With the last pending event gone no saboteur's bit is left.
    EXPECT_EQ(airplane->GetVariable<uint16>(SABOTAGED), 0);
    // The reports stand in the order of the strikes, boarding before cruise.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"sabotage jamnegative Skyline One @" + std::to_string(airplane->GetId()),
                                                    "sabotage birdnegative Skyline One @" + std::to_string(airplane->GetId())}));
}

// A damaged save's lists of different lengths are cut to the shorter and the marks follow
// what is left; an unknown name stays pending.
TEST_F(EventExecution, PendingListsOfDifferentLengthsAreCutToTheShorter)
{
    struct Case
    {
        STDvector<int32> saboteurs;
        STDvector<String> events;
        STDvector<int32> keptSaboteurs;
        STDvector<String> keptEvents;
        uint16 mask;
    };
    // In the first row two saboteurs without an event are dropped and the bird strikes. In the
    // second the bird has no saboteur and is cut before it can strike. In the third the lists
    // match, the bird strikes, and the unknown name stays with airline 2, whose bit is 0x4.
    const Case cases[] = {
        {{1, 2, -1}, {"bird"}, {}, {}, 0},
        {{1}, {"nosuch", "bird"}, {1}, {"nosuch"}, 0x2},
        {{2, -1}, {"nosuch", "bird"}, {2}, {"nosuch"}, 0x4},
    };
    for (const Case& c : cases)
    {
        const GameObjectPtr airplane = m_airplanes[0];
        // All bits are set on purpose: the right mask can then only come from the lists as they
        // are left, not from the old value.
        EventVariable<uint16>(*airplane, SABOTAGED, "sabotaged") = 0xffff;
        EventVariable<STDvector<int32>>(*airplane, SABOTAGEPLAYERLIST, "sabotageplayerlist") = c.saboteurs;
        EventVariable<STDvector<String>>(*airplane, SABOTAGEEVENTLIST, "sabotageeventlist") = c.events;
        RandomEventController::OnAirplaneCruising(airplane);
        EXPECT_EQ(airplane->GetVariable<STDvector<int32>>(SABOTAGEPLAYERLIST), c.keptSaboteurs);
        EXPECT_EQ(airplane->GetVariable<STDvector<String>>(SABOTAGEEVENTLIST), c.keptEvents);
        EXPECT_EQ(airplane->GetVariable<uint16>(SABOTAGED), c.mask);
    }
}

// At the flight's evaluation only the events that took effect count.
TEST_F(EventExecution, FlightEndValuesAddOnlyTheEventsThatTookEffect)
{
    FlightEntry_t& entry = EntryOf(0);
    // Four names against three marks. The first bird took effect, the second failed, the third
    // name is unknown, and jam has no mark; jam holds the same grumble action, so counting it
    // would take off another 0.2.
    entry.m_FlightEvents = {"bird", "bird", "nosuch", "jam"};
    entry.m_PassedFlightEvents = {'1', '0', '1'};
    float satisfaction[5] = {1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
    RandomEventController::ApplyFlightEndEvents(m_airplanes[0], entry, satisfaction);
    // Of the four only the first bird counts: 1.0 - 0.2.
    EXPECT_FLOAT_EQ(satisfaction[0], 0.8f) << "the failed bird and the flagless jam add nothing";
    EXPECT_FLOAT_EQ(satisfaction[4], 0.0f);
    EXPECT_TRUE(Logged("event 'nosuch' not found."));

    // Met again on every evaluation: the console is told once, the debug log after.
    ClearLogs();
    // The same flight evaluated a second time, with the logs emptied in between, so what is found
    // now was written by this call.
    RandomEventController::ApplyFlightEndEvents(m_airplanes[0], entry, satisfaction);
    EXPECT_TRUE(objecttest::LogCapture::Console().empty());
    EXPECT_TRUE(Logged("event 'nosuch' not found."));
}

TEST_F(EventExecution, ARandomFlightEventWaitsOrStrikesTheCurrentFlight)
{
    const GameObjectPtr airplane = m_airplanes[1];
    // jam belongs to the boarding, so it is put on the airplane's list like a sabotage. A random
    // event has no saboteur: it is listed as -1 and marked by the top bit, 0x8000, apart from the
    // bits of the airlines.
    EXPECT_TRUE(RandomEventController::ApplyFlightEvent(Event(u"jam"), airplane));
    EXPECT_EQ(airplane->GetVariable<uint16>(SABOTAGED), 0x8000);
    EXPECT_EQ(airplane->GetVariable<STDvector<int32>>(SABOTAGEPLAYERLIST), STDvector<int32>{-1});
    // bird belongs to the cruise and takes effect at once. Name, mark and time are entered side by
    // side in the flight.
    EXPECT_TRUE(RandomEventController::ApplyFlightEvent(Event(u"bird"), airplane));
    EXPECT_EQ(EntryOf(1).m_FlightEvents, STDvector<String>{"bird"});
    EXPECT_EQ(EntryOf(1).m_PassedFlightEvents, STDvector<int8>{'1'});
    EXPECT_EQ(EntryOf(1).m_FlightEventTimes, STDvector<int64>{AITIME()->GetCount()});
    EXPECT_TRUE(Messages().empty()) << "a rival's random event is not reported";
    // Pointing the airplane at another carrier number leaves it without a flight to strike, and
    // the call reports that by false.
    airplane->GetVariable<int32>(CARRIERNUMBER) = 7;
    EXPECT_FALSE(RandomEventController::ApplyFlightEvent(Event(u"bird"), airplane)) << "no current flight";
}

// --- airports -----------------------------------------------------------------------------

TEST_F(EventExecution, AirportEventsRunForTheirLengthAndSumTheirDelays)
{
    struct Case
    {
        const char16_t* event;
        bool started;
        int64 minutes;
    };
    // ash and siege have a chance of 0 and start all the same, so the chance is not asked at the
    // start but when the delay is evaluated. calm has no length and does not start.
    const Case cases[] = {
        {u"strike", true, 90},
        {u"snow", true, 30},
        {u"ash", true, 50}, // crossed: the range would wrap, the least length holds
        {u"calm", false, 0},
        {u"siege", true, RandomEventController::kMostEventMinutes}, // no longer than a week
    };
    for (const Case& c : cases)
    {
        const GameObjectPtr fra = Port("fra");
        // All cases use the same airport. The names and the end times are emptied together, since
        // one without the other would be cut as a damaged pair.
        fra->GetVariable<STDvector<String>>(PORTEVENTLIST).clear();
        EventVariable<STDvector<int64>>(*fra, PORTEVENTENDTIMELIST, "porteventendtimelist").clear();
        // A start other than 0 shows that the list holds the moment of the end and not the length.
        AITIME()->SetCount(1000);
        EXPECT_EQ(RandomEventController::StartAirportEvent(Event(c.event), fra), c.started);
        const STDvector<int64>& ends = fra->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST);
        EXPECT_EQ(ends.size(), c.started ? 1u : 0u);
        // The size check above does not stop the test when it fails, so the list is asked again
        // before its first entry is read.
        if (c.started && !ends.empty())
        {
            EXPECT_EQ(ends[0], 1000 + c.minutes * kMinute) << ToNarrow(c.event).c_str();
        }
    }

    // Two running delays of 20 and 40 minutes: 60 minutes of ticks for every airline.
    const GameObjectPtr bkk = Port("bkk");
    MESSAGESYSTEM()->ClearMessages();
    ASSERT_TRUE(RandomEventController::StartAirportEvent(Event(u"strike"), bkk));
    ASSERT_TRUE(RandomEventController::StartAirportEvent(Event(u"snow"), bkk));
    // Each start evaluates the delays anew, so the sum of 20 and 40 already stands here without a
    // separate call.
    EXPECT_EQ(bkk->GetVariable<int32>(PORTDEPARTUREDELAYUSER1), 60 * kMinute);
    EXPECT_EQ(bkk->GetVariable<int32>(PORTDEPARTUREDELAYUSER3), 60 * kMinute);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"randomevent strike  @" + std::to_string(bkk->GetId()),
                                                    "randomevent snow  @" + std::to_string(bkk->GetId())}));

    // Snow ends first: the delay is strike's alone and the look goes back.
    m_events.looks.clear();
    // Exactly the moment at which snow ends: an event is over once its end is reached. strike,
    // started at the same time for 90 minutes, goes on.
    AITIME()->SetCount(1000 + 30 * kMinute);
    RandomEventController::ApplyAirportEvents(0, bkk);
    EXPECT_EQ(bkk->GetVariable<STDvector<String>>(PORTEVENTLIST), STDvector<String>{"strike"});
    EXPECT_EQ(bkk->GetVariable<int32>(PORTDEPARTUREDELAYUSER1), 20 * kMinute);
    EXPECT_EQ(m_events.looks, std::vector<String>{""});

    // A failed draw ends the evaluation: what follows adds nothing this time.
    bkk->GetVariable<STDvector<String>>(PORTEVENTLIST) = {"ash", "strike"};
    bkk->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST) = {1000000, 1000000};
    RandomEventController::ApplyAirportEvents(0, bkk);
    // ash stands first and its chance of 0 fails, so strike's 20 minutes are not reached, though
    // it would have added them on its own.
    EXPECT_EQ(bkk->GetVariable<int32>(PORTDEPARTUREDELAYUSER1), 0);
}

TEST_F(EventExecution, AirportListsOfDifferentLengthsAreCutToTheShorter)
{
    const GameObjectPtr bkk = Port("bkk");
    bkk->GetVariable<STDvector<String>>(PORTEVENTLIST) = {"strike", "snow", "heatwave"};
    // One end time for three names: only the first pair is whole. The two names behind it go, and
    // with them the 40 minutes of snow.
    EventVariable<STDvector<int64>>(*bkk, PORTEVENTENDTIMELIST, "porteventendtimelist") = {1000000};
    RandomEventController::ApplyAirportEvents(0, bkk);
    EXPECT_EQ(bkk->GetVariable<STDvector<String>>(PORTEVENTLIST), STDvector<String>{"strike"});
    EXPECT_EQ(bkk->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST), STDvector<int64>{1000000});
    EXPECT_EQ(bkk->GetVariable<int32>(PORTDEPARTUREDELAYUSER1), 20 * kMinute);
    // An airline outside the four has no delay of its own.
    RandomEventController::ApplyAirportEvents(4, bkk);
}

// With nothing running an airport's lists are made and kept in step, and a delay left
// standing goes back to 0.
TEST_F(EventExecution, WithNothingRunningAnAirportsDelayGoesBackToZero)
{
    // Nothing is started in this test, so the end times and the delay found below were made by the
    // evaluation itself.
    const GameObjectPtr bkk = Port("bkk");
    RandomEventController::ApplyAirportEvents(0, bkk);
    // These two must hold before going on, since the lines below read and write the variables
    // directly.
    ASSERT_TRUE(bkk->HasVariable<STDvector<int64>>(PORTEVENTENDTIMELIST));
    ASSERT_TRUE(bkk->HasVariable<int32>(PORTDEPARTUREDELAYUSER1));
    EXPECT_EQ(bkk->GetVariable<int32>(PORTDEPARTUREDELAYUSER1), 0);
    // A delay that no running event accounts for, as if its event had gone without clearing it.
    bkk->GetVariable<int32>(PORTDEPARTUREDELAYUSER1) = 45;
    RandomEventController::ApplyAirportEvents(0, bkk);
    EXPECT_EQ(bkk->GetVariable<int32>(PORTDEPARTUREDELAYUSER1), 0);
    // The shorter list has no entries, so both are cut to none.
    bkk->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST) = {1000000};
    RandomEventController::ApplyAirportEvents(0, bkk);
    EXPECT_TRUE(bkk->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST).empty()) << "an end without its event";
}
// --- the random turn ------------------------------------------------------------------------

// What the turn draws it does: an airport event runs at the airport drawn, an airline event
// takes the drawn airline's money.
TEST_F(EventExecution, TheTurnStartsTheAirportEventOrStrikesTheAirlineItDraws)
{
    RandomEventController controller;
    controller.m_iBasicUpdateInterval = 1;
    AITIME()->SetCount(0);
    // Port adds the list of names and this call the list of end times, so every airport the turn
    // may draw has both when they are cleared below.
    for (const char* name : {"bkk", "fra", "jfk", "sin"})
        EventVariable<STDvector<int64>>(*Port(name), PORTEVENTENDTIMELIST, "porteventendtimelist");
    const GameObjectPtr user = EventsHost::Get()->GetAvatarByPlayerNumber(0);
    std::set<String> struck;
    // Goes through the seeds until both kinds of event have been seen. The limit ends the search
    // if one of them never comes, and the last check then fails.
    for (uint32 seed = 1; seed < 200 && struck.size() < 2; ++seed)
    {
        // The turn is drawn once only to learn what it will be. The same seed is set again before
        // UpdateObject, which then draws the same event and target.
        MTRAND()->Seed(seed);
        RandomEventController::RandomTurn turn;
        // calm is passed over because it never starts and would leave nothing to check. The event
        // is looked at only if a turn was drawn at all.
        if (!controller.DrawRandomTurn(user, turn) || turn.event->GetName() == u"calm")
            continue;
        SCOPED_TRACE(std::string(ToNarrow(turn.event->GetName()).c_str()) + " on seed " + std::to_string(seed));
        // An airport has no player number. The 0 only gives the booking below an airline to ask
        // for, and the airport branch does not use the result.
        const int32 victim = turn.target->HasVariable<int32>(PLAYERNUMBER) ? turn.target->GetVariable<int32>(PLAYERNUMBER) : 0;
        const int64 before = Booked(victim, "sabotage");
        MTRAND()->Seed(seed);
        controller.UpdateObject(user);
        if (turn.type == "airportevent")
        {
            // A reference to the airport's own list, so clearing it ends the event there. Names
            // and end times go together, and a later seed that draws this airport starts from an
            // empty list.
            STDvector<String>& running = turn.target->GetVariable<STDvector<String>>(PORTEVENTLIST);
            EXPECT_EQ(running, STDvector<String>{ToNarrow(turn.event->GetName())});
            running.clear();
            turn.target->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST).clear();
        }
        else
        {
            EXPECT_EQ(turn.type, "magnateevent");
            // leak is the only airline event SetUp marks as random. Its chance is 1 and its hack
            // takes 5000, so the loss is certain.
            EXPECT_EQ(before - Booked(victim, "sabotage"), 5000);
        }
        struck.insert(turn.type);
    }
    // Ensures that the loop did check both kinds and did not just run out of seeds.
    EXPECT_EQ(struck.size(), 2u);
}
} // namespace
