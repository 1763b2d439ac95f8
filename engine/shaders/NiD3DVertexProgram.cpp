/*
 * Holds one reference each to a vertex shader and its declaration, and passes constant writes on
 * to the writers inherited from the base class. The shader can be dropped and made again while the
 * program object lives on.
 */
#include "engine/shaders/NiD3DVertexProgram.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/shaders/NiD3DProgramCreator.h"
#include "engine/shaders/NiD3DProgramFactory.h"

NiD3DVertexProgram::~NiD3DVertexProgram()
{
    // The program leaves the factory while it is still whole; there may be no factory any more.
    if (NiD3DProgramFactory* factory = NiD3DProgramFactory::GetInstance())
        factory->RemoveVertexProgram(this);
    SetVertexShader(nullptr);
    SetDeclaration(nullptr);
}

bool NiD3DVertexProgram::SetVertexShaderConstant(const NiD3DConstantMapEntry* entry, const void* data,
                                                 std::uint32_t count)
{
    return Write(false, entry, data, count);
}

bool NiD3DVertexProgram::SetVertexShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data,
                                                      std::uint32_t count, std::uint32_t registersPerElement,
                                                      const std::uint16_t* indices)
{
    // Other entries are refused here, before anything is written; the bone matrix path below has
    // no such check.
    return IsMatrixEntry(entry) && WriteArray(false, entry, data, count, registersPerElement, indices, false);
}

bool NiD3DVertexProgram::SetVertexShaderRegisters(std::uint32_t type, std::uint32_t start, const void* data,
                                                  std::uint32_t count)
{
    return WriteRegisters(false, type, start, data, count);
}

bool NiD3DVertexProgram::SetVertexShaderBoneMatrices(const NiD3DConstantMapEntry* entry, const float* boneMatrices,
                                                     std::uint32_t boneCount, std::uint32_t registersPerBone,
                                                     const std::uint16_t* boneIndices)
{
    return WriteArray(false, entry, boneMatrices, boneCount, registersPerBone, boneIndices, true);
}

void NiD3DVertexProgram::SetVertexShader(IDirect3DVertexShader9* shader)
{
    // Setting the shader already held releases nothing, so the one reference stays balanced.
    if (m_pkShader && m_pkShader != shader)
        m_pkShader->Release();
    m_pkShader = shader;
}

void NiD3DVertexProgram::SetDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    // Added before the old one is released: setting the same declaration again must not drop its
    // last reference in between.
    if (declaration)
        declaration->AddRef();
    if (m_pkDeclaration)
        m_pkDeclaration->Release();
    m_pkDeclaration = declaration;
}

void NiD3DVertexProgram::ReleaseShader()
{
    if (!m_pkShader)
        return;
    // With a renderer the drop goes through it; without one the reference is released directly.
    if (m_pkRenderer)
        m_pkRenderer->DropVertexProgram(this);
    else
        SetVertexShader(nullptr);
}

bool NiD3DVertexProgram::RecreateShader()
{
    // A shader that is still there counts as success, so repeated calls do not create another.
    if (m_pkShader)
        return true;
    return m_pkCreator && m_pkCreator->RecreateVertexShader(this);
}
