// The passengers' journey: the countdown, the stages from the booking to the exit against the
// flight plan and the airplane, and where the passenger is shown meanwhile.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/objects/ObjectsHost.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleHost.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/TestDataFolder.h"

namespace
{
// Drives PassengerAIController::OnBasicUpdate by hand and follows a passenger from booking to
// exit. SCHEDULESTATE holds the stage and SCHEDULESTATECOUNTDOWN the ticks left; each update takes
// 10 ticks off and then checks the stage against the flight entry and the airplane's own
// SCHEDULESTATE. Two fake hosts supply the shown location, the worn items, the user's avatar and
// the cabin viewer. The fixture shares one flight and one airplane among the passengers of a test,
// so a test that changes them has to set them again for its next case.
const char* const kScheduleDataTypes = R"(passenger = bool
slotlist = string_vector
actor = bool
inventory = bool
usersave = bool
)";
// Turns minutes into ticks: Minutes(30) is 300. With an update of 10 ticks one update is one
// minute, which the loops below count on.
constexpr int64 kTicksPerMinute = 10;
constexpr int32 kPlayer = 0;
constexpr uint32 kFlight = 7;
// The clock stands still at this value during a test. Only the countdowns move, so a departure set
// relative to it stays equally far away.
constexpr int64 kNow = 100000;

// Answers as if the user stood in the public hall of the airport, the place where passengers are
// shown.
class ScheduleObjectsHost : public ObjectsHost
{
public:
    String GetCurrentStateName() override { return state; }
    WString GetLocationName() override { return location; }
    // Reads the worn items from the real inventory, so equipping and handing over luggage in a
    // test is seen by the controller. It appends to the list it is given and does not clear it.
    void GetEquippedItems(GameObjectPtr owner, STDvector<GameObjectPtr>& out) override
    {
        STDvector<uint32> ids;
        // A null owner is asked for as id 0 and not dereferenced.
        Inventory::GetEquippedItems(owner ? owner->GetId() : 0, ids, 0);
        for (uint32 id : ids)
        {
            GameObjectPtr item;
            // An id whose object is already gone is skipped, so no null pointer gets into the
            // list.
            if (GameObjectManager::GetInstance()->GetObject(id, &item))
                out.push_back(item);
        }
    }
    String state = "airport";
    WString location = u"airport_public";
};

class SchedulePeopleHost : public PeopleHost
{
public:
    GameObjectPtr GetCurrentUserAvatar() override { return avatar; }
    // The answer tells whether the cabin viewer is shown; when it is, the passenger is not shown
    // in the hall.
    bool SeatPassenger(const GameObjectPtr&) override { return viewerShown; }
    GameObjectPtr avatar;
    bool viewerShown = false;
};

class PassengerScheduleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("passengerschedule");
        airlinetest::WriteTestFile(m_folder, "data/datatypes.ini", kScheduleDataTypes);
        // The slot list gives the passenger the left hand that the suitcase is later equipped to,
        // and usersave = 1 sets it apart from a level's own queue.
        airlinetest::WriteTestFile(m_folder, "data/passenger/tourist.ini", "passenger = 1\nactor = 1\ninventory = 1\nusersave = 1\nslotlist = lefthand\n");
        airlinetest::WriteTestFile(m_folder, "data/item/suitcase.ini", "inventory = 0\n");
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        // Both hosts have to be in place before the first update, since the controller asks them
        // for location and avatar.
        ObjectsHost::Install(&m_objects);
        PeopleHost::Install(&m_people);
        CALENDARLOGIC()->SetTicksPerMinute(kTicksPerMinute);
        AITIME()->SetCount(kNow);
        // The two intervals differ on purpose: 10 is what an update takes off the countdown, 2 is
        // what it adds to VISITTIME.
        m_controller.m_iBasicUpdateInterval = 10;
        m_controller.m_iInterval = 2;
        // Makes bkk the user's airport and player 0 the user. Passengers are compared with both to
        // decide whether they belong in the user's locations.
        m_people.avatar = AddAirlineTestObject(
            [](GameObject& o)
            {
                o.AddVariable<String>("homeportname", "bkk");
                o.AddVariable<int32>("playernumber", kPlayer);
            },
            u"avatar");
        m_airplane = AddAirlineTestObject(
            [](GameObject& o)
            {
                // The airplane has to carry the number of the flight; one that flies another
                // number counts as lost to a boarding passenger.
                o.AddVariable<int32>("carriernumber", static_cast<int32>(kFlight));
                o.AddVariable<int32>("schedulestate", 0);
            },
            u"airplane");
        FlightEntry_t flight;
        flight.m_uFlightNumber = kFlight;
        flight.m_iType = FlightEntry_t::kAutoFlight; // takes off at its departure
        // 120 minutes ahead is 101200 on the clock, outside the 90 minutes before take-off in
        // which passengers are no longer shown.
        flight.m_iDeparture = kNow + Minutes(120);
        // Ties the entry to the airplane by object id, so the airplane must exist before the
        // flight is stored.
        flight.m_uPlaneInstanceId = m_airplane->GetId();
        FLIGHTPLANMANAGER()->StoreFlightEntry(kPlayer, flight);
    }
    void TearDown() override
    {
        // The hosts are members and die with the fixture, so both are taken out here, the objects
        // host by installing null.
        PeopleHost::Remove(&m_people);
        ObjectsHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }

    static int64 Minutes(int64 n) { return n * kTicksPerMinute; }
    // Gives a reference into the plan manager, so changing it changes the stored flight. It relies
    // on the entry SetUp stored, as a missing one would be dereferenced.
    static FlightEntry_t& Flight() { return *FLIGHTPLANMANAGER()->GetFlightEntry(kFlight, kPlayer); }
    // Passengers leave the game by being removed from the manager, while a test's own pointer
    // still gives their id to ask with.
    static bool Exists(uint32 id) { return GameObjectManager::GetInstance()->PeekObject(id) != nullptr; }

    // A passenger of the flight at bkk in the stage, out of every location; id 0 takes the
    // next free one.
    static GameObjectPtr AddPassenger(int32 stage, int64 countdown, uint32 id = 0)
    {
        // The values are written straight into the object, so a test can start at any stage
        // without playing the earlier ones.
        GameObjectPtr passenger;
        AppGameObject::CreateObject(passenger, u"tourist", u"passenger", NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, false, 0,
                                    id, 0);
        EXPECT_TRUE(passenger);
        passenger->GetVariable<int32>(SCHEDULESTATE) = stage;
        // Narrowed to the 32 bits the variable holds, so the countdown passed in must fit; the
        // limit tests stay just inside.
        passenger->GetVariable<int32>(SCHEDULESTATECOUNTDOWN) = static_cast<int32>(countdown);
        passenger->GetVariable<int32>(PLAYERNUMBER) = kPlayer;
        passenger->GetVariable<int32>(CARRIERNUMBER) = static_cast<int32>(kFlight);
        // The defaults describe a passenger of the user's player at the user's airport; tests
        // overwrite port or player to make a stranger of it.
        passenger->GetVariable<String>(LASTPORTNAME) = "bkk";
        passenger->GetVariable<String>(TARGETPORTNAME) = "sin";
        return passenger;
    }
    static int32 Stage(const GameObjectPtr& passenger) { return passenger->GetVariable<int32>(SCHEDULESTATE); }
    static int32 Countdown(const GameObjectPtr& passenger)
    {
        return passenger->GetVariable<int32>(SCHEDULESTATECOUNTDOWN);
    }

    std::string m_folder;
    StandardObjectsScope m_standard;
    ScheduleObjectsHost m_objects;
    SchedulePeopleHost m_people;
    PassengerAIController m_controller;
    GameObjectPtr m_airplane;
};

// The boarding lead is 30 minutes plus the id mod 15, compared after the countdown ran down.
TEST_F(PassengerScheduleTest, APassengerGoesToTheLoungeAtItsBoardingLead)
{
    // For id 31 the lead is 30 + 31 mod 15 = 31 minutes or 310 ticks. A countdown of 320 drops to
    // exactly 310 and the passenger still waits; one tick less gives 309 and it goes.
    const struct
    {
        uint32 id;
        int64 countdown; // before the update's 10 ticks
        const char* appState;
        // Stage 4 follows directly from 1 within one update, so the stages between do not each
        // cost an update of their own.
        int32 stage;
    } cases[] = {
        {31, Minutes(31) + 10, "airport", 1},
        {32, Minutes(31) + 9, "airport", 4}, // 32 mod 15 = 2: below 32 minutes
        {46, Minutes(31) + 9, "airport", 4}, // 46 mod 15 = 1
        {61, Minutes(31) + 10, "airport", 1},
        {76, Minutes(31) + 9, "airport", 4},
        {45, Minutes(30) + 10, "airport", 1},
        {60, Minutes(30) + 9, "airport", 4},
        {90, Minutes(100), "lounge", 4}, // already in the lounge: at once
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(1, c.countdown, c.id);
        // A passenger already in the lounge goes on even with 100 minutes left, since the lead is
        // only waited for outside it.
        passenger->GetVariable<String>(APPSTATE) = c.appState;
        m_controller.OnBasicUpdate(passenger);
        EXPECT_EQ(Stage(passenger), c.stage) << c.id;
    }
}

