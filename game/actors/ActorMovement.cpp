// The movement step: once per update an actor pursues the goal its target variables hold.
// It chooses this update's animation, moves and turns by the blended move along its path
// or freely, fits itself to what is under it and switches the animation.
#include <cmath>

#include "base/ai/AIHost.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/NavigationController.h"
#include "platform/pathengine/PathEnginePath.h"

using actormotion::AnimKey;
using actormotion::Code;
using actormotion::kPi;
using actormotion::kTwoPi;
using actormotion::ValueOr;
using actormotion::WrapSigned;

namespace
{
// Each update, UpdateMovement picks one animation code for the actor, starting from the stand 110,
// and lets the current animation decide which branch may replace it. Ordinary movement goes to
// FollowPath when the target position is valid and otherwise to TurnToTargetDirection, which hands
// over to MoveFree when there is nothing to turn to. These methods turn the actor at once through
// its ROTATION variable, while the chosen code is written to ANIMATION only at the end, when no
// blend is running or the code is a jump. What must last until the next update lives in the
// actor's variables. Angles are radians, and a negative TARGETDIR means that no direction is
// wanted.
constexpr float kMinTurnTolerance = 0.04f;

float TurnTolerance(const GameObject& actor)
{
    const float* degrees = FindVariable<float>(actor, TURNTOLERANCE);
    if (!degrees)
        return kMinTurnTolerance;
    // The variable holds degrees: 5 gives about 0.087 radians, while 1 gives 0.017 and is raised
    // to 0.04 below.
    float tolerance = kPi / 180.0f * *degrees;
    const float maxTurn = NavigationController::GetMaxTurnAngle();
    if (tolerance > maxTurn)
        tolerance = maxTurn;
    // The floor comes after the cap and so has the last word. The negated comparison also catches
    // a NaN, which would otherwise make every later tolerance test false.
    if (!(tolerance >= kMinTurnTolerance))
        tolerance = kMinTurnTolerance;
    return tolerance;
}

// The code unless the current animation must first return to a stand.
AnimCode SwitchOrStand(GameObject& actor, AnimCode code)
{
    // A refused switch yields the stand, from which CanSwitchAnimation allows any code but 0, so
    // the wanted code can follow on a later update.
    return ActorController::CanSwitchAnimation(actor.GetVariable<AnimCode>(ANIMATION), code) ? code : Code(110);
}

// Turning toward a goal by the turn r of this update: a turn past the goal ends on it.
void TurnTowards(float& heading, float delta, float turn, float goal)
{
    // With heading 1.0 and delta 0.3, a turn of 0.1 gives 1.1, while a turn of 0.5 would overshoot
    // and gives the goal 1.3. A turn against the sign of delta leaves the heading alone.
    if (delta > 0.0f && turn > 0.0f)
        heading = turn > delta ? goal : heading + turn;
    else if (delta < 0.0f && turn < 0.0f)
        heading = turn < delta ? goal : heading + turn;
    else
        return;
    WrapAngle(heading);
}

// Only values from 2 pi upward are wrapped. Wrapping a negative one would turn "no direction",
// such as -1, into the real direction 5.28.
void WrapTargetDirection(GameObject& actor)
{
    if (float* direction = FindVariable<float>(actor, TARGETDIR); direction && *direction >= kTwoPi)
        WrapAngle(*direction);
}

// The target animation begins where the actor stands, unless its current one still plays.
void StartTargetAnimation(const GameObjectPtr& actor, AnimCode& code)
{
    GameObject& object = *actor;
    // The stand is set first, so each early return below leaves the actor standing.
    code = Code(110);
    const AnimCode target = object.GetVariable<AnimCode>(TARGETANIM);
    if (ActorController::IsBlending(actor) || target == 0 || ActorController::IsAnimationRunning(actor))
        return;
    code = target;
    const AnimCode current = object.GetVariable<AnimCode>(ANIMATION);
    // An actor already playing the target, or the water counterpart of it, has taken it up before;
    // applying it again is skipped.
    if (code != current && current != AnimCodes::ToWaterAnimation(code))
    {
        object.GetVariable<cPosition>(TARGETPOS).cell = -1;
        ActorController::ApplyAnimation(actor, code);
    }
}

// Used by the jump and by animation 143. The blocker and the result of MoveStep are dropped, so a
// blocked step here is not reported to NavigationController as it is in MoveFree.
void StepByBlendedMove(const GameObjectPtr& actor)
{
    NiPoint3 move;
    NiPoint3 turn;
    ActorController::EvaluateMoveBlend(actor, move, turn);
    GameObjectPtr blocker;
    float restHeading = -1.0f;
    ActorController::MoveStep(actor, blocker, move, restHeading, false);
}

// Both vectors are zeroed first because a code outside the table skips the lookup; the caller then
// gets no movement instead of stale values.
void MoveVectorsOf(const GameObjectPtr& actor, AnimCode code, NiPoint3& translation, NiPoint3& rotation)
{
    translation = rotation = NiPoint3::ZERO;
    if (code >= 0 && code < AnimCodes::kCount)
        ActorController::GetAnimationMove(actor, code, translation, rotation);
}
} // namespace

