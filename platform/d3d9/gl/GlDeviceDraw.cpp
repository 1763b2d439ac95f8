// The OpenGL device's frames and draws: scenes, clears, and each draw call after the checks
// and the state set-up that PrepareDraw makes for it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/d3d9/D3DValidation.h"
#include "platform/d3d9/gl/GlBuffer.h"
#include "platform/d3d9/gl/GlDevice.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlFormat.h"
#include "platform/d3d9/gl/GlShader.h"
#include "platform/d3d9/gl/GlSurface.h"
#include "platform/d3d9/gl/GlVertexDeclaration.h"

namespace
{
// Gives the OpenGL mode that joins vertices as the Direct3D type does. Triangle lists come out of
// the default case, as would an unknown type, but the draw calls turn away a type for which
// PrimitiveVertexCount finds no vertices before they ask for a mode.
GLenum ModeOf(std::uint32_t type)
{
    switch (type)
    {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

// Positive, so it is neither D3D_OK nor a Direct3D failure code. PrepareDraw returns it when the
// shader program is marked failed, and the draw calls then issue nothing and report D3D_OK to the
// caller.
constexpr HRESULT kSkipped = 1; // drawn nothing, on purpose
} // namespace

// --- frames ------------------------------------------------------------------------------------

HRESULT GlDevice::BeginScene()
{
    // Scenes do not nest: a second BeginScene without an EndScene between them is refused. The
    // draw calls test m_inScene and fail outside a scene, while Clear does not look at it.
    if (Refused("BeginScene") || m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT GlDevice::EndScene()
{
    if (Refused("EndScene") || !m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    return D3D_OK;
}

HRESULT GlDevice::Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color,
                        float z, std::uint32_t stencil)
{
    if (Refused("Clear"))
        return D3DERR_INVALIDCALL;
    // A format is looked up only when a depth surface is set, so without one this is false and a
    // stencil clear is refused below.
    const bool hasStencil = m_depth && GlFormat::Of(m_depth->Desc().Format).stencil;
    if ((count != 0) != (rects != nullptr) ||
        (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) ||
        ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !m_depth) ||
        ((flags & D3DCLEAR_STENCIL) && !hasStencil) ||
        ((flags & D3DCLEAR_ZBUFFER) && !(z >= 0.0f && z <= 1.0f)))
        return D3DERR_INVALIDCALL;
    ApplyTarget();
    // Gathers the buffers to clear. glClear obeys the write masks, so each case below opens its
    // mask fully first; otherwise a draw that had turned writing off would leave the old contents
    // in place.
    GLbitfield bits = 0;
    if (flags & D3DCLEAR_TARGET)
    {
        float rgba[4];
        gldevice::ColourOf(color, rgba);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER)
    {
        glClearDepth(z);
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_STENCIL)
    {
        glClearStencil(static_cast<GLint>(stencil));
        glStencilMask(0xFFFFFFFFu);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // What is cleared: the viewport, cut by each rectangle when there are any.
    const std::int32_t left = static_cast<std::int32_t>(m_viewport.X);
    const std::int32_t top = static_cast<std::int32_t>(m_viewport.Y);
    const std::int32_t right = left + static_cast<std::int32_t>(m_viewport.Width);
    const std::int32_t bottom = top + static_cast<std::int32_t>(m_viewport.Height);
    std::vector<D3DRECT> areas;
    if (!rects)
        areas.push_back({left, top, right, bottom});
    for (std::uint32_t i = 0; rects && i < count; ++i)
        areas.push_back({std::max(rects[i].x1, left), std::max(rects[i].y1, top),
                         std::min(rects[i].x2, right), std::min(rects[i].y2, bottom)});
    // The scissor test cuts a clear as it cuts drawing.
    if (m_renderStates[D3DRS_SCISSORTESTENABLE])
        for (D3DRECT& area : areas)
            area = {std::max(area.x1, m_scissor.left), std::max(area.y1, m_scissor.top),
                    std::min(area.x2, m_scissor.right), std::min(area.y2, m_scissor.bottom)};
    // glClear ignores the viewport but obeys the scissor box, so the box confines each clear to
    // its area.
    glEnable(GL_SCISSOR_TEST);
    const auto height = static_cast<std::int32_t>(TargetHeight());
    for (const D3DRECT& area : areas)
    {
        // An area cut down to nothing is passed over, since glScissor rejects a negative size.
        // With no flags set there is nothing to clear, yet the call still succeeds.
        if (area.x1 >= area.x2 || area.y1 >= area.y2 || !bits)
            continue;
        // OpenGL counts rows from the bottom. On an unflipped target 480 high, an area from y 10
        // to 30 starts at row 480 - 30 = 450. A flipped target holds its rows in Direct3D's order,
        // so y1 serves as it is.
        const std::int32_t y = TargetFlipped() ? area.y1 : height - area.y2;
        glScissor(area.x1, y, area.x2 - area.x1, area.y2 - area.y1);
        glClear(bits);
    }
    glDisable(GL_SCISSOR_TEST);
    // The write masks go back to the states' values at the next draw.
    m_dirty |= kDirtyStates;
    return D3D_OK;
}

// --- drawing -----------------------------------------------------------------------------------

HRESULT GlDevice::PrepareDraw(std::int64_t baseVertex, std::uint32_t lastVertex)
{
    // A vertex declaration takes precedence; the elements of the current FVF serve only without
    // one. The stream checks run before any OpenGL call, so a draw refused there leaves OpenGL's
    // state as it was.
    m_elements = m_declaration ? &m_declaration->Elements() : m_currentFvfElements;
    if (!m_elements || m_elements->empty())
        return D3DERR_INVALIDCALL;
    // Every element of every vertex the draw reads lies inside its buffer.
    bool pretransformed = false;
    bool vertexColour = false;
    for (const D3DVERTEXELEMENT9& e : *m_elements)
    {
        const Stream& stream = m_streams[e.Stream];
        const std::uint32_t bytes = gldevice::TypeOf(e.Type).bytes;
        if (!stream.buffer)
            return D3DERR_INVALIDCALL;
        // The end of the element in the last vertex, in 64 bits so that large values cannot wrap.
        // With stream offset 0, base 10, last vertex 3, stride 32, and a 12-byte element at offset
        // 12, it is 13 * 32 + 12 + 12 = 440. Base and stride are not negative, so earlier vertices
        // end no later.
        const std::int64_t end =
            std::int64_t{stream.offset} + (baseVertex + lastVertex) * stream.stride + e.Offset + bytes;
        if (baseVertex < 0 || end > std::int64_t{stream.buffer->Size()})
            return D3DERR_INVALIDCALL;
        pretransformed |= e.Usage == D3DDECLUSAGE_POSITIONT;
        vertexColour |= e.Usage == D3DDECLUSAGE_COLOR && e.UsageIndex == 0;
    }

    ApplyTarget();
    // ApplyProjection works out the matrix for pretransformed vertices from the viewport's place
    // and size, so a new viewport makes the projection stale too.
    if (m_dirty & kDirtyViewport)
    {
        ApplyViewport();
        m_dirty |= kDirtyTransforms;
    }
    if (m_dirty & kDirtyStates)
        ApplyStates();
    const bool vertexProgram = m_vertexShader != nullptr;
    if (m_vertexShader || m_pixelShader)
    {
        Program* program = FindProgram();
        // Returning here leaves the remaining dirty bits set, so the next draw that gets through
        // still applies those changes.
        if (program->failed)
            return kSkipped;
        const bool changed = program != m_lastProgram;
        if (changed)
            glUseProgram(program->name);
        // Constants go up after glUseProgram, because uniforms are written to the program in use.
        // The flag tells UploadConstants that another program, or none, was in use before.
        UploadConstants(*program, changed);
        m_lastProgram = program;
        // A negative location means the program has no such uniform. The sign is sent for each
        // draw, as the same program may serve flipped and unflipped targets.
        if (program->flip >= 0)
            glUniform1f(program->flip, TargetFlipped() ? -1.0f : 1.0f);
    }
    else if (m_lastProgram)
    {
        // Returns to fixed function. Clearing m_lastProgram makes the next shader draw count as a
        // change, so its program is put in use again.
        glUseProgram(0);
        m_lastProgram = nullptr;
    }

    const std::uint32_t* rs = m_renderStates;
    // A pixel shader alone still leaves the vertices to fixed function, so the matrices, lights
    // and material below are needed in that case too.
    const bool fixedVertices = !vertexProgram;
    const bool lighting = fixedVertices && !pretransformed && rs[D3DRS_LIGHTING];
    gldevice::Toggle(GL_LIGHTING, lighting);
    // Table fog wins over vertex fog when both are set. ApplyStates picks its mode by the same
    // rule, and the two must agree.
    const std::uint32_t fogMode =
        rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE ? rs[D3DRS_FOGTABLEMODE] : rs[D3DRS_FOGVERTEXMODE];
    gldevice::Toggle(GL_FOG,
                     fixedVertices && !pretransformed && rs[D3DRS_FOGENABLE] && fogMode != D3DFOG_NONE);
    if (!m_pixelShader)
    {
        std::uint32_t active = 0;
        // The first stage whose colour operation is DISABLE ends the chain, whatever follows it:
        // MODULATE, ADD, DISABLE, MODULATE gives two active stages.
        while (active < std::min(m_caps.MaxTextureBlendStages, kStages) &&
               m_stageStates[active][D3DTSS_COLOROP] != D3DTOP_DISABLE)
            ++active;
        // A changed count means that texture units must be switched on or off, even when no stage
        // state was touched.
        if (active != m_activeStages)
            m_dirty |= kDirtyStages;
        m_activeStages = active;
        if (m_dirty & kDirtyStages)
            ApplyStages(active);
        BindTextures(active, true);
    }
    else
        BindTextures(kSamplers, false);

    const std::uint32_t blend = rs[D3DRS_VERTEXBLEND];
    // Only the modes with one to three weights are blended here, and they need fixed-function
    // vertices that are not yet transformed.
    const bool blended =
        fixedVertices && !pretransformed && blend >= D3DVBF_1WEIGHTS && blend <= D3DVBF_3WEIGHTS;
    m_blendStream = -1;
    if (blended && !BlendVertices(baseVertex, lastVertex))
        return D3DERR_INVALIDCALL;
    if (!BindVertices(baseVertex, vertexProgram))
        return D3DERR_INVALIDCALL;
    if (fixedVertices)
    {
        // An unlit draw leaves kDirtyLights set, so the lights are sent once a lit draw needs
        // them. ApplyLights overwrites the modelview matrix and marks it dirty, so it has to come
        // before the modelview test below.
        if (lighting && (m_dirty & kDirtyLights))
            ApplyLights();
        if ((m_dirty & kDirtyMaterial) || vertexColour != m_lastVertexColour)
            ApplyMaterial(vertexColour);
        m_lastVertexColour = vertexColour;
        // Pretransformed and ordinary vertices need different projection, modelview and texture
        // set-up, so moving from one kind to the other reloads them with no dirty bit set.
        const bool kindChanged = pretransformed != m_lastPretransformed;
        if ((m_dirty & kDirtyTransforms) || kindChanged)
            ApplyProjection(pretransformed);
        if ((m_dirty & kDirtyModelView) || kindChanged || blended != m_lastBlended)
            ApplyModelView(pretransformed, blended);
        m_lastBlended = blended;
        if ((m_dirty & (kDirtyStages | kDirtyTextureMatrices)) || kindChanged || m_elements != m_lastElements)
            ApplyTexCoords(m_pixelShader ? 0 : m_activeStages, pretransformed);
        m_lastPretransformed = pretransformed;
        // Cleared only for fixed-function vertices. A draw with a vertex shader leaves these bits
        // alone, and the next fixed-function draw still sees the changes.
        m_dirty &= ~(kDirtyTransforms | kDirtyModelView | kDirtyTextureMatrices | kDirtyMaterial);
    }
    m_lastElements = m_elements;
    m_dirty &= ~kDirtyStages;
    return D3D_OK;
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                std::uint32_t primitiveCount)
{
    if (Refused("DrawPrimitive"))
        return D3DERR_INVALIDCALL;
    const std::uint64_t vertices = d3d9::PrimitiveVertexCount(type, primitiveCount);
    if (!m_inScene || (vertices == 0 && primitiveCount > 0) || primitiveCount > m_caps.MaxPrimitiveCount)
        return D3DERR_INVALIDCALL;
    // Zero primitives succeed and draw nothing. Leaving here also keeps vertices - 1 below from
    // wrapping round to a huge last vertex.
    if (primitiveCount == 0)
        return D3D_OK;
    // A triangle strip of 10 primitives reads 12 vertices, so the last one, counted from
    // startVertex, is 11.
    const HRESULT prepared = PrepareDraw(startVertex, static_cast<std::uint32_t>(vertices - 1));
    if (prepared != D3D_OK)
        return prepared == kSkipped ? D3D_OK : prepared;
    // Starts at 0 because PrepareDraw already took startVertex as the base vertex; passing it here
    // too would add it twice.
    glDrawArrays(ModeOf(type), 0, static_cast<GLsizei>(vertices));
    return D3D_OK;
}

HRESULT GlDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                  std::uint32_t stride)
{
    if (Refused("DrawPrimitiveUP"))
        return D3DERR_INVALIDCALL;
    const std::uint64_t count = d3d9::PrimitiveVertexCount(type, primitiveCount);
    if (!m_inScene || (count == 0 && primitiveCount > 0) || primitiveCount > m_caps.MaxPrimitiveCount ||
        stride == 0 || (!vertices && primitiveCount > 0))
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    const std::uint64_t bytes = count * stride;
    if (bytes > d3d9::kMaxResourceBytes)
        return D3DERR_INVALIDCALL;
    // The caller's vertices go one after another into a kept buffer, which starts over
    // (discarding what it held) when they no longer fit: each draw sends its own bytes alone.
    D3DVERTEXBUFFER_DESC desc;
    if (!m_upVertices || m_upVertices->GetDesc(&desc) != D3D_OK || desc.Size < bytes)
    {
        if (m_upVertices)
            m_upVertices->Release();
        desc = D3DVERTEXBUFFER_DESC();
        desc.Type = D3DRTYPE_VERTEXBUFFER;
        desc.Usage = D3DUSAGE_DYNAMIC;
        desc.Pool = D3DPOOL_SYSTEMMEM;
        desc.Size = static_cast<std::uint32_t>(std::max<std::uint64_t>(bytes, kUpVertexBytes));
        m_upVertices = new GlVertexBuffer(*this, desc, GL_ARRAY_BUFFER, false);
        m_upOffset = 0;
    }
    // Starts again at 0 when the rest of the buffer is too short. The rounding below can carry
    // m_upOffset past the end, from 100 to 112 in a 100-byte buffer, so that is tested before a
    // subtraction that would wrap.
    const bool fresh = m_upOffset == 0 || m_upOffset > desc.Size || desc.Size - m_upOffset < bytes;
    const std::uint32_t offset = fresh ? 0 : m_upOffset;
    void* data = nullptr;
    // NOOVERWRITE promises that bytes given to earlier draws stay untouched, so the lock need not
    // wait for them. DISCARD gives up the old contents when writing starts over.
    if (m_upVertices->Lock(offset, static_cast<std::uint32_t>(bytes), &data,
                           fresh ? D3DLOCK_DISCARD : D3DLOCK_NOOVERWRITE) != D3D_OK)
        return D3DERR_INVALIDCALL;
    std::memcpy(data, vertices, bytes);
    m_upVertices->Unlock();
    // The next draw's vertices start aligned, whatever this one's stride.
    m_upOffset = static_cast<std::uint32_t>((offset + bytes + 15u) & ~std::uint64_t{15u});
    // Stream 0 is lent to this draw, which then takes the ordinary path with start vertex 0. It is
    // emptied afterwards whether or not the draw succeeded, so the application must set stream 0
    // again before it draws from its own buffer.
    m_streams[0] = Stream{static_cast<GlVertexBuffer*>(m_upVertices), offset, stride};
    const HRESULT drawn = DrawPrimitive(type, 0, primitiveCount);
    m_streams[0] = Stream();
    return drawn;
}

HRESULT GlDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                       std::uint32_t minIndex, std::uint32_t vertexCount,
                                       std::uint32_t startIndex, std::uint32_t primitiveCount)
{
    if (Refused("DrawIndexedPrimitive"))
        return D3DERR_INVALIDCALL;
    const std::uint64_t count = d3d9::PrimitiveVertexCount(type, primitiveCount);
    if (!m_inScene || !m_indices || (count == 0 && primitiveCount > 0) ||
        primitiveCount > m_caps.MaxPrimitiveCount)
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    // Every index read must lie in the range the call names: the arrays are checked for it.
    const bool wide = m_indices->BufferDesc().Format == D3DFMT_INDEX32;
    const std::uint32_t indexSize = wide ? 4 : 2;
    // The sum is made in 64 bits, so a large startIndex cannot wrap and pass the check.
    if (std::uint64_t{startIndex} + count > m_indices->Size() / indexSize)
        return D3DERR_INVALIDCALL;
    std::uint32_t lowest = 0;
    std::uint32_t highest = 0;
    m_indices->IndexRange(startIndex, count, lowest, highest);
    // With minIndex 4 and vertexCount 10, indices 4 to 13 are allowed.
    if (lowest < minIndex || std::uint64_t{highest} >= std::uint64_t{minIndex} + vertexCount)
        return D3DERR_INVALIDCALL;
    // The highest index really read is checked against the streams, not the end of the named
    // range, so a caller may name a generous range.
    const HRESULT prepared = PrepareDraw(baseVertexIndex, highest);
    if (prepared != D3D_OK)
        return prepared == kSkipped ? D3D_OK : prepared;
    m_indices->Bind();
    // With an index buffer bound, the last argument is a byte offset: startIndex 300 with 16-bit
    // indices gives 600. The indices go in without the base vertex, which PrepareDraw received.
    glDrawRangeElements(ModeOf(type), lowest, highest, static_cast<GLsizei>(count),
                        wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(startIndex) * indexSize));
    return D3D_OK;
}
