/*
 * Turns the cabin data into a sorted table of rated part combinations and uses it to refit or
 * improve a cabin. The build creates an object for each data entry, groups the parts by kind and
 * quality, rates a template cabin with each combination and removes the objects again, so that
 * names, indices and ratings remain. Random refits draw from the rated combinations, while single
 * upgrades look parts up by slot and level. The tables share one static object and must be built
 * first: while they are empty, a refit answers false and an upgrade finds no part.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"

namespace
{
// Both the mark for "no index" and the limit of the name table: names get the indices 0 to 65534,
// so an index in use never equals it.
constexpr uint16 kNoCabinPart = 0xFFFF;

struct CabinTables
{
    // The parts of a variant are indices into partNames, so the names must not be reordered or
    // cleared while variants are kept.
    AirplaneCtrl::CabinVariantList variants;
    WStringList partNames;
    // Slot name -> whole attractiveness -> name indices.
    std::map<String, std::map<uint16, STDvector<uint16>>> slotLevels;
};

// The tables are made at the first call, so their use does not depend on the order of static
// initialisation.
CabinTables& Cabins()
{
    static CabinTables s_tables;
    return s_tables;
}

// One kind's parts by quality; kinds and qualities in the order first met.
struct CabinQuality
{
    String quality;
    STDvector<GameObjectPtr> parts;
};
struct CabinKind
{
    String kind;
    STDvector<CabinQuality> qualities;
};

// Searches by name first, so a name keeps one index however often it is added. With add false an
// unknown name yields kNoCabinPart and the table stays as it is.
uint16 CabinPartIndex(const WString& name, bool add)
{
    WStringList& names = Cabins().partNames;
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        return static_cast<uint16>(found - names.begin());
    if (!add || names.size() >= kNoCabinPart)
        return kNoCabinPart;
    names.push_back(name);
    return static_cast<uint16>(names.size() - 1);
}

// The whole attractiveness as a level; not a number counts as 0.
uint16 CabinLevel(float attractiveness)
{
    if (!(attractiveness > 0.0f))
        return 0;
    // The fraction is cut off, so 2.9 is level 2. Values from 65535 up share the top level,
    // because converting a larger float to uint16 is undefined.
    return attractiveness >= 65535.0f ? uint16(65535) : static_cast<uint16>(attractiveness);
}

// Files a part twice: under kind and quality for the variants, and under slot and level for
// PickBetterPart.
void AddCabinPart(STDvector<CabinKind>& kinds, const GameObjectPtr& part)
{
    const WString& name = part->GetName();
    const std::size_t underscore = name.rfind(u'_');
    // The quality is the text after the last underscore: "a_b_2" gives "2". A name without an
    // underscore, or ending in one, leaves the part out of both tables.
    if (underscore == WString::npos || underscore + 1 == name.size())
        return;
    const String quality = ToNarrow(name.substr(underscore + 1));
    const String& kindName = part->GetVariable<String>(KIND);
    auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const CabinKind& k) { return k.kind == kindName; });
    // Inserting may move the elements, so the iterator is taken anew from the result.
    if (kind == kinds.end())
        kind = kinds.insert(kinds.end(), CabinKind{kindName, {}});
    auto group = std::find_if(kind->qualities.begin(), kind->qualities.end(),
                              [&](const CabinQuality& q) { return q.quality == quality; });
    if (group == kind->qualities.end())
        group = kind->qualities.insert(kind->qualities.end(), CabinQuality{quality, {}});
    group->parts.push_back(part);
    const uint16 index = CabinPartIndex(name, true);
    const STDvector<String>& slots = part->GetVariable<STDvector<String>>(PARENTSLOTLIST);
    // Only the first slot files the part. UpgradeCabin also asks with a part's first slot, and the
    // two must stay in step.
    if (!slots.empty() && index != kNoCabinPart)
        Cabins().slotLevels[slots.front()][CabinLevel(part->GetVariable<float>(ATTRACTIVENESS))].push_back(index);
}

// Recurses one kind deeper per call and rates one variant at the bottom, so two kinds with 2 and 3
// qualities give 6 variants. chosen works as a stack: each quality's parts are pushed, the deeper
// kinds handled, and the same number popped again.
bool EnumerateCabinVariants(const GameObjectPtr& cabin, const STDvector<CabinKind>& kinds, std::size_t kind,
                            STDvector<GameObjectPtr>& chosen)
{
    if (kind < kinds.size())
    {
        bool result = true;
        for (const CabinQuality& quality : kinds[kind].qualities)
        {
            chosen.insert(chosen.end(), quality.parts.begin(), quality.parts.end());
            // The recursive call stands left of the && so that it still runs after an earlier
            // false; swapped, the remaining variants would be lost.
            result = EnumerateCabinVariants(cabin, kinds, kind + 1, chosen) && result;
            chosen.resize(chosen.size() - quality.parts.size());
        }
        return result;
    }
    // Reached only when no kind contributed a part; an empty cabin is not a variant.
    if (chosen.empty())
        return false;
    AirplaneCtrl::CabinVariant variant;
    // The template cabin's own inventory is overwritten for each combination, because the rating
    // is taken from the cabin object itself.
    STDvector<uint32>& inventory = cabin->GetVariable<STDvector<uint32>>(INVENTORYLIST);
    inventory.clear();
    for (const GameObjectPtr& part : chosen)
    {
        inventory.push_back(part->GetId());
        variant.parts.push_back(CabinPartIndex(part->GetName(), false));
    }
    variant.rating = AirplaneController::GetCabinAttractiveness(cabin);
    Cabins().variants.push_back(std::move(variant));
    return true;
}

GameObjectPtr CabinObject(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// Not a number counts as the bound's own side.
float CabinRatingBound(float rating, float fallback)
{
    // std::clamp would hand a NaN back unchanged, and each comparison with it would then fail, so
    // it is replaced first.
    if (std::isnan(rating))
        return fallback;
    return std::clamp(rating, 0.0f, 1.0f);
}

// Collects the variants inside the window, both ends included. For ratings 0.2, 0.4, 0.4, 0.9 and
// a window of 0.5 to 0.8 nothing fits, and allowNearest yields both variants rated 0.4. With a
// window of 0.1 to 0.15 nothing lies below either, so the lowest, 0.2, is taken although it is
// above the window.
void CabinRatingCandidates(float minRating, float maxRating, bool allowNearest,
                           STDvector<const AirplaneCtrl::CabinVariant*>& out)
{
    const AirplaneCtrl::CabinVariantList& variants = Cabins().variants;
    for (const AirplaneCtrl::CabinVariant& variant : variants)
        if (variant.rating >= minRating && variant.rating <= maxRating)
            out.push_back(&variant);
    if (!out.empty() || !allowNearest || variants.empty())
        return;
    // The list is sorted: the lowest rating first, the highest below the window last.
    float wanted = variants.front().rating;
    for (const AirplaneCtrl::CabinVariant& variant : variants)
        if (variant.rating < minRating)
            wanted = variant.rating;
    // Exact comparison works here because wanted is a copy of one of these ratings.
    for (const AirplaneCtrl::CabinVariant& variant : variants)
        if (variant.rating == wanted)
            out.push_back(&variant);
}

// Adds in 64 bits and stops at the int32 limits, so 2000000000 plus 500000000 gives 2147483647
// instead of overflowing.
int32 CabinCostAdd(int32 cost, int64 amount)
{
    return static_cast<int32>(std::clamp<int64>(int64(cost) + amount, INT32_MIN, INT32_MAX));
}
} // namespace

bool AirplaneCtrl::InitializeCabinObjects()
{
    CabinTables& tables = Cabins();
    // The part names are not cleared here: a second build finds known names at their old indices
    // and appends only new ones.
    tables.variants.clear();
    tables.slotLevels.clear();
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const DataFolderName folder(u"cabin");
    STDvector<uint32> made;
    STDvector<CabinKind> kinds;
    GameObjectPtr cabin;
    for (uint32 i = 0, count = DATA()->GetEntryCount(folder); i < count; ++i)
    {
        const WString name = DATA()->GetEntryName(folder, i);
        GameObjectPtr object;
        if (name.empty() || !manager->CreateObject(&object, name, folder.Get(), 0) || !object)
            continue;
        made.push_back(object->GetId());
        // The first entry with CABIN set becomes the template to be rated; it is not filed as a
        // part.
        if (!cabin && object->GetBoolVariable(CABIN))
            cabin = object;
        else if (object->HasVariable<STDvector<String>>(PARENTSLOTLIST) && object->HasVariable<float>(ATTRACTIVENESS) &&
                 object->HasVariable<String>(KIND))
            AddCabinPart(kinds, object);
    }
    if (cabin && cabin->HasVariable<STDvector<uint32>>(INVENTORYLIST))
    {
        std::size_t hint = 1;
        for (std::size_t k = 0; k < kinds.size() && hint < (1u << 16); ++k)
            hint *= std::max<std::size_t>(kinds.front().qualities.size(), 1);
        // Only reserves room, at most for 65536 variants; the list can still grow past that.
        tables.variants.reserve(std::min<std::size_t>(hint, 1u << 16));
        STDvector<GameObjectPtr> chosen;
        EnumerateCabinVariants(cabin, kinds, 0, chosen);
    }
    // The objects may go only after the enumeration, which puts their ids into the template's
    // inventory.
    for (uint32 id : made)
        manager->RemoveObject(id);
    // CabinRatingCandidates relies on this order to find the lowest rating and the nearest one
    // below a window.
    std::stable_sort(tables.variants.begin(), tables.variants.end(),
                     [](const CabinVariant& a, const CabinVariant& b) { return a.rating < b.rating; });
    return false;
}

void AirplaneCtrl::ClearCabinVariants()
{
    CabinTables& tables = Cabins();
    tables.variants.clear();
    tables.slotLevels.clear();
    tables.partNames.clear();
}

const AirplaneCtrl::CabinVariantList& AirplaneCtrl::GetCabinVariants()
{
    return Cabins().variants;
}

const WStringList& AirplaneCtrl::GetCabinPartNames()
{
    return Cabins().partNames;
}

bool AirplaneCtrl::RandomizeCabin(const GameObjectPtr& cabin, int32& cost, float minRating, float maxRating,
                                  bool allowNearest)
{
    // Set before the first check, so a refusal reports a cost of 0.
    cost = 0;
    if (Cabins().variants.empty() || !cabin || !cabin->HasVariable<STDvector<uint32>>(INVENTORYLIST))
        return false;
    STDvector<const CabinVariant*> candidates;
    CabinRatingCandidates(CabinRatingBound(minRating, 0.0f), CabinRatingBound(maxRating, 1.0f), allowNearest,
                          candidates);
    if (candidates.empty())
        return false;
    // The bound passed to the draw is the last index, and a single candidate is taken without
    // using up a random number.
    const CabinVariant& variant =
        *candidates[candidates.size() > 1
                        ? MTRand::Instance()->RandIntMax(static_cast<uint32>(candidates.size() - 1))
                        : 0];
    // Without an owner or its seat count the prices count once; a negative count becomes 0. With
    // 120 seats, parts priced 100 and 250 cost 12000 + 30000 = 42000.
    int64 seats = 1;
    const uint32* owner = FindVariable<uint32>(*cabin, OWNERID);
    if (const GameObjectPtr ownerObject = owner ? CabinObject(*owner) : GameObjectPtr())
        if (const int32* count = FindVariable<int32>(*ownerObject, MAXNUMBOOKEDSEAT))
            seats = std::max(*count, 0);
    for (uint16 index : variant.parts)
    {
        GameObjectPtr part;
        Customization::AttachItem(&part, cabin->GetId(), AirplaneController::GetCabinPartName(index),
                                  cabin->GetFolder(), Customization::kReplace);
        // A part that was not attached adds no cost, and the loop goes on with the next one.
        if (const int32* price = part ? FindVariable<int32>(*part, PRICE) : nullptr)
            cost = CabinCostAdd(cost, int64(*price) * seats);
    }
    return true;
}

bool AirplaneCtrl::UpgradeCabin(const GameObjectPtr& cabin, int32& cost, float targetRating, int32 budget)
{
    cost = 0;
    if (!cabin || !cabin->HasVariable<STDvector<uint32>>(INVENTORYLIST))
        return false;
    targetRating = CabinRatingBound(targetRating, 1.0f);
    // The parts are copied out of the inventory first, so the loop below does not depend on a list
    // that attaching may change.
    STDvector<std::pair<GameObjectPtr, float>> parts;
    float sum = 0.0f;
    for (uint32 id : cabin->GetVariable<STDvector<uint32>>(INVENTORYLIST))
        if (const GameObjectPtr part = CabinObject(id))
            if (const float* attractiveness = FindVariable<float>(*part, ATTRACTIVENESS))
            {
                parts.emplace_back(part, *attractiveness);
                sum += *attractiveness;
            }
    const float divisor = AirlineHost::Get()->GetMaxOverallAttractiveness();
    // Attractiveness 1, 2 and 3 with a divisor of 12 rate 6 / 12 = 0.5. A cabin without rated
    // parts, or a divisor not above 0, rates 0.
    const float rating = parts.empty() || !(divisor > 0.0f) ? 0.0f : sum / divisor;
    if (rating >= targetRating)
        return false;
    // Weakest part first. The loop ends with the first part fitted, so one call changes at most
    // one part and a caller repeats it to get further.
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [part, attractiveness] : parts)
    {
        const STDvector<String>* slots = FindVariable<STDvector<String>>(*part, PARENTSLOTLIST);
        if (!slots || slots->empty())
            continue;
        const WString name = PickBetterPart(slots->front(), attractiveness);
        if (name.empty() || name == part->GetName() || !DATA()->SelectEntry(DataFolderName(cabin->GetFolder()), DataEntryName(name)))
            continue;
        Config entry(name, cabin->GetFolder());
        const int32 price = entry.GetValue<int32>("price", nullptr, 0);
        // Too dear a pick is not drawn again for the same slot; the next weakest part gets its
        // turn.
        if (budget > 0 && int64(budget) < int64(price) + cost)
            continue;
        GameObjectPtr fitted;
        Customization::AttachItem(&fitted, cabin->GetId(), name, cabin->GetFolder(), Customization::kReplace);
        if (fitted)
        {
            cost = CabinCostAdd(cost, price);
            return true;
        }
    }
    return false;
}

WString AirplaneCtrl::PickBetterPart(const String& slot, float attractiveness)
{
    const auto levels = Cabins().slotLevels.find(slot);
    if (levels == Cabins().slotLevels.end())
        return WString();
    // Finds the lowest whole level above the value: 2.4 gives 3, and 2.0 gives 2 at first and then
    // 3, since a part of the same level is no improvement. The small tolerance treats a value just
    // below a whole number as that number.
    double level = std::ceil(static_cast<double>(attractiveness));
    if (std::fabs(level - static_cast<double>(attractiveness)) <= 1.1920929e-7)
        level += 1.0;
    // Also catches NaN, which fails the comparison and starts at level 0 like a negative value.
    if (!(level >= 0.0))
        level = 0.0;
    // Must come before the conversion below, as uint16 cannot hold a larger level.
    if (level > 65535.0)
        return WString();
    STDvector<const STDvector<uint16>*> wanted;
    for (auto found = levels->second.lower_bound(static_cast<uint16>(level)); found != levels->second.end(); ++found)
        wanted.push_back(&found->second);
    if (wanted.empty())
        return WString();
    MTRand* random = MTRand::Instance();
    // Draws a level first and then a part within it, so a part alone on its level comes up more
    // often than one that shares its level.
    const STDvector<uint16>& names = *wanted[random->RandIntMax(static_cast<uint32>(wanted.size() - 1))];
    if (names.empty())
        return WString();
    return AirplaneController::GetCabinPartName(names[random->RandIntMax(static_cast<uint32>(names.size() - 1))]);
}
