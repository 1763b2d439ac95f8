// The OpenGL device's vertex input: the elements of a flexible vertex format, the streams
// and indices, the arrays a draw points OpenGL at (fixed-function arrays or program
// attributes), and vertex blending on the processor.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/d3d9/gl/GlBuffer.h"
#include "platform/d3d9/gl/GlDevice.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlVertexDeclaration.h"

namespace
{
// The elements a flexible vertex format stands for, all in stream 0.
std::vector<D3DVERTEXELEMENT9> ElementsOfFvf(std::uint32_t fvf)
{
    std::vector<D3DVERTEXELEMENT9> elements;
    std::uint16_t offset = 0;
    // Each element starts where the one before ended, so the calls below have to follow the order
    // in which the format lays out its fields. For 0x112 they give a position at 0, a normal at 12
    // and two texture floats at 24, 32 bytes in all.
    auto add = [&](std::uint8_t type, std::uint8_t usage, std::uint8_t index)
    {
        elements.push_back({0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index});
        offset = static_cast<std::uint16_t>(offset + gldevice::TypeOf(type).bytes);
    };
    const std::uint32_t position = fvf & D3DFVF_POSITION_MASK;
    if (position == D3DFVF_XYZRHW)
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0);
    else if (position == D3DFVF_XYZW)
        add(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITION, 0);
    else if (position != 0)
    {
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
        // Blend weights follow the position, up to four; a last beta of indices is skipped.
        if (position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5)
        {
            // The position codes go up in steps of 2, so XYZB3 is (0x00A - 0x006) / 2 + 1 = 3
            // betas. With a last beta of indices, 2 of them are weights.
            const std::uint32_t betas = (position - D3DFVF_XYZB1) / 2 + 1;
            const std::uint32_t indexed = (fvf & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) ? 1 : 0;
            const std::uint32_t weights = std::min<std::uint32_t>(betas - indexed, 4);
            if (weights > 0)
                add(static_cast<std::uint8_t>(D3DDECLTYPE_FLOAT1 + weights - 1), D3DDECLUSAGE_BLENDWEIGHT, 0);
            // Betas that became no weight still take up 4 bytes each. XYZB3 with indices adds two
            // floats and then skips 4 bytes; XYZB5 without indices adds four floats and skips the
            // fifth.
            offset = static_cast<std::uint16_t>(offset + 4 * (betas - weights));
        }
    }
    if (fvf & D3DFVF_NORMAL)
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
    if (fvf & D3DFVF_PSIZE)
        add(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_PSIZE, 0);
    if (fvf & D3DFVF_DIFFUSE)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    if (fvf & D3DFVF_SPECULAR)
        add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1);
    // The count field can hold more than 8. The cap also keeps the shift below at 30 or less,
    // inside the 32 bits of the format.
    const std::uint32_t sets =
        std::min<std::uint32_t>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT, 8);
    for (std::uint32_t set = 0; set < sets; ++set)
    {
        // Two bits for each set, from bit 16 up, choose the size, and their codes are not in order
        // of size: 0 means two floats, 1 three, 2 four and 3 one.
        static const std::uint8_t kSizes[4] = {D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3, D3DDECLTYPE_FLOAT4,
                                               D3DDECLTYPE_FLOAT1};
        add(kSizes[(fvf >> (16 + 2 * set)) & 3], D3DDECLUSAGE_TEXCOORD, static_cast<std::uint8_t>(set));
    }
    return elements;
}

// A row vector times the matrix's upper three rows (w = 1 for points, 0 for directions).
void TransformRow(const float in[3], const D3DMATRIX& m, float w, float weight, float out[3])
{
    for (int c = 0; c < 3; ++c)
        out[c] += weight * (in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + w * m.m[3][c]);
}
} // namespace

