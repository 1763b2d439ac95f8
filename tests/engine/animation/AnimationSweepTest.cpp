// Seeded damage sweeps over every KF and KFM sample the build ships: each damaged copy is
// refused cleanly or used, and what loads saves to bytes that load and save the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/NiCharacterAnimator.h"
#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKfmDocument.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiSceneStream.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"

namespace
{
using Bytes = std::vector<std::uint8_t>;

const float kPlayTimes[] = {0.0f, 0.4f, 1.3f, 3.7f};

std::string SamplesFolder()
{
    return std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/";
}

// The samples of one extension, sorted by name.
std::vector<std::string> SampleNames(const char* extension)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SamplesFolder()))
        if (entry.path().extension() == extension)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Bytes ReadSample(const std::string& name)
{
    const std::string text = testsupport::ReadFile(SamplesFolder() + name);
    return Bytes(text.begin(), text.end());
}

// 0 .. count - 1 for the block count of a scene file (after the header line, the version
// and the user version).
std::vector<std::uint32_t> BlockIndices(const Bytes& file)
{
    const auto line = std::find(file.begin(), file.end(), static_cast<std::uint8_t>('\n'));
    const std::size_t at = static_cast<std::size_t>(line - file.begin()) + 1 + 8;
    std::uint32_t count = 0;
    if (at + 4 <= file.size())
        std::memcpy(&count, file.data() + at, 4);
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i < count && i < 64; ++i)
        indices.push_back(i);
    return indices;
}

Bytes SaveStream(NiSceneStream& stream)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    const bool saved = stream.Save(buffer, size);
    Bytes bytes = saved ? Bytes(buffer, buffer + size) : Bytes();
    delete[] buffer;
    return bytes;
}

// Plays every sequence of the stream on a fresh walker at four times, then lets them go.
void PlayOnWalker(NiSceneStream& clips, const Bytes& walker)
{
    NiSceneStream model;
    ASSERT_TRUE(model.Load(walker.data(), walker.size()));
    auto* root = static_cast<NiAVObject*>(model.GetTopLevelObject(0));
    NiRefPtr<NiControllerManager> manager = new NiControllerManager(root, false);
    std::vector<NiControllerSequence*> added;
    for (std::uint32_t i = 0; i < clips.GetTopLevelObjectCount(); ++i)
        if (NiControllerSequence* sequence = manager->AddSequenceFromStream(clips, i))
        {
            sequence->Activate(0, true, 1.0f, 0.0f, nullptr, false);
            added.push_back(sequence);
        }
    for (float time : kPlayTimes)
        root->Update(time);
    for (NiControllerSequence* sequence : added)
        manager->RemoveSequence(sequence);
}

// Each use answers whether the damaged file was taken (loaded and used).
bool UseKf(const testsupport::DamageCase& damage, const Bytes& file, const Bytes& walker)
{
    NiSceneStream stream;
    if (!stream.Load(file.data(), file.size()))
    {
        EXPECT_NE(0u, stream.GetErrorCode()) << damage.Describe();
        return false;
    }
    PlayOnWalker(stream, walker);
    const Bytes saved = SaveStream(stream);
    EXPECT_FALSE(saved.empty()) << damage.Describe();
    NiSceneStream again;
    EXPECT_TRUE(again.Load(saved.data(), saved.size())) << damage.Describe() << ": " << again.GetErrorText();
    EXPECT_EQ(saved, SaveStream(again)) << damage.Describe();
    return true;
}

bool UseKfm(const testsupport::DamageCase&, const Bytes& file, const std::string& path)
{
    NiRefPtr<NiKfmDocument> document = new NiKfmDocument;
    NiMemoryStream stream(file.data(), file.size());
    if (document->Load(stream) != NiKfmDocument::SUCCESS)
        return false;
    // A description that loads drives the walker: every code asked for in turn.
    NiRefPtr<NiCharacterAnimator> animator =
        NiCharacterAnimator::CreateFromDocument(document, path.c_str(), false, true, nullptr);
    if (!animator)
        return false;
    const std::vector<std::int32_t> codes = document->GetSequenceCodes();
    for (std::size_t i = 0; i < 4; ++i)
    {
        if (!codes.empty())
            animator->SetTargetSequence(codes[i % codes.size()]);
        animator->Update(kPlayTimes[i]);
        if (NiAVObject* root = animator->GetModelRoot())
            root->Update(kPlayTimes[i]);
    }
    return true;
}

// Sweeps every sample of the extension through use; a case must leave no object behind,
// and some cases must be taken (else the sweep tried nothing).
void SweepSamples(const char* extension, std::size_t defaultBudget,
                  const std::function<bool(const testsupport::DamageCase&, const Bytes&, const std::string&)>& use,
                  bool sceneFile)
{
    const std::vector<std::string> names = SampleNames(extension);
    ASSERT_FALSE(names.empty()) << "no " << extension << " sample in " << SamplesFolder();
    std::size_t cases = 0;
    for (std::size_t n = 0; n < names.size(); ++n)
    {
        const std::string& name = names[n];
        SCOPED_TRACE(name);
        const Bytes file = ReadSample(name);
        testsupport::DamagePlanOptions options;
        options.seed = static_cast<std::uint32_t>(n + 1);
        options.budget = testsupport::SweepBudget(defaultBudget);
        if (sceneFile)
            options.indices = BlockIndices(file);
        const std::string path = SamplesFolder() + name;
        std::size_t taken = 0;
        cases += testsupport::RunDamageSweep(file, options, [&](const testsupport::DamageCase& damage, const Bytes& damaged) {
            const std::uint32_t before = NiRefObject::GetTotalObjectCount();
            taken += use(damage, damaged, path) ? 1 : 0;
            EXPECT_EQ(before, NiRefObject::GetTotalObjectCount()) << damage.Describe() << " left objects";
        });
        EXPECT_GT(taken, 0u);
    }
    // For long runs: the count is in the XML report.
    ::testing::Test::RecordProperty("cases", std::to_string(cases));
}
} // namespace

TEST(AnimationSweep, DamagedKfFilesPlaySaveAndReloadTheSame)
{
    const Bytes walker = ReadSample("walker.nif");
    ASSERT_FALSE(walker.empty());
    SweepSamples(
        ".kf", testsupport::DamagePlanOptions::kDefaultBudget,
        [&walker](const testsupport::DamageCase& damage, const Bytes& file, const std::string&) {
            return UseKf(damage, file, walker);
        },
        true);
}

TEST(AnimationSweep, DamagedKfmFilesDriveTheWalkerOrAreRefused)
{
    SweepSamples(".kfm", 600, &UseKfm, false);
}
