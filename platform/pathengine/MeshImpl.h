#pragma once
// A ground mesh: its faces with connections and corner heights, point location (by arithmetic
// on a regular grid of square pairs, else by a bucket grid; a point on a shared edge belongs
// to the lowest face), the merged boundary whose
// edges are obstacles, the shape preparations, and the query cores that the mesh's and the
// agents' operations share.
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/pathengine/ExpansionSet.h"
#include "platform/pathengine/MeshContent.h"
#include "platform/pathengine/PathGeometry.h"
#include "platform/pathengine/PathHandle.h"
#include "platform/pathengine/ShapeExpansions.h"
#include "platform/pathengine/iMesh.h"

class AgentImpl;
class ContextImpl;
class PathImpl;

class MeshImpl final : public iMesh, public PathHandle
{
public:
    // The checked mesh, or null with one report.
    static MeshImpl* create(RootImpl& root, MeshContent&& content, const char* operation);

    const void* face() const override { return static_cast<const iMesh*>(this); }
    void goStale() override;
    void forgetShape(const ShapeImpl* shape) override;

    void destroy() override;
    std::int32_t getNumberOf3DFaces() override;
    std::int32_t get3DFaceIndex(const cPosition& position) override;
    bool get3DFaceVertex(std::int32_t face, std::int32_t corner, std::int32_t& x, std::int32_t& y,
                         float& z) override;
    std::int32_t get3DFaceConnection(std::int32_t face, std::int32_t edge) override;
    bool getGroundNormal(const cPosition& position, float& x, float& y, float& z) override;
    std::int32_t getSurfaceType(const cPosition& position) override;
    cPosition positionFor3DPoint(std::int32_t x, std::int32_t y, std::int32_t z) override;
    cPosition positionFor3DPointF(float x, float y, float z) override;
    cPosition positionNear3DPoint(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t horizontalRange,
                                  std::int32_t verticalRange) override;
    float heightAtPosition(const cPosition& position) override;
    std::int32_t getCellForEndOfLine(const cPosition& start, std::int32_t x, std::int32_t y) override;
    bool positionIsValid(const cPosition& position) override;
    void prepareForCollision(PathEngineShape* shape, const char* const* options) override;
    bool isPreparedForCollision(PathEngineShape* shape) override;
    void releaseCollisionPreparation(PathEngineShape* shape) override;
    void prepareForPathFinding(PathEngineShape* shape, const char* const* options) override;
    bool isPreparedForPathFinding(PathEngineShape* shape) override;
    void releasePathFindingPreparation(PathEngineShape* shape) override;
    iAgent* placeAgent(PathEngineShape* shape, const cPosition& position) override;
    PathEngineContext* newContext() override;
    PathEngineObstacleSet* newObstacleSet() override;
    bool testPointCollision(PathEngineShape* shape, PathEngineContext* context, const cPosition& position) override;
    bool testLineCollision(PathEngineShape* shape, PathEngineContext* context, const cPosition& from,
                           const cPosition& to) override;
    bool testLineCollision_XY(PathEngineShape* shape, PathEngineContext* context, const cPosition& from,
                              std::int32_t x, std::int32_t y, std::int32_t& cell) override;
    PathEngineCollisionInfo* firstCollision(PathEngineShape* shape, PathEngineContext* context, const cPosition& from,
                                            std::int32_t x, std::int32_t y, std::int32_t& cell) override;
    cPosition findClosestUnobstructedPoint(PathEngineShape* shape, PathEngineContext* context,
                                           const cPosition& position, std::int32_t distance) override;
    PathEnginePath* findShortestPath(PathEngineShape* shape, PathEngineContext* context, const cPosition& start,
                                     const cPosition& goal, iQueryCallBack* callBack) override;
    PathEnginePath* findPathAway(PathEngineShape* shape, PathEngineContext* context, const cPosition& start,
                                 const cPosition& fleePoint, std::int32_t distance,
                                 iQueryCallBack* callBack) override;
    void savePath(PathEnginePath* path, iOutputStream* stream) override;
    PathEnginePath* loadPath(const char* data, std::uint32_t size) override;

    // Whether point location is by arithmetic on a regular grid of square pairs.
    bool locatesBySquares() const { return !m_squares.empty(); }

