/*
 * Places grass quads on terrain cells and supplies their geometry, texture and light constants.
 * LoadDecals comes first: it reads the settings and the surfaces, acquires the texture, draws the
 * random variant tables and sizes the occupancy counts. After that CellGrows decides whether a
 * cell bears grass, MakeDecal or MakeDecals draws the quads, and WriteQuad turns a quad into
 * points and coordinates in the vertex order that MakeShape's indices expect. Objects that hide
 * grass raise the occupancy counts of the cells beneath them and lower them again when removed.
 */
#include "base/graphics/GrassLayer.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GlobalConstants.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/SceneWalkers.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiColor.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeDynamicData.h"

namespace
{
const char16_t* const kGrassFolder = u"environment";
const char16_t* const kGrassResource = u"decals";
// These limits apply to the configured distances, before GetDistances scales them by the detail
// factors.
constexpr float kMaxFadeDistance = 5400.0f;
constexpr float kMaxHideDistance = 6000.0f;
constexpr uint32 kMaxDensity = 60;

// Reads one key when present; false ends the reading.
template <class T> bool ReadGrassKey(GameObject& settings, const char* name, T& value)
{
    if (!settings.HasVariable<T>(name))
        return false;
    value = settings.GetVariable<T>(name, nullptr);
    return true;
}

// A terrain of n vertices a side has n - 1 cells, so 129 vertices over 12800 units give 100. Fewer
// than two vertices would divide by zero or less and give 0, as does a missing terrain.
float GrassCellSize()
{
    if (!TerrainImpl::Exists() || TERRAINIMPL()->GetSize() < 2)
        return 0.0f;
    return TERRAINIMPL()->GetWorldSize() / static_cast<float>(TERRAINIMPL()->GetSize() - 1);
}

// Null stands for no terrain or an index outside the grid. The pointer leads into the terrain's
// own vector, so use it at once and do not keep it.
const SurfaceData* GrassCell(int32 cell)
{
    if (!TerrainImpl::Exists())
        return nullptr;
    const STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    return cell >= 0 && static_cast<std::size_t>(cell) < cells.size() ? &cells[static_cast<std::size_t>(cell)] : nullptr;
}
} // namespace

float GrassGroundHeight(float x, float y)
{
    return TerrainImpl::Exists() ? TERRAINIMPL()->GetHeight(x, y, false) : 0.0f;
}

GrassLayer::~GrassLayer() = default;

// The chain stops at the first absent key: members read before it keep their raw values, the
// limits below are skipped, and the caller must treat false as no grass at all.
bool GrassLayer::ReadSettings(GameObject* settings, float cellSize, const WString& quality)
{
    if (!settings)
        return false;
    uint8 density = m_ucDensity;
    const bool all = ReadGrassKey(*settings, "density", density) && ReadGrassKey(*settings, "repeats", m_uRepeats) &&
                     ReadGrassKey(*settings, "height", m_uHeight) &&
                     ReadGrassKey(*settings, "variation", m_fVariation) &&
                     ReadGrassKey(*settings, "fardistance", m_fFadeDistance) &&
                     ReadGrassKey(*settings, "hidedistance", m_fHideDistance) &&
                     ReadGrassKey(*settings, "texturesize", m_uTextureSize) &&
                     ReadGrassKey(*settings, "numcellspergrassnodeside", m_uCellsPerNodeSide) &&
                     ReadGrassKey(*settings, "snowfadegras", m_fSnowFade);
    m_ucDensity = density;
    if (!all)
        return false;
    // Must come before the density line, which divides by it, and before DrawVariants, which takes
    // a remainder by it.
    m_uRepeats = std::max<uint32>(m_uRepeats, 1);
    // More repeats make longer quads, so fewer are wanted: density 120 with 4 repeats gives 30,
    // and 200 with 1 repeat is cut to 60.
    m_ucDensity = static_cast<uint8>(std::min<uint32>(density / m_uRepeats, kMaxDensity));
    m_uHeight = std::max<uint32>(m_uHeight, 1);
    // Keeps a quad's centre within half a cell of the point it is drawn for; without a terrain the
    // cell size is 0 and the shift vanishes.
    m_fVariation = std::min(std::fabs(m_fVariation), cellSize * 0.5f);
    m_fFadeDistance = std::min(std::fabs(m_fFadeDistance), kMaxFadeDistance);
    m_fHideDistance = std::min(std::fabs(m_fHideDistance), kMaxHideDistance);
    // The texture size is the side of one picture in texels, and SetTextureSize relates it to the
    // real texture: 256 of 2048 and 128 of 1024 both make a row of 0.125.
    if (quality == u"medium")
        m_uTextureSize /= 2;
    else if (quality == u"low")
        m_uTextureSize /= 4;
    // Quartering a small size can reach 0, which SetTextureSize would then divide by.
    m_uTextureSize = std::max<uint32>(m_uTextureSize, 1);
    m_uCellsPerNodeSide = std::max<uint32>(m_uCellsPerNodeSide, 1);
    m_fSnowFade = std::clamp(m_fSnowFade, 0.0f, 1.0f);
    // The inverse of 0 is never needed for growing grass, since CellGrows asks for snow below the
    // fade value.
    m_fInvSnowFade = m_fSnowFade == 0.0f ? 0.0f : 1.0f / m_fSnowFade;
    return true;
}

