// Fits an actor to what is under it after a movement step: outdoors the ground's height and
// tilt, the slope's walking code and, in gravity mode, standing, jumping, falling, flying,
// swimming or diving; indoors the building's floors, stairs and ramps.
#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorMotionMath.h"

using actormotion::Code;
using actormotion::kPi;
using actormotion::ValueOr;

namespace
{
// One row of a translation table: a code equal to from is replaced by to.
struct CodeMapping
{
    int32 from;
    int32 to;
};

// The first row whose from equals the code wins, and a code without a row comes back unchanged.
// Calls can therefore be nested, and a caller can recognise "no row" by comparing the result with
// what it passed in, as SinkInWater does.
template <std::size_t N>
AnimCode MapCode(AnimCode code, const CodeMapping (&rows)[N])
{
    for (const CodeMapping& row : rows)
        if (code == row.from)
            return Code(row.to);
    return code;
}

constexpr CodeMapping kFlyDown[] = {{110, 155}, {111, 149}, {112, 150}, {114, 152}};
// There is no row for 114 here, so a walk passes through unchanged and DiveDown, LevelInWater and
// FloatAtSurface each decide for themselves what it becomes.
constexpr CodeMapping kWaterStand[] = {{109, 136}, {110, 130}, {111, 131}, {112, 132}};
constexpr CodeMapping kDead[] = {{200, 226}, {221, 230}};
// The flat walk and the three slope codes of SlopeCode all become the one level swim, 134.
constexpr CodeMapping kSwimLevel[] = {{114, 134}, {124, 134}, {125, 134}, {126, 134}, {116, 137}};
constexpr CodeMapping kDiveGround[] = {{111, 131}, {112, 132}, {114, 141}};
// The way back out of the water: it undoes kWaterStand row by row and turns 134 into 114, the flat
// walk; the slope is chosen again later.
constexpr CodeMapping kLandLevel[] = {{130, 110}, {131, 111}, {132, 112}, {134, 114}, {136, 109}};

// Differs from kFlyDown in the stand, 148 instead of 155, and in the walk, which depends on the
// height reached.
AnimCode FlyUp(AnimCode code, bool high)
{
    constexpr CodeMapping rows[] = {{110, 148}, {111, 149}, {112, 150}};
    if (code == 114)
        return Code(high ? 152 : 154);
    return MapCode(code, rows);
}

bool IsKindOf(AnimCode code, std::initializer_list<int32> kinds)
{
    const int32 kind = AnimCodes::GetKind(code);
    for (const int32 k : kinds)
        if (kind == k)
            return true;
    return false;
}

// kKindFly is in neither this list nor that of IsWaterKind, so a flying code fits both elements
// and does not make UpdateVerticalMode give up the path.
bool IsLandKind(AnimCode code)
{
    return IsKindOf(code, {AnimCodes::kKindOther, AnimCodes::kKindGroundMove, AnimCodes::kKindAttached});
}

bool IsWaterKind(AnimCode code)
{
    return IsKindOf(code, {AnimCodes::kKindInWater, AnimCodes::kKindSwim, AnimCodes::kKindDive});
}

// The walking code of a slope.
AnimCode SlopeCode(float pitch)
{
    // Pitch 0.1 gives 114, 0.3 gives 125, 0.9 gives 124 and -0.3 gives 126. The climbing code
    // exists for the way up alone: a descent of -0.9 is still 126.
    if (std::fabs(pitch) < 0.25f)
        return Code(114);
    if (pitch >= 0.7f)
        return Code(124);
    return Code(pitch > 0.0f ? 125 : 126);
}

// A runner keeps running up and down slopes; climbing stays climbing.
void ApplyWalkAnimation(const GameObject& actor, AnimCode& code)
{
    // An actor without the variable counts as 114, which leaves the slope code as it was chosen.
    const uint32 walk = ValueOr<uint32>(actor, WALKANIMATION, 114);
    if (walk != 114 && (code == 114 || code == 125 || code == 126))
        code = Code(static_cast<int32>(walk));
}

// Towards target by pi/100 without passing it; a difference beyond pi/4 is taken at once.
float TiltToward(float value, float target)
{
    // The plain difference is taken, without wrapping at a full turn. From 0 to 0.5 the step of
    // about 0.0314 needs 16 calls, the last one landing exactly on the target; from 0 to 1.0 the
    // difference exceeds 0.785 and one call is enough.
    const float difference = target - value;
    if (std::fabs(difference) > kPi / 4.0f)
        return target;
    const float step = kPi / 100.0f;
    if (difference > step)
        return value + step;
    if (difference < -step)
        return value - step;
    return target;
}

// The callers test x for pitch and y for roll, each against 0, so an actor without STANDSPACE does
// not lean with the slope.
NiPoint3 StandSpace(const GameObject& actor)
{
    return ValueOr(actor, STANDSPACE, NiPoint3::ZERO);
}

// A missing variable or an id of 0 gives an empty pointer without asking the manager. AdaptIndoor
// takes an empty result to mean that the building is gone.
GameObjectPtr ObjectOfInteractorId(const GameObject& actor)
{
    GameObjectPtr object;
    if (const uint32* id = FindVariable<uint32>(actor, INTERACTORID); id && *id != 0)
        GameObjectManager::GetInstance()->GetObject(*id, &object);
    return object;
}
// One vertical-mode decision: the vertical speed V of the blended move, the height Z, the
// ground G, the stand height S and the dive depth D.
class VerticalModeStep
{
public:
    // Z is bound to the actor's own TRANSLATION and the code to the caller's variable, so
    // assignments in the methods below take effect at once. Diving needs the mode and enough
    // water: with S 100 and D 50 a ground at 40 allows it, a ground at 60 does not.
    VerticalModeStep(const GameObjectPtr& actor, AnimCode& code, float G, float S, float V)
        : m_actor(actor), m_code(code), G(G), S(S), V(V), Z(actor->GetVariable<NiPoint3>(TRANSLATION).z),
          D(ValueOr(*actor, DIVEDEPTH, 50.0f)), m_fly(actor->GetBoolVariable(FLYMODE)),
          m_diving(actor->GetBoolVariable(DIVEMODE) && G <= S - D)
    {
    }

