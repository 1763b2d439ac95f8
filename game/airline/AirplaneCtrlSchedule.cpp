/*
 * Works with an airplane's flight plan over time: it predicts wear, names the phase the airplane
 * is in, starts the quest belonging to that phase and repeats flights of periodic schedules. The
 * state lives in the airplane's own variables, chiefly the schedule state, the current flight
 * number and the list of flight numbers, while the flight plan manager resolves those numbers into
 * entries. GetCurrentEventName supplies the state and event that StartEventQuest turns into a
 * quest name. Renewal and re-placing walk all objects indexed as airplanes.
 */
#include <algorithm>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorHost.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/objects/FindVariable.h"
#include "game/objects/IndexedObjects.h"

namespace
{
constexpr int32 kScheduleStates = 9;
// The position is the schedule state's number, and the texts become part of quest names and file
// names. Reordering or renaming them would break the match with the quests.
const char16_t* const kScheduleStateNames[kScheduleStates] = {
    u"idle", u"embark", u"takeoff", u"ascend", u"fly", u"descend", u"touchdown", u"disembark", u"maintenance"};

// Returns a copy, so the result does not depend on the variable staying in place.
template <class T> T ScheduleValue(const GameObject& object, HashKey key, T fallback)
{
    const T* value = FindVariable<T>(object, key);
    return value ? *value : fallback;
}

// The event quest of that name: created for the active user.
bool CreateEventQuest(const WString& name)
{
    return ActorHost::Get()->CreateQuestForActiveUser(u"event", name);
}
} // namespace

// Predicts the condition, from 0 to 1, after the given flight, by working through the current
// entry and then the plan up to and including that flight. Gives -1 for something that is no
// airplane or a flight not ahead in the plan. Passing 0 while a flight is current covers the whole
// remaining plan.
float AirplaneCtrl::PredictMaintenanceCondition(uint32 airplaneId, uint32 flightNumber)
{
    const GameObjectPtr airplane = AirlineObject(airplaneId);
    if (!airplane || !airplane->GetBoolVariable(AIRPLANE))
        return -1.0f;
    float condition = ScheduleValue<float>(*airplane, MAINTENANCECONDITION, 0.0f);
    const uint32 current = static_cast<uint32>(ScheduleValue<int32>(*airplane, CARRIERNUMBER, 0));
    // Stands in for a missing list, so the searches below have a valid empty range to work on.
    static const STDvector<uint32> kNoPlan;
    const STDvector<uint32>* found = FindVariable<STDvector<uint32>>(*airplane, FLIGHTENTRYLIST);
    const STDvector<uint32>& plan = found ? *found : kNoPlan;
    // Flights before the current one are over and must not count again. If the current number is
    // not in the plan, start is the end and nothing lies ahead.
    const auto start = current == 0 ? plan.begin() : std::find(plan.begin(), plan.end(), current);
    if (flightNumber != 0 && std::find(start, plan.end(), flightNumber) == plan.end())
        return -1.0f;

    // Ticks in one game hour, because gain and decay are rates per hour while the plan counts in
    // ticks.
    const double hour = double(60 * CALENDARLOGIC()->GetTicksPerMinute());
    const float gain = ScheduleValue<float>(*airplane, MAINTENANCESPEED, 0.0f);
    const float decay = AirlineHost::Get()->GetMaintenanceDecaySpeed(airplane);
    FlightPlanManager* plans = FLIGHTPLANMANAGER();

    const int32 state = ScheduleValue<int32>(*airplane, SCHEDULESTATE, 0);
    FlightEntry_t entry;
    if (((state >= 1 && state <= 6) || state == 8) && plans->CopyFlightEntry(airplane, current, entry))
    {
        if (entry.m_iType == FlightEntry_t::kMaintenanceFlight)
        {
            // Only the maintenance still to come counts. With 2 hours left, a gain of 0.1 per hour
            // and a condition of 0.5, the result is 0.7. An arrival already past gives 0 instead
            // of a negative gain.
            const int64 left = std::max<int64>(0, entry.m_iArrival - AITIME()->GetCount());
            condition = std::min(1.0f, float(double(condition) + double(left) * gain / hour));
        }
        else
        {
            float distance = ScheduleValue<float>(*airplane, TARGETPORTDISTANCE, 0.0f);
            // Without a positive target distance on the airplane, the full distance between the
            // two ports is used.
            if (!(distance > 0.0f))
                distance = PortController::GetDistance(entry.m_sStartPort, entry.m_sTargetPort);
            const float speed = ScheduleValue<float>(*airplane, TRAVELSPEED, 0.0f) +
                                ScheduleValue<float>(*airplane, TRAVELSPEEDMODIFIER, 0.0f);
            // An airplane that cannot move wears nothing on its way.
            if (speed > 0.0f)
                condition = std::max(0.0f, condition - distance / speed * decay);
        }
    }
    if (flightNumber == current)
        return condition;

    // The current flight is skipped because it was settled above. For the others the flight time
    // in ticks is converted to hours: 3 hours at a decay of 0.02 take off 0.06, and the limits of
    // 0 and 1 apply after each entry.
    for (auto it = start; it != plan.end(); ++it)
    {
        if (*it == current || !plans->CopyFlightEntry(airplane, *it, entry))
            continue;
        const double airborne = double(AirplaneController::GetFlightTime(entry));
        // The range test depends on the order of the flight type constants; a type inserted
        // between these two would cause wear as well.
        if (entry.m_iType >= FlightEntry_t::kRouteFlight && entry.m_iType <= FlightEntry_t::kAutoFlight)
            condition = std::max(0.0f, float(double(condition) - airborne / hour * decay));
        else if (entry.m_iType == FlightEntry_t::kMaintenanceFlight)
            condition = std::min(1.0f, float(double(condition) + airborne * gain / hour));
        // Tested after the entry was applied, so the requested flight is included in the result.
        if (*it == flightNumber)
            break;
    }
    return condition;
}

