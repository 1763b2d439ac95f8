// What actors, controllers, tools and the camera ask the collision world: collisions at a
// point or on a line, the objects overlapping a footprint, the nearest free spot, where to
// stand to use an object, the way vertex to step on, and the height and tilt to stand at.
// Nothing here changes the world but the query bounds of the context asked.
#include <algorithm>
#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/ObstacleBoxTable.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/SurfaceData.h"
#include "base/terrain/TerrainImpl.h"
#include "base/terrain/WaterDepth.h"
#include "base/utils/MathFunctions.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "platform/pathengine/PathEngineCollisionInfo.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iMesh.h"

namespace
{
constexpr uint32 kQueriesWaySurface = SurfaceData::kWaySurface;
// The resting animations that need dry ground: rest, preen, shakebody, relax.
constexpr int32 kQueriesDryCodes[] = {202, 206, 212, 215};

// A variable the object lacks reads as 0, so callers can add the result straight into a sum, but
// they can't tell an unset value from a stored zero.
float QueriesFloat(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<float>(key) ? object->GetVariable<float>(key) : 0.0f;
}

// As with the floats, a missing entry reads as the zero vector: an object without DIMENSION has no
// extent, and one without TRANSLATION counts as standing at the origin.
NiPoint3 QueriesPoint3(const GameObject& object, HashKey key)
{
    // One lookup: every overlap query reads three of these.
    const auto& table = object.GetTable<VAR_POINT3>();
    const auto found = table.find(key);
    return found != table.end() ? found->second.m_Value : NiPoint3(0.0f, 0.0f, 0.0f);
}

NiPoint3 QueriesPoint3(const GameObjectPtr& object, HashKey key)
{
    return QueriesPoint3(*object, key);
}

// Without MORPHSCALE the value passes through unchanged, as if the scale were 1. With a scale of
// 1.5, a value of 40 becomes 60.
float QueriesScaled(const GameObjectPtr& object, float value)
{
    return object->HasVariable<float>(MORPHSCALE) ? value * object->GetVariable<float>(MORPHSCALE) : value;
}

// Ascending candidates added to out; true when out holds any.
bool QueriesInsert(const STDvector<uint32>& candidates, CollisionSystemImpl::IdSet& out)
{
    // Hinting at the end makes each insert cheap while ids ascend past what the set holds. An id
    // that belongs elsewhere still lands in its right place, only more slowly.
    for (const uint32 id : candidates)
        out.insert(out.end(), id);
    // The answer covers the whole set, so ids left in it by an earlier query also make this true.
    return !out.empty();
}

bool QueriesStands(iAgent* agent)
{
    // A cell of -1 means off the mesh. Such an agent has no place to test overlaps from, so it
    // counts as not standing, just like a missing agent.
    return agent && agent->getPosition().cell != -1;
}

// An agent known to stand on the mesh against the other's agent's shape where it stands.
bool QueriesOverlaps(iAgent* agent, const GameObject& other)
{
    // Only the other side is checked here. The caller must already have made sure that agent is
    // non-null and on the mesh, usually through QueriesStands, which lets a loop over many others
    // pay for that check once.
    iAgent* theirs = other.m_pAgent;
    if (!theirs)
        return false;
    const cPosition at = theirs->getPosition();
    return at.cell != -1 && agent->testCollisionAgainstShape(theirs->getShape(), at);
}

GameObjectPtr QueriesFind(uint32 id)
{
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(id, &object))
        return GameObjectPtr();
    return object;
}

bool QueriesFitsInt(float value)
{
    // The limit is 2^31 - 128, the largest float below 2^31, since floats of that size lie 128
    // apart. Anything passing can be cast to int32 without overflow, and NaN fails because the
    // comparison is false.
    return std::fabs(value) < 2147483520.0f;
}

float QueriesWaterDepth(const NiPoint3& point)
{
    return GetWaterDepthAt(point.x, point.y);
}

// A stand space of a fraction of a unit still covers one.
float QueriesAtLeastOne(float extent)
{
    // Only extents above 0 and up to 1 are raised: 0.3 becomes 1, while 0 stays 0 and 40 stays 40.
    // An object with no stand space therefore keeps an empty footprint.
    return extent > 0.0f && extent <= 1.0f ? 1.0f : extent;
}

// The rectangle around an object whose terrain cells an overlap query files its candidates under.
struct QueriesArea
{
    float x = 0.0f, y = 0.0f, ex = 0.0f, ey = 0.0f, angle = 0.0f;
};

QueriesArea QueriesAreaOf(const GameObject& object)
{
    const NiPoint3 at = QueriesPoint3(object, TRANSLATION);
    const NiPoint3 dimension = QueriesPoint3(object, DIMENSION);
    // The margin of 100 on each extent widens the search beyond the object itself: a dimension of
    // 50 by 30 gives 150 by 130. The rectangle turns with the object through the z rotation.
    return {at.x, at.y, dimension.x + 100.0f, dimension.y + 100.0f, QueriesPoint3(object, ROTATION).z};
}

