// An airplane's figures from its parts, its worth, its cabin and the quality factors of its
// crew and cabin.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"

namespace
{
using ValuesIds = STDvector<uint32>;

int32 ClampToLong(int64 value)
{
    return static_cast<int32>(std::clamp<int64>(value, std::numeric_limits<int32>::min(),
                                                std::numeric_limits<int32>::max()));
}

// Sums in 64 bits, so that many large parts cannot wrap.
int64 SumLong(const STDvector<GameObjectPtr>& parts, HashKey key)
{
    int64 sum = 0;
    for (const GameObjectPtr& part : parts)
        if (part->HasVariable<int32>(key))
            sum += part->GetVariable<int32>(key);
    return sum;
}

// A part value that is not a number counts as missing: one damaged part must not make every
// figure of its airplane undefined.
float SumFloat(const STDvector<GameObjectPtr>& parts, HashKey key)
{
    float sum = 0.0f;
    for (const GameObjectPtr& part : parts)
        if (part->HasVariable<float>(key) && std::isfinite(part->GetVariable<float>(key)))
            sum += part->GetVariable<float>(key);
    return sum;
}

template <class T> void WriteWhenPresent(const GameObjectPtr& object, HashKey key, T value)
{
    if (object->HasVariable<T>(key))
        object->GetVariable<T>(key) = value;
}

template <class T> T ReadOr(const GameObjectPtr& object, HashKey key, T fallback)
{
    return object->HasVariable<T>(key) ? object->GetVariable<T>(key) : fallback;
}

// The crew's maximum as the data declares it (long) or as the run time keeps it (16 bits).
int32 CrewMaximum(const GameObjectPtr& airplane, HashKey key)
{
    if (airplane->HasVariable<int32>(key))
        return airplane->GetVariable<int32>(key);
    if (airplane->HasVariable<uint16>(key))
        return airplane->GetVariable<uint16>(key);
    return 0;
}

float CrewFactor(const GameObjectPtr& airplane, HashKey list, HashKey maximumKey, HashKey modifierKey)
{
    if (!airplane || !airplane->HasVariable<ValuesIds>(list))
        return 0.0f;
    const ValuesIds& crew = airplane->GetVariable<ValuesIds>(list);
    const int32 maximum = CrewMaximum(airplane, maximumKey);
    if (crew.empty() || maximum <= 0)
        return 0.0f;
    float quality = 0.0f;
    for (const uint32 id : crew)
        if (const GameObjectPtr member = AirlineObject(id); member && member->HasVariable<float>(QUALITY))
            quality += member->GetVariable<float>(QUALITY);
    const float factor = quality / float(maximum) * ReadOr<float>(airplane, modifierKey, 1.0f);
    return std::isfinite(factor) ? std::min(1.0f, factor) : 0.0f;
}
int32 AirplaneWorth(const GameObjectPtr& airplane, const STDvector<GameObjectPtr>& parts)
{
    if (!airplane)
        return 0;
    double sum = double(SumLong(parts, PRICE));
    // Cabin parts are priced per seat.
    GameObjectPtr cabin;
    if (AirplaneController::GetCabin(cabin, airplane) && cabin->GetBoolVariable(INVENTORY) && cabin->HasVariable<ValuesIds>(INVENTORYLIST))
    {
        const double seats = std::max<int32>(ReadOr<int32>(airplane, MAXNUMBOOKEDSEAT, 0), 0);
        for (const uint32 id : cabin->GetVariable<ValuesIds>(INVENTORYLIST))
            if (const GameObjectPtr part = AirlineObject(id); part && part->HasVariable<int32>(PRICE))
                sum += double(part->GetVariable<int32>(PRICE)) * seats;
    }
    // A construction year after the current one counts as new, not as an age near 2^32.
    const uint32 year = CALENDARLOGIC()->m_Date.m_uYear;
    const uint32 built = ReadOr<uint16>(airplane, CONSTRUCTIONYEAR, uint16(0));
    const double age = year > built ? double(year - built) : 0.0;
    const double condition = ReadOr<float>(airplane, MAINTENANCECONDITION, 1.0f);
    const double worth = std::ceil(sum * condition / (1.0 + double(AirlineHost::Get()->GetDecayMultiplicatorPerYear()) * age));
    if (!std::isfinite(worth))
        return 0;
    return static_cast<int32>(std::clamp<double>(worth, std::numeric_limits<int32>::min(),
                                                 std::numeric_limits<int32>::max()));
}

} // namespace

