// The visitors at the objects they reach: seats of a building, seated actions, getting off
// rides and out of buildings, the purchase of goods and the walk onto passages.
#include <algorithm>
#include <array>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/MTRand.h"
#include "base/utils/ToWString.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/InteractorListController.h"
#include "game/airline/AppAI.h"
#include "game/economy/EcoSimImpl.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleUse.h"
#include "game/people/VisitorAIController.h"

namespace
{
constexpr int32 kPurchaseNeedRide = 39;
constexpr int32 kPurchaseNeedWatch = 40;
constexpr int32 kPurchaseNeedShopping = 42;
constexpr AnimCode kPurchaseAnimSwatch = AnimCode(238);
constexpr AnimCode kPurchaseAnimDrive = AnimCode(413);
// Compared with the vehicle's ANIMATION, not the visitor's: ChooseSeatedActivity lets a rider off
// only while the vehicle shows this code.
constexpr AnimCode kPurchaseAnimAtStop = AnimCode(198);
// How many entries of LISTWATCHACTOR a rider looks at.
constexpr std::size_t kPurchaseWatchEntries = 5;

GameObjectPtr PurchaseObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

bool PurchaseFlag(const GameObjectPtr& object, HashKey key)
{
    return object && FindValueOr<bool>(*object, key, false);
}

// The object is dereferenced unchecked, so callers test the seat first. The result is null when
// there is no subordinator or the parent is not found.
GameObjectPtr PurchaseParent(const GameObjectPtr& object)
{
    return ObjectSubordinator::Exists()
               ? PurchaseObject(ObjectSubordinator::GetInstance()->GetParentId(object->GetId()))
               : GameObjectPtr();
}

// The key selects the link to follow: BUILDING leads from a vehicle to its ride, and TUNNEL,
// BRIDGE or CATWALK from a passage to its segment.
GameObjectPtr PurchaseLinked(const GameObjectPtr& object, HashKey flag)
{
    return object && ObjectLinkManager::Exists()
               ? PurchaseObject(ObjectLinkManager::GetInstance()->FindLinkedObject(object, flag, 0))
               : GameObjectPtr();
}

// Every owned item carrying the variable of key goes.
void PurchaseDiscardAllWith(const GameObjectPtr& owner, HashKey key)
{
    // Carrying the variable is enough, whatever its value: an item whose flag is false goes too.
    for (const uint32 id : Inventory::GetInventoryList(owner ? owner->GetId() : 0))
        if (const GameObjectPtr item = PurchaseObject(id); item && item->HasVariable<bool>(key))
            DiscardItem(owner, item);
}

// One draw from the group and the economy's sale of that good; the good's index, or -1 when
// the group is empty or the sale is refused.
int32 PurchaseSell(const GameObjectPtr& visitor, const GameObjectPtr& provider,
                   const STDvector<uint32>& group)
{
    // Without this test size() - 1 would wrap round to a huge number, and the draw would index an
    // empty group.
    if (group.empty())
        return -1;
    // The draw picks a position in the group, and the group holds positions in the provider's
    // goods. From a group of 2 and 5, a draw of 1 yields good 5, which is what BuyItem and the
    // caller expect.
    const uint32 index = group[MTRAND()->RandIntMax(static_cast<uint32>(group.size() - 1))];
    return EcoSimImpl::Instance()->BuyItem(visitor, provider, index) ? static_cast<int32>(index) : -1;
}
} // namespace

GameObjectPtr VisitorAIController::GetHeldItem(const GameObjectPtr& visitor)
{
    GameObjectPtr item;
    if (visitor)
        AppGameObject::GetItemInSlot(&item, visitor, String("righthand"));
    return item;
}

// The threshold itself still counts as wanting. A visitor without the satisfaction variable is
// read as 0, that is, as not served at all.
bool VisitorAIController::WantsNeed(const GameObjectPtr& visitor, int32 need)
{
    const NeedCode code = NeedCode(need);
    return visitor && FindValueOr<float>(*visitor, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, code),
                                         0.0f) <= NeedCodes::GetSatisfiedThreshold(code);
}

