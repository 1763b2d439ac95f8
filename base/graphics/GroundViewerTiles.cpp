// The ground viewer's tile textures: blend maps of three surfaces each, the snow map, the
// surface, normal and glossiness textures in the tile's shader-map slots, and the shader
// for the tile's number of groups.
#include <cmath>
#include <cstring>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/CausticsFlipBook.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/GroundViewer.h"
#include "base/graphics/ShadowMapping.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/dx9renderer/NiDX9SourceTextureData.h"
#include "engine/main/NiIntegersExtraData.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"

namespace
{
const char16_t kGroundViewerLog[] = u"Source\\GroundViewer";
// The shared neutral texture of the graphic data.
constexpr uint32 kNeutralTexture = 1;
// The use-normal-surface switch off, or a surface without glossiness.
constexpr float kPlainGlossiness = 0.099999994f;

// Null while the graphic data does not exist; SetSlot then fills the slot with a map that has no
// texture.
NiTexture* SharedTexture(uint32 index)
{
    return GraphicData::Exists() ? GRAPHICDATA()->GetTexture(index).Get() : nullptr;
}

// The terrain vertex a subdivided tile vertex blends from, and its weights' fractions.
struct BlendCorners
{
    int32 a, b, c, d; // (a, b), (a + 1, b), (a, b + 1), (a + 1, b + 1) as terrain indices
    float fx, fy;     // 0 .. 1 along x and y
    bool onVertex;    // both fractions 0: the vertex (a, b) itself
};

// Splits a vertex of the subdivided grid into a terrain vertex and the fractions towards its
// neighbours. With subdivision 4 and n = 65, vertex (5, 2) lies in terrain cell (1, 0): a = 1, b =
// 2, c = 66, d = 67, fx = 0.25, fy = 0.5. The coordinates count across the whole ground, not
// within a tile, so two tiles get the same corners for a border vertex they share.
BlendCorners CornersOf(int32 x, int32 y, int32 subdivision, int32 n)
{
    const int32 fx = x % subdivision;
    const int32 fy = y % subdivision;
    const int32 ax = x / subdivision;
    const int32 by = y / subdivision;
    BlendCorners corners{};
    corners.onVertex = fx == 0 && fy == 0;
    corners.fx = static_cast<float>(fx) / static_cast<float>(subdivision);
    corners.fy = static_cast<float>(fy) / static_cast<float>(subdivision);
    corners.a = ax + by * n;
    // On the last column or row the missing neighbours fold back onto existing corners, which
    // keeps the indices inside the terrain and off the start of the next row.
    const bool hasRight = ax + 1 < n;
    const bool hasUp = by + 1 < n;
    corners.b = hasRight ? corners.a + 1 : corners.a;
    corners.c = hasUp ? corners.a + n : corners.a;
    corners.d = hasUp ? corners.b + (hasRight ? n : 0) : corners.b;
    if (!hasRight)
        corners.d = corners.c;
    return corners;
}

// The four corner weights add up to 1. With fx = 0.25 and fy = 0.5 they are 0.375 for a and c and
// 0.125 for b and d.
float Bilinear(const BlendCorners& k, float a, float b, float c, float d)
{
    return (1.0f - k.fx) * ((1.0f - k.fy) * a + k.fy * c) + k.fx * ((1.0f - k.fy) * b + k.fy * d);
}

// Covers width * height texels, which is the whole buffer for the single-level textures made by
// NewBlendTexture.
uint32 ClearLevel(NiPixelData& pixels)
{
    const uint32 bytes = pixels.GetWidth() * pixels.GetHeight() * pixels.GetLayout().GetBytesPerPixel();
    std::memset(pixels.GetPixels(), 0, bytes);
    return bytes;
}

// The row length is the texture's width, not the tile's vertex count, as the blend maps are
// usually wider than the tile. Copies no more bytes than a texel has, and at most the four of the
// value.
void StoreTexel(NiPixelData& pixels, int32 x, int32 y, uint32 value)
{
    const uint32 stride = pixels.GetLayout().GetBytesPerPixel();
    std::memcpy(pixels.GetPixels() + (static_cast<uint32>(y) * pixels.GetWidth() + static_cast<uint32>(x)) * stride,
                &value, stride < 4 ? stride : 4);
}
} // namespace

