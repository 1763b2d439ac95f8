/*
 * Owns two texts and streams them in a fixed order, name before description, so that a derived
 * class can call these methods first and then handle its own fields.
 */
#include "engine/shaders/NiNamedDescription.h"

#include "engine/shaders/NiD3DUtility.h"

NiNamedDescription::~NiNamedDescription()
{
    delete[] m_pcName;
    delete[] m_pcDescription;
}

void NiNamedDescription::SetName(const char* name)
{
    SetOwnedText(m_pcName, name);
}

void NiNamedDescription::SetDescription(const char* description)
{
    SetOwnedText(m_pcDescription, description);
}

bool NiNamedDescription::SaveBinary(NiBinaryStream& stream) const
{
    return WriteStreamString(stream, m_pcName) && WriteStreamString(stream, m_pcDescription);
}

bool NiNamedDescription::LoadBinary(NiBinaryStream& stream)
{
    // Must read in SaveBinary's order; when the name fails, the description is not tried.
    return ReadStreamString(stream, m_pcName) && ReadStreamString(stream, m_pcDescription);
}
