/*
 * Loads, saves, copies, compares and describes a property whose state is one flags word. Each
 * method lets NiProperty do its part first, so the word follows the property fields in the stream.
 */
#include "engine/main/NiOneBitProperty.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

void NiOneBitProperty::LoadBinary(NiSceneStream& stream)
{
    NiProperty::LoadBinary(stream);
    m_usFlags = LoadFlags(stream, 0x0001);
}

void NiOneBitProperty::SaveBinary(NiSceneStream& stream)
{
    NiProperty::SaveBinary(stream);
    stream.WriteU16(m_usFlags);
}

// Only bit 0 counts: words 0x0001 and 0x0003 compare equal, though SaveBinary writes them
// differently. The cast runs only once the base comparison has succeeded.
bool NiOneBitProperty::IsEqual(const NiObject* other) const
{
    return NiProperty::IsEqual(other) && GetBit() == static_cast<const NiOneBitProperty*>(other)->GetBit();
}

void NiOneBitProperty::CopyMembers(NiOneBitProperty* clone, NiCloneContext& context)
{
    NiProperty::CopyMembers(clone, context);
    clone->m_usFlags = m_usFlags;
}

void NiOneBitProperty::DescribeBit(NiViewerStringArray& strings, const char* className,
                                   const char* label) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString(className));
    strings.Add(NewViewerBoolString(label, GetBit()));
}
