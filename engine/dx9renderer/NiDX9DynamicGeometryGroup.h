#pragma once
// Geometry that changes every frame: vertices are streamed through a few write-only
// dynamic buffers in the default pool, appended with no-overwrite locks and started again
// with a discard when a buffer is full. Its buffers are released before every device reset.
#include <map>
#include <memory>
#include <vector>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"

class NiDX9DynamicGeometryGroup : public NiDX9GeometryGroup
{
public:
    static constexpr std::uint32_t kInitialBufferSize = 2048;

    NiDX9DynamicGeometryGroup() = default;
    ~NiDX9DynamicGeometryGroup() override;

    void ReleaseAllBuffers() override;
    NiDX9GroupData* CreateScreenTextureData(NiScreenTexture* texture, std::uint32_t flags) override;
    NiDX9GroupData* CreateScreenPolygonData(NiScreenPolygon* polygon, std::uint32_t flags) override;
    // The data is repacked at every draw from here on.
    NiDX9GroupData* CreateGeometryData(NiGeometryData* data, void* unused, NiSkinPartition::Partition* partition,
                                       std::uint32_t flags) override;
    NiDX9GroupData::Stream* AllocateStream(NiDX9GroupData& data, std::uint32_t index) override;
    void FreeStream(NiDX9GroupData& data, std::uint32_t index) override;
    bool IsDynamic() const override { return true; }

protected:
    void ReleaseRecord(NiDX9GroupData* data) override;

private:
    struct Buffer
    {
        std::uint32_t size = kInitialBufferSize;
        std::uint32_t fvf = 0;
        d3d9::UniquePtr<IDirect3DVertexBuffer9> buffer;
        std::uint32_t position = 0;
    };

    // Space for size bytes in buffer; false when the buffer cannot be made.
    bool Place(Buffer& buffer, std::uint32_t size, bool software, bool freshStart, NiDX9GroupData::Stream& stream);

    std::map<std::uint32_t, std::unique_ptr<Buffer>> m_kBuffers;
    std::map<std::uint32_t, std::unique_ptr<NiDX9GroupData::Stream>> m_kStreams;
    std::vector<std::unique_ptr<Buffer>> m_kRotatingBuffers;
    std::vector<std::unique_ptr<NiDX9GroupData::Stream>> m_kRotatingStreams;
    std::uint32_t m_uiNextRotating = 0;
};
