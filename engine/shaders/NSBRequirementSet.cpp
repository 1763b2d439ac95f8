/*
 * Stores a requirement set as a run of 32-bit words and reads it back. Both methods rely on the
 * same word order, and the flags travel as 0 or 1.
 */
#include "engine/shaders/NSBRequirementSet.h"

#include "engine/shaders/NSBStreamSupport.h"

bool NSBRequirementSet::SaveBinary(NiBinaryStream& stream) const
{
    const std::uint32_t words[12] = {m_uiPSVersion,        m_uiVSVersion,      m_uiUserVersion,
                                     m_uiPlatformFlags,    m_bUsesNiRenderState, m_bUsesNiLightState,
                                     m_uiBonesPerPartition, m_uiBoneMatrixRows, m_uiBoneMatrixKind,
                                     m_uiBinormalTangentMethod, m_bSoftwareVPFallback, m_bSoftwareVPRequired};
    return WriteWords(stream, words, 12);
}

bool NSBRequirementSet::LoadBinary(NiBinaryStream& stream)
{
    // Files before 1.7 have no software vertex processing words.
    const int count = nsb::GetReadVersion() >= nsb::kVersion17 ? 12 : 10;
    // The zeros stand in for words the file lacks: with 10 words read, words 10 and 11 stay 0 and
    // both software flags become false.
    std::uint32_t words[12] = {};
    for (int i = 0; i < count; ++i)
        if (!ReadStreamU32(stream, words[i]))
            return false;
    // Assigned only after the whole run has been read, so a short stream leaves the set as it was.
    m_uiPSVersion = words[0];
    m_uiVSVersion = words[1];
    m_uiUserVersion = words[2];
    m_uiPlatformFlags = words[3];
    m_bUsesNiRenderState = words[4] != 0;
    m_bUsesNiLightState = words[5] != 0;
    m_uiBonesPerPartition = words[6];
    m_uiBoneMatrixRows = words[7];
    m_uiBoneMatrixKind = words[8];
    m_uiBinormalTangentMethod = words[9];
    m_bSoftwareVPFallback = words[10] != 0;
    m_bSoftwareVPRequired = words[11] != 0;
    return true;
}
