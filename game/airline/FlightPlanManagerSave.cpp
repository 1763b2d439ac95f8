// The "flightplans" block of the user's profile: one tag per avatar by its number in the
// file, one "flight#i" tag per entry, airplane ids translated both ways.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/XMLFile.h"
#include "game/airline/FlightPlanManager.h"
#include "game/objects/IndexedObjects.h"

namespace
{
constexpr char kFlightTagPrefix[] = "flight#";

// Takes the line from the caller, because __LINE__ written in here would name this function for
// every message.
ErrorLogAt PlanSaveLog(int32 line)
{
    return ErrorAt(u"FlightPlanManager", line);
}

// The block's 32-bit unsigned values.
bool WriteCount(XMLFile& file, const char* name, uint32 value)
{
    return XML::Write<uint32, XML::TAG_UINT>(name, file, value);
}
bool ReadCount(XMLFile& file, const char* name, uint32& value)
{
    return file.Read<uint32, XML::TAG_UINT>(name, &value, true);
}

// Writes the size first and a "vector" tag only when there are elements, each under its index as
// the tag name. ReadPlanVector expects this same layout.
template <class T> bool WritePlanVector(XMLFile& file, const char* name, const STDvector<T>& values)
{
    bool ok = file.EnterTag(name) && WriteCount(file, "size", uint32(values.size()));
    if (ok && !values.empty())
    {
        ok = file.EnterTag("vector");
        for (std::size_t i = 0; ok && i < values.size(); ++i)
            ok = XML::Write<T>(std::to_string(i).c_str(), file, values[i]);
        // LeaveTag stands in front of ok so that a failed element cannot short-circuit it away and
        // leave the file inside the "vector" tag.
        ok = file.LeaveTag() && ok;
    }
    return file.LeaveTag() && ok;
}

// The field takes the vector only when every element is there.
template <class T> void ReadPlanVector(XMLFile& file, const char* name, STDvector<T>& field)
{
    if (!file.EnterTag(name, true))
        return;
    uint32 size = 0;
    // An empty vector was saved without a "vector" tag, so this leaves the field alone. That gives
    // an empty result only if the field was empty before, as it is for an entry that Load has just
    // created.
    if (ReadCount(file, "size", size) && file.EnterTag("vector", true))
    {
        // Elements gather in a local vector that grows with each read instead of being sized from
        // the file. With size 5 and only elements 0 to 2 present, the read at 3 fails, the loop
        // ends and the field keeps its old content.
        STDvector<T> values;
        bool whole = true;
        // A size larger than the elements present stops at the first missing one.
        for (uint32 i = 0; whole && i < size; ++i)
        {
            T value{};
            whole = file.Read<T>(std::to_string(i).c_str(), &value, true);
            values.push_back(value);
        }
        if (whole)
            field = std::move(values);
        file.LeaveTag();
    }
    file.LeaveTag();
}

// Translates the entry's live airplane id into the number the save file uses. A sold airplane, an
// id of 0 and an id absent from the map all end as 0, which ReadFlightEntry takes as no airplane;
// the last two are logged, the sold one is expected.
uint32 SavedPlaneId(const FlightEntry_t& entry, const std::map<uint32, uint32>& numbers)
{
    if (entry.m_bPlaneWasSold)
        return 0;
    const auto found = numbers.find(entry.m_uPlaneInstanceId);
    if (found != numbers.end())
    {
        if (found->second == 0)
            PlanSaveLog(__LINE__)->DebugFormat(u"remapped a planeId to 0 ?! plane id is #",
                                               entry.m_uPlaneInstanceId);
        return found->second;
    }
    if (entry.m_uPlaneInstanceId != 0)
        PlanSaveLog(__LINE__)->DebugFormat(
            u"unknown saving problem - global id: #, plane id: # - no remapping happened?!", 0,
            entry.m_uPlaneInstanceId);
    else
        PlanSaveLog(__LINE__)->Debug(u"saving a flight entry without a set plane id @ the flight entry!");
    return 0;
}

// One chain of writes that stops at the first failure and reports it. The flight number comes from
// the caller, which passes the key of the plan. A tag renamed or dropped here must change in
// ReadFlightEntry too, since that finds the values by these names.
bool WriteFlightEntry(XMLFile& file, uint32 number, const FlightEntry_t& e,
                      const std::map<uint32, uint32>& numbers)
{
    return WriteCount(file, "flightnumber", number) &&
           XML::Write<String>("startport", file, e.m_sStartPort) &&
           XML::Write<String>("targetport", file, e.m_sTargetPort) &&
           XML::Write<int32>("type", file, e.m_iType) &&
           XML::Write<int64>("departure", file, e.m_iDeparture) &&
           XML::Write<int64>("arrival", file, e.m_iArrival) &&
           XML::Write<int32>("numbookedseat", file, e.m_iBookedSeats) &&
           XML::Write<int32>("ticketincome", file, e.m_iTicketIncome) &&
           XML::Write<int32>("fuelcost", file, e.m_iFuelCost) &&
           XML::Write<int32>("delaytime", file, e.m_iDelay) &&
           XML::Write<int32>("startdelaytime", file, e.m_iStartDelay) &&
           XML::Write<float>("satisfaction", file, e.m_fSatisfaction) &&
           XML::Write<bool>("planewassold", file, e.m_bPlaneWasSold) &&
           WriteCount(file, "planeinstanceid", SavedPlaneId(e, numbers)) &&
           XML::Write<bool>("locked", file, e.m_bLocked) &&
           XML::Write<int32>("catering", file, e.m_iCatering) &&
           XML::Write<bool>("evaluated", file, e.m_bEvaluated) &&
           XML::Write<int32>("revenue", file, e.m_iRevenue) &&
           XML::Write<int32>("profit", file, e.m_iProfit) &&
           WritePlanVector(file, "flightevents", e.m_FlightEvents) &&
           WritePlanVector(file, "passedflightevents", e.m_PassedFlightEvents) &&
           WritePlanVector(file, "flighteventtimes", e.m_FlightEventTimes) &&
           XML::Write<uint64>("orderid", file, e.m_uOrderId) &&
           XML::Write<uint16>("emergencylanding", file, e.m_uEmergencyLandings) &&
           WritePlanVector(file, "airportevents", e.m_AirportEvents) &&
           WritePlanVector(file, "airporteventtimes", e.m_AirportEventTimes) &&
           XML::Write<int32>("orderrevenue", file, e.m_iOrderRevenue);
}

// Event times follow their events: missing times are -1, surplus ones go.
void MatchEventTimes(STDvector<int64>& times, std::size_t events)
{
    // With 3 events and 2 times the third time becomes -1; with 3 events and 5 times the last two
    // are cut. Afterwards both vectors can be walked with one index.
    if (times.size() != events)
        times.resize(events, -1);
}

// Reads each tag on its own and does not report failures, so a save that lacks some tags still
// loads. What is missing stays at the value the caller's entry had, which is why Load passes a new
// one.
void ReadFlightEntry(XMLFile& file, FlightEntry_t& e, const std::map<uint32, uint32>& ids)
{
    ReadCount(file, "flightnumber", e.m_uFlightNumber);
    file.Read("startport", &e.m_sStartPort, true);
    file.Read("targetport", &e.m_sTargetPort, true);
    file.Read("type", &e.m_iType, true);
    file.Read("departure", &e.m_iDeparture, true);
    file.Read("arrival", &e.m_iArrival, true);
    file.Read("numbookedseat", &e.m_iBookedSeats, true);
    file.Read("ticketincome", &e.m_iTicketIncome, true);
    file.Read("fuelcost", &e.m_iFuelCost, true);
    file.Read("delaytime", &e.m_iDelay, true);
    file.Read("startdelaytime", &e.m_iStartDelay, true);
    file.Read("satisfaction", &e.m_fSatisfaction, true);
    file.Read("planewassold", &e.m_bPlaneWasSold, true);
    uint32 saved = 0;
    // A sold airplane has no id to restore, so the tag is not even looked at. This needs
    // "planewassold" to be read before it.
    if (!e.m_bPlaneWasSold && ReadCount(file, "planeinstanceid", saved))
    {
        // Here the map runs from the number in the file to the live id, the reverse of the one
        // used for saving. If the number is 0 or unknown, the entry is kept and its airplane id is
        // not touched.
        const auto found = ids.find(saved);
        if (saved == 0)
            PlanSaveLog(__LINE__)->Debug(u"loading a scheduled flight entry without a global plane id!");
        else if (found == ids.end())
            PlanSaveLog(__LINE__)->DebugFormat(u"flight entry losses its airplane with global id # ", saved);
        else
        {
            e.m_uPlaneInstanceId = found->second;
            if (found->second == 0)
                PlanSaveLog(__LINE__)->DebugFormat(u"flight entry lost its airplane, global id was # ",
                                                   saved);
        }
    }
    file.Read("locked", &e.m_bLocked, true);
    file.Read("catering", &e.m_iCatering, true);
    file.Read("evaluated", &e.m_bEvaluated, true);
    file.Read("revenue", &e.m_iRevenue, true);
    file.Read("profit", &e.m_iProfit, true);
    ReadPlanVector(file, "flightevents", e.m_FlightEvents);
    ReadPlanVector(file, "passedflightevents", e.m_PassedFlightEvents);
    ReadPlanVector(file, "flighteventtimes", e.m_FlightEventTimes);
    // Has to follow the reading of both vectors, as either may be missing or rejected on its own
    // and leave the lengths unequal.
    MatchEventTimes(e.m_FlightEventTimes, e.m_FlightEvents.size());
    file.Read("orderid", &e.m_uOrderId, true);
    file.Read("emergencylanding", &e.m_uEmergencyLandings, true);
    ReadPlanVector(file, "airportevents", e.m_AirportEvents);
    ReadPlanVector(file, "airporteventtimes", e.m_AirportEventTimes);
    MatchEventTimes(e.m_AirportEventTimes, e.m_AirportEvents.size());
    file.Read("orderrevenue", &e.m_iOrderRevenue, true);
}

// The indices of the entry tags present below count, ascending: a count from the file is
// not trusted to size a loop.
STDvector<uint32> PresentFlightTags(const XMLFile& file, uint32 count)
{
    STDvector<uint32> indices;
    // Works on the tag the file currently stands in, so the caller must have entered the avatar's
    // tag first.
    const XML::Node* node = file.GetCurrentNode();
    if (!node)
        return indices;
    const std::string_view prefix(kFlightTagPrefix);
    // The children are ordered by name, so those with the prefix lie together. The walk begins at
    // the first of them and ends at the first name without it.
    for (auto child = node->lower_bound(prefix); child != node->end(); ++child)
    {
        const String& name = child->first;
        if (name.compare(0, prefix.size(), prefix) != 0)
            break;
        const String digits = name.substr(prefix.size());
        // Load builds the tag name again from the number, so only the plain spelling is accepted:
        // "flight#007" would come back as "flight#7" and not be found. Ten digits are enough for
        // any 32-bit value and keep strtoull far from overflow.
        if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != String::npos ||
            (digits.size() > 1 && digits[0] == '0'))
            continue;
        const unsigned long long index = std::strtoull(digits.c_str(), nullptr, 10);
        // With a count of 3 and tags 0, 2 and 5, the result is 0 and 2: the gap is no obstacle,
        // and 5 lies outside the count.
        if (index < count && child->second.GetNode())
            indices.push_back(uint32(index));
    }
    // Name order is not number order: "flight#10" comes before "flight#2" among the children.
    std::sort(indices.begin(), indices.end());
    return indices;
}
} // namespace

