/*
 * Routes the making and releasing of records between drawables and groups. A create call names its
 * group, while a release call finds the group through the record, so the caller needs only the
 * drawable. Each release that found a record ends in AfterRelease, which empties a group whose
 * count has reached zero. Hardware skinning changes where geometry records hang: on the skin's
 * partitions instead of on the geometry data.
 */
#include "engine/dx9renderer/NiDX9GeometryGroupManager.h"

#include <algorithm>

#include "engine/dx9renderer/NiDX9DynamicGeometryGroup.h"
#include "engine/dx9renderer/NiDX9SharedGeometryGroup.h"
#include "engine/dx9renderer/NiDX9UnsharedGeometryGroup.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"

NiDX9GeometryGroupManager::NiDX9GeometryGroupManager(IDirect3DDevice9* device,
                                                     NiDX9VertexBufferManager* vertexBuffers)
    : m_pkVertexBuffers(vertexBuffers)
{
    if (device)
        device->AddRef();
    m_pkDevice.reset(device);
}

NiDX9GeometryGroupManager::~NiDX9GeometryGroupManager()
{
    // Records keep a plain pointer to their group and free their streams through it, so they have
    // to be released before this runs. The manager's device reference is still held during the
    // loop, as members are destroyed after the body.
    for (NiDX9GeometryGroup* group : m_kGroups)
        delete group;
}

NiDX9GeometryGroup* NiDX9GeometryGroupManager::CreateGroup(std::uint32_t kind, std::uint32_t chunkSize)
{
    // Two renderers may live at once (a device dialog makes the new one before the old one
    // goes), so the single groups belong to a manager, never to another device.
    NiDX9GeometryGroup* group = nullptr;
    // The chunk size matters only to the shared pool, where zero selects the default. Each request
    // for a shared pool makes another group, so pools with different chunk sizes can stand side by
    // side.
    switch (kind)
    {
    case SHARED_POOL:
        group = new NiDX9SharedGeometryGroup(chunkSize ? chunkSize : NiDX9SharedGeometryGroup::kDefaultChunkSize);
        break;
    case OWN_BUFFERS:
        // Returning early also keeps the group from entering m_kGroups twice, which would make the
        // destructor delete it twice.
        if (m_pkOwnBuffers)
            return m_pkOwnBuffers;
        group = m_pkOwnBuffers = new NiDX9UnsharedGeometryGroup();
        break;
    case DYNAMIC:
        if (m_pkDynamic)
            return m_pkDynamic;
        group = m_pkDynamic = new NiDX9DynamicGeometryGroup();
        break;
    default:
        return nullptr;
    }
    m_kGroups.push_back(group);
    group->SetDevice(m_pkDevice.get());
    group->SetManager(this);
    return group;
}

bool NiDX9GeometryGroupManager::DestroyGroup(NiDX9GeometryGroup* group)
{
    // The list is searched by address and the count is read only after a match, so a null pointer
    // or a group of another manager is refused without being dereferenced.
    auto at = std::find(m_kGroups.begin(), m_kGroups.end(), group);
    if (!group || at == m_kGroups.end() || !IsGroupUnused(group))
        return false;
    *at = m_kGroups.back();
    // The last entry has just been copied over the found one, so dropping the tail removes the
    // group without shifting the rest. The list's order changes, but nothing here depends on it.
    m_kGroups.pop_back();
    // The remembered pointers must be cleared along with the group, or CreateGroup would go on
    // returning the deleted object.
    if (group == m_pkOwnBuffers)
        m_pkOwnBuffers = nullptr;
    if (group == m_pkDynamic)
        m_pkDynamic = nullptr;
    delete group;
    return true;
}

bool NiDX9GeometryGroupManager::IsGroupUnused(const NiDX9GeometryGroup* group) const
{
    return group && group->GetRecordCount() == 0;
}

NiDX9GroupData* NiDX9GeometryGroupManager::CreateScreenTextureData(NiDX9GeometryGroup* group,
                                                                   NiScreenTexture* texture, std::uint32_t flags)
{
    if (!group || !texture)
        return nullptr;
    return group->CreateScreenTextureData(texture, flags);
}

