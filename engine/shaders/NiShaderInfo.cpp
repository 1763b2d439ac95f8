/*
 * Stores implementations by index in a growing array and attributes in a list searched by name;
 * setting an implementation does not change the separate implementation count.
 */
#include "engine/shaders/NiShaderInfo.h"

#include <cstring>

void NiShaderInfo::SetImplementation(std::uint32_t index, NiShaderRequirementInfo* implementation)
{
    // With a grow step of 1, index 5 asks for size 6.
    if (index >= m_kImplementations.GetCapacity())
        m_kImplementations.SetSize(index + m_kImplementations.GetGrowBy());
    m_kImplementations.SetAt(index, implementation);
}

void NiShaderInfo::AddAttribute(NSBAttributeDesc* attribute)
{
    // Dropping null here lets FindAttribute dereference each entry unchecked.
    if (attribute)
        m_kAttributes.emplace_back(attribute);
}

NSBAttributeDesc* NiShaderInfo::FindAttribute(const char* name) const
{
    if (!name)
        return nullptr;
    // Among duplicate names the earliest added wins.
    for (const NiRefPtr<NSBAttributeDesc>& attribute : m_kAttributes)
        if (attribute->GetName() && std::strcmp(attribute->GetName(), name) == 0)
            return attribute;
    return nullptr;
}
