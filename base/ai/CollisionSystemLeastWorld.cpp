// The least world the game objects need, until the full load with the cell kinds lands:
// one flat mesh over the terrain, the octagon shapes, and per collision type an obstacle
// set seen by its two contexts.
#include <cmath>

#include "base/ai/CollisionSystemImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/StringConversion.h"
#include "platform/pathengine/PathEngineContext.h"
#include "platform/pathengine/PathEngineObstacleSet.h"
#include "platform/pathengine/PathEngineRoot.h"
#include "platform/pathengine/PathEngineShape.h"
#include "platform/pathengine/iErrorHandler.h"
#include "platform/pathengine/iMesh.h"

namespace
{
// These names are the keys of the obstacle set map and both context maps, so all three hold the
// same keys once a mesh exists. GetContext gives null for any other name, and WalkAgentContexts
// then skips it.
const char* const kLeastWorldTypes[] = {"standard", "master", "animal",   "wanimal",
                                        "visitor",  "wvisitor", "staff", "fencetool"};

class LeastWorldErrorHandler : public iErrorHandler
{
public:
    int handle(const char* type, const char* description, const char* const* attributes) override
    {
        String text;
        // The attributes come as a flat array of name and value pointers that ends at a null name,
        // hence the step of two.
        for (const char* const* pair = attributes; pair && pair[0]; pair += 2)
            text += String("name=") + pair[0] + ";value=" + (pair[1] ? pair[1] : "");
        ErrorAt(u"Source\\CollisionSystem", __LINE__)
            ->ErrorFormat(u"pathengine error:#;#;#", String(type ? type : ""),
                          String(description ? description : ""), text);
        return 0;
    }
};

// One root for the process, as the library is loaded once: objects still holding stale
// handles of an earlier world can always give them back.
PathEngineRoot* LeastWorldRoot()
{
    // Never freed, so that it outlives every singleton that reports through it.
    static LeastWorldErrorHandler* s_handler = new LeastWorldErrorHandler();
    // Created on the first call only. If creation gives null, that null is kept and each later
    // LoadPathEngine returns false.
    static PathEngineRoot* s_root = CreatePathEngineRoot(s_handler);
    return s_root;
}

bool LeastWorldCoordinate(float value, int32& out)
{
    // Written as a negated comparison so that NaN fails too. The bound is the largest float below
    // 2^31, which keeps the cast defined. The cast drops the fraction towards zero, so -0.5
    // becomes 0.
    if (!(std::fabs(value) < 2147483520.0f))
        return false;
    out = static_cast<int32>(value);
    return true;
}
} // namespace

CollisionSystemImpl::~CollisionSystemImpl()
{
    ReleasePathEngine();
}

