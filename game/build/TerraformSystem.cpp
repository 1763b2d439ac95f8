#include "game/build/TerraformSystem.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/build/BuildHost.h"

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
