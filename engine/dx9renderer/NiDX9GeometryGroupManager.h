#pragma once
// Owns the geometry groups the renderer made and forwards the creation and release of
// group data to them. A group that loses its last record gives up all its buffers.
#include <cstdint>
#include <vector>

#include "platform/d3d9/D3D9.h"

class NiDX9GeometryGroup;
class NiDX9GroupData;
class NiDX9VertexBufferManager;
class NiGeometryData;
class NiScreenPolygon;
class NiSkinInstance;
class NiSkinPartition;
class NiScreenTexture;

class NiDX9GeometryGroupManager
{
public:
    enum GroupKind : std::uint32_t
    {
        SHARED_POOL = 0,
        OWN_BUFFERS = 1,
        DYNAMIC = 2,
    };

    NiDX9GeometryGroupManager(IDirect3DDevice9* device, NiDX9VertexBufferManager* vertexBuffers);
    NiDX9GeometryGroupManager(const NiDX9GeometryGroupManager&) = delete;
    NiDX9GeometryGroupManager& operator=(const NiDX9GeometryGroupManager&) = delete;
    // Destroys every group it made.
    virtual ~NiDX9GeometryGroupManager();

    // Null for an unknown kind; the own-buffers and dynamic groups exist once per manager.
    virtual NiDX9GeometryGroup* CreateGroup(std::uint32_t kind, std::uint32_t chunkSize);
    // Only a group without records goes; false otherwise.
    virtual bool DestroyGroup(NiDX9GeometryGroup* group);
    virtual bool IsGroupUnused(const NiDX9GeometryGroup* group) const;
    virtual NiDX9GroupData* CreateScreenTextureData(NiDX9GeometryGroup* group, NiScreenTexture* texture,
                                                    std::uint32_t flags);
    virtual NiDX9GroupData* CreateScreenPolygonData(NiDX9GeometryGroup* group, NiScreenPolygon* polygon,
                                                    std::uint32_t flags);
    // With hardware skinning and partitions, one record per partition (the first one's is
    // answered); otherwise the data's record.
    virtual NiDX9GroupData* CreateGeometryData(NiDX9GeometryGroup* group, NiGeometryData* data,
                                               NiSkinInstance* skin, std::uint32_t flags);
    virtual void ReleaseScreenTextureData(NiScreenTexture* texture);
    virtual void ReleaseScreenPolygonData(NiScreenPolygon* polygon);
    // The data's record, and the records of the skin's partitions.
    virtual void ReleaseGeometryData(NiGeometryData* data, NiSkinInstance* skin);
    // The records of every partition.
    void ReleasePartitionData(NiSkinPartition* partitions);

    void SetHardwareSkinning(bool hardware) { m_bHardwareSkinning = hardware; }
    bool GetHardwareSkinning() const { return m_bHardwareSkinning; }
    NiDX9VertexBufferManager* GetVertexBufferManager() const { return m_pkVertexBuffers; }
    std::uint32_t GetGroupCount() const { return static_cast<std::uint32_t>(m_kGroups.size()); }

private:
    // After a release: a group left without records gives up its buffers.
    static void AfterRelease(NiDX9GeometryGroup* group);

    d3d9::UniquePtr<IDirect3DDevice9> m_pkDevice;
    NiDX9VertexBufferManager* m_pkVertexBuffers;
    std::vector<NiDX9GeometryGroup*> m_kGroups;
    // The one own-buffers group and the one dynamic group of this manager's device.
    NiDX9GeometryGroup* m_pkOwnBuffers = nullptr;
    NiDX9GeometryGroup* m_pkDynamic = nullptr;
    bool m_bHardwareSkinning = false;
};
