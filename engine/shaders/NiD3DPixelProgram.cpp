/*
 * Ties a pixel shader object to the register writes of the base class. The constant setters pass
 * on with the pixel flag set, and the shader can be released and later made again by the creator
 * while the program itself lives on.
 */
#include "engine/shaders/NiD3DPixelProgram.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/shaders/NiD3DProgramCreator.h"
#include "engine/shaders/NiD3DProgramFactory.h"

NiD3DPixelProgram::~NiD3DPixelProgram()
{
    // The factory may already be gone, hence the test.
    if (NiD3DProgramFactory* factory = NiD3DProgramFactory::GetInstance())
        factory->RemovePixelProgram(this);
    SetPixelShader(nullptr);
}

bool NiD3DPixelProgram::SetPixelShaderConstant(const NiD3DConstantMapEntry* entry, const void* data,
                                               std::uint32_t count)
{
    return Write(true, entry, data, count);
}

bool NiD3DPixelProgram::SetPixelShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data,
                                                    std::uint32_t count, std::uint32_t registersPerElement,
                                                    const std::uint16_t* indices)
{
    // Other entry types are refused. A failed write of one matrix does not stop the rest or change
    // the result.
    return IsMatrixEntry(entry) && WriteArray(true, entry, data, count, registersPerElement, indices, false);
}

bool NiD3DPixelProgram::SetPixelShaderRegisters(std::uint32_t type, std::uint32_t start, const void* data,
                                                std::uint32_t count)
{
    return WriteRegisters(true, type, start, data, count);
}

void NiD3DPixelProgram::SetPixelShader(IDirect3DPixelShader9* shader)
{
    // Setting the shader already held must not release it, or the kept pointer would dangle.
    if (m_pkShader && m_pkShader != shader)
        m_pkShader->Release();
    m_pkShader = shader;
}

void NiD3DPixelProgram::ReleaseShader()
{
    if (!m_pkShader)
        return;
    // With a renderer, the drop goes through it; without one, the reference is released directly.
    if (m_pkRenderer)
        m_pkRenderer->DropPixelProgram(this);
    else
        SetPixelShader(nullptr);
}

bool NiD3DPixelProgram::RecreateShader()
{
    if (m_pkShader)
        return true;
    // Without a creator there is nothing to build from, and the result is false.
    return m_pkCreator && m_pkCreator->RecreatePixelShader(this);
}