// Tries a free seat first, for watching and then riding. A building with a goods list is settled
// by the purchase alone: if nothing is sold the answer is false, and the walk to an indoor offer
// is not tried.
bool VisitorAIController::UseBuilding(const GameObjectPtr& visitor, const GameObjectPtr& building)
{
    if (!visitor || !building)
        return false;
    if (TakeFreeSeat(*this, visitor, building, {kPurchaseNeedWatch, kPurchaseNeedRide}))
        return true;
    if (building->HasVariable<STDvector<String>>(PROVIDEITEMLIST))
        return static_cast<bool>(BuyFromProvider(visitor, building));
    return WalkToIndoorOffer(*this, visitor, building);
}

// Picks what a seated visitor does next: an action with the held item, an idle animation outside
// vehicles, getting off at the stop, looking at something on the watch list, or simply riding on.
bool VisitorAIController::ChooseSeatedActivity(const GameObjectPtr& visitor, const GameObjectPtr& seat)
{
    if (!visitor || !seat)
        return false;
    // A good of the inventory goes into the hand, for the next call.
    const GameObjectPtr item = GetHeldItem(visitor);
    if (!item)
        for (const uint32 id : Inventory::GetInventoryList(visitor ? visitor->GetId() : 0))
        {
            const GameObjectPtr good = PurchaseObject(id);
            // The null test inside PurchaseFlag shields the dereference that follows it. Goods
            // that are no ware or have a DECAY of 1 or more are passed over, and the first that
            // fits ends the search.
            if (!PurchaseFlag(good, WARE) || !(FindValueOr<float>(*good, DECAY, 0.0f) < 1.0f))
                continue;
            Inventory::EquipItem(visitor->GetId(), good->GetId(), visitor->GetId(), true, true,
                                 PurchaseFlag(visitor, ACTIVE));
            break;
        }
    if (StartSeatedAction(*this, visitor, seat, item))
        return true;
    const GameObjectPtr vehicle = PurchaseParent(seat);
    if (!PurchaseFlag(vehicle, VEHICLE))
        return PlayIdleAnimation(visitor);
    // The ride is over at the stop: off into the ride's building by its door.
    if (FindValueOr<float>(*visitor,
                           NeedCodes::GetKey(NeedCodes::kKeySatisfaction, NeedCode(kPurchaseNeedRide)),
                           0.0f) >= 1.0f &&
        FindValueOr<AnimCode>(*vehicle, ANIMATION, AnimCode(0)) == kPurchaseAnimAtStop)
    {
        // The user counts move with the visitor: one less on the seat, one more in the building.
        // INDOOR is set before StepOutByDoor, so that the visitor already belongs to the building
        // when it takes the door.
        ChangeUserCount(seat, -1);
        if (bool* indoor = FindVariable<bool>(*visitor, INDOOR))
            *indoor = true;
        const GameObjectPtr building = PurchaseLinked(vehicle, BUILDING);
        ChangeUserCount(building, 1);
        if (building)
            StepOutByDoor(visitor, building, true);
        return true;
    }
    if (WantsNeed(visitor, kPurchaseNeedWatch))
    {
        const auto* ids = FindVariable<STDvector<uint32>>(*visitor, LISTWATCHACTOR);
        const auto* values = FindVariable<STDvector<float>>(*visitor, LISTWATCHACTORVALUE);
        // The shortest of the three lengths bounds the loop, so both lists can be indexed
        // together: 8 ids and 3 values give 3 rounds.
        const std::size_t count =
            ids && values ? std::min({kPurchaseWatchEntries, ids->size(), values->size()}) : std::size_t(0);
        // Entries with a value of 0 are skipped, not taken as the end: with 0 and 0.6 the second
        // still counts. One object that exists is enough to start the animation.
        for (std::size_t i = 0; i < count; ++i)
            if ((*values)[i] > 0.0f && PurchaseObject((*ids)[i]))
            {
                StartAnimation(visitor, kPurchaseAnimSwatch, seat);
                return true;
            }
        // Reached only when no entry was worth a look. The cursor goes back, and the visitor
        // carries on with the driving animation.
        InteractorListController::ResetListCursor(visitor, LISTWATCHACTOR, LISTWATCHACTORPOS);
    }
    StartAnimation(visitor, kPurchaseAnimDrive, seat);
    return true;
}

