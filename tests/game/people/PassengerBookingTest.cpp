// The airports' passengers: made of a game kind at the airport and booked on a flight.
#include <gtest/gtest.h>

#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/people/PassengerAIController.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"
#include "tests/game/airline/TestDataFolder.h"

namespace
{
// Checks how PassengerAIController makes a passenger at a port and books it on a flight. SetUp
// writes passenger kinds into a temporary data folder, loads them and sets the clock to 1000
// ticks. CreatePassenger then takes the requested kind or an ordinary one and leaves its values on
// the object, while BookPassenger writes both to that object and to the entry held by the flight
// plan manager. Data, objects and flight plan live in singletons, so TearDown has to empty them
// after each test.
const char* const kPassengerDataTypes = R"(passenger = bool
vip = bool
port = bool
)";

class PassengerBookingTest : public testing::Test
{
protected:
    // The files must be on disk before StartTestData reads the folder, and LoadItemData needs the
    // started data. A failed ASSERT leaves SetUp at once, so the steps after it do not run on data
    // that did not start.
    void SetUp() override
    {
        m_folder = testsupport::MakeTempFolder("passengerbooking");
        airlinetest::WriteTestFile(m_folder, "data/datatypes.ini", kPassengerDataTypes);
        airlinetest::WriteTestFile(m_folder, "data/passenger/tourist.ini", "passenger = 1\n");
        airlinetest::WriteTestFile(m_folder, "data/passenger/vip.ini", "passenger = 1\nvip = 1\n");
        airlinetest::WriteTestFile(m_folder, "data/guests/pilgrim.ini", "passenger = 1\n");
        ASSERT_TRUE(airlinetest::StartTestData(m_folder));
        APPAI()->LoadItemData();
        AITIME()->SetCount(1000);
    }
    void TearDown() override
    {
        // The objects go first, while the data and the singletons still stand; TearDownSingletons
        // comes last because the lines above it still work through singletons.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        APPAI()->ClearItemData();
        DATA()->Destroy();
        testsupport::TearDownSingletons();
    }

    static GameObjectPtr AddPort()
    {
        // The object's name, fra, is what a passenger made here carries as LASTPORTNAME.
        return AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("port", true); }, u"fra");
    }

    std::string m_folder;
    StandardObjectsScope m_standard;
};

TEST_F(PassengerBookingTest, APassengerIsMadeUnbookedOfAnOrdinaryKindOutOfEveryLocation)
{
    // Set by hand so that the REPRESENTATIONCOUNT of 10 below can only come from the balance
    // settings.
    BALANCE()->m_Settings.passengerrepresentationcount = 10;
    const GameObjectPtr passenger = PassengerAIController::CreatePassenger(AddPort(), "jfk", String());
    ASSERT_TRUE(passenger);
    EXPECT_EQ(passenger->GetName(), u"tourist"); // never the VIP kind
    EXPECT_EQ(passenger->GetVariable<String>(LASTPORTNAME), "fra");
    EXPECT_EQ(passenger->GetVariable<String>(TARGETPORTNAME), "jfk");
    EXPECT_EQ(passenger->GetVariable<int32>(SCHEDULESTATE), 0);
    EXPECT_EQ(passenger->GetVariable<int32>(REPRESENTATIONCOUNT), 10);
    EXPECT_EQ(passenger->GetVariable<String>(APPSTATE), "");
    EXPECT_EQ(passenger->GetVariable<WString>(APPLOCATION), u"");
    // A null port gives a null passenger, not one without an origin.
    EXPECT_FALSE(PassengerAIController::CreatePassenger(GameObjectPtr(), "jfk", String()));

    APPAI()->ClearItemData(); // no kinds: nobody
    EXPECT_FALSE(PassengerAIController::CreatePassenger(AddPort(), "jfk", String()));
}

// An order's named passengers: the object the request names, from "passenger" or the folder
// given; a name that cannot be made gives way to an ordinary kind.
TEST_F(PassengerBookingTest, APassengerIsMadeOfTheObjectTheRequestNames)
{
    const struct
    {
        // Either a bare name, looked up in the passenger folder, or folder and name joined by a
        // backslash.
        const char* request;
        const char16_t* name;
        // The fallback changes the folder too: a failed name in guests ends in passenger, not at
        // another kind of guests.
        const char16_t* folder;
    } cases[] = {
        {"vip", u"vip", u"passenger"},
        {"guests\\pilgrim", u"pilgrim", u"guests"},
        {"nobody", u"tourist", u"passenger"},
        {"guests\\nobody", u"tourist", u"passenger"},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr passenger = PassengerAIController::CreatePassenger(AddPort(), "jfk", c.request);
        ASSERT_TRUE(passenger) << c.request;
        EXPECT_EQ(passenger->GetName(), c.name) << c.request;
        EXPECT_EQ(passenger->GetFolder(), c.folder) << c.request;
        EXPECT_EQ(passenger->GetVariable<String>(TARGETPORTNAME), "jfk") << c.request;
    }
}

TEST_F(PassengerBookingTest, BookingFillsTheFlight)
{
    FlightEntry_t flight;
    flight.m_uFlightNumber = 5;
    flight.m_iType = FlightEntry_t::kRouteFlight;
    FLIGHTPLANMANAGER()->StoreFlightEntry(1, flight);
    const GameObjectPtr passenger = PassengerAIController::CreatePassenger(AddPort(), "jfk", String());
    ASSERT_TRUE(passenger);
    // One object stands for three travellers, so the booking has to take 3 seats and 3 * 120 = 360
    // of income.
    passenger->GetVariable<int32>(REPRESENTATIONCOUNT) = 3;

    PassengerAIController::BookPassenger(passenger, 1, 5, 120, 1500);
    // The lookup takes the flight number first and the player second, the reverse of
    // StoreFlightEntry.
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(5, 1);
    EXPECT_EQ(entry->m_iBookedSeats, 3);
    EXPECT_EQ(entry->m_iTicketIncome, 360);
    EXPECT_EQ(passenger->GetVariable<int32>(PLAYERNUMBER), 1);
    EXPECT_EQ(passenger->GetVariable<int32>(CARRIERNUMBER), 5);
    EXPECT_EQ(passenger->GetVariable<int32>(TICKETPRICE), 120);
    EXPECT_EQ(passenger->GetVariable<int32>(SCHEDULESTATE), 1);
    // The countdown is the time passed in less the clock: 1500 - 1000 = 500 ticks.
    EXPECT_EQ(passenger->GetVariable<int32>(SCHEDULESTATECOUNTDOWN), 500);

    // Booked on a flight that does not exist: the passenger's own values only.
    const GameObjectPtr lost = PassengerAIController::CreatePassenger(AddPort(), "jfk", String());
    PassengerAIController::BookPassenger(lost, 1, 6, 120, 1500);
    // Flight 5 keeps its 3 seats, so a booking on the unknown flight 6 does not spill over to
    // another entry of the same player.
    EXPECT_EQ(entry->m_iBookedSeats, 3);
}
} // namespace
