/*
 * Keeps an agent's links to its containers and collision answers, and turns its queries into calls
 * on the mesh. A query that takes a context first passes live, then lets contextOf resolve the
 * context, and only then asks the mesh, using the agent's copied corners, its position and, for
 * line and path queries, a scene filled for the call. A new position is followed by moved, so that
 * the containers can update what they hold about the agent. Refused input gives a fixed fallback:
 * the tests that take a context answer true, and calls that return a pointer answer null.
 */
#include "platform/pathengine/AgentImpl.h"

#include <algorithm>

#include "platform/pathengine/AgentIndex.h"
#include "platform/pathengine/CollisionInfoImpl.h"
#include "platform/pathengine/ContextImpl.h"
#include "platform/pathengine/ExpansionSet.h"
#include "platform/pathengine/MeshImpl.h"
#include "platform/pathengine/PathImpl.h"
#include "platform/pathengine/RootImpl.h"
#include "platform/pathengine/ShapeImpl.h"

using namespace pathgeom;

// Corners and their box are copied, so collision queries do not need the shape later. The position
// is stored as given, without the check that moveTo makes, and no container is linked yet.
AgentImpl::AgentImpl(RootImpl& root, MeshImpl& mesh, ShapeImpl& shape, const cPosition& position)
    : PathHandle(root, HandleKind::Agent), m_mesh(&mesh), m_shape(&shape), m_corners(shape.vertices()),
      m_cornerBounds(shape.bounds()), m_position(position)
{
    // Corners are relative to the agent's position, which is the origin here. Taking 0 into both
    // limits keeps that origin inside the box even for an off-centre outline: corners from x 5 to
    // 15 give a reach from 0 to 15.
    m_reach.low = {std::min<i64>(0, m_cornerBounds.low.x), std::min<i64>(0, m_cornerBounds.low.y)};
    m_reach.high = {std::max<i64>(0, m_cornerBounds.high.x), std::max<i64>(0, m_cornerBounds.high.y)};
}

void AgentImpl::detach()
{
    // Containers and answers let go of this agent; copies, as they unlink while we walk.
    for (PathHandle* container : std::vector<PathHandle*>(m_containers))
        container->forgetAgent(this);
    for (CollisionInfoImpl* info : std::vector<CollisionInfoImpl*>(m_infos))
        info->forgetAgent(this);
    m_containers.clear();
    m_infos.clear();
}

// Unlike detach, this drops the links without calling the other side. m_mesh stays set, so
// ownerMesh still answers afterwards.
void AgentImpl::goStale()
{
    PathHandle::goStale();
    m_containers.clear();
    m_infos.clear();
    m_shape = nullptr;
}

void AgentImpl::forgetShape(const ShapeImpl* shape)
{
    // Only the pointer goes. Collision queries run on m_corners and continue to work, while
    // getShape returns null and canPathFind false from here on.
    if (m_shape == shape)
        m_shape = nullptr;
}

void AgentImpl::unlinkContainer(PathHandle* container)
{
    // Removes one link at most and accepts a container that is not linked, as can happen when both
    // sides are letting go of each other.
    const auto it = std::find(m_containers.begin(), m_containers.end(), container);
    if (it != m_containers.end())
        m_containers.erase(it);
}

bool AgentImpl::AddToList(AgentIndex& list, AgentImpl* agent, PathHandle* container)
{
    // The list decides first: linking only after a successful add keeps one link per membership,
    // and a refused null agent is never dereferenced.
    if (!list.add(agent))
        return false;
    agent->linkContainer(container);
    return true;
}

bool AgentImpl::RemoveFromList(AgentIndex& list, AgentImpl* agent, PathHandle* container)
{
    if (!agent || !list.remove(agent))
        return false;
    agent->unlinkContainer(container);
    return true;
}

void AgentImpl::moved()
{
    // Walks the list itself, not a copy as detach does, so agentMoved must not link or unlink
    // containers of this agent.
    for (PathHandle* container : m_containers)
        container->agentMoved(this);
}