void AirplaneCtrl::GetScheduleStateName(WString& out, int32 state)
{
    if (state < 0 || state >= kScheduleStates)
        out.clear();
    else
        out = kScheduleStateNames[state];
}

// Fills in state and event, then with checkFile also tells whether the quest file exists. A false
// from that last test still leaves both outputs set; a null airplane or an invalid state leaves
// them untouched.
bool AirplaneCtrl::GetCurrentEventName(const GameObjectPtr& airplane, int32& state, String& event, bool checkFile)
{
    if (!airplane)
        return false;
    const int32 phase = ScheduleValue<int32>(*airplane, SCHEDULESTATE, 0);
    if (phase >= kScheduleStates || phase < 0)
        return false;
    state = phase;
    event = "default";
    const uint32 current = static_cast<uint32>(ScheduleValue<int32>(*airplane, CARRIERNUMBER, 0));
    // Only embarking (1) and flying (4) have events of their own in the flight entry, and the last
    // of the list is taken. Other phases, and flights without events, stay at default.
    if ((phase == 1 || phase == 4) && current != 0)
        if (const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(
                current, ScheduleValue<int32>(*airplane, PLAYERNUMBER, 0)))
        {
            const STDvector<String>& events = phase == 1 ? entry->m_AirportEvents : entry->m_FlightEvents;
            if (!events.empty())
                event = events.back();
        }
    if (!checkFile)
        return true;
    AirlineHost* host = AirlineHost::Get();
    const WString folder = host->GetQuestFolder();
    // For state 4 without an event, the file is fly_default in the event subfolder, followed by
    // the host's ending.
    return !folder.empty() && FileExists(folder + u"\\event\\" + kScheduleStateNames[phase] + u"_" +
                                         ToWide(event) + host->GetQuestFileEnding());
}

bool AirplaneCtrl::StartEventQuest(const GameObjectPtr& airplane, int32 state, const String& event)
{
    if (!airplane)
        return false;
    WString phase;
    GetScheduleStateName(phase, state);
    const WString name = phase + u"_" + (event.empty() ? WString(u"default") : ToWide(event));
    // The phase's default quest is tried only if the specific one could not be created. The marker
    // is set after that, so a failed start leaves the airplane unmarked.
    if (!CreateEventQuest(name) && !CreateEventQuest(phase + u"_default"))
    {
        ErrorAt(u"AirplaneController", __LINE__)->Debug(u"quest does not exists!");
        return false;
    }
    if (WString* marker = FindVariable<WString>(*airplane, OBJECTMARKER))
        *marker = u"viz_airplane";
    else
        airplane->AddVariable<WString>("objectmarker", WString(u"viz_airplane"));
    return true;
}

