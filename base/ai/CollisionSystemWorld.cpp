// The collision system's world: loading and releasing it on the path-finding library, the
// positions of the terrain vertices, the octagon shapes and the contexts per collision type.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "base/ai/AIHost.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/ObstacleBoxTable.h"
#include "base/ai/ObjectScanController.h"
#include "base/ai/SelfTestPathEngine.h"
#include "base/ai/cErrorHandler.h"
#include "base/ai/cPartitionedSquare.h"
#include "base/gameobject/GameObject.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEngineObstacleSet.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iMesh.h"

namespace
{
const char16_t* const kCollisionWorldLogSource = u"Source\\CollisionSystem";
const char* const kUpdateHandlerName = "CollisionSystemImpl::Update";
const char* const kLibraryName = "pathEngine";
constexpr int32 kTimerEvent = 2;
// Passed as the height of each point looked up, and in GetNearestMeshPosition as the vertical
// search range too, so a search that starts this high still reaches down to height 0.
constexpr int32 kPointHeight = 10000000;
// The library takes coordinates within +-2^24; a larger terrain gets no mesh of its own.
constexpr int64 kMeshCoordinateLimit = int64(1) << 24;
// Side of the largest vertex lattice the terrain makes.
constexpr int64 kMaxVerticesPerSide = int64(1) << 15;

// Two triangles from (0, 0) to (49600, 49600): the mesh when none can be built for the terrain.
const char kFallbackMesh[] =
    "<mesh><mesh3D><verts><vert x=\"0\" y=\"49600\"/><vert x=\"49600\" y=\"49600\"/><vert x=\"0\" y=\"0\"/>"
    "<vert x=\"49600\" y=\"0\"/></verts><tris><tri edge0StartVert=\"0\" edge1StartVert=\"1\" "
    "edge2StartVert=\"2\"/>"
    "<tri edge0StartVert=\"1\" edge1StartVert=\"3\" edge2StartVert=\"2\" "
    "edge2Connection=\"0\"/></tris></mesh3D></mesh>";

// Shared by the library load, the version check and the self test, so it has to outlive any single
// CollisionSystemImpl.
cErrorHandler g_collisionErrorHandler;

// A float coordinate as the library's integer one; false when it is no number or too far.
bool ToMeshCoordinate(float value, int32& out)
{
    // Written as a negated "less than" because a comparison with NaN is false: NaN is refused
    // along with infinities and large values, before the cast could be undefined. 16777215 passes,
    // 16777216 does not.
    if (!(std::fabs(value) < static_cast<float>(kMeshCoordinateLimit)))
    {
        // The callers build their off-mesh answers from this output even after a failure, so it
        // must hold a defined value.
        out = 0;
        return false;
    }
    // The cast cuts towards zero, so -0.5 becomes 0. A caller that needs the next lower integer
    // applies floor first, as GetPositionAtPoint does.
    out = static_cast<int32>(value);
    return true;
}
} // namespace

namespace
{
// The type names with their lengths: every walker's collision query finds its type by name,
// and a length told apart first spares measuring and comparing the others.
constexpr std::string_view kCollisionTypeViews[CollisionSystemImpl::kCollisionTypeCount] = {
    "standard", "master", "animal", "wanimal", "visitor", "wvisitor", "staff", "fencetool"};

// The type's index, or -1 for a name that is none.
int32 CollisionTypeIndex(std::string_view name)
{
    // The index found here also selects the entry in m_ObstacleSets, m_ContextsA and m_ContextsB,
    // so the order of the names and of those arrays must stay the same: "animal" is 2 in all of
    // them.
    for (int32 type = 0; type < CollisionSystemImpl::kCollisionTypeCount; ++type)
        if (name == kCollisionTypeViews[type])
            return type;
    return -1;
}
} // namespace

