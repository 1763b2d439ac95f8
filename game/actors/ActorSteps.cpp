// The two ways an update moves an actor over the ground, through the collision world: along
// its path by a distance, or freely by a step in its own frame; then the vertical part of
// the step within the actor's height limits.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/NavigationController.h"
#include "platform/pathengine/cPosition.h"


namespace
{
// StepCollisionType returns these by reference, so they have to outlive its calls.
const String kStepNoType;
const String kStepWaterAnimal("wanimal");
const String kStepWayVisitor("wvisitor");
const String kStepVisitor("visitor");

// The collision type of a step: none indoors; the way and water modes have their own.
const String& StepCollisionType(const GameObject& actor)
{
    // The order is the precedence: indoors overrides both modes, and way mode overrides water
    // mode. The last case refers to the actor's own variable, so the result must not be kept
    // beyond it.
    if (actor.GetBoolVariable(INDOOR))
        return kStepNoType;
    if (actor.GetBoolVariable(WAYMODE))
        return kStepWayVisitor;
    if (actor.GetBoolVariable(WATERMODE))
        return kStepWaterAnimal;
    const String* type = FindVariable<String>(actor, COLLISIONTYPE);
    return type ? *type : kStepNoType;
}

// Whether the step obeys the restricted areas of the collision call. Visitors follow the common
// navigation setting, but only on a host that is neither location service nor client; there the
// answer is false for everyone.
bool StepRestricted(const GameObject& actor, const String& type)
{
    if (actor.GetBoolVariable(INDOOR))
        return false;
    ActorHost* host = ActorHost::Get();
    if (host->IsLocationService() || host->IsClient())
        return false;
    if (type == kStepVisitor || type == kStepWayVisitor)
        return NavigationController::GetVisitorCollision();
    return true;
}

// The collision world searches only round the moving agent while a step is computed.
class StepQueryBounds
{
public:
    // Binding lasts as long as the object, so every return out of a step lifts it again. Copying
    // is forbidden because a copy's destructor would lift the bounds while the step is still
    // running.
    StepQueryBounds() : m_World(*COLLISIONSYSTEM())
    {
        m_World.BoundQueries(50, cPosition());
    }
    ~StepQueryBounds() { m_World.UnboundQueries(); }
    StepQueryBounds(const StepQueryBounds&) = delete;
    StepQueryBounds& operator=(const StepQueryBounds&) = delete;

private:
    CollisionSystemImpl& m_World;
};

float StepWaterDepth(const GameObject& actor, const NiPoint3& at)
{
    // Without a terrain the host is asked with a null pointer rather than creating one here.
    TerrainImpl* terrain = TerrainImpl::Exists() ? TERRAINIMPL() : nullptr;
    return ActorHost::Get()->GetWaterDepthAt(terrain, at.x, at.y, actor.GetBoolVariable(OBSTACLE));
}

// A water navigator moves only on water.
bool IsStrandedWaterNavigator(GameObject& actor)
{
    // Indoors the water depth is not consulted, so the navigator can move there.
    return actor.GetBoolVariable(WATERNAVIGATOR) && !actor.GetBoolVariable(INDOOR) &&
           StepWaterDepth(actor, actor.GetVariable<NiPoint3>(TRANSLATION)) <= 0.0f;
}

// The ground under the actor, raised to its MINHEIGHT.
float StepFloor(const GameObjectPtr& actor)
{
    float pitch = 0.0f;
    float roll = 0.0f;
    float floor = COLLISIONSYSTEM()->GetGroundHeight(actor, pitch, roll);
    if (const float* low = FindVariable<float>(*actor, MINHEIGHT); low && *low > floor)
        floor = *low;
    return floor;
}

// An overlap found after a move marks the actor; it stays marked.
void MarkIfColliding(const GameObjectPtr& actor, const String& type)
{
    // A step made without a collision type is not tested, and an actor already marked is spared
    // the query.
    if (type.empty())
        return;
    bool* colliding = FindVariable<bool>(*actor, COLLIDING);
    if (!colliding || *colliding)
        return;
    // The test uses the actor's own type, not that of the step: an actor in water mode steps as
    // "wanimal" but is tested with its COLLISIONTYPE.
    const String* own = FindVariable<String>(*actor, COLLISIONTYPE);
    if (COLLISIONSYSTEM()->TestCollisionAtCurrentPosition(own ? *own : kStepNoType, actor, false))
        *colliding = true;
}

bool IsFinite(const NiPoint3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
} // namespace

// Turns the step into world axes, shortens it to the height limits, then tries it in the collision
// world. True means nothing blocked it, which includes a null actor and a zero step. A restHeading
// of -1 means there is no direction to report. With probe set, TRANSLATION is not written.
bool ActorController::MoveStep(GameObjectPtr actor, GameObjectPtr& blocker, const NiPoint3& step, float& restHeading,
                               bool probe)
{
    restHeading = -1.0f;
    blocker = GameObjectPtr();
    if (!actor)
        return true;
    GameObject& object = *actor;
    // No step can be made of what is no number.
    if (!IsFinite(step))
        return false;
    // Horizontal movement is dropped but the vertical part is still applied in full, before any
    // height limit is looked at, and the step counts as made.
    if (IsStrandedWaterNavigator(object))
    {
        if (!probe)
            object.GetVariable<NiPoint3>(TRANSLATION).z += step.z;
        return true;
    }
    if (step.x == 0.0f && step.y == 0.0f && step.z == 0.0f)
        return true;

    const String& type = StepCollisionType(object);
    const bool restricted = StepRestricted(object, type);
    const float heading = object.GetVariable<NiPoint3>(ROTATION).z;
    const float c = std::cos(heading);
    const float s = std::sin(heading);
    // The y part of the step is mirrored. At heading 0 a step of (1, 0) stays (1, 0) but (0, 1)
    // becomes (0, -1); at HALF_PI the step (1, 0) becomes (0, -1).
    float dx = step.x * c - step.y * s;
    float dy = -step.x * s - step.y * c;

    // The share of the step the height limits allow.
    float f = 1.0f;
    float z = object.GetVariable<NiPoint3>(TRANSLATION).z;
    if (object.GetBoolVariable(GRAVITYMODE))
    {
        // In gravity mode only falling is limited, and by the bare ground without MINHEIGHT. From
        // z 5 with a step of -4 over ground at 3 the share is 0.5, so the actor lands on 3.
        if (step.z < 0.0f)
        {
            float pitch = 0.0f;
            float roll = 0.0f;
            const float ground = COLLISIONSYSTEM()->GetGroundHeight(actor, pitch, roll);
            if (ground > z + step.z)
                f = (ground - z) / step.z;
        }
    }
    else if (step.z > 0.0f)
    {
        if (const float* high = FindVariable<float>(object, MAXHEIGHT))
        {
            // The share scales the whole step, so an actor at its limit that tries to rise does
            // not advance horizontally either.
            if (z >= *high)
                f = 0.0f;
            else if (z + step.z > *high)
                f = (*high - z) / step.z;
        }
    }
    else if (step.z < 0.0f)
    {
        const float floor = StepFloor(actor);
        // An actor below its floor is lifted onto it first. The share then comes out as zero, so
        // this step does nothing but the lift.
        if (floor > z)
        {
            z = floor;
            if (!probe)
                object.GetVariable<NiPoint3>(TRANSLATION).z = floor;
        }
        if (floor > z + step.z)
            f = (floor - z) / step.z;
    }
    // Below the ground the share would be negative and run the step backwards.
    if (!(f > 0.0f))
        f = 0.0f;
    else if (f > 1.0f)
        f = 1.0f;
    // The horizontal part shrinks with the vertical one, which keeps the slope of the step.
    dx *= f;
    dy *= f;

    bool blocked = false;
    {
        const StepQueryBounds bounds;
        CollisionSystemImpl* world = COLLISIONSYSTEM();
        float restX = 0.0f;
        float restY = 0.0f;
        if (!world->MoveObjectBy(type, restricted, actor, dx, dy, restX, restY, blocker, probe))
        {
            // With practically nothing left of the step there is no direction to give, so
            // restHeading stays -1.
            if (std::fabs(restX) <= 0.01f && std::fabs(restY) <= 0.01f)
                blocked = true;
            else if (object.GetBoolVariable(SLIDEMODE))
            {
                // The second try follows the direction the first one left over. Its blocker is
                // kept apart so that the caller still learns what stopped the original step.
                GameObjectPtr slideBlocker;
                float slidX = 0.0f;
                float slidY = 0.0f;
                blocked = !world->MoveObjectBy(type, restricted, actor, restX, restY, slidX, slidY, slideBlocker, probe);
            }
            else
            {
                restHeading = HeadingOfVector(restX, restY);
                WrapAngle(restHeading);
                blocked = true;
            }
        }
        if (!blocked && !probe)
            MarkIfColliding(actor, type);
    }
    // Applied even if the horizontal part was blocked, so an actor against a wall still rises or
    // falls.
    if (!probe)
        object.GetVariable<NiPoint3>(TRANSLATION).z += f * step.z;
    return !blocked;
}

// Uses step.x as the distance along the path and step.z as the height; step.y is ignored. Unlike
// MoveStep it skips the vertical part when blocked.
bool ActorController::AdvanceOnPath(GameObjectPtr actor, const NiPoint3& step, GameObjectPtr& blocker)
{
    blocker = GameObjectPtr();
    if (!actor)
        return true;
    GameObject& object = *actor;
    if (IsStrandedWaterNavigator(object))
        return true;
    if (step.x > 0.0f)
    {
        const String& type = StepCollisionType(object);
        const bool restricted = StepRestricted(object, type);
        const StepQueryBounds bounds;
        if (!COLLISIONSYSTEM()->AdvanceObjectAlongPath(type, restricted, actor, step.x, blocker))
        {
            // With the path gone, NeedsPath can report the actor and WatchWalk can seek a new way.
            DestroyPath(actor);
            return false;
        }
        MarkIfColliding(actor, type);
    }
    if (!std::isfinite(step.z))
        return true;
    object.GetVariable<NiPoint3>(TRANSLATION).z += step.z;
    float& z = object.GetVariable<NiPoint3>(TRANSLATION).z;
    if (step.z > 0.0f)
    {
        // Here the height is clamped after the move instead of shortening the step: from 9 with a
        // step of 3 and a limit of 10 the actor ends at 10, having covered the full distance.
        if (const float* high = FindVariable<float>(object, MAXHEIGHT); high && z > *high)
            z = *high;
    }
    else if (step.z < 0.0f)
    {
        // Asked after the horizontal move, so the ground is that of the new place.
        const float floor = StepFloor(actor);
        if (z < floor)
            z = floor;
    }
    return true;
}

// MoveStep reads the direction from ROTATION, so the heading is put there for one probe and the
// old one restored afterwards. A stranded water navigator counts as not blocked, because MoveStep
// reports its step as made.
bool ActorController::IsBlockedToward(GameObjectPtr actor, float heading, float distance, GameObjectPtr& blocker,
                                      float& restHeading)
{
    restHeading = -1.0f;
    blocker = GameObjectPtr();
    if (!actor)
        return false;
    float& z = actor->GetVariable<NiPoint3>(ROTATION).z;
    const float saved = z;
    z = heading;
    const bool made = MoveStep(actor, blocker, NiPoint3(distance, 0.0f, 0.0f), restHeading, true);
    // Looked up again instead of written through z, so the restore does not depend on that
    // reference surviving MoveStep.
    actor->GetVariable<NiPoint3>(ROTATION).z = saved;
    return !made;
}

void ActorController::DestroyPath(GameObjectPtr object)
{
    if (object && object->GetPath())
        object->SetPath(nullptr);
}