// Whether the object may stand higher than the ground: only with a swimming depth, over water.
bool QueriesMayFloat(const GameObjectPtr& object)
{
    // The order matters: the terrain is read only once it is known to exist, and a true answer
    // promises callers that SWIMDEPTH can be read without another check.
    return object && object->HasVariable<float>(SWIMDEPTH) && TerrainImpl::Exists() && TERRAINIMPL()->m_bHasWater;
}
} // namespace

// --- collisions ---------------------------------------------------------------------------

bool CollisionSystemImpl::TestCollisionAtCurrentPosition(const String& type, const GameObjectPtr& object,
                                                         bool useContextsB) const
{
    if (!object || !object->m_pAgent)
        return false;
    return TestCollisionAt(type, object, object->m_pAgent->getPosition(), useContextsB);
}

// False means either that nothing collides or that the question could not be put: position off the
// mesh, no object, no agent or no context. Callers that need to tell these apart must check
// beforehand.
bool CollisionSystemImpl::TestCollisionAt(const String& type, const GameObjectPtr& object, const cPosition& position,
                                          bool useContextsB) const
{
    if (position.cell == -1 || !object || !object->m_pAgent)
        return false;
    PathEngineContext* context = GetContext(type, object, useContextsB);
    if (!context)
        return false;
    // The bounds go around the tested position, not the agent's own, because the test takes place
    // there and the two may be far apart.
    SetQueryBounds(context, position);
    return object->m_pAgent->testCollisionAt(context, position);
}

bool CollisionSystemImpl::TestCollisionTo(const String& type, const GameObjectPtr& object, const cPosition& target,
                                          bool useContextsB) const
{
    if (target.cell == -1 || !object || !object->m_pAgent)
        return false;
    PathEngineContext* context = GetContext(type, object, useContextsB);
    if (!context)
        return false;
    // Here the movement starts at the agent, so the bounds are laid around where it stands rather
    // than around the target.
    SetQueryBounds(context, object->m_pAgent->getPosition());
    return object->m_pAgent->testCollisionTo(context, target);
}

// Only the first object is checked for standing on the mesh at this point; QueriesOverlaps does
// the same for the second. A missing agent on either side gives false.
bool CollisionSystemImpl::TestObjectsOverlap(const GameObjectPtr& a, const GameObjectPtr& b) const
{
    if (!a || !b || !QueriesStands(a->m_pAgent))
        return false;
    return QueriesOverlaps(a->m_pAgent, *b);
}

bool CollisionSystemImpl::TestObjectAgainstShape(const GameObjectPtr& object, PathEngineShape* shape,
                                                 const cPosition& position) const
{
    if (!object || !object->m_pAgent || !shape || position.cell == -1)
        return false;
    return object->m_pAgent->testCollisionAgainstShape(shape, position);
}

// The line starts where the object's agent stands now. An agent off the mesh needs no check here,
// since FirstCollisionBetween turns away a start with cell -1.
GameObjectPtr CollisionSystemImpl::FirstCollisionAlongLine(const String& type, const GameObjectPtr& object,
                                                           const cPosition& target, float width,
                                                           bool useContextsB) const
{
    if (!object || !object->m_pAgent)
        return GameObjectPtr();
    return FirstCollisionBetween(type, object, object->m_pAgent->getPosition(), target, width, useContextsB);
}

GameObjectPtr CollisionSystemImpl::FirstCollisionBetween(const String& type, const GameObjectPtr& object,
                                                         const cPosition& from, const cPosition& to, float width,
                                                         bool useContextsB) const
{
    if (from.cell == -1 || to.cell == -1 || !m_pMesh || !object || !object->m_pAgent)
        return GameObjectPtr();
    // The width is measured across the whole line, so half of it is the radius of the shape swept
    // along: a width of 60 sweeps a shape of radius 30.
    float radius = width * 0.5f;
    PathEngineShape* shape = GetSymmetricShape(radius);
    PathEngineContext* context = GetContext(type, object, useContextsB);
    if (!shape || !context)
        return GameObjectPtr();
    SetQueryBounds(context, from);
    // The object's own agent, which contexts B hold, would be the first thing the line meets.
    iAgent* own = object->m_pAgent;
    // Remembering whether the agent was in the context lets it be put back only in that case.
    // Adding it regardless would leave an extra obstacle in a context that later queries use too.
    const bool included = context->includes(own);
    if (included)
        context->removeAgent(own);
    int32 cell = to.cell;
    PathEngineCollisionInfo* info = m_pMesh->firstCollision(shape, context, from, to.x, to.y, cell);
    if (included)
        context->addAgent(own);
    // No collision info means the way is clear. The agent is already back in the context by now,
    // so this return leaves nothing changed.
    if (!info)
        return GameObjectPtr();
    // This stays null when what was hit is no agent, when its user data is no object id, or when
    // the id no longer finds an object. The upper limit keeps the cast from cutting a larger
    // number down to a wrong id: 4294967297 would become 1. A null result is therefore no proof of
    // a clear line.
    GameObjectPtr hit;
    // Terrain cells (negative user data) are no objects to report.
    if (iAgent* agent = info->getCollidingAgent(); agent && agent->getUserData() >= 0 &&
                                                    agent->getUserData() <= int64(UINT32_MAX))
        hit = QueriesFind(static_cast<uint32>(agent->getUserData()));
    // The collision info is ours to release, and only after the agent and its user data have been
    // read from it. An early return added above this line would leak it.
    info->destroy();
    return hit;
}

