/*
 * Runs the terrain tool in fixed time steps while it is enabled and the left mouse button is held.
 * Integrate drives it: each step goes through ApplyTool to the routine for the current mode, which
 * works on the cells under the terrain's shared brush. Altered cells gather in m_ChangedCells
 * until RefreshChangedCells hands them to the host. ReadData has to run with the terrain present
 * before heights are edited, as it sets the limits they are clamped to. EndStroke closes a stroke
 * and clears the marks that keep Plateau from stepping the same vertex again.
 */
#include "game/build/TerraformSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "base/application/input/EventSystem.h"
#include "base/gameobject/Config.h"
#include "base/terrain/GroundGrid.h"
#include "base/utils/EventData.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"
#include "game/economy/EcoSimImpl.h"
#include "game/terrain/AppTerrain.h"

namespace
{
// Seconds of steps one call runs at most.
constexpr float kMostCatchUp = 1.0f;
constexpr const char* kMouseHandler = "TerraformSystem::MouseIsDownCallback";

SurfaceData* TerraformSurfaceAt(int32 cell)
{
    if (!TerrainImpl::Exists())
        return nullptr;
    STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    return cell >= 0 && static_cast<std::size_t>(cell) < cells.size() ? &cells[static_cast<std::size_t>(cell)]
                                                                        : nullptr;
}

bool TerraformConstructionBlocked()
{
    return EcoSimImpl::Exists() && ECOSIM()->IsAccountBlocked("construction");
}

void TerraformBook(const char* account, int32 amount)
{
    if (EcoSimImpl::Exists() && amount != 0)
        ECOSIM()->Transaction(account, amount, 1.0f, true, false);
}

// The falloff of the round brushes; a radius of 0 or below leaves every vertex alone, where
// d / radius would be 0 / 0 at the centre.
float TerraformFalloff(float distance, float radius)
{
    // With a radius of 4, a distance of 1 gives 0.75, and 4 or more gives 0.
    return radius > 0.0f ? std::max(0.0f, 1.0f - distance / radius) : 0.0f;
}
} // namespace

TerraformSystem* TERRAFORMSYSTEM()
{
    return TerraformSystem::Instance();
}

TerraformSystem::TerraformSystem() = default;

TerraformSystem::~TerraformSystem()
{
    Shutdown();
}

// Only repeat and release are registered, so the held flag is first set by a repeat event.
// Shutdown has to unregister the same two types under the same name.
bool TerraformSystem::Initialize()
{
    ReadData();
    if (EventSystem::Exists())
        for (const int32 type : {evtKeyRepeat, evtKeyRelease})
        {
            auto* callback = NewCallback<MethodCallback1Param<TerraformSystem, bool, const EventData&>>(
                this, &TerraformSystem::MouseIsDownCallback);
            EVENTSYSTEM()->RegisterCallback(kMouseHandler, callback, type, kInputMouseLeft, 0, 0, 0);
        }
    return true;
}

void TerraformSystem::Shutdown()
{
    Reset();
    if (EventSystem::Exists())
        for (const int32 type : {evtKeyRepeat, evtKeyRelease})
            EVENTSYSTEM()->UnregisterCallback(type, kMouseHandler);
}

// A release only stops the steps; the stroke's marks and saved heights stay until EndStroke.
bool TerraformSystem::MouseIsDownCallback(const EventData& event)
{
    m_bMouseHeld = event.type == evtKeyPress || event.type == evtKeyRepeat;
    return false;
}

// Begins with a reset, so marks and pending ways are lost on a reload. Without a terrain the
// height limits keep what they held before.
void TerraformSystem::ReadData()
{
    Reset();
    m_fObjectOffset = 155.0f;
    m_fFenceOffset = 220.0f;
    if (Config::Exists(u"terraform", u"."))
    {
        Config config(u"terraform", u".");
        m_fObjectOffset = config.GetValue<float>("terraformoffsetobject", nullptr, m_fObjectOffset);
        m_fFenceOffset = config.GetValue<float>("terraformoffsetfence", nullptr, m_fFenceOffset);
    }
    if (TerrainImpl::Exists())
    {
        const TerrainImpl* terrain = TERRAINIMPL();
        m_fLowestHeight = terrain->m_fMinHeight * terrain->GetInvWorldSize();
        m_fHighestHeight = terrain->m_fMaxHeight * terrain->GetInvWorldSize();
    }
}