// The order of the branches matters: a transition or an attached animation is handled before the
// current code is compared with single numbers, and the target position is looked at only when no
// special animation claims the actor.
void ActorController::UpdateMovement(GameObjectPtr actor)
{
    if (!actor)
        return;
    GameObject& object = *actor;
    // A branch that does not set the code ends in the stand, for example a jump without
    // GRAVITYMODE or a finished 115 or 122.
    AnimCode code = Code(110);
    const AnimCode current = object.GetVariable<AnimCode>(ANIMATION);

    // 1. This update's animation.
    if (IsInTransition(actor))
        UpdateTransition(actor, code);
    else if (IsAttachedAnimation(actor))
        UpdateAttached(actor, code);
    else if (current == 200 || current == 226)
    {
        if (object.GetBoolVariable(CAMERA))
        {
            const AnimCode target = object.GetVariable<AnimCode>(TARGETANIM);
            code = target != 0 ? target : current;
        }
        else
        {
            // Without CAMERA the animation holds itself: the current code is kept and the target
            // is rewritten to 200 on each update.
            code = current;
            WriteTargetAnimation(actor, Code(200));
        }
    }
    else if (AnimCodes::GetKind(current) == AnimCodes::kKindJump)
    {
        if (object.GetBoolVariable(GRAVITYMODE))
        {
            code = current;
            if (!IsBlending(actor))
            {
                // The fall is added to the stored move, so it builds up from update to update:
                // with dt 0.04 each one lowers z by about 1.57. While a blend runs nothing is
                // added. It must precede StepByBlendedMove for this update's step to see it.
                const float dt = AIHost::Get()->GetSecondsPerTick();
                object.GetVariable<NiPoint3>(MOVETRANSLATION).z -= 981.0f * dt * dt;
            }
            StepByBlendedMove(actor);
        }
    }
    else if (current == 143)
    {
        // The code stays 110 here even while the actor still moves, so this branch itself asks for
        // the stand.
        if (object.GetBoolVariable(GRAVITYMODE))
            StepByBlendedMove(actor);
    }
    else if (current == 115 || current == 122)
    {
        if (IsAnimationRunning(actor))
            code = current;
        else
            WriteTargetAnimation(actor, Code(110));
    }
    else if (COLLISIONSYSTEM()->IsValidPosition(object.GetVariable<cPosition>(TARGETPOS)))
        FollowPath(actor, code);
    else
        TurnToTargetDirection(actor, code);

    // 2. Ground, water and floors, except for transitions and attached actors.
    if (!AnimCodes::IsTransferAnimation(code) && !AnimCodes::IsAttachedAnimation(code))
    {
        // The tests above look at the code just chosen, not at the animation still playing, so an
        // actor entering a transition this update is already left out.
        if (object.GetBoolVariable(INDOOR))
            AdaptIndoor(actor, code);
        else
            AdaptToTerrain(actor, code);
    }

    // 3. The switch takes effect once the blend has ended; a jump switches at once.
    if (!IsBlending(actor) || AnimCodes::GetKind(code) == AnimCodes::kKindJump)
    {
        // The move vectors and the blend time are worked out before SetAnimation overwrites
        // ANIMATION. SetAnimation returns false for an unchanged code, so a continuing animation
        // does not restart its blend.
        NiPoint3 translation;
        NiPoint3 rotation;
        MoveVectorsOf(actor, code, translation, rotation);
        int32 mode = 0;
        const float blend = BlendTimeFor(actor, code, mode);
        // A jump gets its move when it is applied.
        if (SetAnimation(actor, code) && code != 404)
            StartMoveBlend(actor, translation, rotation, blend, mode);
    }

    // Done last, after every step that may have moved the actor.
    if (actor->GetBound())
        actor->UpdateBoundCenter();
}

