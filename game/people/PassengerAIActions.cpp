// What the actor base and the need controller tell a passenger: each update, an animation
// applied, a tick of its action, a blocked walk, a need served or rising, a threat judged,
// its mood asked for. The ends of eating and drinking and the wear of what it uses follow the
// visitors' rules.
#include <algorithm>
#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/FindVariable.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleFrame.h"
#include "game/people/PeopleHost.h"
#include "platform/pathengine/cPosition.h"

namespace
{
using actormotion::kPi;

constexpr AnimCode kActionJump = AnimCode(404);
constexpr AnimCode kActionPesade = AnimCode(261);
constexpr AnimCode kActionAtSecurity = AnimCode(304);
constexpr AnimCode kActionRelaxSeat = AnimCode(353);
constexpr NeedCode kActionMeatNeed = NeedCode(21);
// What the pesade may last without TIMEPESADE.
constexpr float kActionPesadeTime = 2.0f;
// How far a blocked passenger backs off, along its own heading and without one.
constexpr float kActionBackOffAhead = 100.0f;
constexpr float kActionBackOff = 200.0f;
constexpr int32 kActionCheckedIn = 3;

// The passenger's timed actions, which animate in state 16.
constexpr AnimCode kActionTimed[] = {
    AnimCode(203), AnimCode(231), AnimCode(236), AnimCode(237), AnimCode(238), AnimCode(239),
    AnimCode(353), AnimCode(401), AnimCode(402), AnimCode(403), AnimCode(406), AnimCode(407),
    AnimCode(410), AnimCode(414), AnimCode(417), AnimCode(436), AnimCode(437)};
// Target animations that end an action: stand, sit, mounted stand, ride, drive.
constexpr AnimCode kActionRestingTargets[] = {AnimCode(110), AnimCode(129), AnimCode(349), AnimCode(411),
                                              AnimCode(413)};

template <std::size_t N> bool ActionIsOneOf(AnimCode code, const AnimCode (&codes)[N])
{
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// A jump or an enter or leave animation.
bool ActionIsTransition(AnimCode code)
{
    // Both bounds belong to the range, so 450 and 489 are transitions and 490 is not.
    return code == kActionJump || (code >= 450 && code <= 489);
}

bool ActionFlag(const GameObjectPtr& object, HashKey key)
{
    // A null object gives false, so callers can pass an interactor that may be missing.
    return object && FindValueOr<bool>(*object, key, false);
}

// State 3 indoors, else 2.
void ActionRequestRest(const GameObjectPtr& passenger)
{
    ActorController::SetAIStateTarget(passenger, ActionFlag(passenger, INDOOR) ? PeopleFrame::kStateIndoors
                                                                               : PeopleFrame::kStateOutdoors);
}
} // namespace

bool PassengerAIController::Initialize()
{
    m_Shared.Read(m_Parameters);
    return ActorController::Initialize();
}

void PassengerAIController::OnUpdate(GameObjectPtr passenger)
{
    if (!passenger)
        return;
    UpdateUmbrella(passenger);
    VisitorAIController::UpdateWeatherItem(passenger);
    UpdateCarryPose(passenger);
    ActorController::OnUpdate(passenger);
}

void PassengerAIController::OnStartAction(GameObjectPtr passenger, GameObjectPtr interactor, AnimCode& animation)
{
    // Walking is left alone here, as is a parked passenger; neither reaches the base class.
    if (!passenger || PeopleFrame::IsBehaviourOff() || GetAIStateTarget(passenger) == PeopleFrame::kStateParked ||
        animation == kAnimWalk)
        return;
    // StandIfUnable returning true means the start has been dealt with, and transitions need no
    // state change.
    if (PeopleFrame::StandIfUnable(passenger, interactor, animation) || ActionIsTransition(animation))
        return;
    if (ActionIsOneOf(animation, kActionTimed))
        SetAIStateTarget(passenger, PeopleFrame::kStateAnimating);
    else if (animation == kActionPesade)
    {
        // Only an interactor marked SECURITY starts the check. With another one the pesade is
        // dropped here, without a call to the base class.
        if (ActionFlag(interactor, SECURITY))
        {
            StartAnimation(passenger, kActionAtSecurity);
            SetAIStateTarget(passenger, PeopleFrame::kStateAnimating);
        }
    }
    else
        ActorController::OnStartAction(passenger, interactor, animation);
}

bool PassengerAIController::OnInteractionTick(GameObjectPtr passenger, GameObjectPtr interactor, AnimCode animation)
{
    // While an animation blends or a transition runs, the action is kept going and nothing is
    // judged yet.
    if (!passenger || IsBlending(passenger) || IsInTransition(passenger))
        return true;
    // The interactor has gone or moved, so the passenger stands up and returns to its resting
    // state. False ends the action.
    if (!IsInteractorInPlace(passenger))
    {
        StartAnimation(passenger, kAnimStand);
        ActionRequestRest(passenger);
        return false;
    }
    if (ActionIsTransition(animation))
        return true;
    if (ActionIsOneOf(GetTargetAnimation(passenger), kActionRestingTargets))
    {
        ActionRequestRest(passenger);
        return false;
    }
    // TIMEPESADE sets how long the check lasts. With the default of 2.0, a move time of 2.0 still
    // waits and 2.1 goes through.
    if (animation == kActionPesade &&
        GetMoveTime(passenger) >
            FindValueOr<float>(*passenger, actormotion::AnimKey(AnimCodes::kKeyTime, kActionPesade),
                               kActionPesadeTime))
    {
        // Past the check: on to the lounge.
        if (int32* schedule = FindVariable<int32>(*passenger, SCHEDULESTATE))
            *schedule = kActionCheckedIn;
        Stop(passenger);
        SetAIStateTarget(passenger, PeopleFrame::kStateOutdoors);
        return false;
    }
    const int32 schedule = FindValueOr<int32>(*passenger, SCHEDULESTATE, 0);
    // With a schedule state of 3 the passenger gets up from the seat; with 0 or 4 it stays. There
    // is no return here, so the base class still handles this tick.
    if (animation == kActionRelaxSeat && schedule != 0 && schedule != 4)
    {
        // Only a passenger with nothing to go to relaxes on.
        StartAnimation(passenger, kAnimStand);
        SetAIStateTarget(passenger, PeopleFrame::kStateOutdoors);
    }
    return ActorController::OnInteractionTick(passenger, interactor, animation);
}

void PassengerAIController::OnMoveBlocked(GameObjectPtr passenger, GameObjectPtr blocker, float heading,
                                          AnimCode& next)
{
    if (!passenger)
        return;
    const cPosition here = FindValueOr<cPosition>(*passenger, POSITION, cPosition());
    // Tries to leave the current spot by the given distance. The state changes only when FleeFrom
    // succeeds, so after a failure the caller can go on to its next choice.
    const auto backOff = [&](float distance)
    {
        if (!FleeFrom(passenger, here, distance))
            return false;
        OnPathStart(passenger, false);
        SetAIStateTarget(passenger, PeopleFrame::kStateUnderWay);
        return true;
    };
    if (GetAIStateTarget(passenger) == PeopleFrame::kStateOutdoors && !ActionFlag(passenger, INDOOR))
    {
        const GameObjectPtr interactor = GetInteractor(passenger);
        // With an interactor the way to it is planned again, keeping the target animation. If that
        // fails, control drops to the base class call at the end.
        if (interactor)
        {
            if (GoToInteractor(passenger, interactor, GetTargetAnimation(passenger), false))
                return;
        }
        else if (heading >= 0.0f)
        {
            // A heading of 0 or more is a proposed new direction; a negative one means there is
            // none, and the passenger backs off further instead.
            const float current = GetHeading(passenger);
            if (const float* tolerance = FindVariable<float>(*passenger, TURNTOLERANCE))
            {
                // If the proposed heading equals the current one, turning would change nothing, so
                // backing off is tried first.
                if (heading == current && backOff(kActionBackOffAhead))
                    return;
                // The tolerance is in degrees and the headings are in radians. The difference is
                // wrapped so that directions on both sides of the full turn count as close: 0.05
                // against 6.25 gives about 0.083, or 4.8 degrees, which a tolerance of 5 accepts.
                if (std::fabs(actormotion::WrapSigned(heading - current)) <= kPi / 180.0f * *tolerance)
                {
                    AnimateInPlace(passenger, heading, kAnimWalk, GameObjectPtr(), 0);
                    SetRotation(passenger, heading);
                    // It walks on in the new heading rather than stopping first.
                    next = kAnimWalk;
                    return;
                }
            }
            // Reached when the turn is too wide or TURNTOLERANCE is missing. The move is set to
            // zero before the passenger turns, and next keeps the caller's value.
            StartTargetMove(passenger, NiPoint3::ZERO, NiPoint3::ZERO, kAnimStand);
            AnimateInPlace(passenger, heading, kAnimWalk, GameObjectPtr(), 0);
            return;
        }
        else if (backOff(kActionBackOff))
            return;
    }
    // Reached by passengers that are indoors or in another state, and by those whose new route or
    // retreat failed.
    SetAIStateTarget(passenger, PeopleFrame::kStateOutdoors);
    ActorController::OnMoveBlocked(passenger, blocker, heading, next);
}

bool PassengerAIController::OnNeedSatisfied(GameObjectPtr passenger, int32 need)
{
    // The visitors' rule works on this controller, and its result goes back to the need
    // controller, where it decides whether the need pass ends.
    return VisitorAIController::FinishNeed(*this, passenger, need);
}

void PassengerAIController::OnSatisfactionIncreased(GameObjectPtr passenger, int32 need, float amount)
{
    // Without an interactor there is nothing to wear out. A client returns here as well, so it
    // neither applies wear nor runs the base hook.
    if (!passenger || !GetInteractor(passenger) || ActorHost::Get()->IsClient())
        return;
    VisitorAIController::WearInteractor(passenger, need, amount, m_Shared.useScale, m_iInterval);
    ActorController::OnSatisfactionIncreased(passenger, need, amount);
}

void PassengerAIController::UpdateCondition(GameObjectPtr passenger, int32 count)
{
    if (!passenger)
        return;
    // Zero clears the shown indication, a negative count changes nothing, and a positive one shows
    // the mood.
    if (count == 0)
    {
        if (WString* indication = FindVariable<WString>(*passenger, INDICATIONOBJECTVISUALISATION))
            indication->clear();
        return;
    }
    if (count < 0)
        return;
    // The old messages go first, so repeated calls leave one message rather than a growing pile.
    // The size of the count does not matter: 1 and 5 show the same.
    PeopleHost::Get()->ClearObjectMessages(passenger->GetId());
    PeopleHost::Get()->AddObjectMessage(passenger->GetId(), "happy", WString());
}

bool PassengerAIController::IsThreatenedBy(GameObjectPtr passenger, GameObjectPtr other)
{
    if (!passenger || !other || !passenger->HasVariable<float>(ESCAPEDISTANCE) || !ActionFlag(other, ANIMAL) ||
        GetAIStateTarget(other) == PeopleFrame::kStateDecaying)
        return false;
    // The other has to be strictly stronger: 5 against 5 is no threat, 6 against 5 is. A missing
    // strength counts as 0, and the negated comparison also turns away a value that is no number.
    if (!(FindValueOr<float>(*other, STRENGTH, 0.0f) > FindValueOr<float>(*passenger, STRENGTH, 0.0f)))
        return false;
    // Having the rate variable for need 21 is enough; neither its value nor the animal's present
    // hunger is looked at.
    return other->HasVariable<float>(NeedCodes::GetKey(NeedCodes::kKeyNeed, kActionMeatNeed));
}