bool GrassLayer::ReadSurfaceSettings()
{
    const uint32 count = GroundSurfaceManager::Exists() ? GROUNDSURFACEMANAGER()->GetCount() : 0;
    // Until an entry says otherwise, a surface has row -1, which means no grass, and its grass
    // shrinks with snow and decay.
    m_DecalRow.assign(count, -1);
    m_DecaySwitch.assign(count, true);
    if (!DataImpl::Exists() || DATA()->GetEntryCount(DataFolderName(u"ground")) == 0)
        return false;
    // Walking the surfaces, not the folder, leaves objects named after no surface unread.
    for (uint32 surface = 0; surface < count; ++surface)
    {
        const WString name = GROUNDSURFACEMANAGER()->GetSurfaceName(surface);
        if (!Config::Exists(name, u"ground"))
            continue;
        GameObjectPtr object;
        if (!DATA()->GetEntryParameters(object, DataEntryName(name), DataFolderName(u"ground")) || !object)
            continue;
        if (object->HasVariable<uint8>("decalindex"))
            m_DecalRow[surface] = object->GetVariable<uint8>("decalindex", nullptr);
        // The key switches the shrinking off, so it is stored inverted.
        if (object->HasVariable<bool>("decaldecaydisable"))
            m_DecaySwitch[surface] = !object->GetVariable<bool>("decaldecaydisable", nullptr);
    }
    return true;
}

// Measures the texture as a sheet of square pictures: 1024 wide with pictures of 128 gives 8
// columns. Row height is kept as a fraction of the texture's height, ready for WriteQuad.
// ReadSettings must have run, as it keeps the divisor above 0.
bool GrassLayer::SetTextureSize(uint32 width, uint32 height)
{
    if (height == 0)
        return false;
    m_fRowHeight = static_cast<float>(m_uTextureSize) / static_cast<float>(height);
    m_uColumns = std::max<uint32>(width / m_uTextureSize, 1);
    return true;
}

// Fills the tables that DrawDecal indexes with values from 0 to 7, so kVariants must be at least
// 8. Heights lie between 55 and 100 percent of the setting, repeats between 1 and m_uRepeats,
// columns between 0 and m_uColumns - 1.
void GrassLayer::DrawVariants()
{
    for (uint32 i = 0; i < kVariants; ++i)
    {
        const float height = static_cast<float>(m_uHeight);
        m_afHeight[i] = 0.55f * height + static_cast<float>(NiRandom::Next()) * 0.45f * height / 32767.0f;
        m_afRepeats[i] = static_cast<float>(static_cast<uint32>(NiRandom::Next()) % m_uRepeats + 1);
        m_afColumn[i] = static_cast<float>(static_cast<uint32>(NiRandom::Next()) % m_uColumns);
    }
}

