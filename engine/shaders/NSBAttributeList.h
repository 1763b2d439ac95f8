#pragma once
// The attribute descriptions of a shader, in the order they were added; names are unique
// without regard to case.
#include <cstdint>
#include <vector>

#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NSBAttributeDesc.h"

class NSBAttributeList
{
public:
    // Each refuses a name already in the list.
    bool AddAttribDesc_Bool(const char* name, bool hidden, bool value);
    // Ranged when the maximum is not zero.
    bool AddAttribDesc_UnsignedInt(const char* name, bool hidden, std::uint32_t value, std::uint32_t low,
                                   std::uint32_t high);
    bool AddAttribDesc_Float(const char* name, bool hidden, float value, float low, float high);
    bool AddAttribDesc_Point2(const char* name, bool hidden, const float* value, const float* low,
                              const float* high);
    bool AddAttribDesc_Point3(const char* name, bool hidden, const float* value, const float* low,
                              const float* high);
    bool AddAttribDesc_Point4(const char* name, bool hidden, const float* value, const float* low,
                              const float* high);
    bool AddAttribDesc_Matrix3(const char* name, bool hidden, const float* rowByRow);
    bool AddAttribDesc_Matrix4(const char* name, bool hidden, const float* values);
    // Three components, alpha 1; ranged when both bounds are given.
    bool AddAttribDesc_Color(const char* name, bool hidden, const float* rgb, const float* low = nullptr,
                             const float* high = nullptr);
    bool AddAttribDesc_ColorA(const char* name, bool hidden, const float* rgba, const float* low = nullptr,
                              const float* high = nullptr);
    bool AddAttribDesc_Texture(const char* name, bool hidden, std::uint32_t slot, const char* defaultFile);

    NSBAttributeDesc* FindAttribute(const char* name) const;
    std::uint32_t GetAttributeCount() const { return static_cast<std::uint32_t>(m_kAttributes.size()); }
    NSBAttributeDesc* GetAttributeAt(std::uint32_t index) const
    {
        return index < m_kAttributes.size() ? m_kAttributes[index] : nullptr;
    }

    bool SaveBinary(NiBinaryStream& stream) const;
    // Goes on past a failed entry (kept) and answers false at the end.
    bool LoadBinary(NiBinaryStream& stream);

private:
    // Null when the name is taken; else a new description appended with name and flag.
    NSBAttributeDesc* Add(const char* name, bool hidden);

    std::vector<NiRefPtr<NSBAttributeDesc>> m_kAttributes;
};