// The views are made from string literals, so data() points to text that ends in a zero and lives
// as long as the program.
const char* const CollisionSystemImpl::kCollisionTypeNames[kCollisionTypeCount] = {
    kCollisionTypeViews[0].data(), kCollisionTypeViews[1].data(), kCollisionTypeViews[2].data(),
    kCollisionTypeViews[3].data(), kCollisionTypeViews[4].data(), kCollisionTypeViews[5].data(),
    kCollisionTypeViews[6].data(), kCollisionTypeViews[7].data()};

CollisionSystemImpl::CollisionSystemImpl() : m_pObstacleBoxes(std::make_unique<ObstacleBoxTable>()) {}

CollisionSystemImpl::~CollisionSystemImpl()
{
    ReleasePathEngine();
}

PathEngineRoot* CollisionSystemImpl::LoadPathEngineLibrary(iErrorHandler* handler)
{
    // The library is part of the program: only a missing entry can fail, reported as a
    // failed load would be.
    PathEngineRoot* root = nullptr;
    if (!AIHost::Get()->OpenPathLibrary(handler, root))
    {
        ErrorAt(kCollisionWorldLogSource, __LINE__)
            ->ErrorFormat(u"Error: Failed to obtain PathEngine entrypoint in #", kLibraryName);
        ErrorAt(kCollisionWorldLogSource, __LINE__)->ErrorFormat(u"GetLastError() #", 0);
        return nullptr;
    }
    return root;
}

bool CollisionSystemImpl::LoadPathEngine(int32 tilesPerSide, int32 verticesPerTileSide, int32 cellSize)
{
    // A second load starts from nothing. BuildMesh keeps a mesh that is already there, so without
    // this release the new terrain would run on the old mesh.
    ReleasePathEngine();
    // Neighbouring tiles share their border vertices: 5 vertices per tile side and 10 tiles give 4
    // * 10 + 1 = 41, not 50. The 64-bit arithmetic keeps large arguments from overflowing before
    // the check below.
    const int64 side = (int64(verticesPerTileSide) - 1) * int64(tilesPerSide) + 1;
    // With side at most 32767, side * side is at most 1,073,676,289, which still fits the 32-bit
    // vertex count.
    if (side < 1 || side >= kMaxVerticesPerSide)
    {
        ErrorAt(kCollisionWorldLogSource, __LINE__)
            ->DebugFormat(u"LoadPathEngine: terrain of # vertices per side refused", side);
        return false;
    }
    m_iVerticesPerSide = static_cast<int32>(side);
    m_iVertexCount = static_cast<int32>(side * side);
    m_iCellSize = cellSize;
    // The length of the terrain's side: 41 vertices have 40 gaps, so a cell size of 100 gives
    // 4000.
    m_pObstacleBoxes->Reset(int64(side - 1) * cellSize);
    m_bReady = true;
    m_kQueryCallBack.m_iFrequency = m_iSettingA;
    m_kQueryCallBack.m_iQueryLimit = m_iSettingB;

    // A world that cannot be finished is not left half built for the queries.
    if (!BuildWorld(tilesPerSide))
    {
        ReleasePathEngine();
        return false;
    }
    // Registered only after the world is complete. ReleasePathEngine unregisters it by the same
    // event and handler name, so the two places must agree.
    auto* callback = NewCallback<MethodCallback1Param<CollisionSystemImpl, bool, const EventData&>>(
        this, &CollisionSystemImpl::Update);
    m_bUpdateRegistered = AIRegisterCallback(kUpdateHandlerName, callback, kTimerEvent, 0, 0, 1, 2);
    return true;
}

