/*
 * Keeps a shader's code beside its OpenGL name, so that GetFunction can hand the code back and the
 * sampled units are worked out just once, on construction. On destruction the device is told to
 * forget both the object and its name.
 */
#pragma once
// A vertex or pixel program of the OpenGL device: a compiled GLSL shader object, the code it
// was made from and the texture units its text samples.
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlObject.h"

template <class Interface> class GlShader : public GlObject<Interface>
{
public:
    GlShader(GlDevice& device, GLuint shader, std::vector<std::uint32_t> code)
        : GlObject<Interface>(device, true), m_shader(shader), m_code(std::move(code))
    {
        // Reads m_code, as code has been moved from. If ReadGlslCode fails, m_sampled keeps its 0.
        std::string_view text;
        if (d3d9::ReadGlslCode(m_code.data(), text))
            m_sampled = gldevice::SampledUnits(text);
    }
    ~GlShader() override { this->Device().ForgetShader(this, m_shader); }

    // With data null only the size is returned, so a caller can ask for the size first and the
    // code second; 10 words give 40 bytes. data must have room for all of it.
    HRESULT GetFunction(void* data, std::uint32_t* size) override
    {
        if (!size)
            return D3DERR_INVALIDCALL;
        const auto bytes = static_cast<std::uint32_t>(m_code.size() * sizeof(std::uint32_t));
        if (data)
            std::memcpy(data, m_code.data(), bytes);
        *size = bytes;
        return D3D_OK;
    }

    GLuint Name() const { return m_shader; }
    const std::vector<std::uint32_t>& Code() const { return m_code; }
    std::uint16_t SampledUnits() const { return m_sampled; }

private:
    GLuint m_shader;
    std::vector<std::uint32_t> m_code;
    std::uint16_t m_sampled = 0;
};

using GlVertexShader = GlShader<IDirect3DVertexShader9>;
using GlPixelShader = GlShader<IDirect3DPixelShader9>;
