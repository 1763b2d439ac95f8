#include "engine/shaders/NiD3DProgram.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"

using Entry = NiD3DConstantMapEntry;

bool NiD3DProgram::SetVertexShaderConstant(const Entry*, const void*, std::uint32_t)
{
    return false;
}

bool NiD3DProgram::SetVertexShaderBoneMatrices(const Entry*, const float*, std::uint32_t, std::uint32_t,
                                               const std::uint16_t*)
{
    return false;
}

bool NiD3DProgram::SetPixelShaderConstant(const Entry*, const void*, std::uint32_t)
{
    return false;
}

NiD3DConstantRegisterCache* NiD3DProgram::GetRegisters() const
{
    NiDX9StateCache* states = m_pkRenderer ? m_pkRenderer->GetRenderState() : nullptr;
    return states ? states->GetConstantRegisterCache() : nullptr;
}

bool NiD3DProgram::Write(bool pixel, const Entry* entry, const void* data, std::uint32_t count) const
{
    NiD3DConstantRegisterCache* registers = GetRegisters();
    // Programs here bind by register only.
    if (!registers || !entry || entry->GetShaderRegister() == Entry::kNoRegister)
        return false;
    if (!count)
        count = entry->GetRegisterCount() ? entry->GetRegisterCount() : 1;
    const std::uint32_t type = entry->GetAttributeType();
    const std::uint32_t bytesPerRegister = type == Entry::TYPE_BOOL ? 4 : 16;
    if (!data)
    {
        // The entry's own data must cover every register it is asked to fill.
        data = entry->GetData();
        if (!data || entry->GetDataSize() / bytesPerRegister < count)
            return false;
    }
    const std::uint32_t start = entry->GetShaderRegister();
    if (type == Entry::TYPE_BOOL)
    {
        const auto* words = static_cast<const std::int32_t*>(data);
        return pixel ? registers->SetPixelBools(start, words, count) : registers->SetVertexBools(start, words, count);
    }
    if (type == Entry::TYPE_UNSIGNED_INT)
    {
        const auto* words = static_cast<const std::int32_t*>(data);
        return pixel ? registers->SetPixelInts(start, words, count) : registers->SetVertexInts(start, words, count);
    }
    const auto* floats = static_cast<const float*>(data);
    return pixel ? registers->SetPixelFloats(start, floats, count) : registers->SetVertexFloats(start, floats, count);
}
