#pragma once
// Stands between engine vertex arrays and Direct3D vertex buffers: locks a buffer into a
// system-memory shadow that packing writes, copies it out at unlock, hands out stream space
// through the groups, and counts frames (every per-frame cache compares against the count).
#include <cstdint>
#include <memory>

#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiSkinPartition.h"
#include "platform/d3d9/D3D9.h"

class NiColorA;
class NiCriticalSection;
class NiDX9GroupData;
class NiFloatPair;
class NiGeometryData;
class NiScreenPolygon;
class NiSkinInstance;
class NiTriShapeDynamicData;

class NiDX9VertexBufferManager : public NiRefObject
{
public:
    // The fixed-function layout packing writes: members in this order, offsets in bytes.
    struct VertexFormat
    {
        std::uint32_t m_uiFVF = 0;
        std::uint32_t m_uiStride = 0;
        std::uint32_t m_uiWeightOffset = 0; // blend weights follow the position when skinned
        std::uint32_t m_uiNormalOffset = 0;
        std::uint32_t m_uiColorOffset = 0;
        std::uint32_t m_uiTextureOffset = 0;
        std::uint32_t m_uiTextureSets = 0;
        bool m_bWeights = false;
        bool m_bNormals = false;
        bool m_bColors = false;
    };

    explicit NiDX9VertexBufferManager(IDirect3DDevice9* device);
    ~NiDX9VertexBufferManager() override;

    // The shadow of the locked range, or null when the lock fails. The manager's lock is
    // held until UnlockVertexBuffer; only one buffer is locked at a time.
    void* LockVertexBuffer(IDirect3DVertexBuffer9* buffer, std::uint32_t offset, std::uint32_t size,
                           std::uint32_t flags);
    bool UnlockVertexBuffer(IDirect3DVertexBuffer9* buffer);

    // Texture sets a vertex holds at most: the device's simultaneous textures.
    void SetMaxTextureSets(std::uint32_t sets) { m_uiMaxTextureSets = sets; }
    // The layout of data's vertices, with blend weights when a partition with weights is packed.
    VertexFormat GetVertexFormat(const NiGeometryData& data, const NiSkinPartition::Partition* partition) const;

    // Packing writes the members whose change mark is set into destination, or, without
    // one, into the record's stream 0 (a new stream, fully written, when the old one does
    // not fit). The stream written, or null when no stream could be had, locked or unlocked.
    // Data marks: 1 positions, 2 normals, 4 colours, 8 texture coordinates; a skin instance
    // deforms positions and normals in software.
    NiDX9GroupData::Stream* PackGeometry(const NiGeometryData& data, const NiSkinInstance* skin,
                                         std::uint32_t marks, NiDX9GroupData& record, void* destination);
    NiDX9GroupData::Stream* PackSkinPartition(const NiGeometryData& data, const NiSkinPartition::Partition& partition,
                                              std::uint32_t marks, NiDX9GroupData& record, void* destination);
    // Data whose packed vertices are this layout as it stands (no skin), else null.
    static const NiTriShapeDynamicData* PackedSource(const NiGeometryData& data, const NiSkinInstance* skin,
                                                     const VertexFormat& format);
    // Data's packed vertices as they stand into the record's stream 0 (fvf 0: a shader's
    // declaration of the same layout): only the range changed since the last upload, unless
    // marks name every member or the stream had to be made anew.
    NiDX9GroupData::Stream* UploadPacked(const NiTriShapeDynamicData& data, std::uint32_t fvf, std::uint32_t marks,
                                         NiDX9GroupData& record);
    // Pixel positions (two floats each); marks 1 positions, 4 colours, 2 texture coordinates.
    NiDX9GroupData::Stream* PackScreenTexture(std::uint32_t vertices, const float* positions, const NiColorA* colors,
                                              const NiFloatPair* textures, std::uint32_t marks,
                                              NiDX9GroupData& record, void* destination);
    // Depth goes from near over the range; marks 1 positions, 2 colours, 4 texture coordinates.
    NiDX9GroupData::Stream* PackScreenPolygon(const NiScreenPolygon& polygon, float nearPlane, float depthRange,
                                              std::uint32_t marks, NiDX9GroupData& record, void* destination);

    std::uint32_t GetFrameCounter() const { return m_uiFrameCounter; }
    void AdvanceFrame() { ++m_uiFrameCounter; }

    // The record's group frees its old stream at index and gives it a new one.
    bool AllocateStream(NiDX9GroupData& data, std::uint32_t index);
    // Before a device reset. The manager keeps no buffers of its own across frames.
    void ReleaseAll() {}

private:
    // Where the vertices go: destination, or the record's stream locked into the shadow.
    // marks become all set when a new stream had to be made.
    void* BeginPacking(NiDX9GroupData& record, std::uint32_t fvf, std::uint32_t stride, std::uint32_t vertices,
                       bool reuse, void* destination, std::uint32_t& marks);
    NiDX9GroupData::Stream* EndPacking(NiDX9GroupData& record, void* destination);
    // The members of data's vertex source that the marks name.
    static void WriteVertex(std::uint8_t* vertex, const NiGeometryData& data, std::uint32_t source,
                            const VertexFormat& format, std::uint32_t marks);

    d3d9::UniquePtr<IDirect3DDevice9> m_pkDevice;
    std::uint32_t m_uiMaxTextureSets = 2;
    std::uint32_t m_uiFrameCounter = 0;
    std::unique_ptr<std::uint8_t[]> m_pucScratch;
    std::uint32_t m_uiScratchSize = 0;
    void* m_pvLocked = nullptr;
    std::uint32_t m_uiLockedSize = 0;
    std::unique_ptr<NiCriticalSection> m_pkLock;
};
