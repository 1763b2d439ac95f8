#include "platform/d3d9/D3DXMemoryBuffer.h"

#include <cstring>

D3DXMemoryBuffer::D3DXMemoryBuffer(std::uint32_t size) : m_bytes(size, 0) {}

D3DXMemoryBuffer* D3DXMemoryBuffer::FromText(std::string_view text)
{
    auto* buffer = new D3DXMemoryBuffer(static_cast<std::uint32_t>(text.size() + 1));
    std::memcpy(buffer->m_bytes.data(), text.data(), text.size());
    return buffer;
}

HRESULT D3DXMemoryBuffer::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_INVALIDARG;
    *object = nullptr;
    if (riid != IID_IUnknown)
        return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IUnknown*>(this);
    return S_OK;
}

std::uint32_t D3DXMemoryBuffer::AddRef()
{
    return ++m_references;
}

std::uint32_t D3DXMemoryBuffer::Release()
{
    const std::uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}
