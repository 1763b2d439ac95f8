/*
 * Packs the blending, alpha-test and sorting choices into one 16-bit flag word, with the test
 * reference kept in a separate byte. The setters all go through SetField, and the getters here
 * mask and shift the same word. Streaming, cloning and comparison handle the packed word whole, so
 * moving a field changes the saved format too.
 */
#include "engine/main/NiAlphaProperty.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiAlphaProperty, NiProperty)

namespace
{
// Indexed by the blend factor's numeric value, so the order must follow the enum.
const char* const kBlendNames[] = {"ALPHA_ONE",          "ALPHA_ZERO",        "ALPHA_SRCCOLOR",
                                   "ALPHA_INVSRCCOLOR",  "ALPHA_DESTCOLOR",   "ALPHA_INVDESTCOLOR",
                                   "ALPHA_SRCALPHA",     "ALPHA_INVSRCALPHA", "ALPHA_DESTALPHA",
                                   "ALPHA_INVDESTALPHA", "ALPHA_SRCALPHASAT"};
// Indexed by test mode, both for the viewer and in TestModeName; the order and the count of eight
// must stay in step with both.
const char* const kAlphaTestNames[] = {"TEST_ALWAYS",  "TEST_LESS",     "TEST_EQUAL",        "TEST_LESSEQUAL",
                                  "TEST_GREATER", "TEST_NOTEQUAL", "TEST_GREATEREQUAL", "TEST_NEVER"};
// Bits 14 and 15 mean nothing.
constexpr std::uint16_t kUsedBits = 0x3FFF;
} // namespace

// Clears the field, then merges the shifted value. The final mask drops bits that do not fit, so
// an oversized value cannot spill into neighbouring fields. For example, value 1 at pos 13 shifts
// to 0x2000, and bits outside the mask keep their state.
void NiAlphaProperty::SetField(std::uint16_t mask, int pos, int value)
{
    m_usFlags = static_cast<std::uint16_t>((m_usFlags & ~mask) | ((value << pos) & mask));
}

void NiAlphaProperty::SetAlphaBlending(bool on)
{
    SetField(ALPHA_BLEND_MASK, 0, on ? 1 : 0);
}

NiAlphaProperty::BlendFactor NiAlphaProperty::GetSrcBlendMode() const
{
    return static_cast<BlendFactor>((m_usFlags & SRC_BLEND_MASK) >> SRC_BLEND_POS);
}

void NiAlphaProperty::SetSrcBlendMode(BlendFactor factor)
{
    SetField(SRC_BLEND_MASK, SRC_BLEND_POS, factor);
}

NiAlphaProperty::BlendFactor NiAlphaProperty::GetDestBlendMode() const
{
    return static_cast<BlendFactor>((m_usFlags & DEST_BLEND_MASK) >> DEST_BLEND_POS);
}

void NiAlphaProperty::SetDestBlendMode(BlendFactor factor)
{
    SetField(DEST_BLEND_MASK, DEST_BLEND_POS, factor);
}

void NiAlphaProperty::SetAlphaTesting(bool on)
{
    SetField(TEST_ENABLE_MASK, 9, on ? 1 : 0);
}

NiAlphaProperty::TestMode NiAlphaProperty::GetTestMode() const
{
    return static_cast<TestMode>((m_usFlags & TEST_FUNC_MASK) >> TEST_FUNC_POS);
}

void NiAlphaProperty::SetTestMode(TestMode mode)
{
    SetField(TEST_FUNC_MASK, TEST_FUNC_POS, mode);
}

void NiAlphaProperty::SetNoSorter(bool on)
{
    SetField(NO_SORTER_MASK, 13, on ? 1 : 0);
}

// The parameter is unsigned, so a negative number converted to it becomes large and gives null, as
// does 8 or above.
const char* NiAlphaProperty::TestModeName(std::uint32_t mode)
{
    return mode < 8 ? kAlphaTestNames[mode] : nullptr;
}

NiObject* NiAlphaProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiAlphaProperty;
    CopyMembers(clone, context);
    clone->m_usFlags = m_usFlags;
    clone->m_ucTestRef = m_ucTestRef;
    return clone;
}

void NiAlphaProperty::LoadBinary(NiSceneStream& stream)
{
    NiProperty::LoadBinary(stream);
    m_usFlags = LoadFlags(stream, kUsedBits);
    stream.ReadU8(m_ucTestRef);
}

void NiAlphaProperty::SaveBinary(NiSceneStream& stream)
{
    NiProperty::SaveBinary(stream);
    // Writes the word unmasked and before the reference byte, the order in which LoadBinary reads
    // them.
    stream.WriteU16(m_usFlags);
    stream.WriteU8(m_ucTestRef);
}

bool NiAlphaProperty::IsEqual(const NiObject* other) const
{
    if (!NiProperty::IsEqual(other))
        return false;
    // The cast is unchecked and relies on the base comparison having passed first.
    const auto* alpha = static_cast<const NiAlphaProperty*>(other);
    // Unused bits are masked off on both sides: 0x4001 and 0x0001 count as equal when the test
    // references match.
    return (m_usFlags & kUsedBits) == (alpha->m_usFlags & kUsedBits) && m_ucTestRef == alpha->m_ucTestRef;
}

void NiAlphaProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiAlphaProperty"));
    strings.Add(NewViewerBoolString("m_bAlpha", GetAlphaBlending()));
    strings.Add(EnumViewerString("m_eSrcBlend", GetSrcBlendMode(), kBlendNames, 11));
    strings.Add(EnumViewerString("m_eDestBlend", GetDestBlendMode(), kBlendNames, 11));
    strings.Add(NewViewerBoolString("m_bAlphaTest", GetAlphaTesting()));
    strings.Add(EnumViewerString("m_eTestMode", GetTestMode(), kAlphaTestNames, 8));
    strings.Add(NewViewerByteString("m_ucTestRef", m_ucTestRef));
    strings.Add(NewViewerBoolString("m_bNoSorter", GetNoSorter()));
}
