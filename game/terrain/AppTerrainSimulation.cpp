/*
 * Ages the ground a slice of cells at a time: each call of MapTraversal takes the next slice and
 * runs wetness, snow and decay over it. The passes write straight into the ground grid's cells,
 * and their order matters because decay reads the wetness and snow just written. They share
 * m_Changed, which each pass clears, fills with the cells it altered and announces once at its
 * end. RestageCell applies the decay staging to a single cell outside this cycle.
 */
#include "game/terrain/AppTerrain.h"

#include <algorithm>
#include <cmath>

#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/graphics/CExteriorAreaImpl.h"
#include "base/graphics/CWeatherSystemImpl.h"
#include "base/terrain/TerrainImpl.h"

namespace
{
// Surfaces below this index are the directional rock surfaces, which take no snow.
constexpr uint32 kFirstSnowSurface = 4;
// On this surface the snow cover stops at half.
constexpr uint32 kHalfSnowSurface = 8;

// Hands out the live cell array, not a copy. A terrain must exist, which MapTraversal checks
// before it starts the passes.
STDvector<SurfaceData>& SimulationCells()
{
    return TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
}
} // namespace

// Walks the traversal order as a ring. With 10 cells, a slice size of 4 and position 8 it yields
// entries 8, 9, 0 and 1, and the next call starts at 2. A slice size above the cell count repeats
// cells within one slice.
void AppTerrain::NextSlice(STDvector<int32>& slice)
{
    // Cleared before the empty check, so an empty order gives an empty slice rather than the
    // previous one.
    slice.clear();
    const std::size_t count = m_TraversalOrder.size();
    if (count == 0)
        return;
    // The modulo brings the position back into range if the order has become shorter since the
    // last call.
    std::size_t position = m_uTraversalPosition % count;
    for (uint32 i = 0; i < m_uSliceSize; ++i)
    {
        slice.push_back(m_TraversalOrder[position]);
        if (++position == count)
            position = 0;
    }
    m_uTraversalPosition = static_cast<uint32>(position);
}

bool AppTerrain::MapTraversal(const EventData& /*event*/)
{
    if (!TerrainImpl::Exists())
        return false;
    // The position advances even while time stands still; only the passes below are held back.
    NextSlice(m_Slice);
    const int64 ticksPerDay = CDateImpl::Exists() ? GLOBALDATE()->GetTicksPerDay() : 0;
    // The share of a day that one timer interval covers: an interval of 50 with 1000 ticks per day
    // gives 0.05. Without a date it is 0, and Irrigate then neither adds nor drains water.
    const float f = ticksPerDay > 0 ? static_cast<float>(m_usTimerInterval) / static_cast<float>(ticksPerDay) : 0.0f;
    if (AITIME()->GetTimeSpeed() != 0 && !m_Slice.empty())
    {
        Irrigate(m_Slice, f);
        UpdateSnow(m_Slice, m_fInvTraversalTime);
        UpdateDecay(m_Slice, m_fInvTraversalTime);
    }
    return false;
}

