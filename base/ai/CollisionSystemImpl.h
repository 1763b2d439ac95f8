#pragma once
// The path-finding world of the loaded location, on the path-finding library: one mesh
// over the terrain, a table of symmetric agent shapes, an obstacle set and two contexts
// per collision type, a mesh position per terrain vertex and the per-vertex tables of the
// seven terrain cell kinds, kept current a little every timer tick. Game objects enter it
// as agents (placement, below); the terrain set-up loads it, the shutdown releases it.
#include <memory>
#include <set>

#include "base/ai/cPathQueryCallBack.h"
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/terrain/CellSet.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/pathengine/cPosition.h"

struct EventData;
namespace collisioncells
{
struct CellKinds;
} // namespace collisioncells
class GameObject;
class iAgent;
class iErrorHandler;
class iMesh;
class NiPoint3;
struct ObstacleBox;
class ObstacleBoxTable;
class PathEngineContext;
class PathEngineObstacleSet;
class PathEnginePath;
class PathEngineRoot;
class PathEngineShape;

class CollisionSystemImpl : public Singleton<CollisionSystemImpl>
{
public:
    static constexpr int32 kCollisionTypeCount = 8;
    static const char* const kCollisionTypeNames[kCollisionTypeCount];
    // Cell kinds by number, 1 to 7; the first four put a square obstacle on the vertex.
    enum CellKind : int32
    {
        kFrontier = 1,
        kRockSide,
        kWaterSide,
        kWaySide,
        kWater,
        kMud,
        kLawn,
    };
    static constexpr int32 kObstacleKindCount = 4;
    static constexpr int32 kCellKindCount = 7;

    CollisionSystemImpl();
    ~CollisionSystemImpl() override;

    // --- the world ------------------------------------------------------------------
    // Builds the world for a terrain of tiles x tiles tiles of tileVertices vertices per
    // side, cellSize units apart. A load that fails after the library answered releases
    // what it built. False when the library, its version, its self-test or the shape
    // settings fail.
    bool LoadPathEngine(int32 tilesPerSide, int32 verticesPerTileSide, int32 cellSize);
    void ReleasePathEngine();
    static PathEngineRoot* LoadPathEngineLibrary(iErrorHandler* handler);
    // The timer handler: the next vertices of the cursor get their cell kinds updated.
    bool Update(const EventData& event);
    // An estimate in bytes for the statistics displays.
    int32 GetMemoryUsage() const;

    // --- positions ------------------------------------------------------------------
    // Two positions off the mesh are equal whatever their x and y.
    static bool PositionsEqual(const cPosition& a, const cPosition& b);
    // A shared position of cell -1 outside the vertex table.
    const cPosition& GetVertexPosition(int32 vertex) const;
    // (x, y, -1) without a mesh or off it.
    cPosition GetPositionAt(int32 x, int32 y) const;
    cPosition GetPositionAtPoint(float x, float y) const;
    cPosition GetNearestMeshPosition(float x, float y) const;
    // Headings grow clockwise from +x: heading h points along (cos h, -sin h).
    cPosition GetPositionAtDistance(const cPosition& position, float distance, float heading) const;

    // --- shapes and contexts --------------------------------------------------------
    // The largest cached octagon not larger than radius (the smallest when none is), with
    // radius set to its size; none without octagons.
    PathEngineShape* GetSymmetricShape(float& radius) const;
    // A new octagon of that size owned by the caller; none without a root or when refused.
    PathEngineShape* CreateOctagonShape(float size) const;
    // The context of a collision type name in contexts B or A; none for an unknown name.
    PathEngineContext* GetContext(const String& name, const GameObjectPtr& object, bool useContextsB) const;
    // The context a query of the object runs in: with own, its private context holding the
    // type's obstacle set in place of any other; else the type's context A. None for an
    // unknown name or an object without a private context.
    PathEngineContext* GetQueryContext(const String& name, const GameObjectPtr& object, bool own) const;
    PathEngineObstacleSet* GetObstacleSet(const String& name) const;
    // Clears the context's query bounds without a query radius, else bounds it to the
    // square of that radius around the query centre (when valid) or the position.
    void SetQueryBounds(PathEngineContext* context, const cPosition& position) const;

