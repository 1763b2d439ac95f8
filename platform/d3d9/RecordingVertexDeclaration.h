#pragma once
// A vertex declaration of the recording device: a copy of its elements. GetDeclaration
// answers them with the end marker, as the platform does.
#include <algorithm>
#include <vector>

#include "platform/d3d9/RecordingObject.h"

class RecordingVertexDeclaration : public RecordingObject<IDirect3DVertexDeclaration9>
{
public:
    RecordingVertexDeclaration(RecordingDevice& device, std::string name,
                               std::vector<D3DVERTEXELEMENT9> elements)
        : RecordingObject(device, RecordingDevice::Kind::Declaration, std::move(name), false, true),
          m_elements(std::move(elements))
    {
    }

    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, std::uint32_t* count) override
    {
        auto lock = Device().Guard();
        const HRESULT result = count ? D3D_OK : D3DERR_INVALIDCALL;
        if (count)
        {
            if (elements)
            {
                std::copy(m_elements.begin(), m_elements.end(), elements);
                elements[m_elements.size()] = D3DDECL_END();
            }
            *count = static_cast<std::uint32_t>(m_elements.size() + 1);
        }
        Record(D3DTranscript::Call::GetDeclaration, [&](D3DTranscript::Line& line) { line.Result(result); });
        return result;
    }

    // Without the end marker.
    const std::vector<D3DVERTEXELEMENT9>& Elements() const { return m_elements; }

private:
    std::vector<D3DVERTEXELEMENT9> m_elements;
};
