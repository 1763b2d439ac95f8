/*
 * Implements the depth property: two switches packed into a flags word, and a separate number for
 * the test function. Loading and saving go through the base class first and then handle the flags
 * before the function, an order both sides must share.
 */
#include "engine/main/NiZBufferProperty.h"

#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiZBufferProperty, NiProperty)

void NiZBufferProperty::SetZBufferTest(bool on)
{
    // Changes the test bit alone: switching it off turns 0x0003 into 0x0002. The operators work in
    // int, hence the cast back to 16 bits.
    m_usFlags =
        static_cast<std::uint16_t>(on ? (m_usFlags | ZBUFFER_TEST_MASK) : (m_usFlags & ~ZBUFFER_TEST_MASK));
}

void NiZBufferProperty::SetZBufferWrite(bool on)
{
    m_usFlags =
        static_cast<std::uint16_t>(on ? (m_usFlags | ZBUFFER_WRITE_MASK) : (m_usFlags & ~ZBUFFER_WRITE_MASK));
}

NiObject* NiZBufferProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiZBufferProperty;
    CopyMembers(clone, context);
    clone->m_usFlags = m_usFlags;
    clone->m_eTest = m_eTest;
    return clone;
}

void NiZBufferProperty::LoadBinary(NiSceneStream& stream)
{
    NiProperty::LoadBinary(stream);
    m_usFlags = LoadFlags(stream, 0x0003);
    if (stream.GetVersion() >= NiSceneStream::MakeVersion(4, 1, 0, 5))
        stream.ReadU32(m_eTest);
}

void NiZBufferProperty::SaveBinary(NiSceneStream& stream)
{
    NiProperty::SaveBinary(stream);
    stream.WriteU16(m_usFlags);
    stream.WriteU32(m_eTest);
}

bool NiZBufferProperty::IsEqual(const NiObject* other) const
{
    // The cast below is unchecked, so it relies on the base comparison to turn away objects of
    // another class.
    if (!NiProperty::IsEqual(other))
        return false;
    const auto* zbuffer = static_cast<const NiZBufferProperty*>(other);
    // Only the test and write bits count: flags 0x0007 and 0x0003 compare equal, as both give 3
    // after masking.
    return (m_usFlags & 3) == (zbuffer->m_usFlags & 3) && m_eTest == zbuffer->m_eTest;
}

void NiZBufferProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiZBufferProperty"));
    strings.Add(NewViewerBoolString("m_bZTest", GetZBufferTest()));
    strings.Add(NewViewerBoolString("m_bZWrite", GetZBufferWrite()));
    // A mode without a name yields null and is shown as UNKNOWN.
    const char* name = NiAlphaProperty::TestModeName(m_eTest);
    strings.Add(NiFormatViewerString("%s = %s", "m_eTest", name ? name : "UNKNOWN"));
}
