/*
 * Keeps the register values in memory and sends them to the device in ranges. The typed setters
 * and SetRegisters end in Write, which checks the bounds, copies whole registers and widens the
 * file's one changed range. Commit hands each file to Upload, which sends the range and empties
 * it. Since a file has a single range, registers lying between two distant writes are sent too,
 * with the values the arrays already hold.
 */
#include "engine/shaders/NiD3DConstantRegisterCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/dx9renderer/NiD3DStateCache.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/win32/Win32.h"

namespace
{
// Indexed by RegisterFile, so the order must follow the enum.
const char* const kFileNames[] = {"vertex float", "pixel float", "vertex integer",
                                  "pixel integer", "vertex Boolean", "pixel Boolean"};

// Integer and Boolean registers exist from shader model 2 on; Booleans on model 2 only
// with dynamic flow control.
std::uint32_t IntegerCapacity(std::uint32_t major)
{
    return major == 2 || major == 3 ? 16 : 0;
}

std::uint32_t BooleanCapacity(std::uint32_t major, std::int32_t dynamicFlowControlDepth)
{
    if (major == 3)
        return 16;
    return major == 2 && dynamicFlowControlDepth > 0 ? 16 : 0;
}
} // namespace

NiD3DConstantRegisterCache::NiD3DConstantRegisterCache(NiDX9Renderer* renderer, const D3DCAPS9& caps,
                                                       const NiD3DStateCache* stateCache)
    : m_pkRenderer(renderer), m_pkStateCache(stateCache)
{
    // The cache takes a device reference of its own before the smart pointer adopts it.
    if (IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr)
    {
        device->AddRef();
        m_spDevice.reset(device);
    }
    // Hardware vertex processing (pure or not) is the only kind without software constants.
    const bool software = renderer && !(renderer->GetBehaviourFlags() & D3DCREATE_HARDWARE_VERTEXPROCESSING);
    // A version of 0 gives major 0, for which the integer and Boolean capacities are 0.
    const std::uint32_t vertexMajor = caps.VertexShaderVersion ? D3DSHADER_VERSION_MAJOR(caps.VertexShaderVersion) : 0;
    const std::uint32_t pixelMajor = caps.PixelShaderVersion ? D3DSHADER_VERSION_MAJOR(caps.PixelShaderVersion) : 0;

    std::uint32_t vertexFloats = caps.MaxVertexShaderConst;
    // Software vertex processing offers 8192 float registers. The flag set here lets Commit hold
    // them back while the device processes in hardware.
    if (vertexFloats == 0 && software)
    {
        vertexFloats = 8192;
        m_bSoftwareConstants = true;
    }
    m_akFiles[VERTEX_FLOAT].m_uiCapacity = vertexFloats;
    m_akFiles[PIXEL_FLOAT].m_uiCapacity = D3DPixelShaderFloatConstants(pixelMajor);
    m_akFiles[VERTEX_INT].m_uiCapacity = IntegerCapacity(vertexMajor);
    m_akFiles[PIXEL_INT].m_uiCapacity = IntegerCapacity(pixelMajor);
    m_akFiles[VERTEX_BOOL].m_uiCapacity = BooleanCapacity(vertexMajor, caps.VS20Caps.DynamicFlowControlDepth);
    m_akFiles[PIXEL_BOOL].m_uiCapacity = BooleanCapacity(pixelMajor, caps.PS20Caps.DynamicFlowControlDepth);
    // A Boolean register is one 32-bit value; the other files keep the default of four words.
    m_akFiles[VERTEX_BOOL].m_uiWords = 1;
    m_akFiles[PIXEL_BOOL].m_uiWords = 1;

    for (File& file : m_akFiles)
    {
        const std::size_t words = std::size_t{file.m_uiCapacity} * file.m_uiWords;
        // Both arrays start at zero. A file of 256 float registers takes 256 * 4 = 1024 words, and
        // one of capacity 0 gets an empty array that Write refuses to put registers in.
        file.m_puiValues.reset(new std::uint32_t[words]());
        file.m_puiSaved.reset(new std::uint32_t[words]());
    }
}

NiD3DConstantRegisterCache::~NiD3DConstantRegisterCache() = default;

bool NiD3DConstantRegisterCache::Write(RegisterFile which, std::uint32_t start, const void* data,
                                       std::uint32_t count, bool save, bool report)
{
    File& file = m_akFiles[which];
    // Summed in 64 bits so that a huge start cannot wrap past the check: 0xFFFFFFFF plus 2 gives
    // 0x100000001 instead of 1.
    const std::uint64_t end = std::uint64_t{start} + count;
    // Null data is accepted with a count of 0, which then succeeds without touching the range.
    if (end > file.m_uiCapacity || (count && !data))
    {
        if (!report)
            return false;
        char text[160];
        if (!data)
            std::snprintf(text, sizeof text, "Shader constants refused: no values for %u %s registers.\n", count,
                          kFileNames[which]);
        else
            std::snprintf(text, sizeof text,
                          "Shader constants refused: %s registers %u to %llu are beyond the %u the device has.\n",
                          kFileNames[which], start, static_cast<unsigned long long>(end - 1), file.m_uiCapacity);
        win32::OutputDebugStringA(text);
        return false;
    }
    if (count == 0)
        return true;
    // Registers become word offsets: register 10 starts at word 40 in a float file and at word 10
    // in a Boolean one.
    const std::size_t first = std::size_t{start} * file.m_uiWords;
    const std::size_t bytes = std::size_t{count} * file.m_uiWords * sizeof(std::uint32_t);
    // Must come before the copy below, which overwrites the values being saved.
    if (save)
        std::memcpy(file.m_puiSaved.get() + first, file.m_puiValues.get() + first, bytes);
    std::memcpy(file.m_puiValues.get() + first, data, bytes);
    // An empty range is replaced instead of merged, because its low end of 0 would stretch the new
    // range down to register 0. Writes to [4, 8) and then [20, 22) give [4, 22), so 18 registers
    // are uploaded.
    if (file.m_uiLow >= file.m_uiHigh)
    {
        file.m_uiLow = start;
        file.m_uiHigh = start + count;
    }
    else
    {
        file.m_uiLow = std::min(file.m_uiLow, start);
        file.m_uiHigh = std::max(file.m_uiHigh, start + count);
    }
    return true;
}

