/*
 * Holds what vertex and pixel programs share: names, a copy of the code, the device reference and
 * the writing of constants into the register cache. The public constant setters here just refuse;
 * a derived program overrides those of its kind and calls Write, WriteArray or WriteRegisters with
 * a flag that picks pixel or vertex registers. These reach the cache through GetRegisters and fail
 * when there is none.
 */
#include "engine/shaders/NiD3DProgram.h"

#include <cstring>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"
#include "engine/shaders/NiD3DUtility.h"

using Entry = NiD3DConstantMapEntry;

namespace
{
// Float registers hold four values, so a matrix takes one register for each of its 3 or 4 rows;
// other types count as one.
std::uint32_t RegistersPerElement(std::uint32_t type)
{
    return type == Entry::TYPE_MATRIX3 ? 3 : type == Entry::TYPE_MATRIX4 ? 4 : 1;
}

bool IsMatrix(std::uint32_t type)
{
    return type == Entry::TYPE_MATRIX3 || type == Entry::TYPE_MATRIX4;
}
} // namespace

NiD3DProgram::NiD3DProgram(NiDX9Renderer* renderer) : m_pkRenderer(renderer)
{
    // The device is counted, so it stays valid until the destructor releases it. The renderer and
    // its state cache are plain pointers and must outlive their use here.
    m_pkD3DDevice = renderer ? renderer->GetD3DDevice() : nullptr;
    if (m_pkD3DDevice)
        m_pkD3DDevice->AddRef();
    m_pkRenderState = renderer ? renderer->GetRenderState() : nullptr;
}

NiD3DProgram::~NiD3DProgram()
{
    // The texts and the code are freed as char arrays, so whatever fills these fields must
    // allocate them with new char[].
    delete[] m_pcName;
    delete[] m_pcFileName;
    delete[] static_cast<char*>(m_pvCode);
    if (m_pkD3DDevice)
        m_pkD3DDevice->Release();
}

void NiD3DProgram::SetName(const char* name)
{
    SetOwnedText(m_pcName, name);
}

void NiD3DProgram::SetFileName(const char* fileName)
{
    SetOwnedText(m_pcFileName, fileName);
}

void NiD3DProgram::SetCode(std::uint32_t size, const void* code)
{
    char* copy = nullptr;
    if (code && size)
    {
        // Zeros after the code: a device reads whole words and its first two before it
        // knows what it was given.
        copy = new char[size + 8 + 3 - (size + 3) % 4]();
        std::memcpy(copy, code, size);
    }
    // Freed only after the copy is made, so the caller may pass the code this program already
    // holds.
    delete[] static_cast<char*>(m_pvCode);
    m_pvCode = copy;
    // The size given by the caller, without the padding.
    m_uiCodeSize = copy ? size : 0;
}

// The base answers for the kind a program is not: a pixel program leaves the vertex setters as
// they are here, so a call meant for the other kind fails without writing.
bool NiD3DProgram::SetVertexShaderConstant(const Entry*, const void*, std::uint32_t)
{
    return false;
}

bool NiD3DProgram::SetVertexShaderConstantArray(const Entry*, const void*, std::uint32_t, std::uint32_t,
                                                const std::uint16_t*)
{
    return false;
}

bool NiD3DProgram::SetPixelShaderConstant(const Entry*, const void*, std::uint32_t)
{
    return false;
}

bool NiD3DProgram::SetPixelShaderConstantArray(const Entry*, const void*, std::uint32_t, std::uint32_t,
                                               const std::uint16_t*)
{
    return false;
}

bool NiD3DProgram::SetVertexShaderBoneMatrices(const Entry*, const float*, std::uint32_t, std::uint32_t,
                                               const std::uint16_t*)
{
    return false;
}

bool NiD3DProgram::SetVertexShaderRegisters(std::uint32_t, std::uint32_t, const void*, std::uint32_t)
{
    return false;
}

bool NiD3DProgram::SetPixelShaderRegisters(std::uint32_t, std::uint32_t, const void*, std::uint32_t)
{
    return false;
}

NiD3DConstantRegisterCache* NiD3DProgram::GetRegisters() const
{
    // Null for a program made without a renderer; the write methods test for it.
    return m_pkRenderState ? m_pkRenderState->GetConstantRegisterCache() : nullptr;
}

