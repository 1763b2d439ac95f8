// The blended move of an actor's animation, the blend time and mode of a change of
// animation, the switch of the current animation and the application of the one a
// movement step chose.
#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/PathInterpolator.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorKeptVariables.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/NavigationController.h"

using actormotion::AnimKey;
using actormotion::Code;

namespace
{
// StartMoveBlend stores these numbers as an int16 beside the move and BlendFraction switches on
// them later. BeginTargetMove passes a bare 1 for the linear mode, so renumbering has to cover
// that call too.
enum BlendMode : int32
{
    kBlendStep = 0,
    kBlendLinear = 1,
    kBlendQuadratic = 2,
    kBlendImmediate = 3,
};

// The share of the way from the last to the target move.
float BlendFraction(int32 mode, float blendTime, float moveTime)
{
    // Written as a negation so that a NaN blend time also ends here. Zero or less means the blend
    // is over, which keeps the divisions below from dividing by zero.
    if (!(blendTime > 0.0f))
        return 1.0f;
    switch (mode)
    {
    case kBlendStep:
        // The old move is held whole until the time is up. With a blend time of 0.2, a move time
        // of 0.1 gives 0 and 0.2 gives 1.
        return blendTime > moveTime ? 0.0f : 1.0f;
    case kBlendLinear:
        return std::fmin(moveTime / blendTime, 1.0f);
    case kBlendQuadratic:
    {
        // Capped before squaring, so a late move time stays at 1. A move time of 0.1 in a blend of
        // 0.2 gives 0.5 and returns 0.25, which starts slower than the linear mode.
        const float f = std::fmin(moveTime / blendTime, 1.0f);
        return f * f;
    }
    // kBlendImmediate has no case of its own and ends here, as does any unknown number: the target
    // move shows at once.
    default:
        return 1.0f;
    }
}

NiPoint3 BlendPoint(const NiPoint3& last, const NiPoint3& target, float f)
{
    // The whole way gives the target itself, not last plus a rounded difference.
    if (f >= 1.0f)
        return target;
    return last + (target - last) * f;
}

// The first of: the actor's time variable of the code, of the code's fallback, the general
// variable; keep when it has none.
float BlendTimeVariable(const GameObject& actor, AnimCodes::Key key, AnimCode code, HashKey general, float keep)
{
    // The pointer is tested, not the value, so a variable holding 0 counts as found and stops the
    // search before the fallback and the general variable.
    if (const float* own = FindVariable<float>(actor, AnimKey(key, code)))
        return *own;
    if (const float* fallback = FindVariable<float>(actor, AnimKey(key, AnimCodes::GetFallback(code))))
        return *fallback;
    if (const float* value = FindVariable<float>(actor, general))
        return *value;
    return keep;
}

// A row's code is compared with one animation of the change, while its key and mode are looked up
// for the other one.
struct BlendPhase
{
    int32 code;
    AnimCodes::Key key;
    HashKey general;
    AnimCodes::Mode mode;
    // From or into a run only for ground moves.
    bool groundMovesOnly;
};

// Leaving a stand or a run (matched by the current code, timed by the new one) and entering
// one (matched by the new code, timed by the current one).
const BlendPhase kBlendStartPhases[] = {
    {110, AnimCodes::kKeyTimeFromStand, TIMESTAND2, AnimCodes::kModeFromStand, false},
    {130, AnimCodes::kKeyTimeFromWaterStand, TIMEWSTAND2, AnimCodes::kModeFromWaterStand, false},
    {148, AnimCodes::kKeyTimeFromFlyStand, TIMEFSTAND2, AnimCodes::kModeFromFlyStand, false},
    {121, AnimCodes::kKeyTimeFromRun, TIMERUN2, AnimCodes::kModeFromRun, true},
};
const BlendPhase kBlendEndPhases[] = {
    {110, AnimCodes::kKeyTimeToStand, TIME2STAND, AnimCodes::kModeToStand, false},
    {130, AnimCodes::kKeyTimeToWaterStand, TIME2WSTAND, AnimCodes::kModeToWaterStand, false},
    {148, AnimCodes::kKeyTimeToFlyStand, TIME2FSTAND, AnimCodes::kModeToFlyStand, false},
    {121, AnimCodes::kKeyTimeToRun, TIME2RUN, AnimCodes::kModeToRun, true},
};

// The array reference fixes the size at four rows, so a phase added to either table needs this
// signature changed as well. The codes within a table differ, so at most one row applies per call.
void ApplyBlendPhases(const GameObject& actor, const BlendPhase (&phases)[4], AnimCode matched, AnimCode timed,
                      float& time, int32& mode)
{
    for (const BlendPhase& phase : phases)
        if (matched == phase.code &&
            (!phase.groundMovesOnly || AnimCodes::GetKind(timed) == AnimCodes::kKindGroundMove))
        {
            // The time goes in as the value to keep, so a phase without any variable leaves an
            // earlier time standing. The mode is replaced in either case.
            time = BlendTimeVariable(actor, phase.key, timed, phase.general, time);
            mode = AnimCodes::GetMode(phase.mode, timed);
        }
}
constexpr int32 kBlendStop = 109;
constexpr int32 kBlendJumpDown = 147;
} // namespace

