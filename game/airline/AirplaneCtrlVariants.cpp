/*
 * Keeps a catalogue of airplane variants, one for each accepted combination of parts in a type's
 * slots, and answers questions about seats, speed and cost from it. InitAirplaneVariants fills it
 * from a cache file or, if that cannot be read, by creating the objects, fitting the parts in turn
 * and writing the cache. FinishVariants then replaces each raw operating cost by an index relative
 * to its type and sorts the list. The raw bounds stay in the catalogue, so GetCostIndex can rate a
 * live airplane against them. BuildSeatIndex comes last, because it stores pointers into the
 * sorted list.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/UserFolders.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneVariantCache.h"
#include "game/objects/FindVariable.h"
#include "platform/win32/ReplacementFile.h"

namespace
{
// The state shared by everything here. costBounds holds raw costs by type name, while the
// costIndex of a variant is raw only until FinishVariants has run. seatIndex points into variants,
// so adding, removing or sorting variants makes it stale.
struct VariantCatalogue
{
    AirplaneCtrl::AirplaneVariantList variants;
    std::unordered_map<WString, AirplaneCtrl::CostBounds, WStringHash> costBounds;
    std::unordered_map<uint32, AirplaneCtrl::SeatSummary> seatSummary;
    AirplaneCtrl::SeatIndex seatIndex;
    float largestSpeed = 0.0f;
    uint32 largestSeats = 0;
    // The largest uint32, so the first seat count passed to std::min replaces it. As long as it is
    // above largestSeats, no seat count has been recorded.
    uint32 smallestSeats = 4294967295u;
};

// The catalogue is created at the first call and lives until the program ends, so each caller sees
// the same one.
VariantCatalogue& Catalogue()
{
    static VariantCatalogue s_catalogue;
    return s_catalogue;
}

// The parts that fit one slot of the type being built; slots in the order first met.
struct VariantSlot
{
    String name;
    STDvector<GameObjectPtr> parts;
};
using VariantSlots = STDvector<VariantSlot>;

// The working state for one type. One airplane object is refitted for each combination, and chosen
// holds the current path through the slots, one part for each slot entered. The cost bounds start
// reversed, so the first accepted variant sets both.
struct VariantBuild
{
    GameObjectPtr airplane;
    VariantSlots slots;
    STDvector<GameObjectPtr> chosen;
    float lowest = 3.4028235e38f;
    float highest = -3.4028235e38f;
    bool appended = false;
};

// A missing variable reads as T(), that is 0 for numbers. An airplane without TRAVELSPEED
// therefore has speed 0 and is left out by RecordVariant.
template <class T> T VariantValue(const GameObjectPtr& object, HashKey key)
{
    const T* value = FindVariable<T>(*object, key);
    return value ? *value : T();
}

bool IsAirplaneTypeFolder(const WString& folder)
{
    return folder.size() >= 9 && folder.compare(0, 9, u"airplane\\") == 0;
}

void CollectTypeFolders(STDvector<WString>& out)
{
    DataNameSet folders;
    DATA()->GetFolderNames(folders);
    for (const WString& folder : folders)
        if (IsAirplaneTypeFolder(folder))
            out.push_back(folder);
}

// Empty while the user folders are not made: no cache then.
WString SettingsFile(const char16_t* name)
{
    const WString folder = GetUserFolder(kUserFolderSettings, false);
    return folder.empty() ? WString() : folder + u"\\" + name;
}

WString VariantPartNames(const STDvector<GameObjectPtr>& parts)
{
    WString names;
    for (const GameObjectPtr& part : parts)
        names += (names.empty() ? u"" : u", ") + part->GetName();
    return names;
}

// The chosen parts hung on the airplane, each replacing what occupies its slots.
void FitVariantParts(VariantBuild& build, AirplaneCtrl::AirplaneVariant& variant)
{
    ObjectSubordinator* subordinator = ObjectSubordinator::GetInstance();
    const uint32 airplaneId = build.airplane->GetId();
    for (const GameObjectPtr& part : build.chosen)
    {
        // The airplane keeps its parts from the previous combination. With slots A {a1, a2} and B
        // {b1, b2}, going from a1 b1 to a1 b2 finds a1 still attached, so only its name is noted,
        // while b2 has to displace b1.
        if (subordinator->GetParentId(part->GetId()) == airplaneId)
        {
            variant.parts.push_back(part->GetName());
            continue;
        }
        // A part may claim several slots, so the occupant of each one is detached before the part
        // is attached.
        for (const String& slot : subordinator->GetParentSlotList(part->GetId()))
            if (!slot.empty())
                if (const uint32 occupant = subordinator->GetChildInSlot(airplaneId, slot))
                    subordinator->Detach(occupant);
        if (subordinator->Attach(airplaneId, part->GetId()))
            variant.parts.push_back(part->GetName());
    }
}

// Returns false only if no part was chosen, which happens for a type without slots: such a type
// gets no variant and no cost bounds.
bool RecordVariant(VariantBuild& build)
{
    if (build.chosen.empty())
        return false;
    AirplaneCtrl::AirplaneVariant variant;
    FitVariantParts(build, variant);
    const GameObjectPtr& airplane = build.airplane;
    // The order matters: the parts are fitted first, then the values are updated, and only then
    // are they read into the variant.
    AirplaneController::UpdateAirplaneValues(airplane);
    variant.name = airplane->GetName();
    variant.speed = VariantValue<float>(airplane, TRAVELSPEED);
    variant.range = VariantValue<float>(airplane, RANGE);
    // Kept signed for the message below; the unsigned field gets 0 for a negative count, which
    // also leaves the variant out.
    const int32 seats = VariantValue<int32>(airplane, MAXNUMBOOKEDSEAT);
    variant.seats = seats > 0 ? static_cast<uint32>(seats) : 0u;
    variant.worth = VariantValue<int32>(airplane, WORTH);
    variant.decaySpeed = VariantValue<float>(airplane, MAINTENANCEDECAYSPEED);
    variant.consumption = VariantValue<int32>(airplane, CONSUMPTION);
    variant.costIndex = AirplaneCtrl::GetRawOperatingCost(airplane);
    // A fitting that cannot fly or seat anyone has no operating cost to compare.
    if (variant.seats == 0 || !(variant.speed > 0.0f) || !std::isfinite(variant.speed) ||
        !std::isfinite(variant.range) || !std::isfinite(variant.costIndex))
    {
        ErrorAt(u"AirplaneCtrl", __LINE__)
            ->DebugFormat(u"Airplane variant of # left out (seats #, speed #): #", variant.name, seats,
                          variant.speed, VariantPartNames(build.chosen));
        // Still true: a fitting that is left out must not make EnumerateVariants report failure,
        // because BuildTypeVariants would then store no bounds for the type's good variants.
        return true;
    }
    // Only accepted variants reach this point, so the cost and seat bounds never include a fitting
    // that was left out. The variant is moved into the list last, after its cost and seats have
    // been read.
    build.lowest = std::min(build.lowest, variant.costIndex);
    build.highest = std::max(build.highest, variant.costIndex);
    AirplaneCtrl::WidenSeatBounds(variant.seats);
    Catalogue().variants.push_back(std::move(variant));
    build.appended = true;
    return true;
}

// Walks the slots depth first, picking one part in each, and records a variant once all slots are
// filled. Two slots with 2 and 3 parts give 6 combinations. A slot without parts would end its
// branch unrecorded, but AddVariantPart creates a slot only together with a part.
bool EnumerateVariants(VariantBuild& build, std::size_t slot)
{
    if (!build.airplane)
        return false;
    if (slot == build.slots.size())
        return RecordVariant(build);
    bool result = true;
    for (const GameObjectPtr& part : build.slots[slot].parts)
    {
        build.chosen.push_back(part);
        // The recursive call stands left of && so that it runs even after an earlier false; the
        // other way round, the remaining combinations would be skipped.
        result = EnumerateVariants(build, slot + 1) && result;
        build.chosen.pop_back();
    }
    return result;
}

// A part that names several slots is entered under each of them. The caller must have checked that
// the part has PARENTSLOTLIST.
void AddVariantPart(VariantSlots& slots, const GameObjectPtr& part)
{
    for (const String& name : part->GetVariable<STDvector<String>>(PARENTSLOTLIST))
    {
        auto slot = std::find_if(slots.begin(), slots.end(), [&name](const VariantSlot& s) { return s.name == name; });
        // insert returns the position of the new slot, so the iterator is valid even if the vector
        // had to move its elements.
        if (slot == slots.end())
            slot = slots.insert(slots.end(), VariantSlot{name, {}});
        slot->parts.push_back(part);
    }
}

// Creates an object for each entry of the folder and sorts it into airplane or part. The
// enumeration waits until the loop is over, since parts may come before or after the airplane. The
// id of each created object goes into made, which the caller uses to remove them.
void BuildTypeVariants(const WString& folder, STDvector<uint32>& made)
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    VariantBuild build;
    for (uint32 i = 0, count = DATA()->GetEntryCount(DataFolderName(folder)); i < count; ++i)
    {
        const WString name = DATA()->GetEntryName(DataFolderName(folder), i);
        GameObjectPtr object;
        if (name.empty() || !manager->CreateObject(&object, name, folder, 0) || !object)
            continue;
        made.push_back(object->GetId());
        if (object->GetBoolVariable(AIRPLANE))
        {
            // The enumeration fits a fresh object; both leave the manager afterwards.
            GameObjectPtr airplane;
            if (manager->CreateObject(&airplane, name, folder, 0) && airplane)
            {
                made.push_back(airplane->GetId());
                build.airplane = airplane;
            }
        }
        else if (object->HasVariable<STDvector<String>>(PARENTSLOTLIST) &&
                 !object->GetBoolVariable(NOTUSEDINAICALCULATION))
            AddVariantPart(build.slots, object);
    }
    if (!build.airplane)
        return;
    // Only an estimate for reserve. Slots with 2, 3 and 4 parts give 24; the limit of 65536 is
    // applied after each factor, so the product cannot overflow or reserve an enormous list. It
    // does not limit the enumeration itself.
    std::size_t combinations = 1;
    for (const VariantSlot& slot : build.slots)
        combinations = std::min<std::size_t>(combinations * std::max<std::size_t>(slot.parts.size(), 1), 1u << 16);
    Catalogue().variants.reserve(Catalogue().variants.size() + combinations);
    // Without an appended variant the bounds are still reversed, with the lowest above the
    // highest, and must not be stored.
    if (EnumerateVariants(build, 0) && build.appended)
        Catalogue().costBounds[build.airplane->GetName()] = AirplaneCtrl::CostBounds{build.lowest, build.highest};
}

// Writes one tab-separated line for each variant. It runs before FinishVariants, so the costs are
// raw and the ranges unrounded.
void WriteVariantStatistics(const WString& path)
{
    const VariantCatalogue& catalogue = Catalogue();
    WString text = u"max. Speed: ";
    char buffer[64];
    // Formats one number at a time into the small buffer and widens it character by character;
    // snprintf cuts off whatever would not fit.
    const auto append = [&text, &buffer](const char* format, auto value) {
        std::snprintf(buffer, sizeof buffer, format, value);
        for (const char* c = buffer; *c; ++c)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    };
    // Computed here because the catalogue's largestSpeed is not filled until FinishVariants.
    float largest = 0.0f;
    for (const AirplaneCtrl::AirplaneVariant& variant : catalogue.variants)
        largest = std::max(largest, variant.speed);
    append("%g\n\n", static_cast<double>(largest));
    for (const AirplaneCtrl::AirplaneVariant& variant : catalogue.variants)
    {
        text += variant.name + u" \t";
        append("%u \t", variant.seats);
        append("%g \t", static_cast<double>(variant.range));
        append("%g \t", static_cast<double>(variant.speed));
        append("%d \t", variant.worth);
        append("%g \t", static_cast<double>(variant.decaySpeed));
        append("%d \t", variant.consumption);
        append("%g \t\n", static_cast<double>(variant.costIndex));
    }
    STDvector<uint8> bytes;
    for (char16_t c : text)
    {
        // Low byte first, which makes the file UTF-16 little endian: 'A' (0x0041) is written as 41
        // 00.
        bytes.push_back(static_cast<uint8>(c & 0xFF));
        bytes.push_back(static_cast<uint8>(c >> 8));
    }
    win32::ReplacementFile file;
    // Commit is reached only after both opening and writing have succeeded.
    if (file.Open(path) && file.Write(bytes.data(), bytes.size()))
        file.Commit();
}

// Builds all types, then writes the optional statistics and the cache. The cache must be written
// before FinishVariants, because ReadVariants rebuilds the cost bounds from the raw costs in it.
void CreateVariants(int64 stamp)
{
    STDvector<WString> folders;
    CollectTypeFolders(folders);
    STDvector<uint32> made;
    for (const WString& folder : folders)
        BuildTypeVariants(folder, made);
    // The objects can go now: the variants hold copied names and numbers, not handles.
    for (uint32 id : made)
        GameObjectManager::GetInstance()->RemoveObject(id);

    const Application* application = GetApplication();
    const WString statistics = SettingsFile(u"airplanestats.txt");
    if (application && application->HasSpecialFlag(kFlagGameDeveloper) &&
        application->HasSpecialFlag(kFlagAirplaneStatistics) && !statistics.empty())
        WriteVariantStatistics(statistics);
    const WString cache = SettingsFile(u"airplanes.csv");
    if (!cache.empty())
        AirplaneVariantCache::Write(cache, stamp, Catalogue().variants);
}

// Returns false if there is no settings folder or the cache cannot be used, and
// InitAirplaneVariants then builds the variants instead. On success it leaves the catalogue as
// CreateVariants would, with raw costs, cost bounds and seat bounds.
bool ReadVariants(int64 stamp)
{
    const WString path = SettingsFile(u"airplanes.csv");
    if (path.empty())
        return false;
    AirplaneVariantCache::TypeNames types;
    STDvector<WString> folders;
    CollectTypeFolders(folders);
    // Every entry name in the type folders goes into the set, parts as well as airplanes.
    for (const WString& folder : folders)
        for (uint32 i = 0, count = DATA()->GetEntryCount(DataFolderName(folder)); i < count; ++i)
            types.insert(DATA()->GetEntryName(DataFolderName(folder), i));
    VariantCatalogue& catalogue = Catalogue();
    if (!AirplaneVariantCache::Read(path, stamp, types, catalogue.variants))
        return false;
    for (const AirplaneCtrl::AirplaneVariant& variant : catalogue.variants)
    {
        // The first variant of a type opens its bounds and later ones widen them: costs 4, 2 and 7
        // give 4 to 4, then 2 to 4, then 2 to 7.
        const auto [bounds, first] =
            catalogue.costBounds.try_emplace(variant.name, AirplaneCtrl::CostBounds{variant.costIndex, variant.costIndex});
        if (!first)
        {
            bounds->second.lowest = std::min(bounds->second.lowest, variant.costIndex);
            bounds->second.highest = std::max(bounds->second.highest, variant.costIndex);
        }
        AirplaneCtrl::WidenSeatBounds(variant.seats);
    }
    return true;
}

// Must run exactly once for each filling of the list: a second run would take the finished indexes
// for raw costs and compare them with the raw bounds.
void FinishVariants()
{
    VariantCatalogue& catalogue = Catalogue();
    for (AirplaneCtrl::AirplaneVariant& variant : catalogue.variants)
    {
        const AirplaneCtrl::CostBounds bounds = AirplaneCtrl::GetCostBounds(variant.name);
        // With equal bounds the quotient would be 0 / 0, so a type with a single cost gets 1, the
        // same answer GetCostIndex gives.
        float index = bounds.highest == bounds.lowest
                          ? 1.0f
                          : (variant.costIndex - bounds.lowest) / (bounds.highest - bounds.lowest);
        // Bounds far apart may overflow to a quotient that is not a number.
        index = index >= 0.0f ? std::min(index, 1.0f) : 0.0f;
        // Cut down to tenths, not rounded. With bounds 2 and 6, a cost of 4.9 gives 0.725 and is
        // stored as 0.7.
        variant.costIndex = static_cast<float>(static_cast<int32>(index * 10.0f)) * 0.1f;
        catalogue.largestSpeed = std::max(catalogue.largestSpeed, variant.speed);
        variant.range = AirplaneVariantCache::RoundRange(variant.range);
        // For each seat count the summary keeps the longest range and the lowest worth, which may
        // come from two different variants.
        const auto [summary, added] = catalogue.seatSummary.try_emplace(variant.seats);
        summary->second.range = std::max(summary->second.range, variant.range);
        summary->second.worth = std::min(summary->second.worth, variant.worth);
    }
    // Sorted by seats, then range, then cost index; equal variants keep their order. The index was
    // forced into 0 to 1 above, so comparing it never meets a value that is not a number.
    std::stable_sort(catalogue.variants.begin(), catalogue.variants.end(),
                     [](const AirplaneCtrl::AirplaneVariant& a, const AirplaneCtrl::AirplaneVariant& b) {
                         if (a.seats != b.seats)
                             return a.seats < b.seats;
                         if (a.range != b.range)
                             return a.range < b.range;
                         return a.costIndex < b.costIndex;
                     });
}
} // namespace

// Clears the old list, fills it from the cache or by building, then finishes it. The result is
// true on either path. Pointers from an earlier BuildSeatIndex do not survive this, so the index
// has to be built again afterwards.
bool AirplaneCtrl::InitAirplaneVariants()
{
    VariantCatalogue& catalogue = Catalogue();
    catalogue.variants.clear();
    catalogue.costBounds.clear();
    catalogue.largestSpeed = 0.0f;
    const int64 stamp = DATA()->GetNewestFileTime();
    if (!ReadVariants(stamp))
    {
        // Whatever a failed read has put into the list is dropped here, so the build cannot add
        // duplicates to it.
        catalogue.variants.clear();
        catalogue.costBounds.clear();
        CreateVariants(stamp);
    }
    FinishVariants();
    return true;
}

// Stores pointers to the elements of variants, so it has to follow the last change to that list.
// The list is already sorted, which leaves the variants under each seat count ordered by range and
// then cost.
void AirplaneCtrl::BuildSeatIndex()
{
    VariantCatalogue& catalogue = Catalogue();
    catalogue.seatIndex.clear();
    for (AirplaneVariant& variant : catalogue.variants)
        catalogue.seatIndex[variant.seats].push_back(&variant);
}

// The index goes first, since it points into the variants. The largest speed and the seat bounds
// stay as they are; the latter have ResetSeatBounds.
void AirplaneCtrl::ClearAirplaneVariants()
{
    VariantCatalogue& catalogue = Catalogue();
    catalogue.seatIndex.clear();
    catalogue.variants.clear();
    catalogue.costBounds.clear();
    catalogue.seatSummary.clear();
}

// Fuel and maintenance cost per seat, both divided by speed. Speed 800, consumption 400,
// maintenance costs 10, decay 0.4, 100 seats and fuel price 200 give (1 + 0.5) / 100 = 0.015. Zero
// speed or seats are not caught here: the result is then infinite or not a number, which
// RecordVariant and GetCostIndex handle.
float AirplaneCtrl::GetRawOperatingCost(const GameObjectPtr& airplane)
{
    if (!airplane)
        return 0.0f;
    const float s = VariantValue<float>(airplane, TRAVELSPEED);
    const float c = static_cast<float>(VariantValue<int32>(airplane, CONSUMPTION));
    const float m = static_cast<float>(VariantValue<int32>(airplane, MAINTENANCECOSTS));
    const float d = VariantValue<float>(airplane, MAINTENANCEDECAYSPEED);
    const float n = static_cast<float>(VariantValue<int32>(airplane, MAXNUMBOOKEDSEAT));
    const float p = static_cast<float>(AirlineHost::Get()->GetFuelPrice());
    return (c * (1.0f / s) * p * 0.01f + m * d * (1.0f / s) * 100.0f) / n;
}

// Places the current cost between the raw bounds of the type, 0 being the cheapest: with bounds 2
// and 6, a cost of 3 gives 0.25. Unlike the index stored in a variant, the result is not cut to
// tenths.
float AirplaneCtrl::GetCostIndex(const GameObjectPtr& airplane)
{
    if (!airplane)
        return 0.0f;
    const CostBounds bounds = GetCostBounds(airplane->GetName());
    const float cost = GetRawOperatingCost(airplane);
    // Without speed or seats the cost is not a number: the dearest of its type.
    if (bounds.highest == bounds.lowest || std::isnan(cost))
        return 1.0f;
    // The fuel price or the airplane's values may have changed since the bounds were taken, so the
    // cost can lie outside them. Clamping also turns an infinite cost into 1.
    return std::clamp((cost - bounds.lowest) / (bounds.highest - bounds.lowest), 0.0f, 1.0f);
}

// A null airplane gets 0, the same as the dearest of its type.
float AirplaneCtrl::GetCostEfficiency(const GameObjectPtr& airplane)
{
    return airplane ? 1.0f - GetCostIndex(airplane) : 0.0f;
}

const AirplaneCtrl::AirplaneVariantList& AirplaneCtrl::GetAirplaneVariants()
{
    return Catalogue().variants;
}

// Empty until BuildSeatIndex has run. The caller gets the catalogue's own map, so changes to it
// are seen by everyone.
AirplaneCtrl::SeatIndex& AirplaneCtrl::GetSeatIndex()
{
    return Catalogue().seatIndex;
}

const std::unordered_map<uint32, AirplaneCtrl::SeatSummary>& AirplaneCtrl::GetSeatSummaries()
{
    return Catalogue().seatSummary;
}

// Uses find instead of operator[], so asking for an unknown type returns default bounds without
// adding an entry.
AirplaneCtrl::CostBounds AirplaneCtrl::GetCostBounds(const WString& type)
{
    const auto found = Catalogue().costBounds.find(type);
    return found != Catalogue().costBounds.end() ? found->second : CostBounds();
}

AirplaneCtrl::SeatSummary AirplaneCtrl::GetSeatSummary(uint32 seats)
{
    const auto found = Catalogue().seatSummary.find(seats);
    return found != Catalogue().seatSummary.end() ? found->second : SeatSummary();
}

float AirplaneCtrl::GetLargestVariantSpeed()
{
    return Catalogue().largestSpeed;
}

uint32 AirplaneCtrl::GetLargestVariantSeats()
{
    return Catalogue().largestSeats;
}

uint32 AirplaneCtrl::GetSmallestVariantSeats()
{
    return Catalogue().smallestSeats;
}

// Called for each variant, whether built or read from the cache. It only ever widens the bounds,
// so the order of the calls does not matter.
void AirplaneCtrl::WidenSeatBounds(uint32 seats)
{
    VariantCatalogue& catalogue = Catalogue();
    catalogue.largestSeats = std::max(catalogue.largestSeats, seats);
    catalogue.smallestSeats = std::min(catalogue.smallestSeats, seats);
}

// The only way to narrow the bounds again. InitAirplaneVariants does not do it, so without this
// call the seat counts of an earlier catalogue still count.
void AirplaneCtrl::ResetSeatBounds()
{
    VariantCatalogue& catalogue = Catalogue();
    catalogue.largestSeats = 0;
    catalogue.smallestSeats = 4294967295u;
}
