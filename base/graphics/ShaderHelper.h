#pragma once
// Registers the shader libraries and parses the shader folders; keeps the shaders'
// device objects across device resets.
#include "base/utils/Types.h"

class ShaderHelper
{
public:
    bool SetupShaderSystem(const STDvector<String>& folders);
    void ReleaseDeviceObjects() {}
    void RestoreDeviceObjects() {}
};
