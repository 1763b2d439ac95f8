/*
 * Paints the two radar pixel buffers in timed steps and hands their textures to listeners.
 * LoadTypes fills the colour tables; Initialize sizes the buffers from the terrain and registers
 * both steps, and Shutdown undoes that. UpdateTexture paints one band of terrain rows per call,
 * keeps its place in m_uiNextRow and uploads after the last band, while UpdateFovTexture redraws
 * the overlay whole each time. Terrain rows grow with world y but texture rows run the other way,
 * so both painters flip y.
 */
#include "base/graphics/RadarMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicsHost.h"
#include "base/graphics/LightSystemImpl.h"
#include "base/graphics/RadarMapListener.h"
#include "base/graphics/RadarViewProvider.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiSourceTexture.h"
#include "platform/pathengine/cPosition.h"

namespace
{
constexpr RadarColor kRadarTargetColor = {255, 0, 0};
constexpr RadarColor kRadarViewColor = {220, 240, 110};
// Coordinates of the overlay beyond this are far off it whatever the terrain; clamping
// keeps the conversion to integers defined.
constexpr float kRadarPixelLimit = 1.0e6f;

// A colour component of 0 .. 1 as a byte, truncated; out of range and no number clamp.
uint8 RadarByte(float component)
{
    // Written as a negation so that NaN, for which the comparison is false, returns here and never
    // reaches the cast, which is undefined for it.
    if (!(component > 0.0f))
        return 0;
    if (component >= 1.0f)
        return 255;
    // The default water colour 0.31, 0.47, 0.82 becomes 79, 119, 209.
    return static_cast<uint8>(component * 255.0f);
}

RadarColor RadarColorOf(const NiColor& colour)
{
    return RadarColor{RadarByte(colour.r), RadarByte(colour.g), RadarByte(colour.b)};
}

// No number counts as far off.
int32 RadarPixel(float value)
{
    if (!(value > -kRadarPixelLimit))
        return static_cast<int32>(-kRadarPixelLimit);
    // The cast truncates toward zero, so -0.5 lands on pixel 0, not on -1.
    return static_cast<int32>(std::min(value, kRadarPixelLimit));
}

// Default ground colours (0 .. 255) by surface index; 8 is 0.65 of full.
struct RadarSurfaceDefault
{
    uint32 surface;
    float rgb[3];
};
// Indices 0 to 3, 19, 20 and 25 upward have no row here and come out black.
constexpr RadarSurfaceDefault kRadarSurfaceDefaults[] = {
    {4, {232, 237, 239}},  {5, {125, 109, 79}},   {6, {157, 128, 88}},   {7, {102, 134, 37}},
    {8, {165.75f, 165.75f, 165.75f}},           {9, {82, 60, 23}},     {10, {135, 139, 136}},
    {11, {89, 81, 68}},    {12, {186, 153, 96}},  {13, {145, 120, 71}},  {14, {146, 147, 144}},
    {15, {109, 89, 56}},   {16, {117, 114, 93}},  {17, {93, 91, 87}},    {18, {154, 138, 75}},
    {21, {102, 134, 37}},  {22, {102, 134, 37}},  {23, {154, 138, 75}},  {24, {154, 138, 75}},
};
} // namespace

RadarMap* RADARMAP()
{
    return RadarMap::Instance();
}

RadarMap::RadarMap() = default;

// The timer callbacks hold this object's pointer, so they must be unregistered before it goes.
RadarMap::~RadarMap()
{
    Shutdown();
}

NiColor RadarMap::GetDefaultSurfaceColor(uint32 surface)
{
    for (const RadarSurfaceDefault& row : kRadarSurfaceDefaults)
        if (row.surface == surface)
            return NiColor(row.rgb[0] / 255.0f, row.rgb[1] / 255.0f, row.rgb[2] / 255.0f);
    return NiColor(0.0f, 0.0f, 0.0f);
}

