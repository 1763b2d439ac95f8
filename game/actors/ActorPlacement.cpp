// Putting an object at a place or turning it at once.
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"

// Places or turns an object immediately, without animation or blend. The setters share one
// pattern: an unchanged value returns early, the new value is written, and for actors the changed
// variables are marked before ReplicateActorChanges, which sends the marked ones and then clears
// the marks. The snap methods only write height and tilt and mark nothing.
void ActorController::SetRotation(GameObjectPtr object, float heading)
{
    if (!object)
        return;
    WrapAngle(heading);
    bool exists = false;
    NiPoint3& rotation = object->GetVariable<NiPoint3>(ROTATION, &exists);
    if (!exists || rotation.z == heading)
        return;
    rotation.z = heading;
    if (!IsActor(object))
        return;
    object->SetVariableChanged<NiPoint3>(ROTATION);
    ReplicateActorChanges(object);
}

void ActorController::SetTranslation(const NiPoint3& point, GameObjectPtr object)
{
    // An unchanged place ends here, so repeated calls send nothing.
    if (!object || object->GetVariable<NiPoint3>(TRANSLATION) == point)
        return;
    COLLISIONSYSTEM()->MoveObjectTo(object, point);
    if (!IsActor(object))
        return;
    // Tested after the move, because the test looks at the actor's current position.
    LatchColliding(object);
    // One move touches four variables that describe the place; each has its own mark and is sent
    // only if marked.
    object->SetVariableChanged<NiPoint3>(TRANSLATION);
    object->SetVariableChanged<cPosition>(POSITION);
    object->SetVariableChanged<float>(FINEPOSX);
    object->SetVariableChanged<float>(FINEPOSY);
    ReplicateActorChanges(object);
}

void ActorController::SetPosition(const cPosition& position, GameObjectPtr actor)
{
    if (!IsActor(actor) || actor->GetVariable<cPosition>(POSITION) == position)
        return;
    COLLISIONSYSTEM()->SetObjectPosition(actor, position, 0.0f, 0.0f);
    LatchColliding(actor);
    actor->SetVariableChanged<cPosition>(POSITION);
    ReplicateActorChanges(actor);
}

// The actor must not be null. One without COLLIDING is never tested.
void ActorController::LatchColliding(const GameObjectPtr& actor)
{
    // Set once found, never cleared here: the actor stays marked after it has moved away.
    if (!actor->HasVariable<bool>(COLLIDING) || actor->GetVariable<bool>(COLLIDING))
        return;
    const String type = actor->HasVariable<String>(COLLISIONTYPE) ? actor->GetVariable<String>(COLLISIONTYPE) : String();
    if (COLLISIONSYSTEM()->TestCollisionAtCurrentPosition(type, actor, false))
        actor->GetVariable<bool>(COLLIDING) = true;
}

void ActorController::SnapToStandHeight(GameObjectPtr object)
{
    Snap(object, true);
}

void ActorController::SnapToGround(GameObjectPtr object)
{
    Snap(object, false);
}

// The height query also fills the two tilts, so it must run before they are written. The tilt
// across goes to x and the one along to y; the heading in z is kept.
void ActorController::Snap(const GameObjectPtr& object, bool standHeight)
{
    if (!object)
        return;
    float along = 0.0f;
    float across = 0.0f;
    const CollisionSystemImpl* collision = COLLISIONSYSTEM();
    const float height = standHeight ? collision->GetStandHeight(object, along, across)
                                     : collision->GetGroundHeight(object, along, across);
    object->GetVariable<NiPoint3>(TRANSLATION).z = height;
    NiPoint3& rotation = object->GetVariable<NiPoint3>(ROTATION);
    rotation.x = across;
    rotation.y = along;
}