void AgentImpl::unlinkInfo(CollisionInfoImpl* info)
{
    const auto it = std::find(m_infos.begin(), m_infos.end(), info);
    if (it != m_infos.end())
        m_infos.erase(it);
}

void AgentImpl::destroy()
{
    m_root.release(this);
}

iMesh* AgentImpl::getMesh()
{
    return live("getMesh") ? m_mesh : nullptr;
}

PathEngineShape* AgentImpl::getShape()
{
    return live("getShape") ? m_shape : nullptr;
}

void AgentImpl::setUserData(std::int64_t value)
{
    if (live("setUserData"))
        m_userData = value;
}

std::int64_t AgentImpl::getUserData()
{
    return live("getUserData") ? m_userData : 0;
}

cPosition AgentImpl::getPosition()
{
    return live("getPosition") ? m_position : cPosition(0, 0, -1);
}

void AgentImpl::moveTo(const cPosition& position)
{
    if (live("moveTo") && m_mesh->checkPosition(position, "moveTo"))
    {
        // The position is stored before moved runs, because containers that ask for the footprint
        // must see the new place. No collision test is made here, so an agent can be put onto an
        // obstacle.
        m_position = position;
        moved();
    }
}

bool AgentImpl::canCollide()
{
    return live("canCollide");
}

bool AgentImpl::canPathFind()
{
    return live("canPathFind") && m_shape && m_mesh->preparedForPathFinding(m_shape);
}

bool AgentImpl::beginScene(PathEngineContext* context, const char* operation, ExpansionSet& scene,
                           ContextImpl*& found, bool searches)
{
    if (!live(operation))
        return false;
    // A null context is valid and may leave found null, so success is told by ok and not by the
    // pointer.
    bool ok = true;
    found = m_mesh->contextOf(context, operation, ok);
    if (!ok)
        return false;
    m_mesh->buildScene(scene, m_corners, found, this, searches ? MeshImpl::SceneUse::Search : MeshImpl::SceneUse::Test);
    return true;
}

bool AgentImpl::beginNearQuery(PathEngineContext* context, const char* operation, const ContextImpl*& found)
{
    if (!live(operation))
        return false;
    bool ok = true;
    found = m_mesh->contextOf(context, operation, ok);
    return ok;
}

bool AgentImpl::beginQuery(PathEngineContext* context, const char* operation, ExpansionSet& scene)
{
    ContextImpl* found = nullptr;
    return beginScene(context, operation, scene, found, false);
}

bool AgentImpl::beginSearch(PathEngineContext* context, const char* operation, ExpansionSet& scene,
                            ContextImpl*& found)
{
    return beginScene(context, operation, scene, found, true);
}

bool AgentImpl::testCollisionAt(PathEngineContext* context, const cPosition& position)
{
    // Every refusal answers true, so a caller that moves only on false stays where it is when the
    // handle, context or position is bad.
    if (!live("testCollisionAt"))
        return true;
    bool ok = true;
    const ContextImpl* found = m_mesh->contextOf(context, "testCollisionAt", ok);
    if (!ok || !m_mesh->checkPosition(position, "testCollisionAt"))
        return true;
    // The check found the position on its face, so it needs no second point location.
    return !m_mesh->pointFreeFor(m_corners, m_cornerBounds, found, this, {position.x, position.y});
}

bool AgentImpl::testCollisionTo(PathEngineContext* context, const cPosition& target)
{
    ExpansionSet scene;
    if (!beginQuery(context, "testCollisionTo", scene) || !m_mesh->checkPosition(target, "testCollisionTo"))
        return true;
    return !m_mesh->lineFreeIn(scene, at(), {target.x, target.y});
}

bool AgentImpl::testCollisionTo_XY(PathEngineContext* context, std::int32_t x, std::int32_t y, std::int32_t& cell)
{
    // Set before any check, so a refused call leaves -1. Once the point passes, cell names its
    // face even when the line there is blocked.
    cell = -1;
    ExpansionSet scene;
    if (!beginQuery(context, "testCollisionTo_XY", scene) || !m_mesh->checkPoint(x, y, "testCollisionTo_XY"))
        return true;
    cell = m_mesh->faceAt({x, y});
    return !m_mesh->lineFreeIn(scene, at(), {x, y});
}

