#include "base/graphics/BillboardBatch.h"

#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/SpriteRepository.h"
#include "engine/main/NiShader.h"

BillboardBatch::BillboardBatch(SpriteRepository* repository) : m_pRepository(repository)
{
}

BillboardBatch::~BillboardBatch() = default;

bool BillboardBatch::Create(NiShader* shader)
{
    m_spShader = shader;
    return true;
}

bool BillboardBatch::MakeEntry(const WString& folder, const WString& name, bool keyed, Entry& entry)
{
    uint16 index = 0;
    if (!m_pRepository || !m_pRepository->FindSprite(name, folder, index))
        return false;
    const SpriteInfo& info = m_pRepository->GetInfos()[index];
    entry.m_usSprite = index;
    // Keyed sprites are billboards of objects: their quads are as large as the object.
    entry.m_fSize = keyed ? info.objsize : 0.0f;
    uint32 group = 0;
    while (group < m_Groups.size() &&
           (m_Groups[group].m_usSet != info.setidx || m_Groups[group].m_usTexture != info.texidx))
        ++group;
    if (group == m_Groups.size())
        m_Groups.push_back(Group{info.setidx, info.texidx, 0});
    entry.m_uGroup = group;
    return true;
}

uint16 BillboardBatch::AddSprite(const WString& folder, const WString& name)
{
    Entry entry;
    if (!MakeEntry(folder, name, false, entry))
        return 0;
    m_Sprites.try_emplace(entry.m_usSprite, entry);
    return entry.m_usSprite;
}

bool BillboardBatch::AddKeyedSprite(uint32 key, const WString& folder, const WString& name)
{
    Entry entry;
    if (!MakeEntry(folder, name, true, entry))
        return false;
    m_KeyedSprites.try_emplace(key, entry);
    return true;
}

void BillboardBatch::ClearKeyedSprites()
{
    m_KeyedSprites.clear();
}

void BillboardBatch::Clear()
{
    for (Group& group : m_Groups)
        group.m_usQuads = 0;
    m_Quads.clear();
    m_AloneDraws.clear();
}

bool BillboardBatch::TakeQuad(Entry& entry, Quad& quad)
{
    Group& group = m_Groups[entry.m_uGroup];
    if (group.m_usQuads >= kGroupQuads)
        return false;
    entry.m_usFirstVertex = static_cast<uint16>(4 * group.m_usQuads);
    ++group.m_usQuads;
    quad.m_usSprite = entry.m_usSprite;
    quad.m_usFirstVertex = entry.m_usFirstVertex;
    return true;
}

void BillboardBatch::AddQuad(const NiPoint3& position, float width, float height, const NiPoint3& /*cameraPosition*/,
                             const NiColorA& colour, bool lightRay, uint16* firstVertex, uint16 handle)
{
    auto found = m_Sprites.find(handle);
    Quad quad;
    if (found == m_Sprites.end() || !TakeQuad(found->second, quad))
        return;
    quad.m_kPosition = position;
    quad.m_fWidth = width;
    quad.m_fHeight = height;
    quad.m_kColour = colour;
    quad.m_bLightRay = lightRay;
    m_Quads.push_back(quad);
    if (firstVertex)
        *firstVertex = quad.m_usFirstVertex;
}

void BillboardBatch::AddFacingQuad(uint32 key, const NiPoint3& position, const NiPoint3& /*target*/,
                                   const NiColorA& colour, uint32 variation)
{
    auto found = m_KeyedSprites.find(key);
    Quad quad;
    if (found == m_KeyedSprites.end() || !TakeQuad(found->second, quad))
        return;
    quad.m_uKey = key;
    quad.m_kPosition = position;
    quad.m_fWidth = quad.m_fHeight = found->second.m_fSize;
    quad.m_kColour = colour;
    quad.m_uVariation = variation;
    m_Quads.push_back(quad);
}

void BillboardBatch::DrawKeyedAlone(uint32 key, NiCamera* /*camera*/)
{
    if (!m_KeyedSprites.count(key))
        return;
    m_AloneDraws.push_back(AloneDraw{true, key, m_KeyedSprites[key].m_usFirstVertex});
    drawsteps::Note("billboard alone");
}

void BillboardBatch::DrawSpriteAlone(uint16 handle, uint16 firstVertex, NiCamera* /*camera*/)
{
    // Only a vertex of a quad of this frame's page.
    auto found = m_Sprites.find(handle);
    if (found == m_Sprites.end() || firstVertex >= 4 * m_Groups[found->second.m_uGroup].m_usQuads)
        return;
    m_AloneDraws.push_back(AloneDraw{false, handle, firstVertex});
    drawsteps::Note("sprite alone");
}

uint32 BillboardBatch::GetMemorySize() const
{
    const uint32 sets = m_pRepository ? m_pRepository->GetSetCount() : 0;
    return 22 * static_cast<uint32>(m_Sprites.size()) + 24 * static_cast<uint32>(m_KeyedSprites.size()) + 56 +
           40 * static_cast<uint32>(m_Groups.size()) + 12 * sets;
}