    // --- terrain cell kinds ---------------------------------------------------------
    void UpdateFrontierCell(int32 vertex);
    void UpdateRockSideCell(int32 vertex);
    void UpdateWaterSideCell(int32 vertex);
    void UpdateWaySideCell(int32 vertex);
    void UpdateWaterCell(int32 vertex);
    void UpdateMudCell(int32 vertex);
    void UpdateLawnCell(int32 vertex);
    // The seven updates in the order frontier, water side, rock side, way side, water,
    // mud, lawn.
    void UpdateCell(int32 vertex);
    // UpdateCell for every vertex in order, the terrain read once for them all.
    void UpdateEveryCell();
    // The four obstacle updates for every vertex of the set, for change types 1 and 4.
    void UpdateObstacleCells(int32 changeType, const CellSet& vertices);
    bool HasCellKind(int32 vertex, int32 kind) const;
    // The kind's template moved onto the vertex; every caller gets the same object.
    GameObjectPtr GetCellObject(int32 kind, int32 vertex);
    // The kind of an agent's user data; 0 for a game object id.
    static int32 CellKindOfUserData(int64 userData);
    float GetCellHeading(int32 kind, int32 vertex) const;
    float GetWaterDepth(int32 vertex) const;
    iAgent* GetCellAgent(int32 kind, int32 vertex) const;

    // --- Game objects in the collision world (CollisionSystemObjects.cpp) ---
    // Actors and obstacles get an agent at their POSITION, in the contexts B their
    // COLLISIONCONTEXTADD names (movable ones) or in those types' obstacle sets (ground-fixed
    // ones); position, fine offsets, rotation and cell-partition entry move together.
    bool IsObjectRegistered(const GameObjectPtr& object) const;
    bool AddObject(GameObjectPtr object);
    bool RemoveObject(uint32 id);
    // POSITION, FINEPOSX, FINEPOSY := position and offsets; TRANSLATION follows. Drops the path.
    bool SetObjectPosition(GameObjectPtr object, const cPosition& position, float fineX, float fineY);
    // TRANSLATION := point; POSITION and the fine offsets are its mesh position and the rest.
    // Without renewBound the bound's centre stays for a caller that renews the whole bound next.
    bool MoveObjectTo(const GameObjectPtr& object, const NiPoint3& point, bool renewBound = true);
    bool SyncPositionToTranslation(GameObjectPtr object);
    // ROTATION.z := heading wrapped into [0, 2 pi); an obstacle's own shape turns with it.
    void SetObjectRotation(GameObjectPtr object, float heading);
    // An OBSTACLE's agent moves into the shared obstacle sets and GROUNDFIXED becomes true;
    // the clear is the reverse. Objects without GROUNDFIXED are left alone.
    void SetGroundFixed(GameObjectPtr object);
    void ClearGroundFixed(GameObjectPtr object);
    void AddAgentToContexts(GameObjectPtr object, iAgent* agent, bool direct);
    void RemoveAgentFromContexts(GameObjectPtr object, iAgent* agent, bool direct);
    void MoveAgentToSharedSets(GameObjectPtr object);
    void MoveAgentToContexts(GameObjectPtr object);
    // An actor's private context of the actors its COLLIDERLIST names; the lists stay symmetric.
    void CreateActorContext(GameObjectPtr object);
    void DestroyActorContext(GameObjectPtr object);
    bool IsColliderOf(GameObjectPtr a, GameObjectPtr b) const;
    void LinkColliders(GameObjectPtr a, GameObjectPtr b);
    void UnlinkColliders(GameObjectPtr a, GameObjectPtr b);
    // DIMENSION's rectangle turned by ROTATION.z; none without a root or a size.
    PathEngineShape* CreateBoundingVolumeShape(GameObjectPtr object) const;
    // Gives the handles of every object that holds some back to the library and takes the
    // objects out of the partition: run before the world they belong to goes.
    void ReleaseObjectHandles();

    // --- Placement (free places: FindClosestFreePosition below) ---
    bool IsValidPosition(const cPosition& position) const;
    // The point at the angle (radians about the up axis) and distance from a position;
    // false when it is off the mesh.
    bool FindPointAtDistance(const cPosition& from, float angle, float distance, cPosition& out);

