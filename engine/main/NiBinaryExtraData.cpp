/*
 * Owns one block of raw bytes and copies, streams and compares it. All changes pass through
 * TakeValue, which keeps the size at 0 whenever there is no block, and the other methods rely on
 * that.
 */
#include "engine/main/NiBinaryExtraData.h"

#include <cstring>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBinaryExtraData, NiExtraData)

NiBinaryExtraData::~NiBinaryExtraData()
{
    delete[] m_pcBinaryData;
}

void NiBinaryExtraData::SetValue(std::uint32_t size, const char* bytes)
{
    char* copy = nullptr;
    if (bytes && size)
    {
        // The copy is made before TakeValue frees the old block, so bytes may point into the block
        // held now.
        copy = new char[size];
        std::memcpy(copy, bytes, size);
    }
    TakeValue(copy ? size : 0, copy);
}

// Takes ownership of bytes, which must come from new[] and must not be the block already held,
// since that is freed first.
void NiBinaryExtraData::TakeValue(std::uint32_t size, char* bytes)
{
    delete[] m_pcBinaryData;
    m_pcBinaryData = bytes;
    m_uiSize = bytes ? size : 0;
}

NiObject* NiBinaryExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBinaryExtraData;
    CopyMembers(clone, context);
    clone->SetValue(m_uiSize, m_pcBinaryData);
    return clone;
}

void NiBinaryExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    std::uint32_t size = 0;
    stream.ReadU32(size);
    // Checked before the size is used for an allocation; on failure the old value stays.
    if (!stream.CheckCount(size, 1))
        return;
    char* bytes = size ? new char[size] : nullptr;
    if (bytes)
        stream.Read(bytes, size);
    TakeValue(size, bytes);
}

void NiBinaryExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    stream.WriteU32(m_uiSize);
    if (m_uiSize)
        stream.Write(m_pcBinaryData, m_uiSize);
}

bool NiBinaryExtraData::IsEqual(const NiObject* other) const
{
    if (!IsSameKind(other))
        return false;
    const auto* o = static_cast<const NiBinaryExtraData*>(other);
    // Empty blocks are null, so memcmp is skipped for them.
    return m_uiSize == o->m_uiSize && (m_uiSize == 0 || std::memcmp(m_pcBinaryData, o->m_pcBinaryData, m_uiSize) == 0);
}

void NiBinaryExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBinaryExtraData"));
    strings.Add(NewViewerUIntString("m_uiSize", m_uiSize));
}
