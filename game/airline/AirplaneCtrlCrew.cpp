// Crews, catering and equipment of an airplane, and the counts over an airline's airplanes.
#include <algorithm>
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"
#include "game/objects/IndexedObjects.h"

namespace
{
constexpr int32 kPilots = 0;
constexpr int32 kStewards = 1;
const char16_t* const kEquipmentFolder = u"equipment";

// Kept in entry order, which decides the offer that UpgradeCatering buys.
STDvector<GameObjectPtr> s_EquipmentList;

// Answers null both for an empty object and for a variable the object lacks, so callers need one
// check.
template <class T> const T* CrewFind(const GameObjectPtr& object, HashKey key)
{
    return object ? FindVariable<T>(*object, key) : nullptr;
}

template <class T> T CrewRead(const GameObjectPtr& object, HashKey key, T fallback = T())
{
    const T* value = CrewFind<T>(object, key);
    return value ? *value : fallback;
}

// Changes a variable the object already has and never creates one; without it the write is dropped
// silently.
template <class T> void CrewWrite(const GameObjectPtr& object, HashKey key, const T& value)
{
    if (T* held = object ? FindVariable<T>(*object, key) : nullptr)
        *held = value;
}

// A crew size as the data declares it (long or ushort); 0 without it.
int32 CrewCount(const GameObjectPtr& airplane, HashKey key)
{
    // The two types are tried in turn because a lookup names its type: a count declared as ushort
    // is not found as int32.
    if (const int32* count = CrewFind<int32>(airplane, key))
        return *count;
    if (const uint16* count = CrewFind<uint16>(airplane, key))
        return *count;
    return 0;
}

std::size_t CrewSize(const GameObjectPtr& airplane, HashKey listKey)
{
    const STDvector<uint32>* ids = CrewFind<STDvector<uint32>>(airplane, listKey);
    return ids ? ids->size() : 0;
}

// Limits instead of wrapping: -5 becomes 0 and 70000 becomes 65535.
uint16 ToCrewSize(int64 count)
{
    return static_cast<uint16>(std::clamp<int64>(count, 0, 0xffff));
}

// Ties a staff kind to the airplane's variables for it, so pilots and stewards go through the same
// code.
struct CrewKind
{
    int32 kind;
    HashKey minKey;
    HashKey maxKey;
    HashKey listKey;
};
// Any kind other than kPilots gets the steward variables.
CrewKind Crew(int32 kind)
{
    return kind == kPilots ? CrewKind{kPilots, MINNUMPILOT, MAXNUMPILOT, PILOTIDLIST}
                           : CrewKind{kStewards, MINNUMSTEWARD, MAXNUMSTEWARD, STEWARDIDLIST};
}

// The whole minimum is asked for, not the shortfall; the hiring clamps the crew to the
// airplane's minimum and maximum.
void FillCrewToMinimum(const GameObjectPtr& airplane, const CrewKind& crew, int32 owner, float skill,
                       bool useIdleStaff)
{
    const int32 minimum = CrewCount(airplane, crew.minKey);
    // Past this check minimum is at least 1, since a crew size is never negative; the conversion
    // to size_t below therefore cannot wrap.
    if (static_cast<int64>(CrewSize(airplane, crew.listKey)) >= minimum)
        return;
    AirlineHost* host = AirlineHost::Get();
    int64 missing = minimum;
    if (useIdleStaff)
    {
        STDvector<GameObjectPtr> idle;
        host->FindIdleStaff(idle, owner, crew.kind);
        const std::size_t usable = std::min<std::size_t>(idle.size(), static_cast<std::size_t>(missing));
        // Only a successful assignment lowers the number still to hire. With a minimum of 4, three
        // idle people and one refusal, two are assigned and 4 - 2 = 2 are asked for below.
        for (std::size_t i = 0; i < usable; ++i)
            if (host->AssignToAirplane(idle[i], airplane))
                --missing;
    }
    if (missing > 0)
    {
        host->HireCrew(crew.kind, airplane, ToCrewSize(missing), skill);
        // Follows the hiring so that the values derived from the crew list take in the new staff.
        host->UpdateCrewValues(airplane, crew.listKey);
    }
}

// The catering piece's rating and cost on the airplane.
void TakeCatering(const GameObjectPtr& airplane, const GameObjectPtr& piece)
{
    // Each value is taken only if the piece has it; otherwise the airplane keeps what it had.
    if (const float* magnitude = CrewFind<float>(piece, MAGNITUDE))
        CrewWrite<float>(airplane, SATFOOD, *magnitude);
    if (const int32* maintenance = CrewFind<int32>(piece, MAINTENANCE))
        CrewWrite<int32>(airplane, CATERING, AirlineHost::Get()->ScaleByDifficulty(*maintenance));
}
} // namespace

