// How far an actor has got with its order, and where it should stand to act on an object or
// on another actor. Queries only: nothing here writes a variable of the actor.
#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/AppGameObject.h"

using actormotion::ValueOr;

namespace
{
// A target variable holding an invalid position counts as no target at all.
bool StatusHasTarget(const GameObject& actor)
{
    const cPosition* target = FindVariable<cPosition>(actor, TARGETPOS);
    return target && COLLISIONSYSTEM()->IsValidPosition(*target);
}

// Compares exactly. Two missing positions compare equal, so the callers ask StatusHasTarget first.
bool StatusAtTarget(const GameObject& actor)
{
    return ValueOr(actor, POSITION, cPosition()) == ValueOr(actor, TARGETPOS, cPosition());
}

// No direction is asked for, or the actor faces it.
bool StatusTurned(const GameObject& actor)
{
    // The comparison is exact: a heading that is merely close still counts as not turned, so a
    // turn has to end by storing the target value itself.
    const float direction = ValueOr(actor, TARGETDIR, -1.0f);
    return direction < 0.0f || direction == ValueOr(actor, ROTATION, NiPoint3::ZERO).z;
}

// Kinds in which the actor stays where it is; IsInMotion takes any other kind as movement without
// looking at the blend.
bool StatusStillKind(AnimCode code)
{
    const int32 kind = AnimCodes::GetKind(code);
    return kind == AnimCodes::kKindOther || kind == AnimCodes::kKindInWater ||
           kind == AnimCodes::kKindAttached;
}

// The stair and train runs move the actor while they play.
bool StatusIsRunAnimation(AnimCode code)
{
    return code == 165 || code == 166 || code == 371 || code == 372;
}

NiPoint3 StatusDimension(const GameObject& object)
{
    return ValueOr(object, DIMENSION, NiPoint3::ZERO);
}

// Turns a real heading to the opposite one: 0 becomes PI, while -1 stays -1.
float StatusTurnedByPi(float heading)
{
    // A negative heading means any way; turning it would make it a real one.
    if (heading < 0.0f)
        return heading;
    heading += PI;
    WrapAngle(heading);
    return heading;
}

// (x, y) turned by a about z with the engine's matrix.
NiPoint3 StatusTurned(const NiPoint3& v, float a)
{
    // A positive angle turns clockwise as seen with y up: (1, 0) turned by HALF_PI becomes (0,
    // -1).
    const float c = std::cos(a);
    const float s = std::sin(a);
    return NiPoint3(v.x * c + v.y * s, -v.x * s + v.y * c, v.z);
}

bool StatusValid(const cPosition& position)
{
    return COLLISIONSYSTEM()->IsValidPosition(position);
}

// A point no mesh coordinate can hold (no number, or beyond the 32-bit range) is on no cell.
cPosition StatusMeshPositionAt(float x, float y)
{
    // Lies a little under the 32-bit limit so the casts below cannot overflow. The negated
    // comparisons also catch a value that is no number, since every comparison with it is false.
    constexpr float kUnitRange = 2.0e9f;
    if (!(std::fabs(x) < kUnitRange) || !(std::fabs(y) < kUnitRange))
        return cPosition();
    // Rounds down rather than toward zero, so -0.5 falls on -1 and not on 0.
    return COLLISIONSYSTEM()->GetPositionAt(static_cast<int32>(std::floor(x)),
                                            static_cast<int32>(std::floor(y)));
}

// One row of the actor placements: the sides and alignments for the two situations, the
// depth, whether the heading turns round and which size test applies.
struct ActorPlacement
{
    // The If pair is used when the caller's condition holds, the Else pair when it does not.
    int32 sideIf;
    int32 alignIf;
    int32 sideElse;
    int32 alignElse;
    int32 depth;
    bool facing;
    // Also demands that the other's z dimension is no smaller than the actor's; the y dimension is
    // tested for every row.
    bool needsHeight;
    // The alignment 1 of a narrow other replaces the row's alignments.
    bool narrowCentres;
};

// The four rows form two pairs. In each pair the facing row swaps the two sides, keeps the
// alignments and turns the heading by PI, so a change to one row usually concerns its partner.
constexpr ActorPlacement kPlaceAt{0, 0, 2, 2, 0, false, true, false};
constexpr ActorPlacement kPlaceFacing{2, 0, 0, 2, 0, true, true, false};
constexpr ActorPlacement kPlaceAlong{0, 2, 2, 0, 2, false, false, true};
constexpr ActorPlacement kPlaceAlongFacing{2, 2, 0, 0, 2, true, false, true};

// Shared by all four placement queries: checks that the actor fits, picks side and alignment from
// the row, and lets the collision system compute the spot. A refusal on null or size leaves
// heading and position untouched.
bool StatusPlace(const ActorPlacement& row, const GameObjectPtr& actor, const GameObjectPtr& other,
                 bool condition, float& heading, cPosition& position)
{
    if (!actor || !other)
        return false;
    const NiPoint3 own = StatusDimension(*actor);
    const NiPoint3 theirs = StatusDimension(*other);
    // Equal sizes pass; only a smaller other is refused.
    if (theirs.y < own.y || (row.needsHeight && theirs.z < own.z))
        return false;
    const int32 side = condition ? row.sideIf : row.sideElse;
    int32 alignment = condition ? row.alignIf : row.alignElse;
    // With an own y of 1, an other of 1.9 gets alignment 1 while one of 2.0 keeps the alignment of
    // the row.
    if (row.narrowCentres && theirs.y < 2.0f * own.y)
        alignment = 1;
    if (!COLLISIONSYSTEM()->ComputeInteractionPosition(position, heading, actor, other, side, alignment,
                                                       row.depth))
        return false;
    // Applied after the computation, because it turns the heading the collision system has just
    // delivered.
    if (row.facing)
        heading = StatusTurnedByPi(heading);
    return true;
}

bool StatusAlong(const ActorPlacement& row, const GameObjectPtr& actor, cPosition& position,
                 const GameObjectPtr& other, float& heading)
{
    // Checked here as well as in StatusPlace, since IsFacing is evaluated before StatusPlace gets
    // to run its own test.
    if (!actor || !other)
        return false;
    return StatusPlace(row, actor, other, AppGameObject::IsFacing(other, actor), heading, position);
}
} // namespace

