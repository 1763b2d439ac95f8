// The OpenGL device's programs: the linked pair of the vertex and pixel shader set, and the
// constant registers uploaded to it before a draw.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/GlslPrelude.h"
#include "platform/d3d9/gl/GlDevice.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlShader.h"

namespace
{
// The pixel program with the reads of the units given answered as an empty sampler answers;
// 0 when it does not compile (the program then keeps its sampling).
GLuint MakePixelVariant(const std::vector<std::uint32_t>& code, std::uint16_t units)
{
    std::string_view text;
    if (!d3d9::ReadGlslCode(code.data(), text))
        return 0;
    // The prelude goes on first, because WithoutSampling puts its helper after the first line
    // break and so needs the complete source.
    const std::string source = gldevice::WithoutSampling(d3d9::WithGlslPrelude(text), units);
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    const char* sources[] = {source.c_str()};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    gldevice::Log("a pixel program without its empty samplers does not compile; it samples them");
    glDeleteShader(shader);
    return 0;
}
} // namespace

// Gives the program for the shaders now set and their empty units, linking it on first use. The
// result is never null, but it may be marked failed, so the caller has to test that before
// drawing. A newly linked program is left current by glUseProgram, whereas one found in the map is
// returned without being made current.
GlDevice::Program* GlDevice::FindProgram()
{
    // No shader counts as 0, a name OpenGL does not give to a shader object.
    const GLuint vertex = m_vertexShader ? m_vertexShader->Name() : 0;
    const GLuint pixel = m_pixelShader ? m_pixelShader->Name() : 0;
    // The units the pixel program samples that have no texture: a program of its own reads
    // nothing there, so that the rasteriser does not filter an empty texture every pixel.
    std::uint16_t empty = 0;
    if (m_pixelShader)
        for (std::uint32_t unit = 0; unit < kSamplers; ++unit)
            if ((m_pixelShader->SampledUnits() & (1u << unit)) && !m_textures[unit])
                empty |= static_cast<std::uint16_t>(1u << unit);
    const auto key = std::make_tuple(vertex, pixel, empty);
    const auto found = m_programs.find(key);
    if (found != m_programs.end())
        return &found->second;
    // The entry goes into the map before anything is linked and is filled through this reference,
    // so a failed pair is found again instead of being relinked at each draw.
    Program& program = m_programs[key];
    program.name = glCreateProgram();
    if (empty)
        program.pixelVariant = MakePixelVariant(m_pixelShader->Code(), empty);
    if (vertex)
        glAttachShader(program.name, vertex);
    if (pixel)
        glAttachShader(program.name, program.pixelVariant ? program.pixelVariant : pixel);
    // Attribute locations take effect at the next link, so they must be bound before
    // glLinkProgram. With the same table behind LocationOf, vertex arrays fit any of these
    // programs. aPOSITION0 is bound twice, to the same location 0.
    for (const gldevice::AttributeName& attribute : gldevice::kAttributes)
        glBindAttribLocation(program.name, attribute.location, attribute.name);
    glLinkProgram(program.name);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        GLint size = 0;
        glGetProgramiv(program.name, GL_INFO_LOG_LENGTH, &size);
        // The reported length includes the terminating zero and can be 0 when there is no log,
        // hence at least one byte; the resize then drops the zeros at the end.
        std::string info(static_cast<std::size_t>(std::max(size, 1)), '\0');
        glGetProgramInfoLog(program.name, size, nullptr, info.data());
        info.resize(std::strlen(info.c_str()));
        // One record per pair: the failure is kept, its draws are skipped.
        gldevice::Log("a vertex and pixel program pair does not link; its draws are skipped: " + info);
        program.failed = true;
        return &program;
    }
    // glUniform1i writes to the current program, so this has to come before the samplers are set.
    // Their values stay with the program, and once is enough: s0 reads unit 0, s5 reads unit 5.
    glUseProgram(program.name);
    for (GLint unit = 0; unit < 16; ++unit)
    {
        const GLint location = glGetUniformLocation(program.name, ("s" + std::to_string(unit)).c_str());
        if (location >= 0)
            glUniform1i(location, unit);
    }
    // The order is that of m_files and of the File numbers given to the setters below: vertex
    // float, integer and boolean registers, then the same for pixels. Changing one without the
    // others sends registers to the wrong array.
    static const char* const kFiles[6] = {"vsC", "vsI", "vsB", "psC", "psI", "psB"};
    GLint count = 0;
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        // A longer uniform name is cut to the buffer and still terminated, which does no harm, as
        // the names sought have three letters.
        char name[64] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        for (int file = 0; file < 6; ++file)
        {
            const std::size_t length = std::strlen(kFiles[file]);
            // An array may be listed as vsC[0] or plain vsC. Looking at the character after the
            // prefix keeps out names that merely begin alike, such as vsCount.
            if (std::strncmp(name, kFiles[file], length) == 0 &&
                (name[length] == '\0' || name[length] == '['))
            {
                program.constants[file] = glGetUniformLocation(program.name, kFiles[file]);
                // For an array this is the number of elements active in the linked program, which
                // can be below the number declared; UploadConstants cuts its ranges to it.
                program.sizes[file] = size;
            }
        }
    }
    // The location is -1 when the program has no such active uniform, and OpenGL ignores writes to
    // -1.
    program.flip = glGetUniformLocation(program.name, "d3dFlipY");
    // Not yet the last program: its first draw uploads every register.
    return &program;
}

