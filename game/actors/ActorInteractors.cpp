// The object an actor acts on, where the actor must be while it does, whether the object
// is still where it was, and the updates of actors in a transition or attached to it.
#include <cstdint>
#include <cstdlib>

#include "base/ai/AnimCodes.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/PathInterpolator.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/NavigationController.h"

using actormotion::AnimKey;
using actormotion::Code;
using actormotion::kPi;
using actormotion::WrapSigned;

namespace
{
// The cell kinds that the interactor ids -1 to -7 name.
constexpr int32 kInteractorCellKinds[7] = {
    CollisionSystemImpl::kRockSide, CollisionSystemImpl::kWaterSide, CollisionSystemImpl::kWaySide,
    CollisionSystemImpl::kWater,    CollisionSystemImpl::kFrontier,  CollisionSystemImpl::kMud,
    CollisionSystemImpl::kLawn,
};

NiRotMatrix RotationOfAngles(const NiPoint3& angles)
{
    NiRotMatrix rotation;
    rotation.FromAnglesZYX(angles.z, angles.y, angles.x);
    return rotation;
}

// The table name of a code, without a copy; empty outside the table.
const char* AnimationName(AnimCode code)
{
    if (code < 0 || code >= AnimCodes::kCount || AnimCodes::s_Names.size() <= static_cast<std::size_t>(code))
        return "";
    const char* name = AnimCodes::s_Names[static_cast<std::size_t>(code)];
    return name ? name : "";
}

// The node of the object's graphic, when there is a graphic with that node.
bool FindNodePlacement(const GameObjectPtr& object, const char* name, NiPlacement& out)
{
    if (!name || !*name || !GraphicSystemImpl::Exists())
        return false;
    return GRAPHICSYSTEM()->GetNodeWorldTransform(object, name, out, true);
}

// The variable of the code on the object, else that of the code's interaction base code.
const NiPoint3* FindOffset(const GameObject& object, AnimCodes::Key key, AnimCode code)
{
    if (const NiPoint3* own = FindVariable<NiPoint3>(object, AnimKey(key, code)))
        return own;
    return FindVariable<NiPoint3>(object, AnimKey(key, AnimCodes::GetBase(code)));
}

// The actor is put at its target place with its target rotation: x and y signed, z a heading.
void PlaceAtInteractionTarget(const GameObjectPtr& actor)
{
    const NiPoint3 target = actor->GetVariable<NiPoint3>(TARGETTRANSLATION);
    const NiPoint3 turn = actor->GetVariable<NiPoint3>(TARGETROTATION);
    COLLISIONSYSTEM()->MoveObjectTo(actor, target);
    NiPoint3& rotation = actor->GetVariable<NiPoint3>(ROTATION);
    rotation.x = WrapSigned(turn.x);
    rotation.y = WrapSigned(turn.y);
    rotation.z = turn.z;
    WrapAngle(rotation.z);
}

void WrapRotation(NiPoint3& rotation)
{
    rotation.x = WrapSigned(rotation.x);
    rotation.y = WrapSigned(rotation.y);
    WrapAngle(rotation.z);
}
} // namespace

GameObjectPtr ActorController::GetInteractor(GameObjectPtr actor)
{
    GameObjectPtr interactor;
    if (!actor)
        return interactor;
    const uint32* id = FindVariable<uint32>(*actor, INTERACTORID);
    if (!id)
        return interactor;
    const int32 signedId = static_cast<int32>(*id);
    if (signedId >= -7 && signedId <= -1)
    {
        const cPosition place = actor->GetVariable<cPosition>(INTERACTORPOS);
        const int32 cell =
            CELLPARTITIONSYSTEM()->GetCellIndex(static_cast<float>(place.x), static_cast<float>(place.y));
        return COLLISIONSYSTEM()->GetCellObject(kInteractorCellKinds[-signedId - 1], cell);
    }
    GameObjectManager::GetInstance()->GetObject(*id, &interactor);
    return interactor;
}

