// The mesh's collision and path queries, and paths as text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "platform/pathengine/AgentImpl.h"
#include "platform/pathengine/CollisionInfoImpl.h"
#include "platform/pathengine/ContextImpl.h"
#include "platform/pathengine/ExpansionSet.h"
#include "platform/pathengine/MeshImpl.h"
#include "platform/pathengine/PathImpl.h"
#include "platform/pathengine/PathSearch.h"
#include "platform/pathengine/RootImpl.h"
#include "platform/pathengine/ShapeImpl.h"
#include "platform/pathengine/iOutputStream.h"

using namespace pathgeom;

MeshImpl::KeptScene* MeshImpl::keptScene(const std::vector<Pt>& shape, const ContextImpl* context,
                                         const AgentImpl* ignore, SceneUse use) const
{
    const std::uint64_t changes = context ? context->changes() : 0;
    const std::uint64_t view = context ? context->view() : 0;
    KeptScene* shared = nullptr;
    for (KeptScene& kept : m_scenes)
    {
        // Compared in place: a key made per query would copy the shape each time.
        const SceneKey& key = kept.key;
        if (key.epoch != m_root.epoch() || key.context != context || key.view != view ||
            key.contextChanges != changes || key.shape != shape)
            continue;
        if (key.ignore == ignore)
            return &kept;
        if (use == SceneUse::Test && !key.ignore)
            shared = &kept;
    }
    return shared;
}

MeshImpl::KeptScene* MeshImpl::sceneShowing(const std::vector<Pt>& shape, const ContextImpl* context,
                                           const std::vector<const AgentImpl*>& agents) const
{
    const std::uint64_t view = context->view();
    for (KeptScene& kept : m_scenes)
    {
        const SceneKey& key = kept.key;
        if (key.epoch == m_root.epoch() && key.context == context && key.view == view && key.agents == agents &&
            key.shape == shape)
            return &kept;
    }
    return nullptr;
}

bool MeshImpl::current(const SceneKey& key) const
{
    // A context is asked for its view only while the epoch says it still lives.
    return key.epoch == m_root.epoch() && (!key.context || key.view == key.context->view());
}

bool MeshImpl::boundsAsked(const std::vector<Pt>& shape, const ContextImpl* context) const
{
    const std::uint64_t view = context->view();
    for (const KeptScene& kept : m_scenes)
        if (kept.key.epoch == m_root.epoch() && kept.key.context == context && kept.key.view == view &&
            kept.key.contextChanges == context->changes() && kept.key.shape == shape)
            return true;
    return false;
}

void MeshImpl::buildScene(ExpansionSet& scene, const std::vector<Pt>& shape, const ContextImpl* context,
                          const AgentImpl* ignore, SceneUse use) const
{
    // Without a context there is no agent to ignore.
    if (!context)
        ignore = nullptr;
    if (KeptScene* kept = keptScene(shape, context, ignore, use))
    {
        kept->used = ++m_sceneUses;
        scene = kept->scene;
        scene.passOver(kept->key.ignore == ignore ? nullptr : ignore);
        return;
    }
    // A test builds the scene of all agents, which the next agent to ask shares; under
    // bounds, which mostly differ from asker to asker, one without the asker, which askers
    // whose bounds show the same other agents share. Bounds another asker already asked
    // under are shared ones: the scene of all again.
    const bool bounded = context && context->hasBounds();
    const AgentImpl* left = use == SceneUse::Test && (!bounded || boundsAsked(shape, context)) ? nullptr : ignore;
    m_sceneAgents.clear();
    // Bounds hide obstacles whose footprint lies wholly outside them.
    if (context)
        context->collectAgentsWithin(bounded ? context->bounds() : nullptr, left, m_sceneAgents);
    KeptScene* kept = use == SceneUse::Test && bounded ? sceneShowing(shape, context, m_sceneAgents) : nullptr;
    if (kept)
    {
        // Taken over for these bounds and this asker, which it leaves out. A search's graph
        // keeps only corners within the bounds it was made under: one of others goes.
        if (kept->key.contextChanges != context->changes())
            kept->scene.graph().reset();
        kept->key.contextChanges = context->changes();
        kept->key.ignore = left;
        kept->used = ++m_sceneUses;
        scene = kept->scene;
        scene.passOver(nullptr);
        return;
    }
    // In place of a scene that no longer matches anything; else, for one asker's own scene, of
    // such a scene, so that searches by many askers in turn leave the scenes their tests
    // share; else of the scene used longest ago.
    const auto rank = [&](const KeptScene& k) { return std::make_tuple(current(k.key), left && !k.key.ignore, k.used); };
    kept = &m_scenes[0];
    for (KeptScene& candidate : m_scenes)
        if (rank(candidate) < rank(*kept))
            kept = &candidate;
    // Rebuilt in the kept scene's storage: queries after the first allocate nothing for it.
    ExpansionSet& built = kept->scene;
    built.reset();
    kept->key.epoch = ~std::uint64_t(0);
    for (const std::vector<Pt>& expansion : m_boundaryExpansions.of(m_boundary, shape))
        built.add(expansion, {0, 0}, nullptr);
    for (const AgentImpl* agent : m_sceneAgents)
        built.add(agent->expandedBy(shape), agent->at(), agent);
    built.index();
    kept->key.epoch = m_root.epoch();
    kept->key.context = context;
    kept->key.contextChanges = context ? context->changes() : 0;
    kept->key.ignore = left;
    kept->key.shape.assign(shape.begin(), shape.end());
    kept->key.view = context ? context->view() : 0;
    kept->key.agents.assign(m_sceneAgents.begin(), m_sceneAgents.end());
    kept->used = ++m_sceneUses;
    scene = built;
    scene.passOver(left == ignore ? nullptr : ignore);
}

