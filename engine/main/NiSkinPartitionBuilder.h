#pragma once
// The work of NiSkinPartition::MakePartitions: per-vertex influences from the skin data,
// the per-triangle and per-vertex bone limits (vertices at the same position with the
// same bones lose bones together, so both sides of a texture seam stay alike), the bone
// sets of the triangles merged greedily into palettes, and the partition records.
#include <cstdint>
#include <vector>

#include "engine/main/NiSkinPartition.h"

class NiSkinData;
class NiTriBasedGeomData;

class NiSkinPartitionBuilder
{
public:
    NiSkinPartitionBuilder(const NiTriBasedGeomData& data, const NiSkinData& skin,
                           std::uint8_t bonesPerPartition, std::uint8_t bonesPerVertex);

    // False when a vertex would lose its last bone; else the records (new[]) and their count.
    bool Build(bool wantPaletteIndices, std::uint32_t& count, NiSkinPartition::Partition*& partitions);

private:
    struct Influence
    {
        std::uint16_t m_usBone;
        float m_fWeight;
    };
    using BoneSet = std::vector<std::uint16_t>;

    void GatherInfluences();
    // The triangle's corners, false for a degenerate triangle or one naming no vertex.
    bool Corners(std::uint16_t triangle, std::uint16_t corner[3]) const;
    BoneSet TriangleBones(const std::uint16_t corner[3]) const;
    std::vector<std::uint16_t> TwinsOf(std::uint16_t vertex) const;
    bool RemoveBone(std::uint16_t vertex, std::uint16_t bone);
    bool LimitTriangleBones();
    void LimitVertexBones();
    void CollectBoneSets();
    void MergeBoneSets();
    void AssignTriangles();
    void FillRecord(std::uint32_t set, bool wantPaletteIndices, NiSkinPartition::Partition& record) const;

    const NiTriBasedGeomData& m_kData;
    const NiSkinData& m_kSkin;
    std::uint32_t m_uiBonesPerPartition;
    std::uint32_t m_uiBonesPerVertex;
    std::uint16_t m_usVertices;
    std::uint16_t m_usTriangles;
    std::vector<std::vector<Influence>> m_kInfluences;
    std::vector<std::uint16_t> m_kOrder;
    std::vector<std::uint16_t> m_kRank;
    std::vector<BoneSet> m_kSets;
    std::vector<std::int32_t> m_kAssignment;
};