bool ActorController::IsInteractorInPlace(GameObjectPtr actor)
{
    if (!actor)
        return false;
    const GameObjectPtr interactor = GetInteractor(actor);
    if (!interactor)
        return actormotion::ValueOr<uint32>(*actor, INTERACTORID, 0) == 0;
    const int32 tolerance = actor->GetVariable<int32>(INTERACTORDIFF);
    if (tolerance < 0)
        return true;

    // Signed and wrapped, so that a turn across 0 counts as the small turn it is.
    const float turn = WrapSigned(interactor->GetVariable<NiPoint3>(ROTATION).z - actor->GetVariable<float>(INTERACTORDIR));
    const cPosition now = interactor->GetVariable<cPosition>(POSITION);
    const cPosition then = actor->GetVariable<cPosition>(INTERACTORPOS);
    if (now == then && turn > -0.001f && turn < 0.001f)
        return true;
    if (tolerance == 0)
        return false;
    // 64-bit, and a side beyond the tolerance settles it before any square is taken.
    const int64 dx = std::llabs(static_cast<int64>(now.x) - then.x);
    const int64 dy = std::llabs(static_cast<int64>(now.y) - then.y);
    const int64 limit = tolerance;
    if (dx > limit || dy > limit || dx * dx + dy * dy > limit * limit)
        return false;
    return turn <= kPi / 4.0f && turn >= -kPi / 4.0f;
}

void ActorController::ComputeInteractionTarget(GameObjectPtr actor, GameObjectPtr interactor, AnimCode code)
{
    if (!actor || !interactor)
        return;
    GameObject& object = *actor;
    const GameObject& other = *interactor;
    NiPoint3& translation = object.GetVariable<NiPoint3>(TARGETTRANSLATION);
    NiPoint3& rotation = object.GetVariable<NiPoint3>(TARGETROTATION);
    const NiPoint3 otherRotation = interactor->GetVariable<NiPoint3>(ROTATION);
    translation = interactor->GetVariable<NiPoint3>(TRANSLATION);
    rotation = otherRotation;

    // 1. The node of the interactor's graphic.
    const String* nodeName = FindVariable<String>(object, INTERACTORNODENAME);
    const char* name = nodeName && !nodeName->empty() ? nodeName->c_str() : AnimationName(AnimCodes::GetBase(code));
    NiPlacement placement;
    if (FindNodePlacement(interactor, name, placement))
    {
        translation = placement.m_kTranslate;
        placement.m_kRotate.ToAnglesZYX(rotation.z, rotation.y, rotation.x);
    }

    // 2. The interactor's offset, in its own frame.
    if (const NiPoint3* offset = FindOffset(other, AnimCodes::kKeyInteractorOffset, code))
    {
        NiRotMatrix turn;
        turn.SetRotationZ(otherRotation.z);
        translation += turn * *offset;
    }

    // 3. The actor's offset, in the target frame; without one the actor's node of the
    // animation lands on the target.
    if (const NiPoint3* offset = FindOffset(object, AnimCodes::kKeyOffset, code))
        translation += RotationOfAngles(rotation) * *offset;
    else if (FindNodePlacement(actor, AnimationName(code), placement))
        translation -= placement.m_kTranslate - object.GetVariable<NiPoint3>(TRANSLATION);

    // 4. Extra headings in degrees, without a base-code fallback.
    if (const NiPoint3* heading = FindVariable<NiPoint3>(object, AnimKey(AnimCodes::kKeyHeading, code)))
        rotation.z += kPi / 180.0f * heading->z;
    if (const NiPoint3* heading = FindVariable<NiPoint3>(other, AnimKey(AnimCodes::kKeyInteractorHeading, code)))
        rotation.z += kPi / 180.0f * heading->z;

    object.GetVariable<cPosition>(INTERACTORPOS) = interactor->GetVariable<cPosition>(POSITION);
    object.GetVariable<float>(INTERACTORDIR) = otherRotation.z;
}

