/*
 * Carries out what people do with the things they use: sitting down, consuming a held good,
 * buying, throwing away and walking on. Most functions first rate an object for a need through the
 * controller, and act only when that yields an animation and a value above 0. The bool results
 * tell the caller whether the person is now occupied, so a false leaves it free to try something
 * else. Seats are shared through their INTERACTORCOUNT, which TakeFreeSeat reads and raises and
 * ChangeUserCount keeps from going negative.
 */
#include "game/people/PeopleUse.h"

#include <algorithm>
#include <set>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/VisitorAIController.h"

namespace
{
constexpr int32 kUseNeedRelax = 38;
constexpr int32 kUseNeedWatch = 40;
constexpr int32 kUseNeedMoney = 43;
constexpr int32 kUseNeedGarbage = 51;
constexpr AnimCode kUseAnimWatchGround = AnimCode(354);
constexpr AnimCode kUseAnimRelaxSeat = AnimCode(353);
// How far a person steps away from a counter.
constexpr float kUseCounterDistance = 300.0f;

// What a seated person does with the good in its hand, in this order.
struct SeatedAction
{
    int32 need;
    AnimCode animation;
};
// The first entry that rates wins, so a good that serves both 37 and 36 is drunk, not eaten.
constexpr SeatedAction kSeatedActions[] = {
    {37, AnimCode(236)}, // drink: "sdrink"
    {36, AnimCode(231)}, // eat: "seat"
    {68, AnimCode(237)}, // sweetie: "seatsweetie"
    {52, AnimCode(234)}, // info: "sread"
};
// What a seat itself serves.
constexpr SeatedAction kSeatLooks[] = {{kUseNeedWatch, kUseAnimWatchGround}, {kUseNeedRelax, kUseAnimRelaxSeat}};

// Empty for id 0, without an object manager, or when the lookup fills nothing in; callers test the
// pointer instead of the id.
GameObjectPtr UseObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0 && GameObjectManager::Exists())
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

bool UseFlag(const GameObjectPtr& object, HashKey key)
{
    return object && FindValueOr<bool>(*object, key, false);
}

HashKey UseKey(NeedCodes::Key key, int32 need)
{
    return NeedCodes::GetKey(key, NeedCode(need));
}

void UseSetOne(const GameObjectPtr& object, HashKey key)
{
    // Only an existing variable is written; an object without the key does not gain it. The object
    // itself must not be empty.
    if (float* value = FindVariable<float>(*object, key))
        *value = 1.0f;
}

// The item's first SUCCESSORLIST entry, in the item's folder, where the item is and turned
// like the person, set onto the ground.
void UseLeaveLitter(const GameObjectPtr& person, const GameObjectPtr& item)
{
    const auto* successors = FindVariable<STDvector<String>>(*item, SUCCESSORLIST);
    if (!successors || successors->empty() || (*successors)[0].empty())
        return;
    // Brings the transforms of the person's children up to date before the item's TRANSLATION is
    // read for the litter's place.
    if (ObjectSubordinator::Exists())
        ObjectSubordinator::GetInstance()->UpdateChildTransforms(person);
    // Widens character by character, which keeps the name intact only while it is plain ASCII.
    const WString name((*successors)[0].begin(), (*successors)[0].end());
    GameObjectPtr litter;
    AppGameObject::CreateObject(litter, name, item->GetFolder(),
                                FindValueOr<NiPoint3>(*item, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f)),
                                ActorController::GetHeading(person), true, 0, 0, 0);
    if (litter)
        ActorController::SnapToStandHeight(litter);
}

// The first entry of the relax list, when it rates for relaxing, lies in the influence square
// and the walk there starts.
bool UseWalkToBench(ActorController& controller, const GameObjectPtr& person)
{
    if (!person->HasVariable<float>(UseKey(NeedCodes::kKeyNeed, kUseNeedRelax)))
        return false;
    const auto* ids = FindVariable<STDvector<uint32>>(*person, UseKey(NeedCodes::kKeyList, kUseNeedRelax));
    const auto* values = FindVariable<STDvector<float>>(*person, UseKey(NeedCodes::kKeyListValue, kUseNeedRelax));
    // Only the first list entry is considered, and only when both lists have one; a first value of
    // 0 or less means no bench, even if later entries rate higher.
    const GameObjectPtr bench =
        ids && values && !ids->empty() && !values->empty() && (*values)[0] > 0.0f ? UseObject((*ids)[0])
                                                                                   : GameObjectPtr();
    float value = 0.0f;
    // The listed value only preselects. The bench is rated again now, and this rating supplies the
    // animation the walk is to end in.
    const AnimCode relax = bench ? controller.EvaluateNeedObject(person, bench, kUseNeedRelax, value) : AnimCode(0);
    // GoToInteractor stands last because it starts the walk: when an earlier test fails, the
    // person has not been sent anywhere.
    return relax != 0 && value > 0.0f && controller.IsPositionInInfluence(person, controller.GetPosition(bench)) &&
           ActorController::GoToInteractor(person, bench, relax, false);
}
} // namespace