bool GrassLayer::LoadDecals(uint32 cells)
{
    GameObjectPtr settings;
    if (DataImpl::Exists() && Config::Exists(kGrassResource, kGrassFolder))
        DATA()->GetEntryParameters(settings, DataEntryName(kGrassResource), DataFolderName(kGrassFolder));
    const WString quality = GraphicData::Exists() ? GRAPHICDATA()->m_TextureQuality : WString();
    // With no settings entry the pointer is null and ReadSettings refuses, so nothing has been
    // acquired on this way out.
    if (!ReadSettings(settings.Get(), GrassCellSize(), quality) || !ReadSurfaceSettings())
        return false;
    if (!GraphicData::Exists())
        return false;
    m_spTexture = GRAPHICDATA()->AcquireTexture(kGrassFolder, kGrassResource);
    if (!m_spTexture)
    {
        ErrorAt(u"Source\\Grass", __LINE__)
            ->ErrorFormat(u"load graphic data (#/#) failed", WString(kGrassFolder), WString(kGrassResource));
        return false;
    }
    // Set before the size check, because ReleaseTexture does nothing without it and a texture of
    // no height must still be given back.
    m_bLoaded = true;
    if (!SetTextureSize(m_spTexture->GetWidth(), m_spTexture->GetHeight()))
    {
        ReleaseTexture();
        return false;
    }
    DrawVariants();
    // One count per cell rather than a flag, since several objects may cover the same cell.
    m_Occupancy.assign(cells, 0);
    return true;
}

void GrassLayer::ReleaseTexture()
{
    if (!m_bLoaded)
        return;
    // The layer's own reference goes first, then the resource is unloaded; the flag makes a second
    // call harmless.
    m_spTexture = nullptr;
    if (GraphicData::Exists())
        GRAPHICDATA()->UnloadResource(kGrassFolder, kGrassResource, false);
    m_bLoaded = false;
}

// The draws and the anchor points of a quad; its heights and sway follow. Inlined into both
// the single and the batch form, so that both draw and compute alike.
[[gnu::always_inline]] inline void GrassLayer::DrawDecal(GrassDecal& decal, int32 cell, float px, float py,
                                                        bool discardDraw) const
{
    decal.m_iCell = cell;
    // The order of the draws is part of the result: the same random sequence yields the same grass
    // only while each number goes to the same use.
    decal.m_ucColumn = static_cast<uint8>(NiRandom::Next() & 7);
    decal.m_ucHeight = static_cast<uint8>(NiRandom::Next() & 7);
    decal.m_ucRepeats = static_cast<uint8>(NiRandom::Next() & 7);
    decal.m_ucPhase = static_cast<uint8>(NiRandom::Next() & 7);
    // Uses up one number without storing it, which shifts all later draws by one.
    if (discardDraw)
        NiRandom::Next();
    const float ox = -m_fVariation + static_cast<float>(NiRandom::Next()) * 2.0f * m_fVariation / 32767.0f;
    const float oy = -m_fVariation + static_cast<float>(NiRandom::Next()) * 2.0f * m_fVariation / 32767.0f;
    // Half the quad's length, as the pictures are square: 2 repeats at height 80 give 80, a quad
    // 160 long.
    float w = m_afRepeats[decal.m_ucRepeats] * m_afHeight[decal.m_ucHeight] * 0.5f;
    // Short quads are widened to 50 in all. The negative sign only exchanges the ends A and B,
    // which lie opposite each other around the centre.
    if (w > -25.0f && w < 25.0f)
        w = -25.0f;
    const float angle = static_cast<float>(NiRandom::Next()) * 360.0f / 32767.0f * 3.14159265f / 180.0f;
    const float dx = w * std::cos(angle);
    const float dy = w * std::sin(angle);
    decal.m_fAX = px + ox + dx;
    decal.m_fAY = py + oy + dy;
    decal.m_fBX = px + ox - dx;
    decal.m_fBY = py + oy - dy;
}

// The sway of a quad whose anchor heights are set.
[[gnu::always_inline]] inline void GrassLayer::FinishDecal(GrassDecal& decal) const
{
    const float ex = decal.m_fBX - decal.m_fAX;
    const float ey = decal.m_fBY - decal.m_fAY;
    const float ez = decal.m_fBHeight - decal.m_fAHeight;
    const float length = std::sqrt(ex * ex + ey * ey + ez * ez);
    decal.m_fSwayX = 0.0f;
    decal.m_fSwayY = 0.0f;
    if (length > 1e-6f)
    {
        // The sway points along the base edge and measures a tenth of the quad's height. An edge
        // of (30, 40, 0) is 50 long; at height 80 the factor is 8 / 50 = 0.16 and the sway (4.8,
        // 6.4). On a slope the edge's rise counts in the length, so the horizontal part gets
        // smaller.
        const float sway = m_afHeight[decal.m_ucHeight] * 0.1f / length;
        decal.m_fSwayX = ex * sway;
        decal.m_fSwayY = ey * sway;
    }
}

