#include "base/graphics/IndicationSystem.h"

#include <algorithm>

#include "base/graphics/DrawStepTrace.h"
#include "engine/main/NiAVObject.h"

void IndicationSystem::RemoveIndications(uint32 objectId)
{
    Remove(m_kObjects, objectId);
    Remove(m_kQuestMarkers, objectId);
}

int32 IndicationSystem::FindEntry(const String& name) const
{
    for (std::size_t i = 0; i < m_kEntries.size(); ++i)
        if (m_kEntries[i].m_sName == name)
            return static_cast<int32>(i);
    return -1;
}

const IndicationEntry* IndicationSystem::GetEntry(int32 index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_kEntries.size())
        return nullptr;
    return &m_kEntries[static_cast<std::size_t>(index)];
}

const IndicationEntry* IndicationSystem::GetDefaultEntry(int32 slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    return GetEntry(m_aiDefaults[static_cast<std::size_t>(slot)]);
}

int32 IndicationSystem::AddEntry(const IndicationEntry& entry)
{
    m_kEntries.push_back(entry);
    return static_cast<int32>(m_kEntries.size() - 1);
}

void IndicationSystem::SetDefaultEntry(int32 slot, int32 index)
{
    if (slot >= 0 && slot < kSlotCount)
        m_aiDefaults[static_cast<std::size_t>(slot)] = index;
}

void IndicationSystem::BeginFrame()
{
    ++m_uFrames;
    m_kRings.clear();
    m_kPlates.clear();
}

void IndicationSystem::SetGroundNode(NiAVObject* node)
{
    m_spGroundNode = node;
}

void IndicationSystem::DrawObjects(NiCamera* /*camera*/)
{
    drawsteps::Note("indication objects");
}

void IndicationSystem::DrawSprites(NiCamera* /*camera*/)
{
    drawsteps::Note("indication sprites");
}

void IndicationSystem::AddOnce(STDvector<uint32>& ids, uint32 id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

void IndicationSystem::Remove(STDvector<uint32>& ids, uint32 id)
{
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}