// A missing or unreadable table returns before anything is cleared, so the earlier colours stay.
// Once it is read, the type and surface tables are rebuilt from nothing, while the highlight and
// water colours change only if the table names them.
void RadarMap::LoadTypes()
{
    if (!Config::Exists(u"radarmap", u"."))
    {
        ErrorAt(u"Source\\RadarMap", __LINE__)->Error(u"Could not load radarmap.ini");
        return;
    }
    GameObjectPtr object;
    if (!DATA()->GetEntryParameters(object, DataEntryName(u"radarmap"), DataFolderName(u".")) || !object)
        return;

    m_RadarTypes.clear();
    m_TypeColors.clear();
    if (object->HasVariable<STDvector<String>>("radarmaptypes"))
    {
        // A copy: reading the colours may add to the object's variables.
        const STDvector<String> names = object->GetVariable<STDvector<String>>("radarmaptypes");
        for (const String& name : names)
        {
            // A type listed as "tower" takes its colour from the variable "colortower". A type
            // without a colour is left out, so each type this adds to m_RadarTypes also has an
            // entry in m_TypeColors.
            const String key = "color" + name;
            if (!object->HasVariable<NiColor>(key.c_str()))
                continue;
            const HashKey type(name);
            // The list's order in the table becomes the priority that FindTypeColor follows.
            m_RadarTypes.push_back(type);
            m_TypeColors[type] = object->GetVariable<NiColor>(key.c_str());
        }
    }
    // Kept in 0 .. 255, whether or not the table names it.
    if (object->HasVariable<NiColor>("colorhighlight"))
    {
        // The table gives 0 .. 1 and the member holds whole bytes as floats: 0.5 is stored as
        // 127.0. UpdateFovTexture relies on that when it casts the parts straight to integers.
        const NiColor highlight = object->GetVariable<NiColor>("colorhighlight");
        const float* parts[3] = {&highlight.r, &highlight.g, &highlight.b};
        float* out[3] = {&m_kHighlightColor.r, &m_kHighlightColor.g, &m_kHighlightColor.b};
        for (int32 i = 0; i < 3; ++i)
            *out[i] = static_cast<float>(RadarByte(*parts[i]));
    }
    if (object->HasVariable<NiColor>("colorwater"))
        m_kWaterColor = object->GetVariable<NiColor>("colorwater");

    m_SurfaceColors.clear();
    // The table counts from 1 and the map from 0: surface index 0 reads "surfacecolor01" and index
    // 31 reads "surfacecolor32".
    for (uint32 i = 0; i < kSurfaceKeys; ++i)
    {
        char key[24];
        std::snprintf(key, sizeof key, "surfacecolor%02u", i + 1);
        if (object->HasVariable<NiColor>(key))
            m_SurfaceColors[i] = object->GetVariable<NiColor>(key);
    }
}

// The lists hold bare pointers and own nothing, so a listener must be removed before it is
// destroyed. A false flag only skips that list; it does not take the listener off it.
void RadarMap::AddListener(RadarMapListener* listener, bool textures, bool map, bool overlay)
{
    if (!listener)
        return;
    const std::pair<bool, STDvector<RadarMapListener*>*> lists[] = {
        {textures, &m_InitListeners}, {map, &m_MapListeners}, {overlay, &m_OverlayListeners}};
    for (const auto& [wanted, list] : lists)
        if (wanted && std::find(list->begin(), list->end(), listener) == list->end())
            list->push_back(listener);
}

// The notices are sent while iterating over these same vectors, so a listener must not add or
// remove itself from inside one.
void RadarMap::RemoveListener(RadarMapListener* listener)
{
    for (STDvector<RadarMapListener*>* list : {&m_InitListeners, &m_MapListeners, &m_OverlayListeners})
        list->erase(std::remove(list->begin(), list->end(), listener), list->end());
}