// Writes a copy of the draw's vertices, with positions and normals blended into world space, to a
// buffer of its own; the application's buffer is not changed. False means the layout does not
// suit, and then neither the copy nor m_blendStream has been touched. Vertices 0 to lastVertex
// count from baseVertex.
bool GlDevice::BlendVertices(std::int64_t baseVertex, std::uint32_t lastVertex)
{
    const D3DVERTEXELEMENT9* position = nullptr;
    const D3DVERTEXELEMENT9* weights = nullptr;
    const D3DVERTEXELEMENT9* normal = nullptr;
    for (const D3DVERTEXELEMENT9& e : *m_elements)
    {
        if (e.UsageIndex != 0)
            continue;
        if (e.Usage == D3DDECLUSAGE_POSITION)
            position = &e;
        else if (e.Usage == D3DDECLUSAGE_BLENDWEIGHT)
            weights = &e;
        else if (e.Usage == D3DDECLUSAGE_NORMAL)
            normal = &e;
    }
    // A pre-transformed position has another usage and so is not found above, which ends the
    // blending here too.
    if (!position || position->Type != D3DDECLTYPE_FLOAT3)
        return false;
    const Stream& stream = m_streams[position->Stream];
    const std::size_t stride = stream.stride;
    // Each element inside its vertex, all in the position's stream.
    const auto inside = [&](const D3DVERTEXELEMENT9* e) {
        // Only one stream is copied, so weights or a normal from another stream could not be
        // reached. A missing element passes. The test also rules out a stride of 0, since a
        // position needs 12 bytes.
        return !e || (e->Stream == position->Stream && e->Offset + gldevice::TypeOf(e->Type).bytes <= stride);
    };
    if (!inside(position) || !inside(weights) || !inside(normal) ||
        (weights && weights->Type > D3DDECLTYPE_FLOAT4) || (normal && normal->Type != D3DDECLTYPE_FLOAT3))
        return false;

    // The draw's vertices lie inside the stream (checked by the caller), the last one
    // perhaps without the rest of its stride.
    const std::size_t first = stream.offset + static_cast<std::size_t>(baseVertex) * stride;
    // With a stride of 32 and lastVertex 3, this is 4 * 32 = 128 bytes, or 120 if the buffer ends
    // 8 bytes earlier. The minimum keeps the copy from reading past the end.
    const std::size_t bytes =
        std::min<std::size_t>((std::size_t{lastVertex} + 1) * stride, stream.buffer->Size() - first);
    m_blended.assign(stream.buffer->Bytes() + first, stream.buffer->Bytes() + first + bytes);

    // n weights blend n + 1 matrices, the last weight being what the others leave.
    const std::uint32_t matrices = std::min<std::uint32_t>(m_renderStates[D3DRS_VERTEXBLEND], 3) + 1;
    // The float types are consecutive, so the difference plus one is the number of weights each
    // vertex carries. It may be smaller or larger than the render state asks for.
    const std::uint32_t stored = weights ? weights->Type - D3DDECLTYPE_FLOAT1 + 1u : 0u;
    const D3DMATRIX* worlds[4] = {&m_world, &m_blendWorlds[0], &m_blendWorlds[1], &m_blendWorlds[2]};
    for (std::size_t v = 0; v <= lastVertex; ++v)
    {
        std::uint8_t* vertex = m_blended.data() + v * stride;
        float weight[4] = {};
        float left = 1.0f;
        // Weights the vertex does not carry stay 0. With three matrices and stored weights 0.5 and
        // 0.3 the last gets 0.2; with only 0.5 stored, the second gets 0 and the last 0.5.
        for (std::uint32_t i = 0; i + 1 < matrices; ++i)
        {
            if (i < stored)
                std::memcpy(&weight[i], vertex + weights->Offset + 4 * i, 4);
            left -= weight[i];
        }
        weight[matrices - 1] = left;
        float in[3];
        float out[3] = {};
        // The floats go through memcpy because stride and offset need not align them. The blended
        // position is written back over the original, which in holds by then.
        std::memcpy(in, vertex + position->Offset, sizeof in);
        for (std::uint32_t i = 0; i < matrices; ++i)
            TransformRow(in, *worlds[i], 1.0f, weight[i], out);
        std::memcpy(vertex + position->Offset, out, sizeof out);
        if (normal)
        {
            // The same weights serve the normal, but with w = 0, so that the matrices' translation
            // does not move a direction.
            float turned[3] = {};
            std::memcpy(in, vertex + normal->Offset, sizeof in);
            for (std::uint32_t i = 0; i < matrices; ++i)
                TransformRow(in, *worlds[i], 0.0f, weight[i], turned);
            std::memcpy(vertex + normal->Offset, turned, sizeof turned);
        }
    }
    // The buffer is made at the first blended draw and then kept. glBufferData replaces its whole
    // contents each time, so a draw of another size needs no special care.
    if (!m_blendBuffer)
        glGenBuffers(1, &m_blendBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_blendBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_blended.size()), m_blended.data(),
                 GL_STREAM_DRAW);
    // Tells BindVertices to take every element of this stream from the copy. Colours and texture
    // coordinates in it were copied unchanged, so they come from there as well.
    m_blendStream = position->Stream;
    return true;
}