// One mip level only: the writers below change the pixels again and again and would otherwise have
// to keep smaller levels in step.
NiRefPtr<NiSourceTexture> GroundViewer::NewBlendTexture(int32 size)
{
    NiRefPtr<NiPixelData> pixels =
        new NiPixelData(static_cast<uint32>(size), static_cast<uint32>(size), NiPixelLayout::Rgba8888, 1);
    const NiTexture::FormatPrefs prefs(NiTexture::FormatPrefs::TRUE_COLOR_32, NiTexture::FormatPrefs::YES,
                                       NiTexture::FormatPrefs::SMOOTH);
    NiRefPtr<NiSourceTexture> texture = NiSourceTexture::Create(pixels, prefs);
    if (texture)
        // Rewritten in place: the pixels stay with the texture.
        texture->SetStatic(false);
    return texture;
}

// Scales each weight to a byte by cutting off, not rounding: 0.375 * 255 = 95.6 becomes 95, and
// 1.0 becomes 255. Weights have to lie in 0 to 1, as only the low byte is kept. Shift and mask
// come from the layout, so the channel order follows the texture's format.
uint32 GroundViewer::PackTexel(const NiPixelLayout& layout, const float (&weights)[4])
{
    uint32 value = 0;
    for (unsigned channel = 0; channel < 4; ++channel)
    {
        const auto byte = static_cast<uint32>(static_cast<int32>(weights[channel] * 255.0f)) & 0xFFu;
        value |= (byte << layout.GetShift(channel)) & layout.GetMask(channel);
    }
    return value;
}

// Puts a new map into the slot on each call rather than changing the one already there. A tile
// without a texturing property is passed over silently, so CreateTileTextures has to attach the
// properties before it fills any slot.
void GroundViewer::SetSlot(int32 tile, uint32 slot, NiTexture* texture)
{
    NiTexturingProperty* texturing = GetTileTexturing(tile);
    if (!texturing)
        return;
    auto* map = new NiTexturingProperty::ShaderMap;
    map->SetTexture(texture);
    map->SetTextureIndex(0);
    map->SetClampMode(NiTexturingProperty::WRAP_S_WRAP_T);
    map->SetFilterMode(NiTexturingProperty::FILTER_BILERP);
    map->m_uiID = 0;
    texturing->SetShaderTexture(slot, map);
}

NiTexturingProperty* GroundViewer::GetTileTexturing(int32 tile) const
{
    return tile >= 0 && static_cast<std::size_t>(tile) < m_TexturingProperties.size()
               ? m_TexturingProperties[static_cast<std::size_t>(tile)].Get()
               : nullptr;
}

// Null for a tile number out of range. The pointer leads into the viewer's own list and goes stale
// when the tiles are released or rebuilt.
const STDvector<NiRefPtr<NiSourceTexture>>* GroundViewer::GetBlendMaps(int32 tile) const
{
    return tile >= 0 && static_cast<std::size_t>(tile) < m_BlendTextures.size()
               ? &m_BlendTextures[static_cast<std::size_t>(tile)]
               : nullptr;
}

const STDvector<NiRefPtr<NiSourceTexture>>* GroundViewer::GetGlossinessTextures(int32 tile) const
{
    return tile >= 0 && static_cast<std::size_t>(tile) < m_GlossinessTextures.size()
               ? &m_GlossinessTextures[static_cast<std::size_t>(tile)]
               : nullptr;
}

