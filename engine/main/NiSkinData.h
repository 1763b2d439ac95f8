#pragma once
// What is fixed about a skinned mesh: one transform for the whole skin and, per bone, its
// skin-to-bone offset, a bound in the bone's space and the vertices it moves with their
// weights. Shared between clones. Old files also carry the hardware partitions here until
// the skin instance takes them over after loading.
#include <cstdint>

#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiPlacement.h"

class NiSkinPartition;

class NiSkinData : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    struct BoneVertData
    {
        std::uint16_t m_usVertex;
        float m_fWeight;
    };
    struct BoneData
    {
        NiPlacement m_kSkinToBone;
        NiBoundSphere m_kBound;
        std::uint16_t m_usVerts = 0;
        // new[] array of m_usVerts weights, or null.
        BoneVertData* m_pkBoneVertData = nullptr;
    };

    NiSkinData();
    // Takes the bone records (new[]; each owning its weights).
    NiSkinData(std::uint32_t bones, BoneData* boneData, const NiPlacement& skinTransform);
    ~NiSkinData() override;
    NiSkinData(const NiSkinData&) = delete;
    NiSkinData& operator=(const NiSkinData&) = delete;

    const NiPlacement& GetSkinTransform() const { return m_kSkinTransform; }
    void SetSkinTransform(const NiPlacement& transform) { m_kSkinTransform = transform; }
    std::uint32_t GetBoneCount() const { return m_uiBones; }
    BoneData* GetBoneData() const { return m_pkBoneData; }

    // Only an old file's data holds one, until its skin instance takes it.
    NiSkinPartition* GetSkinPartition() const;
    void SetSkinPartition(NiSkinPartition* partition);

    // Frees every bone's weights (the renderer, for static data it does not keep).
    void FreeVertexWeights();
    // Drops the weights of vertices the mesh does not have; true (and a log record) when
    // there were any.
    bool DropWeightsBeyond(std::uint16_t vertices);

    // Clones share the data: this answers the object itself.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;

private:
    NiRefPtr<NiSkinPartition> m_spSkinPartition;
    NiPlacement m_kSkinTransform;
    std::uint32_t m_uiBones = 0;
    BoneData* m_pkBoneData = nullptr;
};
