/*
 * Streams a requirement description as the base's two texts followed by eleven 32-bit values.
 * Saving and loading must keep the same order, since no field is tagged, and both stop at the
 * first failure.
 */
#include "engine/shaders/NiShaderRequirementInfo.h"

#include "engine/shaders/NiD3DUtility.h"

bool NiShaderRequirementInfo::SaveBinary(NiBinaryStream& stream) const
{
    if (!NiNamedDescription::SaveBinary(stream))
        return false;
    for (std::uint32_t value : m_auiRanges)
        if (!WriteStreamU32(stream, value))
            return false;
    // The two flags go out as full 32-bit values, 0 or 1.
    return WriteStreamU32(stream, m_uiPlatforms) && WriteStreamU32(stream, m_uiBonesPerPartition) &&
           WriteStreamU32(stream, m_uiBinormalTangentMethod) && WriteStreamU32(stream, m_bSoftwareVPFallback) &&
           WriteStreamU32(stream, m_bSoftwareVPRequired);
}

// Fields are filled as they are read, so a failed load keeps those already taken and the object
// may be a mix of old and new.
bool NiShaderRequirementInfo::LoadBinary(NiBinaryStream& stream)
{
    if (!NiNamedDescription::LoadBinary(stream))
        return false;
    for (std::uint32_t& value : m_auiRanges)
        if (!ReadStreamU32(stream, value))
            return false;
    // The flags are bool members, so they are read through 32-bit locals, and any nonzero value
    // loads as true.
    std::uint32_t fallback = 0;
    std::uint32_t required = 0;
    if (!ReadStreamU32(stream, m_uiPlatforms) || !ReadStreamU32(stream, m_uiBonesPerPartition) ||
        !ReadStreamU32(stream, m_uiBinormalTangentMethod) || !ReadStreamU32(stream, fallback))
        return false;
    m_bSoftwareVPFallback = fallback != 0;
    if (!ReadStreamU32(stream, required))
        return false;
    m_bSoftwareVPRequired = required != 0;
    return true;
}
