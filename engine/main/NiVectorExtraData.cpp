/*
 * Stores four floats as extra data and carries them through cloning, files, comparison and
 * description. Loading accepts an older three-float layout, while saving writes four.
 */
#include "engine/main/NiVectorExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiVectorExtraData, NiExtraData)

NiVectorExtraData::NiVectorExtraData(float x, float y, float z, float w)
{
    SetValue(x, y, z, w);
}

void NiVectorExtraData::SetValue(float x, float y, float z, float w)
{
    m_afVector[0] = x;
    m_afVector[1] = y;
    m_afVector[2] = z;
    m_afVector[3] = w;
}

NiObject* NiVectorExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiVectorExtraData(m_afVector[0], m_afVector[1], m_afVector[2], m_afVector[3]);
    CopyMembers(clone, context);
    return clone;
}

void NiVectorExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    // Reading four floats from an older file would take 4 bytes belonging to whatever follows and
    // shift the rest of the load.
    const bool four = stream.GetVersion() >= NiSceneStream::MakeVersion(5, 0, 0, 14);
    stream.ReadFloats(m_afVector, four ? 4 : 3);
    // Set explicitly because the object may already hold another w from SetValue.
    if (!four)
        m_afVector[3] = 0.0f;
}

void NiVectorExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    stream.WriteFloats(m_afVector, 4);
}

bool NiVectorExtraData::IsEqual(const NiObject* other) const
{
    // The cast below relies on this test. Name and other inherited state are not compared here,
    // only the kind and the floats.
    if (!IsSameKind(other))
        return false;
    const float* o = static_cast<const NiVectorExtraData*>(other)->m_afVector;
    // Exact float comparison: 0 equals -0, and a vector containing NaN is unequal even to itself.
    return m_afVector[0] == o[0] && m_afVector[1] == o[1] && m_afVector[2] == o[2] && m_afVector[3] == o[3];
}

void NiVectorExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiVectorExtraData"));
    strings.Add(NiFormatViewerString("Vector = (%5.3f,%5.3f,%5.3f,%5.3f)", m_afVector[0], m_afVector[1],
                                     m_afVector[2], m_afVector[3]));
}