bool MeshImpl::freeIn(const ExpansionSet& scene, Pt p) const
{
    return faceAt(p) >= 0 && scene.pointFree(p);
}

const ExpansionSet& MeshImpl::boundaryScene(const std::vector<Pt>& shape) const
{
    for (const BoundaryScene& kept : m_boundaryScenes)
        if (kept.shape == shape)
            return kept.scene;
    BoundaryScene made{shape, ExpansionSet()};
    for (const std::vector<Pt>& expansion : m_boundaryExpansions.of(m_boundary, shape))
        made.scene.add(expansion, {0, 0}, nullptr);
    made.scene.index();
    return KeepInTurn(m_boundaryScenes, m_nextBoundaryScene, kBoundaryScenes, std::move(made)).scene;
}

bool MeshImpl::pointFreeFor(const std::vector<Pt>& shape, const Box& shapeBounds, const ContextImpl* context,
                            const AgentImpl* ignore, Pt p) const
{
    if (!boundaryScene(shape).pointFree(p))
        return false;
    if (!context)
        return true;
    // Of the agents the scene would show (those within the bounds, the asker passed over)
    // only those whose boxes meet the shape's at p can hold p: they are looked up near p, then
    // kept to the bounds.
    const std::int64_t near[4] = {p.x + shapeBounds.low.x, p.y + shapeBounds.low.y, p.x + shapeBounds.high.x,
                                  p.y + shapeBounds.high.y};
    context->collectAgentsWithin(near, ignore, m_pointAgents);
    const std::int64_t* shown = context->hasBounds() ? context->bounds() : nullptr;
    for (const AgentImpl* agent : m_pointAgents)
    {
        if (shown && !BoxMeets(agent->footprint(), shown))
            continue;
        // Boxes apart, the shape at p and the agent's outline share no interior: p lies
        // outside the agent's expansion, which need not be looked up.
        const Pt at = agent->at();
        if (InteriorsMeet(shapeBounds, p, agent->cornerBounds(), at) &&
            StrictlyInside(agent->expandedBy(shape), Sub(p, at)))
            return false;
    }
    return true;
}

bool MeshImpl::lineFreeIn(const ExpansionSet& scene, Pt a, Pt b) const
{
    return faceAt(a) >= 0 && faceAt(b) >= 0 && scene.segmentFree(a, b);
}

namespace
{
// The collision with the hit's edge, its agent the expansion's owner.
CollisionInfoImpl* CollisionAt(RootImpl& root, MeshImpl& mesh, const ExpansionSet& scene,
                               const ExpansionSet::Hit& hit)
{
    const ExpansionSet::Expansion& e = scene.expansions()[std::size_t(hit.expansion)];
    const Pt p0 = e.polygon[std::size_t(hit.edge)];
    const Pt p1 = e.polygon[(std::size_t(hit.edge) + 1) % e.polygon.size()];
    const std::int64_t line[4] = {p0.x, p0.y, p1.x, p1.y};
    auto* info = new CollisionInfoImpl(root, mesh, line, const_cast<AgentImpl*>(e.owner));
    root.adopt(info);
    return info;
}
} // namespace