    // At the surface a weak rise is still standing in the water. With S 100 and V 6, a Z of 105
    // gives 130 and a Z of 110 gives the jump 146; a V above 10 jumps from any height at or over
    // S. Below the surface a FOUNDER keeps its code and its path.
    void RiseInWater()
    {
        if (Z >= S)
        {
            if (m_fly)
                FlyUpward();
            else if (V > 10.0f || Z > S + 9.0f)
                Leave(146);
            else
                m_code = Code(130);
        }
        else if (!m_actor->GetBoolVariable(FOUNDER))
            Leave(143);
    }

    // A flier still on the ground takes the jump first; the flying codes start once Z is above G.
    void RiseOnLand()
    {
        if (Z > G && m_fly)
            FlyUpward();
        else
            Leave(146);
    }

    // Three bands: above the surface the actor falls or flies down, between surface and ground it
    // sinks or dives, and at the ground or below it is put on the ground.
    void SinkInWater()
    {
        if (Z > S)
        {
            FallOrFlyDown(IsWaterKind);
        }
        else if (Z > G)
        {
            // Having arrived at a land interactor takes precedence over diving, here and in the
            // branch for the ground.
            if (AtLand())
                m_code = Code(144);
            else if (m_diving)
                DiveDown();
            else
                Leave(130);
        }
        else
        {
            Z = G;
            if (AtLand())
                m_code = MapCode(m_code, kWaterStand);
            else if (m_diving)
            {
                // An unchanged code means that the table has no row for it, and then the water
                // stand is used: 114 becomes 141, while 110 becomes 130.
                const AnimCode mapped = MapCode(m_code, kDiveGround);
                m_code = mapped != m_code ? mapped : Code(130);
            }
            else
                Leave(130);
        }
    }

    // Landing sets the height to the ground, stands the actor up and clears MOVETRANSLATION, so
    // the stored downward move does not outlast the landing. The path is destroyed while falling,
    // through Leave, and not by the landing itself.
    void SinkOnLand()
    {
        if (Z > G)
        {
            FallOrFlyDown(IsLandKind);
            return;
        }
        Z = G;
        m_code = Code(110);
        m_actor->GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3::ZERO;
    }