// The level count and the minimum and maximum level must be set before this call. True means the
// shapes were built; the mesh may still be null, and position queries then answer with cell -1.
bool CollisionSystemImpl::LoadPathEngine(int32 tilesPerSide, int32 verticesPerTileSide, int32 cellSize)
{
    ReleasePathEngine();
    // Neighbouring tiles share their border vertices: 3 tiles of 5 vertices give 4 * 3 + 1 = 13
    // per side, 169 in all.
    m_iVerticesPerSide = (verticesPerTileSide - 1) * tilesPerSide + 1;
    m_iVertexCount = m_iVerticesPerSide * m_iVerticesPerSide;
    m_iCellSize = cellSize;
    m_bReady = true;
    m_pRoot = LeastWorldRoot();
    if (!m_pRoot)
        return false;

    // The mesh covers the whole terrain extent.
    const int64 extent = static_cast<int64>(cellSize) * (verticesPerTileSide - 1) * tilesPerSide;
    if (tilesPerSide > 0 && extent > 0 && extent < (1 << 24))
    {
        const std::string e = std::to_string(extent);
        // Two triangles over the square, 0-1-2 and 1-3-2, which meet along the diagonal between
        // vertices 1 and 2.
        const std::string text = "<mesh><mesh3D><verts><vert x=\"0\" y=\"" + e + "\"/><vert x=\"" + e + "\" y=\"" + e +
                                 "\"/><vert x=\"0\" y=\"0\"/><vert x=\"" + e +
                                 "\" y=\"0\"/></verts><tris><tri edge0StartVert=\"0\" edge1StartVert=\"1\" "
                                 "edge2StartVert=\"2\"/><tri edge0StartVert=\"1\" edge1StartVert=\"3\" "
                                 "edge2StartVert=\"2\" edge2Connection=\"0\"/></tris></mesh3D></mesh>";
        const char* const options[] = {"useIdentityMapping", "true", nullptr};
        m_pMesh = m_pRoot->loadMeshFromBuffer("xml", text.c_str(), static_cast<uint32>(text.size()), options);
    }

    // A failed load leaves no half-built world for queries to run on.
    const float step = m_iLevelCount > 1 ? (m_fMaxLevel - m_fMinLevel) / static_cast<float>(m_iLevelCount - 1) : 0.0f;
    // The negated tests also catch NaN levels. A positive step keeps the sizes ascending, which
    // GetSymmetricShape relies on. Levels from 10 to 50 with a count of 5 give a step of 10.
    if (m_iLevelCount <= 1 || !(m_fMinLevel > 0.01f) || !(step > 0.0f))
    {
        ReleasePathEngine();
        return false;
    }
    float size = m_fMinLevel;
    for (int32 i = 0; i < m_iLevelCount; ++i, size += step)
    {
        // Integer division makes the octagon coarser than its size: 25 gives k = 2, with corners
        // at 8 and 18. A size below 10 gives k = 0 and collapses all corners into one point.
        const int32 k = static_cast<int32>(size) / 10;
        const int32 octagon[] = {4 * k, 9 * k, 9 * k, 4 * k, 9 * k, -4 * k, 4 * k, -9 * k,
                                 -4 * k, -9 * k, -9 * k, -4 * k, -9 * k, 4 * k, -4 * k, 9 * k};
        PathEngineShape* shape = m_pRoot->shapeIsValid(8, octagon) ? m_pRoot->newShape(8, octagon) : nullptr;
        if (shape && m_pMesh)
        {
            m_pMesh->prepareForCollision(shape, nullptr);
            m_pMesh->prepareForPathFinding(shape, nullptr);
        }
        // Pushed even when null, so that an index means the same level in both vectors.
        m_SymmetricShapes.push_back(shape);
        m_SymmetricSizes.push_back(shape ? size : 0.0f);
    }

    if (m_pMesh)
    {
        for (const char* type : kLeastWorldTypes)
            m_ObstacleSets[type] = m_pMesh->newObstacleSet();
        for (const char* type : kLeastWorldTypes)
            m_ContextsA[type] = m_pMesh->newContext();
        for (const char* type : kLeastWorldTypes)
            m_ContextsB[type] = m_pMesh->newContext();
        for (const char* type : kLeastWorldTypes)
        {
            // The set is the first one in each context, which WalkAgentContexts counts on when it
            // asks for obstacle set 0. An agent in the set is seen by both contexts, while one
            // added directly goes to context B alone.
            m_ContextsB[type]->addObstacleSet(m_ObstacleSets[type]);
            m_ContextsA[type]->addObstacleSet(m_ObstacleSets[type]);
        }
    }
    return true;
}

