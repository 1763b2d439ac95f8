/*
 * Works out, on each update, how far an actor's spine and head should turn about the vertical
 * axis, and moves the stored rotations there at a limited speed. OnAddObject declares the
 * variables that OnUpdate later writes, so an actor has to join before it can bend. OnUpdate turns
 * its tick interval into seconds and runs the spine before the head, because the head subtracts
 * the spine's fresh rotation from its own turn. The helpers keep angles in radians and within half
 * a turn, so that a bend takes the short way round.
 */
#include "game/objects/BoneModificationController.h"

#include <algorithm>
#include <cmath>

#include "base/ai/AIHost.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
constexpr int32 kBoneAIStateZeroed = 18;
constexpr float kBoneDefaultSpeed = 1.25f;
constexpr float kBoneRelaxSpeed = 1.875f;
constexpr float kBoneDefaultHeadAngle = 60.0f;
constexpr float kBoneMaxSpine = 0.25f * PI;
constexpr float kBoneLengthSlack = 1.1920929e-07f;

float BoneWrapHeading(float heading)
{
    // One correction is enough for input less than a full turn outside the range: -1.57 becomes
    // about 4.71.
    if (heading > TWO_PI)
        return heading - TWO_PI;
    if (heading < 0.0f)
        return heading + TWO_PI;
    return heading;
}

float BoneWrapDifference(float difference)
{
    // Picks the shorter way round: a heading of 6.0 against a rotation of 0.2 differs by 5.8,
    // which becomes about -0.48. A single correction suffices while both angles lie between 0 and
    // a full turn.
    if (difference > PI)
        return difference - TWO_PI;
    if (difference < -PI)
        return difference + TWO_PI;
    return difference;
}

float BoneApproach(float current, float target, float step)
{
    // Returning the target itself once the gap is within step prevents overshoot and jitter. With
    // a step of 0.04 and a target of 0.5, 0.1 moves to 0.14, while 0.48 lands exactly on 0.5.
    const float gap = target - current;
    if (gap > step)
        return current + step;
    if (gap < -step)
        return current - step;
    return target;
}

// Each component on its own, so that no component moves more than step.
NiPoint3 BoneApproach(const NiPoint3& current, const NiPoint3& target, float step)
{
    return NiPoint3(BoneApproach(current.x, target.x, step), BoneApproach(current.y, target.y, step),
                    BoneApproach(current.z, target.z, step));
}

float BoneFloatOr(GameObject& object, HashKey key, float fallback)
{
    return object.HasVariable<float>(key) ? object.GetVariable<float>(key) : fallback;
}

// The spine's angle against the heading from the path ahead of the body; false when the
// path left to walk is shorter than the body.
bool BonePathAngle(GameObject& object, PathEnginePath& path, float& angle)
{
    const float length = object.GetVariable<NiPoint3>(DIMENSION).x;
    const float lengthSquared = length * length;
    const cPosition& position = object.GetVariable<cPosition>(POSITION);
    const float px = static_cast<float>(position.x);
    const float py = static_cast<float>(position.y);
    const int32 count = path.size();
    if (count < 2)
        return false;
    // Point 0 is passed over; the distance is measured from the actor's current position to point
    // 1 and then along the path.
    cPosition target = path.position(1);
    float dx = static_cast<float>(target.x) - px;
    float dy = static_cast<float>(target.y) - py;
    // For a body length of 5, stretches of 3 and 4 add up to 9 + 16 = 25, which reaches the
    // squared length, so the second of those points becomes the target.
    float covered = dx * dx + dy * dy;
    // Squared segment lengths are summed, not the square of the summed length.
    for (int32 next = 2; lengthSquared > covered && next < count; ++next)
    {
        const cPosition point = path.position(next);
        const float sx = static_cast<float>(point.x - target.x);
        const float sy = static_cast<float>(point.y - target.y);
        covered += sx * sx + sy * sy;
        target = point;
    }
    // The small slack lets a path through that misses the length merely by rounding. On false the
    // angle stays untouched.
    if (covered < lengthSquared - kBoneLengthSlack)
        return false;
    const float heading = BoneWrapHeading(
        HeadingOfVector(static_cast<float>(target.x) - px, static_cast<float>(target.y) - py));
    // The sign gives the side: positive when the path's heading is greater than the body's
    // rotation, negative when it is smaller.
    angle = BoneWrapDifference(heading - object.GetVariable<NiPoint3>(ROTATION).z);
    return true;
}

