#include "engine/shaders/NiD3DConstantMapEntry.h"

#include <cstring>

#include "engine/shaders/NiD3DUtility.h"

NiD3DConstantMapEntry::~NiD3DConstantMapEntry()
{
    delete[] m_pcKey;
    delete[] m_pcVariableName;
    FreeData();
}

void NiD3DConstantMapEntry::SetKey(const char* key)
{
    SetOwnedText(m_pcKey, key);
}

void NiD3DConstantMapEntry::SetVariableName(const char* name)
{
    SetOwnedText(m_pcVariableName, name);
}

std::uint32_t NiD3DConstantMapEntry::TypeOfFlags(std::uint32_t flags)
{
    const std::uint32_t code = flags & 0xFF;
    return code < TYPE_COUNT ? code : TYPE_NONE;
}

std::uint32_t NiD3DConstantMapEntry::GetAttributeType() const
{
    return TypeOfFlags(m_uiFlags);
}

std::uint32_t NiD3DConstantMapEntry::GetDataSize() const
{
    return m_spGlobal ? m_spGlobal->GetDataSize() : m_uiDataSize;
}

const void* NiD3DConstantMapEntry::GetData() const
{
    return m_spGlobal ? m_spGlobal->GetData() : m_pvData;
}

void NiD3DConstantMapEntry::SetData(std::uint32_t size, std::uint32_t stride, const void* data, bool copy)
{
    FreeData();
    m_uiDataSize = size;
    m_uiDataStride = stride;
    if (copy && data && size)
    {
        char* bytes = new char[size];
        std::memcpy(bytes, data, size);
        m_pvData = bytes;
        m_bOwnsData = true;
    }
    else
        m_pvData = copy ? nullptr : data;
}

void NiD3DConstantMapEntry::FreeData()
{
    if (m_bOwnsData)
        delete[] static_cast<const char*>(m_pvData);
    m_pvData = nullptr;
    m_bOwnsData = false;
}