// The map leads from live object ids to numbers in the file and serves twice, for the avatars'
// tags and for the airplanes inside the entries.
bool FlightPlanManager::Save(XMLFile& file, const std::map<uint32, uint32>& numbers)
{
    if (!file.EnterTag("flightplans"))
        return false;
    // Players by number, so that a save does not depend on the ids a load gave the avatars.
    STDvector<GameObjectPtr> avatars;
    for (const GameObjectPtr& avatar : GetIndexedObjects(AVATAR))
        if (avatar->HasVariable<int32>(PLAYERNUMBER))
            avatars.push_back(avatar);
    std::stable_sort(avatars.begin(), avatars.end(),
                     [](const GameObjectPtr& a, const GameObjectPtr& b)
                     { return a->GetVariable<int32>(PLAYERNUMBER) < b->GetVariable<int32>(PLAYERNUMBER); });
    bool ok = true;
    for (const GameObjectPtr& avatar : avatars)
    {
        const PlayerFlightPlan* plan = GetPlayerPlan(avatar->GetVariable<int32>(PLAYERNUMBER));
        // An avatar without a number in the map has no tag name to be saved under, so it is passed
        // over.
        const auto saved = numbers.find(avatar->GetId());
        // A player without entries writes nothing: a load gives every avatar a plan, and its
        // save must come out as the one loaded.
        if (!plan || plan->empty() || saved == numbers.end())
            continue;
        // Ascending numbers, so that a loaded plan saves as it was read.
        STDvector<uint32> flights;
        flights.reserve(plan->size());
        for (const auto& [number, entry] : *plan)
            flights.push_back(number);
        std::sort(flights.begin(), flights.end());
        // Since ok leads each condition, the first failed write keeps all later avatars and
        // entries from being written.
        ok = ok && file.EnterTag(std::to_string(saved->second).c_str()) &&
             WriteCount(file, "numflightentries", uint32(flights.size()));
        // Tags count up from 0 whatever the flight numbers are: flights 4, 9 and 12 become
        // flight#0, flight#1 and flight#2, with the real number inside as "flightnumber".
        for (std::size_t i = 0; ok && i < flights.size(); ++i)
            ok = file.EnterTag((kFlightTagPrefix + std::to_string(i)).c_str()) &&
                 WriteFlightEntry(file, flights[i], *plan->at(flights[i]), numbers) && file.LeaveTag();
        ok = ok && file.LeaveTag();
    }
    file.LeaveTag();
    return true;
}

