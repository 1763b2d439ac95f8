/*
 * Holds the settings of one texture stage, moves them to and from a binary stream, and copies them
 * into a device pass stage. The two state groups are optional: they stay absent until a getter
 * makes them or a load fills them, and saving and set-up both accept them missing. SaveBinary and
 * LoadBinary must name the same fields in the same order, because nothing in the stream labels
 * them.
 */
#include "engine/shaders/NSBStageDesc.h"

#include <cstring>

#include "engine/shaders/NSBStreamSupport.h"
#include "engine/shaders/NiD3DPassStage.h"

NSBStageDesc::NSBStageDesc(std::uint32_t stage) : m_uiStage(stage)
{
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The array has no initial value of its own, so a stage nobody changes gets the identity from
    // here.
    SetTextureTransform(kIdentity);
}

NSBStageDesc::~NSBStageDesc()
{
    delete[] m_pcName;
    delete[] m_pcGlobalName;
}

void NSBStageDesc::SetName(const char* name)
{
    SetOwnedText(m_pcName, name);
}

void NSBStageDesc::SetGlobalName(const char* name)
{
    SetOwnedText(m_pcGlobalName, name);
}

void NSBStageDesc::SetTextureTransform(const float* matrix)
{
    std::memcpy(m_afTextureTransform, matrix, sizeof m_afTextureTransform);
}

NSBStateGroup* NSBStageDesc::GetStageStateGroup()
{
    return nsb::GetOrMake(m_kStageStates);
}

NSBStateGroup* NSBStageDesc::GetSamplerStateGroup()
{
    return nsb::GetOrMake(m_kSamplerStates);
}

bool NSBStageDesc::SaveBinary(NiBinaryStream& stream) const
{
    return WriteStreamString(stream, m_pcName) && WriteStreamU32(stream, m_uiStage) &&
           WriteStreamU32(stream, m_uiTextureFlags) && nsb::SaveOptional(stream, PeekStageStateGroup()) &&
           nsb::SaveOptional(stream, PeekSamplerStateGroup()) &&
           WriteStreamU32(stream, m_bUseTextureTransform ? 1u : 0u) &&
           WriteStreamFloats(stream, m_afTextureTransform, 16) && WriteStreamU32(stream, m_uiTransformFlags) &&
           WriteStreamString(stream, m_pcGlobalName);
}

bool NSBStageDesc::LoadBinary(NiBinaryStream& stream)
{
    std::uint32_t useTransform = 0;
    // The chain stops at the first failed read. Fields read before it keep their new values, so
    // after false the stage is a mix of old and new.
    if (!ReadStreamString(stream, m_pcName) || !ReadStreamU32(stream, m_uiStage) ||
        !ReadStreamU32(stream, m_uiTextureFlags) || !nsb::LoadOptional(stream, m_kStageStates) ||
        !nsb::LoadOptional(stream, m_kSamplerStates) || !ReadStreamU32(stream, useTransform) ||
        !ReadStreamFloats(stream, m_afTextureTransform, 16) || !ReadStreamU32(stream, m_uiTransformFlags) ||
        !ReadStreamString(stream, m_pcGlobalName))
        return false;
    // Only exactly 1 means on.
    m_bUseTextureTransform = useTransform == 1;
    return true;
}

bool NSBStageDesc::SetupRuntimeStage(NiD3DPassStage& stage) const
{
    stage.SetStageIndex(m_uiStage);
    stage.SetTextureSource(m_uiTextureFlags);
    stage.SetTransformSource(m_uiTransformFlags, m_pcGlobalName);
    // An absent group and an empty one are both skipped and cannot fail the set-up. A failure
    // returns before the matrix is set, with the index and sources already changed.
    if (m_kStageStates && m_kStageStates->GetStateCount() && !m_kStageStates->ApplyStageStates(stage))
        return false;
    if (m_kSamplerStates && m_kSamplerStates->GetStateCount() && !m_kSamplerStates->ApplySamplerStates(stage))
        return false;
    D3DMATRIX matrix;
    static_assert(sizeof matrix == sizeof m_afTextureTransform);
    std::memcpy(&matrix, m_afTextureTransform, sizeof matrix);
    stage.SetMatrix(matrix);
    return true;
}