bool NiD3DConstantRegisterCache::SetVertexFloats(std::uint32_t start, const float* data, std::uint32_t count,
                                                 bool save)
{
    return Write(VERTEX_FLOAT, start, data, count, save);
}

bool NiD3DConstantRegisterCache::SetPixelFloats(std::uint32_t start, const float* data, std::uint32_t count,
                                                bool save)
{
    return Write(PIXEL_FLOAT, start, data, count, save);
}

bool NiD3DConstantRegisterCache::SetVertexInts(std::uint32_t start, const std::int32_t* data, std::uint32_t count,
                                               bool save)
{
    return Write(VERTEX_INT, start, data, count, save);
}

bool NiD3DConstantRegisterCache::SetPixelInts(std::uint32_t start, const std::int32_t* data, std::uint32_t count,
                                              bool save)
{
    return Write(PIXEL_INT, start, data, count, save);
}

bool NiD3DConstantRegisterCache::SetVertexBools(std::uint32_t start, const std::int32_t* data,
                                                std::uint32_t count, bool save)
{
    return Write(VERTEX_BOOL, start, data, count, save);
}

bool NiD3DConstantRegisterCache::SetPixelBools(std::uint32_t start, const std::int32_t* data, std::uint32_t count,
                                               bool save)
{
    return Write(PIXEL_BOOL, start, data, count, save);
}

bool NiD3DConstantRegisterCache::SetRegisters(RegisterFile file, std::uint32_t start, const void* data,
                                              std::uint32_t count)
{
    // The file number comes from the caller here, so it is checked before it indexes the arrays.
    return file < FILE_COUNT && Write(file, start, data, count, false, false);
}

bool NiD3DConstantRegisterCache::Upload(RegisterFile which)
{
    File& file = m_akFiles[which];
    if (file.m_uiLow >= file.m_uiHigh)
        return false;
    const std::uint32_t start = file.m_uiLow;
    const std::uint32_t count = file.m_uiHigh - file.m_uiLow;
    // Emptied before the device is looked at, so without a device the range does not keep growing;
    // the values stay in the array.
    file.m_uiLow = file.m_uiHigh = 0;
    if (!m_spDevice)
        return false;
    const std::uint32_t* values = file.m_puiValues.get() + std::size_t{start} * file.m_uiWords;
    // The words hold raw bits, so each device call reads them in its own type without conversion.
    const float* floats = reinterpret_cast<const float*>(values);
    const std::int32_t* integers = reinterpret_cast<const std::int32_t*>(values);
    IDirect3DDevice9& device = *m_spDevice;
    switch (which)
    {
    case VERTEX_FLOAT:
        device.SetVertexShaderConstantF(start, floats, count);
        break;
    case PIXEL_FLOAT:
        device.SetPixelShaderConstantF(start, floats, count);
        break;
    case VERTEX_BOOL:
        device.SetVertexShaderConstantB(start, integers, count);
        break;
    case PIXEL_BOOL:
        device.SetPixelShaderConstantB(start, integers, count);
        break;
    case VERTEX_INT:
        device.SetVertexShaderConstantI(start, integers, count);
        break;
    case PIXEL_INT:
        device.SetPixelShaderConstantI(start, integers, count);
        break;
    default:
        break;
    }
    return true;
}

// A missing state cache counts as hardware processing. Dropping the vertex float range leaves the
// stored values readable through GetRegister but sends none of them.
void NiD3DConstantRegisterCache::Commit()
{
    // Software-sized vertex constants mean nothing to a device processing in hardware.
    if (m_bSoftwareConstants && !(m_pkStateCache && m_pkStateCache->GetSoftwareVertexProcessing()))
        m_akFiles[VERTEX_FLOAT].m_uiLow = m_akFiles[VERTEX_FLOAT].m_uiHigh = 0;
    for (RegisterFile file : {VERTEX_FLOAT, PIXEL_FLOAT, VERTEX_BOOL, PIXEL_BOOL, VERTEX_INT, PIXEL_INT})
        Upload(file);
}

// The pointer leads into the cache's own array, so it lives as long as the cache and shows later
// writes.
const std::uint32_t* NiD3DConstantRegisterCache::GetRegister(RegisterFile which, std::uint32_t index) const
{
    const File& file = m_akFiles[which];
    return index < file.m_uiCapacity ? file.m_puiValues.get() + std::size_t{index} * file.m_uiWords : nullptr;
}

// Holds what the register had just before its last write made with save, or zero if there was
// none.
const std::uint32_t* NiD3DConstantRegisterCache::GetSavedRegister(RegisterFile which, std::uint32_t index) const
{
    const File& file = m_akFiles[which];
    return index < file.m_uiCapacity ? file.m_puiSaved.get() + std::size_t{index} * file.m_uiWords : nullptr;
}
