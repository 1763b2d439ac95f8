#include "engine/main/NiFloatsExtraData.h"

#include <cstdio>
#include <cstring>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatsExtraData, NiExtraData)

NiFloatsExtraData::~NiFloatsExtraData()
{
    delete[] m_pfValue;
}

void NiFloatsExtraData::SetArray(std::uint32_t count, const float* values)
{
    float* copy = nullptr;
    if (values && count)
    {
        copy = new float[count];
        std::memcpy(copy, values, std::size_t{count} * sizeof(float));
    }
    delete[] m_pfValue;
    m_pfValue = copy;
    m_uiSize = copy ? count : 0;
}

bool NiFloatsExtraData::SetValue(std::uint32_t index, float value)
{
    if (index >= m_uiSize)
        return false;
    m_pfValue[index] = value;
    return true;
}

NiObject* NiFloatsExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFloatsExtraData;
    CopyMembers(clone, context);
    clone->SetArray(m_uiSize, m_pfValue);
    return clone;
}

void NiFloatsExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    delete[] m_pfValue;
    m_pfValue = nullptr;
    m_uiSize = 0;
    if (count == 0 || !stream.CheckCount(count, 4))
        return;
    m_pfValue = new float[count];
    stream.Read(m_pfValue, std::size_t{count} * 4);
    m_uiSize = count;
}

void NiFloatsExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    stream.WriteU32(m_uiSize);
    if (m_uiSize)
        stream.Write(m_pfValue, std::size_t{m_uiSize} * 4);
}

bool NiFloatsExtraData::IsEqual(const NiObject* other) const
{
    if (!IsSameKind(other))
        return false;
    const auto* o = static_cast<const NiFloatsExtraData*>(other);
    if (m_uiSize != o->m_uiSize)
        return false;
    for (std::uint32_t i = 0; i < m_uiSize; ++i)
        if (m_pfValue[i] != o->m_pfValue[i])
            return false;
    return true;
}

void NiFloatsExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatsExtraData"));
    strings.Add(NewViewerUIntString("m_uiSize", m_uiSize));
    char label[32];
    for (std::uint32_t i = 0; i < m_uiSize; ++i)
    {
        std::snprintf(label, sizeof(label), "m_pfValue[%u]", i);
        strings.Add(NewViewerFloatString(label, m_pfValue[i]));
    }
}