// --- overlapping objects ------------------------------------------------------------------

bool CollisionSystemImpl::SelectQueryCells(const GameObject& object) const
{
    // The cells go into the shared member m_QueryCells, which is emptied first. They hold only
    // until the next query selects its own, so no other query may run while a caller still walks
    // them.
    const QueriesArea area = QueriesAreaOf(object);
    m_QueryCells.clear();
    return TERRAINIMPL()->SelectRotatedRectCells(m_QueryCells, area.x, area.y, area.ex, area.ey, area.angle);
}

// The reference points at the shared member m_QueryCandidates, so the next query overwrites it;
// copy the list to keep it. The object's own id is not filtered out.
const STDvector<uint32>& CollisionSystemImpl::ListNearObjects(const GameObjectPtr& object, bool withActors) const
{
    // The candidates are sorted and each listed once, as the set would hold them.
    if (!object || !TerrainImpl::Exists() || !SelectQueryCells(*object))
    {
        // Clearing keeps a failed query from handing back the candidates of the one before.
        m_QueryCandidates.clear();
        return m_QueryCandidates;
    }
    return CollectQueryCandidates(withActors);
}

// Answers for a single id what ListNearObjects would tell by listing them all, without building
// the list. It returns at the first cell around the object where that id is filed.
bool CollisionSystemImpl::IsNearObject(const GameObjectPtr& object, uint32 id, bool withActors) const
{
    if (!object || !TerrainImpl::Exists())
        return false;
    const CCellPartitionSystemImpl& partition = *CELLPARTITIONSYSTEM();
    const GameObject* other = GameObjectManager::GetInstance()->PeekObject(id);
    // The cells' object lists count only for a live actor and only when actors are wanted.
    // Otherwise the lambda below looks at obstacles alone, which also works for an id that finds
    // no object.
    const bool actor = withActors && other && other->GetBoolVariable(ACTOR);
    const auto filed = [&](int32 cell)
    {
        return CCellPartitionSystemImpl::Holds(partition.GetCellObstacles(cell), id) ||
               (actor && CCellPartitionSystemImpl::Holds(partition.GetCellObjects(cell), id));
    };
    // The vertex the other stands at is nearly always one of its cells, as in the exact overlaps.
    if (other && other->m_pAgent)
    {
        const QueriesArea area = QueriesAreaOf(*object);
        const cPosition there = other->m_pAgent->getPosition();
        const int32 vertex =
            CCellPartitionSystemImpl::GetCellGrid().Index(static_cast<float>(there.x), static_cast<float>(there.y));
        // Both conditions are needed: the other must be filed at that vertex, and the rectangle
        // must select the vertex. Failing either is no final no, as the other may be filed in a
        // different selected cell, so the full search follows.
        if (vertex >= 0 && filed(vertex) &&
            TERRAINIMPL()->RotatedRectSelects(vertex, area.x, area.y, area.ex, area.ey, area.angle))
            return true;
    }
    if (!SelectQueryCells(*object))
        return false;
    for (const auto& cell : m_QueryCells)
        if (filed(cell.first))
            return true;
    return false;
}

// Ids are added to what out already holds, and the result tells whether out ends up with any, not
// whether this call added one. Pass an empty set to learn about this object alone.
bool CollisionSystemImpl::FindOverlappingObjects(const GameObjectPtr& object, IdSet& out, bool withActors,
                                                 bool exact) const
{
    if (!object || !TerrainImpl::Exists())
        return false;
    // Into an empty set the exact overlaps of an object with a box are those the boxes meeting
    // its own narrow down; what out held before would stay even where the cells fail.
    if (iAgent* agent = object->m_pAgent; exact && agent && out.empty())
        if (const ObstacleBox* own = m_pObstacleBoxes->Find(object->GetId()); own && own->agent == agent)
            return CollectExactOverlaps(*object, *own, withActors, out);
    // A failed cell selection returns false even when out already holds ids from before.
    if (!SelectQueryCells(*object))
        return false;
    // The rough answer takes each candidate filed nearby without comparing shapes, so the object's
    // own id may be among them.
    if (!exact)
        return QueriesInsert(CollectQueryCandidates(withActors), out);
    iAgent* agent = object->m_pAgent;
    // Off the mesh nothing can be added, so the result rests only on what out held on entry.
    if (!QueriesStands(agent))
        return !out.empty();
    const GameObjectManager& manager = *GameObjectManager::GetInstance();
    // The object's own id is skipped before the shape test, since its shape would always meet
    // itself at its own place.
    for (const uint32 id : CollectQueryCandidates(withActors))
        if (const GameObject* other = id != object->GetId() ? manager.PeekObject(id) : nullptr;
            other && QueriesOverlaps(agent, *other))
            out.insert(out.end(), id);
    return !out.empty();
}