// Raises the wetness of cells under water at any temperature, and that of cells with rain or snow
// only above zero. Other cells drain above zero and stay as they are in frost.
void AppTerrain::Irrigate(const STDvector<int32>& slice, float f)
{
    if (!m_bMapTraversal || !m_bHasRanges)
        return;
    const CAIWeatherSystemImpl* weather = AIWEATHERSYSTEM();
    const float rain = weather->m_fRain;
    const float temperature = weather->m_fCurrentTemperature;
    TerrainImpl* terrain = TERRAINIMPL();
    STDvector<SurfaceData>& data = SimulationCells();
    m_Changed.clear();
    for (const int32 cell : slice)
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= data.size())
            continue;
        SurfaceData& surface = data[static_cast<std::size_t>(cell)];
        if (surface.m_uFlags & SurfaceData::kBorder)
            continue;
        const float w = surface.m_fWetness;
        const float s = surface.m_fSnow;
        const bool wet = !terrain->IsCellDry(cell);
        // A base surface outside the table has no record: such a cell counts as not soluble and
        // drains with a leakage of 0.5.
        const SurfaceRecord* record =
            surface.m_uBaseSurface < m_SurfaceTable.size() ? &m_SurfaceTable[surface.m_uBaseSurface] : nullptr;
        const bool soluble = record && record->soluble;
        if (wet || ((rain != 0.0f || s != 0.0f) && temperature > 0.0f))
        {
            // A saturated cell is left alone entirely, its stage included.
            if (w >= 1.0f)
                continue;
            // Under water only the water rate counts; otherwise snow and rain add up. From 0.2,
            // with rates of 2 and 3 and f of 0.05, the result is 0.2 + 0.1 + 0.15 = 0.45. How hard
            // it rains plays no part, only whether it does.
            float next = wet ? w + m_fWaterCellIrrigation * f
                             : w + (s != 0.0f ? m_fSnowIrrigation * f : 0.0f) + (rain != 0.0f ? m_fRainIrrigation * f : 0.0f);
            next = std::min(next, 1.0f);
            if (soluble && wet)
            {
                // Only standing water restages a soluble cell; rain and snow just raise its
                // wetness.
                const uint32 stage = m_kWetRanges.Find(next);
                if (stage != RangeList::kNoStage && stage != surface.m_uBaseSurface)
                {
                    // Remembers that water chose this surface, so that drying restages only cells
                    // that water had changed.
                    surface.m_uFlags |= SurfaceData::kWetStage;
                    surface.m_uBaseSurface = stage;
                    m_Changed.insert(cell);
                }
            }
            surface.m_fWetness = next;
        }
        else if (w != 0.0f && temperature > 0.0f)
        {
            const float leakage = record ? record->leakage : 0.5f;
            // From 0.5, with a leakage of 0.5, a rate of 2 and f of 0.1, a cell falls to 0.4.
            const float next = std::max(0.0f, w - leakage * m_fWaterLeakage * f);
            if (soluble && (surface.m_uFlags & SurfaceData::kWetStage))
            {
                // Drying has its own ranges, so a stage can change back at another wetness than
                // the one that brought it.
                const uint32 stage = m_kDryRanges.Find(next);
                if (stage != RangeList::kNoStage && stage != surface.m_uBaseSurface)
                {
                    surface.m_uBaseSurface = stage;
                    m_Changed.insert(cell);
                }
                // The exact comparison is reliable because std::max returns 0 itself once the
                // water has run out.
                if (next == 0.0f)
                    surface.m_uFlags &= ~SurfaceData::kWetStage;
            }
            surface.m_fWetness = next;
        }
    }
    if (!m_Changed.empty())
        AnnounceSurfaces(m_Changed);
}

// Unlike the other two passes this one does not depend on m_bMapTraversal, only on an initialized
// weather system.
void AppTerrain::UpdateSnow(const STDvector<int32>& slice, float g)
{
    if (!CWeatherSystemImpl::Exists() || !WEATHERSYSTEM()->m_bInitialized)
        return;
    const CWeatherSystemImpl* weather = WEATHERSYSTEM();
    const bool cold = m_fMeltTemperature > weather->m_fTemperature;
    // With positive speeds d is positive in the cold and negative in warmth, so adding it makes
    // snow grow or melt.
    const float d = cold ? m_fMeltSpeed / g : -(m_fMeltSpeed / g);
    TerrainImpl* terrain = TERRAINIMPL();
    STDvector<SurfaceData>& data = SimulationCells();
    m_Changed.clear();
    for (const int32 cell : slice)
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= data.size())
            continue;
        SurfaceData& surface = data[static_cast<std::size_t>(cell)];
        // The test is on the shown surface, not the base surface, and skipped cells neither gain
        // nor lose snow.
        if (surface.m_uShownSurface < kFirstSnowSurface)
            continue;
        if (!terrain->IsCellDry(cell))
        {
            // Under water the snow is gone.
            if (surface.m_fSnow != 0.0f)
            {
                surface.m_fSnow = 0.0f;
                m_Changed.insert(cell);
            }
            continue;
        }
        // Worked on as a copy to detect a change. In warmth a cooled cell keeps its snow. In the
        // cold a heated cell loses about a third of a step even while it snows, because it is
        // tested before the precipitation; with d at 0.3 it loses 0.099.
        float s = surface.m_fSnow;
        // The sets are mostly empty: ask them only when they hold cells.
        if (!cold)
        {
            if (m_CooledCells.empty() || !m_CooledCells.count(cell))
                s += d;
        }
        else if (!m_HeatedCells.empty() && m_HeatedCells.count(cell))
            s -= 0.33f * std::fabs(d);
        else if (weather->m_bPrecipitation)
            s += d;
        // Clamping comes before the comparison, so a bare cell that melts further or a full one
        // that is snowed on is not announced.
        s = std::clamp(s, 0.0f, 1.0f);
        if (s != surface.m_fSnow)
        {
            if (surface.m_uBaseSurface == kHalfSnowSurface && s > 0.5f)
                s = 0.5f;
            surface.m_fSnow = s;
            m_Changed.insert(cell);
        }
    }
    if (!m_Changed.empty())
    {
        // Snow is announced both as overlay and as surface, whereas the other passes announce
        // surfaces only.
        AnnounceOverlay(m_Changed);
        AnnounceSurfaces(m_Changed);
    }
    // The ground ring's texture blend follows the snow of the first cell.
    if (!data.empty() && CExteriorAreaImpl::Exists())
        EXTERIORAREA()->SetBlendFactor(data.front().m_fSnow);
}

