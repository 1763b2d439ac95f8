/*
 * Makes passengers and puts them on flights. CreatePassenger tries up to three sources for the
 * object, then gives it its head count, ports, location and look, and leaves it unbooked.
 * BookPassenger adds that head count to the flight and writes the player, flight number and
 * countdown by which the schedule in OnBasicUpdate later finds the flight and times the journey.
 */
#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleHost.h"

namespace
{
const WString kPassengerFolder = u"passenger";

// An object of a data entry; a name the data does not list would make an object without its
// variables, so it makes none.
GameObjectPtr CreateListedObject(const WString& name, const WString& folder)
{
    // Stays null when the entry is not listed, which CreatePassenger takes as the sign to try its
    // next source.
    GameObjectPtr object;
    if (DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name)))
        AppGameObject::CreateObject(object, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, false, 0, 0, 0);
    return object;
}

// The port is the current user's home airport.
bool IsHomePort(const String& portName)
{
    const GameObjectPtr user = PeopleHost::Get()->GetCurrentUserAvatar();
    const String* home = user ? FindVariable<String>(*user, HOMEPORTNAME) : nullptr;
    // An empty home name matches no port, not even one whose own name is empty.
    return home && !home->empty() && *home == portName;
}

// Writes the value where the passenger has the variable.
void SetPassengerLong(const GameObjectPtr& passenger, HashKey key, int32 value)
{
    if (int32* variable = FindVariable<int32>(*passenger, key))
        *variable = value;
}

void SetPassengerText(const GameObjectPtr& passenger, HashKey key, const String& value)
{
    if (String* variable = FindVariable<String>(*passenger, key))
        *variable = value;
}
} // namespace

GameObjectPtr PassengerAIController::CreatePassenger(const GameObjectPtr& port, const String& target,
                                                     const String& request)
{
    const uint32 kinds = AppAI::GetPassengerKindCount();
    // The test for 0 kinds also protects the draw below: kinds - 1 is unsigned and would wrap to
    // 4294967295.
    if (!port || kinds == 0)
        return GameObjectPtr();
    GameObjectPtr passenger;
    if (!request.empty())
    {
        WString name = ToWide(request), folder = kPassengerFolder;
        // A request without a backslash is a plain name in the passenger folder; one with a
        // backslash brings its own folder, which replaces the default.
        if (request.find('\\') != String::npos)
            SplitPathNarrow(request, name, folder);
        passenger = CreateListedObject(name, folder);
    }
    if (const auto* culture = FindVariable<STDvector<String>>(*port, CULTURELIST); !passenger && culture)
    {
        // The number is drawn before the list is tested for being empty, so the draw is used up
        // either way; swapping the two tests would shift the random sequence that follows.
        if (MTRAND()->RandExcTo(1.0) > 0.5 && !culture->empty())
        {
            // The upper bound is the last valid index: a list of 4 names draws from 0 to 3. The
            // test above keeps size() - 1 from wrapping on an empty list.
            const uint32 last = static_cast<uint32>(culture->size() - 1);
            passenger = CreateListedObject(ToWide((*culture)[MTRAND()->RandIntMax(last)]), kPassengerFolder);
        }
    }
    if (!passenger)
        passenger = CreateListedObject(AppAI::GetPassengerKind(MTRAND()->RandIntMax(kinds - 1)), kPassengerFolder);
    if (!passenger)
        return GameObjectPtr();
    ActorController::SetGravityMode(passenger, true);
    ActorController::SetSmoothMode(passenger, 2);
    AppGameObject::SetDisplayName(passenger, true);
    // This is the weight used for the passenger from here on: seats and income when it is booked,
    // satisfaction when it gets off.
    SetPassengerLong(passenger, REPRESENTATIONCOUNT, BALANCE()->m_Settings.passengerrepresentationcount);
    String portName;
    PortController::GetPortName(port, portName);
    SetPassengerText(passenger, LASTPORTNAME, portName);
    SetPassengerText(passenger, TARGETPORTNAME, target);
    if (IsHomePort(portName))
        AppGameObject::MoveToLocation(passenger, "airport", u"airport_public");
    else
        AppGameObject::MoveToLocation(passenger, String(), WString());
    // State 0 is kUnbooked. The countdown is not set here, and OnBasicUpdate sends an unbooked
    // passenger away once it has run out, so booking has to come before that.
    SetPassengerLong(passenger, SCHEDULESTATE, 0);
    ChooseTexture(passenger);
    DressPassenger(passenger, port);
    return passenger;
}

void PassengerAIController::BookPassenger(const GameObjectPtr& passenger, int32 playerNumber, uint32 flightNumber,
                                          int32 price, int64 departure)
{
    if (!passenger)
        return;
    const int32* count = FindVariable<int32>(*passenger, REPRESENTATIONCOUNT);
    // Without an entry the totals are skipped but the passenger is still marked as booked; if
    // there is still no flight at its next schedule step, it gives up and leaves.
    if (FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber); entry && count)
    {
        // A passenger standing for 20 people at a price of 150 adds 20 seats and 3000 income. Each
        // call adds again, so a passenger is to be booked once.
        entry->m_iBookedSeats += *count;
        entry->m_iTicketIncome += *count * price;
    }
    SetPassengerLong(passenger, PLAYERNUMBER, playerNumber);
    // Together with PLAYERNUMBER this is the key for finding the flight again; readers cast it
    // back to uint32, which restores the same number.
    SetPassengerLong(passenger, CARRIERNUMBER, static_cast<int32>(flightNumber));
    SetPassengerLong(passenger, TICKETPRICE, price);
    SetPassengerLong(passenger, SCHEDULESTATE, 1);
    // Stored as ticks left and not as a date: a departure at tick 12000 booked at tick 9000 gives
    // 3000. It runs on below zero after the planned departure, which is how the delay is measured
    // at take-off.
    SetPassengerLong(passenger, SCHEDULESTATECOUNTDOWN,
                     static_cast<int32>(static_cast<uint32>(departure - AITIME()->GetCount())));
}
