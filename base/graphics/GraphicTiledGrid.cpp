/*
 * Splits a square vertex grid into equal tiles and builds one triangle strip for each. Setup
 * drives the work in a fixed order: it drops the old grid, makes the root, lets ComputeSetupData
 * choose the division, and has CreateTiles build the node tree and then fill it. Each tile's
 * vertices are stored relative to the node that holds it, so node transforms must be current
 * before tiles are made. The tile list keeps references beside the scene tree, and the later
 * normal, colour and coordinate calls run over that list.
 */
#include "base/graphics/GraphicTiledGrid.h"

#include <exception>

#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"

namespace
{
const char16_t* const kTiledGridLog = u"Source\\GraphicTiledGrid";

// Selective update of transforms and controllers; the tiles move when rebuilt, so not rigid.
NiNode* NewGridNode()
{
    auto* node = new NiNode(0);
    node->SetFlags(static_cast<uint16>((node->GetFlags() & ~NiAVObject::SELECTIVE_MASKS) |
                                       NiAVObject::SELECTIVE_UPDATE_MASK | NiAVObject::SELECTIVE_XFORMS_MASK |
                                       NiAVObject::SELECTIVE_PROP_CONTROLLER_MASK));
    return node;
}

// Hangs four children under parent and recurses with half the offset. With a world of 1000 the
// root stands at 500; two levels use offsets 250 and 125, which puts the leaf centres at 125, 375,
// 625 and 875 on each axis. Zero levels add nothing, and the parent then holds the tiles itself.
void AddQuadtreeLevels(NiNode& parent, int32 levels, float offset)
{
    if (levels <= 0)
        return;
    const float signs[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
    for (const auto& sign : signs)
    {
        NiNode* child = NewGridNode();
        child->SetTranslate(NiPoint3(sign[0] * offset, sign[1] * offset, 0.0f));
        parent.AttachChild(child);
        AddQuadtreeLevels(*child, levels - 1, offset * 0.5f);
    }
}

// Makes a separate heap array for each tile, because the geometry takes its arrays as raw pointers
// while the vectors are used again for the next tile.
template <class T> T* CopyToNew(const STDvector<T>& values)
{
    T* copy = new T[values.size()];
    for (std::size_t i = 0; i < values.size(); ++i)
        copy[i] = values[i];
    return copy;
}
} // namespace

GraphicTiledGrid::GraphicTiledGrid()
{
    // Matches the member defaults of one tile with two vertices a side.
    m_TileGrid.Init(1, 1);
    m_VertexGrid.Init(2, 2);
}

GraphicTiledGrid::~GraphicTiledGrid()
{
    Release();
}

// Takes the smallest divisor of the cell count that keeps a tile within kMaxTileSide vertices. For
// 129 vertices there are 128 cells: 4 tiles would need 33 vertices each, so 8 tiles of 17 are
// chosen. A prime count such as 127 ends at 127 tiles of 2 vertices. One vertex or fewer gives
// zeros, which Setup refuses.
void GraphicTiledGrid::ComputeSetupData(int32 vertices)
{
    if (vertices <= 1)
    {
        m_iTilesPerSide = 0;
        m_iVerticesPerTileSide = 0;
        return;
    }
    // Subdivision multiplies cells, not vertices: 65 vertices at subdivision 2 become 64 * 2 + 1 =
    // 129.
    if (m_usSubdivision > 1)
        vertices = (vertices - 1) * m_usSubdivision + 1;
    const int32 cells = vertices - 1;
    int32 tiles = cells;
    for (int32 d = 1; d <= cells; ++d)
    {
        if (cells % d != 0)
            continue;
        tiles = d;
        if (cells / d + 1 <= kMaxTileSide)
            break;
    }
    m_iTilesPerSide = tiles;
    m_iVerticesPerTileSide = cells / tiles + 1;
}

bool GraphicTiledGrid::Setup(float worldSize, int32 vertices, uint16 subdivision)
{
    // Lets Setup run again on a grid in use; the new root has no parent, so the caller must attach
    // it anew.
    Release();
    m_usSubdivision = subdivision;
    m_spRoot = NewGridNode();
    m_spRoot->SetTranslate(NiPoint3(worldSize * 0.5f, worldSize * 0.5f, 0.0f));
    ComputeSetupData(vertices);
    if (m_iTilesPerSide < 1 || m_iVerticesPerTileSide < 2)
        return false;
    m_TileGrid.Init(m_iTilesPerSide, m_iTilesPerSide);
    m_VertexGrid.Init(m_iVerticesPerTileSide, m_iVerticesPerTileSide);
    if (!CreateTiles(worldSize, vertices))
        return false;
    // The tiles were attached after the last update, so world transforms, bounds, properties and
    // effects are brought up to date here.
    m_spRoot->Update(0.0f, true);
    m_spRoot->RefreshProperties();
    m_spRoot->RefreshEffects();
    return true;
}

void GraphicTiledGrid::Release()
{
    m_Tiles.clear();
    // The parent holds a reference of its own, so clearing the member alone would leave the old
    // tiles in the scene.
    if (m_spRoot && m_spRoot->GetParent())
        m_spRoot->GetParent()->DetachChild(m_spRoot);
    m_spRoot = nullptr;
    m_spFirstTile = nullptr;
}

// Tiles are numbered row by row as x + y * T: with 8 tiles a side, tile (3, 2) has index 19.
NiRefPtr<NiTriStrips> GraphicTiledGrid::GetTile(int32 index) const
{
    if (index < 0 || index >= GetTileCount())
        return nullptr;
    return m_Tiles[static_cast<std::size_t>(index)];
}

NiRefPtr<NiNode> GraphicTiledGrid::GetRoot() const
{
    return m_spRoot;
}

// Works only on tiles that exist, so it must follow Setup. The null test, here and in the two
// methods below, passes over entries that an interrupted build left empty.
void GraphicTiledGrid::CreateNormals()
{
    for (const NiRefPtr<NiTriStrips>& tile : m_Tiles)
        if (tile)
            tile->GetModelData()->CreateNormals(true);
}

void GraphicTiledGrid::CreateColors()
{
    for (const NiRefPtr<NiTriStrips>& tile : m_Tiles)
        if (tile)
            tile->GetModelData()->CreateColors(true);
}

void GraphicTiledGrid::CreateTextureSets(uint16 count)
{
    for (const NiRefPtr<NiTriStrips>& tile : m_Tiles)
        if (tile)
            tile->GetModelData()->CreateUVSets(true, count);
}

// Each row of cells alternates between the upper and the lower vertex row. A 3 x 3 grid gives 3 0
// 4 1 5 2, the joint 2 6, then 6 3 7 4 8 5: 14 indices, as reserved. Fewer than two rows or no
// column gives an empty strip.
void GraphicTiledGrid::BuildStrip(int32 width, int32 height, STDvector<uint16>& out)
{
    out.clear();
    if (width < 1 || height < 2)
        return;
    out.reserve(static_cast<std::size_t>(2 * width * (height - 1) + 2 * (height - 2)));
    for (int32 row = 0; row + 1 < height; ++row)
    {
        const int32 first = row * width;
        // The joint repeats the last index and the next row's first: degenerate triangles only.
        if (row > 0)
        {
            out.push_back(static_cast<uint16>(first - 1));
            out.push_back(static_cast<uint16>(first + width));
        }
        for (int32 i = 0; i < width; ++i)
        {
            out.push_back(static_cast<uint16>(first + width + i));
            out.push_back(static_cast<uint16>(first + i));
        }
    }
}

void GraphicTiledGrid::CreateQuadtree(float worldSize)
{
    // Chooses the least depth that leaves at most 2 x 2 tiles to a leaf. With 8 tiles a side there
    // are 64 tiles, so depth is 2 and 16 leaves take four each; up to 4 tiles need no level below
    // the root.
    const int64 tiles = int64{m_iTilesPerSide} * m_iTilesPerSide;
    int32 depth = 0;
    for (int64 reach = 4; reach < tiles; reach *= 4)
        ++depth;
    AddQuadtreeLevels(*m_spRoot, depth, worldSize * 0.25f);
    // CreateTiles reads world translations from these nodes, which are only valid after an update.
    m_spRoot->Update(0.0f, true);
}

NiNode* GraphicTiledGrid::FindTileNode(int32 x, int32 y) const
{
    NiNode* node = m_spRoot;
    int32 span = m_iTilesPerSide;
    while (node->GetChildCount() > 0 && span > 1)
    {
        // The span is halved rounding up, so odd counts fit: 3 tiles split into 2 and 1. The
        // remainder then becomes the position within the chosen part.
        span = (span + 1) / 2;
        const uint32 index = (x >= span ? 2u : 0u) + (y >= span ? 1u : 0u);
        x %= span;
        y %= span;
        // A leaf that already holds tiles has children too, so the descent ends there by this test
        // or by the failed cast to NiNode, and not by the child count.
        if (index >= node->GetChildCount())
            break;
        auto* child = NiDynamicCast<NiNode>(node->GetAt(index));
        if (!child)
            break;
        node = child;
    }
    return node;
}

bool GraphicTiledGrid::CreateTiles(float worldSize, int32 terrainVertices)
{
    try
    {
        if (!m_spRoot)
        {
            ErrorAt(kTiledGridLog, 411)->Error(u"Failed to create grid tiles. No root node available.");
            return false;
        }
        CreateQuadtree(worldSize);
        const int32 tiles = m_iTilesPerSide;
        const int32 side = m_iVerticesPerTileSide;
        const int32 count = side * side;
        // Starts with null entries, which is what GetTile returns for tiles not reached if the
        // build fails.
        m_Tiles.assign(static_cast<std::size_t>(tiles) * tiles, nullptr);
        STDvector<uint16> strip;
        BuildStrip(side, side, strip);
        // Cells are found by the terrain's own rounding, on a grid of its vertex count.
        IAPGrid2D<int32> terrain;
        terrain.Init(terrainVertices, terrainVertices);
        STDvector<NiPoint3> positions(static_cast<std::size_t>(count));
        STDvector<int32> cells(static_cast<std::size_t>(count));
        // A vertex's x depends on its column only and its y on its row: each is worked out
        // once per tile, with the terrain vertex column or row it rounds to.
        STDvector<float> columnX(static_cast<std::size_t>(side)), rowY(static_cast<std::size_t>(side));
        STDvector<int32> columnCell(static_cast<std::size_t>(side)), rowCell(static_cast<std::size_t>(side));
        const auto place = [&](int32 tile, STDvector<float>& world, STDvector<int32>& cell, bool isRow) {
            // Works in fractions of the world. With 8 tiles of 17 vertices, tile 0 has its centre
            // at 0.0625 and runs from 0 to 0.125, where tile 1 begins, so neighbours share their
            // edge positions.
            const float centre = static_cast<float>(2 * tile + 1) / static_cast<float>(2 * tiles);
            for (int32 i = 0; i < side; ++i)
            {
                const float unit =
                    (static_cast<float>(i) / static_cast<float>(side - 1) - 0.5f) / static_cast<float>(tiles) + centre;
                world[static_cast<std::size_t>(i)] = unit * worldSize;
                const float back = world[static_cast<std::size_t>(i)] / worldSize;
                cell[static_cast<std::size_t>(i)] =
                    terrain.PositionToIndex(isRow ? NiPoint3(0.0f, back, 0.0f) : NiPoint3(back, 0.0f, 0.0f));
            }
        };
        for (int32 y = 0; y < tiles; ++y)
        {
            place(y, rowY, rowCell, true);
            for (int32 x = 0; x < tiles; ++x)
            {
                place(x, columnX, columnCell, false);
                NiNode* node = FindTileNode(x, y);
                const NiPoint3 origin = node->GetWorldTranslate();
                for (int32 k = 0, j = 0; k < side; ++k)
                {
                    const int32 row = rowCell[static_cast<std::size_t>(k)];
                    for (int32 i = 0; i < side; ++i, ++j)
                    {
                        const int32 column = columnCell[static_cast<std::size_t>(i)];
                        // Column and row were each looked up with the other coordinate at 0, so
                        // their sum is the index of the terrain vertex; -1 marks a vertex for
                        // which either lookup failed.
                        cells[static_cast<std::size_t>(j)] = column < 0 || row < 0 ? -1 : column + row;
                        positions[static_cast<std::size_t>(j)] =
                            NiPoint3(columnX[static_cast<std::size_t>(i)], rowY[static_cast<std::size_t>(k)], 0.0f) -
                            origin;
                    }
                }
                const auto length = static_cast<uint16>(strip.size());
                // A strip has two triangles fewer than indices: 17 x 17 vertices give 574 indices
                // and 572 triangles, degenerate ones included.
                NiRefPtr<NiTriStrips> tile =
                    new NiTriStrips(static_cast<uint16>(count), CopyToNew(positions), nullptr, nullptr, nullptr, 1,
                                    0, static_cast<uint16>(length - 2), 1, new uint16[1]{length}, CopyToNew(strip));
                auto* cellData = new NiIntegersExtraData;
                cellData->SetArray(static_cast<uint32>(count), cells.data());
                tile->AddExtraData(kCellIndexKey, cellData);
                if (x == 0 && y == 0)
                    m_spFirstTile = tile;
                // The ground viewer rewrites the data in place.
                tile->GetModelData()->SetConsistency(NiGeometryData::MUTABLE);
                tile->SetTranslate(NiPoint3(0.0f, 0.0f, 0.0f));
                node->AttachChild(tile);
                m_Tiles[static_cast<std::size_t>(x + y * tiles)] = tile;
            }
        }
    }
    catch (const std::exception& exception)
    {
        ErrorAt(kTiledGridLog, 417)->ErrorFormat(u"Failed to create ground tiles. #.", ToWide(exception.what()));
        return false;
    }
    return true;
}
