/*
 * Passes calls through to a real path engine and falsifies one kind of answer when the root's step
 * is 5, 13, 23, 27, 28 or 39; at other steps the answers stay as they are. A mesh enters through
 * loadMeshFromBuffer, and the contexts, agents and collision infos that come out of it are wrapped
 * in turn. Wrapped agents and contexts given as arguments are translated back before the real
 * engine sees them, while shapes, obstacle sets and paths pass through as they are. The wrappers
 * share the root, which owns them and holds the lookup tables, the step and the collision count.
 */
#include "tests/base/ai/PathEngineWrapper.h"

#include "platform/pathengine/PathEngineCollisionInfo.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEnginePath.h"
#include "platform/pathengine/iAgent.h"
#include "platform/pathengine/iMesh.h"

namespace
{
// The agent has to be wrapped on its way out, or the caller would get a real agent that differs
// from the pointer it knows. destroy ends the real info only; the wrapper itself belongs to the
// root.
struct WrapInfo : PathEngineCollisionInfo
{
    WrapInfo(PathEngineWrapper& r, PathEngineCollisionInfo* i) : root(r), real(i) {}
    ~WrapInfo() override = default;
    void destroy() override { real->destroy(); }
    void getCollidingLine(std::int32_t* coords) override { real->getCollidingLine(coords); }
    iAgent* getCollidingAgent() override { return root.wrapAgent(real->getCollidingAgent()); }
    PathEngineWrapper& root;
    PathEngineCollisionInfo* real;
};

// Registers a new wrapper: the root owns it from here on, and unwrapped leads from it back to the
// real object. The table holds untyped pointers, so real must be passed as the interface type to
// which the unwrap functions cast it back, such as iAgent* for an agent. The shared_ptr is made
// from the concrete type and so deletes the wrapper as that type.
template <class T> T* Keep(PathEngineWrapper& root, T* wrapper, void* real)
{
    root.owned.push_back(std::shared_ptr<T>(wrapper));
    root.unwrapped[wrapper] = real;
    return wrapper;
}

// No collision is a null info and must stay null, since callers tell the two cases apart by the
// pointer.
PathEngineCollisionInfo* WrapInfoOf(PathEngineWrapper& root, PathEngineCollisionInfo* info)
{
    return info ? Keep(root, new WrapInfo(root, info), info) : nullptr;
}

// Agents are the only wrapped objects a context handles: they are unwrapped on the way in and
// wrapped on the way out. An agent added through its wrapper is therefore found by includes and
// comes back from getAgent as that same wrapper.
struct WrapContext : PathEngineContext
{
    WrapContext(PathEngineWrapper& r, PathEngineContext* c) : root(r), real(c) {}
    ~WrapContext() override = default;
    void destroy() override { real->destroy(); }
    void addAgent(iAgent* agent) override { real->addAgent(root.unwrapAgent(agent)); }
    void removeAgent(iAgent* agent) override { real->removeAgent(root.unwrapAgent(agent)); }
    std::int32_t getNumberOfAgents() override { return real->getNumberOfAgents(); }
    iAgent* getAgent(std::int32_t index) override { return root.wrapAgent(real->getAgent(index)); }
    bool includes(iAgent* agent) override { return real->includes(root.unwrapAgent(agent)); }
    void addObstacleSet(PathEngineObstacleSet* set) override { real->addObstacleSet(set); }
    void removeObstacleSet(PathEngineObstacleSet* set) override { real->removeObstacleSet(set); }
    std::int32_t getNumberOfObstacleSets() override { return real->getNumberOfObstacleSets(); }
    PathEngineObstacleSet* getObstacleSet(std::int32_t index) override { return real->getObstacleSet(index); }
    void prepareForCollision(PathEngineShape* shape) override { real->prepareForCollision(shape); }
    bool isPreparedForCollision(PathEngineShape* shape) override { return real->isPreparedForCollision(shape); }
    void releaseCollisionPreparation(PathEngineShape* shape) override { real->releaseCollisionPreparation(shape); }
    void prepareForPathFinding(PathEngineShape* shape) override { real->prepareForPathFinding(shape); }
    bool isPreparedForPathFinding(PathEngineShape* shape) override { return real->isPreparedForPathFinding(shape); }
    void releasePathFindingPreparation(PathEngineShape* shape) override { real->releasePathFindingPreparation(shape); }
    void setQueryBounds(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) override
    { real->setQueryBounds(x0, y0, x1, y1); }
    void clearQueryBounds() override { real->clearQueryBounds(); }
    PathEngineWrapper& root;
    PathEngineContext* real;
};

struct WrapMesh;

// The mesh is handed in already wrapped, because the real agent knows only the real mesh. Each
// context argument goes through c first; the real engine must not be given a wrapper.
struct WrapAgent : iAgent
{
    WrapAgent(PathEngineWrapper& r, iMesh* m, iAgent* a) : root(r), mesh(m), real(a) {}
    ~WrapAgent() override = default;
    PathEngineContext* c(PathEngineContext* context) { return root.unwrapContext(context); }
    void destroy() override { real->destroy(); }
    iMesh* getMesh() override { return real->getMesh() ? mesh : nullptr; }
    PathEngineShape* getShape() override { return real->getShape(); }
    void setUserData(std::int64_t value) override { real->setUserData(value); }
    std::int64_t getUserData() override { return real->getUserData(); }
    cPosition getPosition() override { return real->getPosition(); }
    void moveTo(const cPosition& position) override { real->moveTo(position); }
    bool canCollide() override { return real->canCollide(); }
    bool canPathFind() override { return real->canPathFind(); }
    bool testCollisionAt(PathEngineContext* context, const cPosition& position) override
    { return real->testCollisionAt(c(context), position); }
    bool testCollisionTo(PathEngineContext* context, const cPosition& target) override
    { return real->testCollisionTo(c(context), target); }
    bool testCollisionTo_XY(PathEngineContext* context, std::int32_t x, std::int32_t y, std::int32_t& cell) override
    { return real->testCollisionTo_XY(c(context), x, y, cell); }
    PathEngineCollisionInfo* firstCollisionTo(PathEngineContext* context, std::int32_t x, std::int32_t y,
                                              std::int32_t& cell) override
    { return WrapInfoOf(root, real->firstCollisionTo(c(context), x, y, cell)); }
    cPosition findClosestUnobstructedPoint(PathEngineContext* context, std::int32_t distance) override
    { return real->findClosestUnobstructedPoint(c(context), distance); }
    bool testCollisionAgainstShape(PathEngineShape* shape, const cPosition& position) override
    { return real->testCollisionAgainstShape(shape, position); }
    PathEnginePath* findShortestPathTo(PathEngineContext* context, const cPosition& target,
                                       iQueryCallBack* callBack) override
    { return real->findShortestPathTo(c(context), target, callBack); }
    PathEnginePath* findPathAway(PathEngineContext* context, const cPosition& flee, std::int32_t distance,
                                 iQueryCallBack* callBack) override
    { return real->findPathAway(c(context), flee, distance, callBack); }
    PathEngineCollisionInfo* advanceAlongPath(PathEnginePath* path, float distance, PathEngineContext* context) override
    {
        PathEngineCollisionInfo* info = real->advanceAlongPath(path, distance, c(context));
        // Step 39 makes up a collision only where the real advance reported none; a real one is
        // kept. The advance has been made by now, so the line to x -200 starts from the agent's
        // position after it. The cell is needed for the call only and is dropped. If this line
        // meets nothing either, the answer stays null.
        if (root.step == 39 && !info)
        {
            // Any collision answer will do: the one of running into the west wall.
            std::int32_t cell = -1;
            info = real->firstCollisionTo(c(context), -200, real->getPosition().y, cell);
        }
        return WrapInfoOf(root, info);
    }
    PathEngineCollisionInfo* advanceAlongPathWithPrecision(PathEnginePath* path, float distance,
                                                           PathEngineContext* context, float& x, float& y) override
    { return WrapInfoOf(root, real->advanceAlongPathWithPrecision(path, distance, c(context), x, y)); }
    PathEnginePath* makeCurvedPath(PathEnginePath* path, PathEngineContext* context, std::int32_t sx, std::int32_t sy,
                                   std::int32_t ex, std::int32_t ey, std::int32_t section, float r1, float r2) override
    { return real->makeCurvedPath(path, c(context), sx, sy, ex, ey, section, r1, r2); }
    PathEngineWrapper& root;
    iMesh* mesh;
    iAgent* real;
};

struct WrapMesh : iMesh
{
    WrapMesh(PathEngineWrapper& r, iMesh* m) : root(r), real(m) {}
    ~WrapMesh() override = default;
    PathEngineContext* c(PathEngineContext* context) { return root.unwrapContext(context); }
    // True for one step number at a time, so a run falsifies a single kind of answer and the
    // others stay real.
    bool falsify(int step) const { return root.step == step; }
    void destroy() override { real->destroy(); }
    std::int32_t getNumberOf3DFaces() override { return real->getNumberOf3DFaces() + (falsify(5) ? 1 : 0); }
    std::int32_t get3DFaceIndex(const cPosition& p) override { return real->get3DFaceIndex(p); }
    bool get3DFaceVertex(std::int32_t f, std::int32_t k, std::int32_t& x, std::int32_t& y, float& z) override
    { return real->get3DFaceVertex(f, k, x, y, z); }
    std::int32_t get3DFaceConnection(std::int32_t f, std::int32_t e) override { return real->get3DFaceConnection(f, e); }
    bool getGroundNormal(const cPosition& p, float& x, float& y, float& z) override
    {
        const bool ok = real->getGroundNormal(p, x, y, z);
        // Overwrites the normal with one pointing straight up but still returns the real result,
        // so on sloping ground the call succeeds with a wrong direction, while on level ground
        // nothing changes.
        if (falsify(13))
        {
            x = y = 0.0f;
            z = 1.0f;
        }
        return ok;
    }
    std::int32_t getSurfaceType(const cPosition& p) override { return real->getSurfaceType(p); }
    cPosition positionFor3DPoint(std::int32_t x, std::int32_t y, std::int32_t z) override
    { return real->positionFor3DPoint(x, y, z); }
    cPosition positionFor3DPointF(float x, float y, float z) override { return real->positionFor3DPointF(x, y, z); }
    cPosition positionNear3DPoint(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t h, std::int32_t v) override
    { return real->positionNear3DPoint(x, y, z, h, v); }
    float heightAtPosition(const cPosition& p) override { return real->heightAtPosition(p); }
    std::int32_t getCellForEndOfLine(const cPosition& s, std::int32_t x, std::int32_t y) override
    { return real->getCellForEndOfLine(s, x, y); }
    bool positionIsValid(const cPosition& p) override { return real->positionIsValid(p); }
    void prepareForCollision(PathEngineShape* s, const char* const* o) override { real->prepareForCollision(s, o); }
    bool isPreparedForCollision(PathEngineShape* s) override { return real->isPreparedForCollision(s); }
    void releaseCollisionPreparation(PathEngineShape* s) override { real->releaseCollisionPreparation(s); }
    void prepareForPathFinding(PathEngineShape* s, const char* const* o) override { real->prepareForPathFinding(s, o); }
    bool isPreparedForPathFinding(PathEngineShape* s) override { return real->isPreparedForPathFinding(s); }
    void releasePathFindingPreparation(PathEngineShape* s) override { real->releasePathFindingPreparation(s); }
    iAgent* placeAgent(PathEngineShape* s, const cPosition& p) override { return root.wrapAgent(real->placeAgent(s, p)); }
    // The context must be wrapped and registered here, as the queries of meshes and agents look it
    // up again through unwrapContext.
    PathEngineContext* newContext() override
    {
        PathEngineContext* context = real->newContext();
        return context ? Keep(root, new WrapContext(root, context), context) : nullptr;
    }
    PathEngineObstacleSet* newObstacleSet() override { return real->newObstacleSet(); }
    bool testPointCollision(PathEngineShape* s, PathEngineContext* x, const cPosition& p) override
    { return real->testPointCollision(s, c(x), p); }
    bool testLineCollision(PathEngineShape* s, PathEngineContext* x, const cPosition& a, const cPosition& b) override
    { return real->testLineCollision(s, c(x), a, b); }
    bool testLineCollision_XY(PathEngineShape* s, PathEngineContext* x, const cPosition& a, std::int32_t px,
                              std::int32_t py, std::int32_t& cell) override
    { return real->testLineCollision_XY(s, c(x), a, px, py, cell); }
    PathEngineCollisionInfo* firstCollision(PathEngineShape* s, PathEngineContext* x, const cPosition& a,
                                            std::int32_t px, std::int32_t py, std::int32_t& cell) override
    {
        PathEngineCollisionInfo* info = real->firstCollision(s, c(x), a, px, py, cell);
        // Only the first call at step 23 loses its collision. The count goes up before info is
        // tested, so a first call that meets nothing uses up the chance: the second call makes the
        // count 2 and its answer is kept. At other steps the count does not move. The dropped info
        // is destroyed here because no caller will ever hold it.
        if (falsify(23) && ++root.firstCollisions == 1 && info)
        {
            info->destroy();
            info = nullptr;
        }
        return WrapInfoOf(root, info);
    }
    cPosition findClosestUnobstructedPoint(PathEngineShape* s, PathEngineContext* x, const cPosition& p,
                                           std::int32_t d) override
    { return real->findClosestUnobstructedPoint(s, c(x), p, d); }
    // Turns a path that was found into "no path" at the given step. The caller gets null and
    // cannot release the path, so it is destroyed here. The mesh's own two searches go through
    // this; those of WrapAgent do not and keep their real answer at steps 27 and 28.
    PathEnginePath* dropIf(int step, PathEnginePath* path)
    {
        if (falsify(step) && path)
        {
            path->destroy();
            return nullptr;
        }
        return path;
    }
    PathEnginePath* findShortestPath(PathEngineShape* s, PathEngineContext* x, const cPosition& a, const cPosition& b,
                                     iQueryCallBack* q) override
    { return dropIf(27, real->findShortestPath(s, c(x), a, b, q)); }
    PathEnginePath* findPathAway(PathEngineShape* s, PathEngineContext* x, const cPosition& a, const cPosition& f,
                                 std::int32_t d, iQueryCallBack* q) override
    { return dropIf(28, real->findPathAway(s, c(x), a, f, d, q)); }
    void savePath(PathEnginePath* p, iOutputStream* o) override { real->savePath(p, o); }
    PathEnginePath* loadPath(const char* d, std::uint32_t n) override { return real->loadPath(d, n); }
    PathEngineWrapper& root;
    iMesh* real;
};
} // namespace

