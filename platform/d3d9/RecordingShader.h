/*
 * Keeps a shader's code words for the life of the object and hands them back through GetFunction,
 * which a caller can use twice: with no buffer to learn the size, then with one to get the code.
 */
#pragma once
// A vertex or pixel shader of the recording device: a copy of its tagged GLSL code.
#include <cstring>
#include <vector>

#include "platform/d3d9/RecordingObject.h"

template <class Interface> class RecordingShader : public RecordingObject<Interface>
{
public:
    RecordingShader(RecordingDevice& device, RecordingDevice::Kind kind, std::string name,
                    std::vector<std::uint32_t> code)
        : RecordingObject<Interface>(device, kind, std::move(name), false, true), m_code(std::move(code))
    {
    }

    HRESULT GetFunction(void* data, std::uint32_t* size) override
    {
        auto lock = this->Device().Guard();
        const HRESULT result = size ? D3D_OK : D3DERR_INVALIDCALL;
        if (size)
        {
            // The size is counted in bytes, so 10 words of code report 40; a null size fails
            // before anything is copied.
            const auto bytes = static_cast<std::uint32_t>(m_code.size() * sizeof(std::uint32_t));
            if (data)
                std::memcpy(data, m_code.data(), bytes);
            *size = bytes;
        }
        this->Record(D3DTranscript::Call::GetFunction,
                     [&](D3DTranscript::Line& line) { line.Result(result); });
        return result;
    }

private:
    std::vector<std::uint32_t> m_code;
};