    void LevelInWater()
    {
        // The bands reach 9 units to either side of the surface and up from the ground. The
        // surface is tested before the ground, so in shallow water floating wins: with S 100, G 95
        // and Z 96 the actor is lifted to 100.
        if (Z > S + 9.0f)
        {
            // A water code turns into the fall directly and not through Leave, so this branch does
            // not destroy the path; for other codes of an actor that does not fly, Leave does.
            if (IsWaterKind(m_code))
                m_code = Code(147);
            else if (m_fly)
                m_code = MapCode(MapCode(m_code, kFlyDown), kDead);
            else
                Leave(147);
        }
        else if (Z >= S - 9.0f)
            FloatAtSurface();
        else if (Z <= G + 9.0f)
        {
            Z = G;
            if (AtLand())
                m_code = MapCode(m_code, kWaterStand);
            else if (AtWater())
                m_code = Code(143);
            else if (m_diving)
            {
                // The stand codes are mapped first; what is left of the moves is then a walk,
                // which dives as 141, or a level swim, which rises as 143.
                m_code = MapCode(m_code, kWaterStand);
                m_code = m_code == 114 ? Code(141) : m_code == 134 ? Code(143) : m_code;
            }
            else
                m_code = Code(143);
        }
        else if (AtLand())
            m_code = Code(144);
        else if (AtWater() || !m_diving)
            m_code = Code(143);
        else
        {
            // DiveDown lets 134 through unchanged, so a level swim in mid-water is turned into the
            // rise 143 afterwards.
            DiveDown();
            if (m_code == 134)
                m_code = Code(143);
        }
    }

    // Up to 9 units above the ground count as standing on it, which keeps an actor from starting
    // to fall at each small drop while it walks downhill.
    void LevelOnLand()
    {
        if (Z > G + 9.0f)
        {
            FallOrFlyDown(IsLandKind);
            return;
        }
        Z = G;
        if (V == 0.0f)
        {
            // The water codes are turned back first, so a swim that has just become 114 also goes
            // through the flier's test. A flier that moves gets 154, or stays at 152 if that is
            // the animation it already plays.
            m_code = MapCode(m_code, kLandLevel);
            if (m_fly && AnimCodes::GetKind(m_code) == AnimCodes::kKindGroundMove)
                m_code = Code(m_actor->GetVariable<AnimCode>(ANIMATION) == 152 ? 152 : 154);
        }
        else if (m_code != 200 && m_code != 221)
            m_code = Code(110);
    }

private:
    // The path goes with a fall (147), a jump up (146), a rise to the surface (143) or a
    // stand in the water (130).
    void Leave(int32 code)
    {
        ActorController::DestroyPath(m_actor);
        m_code = Code(code);
    }
    // The height counts from S, not from the ground: with S 50 and a FLYHEIGHT of 200, a Z of 250
    // is high and gives a walking flier 152, while 249 gives 154.
    void FlyUpward() { m_code = FlyUp(m_code, Z - S >= m_actor->GetVariable<float>(FLYHEIGHT)); }
    // Flying down, or the fly-down stand where the code belongs to the element left.
    void FlyDownward(bool (*wrongKind)(AnimCode))
    {
        // The kind is tested on the mapped code, so a walk that the table has made into 152 is
        // judged as 152. Over water the callers pass IsWaterKind, over land IsLandKind.
        m_code = MapCode(m_code, kFlyDown);
        if (wrongKind(m_code))
            m_code = Code(155);
    }
    void FallOrFlyDown(bool (*wrongKind)(AnimCode))
    {
        if (m_fly)
            FlyDownward(wrongKind);
        else
            Leave(147);
    }
    // The water-stand codes, and a walk that dives down or is pulled up by the depth.
    void DiveDown()
    {
        // With S 100 and D 50, a walk at Z 50 or lower gives 141, and one at Z 60 gives 144.
        m_code = MapCode(m_code, kWaterStand);
        if (m_code == 114)
            m_code = Code(S - D >= Z ? 141 : 144);
    }
    void FloatAtSurface()
    {
        // Z is set first, so the test after it compares the surface with the ground: it asks
        // whether the water is more than 9 deep, not where the actor was before.
        Z = S;
        if (AtLand() && Z > G + 9.0f)
            m_code = Code(144);
        else if (m_diving)
        {
            m_code = MapCode(MapCode(m_code, kWaterStand), kDead);
            if (m_code == 114)
                m_code = Code(144);
        }
        else if (V == 0.0f)
        {
            // No table contains a result of another as its from, so the nesting changes a code at
            // most once: 110 to 130, 125 to 134, 200 to 226.
            if (m_fly && m_code == 114)
                m_code = Code(152);
            else
                m_code = MapCode(MapCode(MapCode(m_code, kWaterStand), kSwimLevel), kDead);
        }
        else
        {
            // While there is still some vertical speed, everything but the two codes of kDead
            // becomes the water stand.
            const AnimCode dead = MapCode(m_code, kDead);
            m_code = dead != m_code ? dead : Code(130);
        }
    }
    // Both halves are needed: an actor still on its way to a land interactor is treated like any
    // other swimmer.
    bool AtLand() const
    {
        return ActorController::IsAtTargetPosition(m_actor) && ActorController::IsLandInteractor(m_actor);
    }
    bool AtWater() const
    {
        return ActorController::IsAtTargetPosition(m_actor) && ActorController::IsWaterInteractor(m_actor);
    }

