/*
 * Finds the object that a post, gate or fence being placed can attach to, and moves the placed one
 * there. FindSnapTarget collects nearby objects through the terrain cells and passes them to
 * SnapToCandidates, which filters them with CanSnap; SnapToObject instead tries one given
 * candidate and can also fill the end slot. The position comes from SnapIntoFence for a place
 * along a fence, or from SnapToFenceEnd for one of its ends. Results stay in the start and end
 * ids, their sides and m_kSnapPoint, with id 0 meaning no target; CPathBuildController reads the
 * ids during its path search.
 */
#include "game/build/CSnapSystemImpl.h"

#include <cfloat>
#include <cmath>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/terrain/TerrainImpl.h"
#include "game/build/BuildShared.h"
#include "game/build/BuildSystemImpl.h"
#include "game/objects/AppGameObject.h"

namespace
{
constexpr float kSnapPi = 3.14159265358979323846f;

const NiPoint3& SnapVector(const GameObjectPtr& object, HashKey key)
{
    return object->GetVariable<NiPoint3>(key);
}

bool SnapAnyOf(const GameObjectPtr& object, std::initializer_list<HashKey> kinds)
{
    for (const HashKey kind : kinds)
        if (object->GetBoolVariable(kind))
            return true;
    return false;
}

// The ground under (x, y); without terrain, or where it gives none, the fallback.
float SnapGroundHeight(float x, float y, bool obstacle, float fallback)
{
    float height = fallback;
    // A failed GetHeight may have written to height, so the fallback is put back.
    if (TerrainImpl::Exists() && !TERRAINIMPL()->GetHeight(x, y, obstacle, height, nullptr))
        height = fallback;
    return height;
}

// The sine is negated because headings turn from +x towards -y: a rotation of pi/2 gives (0, -1,
// 0).
NiPoint3 SnapAxis(const GameObjectPtr& object)
{
    const float r = SnapVector(object, ROTATION).z;
    return NiPoint3(std::cos(r), -std::sin(r), 0.0f);
}

float SnapDot(const NiPoint3& a, const NiPoint3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Stays squared to save the root, so limits compared with it have to be squared as well.
float SnapDistanceSquared(const NiPoint3& a, const NiPoint3& b)
{
    const NiPoint3 d = a - b;
    return SnapDot(d, d);
}

void SnapMark(const GameObjectPtr& object)
{
    BUILDSYSTEM()->SetPlacementMark(true, object);
}

bool SnapRaisedAboveGround(const GameObjectPtr& rail, bool obstacle)
{
    // Where the terrain gives no height, the rail's own height stands in for the ground.
    const NiPoint3& at = SnapVector(rail, TRANSLATION);
    return at.z > SnapGroundHeight(at.x, at.y, obstacle, at.z) + CSnapSystemImpl::kMostRailLift;
}

// The fence's kind decides, and RAIL is asked before JAMBLESSRAIL, so a fence with both flags
// needs a RAIL gate. A fence with none of these kinds takes gates that are not RAIL, BRIDGE or
// TUNNEL.
bool GateFitsFence(const GameObjectPtr& gate, const GameObjectPtr& fence)
{
    if (SnapAnyOf(fence, {BRIDGE, TUNNEL}))
        return false;
    if (fence->GetBoolVariable(RAIL))
        return gate->GetBoolVariable(RAIL);
    if (fence->GetBoolVariable(JAMBLESSRAIL))
        return gate->GetBoolVariable(JAMBLESSRAIL);
    return !SnapAnyOf(gate, {RAIL, BRIDGE, TUNNEL});
}

bool JambFitsJamb(const GameObjectPtr& placed, const GameObjectPtr& candidate)
{
    // Two plain posts fit each other, while a plain one never fits one of the special kinds.
    if (!SnapAnyOf(candidate, {RAIL, BRIDGE, TUNNEL, CATWALK}))
        return !SnapAnyOf(placed, {RAIL, BRIDGE, TUNNEL, CATWALK});
    // A shared kind settles the matter at once: the candidate must still have a free track end.
    // CATWALK is not in this list, so a candidate with that flag alone is refused.
    for (const HashKey kind : {RAIL, BRIDGE, TUNNEL})
        if (placed->GetBoolVariable(kind) && candidate->GetBoolVariable(kind))
            return CSnapSystemImpl::HasFreeTrackEnd(candidate);
    return false;
}

bool JambFitsFence(const GameObjectPtr& placed, const GameObjectPtr& candidate)
{
    return !SnapAnyOf(placed, {BRIDGE, RAIL, TUNNEL, CATWALK}) &&
           !SnapAnyOf(candidate, {BRIDGE, RAIL, TUNNEL, CATWALK, JAMBLESSRAIL, BRIDGEWAY});
}

// Both sides must share JAMBLESSRAIL or BRIDGEWAY, with the placed fence's JAMBLESSRAIL asked
// first; other fences do not join end to end.
bool FenceFitsFence(const GameObjectPtr& placed, const GameObjectPtr& candidate)
{
    if (placed->GetBoolVariable(JAMBLESSRAIL))
        return candidate->GetBoolVariable(JAMBLESSRAIL);
    if (placed->GetBoolVariable(BRIDGEWAY))
        return candidate->GetBoolVariable(BRIDGEWAY);
    return false;
}
} // namespace

CSnapSystemImpl* SNAPSYSTEM()
{
    return CSnapSystemImpl::Instance();
}

void CSnapSystemImpl::Reset()
{
    m_uiStartObjectId = m_uiEndObjectId = 0;
    m_kSnapPoint = NiPoint3(0.0f, 0.0f, 0.0f);
    m_iStartSide = m_iEndSide = 0;
}

// Only x and y are scaled and z is kept, so (3, 4, 7) becomes (0.6, 0.8, 7). A vector of almost no
// length becomes zero in x and y instead of being divided by it.
void CSnapSystemImpl::NormalizeXY(NiPoint3& v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    if (l > 1e-6f)
    {
        v.x /= l;
        v.y /= l;
    }
    else
        v.x = v.y = 0.0f;
}

// An object is full once two track pieces are linked to it. Objects that are neither FENCE nor
// BUILDING, or that have no link list, count as free; null does not.
bool CSnapSystemImpl::HasFreeTrackEnd(const GameObjectPtr& object)
{
    if (!object)
        return false;
    if (!SnapAnyOf(object, {FENCE, BUILDING}))
        return true;
    if (!object->HasVariable<STDvector<uint32>>(LINKEDOBJECTS))
        return true;
    int32 tracks = 0;
    for (const uint32 id : object->GetVariable<STDvector<uint32>>(LINKEDOBJECTS))
    {
        // Ids that no longer resolve are passed over. Links to a rail fence, a plain fence and a
        // bridge fence count 1, 1, 2, and the last one ends the search with false.
        const GameObjectPtr linked = BuildFind(id);
        if (linked && SnapAnyOf(linked, {FENCE, BUILDING}) && SnapAnyOf(linked, {BRIDGE, RAIL, TUNNEL}) &&
            ++tracks == 2)
            return false;
    }
    return true;
}

bool CSnapSystemImpl::HasFreeTrackEnd(uint32 id)
{
    const GameObjectPtr object = BuildFind(id);
    // An id without an object counts as free here, unlike a null pointer in the other overload.
    return !object || HasFreeTrackEnd(object);
}

bool CSnapSystemImpl::CanSnap(uint32 placedId, uint32 candidateId) const
{
    const GameObjectPtr placed = BuildFind(placedId);
    const GameObjectPtr candidate = BuildFind(candidateId);
    if (!placed || !candidate)
        return false;
    // Rail types exclude each other only when both objects declare one; a missing type fits any.
    if (placed->HasVariable<String>(RAILTYPE) && candidate->HasVariable<String>(RAILTYPE) &&
        placed->GetVariable<String>(RAILTYPE) != candidate->GetVariable<String>(RAILTYPE))
        return false;
    // Asked first, so an object flagged both GATE and FENCE is judged as a gate when the candidate
    // is a fence.
    if (placed->GetBoolVariable(GATE) && candidate->GetBoolVariable(FENCE))
        return GateFitsFence(placed, candidate);
    if (placed->GetBoolVariable(JAMB))
    {
        if (candidate->GetBoolVariable(FENCE))
            return JambFitsFence(placed, candidate);
        if (candidate->GetBoolVariable(JAMB))
            return JambFitsJamb(placed, candidate);
    }
    // Fences must also have the same name, which keeps different models from being joined.
    return placed->GetBoolVariable(FENCE) && placed->GetName() == candidate->GetName() &&
           FenceFitsFence(placed, candidate);
}

bool CSnapSystemImpl::FindSnapTarget(uint32 placedId, int32& count)
{
    // Only the start slot is cleared; an end target found earlier stays.
    m_uiStartObjectId = 0;
    m_iStartSide = 0;
    count = 0;
    const GameObjectPtr placed = BuildFind(placedId);
    if (!placed || !SnapAnyOf(placed, {JAMB, GATE, FENCE}))
        return false;
    const NiPoint3& size = SnapVector(placed, DIMENSION);
    const float reach = placed->HasVariable<float>(SNAPDISTANCE) ? placed->GetVariable<float>(SNAPDISTANCE)
                                                                 : kDefaultSnapDistance;
    // The object's own size can widen the search: a DIMENSION of 300 by 40 with a reach of 200
    // gives a radius of 300.
    float radius = std::max({size.x, size.y, reach});
    // A reach from damaged data searches as far as the default does.
    if (!std::isfinite(radius) || radius < 0.0f)
        radius = kDefaultSnapDistance;
    std::set<uint32> found;
    if (CollisionSystemImpl::Exists())
        // The prepared shape may lower the radius to its own.
        COLLISIONSYSTEM()->GetSymmetricShape(radius);
    // Fences and posts need not be obstacles: every object filed in the cells the circle
    // touches is looked at, and kept when its own extent reaches into the circle.
    STDvector<CellDistance> cells;
    const NiPoint3 centre = SnapVector(placed, TRANSLATION);
    if (TerrainImpl::Exists() && CCellPartitionSystemImpl::Exists() &&
        TERRAINIMPL()->SelectCircleCells(cells, centre.x, centre.y, radius + kCellReach))
        for (const CellDistance& cell : cells)
            for (const uint32 id : CCellPartitionSystemImpl::Instance()->GetCellObjects(cell.first))
                if (const GameObjectPtr other = found.count(id) ? GameObjectPtr() : BuildFind(id))
                {
                    const NiPoint3& extent = SnapVector(other, DIMENSION);
                    // The larger horizontal extent serves as the other object's radius. With a
                    // radius of 300 and an extent of 200 by 50 the limit is 500, so an object 450
                    // away is kept.
                    const float touch = radius + std::max(extent.x, extent.y);
                    const NiPoint3 d = SnapVector(other, TRANSLATION) - centre;
                    if (d.x * d.x + d.y * d.y <= touch * touch)
                        found.insert(id);
                }
    // Counts what lies in reach before CanSnap has sorted anything out, so a positive count can go
    // with a false result.
    count = static_cast<int32>(found.size());
    return SnapToCandidates(placed, found);
}

bool CSnapSystemImpl::SnapToCandidates(const GameObjectPtr& placed, const std::set<uint32>& candidates)
{
    m_uiStartObjectId = 0;
    m_iStartSide = 0;
    if (!placed)
        return false;
    const uint32 placedId = placed->GetId();
    float best = FLT_MAX;
    for (const uint32 id : candidates)
    {
        // The set yields ids in ascending order, so where a branch below stops at its first fit,
        // the lowest id wins and not the nearest object. The placed object itself may be in the
        // set and is skipped.
        if (id == placedId || !CanSnap(placedId, id))
            continue;
        const GameObjectPtr candidate = BuildFind(id);
        if (!candidate)
            continue;
        if (placed->GetBoolVariable(JAMB))
        {
            if (candidate->GetBoolVariable(JAMB))
            {
                BuildMove(placed, SnapVector(candidate, TRANSLATION));
                SnapMark(candidate);
                const float d = SnapDistanceSquared(SnapVector(candidate, TRANSLATION), SnapVector(placed, TRANSLATION));
                if (d < best)
                {
                    best = d;
                    m_uiStartObjectId = id;
                }
            }
            else if (SnapVector(candidate, DIMENSION).x > 4.0f * SnapVector(placed, DIMENSION).x &&
                     SnapIntoFence(id, placedId))
                m_uiStartObjectId = id;
            // Posts look at the whole set instead of stopping, so a fence that fits later takes
            // over the slot.
            continue;
        }
        if (!placed->GetBoolVariable(GATE))
        {
            // CanSnap lets only fences get this far. SnapFenceToEnd fills the id and the side
            // itself, and a candidate without a usable end just passes the turn to the next one.
            if (SnapFenceToEnd(placed, candidate, nullptr, m_uiStartObjectId, m_iStartSide))
                break;
            continue;
        }
        ObjectLinkManager* links = ObjectLinkManager::GetInstance();
        if (placed->GetBoolVariable(JAMBLESSRAIL))
        {
            // A rail that already holds a building is passed over, and so is one no longer than
            // the gate.
            if (links->FindLinkedObject(candidate, BUILDING, 0) == 0 &&
                SnapVector(candidate, DIMENSION).x > SnapVector(placed, DIMENSION).x)
            {
                if (!SnapRaisedAboveGround(candidate, candidate->GetBoolVariable(OBSTACLE)) &&
                    SnapIntoFence(id, placedId))
                    m_uiStartObjectId = id;
                break;
            }
            continue;
        }
        const GameObjectPtr first = BuildFind(links->FindLinkedObject(candidate, JAMB, 0));
        const GameObjectPtr second = BuildFind(links->FindLinkedObject(candidate, JAMB, 1));
        if (!first || !second)
            break;
        // The fence has to be longer than the gate and its two end posts together: a gate of 200
        // with posts of 30 each needs more than 260.
        if (SnapVector(candidate, DIMENSION).x >
            SnapVector(placed, DIMENSION).x + SnapVector(first, DIMENSION).x + SnapVector(second, DIMENSION).x)
        {
            if (SnapIntoFence(id, placedId))
                m_uiStartObjectId = id;
            break;
        }
    }
    return m_uiStartObjectId != 0;
}

bool CSnapSystemImpl::SnapFenceToEnd(const GameObjectPtr& placed, const GameObjectPtr& candidate,
                                     const float* maxDistance, uint32& slot, int32& side)
{
    ObjectLinkManager* links = ObjectLinkManager::GetInstance();
    const uint32 firstId = links->FindLinkedObject(candidate, FENCE, 0);
    const uint32 secondId = links->FindLinkedObject(candidate, FENCE, 1);
    // Links at both ends leave nothing to attach to.
    if (firstId != 0 && secondId != 0)
        return false;
    // Without a first link the end nearer to the placed object is chosen, within a distance limit.
    // With one neighbour linked, its position decides which end is free, and no distance is
    // tested.
    bool front = false;
    if (firstId == 0)
    {
        const NiPoint3& at = SnapVector(placed, TRANSLATION);
        const float f = SnapDistanceSquared(at, SnapVector(candidate, FRONTTRANSLATION));
        const float b = SnapDistanceSquared(at, SnapVector(candidate, BACKTRANSLATION));
        front = b > f;
        const float nearest = std::min(f, b);
        // A caller's limit is a plain distance and is squared here, while the default constant is
        // squared already. FLT_MAX squared overflows to infinity, which lets every finite distance
        // through.
        const float most = maxDistance ? *maxDistance * *maxDistance : kMostEndDistanceSquared;
        // Written as a negation so that a nearest value that is not a number is refused too.
        if (!(nearest <= most))
            return false;
    }
    else
        front = !AppGameObject::IsInFront(candidate, BuildFind(firstId));
    if (!SnapToFenceEnd(candidate->GetId(), placed->GetId(), front))
        return false;
    // Slot and side are written only after the move succeeded, so a failure leaves the caller's
    // values alone.
    slot = candidate->GetId();
    side = front ? 1 : 2;
    return true;
}

bool CSnapSystemImpl::SnapIntoFence(uint32 fenceId, uint32 placedId)
{
    const GameObjectPtr fence = BuildFind(fenceId);
    const GameObjectPtr placed = BuildFind(placedId);
    if (!fence || !placed)
        return false;
    const NiPoint3 a = SnapAxis(fence);
    float heading = SnapVector(fence, ROTATION).z;
    // The placed object lines up with the fence but keeps the direction it roughly faces: against
    // a fence at heading 0, one at 170 degrees ends at 180 and one at 60 ends at 0.
    if (SnapDot(a, SnapAxis(placed)) < 0.0f)
        heading += kSnapPi;
    BuildTurn(placed, heading);

    NiPoint3 d = SnapVector(placed, TRANSLATION) - SnapVector(fence, TRANSLATION);
    float s = std::sqrt(SnapDot(d, d));
    // At the fence's very centre there is no direction, so a zero vector replaces a division by
    // zero and the object stays in the middle.
    d = s > 1e-6f ? d * (1.0f / s) : NiPoint3(0.0f, 0.0f, 0.0f);
    // How far the placed object may sit from the fence's centre: a DIMENSION.x of 200 against 50
    // leaves 150, before the margin is taken off.
    float room = SnapVector(fence, DIMENSION).x - SnapVector(placed, DIMENSION).x;
    if (room < 0.0f)
        return false;
    room -= kFenceEndMargin;
    // An object that fits only without the margin has a negative room by now and is centred
    // instead of refused.
    if (s > room)
        s = room < 0.0f ? 0.0f : room;
    // Projects the offset onto the fence's axis. With the fence at the origin along x and the
    // object at (30, 40), s is 50 and the dot product 0.6, so it lands at x = 30 if room allows.
    NiPoint3 point = SnapVector(fence, TRANSLATION) + a * (SnapDot(d, a) * s);
    point.z = SnapGroundHeight(point.x, point.y, placed->GetBoolVariable(OBSTACLE), point.z);
    if (!BuildMove(placed, point))
        return false;
    m_kSnapPoint = point;
    SnapMark(placed);
    return true;
}

bool CSnapSystemImpl::SnapToFenceEnd(uint32 fenceId, uint32 placedId, bool front)
{
    const GameObjectPtr fence = BuildFind(fenceId);
    const GameObjectPtr placed = BuildFind(placedId);
    if (!fence || !placed)
        return false;
    const bool obstacle = placed->GetBoolVariable(OBSTACLE);
    const NiPoint3& end = SnapVector(fence, front ? FRONTTRANSLATION : BACKTRANSLATION);
    NiPoint3 point = end;
    if (fence->GetBoolVariable(JAMBLESSRAIL) && placed->GetBoolVariable(GATE))
    {
        // A free rail longer than the gate takes it in along its length; only otherwise is the
        // gate set beyond the end.
        if (ObjectLinkManager::GetInstance()->FindLinkedObject(fence, BUILDING, 0) == 0 &&
            SnapVector(fence, DIMENSION).x > SnapVector(placed, DIMENSION).x)
            return !SnapRaisedAboveGround(fence, obstacle) && SnapIntoFence(fenceId, placedId);
        // The half turn at the back end makes the heading point away from the fence there as well.
        const float angle = SnapVector(fence, ROTATION).z + (front ? 0.0f : kSnapPi);
        // Leaves a gap beyond the end that grows with the gate: for a front end at (500, 0),
        // heading 0 and a DIMENSION.x of 100, the point is (640, 0).
        point = end + NiPoint3(std::cos(angle), -std::sin(angle), 0.0f) * (1.4f * SnapVector(placed, DIMENSION).x);
        if (placed->HasVariable<float>(SNAPDISTANCE) &&
            std::sqrt(SnapDistanceSquared(SnapVector(placed, TRANSLATION), point)) >
                placed->GetVariable<float>(SNAPDISTANCE))
            return false;
        if (SnapRaisedAboveGround(fence, obstacle))
            return false;
        // The turn waits until the distance and height tests have passed, so a gate refused by
        // them keeps its heading.
        BuildTurn(placed, angle);
    }
    else
        BuildTurn(placed, SnapVector(fence, ROTATION).z + (front ? 0.0f : kSnapPi));
    if (!BuildMove(placed, point))
        return false;
    // Recorded only after a successful move; SnapToObject hands this value to its caller.
    m_kSnapPoint = point;
    SnapMark(placed);
    return true;
}

bool CSnapSystemImpl::SnapToObject(GameObjectPtr candidate, GameObjectPtr placed, NiPoint3& point, bool asEnd,
                                   const float* maxDistance)
{
    if (!candidate || !placed)
        return false;
    CollisionSystemImpl* collision = CollisionSystemImpl::Exists() ? COLLISIONSYSTEM() : nullptr;
    // Gives an object a path engine position matching its world point; without a collision system
    // it does nothing.
    const auto standAt = [collision](const GameObjectPtr& object, const NiPoint3& at) {
        if (!collision)
            return;
        const cPosition position = collision->GetPositionAt(static_cast<int32>(std::floor(at.x)),
                                                            static_cast<int32>(std::floor(at.y)));
        collision->SetObjectPosition(object, position, 0.0f, 0.0f);
    };
    standAt(placed, SnapVector(placed, TRANSLATION));
    // The first snap fills the start slot. Once that is taken, or when the caller asks for the
    // end, the end slot is used; as a reference, the choice holds for the assignments below.
    uint32& slot = m_uiStartObjectId != 0 || asEnd ? m_uiEndObjectId : m_uiStartObjectId;

    if (!SnapAnyOf(placed, {JAMBLESSRAIL, BRIDGEWAY}))
    {
        if (!candidate->GetBoolVariable(JAMB))
        {
            if (!SnapIntoFence(candidate->GetId(), placed->GetId()))
                return false;
            slot = candidate->GetId();
            point = SnapVector(placed, TRANSLATION);
            return true;
        }
        // A bridge post takes another bridge only while its resolvable links are all fences and
        // none of them is the placed object itself.
        if (placed->GetBoolVariable(BRIDGE) && candidate->GetBoolVariable(BRIDGE))
            for (const uint32 id : candidate->GetVariable<STDvector<uint32>>(LINKEDOBJECTS))
            {
                const GameObjectPtr linked = BuildFind(id);
                if (linked && (!linked->GetBoolVariable(FENCE) || linked == placed))
                    return false;
            }
        NiPoint3 at = SnapVector(candidate, TRANSLATION);
        at.z = SnapGroundHeight(at.x, at.y, candidate->GetBoolVariable(OBSTACLE), at.z);
        m_kSnapPoint = at;
        slot = candidate->GetId();
        point = at;
        const NiPoint3 centre = SnapVector(candidate, TRANSLATION);
        // Both objects are stood at the post's own translation, while the caller receives the
        // point with its height taken from the ground.
        standAt(candidate, centre);
        standAt(placed, centre);
        return true;
    }
    // The fence a path starts from cannot be its end as well, and only fences have ends to join.
    if (candidate->GetId() == m_uiStartObjectId || !candidate->GetBoolVariable(FENCE))
        return false;
    uint32 end = 0;
    int32 side = 0;
    // Passed in place of null, since a null limit would make SnapFenceToEnd apply its own default
    // distance.
    const float unlimited = FLT_MAX;
    if (!SnapFenceToEnd(placed, candidate, maxDistance ? maxDistance : &unlimited, end, side))
        return false;
    // This branch fills the end slot even when no start is set; the slot chosen above is not used
    // here.
    m_uiEndObjectId = end;
    m_iEndSide = side;
    point = m_kSnapPoint;
    BuildMove(placed, m_kSnapPoint);
    return true;
}