// Replaces all plans with those in the file. The old ones are cleared before the block is looked
// for, so a profile without it counts as a success and leaves no plans behind.
bool FlightPlanManager::Load(XMLFile& file, const std::map<uint32, uint32>& ids)
{
    Clear();
    if (!file.EnterTag("flightplans", true))
        return true;
    for (const GameObjectPtr& avatar : GetIndexedObjects(AVATAR))
    {
        if (!avatar->HasVariable<int32>(PLAYERNUMBER))
            continue;
        const int32 player = avatar->GetVariable<int32>(PLAYERNUMBER);
        // Comes before the look into the file, so that a player with nothing saved is still
        // provided for.
        if (!GrowPlans(player))
            continue;
        // The map is keyed by the number in the file, while the avatar is known by its live id, so
        // the search goes through the values.
        const auto saved = std::find_if(ids.begin(), ids.end(),
                                        [&](const auto& id) { return id.second == avatar->GetId(); });
        if (saved == ids.end() || !file.EnterTag(std::to_string(saved->first).c_str(), true))
            continue;
        // Stays 0 when the tag cannot be read, and then no index is below it and no entries are
        // loaded.
        uint32 count = 0;
        ReadCount(file, "numflightentries", count);
        for (uint32 index : PresentFlightTags(file, count))
        {
            if (!file.EnterTag((kFlightTagPrefix + std::to_string(index)).c_str(), true))
                continue;
            // Made anew for each tag, so that a value missing from one entry cannot be filled by
            // the entry before it.
            FlightEntry_t entry;
            ReadFlightEntry(file, entry, ids);
            StoreFlightEntry(player, entry);
            file.LeaveTag();
        }
        file.LeaveTag();
    }
    file.LeaveTag();
    return true;
}
