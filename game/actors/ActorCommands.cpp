// The commands that make an actor do something where it stands: an animation, an interaction,
// a fixed move, a stop; and the "move" vector an animation carries.
#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"

namespace
{
const NiPoint3 kNoMove(0.0f, 0.0f, 0.0f);
} // namespace

// Sets the animation as a goal at the spot: path, target place and direction are dropped first, so
// that no earlier order keeps the actor walking. A replay refuses the command for other objects as
// well as for actors.
void ActorController::StartAnimation(GameObjectPtr object, AnimCode code, GameObjectPtr interactor,
                                     int32 difference, const String& nodeName)
{
    if (!object || ActorHost::Get()->IsReplaying())
        return;
    if (!IsActor(object))
    {
        // Written straight to ANIMATION, since such an object has no target to work towards. The
        // interactor, difference and node name are ignored here.
        SetMarked(object, ANIMATION, code);
        ReplicateActorChanges(object);
        return;
    }
    DropPath(object);
    ClearTargetPosition(object);
    SetMarked(object, TARGETDIR, -1.0f);
    SetTargetAnimation(object, code);
    SetMarked(object, CURVERADIUS, 0.0f);
    SetInteractorData(object, interactor, difference, nodeName);
    // Comes after all the writes, so the marks of the whole order go out together.
    ReplicateActorChanges(object);
}

void ActorController::Interact(GameObjectPtr actor, GameObjectPtr interactor, AnimCode code, int32 difference,
                               const String& nodeName)
{
    if (!actor)
        return;
    if (!IsActor(actor))
    {
        StartAnimation(actor, code, interactor, difference, nodeName);
        return;
    }
    // The zero move replaces any fixed move still in effect, which StartAnimation alone would
    // leave running.
    PrepareInteraction(actor, kNoMove, kNoMove, code);
    StartAnimation(actor, code, interactor, difference, nodeName);
    // An attached animation seats the actor at once, also during a replay.
    if (!interactor || !AnimCodes::IsAttachedAnimation(code))
        return;
    // Has to come before the two placements, which read TARGETTRANSLATION and TARGETROTATION.
    ComputeInteractionTarget(actor, interactor, code);
    SetTranslation(actor->GetVariable<NiPoint3>(TARGETTRANSLATION), actor);
    SetRotation(actor, actor->GetVariable<NiPoint3>(TARGETROTATION).z);
}

namespace
{
// A difference in any one of the three makes the order a new one; only a full match is a repeat.
bool CommandsMoveDiffers(GameObject& actor, const NiPoint3& translation, const NiPoint3& rotation, AnimCode code)
{
    return actor.GetVariable<NiPoint3>(TARGETMOVETRANSLATION) != translation ||
           actor.GetVariable<NiPoint3>(TARGETMOVEROTATION) != rotation ||
           actor.GetVariable<AnimCode>(TARGETANIM) != code;
}
} // namespace

void ActorController::StartTargetMove(GameObjectPtr actor, const NiPoint3& translation, const NiPoint3& rotation,
                                      AnimCode code)
{
    StartMove(actor, translation, rotation, code, false);
}

void ActorController::PrepareInteraction(GameObjectPtr actor, const NiPoint3& translation,
                                         const NiPoint3& rotation, AnimCode code)
{
    StartMove(actor, translation, rotation, code, true);
}

