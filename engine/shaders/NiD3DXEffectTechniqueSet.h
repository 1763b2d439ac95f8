#pragma once
// The techniques of one shader name in an effect file, indexed by implementation number,
// with the best one for the hardware found once and the shader's description.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

class NSBAttributeList;
class NiD3DXEffectShader;
class NiD3DXEffectTechnique;
class NiDX9Renderer;
class NiShaderInfo;

class NiD3DXEffectTechniqueSet : public NiRefObject
{
public:
    // Implementation numbers past this can only come from a damaged annotation.
    static constexpr std::uint32_t kMaxImplementations = 0x10000;

    explicit NiD3DXEffectTechniqueSet(const char* name);
    ~NiD3DXEffectTechniqueSet() override;
    NiD3DXEffectTechniqueSet(const NiD3DXEffectTechniqueSet&) = delete;
    NiD3DXEffectTechniqueSet& operator=(const NiD3DXEffectTechniqueSet&) = delete;

    const char* GetName() const { return m_kName.c_str(); }
    // Puts the technique at its implementation number; false past kMaxImplementations.
    bool AddImplementation(NiD3DXEffectTechnique* technique);
    NiD3DXEffectTechnique* GetTechnique(std::uint32_t implementation) const;
    std::uint32_t GetImplementationArraySize() const { return static_cast<std::uint32_t>(m_kTechniques.size()); }
    std::uint32_t GetTechniqueCount() const;

    // The technique of that number when it exists, else the best one (the first in
    // implementation order that gives a shader), which is kept.
    NiD3DXEffectShader* GetD3DShader(NiDX9Renderer* renderer, std::uint32_t implementation);
    // Built once, with copies of the file's attributes.
    NiShaderInfo* GetSummary(const NSBAttributeList& attributes);

private:
    std::string m_kName;
    std::vector<NiRefPtr<NiD3DXEffectTechnique>> m_kTechniques;
    NiD3DXEffectTechnique* m_pkBest = nullptr;
    NiRefPtr<NiShaderInfo> m_spSummary;
};
