/*
 * Checks that a bone LOD controller switches bones and shapes together as its level changes.
 * Character builds a small skinned model in which the bone, shape and skin at index i belong to
 * level i, and its Updated and Shown helpers read the result back from the scene objects. The
 * tests set levels directly, force them through the static global level, and follow a level
 * through saving, loading and cloning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/main/NiTriShape.h"

namespace
{
// A root with three bones and three shapes, one level each, the controller on the root.
struct Character
{
    NiRefPtr<NiNode> root = new NiNode;
    // Bones and shapes are plain pointers, kept alive by the root they are attached to, so they
    // stay valid while this struct holds the root.
    std::vector<NiNode*> bones;
    std::vector<NiTriShape*> shapes;
    std::vector<NiRefPtr<NiSkinInstance>> skins;
    NiRefPtr<NiBoneLODController> controller = new NiBoneLODController;

    Character()
    {
        std::vector<std::vector<NiNode*>> boneSets;
        std::vector<std::vector<NiBoneLODController::SkinPair>> skinSets;
        std::vector<NiGeometry*> all;
        for (int level = 0; level < 3; ++level)
        {
            auto* bone = new NiNode;
            auto* shape = new NiTriShape;
            root->AttachChild(bone);
            root->AttachChild(shape);
            bones.push_back(bone);
            shapes.push_back(shape);
            // One bone with no weights: enough for a skin that loads and clones.
            NiAVObject* skinBones[] = {bone};
            skins.push_back(new NiSkinInstance(new NiSkinData(1, new NiSkinData::BoneData[1], NiPlacement()), root,
                                               skinBones));
            boneSets.push_back({bone});
            skinSets.push_back({{shape, skins.back()}});
            all.push_back(shape);
        }
        // The outer index of both sets is the level. Bones are not repeated between levels: level
        // 0 updates all three, though boneSets[0] names one.
        controller->SetLevels(3, boneSets, skinSets, all);
        controller->SetTarget(root);
    }

    // Per bone: updated; per shape: shown.
    std::vector<bool> Updated() const
    {
        std::vector<bool> flags;
        for (NiNode* bone : bones)
            flags.push_back(bone->GetSelectiveUpdate());
        return flags;
    }
    std::vector<bool> Shown() const
    {
        std::vector<bool> flags;
        for (NiTriShape* shape : shapes)
            flags.push_back(!shape->GetAppCulled());
        return flags;
    }
};
} // namespace

TEST(NiBoneLODControllerTest, LevelsSwitchBonesAndShapes)
{
    struct Step
    {
        std::int32_t level;
        bool applied;
        std::vector<bool> updated;
        std::vector<bool> shown;
    };
    // A level updates its own bones and those of higher levels, but shows its own shape alone:
    // level 1 gives bones {no, yes, yes} and shapes {no, yes, no}. Asking for the current level,
    // for 3 (past the last) or for -2 returns false and changes nothing. Level -1 is accepted and
    // switches everything off. The steps build on one another, so their order matters.
    const Step steps[] = {
        {1, true, {false, true, true}, {false, true, false}},
        {1, false, {false, true, true}, {false, true, false}},
        {3, false, {false, true, true}, {false, true, false}},
        {-2, false, {false, true, true}, {false, true, false}},
        {0, true, {true, true, true}, {true, false, false}},
        {-1, true, {false, false, false}, {false, false, false}},
        {2, true, {false, false, true}, {false, false, true}},
    };
    Character c;
    for (const Step& step : steps)
    {
        EXPECT_EQ(step.applied, c.controller->SetLOD(step.level)) << step.level;
        EXPECT_EQ(step.updated, c.Updated()) << step.level;
        EXPECT_EQ(step.shown, c.Shown()) << step.level;
    }
    EXPECT_EQ(c.skins[2].Get(), c.shapes[2]->GetSkinInstance());

    std::vector<NiGeometry*> geometries;
    std::vector<NiSkinInstance*> skins;
    c.controller->GetSkinData(geometries, skins);
    ASSERT_EQ(3u, geometries.size());
    EXPECT_EQ(c.shapes[1], geometries[1]);
    EXPECT_EQ(c.skins[1].Get(), skins[1]);

    // With no levels set, even level 0 is out of range.
    NiRefPtr<NiBoneLODController> empty = new NiBoneLODController;
    EXPECT_FALSE(empty->SetLOD(0));
}

TEST(NiBoneLODControllerTest, ForcedLevelIsLimitedToTheLevels)
{
    Character c;
    for (const auto& [forced, expected] : {std::pair{5, 2}, {3, 2}, {0, 0}, {-1, 0}})
    {
        // The forced level takes effect in Update and is cut to the last level: 5 and 3 both give
        // 2. With -1 the controller stays at the 0 of the step before.
        NiBoneLODController::SetGlobalLOD(forced);
        c.controller->Update(0.0f);
        EXPECT_EQ(expected, c.controller->GetLOD()) << forced;
    }
    NiBoneLODController::SetGlobalLOD(0);
    NiBoneLODController::DecGlobalLOD();
    // The second decrement changes nothing because -1 is the floor, so a single increment is
    // enough to get back to 0.
    NiBoneLODController::DecGlobalLOD();
    EXPECT_EQ(-1, NiBoneLODController::GetGlobalLOD());
    NiBoneLODController::IncGlobalLOD();
    EXPECT_EQ(0, NiBoneLODController::GetGlobalLOD());
    // The forced level is static and outlives this test's controller, so a value of 0 or more left
    // here would act on controllers in later tests.
    NiBoneLODController::SetGlobalLOD(-1);
}

TEST(NiBoneLODControllerTest, LoadedAndClonedLevelsAreShown)
{
    Character c;
    c.controller->SetLOD(1);
    NiRefPtr<NiObject> loaded = animtest::ExpectRoundTrip(c.root);
    ASSERT_TRUE(loaded);
    auto* root = static_cast<NiNode*>(loaded.Get());
    auto* controller = static_cast<NiBoneLODController*>(root->GetControllers());
    ASSERT_TRUE(NiIsExactly(NiBoneLODController::ms_kClassInfo, controller));
    EXPECT_EQ(1, controller->GetLOD());
    std::vector<NiGeometry*> geometries;
    std::vector<NiSkinInstance*> skins;
    controller->GetSkinData(geometries, skins);
    ASSERT_EQ(3u, geometries.size());
    EXPECT_FALSE(geometries[1]->GetAppCulled());
    EXPECT_TRUE(geometries[0]->GetAppCulled());

    NiRefPtr<NiObject> copy = c.root->Clone();
    auto* clone = static_cast<NiBoneLODController*>(static_cast<NiNode*>(copy.Get())->GetControllers());
    // The vectors still hold three entries from the loaded model. A size of 3 afterwards, not 6,
    // shows that GetSkinData replaces their contents.
    clone->GetSkinData(geometries, skins);
    ASSERT_EQ(3u, geometries.size());
    EXPECT_NE(c.shapes[1], geometries[1]);
    EXPECT_NE(c.skins[1].Get(), skins[1]);
    // The clone's controller has to refer to the clone's own shapes and skins; otherwise the
    // SetLOD below would switch the source model.
    EXPECT_EQ(skins[1], geometries[1]->GetSkinInstance());
    EXPECT_TRUE(clone->SetLOD(2));
    EXPECT_EQ(1, c.controller->GetLOD());

    animtest::ExpectDamageHandled(niftest::SaveToBytes(c.root));
}