// Turns the usual order round: the boxes meeting the object's own come first, then the real
// shapes, and last whether the other is filed in a cell around the object. Each step is reached
// only by those that passed the one before.
bool CollisionSystemImpl::CollectExactOverlaps(const GameObject& object, const ObstacleBox& own, bool withActors,
                                               IdSet& out) const
{
    // The candidates are still those CollectQueryCandidates lists: an obstacle filed in a
    // cell around the object, or with withActors a live actor standing in one. Where an object
    // is filed is asked only once it really overlaps, which most queries never need.
    const CCellPartitionSystemImpl& partition = *CELLPARTITIONSYSTEM();
    const GameObjectManager& manager = *GameObjectManager::GetInstance();
    const TerrainImpl& terrain = *TERRAINIMPL();
    iAgent* agent = object.m_pAgent;
    // Asked only once a box meets: an object off the mesh overlaps nothing.
    int32 stands = -1;
    bool framed = false;
    QueriesArea area;
    CCellPartitionSystemImpl::CellGrid grid;
    // Two flags, because the selection may fail: selected says it was tried and cells whether it
    // worked. A failure is thus remembered and not repeated for each overlapping object.
    bool selected = false;
    bool cells = false;
    const auto holds = [&](int32 cell, uint32 id, bool obstacles)
    {
        return CCellPartitionSystemImpl::Holds(
            obstacles ? partition.GetCellObstacles(cell) : partition.GetCellObjects(cell), id);
    };
    // The vertex the other stands at is nearly always one of its cells: that one vertex is
    // tested alone first, and the cells around the object are selected only when it fails.
    const auto filedAtItsVertex = [&](uint32 id, const GameObject& other, bool obstacles)
    {
        if (!framed)
        {
            framed = true;
            area = QueriesAreaOf(object);
            grid = CCellPartitionSystemImpl::GetCellGrid();
        }
        // The agent is used without a null check, so this may only be called for objects that
        // passed QueriesOverlaps, which is false for one without an agent.
        const cPosition there = other.m_pAgent->getPosition();
        const int32 vertex = grid.Index(static_cast<float>(there.x), static_cast<float>(there.y));
        return vertex >= 0 && holds(vertex, id, obstacles) &&
               terrain.RotatedRectSelects(vertex, area.x, area.y, area.ex, area.ey, area.angle);
    };
    const auto filed = [&](uint32 id, bool obstacles)
    {
        // The selection runs at most once per call, and m_QueryCells is then reused for the
        // remaining ids. Nothing called from the visitor may refill it meanwhile.
        if (!selected)
        {
            selected = true;
            cells = SelectQueryCells(object);
        }
        if (cells)
            for (const auto& cell : m_QueryCells)
                if (holds(cell.first, id, obstacles))
                    return true;
        return false;
    };
    m_pObstacleBoxes->VisitMeeting(own,
                                   [&](uint32 id)
                                   {
                                       if (id == object.GetId())
                                           return;
                                       if (stands < 0)
                                           stands = QueriesStands(agent) ? 1 : 0;
                                       const GameObject* other = stands ? manager.PeekObject(id) : nullptr;
                                       if (!other || !QueriesOverlaps(agent, *other))
                                           return;
                                       // An obstacle found at its own vertex is settled here,
                                       // which spares the actor lookup and the walk over the
                                       // cells.
                                       if (filedAtItsVertex(id, *other, true))
                                       {
                                           out.insert(id);
                                           return;
                                       }
                                       const bool actor = withActors && other->GetBoolVariable(ACTOR);
                                       // The cheap vertex test for actors comes before either walk
                                       // over the cells. An object that overlaps but is filed in
                                       // none of them is left out, so the result agrees with the
                                       // candidate-based search.
                                       if ((actor && filedAtItsVertex(id, *other, false)) || filed(id, true) ||
                                           (actor && filed(id, false)))
                                           out.insert(id);
                                   });
    return !out.empty();
}