// Busy means the actor is still carrying out its order by itself. Short of its target without a
// path it is not busy, because nothing will move it on; that is the case NeedsPath reports. At the
// target only an unfinished turn keeps it busy, and without a target either a turn or any motion
// does.
bool ActorController::IsBusy(GameObjectPtr actor)
{
    if (!actor)
        return false;
    if (IsInTransition(actor) || HasPath(actor))
        return true;
    if (StatusHasTarget(*actor))
        return StatusAtTarget(*actor) && !StatusTurned(*actor);
    return StatusTurned(*actor) ? IsInMotion(actor) : true;
}

bool ActorController::NeedsPath(GameObjectPtr actor)
{
    return actor && !IsInTransition(actor) && !HasPath(actor) && StatusHasTarget(*actor) &&
           !StatusAtTarget(*actor);
}

// Arrival needs the position, then rest, then the direction, then the animation. An actor with no
// target position whose current animation is already the wanted one has arrived at once, with
// neither motion nor direction examined.
bool ActorController::HasArrived(GameObjectPtr actor)
{
    if (!actor || IsInTransition(actor) || HasPath(actor))
        return false;
    const GameObject& object = *actor;
    const AnimCode target = ValueOr(object, TARGETANIM, AnimCode(0));
    const AnimCode current = ValueOr(object, ANIMATION, AnimCode(0));
    if (StatusHasTarget(object))
    {
        if (!StatusAtTarget(object))
            return false;
    }
    else if (target == current && !StatusIsRunAnimation(target))
        return true;
    if (IsInMotion(actor) || !StatusTurned(object))
        return false;
    // A target of 0 asks for no particular animation. Otherwise the base of the current animation
    // is compared, so a variant of the wanted one is enough.
    return target == 0 || target == AnimCodes::GetBase(current);
}

// The wanted animation counts as well as the current one, so an actor about to leave a still
// animation is already in motion. Between two still kinds, any remaining translation or rotation
// of the move blend decides.
bool ActorController::IsInMotion(GameObjectPtr actor)
{
    if (!actor)
        return false;
    if (!StatusStillKind(ValueOr(*actor, ANIMATION, AnimCode(0))) ||
        !StatusStillKind(ValueOr(*actor, TARGETANIM, AnimCode(0))))
        return true;
    NiPoint3 translation;
    NiPoint3 rotation;
    EvaluateMoveBlend(actor, translation, rotation);
    return translation != NiPoint3::ZERO || rotation != NiPoint3::ZERO;
}

