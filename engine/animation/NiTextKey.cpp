/*
 * Keeps a time and a text array it owns: SetText stores a copy, while AdoptText takes over the
 * caller's array, which must come from new[] because it is released with delete[].
 */
#include "engine/animation/NiTextKey.h"

#include "engine/main/NiText.h"

NiTextKey::NiTextKey(float time, const char* text) : m_fTime(time), m_pcText(NiCopyText(text)) {}

NiTextKey::~NiTextKey()
{
    delete[] m_pcText;
}

NiTextKey::NiTextKey(const NiTextKey& other) : m_fTime(other.m_fTime), m_pcText(NiCopyText(other.m_pcText)) {}

NiTextKey& NiTextKey::operator=(const NiTextKey& other)
{
    if (this != &other)
    {
        m_fTime = other.m_fTime;
        SetText(other.m_pcText);
    }
    return *this;
}

void NiTextKey::SetText(const char* text)
{
    AdoptText(NiCopyText(text));
}

void NiTextKey::AdoptText(char* text)
{
    // Adopting the array already held would otherwise free it and keep the dangling pointer.
    if (text == m_pcText)
        return;
    delete[] m_pcText;
    m_pcText = text;
}

bool NiTextKey::operator==(const NiTextKey& other) const
{
    return m_fTime == other.m_fTime && NiSameText(m_pcText, other.m_pcText);
}