void ActorController::UpdateTransition(GameObjectPtr actor, AnimCode& code)
{
    if (!actor)
        return;
    GameObject& object = *actor;
    code = object.GetVariable<AnimCode>(ANIMATION);
    // An actor without a speed factor plays at its normal speed.
    const float time = object.GetVariable<float>(MOVETIME) * actormotion::ValueOr(object, TIMESCALE, 1.0f);
    const float animTime = object.GetVariable<float>(ANIMTIME);

    // A clock that is no number never reaches the animation's end: the transition ends.
    if (!(time < animTime))
    {
        if (NiPoint3* pivot = FindVariable<NiPoint3>(object, PIVOTROTATION))
            *pivot = NiPoint3::ZERO;
        if (const GameObjectPtr interactor = GetInteractor(actor))
        {
            ComputeInteractionTarget(actor, interactor, object.GetVariable<AnimCode>(TARGETANIM));
            PlaceAtInteractionTarget(actor);
        }
        const AnimCode target = object.GetVariable<AnimCode>(TARGETANIM);
        if (target != 0 && !IsBlending(actor))
        {
            code = target;
            const AnimCode current = object.GetVariable<AnimCode>(ANIMATION);
            if (code != current && current != AnimCodes::ToWaterAnimation(code))
            {
                ApplyAnimation(actor, code);
                object.GetVariable<bool>(FORCEANIMUPDATE) = true;
                object.GetVariable<bool>(SETANIMDIRECT) = true;
            }
        }
        return;
    }

    if (!IsInteractorInPlace(actor))
    {
        code = Code(110);
        return;
    }
    const GameObjectPtr interactor = GetInteractor(actor);
    if (interactor)
        ComputeInteractionTarget(actor, interactor, object.GetVariable<AnimCode>(TARGETANIM));
    if (animTime <= 0.0f && interactor)
    {
        PlaceAtInteractionTarget(actor);
        return;
    }

    const float f = time / animTime;
    const NiPoint3 base = object.GetVariable<NiPoint3>(BASETRANSLATION);
    const NiPoint3 baseRotation = object.GetVariable<NiPoint3>(BASEROTATION);
    const NiPoint3 target = object.GetVariable<NiPoint3>(TARGETTRANSLATION);
    const bool adjust = interactor && NavigationController::GetAdjustAnimTargetDeviation();
    NiPoint3 position = base;
    NiPoint3& rotation = object.GetVariable<NiPoint3>(ROTATION);
    rotation = baseRotation;

    if (PathInterpolator* path = object.GetAnimationPath())
    {
        path->Update(time);
        const NiRotMatrix frame = RotationOfAngles(baseRotation);
        const NiPoint3 start = frame * path->GetStartPosition();
        const NiPoint3 now = frame * path->GetPosition();
        position += now - start;
        // Our motion paths carry no pivot rotation: their turn turns the heading.
        rotation.z += path->GetAngles().z;
        if (adjust)
        {
            const NiPoint3 end = frame * path->GetEndPosition();
            const NiPoint3 error = target - (base + end - start);
            const float done[3] = {now.x - start.x, now.y - start.y, now.z - start.z};
            const float whole[3] = {end.x - start.x, end.y - start.y, end.z - start.z};
            float weight[3];
            for (int32 i = 0; i < 3; ++i)
                weight[i] = std::fabs(whole[i]) > 1.0f ? std::fmin(std::fmax(done[i] / whole[i], 0.0f), 1.0f) : f;
            position += NiPoint3(error.x * weight[0], error.y * weight[1], error.z * weight[2]);
        }
    }
    else if (adjust)
    {
        position += (target - base) * f;
        const NiPoint3 targetRotation = object.GetVariable<NiPoint3>(TARGETROTATION);
        rotation.x += WrapSigned(targetRotation.x - baseRotation.x) * f;
        rotation.y += WrapSigned(targetRotation.y - baseRotation.y) * f;
        rotation.z += WrapSigned(targetRotation.z - baseRotation.z) * f;
    }
    WrapRotation(rotation);
    COLLISIONSYSTEM()->MoveObjectTo(actor, position);
}

void ActorController::UpdateAttached(GameObjectPtr actor, AnimCode& code)
{
    if (!actor)
        return;
    const GameObjectPtr interactor = GetInteractor(actor);
    if (!interactor)
    {
        code = Code(110);
        return;
    }
    GameObject& object = *actor;
    if (object.GetVariable<float>(ANIMTIME) > 0.0f && !IsAnimationRunning(actor))
        NavigationController::ForwardAnimationExpired(actor, code);

    const AnimCode target = object.GetVariable<AnimCode>(TARGETANIM);
    if (target == 110)
    {
        // The request to get off.
        ComputeInteractionTarget(actor, interactor, target);
        if (const uint32* dismount = FindVariable<uint32>(*interactor, ANIMDISMOUNT))
        {
            code = Code(static_cast<int32>(*dismount));
            return;
        }
        code = target;
    }
    else
    {
        code = target;
        ComputeInteractionTarget(actor, interactor, code);
    }
    PlaceAtInteractionTarget(actor);
}