// Takes the item out of the hand, then out of the inventory, and destroys it last, so neither is
// left holding the id of a destroyed object. Owner and item must both exist.
void DiscardItem(const GameObjectPtr& owner, const GameObjectPtr& item)
{
    Inventory::UnequipItem(owner->GetId(), item->GetId(), owner->GetId(), false, 0, true);
    Inventory::RemoveItemFromInventory(owner->GetId(), item->GetId());
    AppGameObject::DestroyObject(item->GetId(), false, 0);
}

void ChangeUserCount(const GameObjectPtr& object, int32 step)
{
    if (int32* count = object ? FindVariable<int32>(*object, INTERACTORCOUNT) : nullptr)
        *count = std::max(0, *count + step);
}

bool StartSeatedAction(ActorController& controller, const GameObjectPtr& person, const GameObjectPtr& seat,
                       const GameObjectPtr& item)
{
    float value = 0.0f;
    // The held good is considered only on a seat whose mounted animation is the plain sit; on
    // other seats just the seat's own offers below remain.
    if (item && FindValueOr<uint32>(*seat, ANIMMOUNTED, 0u) == static_cast<uint32>(ActorController::kAnimSit))
        for (const SeatedAction& action : kSeatedActions)
            if (controller.EvaluateNeedObject(person, item, action.need, value) != 0 && value > 0.0f)
            {
                ActorController::StartAnimation(person, action.animation, seat, 0, String());
                return true;
            }
    // Unlike the held good, what the seat offers must also be wanted by the person. Watching is
    // tried before relaxing.
    for (const SeatedAction& look : kSeatLooks)
        if (controller.EvaluateNeedObject(person, seat, look.need, value) != 0 && value > 0.0f &&
            VisitorAIController::WantsNeed(person, look.need))
        {
            ActorController::StartAnimation(person, look.animation, seat);
            return true;
        }
    return false;
}

bool StepOutByDoor(const GameObjectPtr& person, const GameObjectPtr& building, bool front)
{
    const GameObjectPtr door = building && ObjectLinkManager::Exists()
                                   ? UseObject(ObjectLinkManager::GetInstance()->FindLinkedObject(building, DOOR, 0))
                                   : GameObjectPtr();
    float heading = 0.0f;
    cPosition place;
    // The place is worked out before anything is changed, so on false the person still has its old
    // position, heading and interactor.
    if (!door || !ActorController::FindPlaceAtActor(person, door, front, heading, place))
        return false;
    ActorController::SetPosition(place, person);
    ActorController::SetRotation(person, heading);
    // The interactor becomes the building, not the door that only supplied the place.
    ActorController::Interact(person, building, ActorController::kAnimStand);
    return true;
}

bool TakeFreeSeat(ActorController& controller, const GameObjectPtr& person, const GameObjectPtr& building,
                  std::initializer_list<int32> seatNeeds)
{
    // A set, so a part named in several of the lists is tried once; the seats are therefore tried
    // in order of id, not of the lists.
    std::set<uint32> parts;
    for (const HashKey key : {LIMBIDLIST, CHILDIDLIST, LAYERIDLIST})
        if (const auto* ids = FindVariable<STDvector<uint32>>(*building, key))
            parts.insert(ids->begin(), ids->end());
    const bool shelter = PassengerAIController::NeedsShelter(person);
    for (const uint32 id : parts)
    {
        const GameObjectPtr seat = UseObject(id);
        // UseFlag is false for an empty pointer, so the count is read only from a seat that
        // exists.
        if (!UseFlag(seat, MOUNTABLE) || FindValueOr<int32>(*seat, INTERACTORCOUNT, 0) != 0)
            continue;
        // A purchase from the building is enough to take the seat, and the needs are then not
        // rated. Without one it is tried again at the next free seat.
        bool take = static_cast<bool>(VisitorAIController::BuyFromProvider(person, building));
        for (auto need = seatNeeds.begin(); !take && need != seatNeeds.end(); ++need)
        {
            float value = 0.0f;
            // Needing shelter replaces the wish for the need, but not the rating: the seat must
            // still serve one of seatNeeds with a value above 0.
            take = controller.EvaluateNeedObject(person, seat, *need, value) != 0 && value > 0.0f &&
                   (VisitorAIController::WantsNeed(person, *need) || shelter);
        }
        if (!take)
            continue;
        // Counted before the person sits, so the next search skips this seat until ChangeUserCount
        // or other code brings the count back to 0.
        ChangeUserCount(seat, 1);
        ActorController::Interact(person, seat, AnimCode(FindValueOr<uint32>(*seat, ANIMMOUNTED, 0u)));
        return true;
    }
    return false;
}