NiSourceTexture* GroundViewer::GetSnowMap(int32 tile) const
{
    return tile >= 0 && static_cast<std::size_t>(tile) < m_SnowMaps.size()
               ? m_SnowMaps[static_cast<std::size_t>(tile)].Get()
               : nullptr;
}

// The array belongs to the tile's extra data, so the pointer is good only as long as the tile
// keeps it. It has one entry per tile vertex, side * side in all, in the order x + y * side.
const int32* GroundViewer::TileCells(int32 tile) const
{
    NiRefPtr<NiTriStrips> geometry = GetTile(tile);
    if (!geometry)
        return nullptr;
    const auto* cells = NiDynamicCast<NiIntegersExtraData>(geometry->FindExtraData(kCellIndexKey));
    const int32 side = GetVerticesPerTileSide();
    // Cell data that disagrees with the tile is not trusted.
    if (!cells || cells->GetSize() != static_cast<uint32>(side * side) ||
        geometry->GetModelData()->GetVertexCount() != static_cast<uint16>(side * side))
        return nullptr;
    return cells->GetArray();
}

// Prepares what stays the same for a tile while its surfaces change: the texturing property, the
// snow map and the slots for snow, caustics and normals. Blend maps and glossiness textures start
// as empty lists, which UpdateTileSurfaces fills as far as each tile needs.
bool GroundViewer::CreateTileTextures()
{
    const auto tiles = static_cast<std::size_t>(GetTileCount());
    m_BlendTextures.assign(tiles, {});
    m_GlossinessTextures.assign(tiles, {});
    m_TexturingProperties.assign(tiles, nullptr);

    const int32 side = GetVerticesPerTileSide();
    m_iBlendMapSize = 1;
    // Finds the smallest power of two that holds one texel per tile vertex: 16 vertices give 16,
    // 17 give 32.
    while (m_iBlendMapSize <= side - 1)
        m_iBlendMapSize *= 2;
    const auto size = static_cast<float>(m_iBlendMapSize);
    // The centres of the first and the last texel in use, as texture coordinates. With 17 vertices
    // in a map of 32 they are 0.5 / 32 = 0.015625 and 16.5 / 32 = 0.515625; between them no
    // filtering reaches the unused texels.
    m_fBlendTexelOffset = 0.5f / size;
    m_fBlendTexelEnd = static_cast<float>(side) / size - 0.5f / size;

    for (std::size_t tile = 0; tile < tiles; ++tile)
    {
        NiRefPtr<NiTriStrips> geometry = GetTile(static_cast<int32>(tile));
        if (!geometry)
            continue;
        // Any earlier texturing property goes first, so that the tile carries just the one the
        // viewer keeps in m_TexturingProperties.
        geometry->RemoveProperty(NiProperty::TEXTURING);
        m_TexturingProperties[tile] = new NiTexturingProperty;
        geometry->AddProperty(m_TexturingProperties[tile]);
    }

    GroundSurfaceManager* surfaces = GROUNDSURFACEMANAGER();
    m_SnowMaps.clear();
    for (std::size_t tile = 0; tile < tiles; ++tile)
    {
        // Added for a missing tile as well, because the list is indexed by tile number.
        m_SnowMaps.push_back(NewBlendTexture(m_iBlendMapSize));
        SetSlot(static_cast<int32>(tile), kSnowMapSlot, m_SnowMaps.back());
        SetSlot(static_cast<int32>(tile), kSnowSurfaceSlot, surfaces->GetSurfaceTexture(surfaces->m_uiSnowSurface));
    }

    // The surface textures are repeated many times across a tile: they need their mip levels.
    NiDX9SourceTextureData::SetMipmapByDefault(true);
    // Looked up by surface index when SetupTileShader fills a tile's slots. The normal textures
    // are fetched even with normal map mode off, so that a later SetNormalMapMode finds them.
    for (uint32 index = 0; index < surfaces->GetCount(); ++index)
    {
        m_SurfaceTextures[static_cast<int32>(index)] = surfaces->GetSurfaceTexture(index);
        m_SurfaceNormalTextures[static_cast<int32>(index)] = surfaces->GetSurfaceNormalTexture(index);
    }

    if (HasEffects() && CAUSTICSFLIPBOOK()->Initialize(m_iCaustMapCount, m_fCaustLoopsPerSec))
        for (std::size_t tile = 0; tile < tiles; ++tile)
            SetSlot(static_cast<int32>(tile), kCausticsSlot, CAUSTICSFLIPBOOK()->GetCurrentTexture());

    if (m_bNormalMapMode)
    {
        NiTexture* normalSurface = nullptr;
        if (surfaces->m_bUseNormalSurface)
        {
            // Surface 0 means that no normal surface has been chosen; then, or when its texture is
            // missing, the shared neutral normal map takes its place. With the switch off the slot
            // gets no texture at all.
            NiSourceTexture* own =
                surfaces->m_uiNormalSurface != 0 ? surfaces->GetSurfaceTexture(surfaces->m_uiNormalSurface) : nullptr;
            normalSurface = own ? own : SharedTexture(GraphicData::kNeutralNormalMap);
        }
        NiTexture* snowNormal = surfaces->GetSurfaceNormalTexture(surfaces->m_uiSnowSurface);
        for (std::size_t tile = 0; tile < tiles; ++tile)
        {
            SetSlot(static_cast<int32>(tile), kNormalSurfaceSlot, normalSurface);
            SetSlot(static_cast<int32>(tile), kSnowNormalSlot, snowNormal);
        }
    }
    return true;
}