    // --- shared with agents, contexts and paths -----------------------------------------
    // The lowest face holding the point, -1 off the mesh.
    std::int32_t faceAt(pathgeom::Pt p) const;
    cPosition positionAt(pathgeom::Pt p) const;
    // A position whose cell is a face holding its point; otherwise one report.
    bool checkPosition(const cPosition& position, const char* operation);
    bool checkPoint(std::int64_t x, std::int64_t y, const char* operation);
    bool preparedForPathFinding(const ShapeImpl* shape) const { return m_pathPrepared.count(shape) != 0; }
    // Null context: null (no report). Otherwise the live context of this mesh, or null
    // with `ok` false.
    ContextImpl* contextOf(PathEngineContext* context, const char* operation, bool& ok);
    // The shape's expansions of the context's obstacles (ignoring one agent) and of the
    // boundary, indexed. A search needs a scene built without the ignored agent (its graph
    // is of the whole scene); other queries may take the context's scene of all agents,
    // passing over the ignored one, which agents asking in turn then share.
    enum class SceneUse
    {
        Search,
        Test,
    };
    void buildScene(ExpansionSet& scene, const std::vector<pathgeom::Pt>& shape, const ContextImpl* context,
                    const AgentImpl* ignore, SceneUse use = SceneUse::Search) const;
    bool freeIn(const ExpansionSet& scene, pathgeom::Pt p) const;
    // What pointFree answers on the test scene buildScene makes for the shape (its bounds
    // given), from the expansions over p alone: a point test then builds no scene of its
    // own bounds, which differ from asker to asker.
    bool pointFreeFor(const std::vector<pathgeom::Pt>& shape, const pathgeom::Box& shapeBounds,
                      const ContextImpl* context, const AgentImpl* ignore, pathgeom::Pt p) const;
    bool lineFreeIn(const ExpansionSet& scene, pathgeom::Pt a, pathgeom::Pt b) const;
    PathEngineCollisionInfo* firstCollisionIn(const ExpansionSet& scene, pathgeom::Pt a, pathgeom::Pt b);
    // What a test scene of all the context's agents answers within one box: the boundary's
    // kept scene, and the agents the scene would show whose expansions may reach the box in a
    // small set of their own, in the scene's order (boundary first). A walker's step then
    // looks at the agents near its segment, not at a scene of all of them rebuilt whenever
    // any has moved.
    struct NearScene
    {
        const ExpansionSet* boundary = nullptr;
        ExpansionSet agents;
        bool pointFree(pathgeom::Pt p) const { return boundary->pointFree(p) && agents.pointFree(p); }
        bool segmentFree(pathgeom::Pt a, pathgeom::Pt b) const
        {
            return boundary->segmentFree(a, b) && agents.segmentFree(a, b);
        }
        // The first expansion entered along a-b and the set holding it (a tie: the boundary).
        const ExpansionSet* firstHit(pathgeom::Pt a, pathgeom::Pt b, ExpansionSet::Hit& hit) const;
    };
    // The near scene of the shape (its bounds given) for tests within [low, high], `ignore`
    // passed over; kept in the mesh's storage until the next call.
    const NearScene& nearScene(const std::vector<pathgeom::Pt>& shape, const pathgeom::Box& shapeBounds,
                               const ContextImpl* context, const AgentImpl* ignore, pathgeom::Pt low,
                               pathgeom::Pt high) const;
    bool freeIn(const NearScene& scene, pathgeom::Pt p) const { return faceAt(p) >= 0 && scene.pointFree(p); }
    bool lineFreeIn(const NearScene& scene, pathgeom::Pt a, pathgeom::Pt b) const
    {
        return faceAt(a) >= 0 && faceAt(b) >= 0 && scene.segmentFree(a, b);
    }
    PathEngineCollisionInfo* firstCollisionIn(const NearScene& scene, pathgeom::Pt a, pathgeom::Pt b);
    cPosition closestFreeIn(const ExpansionSet& scene, pathgeom::Pt p, std::int64_t distance) const;
    PathEnginePath* shortestIn(const ExpansionSet& scene, const ContextImpl* context, pathgeom::Pt start,
                               pathgeom::Pt goal, iQueryCallBack* callBack);
    PathEnginePath* awayIn(const ExpansionSet& scene, const ContextImpl* context, pathgeom::Pt start,
                           pathgeom::Pt flee, std::int64_t distance, iQueryCallBack* callBack);
    PathImpl* newPath(const std::vector<pathgeom::Pt>& points);

private:
    struct Face
    {
        pathgeom::Pt p[3];
        float z[3];
        std::int32_t surfaceType = 0;
        std::int32_t connection[3] = {-1, -1, -1};
        pathgeom::Pt low, high;
        float normal[3] = {0, 0, 1};
    };