PathEngineCollisionInfo* MeshImpl::firstCollisionIn(const ExpansionSet& scene, Pt a, Pt b)
{
    ExpansionSet::Hit hit;
    if (!scene.firstHit(a, b, hit))
        return nullptr;
    return CollisionAt(m_root, *this, scene, hit);
}

PathEngineCollisionInfo* MeshImpl::firstCollisionIn(const NearScene& scene, Pt a, Pt b)
{
    ExpansionSet::Hit hit;
    const ExpansionSet* in = scene.firstHit(a, b, hit);
    return in ? CollisionAt(m_root, *this, *in, hit) : nullptr;
}

const ExpansionSet* MeshImpl::NearScene::firstHit(Pt a, Pt b, ExpansionSet::Hit& hit) const
{
    ExpansionSet::Hit agent;
    const bool onBoundary = boundary->firstHit(a, b, hit);
    if (!agents.firstHit(a, b, agent))
        return onBoundary ? boundary : nullptr;
    // In the scene of all, the boundary's expansions come first: an agent entered at the
    // same point loses the tie.
    if (onBoundary && !Less(agent.at, hit.at))
        return boundary;
    hit = agent;
    return &agents;
}

const MeshImpl::NearScene& MeshImpl::nearScene(const std::vector<Pt>& shape, const Box& shapeBounds,
                                               const ContextImpl* context, const AgentImpl* ignore, Pt low,
                                               Pt high) const
{
    NearScene& near = m_nearScene;
    near.boundary = &boundaryScene(shape);
    near.agents.reset();
    if (context)
    {
        // An agent's expansion holds the points where the shape meets its outline: those of
        // agents whose boxes come within the shape's reach of the box, a unit wider against
        // rounding. More agents than that only cost their tests.
        const std::int64_t r = std::max({-shapeBounds.low.x, -shapeBounds.low.y, shapeBounds.high.x,
                                         shapeBounds.high.y, std::int64_t(0)}) + 1;
        const std::int64_t reach[4] = {low.x - r, low.y - r, high.x + r, high.y + r};
        context->collectAgentsWithin(reach, ignore, m_pointAgents);
        const std::int64_t* shown = context->hasBounds() ? context->bounds() : nullptr;
        for (const AgentImpl* agent : m_pointAgents)
            if (!shown || BoxMeets(agent->footprint(), shown))
                near.agents.add(agent->expandedBy(shape), agent->at(), agent);
    }
    near.agents.index();
    return near;
}

cPosition MeshImpl::closestFreeIn(const ExpansionSet& scene, Pt p, std::int64_t distance) const
{
    if (freeIn(scene, p))
        return positionAt(p);
    if (distance <= 0)
        return cPosition(std::int32_t(p.x), std::int32_t(p.y), -1);
    std::vector<Pt> candidates;
    if (distance <= 48)
    {
        // Near enough to try every integer point of the disc.
        for (i64 dx = -distance; dx <= distance; ++dx)
            for (i64 dy = -distance; dy <= distance; ++dy)
                if (dx * dx + dy * dy <= distance * distance)
                    candidates.push_back({p.x + dx, p.y + dy});
    }
    else
    {
        // The integer points beside the nearest points of the expansion edges round p.
        std::vector<int> near;
        scene.near(p, distance + 2, near);
        for (int index : near)
        {
            const std::vector<Pt>& polygon = scene.expansions()[std::size_t(index)].polygon;
            for (std::size_t i = 0; i < polygon.size(); ++i)
            {
                const Pt a = polygon[i], b = polygon[(i + 1) % polygon.size()];
                const double dx = double(b.x - a.x), dy = double(b.y - a.y);
                const double t = std::clamp(((double(p.x - a.x)) * dx + double(p.y - a.y) * dy) / (dx * dx + dy * dy),
                                            0.0, 1.0);
                const i64 qx = i64(std::floor(double(a.x) + t * dx)), qy = i64(std::floor(double(a.y) + t * dy));
                for (i64 ox = -1; ox <= 2; ++ox)
                    for (i64 oy = -1; oy <= 2; ++oy)
                        candidates.push_back({qx + ox, qy + oy});
            }
        }
    }
    const auto squared = [&](const Pt& q) { return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y); };
    std::sort(candidates.begin(), candidates.end(),
              [&](const Pt& a, const Pt& b)
              { return squared(a) < squared(b) || (squared(a) == squared(b) && (a.x < b.x || (a.x == b.x && a.y < b.y))); });
    for (const Pt& q : candidates)
    {
        if (squared(q) > distance * distance)
            break;
        if (InRange(q.x) && InRange(q.y) && freeIn(scene, q))
            return positionAt(q);
    }
    return cPosition(std::int32_t(p.x), std::int32_t(p.y), -1);
}