// Brings one tile's textures into line with the surfaces its terrain cells show now. The maps are
// created before SetupTileShader, which puts them into the slots, and their pixels are written
// last; that works because the textures are rewritten in place.
bool GroundViewer::UpdateTileSurfaces(int32 tile)
{
    if (tile < 0 || tile >= GetTileCount() || static_cast<std::size_t>(tile) >= m_BlendTextures.size())
        return false;
    SurfaceMap& surfaces = m_ScratchSurfaces;
    SnowMap& snow = m_ScratchSnow;
    CollectTileSurfaces(tile, surfaces, snow);
    // Nothing could be collected, for instance because the cell data did not fit: the tile keeps
    // the shader and maps it has.
    if (surfaces.empty())
        return false;
    // Three surfaces share a blend map, rounded up: 3 surfaces need one group, 4 need two.
    const std::size_t groups = (surfaces.size() + 2) / 3;
    TextureList& blendMaps = m_BlendTextures[static_cast<std::size_t>(tile)];
    while (blendMaps.size() < groups)
        blendMaps.push_back(NewBlendTexture(m_iBlendMapSize));
    if (m_bNormalMapMode)
    {
        TextureList& glossiness = m_GlossinessTextures[static_cast<std::size_t>(tile)];
        // One texel is enough, since glossiness is a single value per surface and each channel
        // holds one surface.
        while (glossiness.size() < groups)
            glossiness.push_back(NewBlendTexture(1));
    }
    if (!SetupTileShader(tile, surfaces))
        return false;
    if (!WriteBlendMaps(surfaces, tile))
        return false;
    return WriteSnowMap(tile, snow);
}

