#include "game/build/TerraformSystem.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/GroundGrid.h"
#include "base/terrain/TerrainImpl.h"
#include "game/build/BuildHost.h"
#include "game/build/BuildShared.h"

TerraformSystem* TERRAFORMSYSTEM()
{
    return TerraformSystem::Instance();
}

TerraformSystem::TerraformSystem() = default;

TerraformSystem::~TerraformSystem() = default;

bool TerraformSystem::Initialize()
{
    return true;
}

void TerraformSystem::AddTerrainShaper(GameObjectPtr /*object*/) {}

void TerraformSystem::AddGroundLocker(GameObjectPtr /*object*/) {}

void TerraformSystem::RemoveGroundLocker(GameObjectPtr /*object*/) {}

namespace
{
SurfaceData* TerraformMarkedSurface(int32 cell)
{
    if (!TerrainImpl::Exists())
        return nullptr;
    STDvector<SurfaceData>& cells = TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells();
    return cell >= 0 && static_cast<std::size_t>(cell) < cells.size() ? &cells[static_cast<std::size_t>(cell)]
                                                                        : nullptr;
}
} // namespace

void TerraformSystem::MarkCell(int32 layer, int32 cell)
{
    SurfaceData* surface = layer == 2 ? TerraformMarkedSurface(cell) : nullptr;
    if (!surface || surface->m_fSelectionMark == 1.0f)
        return;
    surface->m_fSelectionMark = 1.0f;
    m_MarkedCells.insert(cell);
    m_MarkChanged.insert(cell);
}

void TerraformSystem::ClearMarks(int32 layer)
{
    if (layer != 2)
        return;
    for (const int32 cell : m_MarkedCells)
        if (SurfaceData* surface = TerraformMarkedSurface(cell))
        {
            surface->m_fSelectionMark = 0.0f;
            m_MarkChanged.insert(cell);
        }
    m_MarkedCells.clear();
}

void TerraformSystem::RefreshGround(bool overlay, bool /*heights*/)
{
    if (m_MarkChanged.empty())
        return;
    if (overlay)
        BuildHost::Get()->RefreshTerrainCells({kBuildOverlayRefresh, false, false}, m_MarkChanged);
    m_MarkChanged.clear();
}

void TerraformSystem::Integrate(float time)
{
    if (!std::isfinite(time))
        return;
    m_fTime = time;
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
        m_bChanged = m_bEnabled && m_bMouseHeld && ApplyTool();
        if (m_bChanged)
            RefreshChangedCells(m_iToolMode);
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

// The brushes, the cell operations and the level tools answer "unchanged" until the tools come.
bool TerraformSystem::ApplyTool()
{
    if (m_iToolMode == 9 && m_iToolSubMode == 4)
    {
        m_iToolMode = 10;
        m_fToolParameter = 1.0f;
    }
    return false;
}
