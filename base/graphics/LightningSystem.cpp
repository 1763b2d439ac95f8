#include "base/graphics/LightningSystem.h"

void LightningSystem::AddBolt(const NiPoint3& start, const NiPoint3& end)
{
    m_Bolts.push_back(Bolt{start, end});
}

bool LightningSystem::Configure(uint32, float, float, float, const WString&, float, float, float, float, uint32,
                                uint32, float)
{
    m_Bolts.clear();
    return true;
}

void LightningSystem::Update(float) {}

void LightningSystem::Draw(NiCamera*) {}
