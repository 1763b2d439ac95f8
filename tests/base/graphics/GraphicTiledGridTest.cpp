/*
 * Checks the tile grid laid over a square terrain, working from its numbers inward: tile counts
 * and quadtree depth, the triangle strip, vertex positions, and the terrain vertex index stored
 * for each grid vertex. Setup comes first in each grid's life, since it builds the root, the tiles
 * and their data that the getters and Create calls then work on. The helpers reach from a tile to
 * its geometry, its integer extra data and its place in the tree. The remaining tests cover
 * unusable input, repeated Setup, Release and the start values of optional arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "base/graphics/GraphicTiledGrid.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"

namespace graphictiledgridtest
{
namespace
{
// The static_cast checks nothing at run time, so this holds only for tiles whose model data really
// is strip data.
NiTriStripsData* DataOf(const NiRefPtr<NiTriStrips>& tile)
{
    return static_cast<NiTriStripsData*>(tile->GetModelData());
}

// Finds the cells by type, not by name: the first NiIntegersExtraData wins, and a tile without one
// gives null.
const NiIntegersExtraData* CellsOf(const NiRefPtr<NiTriStrips>& tile)
{
    for (uint32 i = 0; i < tile->GetExtraDataSize(); ++i)
        if (auto* cells = NiDynamicCast<NiIntegersExtraData>(tile->GetExtraDataAt(i)))
            return cells;
    return nullptr;
}

// Counts the nodes strictly between object and root, so a tile hanging directly on the root has
// depth 0. An object that is not below root is counted up to the top of its own tree.
int32 NodeDepth(const NiAVObject* object, const NiNode* root)
{
    int32 depth = 0;
    for (const NiNode* node = object->GetParent(); node && node != root; node = node->GetParent())
        ++depth;
    return depth;
}
} // namespace

TEST(GraphicTiledGrid, TilesAndTileSidesFollowTheCellCount)
{
    struct Case
    {
        int32 vertices;
        uint16 subdivision;
        int32 tiles;
        int32 side;
        int32 quadtreeDepth;
    };
    // In each case tiles * (side - 1) equals (vertices - 1) * subdivision, so the tiles cover the
    // cells exactly: 129 vertices at subdivision 2 make 256 cells, 16 tiles of 16. 31 cells still
    // fit one tile, 32 are split in two. 37 is prime, so it ends as 37 tiles of one cell. A leaf
    // takes 2 x 2 tiles, hence depth 0 up to two tiles per side; 37 halves, rounding up, through
    // 19, 10, 5 and 3 to 2, which is depth 5.
    const Case cases[] = {
        {2, 1, 1, 2, 0},    {32, 1, 1, 32, 0},   {33, 1, 2, 17, 0}, {38, 1, 37, 2, 5},
        {65, 1, 4, 17, 1},  {129, 1, 8, 17, 2}, {257, 1, 16, 17, 3}, {129, 2, 16, 17, 3},
    };
    for (const Case& c : cases)
    {
        GraphicTiledGrid grid;
        ASSERT_TRUE(grid.Setup(64.0f, c.vertices, c.subdivision)) << c.vertices;
        EXPECT_EQ(grid.GetTilesPerSide(), c.tiles) << c.vertices;
        EXPECT_EQ(grid.GetVerticesPerTileSide(), c.side) << c.vertices;
        ASSERT_EQ(grid.GetTileCount(), c.tiles * c.tiles) << c.vertices;
        NiRefPtr<NiTriStrips> last = grid.GetTile(c.tiles * c.tiles - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(NodeDepth(last, grid.GetRoot()), c.quadtreeDepth) << c.vertices;
        EXPECT_EQ(DataOf(last)->GetVertexCount(), c.side * c.side);
        // One strip; its length and triangle count as the strip builder promises.
        const int32 length = 2 * c.side * (c.side - 1) + 2 * (c.side - 2);
        ASSERT_EQ(DataOf(last)->GetStripCount(), 1);
        EXPECT_EQ(DataOf(last)->GetStripLengths()[0], length);
        EXPECT_EQ(DataOf(last)->GetTriangleCount(), length - 2);
    }
}

TEST(GraphicTiledGrid, TheStripCoversEveryCellWithTwoTrianglesAndJoinsRowsDegenerately)
{
    STDvector<uint16> strip;
    GraphicTiledGrid::BuildStrip(2, 2, strip);
    // Each column gives its vertex in row 1 before the one in row 0, so the triangles are 2,0,3
    // and 0,3,1.
    EXPECT_EQ(strip, (STDvector<uint16>{2, 0, 3, 1}));

    const int32 side = 5;
    GraphicTiledGrid::BuildStrip(side, side, strip);
    // For side 5 this is 4 rows of 10 indices plus 2 extra at each of the 3 joins, 46 in all.
    ASSERT_EQ(strip.size(), static_cast<std::size_t>(2 * side * (side - 1) + 2 * (side - 2)));
    std::set<std::set<uint16>> triangles;
    int32 degenerate = 0;
    for (std::size_t t = 0; t + 2 < strip.size(); ++t)
    {
        const std::set<uint16> corners{strip[t], strip[t + 1], strip[t + 2]};
        // The set drops repeated indices, so fewer than three corners means a triangle without
        // area.
        if (corners.size() < 3)
        {
            ++degenerate;
            continue;
        }
        // Every real triangle lies inside one cell of the grid.
        int32 minX = side, maxX = -1, minY = side, maxY = -1;
        for (uint16 corner : corners)
        {
            minX = std::min(minX, corner % side), maxX = std::max(maxX, corner % side);
            minY = std::min(minY, corner / side), maxY = std::max(maxY, corner / side);
        }
        EXPECT_EQ(maxX - minX, 1) << t;
        EXPECT_EQ(maxY - minY, 1) << t;
        // Sets ignore corner order, so the same triangle with another winding also counts as a
        // repeat.
        EXPECT_TRUE(triangles.insert(corners).second) << "triangle " << t << " twice";
    }
    EXPECT_EQ(triangles.size(), static_cast<std::size_t>(2 * (side - 1) * (side - 1)));
    // Each join between rows costs four degenerate triangles: with side 5, 46 indices give 44
    // triangles, 32 real and 12 degenerate.
    EXPECT_EQ(degenerate, 4 * (side - 2));
}

TEST(GraphicTiledGrid, VerticesLieOnTheTerrainAndNameTheVertexTheySample)
{
    const float size = 256.0f;
    GraphicTiledGrid grid;
    // 256 units over 256 cells put terrain vertices one unit apart, in 16 x 16 tiles of 17 x 17
    // vertices.
    ASSERT_TRUE(grid.Setup(size, 257, 1));
    const int32 side = grid.GetVerticesPerTileSide();
    const int32 tiles = grid.GetTilesPerSide();

    // Each leaf holds four tiles, and the tile's node places its vertices in the world.
    NiRefPtr<NiTriStrips> first = grid.GetTile(0);
    EXPECT_EQ(first->GetParent()->GetChildCount(), 4u);
    NiRefPtr<NiTriStrips> last = grid.GetTile(tiles * tiles - 1);
    const NiPoint3 corner = DataOf(last)->GetVertices()[side * side - 1] + last->GetParent()->GetWorldTranslate();
    EXPECT_FLOAT_EQ(corner.x, size);
    EXPECT_FLOAT_EQ(corner.y, size);
    const NiPoint3 origin = DataOf(first)->GetVertices()[0] + first->GetParent()->GetWorldTranslate();
    EXPECT_FLOAT_EQ(origin.x, 0.0f);
    EXPECT_FLOAT_EQ(origin.y, 0.0f);

    // The far-edge vertex rounds to the last terrain vertex, not beyond it.
    ASSERT_NE(CellsOf(last), nullptr);
    EXPECT_EQ(CellsOf(last)->GetSize(), static_cast<uint32>(side * side));
    EXPECT_EQ(CellsOf(last)->GetValue(side * side - 1), 257 * 257 - 1);
    // Adjacent tiles share their common edge's vertices and cells.
    NiRefPtr<NiTriStrips> second = grid.GetTile(1);
    // Tile 1 is the neighbour in x, so the last column of tile 0 must match the first column of
    // tile 1 in each row.
    for (int32 row = 0; row < side; ++row)
        EXPECT_EQ(CellsOf(first)->GetValue(row * side + side - 1), CellsOf(second)->GetValue(row * side));
    EXPECT_EQ(CellsOf(first)->GetValue(side - 1), 16);
}

TEST(GraphicTiledGrid, WithSubdivisionTwoEverySecondVertexSamplesTheLowerTerrainVertex)
{
    GraphicTiledGrid grid;
    // Grid vertices are half a terrain cell apart here. Vertex 3 lies at 1.5 and samples 1; vertex
    // 2 * side + 2 lies at (1, 1) and samples 129 + 1 = 130.
    ASSERT_TRUE(grid.Setup(128.0f, 129, 2));
    const int32 side = grid.GetVerticesPerTileSide();
    const NiIntegersExtraData* cells = CellsOf(grid.GetTile(0));
    ASSERT_NE(cells, nullptr);
    const std::pair<int32, int32> samples[] = {
        {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {side, 0}, {side + 1, 0}, {2 * side + 2, 129 + 1},
    };
    for (const auto& [vertex, cell] : samples)
        EXPECT_EQ(cells->GetValue(vertex), cell) << vertex;
    // The far corner of the last tile is the last terrain vertex.
    const NiIntegersExtraData* lastCells = CellsOf(grid.GetTile(grid.GetTileCount() - 1));
    EXPECT_EQ(lastCells->GetValue(side * side - 1), 129 * 129 - 1);
}

TEST(GraphicTiledGrid, NoCellsNoTilesAndOutsideIndicesGiveNull)
{
    GraphicTiledGrid grid;
    for (const int32 vertices : {1, 0, -5})
    {
        // One vertex or fewer spans no cell. Setup then reports failure but still leaves an empty
        // root, unlike Release, which leaves none.
        EXPECT_FALSE(grid.Setup(10.0f, vertices, 1)) << vertices;
        EXPECT_NE(grid.GetRoot(), nullptr);
        EXPECT_EQ(grid.GetTileCount(), 0);
        EXPECT_EQ(grid.GetTile(0), nullptr);
    }
    // A world size that is no number samples no terrain vertex rather than a wrong one.
    for (const float size : {std::nanf(""), 0.0f, INFINITY})
    {
        // Setup succeeds for these sizes, because only the vertex count decides whether there are
        // tiles; the bad size shows up as -1 in the cells.
        ASSERT_TRUE(grid.Setup(size, 5, 1)) << size;
        const NiIntegersExtraData* cells = CellsOf(grid.GetTile(0));
        for (uint32 j = 0; j < cells->GetSize(); ++j)
            EXPECT_EQ(cells->GetValue(j), -1) << size << " vertex " << j;
    }
    // The same grid is usable again after failed setups. 33 vertices give 2 x 2 tiles, so 3 is the
    // last valid index and 4 the first outside.
    ASSERT_TRUE(grid.Setup(10.0f, 33, 1));
    for (const int32 index : {-1, 4, 1000})
        EXPECT_EQ(grid.GetTile(index), nullptr) << index;
    EXPECT_NE(grid.GetTile(3), nullptr);
}

TEST(GraphicTiledGrid, SetupAndReleaseLeaveNoTilesUnderAnOldParent)
{
    NiRefPtr<NiNode> scene = new NiNode;
    GraphicTiledGrid grid;
    ASSERT_TRUE(grid.Setup(10.0f, 5, 1));
    scene->AttachChild(grid.GetRoot());
    ASSERT_TRUE(grid.Setup(10.0f, 9, 1));
    // The second Setup takes the old root out of the scene and does not attach the new one, so a
    // caller has to attach GetRoot() again after each Setup.
    EXPECT_EQ(scene->GetChildCount(), 0u);
    grid.Release();
    EXPECT_EQ(grid.GetRoot(), nullptr);
    EXPECT_EQ(grid.GetTileCount(), 0);
}

TEST(GraphicTiledGrid, CreatedArraysHoldTheirStartValues)
{
    GraphicTiledGrid grid;
    ASSERT_TRUE(grid.Setup(10.0f, 33, 1));
    grid.CreateNormals();
    grid.CreateColors();
    grid.CreateTextureSets(2);
    for (int32 t = 0; t < grid.GetTileCount(); ++t)
    {
        NiTriStripsData* data = DataOf(grid.GetTile(t));
        // Reading the last vertex, 288 of 17 * 17, shows that each array reaches the end of the
        // tile's vertices.
        const int32 last = data->GetVertexCount() - 1;
        EXPECT_EQ(data->GetNormals()[last], NiPoint3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(data->GetColors()[last], NiColorA(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(data->GetTextureSets(), 2);
        EXPECT_EQ(data->GetUVSet(1)[last].u, 0.0f);
    }
}
} // namespace graphictiledgridtest
