/*
 * Snapshots device states and bound objects, and later writes back those that changed. Save
 * records a table's states in the first half of m_values and takes references to the bound
 * objects; Restore reads the states again into the second half, compares the halves and ends in
 * Forget, which releases whatever is still held.
 */
#include "platform/d3d9/D3DXSavedStates.h"

namespace
{
void WriteEntry(IDirect3DDevice9* device, const D3DXStateEntry& entry, std::uint32_t value)
{
    const D3DSTATEKEY& key = entry.key;
    switch (key.kind)
    {
    case D3DSTATEKEY::Render:
        device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(key.type), value);
        break;
    case D3DSTATEKEY::Stage:
        device->SetTextureStageState(key.slot, static_cast<D3DTEXTURESTAGESTATETYPE>(key.type), value);
        break;
    default:
        device->SetSamplerState(key.slot, static_cast<D3DSAMPLERSTATETYPE>(key.type), value);
        break;
    }
}

// Binds the saved object again when another is bound now; the saved reference goes.
template <class T>
void PutBack(IDirect3DDevice9* device, T*& saved, HRESULT (IDirect3DDevice9::*get)(T**),
             HRESULT (IDirect3DDevice9::*put)(T*))
{
    // The getter adds a reference to now, released after the comparison. The saved reference goes
    // only after the object is bound again, and nulling it keeps a later Forget from releasing it
    // twice.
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

void D3DXSavedStates::Read(IDirect3DDevice9* device, std::size_t first)
{
    device->GetStates(m_keys.data(), static_cast<std::uint32_t>(m_keys.size()), m_values.data() + first,
                      m_known.get() + first);
}

void D3DXSavedStates::Save(IDirect3DDevice9* device, std::span<const D3DXStateEntry> entries)
{
    // Releases what an unrestored Save still holds before the pointers are overwritten.
    Forget();
    m_entries = entries;
    const std::size_t count = entries.size();
    m_keys.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        m_keys[i] = entries[i].key;
    m_values.resize(2 * count);
    // Grows only when a larger table arrives. A plain bool array is used because std::vector<bool>
    // cannot supply the bool pointer GetStates fills.
    if (m_knownRoom < 2 * count)
    {
        m_known = std::make_unique<bool[]>(2 * count);
        m_knownRoom = 2 * count;
    }
    Read(device, 0);
    device->GetVertexShader(&m_vertexShader);
    device->GetPixelShader(&m_pixelShader);
    device->GetVertexDeclaration(&m_declaration);
    // Zero stands for no format to put back, which RestoreObjects tests.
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
    const std::size_t count = m_entries.size();
    // For a table of 10 entries the saved values sit at 0 to 9 and this read fills 10 to 19.
    Read(device, count);
    // An entry is written only if both reads were known and differ: blending saved as 0 and now 1
    // is set to 0, while a state already at 1 costs no call.
    for (std::size_t i = 0; i < count; ++i)
        if (m_known[i] && m_known[count + i] && m_values[count + i] != m_values[i])
            WriteEntry(device, m_entries[i], m_values[i]);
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
    // The getter's reference goes whether or not the texture was replaced; the saved one goes
    // after SetTexture has used it.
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
    m_keys.clear();
    m_values.clear();
    m_saved = false;
}