bool NiD3DProgram::Write(bool pixel, const Entry* entry, const void* data, std::uint32_t count) const
{
    NiD3DConstantRegisterCache* registers = GetRegisters();
    // Programs here bind by register only.
    if (!registers || !entry || entry->GetShaderRegister() == Entry::kNoRegister)
        return false;
    // Count is in registers, not elements. An entry that gives no register count is written as one
    // register.
    if (!count)
        count = entry->GetRegisterCount() ? entry->GetRegisterCount() : 1;
    const std::uint32_t type = entry->GetAttributeType();
    // A Boolean register is one 4-byte value; integer and float registers are four values, 16
    // bytes.
    const std::uint32_t bytesPerRegister = type == Entry::TYPE_BOOL ? 4 : 16;
    if (!data)
    {
        // The entry's own data must cover every register it is asked to fill.
        data = entry->GetData();
        // A 64-byte matrix covers 64 / 16 = 4 registers, so a count of 5 is refused. Data passed
        // by the caller is not measured and must cover count registers itself.
        if (!data || entry->GetDataSize() / bytesPerRegister < count)
            return false;
    }
    const std::uint32_t perElement = RegistersPerElement(type);
    // One element is one write; more go element by element.
    const std::uint32_t step = count == perElement ? count : perElement;
    const auto* bytes = static_cast<const char*>(data);
    const std::uint32_t start = entry->GetShaderRegister();
    // A TYPE_MATRIX4 entry with count 8 at register 20 is written as 4 registers at 20 and 4 at
    // 24.
    for (std::uint32_t done = 0; done < count; done += step)
    {
        // The last write may be shorter: a TYPE_MATRIX3 entry with count 4 writes 3 registers,
        // then 1.
        const std::uint32_t n = count - done < step ? count - done : step;
        const void* at = bytes + done * bytesPerRegister;
        bool written;
        if (type == Entry::TYPE_BOOL)
        {
            const auto* words = static_cast<const std::int32_t*>(at);
            written = pixel ? registers->SetPixelBools(start + done, words, n)
                            : registers->SetVertexBools(start + done, words, n);
        }
        else if (type == Entry::TYPE_UNSIGNED_INT)
        {
            const auto* words = static_cast<const std::int32_t*>(at);
            written = pixel ? registers->SetPixelInts(start + done, words, n)
                            : registers->SetVertexInts(start + done, words, n);
        }
        else
        {
            const auto* floats = static_cast<const float*>(at);
            written = pixel ? registers->SetPixelFloats(start + done, floats, n)
                            : registers->SetVertexFloats(start + done, floats, n);
        }
        // Registers written before the failure keep their new values.
        if (!written)
            return false;
    }
    return true;
}

bool NiD3DProgram::WriteRegisters(bool pixel, std::uint32_t type, std::uint32_t start, const void* data,
                                  std::uint32_t count) const
{
    using Cache = NiD3DConstantRegisterCache;
    NiD3DConstantRegisterCache* registers = GetRegisters();
    if (!registers)
        return false;
    // Types other than Boolean and unsigned int, matrices included, go to the float file.
    const Cache::RegisterFile file =
        type == Entry::TYPE_BOOL           ? (pixel ? Cache::PIXEL_BOOL : Cache::VERTEX_BOOL)
        : type == Entry::TYPE_UNSIGNED_INT ? (pixel ? Cache::PIXEL_INT : Cache::VERTEX_INT)
                                           : (pixel ? Cache::PIXEL_FLOAT : Cache::VERTEX_FLOAT);
    return registers->SetRegisters(file, start, data, count);
}

bool NiD3DProgram::WriteArray(bool pixel, const Entry* entry, const void* data, std::uint32_t count,
                              std::uint32_t registersPerElement, const std::uint16_t* indices,
                              bool stopOnFailure) const
{
    NiD3DConstantRegisterCache* registers = GetRegisters();
    // Indices may be null only when count is 0; the call then writes nothing and succeeds.
    if (!registers || !entry || entry->GetShaderRegister() == Entry::kNoRegister || !data ||
        (count && !indices))
        return false;
    const auto* floats = static_cast<const float*>(data);
    const std::uint32_t floatsPerElement = registersPerElement * 4;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint32_t at = entry->GetShaderRegister() + i * registersPerElement;
        // The index picks the source, while targets stay consecutive. With 3 registers per
        // element, start 10 and indices {5, 2}, floats from 60 go to register 10 and floats from
        // 24 to register 13.
        const float* element = floats + indices[i] * floatsPerElement;
        const bool written = pixel ? registers->SetPixelFloats(at, element, registersPerElement)
                                   : registers->SetVertexFloats(at, element, registersPerElement);
        // Without stopOnFailure a refused element is passed over and the call still returns true.
        if (!written && stopOnFailure)
            return false;
    }
    return true;
}

bool NiD3DProgram::IsMatrixEntry(const Entry* entry)
{
    // A null entry gives false, so callers can test the entry and its type in one step.
    return entry && IsMatrix(entry->GetAttributeType());
}