    // --- Queries and paths (CollisionQueries.cpp, CollisionPaths.cpp, CollisionSampling.cpp) ---
    // Collision types are names; useContextsB chooses contexts B over A, own the object's
    // private context (GetQueryContext). Queries change nothing but the query bounds.
    using IdSet = std::set<uint32>;
    bool TestCollisionAtCurrentPosition(const String& type, const GameObjectPtr& object, bool useContextsB) const;
    bool TestCollisionAt(const String& type, const GameObjectPtr& object, const cPosition& position,
                         bool useContextsB) const;
    bool TestCollisionTo(const String& type, const GameObjectPtr& object, const cPosition& target,
                         bool useContextsB) const;
    // A's agent against B's agent's shape at B's position.
    bool TestObjectsOverlap(const GameObjectPtr& a, const GameObjectPtr& b) const;
    bool TestObjectAgainstShape(const GameObjectPtr& object, PathEngineShape* shape, const cPosition& position) const;
    // The first game object an octagon of half the width meets on the line; none for terrain
    // cells and for no hit.
    GameObjectPtr FirstCollisionAlongLine(const String& type, const GameObjectPtr& object, const cPosition& target,
                                          float width, bool useContextsB) const;
    GameObjectPtr FirstCollisionBetween(const String& type, const GameObjectPtr& object, const cPosition& from,
                                        const cPosition& to, float width, bool useContextsB) const;
    // Obstacles (and actors with withActors) near the object's footprint or the point;
    // with exact only those that really collide. True when out is not empty.
    bool FindOverlappingObjects(const GameObjectPtr& object, IdSet& out, bool withActors, bool exact) const;
    // What FindOverlappingObjects(object, ids, withActors, false) puts in an empty set, in the
    // set's order, without a set made per query: for a look through them that asks no other
    // query on the way (the next one replaces the list).
    const STDvector<uint32>& ListNearObjects(const GameObjectPtr& object, bool withActors) const;
    // Whether ListNearObjects(object, withActors) would list id, asked of id's cells alone.
    bool IsNearObject(const GameObjectPtr& object, uint32 id, bool withActors) const;
    bool FindObjectsCollidingWithShape(float radius, PathEngineShape* shape, const NiPoint3& point, IdSet& out,
                                       bool withActors, bool exact) const;
    bool FindObjectsCollidingWithObject(const GameObjectPtr& object, const NiPoint3& point, IdSet& out,
                                        bool withActors, bool exact) const;
    // No other object colliding there stands nearer the point; a tie goes to the smaller id.
    bool IsNearestToTarget(const GameObjectPtr& object, const NiPoint3& point, bool withActors, bool exact) const;
    bool FindClosestFreePosition(const String& type, const GameObjectPtr& object, cPosition& position,
                                 float distance, bool useContextsB) const;
    // Where the actor stands to use the target from side 0 to 3 and which way it faces
    // (-1 for any way).
    bool ComputeInteractionPosition(cPosition& position, float& heading, GameObjectPtr actor,
                                    GameObjectPtr target, int32 side, int32 slot, int32 facing);
    // The way vertex next to the object's CELL in the heading's eighth; a diagonal step
    // reports the straight neighbour it passes. Vertex and heading -1 when none.
    bool FindWayNeighbour(const GameObjectPtr& object, float heading, AnimCode code, float callerHeading,
                          const String& type, bool useContextsB, int32& vertex, float& vertexHeading);
    bool TestWayNeighbour(const GameObjectPtr& object, int32 vertex, AnimCode code, float callerHeading,
                          const String& type, bool useContextsB, float& vertexHeading);
    float GetGroundHeight(const GameObjectPtr& object, float& tilt1, float& tilt2) const;
    float GetGroundHeightAt(const GameObjectPtr& object, const NiPoint3& point, float heading, float& tilt1,
                            float& tilt2) const;
    // Raised to SWIMDEPTH below the water where the ground lies deeper.
    float GetStandHeight(const GameObjectPtr& object, float& tilt1, float& tilt2) const;
    float GetStandHeightAt(const GameObjectPtr& object, const NiPoint3& point, float heading, float& tilt1,
                           float& tilt2) const;
    // GetGroundHeight, and GetStandHeight in stand, of the object where it stands: an object
    // that cannot float has its footprint sampled once, the two heights being the same.
    float GetGroundAndStandHeight(const GameObjectPtr& object, float& tilt1, float& tilt2, float& stand) const;
    bool IsSwimming(const GameObjectPtr& object) const;
    bool IsSwimmingAt(const GameObjectPtr& object, const NiPoint3& point, float heading) const;
    bool CanPlayAnimationAt(AnimCode code, const GameObjectPtr& object, const NiPoint3& point, float heading) const;