NiDX9GroupData* NiDX9GeometryGroupManager::CreateScreenPolygonData(NiDX9GeometryGroup* group,
                                                                   NiScreenPolygon* polygon, std::uint32_t flags)
{
    if (!group || !polygon)
        return nullptr;
    return group->CreateScreenPolygonData(polygon, flags);
}

void NiDX9GeometryGroupManager::AfterRelease(NiDX9GeometryGroup* group)
{
    // The group itself stays alive and listed; only its buffers go, and DestroyGroup would now
    // accept it.
    if (group->GetRecordCount() == 0)
        group->ReleaseAllBuffers();
}

void NiDX9GeometryGroupManager::ReleaseScreenTextureData(NiScreenTexture* texture)
{
    auto* data = texture ? static_cast<NiDX9GroupData*>(texture->GetRendererData()) : nullptr;
    if (!data)
        return;
    // The group has to be read first: the release deletes the record, and AfterRelease still needs
    // the group.
    NiDX9GeometryGroup* group = data->GetGroup();
    group->ReleaseScreenTextureData(texture);
    AfterRelease(group);
}

void NiDX9GeometryGroupManager::ReleaseScreenPolygonData(NiScreenPolygon* polygon)
{
    auto* data = polygon ? static_cast<NiDX9GroupData*>(polygon->GetRendererData()) : nullptr;
    if (!data)
        return;
    NiDX9GeometryGroup* group = data->GetGroup();
    group->ReleaseScreenPolygonData(polygon);
    AfterRelease(group);
}

NiDX9GroupData* NiDX9GeometryGroupManager::CreateGeometryData(NiDX9GeometryGroup* group, NiGeometryData* data,
                                                              NiSkinInstance* skin, std::uint32_t flags)
{
    if (!group || !data)
        return nullptr;
    NiSkinPartition* partitions = skin ? skin->GetSkinPartition() : nullptr;
    // Without hardware skinning, or with a skin that has no partitions, the whole geometry shares
    // the single record kept in its data.
    if (m_bHardwareSkinning && partitions && partitions->GetPartitionCount() > 0)
    {
        NiSkinPartition::Partition* first = partitions->GetPartitions();
        // The first partition's record stands for the whole set: when it is there, the other
        // partitions are not visited.
        if (first->m_pvRendererData)
            return static_cast<NiDX9GroupData*>(first->m_pvRendererData);
        // Each call stores its record in the partition it was given, so the results need not be
        // kept here. Three partitions add three to the group's record count.
        for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
            group->CreateGeometryData(data, nullptr, &first[i], flags);
        return static_cast<NiDX9GroupData*>(first->m_pvRendererData);
    }
    if (data->GetRendererData())
        return static_cast<NiDX9GroupData*>(data->GetRendererData());
    return group->CreateGeometryData(data, nullptr, nullptr, flags);
}

void NiDX9GeometryGroupManager::ReleasePartitionData(NiSkinPartition* partitions)
{
    if (!partitions)
        return;
    for (std::uint32_t i = 0; i < partitions->GetPartitionCount(); ++i)
    {
        NiSkinPartition::Partition& partition = partitions->GetPartitions()[i];
        auto* record = static_cast<NiDX9GroupData*>(partition.m_pvRendererData);
        if (!record)
            continue;
        // The group is asked of each record anew, so partitions need not share one. Of three
        // records that are the last in a group, only the third release brings the count to zero
        // and frees the buffers.
        NiDX9GeometryGroup* group = record->GetGroup();
        group->ReleasePartitionData(&partition);
        AfterRelease(group);
    }
}

void NiDX9GeometryGroupManager::ReleaseGeometryData(NiGeometryData* data, NiSkinInstance* skin)
{
    // Partition records are released whatever the hardware skinning switch says now, since it may
    // have been changed after they were made. The data's own record is then looked for as well.
    if (skin)
        ReleasePartitionData(skin->GetSkinPartition());
    auto* record = data ? static_cast<NiDX9GroupData*>(data->GetRendererData()) : nullptr;
    if (!record)
        return;
    NiDX9GeometryGroup* group = record->GetGroup();
    group->ReleaseGeometryData(data);
    AfterRelease(group);
}