// Each step uses what the earlier ones made: the root makes the mesh and the shapes, the mesh
// makes positions, obstacle sets and contexts, and the cells are updated last. On false the caller
// releases whatever was already created.
bool CollisionSystemImpl::BuildWorld(int32 tilesPerSide)
{
    m_pRoot = LoadPathEngineLibrary(&g_collisionErrorHandler);
    if (!m_pRoot)
        return false;
    // Accepts major version 5 from minor version 3 upwards; 5.2 and 6.0 are both refused.
    if (m_pRoot->getMajorVersion() != 5 || m_pRoot->getMinorVersion() <= 2)
    {
        g_collisionErrorHandler.handle(
            "Fatal", "LoadPathEngine: pathengine version is incompatible with headers used for compilation.",
            nullptr);
        return false;
    }
    if (!SelfTestPathEngine(m_pRoot, &g_collisionErrorHandler))
        return false;
    // The result is not tested here because the later steps look at m_pMesh themselves: shapes are
    // then made without preparation, and no obstacle sets or contexts are created.
    BuildMesh(tilesPerSide);
    if (!CreateOctagonShapes())
        return false;
    CreateCellShapes();
    PlaceVertexPositions();
    CreateObstacleSetsAndContexts();
    SizeCellTables();
    CreateCellTemplates();
    // The cell objects of every vertex announce themselves in one pass at the end.
    ObjectScanController::HoldAnnouncements();
    UpdateEveryCell();
    ObjectScanController::ReleaseAnnouncements();
    return true;
}

// Tries a partitioned square that covers the terrain first and loads the fixed fallback mesh when
// that gives nothing. A mesh that already exists is kept, and true means m_pMesh is set.
bool CollisionSystemImpl::BuildMesh(int32 tilesPerSide)
{
    if (m_pMesh || tilesPerSide <= 0)
        return m_pMesh != nullptr;
    // The squares' edge is the least whole length with which they span the terrain: a
    // tenth of a tile rounded down would leave the far vertices off the mesh.
    const int64 divisions = int64(tilesPerSide) * 10;
    double extent = double(m_iCellSize) * double(m_iVerticesPerSide - 1);
    // The terrain's own world size counts only when its vertex count per side matches this load;
    // the larger of the two extents wins, so that neither reaches past the mesh.
    if (TerrainImpl::Exists() && TERRAINIMPL()->GetSize() == m_iVerticesPerSide)
        extent = std::max(extent, double(TERRAINIMPL()->GetWorldSize()));
    // For 10 tiles and an extent of 1005 there are 100 divisions; 10.05 is rounded up to 11 and
    // the mesh spans 1100. An edge of 10 would end at 1000.
    const int64 edge = extent > 0.0 ? static_cast<int64>(std::ceil(extent / double(divisions))) : 0;
    if (divisions * edge < kMeshCoordinateLimit && divisions <= std::numeric_limits<int32>::max())
    {
        const cPartitionedSquare square(0, 0, static_cast<int32>(edge), static_cast<int32>(divisions));
        const iFaceVertexMesh* const pieces[] = {&square};
        // Options are pairs of name and value, and the null pointer ends the list.
        const char* const options[] = {"allowCollisionWithoutPreprocess", "true", "useIdentityMapping",
                                       "true", nullptr};
        m_pMesh = m_pRoot->buildMeshFromContent(pieces, 1, options);
    }
    if (!m_pMesh)
    {
        const char* const options[] = {"useIdentityMapping", "true", nullptr};
        // The size passed leaves out the literal's closing zero, which is not part of the XML.
        m_pMesh = m_pRoot->loadMeshFromBuffer("xml", kFallbackMesh, sizeof(kFallbackMesh) - 1, options);
    }
    return m_pMesh != nullptr;
}

// Fills two parallel arrays in which index i is the same level. The sizes must rise with the
// index, because GetSymmetricShape searches them from the top down.
bool CollisionSystemImpl::CreateOctagonShapes()
{
    const int32 count = m_iLevelCount;
    // At least two levels are needed, since the step divides by count - 1. The negated comparison
    // also refuses a NaN minimum.
    if (count <= 1 || !(m_fMinLevel > 0.01f))
        return false;
    // A minimum of 20, a maximum of 100 and 5 levels give a step of 20 and the sizes 20, 40, 60,
    // 80 and 100.
    m_fLevelStep = (m_fMaxLevel - m_fMinLevel) / static_cast<float>(count - 1);
    if (!(m_fLevelStep > 0.0f))
        return false;
    m_SymmetricSizes.assign(static_cast<std::size_t>(count), 0.0f);
    m_SymmetricShapes.assign(static_cast<std::size_t>(count), nullptr);
    float size = m_fMinLevel;
    for (int32 i = 0; i < count; ++i, size += m_fLevelStep)
    {
        PathEngineShape* shape = CreateOctagonShape(size);
        if (!shape)
            continue;
        if (m_pMesh)
        {
            // Both preparations belong to this pair of mesh and shape; ReleasePathEngine gives
            // them back before it destroys either.
            m_pMesh->prepareForCollision(shape, nullptr);
            m_pMesh->prepareForPathFinding(shape, nullptr);
        }
        m_SymmetricShapes[static_cast<std::size_t>(i)] = shape;
        m_SymmetricSizes[static_cast<std::size_t>(i)] = size;
    }
    return true;
}

