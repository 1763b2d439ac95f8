// What a visitor does next when nothing else holds it: flight, rest and garbage on every
// tick; outdoors leaving, a need, a riot, the way or wandering; and its answer to a walk
// that something stopped.
#include <cmath>

#include "base/ai/AITime.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorMotionMath.h"
#include "game/actors/InteractorListController.h"
#include "game/actors/LastWayCellListController.h"
#include "game/objects/FindVariable.h"
#include "game/people/PeopleFrame.h"
#include "game/people/VisitorAIController.h"

namespace
{
using actormotion::kPi;
using actormotion::ObjectOfId;

constexpr AnimCode kAnimTurnLeft = AnimCode(111);
constexpr AnimCode kAnimTurnRight = AnimCode(112);
constexpr AnimCode kAnimFight = AnimCode(117);
constexpr AnimCode kAnimHurt = AnimCode(118);
constexpr AnimCode kAnimRun = AnimCode(121);
constexpr AnimCode kAnimJumpUp = AnimCode(146);
constexpr AnimCode kAnimRest = AnimCode(202);
constexpr AnimCode kAnimGarbage = AnimCode(407);
constexpr NeedCode kNeedRest = NeedCode(10);
constexpr NeedCode kNeedGarbage = NeedCode(51);
// The two limits are compared differently: TryRest includes its own, so exactly 0.2 is tired,
// while TryRiot needs less than 0.5.
constexpr float kTired = 0.2f;
constexpr float kRioting = 0.5f;
constexpr float kProbeLength = 10.0f;
constexpr float kBackOff = 200.0f;
constexpr int32 kWayCellDepth = 3;

bool IsFlagged(const GameObject& object, HashKey key)
{
    return FindValueOr<bool>(object, key, false);
}

float WrappedHeading(float heading)
{
    WrapAngle(heading);
    return heading;
}

// Tells whether a path query has run since ClearPathSearched; ScanList brackets each entry with
// the two.
bool PathSearched()
{
    return CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->m_bPathQueryRan;
}

void ClearPathSearched()
{
    if (CollisionSystemImpl::Exists())
        COLLISIONSYSTEM()->ClearPathQueryRan();
}

// The entries of a candidate list with a weight above 0, front first, until one starts
// something or one has searched a path; the cursor goes back to 0 after each entry that
// leaves it past the list. tryEntry takes the list's index.
template <class Id, VariableType V, class TryEntry>
bool ScanList(const GameObjectPtr& visitor, HashKey list, HashKey values, HashKey cursor, TryEntry tryEntry)
{
    // Both pointers lead into the visitor's own variables and are used over the whole loop, so
    // tryEntry must not remove or replace these lists.
    const auto* ids = FindVariable<STDvector<Id>, V>(*visitor, list);
    const auto* weights = FindVariable<STDvector<float>>(*visitor, values);
    if (!ids || !weights)
        return false;
    // The lists run in parallel, entry i weighing id i; a shorter one ends the scan and surplus
    // entries are ignored.
    for (std::size_t i = 0; i < ids->size() && i < weights->size(); ++i)
    {
        // Cleared for every entry, so that a query made earlier, by this scan or by others, is not
        // charged to this one.
        ClearPathSearched();
        const bool started = (*weights)[i] > 0.0f && tryEntry((*ids)[i]);
        InteractorListController::ResetListCursor(visitor, list, cursor);
        if (started)
            return true;
        // An entry that searched in vain ends the scan, which limits a call to the path work of
        // one failing entry. Entries turned down without a search cost little and let the scan go
        // on.
        if (PathSearched())
            return false;
    }
    return false;
}

double DistanceSquared(const GameObject& a, const GameObject& b)
{
    return actormotion::SquaredDistance(FindValueOr<cPosition>(a, POSITION, cPosition()),
                                        FindValueOr<cPosition>(b, POSITION, cPosition()));
}
} // namespace

