#pragma once
// Decides where the vertices of drawable things live in Direct3D vertex buffers. Each
// drawable gets one group-data record from a group; the group counts its records and owns
// the space their streams point into. Three kinds: a shared pool that carves large managed
// buffers, one that gives every record buffers of its own, and a dynamic one that streams
// vertices through write-only dynamic buffers.
#include <cstdint>
#include <memory>

#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/main/NiSkinPartition.h"

class NiDX9GeometryGroupManager;
class NiGeometryData;
class NiScreenPolygon;
class NiScreenTexture;

class NiDX9GeometryGroup
{
public:
    NiDX9GeometryGroup() = default;
    NiDX9GeometryGroup(const NiDX9GeometryGroup&) = delete;
    NiDX9GeometryGroup& operator=(const NiDX9GeometryGroup&) = delete;
    virtual ~NiDX9GeometryGroup();

    virtual void ReleaseAllBuffers() = 0;
    // The owner's record (made when it has none), or null.
    virtual NiDX9GroupData* CreateScreenTextureData(NiScreenTexture* texture, std::uint32_t flags);
    virtual NiDX9GroupData* CreateScreenPolygonData(NiScreenPolygon* polygon, std::uint32_t flags);
    // The partition's record when a partition is given, else the data's (made when missing).
    virtual NiDX9GroupData* CreateGeometryData(NiGeometryData* data, void* unused,
                                               NiSkinPartition::Partition* partition, std::uint32_t flags);
    // Release the owner's record and clear its pointer.
    virtual void ReleaseScreenTextureData(NiScreenTexture* texture);
    virtual void ReleaseScreenPolygonData(NiScreenPolygon* polygon);
    virtual void ReleasePartitionData(NiSkinPartition::Partition* partition);
    virtual void ReleaseGeometryData(NiGeometryData* data);
    // Space for stream index of a record (its stride and vertex count); null on failure.
    virtual NiDX9GroupData::Stream* AllocateStream(NiDX9GroupData& data, std::uint32_t index) = 0;
    virtual void FreeStream(NiDX9GroupData& data, std::uint32_t index) = 0;
    // The same over memory of at least the stream's size that the record's owner fills: a group
    // that gives the stream a buffer of its own makes it over that memory; groups whose buffers
    // hold several records allocate as above.
    virtual NiDX9GroupData::Stream* AllocateStreamOver(NiDX9GroupData& data, std::uint32_t index,
                                                       std::shared_ptr<void> memory)
    {
        (void)memory;
        return AllocateStream(data, index);
    }
    virtual bool IsDynamic() const { return false; }

    // The group takes one reference to the device.
    void SetDevice(IDirect3DDevice9* device);
    IDirect3DDevice9* GetDevice() const { return m_pkDevice.get(); }
    std::uint32_t GetRecordCount() const { return m_uiRecords; }
    void SetManager(NiDX9GeometryGroupManager* manager) { m_pkManager = manager; }

protected:
    // A record of this group with the given primitive type and flag word.
    NiDX9GroupData* NewRecord(D3DPRIMITIVETYPE type, std::uint32_t flags);
    // Deletes a record the group made.
    virtual void ReleaseRecord(NiDX9GroupData* data);
    // Creates a vertex buffer, over memory when given; null on failure.
    IDirect3DVertexBuffer9* CreateBuffer(std::uint32_t size, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                                         std::shared_ptr<void> memory = nullptr);

    d3d9::UniquePtr<IDirect3DDevice9> m_pkDevice;
    std::uint32_t m_uiRecords = 0;
    std::uint32_t m_uiFlags = 0;
    NiDX9GeometryGroupManager* m_pkManager = nullptr;
};
