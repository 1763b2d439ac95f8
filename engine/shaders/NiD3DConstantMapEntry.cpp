/*
 * Handles ownership of an entry's texts and data. SetData copies or borrows the bytes, while
 * AdoptRead takes over new[] storage that the caller already filled. Both release the old block
 * through FreeData and count an edit, so that packed register images are seen to be out of date.
 */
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
    NoteEdit();
}

void NiD3DConstantMapEntry::SetData(std::uint32_t size, std::uint32_t stride, const void* data, bool copy)
{
    NoteEdit();
    FreeData();
    m_uiDataSize = size;
    m_uiDataStride = stride;
    // A copy asked for without bytes leaves the data null, yet size and stride keep the values
    // passed in.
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

namespace
{
// An empty text is kept as none, as SetOwnedText keeps it.
void AdoptText(char*& text, char* read)
{
    delete[] text;
    text = read && *read ? read : nullptr;
    // The empty text still came in new[] storage, so it is freed here.
    if (!text)
        delete[] read;
}
} // namespace

void NiD3DConstantMapEntry::AdoptRead(char* key, char* variableName, std::uint32_t size, std::uint32_t stride,
                                      char* data)
{
    NoteEdit();
    AdoptText(m_pcKey, key);
    AdoptText(m_pcVariableName, variableName);
    FreeData();
    m_uiDataSize = size;
    m_uiDataStride = stride;
    if (data && size)
    {
        m_pvData = data;
        m_bOwnsData = true;
    }
    else
        delete[] data;
}

void NiD3DConstantMapEntry::FreeData()
{
    // Borrowed data stays with its owner; only the entry's own block is deleted.
    if (m_bOwnsData)
        delete[] static_cast<const char*>(m_pvData);
    m_pvData = nullptr;
    m_bOwnsData = false;
}