// Fills surfaces with the vertices showing each surface, and snow with the vertices that carry
// any. The map's ascending order of surface index is what ties the results together:
// SetupTileShader and WriteBlendMaps both walk it, so a surface's texture slot and its blend
// channel agree.
void GroundViewer::CollectTileSurfaces(int32 tile, SurfaceMap& surfaces, SnowMap& snow) const
{
    // The lists of a map used before are emptied, not freed.
    for (auto& entry : surfaces)
        entry.second.clear();
    snow.clear();
    const int32* cells = TileCells(tile);
    if (!cells)
    {
        surfaces.clear();
        return;
    }
    const GroundGrid& ground = TERRAINIMPL()->m_kGroundGrid;
    const STDvector<SurfaceData>& data = ground.Surfaces().GetCells();
    const int32 side = GetVerticesPerTileSide();
    const int32 count = side * side;
    // Neighbouring vertices mostly show the same surface: its list is looked up once per run.
    int32 runSurface = -1;
    STDvector<int32>* run = nullptr;
    for (int32 j = 0; j < count; ++j)
    {
        const int32 cell = cells[j];
        if (cell < 0 || static_cast<std::size_t>(cell) >= data.size())
            continue;
        const SurfaceData& vertex = data[static_cast<std::size_t>(cell)];
        const auto surface = static_cast<int32>(vertex.m_uShownSurface);
        if (surface != runSurface || !run)
        {
            runSurface = surface;
            // The pointer survives later insertions, because a std::map does not move its
            // elements.
            run = &surfaces[surface];
            // Reserved for the whole tile at once, so the list does not grow step by step while it
            // is filled.
            if (run->empty())
                run->reserve(static_cast<std::size_t>(count));
        }
        run->push_back(j);
        if (vertex.m_fSnow > 0.0f)
            snow.emplace_back(j, vertex.m_fSnow);
    }
    // Surfaces left over from the tile the map was used for before have empty lists by now. Left
    // in, they would count towards the groups and take up texture slots.
    std::erase_if(surfaces, [](const auto& entry) { return entry.second.empty(); });
    const int32 subdivision = GetSubdivision();
    if (subdivision < 2)
        return;
    // Border vertices blend with terrain vertices that no tile vertex of this tile is nearest to.
    const int32 n = TERRAINIMPL()->GetSize();
    const int32 tiles = GetTilesPerSide();
    // Neighbouring tiles share their border vertices, hence side - 1 steps per tile. With 17
    // vertices per side and 4 tiles per row, tile 6 is column 2, row 1 and starts at (32, 16).
    const int32 originX = tile % tiles * (side - 1);
    const int32 originY = tile / tiles * (side - 1);
    for (int32 y = 0; y < side; ++y)
        for (int32 x = 0; x < side; ++x)
        {
            if (x != 0 && y != 0 && x != side - 1 && y != side - 1)
                continue;
            const BlendCorners k = CornersOf(originX + x, originY + y, subdivision, n);
            if (k.onVertex)
                continue;
            // These entries get an empty vertex list, so they have to be added after the clean-up
            // above. The key alone is enough: with subdivision, WriteBlendMaps works out the
            // weights from the corners and does not read the lists.
            for (int32 corner : {k.a, k.b, k.c, k.d})
                if (corner >= 0 && static_cast<std::size_t>(corner) < data.size())
                    surfaces.try_emplace(static_cast<int32>(data[static_cast<std::size_t>(corner)].m_uShownSurface));
        }
}

// The shaders for 1 to 10 groups follow one another in each family, so 3 groups give the family's
// first number plus 2. The shadow map pass comes first, as its shader serves any number of groups;
// normal maps take precedence over the deep-sea family. 0 means that there is no shader, as with
// 31 surfaces, which make 11 groups.
int32 GroundViewer::GetTileShader(int32 groups) const
{
    if (m_bShadowMapPassMode)
        return kShaderShadowMapGeneration_GroundTile;
    if (groups < 1 || groups > kMaxGroups)
        return 0;
    if (m_bNormalMapMode)
        return kShaderGroundTileSingleSetDeepSeaNormal + groups - 1;
    if (HasAllEffects())
        return kShaderGroundTileSingleSetDeepSea + groups - 1;
    return kShaderGroundTileSingleSet + groups - 1;
}