// The angle under which a body bends on its turning circle; false when it walks straight.
bool BoneCurveAngle(GameObject& object, float& angle)
{
    const float radius = BoneFloatOr(object, CURVERADIUS, 0.0f);
    if (std::fabs(radius) == 0.0f)
        return false;
    const float length = object.GetVariable<NiPoint3>(DIMENSION).x;
    // A circle no larger than the body still counts as a curve, but with angle 0, so the caller
    // steers the spine towards straight at its normal bending speed.
    angle = 0.0f;
    if (radius * radius > length * length)
    {
        // Body length and radius form a right triangle with the radius as its longest side: length
        // 3 and radius 5 leave 4 for the root. The comparison above keeps the value under the root
        // positive.
        const float bend = Atan2(length, std::sqrt(radius * radius - length * length));
        angle = radius > 0.0f ? -bend : bend;
    }
    return true;
}
} // namespace

bool BoneModificationController::OnAddObject(GameObjectPtr object)
{
    if (!object || !object->GetBoolVariable(ACTOR))
        return false;
    const NiPoint3 zero(0.0f, 0.0f, 0.0f);
    // Each variable is added just when it is missing, so an actor that joins again keeps its
    // present rotation. An actor whose data names no bones for a bend gets no variables for it,
    // and the update then skips that bend.
    if (object->HasVariable<STDvector<String>>(BENDSPINE))
    {
        if (!object->HasVariable<bool>(BENDSPINEACTIVE))
            object->AddVariable<bool>("bendspineactive", false);
        if (!object->HasVariable<NiPoint3>(BENDSPINEROTATION))
            object->AddVariable<NiPoint3>("bendspinerotation", zero);
    }
    if (object->HasVariable<STDvector<String>>(BENDHEAD))
    {
        if (!object->HasVariable<bool>(BENDHEADACTIVE))
            object->AddVariable<bool>("bendheadactive", false);
        if (!object->HasVariable<NiPoint3>(BENDHEADROTATION))
            object->AddVariable<NiPoint3>("bendheadrotation", zero);
    }
    return true;
}

void BoneModificationController::OnUpdate(GameObjectPtr object)
{
    if (!object)
        return;
    GameObject& actor = *object;
    // In this state both rotations drop to zero at once instead of easing back, and the active
    // flags are left as they were.
    if (actor.HasVariable<int32>(AISTATETARGET) &&
        actor.GetVariable<int32>(AISTATETARGET) == kBoneAIStateZeroed)
    {
        const NiPoint3 zero(0.0f, 0.0f, 0.0f);
        if (actor.HasVariable<STDvector<String>>(BENDSPINE) && actor.HasVariable<NiPoint3>(BENDSPINEROTATION))
            actor.GetVariable<NiPoint3>(BENDSPINEROTATION) = zero;
        if (actor.HasVariable<STDvector<String>>(BENDHEAD) && actor.HasVariable<NiPoint3>(BENDHEADROTATION))
            actor.GetVariable<NiPoint3>(BENDHEADROTATION) = zero;
        return;
    }
    // The step sizes below are speed times dt, so the bend speeds are radians per second and do
    // not depend on the update interval.
    const float dt = static_cast<float>(m_iInterval) * AISecondsPerTick();
    UpdateSpine(actor, dt);
    UpdateHead(actor, dt);
}