// Blends between the kept last move and the kept target move by the time since the move began. It
// only reads the kept values, so it can be asked at any moment of a blend.
void ActorController::EvaluateMoveBlend(GameObjectPtr actor, NiPoint3& translation, NiPoint3& rotation)
{
    // Cleared before the check, so a caller without an actor gets a zero move and not leftover
    // values.
    translation = rotation = NiPoint3::ZERO;
    if (!actor)
        return;
    using namespace actorkept;
    GameObject& object = *actor;
    Row& row = RowOf(object);
    const float f = BlendFraction(Get(row, object, kMoveInterpolation), Get(row, object, kBlendTime),
                                  Get(row, object, kMoveTime));
    translation = BlendPoint(Get(row, object, kLastMoveTranslation), Get(row, object, kMoveTranslation), f);
    rotation = BlendPoint(Get(row, object, kLastMoveRotation), Get(row, object, kMoveRotation), f);
}

void ActorController::StartMoveBlend(GameObjectPtr actor, const NiPoint3& translation, const NiPoint3& rotation,
                                     float blendTime, int32 mode)
{
    if (!actor)
        return;
    // The move on show must be taken before the kept values are overwritten, because it becomes
    // the start of the new blend. If a linear blend from x 0 to x 2 is halfway, the new one starts
    // from 1 and the actor does not jump.
    NiPoint3 shownTranslation;
    NiPoint3 shownRotation;
    EvaluateMoveBlend(actor, shownTranslation, shownRotation);
    using namespace actorkept;
    GameObject& object = *actor;
    Row& row = RowOf(object);
    Get(row, object, kLastMoveTranslation) = shownTranslation;
    Get(row, object, kLastMoveRotation) = shownRotation;
    Get(row, object, kMoveTranslation) = translation;
    Get(row, object, kMoveRotation) = rotation;
    // A blend time of 0 makes BlendFraction return 1, so the new move shows in full from the
    // start.
    Get(row, object, kBlendTime) = blendTime < 0.0f ? 0.0f : blendTime;
    Get(row, object, kMoveInterpolation) = static_cast<int16>(mode);
    Get(row, object, kMoveTime) = 0.0f;
}

// Works out how long and in which mode the change from the current animation to the code should
// blend. It reads ANIMATION as the animation being left, so it has to run before SetAnimation;
// afterwards both codes are equal and the answer is 0.
float ActorController::BlendTimeFor(GameObjectPtr actor, AnimCode code, int32& mode)
{
    mode = kBlendStep;
    if (!actor)
        return 0.0f;
    const GameObject& object = *actor;
    const AnimCode current = actor->GetVariable<AnimCode>(ANIMATION);
    if (code == current)
        return 0.0f;

    float time = 0.0f;
    // Entering is applied after leaving and so wins. For 110 to 130, the first table gives the
    // time from a stand, then the second replaces it if a variable for entering 130 is found, and
    // replaces the mode regardless.
    ApplyBlendPhases(object, kBlendStartPhases, current, code, time, mode);
    ApplyBlendPhases(object, kBlendEndPhases, code, current, time, mode);
    // The codes 109 and 147 take their own times whatever the phases found, but the mode set by a
    // phase stays. Going from 110 to 109 without TIME2STOP gives 0.2 with the mode for leaving
    // 110.
    if (code == kBlendStop)
        time = actormotion::ValueOr(object, TIME2STOP, 0.2f);
    if (code == kBlendJumpDown)
        time = actormotion::ValueOr(object, TIME2JUMPDOWN, 0.04f);
    return time < 0.0f ? 0.0f : time;
}

void ActorController::ResetBlendTime(GameObjectPtr actor)
{
    if (actor)
        actor->GetVariable<float>(BLENDTIME) = 0.0f;
}

// Makes the code current together with its running time, its path and the place where it began.
// True means a real switch; repeating the current code returns false and leaves its time and path
// untouched.
bool ActorController::SetAnimation(GameObjectPtr actor, AnimCode code)
{
    if (!actor)
        return false;
    GameObject& object = *actor;
    AnimCode* animation = FindVariable<AnimCode>(object, ANIMATION);
    if (!animation)
    {
        object.GetVariable<AnimCode>(ANIMATION); // the record of the missing variable
        return false;
    }
    if (*animation == code)
        return false;

    float& animTime = object.GetVariable<float>(ANIMTIME);
    // The time stays 0 unless the actor has a time variable for the code or a transfer animation
    // supplies a path.
    animTime = 0.0f;
    // Dropped first, so the path of the previous animation does not stay on when the new one has
    // none.
    object.SetAnimationPath(nullptr);
    if (const float* time = FindVariable<float>(object, AnimKey(AnimCodes::kKeyTime, code)))
        animTime = *time;
    else if (AnimCodes::IsTransferAnimation(code))
        if (const PathInterpolator* path = NavigationController::GetAnimationPath(actor, code))
        {
            object.SetAnimationPath(path);
            // Read back from the object because Update needs a path that is not const, and the
            // duration is taken from that same path.
            if (PathInterpolator* own = object.GetAnimationPath())
            {
                own->Update(0.0f);
                animTime = own->GetDuration();
            }
        }

    // Keeps the place and rotation at the moment of the switch as the base of the new animation.
    object.GetVariable<NiPoint3>(BASETRANSLATION) = object.GetVariable<NiPoint3>(TRANSLATION);
    object.GetVariable<NiPoint3>(BASEROTATION) = object.GetVariable<NiPoint3>(ROTATION);
    const AnimCode old = *animation;
    *animation = code;
    // Called last, so the listener finds the new ANIMATION, ANIMTIME and base values already in
    // place.
    NavigationController::OnAnimationChange(actor, old, code);
    return true;
}