TEST_F(PassengerScheduleTest, EnteringTheLoungeHandsOverTheLuggageAndMovesOnlyTheUsersOwn)
{
    // All rows reach stage 4 and lose the luggage; only the user's player at the user's airport is
    // also moved into the lounge.
    const struct
    {
        int32 player;
        const char* port;
        const char* state;
    } cases[] = {{kPlayer, "bkk", "lounge"}, {1, "bkk", ""}, {kPlayer, "jfk", ""}};
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = AddPassenger(2, 0);
        passenger->GetVariable<int32>(PLAYERNUMBER) = c.player;
        passenger->GetVariable<String>(LASTPORTNAME) = c.port;
        // Player 1 needs the flight in its own plan. Without the entry the passenger would be sent
        // to the exit and not reach the lounge.
        if (c.player != kPlayer)
            FLIGHTPLANMANAGER()->StoreFlightEntry(c.player, Flight());
        // Made without being equipped, because the slot and the node have to be added before it
        // can be hung in the hand.
        const GameObjectPtr suitcase = Inventory::CreateItemForOwner(passenger, u"item\\suitcase", false);
        ASSERT_TRUE(suitcase);
        suitcase->AddVariable<STDvector<String>>("parentslotlist", {"lefthand"});
        suitcase->AddVariable<String>("parentnodename", "lefthand");
        // Carried in the hand, as its default attachment hangs it.
        ASSERT_TRUE(Inventory::EquipItem(passenger->GetId(), suitcase->GetId(), passenger->GetId(), true, true, false));
        // The id is kept from before the update, since the object itself is expected to be gone
        // afterwards.
        const uint32 luggage = suitcase->GetId();
        m_controller.OnBasicUpdate(passenger);
        EXPECT_EQ(Stage(passenger), 4) << c.player << c.port;
        EXPECT_EQ(passenger->GetVariable<String>(APPSTATE), c.state) << c.player << c.port;
        // The suitcase is destroyed and not just taken off, and the inventory keeps no id of it.
        EXPECT_FALSE(Exists(luggage)) << c.player << c.port;
        EXPECT_TRUE(Inventory::GetInventoryList(passenger->GetId()).empty()) << c.player << c.port;
    }
}

TEST_F(PassengerScheduleTest, ALateTakeOffIsRecordedAsTheBoardingPassengersDelay)
{
    // The tolerated lateness is counted from the intervals of both controllers, so one for
    // airplanes has to be registered, with its interval set to a known 10.
    AISYSTEM()->AddController("airplane", new AIController);
    AISYSTEM()->FindController("airplane")->m_iBasicUpdateInterval = 10;
    const struct
    {
        int64 countdown;
        // The slack is 3 * 10 for the passengers and 3 * 10 for the airplanes, 60 ticks. From -490
        // the update goes to -500, so 500 - 60 = 440 are recorded, and from -50 it goes to -60,
        // which leaves 0. In the last row the countdown stops at the 32 bit minimum, and
        // 2147483648 - 60 is the maximum less 59.
        int32 delay;
    } cases[] = {
        {-490, 440},  // 500 ticks late less three updates of each controller
        {-50, 0},     // late within the updates' slack
        {Minutes(5), 7}, // in time: left as it was
        {std::numeric_limits<int32>::min() + 5, std::numeric_limits<int32>::max() - 59},
    };
    // Both airplane phases count as under way, so either one must take a boarding passenger on
    // board.
    for (const int32 phase : {2, 4})
        for (const auto& c : cases)
        {
            m_airplane->GetVariable<int32>(SCHEDULESTATE) = phase;
            const GameObjectPtr passenger = AddPassenger(5, c.countdown);
            // A mark that tells a delay left alone, still 7, from one written as 0.
            passenger->GetVariable<int32>(DELAYTIME) = 7;
            m_controller.OnBasicUpdate(passenger);
            EXPECT_EQ(Stage(passenger), 6) << c.countdown;
            EXPECT_EQ(passenger->GetVariable<int32>(DELAYTIME), c.delay) << c.countdown;
        }
}

