#pragma once
// A vertex or index buffer of the OpenGL device: the bytes in memory, sent to an OpenGL
// buffer object at the first draw after they changed. Only the bytes locked since the last
// draw go: a dynamic buffer filled piece by piece between draws (locks that do not overwrite)
// is sent once, not again in whole before every draw; a discarding lock gives the buffer
// object fresh storage, so that no draw still reading the old waits for it.
#include <algorithm>
#include <vector>

#include "platform/d3d9/D3DValidation.h"
#include "platform/d3d9/gl/GlObject.h"

template <class Interface, class Desc> class GlBuffer : public GlObject<Interface>
{
public:
    // A buffer the device keeps for itself holds no reference to it (that would be a cycle).
    GlBuffer(GlDevice& device, const Desc& desc, GLenum target, bool holdsDevice = true)
        : GlObject<Interface>(device, holdsDevice), m_desc(desc), m_bytes(desc.Size, 0), m_target(target)
    {
        device.Track(this, desc.Pool == D3DPOOL_DEFAULT);
    }
    ~GlBuffer() override
    {
        this->Device().Untrack(this);
        this->Device().DeleteBuffer(m_name);
    }

    D3DRESOURCETYPE GetType() override { return m_desc.Type; }

    HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) override
    {
        if (data)
            *data = nullptr;
        if (this->Device().Refused("Lock"))
            return D3DERR_INVALIDCALL;
        if (!data || offset > m_desc.Size || (size != 0 && size > m_desc.Size - offset))
            return D3DERR_INVALIDCALL;
        *data = m_bytes.data() + offset;
        ++m_locks;
        const std::uint32_t end = size == 0 ? m_desc.Size : offset + size;
        m_dirtyLow = std::min(m_dirtyLow, offset);
        m_dirtyHigh = std::max(m_dirtyHigh, end);
        m_orphan = m_orphan || (flags & D3DLOCK_DISCARD) != 0;
        m_rangeCount = 0;
        return D3D_OK;
    }

    HRESULT Unlock() override
    {
        if (this->Device().Refused("Unlock") || m_locks == 0)
            return D3DERR_INVALIDCALL;
        --m_locks;
        return D3D_OK;
    }

    HRESULT GetDesc(Desc* desc) override
    {
        if (!desc)
            return D3DERR_INVALIDCALL;
        *desc = m_desc;
        return D3D_OK;
    }

    // Binds the buffer object, sending the bytes that changed first.
    void Bind()
    {
        glBindBuffer(m_target, m_name ? m_name : MakeName());
        if (m_dirtyLow >= m_dirtyHigh)
            return;
        if (m_orphan)
            glBufferData(m_target, static_cast<GLsizeiptr>(m_bytes.size()), nullptr, Usage());
        glBufferSubData(m_target, static_cast<GLintptr>(m_dirtyLow), static_cast<GLsizeiptr>(m_dirtyHigh - m_dirtyLow),
                        m_bytes.data() + m_dirtyLow);
        m_dirtyLow = m_desc.Size;
        m_dirtyHigh = 0;
        m_orphan = false;
    }

    // The lowest and highest index of count indices from start (inside the buffer); the
    // last answer is kept until the next lock, since a draw mostly repeats the one before.
    void IndexRange(std::uint32_t start, std::uint64_t count, std::uint32_t& lowest, std::uint32_t& highest)
    {
        if (count == 0 || start != m_rangeStart || count != m_rangeCount)
        {
            const bool wide = m_desc.Format == D3DFMT_INDEX32;
            d3d9::IndexRange(m_bytes.data() + std::size_t{start} * (wide ? 4 : 2), wide, count, m_rangeLowest,
                             m_rangeHighest);
            m_rangeStart = start;
            m_rangeCount = count;
        }
        lowest = m_rangeLowest;
        highest = m_rangeHighest;
    }

    const Desc& BufferDesc() const { return m_desc; }
    const std::uint8_t* Bytes() const { return m_bytes.data(); }
    std::uint32_t Size() const { return m_desc.Size; }

private:
    GLenum Usage() const { return (m_desc.Usage & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW; }
    // The buffer object, with its storage and every byte sent.
    GLuint MakeName()
    {
        glGenBuffers(1, &m_name);
        glBindBuffer(m_target, m_name);
        glBufferData(m_target, static_cast<GLsizeiptr>(m_bytes.size()), m_bytes.data(), Usage());
        m_dirtyLow = m_desc.Size;
        m_dirtyHigh = 0;
        m_orphan = false;
        return m_name;
    }

    Desc m_desc;
    std::vector<std::uint8_t> m_bytes;
    GLenum m_target;
    GLuint m_name = 0;
    std::uint32_t m_locks = 0;
    // Bytes locked since the last upload, and whether a lock discarded the rest.
    std::uint32_t m_dirtyLow = 0;
    std::uint32_t m_dirtyHigh = 0;
    bool m_orphan = false;
    std::uint32_t m_rangeStart = 0;
    std::uint64_t m_rangeCount = 0; // 0: no range kept
    std::uint32_t m_rangeLowest = 0;
    std::uint32_t m_rangeHighest = 0;
};

using GlVertexBuffer = GlBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>;
using GlIndexBuffer = GlBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>;
