/*
 * Holds a named value as two owned heap buffers, the name and its bytes; the data buffer can grow
 * but does not shrink, and the destructor frees both.
 */
#include "engine/shaders/NiGlobalShaderConstant.h"

#include <cstring>

#include "engine/shaders/NiD3DUtility.h"

NiGlobalShaderConstant::NiGlobalShaderConstant(const char* name, std::uint32_t type, std::uint32_t size,
                                               const void* data)
    : m_uiType(type)
{
    SetOwnedText(m_pcName, name);
    SetData(size, data);
}

NiGlobalShaderConstant::~NiGlobalShaderConstant()
{
    delete[] m_pcName;
    delete[] m_pcData;
}

void NiGlobalShaderConstant::SetData(std::uint32_t size, const void* data)
{
    if (m_uiDataSize < size)
    {
        delete[] m_pcData;
        m_pcData = nullptr;
        m_uiDataSize = size;
    }
    // Zero-filled, so growing with null data leaves zeros, not stray bytes.
    if (!m_pcData && m_uiDataSize)
        m_pcData = new char[m_uiDataSize]();
    // With 16 bytes held, setting 4 replaces bytes 0 to 3 and keeps 4 to 15.
    if (data && size)
        std::memcpy(m_pcData, data, size);
}
