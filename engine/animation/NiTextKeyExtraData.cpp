/*
 * Owns an array of text keys that is replaced as a whole, never edited in place. SetKeys serves
 * copying, cloning and clearing, while LoadBinary fills a fresh array directly. The count is zero
 * whenever the array is null, which lets the loops here run without a null test.
 */
#include "engine/animation/NiTextKeyExtraData.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiTextKeyExtraData, NiExtraData)

NiTextKeyExtraData::~NiTextKeyExtraData()
{
    delete[] m_pkKeys;
}

void NiTextKeyExtraData::SetKeys(const NiTextKey* keys, std::uint32_t count)
{
    NiTextKey* copy = nullptr;
    if (keys && count)
    {
        // The copy is finished before the old array is deleted, so keys may point into this
        // object's own array.
        copy = new NiTextKey[count];
        for (std::uint32_t i = 0; i < count; ++i)
            copy[i] = keys[i];
    }
    delete[] m_pkKeys;
    m_pkKeys = copy;
    m_uiNumKeys = copy ? count : 0;
}

NiObject* NiTextKeyExtraData::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiTextKeyExtraData;
    CopyMembers(clone, context);
    clone->SetKeys(m_pkKeys, m_uiNumKeys);
    return clone;
}

void NiTextKeyExtraData::LoadBinary(NiSceneStream& stream)
{
    NiExtraData::LoadBinary(stream);
    std::uint32_t count = 0;
    stream.ReadU32(count);
    // Old keys go before the count is checked, so a zero or refused count leaves an empty list.
    SetKeys(nullptr, 0);
    // A key takes at least its time and the length of its text.
    if (count == 0 || !stream.CheckCount(count, 8))
        return;
    m_pkKeys = new NiTextKey[count];
    m_uiNumKeys = count;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        float time = 0.0f;
        stream.ReadFloat(time);
        m_pkKeys[i].SetTime(time);
        // The key takes over the string that ReadString returns, which saves a second copy.
        m_pkKeys[i].AdoptText(stream.ReadString());
    }
}

void NiTextKeyExtraData::SaveBinary(NiSceneStream& stream)
{
    NiExtraData::SaveBinary(stream);
    stream.WriteU32(m_uiNumKeys);
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i)
    {
        stream.WriteFloat(m_pkKeys[i].GetTime());
        stream.WriteString(m_pkKeys[i].GetText());
    }
}

bool NiTextKeyExtraData::IsEqual(const NiObject* other) const
{
    if (!IsSameKind(other))
        return false;
    const auto* o = static_cast<const NiTextKeyExtraData*>(other);
    if (m_uiNumKeys != o->m_uiNumKeys)
        return false;
    // Keys are compared by position, so the same keys in another order count as different.
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i)
        if (!(m_pkKeys[i] == o->m_pkKeys[i]))
            return false;
    return true;
}

void NiTextKeyExtraData::DescribeFields(NiViewerStringArray& strings) const
{
    NiExtraData::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiTextKeyExtraData"));
    strings.Add(NewViewerUIntString("m_uiNumKeys", m_uiNumKeys));
    for (std::uint32_t i = 0; i < m_uiNumKeys; ++i)
    {
        // A key may have no text, and a null pointer must not reach %s.
        const char* text = m_pkKeys[i].GetText();
        strings.Add(NiFormatViewerString("TextKey = Time = %g : Text = %s", m_pkKeys[i].GetTime(), text ? text : "NULL"));
    }
}
