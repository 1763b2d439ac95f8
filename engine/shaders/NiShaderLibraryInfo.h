#pragma once
// The description of a shader library: its shaders' descriptions and the union of
// their ranges and platforms.
#include "engine/main/NiRefPtrArray.h"
#include "engine/shaders/NiShaderInfo.h"

class NiShaderLibraryInfo : public NiShaderRequirementInfo
{
public:
    NiShaderLibraryInfo() = default;

    // False for null; else the first free slot takes it.
    bool AddShader(NiShaderInfo* shader);
    std::uint32_t GetShaderCount() const { return m_kShaders.GetUsedCount(); }
    NiShaderInfo* GetShaderAt(std::uint32_t index) const { return m_kShaders.GetAt(index); }

private:
    NiRefPtrArray<NiShaderInfo> m_kShaders{0, 1};
};
