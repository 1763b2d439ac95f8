// The animals' state machine on the actor base's dispatch: almost every decision is taken on
// ticks, by state 0 (death, flight, birth, shelter, rest) and by state 2 (the next need
// target); the other states walk, act, decay or give birth. Also the death check and the
// mating partner's conception.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/MessageController.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/people/AnimalAIController.h"
#include "game/people/NeedController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"

namespace
{
// StartNeedTarget sets this state when the chosen target is a living actor, and TickApproaching
// then runs on its ticks.
constexpr int32 kStatesApproaching = 6;
constexpr int32 kStatesGivingBirth = 19;
constexpr AnimCode kStatesWait = AnimCode(113);
constexpr AnimCode kStatesFight = AnimCode(117);
constexpr AnimCode kStatesHang = AnimCode(161);
constexpr AnimCode kStatesDead = AnimCode(200);
constexpr AnimCode kStatesRest = AnimCode(202);
constexpr NeedCode kStatesRestNeed = NeedCode(10);
constexpr NeedCode kStatesCopulateNeed = NeedCode(34);

// An object without the variable counts as false, so callers need no separate check for its
// presence.
bool StatesFlag(const GameObject& object, HashKey key)
{
    return FindValueOr(object, key, false);
}

// Free to take a decision: on its feet outdoors, no animation, transition or blend running,
// not attached to an interactor.
bool StatesIsIdle(const GameObjectPtr& animal)
{
    return ActorController::GetGravityMode(animal) && !ActorController::IsAnimationRunning(animal) &&
           !ActorController::IsInTransition(animal) && !ActorController::IsBlending(animal) &&
           !ActorController::IsAttachedAnimation(animal) && !StatesFlag(*animal, INDOOR);
}

// Where an animal that has got somewhere chooses next.
int32 StatesPlaceState(const GameObject& animal)
{
    return StatesFlag(animal, INDOOR) ? PeopleFrame::kStateIndoors : PeopleFrame::kStateOutdoors;
}

// The flags alone also match an animal that is already decaying; StatesIsLivingActor adds the
// check that rules it out.
bool StatesIsActorKind(const GameObject& object)
{
    return StatesFlag(object, ANIMAL) || StatesFlag(object, VISITOR) || StatesFlag(object, STAFF);
}

// Accepts a null pointer and answers false. It looks at the state target, so an animal counts as
// dead from the moment TickAny heads it for decay.
bool StatesIsLivingActor(const GameObjectPtr& object)
{
    return object && StatesIsActorKind(*object) &&
           ActorController::GetAIStateTarget(object) != PeopleFrame::kStateDecaying;
}

bool StatesIsPartnerNeed(int32 need)
{
    return need == 33 || need == 8 || need == kStatesCopulateNeed || need == 403 || need == 41 || need == 54;
}

// The first cause that applies, in the order the player is told.
const char* StatesDeathLabel(const GameObjectPtr& animal)
{
    // A missing HEAT reads as 0, which matches neither heat test. Because the first match wins, an
    // animal with heat 1.2 that is also past its life span is reported as "dieofsunstroke".
    const float heat = FindValueOr(*animal, HEAT, 0.0f);
    NeedCode food = NeedCode(0);
    if (ActorController::HasSevereDisease(animal))
        return "dieofillness";
    if (heat >= 1.0f)
        return "dieofsunstroke";
    if (heat <= -1.0f)
        return "dieoffreeze";
    if (AnimalAIController::IsPastLifeSpan(animal))
        return "dieofsenility";
    if (NeedController::IsThirsty(animal, 0.0f))
        return "dieofthirst";
    // The food found is only an output the call requires; the label doesn't use it.
    if (NeedController::FindStarvingFood(animal, food, 0.0f))
        return "dieofstarvation";
    // Reached when the rest need has run out but none of the causes above applies.
    return "dieofdebility";
}
} // namespace

