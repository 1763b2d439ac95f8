#include "engine/main/NiExtraData.h"

#include "engine/main/NiBinaryExtraData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiText.h"
#include "engine/main/NiTextBlock.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiExtraData, NiObject)

NiExtraData::~NiExtraData()
{
    NiTextBlock::Free(m_pcName, m_bNameInBlock);
}

void NiExtraData::SetName(const char* name)
{
    // The copy is made before the old name is freed, so passing the object's own current name
    // works.
    char* copy = (name && *name) ? NiCopyText(name) : nullptr;
    NiTextBlock::Free(m_pcName, m_bNameInBlock);
    m_pcName = copy;
    // The flag must change with the pointer, since Free uses it to tell a block name from a
    // separate copy.
    m_bNameInBlock = false;
}

NiObject* NiExtraData::MakeClone(NiCloneContext&)
{
    return this;
}

void NiExtraData::LoadBinary(NiSceneStream& stream)
{
    NiObject::LoadBinary(stream);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(5, 0, 0, 11))
    {
        // A stored name is never empty (length 0 reads as none).
        NiTextBlock::Free(m_pcName, m_bNameInBlock);
        m_pcName = stream.ReadString(m_bNameInBlock);
        return;
    }
    // The link read here is collected in ResolveLinks under the same version limit.
    stream.ReadLinkID();
    std::uint32_t bytes = 0;
    stream.ReadU32(bytes);
    // Raw bytes in a plain extra data of an old file become a binary extra data in
    // its place.
    if (bytes == 0 || !NiIsExactly(ms_kClassInfo, this) || !stream.CheckCount(bytes, 1))
        return;
    char* data = new char[bytes];
    stream.Read(data, bytes);
    auto* binary = new NiBinaryExtraData;
    // The buffer is handed over to the binary object, so it is not deleted here.
    binary->TakeValue(bytes, data);
    stream.ReplaceCurrentObject(binary);
}

void NiExtraData::ResolveLinks(NiSceneStream& stream)
{
    NiObject::ResolveLinks(stream);
    if (stream.GetVersion() < NiSceneStream::MakeVersion(5, 0, 0, 11))
        m_pkOldNext = stream.NextLinkedObject<NiExtraData>(true);
}

void NiExtraData::SaveBinary(NiSceneStream& stream)
{
    NiObject::SaveBinary(stream);
    stream.WriteString(m_pcName);
}

bool NiExtraData::IsEqual(const NiObject* other) const
{
    return NiObject::IsEqual(other) && NiSameText(m_pcName, static_cast<const NiExtraData*>(other)->m_pcName);
}

void NiExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiObject::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiExtraData"));
    strings.Add(NewViewerTextString("m_pcName", m_pcName));
}

void NiExtraData::CopyMembers(NiExtraData* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
    // SetName gives the clone its own text, even when this name lies in a text block.
    clone->SetName(m_pcName);
}

// Subclasses call this before casting other to their own type. Null gives false, and so does a
// class derived from this one.
bool NiExtraData::IsSameKind(const NiObject* other) const
{
    // Comparing values of another class would read members it does not have.
    return other && NiIsExactly(*GetTypeRecord(), other);
}
