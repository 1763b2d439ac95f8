#pragma once
// The terrain grid cut into square tiles of at most 32 vertices a side, one triangle strip
// with 16-bit indices per tile, hung under a quadtree of nodes for culling; every tile
// vertex records the terrain vertex it samples ("keyTerrainCellIdxs"). It only builds and
// holds the geometry: heights, normals, colours, coordinates and shaders are the ground
// viewer's, and the caller attaches the root to its scene.
#include "base/terrain/IAPGrid2D.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiNode;
class NiTriStrips;

class GraphicTiledGrid
{
public:
    // Tiles stay this small so that 16-bit indices address their vertices.
    static constexpr int32 kMaxTileSide = 32;
    static constexpr const char* kCellIndexKey = "keyTerrainCellIdxs";

    GraphicTiledGrid();
    virtual ~GraphicTiledGrid();
    GraphicTiledGrid(const GraphicTiledGrid&) = delete;
    GraphicTiledGrid& operator=(const GraphicTiledGrid&) = delete;

    // Builds the quadtree and the tiles of a terrain of worldSize with vertices a side;
    // subdivision tile vertices per terrain cell a side. False (logged) when nothing fits.
    bool Setup(float worldSize, int32 vertices, uint16 subdivision);
    // The tiles a side (T) and vertices a tile side (V) for vertices terrain vertices a side.
    void ComputeSetupData(int32 vertices);
    void Release();

    // Null outside 0 .. T x T - 1 or for a tile not built.
    NiRefPtr<NiTriStrips> GetTile(int32 index) const;
    NiRefPtr<NiNode> GetRoot() const;

    // Zero normals, black opaque colours, count zeroed coordinate sets for every tile.
    void CreateNormals();
    void CreateColors();
    void CreateTextureSets(uint16 count);

    // The one strip of a width x height vertex grid, rows joined by degenerate triangles.
    static void BuildStrip(int32 width, int32 height, STDvector<uint16>& out);

    int32 GetTilesPerSide() const { return m_iTilesPerSide; }
    int32 GetVerticesPerTileSide() const { return m_iVerticesPerTileSide; }
    uint16 GetSubdivision() const { return m_usSubdivision; }
    int32 GetTileCount() const { return static_cast<int32>(m_Tiles.size()); }

private:
    bool CreateTiles(float worldSize, int32 terrainVertices);
    void CreateQuadtree(float worldSize);
    NiNode* FindTileNode(int32 x, int32 y) const;

    NiRefPtr<NiNode> m_spRoot;
    NiRefPtr<NiTriStrips> m_spFirstTile;
    IAPGrid2D<int32> m_TileGrid;
    IAPGrid2D<int32> m_VertexGrid;
    STDvector<NiRefPtr<NiTriStrips>> m_Tiles;
    int32 m_iVerticesPerTileSide = 2;
    int32 m_iTilesPerSide = 1;
    uint16 m_usSubdivision = 1;
};