GrassDecal GrassLayer::MakeDecal(int32 cell, float px, float py, bool discardDraw) const
{
    GrassDecal decal;
    DrawDecal(decal, cell, px, py, discardDraw);
    // Each end takes its own ground height, so the base follows the slope, and kSink is taken off
    // both.
    decal.m_fAHeight = GrassGroundHeight(decal.m_fAX, decal.m_fAY) - kSink;
    decal.m_fBHeight = GrassGroundHeight(decal.m_fBX, decal.m_fBY) - kSink;
    FinishDecal(decal);
    return decal;
}

// Appends count quads and leaves those already in the list alone. 70 quads go through in chunks of
// 32, 32 and 6. Only DrawDecal uses random numbers, so collecting the heights afterwards does not
// disturb their order.
void GrassLayer::MakeDecals(int32 cell, float px, float py, bool discardDraw, uint32 count,
                            STDvector<GrassDecal>& decals) const
{
    const TerrainImpl* terrain = TerrainImpl::Exists() ? TERRAINIMPL() : nullptr;
    // The anchors of up to a chunk of quads go to the terrain in one call.
    constexpr std::size_t kChunk = 32;
    // Room for two anchors per quad, A at even and B at odd places. The zeros remain when there is
    // no terrain, as in GrassGroundHeight.
    float x[2 * kChunk], y[2 * kChunk], ground[2 * kChunk] = {};
    std::size_t at = decals.size();
    decals.resize(at + count);
    while (at < decals.size())
    {
        // Taken after the resize, so the pointer stays valid while the chunk is filled.
        GrassDecal* const chunk = decals.data() + at;
        const std::size_t n = std::min(kChunk, decals.size() - at);
        for (std::size_t i = 0; i < n; ++i)
        {
            DrawDecal(chunk[i], cell, px, py, discardDraw);
            x[2 * i] = chunk[i].m_fAX;
            y[2 * i] = chunk[i].m_fAY;
            x[2 * i + 1] = chunk[i].m_fBX;
            y[2 * i + 1] = chunk[i].m_fBY;
        }
        if (terrain)
            terrain->GetSmoothHeights(x, y, ground, 2 * n);
        for (std::size_t i = 0; i < n; ++i)
        {
            chunk[i].m_fAHeight = ground[2 * i] - kSink;
            chunk[i].m_fBHeight = ground[2 * i + 1] - kSink;
            FinishDecal(chunk[i]);
        }
        at += n;
    }
}

float GrassLayer::Fade(float distance, float fadeStart, float hide)
{
    // A fade band of no width would divide by zero: the grass then stays whole up to the end.
    if (!(distance > fadeStart) || !(hide > fadeStart))
        return 1.0f;
    // Falls evenly from 1 at fadeStart to 0 at hide: with 4000 and 5000, a distance of 4500 gives
    // 0.5. Nothing limits it below, so it is meant for distances up to hide.
    return 1.0f - (distance - fadeStart) / (hide - fadeStart);
}

void GrassLayer::GetDistances(float& fadeStart, float& hide) const
{
    float farFactor = 1.0f;
    float hideFactor = 1.0f;
    if (GraphicSystemImpl::Exists())
    {
        farFactor = GRAPHICSYSTEM()->m_fLodFarFactor;
        hideFactor = GRAPHICSYSTEM()->m_fLodHideFactor;
    }
    fadeStart = m_fFadeDistance * farFactor;
    // Maps a detail factor of 0.2 to 0 and 1 to the full distance; 0.6 gives half of it.
    hide = m_fHideDistance * (hideFactor - 0.2f) * 1.25f;
}

// Needs a cell on the grid, no object covering it, a surface with a decal row, and snow below the
// fade value. Use row only when the answer is true: it is left unset for a missing or covered
// cell, and set before the snow is tested.
bool GrassLayer::CellGrows(int32 cell, int32& row) const
{
    const SurfaceData* data = GrassCell(cell);
    if (!data)
        return false;
    if (static_cast<std::size_t>(cell) < m_Occupancy.size() && m_Occupancy[static_cast<std::size_t>(cell)] >= 1)
        return false;
    const uint32 surface = data->m_uShownSurface;
    row = surface < m_DecalRow.size() ? m_DecalRow[surface] : -1;
    return row != -1 && data->m_fSnow < m_fSnowFade;
}