// Works in two passes. The first switch answers the passive states, runs decay and rejects unknown
// states with false; the second runs the remaining states inside a QueryScope. A call that
// IsStateTick turns down returns the handled value it filled in.
bool AnimalAIController::HandleState(GameObjectPtr animal, int32 event, ActorMessage* message, int32 state)
{
    bool handled = false;
    if (!PeopleFrame::IsStateTick(animal, event, message, state, handled))
        return handled;
    switch (state)
    {
    case PeopleFrame::kStateWaiting:
    case PeopleFrame::kStateParked:
        return true;
    case PeopleFrame::kStateDecaying:
        // Runs before the QueryScope below is opened, and may destroy the animal.
        TickDecaying(animal);
        return true;
    case PeopleFrame::kStateAny:
    case PeopleFrame::kStateStart:
    case PeopleFrame::kStateOutdoors:
    case PeopleFrame::kStateIndoors:
    case PeopleFrame::kStateUnderWay:
    case kStatesApproaching:
    case PeopleFrame::kStateAnimating:
    case kStatesGivingBirth:
        break;
    default:
        return false;
    }
    // Lives until the function returns, so it covers whichever tick handler the second switch
    // picks.
    const PeopleFrame::QueryScope bounds(*this, animal);
    switch (state)
    {
    case PeopleFrame::kStateAny:
        TickAny(animal);
        break;
    case PeopleFrame::kStateStart:
        // A hanging animal gets no new state target here, so it is not released to the outdoor or
        // indoor decisions.
        if (GetTargetAnimation(animal) == kStatesHang)
            break;
        SetWaterMode(animal, StatesFlag(*animal, WATERNAVIGATOR));
        SetSmoothMode(animal, 2);
        SetAIStateTarget(animal, StatesPlaceState(*animal));
        break;
    case PeopleFrame::kStateOutdoors:
        TickOutdoors(animal);
        break;
    case PeopleFrame::kStateIndoors:
        TickIndoors(animal);
        break;
    case PeopleFrame::kStateUnderWay:
        TickUnderWay(animal);
        break;
    case kStatesApproaching:
        TickApproaching(animal);
        break;
    case PeopleFrame::kStateAnimating:
        OnInteractionTick(animal, GetInteractor(animal), FindValueOr(*animal, ANIMATION, AnimCode(0)));
        break;
    // Stands for kStatesGivingBirth, the one state the first switch lets through without a case
    // here. A state added above but not given its own case here would end up giving birth.
    default:
        GiveBirth(animal);
        break;
    }
    return true;
}

// The order of the checks is their priority: death, flight, birth, shelter, rest. Each one that
// fires sets a state target and returns, so at most one decision is taken per tick. The status
// report comes first and is made even for an animal that is busy or decaying.
void AnimalAIController::TickAny(const GameObjectPtr& animal)
{
    ReportStatus(animal, 0);
    const int32 target = GetAIStateTarget(animal);
    if (target == PeopleFrame::kStateDecaying || target == PeopleFrame::kStateParked ||
        target == PeopleFrame::kStateWaiting || target == 10 || target == 11 || !StatesIsIdle(animal))
        return;
    if (CheckDeath(animal))
    {
        // CheckDeath has only started the animation and the message. This state target makes it a
        // lasting death: the test at the top and the one in CheckDeath both refuse a decaying
        // animal, so the death isn't reported again.
        Head(animal, false, PeopleFrame::kStateDecaying);
        return;
    }
    if (TryFlee(animal))
    {
        // Flight doesn't need a path. With one the animal travels under way; without one it is
        // handled as animating.
        Head(animal, true, HasPath(animal) ? PeopleFrame::kStateUnderWay : PeopleFrame::kStateAnimating);
        return;
    }
    // Idle means outdoors: a mother due inside waits until she is out.
    if (IsPregnant(animal) && GetGestationDaysLeft(animal) == 0)
    {
        StartAnimation(animal, kStatesRest);
        Head(animal, false, kStatesGivingBirth);
        return;
    }
    if (SeekShelter(animal))
    {
        Head(animal, true, PeopleFrame::kStateUnderWay);
        return;
    }
    // An animal busy with an action can still be interrupted by everything above, but not by rest.
    if (target == PeopleFrame::kStateAnimating)
        return;
    if (TryRest(animal))
    {
        Head(animal, false, PeopleFrame::kStateUnderWay);
    }
}

// Linked objects come first, then an attached interactor, then needs, and other actions only if no
// need target was started. Each step returns, so the later ones see only an animal that the
// earlier ones left free.
void AnimalAIController::TickOutdoors(const GameObjectPtr& animal)
{
    if (!GetGravityMode(animal))
        return;
    if (FollowLinkedObject(animal))
    {
        Head(animal, true, PeopleFrame::kStateUnderWay);
        return;
    }
    if (IsAttachedAnimation(animal))
    {
        const GameObjectPtr interactor = GetInteractor(animal);
        // If the mounted action can't start, the animal stands at its interactor and the state
        // target is left alone, so a later tick can try again.
        if (StartMountedAction(animal, interactor))
            SetAIStateTarget(animal, PeopleFrame::kStateAnimating);
        else
            StartAnimation(animal, kAnimStand, interactor);
        return;
    }
    const AnimCode aim = GetTargetAnimation(animal);
    // A leftover target animation is first replaced by standing; the choice of a need waits for a
    // later tick.
    if (aim != kAnimStand && aim != kAnimWaterStand && !IsIdleAnimation(animal, aim))
    {
        StartAnimation(animal, kAnimStand);
        return;
    }
    if (StartNeedTarget(animal))
        return;
    if (OnActionUpdate(animal))
    {
        Head(animal, false, PeopleFrame::kStateUnderWay);
    }
}