// Common body of StartTargetMove and PrepareInteraction. The path and targets are cleared for a
// repeated order too, but the move itself restarts only when something differs, so giving the same
// order every update does not keep resetting its move time.
void ActorController::StartMove(const GameObjectPtr& actor, const NiPoint3& translation, const NiPoint3& rotation,
                                AnimCode code, bool whileBlending)
{
    if (RefusesCommand(actor))
        return;
    DropPath(actor);
    SetMarked(actor, CURVERADIUS, 0.0f);
    ClearTargetPosition(actor);
    SetMarked(actor, TARGETDIR, -1.0f);
    if (CommandsMoveDiffers(*actor, translation, rotation, code) ||
        (whileBlending && actor->GetVariable<float>(BLENDTIME) > 0.0f))
    {
        SetTargetAnimation(actor, code);
        actor->GetVariable<NiPoint3>(TARGETMOVETRANSLATION) = translation;
        actor->SetVariableChanged<NiPoint3>(TARGETMOVETRANSLATION);
        actor->GetVariable<NiPoint3>(TARGETMOVEROTATION) = rotation;
        actor->SetVariableChanged<NiPoint3>(TARGETMOVEROTATION);
        BeginTargetMove(actor, actor->GetVariable<NiPoint3>(TARGETMOVETRANSLATION),
                        actor->GetVariable<NiPoint3>(TARGETMOVEROTATION), GetTargetAnimation(actor));
    }
    ReplicateActorChanges(actor);
}

void ActorController::BeginTargetMove(GameObjectPtr actor, const NiPoint3& translation, const NiPoint3& rotation,
                                      AnimCode code)
{
    SetAnimation(actor, code);
    // With a blend time of 0 the move shows in full at once, so the linear mode has no effect on
    // it. This runs even if SetAnimation found the code already current, which restarts the move
    // time.
    StartMoveBlend(actor, translation, rotation, 0.0f, 1);
}

void ActorController::Stop(GameObjectPtr actor)
{
    if (RefusesCommand(actor))
        return;
    // Any path, a single point included.
    if (actor->GetPath())
    {
        actor->SetPath(nullptr);
        actor->m_bPathChanged = true;
    }
    ClearTargetPosition(actor);
    SetMarked(actor, TARGETDIR, -1.0f);
    SetTargetAnimation(actor, kAnimStand);
    SetMarked(actor, CURVERADIUS, 0.0f);
    SetMarked<uint32>(actor, INTERACTORID, 0);
    // A walking animation chosen for an earlier order is put back to the plain walk, so that it
    // does not carry over into the next one.
    SetMarked<uint32>(actor, WALKANIMATION, kAnimWalk);
    ReplicateActorChanges(actor);
}

namespace
{
// The actor's "move" vector of the code; null without key or variable.
const NiPoint3* CommandsMoveVector(const GameObjectPtr& actor, AnimCode code)
{
    if (!actor)
        return nullptr;
    const HashKey key = AnimCodes::GetKey(AnimCodes::kKeyMove, code);
    // Presence is checked before reading, so a code without a move vector gives null and not a
    // value made up for a missing variable.
    if (key == HashKey(0) || !actor->HasVariable<NiPoint3>(key))
        return nullptr;
    return &actor->GetVariable<NiPoint3>(key);
}
} // namespace

void ActorController::GetAnimationMove(GameObjectPtr actor, AnimCode code, NiPoint3& translation,
                                       NiPoint3& rotation)
{
    translation = kNoMove;
    rotation = kNoMove;
    // One vector serves both uses: a turning code sends it to the rotation, any other to the
    // translation. The output not chosen keeps the zero from above.
    if (const NiPoint3* move = CommandsMoveVector(actor, code))
        (AnimCodes::IsTurning(code) ? rotation : translation) = *move;
}

// Works on running sums, so without a vector both stay as they were, whereas GetAnimationMove
// would zero them. Subtracting takes back what adding put in: a sum of 3 with a move of 2 becomes
// 1.
void ActorController::ApplyAnimationMove(GameObjectPtr actor, AnimCode code, NiPoint3& translation, bool subtract,
                                         NiPoint3& rotation)
{
    const NiPoint3* move = CommandsMoveVector(actor, code);
    if (!move)
        return;
    NiPoint3& sum = AnimCodes::IsTurning(code) ? rotation : translation;
    if (subtract)
        sum = sum - *move;
    else
        sum = sum + *move;
}