float GrassLayer::HeightScale(int32 cell, int32 /*row*/) const
{
    const SurfaceData* data = GrassCell(cell);
    if (!data)
        return 1.0f;
    const uint32 surface = data->m_uShownSurface;
    if (surface >= m_DecaySwitch.size() || !m_DecaySwitch[surface])
        return 1.0f;
    // Snow and decay shrink the grass independently: with a snow fade of 0.5, snow 0.25 and decay
    // 0.2 give 0.5 * 0.8 = 0.4. Snow below the fade value, as CellGrows demands, keeps the first
    // factor above 0.
    return (1.0f - data->m_fSnow * m_fInvSnowFade) * (1.0f - data->m_fDecay);
}

void GrassLayer::WriteQuad(const GrassDecal& decal, int32 row, float top, NiPoint3 (&points)[4],
                           NiFloatPair (&uv)[4]) const
{
    // Runs round the quad: A and B at the base, then B and A at the top, to suit the triangles 0 1
    // 2 and 0 2 3 in MakeShape.
    points[0] = NiPoint3(decal.m_fAX, decal.m_fAY, decal.m_fAHeight);
    points[1] = NiPoint3(decal.m_fBX, decal.m_fBY, decal.m_fBHeight);
    points[2] = NiPoint3(decal.m_fBX, decal.m_fBY, decal.m_fBHeight + top);
    points[3] = NiPoint3(decal.m_fAX, decal.m_fAY, decal.m_fAHeight + top);
    const float columns = static_cast<float>(m_uColumns);
    const float u0 = m_afColumn[decal.m_ucColumn] / columns;
    // May pass 1 when the picture repeats, which relies on the wrapping texture map. Column 3 of 8
    // with 2 repeats spans 0.375 to 0.625.
    const float u1 = u0 + m_afRepeats[decal.m_ucRepeats] / columns;
    const float rowTop = static_cast<float>(row) * m_fRowHeight;
    // The row is trimmed by 0.01 at both edges so that filtering does not bring in the
    // neighbouring rows: row 2 of height 0.125 uses 0.26 to 0.365.
    const float v0 = rowTop + m_fRowHeight - 0.01f;
    const float v2 = rowTop + 0.01f;
    uv[0] = NiFloatPair(u0, v0);
    uv[1] = NiFloatPair(u1, v0);
    uv[2] = NiFloatPair(u1, v2);
    uv[3] = NiFloatPair(u0, v2);
}

void GrassLayer::OnObjectAdded(GameObject* object)
{
    if (!object || !object->GetBoolVariable(OBSTACLE) || !object->GetBoolVariable(HIDEGRASS) ||
        !object->GetBoolVariable(GROUNDFIXED) || !TerrainImpl::Exists())
        return;
    const uint32 id = object->GetId();
    // A second report of the same object must not raise the counts again, as its removal lowers
    // them only once.
    if (m_HiddenBy.count(id) != 0)
        return;
    const NiPoint3 centre = object->GetVariable<NiPoint3>(TRANSLATION);
    const NiPoint3 dimension = object->GetVariable<NiPoint3>(DIMENSION);
    const NiPoint3 rotation = object->GetVariable<NiPoint3>(ROTATION);
    const float half = GrassCellSize() * 0.5f;
    CellSet cells;
    // Half a cell is added to both dimensions, so cells at the object's edge are taken in as well.
    TERRAINIMPL()->SelectRotatedRect(cells, centre.x, centre.y, dimension.x + half, dimension.y + half, rotation.z);
    for (const int32 cell : cells)
        if (cell >= 0 && static_cast<std::size_t>(cell) < m_Occupancy.size())
            ++m_Occupancy[static_cast<std::size_t>(cell)];
    // The cells are remembered with the id, so removal lowers exactly these counts even if the
    // object has moved since.
    m_HiddenBy[id] = cells;
    OnCellsChanged(0, cells);
}

void GrassLayer::OnObjectRemoved(uint32 objectId)
{
    const auto found = m_HiddenBy.find(objectId);
    if (found == m_HiddenBy.end())
        return;
    // Copied because erasing the entry destroys the set it refers to, and the cells are still
    // needed below.
    const CellSet cells = found->second;
    m_HiddenBy.erase(found);
    // A cell under two objects goes from 2 to 1 and stays bare. The test against 0 guards counts
    // that LoadDecals has reset in the meantime.
    for (const int32 cell : cells)
        if (cell >= 0 && static_cast<std::size_t>(cell) < m_Occupancy.size() && m_Occupancy[static_cast<std::size_t>(cell)] > 0)
            --m_Occupancy[static_cast<std::size_t>(cell)];
    OnCellsChanged(0, cells);
}

