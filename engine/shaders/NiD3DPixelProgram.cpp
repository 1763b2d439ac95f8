#include "engine/shaders/NiD3DPixelProgram.h"

bool NiD3DPixelProgram::SetPixelShaderConstant(const NiD3DConstantMapEntry* entry, const void* data,
                                               std::uint32_t count)
{
    return Write(true, entry, data, count);
}
