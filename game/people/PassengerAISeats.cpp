// What a waiting passenger does with what the airport offers: seats outdoors and in
// buildings, shops, the check-in desk, the items it holds and the bins; its own rating of
// need objects, its search for a need target and the end of its timed item actions.
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/AvatarController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objects/Inventory.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleUse.h"
#include "game/people/VisitorAIController.h"

namespace
{
constexpr int32 kSeatsScheduleUnbooked = 0;
constexpr int32 kSeatsScheduleBooked = 1;
constexpr int32 kSeatsScheduleCheckedIn = 2;
constexpr int32 kSeatsScheduleLounge = 4;
constexpr int32 kSeatsNeedRelax = 38;
constexpr int32 kSeatsNeedRide = 39;
constexpr int32 kSeatsNeedWatch = 40;
constexpr AnimCode kSeatsAnimGarbage = AnimCode(407);
constexpr AnimCode kSeatsAnimOperate = AnimCode(410);
constexpr AnimCode kSeatsAnimShopping = AnimCode(417);
constexpr AnimCode kSeatsAnimCheckIn = AnimCode(437);
// Outdoors a candidate farther than 1500 units in the plane serves nothing.
constexpr double kSeatsReachSquared = 2250000.0;

// A null object reads as a cleared flag, which lets callers pass a parent that was not found.
bool SeatsFlag(const GameObjectPtr& object, HashKey key)
{
    return object && FindValueOr<bool>(*object, key, false);
}

int32 SeatsSchedule(const GameObjectPtr& passenger)
{
    return FindValueOr<int32>(*passenger, SCHEDULESTATE, kSeatsScheduleUnbooked);
}

GameObjectPtr SeatsParent(const GameObjectPtr& seat)
{
    return actormotion::ObjectOfId(FindValueOr<uint32>(*seat, PARENTID, 0u));
}

// The held item, else the first good carried, taken in hand unless it is used up.
GameObjectPtr SeatsConsumable(const GameObjectPtr& passenger)
{
    if (const GameObjectPtr held = VisitorAIController::GetHeldItem(passenger))
        return held;
    const GameObjectPtr good = actormotion::ObjectOfId(Inventory::FindInventoryItemWithVariable(passenger ? passenger->GetId() : 0, WARE));
    // A good without DECAY counts as unused. One at 1 or above is still returned, but is not put
    // in the hand here.
    if (good && FindValueOr<float>(*good, DECAY, 0.0f) < 1.0f)
        Inventory::EquipItem(passenger->GetId(), good->GetId(), passenger->GetId(), true, true,
                             SeatsFlag(passenger, ACTIVE));
    return good;
}

// The candidate's plane distance from the passenger, from their TRANSLATIONs, is too far.
bool SeatsOutOfReach(const GameObjectPtr& passenger, const GameObjectPtr& candidate)
{
    // Height is left out, and squares are compared, so no root is needed. Offsets of 900 and 1200
    // give 810000 + 1440000 = 2250000, exactly the limit and still in reach.
    const NiPoint3 from = FindValueOr<NiPoint3>(*passenger, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    const NiPoint3 to = FindValueOr<NiPoint3>(*candidate, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    return dx * dx + dy * dy > kSeatsReachSquared;
}

// The end of the check-in: a booked passenger is checked in, and the luggage goes whatever
// the schedule.
void SeatsCheckIn(const GameObjectPtr& passenger)
{
    // Only the booked state moves on, so a passenger further along its schedule is not set back.
    if (int32* schedule = FindVariable<int32>(*passenger, SCHEDULESTATE); schedule && *schedule == kSeatsScheduleBooked)
        *schedule = kSeatsScheduleCheckedIn;
    GameObjectPtr luggage;
    AppGameObject::GetItemInSlot(&luggage, passenger, String("lefthand"));
    if (luggage)
        DiscardItem(passenger, luggage);
}
} // namespace

bool PassengerAIController::ChooseSeatedActivity(const GameObjectPtr& passenger, const GameObjectPtr& seat)
{
    if (!passenger || !seat)
        return false;
    // SeatsConsumable runs before the action is chosen and may put a good in the passenger's hand
    // even if no action starts.
    if (StartSeatedAction(*this, passenger, seat, SeatsConsumable(passenger)))
        return true;
    // In a cabin the seat's own ANIMMOUNTED animation is the fallback, so the answer there is true
    // in any case.
    if (SeatsFlag(SeatsParent(seat), CABIN))
    {
        StartAnimation(passenger, AnimCode(FindValueOr<uint32>(*seat, ANIMMOUNTED, 0u)), seat);
        return true;
    }
    if (AppGameObject::IsInLocation(passenger, u"lounge", "lounge") && SeatsSchedule(passenger) == kSeatsScheduleLounge)
    {
        PlayIdleAnimation(passenger);
        return true;
    }
    return false;
}

bool PassengerAIController::ChooseSeatedActivityIndoors(const GameObjectPtr& passenger, const GameObjectPtr& seat)
{
    if (!passenger || !seat)
        return false;
    const GameObjectPtr parent = SeatsParent(seat);
    GameObjectPtr item = VisitorAIController::GetHeldItem(passenger);
    // An empty hand is filled from the seat's parent before an action is chosen. The hand is read
    // again afterwards, as the purchase may have left it empty.
    if (!item && parent)
    {
        VisitorAIController::BuyFromProvider(passenger, parent);
        item = VisitorAIController::GetHeldItem(passenger);
    }
    if (StartSeatedAction(*this, passenger, seat, item))
        return true;
    // A passenger on a ride's seat stays put, since BoardRideVehicle starts from such a seat once
    // a vehicle waits at the stop. SeatsFlag is false for a null parent, so the parent is
    // dereferenced only when it exists.
    if (SeatsFlag(parent, BUILDING) &&
        parent->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyOffer, NeedCode(kSeatsNeedRide))))
        return true;
    // The seat is free once the passenger has left it: one that finds no door stays seated,
    // and its seat stays taken however often it tries.
    if (StepOutByDoor(passenger, parent, false))
        ChangeUserCount(seat, -1);
    // False also when the passenger has just stepped out, since no seated activity was chosen.
    return false;
}

