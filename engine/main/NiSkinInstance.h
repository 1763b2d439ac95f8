#pragma once
// Binds skin data to the bones of one scene and to the root parent whose world placement
// defines the skin's space; optionally holds the hardware partitions. Bone i of the data
// follows GetBones()[i]. Root and bones are not counted (they belong to the scene).
//
// The renderer keeps its bone matrices here (the frame stamp and the matrix cache) and
// frees them in its DropSkinInstanceData.
#include <cstdint>

#include "engine/main/NiObject.h"

class NiAVObject;
class NiBoundSphere;
class NiPlacement;
class NiPoint3;
class NiSkinData;
class NiSkinPartition;

class NiSkinInstance : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    // Renderer-owned bone matrices.
    struct BoneMatrixCache
    {
        std::uint32_t m_uiAllocatedBones = 0;
        void* m_pvMatrices = nullptr;
        std::uint32_t m_uiLayout = 4;
        float m_afSkinToWorld[4][4] = {};
    };

    NiSkinInstance();
    // bones holds the data's bone count of objects (copied).
    NiSkinInstance(NiSkinData* data, NiAVObject* rootParent, NiAVObject* const* bones);
    ~NiSkinInstance() override;
    NiSkinInstance(const NiSkinInstance&) = delete;
    NiSkinInstance& operator=(const NiSkinInstance&) = delete;

    NiSkinData* GetSkinData() const;
    NiSkinPartition* GetSkinPartition() const;
    void SetSkinPartition(NiSkinPartition* partition);
    NiAVObject* GetRootParent() const { return m_pkRootParent; }
    void SetRootParent(NiAVObject* root) { m_pkRootParent = root; }
    std::uint32_t GetBoneCount() const { return m_uiBoneCount; }
    NiAVObject* const* GetBones() const { return m_ppkBones; }
    void SetBone(std::uint32_t index, NiAVObject* bone);

    // The skin's space: the skin transform after the inverse of the root's world placement.
    void ComputeSkinSpace(NiPlacement& space) const;
    // The mesh bound from the bones' bounds in the world, in the skin's space; unchanged
    // without bones.
    void UpdateModelBound(NiBoundSphere& bound) const;
    // Software skinning into the caller's arrays, written every stride bytes (12 packed).
    // Normals are produced when both normal arrays are given, binormals and tangents when
    // their outputs are given too (the input normals then hold three blocks). Weights of
    // vertices at or past vertices are skipped.
    void Deform(const NiPoint3* positions, const NiPoint3* normals, std::uint16_t vertices,
                NiPoint3* outPositions, NiPoint3* outNormals, NiPoint3* outBinormals, NiPoint3* outTangents,
                std::uint32_t stride) const;

    // After loading: takes an old file's partitions from the data, and drops data whose
    // bone count differs from the bones read (with a log record). Loading also drops a
    // root or bone outside the graphs of the file's top-level objects.
    void CheckCounts();

    std::uint32_t GetFrameID() const { return m_uiFrameID; }
    void SetFrameID(std::uint32_t frame) { m_uiFrameID = frame; }
    BoneMatrixCache& GetBoneMatrixCache() { return m_kBoneMatrices; }

    // A new instance on the cloned skeleton, or this one when no bone was cloned.
    NiObject* MakeClone(NiCloneContext& context) override;
    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void AfterResolveLinks(NiSceneStream& stream) override;
    bool RegisterForSave(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;

private:
    void SetBoneCount(std::uint32_t count);

    NiRefPtr<NiSkinData> m_spSkinData;
    NiRefPtr<NiSkinPartition> m_spSkinPartition;
    NiAVObject* m_pkRootParent = nullptr;
    std::uint32_t m_uiBoneCount = 0;
    NiAVObject** m_ppkBones = nullptr;
    std::uint32_t m_uiFrameID = 0xFFFFFFFFu;
    BoneMatrixCache m_kBoneMatrices;
};