TEST_F(PassengerScheduleTest, TheAirplanesPhasesCarryThePassengerFromTheLoungeToTheExit)
{
    const GameObjectPtr passenger = AddPassenger(4, Minutes(20));
    passenger->GetVariable<int32>(REPRESENTATIONCOUNT) = 3;
    m_controller.OnBasicUpdate(passenger);
    // The airplane is still in phase 0 from SetUp, so the passenger waits in the lounge and only
    // the countdown runs.
    EXPECT_EQ(Stage(passenger), 4) << "the airplane is not at the gate";
    // From here on the airplane's phase pulls the passenger along: 1 starts the boarding, 4 takes
    // it on board and 7 lets it off.
    m_airplane->GetVariable<int32>(SCHEDULESTATE) = 1;
    m_controller.OnBasicUpdate(passenger);
    EXPECT_EQ(Stage(passenger), 5);
    m_airplane->GetVariable<int32>(SCHEDULESTATE) = 4;
    m_controller.OnBasicUpdate(passenger);
    EXPECT_EQ(Stage(passenger), 6);
    // On board the passenger is in no location, so its state is empty during the flight.
    EXPECT_EQ(passenger->GetVariable<String>(APPSTATE), "");
    m_airplane->GetVariable<int32>(SCHEDULESTATE) = 7;
    m_controller.OnBasicUpdate(passenger);
    EXPECT_EQ(Stage(passenger), 7);
    // Set afresh on arrival; what was left of the countdown to the departure does not carry over.
    EXPECT_EQ(Countdown(passenger), Minutes(30));
    // The flight's satisfaction is weighted by the travellers the object stands for, here 3.
    EXPECT_FLOAT_EQ(Flight().m_fSatisfaction, 3.0f * BALANCE()->GetPassengerSatisfaction(passenger, &Flight()));

    // sin is not the user's airport: the passenger leaves out of every location.
    passenger->GetVariable<int32>(SCHEDULESTATECOUNTDOWN) = 10;
    m_controller.OnBasicUpdate(passenger);
    EXPECT_EQ(Stage(passenger), 8);
    EXPECT_EQ(Countdown(passenger), Minutes(30));
    // The target becomes the last port and the target is emptied, so the passenger now counts as
    // being at sin.
    EXPECT_EQ(passenger->GetVariable<String>(LASTPORTNAME), "sin");
    EXPECT_EQ(passenger->GetVariable<String>(TARGETPORTNAME), "");
    EXPECT_EQ(passenger->GetVariable<String>(APPSTATE), "");
    // 29 updates take 290 of the 300 ticks, so the passenger must still exist; the 30th brings the
    // countdown to 0 and removes it.
    for (int32 update = 1; update < 30; ++update)
        m_controller.OnBasicUpdate(passenger);
    ASSERT_TRUE(Exists(passenger->GetId()));
    m_controller.OnBasicUpdate(passenger);
    EXPECT_FALSE(Exists(passenger->GetId())) << "gone 30 minutes after leaving";

    // Arriving at the user's airport: into its public hall.
    const GameObjectPtr home = AddPassenger(7, 10);
    home->GetVariable<String>(TARGETPORTNAME) = "bkk";
    home->GetVariable<String>(LASTPORTNAME) = "sin";
    m_controller.OnBasicUpdate(home);
    EXPECT_EQ(home->GetVariable<String>(APPSTATE), "airport");
    EXPECT_EQ(home->GetVariable<WString>(APPLOCATION), u"airport_public");
}

TEST_F(PassengerScheduleTest, AnUnbookedPassengerLeavesAndIsGoneAnHourLater)
{
    const GameObjectPtr passenger = AddPassenger(0, 0);
    // Without a booking there is nothing to wait for: the first update already sends it to the
    // exit stage.
    m_controller.OnBasicUpdate(passenger);
    EXPECT_EQ(Stage(passenger), 8);
    // 60 minutes, twice what a passenger gets after a flight or a lost one.
    EXPECT_EQ(Countdown(passenger), Minutes(60));
    // 59 updates leave 10 of the 600 ticks, and the 60th uses them up.
    for (int32 update = 1; update < 60; ++update)
        m_controller.OnBasicUpdate(passenger);
    ASSERT_TRUE(Exists(passenger->GetId()));
    m_controller.OnBasicUpdate(passenger);
    EXPECT_FALSE(Exists(passenger->GetId()));
}

