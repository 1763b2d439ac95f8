/*
 * Keeps the vertex colour source and lighting mode, along with flags, and carries them through
 * cloning, files, comparison and description. Both modes are held as plain numbers that double as
 * indices into the name tables below.
 */
#include "engine/main/NiVertexColorProperty.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiVertexColorProperty, NiProperty)

namespace
{
// Position is the stored value, so 1 shows as SOURCE_EMISSIVE. A new entry also needs the count
// passed in DescribeFields raised.
const char* const kSourceNames[] = {"SOURCE_IGNORE", "SOURCE_EMISSIVE", "SOURCE_AMB_DIFF"};
const char* const kLightingNames[] = {"LIGHTING_E", "LIGHTING_E_A_D"};
} // namespace

NiObject* NiVertexColorProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiVertexColorProperty;
    CopyMembers(clone, context);
    // This class's fields are copied by hand; a field added later needs its own line here or the
    // clone keeps the default.
    clone->m_usFlags = m_usFlags;
    clone->m_eSource = m_eSource;
    clone->m_eLighting = m_eLighting;
    return clone;
}

void NiVertexColorProperty::LoadBinary(NiSceneStream& stream)
{
    NiProperty::LoadBinary(stream);
    m_usFlags = LoadFlags(stream, 0x0007);
    stream.ReadU32(m_eSource);
    stream.ReadU32(m_eLighting);
}

void NiVertexColorProperty::SaveBinary(NiSceneStream& stream)
{
    NiProperty::SaveBinary(stream);
    // Written in the order LoadBinary reads: 2 bytes of flags, then 4 each for source and
    // lighting.
    stream.WriteU16(m_usFlags);
    stream.WriteU32(m_eSource);
    stream.WriteU32(m_eLighting);
}

bool NiVertexColorProperty::IsEqual(const NiObject* other) const
{
    // Runs first, and the cast below is reached only when the base finds the two equal.
    if (!NiProperty::IsEqual(other))
        return false;
    const auto* colors = static_cast<const NiVertexColorProperty*>(other);
    return m_eSource == colors->m_eSource && m_eLighting == colors->m_eLighting;
}

void NiVertexColorProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiVertexColorProperty"));
    strings.Add(EnumViewerString("m_eSource", m_eSource, kSourceNames, 3));
    strings.Add(EnumViewerString("m_eLighting", m_eLighting, kLightingNames, 2));
}
