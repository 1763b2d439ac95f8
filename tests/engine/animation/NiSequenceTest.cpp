/*
 * Loads animation clips from hand-built files of old formats and checks how they become sequences.
 * HelperClip supplies a helper object whose extra data and controllers form two parallel chains.
 * Conversion pairs names with controllers by order and empties the helper, so a stream yields the
 * clip's content once. The result is either a NiSequence or a NiControllerSequence, which a
 * manager can play on a skeleton. The last test reads keyframe managers, whose clips may be
 * external, linked or written inside the block.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "SequenceTestSupport.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKeyframeManager.h"
#include "engine/animation/NiSequence.h"
#include "engine/animation/NiTextKeyExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NifTestSupport.h"

using niftest::NifBuilder;
using niftest::SceneFile;

namespace
{
// A 4.0.0.2 clip: a helper whose extra data are "Hip", the text keys, then the second
// entry (a string "Leg" or an integer), and two keyframe controllers moving x to 2 and 4.
std::vector<std::uint8_t> HelperClip(bool secondIsString)
{
    SceneFile file(0x04000002, {"NiSequenceStreamHelper", "NiStringExtraData", "NiTextKeyExtraData",
                                secondIsString ? "NiStringExtraData" : "NiIntegerExtraData",
                                "NiKeyframeController", "NiKeyframeController", "NiKeyframeData",
                                "NiKeyframeData"});
    // Links are block indices in the order of the type list above. The helper starts two chains:
    // extra data at block 1 and controllers at block 4.
    file.Block("NiSequenceStreamHelper").Raw().Str("clip").Link(1).Link(4);
    file.Block("NiStringExtraData").Raw().Link(2).U32(0).Str("Hip");
    // The text keys sit between the two names in the chain, so pairing has to pass over them for
    // the second name to meet the second controller.
    file.Block("NiTextKeyExtraData").Raw().Link(3).U32(0).U32(2).F32(0).Str("start").F32(1).Str("end");
    // Both variants occupy block 3, so every link stays the same. The integer entry carries no
    // name for the second controller.
    if (secondIsString)
        file.Block("NiStringExtraData").Raw().Link(-1).U32(0).Str("Leg");
    else
        file.Block("NiIntegerExtraData").Raw().Link(-1).U32(0).U32(5);
    // The first controller links on to block 5 and uses data block 6; the second ends the chain
    // with -1 and uses block 7.
    for (const std::int32_t next : {5, -1})
        file.Block("NiKeyframeController")
            .Raw()
            .Link(next)
            .U16(0x000C)
            .F32(1)
            .F32(0)
            .F32(0)
            .F32(1)
            .Link(0)
            .Link(next < 0 ? 7 : 6);
    // Each data block has two linear translation keys: (0, 0, 0) at time 0 and (x, 0, 0) at time
    // 1.
    for (const float x : {2.0f, 4.0f})
        file.Block("NiKeyframeData")
            .Raw()
            .U32(0)
            .U32(2)
            .U32(LINKEY)
            .F32(0)
            .F32(0)
            .F32(0)
            .F32(0)
            .F32(1)
            .F32(x)
            .F32(0)
            .F32(0)
            .U32(0);
    return file.Finish({0}).Bytes();
}
} // namespace

TEST(NiSequenceTest, OldestClipsConvertAndPlay)
{
    const std::vector<std::uint8_t> bytes = HelperClip(true);
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
    NiRefPtr<NiNode> root = animtest::MakeSkeleton();
    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);
    // The conversion moves the content out of the helper held by the stream; the checks further
    // down depend on this having happened.
    NiControllerSequence* clip = manager->AddSequenceFromStream(stream, 0);
    ASSERT_NE(nullptr, clip);
    EXPECT_STREQ("clip", clip->GetName());
    EXPECT_EQ(2u, clip->GetRecordCount());
    EXPECT_STREQ("Hip", clip->GetTag(0)->GetNodeName());
    EXPECT_STREQ("Leg", clip->GetTag(1)->GetNodeName());
    // The end time of 1 is that of the "end" text key, which shows the text keys came along with
    // the clip.
    EXPECT_FLOAT_EQ(1.0f, clip->FindKeyTime("end"));
    EXPECT_EQ(NiControllerSequence::CLAMP, clip->GetCycleType());
    EXPECT_FLOAT_EQ(1.0f, clip->GetEndKeyTime());

    ASSERT_TRUE(clip->Activate(0, true, 1.0f, 0.0f, nullptr, false));
    root->Update(0.0f);
    root->Update(0.5f);
    // At 0.5 the clip is halfway between its keys: Hip is at 2 x 0.5 = 1 and Leg at 4 x 0.5 = 2.
    // Swapped pairs would give 2 and 1.
    EXPECT_FLOAT_EQ(1.0f, root->FindByName("Hip")->GetTranslate().x);
    EXPECT_FLOAT_EQ(2.0f, root->FindByName("Leg")->GetTranslate().x);

    // Emptied, the helper is a plain named object.
    NiRefPtr<NiObjectNET> helper = static_cast<NiObjectNET*>(stream.GetTopLevelObject(0));
    EXPECT_EQ(nullptr, helper->GetControllers());
    EXPECT_EQ(0u, helper->GetExtraDataSize());
    animtest::ExpectRoundTrip(helper);

    // A second conversion finds the helper emptied; an index past the objects, nothing.
    EXPECT_EQ(nullptr, NiControllerSequence::ControllerSequenceFromStream(stream, 1));
    // An emptied helper still converts, giving a sequence with no entries and not null. The name
    // passed in replaces the stored "clip".
    NiRefPtr<NiSequence> again = NiSequence::SequenceFromStream(stream, 0, "renamed");
    ASSERT_TRUE(again);
    EXPECT_STREQ("renamed", again->GetName());
    EXPECT_EQ(0u, again->GetCount());
}

TEST(NiSequenceTest, PairsWithoutANameAreLeftOut)
{
    const std::vector<std::uint8_t> bytes = HelperClip(false);
    NiSceneStream stream;
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
    NiRefPtr<NiSequence> sequence = NiSequence::SequenceFromStream(stream, 0, nullptr);
    ASSERT_TRUE(sequence);
    ASSERT_EQ(2u, sequence->GetCount());
    EXPECT_STREQ("Hip", sequence->GetNameAt(0));
    // The second controller stays in the NiSequence with a null name. Without a node name it
    // cannot be bound, so the converted clip has no interpolator at index 1.
    EXPECT_EQ(nullptr, sequence->GetNameAt(1));
    EXPECT_NE(nullptr, sequence->GetControllerAt(1));
    NiRefPtr<NiControllerSequence> clip = NiControllerSequence::ControllerSequenceFromSequence(sequence);
    ASSERT_TRUE(clip);
    EXPECT_STREQ("Hip", clip->GetTag(0)->GetNodeName());
    EXPECT_EQ(nullptr, clip->GetInterpolatorAt(1));
    // Compares the objects themselves: the converted clip shares the text keys with its source.
    EXPECT_EQ(sequence->GetTextKeys(), clip->GetTextKeys());
}

TEST(NiSequenceTest, KeyframeManagersKeepTheClipsTheyCanReach)
{
    SceneFile file(0x0A010000, {"NiKeyframeManager", "NiSequence"});
    animtest::OldController(file, -1, -1).U32(2);
    // The first of the two entries names an external file that does not exist. It must be dropped
    // without failing the load, leaving a count of 1.
    file.Raw().U8(1).Str("gone").Str("no such folder\\missing.kf").U32(0);
    // The second entry is a link to block 1, the sequence written on the next line.
    file.Raw().U8(0).Link(1);
    file.Raw().U32(0).Str("inline").U32(7).Link(-1).U32(0);
    NiRefPtr<NiObject> loaded = animtest::LoadTop(file.Finish({0}).Bytes());
    ASSERT_TRUE(NiIsExactly(NiKeyframeManager::ms_kClassInfo, loaded));
    auto* manager = static_cast<NiKeyframeManager*>(loaded.Get());
    EXPECT_EQ(1u, manager->GetSequenceCount());
    EXPECT_EQ(nullptr, manager->GetSequence("gone"));
    ASSERT_NE(nullptr, manager->GetSequence("inline"));
    EXPECT_EQ(7u, manager->GetSequence("inline")->GetStoredValue());

    // Never written: a scene holding one saves without it.
    NiRefPtr<NiNode> node = new NiNode;
    manager->SetTarget(node);
    NiRefPtr<NiObject> saved = animtest::LoadTop(niftest::SaveToBytes(node));
    ASSERT_TRUE(saved);
    EXPECT_EQ(nullptr, static_cast<NiNode*>(saved.Get())->GetControllers());

    // An old clip saved on its own loads again.
    animtest::ExpectRoundTrip(manager->GetSequence("inline"));

    // Before 4.1.0.3 the clips are described inside the manager's block.
    SceneFile old(0x04000002, {"NiKeyframeManager", "NiKeyframeController"});
    old.Block("NiKeyframeManager").Raw().Link(-1).U16(0x000C).F32(1).F32(0).F32(0).F32(1).Link(-1).U32(1);
    // One clip, "walk", with a single pair: the name Hip and a link to the controller in block 1.
    old.Raw().U8(0).Str("walk").U32(3).Link(-1).U32(1).Str("Hip").Link(1);
    // This controller has no keyframe data, its last link being -1, and still has to appear in the
    // clip.
    old.Block("NiKeyframeController").Raw().Link(-1).U16(0x000C).F32(1).F32(0).F32(0).F32(1).Link(-1).Link(-1);
    const std::vector<std::uint8_t> oldBytes = old.Finish({0}).Bytes();
    // From here loaded no longer refers to the first manager, so the pointer manager is not used
    // again.
    loaded = animtest::LoadTop(oldBytes);
    ASSERT_TRUE(NiIsExactly(NiKeyframeManager::ms_kClassInfo, loaded));
    NiSequence* walk = static_cast<NiKeyframeManager*>(loaded.Get())->GetSequence("walk");
    ASSERT_NE(nullptr, walk);
    EXPECT_EQ(3u, walk->GetStoredValue());
    ASSERT_EQ(1u, walk->GetCount());
    EXPECT_STREQ("Hip", walk->GetNameAt(0));
    EXPECT_NE(nullptr, walk->GetControllerAt(0));
    animtest::ExpectDamageHandled(oldBytes);
    animtest::ExpectDamageHandled(HelperClip(true));
}