// Handles the urges that may interrupt a visitor, by rank: escape, rest, garbage. Whichever starts
// something puts the visitor under way, and only an escape is hurried.
void VisitorAIController::CheckUrges(const GameObjectPtr& visitor)
{
    if (!visitor)
        return;
    const int32 state = FindValueOr<int32>(*visitor, AISTATE, 0);
    if (state == PeopleFrame::kStateWaiting || state == 10 || state == 11 ||
        state == PeopleFrame::kStateDecaying || !GetGravityMode(visitor) || IsVisitorBusy(visitor))
        return;
    bool hurry = false;
    // The conditions below rely on short-circuiting: an animating visitor is not asked to rest but
    // may still drop garbage, and a successful rest skips the garbage.
    if (TryEscape(*this, visitor))
        hurry = true;
    else if ((state == PeopleFrame::kStateAnimating || !TryRest(visitor)) && !TryDropGarbage(visitor))
        return;
    OnPathStart(visitor, hurry);
    SetAIStateTarget(visitor, PeopleFrame::kStateUnderWay);
}

// Goes through the listed threats and runs from the first one that is near enough and counts as a
// threat. A visitor indoors, or one already running or hurt, does not start again.
bool VisitorAIController::TryEscape(ActorController& controller, const GameObjectPtr& visitor)
{
    if (!visitor || !GetGravityMode(visitor) || IsFlagged(*visitor, INDOOR))
        return false;
    const AnimCode animation = FindValueOr<AnimCode>(*visitor, ANIMATION, AnimCode(0));
    if (animation == kAnimRun || animation == kAnimHurt)
        return false;
    const float reach = FindValueOr<float>(*visitor, ESCAPEDISTANCE, 0.0f);
    const float* toStand =
        FindVariable<float>(*visitor, actormotion::AnimKey(AnimCodes::kKeyDistanceToStand, kAnimRun));
    // How far to flee: the reach plus twice the run's distance to stand. A reach of 100 and 30 to
    // stand give 160; without that distance the reach is taken in its place, giving 200.
    const float distance = (toStand ? 2.0f * *toStand : reach) + reach;
    return ScanList<uint32, VAR_ULONG_VECTOR>(
        visitor, LISTESCAPE, LISTESCAPEVALUE, LISTESCAPEPOS,
        [&](uint32 id)
        {
            const GameObjectPtr threat = ObjectOfId(id);
            // Compared as squares in double, which saves the root. The threat test comes first, so
            // a harmless object is dropped whatever its distance.
            if (!threat || !controller.IsThreatenedBy(visitor, threat) ||
                DistanceSquared(*visitor, *threat) > double(reach) * reach)
                return false;
            if (FleeFrom(visitor, FindValueOr<cPosition>(*threat, POSITION, cPosition()), distance))
                return true;
            // No way away: a run where the next steps are free, ahead or back.
            const float heading =
                WrappedHeading(GetHeading(visitor) + float(MTRAND()->RandRange(-0.5 * kPi, 0.5 * kPi)));
            // First a random heading up to a quarter turn either side of the present one, then its
            // opposite. Both are probed over a short length only, and the first free one is run.
            for (const float run : {heading, WrappedHeading(heading + kPi)})
            {
                GameObjectPtr blocker;
                float rest = -1.0f;
                if (!IsBlockedToward(visitor, run, kProbeLength, blocker, rest))
                {
                    AnimateInPlace(visitor, run, kAnimRun, GameObjectPtr(), 0);
                    return true;
                }
            }
            return false;
        });
}

