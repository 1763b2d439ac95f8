#pragma once
// A vertex or pixel program of the OpenGL device: a compiled GLSL shader object and the
// code it was made from.
#include <cstring>
#include <vector>

#include "platform/d3d9/gl/GlObject.h"

template <class Interface> class GlShader : public GlObject<Interface>
{
public:
    GlShader(GlDevice& device, GLuint shader, std::vector<std::uint32_t> code)
        : GlObject<Interface>(device, true), m_shader(shader), m_code(std::move(code))
    {
    }
    ~GlShader() override { this->Device().ForgetShader(this, m_shader); }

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

private:
    GLuint m_shader;
    std::vector<std::uint32_t> m_code;
};

using GlVertexShader = GlShader<IDirect3DVertexShader9>;
using GlPixelShader = GlShader<IDirect3DPixelShader9>;