// Begins with Shutdown, so it can be called again when the terrain changes. m_bEnabled becomes
// true only at the end; after a failure it is still false, which keeps both steps idle.
bool RadarMap::Initialize()
{
    Shutdown();
    TerrainImpl* terrain = TERRAINIMPL();
    // A negative size counts as zero vertices, and UpdateTexture then paints nothing.
    m_uiVertices = static_cast<uint32>(std::max(terrain->GetSize(), 0));
    m_uiTextureSize = 2;
    // 300 vertices give a 512 texture and a coverage of 300 / 512, about 0.59; 256 vertices give
    // 256 and a coverage of 1.
    while (m_uiTextureSize < m_uiVertices)
        m_uiTextureSize *= 2;
    m_fCoverage = static_cast<float>(m_uiVertices) / static_cast<float>(m_uiTextureSize);
    m_fTexelsPerWorldUnit = terrain->GetInvWorldSize() * static_cast<float>(m_uiVertices);

    if (!m_kMapTexture.Create(m_uiTextureSize, m_uiTextureSize) || !m_kOverlayTexture.Create(kOverlaySize, kOverlaySize))
    {
        m_kMapTexture.Release();
        m_kOverlayTexture.Release();
        return false;
    }
    // Both textures are still blank here. Listeners get the pointers and the coverage before the
    // first timed step can send them a painted notice.
    for (RadarMapListener* listener : m_InitListeners)
        listener->OnRadarTexturesCreated(m_kMapTexture.GetTexture(), m_kOverlayTexture.GetTexture(), m_fCoverage);

    // Every 0.5 s of game time; a tick too long for that still runs every tick.
    const float ticks = 0.5f / GraphicSecondsPerTick();
    // A tick of 0.125 s gives an interval of 4; a tick of 1 s gives 0.5, raised to 1. The upper
    // bound keeps the cast defined even if the division yields infinity.
    const int32 interval = ticks >= 1.0f ? static_cast<int32>(std::min(ticks, 65535.0f)) : 1;
    using Step = MethodCallback1Param<RadarMap, bool, const EventData&>;
    GraphicRegisterTimerCallback(kUpdateTextureHandler, NewCallback<Step>(this, &RadarMap::UpdateTexture), interval);
    GraphicRegisterTimerCallback(kUpdateFovTextureHandler, NewCallback<Step>(this, &RadarMap::UpdateFovTexture),
                                 interval);
    // Id 0 means no marker. Ids set before this call are lost, so markers have to be chosen after
    // Initialize.
    m_uiHighlightMarkerId = 0;
    m_uiTargetMarkerId = 0;
    m_bEnabled = true;
    m_bShown = true;
    return true;
}

// Can be called repeatedly and before any Initialize. The listener lists and colour tables are
// kept, so a later Initialize notifies the same listeners and paints with the same colours.
void RadarMap::Shutdown()
{
    // m_bEnabled is set only after both callbacks were registered, so it tells whether there is
    // anything to unregister.
    if (m_bEnabled)
    {
        GraphicUnregisterTimerCallback(kUpdateTextureHandler);
        GraphicUnregisterTimerCallback(kUpdateFovTextureHandler);
    }
    m_kMapTexture.Release();
    m_kOverlayTexture.Release();
    m_uiTextureSize = 0;
    m_uiVertices = 0;
    // The next terrain may be smaller, so its first pass has to start at row 0 and not in the
    // middle of the old one.
    m_uiNextRow = 0;
    m_fCoverage = 0.0f;
    m_fTexelsPerWorldUnit = 0.0f;
    m_bShown = false;
    m_bEnabled = false;
}