// Adjusts the code a movement step chose, lets the controller replace it, and keeps recording and
// replay in step. The code is both input and output, so the caller must go on with the value
// handed back.
void ActorController::ApplyAnimation(GameObjectPtr actor, AnimCode& code)
{
    if (!actor)
        return;
    GameObject& object = *actor;
    const GameObjectPtr interactor = GetInteractor(actor);
    if (COLLISIONSYSTEM()->IsSwimming(actor))
        code = AnimCodes::ToWaterAnimation(code);
    // The interactor's ANIMMOUNTED becomes the target animation, so it is what the actor is
    // heading for once the attached one has been played.
    if (interactor && AnimCodes::IsAttachedAnimation(code))
        if (const uint32* mounted = FindVariable<uint32>(*interactor, ANIMMOUNTED))
            WriteTargetAnimation(actor, Code(static_cast<int32>(*mounted)));
    if (code == 404)
    {
        WriteTargetAnimation(actor, Code(110));
        object.GetVariable<cPosition>(TARGETPOS).cell = -1;
        NiPoint3 translation;
        NiPoint3 rotation;
        GetAnimationMove(actor, code, translation, rotation);
        int32 mode = 0;
        const float blend = BlendTimeFor(actor, code, mode);
        StartMoveBlend(actor, translation, rotation, blend, mode);
        // The interactor was fetched above, before the id is cleared, so NotifyAnimationStart
        // still receives it.
        object.GetVariable<uint32>(INTERACTORID) = 0;
    }

    // Taken after the water conversion, so only a change made during the notification counts as
    // the controller's own choice. If 114 goes in and 109 comes out, 109 is recorded.
    const AnimCode chosen = code;
    NavigationController::NotifyAnimationStart(actor, interactor, code);

    // A controller's own choice is recorded so that a replay plays it again.
    AnimCode* onAction = FindVariable<AnimCode>(object, ONACTIONANIM);
    ActorHost* host = ActorHost::Get();
    if (host->IsReplaying())
    {
        if (onAction && *onAction != 0)
        {
            // The recorded choice overrides whatever the notification did, and is then zeroed so
            // that it is played once. Zero stands for no record.
            code = *onAction;
            *onAction = Code(0);
        }
        return;
    }
    // An older choice is cleared first, so it cannot be taken for one belonging to this animation.
    if (onAction)
        *onAction = Code(0);
    if (onAction && host->IsRecording() && code != chosen)
    {
        *onAction = code;
        object.SetVariableChanged<AnimCode>(ONACTIONANIM);
        ReplicateActorChanges(actor);
    }
}

float ActorController::GetHeading(GameObjectPtr object)
{
    return object ? object->GetVariable<NiPoint3>(ROTATION).z : 0.0f;
}

float ActorController::GetMoveTime(GameObjectPtr object)
{
    return object ? object->GetVariable<float>(MOVETIME) : 0.0f;
}

bool ActorController::IsBlending(GameObjectPtr object)
{
    if (!object)
        return false;
    actorkept::Row& row = actorkept::RowOf(*object);
    // Strictly greater, matching the step mode: once the move time equals the blend time, the
    // blend is over.
    return actorkept::Get(row, *object, actorkept::kBlendTime) > actorkept::Get(row, *object, actorkept::kMoveTime);
}

// An animation time of 0, as SetAnimation leaves it for a code without time or path, never counts
// as running once the move time is 0 or more. The move time restarts in StartMoveBlend, not in
// SetAnimation.
bool ActorController::IsAnimationRunning(GameObjectPtr object)
{
    if (!object)
        return false;
    actorkept::Row& row = actorkept::RowOf(*object);
    return actorkept::Get(row, *object, actorkept::kAnimTime) > actorkept::Get(row, *object, actorkept::kMoveTime);
}

bool ActorController::IsAttachedAnimation(GameObjectPtr object)
{
    return object && AnimCodes::IsAttachedAnimation(object->GetVariable<AnimCode>(ANIMATION));
}

bool ActorController::IsInInteractionAnimation(GameObjectPtr object)
{
    if (!object)
        return false;
    const AnimCode code = object->GetVariable<AnimCode>(ANIMATION);
    return code < 700 && AnimCodes::IsAttachedAnimation(code);
}

bool ActorController::IsInTransition(GameObjectPtr object)
{
    return object && AnimCodes::IsTransferAnimation(object->GetVariable<AnimCode>(ANIMATION));
}