// Points OpenGL at the vertices for m_elements, as generic attributes for a program or as
// fixed-function arrays. False means an element in use has no data or there is no position, and
// the draw's arrays are then incomplete.
bool GlDevice::BindVertices(std::int64_t baseVertex, bool program)
{
    // The streams must hold every vertex the draw reads (checked before by the caller's
    // range); here each element's first vertex gives its pointer.
    auto pointer = [&](const D3DVERTEXELEMENT9& e, GLsizei& stride, const void*& at) -> bool
    {
        const Stream& stream = m_streams[e.Stream];
        if (!stream.buffer)
            return false;
        stride = static_cast<GLsizei>(stream.stride);
        if (e.Stream == m_blendStream)
        {
            // The blended copy starts at the draw's base vertex.
            glBindBuffer(GL_ARRAY_BUFFER, m_blendBuffer);
            at = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(e.Offset));
            return true;
        }
        // Signed 64 bits are needed because the base vertex may be negative. A stream offset of
        // 64, base vertex 10, stride 32 and element offset 12 give 64 + 320 + 12 = 396.
        const std::int64_t offset = std::int64_t{stream.offset} + baseVertex * stream.stride + e.Offset;
        if (offset < 0 || offset >= std::int64_t{stream.buffer->Size()})
            return false;
        stream.buffer->Bind();
        at = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset));
        return true;
    };
    std::uint32_t attributes = 0;
    if (program)
    {
        // Turns off the fixed-function arrays a draw without a program left on.
        SetFixedArrays(0);
        for (const D3DVERTEXELEMENT9& e : *m_elements)
        {
            const int location = gldevice::LocationOf(e);
            const gldevice::AttributeType type = gldevice::TypeOf(e.Type);
            GLsizei stride = 0;
            const void* at = nullptr;
            // An element without an attribute location or of an unused type is passed over before
            // its stream is looked at, so that stream may lack a buffer.
            if (location < 0 || !type.bytes)
                continue;
            if (!pointer(e, stride, at))
                return false;
            glVertexAttribPointer(static_cast<GLuint>(location), type.size, type.type, type.normalized,
                                  stride, at);
            // Bits are gathered here and the arrays switched only at the end, so a false return on
            // the way leaves m_enabledAttributes in step with OpenGL.
            attributes |= 1u << location;
        }
    }
    else
    {
        bool position = false;
        bool normal = false;
        bool colour = false;
        bool specular = false;
        // A size of 0 marks a unit without a coordinate array. Clearing them all first keeps the
        // last draw's sizes from counting in the mask below.
        std::fill(std::begin(m_texCoordSizes), std::end(m_texCoordSizes), 0u);
        for (const D3DVERTEXELEMENT9& e : *m_elements)
        {
            const gldevice::AttributeType type = gldevice::TypeOf(e.Type);
            GLsizei stride = 0;
            const void* at = nullptr;
            if (!type.bytes)
                continue;
            const bool position3 = (e.Usage == D3DDECLUSAGE_POSITION || e.Usage == D3DDECLUSAGE_POSITIONT) &&
                                   e.UsageIndex == 0 && type.type == GL_FLOAT && type.size >= 2;
            const bool normal3 = e.Usage == D3DDECLUSAGE_NORMAL && e.UsageIndex == 0 && type.size == 3;
            const bool colour4 = e.Usage == D3DDECLUSAGE_COLOR && e.UsageIndex < 2 && type.size == GL_BGRA;
            bool texCoord = false;
            // The low 16 bits of the state name the coordinate set a stage reads; the bits above
            // select generated coordinates. The size test keeps out colour types, whose size is
            // the large constant GL_BGRA.
            for (std::uint32_t unit = 0; unit < m_activeStages; ++unit)
                texCoord |= e.Usage == D3DDECLUSAGE_TEXCOORD &&
                            e.UsageIndex == (m_stageStates[unit][D3DTSS_TEXCOORDINDEX] & 0xFFFF) &&
                            type.size <= 4;
            // An element nothing reads is skipped before its stream is checked, so it cannot make
            // the draw fail.
            if (!position3 && !normal3 && !colour4 && !texCoord)
                continue;
            if (!pointer(e, stride, at))
                return false;
            if (position3)
            {
                // Pre-transformed positions keep their pixels; their w is left aside.
                glVertexPointer(e.Usage == D3DDECLUSAGE_POSITIONT ? 3 : type.size, GL_FLOAT, stride, at);
                position = true;
            }
            else if (normal3)
            {
                glNormalPointer(type.type, stride, at);
                normal = true;
            }
            else if (colour4 && e.UsageIndex == 0)
            {
                glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at);
                colour = true;
            }
            else if (colour4)
            {
                glSecondaryColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, stride, at);
                specular = true;
            }
            // One set can feed several units. If stages 0 and 1 both name set 0, both get the same
            // pointer, each selected first by glClientActiveTexture.
            for (std::uint32_t unit = 0; texCoord && unit < m_activeStages; ++unit)
                if (e.UsageIndex == (m_stageStates[unit][D3DTSS_TEXCOORDINDEX] & 0xFFFF))
                {
                    glClientActiveTexture(GL_TEXTURE0 + unit);
                    glTexCoordPointer(type.size, type.type, stride, at);
                    m_texCoordSizes[unit] = static_cast<std::uint32_t>(type.size);
                }
        }
        // Nothing can be drawn without a position. Returning before SetFixedArrays leaves the
        // enabled arrays as they were.
        if (!position)
            return false;
        // The bits follow the order SetFixedArrays expects: position, normal, colour, specular,
        // then one for each texture unit. Position, normal and unit 0 make 1 + 2 + 16 = 19.
        std::uint32_t mask = 1u | (normal ? 2u : 0u) | (colour ? 4u : 0u) | (specular ? 8u : 0u);
        for (std::uint32_t unit = 0; unit < kStages; ++unit)
            if (m_texCoordSizes[unit])
                mask |= 16u << unit;
        SetFixedArrays(mask);
    }
    // Only differences from the last draw reach OpenGL. For fixed-function draws attributes is 0,
    // so this turns off every array a program left on.
    for (std::uint32_t location = 0; location < 16; ++location)
    {
        const std::uint32_t bit = 1u << location;
        if ((attributes & bit) && !(m_enabledAttributes & bit))
            glEnableVertexAttribArray(location);
        else if (!(attributes & bit) && (m_enabledAttributes & bit))
            glDisableVertexAttribArray(location);
    }
    m_enabledAttributes = attributes;
    return true;
}