bool CollisionSystemImpl::FindObjectsCollidingWithShape(float radius, PathEngineShape* shape, const NiPoint3& point,
                                                        IdSet& out, bool withActors, bool exact) const
{
    if (!TerrainImpl::Exists())
        return false;
    m_QueryCells.clear();
    // The radius is widened by 250 so that objects filed a little way off are still candidates: a
    // radius of 40 searches 290 around the point.
    if (!TERRAINIMPL()->SelectCircleCells(m_QueryCells, point.x, point.y, radius + 250.0f))
        return false;
    if (!exact)
        return QueriesInsert(CollectQueryCandidates(withActors), out);
    // The range matters only for the exact test, which needs whole mesh coordinates, so the rough
    // answer above is given for points beyond it too.
    if (!QueriesFitsInt(point.x) || !QueriesFitsInt(point.y))
        return false;
    // Rounding down, not towards zero, keeps the unit steps even across the origin: -0.5 becomes
    // -1, where a plain cast would give 0.
    const cPosition at =
        GetPositionAt(static_cast<int32>(std::floor(point.x)), static_cast<int32>(std::floor(point.y)));
    if (!IsValidPosition(at))
        return !out.empty();
    GameObjectPtr other;
    GameObjectManager& manager = *GameObjectManager::GetInstance();
    for (const uint32 id : CollectQueryCandidates(withActors))
        if (manager.GetObject(id, &other) && other && TestObjectAgainstShape(other, shape, at))
            out.insert(out.end(), id);
    return !out.empty();
}

// Works on whatever m_QueryCells holds, so a successful cell selection must come directly before
// it. The result lives in the shared list and is replaced by the next call.
const STDvector<uint32>& CollisionSystemImpl::CollectQueryCandidates(bool withActors) const
{
    m_QueryCandidates.clear();
    CELLPARTITIONSYSTEM()->CollectObjects(m_QueryCandidates, m_QueryCells, withActors, true);
    return m_QueryCandidates;
}

// Asks what would overlap the object if it stood at the point, by placing its shape there. The
// larger of its two dimensions serves as the search radius. Its own id is not removed, so it can
// turn up in the result.
bool CollisionSystemImpl::FindObjectsCollidingWithObject(const GameObjectPtr& object, const NiPoint3& point,
                                                         IdSet& out, bool withActors, bool exact) const
{
    if (!object || !object->m_pAgent)
        return false;
    const NiPoint3 dimension = QueriesPoint3(object, DIMENSION);
    return FindObjectsCollidingWithShape(std::max(dimension.x, dimension.y), object->m_pAgent->getShape(), point,
                                         out, withActors, exact);
}

// True when no other object colliding at the point has a better claim to it. With nothing found
// there the object wins by default.
bool CollisionSystemImpl::IsNearestToTarget(const GameObjectPtr& object, const NiPoint3& point, bool withActors,
                                            bool exact) const
{
    if (!object)
        return false;
    IdSet found;
    FindObjectsCollidingWithObject(object, point, found, withActors, exact);
    // Squared distances are enough for comparing and save the root. Height plays no part.
    const auto distance = [&point](const GameObjectPtr& o)
    {
        const NiPoint3 at = QueriesPoint3(o, TRANSLATION);
        return (at.x - point.x) * (at.x - point.x) + (at.y - point.y) * (at.y - point.y);
    };
    const float own = distance(object);
    for (const uint32 id : found)
    {
        if (id == object->GetId())
            continue;
        const GameObjectPtr other = QueriesFind(id);
        if (!other)
            continue;
        const float d = distance(other);
        // On equal distance the lower id wins, so that two objects never both claim the point: of
        // ids 7 and 9 equally far away, 7 gets true and 9 gets false.
        if (d < own || (d == own && id < object->GetId()))
            return false;
    }
    return true;
}

bool CollisionSystemImpl::FindClosestFreePosition(const String& type, const GameObjectPtr& object,
                                                  cPosition& position, float distance, bool useContextsB) const
{
    if (position.cell == -1)
        return false;
    // With no distance to search, the position is only tested and never moved.
    if (distance == 0.0f)
        return !TestCollisionAt(type, object, position, useContextsB);
    if (!object || !object->m_pAgent || !m_pMesh || !QueriesFitsInt(distance))
        return false;
    iAgent* agent = object->m_pAgent;
    PathEngineContext* context = GetContext(type, object, useContextsB);
    if (!context)
        return false;
    SetQueryBounds(context, agent->getPosition());
    // The agent is no obstacle to itself.
    const bool included = context->includes(agent);
    // The agent is taken out only if it was in the context, and goes back in below once the search
    // is done, before any return.
    if (included)
        context->removeAgent(agent);
    // The caller's position is overwritten even when no free point is found, and then has cell -1;
    // keep a copy if the old one is still needed. The distance loses its fraction, so 12.7
    // searches 12 units.
    position =
        m_pMesh->findClosestUnobstructedPoint(agent->getShape(), context, position, static_cast<int32>(distance));
    if (included)
        context->addAgent(agent);
    return position.cell != -1;
}

// --- placement ----------------------------------------------------------------------------

