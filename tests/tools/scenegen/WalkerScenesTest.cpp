/*
 * Checks the generated walker and sheep samples, both as bytes on disk and as loaded, playing
 * objects. The first test compares the files with what the scenegen builders return now, and the
 * next two load the character description in its text and binary forms and cut the binary one
 * short. PlayWalker then turns a description into a table of bone poses per frame, which is held
 * against a recorded table and against the other form. The last tests read single poses and the
 * sheep's vertices directly. The samples come from the build folder, so they have to be generated
 * before these tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKfmDocument.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NifTestSupport.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
std::string SamplePath(const std::string& name)
{
    return std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/" + name;
}

// A file that cannot be opened gives an empty vector, not an error, so a missing sample shows up
// as a byte mismatch in the caller. Binary mode keeps line ends from being translated, which would
// spoil the comparison.
std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Durations and weights are compared exactly, here and in ExpectSameDocument: both forms have to
// yield the same float, not a close one. An ASSERT in these helpers leaves only the helper, so the
// calling test carries on after it.
void ExpectSameTransition(const NiKfmTransition& a, const NiKfmTransition& b)
{
    EXPECT_EQ(a.m_uiType, b.m_uiType);
    EXPECT_EQ(a.m_fDuration, b.m_fDuration);
    EXPECT_EQ(a.m_uiMarker, b.m_uiMarker);
    // The sizes must agree before the loop, since it indexes both lists with a's count.
    ASSERT_EQ(a.m_kTextKeyPairs.size(), b.m_kTextKeyPairs.size());
    for (std::size_t i = 0; i < a.m_kTextKeyPairs.size(); ++i)
    {
        EXPECT_EQ(a.m_kTextKeyPairs[i].m_kSourceKey, b.m_kTextKeyPairs[i].m_kSourceKey);
        EXPECT_EQ(a.m_kTextKeyPairs[i].m_kDestKey, b.m_kTextKeyPairs[i].m_kDestKey);
    }
    ASSERT_EQ(a.m_kChain.size(), b.m_kChain.size());
    for (std::size_t i = 0; i < a.m_kChain.size(); ++i)
    {
        EXPECT_EQ(a.m_kChain[i].m_iCode, b.m_kChain[i].m_iCode);
        EXPECT_EQ(a.m_kChain[i].m_fDuration, b.m_kChain[i].m_fDuration);
    }
}

// Everything the two forms can say.
void ExpectSameDocument(NiKfmDocument& a, NiKfmDocument& b)
{
    EXPECT_EQ(a.GetModelPath(), b.GetModelPath());
    EXPECT_EQ(a.GetModelRoot(), b.GetModelRoot());
    ExpectSameTransition(a.GetDefaultSync(), b.GetDefaultSync());
    ExpectSameTransition(a.GetDefaultNonSync(), b.GetDefaultNonSync());
    // Equal code lists, order included, are what allow the loop to look up each of a's codes in b
    // and dereference the result without a null test.
    ASSERT_EQ(a.GetSequenceCodes(), b.GetSequenceCodes());
    for (std::int32_t code : a.GetSequenceCodes())
    {
        const NiKfmSequenceDesc& sa = *a.GetSequence(code);
        const NiKfmSequenceDesc& sb = *b.GetSequence(code);
        EXPECT_EQ(sa.m_kName, sb.m_kName);
        EXPECT_EQ(sa.m_kFile, sb.m_kFile);
        EXPECT_EQ(sa.m_uiAnimIndex, sb.m_uiAnimIndex);
        ASSERT_EQ(sa.m_kTransitions.GetCodes(), sb.m_kTransitions.GetCodes());
        for (std::int32_t dest : sa.m_kTransitions.GetCodes())
            ExpectSameTransition(*a.FindTransition(code, dest), *b.FindTransition(code, dest));
    }
    ASSERT_EQ(a.GetLayerGroups().GetCodes(), b.GetLayerGroups().GetCodes());
    for (std::int32_t id : a.GetLayerGroups().GetCodes())
    {
        // Find gives a pointer to the stored pointer, hence the two stars. The ids were compared
        // just above, so each one is known to both documents.
        const NiKfmLayerGroup& ga = **a.GetLayerGroups().Find(id);
        const NiKfmLayerGroup& gb = **b.GetLayerGroups().Find(id);
        EXPECT_EQ(ga.m_kName, gb.m_kName);
        ASSERT_EQ(ga.m_kLayers.size(), gb.m_kLayers.size());
        for (std::size_t i = 0; i < ga.m_kLayers.size(); ++i)
        {
            EXPECT_EQ(ga.m_kLayers[i].m_iCode, gb.m_kLayers[i].m_iCode);
            EXPECT_EQ(ga.m_kLayers[i].m_uiPriority, gb.m_kLayers[i].m_uiPriority);
            EXPECT_EQ(ga.m_kLayers[i].m_fWeight, gb.m_kLayers[i].m_fWeight);
            EXPECT_EQ(ga.m_kLayers[i].m_iSyncCode, gb.m_kLayers[i].m_iSyncCode);
        }
    }
}
} // namespace

TEST(WalkerScenesTest, CharacterFilesAreWrittenAsBuilt)
{
    for (const scenegen::CharacterFile& file : scenegen::GetCharacterFiles())
        EXPECT_EQ(file.m_pfnBuild(), ReadBytes(SamplePath(file.m_pcFileName))) << file.m_pcFileName;
    // Each clip is checked twice: the builder's output must equal the file, and the file loaded
    // and saved again must give the same bytes. The second check catches data that the stream
    // drops or changes on the way through.
    for (const scenegen::Clip& clip : scenegen::GetClips())
    {
        SCOPED_TRACE(clip.m_pcFileName);
        const std::vector<std::uint8_t> bytes = ReadBytes(SamplePath(clip.m_pcFileName));
        const NiRefPtr<NiControllerSequence> built = clip.m_pfnBuild();
        EXPECT_EQ(niftest::SaveToBytes({built}), bytes);
        NiSceneStream stream;
        // A failed load ends the whole test, so later clips go unchecked; the trace above names
        // the clip that stopped it.
        ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
        ASSERT_EQ(1u, stream.GetTopLevelObjectCount());
        EXPECT_EQ(bytes, niftest::SaveToBytes({stream.GetTopLevelObject(0)}));
    }
}

TEST(WalkerScenesTest, TextAndBinaryDescriptionsLoadEqual)
{
    NiRefPtr<NiKfmDocument> text = new NiKfmDocument;
    NiRefPtr<NiKfmDocument> binary = new NiKfmDocument;
    ASSERT_EQ(NiKfmDocument::SUCCESS, text->LoadFile(SamplePath("walker.kfm").c_str()));
    ASSERT_EQ(NiKfmDocument::SUCCESS, binary->LoadFile(SamplePath("walker_b.kfm").c_str()));
    ExpectSameDocument(*text, *binary);

    // The game's codes: idle is "stand" (110) and "idle1" (440) on the same clip, the turns
    // 111 and 112, walk 114.
    std::vector<std::int32_t> codes = text->GetSequenceCodes();
    // Sorted so that the expected list does not depend on the order in which the document keeps
    // its sequences.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ((std::vector<std::int32_t>{110, 111, 112, 114, 440}), codes);
    EXPECT_EQ(text->GetBasePath() + "walker_idle.kf", text->GetSequenceFilePath(110));
    EXPECT_EQ(text->GetBasePath() + "walker_idle.kf", text->GetSequenceFilePath(440));
    EXPECT_EQ(text->GetBasePath() + "walker_turnleft.kf", text->GetSequenceFilePath(111));
    EXPECT_EQ(text->GetBasePath() + "walker_turnright.kf", text->GetSequenceFilePath(112));
    EXPECT_EQ(text->GetBasePath() + "walker.nif", text->GetModelFilePath());
    // Transitions are looked up by source, then destination, and the two directions differ: 110 to
    // 114 blends, while 114 to 110 morphs.
    const NiKfmTransition* blend = text->FindTransition(110, 114);
    ASSERT_NE(nullptr, blend);
    EXPECT_EQ(NiKfmTransition::BLEND, blend->m_uiType);
    EXPECT_EQ(0.3f, blend->m_fDuration);
    const NiKfmTransition* morph = text->FindTransition(114, 110);
    ASSERT_NE(nullptr, morph);
    EXPECT_EQ(NiKfmTransition::MORPH, morph->m_uiType);
    EXPECT_EQ(1u, text->GetLayerGroups().GetCount());
}

TEST(WalkerScenesTest, EveryCutOfTheBinaryDescriptionIsRefused)
{
    const std::vector<std::uint8_t> file = scenegen::BuildWalkerBinaryKfm();
    // Index of the first line end, which is also the length of the header line without it. From
    // this length on the header text is complete, so a refusal must come from what follows it.
    const std::size_t headerLine = static_cast<std::size_t>(
        std::find(file.begin(), file.end(), static_cast<std::uint8_t>('\n')) - file.begin());
    // The loop stops one byte short of the full file, so each length tried is a real cut. A new
    // document per cut keeps one failed load from affecting the next.
    for (std::size_t length = 0; length < file.size(); ++length)
    {
        NiMemoryStream stream(file.data(), length);
        NiRefPtr<NiKfmDocument> document = new NiKfmDocument;
        const std::int32_t result = document->Load(stream);
        // Shorter cuts leave a header of another version (";... Version 1" is an empty
        // text file); they only must not crash.
        if (length >= headerLine)
        {
            EXPECT_EQ(NiKfmDocument::BAD_FORMAT, result) << length;
        }
    }
}

namespace
{
// The walker played from its description: idle from 0, walk wanted at 0.5 and idle again at
// 2.5; per frame at 30 fps for 4 s the time and both bones' local translation and rotation.
std::vector<std::vector<float>> PlayWalker(const std::string& kfm)
{
    // A row has 25 columns: time in 0, Hip translation in 1 to 3, Hip rotation in 4 to 12 row by
    // row, then Leg translation in 13 to 15 and Leg rotation in 16 to 24.
    std::vector<std::vector<float>> rows;
    NiRefPtr<NiCharacterAnimator> animator = NiCharacterAnimator::Create(SamplePath(kfm).c_str(), false, true, nullptr);
    // EXPECT with an early return, because ASSERT only compiles in functions returning void. The
    // caller notices the failure by the row count.
    EXPECT_NE(nullptr, animator);
    if (!animator)
        return rows;
    NiAVObject* root = animator->GetModelRoot();
    NiAVObject* bones[2] = {root->FindByName("Hip"), root->FindByName("Leg")};
    EXPECT_TRUE(bones[0] && bones[1]);
    if (!bones[0] || !bones[1])
        return rows;
    // Both ends are included, which gives 121 rows for 4 s.
    for (int frame = 0; frame <= 120; ++frame)
    {
        // Computed from the frame number and not summed up, so rounding errors do not build up
        // over the run.
        const float time = static_cast<float>(frame) / 30.0f;
        // Frame 75 is 2.5 s and frame 15 below is 0.5 s. The target is set before that frame's
        // update, so the change starts at exactly that time.
        if (frame == 0 || frame == 75)
        {
            EXPECT_TRUE(animator->SetTargetSequence(110));
        }
        if (frame == 15)
        {
            EXPECT_TRUE(animator->SetTargetSequence(114));
        }
        // The animator goes first and the scene follows with the same time; the bones are read
        // only after both.
        animator->Update(time);
        root->Update(time);
        std::vector<float> row = {time};
        for (NiAVObject* bone : bones)
        {
            const NiPoint3& translate = bone->GetTranslate();
            row.insert(row.end(), {translate.x, translate.y, translate.z});
            const NiRotMatrix& rotate = bone->GetRotate();
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    row.push_back(rotate.GetEntry(r, c));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
} // namespace

TEST(WalkerScenesTest, WalkerPlaysItsTransitionsAsRecorded)
{
    const std::vector<std::vector<float>> text = PlayWalker("walker.kfm");
    // Guards the fixed row numbers used below as well as catching a run that gave up early.
    ASSERT_EQ(121u, text.size());
    EXPECT_TRUE(animtest::MatchesGoldenCsv("walker.csv", text, 1e-5f));
    // The binary description plays the same curves.
    const std::vector<std::vector<float>> binary = PlayWalker("walker_b.kfm");
    ASSERT_EQ(text.size(), binary.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        for (std::size_t j = 0; j < text[i].size(); ++j)
            ASSERT_NEAR(text[i][j], binary[i][j], 1e-5f) << "row " << i << " column " << j;
    // The bones moved: idle and walk differ.
    EXPECT_NE(text[10][4], text[60][4]);
}

// Each code plays its own clip: at mid-clip the turns swing the hip about the up axis, left
// and right opposite ways, and "idle1" shows the idle's pose.
TEST(WalkerScenesTest, TurnsAndTheIdleVariantPlayTheirClips)
{
    // Every call creates its own animator, so no transition from an earlier code mixes into the
    // pose. An ASSERT inside leaves only the lambda, with the output arguments unset.
    const auto hipAt = [](std::int32_t code, NiRotMatrix& rotate, NiPoint3& translate)
    {
        NiRefPtr<NiCharacterAnimator> animator =
            NiCharacterAnimator::Create(SamplePath("walker.kfm").c_str(), false, true, nullptr);
        ASSERT_NE(nullptr, animator);
        NiAVObject* root = animator->GetModelRoot();
        NiAVObject* hip = root->FindByName("Hip");
        ASSERT_NE(nullptr, hip);
        ASSERT_TRUE(animator->SetTargetSequence(code));
        // Steps up to 0.5 s; the pose read afterwards is the one at that last time.
        for (const float time : {0.0f, 0.25f, 0.5f})
        {
            animator->Update(time);
            root->Update(time);
        }
        rotate = hip->GetRotate();
        translate = hip->GetTranslate();
    };
    NiRotMatrix left, right, idle, variant;
    NiPoint3 leftAt, rightAt, idleAt, variantAt;
    hipAt(111, left, leftAt);
    hipAt(112, right, rightAt);
    hipAt(110, idle, idleAt);
    hipAt(440, variant, variantAt);
    // About z by a: the entry (0, 1) is sin a with the engine's rows, up to sign.
    EXPECT_NEAR(std::abs(left.GetEntry(0, 1)), std::sin(0.25f), 1e-3f);
    // The check above ignores the sign, so it would accept two turns the same way; this one
    // demands opposite signs of equal size.
    EXPECT_NEAR(left.GetEntry(0, 1), -right.GetEntry(0, 1), 1e-5f);
    EXPECT_NEAR(0.98f, leftAt.z, 1e-5f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(idle.GetEntry(r, c), variant.GetEntry(r, c), 1e-6f) << r << ", " << c;
    EXPECT_NEAR(idleAt.z, variantAt.z, 1e-6f);
    EXPECT_NEAR(1.02f, idleAt.z, 1e-5f);
}

// The sheep stands on four legs inside the box the pen and its probes have always used: its
// lowest points are the feet, clear of the body's corners and of its middle, so that the legs
// show apart; the whole still on the two bones under "HD".
TEST(WalkerScenesTest, SheepStandsOnFourLegsWithinItsBox)
{
    NiRefPtr<NiNode> root = scenegen::BuildSheep();
    ASSERT_NE(nullptr, root->FindByName("Hip"));
    ASSERT_NE(nullptr, root->FindByName("Leg"));
    auto* shape = NiDynamicCast<NiTriShape>(root->FindByName("SheepSkin"));
    ASSERT_NE(nullptr, shape);
    EXPECT_EQ(root->FindByName("HD"), shape->GetParent());
    const NiGeometryData* data = shape->GetModelData();
    // Starts inside out, so the first vertex replaces all six values. With no vertices the bounds
    // would stay at 1e9 and fail below.
    NiPoint3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
    for (std::uint16_t v = 0; v < data->GetVertexCount(); ++v)
    {
        const NiPoint3& p = data->GetVertices()[v];
        low = NiPoint3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = NiPoint3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    // Lowest x, y, z, then highest x, y, z. The box is not centred in x: it runs from -0.5 to
    // 0.75.
    const float want[6] = {-0.5f, -0.25f, 0.175f, 0.75f, 0.25f, 0.85f};
    const float got[6] = {low.x, low.y, low.z, high.x, high.y, high.z};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(want[i], got[i], 1e-5f) << "bound " << i;
    std::vector<NiPoint3> feet;
    for (std::uint16_t v = 0; v < data->GetVertexCount(); ++v)
        if (std::fabs(data->GetVertices()[v].z - low.z) < 1e-5f)
            feet.push_back(data->GetVertices()[v]);
    // Counts vertices, not distinct positions, so a foot corner stored once per face would be
    // counted several times and break the 16.
    ASSERT_EQ(16u, feet.size()) << "four legs of four lower corners";
    int quadrants[4] = {};
    for (const NiPoint3& p : feet)
    {
        EXPECT_LT(std::fabs(p.x), 0.45f) << "a foot under the body's end";
        EXPECT_GT(std::fabs(p.x), 0.2f) << "a foot under the body's middle";
        // Positive x adds 1 and positive y adds 2, so a foot corner at (-0.3, 0.1) counts in
        // quadrant 2. Four in each quadrant means one leg per corner of the body.
        ++quadrants[(p.x > 0 ? 1 : 0) + (p.y > 0 ? 2 : 0)];
    }
    for (const int n : quadrants)
        EXPECT_EQ(4, n);
}
