/*
 * Stores texts end to end in one owned buffer and names each by the byte offset of its first
 * character. AddString looks for an equal text through FindString before it appends, and grows the
 * buffer through Allocate when the text does not fit. Growth moves the buffer, so offsets stay
 * good while pointers from GetString do not. Used length and allocated size are kept apart.
 */
#include "engine/animation/NiStringPalette.h"

#include <cstring>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiStringPalette, NiObject)

NiStringPalette::NiStringPalette(std::uint32_t size)
{
    Allocate(size);
}

NiStringPalette::~NiStringPalette()
{
    delete[] m_pcBuffer;
}

void NiStringPalette::Allocate(std::uint32_t size)
{
    // The trailing () zero-fills the buffer, so the extra byte behind size is a NUL even when the
    // last text fills the buffer.
    char* buffer = new char[std::size_t{size} + 1]();
    if (m_pcBuffer)
        std::memcpy(buffer, m_pcBuffer, m_uiLength < size ? m_uiLength : size);
    delete[] m_pcBuffer;
    m_pcBuffer = buffer;
    m_uiAllocated = size;
    if (m_uiLength > size)
        m_uiLength = size;
}

bool NiStringPalette::FindString(const char* text, std::uint32_t& offset) const
{
    if (!text || !m_pcBuffer)
        return false;
    // Steps from text to text, so with "foobar" stored a search for "bar" finds nothing, although
    // its tail matches. On failure offset is left untouched.
    for (std::uint32_t at = 0; at < m_uiLength;)
    {
        const char* stored = m_pcBuffer + at;
        if (std::strcmp(stored, text) == 0)
        {
            offset = at;
            return true;
        }
        at += static_cast<std::uint32_t>(std::strlen(stored)) + 1;
    }
    return false;
}

std::uint32_t NiStringPalette::AddString(const char* text)
{
    if (!text)
        return kNoOffset;
    std::uint32_t offset = 0;
    if (FindString(text, offset))
        return offset;
    const std::uint64_t needed = std::uint64_t{m_uiLength} + std::strlen(text) + 1;
    // Keeps the new length below kNoOffset, so a real offset can't be mistaken for it; the 64-bit
    // sum can't wrap before this test.
    if (needed > 0xFFFFFFFEu)
        return kNoOffset;
    if (needed > m_uiAllocated)
    {
        // Doubles from the current size: with 16 allocated and 20 needed it becomes 32. Starting
        // at 1 for an empty palette keeps the loop from doubling zero forever.
        std::uint64_t size = m_uiAllocated ? m_uiAllocated : 1;
        while (size < needed)
            size *= 2;
        Allocate(static_cast<std::uint32_t>(size < 0xFFFFFFFEu ? size : needed));
    }
    offset = m_uiLength;
    std::memcpy(m_pcBuffer + offset, text, needed - offset);
    m_uiLength = static_cast<std::uint32_t>(needed);
    return offset;
}

const char* NiStringPalette::GetString(std::uint32_t offset) const
{
    return offset < m_uiLength ? m_pcBuffer + offset : nullptr;
}

NiObject* NiStringPalette::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiStringPalette(m_uiAllocated);
    CopyMembers(clone, context);
    if (m_pcBuffer)
        std::memcpy(clone->m_pcBuffer, m_pcBuffer, m_uiAllocated);
    clone->m_uiLength = m_uiLength;
    return clone;
}

void NiStringPalette::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    std::uint32_t size = 0;
    stream.ReadU32(size);
    if (!stream.CheckCount(size, 1))
        size = 0;
    // Clearing the length first keeps Allocate from carrying old texts into the new buffer.
    m_uiLength = 0;
    Allocate(size);
    stream.Read(m_pcBuffer, size);
    std::uint32_t length = 0;
    stream.ReadU32(length);
    // A used length beyond the buffer would let lookups read past it.
    m_uiLength = length < size ? length : size;
}

void NiStringPalette::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteU32(m_uiLength);
    if (m_uiLength)
        stream.Write(m_pcBuffer, m_uiLength);
    // The used length goes out twice, as the buffer size and as the length that LoadBinary reads;
    // spare capacity is not saved.
    stream.WriteU32(m_uiLength);
}

bool NiStringPalette::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiStringPalette*>(other);
    return m_uiAllocated == o->m_uiAllocated && m_uiLength == o->m_uiLength &&
           (m_uiAllocated == 0 || std::memcmp(m_pcBuffer, o->m_pcBuffer, m_uiAllocated) == 0);
}

void NiStringPalette::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiStringPalette"));
    strings.Add(NewViewerUIntString("m_uiAllocated", m_uiAllocated));
    strings.Add(NewViewerUIntString("m_uiLength", m_uiLength));
}
