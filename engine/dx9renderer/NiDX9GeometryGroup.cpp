/*
 * Gives a drawable at most one record and keeps the link in the drawable's own renderer-data
 * pointer. Creation looks at that pointer first and makes a record only when it is null; release
 * deletes the record and clears the pointer. Both ways pass through NewRecord and ReleaseRecord,
 * which keep the count the manager reads to see whether a group is unused. No vertex space is
 * taken here: that is left to AllocateStream of the derived groups.
 */
#include "engine/dx9renderer/NiDX9GeometryGroup.h"

#include "engine/main/NiGeometryData.h"
#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"
#include "engine/main/NiTriStripsData.h"

NiDX9GeometryGroup::~NiDX9GeometryGroup() = default;

void NiDX9GeometryGroup::SetDevice(IDirect3DDevice9* device)
{
    // The new reference is taken before reset drops the old one, so setting the same device twice
    // cannot destroy it in between.
    if (device)
        device->AddRef();
    m_pkDevice.reset(device);
}

NiDX9GroupData* NiDX9GeometryGroup::NewRecord(D3DPRIMITIVETYPE type, std::uint32_t flags)
{
    // The record starts without streams; the group pointer it gets is what its destructor later
    // uses to hand streams back.
    auto* data = new NiDX9GroupData(this);
    data->m_ePrimitiveType = type;
    data->m_uiFlags = flags | m_uiFlags;
    ++m_uiRecords;
    return data;
}

void NiDX9GeometryGroup::ReleaseRecord(NiDX9GroupData* data)
{
    if (!data)
        return;
    // The record's destructor calls FreeStream on this group, so the group must still be whole
    // here, and the count falls only after the streams are back.
    delete data;
    if (m_uiRecords > 0)
        --m_uiRecords;
}

IDirect3DVertexBuffer9* NiDX9GeometryGroup::CreateBuffer(std::uint32_t size, std::uint32_t usage, std::uint32_t fvf,
                                                         D3DPOOL pool, std::shared_ptr<void> memory)
{
    IDirect3DVertexBuffer9* buffer = nullptr;
    if (!m_pkDevice)
        return nullptr;
    const HRESULT result = memory ? m_pkDevice->CreateVertexBufferOver(size, usage, fvf, pool, std::move(memory), &buffer)
                                  : m_pkDevice->CreateVertexBuffer(size, usage, fvf, pool, &buffer, nullptr);
    return SUCCEEDED(result) ? buffer : nullptr;
}

NiDX9GroupData* NiDX9GeometryGroup::CreateScreenTextureData(NiScreenTexture* texture, std::uint32_t flags)
{
    if (!texture)
        return nullptr;
    // An existing record is returned as it is; the flags passed in are then not looked at.
    if (auto* existing = static_cast<NiDX9GroupData*>(texture->GetRendererData()))
        return existing;
    NiDX9GroupData* data = NewRecord(D3DPT_TRIANGLELIST, flags);
    texture->SetRendererData(data);
    return data;
}

NiDX9GroupData* NiDX9GeometryGroup::CreateScreenPolygonData(NiScreenPolygon* polygon, std::uint32_t flags)
{
    if (!polygon)
        return nullptr;
    if (auto* existing = static_cast<NiDX9GroupData*>(polygon->GetRendererData()))
        return existing;
    // A fan needs no index list: n vertices in order make n - 2 triangles.
    NiDX9GroupData* data = NewRecord(D3DPT_TRIANGLEFAN, flags);
    polygon->SetRendererData(data);
    return data;
}

void NiDX9GeometryGroup::ReleaseScreenTextureData(NiScreenTexture* texture)
{
    if (!texture)
        return;
    // A drawable without a record is fine, since ReleaseRecord ignores null. Clearing the pointer
    // afterwards keeps the next create call from returning the deleted record.
    ReleaseRecord(static_cast<NiDX9GroupData*>(texture->GetRendererData()));
    texture->SetRendererData(nullptr);
}

void NiDX9GeometryGroup::ReleaseScreenPolygonData(NiScreenPolygon* polygon)
{
    if (!polygon)
        return;
    ReleaseRecord(static_cast<NiDX9GroupData*>(polygon->GetRendererData()));
    polygon->SetRendererData(nullptr);
}

NiDX9GroupData* NiDX9GeometryGroup::CreateGeometryData(NiGeometryData* data, void*,
                                                       NiSkinPartition::Partition* partition, std::uint32_t flags)
{
    if (!data)
        return nullptr;
    // With a partition the data's own record is not consulted, because several partitions can
    // share one geometry and each needs a record of its own.
    void* existing = partition ? partition->m_pvRendererData : data->GetRendererData();
    if (existing)
        return static_cast<NiDX9GroupData*>(existing);
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    if (partition ? partition->m_usStrips != 0 : NiIsOfClass(NiTriStripsData::ms_kClassInfo, data))
        type = D3DPT_TRIANGLESTRIP;
    // Only bits 0-22 of the caller's flags pass; the higher bits are worked out from the geometry.
    // Normals and two texture sets, for example, add 0x00800000 and 0x02000000.
    std::uint32_t word = flags & NiDX9GroupData::CHANGE_MASK;
    if (data->GetNormals())
        word |= NiDX9GroupData::HAS_NORMALS;
    word |= (std::uint32_t(data->GetTextureSets()) << NiDX9GroupData::TEXTURE_SET_SHIFT) &
            NiDX9GroupData::TEXTURE_SET_MASK;
    NiDX9GroupData* record = NewRecord(type, word);
    if (partition)
        partition->m_pvRendererData = record;
    else
        data->SetRendererData(record);
    return record;
}

void NiDX9GeometryGroup::ReleasePartitionData(NiSkinPartition::Partition* partition)
{
    if (!partition)
        return;
    ReleaseRecord(static_cast<NiDX9GroupData*>(partition->m_pvRendererData));
    partition->m_pvRendererData = nullptr;
}

void NiDX9GeometryGroup::ReleaseGeometryData(NiGeometryData* data)
{
    if (!data)
        return;
    ReleaseRecord(static_cast<NiDX9GroupData*>(data->GetRendererData()));
    data->SetRendererData(nullptr);
}