bool GroundViewer::SetupTileShader(int32 tile, const SurfaceMap& surfaces)
{
    if (tile < 0 || static_cast<std::size_t>(tile) >= m_TileGroupCounts.size())
        return false;
    // Agrees with the rounding in UpdateTileSurfaces for one surface or more; an empty map still
    // counts as one group.
    const int32 groups = (static_cast<int32>(surfaces.size()) - 1) / 3 + 1;
    // Recorded before the shader is looked up, so that SetShadowMapPassMode can find the right
    // shader later even if this one is refused.
    m_TileGroupCounts[static_cast<std::size_t>(tile)] = groups;
    const int32 shaderValue = GetTileShader(groups);
    if (shaderValue == 0)
        return false;
    NiRefPtr<NiTriStrips> geometry = GetTile(tile);
    NiShader* shader = SHADERSYSTEM()->GetShader(shaderValue);
    // A shader the system refuses leaves the maps; the blend maps are still written.
    if (!geometry || !shader || !NiShaderRegistry::ApplyShader(geometry, shader))
        return true;

    NiTexture* shadow = nullptr;
    if (!m_bShadowMapPassMode && m_bUseShadowMap && ShadowMapping::Exists())
        shadow = SHADOWMAPPING()->GetShadowTexture();
    // The slot is filled in each case, with the neutral texture when shadows are off or there is
    // no shadow map, or while the shadow map itself is being drawn.
    SetSlot(tile, kShadowSlot, shadow ? shadow : SharedTexture(kNeutralTexture));
    const TextureList& blendMaps = m_BlendTextures[static_cast<std::size_t>(tile)];
    // Groups 0 to 9 go to slots 0 to 9, except group 5, which BlendSlot moves to slot 90.
    for (int32 group = 0; group < groups && static_cast<std::size_t>(group) < blendMaps.size(); ++group)
        SetSlot(tile, BlendSlot(group), blendMaps[static_cast<std::size_t>(group)]);
    if (m_bNormalMapMode)
    {
        const TextureList& glossiness = m_GlossinessTextures[static_cast<std::size_t>(tile)];
        for (std::size_t group = 0; group < glossiness.size() && group < static_cast<std::size_t>(groups); ++group)
            SetSlot(tile, kGlossinessSlot + static_cast<uint32>(group), glossiness[group]);
    }
    // Counts the surfaces across all groups: surface number i of the map is channel i % 3 of group
    // i / 3. With surfaces 2, 5, 9 and 14, the first three fill group 0 in slots 11 to 13, and 14
    // begins group 1 in slot 14. Ten groups use exactly the 30 slots from kSurfaceSlot up to
    // kSnowSurfaceSlot.
    uint32 channel = 0;
    for (const auto& entry : surfaces)
    {
        // A surface the maps do not know yet gets an entry with no texture.
        SetSlot(tile, kSurfaceSlot + channel, m_SurfaceTextures[entry.first]);
        if (m_bNormalMapMode)
            SetSlot(tile, kSurfaceNormalSlot + channel, m_SurfaceNormalTextures[entry.first]);
        ++channel;
    }
    // Fills up the last group, whose shader still reads three surfaces; in the example slots 15
    // and 16. This also overwrites textures left from a time when the tile had more surfaces in
    // that group.
    for (; channel < static_cast<uint32>(groups) * 3; ++channel)
    {
        SetSlot(tile, kSurfaceSlot + channel, SharedTexture(kNeutralTexture));
        SetSlot(tile, kSurfaceNormalSlot + channel, m_bNormalMapMode ? SharedTexture(GraphicData::kNeutralNormalMap) : nullptr);
    }
    return true;
}