bool PassengerAIController::UseBuilding(const GameObjectPtr& passenger, const GameObjectPtr& building)
{
    if (!passenger || !building)
        return false;
    // The uses of a building are tried in a fixed order: a free seat comes before a purchase, and
    // a purchase before the check-in desk or another indoor offer.
    if (TakeFreeSeat(*this, passenger, building, {kSeatsNeedWatch, kSeatsNeedRide, kSeatsNeedRelax}))
        return true;
    // A building with a PROVIDEITEMLIST is settled here: if nothing is bought, the steps below are
    // not tried.
    if (building->HasVariable<STDvector<String>>(PROVIDEITEMLIST))
        return static_cast<bool>(VisitorAIController::BuyFromProvider(passenger, building));
    if (FindValueOr<String>(*building, KIND, String()) != "checkin")
        return WalkToIndoorOffer(*this, passenger, building);
    cPosition place;
    float heading = -1.0f;
    // The desk serves only a booked passenger. The search fills in place and heading, so GoTo may
    // use them only after it has succeeded.
    if (SeatsSchedule(passenger) != kSeatsScheduleBooked ||
        !FindInteractionSpot(place, heading, passenger, building, kSeatsAnimCheckIn))
        return false;
    GoTo(passenger, place, heading, kSeatsAnimCheckIn, building, 0, true);
    return true;
}