// Looks for a resting place in widening steps: on the spot, at the remembered place, and at last a
// walk elsewhere. True means that one of them was started.
bool VisitorAIController::TryRest(const GameObjectPtr& visitor)
{
    const float* rest =
        visitor ? FindVariable<float>(*visitor, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kNeedRest))
                : nullptr;
    // The negated comparison turns a NaN away as well. A visitor already resting is left alone, or
    // each tick would start the rest afresh.
    if (!rest || !(*rest <= kTired) || FindValueOr<AnimCode>(*visitor, ANIMATION, AnimCode(0)) == kAnimRest)
        return false;
    const cPosition here = FindValueOr<cPosition>(*visitor, POSITION, cPosition());
    // Indoors the visitor rests on the spot and keeps its interactor; if that fails, no other
    // place is tried, as the outdoor choices would lead it out.
    if (IsFlagged(*visitor, INDOOR))
        return GoTo(visitor, here, -1.0f, kAnimRest, GetInteractor(visitor), 0, true);
    if (GoTo(visitor, here, -1.0f, kAnimRest, GameObjectPtr(), 0, true))
        return true;
    // The remembered resting place is named after the need: "rest" + "pos".
    static const HashKey restPlace(String("restpos"));
    const cPosition* place = FindVariable<cPosition>(*visitor, restPlace);
    if (place && CollisionSystemImpl::Exists() && COLLISIONSYSTEM()->IsValidPosition(*place) &&
        GoTo(visitor, *place, -1.0f, kAnimRest, GameObjectPtr(), 0, true))
        return true;
    // A plain walk counts as success too, so the caller sets the visitor under way and resting can
    // be tried again from another spot.
    return ChooseWalkTarget(visitor);
}

bool VisitorAIController::TryDropGarbage(const GameObjectPtr& visitor)
{
    if (!visitor || IsFlagged(*visitor, INDOOR))
        return false;
    const float* garbage =
        FindVariable<float>(*visitor, NeedCodes::GetKey(NeedCodes::kKeySatisfaction, kNeedGarbage));
    // Two conditions must meet: the need has run down to 0, and the item in hand is fully decayed.
    // With either missing, nothing is dropped.
    if (!garbage || !(*garbage <= 0.0f))
        return false;
    const GameObjectPtr item = GetHeldItem(visitor);
    if (!item || !(FindValueOr<float>(*item, DECAY, 0.0f) >= 1.0f))
        return false;
    StartAnimation(visitor, kAnimGarbage);
    return true;
}

// Sends an unhappy rioter to a fence in its area, to jump over it if it can and otherwise to fight
// it. The fences are tried in list order.
bool VisitorAIController::TryRiot(const GameObjectPtr& visitor)
{
    if (!visitor || !IsFlagged(*visitor, RIOTER))
        return false;
    const float* satisfaction = FindVariable<float>(*visitor, SATISFACTION);
    if (!satisfaction || !(*satisfaction < kRioting))
        return false;
    const float jump = FindValueOr<float>(*visitor, MAXJUMPHEIGHT, 0.0f);
    const float strength = FindValueOr<float>(*visitor, STRENGTH, 0.0f);
    return ScanList<uint32, VAR_ULONG_VECTOR>(
        visitor, LISTFENCE, LISTFENCEVALUE, LISTFENCEPOS,
        [&](uint32 id)
        {
            const GameObjectPtr fence = ObjectOfId(id);
            if (!fence)
                return false;
            const GameObject& f = *fence;
            // Decay makes a fence easier to overcome both ways. At height 50 and decay 0.5 a jump
            // of 50 * 2 * 0.5 = 50 is enough, where a whole fence asks for 100.
            const float intact = 1.0f - FindValueOr<float>(f, DECAY, 0.0f);
            const bool near =
                IsPositionInInfluence(visitor, FindValueOr<cPosition>(f, POSITION, cPosition()));
            const float height = FindValueOr<NiPoint3>(f, DIMENSION, NiPoint3::ZERO).z;
            if (jump >= height * 2.0f * intact && near && GoToInteractor(visitor, fence, kAnimJumpUp, false))
                return true;
            // Reached also when the jump was possible but no way led to it. The strength must
            // exceed what is left of the stability: at stability 1 and decay 0.5, more than 0.5.
            return strength > intact * FindValueOr<float>(f, STABILITY, 1.0f) && near &&
                   GoToInteractor(visitor, fence, kAnimFight, false);
        });
}