// Makes one octagon around the origin, or returns null without a root, for a size out of range or
// for corners the library rejects. The caller takes over the shape and must destroy it.
PathEngineShape* CollisionSystemImpl::CreateOctagonShape(float size) const
{
    int32 whole = 0;
    if (!m_pRoot || !ToMeshCoordinate(size, whole))
        return nullptr;
    // Working in whole tenths keeps the corners symmetric integers. Size 57 gives k = 5, so the
    // corners are at 20 and 45 and the octagon reaches 45 from its centre, not 57.
    const int32 k = whole / 10;
    const int32 coordinates[16] = {4 * k,  9 * k,  9 * k,  4 * k,  9 * k,  -4 * k, 4 * k,  -9 * k,
                                   -4 * k, -9 * k, -9 * k, -4 * k, -9 * k, 4 * k,  -4 * k, 9 * k};
    if (!m_pRoot->shapeIsValid(8, coordinates))
        return nullptr;
    return m_pRoot->newShape(8, coordinates);
}

// Each entry of m_CellShapes gets its own square of one cell, centred on the origin. If the
// library rejects the corners, the entries stay as they were.
void CollisionSystemImpl::CreateCellShapes()
{
    // Halving drops the remainder: a cell of 100 gives corners at 50 and -50, while one of 25
    // gives 12 and a square 24 wide.
    const int32 h = m_iCellSize >> 1;
    const int32 coordinates[8] = {h, h, h, -h, -h, -h, -h, h};
    if (!m_pRoot->shapeIsValid(4, coordinates))
        return;
    for (PathEngineShape*& shape : m_CellShapes)
        shape = m_pRoot->newShape(4, coordinates);
}

// Caches the mesh position of each terrain vertex, so that GetVertexPosition needs no library
// lookup. The array is sized even without a mesh and then holds default positions.
void CollisionSystemImpl::PlaceVertexPositions()
{
    m_VertexPositions.assign(static_cast<std::size_t>(m_iVertexCount), cPosition());
    if (!m_pMesh)
        return;
    const TerrainImpl* terrain = TerrainImpl::Exists() ? TERRAINIMPL() : nullptr;
    const IAPGrid2D<int> grid = terrain ? terrain->m_kGrid : IAPGrid2D<int>();
    // World units between neighbouring vertices; a lattice of one vertex has no spacing.
    float spacing = terrain ? grid.m_fStepX * terrain->GetWorldSize() : 0.0f;
    // With a spacing of 0 every vertex ends up at (1, 1) through the edge adjustment below,
    // instead of carrying NaN into the lookup.
    if (!std::isfinite(spacing))
        spacing = 0.0f;
    for (int32 vertex = 0; vertex < m_iVertexCount; ++vertex)
    {
        int column = -1;
        int row = -1;
        grid.IndexToXY(vertex, column, row);
        float x = static_cast<float>(column) * spacing;
        float y = static_cast<float>(row) * spacing;
        // The mesh's own edge at 0 is left for a point just inside it.
        if (x == 0.0f)
            x = 1.0f;
        if (y == 0.0f)
            y = 1.0f;
        int32 ix = 0;
        int32 iy = 0;
        // A vertex whose coordinates the library cannot take keeps the default position assigned
        // above.
        if (ToMeshCoordinate(x, ix) && ToMeshCoordinate(y, iy))
            m_VertexPositions[static_cast<std::size_t>(vertex)] =
                m_pMesh->positionFor3DPoint(ix, iy, kPointHeight);
    }
}