// Paints one band of rows into memory; the bands already painted stay there between calls. With
// 300 vertices a band is 30 rows and a pass takes ten steps; with 25 it is 2 rows and takes
// thirteen.
bool RadarMap::UpdateTexture(const EventData& /*event*/)
{
    TerrainImpl* terrain = TERRAINIMPL();
    const uint32 n = m_uiVertices;
    // A terrain resized behind the map's back waits for the next Initialize.
    if (!m_bEnabled || !m_bShown || !m_kMapTexture.IsValid() || n == 0 ||
        static_cast<uint32>(terrain->GetSize()) != n)
        return false;

    // Each step's ground colours, resolved once.
    NiColor surfaces[kSurfaceKeys];
    // Copied into an array so that the loop over the cells needs no map lookup for each one.
    for (uint32 i = 0; i < kSurfaceKeys; ++i)
    {
        const auto configured = m_SurfaceColors.find(i);
        surfaces[i] = configured != m_SurfaceColors.end() ? configured->second : GetDefaultSurfaceColor(i);
    }
    const RadarColor water = RadarColorOf(m_kWaterColor);
    // Without a light system the direction is zero, so the dot product below is 0 and all ground
    // gets the minimum shade of 0.5.
    const NiPoint3 light = LightSystemImpl::Exists() ? LIGHTSYSTEM()->m_kMasterDirection : NiPoint3::ZERO;
    CCellPartitionSystemImpl* partition = CCellPartitionSystemImpl::Exists() ? CELLPARTITIONSYSTEM() : nullptr;
    // Partition, surfaces and normals are all indexed by the same cell number c. A partition of
    // another size would give the objects of the wrong cells, so it is ignored and only ground is
    // painted. The product is taken in 64 bits so that it cannot wrap.
    if (partition && static_cast<uint64>(partition->GetCellCount()) != uint64{n} * n)
        partition = nullptr;
    GameObjectManager* manager = GameObjectManager::Exists() ? GameObjectManager::GetInstance() : nullptr;
    const STDvector<SurfaceData>& cells = terrain->m_kGroundGrid.Surfaces().GetCells();
    const STDvector<NiPoint3>& normals = terrain->m_kGroundGrid.Normals().GetCells();
    // The loops below index both arrays up to n * n - 1 without further checks.
    if (cells.size() < std::size_t{n} * n || normals.size() < std::size_t{n} * n)
        return false;

    const uint32 w = m_uiTextureSize;
    uint8* texels = m_kMapTexture.m_Pixels.data();
    // Does no bounds check: x and y must be below w. The cell's own texel meets this because n is
    // never above w.
    const auto write = [texels, w](uint32 x, uint32 y, RadarColor colour)
    {
        uint8* texel = texels + 4 * (std::size_t{x} + std::size_t{y} * w);
        texel[0] = colour.r;
        texel[1] = colour.g;
        texel[2] = colour.b;
        texel[3] = 255;
    };

    // At least one row per step, so that a small terrain still completes its passes.
    const uint32 rows = std::max(n / 10, 1u);
    // The last band may be shorter: with 25 vertices and 2 rows per step, the thirteenth step
    // paints row 24 alone.
    const uint32 end = std::min(n, m_uiNextRow + rows);
    const NiColor black(0.0f, 0.0f, 0.0f);
    // Declared outside the loops so that its storage is reused from cell to cell.
    STDvector<GameObjectPtr> standing;
    for (uint32 r = m_uiNextRow; r < end; ++r)
    {
        // With 300 vertices, terrain row 0 goes to texture row 299 and row 299 to texture row 0,
        // so the map fills the corner at the texture's origin.
        const uint32 y = n - 1 - r;
        for (uint32 x = 0; x < n; ++x)
        {
            const uint32 c = x + r * n;
            if (partition && manager)
            {
                const CellPartitionIds ids = partition->GetCellObjects(static_cast<int32>(c));
                // Objects are tried before water and ground, so one standing in water still shows
                // its type's colour. Texture row y + 1 is terrain row r - 1, already painted, so
                // the colour covers its ground.
                if (const NiColor* found = ids.empty() ? nullptr : FindTypeColor(ids, *manager, standing))
                {
                    // Two by two texels; those beyond the texture's right or top edge are
                    // left out rather than wrapped into the next row.
                    const RadarColor colour = RadarColorOf(*found);
                    // Fails only when n equals w, such as x = 255 with 256 vertices; otherwise
                    // there is a spare column and row.
                    const bool right = x + 1 < w;
                    const bool up = y + 1 < w;
                    write(x, y, colour);
                    if (right)
                        write(x + 1, y, colour);
                    if (up)
                        write(x, y + 1, colour);
                    if (right && up)
                        write(x + 1, y + 1, colour);
                    continue;
                }
            }
            if (!terrain->IsCellDry(static_cast<int32>(c)))
            {
                write(x, y, water);
                continue;
            }
            const SurfaceData& cell = cells[c];
            // An index outside the table falls back to black, so only snow can brighten such a
            // cell.
            const NiColor& base =
                cell.m_uBaseSurface < kSurfaceKeys ? surfaces[cell.m_uBaseSurface] : black;
            // The dot product is negated because the light points down at the ground while normals
            // point up: direction (0, 0, -1) on normal (0, 0, 1) gives 1. Slopes turned away stop
            // at 0.5. With 0.5f as the first argument, std::max also returns 0.5 for NaN.
            const float shade = std::max(0.5f, -normals[c].Dot(light));
            // Full snow adds 0.25 to every part: a base of 0.4 in shade 0.5 becomes 0.2 + 0.25 =
            // 0.45, byte 114.
            const float snow = cell.m_fSnow * 0.25f;
            // RadarByte holds each part to 1.0 (and a part that is no number to 0).
            write(x, y,
                  RadarColor{RadarByte(shade * base.r + snow), RadarByte(shade * base.g + snow),
                             RadarByte(shade * base.b + snow)});
        }
    }
    m_uiNextRow = end;
    // Uploading only after the last band keeps half-painted passes out of the texture; until then
    // it holds the previous pass.
    if (m_uiNextRow >= n)
    {
        m_uiNextRow = 0;
        m_kMapTexture.Upload();
        for (RadarMapListener* listener : m_MapListeners)
            listener->OnRadarMapPainted(m_kMapTexture.GetTexture());
    }
    return false;
}