// A level's own queue (not of the user's save, in no state) stays in its location as it
// stands, however long the clock runs.
TEST_F(PassengerScheduleTest, APassengerTheLocationKeepsStaysThereUnbooked)
{
    const GameObjectPtr queueing = AddPassenger(0, 0);
    // The one difference from the unbooked passenger above that is made by hand; with the value
    // from the data file it would leave on the first update.
    queueing->GetVariable<bool>(USERSAVE) = false;
    AppGameObject::Activate(queueing, true);
    // 70 minutes, more than the 60 after which an unbooked passenger is gone.
    for (int32 update = 0; update < 70; ++update)
        m_controller.OnBasicUpdate(queueing);
    ASSERT_TRUE(Exists(queueing->GetId()));
    EXPECT_TRUE(AppGameObject::IsActive(queueing));
    EXPECT_EQ(Stage(queueing), 0);
    EXPECT_EQ(queueing->GetVariable<String>(APPSTATE), "");
}

// Before boarding a missing airplane or a flight gone gives up the flight; on board a missing
// airplane ends the passenger.
TEST_F(PassengerScheduleTest, ALostFlightSendsThePassengerToTheExit)
{
    const struct
    {
        const char* what;
        int32 stage;
        bool airplane;
        bool departed;
        // A value of 8 leaves the airplane in place but on another flight than the passenger's 7.
        int32 flown; // the airplane's CARRIERNUMBER
        bool kept;
    } cases[] = {
        {"booked, no airplane", 1, false, false, 7, true},
        {"checked in, departed", 2, true, true, 7, true},
        {"to the lounge, no airplane", 3, false, false, 7, true},
        {"in the lounge, departed", 4, true, true, 7, true},
        {"boarding, the airplane flies another flight", 5, true, false, 8, true},
        {"boarding, no airplane", 5, false, false, 7, true},
        {"on board, no airplane", 6, false, false, 7, false},
    };
    for (const auto& c : cases)
    {
        // Flight and airplane are shared by the rows, so departure, plane id and flown number are
        // all written again for each one. A departure one tick before now is enough to count as
        // gone.
        Flight().m_iDeparture = c.departed ? kNow - 1 : kNow + Minutes(120);
        // Id 0 stands for no airplane.
        Flight().m_uPlaneInstanceId = c.airplane ? m_airplane->GetId() : 0;
        m_airplane->GetVariable<int32>(CARRIERNUMBER) = c.flown;
        // 100 minutes lie above the longest boarding lead of 44, so the booked passenger cannot
        // have moved on because of its countdown.
        const GameObjectPtr passenger = AddPassenger(c.stage, Minutes(100));
        m_controller.OnBasicUpdate(passenger);
        // Ends the test on a mismatch, as the checks below only make sense for a passenger that
        // was kept.
        ASSERT_EQ(Exists(passenger->GetId()), c.kept) << c.what;
        if (c.kept)
        {
            EXPECT_EQ(Stage(passenger), 8) << c.what;
            // The 100 minutes are replaced by the 30 for leaving, so a lost flight does not keep
            // the passenger around until the old departure.
            EXPECT_EQ(Countdown(passenger), Minutes(30)) << c.what;
        }
    }
    // A flight number without an entry at all.
    const GameObjectPtr stray = AddPassenger(1, Minutes(100));
    // No entry for 99 exists, so the lookup itself fails here and not the airplane behind it.
    stray->GetVariable<int32>(CARRIERNUMBER) = 99;
    m_controller.OnBasicUpdate(stray);
    EXPECT_EQ(Stage(stray), 8);
}

