/*
 * Draws grass as camera-dependent quads held in one dynamic shape. Initialize creates the decals
 * for every terrain grid vertex and sizes the shape; each Update then collects the decals near and
 * in front of the camera, sorts them far to near and rewrites the shape's vertices, which Draw
 * submits. Ground changes are not applied at once: OnCellsChanged flags the cells, CollectRecords
 * passes the flag on in its records and clears it, and WriteRecords samples the heights again.
 * Update therefore has to run before Draw for either the camera or the ground to show.
 */
#include "base/graphics/AlphaBlendGrassLayer.h"

#include <algorithm>
#include <cmath>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/EShader.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShadowMapping.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeDynamicData.h"

namespace
{
// Used only to size the vertex budget; the distance at which grass disappears comes from
// GetDistances.
constexpr float kAlphaGrassReach = 6000.0f;
constexpr uint16 kAlphaGrassBlend = 0x20EC;

// Measured in three dimensions to the midpoint between the decal's ends A and B, while cells are
// tested by horizontal distance. A decal can thus lie beyond the hide distance although its cell
// does not.
float AlphaGrassDistance(const NiPoint3& eye, const GrassDecal& decal)
{
    const float dx = (decal.m_fAX + decal.m_fBX) * 0.5f - eye.x;
    const float dy = (decal.m_fAY + decal.m_fBY) * 0.5f - eye.y;
    const float dz = (decal.m_fAHeight + decal.m_fBHeight) * 0.5f - eye.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

AlphaBlendGrassLayer::AlphaBlendGrassLayer() = default;

AlphaBlendGrassLayer::~AlphaBlendGrassLayer()
{
    Shutdown();
}

// Estimates the vertices needed, at four per quad, for half of a window of 2m by 2m cells, as only
// cells in front of the camera are drawn. With cell size 200 and density 2, m is 31 and the budget
// 4 * 2 * 31 * 31 * 2 = 15376. The product is formed in 64 bits and capped, so a large one cannot
// wrap to a small number that passes the limit.
uint32 AlphaBlendGrassLayer::VertexBudget(float cellSize, uint32 density)
{
    // Written as a negation so that NaN is caught along with zero and negative sizes.
    if (!(cellSize > 0.0f))
        return 0xFFFFFFFFu;
    const auto m = static_cast<uint64>(kAlphaGrassReach / cellSize + 1.0f);
    const uint64 vertices = 4 * uint64{density} * m * m * 2;
    return static_cast<uint32>(std::min<uint64>(vertices, 0xFFFFFFFFu));
}

bool AlphaBlendGrassLayer::Initialize(uint32 cells)
{
    if (!LoadDecals(cells))
        return false;
    m_Decals.clear();
    m_Cells.clear();
    const int32 v = TerrainImpl::Exists() ? TERRAINIMPL()->GetSize() : 0;
    // Without a terrain of at least two vertices a side there is no cell size, as v - 1 is a
    // divisor. The layer then counts as initialized but has no shape, and Prepare returns false.
    if (v < 2)
        return true;
    const float size = TERRAINIMPL()->GetWorldSize();
    const float c = size / static_cast<float>(v - 1);
    const uint32 vertices = VertexBudget(c, m_ucDensity);
    if (vertices > kMaxVertices)
    {
        ReleaseTexture();
        return false;
    }
    m_Decals.reserve(std::size_t{cells} * m_ucDensity);
    m_Cells.resize(cells);
    // The budget is 0 only when the density is 0; no shape is made then.
    if (vertices > 0)
    {
        m_spGeometry = MakeShape(vertices / 4, false, kShaderGrass);
        // The bound covers the whole terrain because the quads move with the camera: a corner lies
        // about 0.71 sizes from the centre, well within the radius of 2 sizes.
        m_spGeometry->GetModelData()->SetBound(NiBoundSphere(NiPoint3(size / 2, size / 2, 0.0f), 2.0f * size));
        auto* alpha = new NiAlphaProperty;
        alpha->SetFlags(kAlphaGrassBlend);
        m_spGeometry->AddProperty(alpha);
        m_spGeometry->RefreshProperties();
    }
    for (uint32 index = 0; index < cells; ++index)
    {
        // Spreads the grid over the full world size: with v = 5 and size 400, index 7 is column 2,
        // row 1, at (200, 100).
        const float px = static_cast<float>(index % static_cast<uint32>(v)) / static_cast<float>(v - 1) * size;
        const float py = static_cast<float>(index / static_cast<uint32>(v)) / static_cast<float>(v - 1) * size;
        // The indices are noted before the decals exist, so MakeDecals has to append exactly
        // m_ucDensity of them, or this and later cells would point at the wrong decals.
        for (uint32 q = 0; q < m_ucDensity; ++q)
            m_Cells[index].m_Decals.push_back(static_cast<int32>(m_Decals.size() + q));
        MakeDecals(static_cast<int32>(index), px, py, false, m_ucDensity, m_Decals);
    }
    return true;
}

void AlphaBlendGrassLayer::Shutdown()
{
    m_spGeometry = nullptr;
    m_Cells.clear();
    m_Decals.clear();
    ReleaseTexture();
}

bool AlphaBlendGrassLayer::Prepare()
{
    if (!m_bLoaded || !m_spGeometry)
        return false;
    // The shader is optional here: without the system or the program the shape keeps what it has
    // and is still precached.
    if (CShaderSystem::Exists())
        if (NiShader* program = SHADERSYSTEM()->GetShader(kShaderGrass))
            SetShaderRecursive(m_spGeometry, program);
    PrecacheGeometryRecursive(m_spGeometry, true);
    return true;
}

bool AlphaBlendGrassLayer::OnCellsChanged(int32 kind, const CellSet& cells)
{
    // Other kinds of change are accepted and ignored.
    if (kind != 1)
        return true;
    for (const int32 cell : cells)
        if (cell >= 0 && static_cast<std::size_t>(cell) < m_Cells.size())
            m_Cells[static_cast<std::size_t>(cell)].m_bChanged = true;
    return true;
}

bool AlphaBlendGrassLayer::CollectRecords(const NiPoint3& eye, const NiPoint3& view, float fadeStart, float hide,
                                          STDvector<DrawRecord>& records)
{
    const int32 side = TerrainImpl::Exists() ? TERRAINIMPL()->GetSize() : 0;
    // Cells are addressed as x + y * side, so the table must cover the whole grid of the present
    // terrain.
    if (side < 2 || m_Cells.size() < static_cast<std::size_t>(side) * static_cast<std::size_t>(side))
        return false;
    const float size = TERRAINIMPL()->GetWorldSize();
    const float c = size / static_cast<float>(side - 1);
    // Rounds the eye's position to the nearest grid vertex: with size 400 and side 5, x = 260
    // gives 2.6, and so column 3.
    const auto column = static_cast<int32>(std::floor(eye.x / size * 0.9999999f * static_cast<float>(side - 1) + 0.5f));
    const auto rowOf = static_cast<int32>(std::floor(eye.y / size * 0.9999999f * static_cast<float>(side - 1) + 0.5f));
    const int32 reach = static_cast<int32>(hide / c);
    const float near = 0.25f * fadeStart;
    const float middle = 0.5f * fadeStart;
    const uint32 density = m_ucDensity;
    bool listed = false;
    for (int32 y = std::max(rowOf - reach, 0); y <= std::min(rowOf + reach, side - 1); ++y)
        for (int32 x = std::max(column - reach, 0); x <= std::min(column + reach, side - 1); ++x)
        {
            const int32 index = x + y * side;
            int32 row = -1;
            // A cell is passed over only if CellGrows fails and also leaves row at -1.
            if (!CellGrows(index, row) && row == -1)
                continue;
            if (m_Occupancy.size() > static_cast<std::size_t>(index) && m_Occupancy[static_cast<std::size_t>(index)] != 0)
                continue;
            const float dx = static_cast<float>(x) * c - eye.x;
            const float dy = static_cast<float>(y) * c - eye.y;
            const float e = std::sqrt(dx * dx + dy * dy);
            // Keeps cells in the half plane ahead of the camera and nearer than hide. The negated
            // tests drop NaN as well.
            if (!(view.x * dx + view.y * dy > 0.0f) || !(e < hide))
                continue;
            listed = true;
            Cell& cell = m_Cells[static_cast<std::size_t>(index)];
            uint32 budget = density;
            float band = 1.0f;
            // Thins the grass with distance. Up to near all decals show; between near and middle
            // the second half of them fades out; beyond middle only half are listed. With
            // fadeStart 2000, near is 500 and middle 1000, so a cell at 750 has band 0.5.
            if (e > near && e <= middle)
                band = std::max(0.0f, 1.0f - (e - near) / (middle - near));
            else if (e > middle)
            {
                // A changed cell lists all its decals even here, the second half at alpha 0, so
                // that their heights are renewed before the flag is cleared.
                if (cell.m_bChanged)
                    band = 0.0f;
                else
                    budget = std::max<uint32>(density / 2, 1);
            }
            for (const int32 decal : cell.m_Decals)
            {
                if (budget == 0)
                    break;
                DrawRecord record;
                record.m_iCell = index;
                record.m_iDecal = decal;
                record.m_fDistance = AlphaGrassDistance(eye, m_Decals[static_cast<std::size_t>(decal)]);
                record.m_bChanged = cell.m_bChanged;
                if (record.m_fDistance >= hide)
                {
                    // Too far to be seen, but a changed decal is still recorded, invisibly, to get
                    // its new height.
                    if (!cell.m_bChanged)
                        continue;
                    record.m_fAlpha = 0.0f;
                }
                else if (budget <= density / 2)
                    record.m_fAlpha = band;
                records.push_back(record);
                --budget;
            }
            // Cleared only now that the records carry the flag; cells the loop did not reach keep
            // theirs until the camera comes near.
            cell.m_bChanged = false;
        }
    return listed;
}

uint32 AlphaBlendGrassLayer::WriteRecords(const STDvector<DrawRecord>& records, float fadeStart, float hide)
{
    auto* data = m_spGeometry ? static_cast<NiTriShapeDynamicData*>(m_spGeometry->GetModelData()) : nullptr;
    if (!data)
        return 0;
    const uint32 capacity = data->GetVertexCount() / 4;
    NiPoint3* positions = data->GetVertices();
    NiColorA* colours = data->GetColors();
    NiFloatPair* uv = data->GetTextures();
    uint32 quads = 0;
    for (const DrawRecord& record : records)
    {
        if (quads >= capacity)
            break;
        int32 row = -1;
        if (!CellGrows(record.m_iCell, row) && row == -1)
            continue;
        const SurfaceData& cell = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells()[static_cast<std::size_t>(record.m_iCell)];
        if (cell.m_fSnow >= m_fSnowFade)
            continue;
        GrassDecal& decal = m_Decals[static_cast<std::size_t>(record.m_iDecal)];
        // The new heights are stored in the decal itself, so later frames use them without
        // sampling the ground again. This has to come before WriteQuad, which is given the decal.
        if (record.m_bChanged)
        {
            decal.m_fAHeight = GrassGroundHeight(decal.m_fAX, decal.m_fAY) - kSink;
            decal.m_fBHeight = GrassGroundHeight(decal.m_fBX, decal.m_fBY) - kSink;
        }
        const float alpha = record.m_fAlpha * Fade(record.m_fDistance, fadeStart, hide);
        NiPoint3 points[4];
        NiFloatPair coordinates[4];
        WriteQuad(decal, row, m_afHeight[decal.m_ucHeight] * HeightScale(record.m_iCell, row), points, coordinates);
        if (m_bAnimate)
        {
            const float sway = m_afSway[decal.m_ucPhase];
            // Only corners 2 and 3 sway; 0 and 1 stay put, which keeps the quad rooted.
            for (uint32 top = 2; top < 4; ++top)
            {
                points[top].x += sway * decal.m_fSwayX;
                points[top].y += sway * decal.m_fSwayY;
            }
        }
        for (uint32 c = 0; c < 4; ++c)
        {
            positions[4 * quads + c] = points[c];
            uv[4 * quads + c] = coordinates[c];
            colours[4 * quads + c] = NiColorA(1.0f, 1.0f, 1.0f, alpha);
        }
        ++quads;
    }
    // The counts are cut to 16 bits and would wrap from 16384 quads on, so the limit checked in
    // Initialize must keep the shape below 65536 vertices. With no quads both become 0 and Draw
    // submits nothing.
    data->SetActiveVertexCount(static_cast<uint16>(4 * quads));
    data->SetActiveTriangleCount(static_cast<uint16>(2 * quads));
    data->MarkAsChanged(0x2f);
    m_spGeometry->Update(0.0f);
    return quads;
}

bool AlphaBlendGrassLayer::Update(NiCamera* camera, float time)
{
    if (!camera || !HasSurfaces())
        return false;
    float fadeStart = 0.0f;
    float hide = 0.0f;
    GetDistances(fadeStart, hide);
    STDvector<DrawRecord> records;
    if (!CollectRecords(camera->GetWorldLocation(), camera->GetWorldDirection(), fadeStart, hide, records))
        return false;
    // Must precede WriteRecords, which looks the sway up by the decal's phase. Variant k swings k
    // times as fast as the first, whose full swing takes about 50 units of time.
    for (uint32 k = 1; k <= kVariants; ++k)
        m_afSway[k - 1] = std::cos(static_cast<float>(k) * time * 0.125f);
    // Blended quads have to be drawn far to near. The stable sort keeps decals at equal distance
    // in the order they were collected.
    std::stable_sort(records.begin(), records.end(),
                     [](const DrawRecord& a, const DrawRecord& b) { return a.m_fDistance > b.m_fDistance; });
    WriteRecords(records, fadeStart, hide);
    return true;
}

void AlphaBlendGrassLayer::Draw(NiCamera* camera, bool shadows)
{
    // Set before the checks, so it takes effect even when there is no shape to draw.
    SetLightConstants(true);
    if (!m_spGeometry || !camera)
        return;
    if (shadows && ShadowMapping::Exists() && SHADOWMAPPING()->GetShadowTexture())
    {
        auto* texturing = static_cast<NiTexturingProperty*>(m_spGeometry->GetProperty(NiProperty::TEXTURING));
        if (texturing)
        {
            auto* map = new NiTexturingProperty::ShaderMap;
            map->SetTexture(SHADOWMAPPING()->GetShadowTexture());
            // The map's ID and the slot it is set in are both 5 and have to stay in step.
            map->m_uiID = 5;
            texturing->SetShaderTexture(5, map);
        }
    }
    if (m_spGeometry->GetModelData()->GetActiveVertexCount() > 0)
        m_spGeometry->Cull(*camera);
}