float AirplaneCtrl::GetServiceRating(const GameObjectPtr& airplane)
{
    if (!airplane)
        return 0.0f;
    const float equipment = CrewRead<float>(airplane, SATEQUIPMENT) * CrewRead<float>(airplane, SATEQUIPMENTMODIFIER);
    return (AirplaneController::GetPilotFactor(airplane) + AirplaneController::GetStewardFactor(airplane) + equipment +
            GetFoodRating(airplane, true)) *
           0.25f;
}

bool AirplaneCtrl::StaffToQuality(const GameObjectPtr& airplane, float target, bool raiseSalary)
{
    const int32* owner = CrewFind<int32>(airplane, PLAYERNUMBER);
    if (!owner)
        return false;
    // A lambda rather than a stored value, because the factors must be read again after the
    // hiring.
    const auto crewQuality = [&airplane] {
        return (AirplaneController::GetPilotFactor(airplane) + AirplaneController::GetStewardFactor(airplane)) * 0.5f;
    };
    // A crew that is good enough already is left alone: nobody is hired and the salary stays.
    if (target <= crewQuality())
        return true;
    AirlineHost* host = AirlineHost::Get();
    for (const int32 kind : {kPilots, kStewards})
    {
        const CrewKind crew = Crew(kind);
        const float minimum = static_cast<float>(CrewCount(airplane, crew.minKey));
        const float maximum = static_cast<float>(CrewCount(airplane, crew.maxKey));
        // Interpolates between minimum and maximum, and the 0.5 rounds to the nearest whole number
        // once the fraction is cut off. With 2 to 6 people and target 0.7 this is 4 * 0.7 + 2 +
        // 0.5 = 5.3, so 5 are asked for.
        const float size = (maximum - minimum) * target + minimum + 0.5f;
        // A size that is no number asks for the minimum; the hiring clamps the rest.
        host->HireCrew(kind, airplane, size > 0.0f ? ToCrewSize(static_cast<int64>(std::min(size, 65535.0f))) : 0,
                       target);
        host->UpdateCrewValues(airplane, crew.listKey);
    }
    if (target <= crewQuality())
        return true;
    if (raiseSalary)
    {
        // A weight of 0 would ask for an infinite or undefined pay: no raise then.
        const float wanted = 1.0f - (1.0f - std::clamp(target, 0.0f, 1.0f)) / host->GetWeightSalary();
        const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(*owner);
        // With target 0.8 and weight 0.5, wanted is 1 - 0.2 / 0.5 = 0.6: a scale of 0.5 rises to
        // 0.6 and one of 0.9 stays.
        if (float* scale = avatar ? FindVariable<float>(*avatar, SALARYSCALE) : nullptr; scale && std::isfinite(wanted))
            *scale = std::max(*scale, wanted);
    }
    // Still false after a raise, since the raise does not change the present crew; a later call
    // has to try again.
    return false;
}

// True means that the crews were looked at, not that they are full: the outcome of the hiring is
// not checked here.
bool AirplaneCtrl::EnsureMinimumCrew(const GameObjectPtr& airplane, float skill, bool useIdleStaff)
{
    const int32* owner = CrewFind<int32>(airplane, PLAYERNUMBER);
    if (!owner)
        return false;
    const int32 player = *owner;
    for (const int32 kind : {kPilots, kStewards})
        FillCrewToMinimum(airplane, Crew(kind), player, skill, useIdleStaff);
    return true;
}