// This list holds cells and not object ids, so each entry is first turned into the way side object
// on that cell; cells without one are passed over.
bool VisitorAIController::GoToWaySide(ActorController& controller, const GameObjectPtr& visitor)
{
    if (!visitor || !CollisionSystemImpl::Exists())
        return false;
    return ScanList<int32, VAR_INT_VECTOR>(
        visitor, LISTWAYSIDE, LISTWAYSIDEVALUE, LISTWAYSIDEPOS,
        [&](int32 cell)
        {
            const GameObjectPtr side = COLLISIONSYSTEM()->GetCellObject(CollisionSystemImpl::kWaySide, cell);
            return side &&
                   controller.IsPositionInInfluence(visitor, FindValueOr<cPosition>(*side, POSITION, cPosition())) &&
                   GoToInteractor(visitor, side, kAnimStand, false);
        });
}

// Looks for a heading that leads to a way cell not visited lately and leaves it in
// PREFERREDDIRECTION. On false that variable still carries a result, which Wander uses.
bool VisitorAIController::ChooseWanderDirection(const GameObjectPtr& visitor)
{
    float* preferred = visitor ? FindVariable<float>(*visitor, PREFERREDDIRECTION) : nullptr;
    if (!preferred || !CollisionSystemImpl::Exists())
        return false;
    // A negative value means no preference, so the visitor's present rotation is the starting
    // point.
    if (*preferred < 0.0f)
        *preferred = FindValueOr<NiPoint3>(*visitor, ROTATION, NiPoint3::ZERO).z;
    // An eighth of a full turn, 45 degrees. The snap rounds to the nearest multiple, steps back
    // half of one and adds a random part, so 50 degrees becomes something around 45.
    const float eighth = 0.25f * kPi;
    // Now and then the heading snaps to the compass and turns a little.
    if (MTRAND()->RandIntMax(7) == 0 && *preferred >= 0.0f)
        *preferred = WrappedHeading(std::round(*preferred / eighth) * eighth - 0.5f * eighth +
                                    float(MTRAND()->RandTo(eighth)));

    CollisionSystemImpl* world = COLLISIONSYSTEM();
    bool restricted = false;
    const String type = GetCommandCollisionType(visitor, restricted);
    // Kept apart because the loop overwrites the preference, while every turn must be measured
    // from the same start.
    const float start = *preferred;
    float walkable = -1.0f;
    // Tries straight on first, then ever wider turns to either side, and turning back last, so the
    // visitor reverses only if nothing else is new.
    for (const float turn :
         {0.0f, eighth, -eighth, 2.0f * eighth, -2.0f * eighth, 3.0f * eighth, -3.0f * eighth, kPi})
    {
        float heading = WrappedHeading(start + turn);
        *preferred = heading;
        int32 cell = -1;
        float cellHeading = -1.0f;
        if (!world->FindWayNeighbour(visitor, heading, kAnimStand, heading, type, restricted, cell,
                                     cellHeading))
            continue;
        GameObjectPtr blocker;
        float rest = -1.0f;
        // A blocked way with a usable rest heading is not given up but followed along that
        // heading.
        if (IsBlockedToward(visitor, heading, kProbeLength, blocker, rest) && rest >= 0.0f)
            heading = rest;
        // Remembers the first heading with a neighbour cell, even one visited lately, as the
        // fallback if none is new.
        if (walkable < 0.0f)
            walkable = heading;
        if (!LastWayCellListController::IsInLastWayCells(visitor, cell))
        {
            *preferred = heading;
            return true;
        }
    }
    *preferred = walkable;
    // The preference is now the first walkable heading, or -1 if no direction had a neighbour.
    return false;
}