    MeshImpl(RootImpl& root) : PathHandle(root, HandleKind::Mesh) {}
    bool build(MeshContent&& content, const char* operation);
    // An edge's higher end and one use of it, face * 3 + side.
    using EdgeUse = std::pair<std::int32_t, std::int32_t>;
    void connectFaces(const MeshContent& content);
    // The uses of one edge: two faces meet, otherwise boundary.
    void connectEdge(const EdgeUse* first, const EdgeUse* last, std::vector<std::vector<pathgeom::Pt>>& segments);
    void mergeBoundary();
    void indexFaces();
    bool indexSquares();
    ShapeImpl* shapeOf(PathEngineShape* shape, const char* operation);
    const Face* faceOf(const cPosition& position, const char* operation);
    // The query of a mesh operation: checked shape, context and start; false when any fails.
    bool beginQuery(PathEngineShape* shape, PathEngineContext* context, const cPosition& start,
                    const char* operation, ExpansionSet& scene);

    std::vector<Face> m_faces;
    std::vector<std::vector<pathgeom::Pt>> m_boundary; // merged boundary segments
    mutable ShapeExpansions m_boundaryExpansions;
    pathgeom::Pt m_low, m_high;
    std::int64_t m_bucket = 1;
    std::int32_t m_columns = 0, m_rows = 0;
    std::vector<std::vector<std::int32_t>> m_buckets;
    // On a regular grid (cell side m_bucket): each square's two faces, the lower first.
    std::vector<std::int32_t> m_squares;
    // For each of m_squares' faces, the square's corner it leaves out (x-high 1 + y-high 2).
    std::vector<std::uint8_t> m_squareMissing;
    std::set<const ShapeImpl*> m_collisionPrepared, m_pathPrepared;
    // The last scenes built, each reused while no object was made or freed, its context shows
    // the same and the query is alike (an epoch of all ones: none); a few, since a stand test
    // in a shared context and a search in the asker's own one alternate.
    struct SceneKey
    {
        std::uint64_t epoch = ~std::uint64_t(0);
        const ContextImpl* context = nullptr;
        std::uint64_t view = 0;
        std::uint64_t contextChanges = 0;
        const AgentImpl* ignore = nullptr;
        std::vector<pathgeom::Pt> shape;
        // What the scene shows, for tests under other bounds that would show the same.
        std::vector<const AgentImpl*> agents;
    };
    struct KeptScene
    {
        SceneKey key;
        ExpansionSet scene;
        std::uint64_t used = 0;
    };
    static constexpr std::size_t kKeptScenes = 4;
    KeptScene* keptScene(const std::vector<pathgeom::Pt>& shape, const ContextImpl* context,
                         const AgentImpl* ignore, SceneUse use) const;
    mutable KeptScene m_scenes[kKeptScenes];
    mutable std::uint64_t m_sceneUses = 0;
    // A test's scene showing the same agents of the context, kept under other bounds.
    KeptScene* sceneShowing(const std::vector<pathgeom::Pt>& shape, const ContextImpl* context,
                            const std::vector<const AgentImpl*>& agents) const;
    // Whether a kept scene still shows what its context shows.
    bool current(const SceneKey& key) const;
    // Whether a kept scene of the context was built or taken under its present bounds.
    bool boundsAsked(const std::vector<pathgeom::Pt>& shape, const ContextImpl* context) const;
    mutable std::vector<const AgentImpl*> m_sceneAgents;
    // The boundary's expansions alone, indexed, per shape: the boundary never changes while
    // the mesh lives, so only a new shape past the few kept replaces one.
    const ExpansionSet& boundaryScene(const std::vector<pathgeom::Pt>& shape) const;
    struct BoundaryScene
    {
        std::vector<pathgeom::Pt> shape;
        ExpansionSet scene;
    };
    static constexpr std::size_t kBoundaryScenes = 8;
    mutable std::vector<BoundaryScene> m_boundaryScenes;
    mutable std::size_t m_nextBoundaryScene = 0;
    mutable std::vector<const AgentImpl*> m_pointAgents;
    mutable NearScene m_nearScene;
};
