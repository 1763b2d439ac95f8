#pragma once
// A skinned triangle mesh split for hardware skinning: each partition owns some of the
// triangles, a short palette of bones, its own vertex numbering (the vertex map leads back
// to the mesh) and per vertex a fixed number of weights, optionally with palette indices.
// Read with the skin instance, or built from a mesh and its skin data by MakePartitions.
// Shared between clones.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiSkinData;
class NiTriBasedGeomData;

class NiSkinPartition : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    // One partition; it owns its six new[] arrays.
    class Partition
    {
    public:
        Partition() = default;
        virtual ~Partition();
        Partition(const Partition&) = delete;
        Partition& operator=(const Partition&) = delete;

        // The palette: bones of the skin data.
        std::uint16_t* m_pusBones = nullptr;
        // Vertices x bones per vertex.
        float* m_pfWeights = nullptr;
        // Partition vertex -> mesh vertex.
        std::uint16_t* m_pusVertexMap = nullptr;
        // Vertices x bones per vertex palette positions, or null.
        std::uint8_t* m_pucBonePalette = nullptr;
        // Strip lists (sum of the strip lengths) or 3 x triangles indices, in partition numbering.
        std::uint16_t* m_pusTriList = nullptr;
        std::uint16_t* m_pusStripLengths = nullptr;
        std::uint16_t m_usVertices = 0;
        std::uint16_t m_usTriangles = 0;
        std::uint16_t m_usBones = 0;
        std::uint16_t m_usStrips = 0;
        std::uint16_t m_usBonesPerVertex = 0;
        // The renderer's packed form; it owns and drops it.
        void* m_pvRendererData = nullptr;

        // Entries of the face list.
        std::uint32_t GetFaceCount() const;
        void LoadBinary(NiSceneStream& stream);
        void SaveBinary(NiSceneStream& stream) const;
        bool IsEqual(const Partition& other) const;
        // Every index names something that exists: mesh vertices, skin bones, partition
        // vertices and palette entries; strips add up to their triangles.
        bool IsConsistent(std::uint16_t meshVertices, std::uint32_t skinBones) const;
    };

    NiSkinPartition();
    ~NiSkinPartition() override;
    NiSkinPartition(const NiSkinPartition&) = delete;
    NiSkinPartition& operator=(const NiSkinPartition&) = delete;

    std::uint32_t GetPartitionCount() const { return m_uiPartitions; }
    Partition* GetPartitions() const { return m_pkPartitions; }
    // Takes the records (new[]).
    void SetPartitions(std::uint32_t count, Partition* partitions);

    // Builds the partitions from a triangle mesh and its skin data with at most
    // bonesPerPartition bones per partition and bonesPerVertex per vertex. False (and no
    // partitions) when a vertex would lose its last bone.
    bool MakePartitions(const NiTriBasedGeomData* data, const NiSkinData* skin,
                        std::uint8_t bonesPerPartition, std::uint8_t bonesPerVertex, bool wantPaletteIndices);
    bool IsConsistent(std::uint16_t meshVertices, std::uint32_t skinBones) const;

    // Clones share the partitions: this answers the object itself.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;

private:
    std::uint32_t m_uiPartitions = 0;
    Partition* m_pkPartitions = nullptr;
};