float AirplaneCtrl::GetFoodRating(const GameObjectPtr& airplane, bool recompute)
{
    if (!airplane)
        return 0.0f;
    if (recompute)
    {
        // The set is ordered by id, so "first" below means the catering piece with the lowest id.
        const std::set<uint32> children = DirectChildIds(airplane);
        if (children.empty())
        {
            CrewWrite<float>(airplane, SATFOOD, 0.0f);
            return 0.0f;
        }
        // If there are children but no catering piece among them, the loop writes nothing and the
        // stored SATFOOD still stands.
        for (const uint32 id : children)
            if (const GameObjectPtr child = AirlineObject(id); child && child->GetBoolVariable(FODDER))
            {
                TakeCatering(airplane, child);
                break;
            }
    }
    // Only the answer is capped: a stored 1.3 is returned as 1.0 and stays 1.3 on the airplane.
    return std::min(CrewRead<float>(airplane, SATFOOD), 1.0f);
}

bool AirplaneCtrl::UpgradeCatering(const GameObjectPtr& airplane, float target)
{
    if (!airplane)
        return false;
    target = std::clamp(target, 0.0f, 1.0f);
    // Goes by the stored rating without recomputing it, so SATFOOD has to be up to date before the
    // call.
    if (GetFoodRating(airplane, false) >= target)
        return true;
    // Takes the first offer that suffices, not the cheapest or the closest. For target 0.45 and
    // offers of 0.3, 0.9 and 0.5 in that order, the 0.9 one is installed and paid.
    for (const GameObjectPtr& offer : s_EquipmentList)
        if (const float* magnitude = CrewFind<float>(offer, MAGNITUDE);
            offer->GetBoolVariable(FODDER) && magnitude && *magnitude >= target)
            return InstallEquipment(airplane, offer->GetName(), true);
    return false;
}

void AirplaneCtrl::InitEquipmentList()
{
    // Emptied before the check for the data, so a repeated call never doubles the entries and a
    // call without data leaves the list empty.
    s_EquipmentList.clear();
    if (!DataImpl::Exists())
        return;
    const DataFolderName folder(kEquipmentFolder);
    for (uint32 i = 0, count = DATA()->GetEntryCount(folder); i < count; ++i)
    {
        const WString name = DATA()->GetEntryName(folder, i);
        GameObjectPtr parameters;
        // Only objects that exist are stored; UpgradeCatering relies on this when it uses each
        // offer unchecked.
        if (!name.empty() && DATA()->GetEntryParameters(parameters, DataEntryName(name), folder) && parameters)
            s_EquipmentList.push_back(parameters);
    }
}

void AirplaneCtrl::ReleaseEquipmentList()
{
    s_EquipmentList.clear();
}

const STDvector<GameObjectPtr>& AirplaneCtrl::GetEquipmentList()
{
    return s_EquipmentList;
}

bool AirplaneCtrl::InstallEquipment(const GameObjectPtr& airplane, const WString& name, bool pay)
{
    if (!airplane)
        return false;
    // Checked before anything is attached or booked, so asking again for a piece already there
    // costs nothing.
    if (HasChildNamed(airplane, name))
        return true;
    GameObjectPtr piece;
    Customization::AttachItem(&piece, airplane->GetId(), name, kEquipmentFolder, Customization::kReplaceAll);
    if (!piece)
        return false;
    // Booked once attached: a later refusal leaves the piece attached and paid.
    if (const int32* price = CrewFind<int32>(piece, PRICE); pay && price)
        AirlineHost::Get()->Book(CrewRead<int32>(airplane, PLAYERNUMBER, -1), -int64{*price}, "planeupgrades");
    if (piece->GetBoolVariable(FODDER))
        TakeCatering(airplane, piece);
    if (const String* kind = CrewFind<String>(piece, KIND))
    {
        // The key is joined from the kind, so a kind affects only airplanes that have a float
        // variable of the resulting name. Other kinds skip the modifier, and the installation
        // still counts as done.
        const HashKey key = HashKey::Of("sat", *kind, "modifier");
        if (airplane->HasVariable<float>(key) && piece->HasVariable<float>(MAGNITUDE))
        {
            // Read after attaching, so that the new piece takes part in the sum.
            const std::set<uint32> children = DirectChildIds(airplane);
            if (children.empty())
                return false;
            ApplyKindModifier(airplane, *kind, key, children);
        }
    }
    return true;
}

