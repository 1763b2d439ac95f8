// The commands that send an actor somewhere: to a place, away from a danger, back onto a lost
// path, into an animation on the spot or onto a circle, and the hand-over of one actor's
// movement to another. A command only sets the goal; the movement step walks it. Every check
// that can refuse a goal runs before the first write, so a refused goal changes nothing.
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "platform/pathengine/PathEnginePath.h"

using actormotion::SquaredDistance;
using actormotion::ValueOr;

namespace
{
// Shared by all actors and read when a path is smoothed, so new settings do not touch paths that
// are already curved.
float s_fPathTurnRatio = ActorController::kPathTurnRatio;
int32 s_iPathSectionLength = ActorController::kPathSectionLength;

// Whole turns off a direction of 2 pi or more; a negative one (no direction) stays as it is,
// and one that is no number becomes none.
float WalkDirection(float direction)
{
    // Tested first, because each comparison with such a value is false and it would pass through
    // as a direction. A direction of 7.0 becomes about 0.717.
    if (std::isnan(direction))
        return -1.0f;
    if (direction >= TWO_PI)
        WrapAngle(direction);
    return direction;
}

// A path without an end gives a default position, which WalkTo and RepathToTarget then compare
// with the target like any other end.
cPosition WalkPathEnd(PathEnginePath* path)
{
    cPosition end;
    bool found = false;
    CollisionSystemImpl::GetPathEndPosition(path, end, found);
    return found ? end : cPosition();
}

// The square of the distance, truncated to whole units.
int64 WalkSquaredLimit(float distance)
{
    // Computed in double and capped before the cast, since converting a value beyond the range of
    // int64 is undefined. A distance of 10.5 gives 110.25 and so 110.
    const double square = static_cast<double>(distance) * distance;
    if (square >= static_cast<double>(std::numeric_limits<int64>::max()))
        return std::numeric_limits<int64>::max();
    return static_cast<int64>(square);
}
} // namespace

void ActorController::SetPathCurveSettings(float turnRatio, int32 sectionLength)
{
    s_fPathTurnRatio = turnRatio;
    s_iPathSectionLength = sectionLength;
}

float ActorController::GetPathTurnRatio()
{
    return s_fPathTurnRatio;
}

int32 ActorController::GetPathSectionLength()
{
    return s_iPathSectionLength;
}

// Has to follow SetNewPath, because an actor without a path returns at once. That is also why
// WalkTo can call it after dropping the path of an actor that is already at its target.
void ActorController::SmoothNewPath(GameObjectPtr actor, const String& type, bool restricted)
{
    if (!actor || !actor->GetPath())
        return;
    const uint16 mode = ValueOr<uint16>(*actor, SMOOTHMODE, 0);
    if (mode == 0)
        return;
    const bool directed = mode > 1;
    COLLISIONSYSTEM()->CurveObjectPath(type, actor, s_iPathSectionLength, s_fPathTurnRatio, s_fPathTurnRatio,
                                       directed, directed, restricted);
}

// Hands the path to the actor; a path that a command rejects must be destroyed by that command
// instead. Null is allowed and leaves the actor without a path.
void ActorController::SetNewPath(const GameObjectPtr& actor, PathEnginePath* path)
{
    actor->SetPath(path);
    actor->m_bPathChanged = true;
}