// Keeps the visitor moving on the way by ever weaker means: a new direction, a nearby way cell not
// used lately, the fallback heading, and last any heading. It returns true in every case, so
// callers must look at HasPath.
bool VisitorAIController::Wander(const GameObjectPtr& visitor)
{
    if (!visitor)
        return true;
    const AnimCode animation = FindValueOr<AnimCode>(*visitor, ANIMATION, AnimCode(0));
    // A turn in progress is left to finish; a new heading would cut it short.
    if (animation == kAnimTurnLeft || animation == kAnimTurnRight)
        return true;
    float* preferred = FindVariable<float>(*visitor, PREFERREDDIRECTION);
    if (!ChooseWanderDirection(visitor))
    {
        const cPosition next = LastWayCellListController::FindNewWayCell(
            visitor, FindValueOr<int32, VAR_INT>(*visitor, CELL, -1), kWayCellDepth);
        if (next.cell != -1 && GoTo(visitor, next, -1.0f, kAnimStand, GameObjectPtr(), 0, true))
        {
            // The walk to a cell makes the old direction meaningless; -1 lets the next choice
            // start from the rotation the visitor has by then.
            if (preferred)
                *preferred = -1.0f;
            return true;
        }
    }
    // Serves both outcomes of ChooseWanderDirection, the new heading and the walkable fallback,
    // since both are left in this variable. With -1 it is skipped.
    if (preferred && *preferred >= 0.0f && AnimateInPlace(visitor, *preferred, kAnimWalk, GameObjectPtr(), 0))
        return true;
    // A heading of time and place, within three quarters of a turn either side.
    const NiPoint3 at = FindValueOr<NiPoint3>(*visitor, TRANSLATION, NiPoint3::ZERO);
    const double mix = double(AITIME()->GetCount()) * at.x * at.y * 0.01;
    const float heading = FindValueOr<NiPoint3>(*visitor, ROTATION, NiPoint3::ZERO).z - 0.75f * kPi +
                          float(std::fmod(mix, 1.5 * kPi));
    AnimateInPlace(visitor, WrappedHeading(heading), kAnimWalk, GameObjectPtr(), 0);
    return true;
}

// Expects a visitor that is not null. Fails if no way cell is remembered, if the visitor stands on
// it already, or if its centre lies outside the area of the controller given.
bool VisitorAIController::ReturnToLastWayCell(ActorController& controller, const GameObjectPtr& visitor)
{
    const int32* last = FindVariable<int32, VAR_INT>(*visitor, LASTWAYCELL);
    if (!last || *last < 0 || *last == FindValueOr<int32, VAR_INT>(*visitor, CELL, -1) ||
        !CollisionSystemImpl::Exists())
        return false;
    const cPosition centre = COLLISIONSYSTEM()->GetVertexPosition(*last);
    // The remembered direction is passed along so that the visitor arrives facing as it did on the
    // way; -1 stands in when none is stored.
    return centre.cell != -1 && controller.IsPositionInInfluence(visitor, centre) &&
           ActorController::GoTo(visitor, centre, FindValueOr<float>(*visitor, LASTWAYCELLDIRECTION, -1.0f),
                                 ActorController::kAnimStand, GameObjectPtr(), 0, true);
}

// Called for a visitor free to choose outdoors. Leaving outranks needs and needs outrank a riot;
// the way and wandering come when none of these starts.
void VisitorAIController::ChooseOutdoors(const GameObjectPtr& visitor)
{
    if (!visitor || PlayIdleAnimation(visitor))
        return;
    int32 need = 0;
    // Remembers which kind of start it was: a riot is tried only if this is false, and it is the
    // one that sets off in a hurry.
    const bool calm = TryLeave(visitor) || ChooseNeedTarget(visitor, need, false);
    if (calm || TryRiot(visitor))
    {
        OnPathStart(visitor, !calm);
        SetWayMode(visitor, false);
        SetAIStateTarget(visitor, PeopleFrame::kStateUnderWay);
        return;
    }
    KeepToWay(*this, visitor, true);
}

