/*
 * Draws a mask over the terrain cells that lie in a set of square regions, by copying the
 * triangles of the tiles beneath them. AddRegion gathers the cells of each region into one shared
 * set. Collect then walks the scene from its root, leaves out branches whose bounds touch no
 * region, and compares the cell index of each tile vertex with that set. Which corners of a
 * triangle are marked, together with its orientation, picks a row of the mask table, and that row
 * gives the texture coordinates of the copied triangle.
 */
#include "base/graphics/TerrainCellLayer.h"

#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicDataEntry.h"
#include "base/graphics/GraphicTiledGrid.h"
#include "base/graphics/LayerRegion.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"

namespace
{
// Three u, v pairs in vertex order, then the centre of the mask quarter they lie in and the shift
// used for even subdivisions. The pairs keep 0.05 away from the quarter's edges, so that filtering
// does not pick up the neighbouring quarter. With all three corners marked (rows 7 and 15) every
// pair is the middle of the mask and the shift is 0.
struct MaskRow
{
    float uv[6];
    float cu, cv, su, sv;
};
// By case c = 8 x (not orientation) + 4 x flag0 + 2 x flag1 + flag2.
constexpr MaskRow kMaskRows[16] = {
    {{0, 0, 0, 0, 0, 0}, 0, 0, 0.25f, 0.25f},
    {{0.95f, 0.05f, 0.55f, 0.05f, 0.95f, 0.45f}, 0.75f, 0.25f, -0.25f, -0.25f},
    {{0.05f, 0.95f, 0.45f, 0.95f, 0.05f, 0.55f}, 0.25f, 0.75f, 0.25f, 0.25f},
    {{0.95f, 0.95f, 0.95f, 0.55f, 0.55f, 0.95f}, 0.75f, 0.75f, 0.25f, 0.25f},
    {{0.45f, 0.45f, 0.45f, 0.05f, 0.05f, 0.45f}, 0.25f, 0.25f, 0.25f, 0.25f},
    {{0.45f, 0.55f, 0.05f, 0.55f, 0.45f, 0.95f}, 0.25f, 0.75f, -0.25f, -0.25f},
    {{0.55f, 0.45f, 0.95f, 0.45f, 0.55f, 0.05f}, 0.75f, 0.25f, 0.25f, 0.25f},
    {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.5f, 0.5f, 0, 0},
    {{0, 0, 0, 0, 0, 0}, 0, 0, 0.25f, 0.25f},
    {{0.45f, 0.05f, 0.05f, 0.45f, 0.45f, 0.45f}, 0.25f, 0.25f, 0.25f, 0.25f},
    {{0.55f, 0.05f, 0.95f, 0.45f, 0.95f, 0.05f}, 0.75f, 0.25f, 0.25f, 0.25f},
    {{0.05f, 0.55f, 0.45f, 0.95f, 0.45f, 0.55f}, 0.25f, 0.75f, 0.25f, 0.25f},
    {{0.45f, 0.95f, 0.05f, 0.55f, 0.05f, 0.95f}, 0.25f, 0.75f, -0.25f, -0.25f},
    {{0.95f, 0.45f, 0.55f, 0.05f, 0.55f, 0.45f}, 0.75f, 0.25f, -0.25f, -0.25f},
    {{0.95f, 0.55f, 0.55f, 0.95f, 0.95f, 0.95f}, 0.75f, 0.75f, 0.25f, 0.25f},
    {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.5f, 0.5f, 0, 0},
};
} // namespace

TerrainCellLayer::TerrainCellLayer(int32 triangleBudget) : LayerGeometry(triangleBudget)
{
    m_fAlpha = 0.5f;
    AllocateChunks();
}

TerrainCellLayer::~TerrainCellLayer() = default;

void TerrainCellLayer::AddRegion(const NiPoint3& centre, float halfSize)
{
    m_kRegions.push_back(std::make_unique<LayerRegion>(centre, halfSize, halfSize));
    // Cells are looked up once, when the region is added. Without a terrain the region is kept but
    // marks no cell, so it yields no triangles.
    if (TerrainImpl::Exists())
        TERRAINIMPL()->GetCellsInRectToSet(halfSize, halfSize, centre.x, centre.y, m_kCells);
    m_bDirty = true;
}

// Both lists must go together: the cells of all regions are merged in one set, and cells left
// behind would be drawn again as soon as a new region touched their tile.
void TerrainCellLayer::ClearRegions()
{
    m_kRegions.clear();
    m_kCells.clear();
    m_bDirty = true;
}