PathImpl* MeshImpl::newPath(const std::vector<Pt>& points)
{
    std::vector<cPosition> positions;
    for (const Pt& p : points)
        positions.push_back(positionAt(p));
    auto* path = new PathImpl(m_root, *this, std::move(positions));
    m_root.adopt(path);
    return path;
}

PathEnginePath* MeshImpl::shortestIn(const ExpansionSet& scene, const ContextImpl* context, Pt start, Pt goal,
                                     iQueryCallBack* callBack)
{
    if (!freeIn(scene, start) || !freeIn(scene, goal))
        return nullptr;
    if (start == goal)
        return newPath({start});
    PathSearch search(*this, scene, context && context->hasBounds() ? context->bounds() : nullptr, callBack);
    std::vector<Pt> points;
    return search.shortest(start, goal, points) == PathSearch::Result::Found ? newPath(points) : nullptr;
}

PathEnginePath* MeshImpl::awayIn(const ExpansionSet& scene, const ContextImpl* context, Pt start, Pt flee,
                                 std::int64_t distance, iQueryCallBack* callBack)
{
    if (!freeIn(scene, start))
        return nullptr;
    PathSearch search(*this, scene, context && context->hasBounds() ? context->bounds() : nullptr, callBack);
    std::vector<Pt> points;
    return search.away(start, flee, std::max<std::int64_t>(distance, 0), points) == PathSearch::Result::Found
               ? newPath(points)
               : nullptr;
}

bool MeshImpl::beginQuery(PathEngineShape* shape, PathEngineContext* context, const cPosition& start,
                          const char* operation, ExpansionSet& scene)
{
    if (!live(operation))
        return false;
    ShapeImpl* s = shapeOf(shape, operation);
    bool ok = true;
    ContextImpl* c = s ? contextOf(context, operation, ok) : nullptr;
    if (!s || !ok || !checkPosition(start, operation))
        return false;
    buildScene(scene, s->vertices(), c, nullptr);
    return true;
}

bool MeshImpl::testPointCollision(PathEngineShape* shape, PathEngineContext* context, const cPosition& position)
{
    ExpansionSet scene;
    if (!beginQuery(shape, context, position, "testPointCollision", scene))
        return true;
    // The query found the position on its face, so it needs no second point location.
    return !scene.pointFree({position.x, position.y});
}

bool MeshImpl::testLineCollision(PathEngineShape* shape, PathEngineContext* context, const cPosition& from,
                                 const cPosition& to)
{
    ExpansionSet scene;
    if (!beginQuery(shape, context, from, "testLineCollision", scene) ||
        !checkPoint(to.x, to.y, "testLineCollision"))
        return true;
    // Only the far end still needs its face.
    return faceAt({to.x, to.y}) < 0 || !scene.segmentFree({from.x, from.y}, {to.x, to.y});
}

bool MeshImpl::testLineCollision_XY(PathEngineShape* shape, PathEngineContext* context, const cPosition& from,
                                    std::int32_t x, std::int32_t y, std::int32_t& cell)
{
    cell = -1;
    ExpansionSet scene;
    if (!beginQuery(shape, context, from, "testLineCollision_XY", scene) ||
        !checkPoint(x, y, "testLineCollision_XY"))
        return true;
    cell = faceAt({x, y});
    return cell < 0 || !scene.segmentFree({from.x, from.y}, {x, y});
}

PathEngineCollisionInfo* MeshImpl::firstCollision(PathEngineShape* shape, PathEngineContext* context,
                                                  const cPosition& from, std::int32_t x, std::int32_t y,
                                                  std::int32_t& cell)
{
    cell = -1;
    ExpansionSet scene;
    if (!beginQuery(shape, context, from, "firstCollision", scene) || !checkPoint(x, y, "firstCollision"))
        return nullptr;
    cell = faceAt({x, y});
    return firstCollisionIn(scene, {from.x, from.y}, {x, y});
}

