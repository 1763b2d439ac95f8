#pragma once
// Collision tests and path finding on the path-finding library.
#include <map>
#include <set>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "platform/pathengine/cPosition.h"

class iAgent;
class iMesh;
class NiPoint3;
class PathEngineContext;
class PathEngineObstacleSet;
class PathEnginePath;
class PathEngineRoot;
class PathEngineShape;

class CollisionSystemImpl : public Singleton<CollisionSystemImpl>
{
public:
    ~CollisionSystemImpl() override;

    // --- The world the objects live in, least form (CollisionSystemLeastWorld.cpp): a flat
    // mesh over the terrain, the octagon shapes, and per collision type an obstacle set and
    // two contexts that both see it. ---
    bool LoadPathEngine(int32 tilesPerSide, int32 verticesPerTileSide, int32 cellSize);
    void ReleasePathEngine();
    // The mesh position under (x, y); cell -1 off the mesh or without one.
    cPosition GetPositionAt(int32 x, int32 y) const;
    cPosition GetNearestMeshPosition(float x, float y) const;
    // The largest octagon not above radius (the smallest for any radius below it); radius
    // becomes its size. None without shapes.
    PathEngineShape* GetSymmetricShape(float& radius) const;
    PathEngineContext* GetContext(const String& name, GameObjectPtr object, bool useContextsB) const;
    int32 GetMemoryUsage() const;

    int32 m_iVerticesPerSide = 0;
    int32 m_iVertexCount = 0;
    int32 m_iCellSize = 0;
    bool m_bReady = false;
    PathEngineRoot* m_pRoot = nullptr;
    iMesh* m_pMesh = nullptr;
    std::map<String, PathEngineObstacleSet*> m_ObstacleSets;
    std::map<String, PathEngineContext*> m_ContextsA;
    std::map<String, PathEngineContext*> m_ContextsB;
    STDvector<float> m_SymmetricSizes;
    STDvector<PathEngineShape*> m_SymmetricShapes;

    // The ground-following points of a path's route, appended to out: for now the route's
    // own positions, each at the terrain's height; angle (degrees), step and spacing wait
    // for the stepping over the ground. False for no path, fewer than two positions or a
    // terrain that gives no height.
    bool SamplePathOnTerrain(PathEnginePath* path, STDvector<NiPoint3>& out, float angle, float step,
                             float spacing);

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
    bool MoveObjectTo(GameObjectPtr object, const NiPoint3& point);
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

    // --- Placement queries, until the query side comes ---
    // The position itself when it is on the mesh (any radius finds it free).
    bool FindFreePositionNear(int32 type, GameObjectPtr actor, cPosition& position, float radius,
                              bool restricted);
    // At the middle of the side (0 front, 1 right, 2 back, 3 left in the target's frame), one
    // actor's DIMENSION.x beyond the target's DIMENSION.x, facing the target.
    bool ComputeInteractionPosition(cPosition& position, float& heading, GameObjectPtr actor,
                                    GameObjectPtr target, int32 side, int32 alignment, int32 depthMode);
    bool IsValidPosition(const cPosition& position) const;

    // --- Members for the objects ---
    // Ids of the objects this world gave handles to.
    std::set<uint32> m_ObjectsWithHandles;

    // Levels spread evenly between the smallest and the largest.
    int32 m_iLevelCount = 0;
    float m_fMinLevel = 0.0f;
    float m_fMaxLevel = 0.0f;
    int32 m_iSettingA = 0;
    int32 m_iSettingB = 0;
};

CollisionSystemImpl* COLLISIONSYSTEM();