// Three cases in turn: a path is left to follow, the path is gone but the actor is not at its
// target, or the actor has arrived and turns to TARGETDIR before its target animation starts.
void ActorController::FollowPath(GameObjectPtr actor, AnimCode& code)
{
    if (!actor)
        return;
    GameObject& object = *actor;
    WrapTargetDirection(object);
    NiPoint3 move;
    NiPoint3 turn;
    EvaluateMoveBlend(actor, move, turn);
    // A reference into ROTATION: each assignment below turns the actor itself.
    float& heading = object.GetVariable<NiPoint3>(ROTATION).z;
    const float tolerance = TurnTolerance(object);
    CollisionSystemImpl* world = COLLISIONSYSTEM();

    if (HasPath(actor))
    {
        float delta = GetPathHeadingDelta(actor);
        if (turn.z != 0.0f)
        {
            // While a turn plays the actor does not advance. The code comes from the delta before
            // this turn, so it stays a turn even on the update that reaches the path's heading.
            TurnTowards(heading, delta, turn.z, world->GetObjectHeading(actor));
            code = Code(delta > 0.0f ? 112 : delta < 0.0f ? 111 : 110);
            return;
        }
        // A turn on the spot needs a delta beyond both 0.5 and the tolerance. With tolerance 0.3 a
        // delta of 0.4 is left to the steering below; with tolerance 0.7 so is 0.6, while 0.8
        // turns.
        if (delta >= 0.5f && delta > tolerance)
        {
            code = SwitchOrStand(object, Code(112));
            return;
        }
        if (delta <= -0.5f && delta < -tolerance)
        {
            code = SwitchOrStand(object, Code(111));
            return;
        }

        GameObjectPtr blocker;
        if (move.x != 0.0f)
        {
            if (!AdvanceOnPath(actor, move, blocker))
            {
                // A blocked step leaves at once, before the steering, so the heading stays as it
                // was.
                ResetBlendTime(actor);
                code = Code(109);
                NavigationController::ForwardMoveBlocked(actor, blocker, -1.0f, code);
                return;
            }
            // The advance may have used up the path, so HasPath is asked again: 114 while some is
            // left, 110 at its end. The delta is also taken anew, because the path's heading may
            // differ at the new place.
            code = Code(HasPath(actor) ? 114 : 110);
            delta = GetPathHeadingDelta(actor);
        }
        else
        {
            // No forward move yet: the walk is only requested, and an animation that cannot switch
            // directly passes through the stand first.
            AdvanceOnPath(actor, move, blocker);
            code = SwitchOrStand(object, Code(114));
        }

        // Steering: a small turn toward the path, or onto it when that is nearer; a runner
        // always takes the path's heading.
        const float steer = SafeAsin(move.x * 0.00625f);
        const bool running = object.GetVariable<AnimCode>(ANIMATION) == 121;
        // With move.x 16 the steer is asin(0.1), about 0.1. A delta of 0.3 then turns the heading
        // by 0.1, while a delta of 0.08 is within reach and takes the path's heading exactly.
        if (delta > 0.0f)
            heading = steer > delta || tolerance >= delta || running ? world->GetObjectHeading(actor) : heading + steer;
        else if (delta < 0.0f)
            heading =
                -steer < delta || -tolerance <= delta || running ? world->GetObjectHeading(actor) : heading - steer;
        WrapAngle(heading);
        return;
    }

    // Without a path and away from the target there is nothing to follow, so the actor stands and
    // neither turns nor starts its target animation.
    if (object.GetVariable<cPosition>(POSITION) != object.GetVariable<cPosition>(TARGETPOS))
    {
        code = Code(110);
        return;
    }
    GameObjectPtr blocker;
    AdvanceOnPath(actor, move, blocker);
    const float delta = GetTargetDirectionDelta(actor);
    const float direction = object.GetVariable<float>(TARGETDIR);
    if (turn.z != 0.0f)
    {
        if (direction < 0.0f)
            code = Code(110);
        else if (delta == 0.0f)
        {
            heading = direction;
            code = Code(110);
        }
        else
        {
            // The code uses the delta from before the turn. When the turn reaches the direction,
            // the next update finds delta 0 and chooses the stand.
            TurnTowards(heading, delta, turn.z, direction);
            code = Code(delta > 0.0f ? 112 : 111);
        }
        return;
    }
    if (direction >= 0.0f && std::fabs(delta) > tolerance)
    {
        code = Code(delta > 0.0f ? 112 : 111);
        return;
    }
    // The rest is within the tolerance and is closed in one step, so the target animation starts
    // with the exact direction.
    if (direction >= 0.0f)
        heading = direction;
    if (IsInteractorInPlace(actor))
        StartTargetAnimation(actor, code);
    else
    {
        // With the interactor out of place the target animation is given up, not postponed: 110 is
        // written over it.
        code = Code(110);
        WriteTargetAnimation(actor, Code(110));
    }
}

