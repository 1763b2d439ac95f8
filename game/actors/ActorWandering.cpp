// What an actor does without a need to follow, and how every walk starts: wandering, idle
// animations, the indoor spot, following the leader, the walk animation and modes of a new
// walk, and the player's walks to a point or an object.
#include <cmath>
#include <cstdint>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MTRand.h"
#include "base/utils/MathFunctions.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/Inventory.h"

using actormotion::Code;
using actormotion::SquaredDistance;
using actormotion::ValueOr;

namespace
{
constexpr AnimCode kAnimRun = AnimCode(121);
constexpr AnimCode kAnimSneak = AnimCode(123);
constexpr AnimCode kAnimFight = AnimCode(117);
constexpr AnimCode kAnimWait = AnimCode(113);
constexpr AnimCode kAnimStagger = AnimCode(360);
constexpr AnimCode kAnimStaggerRun = AnimCode(374);
constexpr NeedCode kNeedRun = NeedCode(1);
constexpr NeedCode kNeedFly = NeedCode(3);
constexpr NeedCode kNeedDive = NeedCode(7);
constexpr int32 kFollowTolerance = 20;

// The folders an idle animation's trigger item may lie in.
const char16_t* const kIdleTriggerFolders[] = {u"item", u"item\\location"};

// The player's commands search within 4000 units and give up after 10 library callbacks;
// the limit before and the unbounded radius come back on every way out.
class CommandBounds
{
public:
    // Without a collision system the pointer stays null and both ends of the scope do nothing, so
    // a command may open the bounds before it knows whether a world exists.
    CommandBounds() : m_pWorld(CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr)
    {
        if (!m_pWorld)
            return;
        // Read before SetQueryLimit below replaces it; taken afterwards, the destructor would put
        // back 10 instead of the earlier limit.
        m_iLimit = m_pWorld->m_iSettingB;
        m_pWorld->BoundQueries(4000, cPosition(0, 0, -1));
        m_pWorld->SetQueryLimit(10);
    }
    ~CommandBounds()
    {
        if (!m_pWorld)
            return;
        // The limit returns to its saved value, but the radius is simply unbounded. Bounds that an
        // outer scope had set would therefore not survive this one, so do not nest it inside
        // another bounded search.
        m_pWorld->SetQueryLimit(m_iLimit);
        m_pWorld->UnboundQueries();
    }
    // A copy would run the destructor a second time and lift the bounds while the first scope
    // still relies on them.
    CommandBounds(const CommandBounds&) = delete;
    CommandBounds& operator=(const CommandBounds&) = delete;

private:
    CollisionSystemImpl* m_pWorld;
    int32 m_iLimit = 0;
};

bool WanderFlag(const GameObject& object, HashKey key)
{
    return ValueOr<bool>(object, key, false);
}

// A missing CHANCEIDLE counts as 1. Since the draw stays below 1, such an actor passes every roll,
// while a chance of 0 never passes.
float WanderChance(const GameObject& actor)
{
    return ValueOr<float>(actor, CHANCEIDLE, 1.0f);
}

// A draw from [0, 1).
float WanderDraw()
{
    return static_cast<float>(MTRAND()->RandExcTo(1.0));
}

float WanderHeadingDraw()
{
    return static_cast<float>(MTRAND()->RandExcTo(actormotion::kTwoPi));
}

// An animation without a trigger variable, or with an empty one, needs no item and passes.
// Otherwise one match in either folder is enough.
bool WanderHasTriggerItem(const GameObjectPtr& actor, AnimCode code)
{
    const String* trigger = FindVariable<String>(*actor, AnimCodes::GetKey(AnimCodes::kKeyTrigger, code));
    if (!trigger || trigger->empty())
        return true;
    const WString name = ToWide(*trigger);
    for (const char16_t* folder : kIdleTriggerFolders)
        if (Inventory::FindInventoryItem(actor->GetId(), name, folder) != 0)
            return true;
    return false;
}

// The idle codes the actor may start now: known names whose trigger item it holds, not
// attached while it stands, attached while it is attached.
STDvector<AnimCode> IdleCandidates(const GameObjectPtr& actor, const STDvector<String>& names, AnimCode target)
{
    STDvector<AnimCode> candidates;
    const bool standing = target == ActorController::kAnimStand;
    for (const String& name : names)
    {
        const AnimCode code = AnimCodes::GetCode(name);
        // Code 0 is taken as a name the animation table does not know, so a misspelt entry in the
        // list is skipped without stopping the others.
        if (code == 0 || !WanderHasTriggerItem(actor, code))
            continue;
        const bool attached = AnimCodes::IsAttachedAnimation(code);
        // The conditional binds last: a standing actor gets the unattached codes, any other actor
        // gets attached codes and only if its target is attached too. An actor whose target is the
        // plain walk thus ends with an empty list. A name listed twice is added twice and is drawn
        // twice as often.
        if (standing ? !attached : attached && AnimCodes::IsAttachedAnimation(target))
            candidates.push_back(code);
    }
    return candidates;
}

// The flag separates an actor that lacks the need from one whose satisfaction is really 0; the
// returned 0 alone would read as a need in urgent want.
float PathStartSatisfaction(const GameObject& actor, NeedCode need, bool& present)
{
    const float* satisfaction = FindVariable<float>(actor, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
    present = satisfaction != nullptr;
    return present ? *satisfaction : 0.0f;
}
// WalkToPoint's walk under the command bounds; true when it started.
bool PointWalk(const GameObjectPtr& actor, const NiPoint3& point, AnimCode arrival, float direction)
{
    // Declared first so that the bounds cover the position lookup and the path search and end on
    // each return.
    const CommandBounds bounds;
    // Points no mesh coordinate can hold (NaN, infinite, huge) have no position.
    constexpr float kLimit = 2.0e9f;
    // The tests are negated because a comparison with NaN is false, so NaN is refused here as
    // well. The limit lies below the int32 maximum of 2147483647, which keeps the casts below
    // defined.
    if (!(std::fabs(point.x) < kLimit) || !(std::fabs(point.y) < kLimit))
        return false;
    CollisionSystemImpl* world = COLLISIONSYSTEM();
    // Rounding down keeps negative coordinates in their own unit: -0.5 becomes -1, where a bare
    // cast would give 0.
    const cPosition target = world->GetPositionAt(static_cast<int32>(std::floor(point.x)),
                                                  static_cast<int32>(std::floor(point.y)));
    if (target.cell == -1 || (world->m_pMesh && !world->IsValidPosition(target)))
        return false;

    // Water mode is off for this search only. It goes back to the actor's WATERNAVIGATOR value
    // below whether or not the walk started, so no return may be added between the two calls.
    ActorController::SetWaterMode(actor, false);
    // Opened for the walk and left open: the walker may need them again when blocked.
    ActorController::OpenDoorsFor(actor);
    const bool started = ActorController::GoTo(actor, target, direction, arrival, GameObjectPtr(), 0, true);
    if (started)
        ActorController::SetWayMode(actor, false);
    ActorController::SetWaterMode(actor, ValueOr<bool>(*actor, WATERNAVIGATOR, false));
    return started;
}
} // namespace

// --- wandering and idling -----------------------------------------------------------------------

bool ActorController::ChooseWalkTarget(GameObjectPtr actor)
{
    // Tries a wander first and an idle animation second; true means that one of them started. An
    // actor that already idles, or a game that follows others' decisions, gets neither.
    if (!actor || ActorHost::Get()->FollowsOthers())
        return false;
    const AnimCode target = GetTargetAnimation(actor);
    if (IsIdleAnimation(actor, target))
        return false;
    const float radius = GetInfluenceRadius(actor);
    // A new walk is drawn only from a settled stand: no running animation, no transition and a
    // positive radius. In any other condition the actor can still reach the idle animation at the
    // end.
    if (!IsAnimationRunning(actor) && !IsInTransition(actor) && target == kAnimStand && radius > 0.0f &&
        CollisionSystemImpl::Exists())
    {
        CollisionSystemImpl* world = COLLISIONSYSTEM();
        const String type = ValueOr<String>(*actor, COLLISIONTYPE, String());
        // An actor that collides where it stands is set walking in a random direction, without a
        // chance roll or a path search, to get it out of the spot.
        if (world->TestCollisionAtCurrentPosition(type, actor, false))
        {
            AnimateInPlace(actor, WanderHeadingDraw(), kAnimWalk, GameObjectPtr(), 0);
            return true;
        }
        if (WanderDraw() < WanderChance(*actor))
        {
            const float heading = WanderHeadingDraw();
            // The distance lies from 0.25 up to just under 0.9 of the radius. With a radius of 400
            // that is 100 to just under 360, so the actor neither shuffles on the spot nor aims at
            // the very edge.
            const float distance = 0.25f * radius + static_cast<float>(MTRAND()->RandExcTo(0.65 * radius));
            const cPosition place =
                world->GetPositionAtDistance(ValueOr(*actor, POSITION, cPosition()), distance, heading);
            // The draw is about the actor, its area may lie about a home: the path search does
            // not keep a goal inside the query bounds, so a place outside the area is no walk.
            if (IsPositionInInfluence(actor, place) && GoTo(actor, place, -1.0f, kAnimStand, GameObjectPtr(), 0, true))
                return true;
        }
    }
    return PlayIdleAnimation(actor);
}

// Starts one random idle animation from the actor's IDLEANIMLIST. False means nothing was changed:
// the actor idles already, has one of the excluded targets, lost the roll or has no fitting
// candidate.
bool ActorController::PlayIdleAnimation(GameObjectPtr actor)
{
    if (!actor)
        return false;
    const AnimCode target = GetTargetAnimation(actor);
    if (IsIdleAnimation(actor, target) || target == 239 || target == 434 || (target >= 500 && target <= 539))
        return false;
    const STDvector<String>* names = FindVariable<STDvector<String>>(*actor, IDLEANIMLIST);
    if (!names || names->empty() || !(WanderDraw() < WanderChance(*actor)))
        return false;
    const STDvector<AnimCode> candidates = IdleCandidates(actor, *names, target);
    if (candidates.empty())
        return false;
    // The empty list has returned above, so the unsigned size() - 1 cannot wrap around and is the
    // last valid index.
    const AnimCode code = candidates[MTRAND()->RandIntMax(static_cast<uint32>(candidates.size() - 1))];
    if (code < 1 || code > 699)
        return false;
    // The interactor, its difference and the node name are handed on as they stand, so an attached
    // actor idles against the same object as before.
    StartAnimation(actor, code, GetInteractor(actor), ValueOr<int32>(*actor, INTERACTORDIFF, 0),
                   ValueOr<String>(*actor, INTERACTORNODENAME, String()));
    return true;
}

// --- indoors and following --------------------------------------------------------------------------

bool ActorController::WalkToIndoorSpot(GameObjectPtr actor, GameObjectPtr interactor)
{
    // A null actor, a null interactor and a missing INTERACTORANIM all leave this pointer null and
    // end in the one return below.
    const uint32* animation = actor && interactor ? FindVariable<uint32>(*actor, INTERACTORANIM) : nullptr;
    if (!animation)
        return false;
    const AnimCode arrival = Code(static_cast<int32>(*animation));
    const NeedCode need = NeedCodes::GetNeedOfAnimation(arrival);
    // An arrival animation that serves a need is pointless once that need is above its threshold.
    // An actor without the satisfaction variable is not held back, nor is an animation that serves
    // no need.
    if (need != 0)
    {
        const float* satisfaction =
            FindVariable<float>(*actor, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
        if (satisfaction && *satisfaction > NeedCodes::GetSatisfiedThreshold(need))
            return false;
    }
    const GameObject& spot = *interactor;
    const cPosition place = WanderFlag(spot, INTERACTINDOORCENTER) ? ValueOr(spot, POSITION, cPosition())
                                                                    : ValueOr(*actor, POSITION, cPosition());
    const float halfPi = 0.5f * actormotion::kPi;
    // The first flag that is set wins, in the order reverse, left, right. For an interactor
    // heading of 0, left gives three quarters of a full turn and right gives one quarter; reverse
    // drops the heading for the -1 that wandering also passes.
    float heading = GetHeading(interactor);
    if (WanderFlag(spot, INTERACTINDOORREVERSE))
        heading = -1.0f;
    else if (WanderFlag(spot, INTERACTINDOORLEFT))
        heading += 3.0f * halfPi;
    else if (WanderFlag(spot, INTERACTINDOORRIGHT))
        heading += halfPi;
    // The state walks on to the interactor whether or not this walk starts.
    GoTo(actor, place, heading, arrival, interactor, 0, true);
    return true;
}

// Walks to a free place beside the linked leader, or turns on the spot when the actor is close
// enough or no place can be reached. False means there is no leader in the actor's area, the actor
// is busy, or it already has the right heading.
bool ActorController::FollowLeader(GameObjectPtr actor, AnimCode animation)
{
    if (!actor)
        return false;
    GameObjectPtr leader;
    const uint32 leaderId = ObjectLinkManager::GetInstance()->GetLinkedId(actor, 0);
    if (leaderId == 0 || !GameObjectManager::GetInstance()->GetObject(leaderId, &leader) || !leader)
        return false;
    const cPosition at = ValueOr(*leader, POSITION, cPosition());
    if (!IsPositionInInfluence(actor, at))
        return false;

    STDvector<cPosition> places;
    double farthest = 0.0;
    if (CollisionSystemImpl::Exists())
        for (const int32 side : {0, 1, 3})
        {
            cPosition place;
            float heading = -1.0f;
            if (!COLLISIONSYSTEM()->ComputeInteractionPosition(place, heading, actor, leader, side, 1, 0) ||
                place.cell == -1)
                continue;
            places.push_back(place);
            const double squared = SquaredDistance(at, place);
            // Keeps the largest squared distance from the leader to a usable place. It stays 0
            // when no side gave one; the walk loop then has nothing to try and the turn below
            // remains.
            farthest = squared > farthest ? squared : farthest;
        }
    const cPosition here = ValueOr(*actor, POSITION, cPosition());
    // Distances are compared squared. With places 50 and 80 units from the leader the limit is
    // 6400: an actor 70 away (4900) stays, one 90 away (8100) walks. An animation of nonzero kind
    // makes it walk at any distance. The first place with a path wins.
    if (SquaredDistance(here, at) > farthest || AnimCodes::GetKind(ValueOr(*actor, ANIMATION, Code(0))) != 0)
        for (const cPosition& place : places)
            if (GoTo(actor, place, -1.0f, kAnimStand, GameObjectPtr(), 0, true))
                return true;
    if (IsBusy(actor))
        return false;
    const float heading = HeadingBetweenPoints(ValueOr(*leader, TRANSLATION, NiPoint3::ZERO),
                                               ValueOr(*actor, TRANSLATION, NiPoint3::ZERO));
    // Exact equality is enough because the turn is computed from the same two positions while both
    // stand still; without this return the animation would be started again on every call.
    if (heading == GetHeading(actor))
        return false;
    return AnimateInPlace(actor, heading, animation, leader, kFollowTolerance);
}

// --- the start of a walk --------------------------------------------------------------------------

void ActorController::OnPathStart(GameObjectPtr actor, bool forced)
{
    if (!actor)
        return;
    const GameObject& walker = *actor;
    // The walk counts as near when less than twice the run's stopping distance remains: with 100
    // to stop and 150 left, 200 exceeds 150. Near walks never run, fly or dive, as there would be
    // no room to slow down. An actor without a path is not near.
    const float toStand =
        ValueOr<float>(walker, actormotion::AnimKey(AnimCodes::kKeyDistanceToStand, kAnimRun), 0.0f);
    const bool near = HasPath(actor) && 2.0f * toStand > GetRemainingPathLength(actor);

    // Illness overrides fights and needs alike. Both modes are cleared here because this branch
    // returns before the code that would otherwise set them.
    if (HasDisease(actor))
    {
        SetWalkAnimation(actor, forced && !near ? kAnimStaggerRun : kAnimStagger);
        SetDiveMode(actor, false);
        SetFlyMode(actor, false);
        return;
    }
    const GameObjectPtr interactor = GetInteractor(actor);
    // When heading for a fight with another actor, sneaking is chosen only if its forward step
    // beats the opponent's present one; otherwise the actor runs to catch up.
    if (GetTargetAnimation(actor) == kAnimFight && interactor && WanderFlag(*interactor, ACTOR))
    {
        NiPoint3 sneak;
        NiPoint3 turn;
        GetAnimationMove(actor, kAnimSneak, sneak, turn);
        NiPoint3 other;
        EvaluateMoveBlend(interactor, other, turn);
        SetWalkAnimation(actor, sneak.x > other.x ? kAnimSneak : kAnimRun);
        SetDiveMode(actor, false);
        SetFlyMode(actor, false);
        return;
    }

    bool hasRun = false;
    const float run = PathStartSatisfaction(walker, kNeedRun, hasRun);
    AnimCode walk = kAnimWalk;
    // A forced walk runs even without the run need; an unforced one runs only if the need exists
    // and is at or below its threshold.
    if (!near && (forced || (hasRun && run <= NeedCodes::GetSatisfiedThreshold(kNeedRun))))
        walk = kAnimRun;
    SetWalkAnimation(actor, walk);

    bool hasFly = false;
    const float fly = PathStartSatisfaction(walker, kNeedFly, hasFly);
    // Forcing skips the satisfaction test but not the need itself: an actor without the fly need
    // never flies. Diving below has no such shortcut and depends on its satisfaction alone.
    SetFlyMode(actor, hasFly && !near && (forced || fly <= NeedCodes::GetSatisfiedThreshold(kNeedFly)));
    bool hasDive = false;
    const float dive = PathStartSatisfaction(walker, kNeedDive, hasDive);
    SetDiveMode(actor, hasDive && !near && dive <= NeedCodes::GetSatisfiedThreshold(kNeedDive));
}

// --- the player's walks -------------------------------------------------------------------------------

bool ActorController::WalkToPoint(GameObjectPtr actor, const NiPoint3& point, AnimCode arrival, float direction)
{
    if (!actor || !CollisionSystemImpl::Exists())
        return false;
    // The search sits in its own function so that the command bounds are lifted before the state
    // change and OnPathStart run.
    if (!PointWalk(actor, point, arrival, direction))
        return false;
    SetAIStateTarget(actor, 5);
    OnPathStart(actor, true);
    return true;
}

bool ActorController::GoToObject(GameObjectPtr actor, GameObjectPtr target, AnimCode animation)
{
    if (!actor || !target)
        return false;
    // Here the bounds last until the method returns, so the start of the target's wait and
    // OnPathStart run under them too.
    const CommandBounds bounds;
    SetWaterMode(actor, false);
    if (!GoToInteractor(actor, target, animation, false))
    {
        SetWaterMode(actor, ValueOr<bool>(*actor, WATERNAVIGATOR, false));
        return false;
    }
    // An animal is made to wait for the actor so that it does not wander off from the place just
    // searched for. One that waits already is left alone, which avoids restarting its animation.
    if (WanderFlag(*target, ANIMAL) && GetTargetAnimation(target) != kAnimWait)
    {
        StartAnimation(target, kAnimWait, actor, -1, String());
        SetAIStateTarget(target, 5);
    }
    // Not forced, unlike WalkToPoint: whether the actor runs depends on its run need.
    OnPathStart(actor, false);
    SetAIStateTarget(actor, 5);
    return true;
}