    // Paths for the object's agent, owned by the caller; none when the query limit is 0.
    PathEnginePath* FindPathTo(const String& type, const cPosition& target, const GameObjectPtr& object, bool own);
    bool GetPathLengthTo(const String& type, const cPosition& target, const GameObjectPtr& object, bool own,
                         float& length);
    PathEnginePath* FindPathAway(const String& type, const GameObjectPtr& object, const cPosition& flee,
                                 float distance, bool own);
    // Replaces the stored path by its curved form, none included.
    void CurveObjectPath(const String& type, const GameObjectPtr& object, int32 sectionLength, float ratio1,
                         float ratio2, bool useStart, bool useEnd, bool own);
    // Moves the object along its stored path; false with the collider on a hit.
    bool AdvanceObjectAlongPath(const String& type, bool own, const GameObjectPtr& object, float distance,
                                GameObjectPtr& collider);
    // Moves by (dx, dy) from the fine position; a blocked move slides along what it hit,
    // and false hands the slid movement back in slidX, slidY.
    bool MoveObjectBy(const String& type, bool own, const GameObjectPtr& object, float dx, float dy, float& slidX,
                      float& slidY, GameObjectPtr& collider, bool keep);
    // line is x0, y0, x1, y1. A line of length 0 gives no slide: (0, 0).
    static void SlideAlongLine(const int32 (&line)[4], float& dx, float& dy, float px, float py);
    float GetObjectHeading(const GameObjectPtr& object) const;
    static void GetPathEndPosition(PathEnginePath* path, cPosition& position, bool& found);
    static float GetPathEndHeading(PathEnginePath* path, bool& found);
    static float GetPathLength(PathEnginePath* path);
    PathEnginePath* CopyPath(PathEnginePath* path) const;
    // The mesh's byte form of a path for a save, and a path rebuilt from it; false and null
    // while there is no mesh.
    static bool WritePathText(const PathEnginePath* path, String& bytes);
    static PathEnginePath* ReadPathText(const String& bytes);

    // Ground-following point lists: a point wherever the ground turns by more than angle
    // (degrees) between points step apart, and at every spacing.
    bool SamplePathOnTerrain(PathEnginePath* path, STDvector<NiPoint3>& out, float angle, float step,
                             float spacing);
    // Steps of the ascending distances along the polyline, as far as each stays within the
    // height limit of the point it starts from.
    bool SamplePolylineOnTerrain(STDvector<NiPoint3>& points, STDvector<NiPoint3>& out, float limit,
                                 const STDvector<float>& distances, bool noLast);
    bool SamplePathPointsOnTerrain(PathEnginePath* path, STDvector<NiPoint3>& out, float limit,
                                   const STDvector<float>& distances, bool noLast);
    // The fence's point lists. SamplePath with a step that cannot advance (0, below, not a
    // number) keeps to the corners; StepPath leaves out lengths that cannot advance and
    // refuses when none is left.
    bool SamplePath(PathEnginePath* path, STDvector<NiPoint3>& out, float maxAngle, float step, float maxDistance);
    bool StepPath(PathEnginePath* path, STDvector<NiPoint3>& out, const STDvector<float>& lengths,
                  float maxHeightChange, bool noFinal);
    bool StepPath(const STDvector<NiPoint3>& points, STDvector<NiPoint3>& out, const STDvector<float>& lengths,
                  float maxHeightChange, bool noFinal);

    // Ids of the objects this world gave handles to.
    std::set<uint32> m_ObjectsWithHandles;

    // --- the world's state; other systems read and write these directly ------------
    int32 m_iVerticesPerSide = 0;
    // 0 while no world exists.
    int32 m_iVertexCount = 0;
    int32 m_iCellSize = 0;
    STDvector<cPosition> m_VertexPositions;
    // Set when a load starts and kept; the cell-kind operations do nothing before.
    bool m_bReady = false;
    PathEngineRoot* m_pRoot = nullptr;
    iMesh* m_pMesh = nullptr;
    // The symmetric shape count, the smallest and largest octagon size, the callback
    // frequency and the path query limit; the start-up sets them before the world loads.
    void SetShapeLevels(int32 count, float smallest, float largest)
    {
        m_iLevelCount = count;
        m_fMinLevel = smallest;
        m_fMaxLevel = largest;
    }
    void SetCallbackFrequency(int32 frequency) { m_iSettingA = frequency; }
    // A caller that changes the limit for a step restores it after.
    void SetQueryLimit(int32 limit) { m_iSettingB = limit; }
    int32 m_iLevelCount = 0;
    float m_fMinLevel = 1.0f;
    float m_fMaxLevel = 2.0f;
    int32 m_iSettingA = 0;
    int32 m_iSettingB = 0;
    // Path queries stay within the square of radius round centre (round the querying agent
    // when centre is no valid position); a radius of 0 bounds nothing. A caller that bounds
    // them unbounds them afterwards.
    void BoundQueries(int32 radius, const cPosition& centre)
    {
        m_iQueryRadius = radius;
        m_kQueryCentre = centre;
    }
    void UnboundQueries() { m_iQueryRadius = 0; }
    int32 m_iQueryRadius = 0;
    cPosition m_kQueryCentre;
    cPathQueryCallBack m_kQueryCallBack;
    // Set by every path search. A caller that allows one search per step clears it first
    // and reads it after each try.
    void ClearPathQueryRan() { m_bPathQueryRan = false; }
    bool m_bPathQueryRan = false;
    int32 m_iUpdateCursor = 0;

private:
    // The contexts B (direct) or the shared sets of the object's context names, the agent
    // added to or taken out of each.
    void WalkAgentContexts(const GameObjectPtr& object, iAgent* agent, bool direct, bool add);
    // Takes the agent of an object no longer in the object manager out of every context
    // this world can list, and its id out of the colliders' lists.
    void ReleaseAgentOfId(uint32 id);
    // SetObjectPosition of an object that is there; onMesh says whether the position is valid.
    bool PlaceObject(const GameObjectPtr& object, const cPosition& position, float fineX, float fineY,
                     bool onMesh);
    // The same with the object's TRANSLATION found already (null without one).
    bool PlaceObject(const GameObjectPtr& object, NiPoint3* translation, const cPosition& position, float fineX,
                     float fineY, bool onMesh);
    bool BuildWorld(int32 tilesPerSide);
    bool BuildMesh(int32 tilesPerSide);
    bool CreateOctagonShapes();
    void CreateCellShapes();
    void PlaceVertexPositions();
    void CreateObstacleSetsAndContexts();
    void SizeCellTables();
    void CreateCellTemplates();
    void ReleaseCellTables();