bool CollisionSystemImpl::ComputeInteractionPosition(cPosition& position, float& heading, GameObjectPtr actor,
                                                     GameObjectPtr target, int32 side, int32 slot, int32 facing)
{
    if (!actor || !target)
        return false;
    const float d = QueriesScaled(actor, QueriesFloat(actor, INTERACTDISTANCE));
    const float s = QueriesScaled(actor, QueriesFloat(actor, INTERACTSIDEWAY));
    const float dT = QueriesFloat(target, INTERACTORDISTANCE);
    const float sT = QueriesScaled(target, QueriesFloat(target, INTERACTORSIDEWAY));
    const NiPoint3 actorSize = QueriesPoint3(actor, DIMENSION);
    const NiPoint3 targetSize = QueriesPoint3(target, DIMENSION);
    const bool flank = target->GetBoolVariable(INTERACTORFLANK);

    // The reach is the actor's extent plus both distances, but never less than an actor's outer
    // radius. An extent of 40 with distances 10 and 5 gives 55; an outer radius of 70 raises that
    // to 70.
    float reach = (flank ? actorSize.y : actorSize.x) + d + dT;
    if (actor->GetBoolVariable(ACTOR) && actor->m_fOuterRadius > reach)
        reach = actor->m_fOuterRadius;
    const float r = target->GetBoolVariable(ACTOR) ? target->m_fOuterRadius : 0.0f;
    // facing scales how far the spot lies from the target: 0 gives the full reach, 1 gives none,
    // and 2 puts it a full reach the opposite way.
    const float away = (1.0f - static_cast<float>(facing)) * reach;
    // Slots 0, 1 and 2 become -1, 0 and 1 on sides 0 and 1, and are reversed on sides 2 and 3.
    // Those sides are turned by half a circle later, which flips the sign again, so slot 0 lies at
    // the same end of the target on sides 0 and 2.
    const float along = static_cast<float>(side < 2 ? slot - 1 : 1 - slot);
    // This offset stands for a side outside 0 to 3; it leaves out the target's size and the slot.
    NiPoint3 offset(away, sT + s, 0.0f);
    if (side == 0 || side == 2)
        offset = NiPoint3(std::max(targetSize.x, r) + away, along * targetSize.y * 0.5f + sT + s, 0.0f);
    else if (side == 1 || side == 3)
        offset = NiPoint3(std::max(targetSize.y, r) + away, along * r * 0.5f + sT + s, 0.0f);

    // Each side adds a quarter turn to the target's own rotation. The offset must be turned by
    // this value before the steps below change heading, because from there on it means where the
    // actor looks, not where it stands.
    heading = static_cast<float>(side) * HALF_PI + QueriesPoint3(target, ROTATION).z;
    NiRotMatrix turn;
    turn.SetRotationZ(heading);
    offset = turn * offset;
    // The direction so far points from the target out to the spot, so half a turn makes the actor
    // look back at it. INTERACTORREVERSE leaves it looking away.
    if (!target->GetBoolVariable(INTERACTORREVERSE))
        heading += PI;
    if (flank)
        heading -= HALF_PI;
    // The -1 is a marker that the direction doesn't matter, and callers must check for it before
    // using heading as an angle. Wrapping is skipped so that the marker survives.
    if (target->GetBoolVariable(INTERACTORANYDIRECTION))
        heading = -1.0f;
    else
        WrapAngle(heading);

    const cPosition at = target->GetVariable<cPosition>(POSITION);
    const float x = std::floor(static_cast<float>(at.x) + offset.x);
    const float y = std::floor(static_cast<float>(at.y) + offset.y);
    // Catches NaN as well as far-off values before the casts. The position is reset so that the
    // caller is not left with an old one.
    if (!QueriesFitsInt(x) || !QueriesFitsInt(y))
    {
        position = cPosition();
        return false;
    }
    position = GetPositionAt(static_cast<int32>(x), static_cast<int32>(y));
    return IsValidPosition(position);
}

