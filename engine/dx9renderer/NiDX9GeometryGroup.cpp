#include "engine/dx9renderer/NiDX9GeometryGroup.h"

#include "engine/main/NiScreenPolygon.h"
#include "engine/main/NiScreenTexture.h"

NiDX9GeometryGroup::~NiDX9GeometryGroup() = default;

void NiDX9GeometryGroup::SetDevice(IDirect3DDevice9* device)
{
    if (device)
        device->AddRef();
    m_pkDevice.reset(device);
}

NiDX9GroupData* NiDX9GeometryGroup::NewRecord(D3DPRIMITIVETYPE type, std::uint32_t flags)
{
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
    delete data;
    if (m_uiRecords > 0)
        --m_uiRecords;
}

IDirect3DVertexBuffer9* NiDX9GeometryGroup::CreateBuffer(std::uint32_t size, std::uint32_t usage, std::uint32_t fvf,
                                                         D3DPOOL pool)
{
    IDirect3DVertexBuffer9* buffer = nullptr;
    if (!m_pkDevice || FAILED(m_pkDevice->CreateVertexBuffer(size, usage, fvf, pool, &buffer, nullptr)))
        return nullptr;
    return buffer;
}

NiDX9GroupData* NiDX9GeometryGroup::CreateScreenTextureData(NiScreenTexture* texture, std::uint32_t flags)
{
    if (!texture)
        return nullptr;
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
    NiDX9GroupData* data = NewRecord(D3DPT_TRIANGLEFAN, flags);
    polygon->SetRendererData(data);
    return data;
}

void NiDX9GeometryGroup::ReleaseScreenTextureData(NiScreenTexture* texture)
{
    if (!texture)
        return;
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
