// The recording device's frames and draws: scenes, clears, the vertex input a draw reads
// (streams, indices, declarations, shaders and their constants) and the draw calls, each
// checked as a strict driver checks it.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DNames.h"
#include "platform/d3d9/D3DValidation.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingIndexBuffer.h"
#include "platform/d3d9/RecordingSurface.h"
#include "platform/d3d9/RecordingVertexBuffer.h"
#include "platform/d3d9/RecordingVertexDeclaration.h"

namespace
{
// Joins the names of the flags that are set, so D3DCLEAR_TARGET with D3DCLEAR_ZBUFFER gives
// "TARGET|ZBUFFER". Other bits are dropped: a call refused for an unknown flag shows just the
// names known here, or "0" when there are none.
std::string ClearFlagsWord(std::uint32_t flags)
{
    std::string word;
    for (const auto& [flag, name] : {std::pair<std::uint32_t, const char*>{D3DCLEAR_TARGET, "TARGET"},
                                     {D3DCLEAR_ZBUFFER, "ZBUFFER"},
                                     {D3DCLEAR_STENCIL, "STENCIL"}})
        if (flags & flag)
            word += (word.empty() ? "" : "|") + std::string(name);
    return word.empty() ? "0" : word;
}
} // namespace

// --- frames ------------------------------------------------------------------------------------

HRESULT RecordingDevice::BeginScene()
{
    // Held until the return, so on a multithreaded device the state change and its transcript line
    // stay together and no other call's line can come between them. The other entry points here do
    // the same.
    auto lock = Guard();
    const HRESULT result = m_inScene ? D3DERR_INVALIDCALL : D3D_OK;
    // Set even when the call is refused: a second BeginScene fails but leaves the scene open, and
    // one EndScene then closes it.
    m_inScene = true;
    m_transcript.Write(D3DTranscript::Call::BeginScene, [&](Line& line) { line.Result(result); });
    return result;
}

// Succeeds only with a scene open. The flag it drops is what the three draw calls test, so a draw
// after it is refused until the next BeginScene.
HRESULT RecordingDevice::EndScene()
{
    auto lock = Guard();
    const HRESULT result = m_inScene ? D3D_OK : D3DERR_INVALIDCALL;
    m_inScene = false;
    m_transcript.Write(D3DTranscript::Call::EndScene, [&](Line& line) { line.Result(result); });
    return result;
}

HRESULT RecordingDevice::Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color,
                               float z, std::uint32_t stencil)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    // Null when no depth surface is bound or its format is not in the table; either way a stencil
    // clear is refused below.
    const d3d9::FormatInfo* depthInfo =
        m_depthStencil ? d3d9::FindFormat(m_depthStencil->Desc().Format) : nullptr;
    // The count and the rectangles must come together or not at all. The depth test is written as
    // a negated range so that a NaN fails it too, and z matters only when the depth buffer is to
    // be cleared. Flags of 0 pass, clear nothing and are still recorded.
    if ((count != 0) != (rects != nullptr) ||
        (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 ||
        ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !m_depthStencil) ||
        ((flags & D3DCLEAR_STENCIL) && (!depthInfo || depthInfo->stencilBits == 0)) ||
        ((flags & D3DCLEAR_ZBUFFER) && !(z >= 0.0f && z <= 1.0f)))
        result = D3DERR_INVALIDCALL;
    if (result == D3D_OK)
    {
        // What is cleared: the viewport, cut by each rectangle when there are any.
        const win32::RECT viewport{static_cast<std::int32_t>(m_viewport.X),
                                   static_cast<std::int32_t>(m_viewport.Y),
                                   static_cast<std::int32_t>(m_viewport.X + m_viewport.Width),
                                   static_cast<std::int32_t>(m_viewport.Y + m_viewport.Height)};
        // An alias of the member, not a copy, so the vector keeps its capacity from one clear to
        // the next. It must be emptied first or the last call's areas would be cleared again.
        std::vector<win32::RECT>& areas = m_clearAreas;
        areas.clear();
        if (!rects)
            areas.push_back(viewport);
        // Intersects each rectangle with the viewport. With a viewport from 0 to 640, a rectangle
        // from 600 to 700 becomes 600 to 640. One from 700 to 800 becomes 700 to 640, an inverted
        // area that is handed on unfiltered, so the surface's Clear has to cope with left beyond
        // right.
        for (std::uint32_t i = 0; rects && i < count; ++i)
            areas.push_back({std::max(rects[i].x1, viewport.left), std::max(rects[i].y1, viewport.top),
                             std::min(rects[i].x2, viewport.right), std::min(rects[i].y2, viewport.bottom)});
        // Every bound render target gets the same areas and colour, not just the one at index 0.
        if (flags & D3DCLEAR_TARGET)
            for (RecordingSurface* target : m_renderTargets)
                if (target)
                    target->Clear(areas, D3DCLEAR_TARGET, color, z, stencil);
        // The checks above guarantee a depth surface whenever one of these flags is set, so the
        // pointer needs no test here. The target flag is masked out before the call.
        if (flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL))
            m_depthStencil->Clear(areas, flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL), color, z, stencil);
    }
    m_transcript.Write(D3DTranscript::Call::Clear,
                       [&](Line& line)
                       {
                           // A refused call with a count but no rectangles, or the reverse, also
                           // reads "all"; the result at the end of the line tells it apart.
                           if (!rects || count == 0)
                               line.Word("all");
                           for (std::uint32_t i = 0; rects && i < count; ++i)
                               line.Word(std::to_string(rects[i].x1) + "," + std::to_string(rects[i].y1) +
                                         "," + std::to_string(rects[i].x2) + "," +
                                         std::to_string(rects[i].y2));
                           line.Word(ClearFlagsWord(flags)).Hex(color).Float(z).Number(stencil);
                           line.Result(result);
                       });
    return result;
}