TEST_F(PassengerScheduleTest, OnlyPassengersOfTheLocationAreShownThereAndNeverTooLate)
{
    const struct
    {
        const char* what;
        int32 player;
        const char* port;
        int32 stage;
        int64 departure; // minutes from now
        // Handed to the people host as its answer to SeatPassenger.
        bool viewerShown;
        bool shown;
    } cases[] = {
        {"the user's, booked", kPlayer, "bkk", 1, 120, false, true},
        {"another player's at the home airport", 1, "bkk", 1, 120, false, true},
        {"within 90 minutes of take-off", kPlayer, "bkk", 1, 80, false, false},
        {"the cabin viewer is shown", kPlayer, "bkk", 1, 120, true, false},
        {"leaving", kPlayer, "bkk", 8, 120, false, true},
    };
    for (const auto& c : cases)
    {
        m_people.viewerShown = c.viewerShown;
        Flight().m_iDeparture = kNow + Minutes(c.departure);
        // Player 1 gets a copy of the flight with this row's departure; without it the passenger
        // of that player would count as having lost its flight.
        FLIGHTPLANMANAGER()->StoreFlightEntry(1, Flight());
        // The countdown stays at 100 minutes in all rows, so the 80 minute row is hidden by the
        // flight's departure and not by the passenger's own countdown.
        const GameObjectPtr passenger = AddPassenger(c.stage, Minutes(100));
        passenger->GetVariable<int32>(PLAYERNUMBER) = c.player;
        passenger->GetVariable<String>(LASTPORTNAME) = c.port;
        // The same state and location the objects host reports, so the passenger stands where the
        // user is looking.
        AppGameObject::MoveToLocation(passenger, "airport", u"airport_public");
        m_controller.OnBasicUpdate(passenger);
        EXPECT_EQ(AppGameObject::IsActive(passenger), c.shown) << c.what;
    }

    // Out of every location, or in another one: never shown, and taken out when it was.
    const struct
    {
        const char* what;
        int32 player;
        const char* port;
        const char* state;
        const char16_t* location;
    } away[] = {
        {"out of every location", kPlayer, "bkk", "", u""},
        {"in the lounge", kPlayer, "bkk", "lounge", u"lounge"},
        {"another airport's", kPlayer, "jfk", "", u""},
    };
    m_people.viewerShown = false;
    for (const auto& c : away)
    {
        // The last row above left the departure at 120 minutes, so the 90 minute limit plays no
        // part in hiding these passengers.
        const GameObjectPtr passenger = AddPassenger(1, Minutes(100));
        passenger->GetVariable<String>(LASTPORTNAME) = c.port;
        AppGameObject::MoveToLocation(passenger, c.state, c.location);
        m_controller.OnBasicUpdate(passenger);
        EXPECT_FALSE(AppGameObject::IsActive(passenger)) << c.what;
        // Switched on by hand, so the second update has to take the passenger out and not merely
        // leave it hidden.
        AppGameObject::Activate(passenger, true);
        m_controller.OnBasicUpdate(passenger);
        EXPECT_FALSE(AppGameObject::IsActive(passenger)) << c.what;
    }

    // Without an avatar nobody is at home: a lost flight leaves out of every location.
    m_people.avatar = GameObjectPtr();
    // A missing airplane forces the way to the exit, where the controller has to compare the port
    // with the avatar's home and finds no avatar.
    Flight().m_uPlaneInstanceId = 0;
    const GameObjectPtr homeless = AddPassenger(1, Minutes(100));
    m_controller.OnBasicUpdate(homeless);
    EXPECT_EQ(Stage(homeless), 8);
    EXPECT_EQ(homeless->GetVariable<String>(APPSTATE), "");
}

TEST_F(PassengerScheduleTest, CountdownsAtThe32BitLimitsNeitherWrapNorStall)
{
    // Taking 10 ticks from the minimum plus 3 would wrap to a large positive number and keep the
    // passenger for a very long time; it has to count as run out.
    const GameObjectPtr leaving = AddPassenger(8, std::numeric_limits<int32>::min() + 3);
    m_controller.OnBasicUpdate(leaving);
    EXPECT_FALSE(Exists(leaving->GetId()));

    const GameObjectPtr unbooked = AddPassenger(0, std::numeric_limits<int32>::min());
    m_controller.OnBasicUpdate(unbooked);
    EXPECT_EQ(Stage(unbooked), 8);

    // The largest countdown is the other end: it loses its 10 ticks like any other, and the
    // passenger stays in its stage.
    const GameObjectPtr early = AddPassenger(1, std::numeric_limits<int32>::max());
    m_controller.OnBasicUpdate(early);
    EXPECT_EQ(Stage(early), 1);
    EXPECT_EQ(Countdown(early), std::numeric_limits<int32>::max() - 10);

    const GameObjectPtr visiting = AddPassenger(1, Minutes(100));
    // The variable is added only where the kind did not bring it, so the test works either way.
    if (!visiting->HasVariable<int64>(VISITTIME))
        visiting->AddVariable<int64>("visittime", 0);
    visiting->GetVariable<int64>(VISITTIME) = std::numeric_limits<int64>::max() - 5;
    m_controller.OnBasicUpdate(visiting);
    // One update adds the interval of 2: the maximum less 5 becomes the maximum less 3. Adding the
    // 10 of the countdown would have passed the 64 bit limit.
    EXPECT_EQ(visiting->GetVariable<int64>(VISITTIME), std::numeric_limits<int64>::max() - 3);
}
} // namespace