cPosition MeshImpl::findClosestUnobstructedPoint(PathEngineShape* shape, PathEngineContext* context,
                                                 const cPosition& position, std::int32_t distance)
{
    ExpansionSet scene;
    if (!beginQuery(shape, context, position, "findClosestUnobstructedPoint", scene))
        return cPosition(position.x, position.y, -1);
    return closestFreeIn(scene, {position.x, position.y}, distance);
}

PathEnginePath* MeshImpl::findShortestPath(PathEngineShape* shape, PathEngineContext* context, const cPosition& start,
                                           const cPosition& goal, iQueryCallBack* callBack)
{
    ExpansionSet scene;
    if (!beginQuery(shape, context, start, "findShortestPath", scene) || !checkPosition(goal, "findShortestPath"))
        return nullptr;
    bool ok = true;
    return shortestIn(scene, contextOf(context, "findShortestPath", ok), {start.x, start.y}, {goal.x, goal.y},
                      callBack);
}

PathEnginePath* MeshImpl::findPathAway(PathEngineShape* shape, PathEngineContext* context, const cPosition& start,
                                       const cPosition& fleePoint, std::int32_t distance, iQueryCallBack* callBack)
{
    ExpansionSet scene;
    if (!beginQuery(shape, context, start, "findPathAway", scene) ||
        !checkPoint(fleePoint.x, fleePoint.y, "findPathAway"))
        return nullptr;
    bool ok = true;
    return awayIn(scene, contextOf(context, "findPathAway", ok), {start.x, start.y}, {fleePoint.x, fleePoint.y},
                  distance, callBack);
}

void MeshImpl::savePath(PathEnginePath* path, iOutputStream* stream)
{
    if (!live("savePath"))
        return;
    auto* p = static_cast<PathImpl*>(m_root.find(path, HandleKind::Path, "savePath"));
    if (!p)
        return;
    if (!stream || p->ownerMesh() != this)
    {
        m_root.report("NonFatal", stream ? "Path of another mesh." : "Null stream passed.", "savePath");
        return;
    }
    std::string text = std::to_string(p->positions().size()) + "\n";
    for (const cPosition& q : p->positions())
        text += std::to_string(q.x) + " " + std::to_string(q.y) + " " + std::to_string(q.cell) + "\n";
    stream->put(text.data(), std::uint32_t(text.size()));
}

PathEnginePath* MeshImpl::loadPath(const char* data, std::uint32_t size)
{
    if (!live("loadPath"))
        return nullptr;
    // Whole decimal integers separated by white space, read within the given length.
    std::size_t at = 0;
    const auto number = [&](std::int64_t& value)
    {
        while (at < size && (data[at] == ' ' || data[at] == '\n' || data[at] == '\r' || data[at] == '\t'))
            ++at;
        bool negative = false;
        if (at < size && data[at] == '-')
        {
            negative = true;
            ++at;
        }
        const std::size_t digits = at;
        value = 0;
        while (at < size && data[at] >= '0' && data[at] <= '9' && at - digits < 12)
            value = value * 10 + (data[at++] - '0');
        if (at == digits || (at < size && data[at] >= '0' && data[at] <= '9'))
            return false;
        if (at < size && !(data[at] == ' ' || data[at] == '\n' || data[at] == '\r' || data[at] == '\t'))
            return false;
        value = negative ? -value : value;
        return true;
    };
    std::int64_t count = 0;
    bool ok = data && number(count) && count >= 1 && std::uint64_t(count) <= size / 6 + 1;
    std::vector<cPosition> positions;
    for (std::int64_t i = 0; ok && i < count; ++i)
    {
        std::int64_t x = 0, y = 0, cell = 0;
        ok = number(x) && number(y) && number(cell) && InRange(x) && InRange(y) && cell >= 0 &&
             cell < std::int64_t(m_faces.size());
        if (ok)
        {
            positions.push_back(cPosition(std::int32_t(x), std::int32_t(y), std::int32_t(cell)));
            ok = positionIsValid(positions.back());
        }
    }
    while (ok && at < size && (data[at] == ' ' || data[at] == '\n' || data[at] == '\r' || data[at] == '\t'))
        ++at;
    if (!ok || at != size)
    {
        m_root.report("NonFatal", "Path text damaged.", "loadPath");
        return nullptr;
    }
    auto* path = new PathImpl(m_root, *this, std::move(positions));
    m_root.adopt(path);
    return path;
}