    const GameObjectPtr& m_actor;
    AnimCode& m_code;
    const float G;
    const float S;
    const float V;
    float& Z;
    // D has to stay declared before m_diving, because members are initialised in the order of
    // declaration and m_diving is computed from D.
    const float D;
    const bool m_fly;
    const bool m_diving;
};
} // namespace

// Height, tilt and walking code are settled in this order: the tilt depends on the height that
// UpdateVerticalMode may have changed, and a slope code is chosen just for a code that is still a
// ground move after it.
void ActorController::AdaptToTerrain(GameObjectPtr actor, AnimCode& code)
{
    if (!actor)
        return;
    GameObject& object = *actor;
    NiPoint3& rotation = object.GetVariable<NiPoint3>(ROTATION);
    WrapAngle(rotation.z);

    CollisionSystemImpl* world = COLLISIONSYSTEM();
    float pitch = 0.0f;
    float roll = 0.0f;
    float stand = 0.0f;
    float ground = world->GetGroundAndStandHeight(actor, pitch, roll, stand);
    // MINHEIGHT can raise the ground but not lower it: 120 over a ground of 80 gives 120, and 50
    // changes nothing. The stand height is not raised with it, so a minimum at or above the water
    // surface makes UpdateVerticalMode treat the place as land.
    if (const float* low = FindVariable<float>(object, MINHEIGHT); low && *low > ground)
        ground = *low;

    float& z = object.GetVariable<NiPoint3>(TRANSLATION).z;
    // Without gravity the actor is pushed up out of the ground but not pulled down to it, so it
    // can hang in the air.
    if (object.GetBoolVariable(GRAVITYMODE))
        UpdateVerticalMode(actor, code, ground, stand);
    else if (ground >= z)
        z = ground;

    const NiPoint3 space = StandSpace(object);
    // The height is compared after the vertical step. An actor above the stand height is in the
    // air, and its tilt goes back to 0 step by step.
    const bool standing = stand >= object.GetVariable<NiPoint3>(TRANSLATION).z;
    rotation.y = TiltToward(rotation.y, standing && space.x > 0.0f ? pitch : 0.0f);
    rotation.x = TiltToward(rotation.x, standing && space.y > 0.0f ? roll : 0.0f);

    const int32 kind = AnimCodes::GetKind(code);
    if (kind == AnimCodes::kKindGroundMove)
    {
        // The codes 116, 127 and 128 and a running blend keep their animation, whatever the slope.
        if (code != 116 && code != 127 && code != 128 && !IsBlending(actor))
        {
            code = SlopeCode(pitch);
            // A climber without stand space leans by the part of the slope beyond 0.7: a pitch of
            // 1.0 gives 0.3. This replaces the gradual value set above.
            if (code == 124 && space.x == 0.0f)
                rotation.y = pitch - 0.7f;
        }
        ApplyWalkAnimation(object, code);
    }
    // The kind is read again, because the code may have changed since the first reading.
    const int32 finalKind = AnimCodes::GetKind(code);
    if (finalKind == AnimCodes::kKindGroundMove || finalKind == AnimCodes::kKindSwim)
        StopBeforeTarget(actor, code);
}

// S above G means water over the ground; equal heights are land. A vertical speed from -4 to 4,
// both included, counts as level, so small movements of the blend do not start a jump or a fall.
void ActorController::UpdateVerticalMode(GameObjectPtr actor, AnimCode& code, float G, float S)
{
    if (!actor)
        return;
    NiPoint3 move;
    NiPoint3 turn;
    EvaluateMoveBlend(actor, move, turn);
    VerticalModeStep step(actor, code, G, S, move.z);
    const bool inWater = S > G;
    if (move.z > 4.0f)
        inWater ? step.RiseInWater() : step.RiseOnLand();
    else if (move.z < -4.0f)
        inWater ? step.SinkInWater() : step.SinkOnLand();
    else
        inWater ? step.LevelInWater() : step.LevelOnLand();

    // A plan made for the other element is given up.
    if (inWater ? IsLandKind(code) : IsWaterKind(code))
    {
        // WriteTargetAnimation does not mark the variable as changed. The code that the step has
        // chosen stays; it is the goal that goes back to 110.
        DestroyPath(actor);
        WriteTargetAnimation(actor, Code(110));
    }
}