// Seated indoors: drop a used-up item, buy a new one from the seat's parent, act with it, or
// leave. True means the visitor stays in the seat; false follows the attempt to leave, whether or
// not a door was found.
bool VisitorAIController::ChooseSeatedActivityIndoors(const GameObjectPtr& visitor, const GameObjectPtr& seat)
{
    if (!visitor || !seat)
        return false;
    GameObjectPtr item = GetHeldItem(visitor);
    if (item && FindValueOr<float>(*item, DECAY, 0.0f) >= 1.0f)
    {
        DiscardItem(visitor, item);
        // Clearing the pointer is what lets the purchase below go ahead, since it is made only
        // with an empty hand.
        item = GameObjectPtr();
    }
    const GameObjectPtr parent = PurchaseParent(seat);
    if (!item && parent)
    {
        // The returned good is ignored and the hand is read again, because only an item actually
        // held can be used by StartSeatedAction.
        BuyFromProvider(visitor, parent);
        item = GetHeldItem(visitor);
    }
    if (StartSeatedAction(*this, visitor, seat, item))
        return true;
    // In a building that offers rides the visitor keeps its seat even with nothing to do, instead
    // of being sent out by the door.
    if (PurchaseFlag(parent, BUILDING) &&
        parent->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyOffer, NeedCode(kPurchaseNeedRide))))
        return true;
    // Up and out by the door; the seat is free once the visitor has left it (a visitor that
    // finds no door stays seated and keeps its seat taken).
    if (StepOutByDoor(visitor, parent, true))
        ChangeUserCount(seat, -1);
    return false;
}