// Allocates for a fixed number of quads and fills in only colours and indices; positions, normals
// and coordinates are left to be written later. Vertex numbers are 16 bits wide, so quads must not
// exceed 16383, which makes 65532 vertices.
NiTriShape* GrassLayer::MakeShape(uint32 quads, bool normals, int32 shader) const
{
    auto* positions = new NiPoint3[4 * quads];
    auto* normalArray = normals ? new NiPoint3[4 * quads] : nullptr;
    auto* colours = new NiColorA[4 * quads];
    auto* coordinates = new NiFloatPair[4 * quads];
    auto* triangles = new uint16[6 * quads];
    std::fill_n(colours, 4 * quads, NiColorA(1.0f, 1.0f, 1.0f, 1.0f));
    for (uint32 k = 0; k < quads; ++k)
    {
        const auto first = static_cast<uint16>(4 * k);
        uint16* quad = triangles + 6 * k;
        quad[0] = first;
        quad[1] = static_cast<uint16>(first + 1);
        quad[2] = static_cast<uint16>(first + 2);
        quad[3] = first;
        quad[4] = static_cast<uint16>(first + 2);
        quad[5] = static_cast<uint16>(first + 3);
    }
    const auto vertices = static_cast<uint16>(4 * quads);
    const auto triangleCount = static_cast<uint16>(2 * quads);
    auto* data = new NiTriShapeDynamicData(vertices, positions, normalArray, colours, coordinates, 1, 0,
                                           triangleCount, triangles, 0, 0);
    // Tells the renderer to expect frequent rewriting of the vertex data.
    data->SetConsistency(NiGeometryData::VOLATILE);
    auto* shape = new NiTriShape(data);
    auto* texturing = new NiTexturingProperty;
    texturing->SetMap(NiTexturingProperty::BASE_INDEX,
                      new NiTexturingProperty::Map(m_spTexture, 0, NiTexturingProperty::WRAP_S_WRAP_T,
                                                   NiTexturingProperty::FILTER_BILERP));
    shape->AddProperty(texturing);
    if (CShaderSystem::Exists() && shader != 0)
    {
        // A missing shader is reported by the catalogue; the geometry then keeps none.
        if (NiShader* program = SHADERSYSTEM()->GetShader(shader))
            SetShaderRecursive(shape, program);
    }
    shape->Update(0.0f);
    shape->RefreshProperties();
    shape->RefreshEffects();
    return shape;
}

// Sets white light when there is no light system. Otherwise both colours are scaled by the dimmer,
// and the diffuse one also by how steeply the light falls: a direction with z of -1 gives all of
// it, -0.5 half, and light from below none.
void GrassLayer::SetLightConstants(bool alphaBlend)
{
    NiColorA ambient(1.0f, 1.0f, 1.0f, 1.0f);
    NiColorA diffuse(1.0f, 1.0f, 1.0f, 1.0f);
    if (LightSystemImpl::Exists())
    {
        const LightSystemImpl& lights = *LIGHTSYSTEM();
        const NiColor& a = lights.m_akColorSets[0][LightSystemImpl::COLOR_AMBIENT];
        const NiColor& d = lights.m_akColorSets[0][LightSystemImpl::COLOR_DIFFUSE];
        const float sun = lights.m_fDimmer;
        const float facing = std::max(0.0f, -lights.m_kMasterDirection.z);
        ambient = NiColorA(a.r * sun, a.g * sun, a.b * sun, 1.0f);
        diffuse = NiColorA(d.r * sun * facing, d.g * sun * facing, d.b * sun * facing, 1.0f);
    }
    SetGlobalColorConstant("LIGHT_COLOR_AMB", ambient);
    SetGlobalColorConstant("LIGHT_COLOR_DIFF", diffuse);
    const uint8 blend = alphaBlend ? 1 : 0;
    SetGlobalConstant("AlphaBlend", 1, &blend);
}

// Without surfaces the row table stays empty and CellGrows refuses every cell.
bool GrassLayer::HasSurfaces()
{
    return GroundSurfaceManager::Exists() && GROUNDSURFACEMANAGER()->GetCount() > 0;
}
