// Whether an actor may take up an animation at a place: terrain, occupancy, door size, the
// way ahead, a jump's landing and whether the interactor is free. Changes nothing.
#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/PathInterpolator.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/NavigationController.h"

using actormotion::ValueOr;

namespace
{
// Answers whether an actor could take up an animation at a place, using a chain of tests in which
// the first refusal ends the check. CanStandAt settles the collision type and the restriction,
// then StandsAt runs the tests: the place itself, then the interactor, the way ahead, a jump's
// landing and the use of a mount. GetPathLengthTo asks CanStandAt first and searches for a path
// only if the place is allowed. The helpers read optional variables with a fallback, so a missing
// flag counts as false and a missing dimension as zero.
bool StandFlag(const GameObject& object, HashKey key)
{
    return ValueOr<bool>(object, key, false);
}

// A missing dimension gives zeros, which shrink the look ahead in StandsAt to the target point
// itself.
NiPoint3 StandDimension(const GameObject& object)
{
    return ValueOr<NiPoint3>(object, DIMENSION, NiPoint3(0.0f, 0.0f, 0.0f));
}

GameObjectPtr StandObjectOfId(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// Changing between attached animations needs no test.
bool StandBothAttached(AnimCode current, AnimCode requested)
{
    return current < AnimCodes::kCount && requested < AnimCodes::kCount && AnimCodes::IsAttachedAnimation(current) &&
           AnimCodes::IsAttachedAnimation(requested);
}

// The codes for which the interactor is not examined.
bool StandSkipsInteractor(AnimCode code)
{
    switch (static_cast<int32>(code))
    {
    case 0:
    case 107:
    case 110:
    case 113:
    case 120:
    case 209:
    case 211:
    case 414:
        return true;
    default:
        return false;
    }
}

// The ids -1 to -7 name a kind of terrain cell, not an object.
bool StandNamesCell(uint32 id)
{
    // The id is unsigned, so the small negative values arrive as very large numbers: 4294967295 is
    // -1 and 4294967289 is -7.
    const int32 signedId = static_cast<int32>(id);
    return signedId >= -7 && signedId <= -1;
}

// An actor interactor that is indoors, floating, in a transition, attached or busy with
// another object cannot be used.
bool StandInteractorBusy(const GameObjectPtr& actor, const GameObjectPtr& interactor)
{
    if (StandFlag(*interactor, INDOOR) || !ActorController::GetGravityMode(interactor) ||
        ActorController::IsInTransition(interactor) || ActorController::IsAttachedAnimation(interactor))
        return true;
    // An interactor already engaged with this same actor is not busy, nor is one whose partner id
    // names a cell.
    const uint32 partner = ValueOr<uint32>(*interactor, INTERACTORID, 0);
    return partner != 0 && partner != actor->GetId() && !StandNamesCell(partner);
}

// Some object other than those allowed stands on the line.
bool StandLineBlocked(const String& type, const GameObjectPtr& actor, const cPosition& from, const cPosition& to,
                      float width, bool restricted, const GameObjectPtr& allowed, const GameObjectPtr& alsoAllowed)
{
    // Only the one object returned is compared. An empty allowed pointer excuses nothing, since a
    // hit is known to be set by then.
    const GameObjectPtr hit = COLLISIONSYSTEM()->FirstCollisionBetween(type, actor, from, to, width, restricted);
    return hit && hit != allowed && hit != alsoAllowed;
}

// Another actor already uses the mount the interactor belongs to.
bool StandMountInUse(const GameObjectPtr& actor, const GameObjectPtr& interactor)
{
    // The mount is the interactor itself unless it has a PARENTID; a parent id that names no
    // object means not in use.
    GameObjectPtr mount = interactor;
    if (const uint32* parent = FindVariable<uint32>(*interactor, PARENTID))
        mount = StandObjectOfId(*parent);
    if (!mount)
        return false;
    CollisionSystemImpl::IdSet ids;
    COLLISIONSYSTEM()->FindOverlappingObjects(mount, ids, true, true);
    for (const uint32 id : ids)
    {
        if (id == actor->GetId())
            continue;
        const GameObjectPtr other = StandObjectOfId(id);
        // The overlap search runs around the mount, but a rider counts only if its INTERACTORID is
        // the interactor itself, so a rider on another part of the same mount does not block.
        if (other && StandFlag(*other, ACTOR) && ValueOr<uint32>(*other, INTERACTORID, 0) == interactor->GetId())
            return true;
    }
    return false;
}
} // namespace

// Indoors is decided first and gives an empty type; outdoors, water mode overrides the actor's own
// COLLISIONTYPE.
String ActorController::GetCollisionType(const GameObjectPtr& actor)
{
    if (!actor || StandFlag(*actor, INDOOR))
        return String();
    if (StandFlag(*actor, WATERMODE))
        return String("wanimal");
    return ValueOr<String>(*actor, COLLISIONTYPE, String());
}

// Also sets restricted: false without an actor or indoors, the NavigationController setting for
// the two visitor types, and true for the rest.
String ActorController::GetCommandCollisionType(const GameObjectPtr& actor, bool& restricted)
{
    const String type = GetCollisionType(actor);
    restricted = actor && !StandFlag(*actor, INDOOR);
    if (restricted && (type == "visitor" || type == "wvisitor"))
        restricted = NavigationController::GetVisitorCollision();
    return type;
}

bool ActorController::CanStandAt(GameObjectPtr actor, const cPosition& target, float direction,
                                 GameObjectPtr interactor, AnimCode code, bool restricted)
{
    if (RefusesCommand(actor))
        return false;
    const String type = GetCollisionType(actor);
    // The setting can only be consulted for a restricted call; false from the caller stays false.
    if (restricted && type == "visitor")
        restricted = NavigationController::GetVisitorCollision();
    return StandsAt(actor, type, target, direction, interactor, code, restricted);
}

// The actor must not be null. The mount test at the end depends on whether MAXINTERACTORCOUNT
// exists, not on its value.
bool ActorController::StandsAt(const GameObjectPtr& actor, const String& type, const cPosition& target,
                               float direction, const GameObjectPtr& interactor, AnimCode code, bool restricted)
{
    // This passes before all other tests, the place and the interactor included.
    if (StandBothAttached(actor->GetVariable<AnimCode>(ANIMATION), code))
        return true;
    CollisionSystemImpl& world = *COLLISIONSYSTEM();
    const NiPoint3 point(static_cast<float>(target.x), static_cast<float>(target.y), 0.0f);
    const NiPoint3 dimension = StandDimension(*actor);

    // Terrain, occupancy and door size count outdoors only.
    if (!StandFlag(*actor, INDOOR))
    {
        if (!world.CanPlayAnimationAt(code, actor, point, direction))
            return false;
        // An actor on an occupied place keeps it while it is the nearest one there.
        if (world.TestCollisionAt(type, actor, target, restricted) &&
            (!CollisionSystemImpl::PositionsEqual(ValueOr<cPosition>(*actor, POSITION, cPosition()), target) ||
             !world.IsNearestToTarget(actor, point, true, true)))
            return false;
        if (interactor && StandFlag(*interactor, DOOR))
        {
            const NiPoint3 door = StandDimension(*interactor);
            // Equal sizes fit: with a door of y 100 an actor of 100 passes and one of 101 is
            // refused.
            if (dimension.y > door.y || dimension.z > door.z)
                return false;
        }
    }
    // Without an interactor the way ahead and the landing of a jump are not tested either.
    if (!interactor || StandSkipsInteractor(code))
        return true;
    if (StandFlag(*interactor, ACTOR) && StandInteractorBusy(actor, interactor))
        return false;

    GameObjectPtr building;
    // The building linked to the door is allowed on the line as well, because the way through a
    // door leads into it.
    if (StandFlag(*interactor, DOOR))
        building = StandObjectOfId(ObjectLinkManager::GetInstance()->FindLinkedObject(interactor, BUILDING, 0));

    // The way ahead along the direction, one body length.
    if (direction >= 0.0f)
    {
        // The y axis runs against the sine: from (100, 100) with dimension.x 40 and direction pi /
        // 2 the point ahead is (100, 60).
        const cPosition ahead = world.GetPositionAtPoint(point.x + dimension.x * std::cos(direction),
                                                         point.y - dimension.x * std::sin(direction));
        if (StandLineBlocked(type, actor, target, ahead, dimension.y, restricted, interactor, building))
            return false;
    }

    // A jump or a parent animation must land free and see the interactor from there.
    if (code == 404 || code == 355)
    {
        // Without a direction or an animation path no landing point can be worked out, and the
        // place is accepted as it is.
        if (direction < 0.0f)
            return true;
        const PathInterpolator* path = NavigationController::GetAnimationPath(actor, code);
        if (!path)
            return true;
        // The end of the path is relative to the actor, so it is rotated by the direction and
        // added to the starting point.
        const NiPoint3 landing = AddRotatedOffset(point, direction, path->GetEndPosition());
        const cPosition landingAt = world.GetPositionAtPoint(landing.x, landing.y);
        if (world.TestCollisionAt(type, actor, landingAt, restricted))
            return false;
        const NiPoint3 there = ValueOr<NiPoint3>(*interactor, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
        // Here only the interactor may stand on the line, not the building. Returning here means
        // that codes 404 and 355 do not reach the mount test.
        return !StandLineBlocked(type, actor, landingAt, world.GetPositionAtPoint(there.x, there.y), dimension.y,
                                 restricted, interactor, GameObjectPtr());
    }

    // A mount of one rider.
    if (restricted && StandFlag(*interactor, MOUNTABLE) && !interactor->HasVariable<int32>(MAXINTERACTORCOUNT) &&
        StandMountInUse(actor, interactor))
        return false;
    return true;
}

// A true result with length 0 need not mean that the actor is there: standOnly returns before any
// path is searched. The empty interactor limits CanStandAt to the tests of the place itself.
bool ActorController::GetPathLengthTo(GameObjectPtr actor, const cPosition& target, float direction,
                                      AnimCode code, bool standOnly, bool restricted, float& length)
{
    length = 0.0f;
    if (!CanStandAt(actor, target, direction, GameObjectPtr(), code, restricted))
        return false;
    if (standOnly)
        return true;
    const String type = ValueOr<String>(*actor, COLLISIONTYPE, String());
    if (COLLISIONSYSTEM()->GetPathLengthTo(type, target, actor, restricted, length))
        return true;
    // The search writes into length directly, so it is set back to keep a failure at 0.
    length = 0.0f;
    return false;
}