// INTERACTORID names the building here. A vertical move means climbing towards CLIMBHEIGHT;
// without one the actor is set onto the nearest fitting floor and takes the tilt of the ramp.
void ActorController::AdaptIndoor(GameObjectPtr actor, AnimCode& code)
{
    if (!actor)
        return;
    GameObject& object = *actor;
    NiPoint3& rotation = object.GetVariable<NiPoint3>(ROTATION);
    WrapAngle(rotation.z);

    const GameObjectPtr building = ObjectOfInteractorId(object);
    if (!building)
    {
        // The building has gone: the actor is outdoors again.
        rotation.x = rotation.y = 0.0f;
        code = Code(110);
        object.GetVariable<bool>(INDOOR) = false;
        return;
    }
    // In these cases height and tilt stay as they are. Flying is judged by the ANIMATION the actor
    // has, not by the code passed in.
    if (!object.GetBoolVariable(GRAVITYMODE) ||
        AnimCodes::GetKind(object.GetVariable<AnimCode>(ANIMATION)) == AnimCodes::kKindFly ||
        building->GetBoolVariable(VEHICLE))
        return;

    NiPoint3 move;
    NiPoint3 turn;
    EvaluateMoveBlend(actor, move, turn);
    float& z = object.GetVariable<NiPoint3>(TRANSLATION).z;
    const NiPoint3 space = StandSpace(object);
    // Setting z to CLIMBHEIGHT removes any overshoot, so a step to 205 on a climb to 200 ends at
    // 200. The code and the target animation both become 110, so that the climb is not taken up
    // again as the goal.
    const auto stopClimbing = [&] {
        z = object.GetVariable<float>(CLIMBHEIGHT);
        rotation.x = rotation.y = 0.0f;
        code = Code(110);
        WriteTargetAnimation(actor, Code(110));
    };
    // The pitch follows the direction of the move in the x-z plane; without stand space the old
    // pitch is kept.
    const auto climb = [&] {
        rotation.x = 0.0f;
        if (space.x > 0.0f)
            rotation.y = -HeadingOfVector(move.x, move.z);
    };
    if (move.z > 0.0f)
    {
        if (object.GetVariable<float>(CLIMBHEIGHT) <= z)
            stopClimbing();
        else
            climb();
        return;
    }
    if (move.z < 0.0f)
    {
        // The mirror of the upward case: going down, the climb ends at CLIMBHEIGHT or below it.
        if (object.GetVariable<float>(CLIMBHEIGHT) >= z)
        {
            stopClimbing();
            object.GetVariable<NiPoint3>(MOVETRANSLATION) = NiPoint3::ZERO;
        }
        else
            climb();
        return;
    }

    // Walking on the building's floors: the ramp, then the entrance, the stairs or the top.
    NiPoint3 normal;
    const NiPoint3 onRamp = ProjectOntoRamp(building, object.GetVariable<NiPoint3>(TRANSLATION), normal);
    // An actor that is itself a vehicle is placed 100 units lower than the ramp.
    const float ramp = onRamp.z - (object.GetBoolVariable(VEHICLE) ? 100.0f : 0.0f);
    const float halfHeight = ValueOr(*building, DIMENSION, NiPoint3::ZERO).z;
    float entrance = ValueOr(*building, ENTRANCEHEIGHT, 0.0f);
    // Without STAIRHEIGHT the stairs end at the top, so the two levels coincide. A DOOR has
    // neither entrance nor stairs, and both levels fall onto the ramp.
    float stair = ValueOr(*building, STAIRHEIGHT, 2.0f * halfHeight);
    if (building->GetBoolVariable(DOOR))
        entrance = stair = 0.0f;
    const float base = entrance + ramp;
    const float top = base + 2.0f * halfHeight;
    // The levels are tested from the top down, because a height near the top would pass the lower
    // tests too. With ramp 0, entrance 20, stairs 100 and half height 150 the levels are 320, 120,
    // 20 and 0: a z of 115 goes to 120, 15 to 20 and 5 to 0.
    if (z >= top - 9.0f)
        z = top;
    else if (z >= base + stair - 9.0f)
        z = base + stair;
    else if (z >= base - 9.0f)
        z = base;
    else
        z = ramp;

    const float pitch = TiltAfterRoll(normal, rotation.z);
    if (AnimCodes::GetKind(code) == AnimCodes::kKindGroundMove)
    {
        // Indoors each ground move takes the slope's code, with no exception for special codes or
        // a running blend.
        code = SlopeCode(pitch);
        rotation.x = 0.0f;
        // The tilt is set at once here, not gradually as outdoors. With stand space the whole
        // pitch is used, otherwise just the part beyond 0.7 of a climb.
        rotation.y = space.x > 0.0f ? pitch : (code == 124 ? pitch - 0.7f : 0.0f);
        ApplyWalkAnimation(object, code);
    }
    StopBeforeTarget(actor, code);
}

