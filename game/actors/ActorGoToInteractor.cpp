// Where an actor stands to use an object (a watched actor, a building's doors, a door, any
// other object), the path there, and the two queries that ask the same without committing.
#include <cmath>
#include <cstdint>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iAgent.h"

using actormotion::AnimKey;
using actormotion::kPi;
using actormotion::SquaredDistance;
using actormotion::ValueOr;

namespace
{
constexpr float kGoNoLength = 100000.0f;
constexpr AnimCode kGoIndoor = AnimCode(107);
constexpr AnimCode kGoStand = AnimCode(110);
constexpr AnimCode kGoWatch = AnimCode(414);

bool GoFlag(const GameObject& object, HashKey key)
{
    return ValueOr<bool>(object, key, false);
}

GameObjectPtr GoObjectOfId(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

GameObjectPtr GoLinked(const GameObjectPtr& object, HashKey flag, uint32 n = 0)
{
    return object ? GoObjectOfId(ObjectLinkManager::GetInstance()->FindLinkedObject(object, flag, n))
                  : GameObjectPtr();
}

NiPoint3 GoPoint(const cPosition& position)
{
    return NiPoint3(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
}

// Squared whole-unit distance within the tolerance.
bool GoWithin(const cPosition& a, const cPosition& b, float tolerance)
{
    const double t = tolerance;
    return SquaredDistance(a, b) <= t * t;
}

// A building is full when it counts as many interactors as it may hold.
bool GoIsFull(const GameObjectPtr& building)
{
    if (!building)
        return false;
    const int32* most = FindVariable<int32>(*building, MAXINTERACTORCOUNT);
    return most && ValueOr<int32>(*building, INTERACTORCOUNT, 0) >= *most;
}

// The choice made so far; it owns its path.
struct GoChoice
{
    cPosition position = cPosition(0, 0, -1);
    float heading = -1.0f;
    PathEnginePath* path = nullptr;
    float length = kGoNoLength;
    AnimCode code = AnimCode(0);
    GameObjectPtr door;
    bool made = false;

    GoChoice() = default;
    GoChoice(const GoChoice&) = delete;
    GoChoice& operator=(const GoChoice&) = delete;
    ~GoChoice() { DropPath(); }
    void DropPath()
    {
        if (path)
            path->destroy();
        path = nullptr;
    }
    void Take(const cPosition& at, float towards, PathEnginePath* newPath, float newLength, const GameObjectPtr& via)
    {
        DropPath();
        position = at;
        heading = towards;
        path = newPath;
        length = newLength;
        door = via;
        made = true;
    }
    PathEnginePath* Release()
    {
        PathEnginePath* out = path;
        path = nullptr;
        return out;
    }
};

// What one walk to an interactor works with.
struct GoWalk
{
    GameObjectPtr actor;
    GameObjectPtr interactor;
    AnimCode requested;
    String type;
    bool restricted;
};

// A path that ends exactly at the place, or none.
PathEnginePath* GoFindPathTo(const GoWalk& walk, const cPosition& place)
{
    PathEnginePath* path = COLLISIONSYSTEM()->FindPathTo(walk.type, place, walk.actor, walk.restricted);
    if (!path)
        return nullptr;
    cPosition end;
    bool found = false;
    CollisionSystemImpl::GetPathEndPosition(path, end, found);
    if (found && CollisionSystemImpl::PositionsEqual(end, place))
        return path;
    path->destroy();
    return nullptr;
}

// Whether no path from the actor to the place is shorter than length: a path counts its
// whole units and is never shorter than the straight way (less a margin for rounding).
bool GoNoShorterWay(const GameObjectPtr& actor, const cPosition& place, float length)
{
    if (!actor->m_pAgent)
        return false;
    const cPosition from = actor->m_pAgent->getPosition();
    const double straight =
        std::hypot(static_cast<double>(place.x) - from.x, static_cast<double>(place.y) - from.y);
    return static_cast<float>(std::floor(straight - 1e-6)) >= length;
}

// How one exact place with its tolerances is tried (a building's door, a door, a side).
struct GoPlace
{
    cPosition exact;
    float heading;
    float tolerance;
    float navigationTolerance;
    GameObjectPtr standWith;
    GameObjectPtr door;
    AnimCode insideCode;
    // The sides of an object: the stand test of a walk uses the code chosen so far.
    bool standWithChosenCode;
    bool limitLength;
};

void GoTryPlace(const GoWalk& walk, GoChoice& choice, const GoPlace& place)
{
    CollisionSystemImpl& world = *COLLISIONSYSTEM();
    const cPosition here = ValueOr<cPosition>(*walk.actor, POSITION, cPosition(0, 0, -1));

    // Already there: no walk, whatever was chosen before.
    if (GoWithin(here, place.exact, place.tolerance))
    {
        if (ActorController::CanStandAt(walk.actor, here, place.heading, place.standWith, kGoStand, walk.restricted))
        {
            choice.Take(here, place.heading, nullptr, 0.0f, place.door);
            choice.code = place.insideCode;
        }
        return;
    }

    // The free place nearest the exact one; the exact one itself when the actor is its
    // nearest claimant.
    cPosition candidate = place.exact;
    if (!world.FindClosestFreePosition(walk.type, walk.actor, candidate, place.navigationTolerance, true))
        return;
    if (!GoWithin(candidate, place.exact, place.tolerance) &&
        world.IsNearestToTarget(walk.actor, GoPoint(place.exact), true, true))
        candidate = place.exact;

    const AnimCode standCode = place.standWithChosenCode ? choice.code : kGoStand;
    if (!ActorController::CanStandAt(walk.actor, candidate, place.heading, place.standWith, standCode,
                                     walk.restricted))
        return;
    const bool inside = GoWithin(candidate, place.exact, place.tolerance);
    // A place the rule below would drop as not shorter whatever its path: no search. Only
    // after a search of this walk, which the decisions' count of searched entries needs.
    if (choice.path && (choice.code != kGoStand || !inside) && GoNoShorterWay(walk.actor, candidate, choice.length))
        return;
    PathEnginePath* path = GoFindPathTo(walk, candidate);
    if (!path)
        return;
    const float length = CollisionSystemImpl::GetPathLength(path);
    const bool shorter = length < choice.length;
    bool drop = place.limitLength && !(length < kGoNoLength);
    // A place the actor already stands at (length 0, no path) is compared too: otherwise a
    // later door or side would send an actor that stands in a door walking to another.
    if (choice.made)
        drop = drop || (choice.code != kGoStand ? (!inside || !shorter) : (!inside && !shorter));
    if (drop)
    {
        path->destroy();
        return;
    }
    choice.Take(candidate, place.heading, path, length, place.door);
    choice.code = inside ? place.insideCode : kGoStand;
}

// A: the place at a side of the watched actor, or beside what stands in the way there.
void GoChooseWatchPlace(const GoWalk& walk, GoChoice& choice)
{
    CollisionSystemImpl& world = *COLLISIONSYSTEM();
    const float width = 2.0f * ValueOr<NiPoint3>(*walk.actor, DIMENSION, NiPoint3(0.0f, 0.0f, 0.0f)).y;
    const NiPoint3 watched = ValueOr<NiPoint3>(*walk.interactor, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    for (int32 side = 0; side < 4; ++side)
    {
        if (!ActorController::IsInteractionSideAllowed(walk.interactor, kGoWatch, side))
            continue;
        cPosition candidate;
        float heading = -1.0f;
        if (!world.ComputeInteractionPosition(candidate, heading, walk.actor, walk.interactor, side, 1, 0))
            continue;
        const GameObjectPtr between = world.FirstCollisionAlongLine(walk.type, walk.actor, candidate, width, true);
        if (between && between != walk.interactor)
            for (int32 other = 0; other < 4; ++other)
            {
                cPosition beside;
                float besideHeading = -1.0f;
                if (!world.ComputeInteractionPosition(beside, besideHeading, walk.actor, between, other, 1, 0))
                    continue;
                candidate = beside;
                if (!world.TestCollisionTo(walk.type, walk.actor, beside, true))
                    break;
            }
        heading = HeadingBetweenPoints(watched, GoPoint(candidate));
        if (!ActorController::CanStandAt(walk.actor, candidate, heading, walk.interactor, kGoWatch, walk.restricted))
            continue;
        PathEnginePath* path = GoFindPathTo(walk, candidate);
        if (!path)
            continue;
        const float length = CollisionSystemImpl::GetPathLength(path);
        if (length < choice.length)
            choice.Take(candidate, heading, path, length, GameObjectPtr());
        else
            path->destroy();
    }
}

AnimCode GoDoorCode(bool full, bool indoor)
{
    return !full || indoor ? kGoIndoor : kGoStand;
}

// B: the best of the building's doors.
void GoChooseBuildingDoor(const GoWalk& walk, GoChoice& choice)
{
    const bool indoor = GoFlag(*walk.actor, INDOOR);
    const bool full = GoIsFull(walk.interactor);
    for (uint32 n = 0;; ++n)
    {
        const GameObjectPtr door = GoLinked(walk.interactor, DOOR, n);
        if (!door)
            break;
        GoPlace place{};
        if (!ActorController::FindPlaceAtActor(walk.actor, door, !indoor, place.heading, place.exact))
            continue;
        place.tolerance = ValueOr<float>(*door, INTERACTIONPOSTOLERANCE, 0.0f);
        place.navigationTolerance = ValueOr<float>(*door, NAVIGATIONPOSTOLERANCE, 0.0f);
        place.standWith = walk.interactor;
        place.door = door;
        place.insideCode = GoDoorCode(full, indoor);
        GoTryPlace(walk, choice, place);
    }
}

// C: the door's own place.
void GoChooseDoor(const GoWalk& walk, GoChoice& choice)
{
    const bool indoor = GoFlag(*walk.actor, INDOOR);
    GoPlace place{};
    if (!ActorController::FindPlaceAtActor(walk.actor, walk.interactor, !indoor, place.heading, place.exact))
        return;
    place.tolerance = ValueOr<float>(*walk.interactor, INTERACTIONPOSTOLERANCE, 0.0f);
    place.navigationTolerance = ValueOr<float>(*walk.interactor, NAVIGATIONPOSTOLERANCE, 0.0f);
    place.standWith = walk.interactor;
    place.insideCode = GoDoorCode(GoIsFull(GoLinked(walk.interactor, BUILDING)), indoor);
    place.limitLength = true;
    GoTryPlace(walk, choice, place);
}

// D, with a spot the animation prescribes.
void GoChooseSpot(const GoWalk& walk, GoChoice& choice, const cPosition& spot, float heading)
{
    CollisionSystemImpl& world = *COLLISIONSYSTEM();
    const GameObject& interactor = *walk.interactor;
    const float tolerance = ValueOr<float>(interactor, INTERACTIONPOSTOLERANCE, 0.0f);
    const cPosition here = ValueOr<cPosition>(*walk.actor, POSITION, cPosition(0, 0, -1));
    choice.code = walk.requested;
    if (GoWithin(here, spot, tolerance))
    {
        if (ActorController::CanStandAt(walk.actor, here, heading, walk.interactor, kGoStand, walk.restricted))
            choice.Take(here, heading, nullptr, 0.0f, GameObjectPtr());
        return;
    }
    cPosition candidate = spot;
    if (!world.FindClosestFreePosition(walk.type, walk.actor, candidate,
                                       ValueOr<float>(interactor, NAVIGATIONPOSTOLERANCE, 0.0f), true))
        return;
    if (!GoWithin(candidate, spot, tolerance) && world.IsNearestToTarget(walk.actor, GoPoint(spot), true, true))
        candidate = spot;
    if (!ActorController::CanStandAt(walk.actor, candidate, heading, walk.interactor, walk.requested,
                                     walk.restricted))
        return;
    if (GoFlag(interactor, INTERACTORANYDIRECTION))
        heading = -1.0f;
    PathEnginePath* path = GoFindPathTo(walk, candidate);
    if (!path)
        return;
    const float length = CollisionSystemImpl::GetPathLength(path);
    if (!(length < kGoNoLength))
    {
        path->destroy();
        return;
    }
    choice.Take(candidate, heading, path, length, GameObjectPtr());
}

// D, without a spot: the sides the animation allows.
void GoChooseSide(const GoWalk& walk, GoChoice& choice)
{
    CollisionSystemImpl& world = *COLLISIONSYSTEM();
    const NiPoint3* turn = FindVariable<NiPoint3>(*walk.actor, AnimKey(AnimCodes::kKeyHeading, walk.requested));
    choice.code = walk.requested;
    for (int32 side = 0; side < 4; ++side)
    {
        if (!ActorController::IsInteractionSideAllowed(walk.interactor, walk.requested, side))
            continue;
        GoPlace place{};
        if (!world.ComputeInteractionPosition(place.exact, place.heading, walk.actor, walk.interactor, side, 1, 0))
            continue;
        // A side that allows any heading keeps allowing it.
        if (turn && place.heading >= 0.0f)
        {
            place.heading += turn->z * kPi / 180.0f;
            WrapAngle(place.heading);
        }
        place.tolerance = ValueOr<float>(*walk.interactor, INTERACTIONPOSTOLERANCE, 0.0f);
        place.navigationTolerance = ValueOr<float>(*walk.interactor, NAVIGATIONPOSTOLERANCE, 0.0f);
        place.standWith = walk.interactor;
        place.insideCode = walk.requested;
        place.standWithChosenCode = true;
        GoTryPlace(walk, choice, place);
    }
}

// The drift a watched or fought actor may make before the interaction breaks off.
int32 GoInteractorDifference(const GameObjectPtr& actor, const GameObjectPtr& interactor, AnimCode code)
{
    if (!GoFlag(*interactor, ACTOR) || ActorController::GetAIStateTarget(interactor) == 18)
        return 0;
    switch (static_cast<int32>(code))
    {
    case 414:
    {
        const NiPoint3 a = ValueOr<NiPoint3>(*actor, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
        const NiPoint3 b = ValueOr<NiPoint3>(*interactor, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        const float drift = std::sqrt(dx * dx + dy * dy) * 0.2f;
        // Places of no number give no drift; far ones the most a long holds.
        if (!(drift >= 0.0f))
            return 0;
        return drift < 2147483520.0f ? static_cast<int32>(drift) : INT32_MAX;
    }
    case 117:
    case 210:
    case 222:
    case 228:
        return 50;
    default:
        return 0;
    }
}
} // namespace

bool ActorController::GoToInteractor(GameObjectPtr actor, GameObjectPtr interactor, AnimCode code, bool immediate)
{
    if (!interactor || RefusesCommand(actor))
        return false;
    const int32 difference = GoInteractorDifference(actor, interactor, code);
    GoWalk walk{actor, interactor, code, String(), false};
    walk.type = GetCommandCollisionType(actor, walk.restricted);

    GoChoice choice;
    choice.code = code;
    const GameObject& target = *interactor;
    if (code == kGoWatch && GoFlag(target, ACTOR))
        GoChooseWatchPlace(walk, choice);
    else if (GoFlag(target, BUILDING) && !GoFlag(target, TRAP) && GoLinked(interactor, DOOR))
        GoChooseBuildingDoor(walk, choice);
    else if (GoFlag(target, DOOR))
        GoChooseDoor(walk, choice);
    else
    {
        cPosition spot;
        float heading = -1.0f;
        if (FindInteractionSpot(spot, heading, actor, interactor, code))
            GoChooseSpot(walk, choice, spot, heading);
        else
            GoChooseSide(walk, choice);
    }
    if (!choice.made)
        return false;

    SetMarked(actor, TARGETPOS, choice.position);
    SetMarked(actor, TARGETDIR, choice.heading);
    SetTargetAnimation(actor, choice.code);
    SetMarked(actor, CURVERADIUS, 0.0f);
    if (immediate || CollisionSystemImpl::PositionsEqual(ValueOr<cPosition>(*actor, POSITION, cPosition()),
                                                         choice.position))
    {
        choice.DropPath();
        DropPath(actor);
    }
    else
    {
        actor->SetPath(choice.Release());
        actor->m_bPathChanged = true;
        SmoothNewPath(actor, walk.type, walk.restricted);
    }
    SetInteractorData(actor, choice.door ? choice.door : interactor, difference, String());
    ReplicateActorChanges(actor);
    if (immediate)
    {
        SetPosition(actor->GetVariable<cPosition>(TARGETPOS), actor);
        // -1 means no direction: the actor keeps its heading rather than turning to 2 pi - 1.
        if (actor->GetVariable<float>(TARGETDIR) >= 0.0f)
            SetRotation(actor, actor->GetVariable<float>(TARGETDIR));
    }
    return true;
}

namespace
{
// A place the actor may take up at the object for the code, with a path unless standOnly.
bool GoReachesPlace(const GameObjectPtr& actor, const GameObjectPtr& object, const cPosition& place, float heading,
                    AnimCode code, bool standOnly, bool restricted, const String& type, float& length)
{
    if (!ActorController::CanStandAt(actor, place, heading, object, code, restricted))
        return false;
    float found = 0.0f;
    if (!standOnly && !COLLISIONSYSTEM()->GetPathLengthTo(type, place, actor, restricted, found))
        return false;
    length = found;
    return true;
}

// The door's place on the given side, taken up to go in.
bool GoReachesDoorPlace(const GameObjectPtr& actor, const GameObjectPtr& door, bool front, bool standOnly,
                        bool restricted, const String& type, float& length)
{
    float heading = -1.0f;
    cPosition place;
    return door && ActorController::FindPlaceAtActor(actor, door, front, heading, place) &&
           GoReachesPlace(actor, door, place, heading, kGoIndoor, standOnly, restricted, type, length);
}

bool GoReachesAnyDoor(const GameObjectPtr& actor, const GameObjectPtr& owner, bool front, bool standOnly,
                      bool restricted, const String& type, float& length)
{
    for (uint32 n = 0;; ++n)
    {
        const GameObjectPtr door = GoLinked(owner, DOOR, n);
        if (!door)
            return false;
        if (GoReachesDoorPlace(actor, door, front, standOnly, restricted, type, length))
            return true;
    }
}

} // namespace

bool ActorController::CanReachObject(GameObjectPtr actor, GameObjectPtr object, AnimCode code, float& length,
                                     bool standOnly, bool restricted)
{
    length = 0.0f;
    if (!actor)
        return false;
    if (!object)
        return true;
    const String type = ValueOr<String>(*actor, COLLISIONTYPE, String());
    const bool indoor = GoFlag(*actor, INDOOR);
    const GameObject& target = *object;

    // The ways in through doors; a way that fails leaves the general one.
    if (GoFlag(target, CATWALK))
    {
        if (GoFlag(target, FEEDER))
        {
            const GameObjectPtr fence = GoLinked(object, FENCE);
            if (fence && GoFlag(*fence, CATWALK) &&
                GoReachesAnyDoor(actor, GoLinked(fence, BUILDING), false, standOnly, restricted, type, length))
                return true;
        }
        else if (indoor &&
                 GoReachesDoorPlace(actor, GoLinked(object, DOOR), false, standOnly, restricted, type, length))
            return true;
    }
    else if (GoFlag(target, BUILDING) && !GoFlag(target, TRAP) && GoLinked(object, DOOR))
    {
        if (GoReachesAnyDoor(actor, object, !indoor, standOnly, restricted, type, length))
            return true;
    }
    else if (GoFlag(target, DOOR) && GoReachesDoorPlace(actor, object, !indoor, standOnly, restricted, type, length))
        return true;

    cPosition spot;
    float heading = -1.0f;
    if (FindInteractionSpot(spot, heading, actor, object, code))
        return GoReachesPlace(actor, object, spot, heading, code, standOnly, restricted, type, length);
    for (int32 side = 0; side < 4; ++side)
    {
        cPosition place;
        if (IsInteractionSideAllowed(object, code, side) &&
            COLLISIONSYSTEM()->ComputeInteractionPosition(place, heading, actor, object, side, 1, 0) &&
            GoReachesPlace(actor, object, place, heading, code, standOnly, restricted, type, length))
            return true;
    }
    return false;
}

bool ActorController::HasFreeInteractionSlot(GameObjectPtr actor, GameObjectPtr interactor, AnimCode code)
{
    if (!actor || !interactor)
        return false;
    const String type = code == kGoWatch ? String("fencetool") : ValueOr<String>(*actor, COLLISIONTYPE, String());
    for (int32 side = 0; side < 4; ++side)
    {
        cPosition place;
        float heading = -1.0f;
        if (IsInteractionSideAllowed(interactor, code, side) &&
            COLLISIONSYSTEM()->ComputeInteractionPosition(place, heading, actor, interactor, side, 1, 0) &&
            !COLLISIONSYSTEM()->TestCollisionTo(type, actor, place, false))
            return true;
    }
    return false;
}