// --- drawing -----------------------------------------------------------------------------------

HRESULT RecordingDevice::CheckVertexInput(std::uint32_t firstVertex, std::uint64_t vertexCount) const
{
    // Decides whether the bound streams hold the vertices a draw would read; the caller must hold
    // the lock. SetFVF and SetVertexDeclaration each clear the other's setting, so at most one is
    // present, and with neither there is no vertex layout to draw with.
    if (!m_fvf && !m_declaration)
        return D3DERR_INVALIDCALL;
    bool used[kMaxStreams] = {};
    // A declaration may read several streams, while an FVF layout reads stream 0 alone. The stream
    // number indexes the array directly, so Elements() must yield only numbers below kMaxStreams
    // and not the end marker.
    if (m_declaration)
        for (const D3DVERTEXELEMENT9& element : m_declaration->Elements())
            used[element.Stream] = true;
    else
        used[0] = true;
    for (std::uint32_t i = 0; i < kMaxStreams; ++i)
    {
        if (!used[i])
            continue;
        const Stream& stream = m_streams[i];
        if (!stream.buffer)
            return D3DERR_INVALIDCALL;
        // With a stride of 0 every vertex reads the same bytes, so no count can run past the end;
        // skipping also avoids dividing by zero below.
        if (stream.stride == 0)
            continue;
        // Whole vertices after the offset: 100 bytes, offset 4 and stride 32 give 3, so first
        // vertex 1 with 2 vertices fits and with 3 does not. SetStreamSource admits no offset
        // beyond the buffer's size, which keeps the subtraction from going below zero. The sum is
        // made in 64 bits and cannot wrap.
        const std::uint64_t capacity = (stream.buffer->Size() - stream.offset) / stream.stride;
        if (firstVertex + vertexCount > capacity)
            return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                       std::uint32_t primitiveCount)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    const char* name = d3d9::PrimitiveTypeName(type);
    // A MaxPrimitiveCount of 0 means no limit, as on a device with empty caps. A draw of no
    // primitives passes without any look at the vertex input.
    if (!m_inScene || !name || (m_caps.MaxPrimitiveCount && primitiveCount > m_caps.MaxPrimitiveCount))
        result = D3DERR_INVALIDCALL;
    else if (primitiveCount > 0)
        result = CheckVertexInput(startVertex, d3d9::PrimitiveVertexCount(type, primitiveCount));
    m_transcript.Write(
        D3DTranscript::Call::DrawPrimitive,
        [&](Line& line)
        {
            line.Word(name ? name : std::to_string(type)).Number(startVertex).Number(primitiveCount);
            line.Result(result);
        });
    return result;
}

HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount,
                                         const void* vertices, std::uint32_t stride)
{
    auto lock = Guard();
    const char* name = d3d9::PrimitiveTypeName(type);
    // The caller's memory stands in for stream 0, so a declaration that reads another stream
    // cannot be served and the draw is refused.
    bool streamZeroOnly = true;
    if (m_declaration)
        for (const D3DVERTEXELEMENT9& element : m_declaration->Elements())
            streamZeroOnly &= element.Stream == 0;
    // The stride must cover two floats because the transcript reads that many from each vertex.
    // Null vertices are accepted only for a draw of no primitives, where nothing is read.
    const HRESULT result = m_inScene && name && (vertices || primitiveCount == 0) &&
                                   stride >= 2 * sizeof(float) && (m_fvf || m_declaration) &&
                                   streamZeroOnly &&
                                   (!m_caps.MaxPrimitiveCount || primitiveCount <= m_caps.MaxPrimitiveCount)
                               ? D3D_OK
                               : D3DERR_INVALIDCALL;
    // As in Direct3D 9, a draw from user memory leaves stream 0 unbound: a later DrawPrimitive
    // that reads it is refused until SetStreamSource is called again. A refused draw keeps the
    // binding.
    if (result == D3D_OK)
        m_streams[0] = Stream();
    m_transcript.Write(
        D3DTranscript::Call::DrawPrimitiveUP,
        [&](Line& line)
        {
            line.Word(name ? name : std::to_string(type)).Number(primitiveCount).Number(stride);
            if (result == D3D_OK)
            {
                // The box of the vertices' first two floats says where the draw landed; read
                // only for a line that is kept.
                float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                const std::uint64_t count = d3d9::PrimitiveVertexCount(type, primitiveCount);
                if (count > 0)
                {
                    // Copied with memcpy because the caller's vertices need not be aligned for
                    // floats. The first vertex seeds both corners; starting from zeros would
                    // stretch every box to the origin. Vertices (10,20), (50,20) and (10,80) give
                    // 10 20 50 80.
                    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
                    float xy[2];
                    std::memcpy(xy, bytes, sizeof xy);
                    box[0] = box[2] = xy[0];
                    box[1] = box[3] = xy[1];
                    for (std::uint64_t i = 1; i < count; ++i)
                    {
                        std::memcpy(xy, bytes + i * stride, sizeof xy);
                        box[0] = std::min(box[0], xy[0]);
                        box[1] = std::min(box[1], xy[1]);
                        box[2] = std::max(box[2], xy[0]);
                        box[3] = std::max(box[3], xy[1]);
                    }
                }
                line.Floats(box, 4);
            }
            line.Result(result);
        });
    return result;
}

