#include "game/build/TerraformSystem.h"

#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"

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
        // The changed cells' terrain, collision and plants are rebuilt with the tools that
        // change them.
        m_ChangedCells.clear();
    }
    m_fFraction = (time - m_fLastStep) * m_fRate;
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