void AirplaneController::UpdateAirplaneValues(const GameObjectPtr& airplane)
{
    if (!airplane)
        return;
    const std::set<uint32> ids = DirectChildIds(airplane);
    STDvector<GameObjectPtr> parts;
    for (const uint32 id : ids)
        if (GameObjectPtr part = AirlineObject(id))
            parts.push_back(part);

    // 1. Seats, before the worth that prices the cabin per seat.
    WriteWhenPresent<int32>(airplane, MAXNUMBOOKEDSEAT, ClampToLong(SumLong(parts, DEFAULTMAXNUMBOOKEDSEAT)));
    // 2.
    WriteWhenPresent<int32>(airplane, WORTH, AirplaneWorth(airplane, parts));
    // 3.
    const int64 weight = SumLong(parts, DEFAULTWEIGHT);
    const int64 airDrag = SumLong(parts, DEFAULTAIRDRAG);
    const int64 thrust = SumLong(parts, DEFAULTTHRUST);
    const int64 consumption = SumLong(parts, DEFAULTCONSUMPTION);
    const int64 maxFuel = SumLong(parts, DEFAULTMAXFUEL);
    WriteWhenPresent<int32>(airplane, WEIGHT, ClampToLong(weight));
    WriteWhenPresent<int32>(airplane, AIRDRAG, ClampToLong(airDrag));
    WriteWhenPresent<int32>(airplane, THRUST, ClampToLong(thrust));
    WriteWhenPresent<int32>(airplane, CONSUMPTION, ClampToLong(consumption));
    WriteWhenPresent<int32>(airplane, MAXFUEL, ClampToLong(maxFuel));
    WriteWhenPresent<float>(airplane, MAINTENANCEDECAYSPEED, SumFloat(parts, DEFAULTMAINTENANCEDECAYSPEED));
    // 4. Each part's cost scaled by the current user's difficulty on its own.
    AirlineHost* host = AirlineHost::Get();
    int64 maintenance = 0;
    for (const GameObjectPtr& part : parts)
        maintenance += host->ScaleByDifficulty(
            ReadOr<int32>(part, DEFAULTMAINTENANCECOSTS, host->GetDefaultMaintenanceCosts()));
    WriteWhenPresent<int32>(airplane, MAINTENANCECOSTS, ClampToLong(maintenance));
    // 5. and 6. Without weight the airplane does not move, without consumption it has no
    // range: both 0 rather than a division by zero.
    const float speed =
        weight > 0 ? float(ClampToLong(thrust) - ClampToLong(airDrag)) * 107.0f * 3.6f / float(ClampToLong(weight))
                   : 0.0f;
    WriteWhenPresent<float>(airplane, TRAVELSPEED, speed);
    const float range = consumption > 0 ? float(ClampToLong(maxFuel)) / float(ClampToLong(consumption)) * speed : 0.0f;
    WriteWhenPresent<float>(airplane, RANGE, range);
    // 7. The food and the cabin's rating.
    AirplaneCtrl::GetFoodRating(airplane, true);
    WriteWhenPresent<float>(airplane, SATEQUIPMENT, GetCabinAttractiveness(airplane));
    // 8. The crews' and the equipment's modifiers from the parts of their kinds.
    AirplaneCtrl::ApplyKindModifier(airplane, "pilot", SATPILOTMODIFIER, ids);
    AirplaneCtrl::ApplyKindModifier(airplane, "steward", SATSTEWARDMODIFIER, ids);
    AirplaneCtrl::ApplyKindModifier(airplane, "equipment", SATEQUIPMENTMODIFIER, ids);
}

bool AirplaneController::GetCabin(GameObjectPtr& out, const GameObjectPtr& object)
{
    out = GameObjectPtr();
    // The walk up through the parents ends on a cycle of damaged links.
    std::set<uint32> seen;
    for (GameObjectPtr current = object; current && seen.insert(current->GetId()).second;
         current = AirlineObject(ReadOr<uint32>(current, PARENTID, 0)))
    {
        if (current->GetBoolVariable(CABIN))
        {
            out = current;
            return true;
        }
        if (current->HasVariable<ValuesIds>(INVENTORYLIST))
            for (const uint32 id : current->GetVariable<ValuesIds>(INVENTORYLIST))
                if (GameObjectPtr item = AirlineObject(id); item && item->GetBoolVariable(CABIN))
                {
                    out = item;
                    return true;
                }
    }
    return false;
}

float AirplaneController::GetCabinAttractiveness(const GameObjectPtr& airplane)
{
    GameObjectPtr cabin;
    if (!GetCabin(cabin, airplane) || !cabin->HasVariable<ValuesIds>(INVENTORYLIST))
        return 0.0f;
    float sum = 0.0f;
    bool rated = false;
    for (const uint32 id : cabin->GetVariable<ValuesIds>(INVENTORYLIST))
        if (const GameObjectPtr part = AirlineObject(id); part && part->HasVariable<float>(ATTRACTIVENESS))
        {
            sum += part->GetVariable<float>(ATTRACTIVENESS);
            rated = true;
        }
    // A divisor not above 0 would make the rating infinite or undefined.
    const float divisor = AirlineHost::Get()->GetMaxOverallAttractiveness();
    if (!rated || !(divisor > 0.0f))
        return 0.0f;
    return sum / divisor;
}

float AirplaneController::GetPilotFactor(const GameObjectPtr& airplane)
{
    return CrewFactor(airplane, PILOTIDLIST, MAXNUMPILOT, SATPILOTMODIFIER);
}

float AirplaneController::GetStewardFactor(const GameObjectPtr& airplane)
{
    return CrewFactor(airplane, STEWARDIDLIST, MAXNUMSTEWARD, SATSTEWARDMODIFIER);
}

bool AirplaneController::IsIdle(const GameObjectPtr& airplane)
{
    return airplane && airplane->HasVariable<int32>(SCHEDULESTATE) && airplane->GetVariable<int32>(SCHEDULESTATE) == 0;
}