void CollisionSystemImpl::ReleasePathEngine()
{
    // Must come first: it takes agents out of the contexts and sets and destroys the objects' own
    // shapes, so these all have to be alive still.
    ReleaseObjectHandles();
    for (PathEngineShape* shape : m_SymmetricShapes)
    {
        if (!shape)
            continue;
        if (m_pMesh)
        {
            // Each preparation made at load is given back while both shape and mesh exist.
            m_pMesh->releaseCollisionPreparation(shape);
            m_pMesh->releasePathFindingPreparation(shape);
        }
        shape->destroy();
    }
    m_SymmetricShapes.clear();
    m_SymmetricSizes.clear();
    for (const auto& [type, set] : m_ObstacleSets)
    {
        // Sets are detached from both contexts before either side is destroyed. Indexing adds no
        // entry here because the maps share their keys.
        m_ContextsB[type]->removeObstacleSet(set);
        m_ContextsA[type]->removeObstacleSet(set);
    }
    for (auto* map : {&m_ContextsA, &m_ContextsB})
    {
        for (const auto& [type, context] : *map)
            context->destroy();
        map->clear();
    }
    for (const auto& [type, set] : m_ObstacleSets)
        set->destroy();
    m_ObstacleSets.clear();
    if (m_pMesh)
        m_pMesh->destroy();
    if (m_pRoot)
        m_pRoot->deleteAllObjects();
    m_iVertexCount = 0;
    // Only the pointer is dropped; the root itself lives on for the next load.
    m_pRoot = nullptr;
    m_pMesh = nullptr;
}

cPosition CollisionSystemImpl::GetPositionAt(int32 x, int32 y) const
{
    // Cell -1 marks a place off the mesh. The asked x and y are kept, so MoveObjectTo can still
    // work out its fine offsets from them.
    if (!m_pMesh)
        return cPosition(x, y, -1);
    const cPosition position = m_pMesh->positionFor3DPoint(x, y, 10000000);
    if (position.cell == -1 || !m_pMesh->positionIsValid(position))
        return cPosition(x, y, -1);
    return position;
}

cPosition CollisionSystemImpl::GetNearestMeshPosition(float x, float y) const
{
    int32 ix = 0;
    int32 iy = 0;
    if (!LeastWorldCoordinate(x, ix) || !LeastWorldCoordinate(y, iy))
        return cPosition(0, 0, -1);
    if (!m_pMesh)
        return cPosition(ix, iy, -1);
    // The horizontal range is one cell more than the mesh side: with cell size 50 and 13 vertices
    // it is 650 against 600.
    const cPosition position =
        m_pMesh->positionNear3DPoint(ix, iy, 10000000, m_iCellSize * m_iVerticesPerSide, 10000000);
    if (position.cell == -1 || !m_pMesh->positionIsValid(position))
        return cPosition(ix, iy, -1);
    return position;
}

// Radius is also an output and receives the size of the chosen level. The shape stays owned by
// this system, so callers must not destroy it.
PathEngineShape* CollisionSystemImpl::GetSymmetricShape(float& radius) const
{
    if (m_SymmetricShapes.empty() || m_iLevelCount <= 1)
        return nullptr;
    // Walks from the largest level down and takes the first that is not above the radius. With
    // sizes 10 to 50 in steps of 10, a radius of 34 becomes 30, while 5 falls through to the
    // smallest level and becomes 10.
    for (std::size_t i = m_SymmetricShapes.size(); i-- > 0;)
        if (radius >= m_SymmetricSizes[i])
        {
            radius = m_SymmetricSizes[i];
            return m_SymmetricShapes[i];
        }
    radius = m_SymmetricSizes[0];
    return m_SymmetricShapes[0];
}

PathEngineContext* CollisionSystemImpl::GetContext(const String& name, GameObjectPtr /*object*/,
                                                   bool useContextsB) const
{
    const std::map<String, PathEngineContext*>& contexts = useContextsB ? m_ContextsB : m_ContextsA;
    // Uses find, so an unknown name adds no null entry.
    const auto found = contexts.find(name);
    return found != contexts.end() ? found->second : nullptr;
}

int32 CollisionSystemImpl::GetMemoryUsage() const
{
    const std::size_t elements = m_SymmetricShapes.size() + m_SymmetricSizes.size() + m_ObstacleSets.size() +
                                 m_ContextsA.size() + m_ContextsB.size();
    // An estimate from element counts only: 5 levels and 8 types make 34 elements, so 536.
    return static_cast<int32>(400 + 4 * elements);
}
