#include "platform/d3d9/D3DXSavedStates.h"

namespace
{
HRESULT ReadEntry(IDirect3DDevice9* device, const D3DXStateEntry& entry, std::uint32_t& value)
{
    switch (entry.kind)
    {
    case D3DXStateEntry::Render:
        return device->GetRenderState(static_cast<D3DRENDERSTATETYPE>(entry.type), &value);
    case D3DXStateEntry::Stage:
        return device->GetTextureStageState(entry.slot, static_cast<D3DTEXTURESTAGESTATETYPE>(entry.type),
                                            &value);
    default:
        return device->GetSamplerState(entry.slot, static_cast<D3DSAMPLERSTATETYPE>(entry.type), &value);
    }
}

void WriteEntry(IDirect3DDevice9* device, const D3DXStateEntry& entry, std::uint32_t value)
{
    switch (entry.kind)
    {
    case D3DXStateEntry::Render:
        device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(entry.type), value);
        break;
    case D3DXStateEntry::Stage:
        device->SetTextureStageState(entry.slot, static_cast<D3DTEXTURESTAGESTATETYPE>(entry.type), value);
        break;
    default:
        device->SetSamplerState(entry.slot, static_cast<D3DSAMPLERSTATETYPE>(entry.type), value);
        break;
    }
}

// Binds the saved object again when another is bound now; the saved reference goes.
template <class T>
void PutBack(IDirect3DDevice9* device, T*& saved, HRESULT (IDirect3DDevice9::*get)(T**),
             HRESULT (IDirect3DDevice9::*put)(T*))
{
    T* now = nullptr;
    if (SUCCEEDED((device->*get)(&now)) && now != saved)
        (device->*put)(saved);
    if (now)
        now->Release();
    if (saved)
        saved->Release();
    saved = nullptr;
}

template <class T> void LetGo(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}
} // namespace

void D3DXSavedStates::Set(IDirect3DDevice9* device, std::span<const D3DXStateEntry> entries)
{
    for (const D3DXStateEntry& entry : entries)
        WriteEntry(device, entry, entry.value);
}

void D3DXSavedStates::Save(IDirect3DDevice9* device, std::span<const D3DXStateEntry> entries)
{
    Forget();
    m_entries = entries;
    m_values.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        m_values[i].known = SUCCEEDED(ReadEntry(device, entries[i], m_values[i].value));
    device->GetVertexShader(&m_vertexShader);
    device->GetPixelShader(&m_pixelShader);
    device->GetVertexDeclaration(&m_declaration);
    if (FAILED(device->GetFVF(&m_fvf)))
        m_fvf = 0;
    device->GetTexture(0, &m_texture);
    m_saved = true;
}

void D3DXSavedStates::Restore(IDirect3DDevice9* device)
{
    if (!m_saved)
        return;
    RestoreObjects(device);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        std::uint32_t now = 0;
        const Saved& saved = m_values[i];
        if (saved.known && SUCCEEDED(ReadEntry(device, m_entries[i], now)) && now != saved.value)
            WriteEntry(device, m_entries[i], saved.value);
    }
    Forget();
}

void D3DXSavedStates::RestoreObjects(IDirect3DDevice9* device)
{
    PutBack(device, m_vertexShader, &IDirect3DDevice9::GetVertexShader, &IDirect3DDevice9::SetVertexShader);
    PutBack(device, m_pixelShader, &IDirect3DDevice9::GetPixelShader, &IDirect3DDevice9::SetPixelShader);
    // A declaration or a format was bound, or neither on a device that has drawn nothing yet.
    if (m_declaration)
        PutBack(device, m_declaration, &IDirect3DDevice9::GetVertexDeclaration,
                &IDirect3DDevice9::SetVertexDeclaration);
    std::uint32_t fvf = 0;
    if (m_fvf && SUCCEEDED(device->GetFVF(&fvf)) && fvf != m_fvf)
        device->SetFVF(m_fvf);
    IDirect3DBaseTexture9* texture = nullptr;
    if (SUCCEEDED(device->GetTexture(0, &texture)) && texture != m_texture)
        device->SetTexture(0, m_texture);
    LetGo(texture);
    LetGo(m_texture);
}

void D3DXSavedStates::Forget()
{
    LetGo(m_vertexShader);
    LetGo(m_pixelShader);
    LetGo(m_declaration);
    LetGo(m_texture);
    m_fvf = 0;
    m_entries = {};
    m_values.clear();
    m_saved = false;
}