// Pending ways are forgotten, not restored: RevertWays has to come first if the old surfaces are
// wanted back.
void TerraformSystem::Reset()
{
    TerrainBrush::ClearStack();
    m_ChangedCells.clear();
    for (std::set<int32>& marks : m_MarkSets)
        marks.clear();
    m_SavedHeights.clear();
    m_Touched.clear();
    m_WayCells.clear();
    m_fReferenceHeight = 0.0f;
    m_fLastStep = 0.0f;
}

// Copies the tool's mode from the brush once, at activation, so a later change of the brush's kind
// does not reach the tool until the next call. Strength, extents and price are read from the brush
// at each step.
void TerraformSystem::SetActive(bool active)
{
    m_bEnabled = active;
    if (!active || !TerrainImpl::Exists())
        return;
    const TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
    m_iToolMode = brush.m_iKind;
    m_iToolSubMode = static_cast<int32>(brush.m_uSurface);
    m_fToolParameter = brush.m_fTargetWeight;
}

// Runs the whole steps that fit and keeps the rest as a fraction. With an interval of 0.05 and the
// last step at 10.0, a time of 10.12 runs the steps for 10.05 and 10.10 and leaves 0.02, times
// m_fRate.
void TerraformSystem::Integrate(float time)
{
    if (!std::isfinite(time))
        return;
    m_fTime = time;
    // A clock far ahead of the last step (the first call after a reset, a load or a long
    // pause) runs the last second's steps: replaying every step since would hang the frame
    // with the tool held.
    if (time - m_fLastStep > kMostCatchUp)
        m_fLastStep = time - kMostCatchUp;
    while (time > m_fLastStep + m_fInterval)
    {
        m_fFraction = 0.0f;
        const float next = m_fLastStep + m_fInterval;
        // Far out the interval falls below the float spacing: catch up rather than loop.
        if (next == m_fLastStep || !(m_fInterval > 0.0f))
        {
            m_fLastStep = time;
            break;
        }
        m_fLastStep = next;
        // The clock advances even with the tool off or the button up, so no backlog of steps waits
        // for the next press.
        m_bChanged = m_bEnabled && m_bMouseHeld && ApplyTool();
        // ApplyTool may have turned mode 9 into 10, so the mode is read after it.
        if (m_bChanged)
            RefreshChangedCells(m_iToolMode);
        // Tools report a change by finding this set filled, so leftovers would make the next step
        // look like a change.
        m_ChangedCells.clear();
    }
    m_fFraction = (time - m_fLastStep) * m_fRate;
}

void TerraformSystem::RefreshChangedCells(int32 mode) const
{
    // The brushes and cell operations change heights; the mode-9 tool surfaces, without the
    // collision world; the level tools the overlay, without the game terrain.
    static constexpr BuildHost::CellRefresh kHeights{1, true, true};
    static constexpr BuildHost::CellRefresh kSurfaces{0, false, true};
    static constexpr BuildHost::CellRefresh kOverlay{4, true, false};
    BuildHost* host = BuildHost::Get();
    switch (mode)
    {
    case 9:
        host->RefreshTerrainCells(kSurfaces, m_ChangedCells);
        break;
    case 10:
        host->RefreshTerrainCells(kSurfaces, m_ChangedCells);
        host->RefreshTerrainCells(kOverlay, m_ChangedCells);
        break;
    case 11:
    case 12:
        host->RefreshTerrainCells(kOverlay, m_ChangedCells);
        break;
    case 13:
        break;
    default:
        if (mode >= 0 && mode <= 14)
            host->RefreshTerrainCells(kHeights, m_ChangedCells);
        break;
    }
}

