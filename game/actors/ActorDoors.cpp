// The actor's path search across the doors that would open for it.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/DoorController.h"
#include "game/objects/ObjectsHost.h"

namespace
{
// The current user's avatar when it rides the actor (its interactor is the actor).
GameObjectPtr RiderOf(const GameObjectPtr& actor)
{
    GameObjectPtr avatar = ObjectsHost::Get()->GetCurrentUser().avatar;
    // RiderOf reads the actor's id unchecked, so callers test the actor for null first. An actor
    // that is itself the avatar has no rider here.
    if (!avatar || avatar->GetId() == actor->GetId() || !avatar->HasVariable<uint32>(INTERACTORID) ||
        avatar->GetVariable<uint32>(INTERACTORID) != actor->GetId())
        return GameObjectPtr();
    return avatar;
}
} // namespace

// Despite its name this returns a path to the point, not a door; null means no path or no usable
// point. The caller owns the path.
PathEnginePath* ActorController::FindDoorAt(GameObjectPtr actor, const NiPoint3& point)
{
    // Points no mesh coordinate can hold (NaN, infinite, huge) have no position.
    constexpr float kLimit = 2.0e9f;
    // The comparisons are negated so that NaN, which fails every comparison, is refused too. The
    // limit lies below the int32 maximum, which keeps the casts below defined.
    if (!actor || !CollisionSystemImpl::Exists() || !(std::fabs(point.x) < kLimit) ||
        !(std::fabs(point.y) < kLimit))
        return nullptr;
    // Rounding down keeps negative coordinates in their own unit: -0.5 becomes -1, where a bare
    // cast would give 0.
    const cPosition target = COLLISIONSYSTEM()->GetPositionAt(static_cast<int32>(std::floor(point.x)),
                                                              static_cast<int32>(std::floor(point.y)));
    if (target.cell == -1)
        return nullptr;
    bool restricted = false;
    const String type = GetCommandCollisionType(actor, restricted);
    return FindPathAcrossDoors(actor, type, target, restricted);
}

// Only opens the passages; unlike FindPathAcrossDoors, it does not close them again.
void ActorController::OpenDoorsFor(GameObjectPtr actor)
{
    DoorController* doors = actor && CollisionSystemImpl::Exists() ? DoorController::Find() : nullptr;
    if (!doors)
        return;
    doors->OpenPassagesFor(actor);
    doors->OpenPassagesFor(RiderOf(actor));
}

PathEnginePath* ActorController::FindPathAcrossDoors(GameObjectPtr actor, const String& type,
                                                     const cPosition& target, bool restricted)
{
    if (!actor || !CollisionSystemImpl::Exists())
        return nullptr;
    // Looked up once, so that opening and closing apply to the same rider.
    const GameObjectPtr rider = RiderOf(actor);
    DoorController* doors = DoorController::Find();
    if (doors)
    {
        doors->OpenPassagesFor(actor);
        doors->OpenPassagesFor(rider);
    }
    // Runs even without a door controller. No return may come between opening and closing, or the
    // passages would stay open after the search.
    PathEnginePath* path = COLLISIONSYSTEM()->FindPathTo(type, target, actor, restricted);
    if (doors)
    {
        doors->ClosePassagesFor(actor);
        doors->ClosePassagesFor(rider);
    }
    return path;
}
