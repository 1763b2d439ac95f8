#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiSkinPartition.h"

using testsupport::RecordingRenderer;

namespace
{
// Two bones at (1, 2, 3) and (4, 5, 6), the skin and root at the origin.
struct Skeleton
{
    Skeleton()
    {
        for (int i = 0; i < 2; ++i)
        {
            bones[i] = new NiNode;
            bones[i]->SetTranslate(NiPoint3(1.0f + 3 * i, 2.0f + 3 * i, 3.0f + 3 * i));
            bones[i]->Update(0.0f);
        }
        NiAVObject* const objects[2] = {bones[0], bones[1]};
        skin = new NiSkinInstance(new NiSkinData(2, new NiSkinData::BoneData[2], NiPlacement()), nullptr, objects);
    }
    const float* Matrix(std::uint32_t bone, std::uint32_t floats) const
    {
        return static_cast<const float*>(skin->GetBoneMatrixCache().m_pvMatrices) + bone * floats;
    }
    std::vector<float> Row(std::uint32_t bone, std::uint32_t floats, std::uint32_t row) const
    {
        const float* m = Matrix(bone, floats) + row * 4;
        return {m[0], m[1], m[2], m[3]};
    }

    NiRefPtr<NiNode> bones[2];
    NiRefPtr<NiSkinInstance> skin;
};
} // namespace

TEST(BoneMatrices, OncePerFrameInEachLayout)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    NiDX9Renderer* renderer = r.Get();
    Skeleton s;
    const NiPlacement placed(NiRotMatrix::IDENTITY, NiPoint3(10.0f, 0.0f, 0.0f), 1.0f);

    // World-matrix form: translation in the fourth row, the skin's placement applied.
    renderer->UpdateBoneMatrices(s.skin, placed, false, 4, true);
    EXPECT_EQ(s.Row(1, 16, 3), (std::vector<float>{14, 5, 6, 1}));
    EXPECT_EQ(s.Row(1, 16, 0), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_EQ(s.skin->GetBoneMatrixCache().m_afSkinToWorld[3][0], 10.0f);

    // A second call in the same frame computes nothing.
    s.bones[1]->SetTranslate(NiPoint3(7.0f, 8.0f, 9.0f));
    s.bones[1]->Update(0.0f);
    renderer->UpdateBoneMatrices(s.skin, placed, false, 4, false);
    EXPECT_EQ(s.Row(1, 16, 3), (std::vector<float>{14, 5, 6, 1}));

    // The next frame does; in world space as constants, translation in the fourth column.
    ASSERT_TRUE(renderer->PresentFrame());
    renderer->UpdateBoneMatrices(s.skin, placed, true, 4, false);
    EXPECT_EQ(s.Row(1, 16, 0), (std::vector<float>{1, 0, 0, 7}));
    EXPECT_EQ(s.Row(1, 16, 3), (std::vector<float>{0, 0, 0, 1}));

    // Three rows per bone: the array is made anew for the layout.
    ASSERT_TRUE(renderer->PresentFrame());
    renderer->UpdateBoneMatrices(s.skin, placed, true, 3, false);
    EXPECT_EQ(s.skin->GetBoneMatrixCache().m_uiLayout, 3u);
    EXPECT_EQ(s.Row(1, 12, 2), (std::vector<float>{0, 0, 1, 9}));

    // A scaled bone asks for renormalised normals.
    ASSERT_TRUE(renderer->PresentFrame());
    EXPECT_FALSE(renderer->GetRenderState()->GetRenormaliseMark());
    s.bones[0]->SetScale(2.0f);
    s.bones[0]->Update(0.0f);
    renderer->UpdateBoneMatrices(s.skin, placed, false, 4, false);
    EXPECT_TRUE(renderer->GetRenderState()->GetRenormaliseMark());

    // Dropping the skin's data frees the matrices.
    renderer->DropSkinInstanceData(s.skin);
    EXPECT_EQ(s.skin->GetBoneMatrixCache().m_pvMatrices, nullptr);
    EXPECT_EQ(s.skin->GetBoneMatrixCache().m_uiAllocatedBones, 0u);
}

TEST(BoneMatrices, PartitionSetsItsPaletteAsWorldMatrices)
{
    RecordingRenderer r(d3d9::ShaderModel3Profile());
    Skeleton s;
    r.Get()->UpdateBoneMatrices(s.skin, NiPlacement(), false, 4, false);
    NiSkinPartition::Partition partition;
    partition.m_usBones = 3;
    partition.m_pusBones = new std::uint16_t[3]{1, 0, 5}; // the last names no bone of the skin
    r.TakeTranscript();
    r.Get()->SetBoneWorldTransforms(s.skin, partition, NiPlacement());
    EXPECT_EQ(r.TakeTranscript(), (std::vector<std::string>{
                                      "SetRenderState NORMALIZENORMALS 0", // the cache was told the transform
                                      "SetTransform WORLD 1 0 0 0 0 1 0 0 0 0 1 0 4 5 6 1",
                                      "SetTransform WORLD1 1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1",
                                  }));
}
