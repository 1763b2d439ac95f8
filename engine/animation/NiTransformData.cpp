#include "engine/animation/NiTransformData.h"

NI_IMPLEMENT_CLASS_INFO(NiTransformData, NiObject)

void NiTransformData::ReplacePosKeys(const PosKey* keys, std::uint32_t count)
{
    if (!keys || count == 0)
        m_kPosKeys.clear();
    else
        m_kPosKeys.assign(keys, keys + count);
}

void NiTransformData::ReplaceRotKeys(const RotKey* keys, std::uint32_t count)
{
    if (!keys || count == 0)
    {
        m_kRotKeys.clear();
        return;
    }
    m_kRotKeys.assign(keys, keys + count);
    for (std::size_t i = 1; i < m_kRotKeys.size(); ++i)
        if (NiRotQuat::Dot(m_kRotKeys[i - 1].m_kValue, m_kRotKeys[i].m_kValue) < 0.0f)
            m_kRotKeys[i].m_kValue = -m_kRotKeys[i].m_kValue;
    for (RotKey& key : m_kRotKeys)
    {
        if (key.m_kValue.w < -1.0f)
            key.m_kValue.w = -1.0f;
        else if (key.m_kValue.w > 1.0f)
            key.m_kValue.w = 1.0f;
    }
}

const NiTransformData::PosKey* NiTransformData::GetPosKeys(std::uint32_t& count) const
{
    count = static_cast<std::uint32_t>(m_kPosKeys.size());
    return m_kPosKeys.empty() ? nullptr : m_kPosKeys.data();
}

const NiTransformData::RotKey* NiTransformData::GetRotKeys(std::uint32_t& count) const
{
    count = static_cast<std::uint32_t>(m_kRotKeys.size());
    return m_kRotKeys.empty() ? nullptr : m_kRotKeys.data();
}

NiObject* NiTransformData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTransformData;
    CopyMembers(clone, context);
    return clone;
}

void NiTransformData::CopyMembers(NiTransformData* clone, NiCloneContext& context)
{
    NiObject::CopyMembers(clone, context);
    clone->m_kPosKeys = m_kPosKeys;
    clone->m_kRotKeys = m_kRotKeys;
}