// Looks each id up once, then tests the objects type by type. If type A is listed before B, a cell
// holding a B object and then an A object gets A's colour. Null means no match and sends the
// caller on to the ground colour, whereas black is a real match. The pointer may refer into
// m_TypeColors, so it must not be kept across LoadTypes.
const NiColor* RadarMap::FindTypeColor(CellPartitionIds ids, GameObjectManager& manager,
                                       STDvector<GameObjectPtr>& standing) const
{
    // Static because its address is returned.
    static const NiColor s_radarNoTypeColor(0.0f, 0.0f, 0.0f);
    standing.clear();
    for (uint32 id : ids)
    {
        // Ids that no longer resolve to an object are passed over.
        GameObjectPtr object;
        if (manager.GetObject(id, &object) && object)
            standing.push_back(object);
    }
    // The types' order decides, not the objects'.
    for (HashKey type : m_RadarTypes)
        for (const GameObjectPtr& object : standing)
            if (object->GetBoolVariable(type))
            {
                const auto colour = m_TypeColors.find(type);
                return colour != m_TypeColors.end() ? &colour->second : &s_radarNoTypeColor;
            }
    return nullptr;
}

// Draws the target, then the highlight, then the view lines, so later shapes cover earlier ones
// where they cross.
bool RadarMap::UpdateFovTexture(const EventData& /*event*/)
{
    if (!m_bEnabled || !m_bShown || !m_kOverlayTexture.IsValid() || !NiRenderer::GetRenderer())
        return false;
    // Alpha 0 here and 255 from Plot let whoever draws the overlay tell painted pixels from empty
    // ones.
    m_kOverlayTexture.Clear(0);
    DrawMarker(m_uiTargetMarkerId, kRadarTargetColor);
    // Each component as an integer, its low 8 bits.
    const RadarColor highlight = {static_cast<uint8>(static_cast<int32>(m_kHighlightColor.r) & 0xFF),
                                  static_cast<uint8>(static_cast<int32>(m_kHighlightColor.g) & 0xFF),
                                  static_cast<uint8>(static_cast<int32>(m_kHighlightColor.b) & 0xFF)};
    DrawMarker(m_uiHighlightMarkerId, highlight);
    // On a failed projection nothing is uploaded or announced, so the texture keeps the last
    // complete overlay; the next step clears the half-drawn memory copy.
    if (!DrawView())
        return false;
    m_kOverlayTexture.Upload();
    for (RadarMapListener* listener : m_OverlayListeners)
        listener->OnRadarOverlayPainted(m_kOverlayTexture.GetTexture());
    return false;
}

// Uses the object's own cell number if it has one, and otherwise works the cell out from its
// position. An unknown id or a cell outside the terrain draws nothing.
void RadarMap::DrawMarker(uint32 id, RadarColor colour)
{
    GameObjectPtr object;
    if (id == 0 || !GameObjectManager::Exists() || !GameObjectManager::GetInstance()->GetObject(id, &object) ||
        !object)
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    const int32 n = terrain->GetSize();
    int32 cell = object->HasVariable<int32, VAR_INT>(CELL) ? object->GetVariable<int32, VAR_INT>(CELL) : -1;
    if (cell < 0 && object->HasVariable<cPosition>(POSITION) && CCellPartitionSystemImpl::Exists())
    {
        const cPosition& position = object->GetVariable<cPosition>(POSITION);
        cell = CELLPARTITIONSYSTEM()->GetCellIndex(static_cast<float>(position.x), static_cast<float>(position.y));
    }
    // At least two vertices are needed because the next division is by n - 1.
    if (cell < 0 || n < 2 || cell >= n * n)
        return;
    // n vertices span n - 1 cells. With n = 257 and a world size of 16384, a cell is 64 long; cell
    // 32960 is column 64, row 128, so world (4096, 8192) and overlay pixel (32, 64).
    const float cellLength = terrain->GetWorldSize() / static_cast<float>(n - 1);
    const float k = static_cast<float>(kOverlaySize) * terrain->GetInvWorldSize();
    const float wx = static_cast<float>(cell % n) * cellLength;
    const float wy = static_cast<float>(cell / n) * cellLength;
    const int32 px = RadarPixel(wx * k);
    // Row 0 gives py = 128, one past the last overlay row; Plot then drops the part of the circles
    // that falls outside.
    const int32 py = RadarPixel(static_cast<float>(kOverlaySize) - wy * k);
    for (int32 radius : {1, 2, 5})
        m_kOverlayTexture.DrawCircle(px, py, radius, colour);
}

