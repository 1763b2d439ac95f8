// The location's terrain block: the clock count, the surface names, the lattice's size and
// every vertex's height and surface record, the height limits, the old files' id counter
// and the game date. Loading rebuilds every system that depends on the terrain, in order.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CCellPartitionSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/GraphicSettings.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/PlantSystemImpl.h"
#include "base/graphics/RadarMap.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/terrain/AppTerrainHost.h"
#include "game/terrain/AppTerrain.h"

namespace
{
// Files of this version and later keep the id counter elsewhere.
constexpr int32 kVersionWithoutMaxId = 70;

// A damaged block is refused and the game goes on: its records are console records, not
// errors that end the game.
ErrorLog* BlockLog(int32 line)
{
    return ErrorAt(u"Source\\Terrain", line);
}

String SurfaceTag(uint32 index)
{
    String digits(std::to_string(index).c_str());
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    return "surface" + digits;
}

// The stored array name, when present, with exactly one value per cell. A shorter or
// longer array would shift the whole lattice, so it fails the load instead.
template <class T> const STDvector<T>* CellArray(XMLFile& file, const char* name, std::size_t cells, bool& ok)
{
    if (!file.BeginVector<T>(name))
        return nullptr;
    const STDvector<T>* values = file.GetCurrentVector() ? file.GetCurrentVector()->GetVector<T>() : nullptr;
    if (values && values->size() == cells)
        return values;
    BlockLog(__LINE__)->ConsoleFormat(u"terrain array # holds # values, # expected", ToWide(name),
                                      values ? values->size() : 0, cells);
    ok = false;
    return nullptr;
}

bool AllFinite(const STDvector<float>& values)
{
    for (const float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

template <class T> bool WriteArray(XMLFile& file, const char* name, const STDvector<SurfaceData>& cells,
                                   T (*field)(const SurfaceData&))
{
    if (!file.BeginVector<T>(name))
        return false;
    for (const SurfaceData& cell : cells)
        if (!file.AddElement<T>(field(cell)))
            return false;
    return true;
}

bool SaveGround(XMLFile& file, const TerrainImpl& terrain)
{
    const int32 cellCount = terrain.GetSize() * terrain.GetSize();
    const STDvector<SurfaceData>& cells = terrain.m_kGroundGrid.Surfaces().GetCells();
    if (!XML::Write<int32>("numtiles", file, terrain.m_iTiles) ||
        !XML::Write<int32>("numcellspertileside", file, terrain.m_iTileVertices) ||
        !XML::Write<float>("cellsize", file, terrain.m_fCellSize) ||
        !XML::Write<int32>("numcells", file, cellCount))
        return false;
    if (!file.BeginVector<float>("gh"))
        return false;
    for (const float height : terrain.m_kGroundGrid.Heights().GetCells())
        if (!file.AddElement<float>(height))
            return false;
    return WriteArray<int32>(file, "st", cells, [](const SurfaceData& c) { return static_cast<int32>(c.m_uBaseSurface); }) &&
           WriteArray<float>(file, "sw", cells, [](const SurfaceData& c) { return c.m_fSnow; }) &&
           WriteArray<float>(file, "ir", cells, [](const SurfaceData& c) { return c.m_fWetness; }) &&
           WriteArray<uint32>(file, "sflgs", cells, [](const SurfaceData& c) { return c.m_uFlags; }) &&
           WriteArray<float>(file, "dec", cells, [](const SurfaceData& c) { return c.m_fDecay; }) &&
           XML::Write<float>("minterrainheight", file, terrain.m_fMinHeight) &&
           XML::Write<float>("maxterrainheight", file, terrain.m_fMaxHeight);
}

// Whether the stored cell count is that of a terrain of these sizes. Checked before the
// terrain is sized: a damaged size in a file of a few hundred bytes would otherwise reserve
// gigabytes.
bool StoredCellsFit(XMLFile& file, int32 tiles, int32 tileVertices)
{
    int32 storedCells = 0;
    if (!file.Read("numcells", &storedCells))
        return false;
    const int64 side = (int64(tileVertices) - 1) * int64(tiles) + 1;
    const int64 cells = side >= 0 && side <= (int64(1) << 16) ? side * side : -1;
    if (storedCells < 0 || storedCells != cells)
    {
        BlockLog(__LINE__)->ConsoleFormat(u"numcells # differs from # cells of the terrain", storedCells, cells);
        return false;
    }
    return true;
}

// The stored arrays of a terrain of cellCount cells; each absent one stays null.
struct GroundArrays
{
    const STDvector<float>* heights = nullptr;
    const STDvector<int32>* surfaces = nullptr;
    const STDvector<float>* snow = nullptr;
    const STDvector<float>* wetness = nullptr;
    const STDvector<uint32>* flags = nullptr;
    const STDvector<float>* decay = nullptr;
};

// False on an array of another length or heights, snow, wetness or decay that are not numbers.
bool ReadGroundArrays(XMLFile& file, std::size_t cellCount, GroundArrays& arrays)
{
    bool ok = true;
    arrays.heights = CellArray<float>(file, "gh", cellCount, ok);
    arrays.surfaces = CellArray<int32>(file, "st", cellCount, ok);
    arrays.snow = CellArray<float>(file, "sw", cellCount, ok);
    arrays.wetness = CellArray<float>(file, "ir", cellCount, ok);
    arrays.flags = CellArray<uint32>(file, "sflgs", cellCount, ok);
    arrays.decay = CellArray<float>(file, "dec", cellCount, ok);
    for (const STDvector<float>* values : {arrays.heights, arrays.snow, arrays.wetness, arrays.decay})
        if (values && !AllFinite(*values))
        {
            BlockLog(__LINE__)->Console(u"terrain array holds a value that is not a number");
            ok = false;
        }
    return ok;
}

// The stored cells into a terrain just sized for them; false on a damaged array or heights
// that are not numbers. The normals are left to the caller.
bool FillGround(XMLFile& file, TerrainImpl& terrain)
{
    const int32 n = terrain.GetSize();
    const std::size_t cellCount = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    GroundArrays arrays;
    if (!ReadGroundArrays(file, cellCount, arrays))
        return false;
    const auto& [heights, surfaces, snow, wetness, flags, decay] = arrays;

    if (heights)
        terrain.m_kGroundGrid.Heights().GetCells() = *heights;
    STDvector<SurfaceData>& cells = terrain.m_kGroundGrid.Surfaces().GetCells();
    const uint32 surfaceCount = GroundSurfaceManager::Exists() ? GROUNDSURFACEMANAGER()->GetCount() : 0;
    bool unknownSurface = false;
    for (std::size_t i = 0; i < cellCount; ++i)
    {
        SurfaceData& cell = cells[i];
        if (surfaces)
        {
            cell.m_uBaseSurface = cell.m_uShownSurface = static_cast<uint32>((*surfaces)[i]);
            unknownSurface = unknownSurface || cell.m_uBaseSurface >= surfaceCount;
        }
        if (snow)
            cell.m_fSnow = (*snow)[i];
        if (wetness)
            cell.m_fWetness = (*wetness)[i];
        if (flags)
        {
            cell.m_uFlags = (*flags)[i] | SurfaceData::kFree;
            if (cell.m_uFlags & SurfaceData::kBlocked)
                cell.m_fOverlayValue = 1.0f;
        }
        if (decay)
            cell.m_fDecay = (*decay)[i];
    }
    // Kept so that a save writes them back; such cells get no surface object.
    if (unknownSurface)
        BlockLog(__LINE__)->ConsoleFormat(u"terrain cells refer to surfaces beyond the # known", surfaceCount);

    file.Read("minterrainheight", &terrain.m_fMinHeight);
    file.Read("maxterrainheight", &terrain.m_fMaxHeight);
    terrain.m_kGroundGrid.UpdateHeightRange();
    return true;
}

// Whether the "ground" section would load: its sizes present and consistent, its arrays whole.
// Reads only.
bool GroundFits(XMLFile& file)
{
    int32 tiles = 0;
    int32 tileVertices = 0;
    float cellSize = 0.0f;
    if (!file.Read("numtiles", &tiles) || !file.Read("numcellspertileside", &tileVertices) ||
        !file.Read("cellsize", &cellSize) || !TerrainImpl::IsCellSizeAllowed(tiles, tileVertices, cellSize) ||
        !StoredCellsFit(file, tiles, tileVertices))
        return false;
    const int64 side = (int64(tileVertices) - 1) * int64(tiles) + 1;
    GroundArrays arrays;
    return ReadGroundArrays(file, static_cast<std::size_t>(side * side), arrays);
}

// The "ground" section's contents into a terrain sized anew; false on a missing or
// inconsistent size, a failed sizing, a damaged array or heights that are not numbers.
bool LoadGround(XMLFile& file, TerrainImpl& terrain)
{
    int32 tiles = 0;
    int32 tileVertices = 0;
    float cellSize = 0.0f;
    if (!file.Read("numtiles", &tiles) || !file.Read("numcellspertileside", &tileVertices) ||
        !file.Read("cellsize", &cellSize) || !StoredCellsFit(file, tiles, tileVertices))
        return false;
    // The terrain as the file sizes it or none: a failed sizing leaves nothing to fill. The
    // normals wait for the heights, and are computed once whether the fill succeeds or not.
    if (!terrain.Init(tiles, tileVertices, cellSize, GetGraphicSettings().terrainResolution, false))
    {
        BlockLog(__LINE__)->ConsoleFormat(u"terrain of # tiles of # vertices refused", tiles, tileVertices);
        return false;
    }
    const bool filled = FillGround(file, terrain);
    terrain.m_kGroundGrid.ComputeNormals();
    return filled;
}

// The calendar's day as the file stores it: year, month and day in 16, 8 and 8 bits.
uint32 PackedDate(const CDateImpl& date)
{
    return static_cast<uint32>(date.m_iYear) * 65536u + static_cast<uint32>(date.m_iMonth) * 256u +
           static_cast<uint32>(date.m_iDay);
}

// The weather starts over for the location: the AI's reset and next weather, with the
// temperature drawn between its limits.
void ResetWeather()
{
    CAIWeatherSystemImpl* weather = AIWEATHERSYSTEM();
    weather->Initialize();
    weather->ChooseNextWeather(0);
}
} // namespace

bool AppTerrain::Save(XMLFile& file, int32 version)
{
    const TerrainImpl* terrain = TERRAINIMPL();
    // A terrain without cells would be written with a cell count no terrain of its sizes has,
    // and the file could not be loaded again.
    if (terrain->GetSize() == 0)
    {
        BlockLog(__LINE__)->Console(u"terrain without cells is not saved");
        return false;
    }
    if (!XML::Write<int64>("aicount", file, AITIME()->GetCount()) || !file.EnterTag("idxsurfacetable"))
        return false;
    const uint32 surfaceCount = GroundSurfaceManager::Exists() ? GROUNDSURFACEMANAGER()->GetCount() : 0;
    if (!XML::Write<uint32, XML::TAG_UINT>("numsurfacelabels", file, surfaceCount))
        return false;
    for (uint32 i = 0; i < surfaceCount; ++i)
        if (!XML::Write<WString>(SurfaceTag(i).c_str(), file, GROUNDSURFACEMANAGER()->m_SurfaceNames[i]))
            return false;
    if (!file.LeaveTag() || !file.EnterTag("ground") || !SaveGround(file, *terrain) || !file.LeaveTag())
        return false;
    if (!XML::Write<int32>("numcells", file, terrain->GetSize() * terrain->GetSize()))
        return false;
    if (version < kVersionWithoutMaxId &&
        (!file.EnterTag("terrain") || !XML::Write<uint32>("maxid", file, GameObjectManager::s_uHighestId) ||
         !file.LeaveTag()))
        return false;
    const uint32 shown = PackedDate(*GLOBALDATE());
    const bool unmoved = m_kStoredDate.known && m_kStoredDate.shown == shown;
    return XML::Write<uint32>("date", file, unmoved ? m_kStoredDate.stored : shown);
}

bool AppTerrain::Load(XMLFile& file)
{
    if (!ReadBlock(file))
        return false;
    RebuildAfterRead(file);
    return true;
}

bool AppTerrain::CheckBlock(XMLFile& file)
{
    if (file.EnterTag("idxsurfacetable", true))
    {
        uint32 labels = 0;
        const bool counted = file.Read<uint32, XML::TAG_UINT>("numsurfacelabels", &labels);
        file.LeaveTag();
        if (!counted)
        {
            BlockLog(__LINE__)->Console(u"terrain block without its surface count");
            return false;
        }
    }
    if (!file.EnterTag("ground", true))
        return true;
    const bool fits = GroundFits(file);
    file.LeaveTag();
    if (!fits)
        BlockLog(__LINE__)->Console(u"terrain block refused");
    return fits;
}

bool AppTerrain::ReadBlock(XMLFile& file)
{
    // A refused block changes nothing: it is checked whole before the objects go.
    if (!CheckBlock(file))
        return false;
    ClearObjects(false);
    int64 aiCount = 0;
    file.Read("aicount", &aiCount);

    if (file.EnterTag("idxsurfacetable", true))
    {
        uint32 labels = 0;
        const bool counted = file.Read<uint32, XML::TAG_UINT>("numsurfacelabels", &labels);
        // The cells keep their stored indices; the names are only read past.
        for (uint32 i = 0; counted && i < labels; ++i)
        {
            WString name;
            if (!file.Read(SurfaceTag(i).c_str(), &name, true))
                break;
        }
        file.LeaveTag();
        if (!counted)
            return false;
    }

    TerrainImpl* terrain = TERRAINIMPL();
    if (file.EnterTag("ground", true))
    {
        const bool loaded = LoadGround(file, *terrain);
        file.LeaveTag();
        if (!loaded)
            return false;
    }

    if (file.EnterTag("terrain", true))
    {
        uint32 maxId = 0;
        file.Read("maxid", &maxId);
        // In newer files this element holds the location's object count: run-time ids must
        // stay above the location's own, and below the ids given only explicitly.
        GameObjectManager::s_uHighestId =
            std::clamp(maxId, GameObjectManager::kFirstId, GameObjectManager::kReservedIds - 1);
        file.LeaveTag();
    }
    return true;
}

void AppTerrain::RebuildAfterRead(XMLFile& file)
{
    TerrainImpl* terrain = TERRAINIMPL();
    // Every system built on the terrain, in this order.
    if (GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->ResetLocationGround();
    m_HighlightedCells.clear();
    m_HeatedCells.clear();
    m_CooledCells.clear();
    CELLPARTITIONSYSTEM()->Rebuild();
    Initialize(false);
    AppTerrainHost::Get()->ClearUndoHistory();
    AppTerrainHost::Get()->ReadData();
    COLLISIONSYSTEM()->LoadPathEngine(terrain->m_iTiles, terrain->m_iTileVertices,
                                      static_cast<int32>(terrain->m_fCellSize));
    RADARMAP()->Initialize();
    RebuildExteriorArea();
    PLANTSYSTEM()->ResetTerrain();

    uint32 date = 0;
    CDateImpl* calendar = GLOBALDATE();
    const bool dated = file.Read("date", &date);
    if (dated)
        calendar->SetDate(static_cast<int32>(date / 65536), static_cast<int32>(date / 256 % 256),
                          static_cast<int32>(date % 256));
    calendar->Update(true);
    // A date off the calendar (day 228 of month 0) shows as the day it counts to; the file's
    // own value is written back until the calendar moves on.
    m_kStoredDate = dated ? StoredDate{true, date, PackedDate(*calendar)} : StoredDate{};

    ResetWeather();

    for (SurfaceData& cell : terrain->m_kGroundGrid.Surfaces().GetCells())
        if (cell.m_uFlags & SurfaceData::kBorder)
        {
            cell.m_uFlags |= SurfaceData::kBlocked;
            cell.m_fOverlayValue = 1.0f;
        }
    UpdateAllCells(1);
    UpdateAllCells(4);
    UpdateAllCells(0);
}
