// The test environment's scenarios: a crowd of staff for a load test, test flights for the
// player's first airplane, and a computer airline's purchase.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/ai/AITime.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/devtools/TestImpl.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/PlayerController.h"
#include "game/objects/AppGameObject.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"

namespace
{
constexpr int32 kStressStaff = 100;
constexpr float kStressSide = 300.0f;
constexpr int64 kFunctionalityLead = 250000;
constexpr int64 kFunctionalityGap = 500;
constexpr int32 kRoundTrips = 250;
constexpr int64 kTurnaround = 10;

bool CurrentAirplane(GameObjectPtr& airplane)
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar && TestImpl::FindFirstAirplane(avatar, airplane);
}

// One test flight of the given ports, departing at departure, added to flights; its duration
// in ticks, or 0 (nothing added) when the route network knows no way between the ports.
int64 AddTestFlight(STDvector<FlightEntry_t>& flights, const GameObjectPtr& airplane, const char* start,
                    const char* target, int64 departure)
{
    const int64 duration = AirplaneController::CalcFlightDuration(airplane, start, false, target);
    if (duration <= 0)
        return 0;
    FlightEntry_t entry;
    entry.Set(start, target, departure, departure + duration, 1, false);
    flights.push_back(entry);
    return duration;
}

// The flights into the airplane's plan, in their order.
void InsertTestFlights(const GameObjectPtr& airplane, const STDvector<FlightEntry_t>& flights)
{
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    for (const FlightEntry_t& flight : flights)
        list.InsertFlight(flight, false, 0);
}

// The route network knows both ports and the airplane flies, or one record and no flights.
bool PortsKnown(const GameObjectPtr& airplane, const char* start, const char* target)
{
    if (PortController::GetDistance(start, target) > 0.0f &&
        AirplaneController::CalcFlightDuration(airplane, start, false, target) > 0)
        return true;
    ErrorAt(u"TestImpl", __LINE__)->ConsoleFormat(u"TestImpl: no test flights between # and #", ToWide(start),
                                                  ToWide(target));
    return false;
}
} // namespace

bool TestImpl::FindFirstAirplane(const GameObjectPtr& avatar, GameObjectPtr& out)
{
    if (!avatar->HasVariable<bool>(ACTOROWNER) || !avatar->GetVariable<bool>(ACTOROWNER) ||
        !avatar->HasVariable<STDvector<uint32>>(USERACTORLIST))
        return false;
    GameObjectManager* objects = GameObjectManager::GetInstance();
    for (const uint32 id : avatar->GetVariable<STDvector<uint32>>(USERACTORLIST))
    {
        GameObjectPtr actor;
        if (objects->GetObject(id, &actor) && actor && actor->HasVariable<bool>(AIRPLANE) &&
            actor->GetVariable<bool>(AIRPLANE))
        {
            out = actor;
            return true;
        }
    }
    return false;
}

bool TestImpl::StressTest(const EventData&)
{
    if (!GraphicSystemImpl::Exists() || !GRAPHICSYSTEM()->m_bMouseGroundPointValid)
        return false;
    const NiPoint3 ground = GRAPHICSYSTEM()->m_kMouseGroundPoint;
    MTRand* random = MTRAND();
    int32 made = 0;
    for (int32 i = 0; i < kStressStaff; ++i)
    {
        const float u = static_cast<float>(random->Rand());
        const float v = static_cast<float>(random->Rand());
        NiPoint3 at(ground.x + u * kStressSide - kStressSide / 2, ground.y + v * kStressSide - kStressSide / 2,
                    ground.z);
        // Each home stands on the ground under it: the point's height alone leaves homes
        // hovering or buried wherever the square is not flat.
        if (TerrainImpl::Exists())
            TERRAINIMPL()->GetHeight(at.x, at.y, false, at.z, nullptr);
        GameObjectPtr home;
        AppGameObject::CreateObject(home, u"garbageman2", u"staff", at, -1.0f, true, 0, 0, 0);
        if (!home)
            continue;
        StaffAIController::CreateStaffForHome(home);
        StaffAIController::PlaceStaffAtHome(home);
        ++made;
    }
    ErrorAt(u"TestImpl", __LINE__)->ConsoleFormat(u"TestImpl::StressTest - # staff homes about (#, #)", made, ground.x,
                                                  ground.y);
    return false;
}

STDvector<FlightEntry_t> TestImpl::FunctionalityTestFlights(const GameObjectPtr& airplane, int64 now)
{
    STDvector<FlightEntry_t> flights;
    const int64 start = now + kFunctionalityLead;
    const int64 outbound = AddTestFlight(flights, airplane, "eze", "jfk", start);
    // The return flight lies before the outbound one, as the scenario always had it.
    AddTestFlight(flights, airplane, "jfk", "eze", start - outbound - kFunctionalityGap);
    return flights;
}

STDvector<FlightEntry_t> TestImpl::RoundTripTestFlights(const GameObjectPtr& airplane, int64 now)
{
    STDvector<FlightEntry_t> flights;
    int64 start = now;
    for (int32 round = 0; round < kRoundTrips; ++round)
    {
        start += AddTestFlight(flights, airplane, "eze", "drw", start) + kTurnaround;
        // The next round leaves the same turnaround after the return flight lands.
        start += AddTestFlight(flights, airplane, "drw", "eze", start) + kTurnaround;
    }
    return flights;
}

bool TestImpl::ToggleQV2FunctionalityTest(const EventData&)
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    GameObjectPtr airplane;
    if (!avatar || !FindFirstAirplane(avatar, airplane) || ROUTEMANAGER()->GetPlayerRoutes(avatar).empty() ||
        !PortsKnown(airplane, "eze", "jfk"))
        return false;
    InsertTestFlights(airplane, FunctionalityTestFlights(airplane, AITIME()->GetCount()));
    return false;
}

bool TestImpl::ToggleQV2RoundTripTest(const EventData&)
{
    GameObjectPtr airplane;
    if (!CurrentAirplane(airplane) || !PortsKnown(airplane, "eze", "drw"))
        return false;
    InsertTestFlights(airplane, RoundTripTestFlights(airplane, AITIME()->GetCount()));
    return false;
}

bool TestImpl::ToggleQV2LocationChangeTest(const EventData&)
{
    // The first computer airline.
    constexpr int32 kComputerPlayer = 1;
    GameObjectPtr airplane;
    AirplaneCtrl::RandomPurchaseAirplane(airplane, kComputerPlayer, 7000.0f, 0, 900, 0.0f, 0.1f, 0, true);
    if (airplane)
        PlayerController::UpgradeAirplane(airplane, 1.0f, true, true, 0);
    MarketplaceController::UpdateNow();
    return false;
}