HRESULT RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                              std::uint32_t minIndex, std::uint32_t vertexCount,
                                              std::uint32_t startIndex, std::uint32_t primitiveCount)
{
    auto lock = Guard();
    HRESULT result = D3D_OK;
    const char* name = d3d9::PrimitiveTypeName(type);
    // An index buffer is required even when no primitives are drawn; the vertex input is not
    // looked at in that case.
    if (!m_inScene || !name || !m_indices ||
        (m_caps.MaxPrimitiveCount && primitiveCount > m_caps.MaxPrimitiveCount))
        result = D3DERR_INVALIDCALL;
    else if (primitiveCount > 0)
    {
        // Every index read must lie in the range the call names and in the vertex buffers.
        const bool wide = m_indices->GetBufferDesc().Format == D3DFMT_INDEX32;
        const std::uint32_t indexSize = wide ? 4 : 2;
        const std::uint64_t indexCount = d3d9::PrimitiveVertexCount(type, primitiveCount);
        // The buffer's end is checked before IndexRange reads from it. A 12-byte buffer of 16-bit
        // indices holds 6, so a triangle list of one triangle fits at start index 3 but not at 4.
        if (std::uint64_t{startIndex} + indexCount > m_indices->Size() / indexSize)
            result = D3DERR_INVALIDCALL;
        std::uint32_t lowest = 0;
        std::uint32_t highest = 0;
        if (result == D3D_OK)
        {
            m_indices->IndexRange(startIndex, indexCount, lowest, highest);
            // The range applies to the raw indices, before the base is added: minIndex 4 with
            // vertexCount 4 allows 4 to 7. The 64-bit sum keeps a large minIndex from wrapping.
            if (lowest < minIndex || std::uint64_t{highest} >= std::uint64_t{minIndex} + vertexCount)
                result = D3DERR_INVALIDCALL;
        }
        // The base may be negative as long as the first vertex read is not: base -4 with lowest
        // index 4 starts at vertex 0, while lowest index 3 gives -1 and is refused. The check also
        // makes the narrowing cast below lossless.
        const std::int64_t first = std::int64_t{baseVertexIndex} + lowest;
        if (result == D3D_OK && (first < 0 || first > 0xFFFFFFFFll))
            result = D3DERR_INVALIDCALL;
        // Only the span really used is checked against the streams: indices 10 to 13 with base 100
        // ask for 4 vertices from 110.
        if (result == D3D_OK)
            result = CheckVertexInput(static_cast<std::uint32_t>(first), std::uint64_t{highest} - lowest + 1);
    }
    m_transcript.Write(D3DTranscript::Call::DrawIndexedPrimitive,
                       [&](Line& line)
                       {
                           line.Word(name ? name : std::to_string(type))
                               .Signed(baseVertexIndex)
                               .Number(minIndex)
                               .Number(vertexCount);
                           line.Number(startIndex).Number(primitiveCount).Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    auto lock = Guard();
    // The registry lookup must come before the downcast, as it shows the pointer to be a live
    // declaration of this device. Null is allowed and unbinds.
    const bool known = !declaration || Find(declaration, Kind::Declaration);
    const HRESULT result = known ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
    {
        // Stored without adding a reference. Clearing the FVF even for a null declaration leaves
        // no vertex layout, so draws are refused until one is set.
        m_declaration = static_cast<RecordingVertexDeclaration*>(declaration);
        m_fvf = 0;
    }
    m_transcript.Write(D3DTranscript::Call::SetVertexDeclaration,
                       [&](Line& line) { line.Word(NameOf(declaration)).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetFVF(std::uint32_t fvf)
{
    auto lock = Guard();
    // Any value is taken, and the line carries no result because the call cannot fail. An FVF of 0
    // leaves the device with no vertex layout.
    m_fvf = fvf;
    m_declaration = nullptr;
    m_transcript.Write(D3DTranscript::Call::SetFVF, [&](Line& line) { line.Hex(fvf); });
    return D3D_OK;
}

HRESULT RecordingDevice::SetVertexShader(IDirect3DVertexShader9* shader)
{
    auto lock = Guard();
    // Null unbinds the shader; a pointer not registered as a vertex shader is refused and the
    // previous binding stays.
    const HRESULT result = !shader || Find(shader, Kind::VertexShader) ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_vertexShader = shader;
    m_transcript.Write(D3DTranscript::Call::SetVertexShader,
                       [&](Line& line) { line.Word(NameOf(shader)).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetPixelShader(IDirect3DPixelShader9* shader)
{
    auto lock = Guard();
    const HRESULT result = !shader || Find(shader, Kind::PixelShader) ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_pixelShader = shader;
    m_transcript.Write(D3DTranscript::Call::SetPixelShader,
                       [&](Line& line) { line.Word(NameOf(shader)).Result(result); });
    return result;
}

std::uint32_t RecordingDevice::VertexFloatCapacity() const
{
    // Without an adapter the caps are empty, and their limit of 0 would refuse every write of a
    // constant.
    if (!m_adapter || SoftwareProcessingActive())
        return 8192;
    return m_caps.MaxVertexShaderConst;
}

std::uint32_t RecordingDevice::PixelFloatCapacity() const
{
    // An adapterless device has no shader version in its caps to derive a limit from, hence the
    // fixed one.
    if (!m_adapter)
        return 224;
    return D3DPixelShaderFloatConstants(D3DSHADER_VERSION_MAJOR(m_caps.PixelShaderVersion));
}

HRESULT RecordingDevice::SetConstants(D3DTranscript::Call call, std::uint32_t capacity, std::uint32_t start,
                                      const float* floats, const std::int32_t* integers, std::uint32_t count,
                                      std::uint32_t valuesPerRegister)
{
    // Shared by the six constant setters, which hold the lock and pass either floats or integers,
    // with null for the other. Capacity, start and count are in registers: with a capacity of 256,
    // start 250 takes 6 registers but not 7. A count of 0 needs no data. The values are not kept
    // in the device; they go only into the transcript.
    const bool hasData = floats || integers;
    const HRESULT result =
        (count && !hasData) || std::uint64_t{start} + count > capacity ? D3DERR_INVALIDCALL : D3D_OK;
    m_transcript.Write(call,
                       [&](Line& line)
                       {
                           line.Number(start).Number(count);
                           // The values are written for a refused call as well, so the data must
                           // really hold count times valuesPerRegister entries even when the range
                           // is too large.
                           const std::size_t values = hasData ? std::size_t{count} * valuesPerRegister : 0;
                           for (std::size_t i = 0; i < values; ++i)
                               floats ? line.Float(floats[i]) : line.Signed(integers[i]);
                           line.Result(result);
                       });
    return result;
}

HRESULT RecordingDevice::SetVertexShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count)
{
    auto lock = Guard();
    // The capacity is worked out under the lock on each call, since it depends on whether software
    // processing is active at that moment.
    return SetConstants(D3DTranscript::Call::SetVertexShaderConstantF, VertexFloatCapacity(), start, data,
                        nullptr, count, 4);
}

HRESULT RecordingDevice::SetVertexShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                                  std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetVertexShaderConstantI, 16, start, nullptr, data, count, 4);
}

HRESULT RecordingDevice::SetVertexShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                                  std::uint32_t count)
{
    auto lock = Guard();
    // A boolean register takes one 32-bit value, where a float or integer register takes four.
    return SetConstants(D3DTranscript::Call::SetVertexShaderConstantB, 16, start, nullptr, data, count, 1);
}

HRESULT RecordingDevice::SetPixelShaderConstantF(std::uint32_t start, const float* data, std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetPixelShaderConstantF, PixelFloatCapacity(), start, data,
                        nullptr, count, 4);
}

HRESULT RecordingDevice::SetPixelShaderConstantI(std::uint32_t start, const std::int32_t* data,
                                                 std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetPixelShaderConstantI, 16, start, nullptr, data, count, 4);
}

HRESULT RecordingDevice::SetPixelShaderConstantB(std::uint32_t start, const std::int32_t* data,
                                                 std::uint32_t count)
{
    auto lock = Guard();
    return SetConstants(D3DTranscript::Call::SetPixelShaderConstantB, 16, start, nullptr, data, count, 1);
}

HRESULT RecordingDevice::SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer,
                                         std::uint32_t offset, std::uint32_t stride)
{
    auto lock = Guard();
    // Null both for a null buffer and for one that is not registered here; the check below tells
    // the two apart by looking at the argument itself.
    auto* vertices = Find(buffer, Kind::VertexBuffer) ? static_cast<RecordingVertexBuffer*>(buffer) : nullptr;
    // An offset equal to the size is accepted, but with a nonzero stride it leaves room for no
    // vertex, so a draw that reads the stream fails. For a null buffer the offset is not checked.
    // The stream limit must not exceed kMaxStreams, as the number indexes m_streams.
    const HRESULT result = stream < MaxStreamCount() && (!buffer || (vertices && offset <= vertices->Size()))
                               ? D3D_OK
                               : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_streams[stream] = Stream{vertices, offset, stride};
    m_transcript.Write(
        D3DTranscript::Call::SetStreamSource, [&](Line& line)
        { line.Number(stream).Word(NameOf(buffer)).Number(offset).Number(stride).Result(result); });
    return result;
}

HRESULT RecordingDevice::SetIndices(IDirect3DIndexBuffer9* buffer)
{
    auto lock = Guard();
    // The kind is checked before the downcast, so a vertex buffer passed by a wrong cast is
    // refused. The index size is not noted here: DrawIndexedPrimitive reads it from the buffer's
    // format.
    const HRESULT result = !buffer || Find(buffer, Kind::IndexBuffer) ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        m_indices = static_cast<RecordingIndexBuffer*>(buffer);
    m_transcript.Write(D3DTranscript::Call::SetIndices,
                       [&](Line& line) { line.Word(NameOf(buffer)).Result(result); });
    return result;
}
