// The computer airlines' purchase of an airplane variant of the catalogue and the market's
// refit of an airplane with a variant of its own type. Both sort the catalogue's seat-index
// lists in place (stably, so that a seed replays a game) and draw from the one generator.
#include <algorithm>
#include <iterator>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Customization.h"
#include "game/objects/FindVariable.h"

namespace
{
using Variants = STDvector<AirplaneCtrl::AirplaneVariant*>;
using VariantIt = Variants::iterator;

// A null object counts as one without the variable, so callers can pass on a failed lookup
// unchecked.
template <class T> const T* PurchaseFind(const GameObjectPtr& object, HashKey key)
{
    return object ? FindVariable<T>(*object, key) : nullptr;
}

// The count must be at least 1: for 0 the subtraction would wrap and the index would lie far
// outside the list.
uint32 DrawIndex(std::size_t count)
{
    return MTRand::Instance()->RandIntMax(static_cast<uint32>(count - 1));
}

// Sorts the half-open range by what key returns. Equal keys keep their previous order, so later
// draws by index stay repeatable.
template <class Key> void SortBy(VariantIt begin, VariantIt end, Key key)
{
    std::stable_sort(begin, end, [&](const AirplaneCtrl::AirplaneVariant* a, const AirplaneCtrl::AirplaneVariant* b) {
        return key(*a) < key(*b);
    });
}

// One variant of [begin, end) (sorted by cost index) within low ... high; with nearest, one of
// the dearest below the window, or of the cheapest when all lie above it. Null when none.
AirplaneCtrl::AirplaneVariant* ChooseInCostWindow(VariantIt begin, VariantIt end, float low, float high,
                                                   bool nearest)
{
    // Because the range is sorted by cost index, the two searches cut out one run. With costs 10,
    // 20, 20, 40 and a window of 15 to 30, first is the first 20 and last is the 40.
    const VariantIt first =
        std::find_if(begin, end, [&](const AirplaneCtrl::AirplaneVariant* v) { return v->costIndex >= low; });
    const VariantIt last =
        std::find_if(first, end, [&](const AirplaneCtrl::AirplaneVariant* v) { return v->costIndex > high; });
    Variants candidates(first, last);
    if (candidates.empty())
    {
        if (!nearest || begin == end)
            return nullptr;
        // With costs 10, 20, 20, 40 and a window of 35 to 38, the 40 is closer, yet cost becomes
        // 20: anything below the window wins over what lies above. Only for a window under 10 does
        // the search turn to the cheapest.
        const float cost = first == begin ? (*begin)->costIndex : (*std::prev(first))->costIndex;
        // Exact comparison of floats works here, since cost was copied from an element of this
        // very range. Both variants costing 20 become candidates.
        std::copy_if(begin, first == begin ? end : first, std::back_inserter(candidates),
                     [&](const AirplaneCtrl::AirplaneVariant* v) { return v->costIndex == cost; });
    }
    if (candidates.empty())
        return nullptr;
    // A single candidate is returned without a draw, so the generator advances only when there is
    // a choice. Adding a draw here would shift the numbers that follow for the same seed.
    return candidates.size() == 1 ? candidates.front() : candidates[DrawIndex(candidates.size())];
}

// The seat counts of the index, ascending: the index's own order is a hash map's.
STDvector<uint32> SeatCounts()
{
    STDvector<uint32> seats;
    for (const auto& [count, list] : AirplaneCtrl::GetSeatIndex())
        seats.push_back(count);
    std::sort(seats.begin(), seats.end());
    return seats;
}

// A seat count without a summary never fits. A maxWorth of 0 or less means no price limit.
bool SummaryFits(uint32 seats, float minRange, int32 maxWorth)
{
    const auto& summaries = AirplaneCtrl::GetSeatSummaries();
    const auto found = summaries.find(seats);
    return found != summaries.end() && found->second.range >= minRange &&
           (maxWorth <= 0 || found->second.worth <= maxWorth);
}

// The seat counts a purchase may choose from; the smallest suitable one past maxSeats when
// none lies within and minSeats is 0.
STDvector<uint32> PurchaseSeatCounts(float minRange, uint32 minSeats, uint32 maxSeats, int32 maxWorth)
{
    // Built from the sorted seat counts, so the same random index picks the same seat count on
    // every replay.
    STDvector<uint32> fitting;
    for (const uint32 seats : SeatCounts())
        if (seats >= minSeats && seats <= maxSeats && SummaryFits(seats, minRange, maxWorth))
            fitting.push_back(seats);
    // A caller that names a minimum gets an empty list rather than a larger airplane.
    if (!fitting.empty() || minSeats > 0)
        return fitting;
    STDvector<uint32> summarised;
    for (const auto& [seats, summary] : AirplaneCtrl::GetSeatSummaries())
        if (SummaryFits(seats, minRange, maxWorth))
            summarised.push_back(seats);
    // With maxSeats 100 and suitable counts 150 and 220, the result is 150 alone. Taking the
    // minimum makes the order in which the summaries were walked irrelevant.
    if (!summarised.empty())
        fitting.push_back(*std::min_element(summarised.begin(), summarised.end()));
    return fitting;
}

// The variant of a purchase: enough range, below the price when any is, within the window.
AirplaneCtrl::AirplaneVariant* ChoosePurchaseVariant(Variants& list, float minRange, int32 maxWorth, float low,
                                                      float high, bool nearest)
{
    // The list belongs to the catalogue and stays reordered after the call. Each later sort covers
    // only a part of what the step before kept, so variants of too short a range remain in front
    // and out of play.
    SortBy(list.begin(), list.end(), [](const AirplaneCtrl::AirplaneVariant& v) { return v.range; });
    const VariantIt reaching = std::find_if(
        list.begin(), list.end(), [&](const AirplaneCtrl::AirplaneVariant* v) { return v->range >= minRange; });
    if (reaching == list.end())
        return nullptr;
    // Without a price limit, everything from reaching to the end of the list stays in the choice.
    VariantIt kept = list.end();
    if (maxWorth > 0)
    {
        SortBy(reaching, list.end(), [](const AirplaneCtrl::AirplaneVariant& v) { return v.worth; });
        // Keeps what costs strictly less than the limit. With worths 30, 50, 80 and a limit of 60,
        // the first two stay; with a limit of 20 none is below, so the price is ignored and all
        // three stay.
        const VariantIt cheaper = std::find_if(
            reaching, list.end(), [&](const AirplaneCtrl::AirplaneVariant* v) { return v->worth >= maxWorth; });
        if (cheaper != reaching)
            kept = cheaper;
    }
    // ChooseInCostWindow relies on ascending cost indices, so this sort has to come last.
    SortBy(reaching, kept, [](const AirplaneCtrl::AirplaneVariant& v) { return v.costIndex; });
    return ChooseInCostWindow(reaching, kept, low, high, nearest);
}

// The airline's design on every part that has a texture of it, and its logo in every part's
// "logo" slot.
void DressInAirlineLook(const GameObjectPtr& airplane, const GameObjectPtr& avatar)
{
    const String* design = PurchaseFind<String>(avatar, CARRIERDESIGN);
    const String* logo = PurchaseFind<String>(avatar, CARRIERLOGO);
    if (!design && !logo)
        return;
    // The ids are held in a set of their own, so attaching logos during the walk does not change
    // what is being walked.
    const std::set<uint32> children = DirectChildIds(airplane);
    WString logoName, logoFolder = u"pattern";
    if (logo)
    {
        logoName = ToWide(*logo);
        // A logo given with a path supplies its own folder; a bare name is looked for in the
        // pattern folder.
        if (logoName.find_first_of(u"\\/") != WString::npos)
            SplitPath(logoName, logoName, logoFolder);
    }
    for (const uint32 id : children)
    {
        const GameObjectPtr child = AirlineObject(id);
        if (!child)
            continue;
        const STDvector<String>* textures = PurchaseFind<STDvector<String>>(child, TEXTURELIST);
        if (design && textures && child->HasVariable<int32>(TEXTUREINDEX))
        {
            const String* base = PurchaseFind<String>(child, BASETEXTURENAME);
            // A part with base texture wing and the design blue looks for wing_blue. If it stands
            // third in the list, the index becomes 2; if it is missing, the part keeps its present
            // texture. Parts without a base texture name use their object name.
            const String texture = (base ? *base : String(ToNarrow(child->GetName()))) + "_" + *design;
            const auto found = std::find(textures->begin(), textures->end(), texture);
            if (found != textures->end())
                child->GetVariable<int32>(TEXTUREINDEX) = static_cast<int32>(found - textures->begin());
        }
        const STDvector<String>* slots = PurchaseFind<STDvector<String>>(child, SLOTLIST);
        if (logo && slots && std::find(slots->begin(), slots->end(), "logo") != slots->end())
            Customization::AttachItem(nullptr, id, logoName, logoFolder, Customization::kReplace);
    }
}

// A random texture of the fuselage (-1 its base texture), copied to the other parts.
void GiveRandomFuselageTexture(const GameObjectPtr& airplane, GameObjectPtr fuselage)
{
    const std::set<uint32> children = DirectChildIds(airplane);
    if (children.empty())
        return;
    // Used when the caller has no fuselage at hand: the direct children are searched by kind, and
    // the last match counts.
    if (!fuselage)
        for (const uint32 id : children)
            if (const GameObjectPtr child = AirlineObject(id))
                if (const String* kind = PurchaseFind<String>(child, KIND); kind && *kind == "fuselage")
                    fuselage = child;
    // A fuselage still null at this point yields no textures, so the test below returns before
    // dereferencing it.
    const STDvector<String>* textures = PurchaseFind<STDvector<String>>(fuselage, TEXTURELIST);
    if (!textures || !fuselage->HasVariable<int32>(TEXTUREINDEX))
        return;
    // The bound is the size itself, not size minus 1, to leave room for the base texture: with 3
    // textures the draw gives 0 to 3 and the index -1 to 2.
    fuselage->GetVariable<int32>(TEXTUREINDEX) =
        static_cast<int32>(MTRand::Instance()->RandIntMax(static_cast<uint32>(textures->size()))) - 1;
    Customization::CopyCustomization(children, fuselage,
                                     Customization::kLayers | Customization::kTexture |
                                         Customization::kMatchTextureSuffix);
}

// On the world map; into the running location when that is where it now belongs.
void PutOnWorldMap(const GameObjectPtr& airplane)
{
    AppGameObject::MoveToLocation(airplane, "worldmap", u"worldmap");
    if (AppGameObject::IsInCurrentLocation(airplane) && !AppGameObject::IsActive(airplane))
    {
        GameObjectPtr entrance;
        AppGameObject::EnterPortal(entrance, airplane, WString(), false, true, true);
    }
}
} // namespace