// The caller chooses the situation here: front selects side 0 with alignment 0, otherwise side 2
// with alignment 2.
bool ActorController::FindPlaceAtActor(GameObjectPtr actor, GameObjectPtr other, bool front, float& heading,
                                       cPosition& position)
{
    return StatusPlace(kPlaceAt, actor, other, front, heading, position);
}

bool ActorController::FindPlaceFacingActor(GameObjectPtr actor, GameObjectPtr other, bool front,
                                           float& heading, cPosition& position)
{
    return StatusPlace(kPlaceFacing, actor, other, front, heading, position);
}

// Takes no front argument; whether the other faces the actor selects the side. This row skips the
// height test but still requires enough y dimension.
bool ActorController::FindPlaceAlongActor(GameObjectPtr actor, cPosition& position, GameObjectPtr other,
                                          float& heading)
{
    return StatusAlong(kPlaceAlong, actor, position, other, heading);
}

bool ActorController::FindPlaceAlongActorFacing(GameObjectPtr actor, cPosition& position, GameObjectPtr other,
                                                float& heading)
{
    return StatusAlong(kPlaceAlongFacing, actor, position, other, heading);
}

// Finds the start of a stair run on a circle round the stairs' centre, at the angle stored for
// going up or down. Heading is already written when the position proves invalid, so use it only on
// success.
bool ActorController::FindStairPlace(GameObjectPtr actor, cPosition& position, GameObjectPtr stairs, bool up,
                                     float& heading)
{
    if (!actor || !stairs)
        return false;
    const NiPoint3 own = StatusDimension(*actor);
    const float width = ValueOr(*stairs, STAIRWIDTH, 0.0f);
    // Written as a negation so that a width that is no number is refused too; a missing width
    // counts as 0.
    if (!(width >= own.z))
        return false;
    // The middle of the tread, moved outward for going up and inward for going down if two actors
    // fit side by side. With width 4, radius 1 and an own y of 1 the middle is 3, so the way up
    // runs at 4 and the way down at 2.
    float r = width * 0.5f + ValueOr(*stairs, STAIRRADIUS, 0.0f);
    if (width >= 4.0f * own.y)
        r += up ? own.y : -own.y;
    const float angle = ValueOr(*stairs, ROTATION, NiPoint3::ZERO).z +
                        DegreesToRadians(ValueOr(*stairs, up ? STAIRUPANGLE : STAIRDOWNANGLE, 0.0f));
    // The actor looks along the circle, a quarter turn from the radius, and the two directions are
    // opposite at equal angles.
    heading = up ? angle - HALF_PI : angle + HALF_PI;
    WrapAngle(heading);
    const NiPoint3 at =
        ValueOr(*stairs, TRANSLATION, NiPoint3::ZERO) + StatusTurned(NiPoint3(r, 0.0f, 0.0f), angle);
    position = StatusMeshPositionAt(at.x, at.y);
    return StatusValid(position);
}

// Returns 0 if the obstacle is too high. A stored TRAVERSEHEIGHT takes precedence and is itself
// the result; otherwise the result is the actor's own jump height.
float ActorController::GetJumpHeightOver(GameObjectPtr actor, GameObjectPtr obstacle)
{
    if (!actor || !obstacle)
        return 0.0f;
    const float jump = ValueOr(*actor, MAXJUMPHEIGHT, 0.0f);
    if (const float* traverse = FindVariable<float>(*obstacle, TRAVERSEHEIGHT))
        return jump >= *traverse ? *traverse : 0.0f;
    // Decay lowers the obstacle: a z dimension of 1 with a decay of 0.25 needs a jump of 1.5.
    const float need = (1.0f - ValueOr(*obstacle, DECAY, 0.0f)) * 2.0f * StatusDimension(*obstacle).z;
    if (jump > need)
        return jump;
    return jump == need ? need : 0.0f;
}