// Each collision type gets one obstacle set and two contexts.
void CollisionSystemImpl::CreateObstacleSetsAndContexts()
{
    if (!m_pMesh)
        return;
    for (PathEngineObstacleSet*& set : m_ObstacleSets)
        set = m_pMesh->newObstacleSet();
    for (PathEngineContext*& context : m_ContextsA)
        context = m_pMesh->newContext();
    for (PathEngineContext*& context : m_ContextsB)
        context = m_pMesh->newContext();
    // Both contexts of a type hold the same set, so an obstacle put into the set counts in either
    // of them.
    for (int32 type = 0; type < kCollisionTypeCount; ++type)
    {
        if (!m_ObstacleSets[type])
            continue;
        if (m_ContextsB[type])
            m_ContextsB[type]->addObstacleSet(m_ObstacleSets[type]);
        if (m_ContextsA[type])
            m_ContextsA[type]->addObstacleSet(m_ObstacleSets[type]);
    }
}

// Takes the world down in the reverse sense of its making, users before what they use. The null
// checks and the resets let it run when nothing was loaded, after a load that stopped halfway, or
// twice in a row.
void CollisionSystemImpl::ReleasePathEngine()
{
    AIUnregisterCallback(kTimerEvent, kUpdateHandlerName);
    m_bUpdateRegistered = false;
    // The objects give their handles back before the world they belong to goes.
    ReleaseObjectHandles();

    for (PathEngineShape* shape : m_SymmetricShapes)
    {
        if (!shape)
            continue;
        if (m_pMesh)
        {
            // This needs mesh and shape both alive, so it comes before the shape's destroy and
            // long before the mesh's.
            m_pMesh->releaseCollisionPreparation(shape);
            m_pMesh->releasePathFindingPreparation(shape);
        }
        shape->destroy();
    }
    m_SymmetricShapes.clear();
    m_SymmetricSizes.clear();
    for (PathEngineShape*& shape : m_CellShapes)
    {
        if (shape)
            shape->destroy();
        shape = nullptr;
    }
    m_VertexPositions.clear();
    ReleaseCellTables();

    // A set is held by two contexts, so all sets are detached in a pass of their own before the
    // next loop destroys any set or context.
    for (int32 type = 0; type < kCollisionTypeCount; ++type)
    {
        if (!m_ObstacleSets[type])
            continue;
        if (m_ContextsB[type])
            m_ContextsB[type]->removeObstacleSet(m_ObstacleSets[type]);
        if (m_ContextsA[type])
            m_ContextsA[type]->removeObstacleSet(m_ObstacleSets[type]);
    }
    for (int32 type = 0; type < kCollisionTypeCount; ++type)
    {
        if (m_ObstacleSets[type])
            m_ObstacleSets[type]->destroy();
        if (m_ContextsA[type])
            m_ContextsA[type]->destroy();
        if (m_ContextsB[type])
            m_ContextsB[type]->destroy();
        m_ObstacleSets[type] = nullptr;
        m_ContextsA[type] = nullptr;
        m_ContextsB[type] = nullptr;
    }

    if (m_pMesh)
        m_pMesh->destroy();
    // What the game objects still hold goes stale; they free it themselves.
    if (m_pRoot)
        m_pRoot->deleteAllObjects();
    // Cleared so that the next BuildMesh builds a new mesh and position lookups until then answer
    // off the mesh.
    m_pMesh = nullptr;
    m_pRoot = nullptr;
    m_iVertexCount = 0;
}