    // The cell-kind tables brought to the kinds a vertex has, as the terrain gives them.
    using CellKinds = collisioncells::CellKinds;
    bool IsCellTableVertex(int32 vertex) const;
    void ApplyObstacleCell(int32 kind, int32 vertex, const CellKinds& kinds);
    void ApplyObstacleCells(int32 vertex, const CellKinds& kinds);
    void ApplyWaterCell(int32 vertex, float depth);
    void ApplyFlagCell(int32 kind, int32 vertex, bool holds);
    void ApplyCell(int32 vertex, const CellKinds& kinds);
    // Per vertex: bit kind - 1 for the obstacle kinds whose agent it has, mud and lawn; the
    // obstacles' directions two bits a kind. The timer walk compares against these rather
    // than reading every table.
    struct CellKindState
    {
        uint8 mask = 0;
        uint8 headings = 0;
    };
    // The obstacles (and actors with withActors) filed in m_QueryCells, ascending and each
    // once, in m_QueryCandidates.
    const STDvector<uint32>& CollectQueryCandidates(bool withActors) const;
    // The cells around the object an overlap query files its candidates under, in m_QueryCells;
    // false for none.
    bool SelectQueryCells(const GameObject& object) const;
    // The exact overlaps of an object with the box own, added to an empty out: the candidates
    // whose boxes meet own, tested on their own. True when out is not empty.
    bool CollectExactOverlaps(const GameObject& object, const ObstacleBox& own, bool withActors, IdSet& out) const;
    // The kind's direction in state taken from headings.
    static void SetHeading(CellKindState& state, int32 kind, uint8 headings);
    void AddCellAgent(int32 kind, int32 vertex, uint8 headings);
    void RemoveCellAgent(int32 kind, int32 vertex);
    // Moves the kind's template onto the vertex; false without one.
    GameObject* MoveTemplateTo(int32 kind, int32 vertex);

    STDvector<iAgent*> m_CellAgents[kObstacleKindCount];
    STDvector<float> m_WaterDepths;
    STDvector<CellKindState> m_CellKindStates;
    GameObjectPtr m_CellTemplates[kCellKindCount];
    PathEngineObstacleSet* m_ObstacleSets[kCollisionTypeCount] = {};
    PathEngineContext* m_ContextsA[kCollisionTypeCount] = {};
    PathEngineContext* m_ContextsB[kCollisionTypeCount] = {};
    float m_fLevelStep = 0.0f;
    STDvector<float> m_SymmetricSizes;
    STDvector<PathEngineShape*> m_SymmetricShapes;
    PathEngineShape* m_CellShapes[kObstacleKindCount] = {};
    bool m_bUpdateRegistered = false;
    // The cells and candidates of the last overlap query, kept so that queries allocate
    // nothing for them.
    mutable STDvector<std::pair<int32, float>> m_QueryCells;
    mutable STDvector<uint32> m_QueryCandidates;
    // The world box of every agent this world placed, kept with each place, move and removal.
    std::unique_ptr<ObstacleBoxTable> m_pObstacleBoxes;
};

CollisionSystemImpl* COLLISIONSYSTEM();
