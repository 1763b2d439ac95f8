#include "engine/main/NiIntegersExtraData.h"

#include <cstdio>
#include <cstring>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiIntegersExtraData, NiExtraData)

NiIntegersExtraData::~NiIntegersExtraData()
{
    delete[] m_piValue;
}

void NiIntegersExtraData::SetArray(std::uint32_t count, const std::int32_t* values)
{
    std::int32_t* copy = nullptr;
    if (values && count)
    {
        copy = new std::int32_t[count];
        std::memcpy(copy, values, std::size_t{count} * sizeof(std::int32_t));
    }
    delete[] m_piValue;
    m_piValue = copy;
    m_uiSize = copy ? count : 0;
}

bool NiIntegersExtraData::SetValue(std::uint32_t index, std::int32_t value)
{
    if (index >= m_uiSize)
        return false;
    m_piValue[index] = value;
    return true;
}

NiObject* NiIntegersExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiIntegersExtraData;
    CopyMembers(clone, context);
    clone->SetArray(m_uiSize, m_piValue);
    return clone;
}

void NiIntegersExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    delete[] m_piValue;
    m_piValue = nullptr;
    m_uiSize = 0;
    if (count == 0 || !stream.CheckCount(count, 4))
        return;
    m_piValue = new std::int32_t[count];
    stream.Read(m_piValue, std::size_t{count} * 4);
    m_uiSize = count;
}

void NiIntegersExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    stream.WriteU32(m_uiSize);
    if (m_uiSize)
        stream.Write(m_piValue, std::size_t{m_uiSize} * 4);
}

bool NiIntegersExtraData::IsEqual(const NiObject* other) const
{
    if (!IsSameKind(other))
        return false;
    const auto* o = static_cast<const NiIntegersExtraData*>(other);
    if (m_uiSize != o->m_uiSize)
        return false;
    for (std::uint32_t i = 0; i < m_uiSize; ++i)
        if (m_piValue[i] != o->m_piValue[i])
            return false;
    return true;
}

void NiIntegersExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiIntegersExtraData"));
    strings.Add(NewViewerUIntString("m_uiSize", m_uiSize));
    char label[32];
    for (std::uint32_t i = 0; i < m_uiSize; ++i)
    {
        std::snprintf(label, sizeof(label), "m_piValue[%u]", i);
        strings.Add(NewViewerIntString(label, m_piValue[i]));
    }
}