bool TerraformSystem::ApplyTool()
{
    // Surface 4 is painted as a weight with a full target. The switch to mode 10 lasts until
    // SetActive copies the brush again.
    if (m_iToolMode == 9 && m_iToolSubMode == 4)
    {
        m_iToolMode = 10;
        m_fToolParameter = 1.0f;
    }
    // Plateau divides by the size less one, so a grid of fewer than two vertices a side stops
    // here.
    if (!TerrainImpl::Exists() || TERRAINIMPL()->GetSize() < 2)
        return false;
    const float dt = m_fInterval;
    switch (m_iToolMode)
    {
    case TerrainBrush::kRaise:
    case TerrainBrush::kLower:
        return RaiseLower(dt);
    case TerrainBrush::kRelax:
        return Relax(dt);
    case TerrainBrush::kRandom:
        return Roughen(dt);
    case TerrainBrush::kSurface:
        return PaintSurface();
    case 10:
        return PaintWeight();
    case TerrainBrush::kSetExtArea:
    case TerrainBrush::kSetIntArea:
    {
        // The area pass alone does not decide the step: the plateau pass after it does.
        SetArea();
        return Plateau();
    }
    case TerrainBrush::kBulldozer:
    case TerrainBrush::kNoTool:
        return false;
    default:
        return m_iToolMode >= TerrainBrush::kPlateau && m_iToolMode <= TerrainBrush::kWaterTool ? Plateau() : false;
    }
}

void TerraformSystem::AddChanged(int32 cell, bool neighbours)
{
    if (neighbours && TerrainImpl::Exists())
        AddCellAndNeighbours(cell, TERRAINIMPL()->GetSize(), m_ChangedCells);
    else
        m_ChangedCells.insert(cell);
}

// Needs a terrain and a valid index, which BeginHeightStep's selection provides, and a lowest
// limit no greater than the highest, as std::clamp requires.
void TerraformSystem::SetHeight(int32 vertex, float height)
{
    STDvector<float>& heights = TERRAINIMPL()->m_kGroundGrid.Heights().GetCells();
    heights[static_cast<std::size_t>(vertex)] = std::clamp(height, m_fLowestHeight, m_fHighestHeight);
    AddChanged(vertex, true);
}

// The height tools start here, because undo and the network messages must get the vertices before
// the heights are overwritten. False means that nothing was selected or recorded.
bool TerraformSystem::BeginHeightStep(STDvector<CellDistance>& vertices)
{
    vertices.clear();
    if (!TerrainImpl::Exists() || !TERRAINIMPL()->SelectCells(vertices, SurfaceData::kFree, false, true))
        return false;
    SendHeightChanges(vertices);
    return true;
}

