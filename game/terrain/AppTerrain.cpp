/*
 * Prepares the data for the ground simulation and sets border surface and water level. The
 * constructor reads the settings and, unless traversal is switched off, hooks MapTraversal to the
 * timer. Initialize then sizes the rest from the terrain: a visiting order, a slice size, one
 * object per ground surface and the wetness and wear stages. Indices into the ground surface
 * manager's list tie these tables together, so a changed list needs a new Initialize.
 */
#include "game/terrain/AppTerrain.h"

#include <cmath>
#include <limits>

#include "base/ai/AITime.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/terrain/AppTerrainHost.h"

namespace
{
const char* const kTraversalHandler = "AppTerrain::MapTraversal";

// Pairs a settings key with the member it fills, so a new float setting needs only a row in the
// table below.
struct AppTerrainFloatSetting
{
    const char* key;
    float AppTerrain::*value;
};

const AppTerrainFloatSetting kAppTerrainFloatSettings[] = {
    {"waterleakage", &AppTerrain::m_fWaterLeakage},
    {"rainirrigation", &AppTerrain::m_fRainIrrigation},
    {"snowirrigation", &AppTerrain::m_fSnowIrrigation},
    {"watercellirrigation", &AppTerrain::m_fWaterCellIrrigation},
    {"decayspeed", &AppTerrain::m_fDecaySpeed},
    {"regenerationspeed", &AppTerrain::m_fRegenerationSpeed},
    {"secondsperfullmaptraversal", &AppTerrain::m_fTraversalTime},
    {"meldtemperature", &AppTerrain::m_fMeltTemperature},
    {"meldspeed", &AppTerrain::m_fMeltSpeed},
};

// The wet and dry stages: positions in the ground surface list.
constexpr uint32 kStageWet = 9;
constexpr uint32 kStageWetter = 11;
constexpr uint32 kStageDry = 5;

// Trial division by odd numbers up to the root: 25 falls at d = 5, where d * d still equals n.
bool IsOddPrime(uint32 n)
{
    if (n < 3 || n % 2 == 0)
        return false;
    for (uint32 d = 3; d * d <= n; d += 2)
        if (n % d == 0)
            return false;
    return true;
}

uint32 OddPrimeFrom(uint32 n)
{
    while (!IsOddPrime(n))
        ++n;
    return n;
}

// The exterior area's test of a border surface name is not built yet: every name passes.
bool AcceptsBorderSurface(const WString& /*name*/)
{
    return true;
}

uint32 SurfaceCount()
{
    return GroundSurfaceManager::Exists() ? GROUNDSURFACEMANAGER()->GetCount() : 0;
}

// 0 for a name outside the list.
uint32 SurfaceIndexOf(const WString& name)
{
    const uint32 index = SurfaceCount() ? GROUNDSURFACEMANAGER()->GetSurfaceIndex(name) : 0;
    return index < SurfaceCount() ? index : 0;
}
} // namespace

AppTerrain* TERRAIN()
{
    return AppTerrain::Instance();
}

// Both lists hold the band from 0.6667 to 0.8333; the upper one adds the band above it, the other
// the band below. Neighbours use the same constant as their bound, which leaves Find no gap
// between them.
AppTerrain::RangeList AppTerrain::RangeList::Make(bool upper, uint32 first, uint32 added)
{
    RangeList list;
    list.upper = upper;
    list.ranges.push_back({0.6667f, 0.8333f, first});
    if (upper)
        list.ranges.push_back({0.8333f, 1.0f, added});
    else
        list.ranges.push_back({0.5f, 0.6667f, added});
    return list;
}

