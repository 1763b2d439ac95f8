/*
 * Keeps a vertex declaration's elements without their end marker and adds the marker back when a
 * caller asks for the declaration.
 */
#pragma once
// A vertex declaration of the OpenGL device: a copy of its elements.
#include <algorithm>
#include <vector>

#include "platform/d3d9/gl/GlObject.h"

class GlVertexDeclaration : public GlObject<IDirect3DVertexDeclaration9>
{
public:
    GlVertexDeclaration(GlDevice& device, std::vector<D3DVERTEXELEMENT9> elements)
        : GlObject<IDirect3DVertexDeclaration9>(device, true), m_elements(std::move(elements))
    {
    }

    // With null elements only the count is written, so a caller can size its array first. Three
    // stored elements give a count of 4, and the array needs room for all four.
    HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, std::uint32_t* count) override
    {
        if (!count)
            return D3DERR_INVALIDCALL;
        if (elements)
        {
            std::copy(m_elements.begin(), m_elements.end(), elements);
            elements[m_elements.size()] = D3DDECL_END();
        }
        *count = static_cast<std::uint32_t>(m_elements.size() + 1);
        return D3D_OK;
    }

    // Without the end marker.
    const std::vector<D3DVERTEXELEMENT9>& Elements() const { return m_elements; }

private:
    std::vector<D3DVERTEXELEMENT9> m_elements;
};