// For each airplane with a periodic schedule, copies the route and maintenance flights ending
// within the current day to a date the given number of days later.
void AirplaneCtrl::RenewPeriodicSchedules()
{
    const int64 tpm = CALENDARLOGIC()->GetTicksPerMinute();
    const int64 dayStart = AppAI::GetDayStartTick();
    const int64 dayEnd = dayStart + 1440 * tpm;
    FlightPlanManager* plans = FLIGHTPLANMANAGER();
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
    {
        const uint16 days = ScheduleValue<uint16>(*airplane, PERIODICSCHEDULE, 0);
        if (days == 0)
            continue;
        const int64 period = int64(days) * tpm * 1440;
        const STDvector<uint32>* plan = FindVariable<STDvector<uint32>>(*airplane, FLIGHTENTRYLIST);
        if (!plan || plan->empty())
            continue;
        AirplaneFlightList editor;
        editor.SetAirplane(airplane);
        const int32 owner = ScheduleValue<int32>(*airplane, PLAYERNUMBER, 0);
        // The size is taken once, so flights inserted on the way cannot keep the loop running.
        const std::size_t count = plan->size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // The insertions below change the list; it is read afresh each step.
            plan = FindVariable<STDvector<uint32>>(*airplane, FLIGHTENTRYLIST);
            if (!plan || i >= plan->size())
                break;
            const FlightEntry_t* old = plans->GetFlightEntry((*plan)[i], owner);
            if (!old || (old->m_iType != FlightEntry_t::kRouteFlight &&
                         old->m_iType != FlightEntry_t::kMaintenanceFlight))
                continue;
            const int64 end = old->GetEndTime();
            // The day excludes its start and includes its end: a flight ending exactly at the
            // boundary belongs to the day just closing and is not renewed again the next day.
            if (end <= dayStart || end > dayEnd)
                continue;
            FlightEntry_t renewed;
            if (old->m_iType == FlightEntry_t::kRouteFlight)
            {
                // The duration is calculated anew for the airplane as it is now, whereas
                // maintenance keeps its old length.
                const int64 duration =
                    AirplaneController::CalcFlightDuration(airplane, old->m_sStartPort, false, old->m_sTargetPort);
                // An airplane that cannot move would get a flight ending before it starts.
                if (duration < 0)
                    continue;
                renewed.Set(old->m_sStartPort, old->m_sTargetPort, 0, duration, FlightEntry_t::kRouteFlight, false);
            }
            else
                renewed.SetMaintenance(0, old->m_iArrival - old->m_iDeparture);
            // Taken before the departure is overwritten, since the difference would be wrong
            // afterwards. With a period of 7 days, an 08:00 flight lasting 3 hours leaves at 08:00
            // a week later and arrives at 11:00, before alignment.
            const int64 duration = renewed.m_iArrival - renewed.m_iDeparture;
            renewed.m_iDeparture = old->m_iDeparture + period;
            renewed.m_iArrival = renewed.m_iDeparture + duration;
            renewed.AlignDeparture(false, false);
            editor.InsertFlight(renewed, false, 0);
        }
    }
}

void AirplaneCtrl::RePlaceAirplanes()
{
    // The airplane controller steps every object of the airplane key rather than a list of
    // its own (the world map's airplanes are not active): those are its airplanes.
    if (!AISystemImpl::Exists() || !AISYSTEM()->FindController("airplane"))
        return;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
    {
        // Flying airplanes are shown on the world map first; placing then follows for all, flying
        // or not.
        if (AirplaneController::IsFlying(airplane))
            AirplaneController::ShowOnWorldMap(airplane);
        AirplaneController::PlaceAirplane(airplane);
    }
}