// Writes each surface's weight into one colour channel, three surfaces to a map, and leaves the
// fourth channel 0. Expects the lists to hold enough maps already, as UpdateTileSurfaces sees to.
// On failure the maps of earlier groups have been rewritten and the lists are not shortened.
bool GroundViewer::WriteBlendMaps(const SurfaceMap& surfaces, int32 tile)
{
    const int32* cells = TileCells(tile);
    if (!cells)
        return false;
    TextureList& blendMaps = m_BlendTextures[static_cast<std::size_t>(tile)];
    TextureList* glossiness =
        m_bNormalMapMode ? &m_GlossinessTextures[static_cast<std::size_t>(tile)] : nullptr;
    const GroundSurfaceManager& manager = *GROUNDSURFACEMANAGER();
    const STDvector<SurfaceData>& data = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    const int32 side = GetVerticesPerTileSide();
    const int32 subdivision = GetSubdivision();
    const int32 n = TERRAINIMPL()->GetSize();
    const int32 tiles = GetTilesPerSide();
    const int32 originX = tile % tiles * (side - 1);
    const int32 originY = tile / tiles * (side - 1);
    const auto shows = [&](int32 cell, int32 surface) {
        return cell >= 0 && static_cast<std::size_t>(cell) < data.size() &&
               static_cast<int32>(data[static_cast<std::size_t>(cell)].m_uShownSurface) == surface;
    };

    auto next = surfaces.begin();
    for (std::size_t k = 0; next != surfaces.end(); ++k)
    {
        NiPixelData* pixels = k < blendMaps.size() && blendMaps[k] ? blendMaps[k]->GetPixelData() : nullptr;
        if (!pixels)
        {
            ErrorAt(kGroundViewerLog, 1202)->Error(u"Failed to access blend map pixel data.");
            return false;
        }
        const SurfaceMap::value_type* channels[3] = {nullptr, nullptr, nullptr};
        // Takes the next three surfaces in map order; channels beyond the last surface stay null
        // and keep weight 0.
        for (auto& channel : channels)
            if (next != surfaces.end())
                channel = &*next++;
        // Texels outside the tile's vertices, and vertices that show none of the three surfaces,
        // have to read 0 and not the previous content.
        ClearLevel(*pixels);
        const NiPixelLayout& layout = pixels->GetLayout();
        if (subdivision < 2)
        {
            // Each vertex shows one surface: its weight is 1 in that surface's channel.
            for (int32 c = 0; c < 3; ++c)
            {
                if (!channels[c])
                    continue;
                float weights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                weights[c] = 1.0f;
                // The same texel serves all vertices of the surface, so it is packed once per
                // channel.
                const uint32 texel = PackTexel(layout, weights);
                for (int32 vertex : channels[c]->second)
                    StoreTexel(*pixels, vertex % side, vertex / side, texel);
            }
        }
        else
        {
            for (int32 y = 0; y < side; ++y)
                for (int32 x = 0; x < side; ++x)
                {
                    const BlendCorners corner = CornersOf(originX + x, originY + y, subdivision, n);
                    float weights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                    for (int32 c = 0; c < 3; ++c)
                    {
                        if (!channels[c])
                            continue;
                        const int32 s = channels[c]->first;
                        // Exactly on a terrain vertex there is nothing to blend. Since that vertex
                        // shows one surface only, the search ends at the first channel that
                        // matches.
                        if (corner.onVertex)
                        {
                            if (shows(corner.a, s))
                            {
                                weights[c] = 1.0f;
                                break;
                            }
                            continue;
                        }
                        // Counts each corner as 1 or 0 for this surface and blends those. At fx =
                        // 0.25, fy = 0.5, a surface shown at a and b gets 0.375 + 0.125 = 0.5.
                        // Over all groups the weights of a vertex add up to 1, short of the cut to
                        // bytes, which requires that every corner's surface is in the map.
                        weights[c] = Bilinear(corner, shows(corner.a, s) ? 1.0f : 0.0f, shows(corner.b, s) ? 1.0f : 0.0f,
                                              shows(corner.c, s) ? 1.0f : 0.0f, shows(corner.d, s) ? 1.0f : 0.0f);
                    }
                    StoreTexel(*pixels, x, y, PackTexel(layout, weights));
                }
        }
        // Lets the renderer know that its copy of the pixels is out of date; without it the old
        // blend would stay on screen.
        pixels->MarkAsChanged();

        if (glossiness && k < glossiness->size())
        {
            NiPixelData* gloss = (*glossiness)[k] ? (*glossiness)[k]->GetPixelData() : nullptr;
            if (!gloss)
            {
                ErrorAt(kGroundViewerLog, 1232)->Error(u"Failed to access blend map pixel data.");
                return false;
            }
            float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (int32 c = 0; c < 3; ++c)
            {
                if (!channels[c])
                    continue;
                const auto s = static_cast<std::size_t>(channels[c]->first);
                // The stored glossiness is in hundredths: 50 becomes 0.5 and ends up as byte 127.
                // Surfaces past the end of the list get the plain value.
                values[c] = manager.m_bUseNormalSurface && s < manager.m_Glossiness.size()
                                ? 0.01f * manager.m_Glossiness[s]
                                : kPlainGlossiness;
            }
            ClearLevel(*gloss);
            StoreTexel(*gloss, 0, 0, PackTexel(gloss->GetLayout(), values));
            gloss->MarkAsChanged();
        }
        // After the last group the surplus maps are dropped: a tile going from 7 surfaces to 4
        // shrinks from three maps to two.
        if (next == surfaces.end())
        {
            blendMaps.resize(k + 1);
            if (glossiness && glossiness->size() > k + 1)
                glossiness->resize(k + 1);
        }
    }
    return true;
}