// Sends registers to the current program, so the one passed must be in use. Uniform values belong
// to a program: the changed range is enough for the program that received the earlier uploads, and
// another needs all set.
void GlDevice::UploadConstants(Program& program, bool all)
{
    for (int file = 0; file < 6; ++file)
    {
        RegisterFile& registers = m_files[file];
        const GLint location = program.constants[file];
        const auto size = static_cast<std::uint32_t>(std::max(program.sizes[file], 0));
        const std::uint32_t low = all ? 0 : registers.low;
        // The range is half open. With registers 4 to 9 changed (low 4, high 10) and an array of
        // 8, high becomes 8 and four registers are sent. An unchanged file has low above high and
        // sends nothing.
        const std::uint32_t high = std::min(all ? size : registers.high, size);
        if (location >= 0 && low < high)
        {
            // Counts on the array's elements having consecutive locations, so element low is found
            // by adding it to the first.
            const auto at = static_cast<GLint>(location + static_cast<GLint>(low));
            const auto n = static_cast<GLsizei>(high - low);
            // A file with floats is a float file. Of the others, files 2 and 5 keep one integer a
            // register, so their offset is not multiplied by 4.
            if (!registers.floats.empty())
                glUniform4fv(at, n, registers.floats.data() + low * 4);
            else if (file == 2 || file == 5)
                glUniform1iv(at, n, registers.integers.data() + low);
            else
                glUniform4iv(at, n, registers.integers.data() + low * 4);
        }
    }
    // These extremes mean nothing changed and let the next write set both ends through min and
    // max. Files the program does not use are reset too.
    for (RegisterFile& registers : m_files)
    {
        registers.low = 0xFFFFFFFFu;
        registers.high = 0;
    }
}

HRESULT GlDevice::SetVertexShader(IDirect3DVertexShader9* shader)
{
    if (Refused("SetVertexShader"))
        return D3DERR_INVALIDCALL;
    // Ours gives null for a null pointer as well as for a foreign object, so the argument is
    // tested again: null unsets the shader, a foreign one is refused.
    GlVertexShader* ours = gldevice::Ours<GlVertexShader>(shader, *this);
    if (shader && !ours)
        return D3DERR_INVALIDCALL;
    m_vertexShader = ours;
    m_dirty |= kDirtyTransforms | kDirtyLights | kDirtyMaterial;
    return D3D_OK;
}

HRESULT GlDevice::SetPixelShader(IDirect3DPixelShader9* shader)
{
    if (Refused("SetPixelShader"))
        return D3DERR_INVALIDCALL;
    GlPixelShader* ours = gldevice::Ours<GlPixelShader>(shader, *this);
    if (shader && !ours)
        return D3DERR_INVALIDCALL;
    m_pixelShader = ours;
    m_dirty |= kDirtyStages;
    return D3D_OK;
}

namespace
{
// Copies count registers of width values each into the vector given and widens the changed range.
// One of floats and integers must be non-null; floats wins if both are.
HRESULT WriteRegisters(std::vector<float>* floats, std::vector<std::int32_t>* integers, std::uint32_t width,
                       std::uint32_t& low, std::uint32_t& high, std::uint32_t start, const void* data,
                       std::uint32_t count)
{
    const std::size_t capacity = (floats ? floats->size() : integers->size()) / width;
    // The sum is taken in 64 bits: start 0xFFFFFFFF with count 2 would wrap to 1 in 32 bits and
    // pass. The check comes before the test for zero, so an empty write with a start beyond the
    // capacity is refused too.
    if ((count && !data) || std::uint64_t{start} + count > capacity)
        return D3DERR_INVALIDCALL;
    if (count == 0)
        return D3D_OK;
    const std::size_t values = std::size_t{count} * width;
    if (floats)
        std::memcpy(floats->data() + std::size_t{start} * width, data, values * sizeof(float));
    else
        std::memcpy(integers->data() + std::size_t{start} * width, data, values * sizeof(std::int32_t));
    // One range covers the whole file: writing register 2 and then 10 gives low 2 and high 11, and
    // those between are sent again.
    low = std::min(low, start);
    high = std::max(high, start + count);
    return D3D_OK;
}
} // namespace

// Makes the six setters, which differ in register file, element type and values per register. An
// empty floats vector marks an integer file, so the vectors must have their full size before a
// setter is called.
#define GL_DEVICE_CONSTANTS(Name, File, Type, Width)                                                         \
    HRESULT GlDevice::Name(std::uint32_t start, const Type* data, std::uint32_t count)                       \
    {                                                                                                        \
        if (Refused(#Name))                                                                                  \
            return D3DERR_INVALIDCALL;                                                                       \
        RegisterFile& f = m_files[File];                                                                     \
        return WriteRegisters(f.floats.empty() ? nullptr : &f.floats,                                        \
                              f.floats.empty() ? &f.integers : nullptr, Width, f.low, f.high, start, data,   \
                              count);                                                                        \
    }
// With a width of 4, start 3 and count 2 write floats 12 to 19.
GL_DEVICE_CONSTANTS(SetVertexShaderConstantF, 0, float, 4)
GL_DEVICE_CONSTANTS(SetVertexShaderConstantI, 1, std::int32_t, 4)
GL_DEVICE_CONSTANTS(SetVertexShaderConstantB, 2, std::int32_t, 1)
GL_DEVICE_CONSTANTS(SetPixelShaderConstantF, 3, float, 4)
GL_DEVICE_CONSTANTS(SetPixelShaderConstantI, 4, std::int32_t, 4)
GL_DEVICE_CONSTANTS(SetPixelShaderConstantB, 5, std::int32_t, 1)
#undef GL_DEVICE_CONSTANTS