bool TerraformSystem::RaiseLower(float dt)
{
    STDvector<CellDistance>& vertices = m_StepVertices;
    if (!BeginHeightStep(vertices))
        return false;
    const TerrainImpl* terrain = TERRAINIMPL();
    const float inverse = terrain->GetInvWorldSize();
    // The change at full falloff, in grid units: a strength of 600, a step of 0.05 and an inverse
    // of 0.0001 give 0.003, and a vertex at falloff 0.5 moves 0.0015.
    float amount = terrain->m_kBrush.m_fStrength * dt * inverse;
    if (m_iToolMode == TerrainBrush::kLower)
        amount = -amount;
    const float radius = terrain->m_kBrush.m_fExtentY * inverse;
    // TerraformFalloff's refusal, once for the step rather than per vertex.
    if (!(radius > 0.0f))
        return !m_ChangedCells.empty();
    // The same vertices at the same distances (compared by their bits) under the same radius
    // have the same falloff: it is worked out again only when one of them changes.
    const std::size_t size = vertices.size();
    // Any new input to the falloff has to join this test, or old weights would be reused.
    if (std::bit_cast<uint32>(radius) != std::bit_cast<uint32>(m_fFalloffRadius) ||
        m_FalloffVertices.size() != size ||
        std::memcmp(m_FalloffVertices.data(), vertices.data(), size * sizeof(CellDistance)) != 0)
    {
        m_FalloffVertices.assign(vertices.begin(), vertices.end());
        m_FalloffWeights.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            m_FalloffWeights[i] = TerraformFalloff(vertices[i].second, radius);
        m_fFalloffRadius = radius;
    }
    // As SetHeight, with the changed vertices' neighbourhoods joined in one pass. The changed
    // list has room for every vertex and is written through a pointer, cut to what changed:
    // an append per vertex reloaded the list's end after every store. The lists' places and
    // the limits are held in locals, which a store could have changed for the compiler.
    m_StepChanged.resize(size);
    int32* const changed = m_StepChanged.data();
    float* const heights = TERRAINIMPL()->m_kGroundGrid.Heights().GetCells().data();
    const CellDistance* const listed = vertices.data();
    const float* const weights = m_FalloffWeights.data();
    const float lowest = m_fLowestHeight, highest = m_fHighestHeight;
    std::size_t count = 0;
    // Vertices at or beyond the radius have weight 0 and are neither moved nor listed. One held at
    // a limit by the clamp is still listed.
    for (std::size_t i = 0; i < size; ++i)
        if (const float weight = weights[i]; weight > 0.0f)
        {
            const int32 vertex = listed[i].first;
            float& height = heights[static_cast<std::size_t>(vertex)];
            height = std::clamp(height + weight * amount, lowest, highest);
            changed[count++] = vertex;
        }
    // Entries beyond count are not this step's vertices and must not be refreshed.
    m_StepChanged.resize(count);
    AddCellsAndNeighbours(m_StepChanged, terrain->GetSize(), m_StepNeighbours, m_ChangedCells);
    return !m_ChangedCells.empty();
}

// Pulls vertices towards the mean of the selection by a limited amount. With a mean of 0.020 and a
// limit of 0.004, a height of 0.030 goes to 0.026 and one of 0.022 lands on 0.020. The mean is
// taken before the first write, so the order of the vertices does not matter.
bool TerraformSystem::Relax(float dt)
{
    STDvector<CellDistance>& vertices = m_StepVertices;
    if (!BeginHeightStep(vertices))
        return false;
    const TerrainImpl* terrain = TERRAINIMPL();
    const float inverse = terrain->GetInvWorldSize();
    const STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
    double sum = 0.0;
    for (const auto& pair : vertices)
        sum += heights[static_cast<std::size_t>(pair.first)];
    const float mean = static_cast<float>(sum / static_cast<double>(vertices.size()));
    const float most = terrain->m_kBrush.m_fRelaxStrength * dt * inverse;
    const float radius = terrain->m_kBrush.m_fExtentX * inverse;
    for (const auto& [vertex, distance] : vertices)
    {
        // The falloff is only a cut-off here and does not scale the movement.
        if (!(TerraformFalloff(distance, radius) > 0.01f))
            continue;
        const float height = heights[static_cast<std::size_t>(vertex)];
        SetHeight(vertex, height - std::clamp(height - mean, -most, most));
    }
    return !m_ChangedCells.empty();
}