void GlDevice::SetFixedArrays(std::uint32_t mask)
{
    // Only bits that differ are handled. Going from 19 to 5 gives 22: the normal and unit 0 are
    // turned off, the colour on, and the position array is left alone.
    const std::uint32_t changed = mask ^ m_fixedArrays;
    if (!changed)
        return;
    static const GLenum kArrays[4] = {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY,
                                      GL_SECONDARY_COLOR_ARRAY};
    for (std::uint32_t i = 0; i < 4 + kStages; ++i)
    {
        const std::uint32_t bit = 1u << i;
        if (!(changed & bit))
            continue;
        // Texture coordinate arrays are switched for the client's active unit, so bit 4 needs unit
        // 0, bit 5 unit 1 and so on.
        if (i >= 4)
            glClientActiveTexture(GL_TEXTURE0 + (i - 4));
        const GLenum array = i >= 4 ? GL_TEXTURE_COORD_ARRAY : kArrays[i];
        if (mask & bit)
        {
            glEnableClientState(array);
            continue;
        }
        glDisableClientState(array);
        // After an array the current value is undefined: Direct3D's default takes its place
        // (white without vertex colours, black without specular).
        if (i == 1)
            glNormal3f(0.0f, 0.0f, 0.0f);
        else if (i == 2)
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        else if (i == 3)
            glSecondaryColor3f(0.0f, 0.0f, 0.0f);
    }
    // This record must match what OpenGL has enabled. An array switched elsewhere without it would
    // be missed by the next comparison.
    m_fixedArrays = mask;
}

