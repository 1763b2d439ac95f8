#pragma once
// The catalogue of the scene shaders by number. Until it is built it loads nothing and
// succeeds, so the graphics system starts without it.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CShaderSystem : public Singleton<CShaderSystem>
{
public:
    // Loads the catalogue from the shader folders.
    bool Initialize(const WStringList& /*folders*/) { return true; }
    void ReleaseShaders() {}
};

CShaderSystem* SHADERSYSTEM();