// An estimate, not a measurement: each counted element stands for 4 bytes, pointers included, and
// each vertex position for 12.
int32 CollisionSystemImpl::GetMemoryUsage() const
{
    std::size_t elements = m_WaterDepths.size() + m_SymmetricSizes.size() + m_SymmetricShapes.size();
    for (int32 kind = 0; kind < kObstacleKindCount; ++kind)
        // An agent and a heading per vertex.
        elements += 2 * m_CellAgents[kind].size();
    for (int32 type = 0; type < kCollisionTypeCount; ++type)
        elements +=
            (m_ObstacleSets[type] ? 1 : 0) + (m_ContextsA[type] ? 1 : 0) + (m_ContextsB[type] ? 1 : 0);
    // A heading per obstacle kind and vertex, mud and lawn as two bits per vertex.
    const std::size_t bits = 2 * ((m_CellKindStates.size() + 7) / 8);
    // The bit planes are rounded up to whole bytes: 10 states take (10 + 7) / 8 = 2 bytes per
    // plane, 4 for both.
    return static_cast<int32>(400 + 12 * m_VertexPositions.size() + 4 * elements + bits);
}

// Off-mesh positions keep the coordinates that were asked for, so two of them can differ in x and
// y; here they count as equal all the same.
bool CollisionSystemImpl::PositionsEqual(const cPosition& a, const cPosition& b)
{
    return (a.cell == -1 && b.cell == -1) || a == b;
}

// The reference points into m_VertexPositions or to a static off-mesh position. One into the array
// becomes invalid when a load or release refills or clears it, so copy what must last longer.
const cPosition& CollisionSystemImpl::GetVertexPosition(int32 vertex) const
{
    static const cPosition s_offMesh(0, 0, -1);
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= m_VertexPositions.size() ||
        vertex >= m_iVertexCount)
        return s_offMesh;
    return m_VertexPositions[static_cast<std::size_t>(vertex)];
}

// Cell -1 marks a point off the mesh, and the coordinates come back unchanged, so the caller still
// knows where it asked. Test the cell before using the result on the mesh.
cPosition CollisionSystemImpl::GetPositionAt(int32 x, int32 y) const
{
    if (!m_pMesh)
        return cPosition(x, y, -1);
    // The library answers a face that holds the point, or cell -1: a second test of the
    // answer would only repeat the lookup's own.
    const cPosition position = m_pMesh->positionFor3DPoint(x, y, kPointHeight);
    if (position.cell == -1)
        return cPosition(x, y, -1);
    return position;
}

cPosition CollisionSystemImpl::GetPositionAtPoint(float x, float y) const
{
    int32 ix = 0;
    int32 iy = 0;
    // Floor keeps points just below 0 outside: -0.5 becomes -1, where a plain cast would give 0
    // and move it onto the edge. A coordinate out of range comes back as 0 with cell -1.
    if (!ToMeshCoordinate(std::floor(x), ix) || !ToMeshCoordinate(std::floor(y), iy))
        return cPosition(ix, iy, -1);
    return GetPositionAt(ix, iy);
}

// Unlike GetPositionAt, this searches around the point, so a place beside the mesh can still get a
// position on it.
cPosition CollisionSystemImpl::GetNearestMeshPosition(float x, float y) const
{
    int32 ix = 0;
    int32 iy = 0;
    const bool inRange = ToMeshCoordinate(x, ix) && ToMeshCoordinate(y, iy);
    if (!m_pMesh || !inRange)
        return cPosition(ix, iy, -1);
    // The search may span the whole terrain: 41 vertices with cells of 100 give 4100. The product
    // is formed in 64 bits and capped before it is narrowed.
    const int64 range = std::min<int64>(int64(m_iCellSize) * m_iVerticesPerSide, kMeshCoordinateLimit);
    const cPosition position =
        m_pMesh->positionNear3DPoint(ix, iy, kPointHeight, static_cast<int32>(range), kPointHeight);
    if (position.cell == -1 || !m_pMesh->positionIsValid(position))
        return cPosition(ix, iy, -1);
    return position;
}