HRESULT GlDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    if (Refused("SetVertexDeclaration"))
        return D3DERR_INVALIDCALL;
    GlVertexDeclaration* ours = gldevice::Ours<GlVertexDeclaration>(declaration, *this);
    if (declaration && !ours)
        return D3DERR_INVALIDCALL;
    // A declaration and a vertex format replace each other: setting one clears the other, here and
    // in SetFVF. A null declaration is accepted and leaves neither.
    m_declaration = ours;
    m_fvf = 0;
    m_currentFvfElements = nullptr;
    return D3D_OK;
}

HRESULT GlDevice::SetFVF(std::uint32_t fvf)
{
    if (Refused("SetFVF"))
        return D3DERR_INVALIDCALL;
    m_fvf = fvf;
    m_declaration = nullptr;
    // Elements are worked out once for each format and then reused, so switching between known
    // formats costs a lookup.
    auto found = m_fvfElements.find(fvf);
    if (found == m_fvfElements.end())
        found = m_fvfElements.emplace(fvf, ElementsOfFvf(fvf)).first;
    // The pointer goes into the map's entry. Adding further formats does not move it, but erasing
    // that entry would leave it dangling.
    m_currentFvfElements = &found->second;
    return D3D_OK;
}

HRESULT GlDevice::SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer, std::uint32_t offset,
                                  std::uint32_t stride)
{
    if (Refused("SetStreamSource"))
        return D3DERR_INVALIDCALL;
    GlVertexBuffer* vertices = gldevice::Ours<GlVertexBuffer>(buffer, *this);
    // An offset equal to the buffer's size passes here. BindVertices then finds no vertex at that
    // place and refuses the draw.
    if (stream >= kStreams || (buffer && (!vertices || offset > vertices->Size())))
        return D3DERR_INVALIDCALL;
    // Buffer, offset and stride are replaced together. The stride is not checked against any
    // declaration, since that may be set later.
    m_streams[stream] = Stream{vertices, offset, stride};
    return D3D_OK;
}

HRESULT GlDevice::SetIndices(IDirect3DIndexBuffer9* buffer)
{
    if (Refused("SetIndices"))
        return D3DERR_INVALIDCALL;
    GlIndexBuffer* indices = gldevice::Ours<GlIndexBuffer>(buffer, *this);
    // Null is accepted and takes the index buffer away, while a buffer that is not this device's
    // leaves the old one bound.
    if (buffer && !indices)
        return D3DERR_INVALIDCALL;
    m_indices = indices;
    return D3D_OK;
}