// Returns true once a target is chosen and the animal has been given its next state. TickOutdoors
// uses the result to skip other actions; TickUnderWay ignores it.
bool AnimalAIController::StartNeedTarget(const GameObjectPtr& animal)
{
    int32 need = 0;
    if (!ChooseNeedTarget(animal, need, false))
        return false;
    const GameObjectPtr interactor = GetInteractor(animal);
    // The partner waits for the animal; one already waiting is not started again, and a dead
    // one is never taken out of its decay.
    if (StatesIsLivingActor(interactor) && StatesIsPartnerNeed(need) &&
        GetTargetAnimation(interactor) != kStatesWait)
    {
        StartAnimation(interactor, kStatesWait, animal, -1);
        SetAIStateTarget(interactor, PeopleFrame::kStateUnderWay);
    }
    // Any living target is approached, but only partner needs make it wait. With need 34 and a
    // living partner, the partner waits and the animal goes to state 6; with another need the
    // target is approached without being stopped.
    if (StatesIsLivingActor(interactor))
    {
        Head(animal, true, kStatesApproaching);
        return true;
    }
    // The animal hurries only to a feeder. A null interactor gives no hurry, and the flag isn't
    // read from it.
    Head(animal, interactor && StatesFlag(*interactor, FEEDER), PeopleFrame::kStateUnderWay);
    return true;
}

void AnimalAIController::TickIndoors(const GameObjectPtr& animal)
{
    const GameObjectPtr interactor = GetInteractor(animal);
    if (!interactor)
    {
        SetAIStateTarget(animal, PeopleFrame::kStateOutdoors);
        return;
    }
    if (StatesFlag(*interactor, TRAP))
    {
        // Returns whether or not the trap names an animation, so a trapped animal never reaches
        // the walk to the door below.
        if (const uint32* code = FindVariable<uint32>(*interactor, INTERACTORANIM))
            StartAnimation(animal, AnimCode(*code), interactor);
        return;
    }
    if (IsAttachedAnimation(animal))
    {
        if (StartIndoorMountedAction(animal, interactor))
            SetAIStateTarget(animal, PeopleFrame::kStateAnimating);
        return;
    }
    if (StartIndoorAction(animal, interactor))
    {
        SetAIStateTarget(animal, PeopleFrame::kStateUnderWay);
        return;
    }
    if (!StatesFlag(*interactor, BUILDING))
        return;
    // Straight to the door, without curves.
    SetSmoothMode(animal, 0);
    // Reached only in a building where no indoor action could be started. Without a route the
    // state target stays, and a later tick tries again.
    if (GoToInteractor(animal, interactor, kAnimGoIndoor, false))
    {
        Head(animal, false, PeopleFrame::kStateUnderWay);
    }
    // Restored on both outcomes; 2 is also the mode set in the start state.
    SetSmoothMode(animal, 2);
}

// Common way into a new state: reports the start and its hurry, then sets the target. It also
// serves states without a walk, such as decay and birth.
void AnimalAIController::Head(const GameObjectPtr& animal, bool hurry, int32 state)
{
    OnPathStart(animal, hurry);
    SetAIStateTarget(animal, state);
}

void AnimalAIController::GiveUp(const GameObjectPtr& animal)
{
    Stop(animal);
    Head(animal, false, PeopleFrame::kStateOutdoors);
}

// Checks the trip from outside in: linked object, interactor still in place, path, arrival. Only
// an idle animal that has not arrived gets as far as choosing again. Unlike TickApproaching, it
// gives up when the interactor is out of place instead of following it.
void AnimalAIController::TickUnderWay(const GameObjectPtr& animal)
{
    if (FollowLinkedObject(animal))
    {
        OnPathStart(animal, true);
        return;
    }
    if (!IsInteractorInPlace(animal))
    {
        GiveUp(animal);
        return;
    }
    if (NeedsPath(animal))
    {
        if (!RepathToTarget(animal))
            GiveUp(animal);
        return;
    }
    if (HasArrived(animal))
    {
        Head(animal, false, StatesPlaceState(*animal));
        return;
    }
    if (!StatesIsIdle(animal))
        return;
    const GameObjectPtr interactor = GetInteractor(animal);
    if (!interactor)
    {
        StartNeedTarget(animal);
        return;
    }
    // Someone took the spot meanwhile: another one at the same interactor.
    const cPosition spot = FindValueOr(*animal, TARGETPOS, cPosition());
    const String type = FindValueOr(*animal, COLLISIONTYPE, String());
    // The tests short-circuit: a new spot is looked for only if the old one is blocked, and the
    // trip is given up only if that fails too. Without a collision system the spot counts as free.
    if (CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->TestCollisionAt(type, animal, spot, true) &&
        !GoToInteractor(animal, interactor, GetTargetAnimation(animal), false))
        GiveUp(animal);
}

