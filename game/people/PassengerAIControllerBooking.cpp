#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/PassengerAIController.h"

namespace
{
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
    if (!port || kinds == 0)
        return GameObjectPtr();
    GameObjectPtr passenger;
    // The object the request names ("folder\name", else of "passenger"); a name the data does
    // not list would make an object without its variables, so it gives way to a kind.
    if (!request.empty())
    {
        WString name = ToWide(request), folder = u"passenger";
        if (request.find('\\') != String::npos)
            SplitPathNarrow(request, name, folder);
        if (DATA()->SelectEntry(DataFolderName(folder), DataEntryName(name)))
            AppGameObject::CreateObject(passenger, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, false, 0, 0, 0);
    }
    if (!passenger)
    {
        const WString& kind = AppAI::GetPassengerKind(MTRAND()->RandIntMax(kinds - 1));
        AppGameObject::CreateObject(passenger, kind, u"passenger", NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, false, 0, 0, 0);
    }
    if (!passenger)
        return GameObjectPtr();
    SetPassengerLong(passenger, REPRESENTATIONCOUNT, BALANCE()->m_Settings.passengerrepresentationcount);
    String portName;
    PortController::GetPortName(port, portName);
    SetPassengerText(passenger, LASTPORTNAME, portName);
    SetPassengerText(passenger, TARGETPORTNAME, target);
    AppGameObject::MoveToLocation(passenger, String(), WString());
    SetPassengerLong(passenger, SCHEDULESTATE, 0);
    return passenger;
}

void PassengerAIController::BookPassenger(const GameObjectPtr& passenger, int32 playerNumber, uint32 flightNumber,
                                          int32 price, int64 departure)
{
    if (!passenger)
        return;
    const int32* count = FindVariable<int32>(*passenger, REPRESENTATIONCOUNT);
    if (FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(flightNumber, playerNumber); entry && count)
    {
        entry->m_iBookedSeats += *count;
        entry->m_iTicketIncome += *count * price;
    }
    SetPassengerLong(passenger, PLAYERNUMBER, playerNumber);
    SetPassengerLong(passenger, CARRIERNUMBER, static_cast<int32>(flightNumber));
    SetPassengerLong(passenger, TICKETPRICE, price);
    SetPassengerLong(passenger, SCHEDULESTATE, 1);
    SetPassengerLong(passenger, SCHEDULESTATECOUNTDOWN,
                     static_cast<int32>(static_cast<uint32>(departure - AITIME()->GetCount())));
}