// Wet cells recover, dry cells above zero decay, and dry cells in frost keep their value. The
// stage is then picked from the result.
void AppTerrain::UpdateDecay(const STDvector<int32>& slice, float g)
{
    if (!m_bMapTraversal)
        return;
    const float temperature = AIWEATHERSYSTEM()->m_fCurrentTemperature;
    STDvector<SurfaceData>& data = SimulationCells();
    m_Changed.clear();
    for (const int32 cell : slice)
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= data.size())
            continue;
        SurfaceData& surface = data[static_cast<std::size_t>(cell)];
        if (surface.m_uFlags & SurfaceData::kBorder)
            continue;
        const float w = surface.m_fWetness;
        const float s = surface.m_fSnow;
        float d = surface.m_fDecay;
        if (w > 0.0f)
        {
            // Half wetness already gives full recovery, and snow slows it until it stops at half
            // cover. With decay 0.6, speed 1, g 0.1, snow 0.2 and wetness 0.25 the loss is 0.1 *
            // 0.8 * 0.5 = 0.04, leaving 0.56.
            if (d > 0.0f && s < 0.5f)
                d = std::max(0.0f, d - m_fRegenerationSpeed * g * (1.0f - s) * (std::min(w, 0.5f) * 2.0f));
        }
        else if (temperature > 0.0f)
            d = std::min(1.0f, d + m_fDecaySpeed * g);
        // Stored before the snow is considered: snow wear influences the chosen stage but never
        // accumulates as decay.
        surface.m_fDecay = d;
        // The snow fade may be infinite: no snow then adds nothing rather than a NaN.
        const float snowWear = s > 0.0f ? s * m_fSnowFade : 0.0f;
        uint32 stage = surface.m_uBaseSurface;
        // The stronger of the two decides: decay 0.3 with snow 0.5 and a fade of 1 is staged as
        // 0.5.
        if (PickStage(std::max(d, snowWear), stage) && stage != surface.m_uBaseSurface)
        {
            surface.m_uBaseSurface = stage;
            m_Changed.insert(cell);
        }
    }
    if (!m_Changed.empty())
        AnnounceSurfaces(m_Changed);
}

// Brings one cell's surface in line with its stored decay, without the snow wear that UpdateDecay
// adds. An index outside the grid is ignored.
void AppTerrain::RestageCell(int32 cell)
{
    STDvector<SurfaceData>& data = SimulationCells();
    if (cell < 0 || static_cast<std::size_t>(cell) >= data.size())
        return;
    SurfaceData& surface = data[static_cast<std::size_t>(cell)];
    uint32 stage = surface.m_uBaseSurface;
    if (!PickStage(surface.m_fDecay, stage) || stage == surface.m_uBaseSurface)
        return;
    surface.m_uBaseSurface = stage;
    // A set of its own, so m_Changed is not disturbed.
    AnnounceSurfaces(CellSet{cell});
}