// In the wet list 0.8333 gives the second band's surface, and 1.0 still counts because the top
// band is closed there. In the dry list 0.6667 gives the added surface, while 0.5 lies outside.
uint32 AppTerrain::RangeList::Find(float v) const
{
    // A shared bound belongs to the range the value reaches it from: rising wetness meets
    // a range at its low end, falling wetness at its high end.
    for (const Range& range : ranges)
        if (upper ? (v >= range.lo && (v < range.hi || (v == range.hi && range.hi >= 1.0f)))
                  : (v > range.lo && v <= range.hi))
            return range.surface;
    return kNoStage;
}

AppTerrain::AppTerrain()
{
    if (Config::Exists(u"watersteam", u"particle"))
    {
        Config steam(u"watersteam", u"particle");
        if (steam.HasValue<float>("attractiveness"))
            m_fSteamAttractiveness = steam.GetValue<float>("attractiveness", nullptr, m_fSteamAttractiveness);
    }
    // Has to run before the test below, since "domaptraversal" may switch the timer handler off.
    ReadSettings();
    if (m_bMapTraversal)
    {
        auto* callback = NewCallback<MethodCallback1Param<AppTerrain, bool, const EventData&>>(
            this, &AppTerrain::MapTraversal);
        EVENTSYSTEM()->RegisterCallback(kTraversalHandler, callback, evtTimer, 0, 0, m_usTimerInterval, 1);
    }
}

// The handler is bound to this object and must not outlive it; the event system may already be
// gone by then.
AppTerrain::~AppTerrain()
{
    if (EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kTraversalHandler);
}

void AppTerrain::ReadSettings()
{
    if (Config::Exists(u"terrain", u"."))
    {
        Config config(u"terrain", u".");
        for (const AppTerrainFloatSetting& setting : kAppTerrainFloatSettings)
            if (config.HasValue<float>(setting.key))
                this->*setting.value = config.GetValue<float>(setting.key, nullptr, this->*setting.value);
        if (config.HasValue<bool>("domaptraversal"))
            m_bMapTraversal = config.GetValue<bool>("domaptraversal", nullptr, m_bMapTraversal);
    }
    // A traversal time of 0 (or one that is no number) would divide by zero.
    if (m_fTraversalTime == 0.0f || !std::isfinite(m_fTraversalTime))
        m_fTraversalTime = 1.0f;
    // The reciprocal is stored beside the time, so code that changes m_fTraversalTime has to renew
    // it too.
    m_fInvTraversalTime = 1.0f / m_fTraversalTime;
}

// Resets what Initialize derives, but not the settings, nor the cell objects and stage groups,
// which Initialize assigns anew. m_bInitialized then stays false until Initialize succeeds.
void AppTerrain::Clear()
{
    m_bHasRanges = false;
    m_kWetRanges = RangeList();
    m_kDryRanges = RangeList();
    m_uTraversalPosition = 0;
    m_uSliceSize = 0;
    m_TraversalOrder.clear();
    m_SurfaceTable.clear();
    m_bInitialized = false;
}