// A mesh that fails to load stays null and is not registered, so the caller sees the failure as it
// would from the real engine.
iMesh* PathEngineWrapper::loadMeshFromBuffer(const char* format, const char* buffer, std::uint32_t size,
                                             const char* const* options)
{
    iMesh* mesh = real.loadMeshFromBuffer(format, buffer, size, options);
    return mesh ? Keep(*this, new WrapMesh(*this, mesh), mesh) : nullptr;
}

iAgent* PathEngineWrapper::wrapAgent(iAgent* agent)
{
    if (!agent)
        return nullptr;
    // One real agent keeps one wrapper, however often the engine returns it, so callers can
    // compare agent pointers. Without this table each getAgent or getCollidingAgent would make
    // another.
    auto it = agents.find(agent);
    if (it != agents.end())
        return it->second;
    iMesh* mesh = nullptr;
    // Looks for the wrapper of the agent's mesh by its real pointer, so the mesh must have been
    // registered before its agents. The untyped key goes back to WrapMesh* first, the type it was
    // stored as, and only then to the interface. With no match the agent's wrapper has a null
    // mesh.
    for (auto& [wrapper, wrapped] : unwrapped)
        if (wrapped == agent->getMesh())
            mesh = static_cast<iMesh*>(static_cast<WrapMesh*>(wrapper));
    iAgent* wrapper = Keep(*this, new WrapAgent(*this, mesh, agent), agent);
    agents[agent] = wrapper;
    return wrapper;
}

// A pointer that is not in the table comes back unchanged. That covers null, which is never
// registered, and an agent that was not wrapped.
iAgent* PathEngineWrapper::unwrapAgent(iAgent* agent)
{
    const auto it = unwrapped.find(agent);
    return it == unwrapped.end() ? agent : static_cast<iAgent*>(it->second);
}

// Works like unwrapAgent; a query made without a context therefore reaches the real engine with
// null.
PathEngineContext* PathEngineWrapper::unwrapContext(PathEngineContext* context)
{
    const auto it = unwrapped.find(context);
    return it == unwrapped.end() ? context : static_cast<PathEngineContext*>(it->second);
}
