#pragma once
// The clock of the airline tests that plan and fly: two ticks a game minute (a half hour is
// 60 ticks, an hour 120), the object indexes the plans look up, and an airplane's plan as
// "type start->target departure-arrival" lines; four airports to fly between.
#include <string>
#include <utility>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "support/TestSupport.h"
#include "tests/game/airline/AirlineTestObjects.h"

namespace airlinetest
{
constexpr int64 kMinute = 2;
constexpr int64 kHalfHour = 30 * kMinute;
constexpr int64 kHour = 60 * kMinute;
constexpr int64 kDay = 1440 * kMinute;

inline void StartFlightClock()
{
    for (HashKey key : {AVATAR, AIRPLANE, PORT})
        GameObjectManager::GetInstance()->AddIndexKey(key);
    CALENDARLOGIC()->SetTicksPerMinute(kMinute);
    AITIME()->SetCount(0);
}

inline void StopFlightClock()
{
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    PortController::Clear();
    testsupport::TearDownSingletons();
}

// Four airports a, b, c, d on one great circle, ten degrees apart.
inline void AddGreatCirclePorts()
{
    const std::pair<const char16_t*, float> ports[] = {{u"a", 0.0f}, {u"b", 10.0f}, {u"c", 20.0f}, {u"d", 30.0f}};
    for (const auto& [name, degrees] : ports)
        AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("port", true);
                o.AddVariable<NiPoint3>("globeposition", NiPoint3(degrees, 0.0f, 0.0f));
            },
            name);
}

inline FlightEntry_t FlightOf(const String& start, const String& target, int64 departure, int64 arrival, int32 type)
{
    FlightEntry_t entry;
    entry.m_sStartPort = start;
    entry.m_sTargetPort = target;
    entry.m_iType = type;
    entry.m_iDeparture = departure;
    entry.m_iArrival = arrival;
    return entry;
}

// The flight added at the end of the airplane's plan; its number.
inline uint32 AppendFlight(const GameObjectPtr& airplane, const char* start, const char* target, int64 departure,
                           int64 arrival, int32 type)
{
    return FLIGHTPLANMANAGER()->AddFlight(FlightOf(start, target, departure, arrival, type), airplane,
                                          uint32(airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).size()));
}

// What the fixtures with one airplane of player 0 read and plan.
struct AirplaneUnderTest
{
    GameObjectPtr m_airplane;
    template <class T> T& Var(HashKey key) { return m_airplane->GetVariable<T>(key); }
    uint32 Add(const char* start, const char* target, int64 departure, int64 arrival, int32 type)
    {
        return AppendFlight(m_airplane, start, target, departure, arrival, type);
    }
    static FlightEntry_t* Entry(uint32 number) { return FLIGHTPLANMANAGER()->GetFlightEntry(number, 0); }
};

inline std::vector<std::string> DescribeFlights(const GameObjectPtr& airplane)
{
    STDvector<FlightEntry_t> flights;
    FLIGHTPLANMANAGER()->GetFlights(airplane, flights, 0, 0);
    std::vector<std::string> lines;
    for (const FlightEntry_t& f : flights)
        lines.push_back(std::to_string(f.m_iType) + " " + f.m_sStartPort.c_str() + "->" + f.m_sTargetPort.c_str() +
                        " " + std::to_string(f.m_iDeparture) + "-" + std::to_string(f.m_iArrival));
    return lines;
}
} // namespace airlinetest