// Chooses a variant, builds the airplane from it, hands it to the player's avatar, dresses and
// names it, books the price and puts it on the world map. On failure the airplane comes back null
// and nothing is booked.
void AirplaneCtrl::RandomPurchaseAirplane(GameObjectPtr& airplane, int32 player, float minRange, uint32 minSeats,
                                          uint32 maxSeats, float minCostIndex, float maxCostIndex, int32 maxWorth,
                                          bool allowNearest)
{
    // Cleared before any test, so that no early return leaves the caller with the airplane passed
    // in.
    airplane = GameObjectPtr();
    AirlineHost* host = AirlineHost::Get();
    if (GetSeatIndex().empty() || player < 0 || player > host->GetNumPlayers())
        return;
    const GameObjectPtr avatar = host->GetAvatarByPlayerNumber(player);
    if (!avatar)
        return;

    const STDvector<uint32> seatCounts = PurchaseSeatCounts(minRange, minSeats, maxSeats, maxWorth);
    if (seatCounts.empty())
        return;
    // One seat count is drawn and kept. If no variant in its list passes the cost window, the
    // purchase ends without trying another count.
    const uint32 seats = seatCounts[DrawIndex(seatCounts.size())];
    Variants& list = GetSeatIndex()[seats];
    const AirplaneVariant* variant =
        ChoosePurchaseVariant(list, minRange, maxWorth, minCostIndex, maxCostIndex, allowNearest);
    if (!variant)
        return;

    const WString folder = u"airplane\\" + variant->name;
    GameObjectPtr made;
    AppGameObject::CreateObject(made, variant->name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    if (!made)
        return;
    // The parts go on before UpdateAirplaneValues, so that the values are worked out for the
    // complete airplane.
    for (const WString& part : variant->parts)
        Customization::AttachItem(nullptr, made->GetId(), part, folder, Customization::kReplace);
    if (made->HasVariable<uint16>(CONSTRUCTIONYEAR))
        made->GetVariable<uint16>(CONSTRUCTIONYEAR) = static_cast<uint16>(CALENDARLOGIC()->m_Date.m_uYear);
    AirplaneController::UpdateAirplaneValues(made);
    // An airplane that cannot be registered with the avatar is destroyed again. This comes before
    // naming and booking, so a failure uses up no name and costs no money.
    if (!host->AddUserObject(avatar->GetId(), made->GetId()))
    {
        AppGameObject::DestroyObject(made->GetId(), false, 0);
        return;
    }
    DressInAirlineLook(made, avatar);

    const int32* number = PurchaseFind<int32>(avatar, PLAYERNUMBER);
    if (number && made->HasVariable<int32>(PLAYERNUMBER))
        made->GetVariable<int32>(PLAYERNUMBER) = *number;
    // Takes a number out of the airline's name pool, so it should run once per airplane and only
    // after the ownership is settled.
    AssignAirplaneName(player, made);
    if (const String* home = PurchaseFind<String>(avatar, HOMEPORTNAME); home && made->HasVariable<String>(LASTPORTNAME))
        made->GetVariable<String>(LASTPORTNAME) = *home;
    if (const WString* carrier = PurchaseFind<WString>(avatar, CARRIER); carrier && made->HasVariable<WString>(CARRIER))
        made->GetVariable<WString>(CARRIER) = *carrier;
    // The amount comes from the finished airplane, not from the catalogue variant. Widening to 64
    // bits before the minus sign keeps the negation from overflowing.
    if (const int32* worth = PurchaseFind<int32>(made, WORTH))
        host->Book(player, -int64{*worth}, "planepurchase");
    PutOnWorldMap(made);
    airplane = made;
}

// Returns true only after a variant was found and its parts attached. When it returns false the
// airplane is unchanged, though the catalogue list may have been reordered.
bool AirplaneCtrl::RandomizeAirplane(GameObjectPtr airplane, float minCostIndex, float maxCostIndex, bool allowNearest,
                                     bool randomTexture)
{
    if (!airplane || !airplane->GetBoolVariable(AIRPLANE))
        return false;
    const WString& name = airplane->GetName();
    STDvector<uint32> seatCounts;
    for (const uint32 seats : SeatCounts())
    {
        const Variants& list = GetSeatIndex()[seats];
        if (!list.empty() && list.front()->name == name)
            seatCounts.push_back(seats);
    }
    if (seatCounts.empty())
        return false;
    Variants& list = GetSeatIndex()[seatCounts[DrawIndex(seatCounts.size())]];
    // Sorting by name puts the variants of this type side by side, so one pair of iterators
    // describes them: in A, B, B, C the type B runs from the second entry up to C.
    SortBy(list.begin(), list.end(), [](const AirplaneVariant& v) { return v.name; });
    const VariantIt begin =
        std::find_if(list.begin(), list.end(), [&](const AirplaneVariant* v) { return v->name == name; });
    const VariantIt end = std::find_if(begin, list.end(), [&](const AirplaneVariant* v) { return v->name != name; });
    // Only the block of this type is put into cost order, as ChooseInCostWindow requires; its
    // neighbours stay where they are.
    SortBy(begin, end, [](const AirplaneVariant& v) { return v.costIndex; });
    const AirplaneVariant* variant = ChooseInCostWindow(begin, end, minCostIndex, maxCostIndex, allowNearest);
    if (!variant)
        return false;

    GameObjectPtr fuselage;
    for (const WString& part : variant->parts)
    {
        // Declared inside the loop so that each part starts with a null pointer and cannot be
        // mistaken for the one attached before.
        GameObjectPtr attached;
        Customization::AttachItem(&attached, airplane->GetId(), part, airplane->GetFolder(), Customization::kReplace);
        if (const String* kind = PurchaseFind<String>(attached, KIND); kind && *kind == "fuselage")
            fuselage = attached;
    }
    // Has to follow the loop, since the values depend on the parts now attached.
    AirplaneController::UpdateAirplaneValues(airplane);
    if (randomTexture)
        GiveRandomFuselageTexture(airplane, fuselage);
    return true;
}
