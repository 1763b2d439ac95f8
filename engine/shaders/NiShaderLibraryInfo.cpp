/*
 * Adds shader descriptions to the library, refusing null before touching the array.
 */
#include "engine/shaders/NiShaderLibraryInfo.h"

bool NiShaderLibraryInfo::AddShader(NiShaderInfo* shader)
{
    return shader && m_kShaders.AddFirstEmpty(shader) >= 0;
}
