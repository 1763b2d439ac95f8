#pragma once
// The catalogue of the scene shaders by number. Until it is built it loads nothing and
// succeeds, so the graphics system starts without it; its slots are what callers fetch.
#include <array>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiShader.h"

class CShaderSystem : public Singleton<CShaderSystem>
{
public:
    static constexpr uint32 kShaderCount = 135;

    // Loads the catalogue from the shader folders.
    bool Initialize(const WStringList& /*folders*/) { return true; }
    // Empties every slot but 0, which never holds a shader.
    void ReleaseShaders();
    // The slot's shader, or null (also for a number beyond the catalogue).
    NiShader* GetShader(uint32 value) const;

    std::array<NiRefPtr<NiShader>, kShaderCount> m_Shaders;
};

CShaderSystem* SHADERSYSTEM();
