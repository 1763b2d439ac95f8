// How an animal's partner answers when an action starts, when a running action ends and
// what follows it (mating may make the partner pregnant), and what an animal does while it
// is mounted on an object or inside a building.
#include <algorithm>
#include <cmath>
#include <set>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/DoorController.h"
#include "game/actors/SyncAnimController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"
#include "platform/pathengine/cPosition.h"

namespace
{
constexpr AnimCode kReactionAnimWait = AnimCode(113);
constexpr AnimCode kReactionAnimRefuse = AnimCode(120);
constexpr AnimCode kReactionAnimRest = AnimCode(202);
constexpr AnimCode kReactionAnimAmused = AnimCode(209);
constexpr AnimCode kReactionAnimPlay = AnimCode(210);
constexpr AnimCode kReactionAnimImpress = AnimCode(211);
constexpr AnimCode kReactionAnimCopulate = AnimCode(218);
constexpr AnimCode kReactionAnimFemaleCopulate = AnimCode(219);
constexpr AnimCode kReactionAnimHangMounted = AnimCode(348);
constexpr AnimCode kReactionAnimRelaxBar = AnimCode(350);
constexpr AnimCode kReactionAnimRelaxGround = AnimCode(352);
constexpr AnimCode kReactionAnimParent = AnimCode(355);
constexpr AnimCode kReactionAnimOperate = AnimCode(410);
constexpr AnimCode kReactionAnimFeedMilk = AnimCode(424);
constexpr AnimCode kReactionAnimEnterParent = AnimCode(478);
constexpr AnimCode kReactionClassHeal = AnimCode(302);
constexpr NeedCode kReactionNeedOverhand = NeedCode(4);
constexpr NeedCode kReactionNeedRest = NeedCode(10);
constexpr NeedCode kReactionNeedWater = NeedCode(16);
constexpr NeedCode kReactionNeedCopulate = NeedCode(34);
constexpr NeedCode kReactionNeedRelax = NeedCode(38);
constexpr NeedCode kReactionNeedMilk = NeedCode(54);
constexpr NeedCode kReactionNeedSympathy = NeedCode(400);
// Compared with GetMoveTime in OnInteractionTick: an animal whose partner has not come by then
// gives up waiting and chooses again.
constexpr float kReactionLongestWait = 20.0f;
constexpr float kReactionHeatStep = 0.01f;
constexpr float kReactionPi = 3.14159265358979f;

// The actions that simply run once begun.
constexpr int32 kReactionSettlingActions[] = {138, 202, 205, 206, 209, 211, 215, 216, 217, 219, 221, 229, 350, 352, 424};

bool ReactionsFlag(const GameObject& object, HashKey key)
{
    return object.GetBoolVariable(key);
}

// Looks at the animation in ANIMATION, not at the target animation. Partners are drawn into an
// action only from this waiting pose, so one that is busy with something else is not interrupted.
bool ReactionsWaits(const GameObjectPtr& object)
{
    return FindValueOr(*object, ANIMATION, AnimCode(0)) == kReactionAnimWait;
}

int32 ReactionsRestState(const GameObjectPtr& animal)
{
    // Whoever ends an action must send the animal to the state that matches where it is, because
    // indoor and outdoor choices are made by different states.
    return ReactionsFlag(*animal, INDOOR) ? PeopleFrame::kStateIndoors : PeopleFrame::kStateOutdoors;
}

// The rooms that drive the animal themselves.
bool ReactionsInCareRoom()
{
    const String state = PeopleHost::Get()->GetCurrentStateName();
    return state == "stabling" || state == "training" || state == "medicroom";
}

// The need is due: its level at or below the need's threshold.
bool ReactionsIsDue(const GameObject& animal, NeedCode need)
{
    // A level exactly at the threshold is still due. An animal without a level for the need does
    // not have that need, so it is not due.
    const float* level = FindVariable<float>(animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
    return level && *level <= NeedCodes::GetSatisfiedThreshold(need);
}

// The interactor's mounted animation, 349 without one.
AnimCode ReactionsMounted(const GameObjectPtr& interactor)
{
    const uint32* mounted = interactor ? FindVariable<uint32>(*interactor, ANIMMOUNTED) : nullptr;
    return mounted ? static_cast<AnimCode>(*mounted) : ActorController::kAnimStandMounted;
}

// The partner answers the animal's action with its own side of it.
void ReactionsAnswer(const GameObjectPtr& partner, const GameObjectPtr& animal, AnimCode code, int32 difference)
{
    // Both steps belong together: the first gives the partner its animation towards the animal,
    // the second moves its state machine to the under-way state so that it carries the answer out.
    ActorController::Interact(partner, animal, code, difference);
    ActorController::SetAIStateTarget(partner, PeopleFrame::kStateUnderWay);
}

// The action ends: the animal stops and chooses again.
bool ReactionsEnd(const GameObjectPtr& animal)
{
    // The constant false is what OnInteractionTick returns for an action that is over, which lets
    // its branches end with a single return of this call.
    ActorController::Stop(animal);
    ActorController::SetAIStateTarget(animal, ReactionsRestState(animal));
    return false;
}

// The animal is tempted by relax on the object (or, with overhand, hangs from it).
bool ReactionsOffers(AnimalAIController& controller, const GameObjectPtr& animal, const GameObjectPtr& object,
                     NeedCode need)
{
    // Two conditions must meet: the object has something to give, and the animal is short of it. A
    // good place does not tempt a satisfied animal.
    float value = 0.0f;
    controller.EvaluateNeedObject(animal, object, need, value);
    return value > 0.0f && ReactionsIsDue(*animal, need);
}
// True means the start has been dealt with; false hands it to the base class. Three cases are told
// apart: food from the player's avatar, food from an ordinary object, and milk from an animal or a
// keeper. Any other need served by an animal or keeper goes to the base class.
bool ReactionsStartEating(AnimalAIController& controller, const GameObjectPtr& animal, const GameObjectPtr& interactor, AnimCode& animation)
{
    const NeedCode need = NeedCodes::GetNeedOfAnimation(animation);
    const GameObject& other = *interactor;
    if (ReactionsFlag(other, AVATAR))
    {
        if (need == 0)
            return false;
        float value = 0.0f;
        controller.EvaluateNeedObject(animal, interactor, need, value);
        // The offer is checked again at the moment of eating, because the player may have changed
        // or lowered the item during the approach. The refusal is written back to the caller's
        // animation too, and OnInteractionTick then watches for a better offer while it plays.
        if (!(value > 0.0f))
        {
            ActorController::StartAnimation(animal, kReactionAnimRefuse, interactor);
            animation = kReactionAnimRefuse;
            return true;
        }
        GameObjectPtr item;
        AppGameObject::GetItemInSlot(&item, interactor, String("righthand"));
        // ACTORANIM on the item is the player's side of the feeding. If the item has none, the
        // player is not animated, but the animal still eats.
        if (const uint32* offered = item ? FindVariable<uint32>(*item, ACTORANIM) : nullptr)
            ReactionsAnswer(interactor, animal, static_cast<AnimCode>(*offered), 0);
        // The player who feeds an animal becomes its owner, unless someone rides it.
        if (!AnimalAIController::IsMountedByLinked(animal))
        {
            // The old links must go before the new one is made, so that the player ends up as the
            // linked object. A ridden animal keeps its links, since the ride itself is recognised
            // through the first of them.
            ObjectLinkManager::GetInstance()->UnlinkAll(animal);
            ObjectLinkManager::GetInstance()->Link(animal, interactor);
            PeopleHost::Get()->AddUserObject(interactor->GetId(), animal->GetId());
        }
        ActorController::StartAnimation(animal, animation, interactor);
        return true;
    }
    if (!ReactionsFlag(other, ANIMAL) && !ReactionsFlag(other, STAFF))
    {
        ActorController::SetAIStateTarget(animal, PeopleFrame::kStateAnimating);
        return true;
    }
    if (need != kReactionNeedMilk)
        return false;
    // A waiting partner is asked to give milk; one already doing so is left as it is. A partner
    // busy with anything else makes this fail, and the base class decides.
    if (ReactionsWaits(interactor))
        ReactionsAnswer(interactor, animal, kReactionAnimFeedMilk, -1);
    else if (FindValueOr(other, ANIMATION, AnimCode(0)) != kReactionAnimFeedMilk)
        return false;
    ActorController::SetAIStateTarget(animal, PeopleFrame::kStateAnimating);
    return true;
}

// Handles the actions that are not meals. Returning true means the animal has been put into the
// animating state, even when no waiting partner was there to answer. Codes not listed here return
// false and fall to the base class.
bool ReactionsStartAnswered(const GameObjectPtr& animal, const GameObjectPtr& interactor, AnimCode& animation)
{
    for (const int32 settling : kReactionSettlingActions)
        if (animation == settling)
        {
            ActorController::SetAIStateTarget(animal, PeopleFrame::kStateAnimating);
            return true;
        }
    const bool waits = interactor && ReactionsWaits(interactor);
    switch (animation)
    {
    case 208:
    case 412:
        // The partner's answer, 209, is tied to this action: in OnInteractionTick it goes on while
        // the other's target animation is 208 or 412 and ends once that changes.
        if (waits)
            ReactionsAnswer(interactor, animal, kReactionAnimAmused, -1);
        break;
    case kReactionAnimPlay:
        // Play has two kinds of partner. A waiting animal answers with 211, while an obstacle has
        // no side of its own to play and gets its synchronised animation started and set to
        // operate.
        if (waits && ReactionsFlag(*interactor, ANIMAL))
            ReactionsAnswer(interactor, animal, kReactionAnimImpress, 20);
        else if (interactor && ReactionsFlag(*interactor, OBSTACLE))
        {
            SyncAnimController::Start(interactor);
            ActorController::StartAnimation(interactor, kReactionAnimOperate);
        }
        break;
    case kReactionAnimCopulate:
        if (waits)
            ReactionsAnswer(interactor, animal, kReactionAnimFemaleCopulate, 20);
        break;
    case kReactionAnimParent:
        if (waits)
        {
            // The action is swapped for 478 in the caller's reference. The parent answers with
            // 209, and the amused branch of OnInteractionTick accepts 478 in the young one's
            // ANIMATION as a reason to go on. Changing one of the two codes alone would end the
            // parent's side at once.
            animation = kReactionAnimEnterParent;
            ReactionsAnswer(interactor, animal, kReactionAnimAmused, -1);
            ActorController::StartAnimation(animal, ActorController::kAnimStand);
        }
        break;
    default:
        return false;
    }
    ActorController::SetAIStateTarget(animal, PeopleFrame::kStateAnimating);
    return true;
}
} // namespace

// The checks run from general to specific: who controls the animal, whether its state allows an
// action, whether it can stand there, and then the partner's answer. An eating animation without
// an interactor takes the second route, and what neither helper handles reaches the base class.
void AnimalAIController::OnStartAction(GameObjectPtr animal, GameObjectPtr interactor, AnimCode& animation)
{
    if (!animal || ActorHost::Get()->FollowsOthers())
        return;
    const int32 target = GetAIStateTarget(animal);
    // A parked or decaying animal must not be woken by a late action, since the helpers below
    // would overwrite its state target.
    if (target == PeopleFrame::kStateParked || target == PeopleFrame::kStateDecaying)
        return;
    // If the action does not fit at this spot, the animal stands instead and no partner is
    // involved. The caller gets the water variant of standing when the animal is swimming
    // outdoors.
    if (!CanStandAt(animal, FindValueOr(*animal, POSITION, cPosition(0, 0, -1)), GetHeading(animal), interactor,
                    animation, true))
    {
        StartAnimation(animal, kAnimStand);
        const bool swims =
            !ReactionsFlag(*animal, INDOOR) && CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->IsSwimming(animal);
        animation = swims ? AnimCodes::ToWaterAnimation(kAnimStand) : kAnimStand;
        return;
    }
    if (AnimCodes::IsEatAnimation(animation) && interactor)
    {
        if (ReactionsStartEating(*this, animal, interactor, animation))
            return;
    }
    else if (ReactionsStartAnswered(animal, interactor, animation))
        return;
    ActorController::OnStartAction(animal, interactor, animation);
}

// Called while an action runs; false ends it. Each branch asks whether the reason for that
// particular animation still holds, and the ones that find it gone also set the next state. What
// passes every test is left to the base class, which has the final word.
bool AnimalAIController::OnInteractionTick(GameObjectPtr animal, GameObjectPtr interactor, AnimCode animation)
{
    // During a blend or transition the current and target animations can differ, so the
    // comparisons below would judge the wrong one. The action simply goes on until it has settled.
    if (!animal || IsBlending(animal) || IsInTransition(animal))
        return true;
    const bool indoor = ReactionsFlag(*animal, INDOOR);
    // In a care room the ill animal stays on its place while the room treats it.
    if (indoor && HasDisease(animal))
    {
        if (interactor)
            Interact(animal, interactor,
                     AnimCodes::IsAttachedAnimation(GetTargetAnimation(animal)) ? ReactionsMounted(interactor)
                                                                                : kAnimStand);
        SetAIStateTarget(animal, PeopleFrame::kStateIndoors);
        return false;
    }
    // If the partner or object has moved away, the animal stands and chooses again instead of
    // acting on an empty spot.
    if (!IsInteractorInPlace(animal))
    {
        StartAnimation(animal, kAnimStand);
        SetAIStateTarget(animal, ReactionsRestState(animal));
        return false;
    }
    const AnimCode theirs = interactor ? GetTargetAnimation(interactor) : AnimCode(0);
    if (AnimCodes::IsEatAnimation(animation))
    {
        float value = 0.0f;
        // The same evaluation that chose the food now decides whether to go on, so wear, a closed
        // object or a keeper lowering the item all stop the meal. A missing interactor gives 0 and
        // ends it as well.
        EvaluateNeedObject(animal, interactor, NeedCodes::GetNeedOfAnimation(animation), value);
        if (!(value > 0.0f))
            return ReactionsEnd(animal);
    }
    else if (animation == kReactionAnimAmused)
    {
        const AnimCode playing = interactor ? FindValueOr(*interactor, ANIMATION, AnimCode(0)) : AnimCode(0);
        if (theirs != 208 && theirs != 412 && playing != kReactionAnimEnterParent)
            return ReactionsEnd(animal);
    }
    else if (animation == kReactionAnimRest)
    {
        // A vet's treatment keeps it lying.
        if (AnimCodes::GetBase(theirs) != kReactionClassHeal)
            return ReactionsEnd(animal);
    }
    else if (animation == kReactionAnimFeedMilk)
    {
        // The giver of milk keeps its pose only while the other's target animation is 168 or 169,
        // so it is released when the suckling stops or leaves.
        if (theirs != 168 && theirs != 169)
            return ReactionsEnd(animal);
    }
    else if (animation == kReactionAnimWait)
    {
        if (GetMoveTime(animal) >= kReactionLongestWait)
            return ReactionsEnd(animal);
    }
    else if (animation == kReactionAnimRefuse)
    {
        float urgency = 0.0f;
        // While the animal refuses, the player may switch to something better. If the object now
        // offers an action whose need is due, the refusal is cut short and the animal chooses
        // afresh; otherwise the base class decides how long it lasts.
        const AnimCode offered = GetActionForObject(animal, interactor, urgency);
        if (offered != 0 && ReactionsIsDue(*animal, NeedCodes::GetNeedOfAnimation(offered)))
        {
            Stop(animal);
            SetAIStateTarget(animal, PeopleFrame::kStateOutdoors);
            return false;
        }
    }
    else if (!AnimCodes::IsTransferAnimation(animation))
    {
        const AnimCode target = GetTargetAnimation(animal);
        // An animal that is merely standing has finished its action, so its state goes back to
        // choosing. There is no early return here: the base class still decides the result.
        if (target == kAnimStand || target == kAnimStandMounted)
            SetAIStateTarget(animal, ReactionsRestState(animal));
    }
    return ActorController::OnInteractionTick(animal, interactor, animation);
}

bool AnimalAIController::OnNeedSatisfied(GameObjectPtr animal, int32 need)
{
    // The base class runs first and its answer is returned on every path, so the code below adds
    // consequences without changing the outcome.
    const bool ended = ActorController::OnNeedSatisfied(animal, need);
    if (!animal || HasNetworkMode(BaseApplication::kClient))
        return ended;
    const NeedCode n = NeedCode(need);
    const AnimCode target = GetTargetAnimation(animal);
    const GameObjectPtr interactor = GetInteractor(animal);
    if (n == kReactionNeedRest)
    {
        // An ill animal keeps resting, and so does a mother about to give birth.
        if (AnimCodes::IsAttachedAnimation(target) || target == 215 || target == 229 || HasDisease(animal) ||
            (IsPregnant(animal) && GetGestationDaysLeft(animal) == 0))
            return ended;
        StartAnimation(animal, kAnimStand);
        SetAIStateTarget(animal, ReactionsRestState(animal));
        return ended;
    }
    if (n == kReactionNeedWater)
    {
        // The need for water can be met while the animal is already doing something else, and then
        // that action must not be broken off.
        if (NeedCodes::GetNeedOfAnimation(target) == kReactionNeedWater)
        {
            StartAnimation(animal, kAnimStand);
            SetAIStateTarget(animal, ReactionsRestState(animal));
        }
        return ended;
    }
    // Leaving here also skips the release of the partner and the conception below, because a care
    // room directs both sides itself.
    if (n == kReactionNeedSympathy || ReactionsInCareRoom())
        return ended;
    if (HasArrived(animal))
    {
        // An attached animal stays on its mount in the mounted pose; plain standing would take it
        // off without the steps that leaving needs.
        if (AnimCodes::IsAttachedAnimation(target))
            StartAnimation(animal, ReactionsMounted(interactor), interactor);
        else
            StartAnimation(animal, kAnimStand);
        SetAIStateTarget(animal, ReactionsRestState(animal));
    }
    if (!interactor)
        return ended;
    // An object has no state to choose again, so it is only set back to its standing animation.
    // The return also keeps the code below to actors.
    if (!ReactionsFlag(*interactor, ACTOR))
    {
        SyncAnimController::Start(interactor);
        StartAnimation(interactor, kAnimStand);
        return ended;
    }
    // This is the list in NeedsIsPartnerNeed without milk (54). A mother is therefore not stopped
    // when her suckling has had enough; her own tick ends the feeding. An avatar is released
    // whatever the need was.
    const bool partnerNeed = n == 8 || n == 33 || n == kReactionNeedCopulate || n == 41 || n == 403;
    if (ReactionsFlag(*interactor, AVATAR) || (ReactionsFlag(*interactor, ANIMAL) && partnerNeed))
    {
        Stop(interactor);
        SetAIStateTarget(interactor, PeopleFrame::kStateOutdoors);
    }
    const int32 state = FindValueOr<int32>(*interactor, AISTATE, 0);
    // The sex is not tested here. For this need EvaluateNeedObject gives a male candidate no
    // value, which keeps males from being chosen as the partner that conceives.
    if (n == kReactionNeedCopulate && ReactionsFlag(*interactor, ANIMAL) && IsSameKind(animal, interactor) &&
        state != PeopleFrame::kStateDecaying && state != PeopleFrame::kStateParked)
        Conceive(interactor, animal, static_cast<float>(std::fabs(MTRAND()->RandRange(0.0, 1.0))));
    return ended;
}

void AnimalAIController::Conceive(const GameObjectPtr& partner, const GameObjectPtr& animal, float draw)
{
    // The comparison is strict: with a CHANCEGESTATION of 0.3 a draw of 0.29 succeeds and 0.3
    // fails. A partner without the variable has 0 and cannot conceive, as draws start at 0. The
    // pregnancy test keeps a running gestation from being restarted.
    if (!(FindValueOr(*partner, CHANCEGESTATION, 0.0f) > draw) || ReactionsFlag(*partner, STERILE) ||
        ReactionsFlag(*animal, STERILE) || IsPregnant(partner))
        return;
    StartGestation(partner);
    if (!ReactionsFlag(*partner, ENVIRONMENTANIMAL))
        PeopleHost::Get()->AddMessage("reporter", "pregnant", FindValueOr(*partner, OBJECTNAME, WString()),
                                      partner->GetId());
}

bool AnimalAIController::StartMountedAction(const GameObjectPtr& animal, const GameObjectPtr& interactor)
{
    if (!animal || !interactor)
        return false;
    // Relaxing is tried first, so an animal in need of both relaxes before it hangs.
    if (ReactionsOffers(*this, animal, interactor, kReactionNeedRelax))
        Interact(animal, interactor, kReactionAnimRelaxBar);
    else if (ReactionsOffers(*this, animal, interactor, kReactionNeedOverhand))
        Interact(animal, interactor, kReactionAnimHangMounted);
    else
        return false;
    return true;
}

bool AnimalAIController::StartIndoorMountedAction(const GameObjectPtr& animal, const GameObjectPtr& interactor)
{
    if (!animal || !interactor)
        return false;
    GameObjectPtr building;
    // The interactor is the mount inside, and its parent is the building. The two are used for
    // different things: the mount for the pose, the building for its roof, its walls and its door.
    GameObjectManager::GetInstance()->GetObject(FindValueOr<uint32>(*interactor, PARENTID, 0u), &building);
    // An ill animal skips every reason to stay and goes straight to leaving, in line with
    // NeedsRefused, which closes buildings to it.
    if (!HasDisease(animal))
    {
        if (ReactionsOffers(*this, animal, interactor, kReactionNeedRelax))
        {
            Interact(animal, interactor, kReactionAnimRelaxGround);
            return true;
        }
        if (IsWeatherTooBad(animal))
        {
            Interact(animal, interactor, kAnimStandMounted);
            return true;
        }
        // Out of the sun or the cold the animal's heat goes back toward 0.
        float* heat = building ? FindVariable<float>(*animal, HEAT) : nullptr;
        // A roof is enough to cool down, but warming up takes an enclosed building, matching the
        // two searches in ChooseNeedTarget. The pointer to the heat is null without a building, so
        // testing it first also guards the access to the building. From 0.25 the animal needs
        // about 25 calls, and the clamp stops it at 0 instead of swinging to the other side.
        const bool enclosed = building && ReactionsFlag(*building, ENCLOSED);
        if (heat && *heat > 0.0f && (enclosed || ReactionsFlag(*building, ROOFING)))
        {
            Interact(animal, interactor, kAnimStandMounted);
            *heat = std::max(0.0f, *heat - kReactionHeatStep);
            return true;
        }
        if (heat && *heat < 0.0f && enclosed)
        {
            Interact(animal, interactor, kAnimStandMounted);
            *heat = std::min(0.0f, *heat + kReactionHeatStep);
            return true;
        }
    }
    if (!building)
        return false;
    // Gives back the place that StartIndoorAction counted when the animal took this mount, so that
    // another animal can find it free.
    if (int32* count = FindVariable<int32>(*interactor, INTERACTORCOUNT))
        --*count;
    const GameObjectPtr door = DoorController::FindLinked(building, DOOR);
    cPosition exit;
    float heading = 0.0f;
    // The exit is a free place at the door, with the heading to take there. The animal's
    // interactor becomes the building again before it is set down outside the mount.
    if (door && FindPlaceAtActor(animal, door, false, heading, exit))
    {
        Interact(animal, building, kAnimStand);
        SetPosition(exit, animal);
        SetRotation(animal, heading);
    }
    return false;
}

// Choice for an animal inside a building. True means it has taken a mount or been sent to a place;
// false leaves it without an action. An animal already attached skips the search for a mount and
// is offered the building's own action.
bool AnimalAIController::StartIndoorAction(const GameObjectPtr& animal, const GameObjectPtr& building)
{
    if (!animal || !building || HasDisease(animal))
        return false;
    if (!IsAttachedAnimation(animal))
    {
        std::set<uint32> children;
        bool mountable = false;
        // The set holds ids in ascending order, so among several suitable mounts the one with the
        // lowest id is taken.
        if (ObjectSubordinator::GetInstance()->GetChildIds(building, children))
            for (const uint32 id : children)
            {
                GameObjectPtr child;
                if (!GameObjectManager::GetInstance()->GetObject(id, &child) || !ReactionsFlag(*child, MOUNTABLE))
                    continue;
                mountable = true;
                float value = 0.0f;
                EvaluateNeedObject(animal, child, kReactionNeedRelax, value);
                int32* count = FindVariable<int32>(*child, INTERACTORCOUNT);
                // A mount without INTERACTORCOUNT counts as free. Bad weather can stand in for the
                // need to relax, so a contented animal also takes a place, but the mount must have
                // something to offer in either case.
                if ((count ? *count : 0) != 0 || !(value > 0.0f) ||
                    !(ReactionsIsDue(*animal, kReactionNeedRelax) || IsWeatherTooBad(animal)))
                    continue;
                // The place is counted as soon as it is chosen, so the next animal that looks
                // finds it taken. StartIndoorMountedAction takes the count back on leaving.
                if (count)
                    ++*count;
                Interact(animal, child, ReactionsMounted(child));
                return true;
            }
        // In a building made for mounts the animal waits for one to become free or wanted; the
        // building's own action is not used as a substitute.
        if (mountable)
            return false;
    }
    float value = 0.0f;
    const AnimCode code = GetActionForObject(animal, building, value);
    const NeedCode need = NeedCodes::GetNeedOfAnimation(code);
    // The action found must lead to a known need that is due, or the animal would keep using the
    // building while it lacks nothing.
    if (code == 0 || !(value > 0.0f) || need == 0 || !ReactionsIsDue(*animal, need))
        return false;
    const bool centre = ReactionsFlag(*building, INTERACTINDOORCENTER);
    // With INTERACTINDOORCENTER the action takes place at the building's position, otherwise right
    // where the animal stands.
    const cPosition place = FindValueOr(centre ? *building : *animal, POSITION, cPosition(0, 0, -1));
    // The animal's direction is taken relative to the building's rotation about z, in radians. For
    // a building at 0, the right variant gives about 1.57 and the left one about 4.71.
    const float h = FindValueOr(*building, ROTATION, NiPoint3(0.0f, 0.0f, 0.0f)).z;
    float direction = h;
    if (ReactionsFlag(*building, INTERACTINDOORREVERSE))
        direction = -1.0f;
    else if (ReactionsFlag(*building, INTERACTINDOORLEFT))
        direction = h + 3.0f * kReactionPi / 2.0f;
    else if (ReactionsFlag(*building, INTERACTINDOORRIGHT))
        direction = h + kReactionPi / 2.0f;
    GoTo(animal, place, direction, code, building, 0, true);
    return true;
}
