/*
 * Turns action files into objects that carry out an event's effect. CreateAction reads the type
 * from a file, finds it in kActionTypes, builds the matching class and lets its Load read the
 * other values; a file that fails on the way yields null. A loaded action keeps just its own
 * numbers, so one object can serve many targets. Execute then changes variables on an airplane or
 * airport, books money or edits a route, and does nothing when the target lacks what it needs.
 * Delays pass through shared helpers that hold them within one upper limit.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirplaneDecayController.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/events/EventsHost.h"
#include "game/events/RandomEventController.h"

namespace
{
const char16_t* const kActionLogSource = u"Source\\RandomEventController";

float Clamp01(float value)
{
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

// A value that is not a number would clamp a condition or an image to 0: the file is refused.
bool ReadFiniteValue(XMLFile& file, float& value)
{
    return file.Read("value", &value) && std::isfinite(value);
}

// The delay's game minutes from the file, cut into 0..kMostEventMinutes with a record.
bool ReadDelayMinutes(XMLFile& file, int32& minutes)
{
    if (!file.Read("minutes", &minutes))
        return false;
    const int32 most = RandomEventController::kMostEventMinutes;
    // Negative minutes become 0, so a delay from a file cannot shorten a flight or a wait.
    const int32 bounded = std::clamp(minutes, 0, most);
    if (bounded != minutes)
        ErrorAt(kActionLogSource, __LINE__)
            ->ConsoleFormat(u"\"#\": minutes = # lies outside 0 to #; # is used", file.GetFileName(), minutes,
                            most, bounded);
    minutes = bounded;
    return true;
}

int64 MostDelayTicks()
{
    // The product is formed in 64 bits and capped at the int32 maximum, because both callers cast
    // a value bounded by it to int32.
    return std::min<int64>(int64(RandomEventController::kMostEventMinutes) *
                               CALENDARLOGIC()->GetTicksPerMinute(),
                           std::numeric_limits<int32>::max());
}

// Game minutes from the file as AI ticks, at the calendar's rate when loaded.
bool ReadMinutesAsTicks(XMLFile& file, int32& ticks)
{
    int32 minutes = 0;
    if (!ReadDelayMinutes(file, minutes))
        return false;
    // At 10 ticks per minute, for example, 30 minutes would load as 300 ticks.
    ticks = int32(std::min(int64(minutes) * CALENDARLOGIC()->GetTicksPerMinute(), MostDelayTicks()));
    return true;
}

// Each strike adds its delay; the sum stays within the longest delay.
void AddDelayTicks(int32& delay, int32 ticks)
{
    // Adding in 64 bits keeps two large int32 values from overflowing before the clamp. A sum
    // below 0 becomes 0.
    delay = int32(std::clamp<int64>(int64(delay) + ticks, 0, MostDelayTicks()));
}

class ActionFlightSatisfaction : public RandomEventController::FlightEndAction
{
public:
    bool Load(XMLFile& file) override
    {
        String classification;
        if (!ReadFiniteValue(file, m_fValue) || !file.Read("classification", &classification))
            return false;
        // The position in this list is the classification number that GetEffect hands out, from 0
        // for pilot to 4 for overall, so reordering the names changes what loaded files mean.
        // Entries must be lower case, since the file's word is lowered before the search.
        static constexpr std::array<std::string_view, 5> kClasses = {"pilot", "steward", "food", "equipment",
                                                                     "overall"};
        const String lowered = ToLowerAZ(classification);
        const auto found = std::find(kClasses.begin(), kClasses.end(), std::string_view(lowered));
        if (found == kClasses.end())
        {
            ErrorAt(kActionLogSource, __LINE__)
                ->ConsoleFormat(u"unknown satisfaction classification '#' @ file #", classification,
                                file.GetFileName());
            return false;
        }
        m_iClassification = int32(found - kClasses.begin());
        return true;
    }
    void GetEffect(int32& classification, float& value) override
    {
        classification = m_iClassification;
        value = m_fValue;
    }

private:
    int32 m_iClassification = 0;
    float m_fValue = 0.0f;
};

class ActionFlightDecay : public RandomEventController::FlightDirectAction
{
public:
    bool Load(XMLFile& file) override { return ReadFiniteValue(file, m_fValue); }
    void Execute(GameObjectPtr airplane) override
    {
        if (!airplane || !airplane->HasVariable<float>(MAINTENANCECONDITION))
            return;
        float& condition = airplane->GetVariable<float>(MAINTENANCECONDITION);
        // The reference points at the airplane's own variable, so the old value must be copied
        // before the write; UpdateWearLook gets both.
        const float old = condition;
        // The loaded value is signed: a condition of 0.2 with -0.5 ends at 0, and 0.9 with 0.3
        // ends at 1.
        condition = Clamp01(condition + m_fValue);
        AirplaneDecayController::UpdateWearLook(airplane, condition, old);
    }

private:
    float m_fValue = 0.0f;
};

class ActionFlightDelay : public RandomEventController::FlightDirectAction
{
public:
    bool Load(XMLFile& file) override
    {
        int32 minutes = 0;
        if (!ReadDelayMinutes(file, minutes))
            return false;
        // Minutes become hours here, because Execute adds them to a duration made by dividing
        // distance by speed.
        m_fHours = float(minutes) * 0.016666668f;
        return true;
    }
    void Execute(GameObjectPtr airplane) override
    {
        if (!airplane || !airplane->HasVariable<float>(TRAVELSPEED) ||
            !airplane->HasVariable<float>(TRAVELSPEEDMODIFIER) || !airplane->HasVariable<float>(TARGETPORTDISTANCE))
            return;
        const float speed = airplane->GetVariable<float>(TRAVELSPEED);
        float& modifier = airplane->GetVariable<float>(TRAVELSPEEDMODIFIER);
        const float distance = airplane->GetVariable<float>(TARGETPORTDISTANCE);
        // Without a leg or a forward speed there is no duration to lengthen.
        if (distance <= 0.0f || speed + modifier <= 0.0f)
            return;
        const float duration = distance / (speed + modifier);
        // Solves for the modifier that makes the same distance take m_fHours longer. With distance
        // 1000, speed 500, modifier 0 and a delay of 0.5 hours, the duration grows from 2 to 2.5
        // hours, the needed speed is 400 and the modifier becomes -100.
        float slowed = distance / (duration + m_fHours) - speed;
        // Never below half the cruise speed.
        if (slowed * -2.0f > speed)
            slowed = -0.5f * speed;
        modifier = slowed;
    }

private:
    float m_fHours = 0.0f;
};

class ActionFlightStartDelay : public RandomEventController::FlightStartAction
{
public:
    bool Load(XMLFile& file) override { return ReadMinutesAsTicks(file, m_iTicks); }
    void Execute(GameObjectPtr airplane) override
    {
        // The ticks are added to a delay that is already there, so several events on one airplane
        // add up. An airplane without the variable is left alone.
        if (airplane && airplane->HasVariable<int32>(FLIGHTSTARTDELAY))
            AddDelayTicks(airplane->GetVariable<int32>(FLIGHTSTARTDELAY), m_iTicks);
    }

private:
    int32 m_iTicks = 0;
};

class ActionAirportDelay : public RandomEventController::AirportAction
{
public:
    bool Load(XMLFile& file) override { return ReadMinutesAsTicks(file, m_iTicks); }
    void Execute(GameObjectPtr airport, HashKey delayKey) override
    {
        // The caller picks through delayKey which of the airport's delay variables grows; this
        // class has no key of its own.
        if (airport && airport->HasVariable<int32>(delayKey))
            AddDelayTicks(airport->GetVariable<int32>(delayKey), m_iTicks);
    }

private:
    int32 m_iTicks = 0;
};

class ActionMagnateAccountHacked : public RandomEventController::MagnateAction
{
public:
    bool Load(XMLFile& file) override
    {
        if (!file.Read("value", &m_iValue))
            return false;
        // The file may give the sum with either sign; it is kept as a loss. Only positive values
        // are negated, which cannot overflow, while the lowest int32 has no positive counterpart.
        if (m_iValue > 0)
            m_iValue = -m_iValue;
        return true;
    }
    void Execute(GameObjectPtr victim, int32 saboteur) override
    {
        if (!victim || !victim->HasVariable<int32>(PLAYERNUMBER))
            return;
        BALANCE()->Book(victim->GetVariable<int32>(PLAYERNUMBER), m_iValue, "sabotage");
        // A saboteur outside the player range, such as the -1 of a random event, gets nothing.
        // With 5000 in the file, the victim is booked -5000 and a valid saboteur +5000.
        if (saboteur >= 0 && saboteur < EventsHost::Get()->GetPlayerCount())
            BALANCE()->Book(saboteur, -int64(m_iValue), "misc");
    }
    // Widening before the negation gives a correct positive sum even for the lowest int32.
    int64 GetStolenSum() const override { return -int64(m_iValue); }

private:
    int32 m_iValue = 0;
};

class ActionRouteImage : public RandomEventController::RouteAction
{
public:
    // The strength comes with each Execute call, so the file needs no more than its type.
    bool Load(XMLFile&) override { return true; }
    void Execute(GameObjectPtr victim, const String& portA, const String& portB, float magnitude, int32) override
    {
        // A magnitude that is not finite is refused here, because Clamp01 would turn one that is
        // not a number into an image of 0.
        if (!victim || !victim->HasVariable<int32>(PLAYERNUMBER) || !std::isfinite(magnitude))
            return;
        RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute(portA, victim->GetVariable<int32>(PLAYERNUMBER), portB);
        if (route && route->isrented)
            route->image = Clamp01(route->image + magnitude);
    }
};

// Returns the base pointer, so the makers of all action classes share one function type and fit
// into one table.
template <class T> std::unique_ptr<RandomEventController::Action> Make()
{
    return std::make_unique<T>();
}

struct ActionType
{
    std::string_view type;
    std::unique_ptr<RandomEventController::Action> (*make)();
};
// A new action class needs a row here to be loadable. The names must be lower case, as
// CreateAction lowers the file's type before comparing.
const ActionType kActionTypes[] = {
    {"flightsatisfaction", &Make<ActionFlightSatisfaction>},
    {"maintenance", &Make<ActionFlightDecay>},
    {"flightdelay", &Make<ActionFlightDelay>},
    {"flightstartdelay", &Make<ActionFlightStartDelay>},
    {"airportdelay", &Make<ActionAirportDelay>},
    {"accounthacked", &Make<ActionMagnateAccountHacked>},
    {"routeimage", &Make<ActionRouteImage>},
};
} // namespace

std::unique_ptr<RandomEventController::Action> RandomEventController::CreateAction(const WString& path)
{
    XMLFile file;
    String type;
    if (!file.Open(path, XMLFile::MODE_READ) || !file.EnterTag("action") || !file.Read("type", &type))
        return nullptr;
    const String lowered = ToLowerAZ(type);
    const auto found = std::find_if(std::begin(kActionTypes), std::end(kActionTypes),
                                    [&](const ActionType& entry) { return entry.type == lowered; });
    if (found == std::end(kActionTypes))
        return nullptr;
    std::unique_ptr<Action> made = found->make();
    // Load goes on reading from the same open file, inside the action tag entered above. A
    // half-loaded action is destroyed here and never reaches the caller.
    if (!made->Load(file))
        return nullptr;
    return made;
}