PathEngineCollisionInfo* AgentImpl::firstCollisionTo(PathEngineContext* context, std::int32_t x, std::int32_t y,
                                                     std::int32_t& cell)
{
    // A null result means either a free line or a refused query; cell is -1 after a refusal.
    cell = -1;
    ExpansionSet scene;
    if (!beginQuery(context, "firstCollisionTo", scene) || !m_mesh->checkPoint(x, y, "firstCollisionTo"))
        return nullptr;
    cell = m_mesh->faceAt({x, y});
    return m_mesh->firstCollisionIn(scene, at(), {x, y});
}

cPosition AgentImpl::findClosestUnobstructedPoint(PathEngineContext* context, std::int32_t distance)
{
    ExpansionSet scene;
    if (!beginQuery(context, "findClosestUnobstructedPoint", scene))
        return cPosition(0, 0, -1);
    return m_mesh->closestFreeIn(scene, at(), distance);
}

bool AgentImpl::testCollisionAgainstShape(PathEngineShape* shape, const cPosition& position)
{
    // Refusals answer false here, the opposite of the tests that take a context. No scene is
    // involved: the agent where it stands is compared with one shape placed at position.
    if (!live("testCollisionAgainstShape"))
        return false;
    auto* s = static_cast<ShapeImpl*>(m_root.find(shape, HandleKind::Shape, "testCollisionAgainstShape"));
    if (!s || !m_mesh->checkPoint(position.x, position.y, "testCollisionAgainstShape"))
        return false;
    // Most candidates of an overlap query are told apart by their boxes.
    const Pt there{position.x, position.y};
    return InteriorsMeet(m_cornerBounds, at(), s->bounds(), there) &&
           InteriorsMeet(m_corners, at(), s->vertices(), there);
}

PathEnginePath* AgentImpl::findShortestPathTo(PathEngineContext* context, const cPosition& target,
                                              iQueryCallBack* callBack)
{
    ExpansionSet scene;
    ContextImpl* c = nullptr;
    if (!beginSearch(context, "findShortestPathTo", scene, c) || !m_mesh->checkPosition(target, "findShortestPathTo"))
        return nullptr;
    return m_mesh->shortestIn(scene, c, at(), {target.x, target.y}, callBack);
}

PathEnginePath* AgentImpl::findPathAway(PathEngineContext* context, const cPosition& fleePoint, std::int32_t distance,
                                        iQueryCallBack* callBack)
{
    ExpansionSet scene;
    ContextImpl* c = nullptr;
    if (!beginSearch(context, "findPathAway", scene, c) || !m_mesh->checkPoint(fleePoint.x, fleePoint.y, "findPathAway"))
        return nullptr;
    // Only x and y of fleePoint are used, so its cell does not matter, whereas findShortestPathTo
    // has its whole target position checked.
    return m_mesh->awayIn(scene, c, at(), {fleePoint.x, fleePoint.y}, distance, callBack);
}

PathImpl* AgentImpl::pathOf(PathEnginePath* path, const char* operation)
{
    auto* p = static_cast<PathImpl*>(m_root.find(path, HandleKind::Path, operation));
    // A null from find is passed on as it is; only a path that exists but belongs to another mesh
    // is reported here.
    if (p && p->ownerMesh() != m_mesh)
    {
        m_root.report("NonFatal", "Path of another mesh.", operation);
        return nullptr;
    }
    return p;
}

PathEngineCollisionInfo* AgentImpl::advanceAlongPath(PathEnginePath* path, float distance, PathEngineContext* context)
{
    // The offsets between the exact stop and the integer position are discarded; callers who need
    // them use the precise variant.
    float x = 0, y = 0;
    return advanceAlongPathWithPrecision(path, distance, context, x, y);
}