// Applies the level, step and water tools once per stroke to a vertex. kTerraformMark records that
// it is done, since a held button would otherwise add step after step. The step tools blend the
// rim halfway and keep the full height in m_SavedHeights, to finish the vertex when the brush
// moves over it.
bool TerraformSystem::Plateau()
{
    STDvector<CellDistance>& vertices = m_StepVertices;
    if (!BeginHeightStep(vertices))
        return false;
    TerrainImpl* terrain = TERRAINIMPL();
    const float inverse = terrain->GetInvWorldSize();
    const float step = terrain->m_fPlateauStepHeight * inverse;
    const float water = (terrain->GetWaterLevel() - 200.0f) * inverse;
    const float cell = terrain->GetWorldSize() / static_cast<float>(terrain->GetSize() - 1);
    const float extent = terrain->m_kBrush.m_fExtentX;
    // The rim is about one grid spacing wide. With a spacing of 100 and an extent of 500, 500
    // exceeds 198, so there is a rim, and it holds the vertices further than 401 from the centre.
    bool rim = extent > 2.0f * 0.99f * cell;
    const float inner = (extent - 0.99f * cell) * inverse;
    STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
    STDvector<SurfaceData>& surfaces = terrain->m_kGroundGrid.Surfaces().GetCells();
    const int32 mode = m_iToolMode;
    for (const auto& [vertex, distance] : vertices)
    {
        float& height = heights[static_cast<std::size_t>(vertex)];
        SurfaceData& surface = surfaces[static_cast<std::size_t>(vertex)];
        bool restored = false;
        // A saved height means that the vertex was left half done. Still on the rim, it stays as
        // it is; further in, it takes the full height and skips the calculation below, so the step
        // is not added twice.
        if (const auto saved = m_SavedHeights.find(vertex); saved != m_SavedHeights.end())
        {
            if (distance > inner)
                continue;
            height = saved->second;
            restored = true;
        }
        const bool touched = (surface.m_uFlags & SurfaceData::kTerraformMark) != 0;
        if (touched && !restored)
            continue;
        if (!(restored && touched))
        {
            const float old = height;
            float next = old;
            switch (mode)
            {
            case TerrainBrush::kPlateau:
                next = m_fReferenceHeight;
                rim = false;
                break;
            case TerrainBrush::kPlateauStepUpPlane:
                next = m_fReferenceHeight + step;
                rim = false;
                break;
            case TerrainBrush::kPlateauStepDownPlane:
                next = m_fReferenceHeight - step;
                rim = false;
                break;
            case TerrainBrush::kWaterTool:
                next = water;
                rim = false;
                break;
            case TerrainBrush::kPlateauStepUp:
                next = old + step;
                break;
            case TerrainBrush::kPlateauStepDown:
                next = old - step;
                break;
            // The area modes come here and keep the old height; with next equal to old, the rim
            // blend gives old too.
            default:
                break;
            }
            height = next;
            if (rim && distance > inner)
            {
                // For an old height of 0.010 and a step of 0.004, 0.014 is saved and the rim
                // vertex gets 0.012.
                m_SavedHeights.emplace(vertex, next);
                height = next + (old - next) * 0.5f;
            }
        }
        surface.m_uFlags |= SurfaceData::kTerraformMark;
        SetHeight(vertex, height);
        AddCellAndNeighbours(vertex, terrain->GetSize(), m_Touched);
    }
    return !m_ChangedCells.empty();
}

// Uses no random numbers: sign and size come from the parity of row and column and from the
// falloff. A brush held still therefore pushes a vertex the same way at each step, and the bumps
// grow up to the limits.
bool TerraformSystem::Roughen(float dt)
{
    STDvector<CellDistance>& vertices = m_StepVertices;
    if (!BeginHeightStep(vertices))
        return false;
    const TerrainImpl* terrain = TERRAINIMPL();
    const float inverse = terrain->GetInvWorldSize();
    const float scale = terrain->m_kBrush.m_fStrength * dt * inverse;
    const float radius = terrain->m_kBrush.m_fExtentY * inverse;
    if (!(radius > 0.0f))
        return false;
    const int32 side = terrain->GetSize();
    const STDvector<float>& heights = terrain->m_kGroundGrid.Heights().GetCells();
    for (const auto& [vertex, distance] : vertices)
    {
        const int32 row = vertex / side;
        const int32 column = vertex % side;
        float n = column % 2 == 0 ? -0.5f : 0.5f;
        n *= (row * column) % 2 == 0 ? -1.1f : 1.1f;
        // m runs from 0 to 10: 0 takes the factor 0.7, 7 takes 0.2 and the rest -0.5. For row 3,
        // column 4 and falloff 0.5, -0.5 times -1.1 is 0.55, and an m of 5 makes it -0.275.
        const int32 m = static_cast<int32>(TerraformFalloff(distance, radius) * 10.0f);
        n *= m % 7 != 0 ? -0.5f : (m % 3 != 0 ? 0.2f : 0.7f);
        SetHeight(vertex, heights[static_cast<std::size_t>(vertex)] + n * scale);
    }
    return true;
}