// The common body of GoTo and GoToPosition, which differ in acceptOwnPlace. True means the goal
// was taken, not that the actor has arrived.
bool ActorController::WalkTo(const GameObjectPtr& actor, const cPosition& target, float direction,
                             AnimCode code, const GameObjectPtr& interactor, int32 difference, bool exact,
                             bool acceptOwnPlace)
{
    if (RefusesCommand(actor))
        return false;
    direction = WalkDirection(direction);
    bool restricted = false;
    const String type = GetCommandCollisionType(actor, restricted);
    if (!StandsAt(actor, type, target, direction, interactor, code, restricted))
        return false;

    const cPosition here = ValueOr(*actor, POSITION, cPosition());
    // Already there: no search is needed, but direction, animation and interactor are still set
    // below, so the actor can turn and act on the spot.
    if (here == target)
        DropPath(actor);
    else
    {
        PathEnginePath* path = FindPathAcrossDoors(actor, type, target, restricted);
        if (!path)
            return false;
        const cPosition end = WalkPathEnd(path);
        // A path that reaches the target is accepted. One that ends short is refused if exact is
        // set; otherwise it will do, except that GoTo refuses one that ends where the actor
        // already stands, while GoToPosition accepts even that.
        const bool accepted = end == target || (!exact && (acceptOwnPlace || end != here));
        if (!accepted)
        {
            // The actor has not been given the path yet, so it is released here.
            path->destroy();
            return false;
        }
        SetNewPath(actor, path);
    }

    // The wanted target is stored even if the accepted path ends short of it.
    SetMarked(actor, TARGETPOS, target);
    SetMarked(actor, TARGETDIR, direction);
    SetTargetAnimation(actor, code);
    // A radius of 0 ends a circle the actor may have been walking.
    SetMarked(actor, CURVERADIUS, 0.0f);
    SetInteractorData(actor, interactor, difference, String());
    SmoothNewPath(actor, type, restricted);
    ReplicateActorChanges(actor);
    return true;
}

bool ActorController::GoTo(GameObjectPtr actor, const cPosition& target, float direction, AnimCode code,
                           GameObjectPtr interactor, int32 difference, bool exact)
{
    return WalkTo(actor, target, direction, code, interactor, difference, exact, false);
}

// Passing no interactor also resets the INTERACTORID left by an earlier command.
bool ActorController::GoToPosition(GameObjectPtr actor, const cPosition& target, float direction,
                                   AnimCode code, bool exact)
{
    return WalkTo(actor, target, direction, code, GameObjectPtr(), 0, exact, true);
}

bool ActorController::FleeFrom(GameObjectPtr actor, const cPosition& danger, float distance)
{
    // A distance that is no number or below 0 gives nothing to flee within.
    if (RefusesCommand(actor) || !std::isfinite(distance) || distance < 0.0f)
        return false;
    // The danger has to be nearer than the distance. The limit is truncated, so with 10.5 a
    // squared distance of 110 is already far enough and nothing happens.
    if (SquaredDistance(ValueOr(*actor, POSITION, cPosition()), danger) >= static_cast<double>(WalkSquaredLimit(distance)))
        return false;
    bool restricted = false;
    const String type = GetCommandCollisionType(actor, restricted);
    PathEnginePath* path = COLLISIONSYSTEM()->FindPathAway(type, actor, danger, distance, restricted);
    if (!path)
        return false;
    SetNewPath(actor, path);

    // The goal is wherever the search has led, read from the path before smoothing. No direction
    // is asked for on arrival.
    SetMarked(actor, TARGETPOS, WalkPathEnd(path));
    SetMarked(actor, TARGETDIR, -1.0f);
    SetTargetAnimation(actor, kAnimStand);
    SetMarked(actor, CURVERADIUS, 0.0f);
    SetMarked<uint32>(actor, INTERACTORID, 0);
    SmoothNewPath(actor, type, restricted);
    ReplicateActorChanges(actor);
    return true;
}

// True also stands for "nothing to do": no valid target, already there, or still on a path. False
// means that the command was refused or that no path reaches the target.
bool ActorController::RepathToTarget(GameObjectPtr actor)
{
    if (RefusesCommand(actor))
        return false;
    const cPosition target = ValueOr(*actor, TARGETPOS, cPosition());
    if (!COLLISIONSYSTEM()->IsValidPosition(target) || ValueOr(*actor, POSITION, cPosition()) == target ||
        HasPath(actor))
        return true;

    bool restricted = false;
    const String type = GetCommandCollisionType(actor, restricted);
    if (!StandsAt(actor, type, target, ValueOr(*actor, TARGETDIR, -1.0f), GetInteractor(actor),
                  GetTargetAnimation(actor), restricted))
        return false;
    PathEnginePath* path = FindPathAcrossDoors(actor, type, target, restricted);
    if (!path)
        return false;
    // Stricter than WalkTo: a path that ends short of the stored target is not accepted here, even
    // if the first walk was allowed to.
    if (WalkPathEnd(path) != target)
    {
        path->destroy();
        return false;
    }
    SetNewPath(actor, path);
    // The fine place restarts with the new path; the path change carries it.
    if (float* x = FindVariable<float>(*actor, FINEPOSX))
        *x = 0.0f;
    if (float* y = FindVariable<float>(*actor, FINEPOSY))
        *y = 0.0f;
    SmoothNewPath(actor, type, restricted);
    ReplicateActorChanges(actor);
    return true;
}

