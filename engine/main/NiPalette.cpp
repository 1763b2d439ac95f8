/*
 * Keeps a palette's entry array, its alpha flag and the data a renderer attaches to it.
 * SetEntryCount is the one place that allocates the array, and constructors, assignment and
 * loading go through it before they copy bytes in. The filling constructors and LoadBinary hand
 * the palette to the renderer last, when the entries are complete.
 */
#include "engine/main/NiPalette.h"

#include <cstring>

#include "engine/main/NiRendererNotifyPrepare.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPalette, NiObject)

NiPalette::NiPalette() = default;

void NiPalette::PrepareForRenderer()
{
    NiRendererNotifyPrepare::PreparePalette(this);
}

NiPalette::NiPalette(bool alpha, std::uint32_t count, const Entry* entries) : m_bAlpha(alpha)
{
    SetEntryCount(count);
    if (entries && count)
        std::memcpy(m_pkEntries, entries, std::size_t{count} * sizeof(Entry));
    PrepareForRenderer();
}

NiPalette::NiPalette(const NiPalette& other) : NiObject(other), m_bAlpha(other.m_bAlpha)
{
    SetEntryCount(other.m_uiEntries);
    if (m_uiEntries)
        std::memcpy(m_pkEntries, other.m_pkEntries, std::size_t{m_uiEntries} * sizeof(Entry));
    PrepareForRenderer();
}

// The self test comes first because the renderer data is dropped and the entries may be
// reallocated before the copy.
NiPalette& NiPalette::operator=(const NiPalette& other)
{
    if (this == &other)
        return *this;
    SetRendererData(nullptr);
    m_bAlpha = other.m_bAlpha;
    m_uiRevision = 1;
    SetEntryCount(other.m_uiEntries);
    if (m_uiEntries)
        std::memcpy(m_pkEntries, other.m_pkEntries, std::size_t{m_uiEntries} * sizeof(Entry));
    return *this;
}

NiPalette::~NiPalette()
{
    delete m_pkRendererData;
    delete[] m_pkEntries;
}

// Passing the pointer already held must do nothing, since otherwise the data would be deleted and
// then kept.
void NiPalette::SetRendererData(RendererData* data)
{
    if (data == m_pkRendererData)
        return;
    delete m_pkRendererData;
    m_pkRendererData = data;
}

// An unchanged count keeps the array and its old contents; a new count gives zeroed entries, and 0
// leaves a null array. Earlier pointers from GetEntries are invalid after a change.
void NiPalette::SetEntryCount(std::uint32_t count)
{
    if (count == m_uiEntries)
        return;
    delete[] m_pkEntries;
    m_pkEntries = count ? new Entry[count]() : nullptr;
    m_uiEntries = count;
}

void NiPalette::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    m_bAlpha = stream.ReadBool();
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // A count the stream refuses becomes 0, so the palette ends up empty and no entry bytes are
    // read.
    if (!stream.CheckCount(count, sizeof(Entry)))
        count = 0;
    SetEntryCount(count);
    if (count)
        stream.Read(m_pkEntries, std::size_t{count} * sizeof(Entry));
    PrepareForRenderer();
}

void NiPalette::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteBool(m_bAlpha);
    stream.WriteU32(m_uiEntries);
    if (m_uiEntries)
        stream.Write(m_pkEntries, std::size_t{m_uiEntries} * sizeof(Entry));
}

bool NiPalette::IsEqual(const NiObject* other) const
{
    if (!NiObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPalette*>(other);
    // The counts are compared before the bytes, so memcmp stays inside both arrays. Entry is four
    // bytes without padding, which makes a byte comparison exact.
    return m_bAlpha == o->m_bAlpha && m_uiEntries == o->m_uiEntries &&
           (m_uiEntries == 0 || std::memcmp(m_pkEntries, o->m_pkEntries, std::size_t{m_uiEntries} * sizeof(Entry)) == 0);
}

void NiPalette::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPalette"));
}