bool CollisionSystemImpl::FindWayNeighbour(const GameObjectPtr& object, float heading, AnimCode code,
                                           float callerHeading, const String& type, bool useContextsB,
                                           int32& vertex, float& vertexHeading)
{
    // Both outputs start at -1, so each early return leaves a clear "nothing found".
    vertex = -1;
    vertexHeading = -1.0f;
    // An infinite or NaN heading must be stopped here, because it would later be cast to an
    // integer and used as a table index.
    if (!object || !std::isfinite(heading) || !TerrainImpl::Exists() ||
        !object->HasVariable<int32, VAR_INT>(CELL))
        return false;
    const IAPGrid2D<int>& grid = TERRAINIMPL()->m_kGrid;
    const int32 cell = object->GetVariable<int32, VAR_INT>(CELL);
    // Positive grid sizes keep the divisions below from dividing by zero, and the cell check keeps
    // the column and row inside the grid.
    if (grid.m_iWidth <= 0 || grid.m_iHeight <= 0 || cell < 0 || cell >= grid.m_iWidth * grid.m_iHeight)
        return false;
    // Cells are numbered row by row: in a grid 100 wide, cell 205 is column 5 of row 2.
    const int32 x = cell % grid.m_iWidth;
    const int32 y = cell / grid.m_iWidth;
    const auto at = [&grid, x, y](int32 dx, int32 dy)
    {
        int32 nx = x + dx;
        int32 ny = y + dy;
        if (grid.m_bWrap)
        {
            // The remainder of a negative number is negative in C++, hence the added width and
            // second remainder: column -1 in a grid 100 wide becomes 99. Without wrapping, a step
            // over the edge gives -1, which test refuses.
            nx = (nx % grid.m_iWidth + grid.m_iWidth) % grid.m_iWidth;
            ny = (ny % grid.m_iHeight + grid.m_iHeight) % grid.m_iHeight;
        }
        return nx < 0 || nx >= grid.m_iWidth || ny < 0 || ny >= grid.m_iHeight ? -1 : nx + ny * grid.m_iWidth;
    };
    const auto test = [&](int32 candidate)
    {
        if (candidate == -1 ||
            !TestWayNeighbour(object, candidate, code, callerHeading, type, useContextsB, vertexHeading))
            return false;
        vertex = candidate;
        return true;
    };

    WrapAngle(heading);
    // Eighths centred on the four straight directions and the four diagonals.
    const int32 sector = static_cast<int32>(std::floor((heading + PI / 8.0f) / (PI / 4.0f))) % 8;
    // Even entries are straight steps and odd ones diagonals, which the parity check below relies
    // on. Sector 2 steps to y - 1, so a quarter turn leads to the row before.
    constexpr int32 kStepX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    constexpr int32 kStepY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    bool found = false;
    if (sector % 2 == 0)
        found = test(at(kStepX[sector], kStepY[sector]));
    else if (test(at(kStepX[sector], kStepY[sector])))
        // The diagonal only shows the way is open; the step itself is a straight one.
        found = test(at(0, kStepY[sector])) || test(at(kStepX[sector], 0));
    // A diagonal that passes has already written vertex and vertexHeading. If neither straight
    // step beside it passes, both must be cleared or the caller would see the diagonal's values.
    if (!found)
    {
        vertex = -1;
        vertexHeading = -1.0f;
    }
    return found;
}