// Distances below 1 and NaN return the start itself, and a start off the mesh is returned as it
// is. The target is not pulled back onto the mesh, so its cell can be -1.
cPosition CollisionSystemImpl::GetPositionAtDistance(const cPosition& position, float distance,
                                                     float heading) const
{
    if (position.cell == -1 || !(distance >= 1.0f))
        return position;
    // The negated heading turns towards smaller y: 10 units from (100, 100) at a heading of pi/2
    // lead to (100, 90).
    return GetPositionAtPoint(static_cast<float>(position.x) + std::cos(-heading) * distance,
                              static_cast<float>(position.y) + std::sin(-heading) * distance);
}

// Picks the largest level not above the radius and writes that level's size back, so the caller
// goes on with the size the shape stands for. With levels 20 to 100 in steps of 20, a radius of 75
// becomes 60, and 10 becomes 20. The shape stays owned here, and the result can be null.
PathEngineShape* CollisionSystemImpl::GetSymmetricShape(float& radius) const
{
    if (m_SymmetricShapes.empty() || m_iLevelCount <= 1)
        return nullptr;
    for (std::size_t i = m_SymmetricShapes.size(); i-- > 0;)
        if (radius >= m_SymmetricSizes[i])
        {
            radius = m_SymmetricSizes[i];
            return m_SymmetricShapes[i];
        }
    radius = m_SymmetricSizes[0];
    return m_SymmetricShapes[0];
}

// Null for an unknown type name, and also when no mesh existed to create the contexts from.
PathEngineContext* CollisionSystemImpl::GetContext(const String& name, const GameObjectPtr&,
                                                   bool useContextsB) const
{
    const int32 type = CollisionTypeIndex(name);
    if (type < 0)
        return nullptr;
    return useContextsB ? m_ContextsB[type] : m_ContextsA[type];
}

// Without own, the type's shared context is returned. With it, the object's private context is
// switched over to the named type's obstacle set, so it serves one type at a time and changes
// although this method is const.
PathEngineContext* CollisionSystemImpl::GetQueryContext(const String& name, const GameObjectPtr& object,
                                                        bool own) const
{
    if (!own)
        return GetContext(name, object, false);
    PathEngineObstacleSet* set = GetObstacleSet(name);
    if (!set || !object || !object->m_pCollisionContext)
        return nullptr;
    PathEngineContext* context = object->m_pCollisionContext;
    // One type's obstacles at a time: the set of the last query goes.
    for (int32 i = context->getNumberOfObstacleSets(); i-- > 0;)
        if (PathEngineObstacleSet* held = context->getObstacleSet(i); held != set)
            context->removeObstacleSet(held);
    // After the loop the context holds either the wanted set or nothing, so this test keeps a
    // repeated query for the same type from adding the set twice.
    if (context->getNumberOfObstacleSets() == 0)
        context->addObstacleSet(set);
    return context;
}

PathEngineObstacleSet* CollisionSystemImpl::GetObstacleSet(const String& name) const
{
    const int32 type = CollisionTypeIndex(name);
    return type < 0 ? nullptr : m_ObstacleSets[type];
}

void CollisionSystemImpl::SetQueryBounds(PathEngineContext* context, const cPosition& position) const
{
    if (!context)
        return;
    // A radius of 0 means unbounded; bounds left on the context by an earlier query must then be
    // removed.
    if (m_iQueryRadius == 0)
    {
        context->clearQueryBounds();
        return;
    }
    // A valid m_kQueryCentre takes precedence over the position passed in.
    const cPosition& centre = IsValidPosition(m_kQueryCentre) ? m_kQueryCentre : position;
    // A place far beyond the mesh must not wrap the bounds round: they are clamped.
    const auto bound = [](int64 value)
    {
        return static_cast<int32>(std::clamp<int64>(value, std::numeric_limits<int32>::min(),
                                                     std::numeric_limits<int32>::max()));
    };
    // Being 64-bit, it makes the sums below 64-bit too, so they cannot overflow before the clamp.
    // Centre 100 and radius 500 give -400 to 600.
    const int64 r = m_iQueryRadius;
    context->setQueryBounds(bound(centre.x - r), bound(centre.y - r), bound(centre.x + r), bound(centre.y + r));
}