// Projects screen corners onto a horizontal plane and joins them as a closed outline.
bool RadarMap::DrawView()
{
    NiCamera* camera = CameraSystemImpl::Exists() ? CAMERASYSTEM()->GetMasterCamera() : nullptr;
    const auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    // A missing camera or renderer is not a failure: true lets the caller upload the overlay with
    // its markers alone.
    if (!camera || !renderer)
        return true;
    TerrainImpl* terrain = TERRAINIMPL();
    const int32 n = terrain->GetSize();
    const float cellLength = n > 1 ? terrain->GetWorldSize() / static_cast<float>(n - 1) : 0.0f;
    const NiPoint3 eye = camera->GetWorldLocation();
    // The plane lies at water level but at least one cell length below the eye, so that downward
    // rays meet it ahead of the camera. With the eye at 100, cells of 64 and water at 50, it is at
    // 36.
    const float height = std::min(terrain->m_fWaterLevel, eye.z - cellLength);
    const float reach = camera->GetViewFrustum().m_fFar - camera->GetViewFrustum().m_fNear;
    const float size = static_cast<float>(kOverlaySize);
    const float k = size * terrain->GetInvWorldSize();

    // The overlay pixel of the ground point that a screen pixel shows.
    const auto project = [&](int32 sx, int32 sy, int32 (&pixel)[2])
    {
        NiPoint3 origin;
        NiPoint3 direction;
        if (!camera->ScreenPointToRay(sx, sy, origin, direction))
            return false;
        NiPoint3 ground = origin + direction * reach;
        // Only a descending ray can reach the plane. From height 500 to a plane at 100 with
        // direction.z = -0.5, the factor is 800. A level or rising ray keeps the point at the
        // frustum's depth instead.
        if (direction.z < 0.0f)
            ground = origin + direction * ((height - origin.z) / direction.z);
        // A nearly level ray can overflow the division; finite but huge results are left to
        // RadarPixel and the line clipping.
        if (!std::isfinite(ground.x) || !std::isfinite(ground.y))
            return false;
        pixel[0] = RadarPixel(ground.x * k);
        pixel[1] = RadarPixel(size - ground.y * k);
        return true;
    };
    const int32 right = static_cast<int32>(renderer->GetWidth()) - 1;
    const int32 bottom = static_cast<int32>(renderer->GetHeight()) - 1;
    int32 corners[4][2] = {};
    int32 count = 0;
    const RadarViewProvider* provider = GraphicsHost::Get()->GetRadarViewProvider();
    // The triangle joins the two top screen corners to the eye's own ground position. The other
    // shape uses all four screen corners, listed in order around the screen so that consecutive
    // ones share an edge.
    if (!provider || provider->UseRadarViewTriangle())
    {
        if (!project(0, 0, corners[0]) || !project(right, 0, corners[1]))
            return false;
        corners[2][0] = RadarPixel(eye.x * k);
        corners[2][1] = RadarPixel(size - eye.y * k);
        count = 3;
    }
    else
    {
        if (!project(0, 0, corners[0]) || !project(right, 0, corners[1]) || !project(right, bottom, corners[2]) ||
            !project(0, bottom, corners[3]))
            return false;
        count = 4;
    }
    for (int32 i = 0; i < count; ++i)
    {
        const int32(&from)[2] = corners[i];
        // The remainder closes the outline: with three corners, the last line runs from corner 2
        // back to corner 0.
        const int32(&to)[2] = corners[(i + 1) % count];
        m_kOverlayTexture.DrawLine(from[0], from[1], to[0], to[1], kRadarViewColor);
    }
    return true;
}
