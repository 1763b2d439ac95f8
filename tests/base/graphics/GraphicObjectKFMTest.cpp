/*
 * Builds a small animated man on disk, with a skinned walker, a hat in two bone levels and six
 * clips, and drives it through loading, attaching, bending, level choice and animation. The
 * fixture writes the files first, and the first call of Man then initializes the shared graphic
 * data and loads an object from it. Most animation tests request a code with SetAnimation, advance
 * the time and read the result from the animator. The registry, its preload flag and the code
 * tables are global, so TearDown puts them back after each test. Two tests need no files and work
 * on bare objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GraphicDataTestSupport.h"
#include "base/ai/AnimCodes.h"
#include "base/graphics/EShader.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObjectKFM.h"
#include "base/utils/StringConversion.h"
#include "engine/animation/NiBoneLODController.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiStringExtraData.h"
#include "engine/main/NiTexture.h"
#include "engine/main/NiTriShape.h"
#include "support/GoldenFile.h"
#include "tools/scenegen/SceneBuilders.h"

namespace graphicobjectkfmtest
{
using graphicdatatest::CastTree;

// One clip per code, each its own file and sequence name, so that clones keep them apart.
struct ClipFile
{
    int32 code;
    // Used three ways: as the stem of the .kf file, as the sequence name inside it and as the name
    // in the KFM text. They have to agree for the clip to be found.
    const char* name;
    // Chooses which of the two scene builders supplies the motion.
    bool walk;
    // Looping clips play on past their end, the others are clamped there. The layer test depends
    // on the difference.
    bool loops;
};
// The fallback tests lean on 110 and 114 being present and on 115, 116, 109 and 122 being absent.
// 600 is the only clamped clip. Changing a code here changes the expected targets below.
constexpr ClipFile kClips[] = {
    {110, "stand", false, true}, {114, "walk", true, true},   {440, "idle1", false, true},
    {500, "wave", true, true},   {501, "nod", false, true},   {600, "once", false, false},
};

std::string Transition(int32 to)
{
    return "\tTRANSITION#EVENTCODE " + std::to_string(to) +
           "#TYPE BLEND#DURATION 0.1#INTERMEDIATEANIMS 0#TEXTKEYPAIRS 0\r\n";
}

std::string ManKfm()
{
    std::string text = ";Dedivivu KFM File Version 1.0\r\nDEFAULTPATHS#0\r\nMODEL#man.nif#Root\r\n";
    for (const ClipFile& clip : kClips)
    {
        text += "ANIMATION#EVENTCODE " + std::to_string(clip.code) + "#" + clip.name + "#" + clip.name +
                ".kf#INDEX 0\r\n";
        // Each clip gets a blend to 110, 114 and 500 except to itself: 440 gets three transitions,
        // 114 only those to 110 and 500.
        for (const int32 to : {110, 114, 500})
            if (to != clip.code)
                text += Transition(to);
    }
    return text + "END_KFM_FILE\r\n";
}

NiNode* NamedNode(const char* name)
{
    // The node is returned without a reference held on it, so the caller has to attach it or store
    // it in a smart pointer.
    auto* node = new NiNode;
    node->SetName(name);
    return node;
}

// The walker (its skin under "HD") with a hat in two bone levels, one node each.
NiRefPtr<NiNode> BuildMan()
{
    NiRefPtr<NiNode> root = scenegen::BuildWalker();
    // The text names the bone levels a node serves: "NiBoneLOD#Skin#0#" is level 0 and
    // "NiBoneLOD#Skin#1#" is level 1. The tests below replace it to try other assignments.
    const char* hats[][2] = {{"man_hat", "NiBoneLOD#Skin#0#"}, {"man_hat_lod1", "NiBoneLOD#Skin#1#"}};
    for (const auto& [name, levels] : hats)
    {
        NiNode* hat = NamedNode(name);
        hat->AttachChild(scenegen::MakeBox("brim", 0.3f, 0.3f, 0.05f, false));
        hat->AddExtraData("UserPropBuffer", new NiStringExtraData(levels));
        root->AttachChild(hat);
    }
    return root;
}

// Gives each test its own folder with the man's files and a clean registry. Objects made by Man
// are kept until TearDown, so tests can hold plain references to them.
class GraphicObjectKFMTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The code tables must exist before an object resolves its first animation. TearDown
        // releases them again.
        AnimCodes::InitializeTables();
        m_tree.Save("A/actors/man.nif", BuildMan());
        for (const ClipFile& clip : kClips)
        {
            NiRefPtr<NiControllerSequence> sequence =
                clip.walk ? scenegen::BuildWalkerWalkClip() : scenegen::BuildWalkerIdleClip();
            // Several clips come from the same builder and would share a name. The rename keeps
            // them apart once they are loaded into one animator.
            sequence->SetName(clip.name);
            sequence->SetCycleType(clip.loops ? NiControllerSequence::LOOP : NiControllerSequence::CLAMP);
            m_tree.Save(std::string("A/actors/") + clip.name + ".kf", sequence);
        }
        m_tree.Write("A/actors/man.kfm", ManKfm());
        // The texture named after the model with "_n" is what makes the normal-mapped shader a
        // candidate in the shader test.
        m_tree.Write("A/actors/man_n.tga", graphicdatatest::GreyTga(4, 4));
        GRAPHICDATA()->m_CastFolders = {m_tree.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
    }
    void TearDown() override
    {
        // The objects go first because they hold loads counted in the registry's entries, which
        // Clear drops next.
        m_objects.clear();
        GRAPHICDATA()->Clear();
        // The flag outlives the test, so a test that ran without preloading has to hand it back
        // switched on.
        GRAPHICDATA()->SetPreloadAnimations(true);
        AnimCodes::Release();
    }

    // A loaded man; preload: the registry's flag for the whole test.
    GraphicObjectKFM& Man(bool preload = true, uint32 flags = 0)
    {
        // Only the first call in a test initializes the registry, so the preload argument of later
        // calls has no effect.
        if (!m_bInitialized)
        {
            GRAPHICDATA()->SetPreloadAnimations(preload);
            EXPECT_TRUE(GRAPHICDATA()->Initialize(false));
            m_bInitialized = true;
        }
        NiRefPtr<GraphicObjectKFM> man = new GraphicObjectKFM(u"actors", u"man");
        // Load chooses the shader, so a flag such as the one for normal maps has to be set before
        // it.
        man->m_uiFlags |= flags;
        EXPECT_TRUE(man->Load(u""));
        // The vector holds smart pointers, so the returned reference stays valid when later calls
        // make the vector grow.
        m_objects.push_back(man);
        return *man;
    }

    CastTree m_tree;
    bool m_bInitialized = false;
    std::vector<NiRefPtr<GraphicObjectKFM>> m_objects;
};

// One frame: the animation timer's advance, then the object's update.
void Frame(GraphicObjectKFM& object, float time)
{
    object.AdvanceAnimation(time);
    object.Update(time, nullptr);
}

std::vector<std::pair<float, float>> Ranges(const NiRangeLODData& data)
{
    std::vector<std::pair<float, float>> ranges;
    for (uint32 i = 0; i < data.GetRangeCount(); ++i)
        ranges.emplace_back(data.GetRange(i)->m_fNear, data.GetRange(i)->m_fFar);
    return ranges;
}

TEST(GraphicObjectKFMRanges, LevelsSpreadOverTheDetailThirdAndFourthDistances)
{
    using R = std::vector<std::pair<float, float>>;
    // The first level ends at the detail distance and the last one runs from the third distance to
    // the fourth. Levels between share the rest evenly: with four levels the stretch from 10 to 50
    // is cut at 10 + 40 / 2 = 30. With two levels there is no middle, so the last starts at 10. A
    // detail distance of 80 is cut to 50, which leaves the middle level the empty range 50 to 50.
    const struct
    {
        float distances[3];
        uint32 count;
        R expected;
    } cases[] = {
        {{10, 50, 100}, 3, R{{0, 10}, {10, 50}, {50, 100}}},
        {{10, 50, 100}, 4, R{{0, 10}, {10, 30}, {30, 50}, {50, 100}}},
        {{10, 50, 100}, 2, R{{0, 10}, {10, 100}}},
        {{10, 50, 100}, 1, R{{0, 10}}},
        {{10, 50, 100}, 0, R{}},
        // A detail distance beyond the third is cut to it.
        {{80, 50, 100}, 3, R{{0, 50}, {50, 50}, {50, 100}}},
    };
    GraphicObjectKFM object(u"actors", u"man");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        // The three values go to slots 1 to 3. Slot 0 is left alone and plays no part in the
        // expected ranges.
        for (int i = 0; i < 3; ++i)
            object.m_afDistances[static_cast<std::size_t>(i + 1)] = c.distances[i];
        NiRefPtr<NiRangeLODData> data = new NiRangeLODData;
        data->SetRangeCount(c.count);
        object.SetupLodRanges(*data);
        EXPECT_EQ(Ranges(*data), c.expected);
    }
}

TEST(GraphicObjectKFMGeometry, LevelNodesGiveMainGeometryAndPrefixedNodesNamedParts)
{
    NiRefPtr<NiNode> root = NamedNode("Root");
    // Names chosen around the edge of the matching: "lod" with or without a number counts as a
    // level, "lodx" does not. "man_hat_lod1" joins the part "man_hat", while "man_hat_lodx" has no
    // level number and becomes a part of its own. The object is called "Man", so the prefix has to
    // match without regard to case.
    for (const char* parent : {"HD", "lod1", "LOD:2", "lod", "lodx", "man_hat", "man_hat_lod1", "man_hat_lodx", "other"})
    {
        NiNode* node = NamedNode(parent);
        node->AttachChild(scenegen::MakeBox(parent, 1, 1, 1, false));
        root->AttachChild(node);
    }
    // This box has no level node above it and still has to end up in the main geometry.
    root->AttachChild(scenegen::MakeBox("hd", 1, 1, 1, false));
    GraphicObjectKFM man(u"actors", u"Man");
    man.m_spRoot = root;
    man.CollectGeometry();

    std::vector<std::string> main;
    for (const NiGeometry* geometry : man.m_kGeometry)
        main.emplace_back(geometry->GetName());
    EXPECT_EQ(main, (std::vector<std::string>{"HD", "lod1", "LOD:2", "lod", "hd"}));
    // Nine nodes give just two parts, "man_hat" with two nodes and "man_hat_lodx" with one.
    // "other" lacks the prefix and stays visible.
    ASSERT_EQ(man.m_NamedParts.size(), 2u);
    const STDvector<NiNode*>& hat = man.m_NamedParts.at("man_hat");
    ASSERT_EQ(hat.size(), 2u);
    EXPECT_STREQ(hat[1]->GetName(), "man_hat_lod1");
    EXPECT_EQ(man.m_NamedParts.at("man_hat_lodx").size(), 1u);
    for (NiNode* node : hat)
        EXPECT_TRUE(node->GetAppCulled()) << "parts start hidden";
    EXPECT_FALSE(root->FindByName("other")->GetAppCulled());
}

TEST_F(GraphicObjectKFMTest, ByReferenceLimbsTakeTheirBoneLevelsFromTheUserProperties)
{
    GraphicObjectKFM& man = Man();
    ASSERT_EQ(man.GetBoneLodCount(), 2);
    NiNode* a = man.m_NamedParts.at("man_hat")[0];
    NiNode* b = man.m_NamedParts.at("man_hat")[1];
    // Two texts for the hat's two nodes and the node expected at each bone level. In the second
    // row the nodes swap places. A level that no text claims still gets a node: in the row with
    // "#0#5#" level 1 takes a, which serves level 0, and in the last row level 0 falls to a, the
    // first node.
    const struct
    {
        const char* textA;
        const char* textB;
        NiNode* level0;
        NiNode* level1;
    } cases[] = {
        {"NiBoneLOD#Skin#0#1#", "", a, a},
        {"NiBoneLOD#Skin#1#", "NiBoneLOD#Skin#0#", b, a},
        // Without the closing '#' the last number is no level.
        {"NiBoneLOD#Skin#0#1", "NiBoneLOD#Skin#1#", a, b},
        // Levels past the skeleton's, damaged numbers and other texts are ignored.
        {"NiBoneLOD#Skin#0#5#", "NiBoneLOD#Skin#7#", a, a},
        {"NiBoneLOD#Skin#x#1#", "NiBoneLOD#Skin#-1#", a, a},
        {"", "NiBoneLOD#Skin#99999999999999#1#", a, b},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.textA) + " / " + c.textB);
        // The nodes still carry the text of the model or of the previous row, which has to go
        // before the new one is added under the same name.
        a->RemoveExtraData("UserPropBuffer");
        b->RemoveExtraData("UserPropBuffer");
        a->AddExtraData("UserPropBuffer", new NiStringExtraData(c.textA));
        b->AddExtraData("UserPropBuffer", new NiStringExtraData(c.textB));
        // The part is stored as "man_hat", so the capitals here show that the lookup ignores case.
        ASSERT_TRUE(man.AttachByReference(7, "Man_Hat", u"hat", u"actors", {}));
        const AttachmentRecord& record = man.m_kAttachments.at(7);
        ASSERT_EQ(record.m_kAnimated.size(), 2u);
        EXPECT_EQ(record.m_kAnimated[0].Get(), c.level0);
        EXPECT_EQ(record.m_kAnimated[1].Get(), c.level1);
        // A limb attached by reference clones nothing. Its attach point is the model's own node
        // for the current level, here level 0, which is unhidden and marked with the key.
        EXPECT_EQ(record.m_spAttachPoint.Get(), c.level0);
        EXPECT_FALSE(c.level0->GetAppCulled());
        auto* id = NiDynamicCast<NiIntegerExtraData>(c.level0->FindExtraData("ID"));
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(id->GetValue(), 7);

        ASSERT_TRUE(man.ForceDetach(7));
        EXPECT_TRUE(c.level0->GetAppCulled());
        EXPECT_EQ(c.level0->FindExtraData("ID"), nullptr);
        EXPECT_EQ(man.m_kAttachments.count(7), 0u);
    }

    // Refusals change nothing: key 0, a part the model lacks, a limb attached as a model.
    EXPECT_FALSE(man.AttachByReference(0, "man_hat", u"hat", u"actors", {}));
    EXPECT_FALSE(man.AttachByReference(8, "man_shoe", u"shoe", u"actors", {}));
    // A record written by hand, with a name but no animated nodes, takes the place of a limb
    // attached as a model. It is erased at the end so that unloading the man does not meet it.
    man.m_kAttachments[9].m_wsName = u"cap";
    EXPECT_FALSE(man.ForceDetach(9));
    EXPECT_FALSE(man.ForceDetach(8));
    EXPECT_EQ(man.m_kAttachments.size(), 1u);
    man.m_kAttachments.erase(9);
}

TEST_F(GraphicObjectKFMTest, UnloadingAByReferenceLimbReleasesNoLoadOfItsName)
{
    GraphicObjectKFM& first = Man();
    Man();
    EXPECT_EQ(GRAPHICDATA()->FindEntry(u"actors", u"man")->m_LoadCount, 2);
    // The limb carries the wearer's own resource name, as a part of that model does.
    ASSERT_TRUE(first.AttachByReference(3, "man_hat", u"man", u"actors", {}));
    first.Unload();
    // Two loads minus the one of the first man leave 1. If the limb had counted as a load as well,
    // the entry would be at 0 while the second man still uses it.
    EXPECT_EQ(GRAPHICDATA()->FindEntry(u"actors", u"man")->m_LoadCount, 1) << "the other man's load stays";
}

TEST_F(GraphicObjectKFMTest, BendsShareTheRotationAndSumForABoneInBothLists)
{
    GraphicObjectKFM& man = Man();
    // A rotation is divided by the number of bones in its list: 0.2 over Hip and Leg gives 0.1
    // each. The head list holds only Leg, which takes the full 0.3 and has it added to its share
    // of the spine. Components of 0.01 make no bend, while 0.02 does.
    const struct
    {
        NiPoint3 spine;
        NiPoint3 head;
        std::vector<std::pair<std::string, NiPoint3>> expected;
    } cases[] = {
        {NiPoint3(0.01f, -0.01f, 0.01f), NiPoint3(0, 0, -0.01f), {}},
        {NiPoint3(0.2f, 0, 0), NiPoint3(0, 0, 0), {{"Hip", NiPoint3(0.1f, 0, 0)}, {"Leg", NiPoint3(0.1f, 0, 0)}}},
        {NiPoint3(0.2f, 0, 0), NiPoint3(0, 0.3f, 0), {{"Hip", NiPoint3(0.1f, 0, 0)}, {"Leg", NiPoint3(0.1f, 0.3f, 0)}}},
        {NiPoint3(0, 0, 0), NiPoint3(0, 0, 0.02f), {{"Leg", NiPoint3(0, 0, 0.02f)}}},
    };
    man.SetBendSpineBones({"Hip", "Leg"});
    man.SetBendHeadBones({"Leg"});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected.size());
        man.m_kBendSpineRotation = c.spine;
        man.m_kBendHeadRotation = c.head;
        man.Update(0.0f, nullptr);
        // Update builds the list anew, so bends of the previous row must not linger: the first row
        // expects it empty.
        ASSERT_EQ(man.m_BoneBends.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
        {
            const GraphicObjectKFM::BoneBend& bend = man.m_BoneBends[i];
            EXPECT_EQ(std::string(bend.m_sBone), c.expected[i].first);
            EXPECT_NEAR(bend.m_fX, c.expected[i].second.x, 1e-6f);
            EXPECT_NEAR(bend.m_fY, c.expected[i].second.y, 1e-6f);
            EXPECT_NEAR(bend.m_fZ, c.expected[i].second.z, 1e-6f);
            EXPECT_TRUE(bend.m_bApplied) << bend.m_sBone;
        }
    }

    // A bend turns the bone in world axes about its parent's origin, after the animation.
    man.SetBendHeadBones({});
    man.SetBendSpineBones({"Leg"});
    man.m_kBendSpineRotation = NiPoint3(0, 0.5f, 0);
    man.Update(0.0f, nullptr);
    NiAVObject* hip = man.m_spRoot->FindByName("Hip");
    NiAVObject* leg = man.m_spRoot->FindByName("Leg");
    NiRotMatrix bend;
    bend.FromAnglesXYZ(0, 0.5f, 0);
    // The leg's offset is turned by the hip's world rotation first and by the bend after that.
    // With the bend on the left it acts in world axes. The formula leaves out scale, so it holds
    // only while the hip's world scale is 1.
    const NiPoint3 expected = hip->GetWorldTranslate() + bend * hip->GetWorldRotate() * leg->GetTranslate();
    const NiPoint3 moved = leg->GetWorldTranslate();
    EXPECT_NEAR(moved.x, expected.x, 1e-5f);
    EXPECT_NEAR(moved.z, expected.z, 1e-5f);
    // Guards the comparison above against passing for nothing: a bend about an axis along the
    // leg's offset would not move the leg at all.
    EXPECT_GT(std::fabs(moved.x - hip->GetWorldTranslate().x), 0.1f) << "the leg swung out";
}

TEST_F(GraphicObjectKFMTest, TheBoneLevelFollowsTheCameraDistance)
{
    GraphicObjectKFM& man = Man();
    man.m_uiFlags |= GraphicObject::kFlagActor;
    // The three distances split the camera range at 10, 50 and 100, and the samples below fall on
    // both sides of these limits.
    man.SetDistance(GraphicObject::kDistanceDetail, 10.0f);
    man.SetDistance(GraphicObject::kDistanceHide, 50.0f);
    man.SetDistance(GraphicObject::kDistanceFourth, 100.0f);
    ASSERT_TRUE(man.AttachByReference(4, "man_hat", u"hat", u"actors", {}));
    const AttachmentRecord& hat = man.m_kAttachments.at(4);
    ASSERT_EQ(man.m_kGeometry.size(), 1u);
    const NiGeometry& skin = *man.m_kGeometry[0];

    NiRefPtr<NiCamera> camera = new NiCamera;
    std::vector<std::string> lines;
    // 9.9 and 10 test the edge of the first level and 150 lies beyond the last distance. The way
    // back over 20 to 2 shows that the level, the hat's node and the skin's visibility recover
    // when the camera returns.
    for (const float distance : {5.0f, 9.9f, 10.0f, 60.0f, 150.0f, 20.0f, 2.0f})
    {
        camera->SetTranslate(NiPoint3(-distance, 0, 0));
        // The camera's world position is brought up to date before the man measures his distance
        // to it.
        camera->Update(0.0f);
        man.Update(0.0f, camera);
        // Five characters keep the label short and steady: 9.9 prints as "9.900" and 150 as
        // "150.0".
        lines.push_back(std::to_string(distance).substr(0, 5) + " level " + std::to_string(man.m_iLodLevel) +
                        " bones " + std::to_string(man.GetBoneLodLevel()) + " hat " +
                        hat.m_spAttachPoint->GetName() + (hat.m_spAttachPoint->GetAppCulled() ? " hidden" : " shown") +
                        " skin" + (skin.GetAppCulled() ? " hidden" : " shown"));
    }
    EXPECT_TRUE(testsupport::MatchesGolden("base/graphics", "kfm_bone_levels.txt", lines));
}

TEST_F(GraphicObjectKFMTest, ANormalMappedChoiceFallsBackWithoutTangentData)
{
    // "man_n" makes the normal-mapped skinning shader the choice; the model has no tangents.
    GraphicObjectKFM& man = Man(true, GraphicObject::kFlagNormalMaps);
    ASSERT_FALSE(man.m_kGeometry.empty());
    EXPECT_EQ(man.m_iShader, kShaderLitSkinning);
    // The choice and the applied shader agree after the fallback, so a later comparison of the two
    // sees nothing left to change.
    EXPECT_EQ(man.m_iAppliedShader, kShaderLitSkinning);
    EXPECT_TRUE(man.m_kLoadedTextures.empty()) << "the normal map's load is given back";
    EXPECT_EQ(GRAPHICDATA()->FindEntry(u"actors", u"man_n")->m_LoadCount, 0);
    // Asked directly, ChooseShader still answers with the normal-mapped shader. The step back to
    // plain skinning therefore happens when the shader is applied, not when it is chosen.
    EXPECT_EQ(man.ChooseShader(u"man", u"actors", u"", man.m_kGeometry[0]), kShaderLitSkinningNBT);

    // Without the flag the plain skinning shader is chosen and nothing is loaded for it.
    GraphicObjectKFM& plain = Man();
    EXPECT_EQ(plain.m_iShader, kShaderLitSkinning);
    // An object that was never loaded has no scene, and GetRoot answers null instead of failing.
    EXPECT_EQ(GraphicObjectKFM(u"actors", u"man").GetRoot(0), nullptr);
    EXPECT_STREQ(plain.GetRoot(1)->GetName(), "HD");
    EXPECT_STREQ(plain.GetRoot(2)->GetName(), "WalkerSkin") << "no LOD node: the first triangle geometry";
}

// ---- Animation control ----------------------------------------------------------------

TEST_F(GraphicObjectKFMTest, TheRequestedAnimationFallsBackThreeTimesThenKeepsTheTarget)
{
    GraphicObjectKFM& man = Man();
    NiCharacterAnimator* manager = man.GetActorManager();
    // Built, the default request resolved to stand.
    EXPECT_EQ(manager->GetTargetID(), 110);
    EXPECT_EQ(man.m_iRequestedAnimation, 110);

    // Requested code and the code expected to play. A code without a sequence is replaced by its
    // fallback, up to three times in a row, and the requested animation then records the code that
    // was found.
    const struct
    {
        int32 code;
        int32 target;
    } cases[] = {
        {114, 114},
        {116, 114},        // walk's variant falls back to walk
        {122, 110},        // 122 -> 115 -> 109 -> 110: the third fallback
        {999, 110},        // outside the code table
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        // Moving to 440 first gives every row a different starting target. Without it a row could
        // pass because the wanted code was already playing.
        man.SetAnimation(440, false, nullptr, false);
        man.SetAnimation(c.code, false, nullptr, false);
        EXPECT_EQ(manager->GetTargetID(), c.target);
        EXPECT_EQ(man.m_iRequestedAnimation, c.target);
    }

    // Without stand the chain ends on nothing: the target stays.
    man.SetAnimation(114, false, nullptr, false);
    // With stand gone, the chain 122, 115, 109, 110 finds no sequence at any step.
    manager->UnloadSequence(110);
    manager->SetTargetSequence(114);
    man.SetAnimation(122, false, nullptr, false);
    EXPECT_EQ(manager->GetTargetID(), 114);

    // The same code again does nothing, even when its sequence has meanwhile stopped.
    manager->Reset();
    // The object compares the code with the one it last requested, not with what the animator is
    // playing, so the reset goes unnoticed here.
    man.SetAnimation(114, false, nullptr, false);
    EXPECT_EQ(manager->GetTargetID(), NiCharacterAnimator::kNoCode);
    // A direct request starts over.
    man.SetAnimation(114, true, nullptr, false);
    EXPECT_EQ(manager->GetTargetID(), 114);
}

TEST_F(GraphicObjectKFMTest, ANewActorPlaysItsDefaultAnimationAtItsFirstAdvance)
{
    // A forced request, or any request to an actor whose animation is forced (a preview's
    // own), is advanced to its time at once: the blend to walk has begun.
    const struct
    {
        const char* what;
        bool force;
        uint8 forcedActor;
        bool blending;
    } cases[] = {
        {"a plain request waits for the next advance", false, 0, false},
        {"a forced request", true, 0, true},
        {"an actor whose animation is forced", false, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GraphicObjectKFM& man = Man();
        NiCharacterAnimator* manager = man.GetActorManager();
        // A loaded actor has a target but no current sequence. The first advance, even to time 0,
        // starts it.
        EXPECT_EQ(manager->GetCurrentID(), NiCharacterAnimator::kNoCode);
        man.AdvanceAnimation(0.0f);
        EXPECT_EQ(manager->GetCurrentID(), 110);
        man.m_bForceAnimation = c.forcedActor;
        const float now = 2.0f;
        man.SetAnimation(114, false, &now, c.force);
        EXPECT_EQ(manager->GetCurrentID(), 110);
        // The current code is still 110 in every row, since a blend has at most begun. The next
        // code tells whether the request was advanced to the given time at once or is waiting.
        EXPECT_EQ(manager->GetNextID() == 114, c.blending);
    }
}

TEST_F(GraphicObjectKFMTest, LayersPlayAtTheirWeightsAndStopAtTheirEndUnlessTheyLoop)
{
    GraphicObjectKFM& man = Man();
    NiCharacterAnimator* manager = man.GetActorManager();
    man.AdvanceAnimation(0.0f);
    // The weight list is shorter than the code list: 500 gets 0.5, and 501, which has no entry,
    // gets 1.
    man.SetLayeredAnimations({500, 501}, {0.5f});
    EXPECT_EQ(man.m_LayeredSequences, (std::set<uint32>{500, 501}));
    EXPECT_FLOAT_EQ(manager->GetSequence(500)->GetWeight(), 0.5f);
    EXPECT_FLOAT_EQ(manager->GetSequence(501)->GetWeight(), 1.0f);

    // A negative weight: 0 for one playing, as given for a new one.
    man.SetLayeredAnimations({500, 501, 600}, {-1.0f, 1.0f, -0.5f});
    EXPECT_FLOAT_EQ(manager->GetSequence(500)->GetWeight(), 0.0f);
    EXPECT_FLOAT_EQ(manager->GetSequence(600)->GetWeight(), -0.5f);

    // Past their end the looping ones play on; the clamped one stops.
    for (float t = 0.1f; t < 2.5f; t += 0.1f)
        Frame(man, t);
    EXPECT_EQ(man.m_LayeredSequences, (std::set<uint32>{500, 501}));

    // Dropped from the list, a layer stops; an empty list stops them all.
    man.SetLayeredAnimations({501}, {});
    EXPECT_EQ(man.m_LayeredSequences, (std::set<uint32>{501}));
    man.SetLayeredAnimations({}, {});
    EXPECT_TRUE(man.m_LayeredSequences.empty());
    // A stopped layer is marked for unloading even with preloading on, unlike a main animation
    // that has been left.
    EXPECT_EQ(man.m_UnloadCandidates.count(501), 1u);
}

TEST_F(GraphicObjectKFMTest, OnDemandSequencesAreUnloadedAfterUseThroughTheListener)
{
    GraphicObjectKFM& man = Man(false);
    NiCharacterAnimator* manager = man.GetActorManager();
    // Built without preloading: only the resident basic sequences are there.
    EXPECT_NE(manager->GetSequence(110), nullptr);
    EXPECT_NE(manager->GetSequence(440), nullptr);
    EXPECT_EQ(manager->GetSequence(500), nullptr);

    float t = 0.0f;
    // The time is captured by reference and carries on from call to call, so it never runs
    // backwards. Each call only names the moment to reach.
    const auto advanceTo = [&](float end) {
        for (; t <= end; t += 0.05f)
            Frame(man, t);
    };
    advanceTo(0.5f);
    man.SetAnimation(500, false, nullptr, false);
    // The sequence is there right after the request, before any frame has passed.
    ASSERT_NE(manager->GetSequence(500), nullptr) << "loaded on demand";
    advanceTo(1.0f);
    EXPECT_EQ(manager->GetCurrentID(), 500);
    man.SetAnimation(114, false, nullptr, false);
    // A second of frames lets the blend from 500 to 114 finish. A sequence can be unloaded only
    // once it is no longer active.
    advanceTo(2.0f);
    EXPECT_EQ(manager->GetCurrentID(), 114);
    EXPECT_EQ(manager->GetSequence(500), nullptr) << "left and inactive: unloaded";
    EXPECT_TRUE(man.m_UnloadCandidates.empty());

    // A resident code played as a layer is unloaded after use and not loaded again on demand.
    man.SetLayeredAnimations({440}, {1.0f});
    advanceTo(2.5f);
    man.SetLayeredAnimations({}, {});
    advanceTo(3.5f);
    EXPECT_EQ(manager->GetSequence(440), nullptr);
    man.SetAnimation(440, false, nullptr, false);
    // Sequence 440 belongs to the resident set, and on-demand loading passes that set over. Once
    // unloaded it counts as missing, and the request takes the usual fallback to 110.
    EXPECT_EQ(manager->GetTargetID(), 110) << "idle falls back to stand";
}

TEST_F(GraphicObjectKFMTest, WithPreloadingNothingIsUnloadedByTheMainAnimation)
{
    GraphicObjectKFM& man = Man();
    NiCharacterAnimator* manager = man.GetActorManager();
    float t = 0.0f;
    for (const int32 code : {500, 114})
    {
        man.SetAnimation(code, false, nullptr, false);
        // The end is fixed once per code, a second after the time reached so far, which leaves
        // room for the blend to complete.
        for (const float end = t + 1.0f; t <= end; t += 0.05f)
            Frame(man, t);
        EXPECT_EQ(manager->GetCurrentID(), code);
    }
    EXPECT_NE(manager->GetSequence(500), nullptr);
    EXPECT_TRUE(man.m_UnloadCandidates.empty());
}

TEST_F(GraphicObjectKFMTest, ARiderSyncsWithItsMountOnlyOnTheSameCode)
{
    GraphicObjectKFM& mount = Man();
    GraphicObjectKFM& rider = Man();
    // The mount is stepped to about 0.6 while the rider has its first advance at that time, so
    // both play stand but at different points of it.
    for (float t = 0.0f; t < 0.7f; t += 0.1f)
        mount.AdvanceAnimation(t);
    rider.AdvanceAnimation(0.6f);
    rider.SetAnimation(114, false, nullptr, false);
    EXPECT_FALSE(rider.SyncAnimationWithParent(&mount)) << "another code";
    EXPECT_FALSE(rider.SyncAnimationWithParent(nullptr));
    // The direct request puts the rider back on the mount's code, without which the sync is
    // refused.
    rider.SetAnimation(110, true, nullptr, false);
    ASSERT_TRUE(rider.SyncAnimationWithParent(&mount));
    mount.AdvanceAnimation(0.8f);
    rider.AdvanceAnimation(0.8f);
    // After one more advance to the same time both sequences have to stand at the same point, the
    // rider's late start being evened out.
    EXPECT_NEAR(rider.GetActorManager()->GetSequence(110)->GetLastSeqTime(),
                mount.GetActorManager()->GetSequence(110)->GetLastSeqTime(), 1e-4f);
}

TEST_F(GraphicObjectKFMTest, BoneScalesGoToTheNamedTargetsAndOneElsewhere)
{
    GraphicObjectKFM& man = Man();
    ASSERT_NE(man.m_spTransformController, nullptr);
    // Raised by hand so that the next check shows SetBoneScales clearing it.
    man.m_bBoneScalesDirty = 1;
    // The list of scales is shorter than the names: the missing ones scale by 1.
    man.SetBoneScales({"Leg", "Hip"}, {2.0f});
    EXPECT_FALSE(man.m_bBoneScalesDirty);
    NiMultiTargetTransformController* controller = man.m_spTransformController;
    // The controller keeps its targets in its own order, so scales are matched by bone name and
    // not by their place in the list. "Hip" is named without a scale and gets 1, as do targets
    // that are not named.
    for (uint16 i = 0; i < controller->InterpolatorCount(); ++i)
    {
        const std::string name = controller->GetTargetAt(i)->GetName();
        EXPECT_FLOAT_EQ(controller->GetScaleFactor(i), name == "Leg" ? 2.0f : 1.0f) << name;
    }
}
} // namespace graphicobjectkfmtest