void TerrainCellLayer::MaskCoordinates(int32 row, int32 subdivision, NiFloatPair uv[3])
{
    const MaskRow& mask = kMaskRows[row & 15];
    for (int i = 0; i < 3; ++i)
    {
        float u = mask.uv[2 * i];
        float v = mask.uv[2 * i + 1];
        // An even subdivision draws one cell over two mask cells: half the case's area.
        if (subdivision % 2 == 0)
        {
            // Halves the distance to the centre, then moves by half the shift. Row 3, first
            // vertex: (0.95 - 0.75) * 0.5 + 0.75 - 0.125 = 0.725; its 0.55 becomes 0.525, so the
            // result stays within the quarter from 0.5 to 1. A negative shift moves the other way.
            u = (u - mask.cu) * 0.5f + mask.cu - mask.su * 0.5f;
            v = (v - mask.cv) * 0.5f + mask.cv - mask.sv * 0.5f;
        }
        uv[i] = NiFloatPair(u, v);
    }
}

bool TerrainCellLayer::Collect()
{
    const int32 subdivision = TerrainImpl::Exists() ? TERRAINIMPL()->GetSubdivision() : 1;
    if (GetSceneRoot())
        CollectNode(GetSceneRoot(), subdivision);
    return true;
}

void TerrainCellLayer::CollectNode(NiAVObject* node, int32 subdivision)
{
    // A node's bound encloses its children, so one miss drops the whole branch. World bounds must
    // be up to date before collecting, and with no regions nothing is visited.
    const NiBoundSphere& bound = node->GetWorldBound();
    bool touched = false;
    for (const auto& region : m_kRegions)
        touched = touched || region->TouchesBound(bound.m_kCenter, bound.m_fRadius);
    if (!touched)
        return;
    if (auto* parent = NiDynamicCast<NiNode>(node))
    {
        for (uint32 i = 0; i < parent->GetArrayCount(); ++i)
            if (NiAVObject* child = parent->GetAt(i))
                CollectNode(child, subdivision);
    }
    else if (auto* shape = NiDynamicCast<NiTriShape>(node))
        CollectShape(shape, subdivision);
}

void TerrainCellLayer::CollectShape(NiTriShape* shape, int32 subdivision)
{
    auto* cells = NiDynamicCast<NiIntegersExtraData>(shape->FindExtraData(GraphicTiledGrid::kCellIndexKey));
    auto* data = NiDynamicCast<NiTriShapeData>(shape->GetModelData());
    // Cell indices that disagree with the vertices belong to another tile: none are trusted.
    if (!cells || !data || cells->GetSize() != data->GetVertexCount() || !data->GetTriList())
        return;
    const uint16 vertexCount = data->GetVertexCount();
    const NiPoint3* model = data->GetVertices();
    // Only the translation is added to the model vertices, so tiles must be placed without
    // rotation or scale.
    const NiPoint3& offset = shape->GetWorldTranslate();
    const uint16* list = data->GetTriList();
    for (uint32 t = 0; t < data->GetTriangleCount(); ++t)
    {
        const uint16 index[3] = {list[3 * t], list[3 * t + 1], list[3 * t + 2]};
        if (index[0] == index[1] || index[1] == index[2] || index[0] == index[2])
            continue;
        // Must come before the loop below, which uses these indices for both the vertices and the
        // cell values.
        if (index[0] >= vertexCount || index[1] >= vertexCount || index[2] >= vertexCount)
            continue;
        // Tells the two triangle windings of the grid apart. Indices 10, 42, 11 give true and
        // start at row 0; with the cells of 10 and 11 marked, the bits 4 and 1 make row 5.
        const bool orientation = index[0] + 1 == index[2];
        int32 row = orientation ? 0 : 8;
        NiPoint3 points[3];
        for (int i = 0; i < 3; ++i)
        {
            points[i] = model[index[i]] + offset;
            if (m_kCells.count(cells->GetValue(index[i])))
                row |= 4 >> i;
        }
        // No corner is marked, so rows 0 and 8 of the table are not reached from here.
        if ((row & 7) == 0)
            continue;
        NiFloatPair uv[3];
        MaskCoordinates(row, subdivision, uv);
        AppendTriangle(points, uv, true);
    }
}

void TerrainCellLayer::SetupMaterial(NiTriShape* chunk)
{
    auto* texturing = new NiTexturingProperty();
    texturing->SetApplyMode(2);
    texturing->SetBaseMap(nullptr);
    // The mask is not a repeating pattern: clamping keeps filtering at its border from fetching
    // texels of the opposite side.
    texturing->GetBaseMap()->SetClampMode(NiTexturingProperty::CLAMP_S_CLAMP_T);
    if (GraphicData::Exists())
    {
        GraphicData& data = *GRAPHICDATA();
        // Loaded on first need; later chunks find it there. If no entry turns up, the chunk still
        // gets its property, only without a texture.
        if (!data.IsLoaded(u"special", u"layer_mask", false))
            data.LoadResource(u"special", u"layer_mask", false);
        if (GraphicDataEntry* entry = data.FindEntry(u"special", u"layer_mask"))
            texturing->GetBaseMap()->SetTexture(entry->m_Texture);
    }
    chunk->AddProperty(texturing);
}