bool TerraformSystem::PaintSurface()
{
    if (!TerrainImpl::Exists())
        return false;
    const TerrainBrush& brush = TERRAINIMPL()->m_kBrush;
    return PaintCells([&brush](SurfaceData& cell) {
        // Tested for each cell, so a booking that blocks the account ends the painting partway.
        if (TerraformConstructionBlocked())
            return Paint::kStop;
        if (cell.m_uBaseSurface == kWaySurface)
            return Paint::kSkipped;
        // A cell that already has the surface only loses its snow, so holding the tool over it
        // charges once.
        if (cell.m_uBaseSurface == brush.m_uSurface)
            cell.m_fSnow = 0.0f;
        else
        {
            SetSurfaceType(cell, brush.m_uSurface);
            TerraformBook("construction", brush.m_iPrice);
        }
        return Paint::kPainted;
    });
}

bool TerraformSystem::PaintWeight()
{
    if (!TerrainImpl::Exists())
        return false;
    const int32 price = TERRAINIMPL()->m_kBrush.m_iPrice;
    const float target = m_fToolParameter;
    return PaintCells([price, target](SurfaceData& cell) {
        if (cell.m_fSnow == target)
            return Paint::kSkipped;
        // The price follows the size of the change, so it is worked out before the weight is
        // overwritten: at price 10, going from 0.25 to 1.0 costs 7.5 and books 7.
        const float cost = static_cast<float>(price) * std::fabs(target - cell.m_fSnow);
        if (TerraformConstructionBlocked())
            return Paint::kStop;
        TerraformBook("construction", std::isfinite(cost) ? static_cast<int32>(cost) : 0);
        cell.m_fSnow = target;
        return Paint::kPainted;
    });
}

// One mode sets kBlocked and the other clears it, with the overlay value following as 1 or 0.
// Heights do not change, so neighbours are not added.
bool TerraformSystem::SetArea()
{
    STDvector<CellDistance> cells;
    if (!TerrainImpl::Exists() || !TERRAINIMPL()->SelectCells(cells, ~0u, true, false))
        return false;
    const bool set = m_iToolMode == TerrainBrush::kSetExtArea;
    STDvector<SurfaceData>& surfaces = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    for (const auto& pair : cells)
    {
        SurfaceData& cell = surfaces[static_cast<std::size_t>(pair.first)];
        const bool external = (cell.m_uFlags & SurfaceData::kBlocked) != 0;
        if (external == set)
            continue;
        cell.m_uFlags = set ? cell.m_uFlags | SurfaceData::kBlocked : cell.m_uFlags & ~SurfaceData::kBlocked;
        cell.m_fOverlayValue = set ? 1.0f : 0.0f;
        AddChanged(pair.first, false);
    }
    return !m_ChangedCells.empty();
}

// Has to run between strokes: until the marks are cleared, Plateau passes over the vertices
// already done.
void TerraformSystem::EndStroke()
{
    m_bMouseHeld = false;
    m_SavedHeights.clear();
    for (const int32 vertex : m_Touched)
        if (SurfaceData* cell = TerraformSurfaceAt(vertex))
            cell->m_uFlags &= ~SurfaceData::kTerraformMark;
    m_Touched.clear();
}

// Starts the cell afresh with the new type's default irrigation. A type outside the table, or a
// missing game terrain, leaves the wetness as it was; the other values are reset either way.
void TerraformSystem::SetSurfaceType(SurfaceData& cell, uint32 type)
{
    cell.m_uBaseSurface = type;
    if (AppTerrain::Exists() && type < TERRAIN()->m_SurfaceTable.size())
        cell.m_fWetness = TERRAIN()->m_SurfaceTable[type].defaultIrrigation;
    cell.m_fDecay = 0.0f;
    cell.m_fSnow = 0.0f;
    cell.m_uFlags &= ~SurfaceData::kWetStage;
}