// Stores the snow amount in the fourth channel and leaves the colour channels 0. Returns false
// when the tile has no snow map or its pixels cannot be reached.
bool GroundViewer::WriteSnowMap(int32 tile, const SnowMap& snow)
{
    NiSourceTexture* map = GetSnowMap(tile);
    NiPixelData* pixels = map ? map->GetPixelData() : nullptr;
    if (!pixels)
        return false;
    ClearLevel(*pixels);
    const NiPixelLayout& layout = pixels->GetLayout();
    const int32 side = GetVerticesPerTileSide();
    const int32 subdivision = GetSubdivision();
    const auto snowTexel = [&](int32 x, int32 y, float value) {
        const float weights[4] = {0.0f, 0.0f, 0.0f, value};
        StoreTexel(*pixels, x, y, PackTexel(layout, weights));
    };
    if (subdivision < 2)
    {
        // The list holds only vertices with snow; the others keep the 0 from clearing.
        for (const auto& [vertex, value] : snow)
            snowTexel(vertex % side, vertex / side, value);
    }
    else
    {
        const int32* cells = TileCells(tile);
        const STDvector<SurfaceData>& data = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
        // With subdivision the amounts are read from the terrain and not from the collected list,
        // because a vertex between terrain vertices may need a corner that lies beyond this tile.
        // A cell out of range counts as bare.
        const auto snowAt = [&](int32 cell) {
            return cell >= 0 && static_cast<std::size_t>(cell) < data.size() ? data[static_cast<std::size_t>(cell)].m_fSnow
                                                                              : 0.0f;
        };
        const int32 n = TERRAINIMPL()->GetSize();
        const int32 tiles = GetTilesPerSide();
        const int32 originX = tile % tiles * (side - 1);
        const int32 originY = tile / tiles * (side - 1);
        for (int32 y = 0; y < side; ++y)
            for (int32 x = 0; x < side; ++x)
            {
                const BlendCorners k = CornersOf(originX + x, originY + y, subdivision, n);
                const float value = k.onVertex ? (cells ? snowAt(cells[x + y * side]) : 0.0f)
                                               : Bilinear(k, snowAt(k.a), snowAt(k.b), snowAt(k.c), snowAt(k.d));
                // The map is already 0 here, so bare vertices need no write.
                if (value > 0.0f)
                    snowTexel(x, y, value);
            }
    }
    pixels->MarkAsChanged();
    return true;
}
