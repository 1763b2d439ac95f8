#pragma once
// The description of one shader: its ranges, its implementations' descriptions by
// index and its attribute descriptions in insertion order.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRefPtrArray.h"
#include "engine/shaders/NSBAttributeDesc.h"
#include "engine/shaders/NiShaderRequirementInfo.h"

class NiShaderInfo : public NiShaderRequirementInfo
{
public:
    NiShaderInfo() = default;

    std::uint32_t GetImplementationCount() const { return m_uiImplementationCount; }
    void SetImplementationCount(std::uint32_t count) { m_uiImplementationCount = count; }
    // Grows the array to hold the index.
    void SetImplementation(std::uint32_t index, NiShaderRequirementInfo* implementation);
    NiShaderRequirementInfo* GetImplementation(std::uint32_t index) const { return m_kImplementations.GetAt(index); }
    std::uint32_t GetImplementationCapacity() const { return m_kImplementations.GetCapacity(); }

    // Null is ignored.
    void AddAttribute(NSBAttributeDesc* attribute);
    // Names compare with case; null for a null name.
    NSBAttributeDesc* FindAttribute(const char* name) const;

private:
    std::uint32_t m_uiImplementationCount = 0;
    NiRefPtrArray<NiShaderRequirementInfo> m_kImplementations{0, 1};
    std::vector<NiRefPtr<NSBAttributeDesc>> m_kAttributes;
};