bool WalkToIndoorOffer(ActorController& controller, const GameObjectPtr& person, const GameObjectPtr& building)
{
    float value = 0.0f;
    const AnimCode action = controller.GetActionForObject(person, building, value);
    const NeedCode need = action != 0 ? NeedCodes::GetNeedOfAnimation(action) : NeedCode(0);
    if (action == 0 || !(value > 0.0f) || need == 0 || !VisitorAIController::WantsNeed(person, need))
        return false;
    // Without INTERACTINDOORCENTER the target is the person's own position, so it uses the offer
    // from where it stands.
    const cPosition place = FindValueOr<cPosition>(UseFlag(building, INTERACTINDOORCENTER) ? *building : *person,
                                                   POSITION, cPosition());
    const float turn = ActorController::GetHeading(building);
    float heading = turn;
    // The flags are tested in this order and the first one set wins. Left adds 270 degrees and
    // right 90 to the building's heading, without wrapping: a heading of 0.5 pi turned left gives
    // 2 pi. Reverse passes -1 instead of a turned angle.
    if (UseFlag(building, INTERACTINDOORREVERSE))
        heading = -1.0f;
    else if (UseFlag(building, INTERACTINDOORLEFT))
        heading = turn + 1.5f * actormotion::kPi;
    else if (UseFlag(building, INTERACTINDOORRIGHT))
        heading = turn + 0.5f * actormotion::kPi;
    ActorController::GoTo(person, place, heading, action, building, 0, true);
    return true;
}

void ThrowAwayHeldItem(const GameObjectPtr& person, const GameObjectPtr& bin)
{
    // Set before the item is looked up, so the need is met even for a person with empty hands and
    // does not send it to a bin again at once.
    UseSetOne(person, UseKey(NeedCodes::kKeySatisfaction, kUseNeedGarbage));
    const GameObjectPtr item = VisitorAIController::GetHeldItem(person);
    if (!item)
        return;
    Inventory::UnequipItem(person->GetId(), item->GetId(), person->GetId(), false, 0, true);
    Inventory::RemoveItemFromInventory(person->GetId(), item->GetId());
    if (bin)
    {
        if (float* decay = FindVariable<float>(*bin, DECAY))
            *decay = std::max(0.0f, *decay - FindValueOr<float>(*bin, DECAYSPEED, 0.0f));
    }
    else if (UseFlag(person, ACTIVE) && FindValueOr<float>(*person, SATCLEANNESS, 0.0f) > 0.0f)
        UseLeaveLitter(person, item);
    // Destroyed last, because the litter takes its successor name, folder and place from the item.
    AppGameObject::DestroyObject(item->GetId(), false, 0);
}

void LeaveCounter(ActorController& controller, const GameObjectPtr& person, const GameObjectPtr& counter)
{
    // The result is not needed: the person leaves the counter whether or not it bought something.
    VisitorAIController::BuyFromProvider(person, counter);
    if (counter->HasVariable<float>(UseKey(NeedCodes::kKeyOffer, kUseNeedMoney)))
    {
        if (int32* money = FindVariable<int32>(*person, MONEY))
            *money = FindValueOr<int32>(*person, DEFAULTMONEY, *money);
        UseSetOne(person, UseKey(NeedCodes::kKeySatisfaction, kUseNeedMoney));
    }
    // A bench worth relaxing on comes first; only when no walk there starts does the person step
    // away from the counter.
    if (!UseWalkToBench(controller, person))
        ActorController::FleeFrom(person, FindValueOr<cPosition>(*counter, POSITION, cPosition()),
                                  kUseCounterDistance);
    // Follows both kinds of departure, once the walk has been asked for; state 5 then looks after
    // the walk and its end.
    controller.OnPathStart(person, false);
    ActorController::SetAIStateTarget(person, PeopleFrame::kStateUnderWay);
}