// Tells whether the object could step onto this vertex: the animation must be playable there, the
// surface must be an unblocked way, and nothing may stand between. vertexHeading is written only
// on success.
bool CollisionSystemImpl::TestWayNeighbour(const GameObjectPtr& object, int32 vertex, AnimCode code,
                                           float callerHeading, const String& type, bool useContextsB,
                                           float& vertexHeading)
{
    if (!object || !TerrainImpl::Exists() || vertex < 0 || vertex >= m_iVertexCount ||
        static_cast<std::size_t>(vertex) >= m_VertexPositions.size())
        return false;
    const TerrainImpl& terrain = *TERRAINIMPL();
    const STDvector<SurfaceData>& surfaces = terrain.m_kGroundGrid.Surfaces().GetCells();
    // The surfaces are a separate list from the vertex positions, so the index needs its own
    // check.
    if (static_cast<std::size_t>(vertex) >= surfaces.size())
        return false;
    const cPosition& position = GetVertexPosition(vertex);
    const NiPoint3 point(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
    if (!CanPlayAnimationAt(code, object, point, callerHeading))
        return false;
    if (surfaces[static_cast<std::size_t>(vertex)].m_uBaseSurface != kQueriesWaySurface ||
        terrain.IsCellBlocked(vertex))
        return false;
    // The collision test runs from the object's present place to the vertex, not just at the
    // vertex. It comes after the lookups, so it is made only for vertices that qualify otherwise.
    if (TestCollisionTo(type, object, position, useContextsB))
        return false;
    vertexHeading = HeadingBetweenPoints(point, QueriesPoint3(object, TRANSLATION));
    return true;
}

// --- heights ------------------------------------------------------------------------------

float CollisionSystemImpl::GetGroundHeightAt(const GameObjectPtr& object, const NiPoint3& point, float heading,
                                             float& tilt1, float& tilt2) const
{
    // Zeroed first, so that the early returns and the ENROOTED case, which computes no tilt, still
    // leave defined values.
    tilt1 = tilt2 = 0.0f;
    if (!object || !TerrainImpl::Exists())
        return 0.0f;
    const NiPoint3 space = QueriesPoint3(object, STANDSPACE);
    // STANDSPACE holds half extents, so the footprint is twice as wide: 40 gives 80. The minimum
    // applies before doubling, so 0.3 gives 2.
    const float w = 2.0f * QueriesAtLeastOne(QueriesScaled(object, space.x));
    const float h = 2.0f * QueriesAtLeastOne(QueriesScaled(object, space.y));
    const bool raw = object->GetBoolVariable(OBSTACLE);
    const TerrainImpl& terrain = *TERRAINIMPL();
    // An enrooted object takes the lowest height under its footprint and stays upright, so no side
    // of it hangs above a slope.
    if (object->GetBoolVariable(ENROOTED))
        return terrain.GetFootprintLowestHeight(point, heading, w, h, raw);
    float corners[4];
    terrain.GetFootprintHeights(point, heading, w, h, raw, corners);
    return TerrainImpl::GetFootprintTilt(tilt1, tilt2, w, h, corners[0], corners[1], corners[2], corners[3]);
}

float CollisionSystemImpl::GetStandHeightAt(const GameObjectPtr& object, const NiPoint3& point, float heading,
                                            float& tilt1, float& tilt2) const
{
    // Without water there is no surface to float at.
    if (!QueriesMayFloat(object))
        return GetGroundHeightAt(object, point, heading, tilt1, tilt2);
    const TerrainImpl& terrain = *TERRAINIMPL();
    // The height at which the object floats: with the water at 100 and a swimming depth of 30 it
    // is 70. SWIMDEPTH is read directly because QueriesMayFloat has found it.
    const float surface = terrain.m_fWaterLevel - QueriesScaled(object, object->GetVariable<float>(SWIMDEPTH));
    const NiPoint3 space = QueriesPoint3(object, STANDSPACE);
    const float w = 2.0f * space.x;
    const float h = 2.0f * space.y;
    float corners[4];
    terrain.GetFootprintHeights(point, heading, w, h, object->GetBoolVariable(OBSTACLE), corners);
    // Each corner is lifted on its own: with a floating height of 70, corners at 50 and 90 become
    // 70 and 90. An object half in the water can thus still tilt against the bank.
    for (float& corner : corners)
        corner = std::max(corner, surface);
    return TerrainImpl::GetFootprintTilt(tilt1, tilt2, w, h, corners[0], corners[1], corners[2], corners[3]);
}

float CollisionSystemImpl::GetGroundHeight(const GameObjectPtr& object, float& tilt1, float& tilt2) const
{
    if (!object)
        return tilt1 = tilt2 = 0.0f;
    return GetGroundHeightAt(object, QueriesPoint3(object, TRANSLATION), QueriesPoint3(object, ROTATION).z, tilt1,
                             tilt2);
}

float CollisionSystemImpl::GetStandHeight(const GameObjectPtr& object, float& tilt1, float& tilt2) const
{
    if (!object)
        return tilt1 = tilt2 = 0.0f;
    return GetStandHeightAt(object, QueriesPoint3(object, TRANSLATION), QueriesPoint3(object, ROTATION).z, tilt1,
                            tilt2);
}

// The tilts handed back belong to the ground; those of the standing height are thrown away. For an
// object that can't float both heights are the same, so the footprint is sampled once.
float CollisionSystemImpl::GetGroundAndStandHeight(const GameObjectPtr& object, float& tilt1, float& tilt2,
                                                   float& stand) const
{
    const float ground = GetGroundHeight(object, tilt1, tilt2);
    if (!QueriesMayFloat(object))
    {
        stand = ground;
        return ground;
    }
    float standTilt1 = 0.0f;
    float standTilt2 = 0.0f;
    stand = GetStandHeight(object, standTilt1, standTilt2);
    return ground;
}

bool CollisionSystemImpl::IsSwimming(const GameObjectPtr& object) const
{
    if (!object)
        return false;
    return IsSwimmingAt(object, QueriesPoint3(object, TRANSLATION), QueriesPoint3(object, ROTATION).z);
}

bool CollisionSystemImpl::IsSwimmingAt(const GameObjectPtr& object, const NiPoint3& point, float heading) const
{
    // Standing at the ground's own height is no swimming; the footprint need not be sampled twice.
    if (!QueriesMayFloat(object))
        return false;
    float t1 = 0.0f;
    float t2 = 0.0f;
    // Swimming means standing strictly higher than the ground would put the object; equal heights
    // count as standing. The tilts are required by the calls but not used.
    return GetGroundHeightAt(object, point, heading, t1, t2) < GetStandHeightAt(object, point, heading, t1, t2);
}

bool CollisionSystemImpl::CanPlayAnimationAt(AnimCode code, const GameObjectPtr& object, const NiPoint3& point,
                                             float heading) const
{
    if (!object)
        return false;
    // Indoors any animation may play, so this comes before all the water checks.
    if (object->GetBoolVariable(INDOOR))
        return true;
    const int32 kind = AnimCodes::GetKind(code);
    // Animations made for water need the object to be really afloat at that point; shallow water
    // is not enough.
    if (kind == AnimCodes::kKindInWater || kind == AnimCodes::kKindSwim || kind == AnimCodes::kKindDive)
        return IsSwimmingAt(object, point, heading);
    // Reached only by the other animations: a water navigator needs just some water at the point,
    // however shallow, and no swimming depth.
    if (object->GetBoolVariable(WATERNAVIGATOR))
        return QueriesWaterDepth(point) > 0.0f;
    float t1 = 0.0f;
    float t2 = 0.0f;
    const bool onGround = !QueriesMayFloat(object) || !(GetStandHeightAt(object, point, heading, t1, t2) >
                                                          GetGroundHeightAt(object, point, heading, t1, t2));
    // Dry ground asks more than not floating. Where water 5 deep covers the ground and the object
    // floats only from 30, it is on the ground, yet these animations are refused.
    if (std::find(std::begin(kQueriesDryCodes), std::end(kQueriesDryCodes), static_cast<int32>(code)) !=
        std::end(kQueriesDryCodes))
        return onGround && !(QueriesWaterDepth(point) > 0.0f);
    return onGround;
}