// Goes through the needs in NEEDLIST order and buys at most one good per call, for the first need
// that leads to a sale. Null means that a list was missing or that no wanted need could be served.
GameObjectPtr VisitorAIController::BuyFromProvider(const GameObjectPtr& visitor,
                                                   const GameObjectPtr& provider)
{
    const auto* goods = provider ? FindVariable<STDvector<String>>(*provider, PROVIDEITEMLIST) : nullptr;
    const auto* needList = visitor ? FindVariable<STDvector<NeedCode>>(*visitor, NEEDLIST) : nullptr;
    if (!goods || goods->empty() || !needList)
        return GameObjectPtr();
    // Copies: a sale rewrites the provider's lists, and the blog may grow them.
    const STDvector<String> names = *goods;
    const STDvector<NeedCode> needs = *needList;
    EcoSimImpl* economy = EcoSimImpl::Instance();
    for (const NeedCode need : needs)
    {
        // Skips entries of 0, needs that are not list needs and needs already satisfied, before
        // any good is looked at.
        if (need == 0 || !NeedCodes::IsListNeed(need) || !WantsNeed(visitor, need))
            continue;
        // Against rain, cold, heat, and the rest.
        std::array<STDvector<uint32>, 4> groups;
        // The groups store the index i and not the name, as CanBuyItem, BuyItem and the later name
        // lookup all work with positions in the provider's list.
        for (uint32 i = 0; i < names.size(); ++i)
        {
            if (!economy->CanBuyItem(visitor, provider, i, need, false))
                continue;
            const String& name = names[i];
            // The first match wins, so a good that both roofs and warms lands only in group 0 and
            // is offered against rain, not against cold.
            const std::size_t group = AppAI::IsItemRoofing(name)   ? 0
                                      : AppAI::IsItemWarming(name) ? 1
                                      : AppAI::IsItemCooling(name) ? 2
                                                                   : 3;
            groups[group].push_back(i);
        }
        // A value of -1 stands for nothing sold yet, and each later stage runs only while it
        // holds. A visitor in need of shelter at a stall without roofing goods gets -1 from group
        // 0 and moves on to the next groups.
        int32 sold = -1;
        if (PassengerAIController::NeedsShelter(visitor))
            sold = PurchaseSell(visitor, provider, groups[0]);
        const float* temperature = FindVariable<float>(*visitor, SATTEMPERATURE);
        if (sold < 0 && temperature && *temperature < 1.0f)
        {
            // LOWTEMPERATURE decides the direction: set, the visitor buys from the warming group
            // 1; not set, from the cooling group 2.
            const bool cold = PurchaseFlag(visitor, LOWTEMPERATURE);
            sold = PurchaseSell(visitor, provider, groups[cold ? 1 : 2]);
            // Only a completed sale throws out the opposite kind, so a refused one costs the
            // visitor nothing. This happens before GiveItem, so the new good is not yet in the
            // inventory being cleared.
            if (sold >= 0)
                PurchaseDiscardAllWith(visitor, cold ? COOLING : WARMING);
        }
        if (sold < 0)
            sold = PurchaseSell(visitor, provider, groups[3]);
        if (sold < 0)
            continue;
        // The sold index is looked up in the copied names, which still match the positions used
        // for the groups even if the sale changed the provider's list.
        const GameObjectPtr item = Inventory::GiveItem(
            visitor, ToWString(names[static_cast<std::size_t>(sold)]), PurchaseFlag(visitor, ACTIVE));
        // Buying from a provider that also offers shopping fills that need completely, whichever
        // need led to the purchase.
        if (provider->HasVariable<float>(
                NeedCodes::GetKey(NeedCodes::kKeyOffer, NeedCode(kPurchaseNeedShopping))))
            if (float* shopping =
                    FindVariable<float>(*visitor, NeedCodes::GetKey(NeedCodes::kKeySatisfaction,
                                                                    NeedCode(kPurchaseNeedShopping))))
                *shopping = 1.0f;
        return item;
    }
    return GameObjectPtr();
}

// Sends an actor onto the linked segment of a tunnel, bridge or catwalk. False means that the
// object is no passage, has no segment, or that no place or way was found.
bool VisitorAIController::EnterPassage(const GameObjectPtr& actor, const GameObjectPtr& passage)
{
    if (!actor || !passage)
        return false;
    HashKey kind;
    // The first flag that is set decides, in this order; the same key then serves to find the
    // segment. No flag leaves the default key, which is rejected below.
    for (const HashKey key : {TUNNEL, BRIDGE, CATWALK})
        if (PurchaseFlag(passage, key))
        {
            kind = key;
            break;
        }
    if (kind == HashKey())
        return false;
    const GameObjectPtr segment = PurchaseLinked(passage, kind);
    float heading = 0.0f;
    cPosition place;
    // The order matters: FindPlaceAlongActor fills in place and heading, which GoTo then uses, and
    // a failure at any point stops the chain before the actor is sent off.
    if (!segment || !FindPlaceAlongActor(actor, place, segment, heading) ||
        !GoTo(actor, place, heading, kAnimStand, segment, 0, true))
        return false;
    // Only bridges lift the actor: a segment at height 12 with an ENTRANCEHEIGHT of 3 puts it at
    // 15. Just z is written, after GoTo has succeeded, so a failed attempt leaves the height
    // unchanged.
    if (kind == BRIDGE)
        if (NiPoint3* translation = FindVariable<NiPoint3>(*actor, TRANSLATION))
            translation->z = FindValueOr<NiPoint3>(*segment, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f)).z +
                             FindValueOr<float>(*segment, ENTRANCEHEIGHT, 0.0f);
    return true;
}