// The case without a valid target position: a wanted direction is turned to first, and only then
// does MoveFree run.
void ActorController::TurnToTargetDirection(GameObjectPtr actor, AnimCode& code)
{
    code = Code(110);
    if (!actor)
        return;
    GameObject& object = *actor;
    WrapTargetDirection(object);
    const float direction = object.GetVariable<float>(TARGETDIR);
    // Written as a negation so that a NaN counts as no direction, like a negative value.
    if (!(direction >= 0.0f))
    {
        MoveFree(actor, code);
        return;
    }
    const float delta = GetTargetDirectionDelta(actor);
    NiPoint3 move;
    NiPoint3 turn;
    EvaluateMoveBlend(actor, move, turn);
    float& heading = object.GetVariable<NiPoint3>(ROTATION).z;
    if (turn.z != 0.0f)
    {
        // A running turn is measured against the smallest tolerance, not the actor's own. With a
        // tolerance of 0.3 a delta of 0.2 starts no turn, but a turn already playing goes on until
        // 0.04.
        if (delta > kMinTurnTolerance || delta < -kMinTurnTolerance)
        {
            TurnTowards(heading, delta, turn.z, direction);
            code = Code(delta > 0.0f ? 112 : 111);
        }
        else
        {
            heading = direction;
            code = Code(110);
        }
        return;
    }
    const float tolerance = TurnTolerance(object);
    if (delta > tolerance)
        code = SwitchOrStand(object, Code(112));
    else if (delta < -tolerance)
        code = SwitchOrStand(object, Code(111));
    else
    {
        heading = direction;
        MoveFree(actor, code);
    }
}

// Turns by the blend and the curve, steps, and then chooses the animation by whether the
// interactor is in place.
void ActorController::MoveFree(GameObjectPtr actor, AnimCode& code)
{
    if (!actor)
        return;
    GameObject& object = *actor;
    NiPoint3 move;
    NiPoint3 turn;
    EvaluateMoveBlend(actor, move, turn);
    float& heading = object.GetVariable<NiPoint3>(ROTATION).z;
    heading += turn.z;
    // The angle a step of move.x covers on a circle of the curve radius.
    const float radius = ValueOr(object, CURVERADIUS, 0.0f);
    // This equals asin(move.x / radius), with the sign of the radius giving the side. Radius -50
    // and move.x 30 give atan2(30, 40), so the heading falls by about 0.64. The guard keeps the
    // root real and skips a step longer than the radius.
    if (radius != 0.0f && move.x != 0.0f && radius * radius > move.x * move.x)
        heading += std::copysign(1.0f, radius) * std::atan2(move.x, std::sqrt(radius * radius - move.x * move.x));
    WrapAngle(heading);

    GameObjectPtr blocker;
    float restHeading = -1.0f;
    if (!MoveStep(actor, blocker, move, restHeading, false))
    {
        code = Code(109);
        NavigationController::ForwardMoveBlocked(actor, blocker, restHeading, code);
        if (blocker)
            NavigationController::ForwardBlockedByObject(actor, blocker, restHeading, code);
        return;
    }

    if (IsInteractorInPlace(actor))
    {
        const AnimCode current = object.GetVariable<AnimCode>(ANIMATION);
        code = current;
        if (!IsBlending(actor))
        {
            const AnimCode target = object.GetVariable<AnimCode>(TARGETANIM);
            // A target of 0 is refused by CanSwitchAnimation too, so an actor without a target
            // animation ends in the stand.
            if (!CanSwitchAnimation(current, target))
                code = Code(110);
            else
            {
                code = target;
                // Three outcomes: a new target is applied, a target still playing is left alone,
                // and one that has started and run out is reported as expired.
                if (code != current && current != AnimCodes::ToWaterAnimation(code))
                    ApplyAnimation(actor, code);
                else if (object.GetVariable<float>(ANIMTIME) > 0.0f && !IsAnimationRunning(actor))
                    NavigationController::ForwardAnimationExpired(actor, code);
            }
        }
    }
    else
    {
        code = Code(110);
        WriteTargetAnimation(actor, Code(110));
    }
    // A step can succeed and still name a blocker. It is reported only here, after the code has
    // been chosen.
    if (blocker)
        NavigationController::ForwardBlockedByObject(actor, blocker, restHeading, code);
}