// Strides through the cells so that each is met once, then shuffles by swaps. An empty terrain
// gives an empty order and true.
bool AppTerrain::BuildTraversalOrder()
{
    const int32 n = TERRAINIMPL()->GetSize();
    const uint32 m = static_cast<uint32>(n) * static_cast<uint32>(n);
    m_TraversalOrder.clear();
    if (m == 0)
        return true;
    // r is n + 1, so both primes exceed n and cannot divide n * n: the stride returns to a cell
    // only after all m. With n = 4, r is 5, the primes are 5 and 7, and 35 modulo 16 strides by 3:
    // 0, 3, 6, 9, 12, 15, 2 and so on.
    const uint32 r = static_cast<uint32>(std::sqrt(static_cast<double>(m)) + 1.0);
    const uint64 step = uint64(OddPrimeFrom(r)) * OddPrimeFrom((3 * r) / 2);
    m_TraversalOrder.reserve(m);
    STDvector<bool> seen(m, false);
    // k * step modulo m, stepped by addition: a division per cell was most of the walk.
    const uint64 stride = step % m;
    uint64 next = 0;
    for (uint32 k = 0; k < m; ++k)
    {
        const auto cell = static_cast<uint32>(next);
        next += stride;
        // Both next and stride are below m, so one subtraction brings the sum back into range.
        if (next >= m)
            next -= m;
        if (seen[cell])
        {
            ErrorAt(u"Terrain", 20)->DebugFormat(u"Doppelbelegung - Idx/Zelle: #/#", k, cell);
            m_TraversalOrder.clear();
            return false;
        }
        seen[cell] = true;
        m_TraversalOrder.push_back(static_cast<int32>(cell));
    }

    // The scramble: 32-bit arithmetic throughout, seeded by the AI clock.
    uint32 s = static_cast<uint32>(AITIME()->GetCount());
    const uint32 un = static_cast<uint32>(n);
    // Swaps keep each cell in the order exactly once, whatever the seed. With n = 4, s = 10 and
    // cell 6 at i, x is 2, y is 1, t is 4, v is 2 and j is 20 >> 2 = 5; being odd, it raises s to
    // 11, and i moves on by 2.
    for (uint32 i = 0; i < m;)
    {
        const uint32 c = static_cast<uint32>(m_TraversalOrder[i]);
        const uint32 x = c % un;
        const uint32 y = c / un;
        const uint32 t = (2 * x * y) % m;
        // The divisor is at least 1, since y = 0 gives 3 / 3.
        const uint32 v = ((t / un) * x) / ((y + 3) / 3);
        const uint32 j = ((v * s) >> 2) % m;
        if (j % 2 == 1)
            ++s;
        std::swap(m_TraversalOrder[i], m_TraversalOrder[j]);
        i += (s % 2 == 1) ? 2 : 1;
    }
    return true;
}

// Groups a surface "x" with its variants "x01", "x02" up to "x09", stopping at the first one
// absent. A surface found in two groups keeps the number of the later.
void AppTerrain::BuildStageGroups()
{
    m_StageGroups.clear();
    const uint32 count = SurfaceCount();
    m_StageGroupOfSurface.assign(count, -1);
    GroundSurfaceManager* surfaces = count ? GROUNDSURFACEMANAGER() : nullptr;
    for (uint32 index = 0; index < count; ++index)
    {
        const WString name = surfaces->GetSurfaceName(index);
        STDvector<uint32> group;
        for (int32 variant = 1; variant <= 9; ++variant)
        {
            const char16_t digits[3] = {char16_t(u'0' + variant / 10), char16_t(u'0' + variant % 10), 0};
            // The index lookup answers 0 for a missing name: compare the name found.
            const WString variantName = name + digits;
            const uint32 found = surfaces->GetSurfaceIndex(variantName);
            if (found >= count || surfaces->GetSurfaceName(found) != variantName)
                break;
            group.push_back(found);
        }
        if (group.empty())
            continue;
        // The plain surface goes last, which makes it the stage for the highest values and "01"
        // the one for the lowest.
        group.push_back(index);
        const int32 number = static_cast<int32>(m_StageGroups.size());
        for (const uint32 member : group)
            m_StageGroupOfSurface[member] = number;
        m_StageGroups.push_back(std::move(group));
    }
}

// Splits 0 to 1 evenly among the group's members: of three, 0.2 gives the first, 0.5 the second,
// 0.9 and anything above the last. The argument surface is both the key to the group and the
// result, and is left alone when the answer is false.
bool AppTerrain::PickStage(float v, uint32& surface) const
{
    if (surface >= m_StageGroupOfSurface.size() || m_StageGroupOfSurface[surface] < 0)
        return false;
    const STDvector<uint32>& group = m_StageGroups[static_cast<std::size_t>(m_StageGroupOfSurface[surface])];
    const std::size_t n = group.size();
    if (n < 2)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (v < static_cast<float>(i + 1) / static_cast<float>(n))
        {
            surface = group[i];
            return true;
        }
    surface = group.back();
    return true;
}