// A variable the source does not have leaves the actor's own value alone, and one the actor lacks
// is not added.
template <class T>
void ActorController::CopyMarked(const GameObjectPtr& actor, const GameObjectPtr& source, HashKey key)
{
    if (const T* value = FindVariable<T>(*source, key))
        SetMarked(actor, key, *value);
}

bool ActorController::CopyMovement(GameObjectPtr actor, GameObjectPtr source)
{
    if (RefusesCommand(actor) || !source)
        return false;
    CopyMarked<NiPoint3>(actor, source, TRANSLATION);
    const cPosition place = ValueOr(*source, POSITION, cPosition());
    if (ValueOr(*actor, POSITION, cPosition()) != place)
    {
        // The place is changed through the collision system rather than by a plain write, so it
        // has to be marked as changed by hand.
        COLLISIONSYSTEM()->SetObjectPosition(actor, place, 0.0f, 0.0f);
        actor->SetVariableChanged<cPosition>(POSITION);
    }
    CopyMarked<float>(actor, source, FINEPOSX);
    CopyMarked<float>(actor, source, FINEPOSY);
    CopyMarked<NiPoint3>(actor, source, ROTATION);
    // The path is copied so that the two actors do not share one. A source without a path takes
    // the actor's path away, and the path change is flagged in both cases.
    SetNewPath(actor, source->GetPath() ? COLLISIONSYSTEM()->CopyPath(source->GetPath()) : nullptr);

    CopyMarked<cPosition>(actor, source, TARGETPOS);
    CopyMarked<float>(actor, source, TARGETDIR);
    WriteTargetAnimation(actor, GetTargetAnimation(source));
    CopyMarked<float>(actor, source, CURVERADIUS);
    CopyMarked<uint32>(actor, source, WALKANIMATION);
    CopyMarked<uint32>(actor, source, INTERACTORID);
    // Tested on the actor after the id was copied. With an id of 0 the remaining interactor values
    // are not in use and are left as they are.
    if (ValueOr<uint32>(*actor, INTERACTORID, 0) != 0)
    {
        CopyMarked<cPosition>(actor, source, INTERACTORPOS);
        CopyMarked<float>(actor, source, INTERACTORDIR);
        CopyMarked<int32>(actor, source, INTERACTORDIFF);
        CopyMarked<String>(actor, source, INTERACTORNODENAME);
    }
    ReplicateActorChanges(actor);
    return true;
}

// With path and target position both gone the actor has nowhere to walk; direction and animation
// are what remains of the goal.
bool ActorController::AnimateInPlace(GameObjectPtr actor, float direction, AnimCode code,
                                     GameObjectPtr interactor, int32 difference)
{
    if (RefusesCommand(actor))
        return false;
    direction = WalkDirection(direction);
    DropPath(actor);
    ClearTargetPosition(actor);
    SetMarked(actor, TARGETDIR, direction);
    SetTargetAnimation(actor, code);
    SetMarked(actor, CURVERADIUS, 0.0f);
    SetInteractorData(actor, interactor, difference, String());
    ReplicateActorChanges(actor);
    return true;
}

bool ActorController::WalkCurve(GameObjectPtr actor, float radius, AnimCode code, GameObjectPtr interactor,
                                int32 difference)
{
    // A radius that is no number gives no circle to walk.
    if (radius == 0.0f || !std::isfinite(radius))
        return AnimateInPlace(actor, -1.0f, code, interactor, difference);
    if (RefusesCommand(actor))
        return false;
    DropPath(actor);
    ClearTargetPosition(actor);
    // A circle has no end at which to face a direction, so none is set; the radius stays in force
    // until another command overwrites it.
    SetMarked(actor, TARGETDIR, -1.0f);
    SetTargetAnimation(actor, code);
    SetMarked(actor, CURVERADIUS, radius);
    SetInteractorData(actor, interactor, difference, String());
    ReplicateActorChanges(actor);
    return true;
}