void AnimalAIController::TickApproaching(const GameObjectPtr& animal)
{
    if (!IsInteractorInPlace(animal))
    {
        const AnimCode aim = GetTargetAnimation(animal);
        // The target can move, so the animal aims at it again with the same animation. Standing is
        // no aim to pursue, and ends the approach like a failed route.
        if (aim == kAnimStand || !GoToInteractor(animal, GetInteractor(animal), aim, false))
        {
            GiveUp(animal);
            return;
        }
        // After aiming again, the animal hurries only for a fight with a path and a TARGETDIR of
        // at least 0. A missing TARGETDIR reads as -1, which means no hurry.
        OnPathStart(animal,
                    aim == kStatesFight && HasPath(animal) && FindValueOr(*animal, TARGETDIR, -1.0f) >= 0.0f);
        return;
    }
    if (NeedsPath(animal))
    {
        if (RepathToTarget(animal))
            OnPathStart(animal, true);
        else
            GiveUp(animal);
        return;
    }
    if (HasArrived(animal))
    {
        Head(animal, false, StatesPlaceState(*animal));
        return;
    }
    OnPathStart(animal, true);
}

// Without a DECAY variable nothing happens. Place and heading are copied first, because the animal
// may be gone by the time the cadaver is created from them.
void AnimalAIController::TickDecaying(const GameObjectPtr& animal)
{
    const float* decay = FindVariable<float>(*animal, DECAY);
    if (!decay)
        return;
    const NiPoint3 spot = FindValueOr(*animal, TRANSLATION, NiPoint3::ZERO);
    const float heading = FindValueOr(*animal, ROTATION, NiPoint3::ZERO).z;
    // A decay already at its end (set so, or loaded so) ends the animal as the last step would.
    if (*decay < FindValueOr(*animal, MAXDECAY, 1.0f))
    {
        if (!PeopleFrame::StepDecay(animal, m_iInterval))
            return;
    }
    else
        AppGameObject::DestroyObject(animal->GetId(), false, 0);

    if (!Config::Exists(u"cadaver", u"special"))
    {
        ErrorAt(u"Source\\AnimalAIController", __LINE__)
            ->DebugFormat(u"no entry # of # for the body of #", u"cadaver", u"special", animal->GetName());
        return;
    }
    GameObjectPtr cadaver;
    AppGameObject::CreateObject(cadaver, u"cadaver", u"special", spot, heading, true, 0, 0, 0);
    if (!cadaver)
        return;
    // Actors get gravity through the controller; any other object has its variable written
    // directly, if it has one.
    if (StatesFlag(*cadaver, ACTOR))
        SetGravityMode(cadaver, true);
    else if (bool* gravity = FindVariable<bool>(*cadaver, GRAVITYMODE))
        *gravity = true;
}

// Death depends on one value, the satisfaction of need 10: at 0.0 the animal dies, at 0.01 it
// lives, and without the variable it can't die here. The caller must set the decaying state after
// a true result.
bool AnimalAIController::CheckDeath(const GameObjectPtr& animal)
{
    if (!animal || !PeopleHost::Get()->AnimalsCanDie() ||
        GetAIStateTarget(animal) == PeopleFrame::kStateDecaying)
        return false;
    const float* rest =
        FindVariable<float>(*animal, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kStatesRestNeed));
    if (!rest || *rest > 0.0f)
        return false;
    StartAnimation(animal, kStatesDead);
    // Environment animals die without a message, but the result is still true.
    if (!StatesFlag(*animal, ENVIRONMENTANIMAL))
        PeopleHost::Get()->AddMessage("reporter", StatesDeathLabel(animal),
                                      FindValueOr(*animal, OBJECTNAME, WString()), animal->GetId());
    return true;
}

void AnimalAIController::TryConception(const GameObjectPtr& animal)
{
    const GameObjectPtr partner = animal ? GetInteractor(animal) : GameObjectPtr();
    if (!partner)
        return;
    const int32 state = FindValueOr<int32>(*partner, AISTATE, 0);
    const float* copulate =
        FindVariable<float>(*partner, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kStatesCopulateNeed));
    // The partner must be neither decaying nor parked, and its satisfaction for need 34 must be
    // above 0. The negated comparison also turns away a NaN.
    if (state == PeopleFrame::kStateDecaying || state == PeopleFrame::kStateParked || !copulate ||
        !(*copulate > 0.0f))
        return;
    // The draw's top 24 bits: a float of the full 32 would round the largest draws up to 1,
    // and a chance of 1 must always conceive.
    const float draw = static_cast<float>(MTRAND()->RandInt() >> 8) * (1.0f / 16777216.0f);
    // The largest draw is 16777215 / 16777216, just under 1. The partner is passed first and the
    // animal second; swapping them would swap their roles.
    Conceive(partner, animal, draw);
}