// A failure on the way leaves m_bInitialized false, as Clear set it. The surface table must be
// filled before the cell loop, which copies objects and default irrigation from it.
bool AppTerrain::Initialize(bool resetWetness)
{
    // 1-2: the order and one entry per cell.
    Clear();
    if (!BuildTraversalOrder())
        return false;
    TerrainImpl* terrain = TERRAINIMPL();
    const int32 n = terrain->GetSize();
    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    m_CellObjects.assign(cells, GameObjectPtr());

    // 3: every cell once per traversal time.
    const float tick = EventSystem::Exists() ? EVENTSYSTEM()->GetTickInterval() : 0.02f;
    // The added 1 keeps a slice from being empty: 16384 cells, a tick of 0.02 and a traversal time
    // of 60 give 5.46, so 6 cells a tick.
    m_uSliceSize = static_cast<uint32>(tick * static_cast<float>(cells) / m_fTraversalTime) + 1;

    // 4-5: the surface table from the ground data objects.
    const uint32 count = SurfaceCount();
    if (count == 0)
        return false;
    BuildStageGroups();
    m_SurfaceTable.assign(count, SurfaceRecord());
    GroundSurfaceManager* surfaces = GROUNDSURFACEMANAGER();
    for (uint32 index = 0; index < count; ++index)
    {
        const WString name = surfaces->GetSurfaceName(index);
        // A surface without a ground entry keeps its default record; its cells get an empty object
        // and, on a reset, a wetness of 0.
        if (!Config::Exists(name, u"ground"))
            continue;
        GameObjectPtr object;
        AppGameObject::CreateObject(object, name, u"ground", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
        if (!object)
            continue;
        // The surface objects are the terrain's own, made anew with every terrain: a location
        // file that kept them would gain another twelve at every load and save.
        if (bool* noSave = FindVariable<bool>(*object, NOSAVE))
            *noSave = true;
        else
            object->AddVariable<bool>("nosave", true);
        SurfaceRecord& record = m_SurfaceTable[index];
        record.object = object;
        if (const int32* hardness = FindVariable<int32>(*object, HARDNESS))
            record.hardness = static_cast<float>(*hardness) * 0.01f;
        if (const float* leakage = FindVariable<float>(*object, WATERLEAKAGE))
            record.leakage = *leakage;
        if (const bool* soluble = FindVariable<bool>(*object, SOLUBLE))
            record.soluble = *soluble;
        if (const float* irrigation = FindVariable<float>(*object, DEFAULTIRRIGATION))
            record.defaultIrrigation = *irrigation;
    }

    // 6-8: the cells' objects, the stages and, for a new terrain, the wetness.
    STDvector<SurfaceData>& data = terrain->m_kGroundGrid.Surfaces().GetCells();
    for (std::size_t cell = 0; cell < cells && cell < data.size(); ++cell)
    {
        const uint32 base = data[cell].m_uBaseSurface;
        if (base >= count)
            continue;
        m_CellObjects[cell] = m_SurfaceTable[base].object;
        if (resetWetness)
            data[cell].m_fWetness = m_SurfaceTable[base].defaultIrrigation;
    }
    m_kWetRanges = RangeList::Make(true, kStageWet, kStageWetter);
    m_kDryRanges = RangeList::Make(false, kStageWet, kStageDry);
    m_bHasRanges = true;

    // 9: a fade of 0 or below is infinite: set, not divided, so that no NaN follows.
    if (Config::Exists(u"decals", u"environment"))
    {
        Config decals(u"decals", u"environment");
        bool found = false;
        if (decals.HasValue<float>("snowfadegras"))
        {
            const float value = decals.GetValue<float>("snowfadegras", &found, m_fSnowFade);
            // The factor is the reciprocal of the fade, which is capped at 1: 0.75 gives 1.3333,
            // and 2 gives 1.
            if (found && value > 0.0f)
                m_fSnowFade = 1.0f / std::min(value, 1.0f);
            else if (found)
                m_fSnowFade = std::numeric_limits<float>::infinity();
        }
    }

    m_bInitialized = true;
    return true;
}

void AppTerrain::SetWaterLevel(float level, bool send)
{
    TERRAINIMPL()->SetWaterLevel(level);
    if (send)
        AppTerrainHost::Get()->SendWaterLevel(level);
}

// Cells of one surface share one object, so the values written here last only until the next call
// for a cell of that surface. Variables the object lacks are skipped.
void AppTerrain::GetCellObject(int32 cell, GameObjectPtr& out)
{
    out = GameObjectPtr();
    if (cell < 0 || static_cast<std::size_t>(cell) >= m_CellObjects.size() || !m_CellObjects[cell])
        return;
    TerrainImpl* terrain = TERRAINIMPL();
    const STDvector<SurfaceData>& data = terrain->m_kGroundGrid.Surfaces().GetCells();
    const SurfaceData surface =
        static_cast<std::size_t>(cell) < data.size() ? data[static_cast<std::size_t>(cell)] : SurfaceData();
    GameObject& object = *m_CellObjects[cell];
    if (float* irrigation = FindVariable<float>(object, IRRIGATION))
        *irrigation = surface.m_fWetness;
    if (int32* locks = FindVariable<int32>(object, LOCKCOUNT))
        *locks = terrain->m_kLockCounter.GetCount(cell);
    if (float* decay = FindVariable<float>(object, DECAY))
        *decay = surface.m_fDecay;
    const cPosition position = COLLISIONSYSTEM()->GetVertexPosition(cell);
    if (cPosition* stored = FindVariable<cPosition>(object, POSITION))
        *stored = position;
    // Every ground object has both; one without them keeps the shared defaults untouched.
    if (NiPoint3* translation = FindVariable<NiPoint3>(object, TRANSLATION))
        *translation = NiPoint3(static_cast<float>(position.x), static_cast<float>(position.y),
                                terrain->GetVertexHeight(cell));
    if (int32* stored = FindVariable<int32, VAR_INT>(object, CELL))
        *stored = cell;
    out = m_CellObjects[cell];
}

// Paints a frame two cells deep, then announces it once, when the data holds the new surface. With
// n = 8 these are 48 cells, those with x or y of 0, 1, 6 or 7; up to n = 4 it is the whole ground.
void AppTerrain::SetBorderSurface(uint32 surface)
{
    TerrainImpl* terrain = TERRAINIMPL();
    const int32 n = terrain->GetSize();
    STDvector<SurfaceData>& data = terrain->m_kGroundGrid.Surfaces().GetCells();
    CellSet border;
    for (int32 y = 0; y < n; ++y)
        for (int32 x = 0; x < n; ++x)
            if (x < 2 || x >= n - 2 || y < 2 || y >= n - 2)
            {
                const int32 cell = x + y * n;
                if (static_cast<std::size_t>(cell) < data.size())
                    data[static_cast<std::size_t>(cell)].m_uBaseSurface = surface;
                border.insert(cell);
            }
    AnnounceSurfaces(border);
}

// A name the surface list lacks resolves to index 0, so the border then takes the first surface.
void AppTerrain::SetBorderSurfaceByName(const WString& name)
{
    if (!AcceptsBorderSurface(name))
        return;
    SetBorderSurface(SurfaceIndexOf(name));
}

// The exterior area decides first: when it is absent or refuses the texture, the border keeps its
// surface.
bool AppTerrain::SetGroundTexture(const WString& name)
{
    if (!CExteriorAreaImpl::Exists() || !EXTERIORAREA()->SetGroundTexture(name, WString()))
        return false;
    SetBorderSurface(SurfaceIndexOf(name));
    return true;
}
