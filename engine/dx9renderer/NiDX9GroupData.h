#pragma once
// Where the vertices of one drawable thing live: its vertex streams (each a part of a
// Direct3D vertex buffer), its index buffer and what a draw call needs. Made and released
// by a geometry group, which owns the buffers the streams point into.
#include <cstdint>
#include <vector>

#include "platform/d3d9/D3D9.h"

class NiDX9GeometryGroup;

class NiDX9GroupData
{
public:
    // Flag-word bits besides the change marks of the last packing (bits 0-22).
    enum : std::uint32_t
    {
        CHANGE_MASK = 0x007FFFFFu,
        HAS_NORMALS = 1u << 23,
        TEXTURE_SET_SHIFT = 24,
        TEXTURE_SET_MASK = 0x3Fu << 24,
    };

    struct Stream
    {
        void* m_pvGroupPrivate = nullptr; // the group's own record of the space
        IDirect3DVertexBuffer9* m_pkBuffer = nullptr;
        std::uint32_t m_uiOffset = 0;
        std::uint32_t m_uiLockFlags = 0;
        std::uint32_t m_uiSize = 0;
    };

    explicit NiDX9GroupData(NiDX9GeometryGroup* group) : m_pkGroup(group) {}
    NiDX9GroupData(const NiDX9GroupData&) = delete;
    NiDX9GroupData& operator=(const NiDX9GroupData&) = delete;
    // Frees every stream through the group and releases the index buffer.
    ~NiDX9GroupData();

    // New entries are empty; streams that go are freed through the group.
    void SetStreamCount(std::uint32_t count);
    std::uint32_t GetStreamCount() const { return static_cast<std::uint32_t>(m_kStreams.size()); }
    // False without streams; true when every stream has a vertex buffer.
    bool HasAllStreams() const;
    void ReleaseIndexBuffer();
    NiDX9GeometryGroup* GetGroup() const { return m_pkGroup; }
    Stream* GetStream(std::uint32_t index) const { return index < m_kStreams.size() ? m_kStreams[index] : nullptr; }
    void SetStream(std::uint32_t index, Stream* stream) { m_kStreams[index] = stream; }
    // The dynamic group keeps the stream records itself; the record then holds none.
    void ForgetStreams();

    std::uint32_t m_uiFlags = 0;
    std::uint32_t m_uiFVF = 0;
    // Set by a shader declaration's packing (not counted); null for fixed-function layouts.
    IDirect3DVertexDeclaration9* m_pkVertexDeclaration = nullptr;
    bool m_bSoftwareVP = false;
    std::uint32_t m_uiActiveVertexCount = 0;
    std::uint32_t m_uiVertexCount = 0;
    std::vector<std::uint32_t> m_kStrides;
    std::uint32_t m_uiIndexCount = 0;
    std::uint32_t m_uiIndexCapacity = 0;
    d3d9::UniquePtr<IDirect3DIndexBuffer9> m_pkIndexBuffer;
    std::uint32_t m_uiBaseVertexIndex = 0;
    D3DPRIMITIVETYPE m_ePrimitiveType = D3DPT_TRIANGLELIST;
    std::uint32_t m_uiActivePrimitiveCount = 0;
    std::uint32_t m_uiPrimitiveCount = 0;
    std::uint32_t m_uiStripCount = 0;
    const std::uint16_t* m_pusStripLengths = nullptr;
    const std::uint16_t* m_pusIndexSource = nullptr;

private:
    NiDX9GeometryGroup* m_pkGroup;
    std::vector<Stream*> m_kStreams;
};
