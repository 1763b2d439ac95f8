/*
 * Packs the fog switch and the fog function into one 16-bit flags word and streams it with depth
 * and colour. The setters change their own bits and leave the rest alone. Loading converts older
 * flag layouts into the current one, so the other methods deal with a single layout.
 */
#include "engine/main/NiFogProperty.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFogProperty, NiProperty)

namespace
{
// Indexed by the fog function value, so the order must follow the FogMode enum.
const char* const kFogNames[] = {"FOG_Z_LINEAR", "FOG_RANGE_SQ", "FOG_VERTEX_ALPHA"};
} // namespace

void NiFogProperty::SetFog(bool on)
{
    m_usFlags = static_cast<std::uint16_t>(on ? (m_usFlags | FOG_MASK) : (m_usFlags & ~FOG_MASK));
}

void NiFogProperty::SetFogFunction(FogMode mode)
{
    // The old function bits are cleared before the new ones are merged in. The second mask keeps
    // an oversized mode from spilling into other flags.
    m_usFlags =
        static_cast<std::uint16_t>((m_usFlags & ~FOG_FUNC_MASK) | ((mode << FOG_FUNC_POS) & FOG_FUNC_MASK));
}

NiObject* NiFogProperty::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFogProperty;
    CopyMembers(clone, context);
    clone->m_usFlags = m_usFlags;
    clone->m_fDepth = m_fDepth;
    clone->m_kColor = m_kColor;
    return clone;
}

void NiFogProperty::LoadBinary(NiSceneStream& stream)
{
    NiProperty::LoadBinary(stream);
    // In this case the flags come from the stream's old property flags, and no flags word is read
    // here.
    if (HasOldFlags(stream))
    {
        const std::uint16_t old = static_cast<std::uint16_t>(stream.GetOldPropertyFlags());
        if (stream.GetVersion() < NiSceneStream::MakeVersion(5, 0, 0, 22))
            m_usFlags = static_cast<std::uint16_t>(((old >> 1) & 1) | (((old >> 3) & 3) << 1));
        else
            m_usFlags = static_cast<std::uint16_t>(old & 7);
    }
    else
    {
        stream.ReadU16(m_usFlags);
    }
    stream.ReadFloat(m_fDepth);
    m_kColor.LoadBinary(stream);
}

void NiFogProperty::SaveBinary(NiSceneStream& stream)
{
    NiProperty::SaveBinary(stream);
    stream.WriteU16(m_usFlags);
    stream.WriteFloat(m_fDepth);
    m_kColor.SaveBinary(stream);
}

bool NiFogProperty::IsEqual(const NiObject* other) const
{
    if (!NiProperty::IsEqual(other))
        return false;
    const auto* fog = static_cast<const NiFogProperty*>(other);
    // Compares the decoded switch and function, so a difference in other flag bits does not make
    // two properties unequal.
    return GetFog() == fog->GetFog() && m_fDepth == fog->m_fDepth &&
           GetFogFunction() == fog->GetFogFunction() && m_kColor == fog->m_kColor;
}

void NiFogProperty::DescribeFields(NiViewerStringArray& strings) const
{
    NiProperty::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFogProperty"));
    strings.Add(NewViewerBoolString("Enable", GetFog()));
    strings.Add(NewViewerFloatString("Depth", m_fDepth));
    strings.Add(EnumViewerString("Function", GetFogFunction(), kFogNames, 3));
    strings.Add(m_kColor.ViewerString("Color"));
}