// Chooses a slower animation or a stand early enough for its stopping distance to fit into the
// path that is left. Without a path the length is 0 and the code stays.
void ActorController::StopBeforeTarget(GameObjectPtr actor, AnimCode& code)
{
    if (!actor)
        return;
    const float rest = GetRemainingPathLength(actor);
    if (!(rest > 0.0f))
        return;
    GameObject& object = *actor;
    if (code == 121)
    {
        // A runner drops to 114 once its stopping distance covers the rest: 200 against 150 does,
        // 200 against 300 does not. The checks below then go on with 114 and its own distance, so
        // a run can become a stand in one call.
        if (const float* runOut = FindVariable<float>(object, AnimKey(AnimCodes::kKeyDistanceToStand, code));
            runOut && *runOut >= rest)
            code = Code(114);
        if (code == 121)
            return;
    }
    const bool swim = AnimCodes::GetKind(code) == AnimCodes::kKindSwim;
    const float distance = ValueOr(
        object, AnimKey(swim ? AnimCodes::kKeyDistanceToWaterStand : AnimCodes::kKeyDistanceToStand, code), 0.0f);
    NiPoint3 move;
    NiPoint3 turn;
    EvaluateMoveBlend(actor, move, turn);
    if (!(distance >= rest) || move.x == 0.0f)
        return;
    NiPoint3 own;
    NiPoint3 ownTurn;
    // Example: a blended step of 2 out of an own step of 4 is 0.5. With 30 left of a stopping
    // distance of 60, also 0.5, the stand is chosen now; with 45 left, 0.75, the actor goes on.
    MoveVectorsOf(actor, code, own, ownTurn);
    // The share of its own step the actor still makes against the share of its stopping
    // distance left.
    if (move.x / own.x >= rest / distance)
    {
        code = Code(swim ? 130 : 110);
        const int32 kind = AnimCodes::GetKind(object.GetVariable<AnimCode>(ANIMATION));
        if (kind == AnimCodes::kKindGroundMove || kind == AnimCodes::kKindSwim)
            ResetBlendTime(actor);
    }
}

// The codes listed may change to any code but 0, and so may every kind except kKindOther. An
// animation of that kind cannot go straight into a ground move or a turn, which is why
// SwitchOrStand puts a stand between.
bool ActorController::CanSwitchAnimation(AnimCode current, AnimCode next)
{
    if (next == 0)
        return false;
    switch (static_cast<int32>(current))
    {
    case 110:
    case 111:
    case 112:
    case 130:
    case 131:
    case 132:
    case 148:
        return true;
    default:
        break;
    }
    if (AnimCodes::GetKind(current) != AnimCodes::kKindOther)
        return true;
    if (AnimCodes::GetKind(next) == AnimCodes::kKindGroundMove)
        return false;
    return next != 111 && next != 112 && next != 131 && next != 132;
}

// The signed shorter way to TARGETDIR: heading 6.2 and direction 0.1 give -6.1, wrapped to about
// 0.18. A result of 0 means either aligned or no direction wanted, so callers test the direction
// themselves.
float ActorController::GetTargetDirectionDelta(GameObjectPtr actor)
{
    if (!actor)
        return 0.0f;
    const float direction = actor->GetVariable<float>(TARGETDIR);
    if (!(direction >= 0.0f))
        return 0.0f;
    const float heading = actor->GetVariable<NiPoint3>(ROTATION).z;
    return direction == heading ? 0.0f : WrapSigned(direction - heading);
}

float ActorController::GetPathHeadingDelta(GameObjectPtr actor)
{
    if (!actor)
        return 0.0f;
    const float path = COLLISIONSYSTEM()->GetObjectHeading(actor);
    const float heading = actor->GetVariable<NiPoint3>(ROTATION).z;
    return path == heading ? 0.0f : WrapSigned(path - heading);
}

// Returns 0 both without a path and at its end.
float ActorController::GetRemainingPathLength(GameObjectPtr actor)
{
    PathEnginePath* path = actor ? actor->GetPath() : nullptr;
    return path ? CollisionSystemImpl::GetPathLength(path) : 0.0f;
}

// Rounding or a long step can push x past 1, where asin gives NaN, and FollowPath would add that
// to the heading.
float ActorController::SafeAsin(float x)
{
    if (x <= -1.0f)
        return -kPi / 2.0f;
    if (x >= 1.0f)
        return kPi / 2.0f;
    return std::asin(x);
}