// An actor that joined without its bend variables (they are declared on joining) is left
// alone rather than written through the missing variables' shared defaults.
void BoneModificationController::UpdateSpine(GameObject& object, float dt)
{
    if (!object.HasVariable<NiPoint3>(MOVETRANSLATION) || !object.HasVariable<STDvector<String>>(BENDSPINE) ||
        !object.HasVariable<bool>(BENDSPINEACTIVE) || !object.HasVariable<NiPoint3>(BENDSPINEROTATION))
        return;
    // Both are references into the actor's variables, so assigning to them is what publishes the
    // result.
    bool& active = object.GetVariable<bool>(BENDSPINEACTIVE);
    NiPoint3& rotation = object.GetVariable<NiPoint3>(BENDSPINEROTATION);
    active = false;

    bool bending = false;
    float angle = 0.0f;
    // A movement with a negative x counts as well, as the size alone is tested.
    if (std::fabs(object.GetVariable<NiPoint3>(MOVETRANSLATION).x) > 0.0f)
    {
        PathEnginePath* path = object.GetPath();
        const bool walking =
            object.HasVariable<AnimCode>(ANIMATION) &&
            AnimCodes::GetKind(object.GetVariable<AnimCode>(ANIMATION)) == AnimCodes::kKindGroundMove;
        // The choice is made once: a path too short for the body gives no bend and does not fall
        // back to the turning circle.
        if (path && walking)
            bending = BonePathAngle(object, *path, angle);
        else
            bending = BoneCurveAngle(object, angle);
    }
    if (bending)
    {
        float multiplied = angle;
        // The multiplier is limited first and the product afterwards: an angle of 0.6 with a
        // multiplier of 3 becomes 1.2 and is then cut to a quarter of PI, about 0.785.
        if (object.HasVariable<float>(BENDSPINEMULTIPLIER))
            multiplied = std::clamp(object.GetVariable<float>(BENDSPINEMULTIPLIER), 0.0f, 2.0f) * angle;
        const NiPoint3 target(0.0f, 0.0f, std::clamp(multiplied, -kBoneMaxSpine, kBoneMaxSpine));
        if (target != rotation)
            rotation =
                BoneApproach(rotation, target, BoneFloatOr(object, BENDSPINESPEED, kBoneDefaultSpeed) * dt);
        active = true;
        return;
    }
    // Relaxing stays active up to and including the update that reaches zero, so the straight pose
    // is still passed on. With a dt of 0.04 the step is 0.075: a bend of 0.1 goes to 0.025, then
    // to 0, and the update after that is inactive.
    if (std::fabs(rotation.z) > 0.0f)
    {
        rotation = BoneApproach(rotation, NiPoint3(0.0f, 0.0f, 0.0f), kBoneRelaxSpeed * dt);
        active = true;
    }
}

void BoneModificationController::UpdateHead(GameObject& object, float dt)
{
    if (!object.HasVariable<cPosition>(TARGETPOS) || !object.HasVariable<STDvector<String>>(BENDHEAD) ||
        !object.HasVariable<bool>(BENDHEADACTIVE) || !object.HasVariable<NiPoint3>(BENDHEADROTATION))
        return;
    bool& active = object.GetVariable<bool>(BENDHEADACTIVE);
    NiPoint3& rotation = object.GetVariable<NiPoint3>(BENDHEADROTATION);
    active = false;
    const bool bones = !object.GetVariable<STDvector<String>>(BENDHEAD).empty();
    const float step = BoneFloatOr(object, BENDHEADSPEED, kBoneDefaultSpeed) * dt;
    const cPosition& goal = object.GetVariable<cPosition>(TARGETPOS);
    // Without a valid goal the head eases back to straight, and the flag stays set until an update
    // finds it there already.
    if (!COLLISIONSYSTEM()->IsValidPosition(goal))
    {
        const NiPoint3 zero(0.0f, 0.0f, 0.0f);
        if (bones && rotation != zero)
        {
            rotation = BoneApproach(rotation, zero, step);
            active = true;
        }
        return;
    }
    const NiPoint3& place = object.GetVariable<NiPoint3>(TRANSLATION);
    const float heading = BoneWrapHeading(
        HeadingOfVector(static_cast<float>(goal.x) - place.x, static_cast<float>(goal.y) - place.y));
    float angle = BoneWrapDifference(heading - object.GetVariable<NiPoint3>(ROTATION).z);
    // The spine's share of the turn is taken off, without the head swinging past straight.
    if (object.HasVariable<NiPoint3>(BENDSPINEROTATION))
    {
        // UpdateSpine has already run in this update, so this is the spine's new rotation and not
        // the one from the update before.
        const float spine = object.GetVariable<NiPoint3>(BENDSPINEROTATION).z;
        angle = angle > 0.0f && angle - spine < 0.0f ? 0.0f : angle - spine;
    }
    // A negative maximum in the data counts by its size.
    const float limit = std::fabs(PI * BoneFloatOr(object, BENDHEADMAXANGLE, kBoneDefaultHeadAngle) / 180.0f);
    angle = std::clamp(angle, -limit, limit);
    if (!bones)
        return;
    const NiPoint3 target(0.0f, 0.0f, angle);
    if (target != rotation)
        rotation = BoneApproach(rotation, target, step);
    // Set even when the target is already reached, so that a turned head is held there.
    active = true;
}
