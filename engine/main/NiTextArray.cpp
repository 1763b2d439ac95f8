/*
 * Keeps a heap array of heap-allocated texts and replaces, compares, streams and lists it. Clear
 * frees the texts and the array and leaves the empty state (size 0, null array) that Set and Load
 * build on.
 */
#include "engine/main/NiTextArray.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NiTextArray::~NiTextArray()
{
    Clear();
}

void NiTextArray::Clear()
{
    for (std::uint32_t i = 0; i < m_uiSize; ++i)
        delete[] m_ppcTexts[i];
    delete[] m_ppcTexts;
    m_ppcTexts = nullptr;
    m_uiSize = 0;
}

void NiTextArray::Set(std::uint32_t count, const char* const* texts)
{
    // The copy is finished before Clear runs, so texts may point into this very array.
    char** copy = nullptr;
    if (texts && count)
    {
        copy = new char*[count];
        for (std::uint32_t i = 0; i < count; ++i)
            copy[i] = NiCopyText(texts[i]);
    }
    Clear();
    m_ppcTexts = copy;
    m_uiSize = copy ? count : 0;
}

bool NiTextArray::operator==(const NiTextArray& o) const
{
    if (m_uiSize != o.m_uiSize)
        return false;
    // Order and case count, and a null entry matches only another null.
    for (std::uint32_t i = 0; i < m_uiSize; ++i)
        if (!NiSameText(m_ppcTexts[i], o.m_ppcTexts[i]))
            return false;
    return true;
}

void NiTextArray::Load(NiSceneStream& stream)
{
    Clear();
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // Each entry takes at least its four-byte length.
    if (count == 0 || !stream.CheckCount(count, 4))
        return;
    m_ppcTexts = new char*[count];
    for (std::uint32_t i = 0; i < count; ++i)
        m_ppcTexts[i] = stream.ReadString();
    // Set last, so the size never covers entries not yet read.
    m_uiSize = count;
}

void NiTextArray::Save(NiSceneStream& stream) const
{
    stream.WriteU32(m_uiSize);
    for (std::uint32_t i = 0; i < m_uiSize; ++i)
        stream.WriteString(m_ppcTexts[i]);
}

void NiTextArray::Describe(NiViewerStringArray& strings, const char* label) const
{
    strings.Add(NewViewerUIntString("m_uiSize", m_uiSize));
    // Null entries show as NULL, since %s needs a real text.
    for (std::uint32_t i = 0; i < m_uiSize; ++i)
        strings.Add(NiFormatViewerString("%s[%u] = %s", label, i, m_ppcTexts[i] ? m_ppcTexts[i] : "NULL"));
}