// Gives the point with its height moved onto the ramp. The normal is written in each case:
// straight up for a flat floor or beyond the ramp's ends, the ramp's own normal between them.
NiPoint3 ActorController::ProjectOntoRamp(GameObjectPtr ramp, const NiPoint3& point, NiPoint3& normal)
{
    normal = NiPoint3(0.0f, 0.0f, 1.0f);
    NiPoint3 result = point;
    if (!ramp)
        return result;
    const GameObject& building = *ramp;
    const NiPoint3 origin = ValueOr(building, TRANSLATION, NiPoint3::ZERO);
    const NiPoint3* front = FindVariable<NiPoint3>(building, FRONTTRANSLATION);
    const NiPoint3 back = ValueOr(building, BACKTRANSLATION, NiPoint3::ZERO);
    const NiPoint3 d = front ? *front - back : NiPoint3::ZERO;
    // This vector is perpendicular to d and to the horizontal line across the ramp, and its z part
    // is a sum of squares, so it points upwards. A ramp from (0,0,0) to (100,0,50) gives
    // (-5000,0,10000).
    NiPoint3 plane(-d.x * d.z, -d.y * d.z, d.x * d.x + d.y * d.y);
    const float length = plane.Length();
    // No ramp, or one whose ends coincide or stand one above the other: a flat floor.
    if (!front || !(length > 0.0f) || !std::isfinite(length))
    {
        result.z = origin.z;
        return result;
    }
    plane = plane / length;
    // The plane goes through the building's origin, not through a ramp end. In the example above,
    // with the origin at 0, a point at x 40 gets the height 20.
    result.z = origin.z - (plane.x * (point.x - origin.x) + plane.y * (point.y - origin.y)) / plane.z;
    const float upper = std::fmax(front->z, back.z);
    const float lower = std::fmin(front->z, back.z);
    if (result.z > upper)
        result.z = upper;
    else if (result.z < lower)
        result.z = lower;
    else
        normal = plane;
    return result;
}

// Not the opposite of IsWaterInteractor: without an interactor both are false, and so they are for
// a BOAT whose interactor has no sign of water. An interactor that is itself an actor counts as
// water.
bool ActorController::IsLandInteractor(GameObjectPtr actor)
{
    if (!actor)
        return false;
    const GameObjectPtr interactor = GetInteractor(actor);
    return interactor && !interactor->GetBoolVariable(ACTOR) && !interactor->GetBoolVariable(CELLWATER) &&
           !interactor->HasVariable<float>(SWIMDEPTH) && !actor->GetBoolVariable(BOAT);
}

bool ActorController::IsWaterInteractor(GameObjectPtr actor)
{
    if (!actor)
        return false;
    const GameObjectPtr interactor = GetInteractor(actor);
    return interactor && (interactor->GetBoolVariable(ACTOR) || interactor->GetBoolVariable(CELLWATER) ||
                          interactor->HasVariable<float>(SWIMDEPTH));
}

bool ActorController::IsAtTargetPosition(GameObjectPtr actor)
{
    if (!actor)
        return false;
    const cPosition target = actor->GetVariable<cPosition>(TARGETPOS);
    // The validity test keeps an actor without a goal from counting as arrived when its own
    // position happens to equal the invalid target.
    return COLLISIONSYSTEM()->IsValidPosition(target) && target == actor->GetVariable<cPosition>(POSITION);
}
