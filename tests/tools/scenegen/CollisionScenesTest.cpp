/*
 * Builds two scenes in memory and checks their collision data by using it. Rays cast straight down
 * must meet the ground and the cubes at known heights, and five volumes must each report the
 * expected kind. Picking runs through NiPicker first and then directly through one cube's box
 * tree, and the two must agree on the point.
 */
#include <gtest/gtest.h>

#include "engine/collision/NiBoxTree.h"
#include "engine/collision/NiCollision.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiPicker.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTriShape.h"
#include "tools/scenegen/SceneBuilders.h"

namespace collisionscenestest
{
namespace
{
// The samples carry collision data; the library joins the engine the tests start.
[[maybe_unused]] const bool g_registered = (NiCollision::RegisterLibrary(), true);
} // namespace

TEST(CollisionScenesTest, TheGroundIsPickedUnderARay)
{
    NiRefPtr<NiNode> root = scenegen::BuildPickGround();
    // Picking works in world space, so the world transforms and bounds have to be computed before
    // the first ray.
    root->Update(0.0f);
    NiPicker picker;
    picker.m_spTarget = root;
    picker.m_eHitMode = NiPicker::FIRST_HIT;
    // Set before the pick, because the checks below read m_kTexCoord from the hit record.
    picker.m_bWantTexCoords = true;
    ASSERT_TRUE(picker.PickAlongRay(NiPoint3(0.0f, 0.0f, 10.0f), NiPoint3(0.0f, 0.0f, -1.0f), false));
    const NiPickHit& hit = *picker.m_kHits.GetAt(0);
    EXPECT_STREQ("Ground", hit.m_spObject->GetName());
    EXPECT_EQ(NiPoint3::ZERO, hit.m_kPoint);
    // The direction has unit length, so the distance is in world units: from z = 10 down to the
    // ground at z = 0 is 10.
    EXPECT_EQ(10.0f, hit.m_fDistance);
    EXPECT_EQ(0, hit.m_usTriangle);
    EXPECT_NEAR(0.5f, hit.m_kTexCoord.u, 1e-6f);
    EXPECT_NEAR(0.5f, hit.m_kTexCoord.v, 1e-6f);

    // The cubes stand on the ground; their tops are met first.
    for (const float x : {20.0f, -20.0f})
    {
        ASSERT_TRUE(picker.PickAlongRay(NiPoint3(x, -0.5f, 10.0f), NiPoint3(0.0f, 0.0f, -1.0f), false));
        EXPECT_NE(nullptr, picker.m_kHits.GetAt(0)->m_spObject->GetCollisionObject());
        EXPECT_NEAR(2.0f, picker.m_kHits.GetAt(0)->m_kPoint.z, 1e-5f);
    }
    auto* boxed = static_cast<NiCollisionData*>(root->FindByName("VolumeCube")->GetCollisionObject());
    EXPECT_EQ(NiCollisionData::USE_ABV, boxed->GetCollisionMode());
    EXPECT_EQ(NiBoundingVolume::BOX_BV, boxed->GetModelSpaceABV()->Type());
    auto* meshed = static_cast<NiCollisionData*>(root->FindByName("TreeCube")->GetCollisionObject());
    EXPECT_EQ(NiCollisionData::USE_OBB, meshed->GetCollisionMode());

    // The tree cube's box tree finds the hit the picker finds.
    ASSERT_TRUE(picker.PickAlongRay(NiPoint3(-20.0f, -0.5f, 10.0f), NiPoint3(0.0f, 0.0f, -1.0f), false));
    // A copy of the picker's point, kept as the reference for the tree query, which records into a
    // picker of its own.
    const NiPoint3 expected = picker.m_kHits.GetAt(0)->m_kPoint;
    meshed->CreateBoxTree(1);
    ASSERT_NE(nullptr, meshed->GetBoxTree());
    NiPicker treePicker;
    NiBoxTreeNode::PickRequest request;
    request.m_kOrigin = NiPoint3(-20.0f, -0.5f, 10.0f);
    request.m_kDirection = NiPoint3(0.0f, 0.0f, -1.0f);
    request.m_pkPicker = &treePicker;
    request.m_pkObject = meshed->GetSceneObject();
    request.m_uiStamp = 1;
    // This asks the tree itself, without a walk through the scene. Success comes back in m_bHit,
    // and the hit record lands in treePicker through m_pkPicker.
    meshed->GetBoxTree()->PickRay(request);
    ASSERT_TRUE(request.m_bHit);
    EXPECT_NEAR(0.0f, (treePicker.m_kHits.GetAt(0)->m_kPoint - expected).Length(), 1e-5f);
}

TEST(CollisionScenesTest, VolumesHoldOneOfEachKind)
{
    NiRefPtr<NiNode> root = scenegen::BuildVolumes();
    // Indexed by child position, so the order in which the builder attaches the children matters.
    // Entry 3, the union, is opened again below to check its members.
    const int kinds[] = {NiBoundingVolume::SPHERE_BV, NiBoundingVolume::BOX_BV, NiBoundingVolume::CAPSULE_BV,
                         NiBoundingVolume::UNION_BV, NiBoundingVolume::HALFSPACE_BV};
    ASSERT_EQ(5u, root->GetChildCount());
    for (std::uint32_t i = 0; i < 5; ++i)
    {
        auto* collision = static_cast<NiCollisionData*>(root->GetAt(i)->GetCollisionObject());
        ASSERT_NE(nullptr, collision);
        EXPECT_EQ(kinds[i], collision->GetModelSpaceABV()->Type());
    }
    const auto* join =
        static_cast<const NiUnionBV*>(static_cast<NiCollisionData*>(root->GetAt(3)->GetCollisionObject())
                                          ->GetModelSpaceABV());
    ASSERT_EQ(2u, join->GetSize());
    EXPECT_EQ(NiBoundingVolume::SPHERE_BV, join->GetBoundingVolume(0)->Type());
    EXPECT_EQ(NiBoundingVolume::BOX_BV, join->GetBoundingVolume(1)->Type());
}
} // namespace collisionscenestest