// Works in the interactor's frame: the offsets of both sides are added first and turned together
// by its rotation. The interactor must define an offset for this animation, while the actor's own
// is optional. Heading may have changed even if the result is false.
bool ActorController::FindInteractionSpot(cPosition& position, float& heading, GameObjectPtr actor,
                                          GameObjectPtr interactor, AnimCode code)
{
    if (!actor || !interactor)
        return false;
    const NiPoint3* interactorOffset =
        FindVariable<NiPoint3>(*interactor, actormotion::AnimKey(AnimCodes::kKeyInteractorOffset, code));
    if (!interactorOffset)
        return false;
    NiPoint3 offset = *interactorOffset +
                      ValueOr(*actor, actormotion::AnimKey(AnimCodes::kKeyOffset, code), NiPoint3::ZERO);
    const float R = ValueOr(*interactor, ROTATION, NiPoint3::ZERO).z;
    offset = StatusTurned(offset, R);

    heading = R;
    if (const NiPoint3* turn =
            FindVariable<NiPoint3>(*interactor, actormotion::AnimKey(AnimCodes::kKeyInteractorHeading, code)))
    {
        // The stored turns are in degrees but ROTATION is in radians. Turns of both sides add up:
        // from rotation 0, two turns of 90 give PI.
        heading += DegreesToRadians(turn->z);
        WrapAngle(heading);
    }
    if (const NiPoint3* turn = FindVariable<NiPoint3>(*actor, actormotion::AnimKey(AnimCodes::kKeyHeading, code)))
    {
        heading += DegreesToRadians(turn->z);
        WrapAngle(heading);
    }
    const cPosition at = ValueOr(*interactor, POSITION, cPosition());
    // Starts from the interactor's mesh position, not its TRANSLATION, so the spot is relative to
    // the cell it occupies.
    position = StatusMeshPositionAt(static_cast<float>(at.x) + offset.x, static_cast<float>(at.y) + offset.y);
    return StatusValid(position);
}

// Two tests must pass: the interactor's own side flags, then the sides the animation permits.
// INTERACTORANYDIRECTION replaces only the first, so code 208 still demands side 1.
bool ActorController::IsInteractionSideAllowed(GameObjectPtr interactor, AnimCode code, int32 side)
{
    // The range test protects the array lookup below.
    if (!interactor || side < 0 || side > 3)
        return false;
    static const HashKey kSideFlags[4] = {INTERACTORFRONT, INTERACTORRIGHT, INTERACTORBACK, INTERACTORLEFT};
    if (!interactor->GetBoolVariable(INTERACTORANYDIRECTION) &&
        !interactor->GetBoolVariable(kSideFlags[side]))
        return false;
    switch (static_cast<int32>(code))
    {
    case 168: // eatmilk
    case 169: // higheatmilk
    // Anything that is not an animal may be used from each side its flags permit.
    case 302: // heal
        // Animals are milked and treated from their flanks.
        return !interactor->GetBoolVariable(ANIMAL) || side == 1 || side == 3;
    case 208: // cleanother
    case 355: // parent
    case 412: // stroke
        return side == 1;
    case 210: // play
    case 414: // watch
    case 424: // feedmilk
        return side == 0;
    case 218: // copulate
        return side == 2;
    case 411: // ride
    case 413: // drive
    case 430: // praise
        return side == 3;
    default:
        return true;
    }
}

// Takes x and y as the wanted point and replaces them with the nearest free one within the radius.
// On failure they keep their values; on success they are whole mesh coordinates.
bool ActorController::FindFreeStandPosition(GameObjectPtr actor, float radius, float& x, float& y)
{
    if (!IsActor(actor))
        return false;
    cPosition place = StatusMeshPositionAt(x, y);
    if (!StatusValid(place))
        return false;
    bool restricted = false;
    GetCommandCollisionType(actor, restricted);
    const String type = ValueOr(*actor, COLLISIONTYPE, String());
    if (!COLLISIONSYSTEM()->FindClosestFreePosition(type, actor, place, radius, restricted))
        return false;
    x = static_cast<float>(place.x);
    y = static_cast<float>(place.y);
    return true;
}

float ActorController::DegreesToRadians(float degrees)
{
    static const float kFactor = PI / 180.0f;
    return degrees * kFactor;
}

int32 ActorController::GetCellIndexAt(int32 x, int32 y)
{
    return CELLPARTITIONSYSTEM()->GetCellIndex(static_cast<float>(x), static_cast<float>(y));
}