// Rates one object for one need and answers in two parts: the animation to use there and, through
// value, how good the offer is. The early ways out give animation 0 and value 0, but the later
// checks of distance and host clear only the value. A non-zero animation alone therefore does not
// mean that the object is usable.
AnimCode PassengerAIController::EvaluateNeedObject(GameObjectPtr passenger, GameObjectPtr object, int32 need,
                                                   float& value)
{
    value = 0.0f;
    const NeedCode code = NeedCode(need);
    // The passenger must carry the need itself; an offer on the object is not enough.
    if (!passenger || need == 0 || !object || !AppGameObject::IsActive(object) ||
        NeedCodes::GetName(code).empty() ||
        !passenger->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, code)))
        return AnimCode(0);
    // A door stands for its building; the distance is the door's.
    GameObjectPtr target = object;
    if (SeatsFlag(object, DOOR))
    {
        // Without a link manager or a linked building the door leads nowhere and serves nothing.
        target = ObjectLinkManager::Exists()
                     ? actormotion::ObjectOfId(ObjectLinkManager::GetInstance()->FindLinkedObject(object, BUILDING, 0))
                     : GameObjectPtr();
        if (!target)
            return AnimCode(0);
    }
    if (!target->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyOffer, code)))
        return AnimCode(0);
    const AnimCode result = AvatarController::GetNeedAnimation(*target, need);
    if (!AvatarController::CanUseNeedObject(passenger, target, result))
        return AnimCode(0);
    value = AvatarController::RateNeedOffer(passenger, target, need, result);
    // Need 40 is exempt from the reach, and so is a passenger indoors.
    if (value > 0.0f && need != kSeatsNeedWatch && !SeatsFlag(passenger, INDOOR) && SeatsOutOfReach(passenger, object))
        value = 0.0f;
    ActorHost* host = ActorHost::Get();
    // The host is asked last and only about candidates that still have a value; one refusal is
    // enough to clear it.
    if (value > 0.0f && !(host->IsAttractiveFor(passenger, target, need) && host->CanServe(passenger, target, need)))
        value = 0.0f;
    return result;
}

bool PassengerAIController::ChooseNeedTarget(GameObjectPtr passenger, int32& need, bool hereOnly)
{
    need = 0;
    if (!passenger || IsAttachedAnimation(passenger))
        return false;
    const int32 schedule = SeatsSchedule(passenger);
    // Only an unbooked passenger or one in the lounge state looks for a need target. In the other
    // states the method ends here, and what the hand holds is left alone.
    if (schedule != kSeatsScheduleUnbooked && schedule != kSeatsScheduleLounge)
        return false;
    // What is in the hand is dealt with before a new target is sought. UseCarriedItem is not given
    // need, so a true result can come with need 0.
    if (const GameObjectPtr item = VisitorAIController::GetHeldItem(passenger))
        if (AvatarController::UseCarriedItem(*this, passenger, item) ||
            AvatarController::TakeToGarbage(*this, passenger, item, need))
            return true;
    return ActorController::ChooseNeedTarget(passenger, need, hereOnly);
}

void PassengerAIController::ChooseNextAnimation(GameObjectPtr passenger, AnimCode& animation)
{
    const GameObjectPtr interactor = passenger ? GetInteractor(passenger) : GameObjectPtr();
    // On entry animation is the action that has ended, and its effect is applied before the base
    // picks the next one. With behaviour off, only the base runs.
    if (passenger && !PeopleFrame::IsBehaviourOff())
    {
        if (animation == kSeatsAnimGarbage)
            ThrowAwayHeldItem(passenger, interactor);
        else if ((animation == kSeatsAnimOperate || animation == kSeatsAnimShopping) && interactor)
        {
            // Away from the counter instead of the actor base's next animation.
            LeaveCounter(*this, passenger, interactor);
            // Only with an interactor is the base skipped; without one, the same two animations go
            // on to it.
            return;
        }
        else if (animation == kSeatsAnimCheckIn)
            SeatsCheckIn(passenger);
    }
    ActorController::ChooseNextAnimation(passenger, animation);
}