void AirplaneCtrl::ApplyKindModifier(const GameObjectPtr& object, const String& kind, HashKey key,
                                     const std::set<uint32>& ids)
{
    float* modifier = object ? FindVariable<float>(*object, key) : nullptr;
    if (!modifier)
        return;
    *modifier = 1.0f;
    // Summed from 1 each time rather than added to the old value, so pieces no longer attached
    // drop out and repeated calls do not pile up. Two pieces of the kind with 0.2 and 0.1 give
    // 1.3.
    for (const uint32 id : ids)
    {
        const GameObjectPtr child = AirlineObject(id);
        const String* childKind = CrewFind<String>(child, KIND);
        const float* magnitude = CrewFind<float>(child, MAGNITUDE);
        if (childKind && magnitude && *childKind == kind)
            *modifier += *magnitude;
    }
}

bool AirplaneCtrl::HasChildNamed(const GameObjectPtr& airplane, const WString& name)
{
    if (!airplane)
        return false;
    // Looks at direct children only; a piece attached to another piece is not found.
    for (const uint32 id : DirectChildIds(airplane))
        if (const GameObjectPtr child = AirlineObject(id); child && child->GetName() == name)
            return true;
    return false;
}

GameObjectPtr AirplaneCtrl::GetChildInSlot(const GameObjectPtr& airplane, const String& slot)
{
    if (!airplane || slot.empty())
        return GameObjectPtr();
    // Goes by ascending id, so the lowest id wins when several children list the slot.
    for (const uint32 id : DirectChildIds(airplane))
    {
        const GameObjectPtr child = AirlineObject(id);
        const STDvector<String>* slots = CrewFind<STDvector<String>>(child, PARENTSLOTLIST);
        if (slots && std::find(slots->begin(), slots->end(), slot) != slots->end())
            return child;
    }
    return GameObjectPtr();
}

bool AirplaneCtrl::GetAirplanesOfPlayer(int32 playerNumber, STDvector<GameObjectPtr>& out)
{
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (const int32* owner = CrewFind<int32>(airplane, PLAYERNUMBER); owner && *owner == playerNumber)
            out.push_back(airplane);
    // Airplanes already in out count too, so the answer speaks for this player only if the caller
    // passed an empty list.
    return !out.empty();
}

void AirplaneCtrl::CountAirplanesPerPlayer(STDvector<int32>& out)
{
    const int32 players = std::max(0, AirlineHost::Get()->GetNumPlayers());
    // Existing cells keep their counts and new ones start at 0. With 3 players, {2, 1} and
    // airplanes owned by 0, 0 and 2, the result is {4, 1, 1}; pass an empty list for plain totals.
    out.resize(static_cast<std::size_t>(players), 0);
    // An owner outside 0 to players - 1 is skipped, as it would index past the list.
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (const int32* owner = CrewFind<int32>(airplane, PLAYERNUMBER); owner && *owner >= 0 && *owner < players)
            ++out[static_cast<std::size_t>(*owner)];
}

float AirplaneCtrl::GetAverageMaintenanceCondition(int32 playerNumber)
{
    int32 count = 0;
    float sum = 0.0f;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        if (const int32* owner = CrewFind<int32>(airplane, PLAYERNUMBER); owner && *owner == playerNumber)
        {
            ++count;
            // An airplane without the variable adds 0 but is still counted: 0.8, 0.6 and one
            // without it average 1.4 / 3, about 0.47.
            sum += CrewRead<float>(airplane, MAINTENANCECONDITION);
        }
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}