// Brings a person back to the way or keeps it wandering there. The area, the walk target and the
// path start go through the controller passed in, and person must not be null.
void VisitorAIController::KeepToWay(ActorController& controller, const GameObjectPtr& person, bool waySide)
{
    const bool onWay = LastWayCellListController::IsWayCell(FindValueOr<int32, VAR_INT>(*person, CELL, -1));
    // Someone on a way cell but not in way mode also tries the last way cell first; if that fails,
    // it wanders from where it stands.
    if ((!onWay || !GetWayMode(person)) && ReturnToLastWayCell(controller, person))
    {
        SetAIStateTarget(person, PeopleFrame::kStateUnderWay);
        return;
    }
    if (onWay)
    {
        Wander(person);
        controller.OnPathStart(person, false);
        SetWayMode(person, true);
        // Wander reports true even when nothing has started, so the path itself decides whether
        // the person is under way.
        if (HasPath(person))
            SetAIStateTarget(person, PeopleFrame::kStateUnderWay);
    }
    else if ((waySide && GoToWaySide(controller, person)) || controller.ChooseWalkTarget(person))
    {
        controller.OnPathStart(person, false);
        SetWayMode(person, false);
        SetAIStateTarget(person, PeopleFrame::kStateUnderWay);
    }
}

// Takes the case of a visitor choosing outdoors into its own hands: turn to the heading offered,
// or back away. Everything else goes to the base class, with the state set back to outdoors.
void VisitorAIController::OnMoveBlocked(GameObjectPtr visitor, GameObjectPtr blocker, float heading,
                                        AnimCode& next)
{
    if (!visitor || !blocker)
        return;
    const GameObject& v = *visitor;
    const cPosition here = FindValueOr<cPosition>(v, POSITION, cPosition());
    // Flees from the visitor's own position, which just means getting some distance away from this
    // spot. The state changes only if a way was found.
    const auto backOff = [&]
    {
        if (!FleeFrom(visitor, here, kBackOff))
            return false;
        OnPathStart(visitor, false);
        SetAIStateTarget(visitor, PeopleFrame::kStateUnderWay);
        return true;
    };
    if (GetAIStateTarget(visitor) == PeopleFrame::kStateOutdoors && !IsFlagged(v, INDOOR))
    {
        if (heading >= 0.0f)
        {
            const float current = GetHeading(visitor);
            if (const float* tolerance = FindVariable<float>(v, TURNTOLERANCE))
            {
                // A heading equal to the present one offers no change, so walking on would meet
                // the same blocker; backing away is tried first.
                if (heading == current && backOff())
                    return;
                // The tolerance is in degrees and the headings are in radians: 30 allows about
                // 0.52. The difference is wrapped, so headings either side of 0 count as close.
                if (std::fabs(actormotion::WrapSigned(heading - current)) <= kPi / 180.0f * *tolerance)
                {
                    AnimateInPlace(visitor, heading, kAnimWalk, GameObjectPtr(), 0);
                    SetRotation(visitor, heading);
                    // Handing back the walk lets the movement carry on without a stand in between.
                    next = kAnimWalk;
                    return;
                }
            }
            // Too wide a turn to take while walking, or no tolerance given: the movement is
            // replaced by a stand before the walk in the new heading begins.
            StartTargetMove(visitor, NiPoint3::ZERO, NiPoint3::ZERO, kAnimStand);
            AnimateInPlace(visitor, heading, kAnimWalk, GameObjectPtr(), 0);
            return;
        }
        // A negative heading means that no way round was offered, which leaves backing away before
        // the general handling.
        if (backOff())
            return;
    }
    SetAIStateTarget(visitor, PeopleFrame::kStateOutdoors);
    ActorController::OnMoveBlocked(visitor, blocker, heading, next);
}
