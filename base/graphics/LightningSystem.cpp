#include "base/graphics/LightningSystem.h"

void LightningSystem::AddBolt(const NiPoint3& start, const NiPoint3& end)
{
    m_Bolts.push_back(Bolt{start, end});
}
