// Seeded damage sweeps over the shader texts we ship and the binary shaders compiled from
// them: each damaged copy is refused cleanly or read, and a binary shader that loads
// saves to bytes that load and save the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "NSBTestSupport.h"
#include "ShaderConstantTestSupport.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSFParseContext.h"
#include "support/DamageSweep.h"
#include "support/TestSupport.h"

namespace
{
using nsbtest::Bytes;

// The shader texts of data/shader, sorted by name.
std::vector<std::string> ShaderTexts()
{
    std::vector<std::string> paths;
    const std::filesystem::path folder = std::filesystem::path(SKYROUTE_SOURCE_DIR) / "data" / "shader";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".nsf")
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

testsupport::DamagePlanOptions PlanFor(std::size_t fileNumber)
{
    testsupport::DamagePlanOptions options;
    options.seed = static_cast<std::uint32_t>(fileNumber + 1);
    return options;
}
} // namespace

TEST(ShaderSweep, DamagedShaderTextsParseOrFailCleanly)
{
    shadertest::ReportRegistry registry;
    const std::vector<std::string> paths = ShaderTexts();
    ASSERT_FALSE(paths.empty());
    // Characters the scanner does not know are echoed; they are not this test's output.
    testing::internal::CaptureStdout();
    std::size_t cases = 0;
    for (std::size_t n = 0; n < paths.size(); ++n)
    {
        SCOPED_TRACE(paths[n]);
        const std::string text = testsupport::ReadFile(paths[n]);
        cases += testsupport::RunDamageSweep(
            Bytes(text.begin(), text.end()), PlanFor(n),
            [](const testsupport::DamageCase& damage, const Bytes& damaged) {
                NSFParseContext context("damaged.nsf");
                const int errors = context.Parse(reinterpret_cast<const char*>(damaged.data()), damaged.size());
                EXPECT_EQ(errors, static_cast<int>(context.GetErrors().size())) << damage.Describe();
                shadertest::ReportRegistry::Take();
            });
    }
    testing::internal::GetCapturedStdout();
    RecordProperty("cases", std::to_string(cases));
}

TEST(ShaderSweep, DamagedBinaryShadersLoadAndSaveTheSameOrAreRefused)
{
    shadertest::ReportRegistry registry;
    // The binary shaders the parser writes for each text.
    std::vector<Bytes> files;
    for (const std::string& path : ShaderTexts())
    {
        const std::string text = testsupport::ReadFile(path);
        NSFParseContext context(path.c_str());
        testing::internal::CaptureStdout();
        ASSERT_EQ(context.Parse(text.data(), text.size()), 0) << path;
        testing::internal::GetCapturedStdout();
        for (std::size_t i = 0; i < context.GetShaderCount(); ++i)
            files.push_back(nsbtest::Save(*context.GetShader(i)));
    }
    ASSERT_FALSE(files.empty());
    std::size_t cases = 0;
    for (std::size_t n = 0; n < files.size(); ++n)
    {
        SCOPED_TRACE("binary shader " + std::to_string(n));
        cases += testsupport::RunDamageSweep(files[n], PlanFor(n), [](const testsupport::DamageCase& damage, const Bytes& damaged) {
            NiRefPtr<NSBShader> shader = nsbtest::Load(damaged);
            shadertest::ReportRegistry::Take();
            if (!shader)
                return;
            const Bytes saved = nsbtest::Save(*shader);
            NiRefPtr<NSBShader> again = nsbtest::Load(saved);
            ASSERT_NE(again, nullptr) << damage.Describe();
            ASSERT_EQ(nsbtest::Save(*again), saved) << damage.Describe();
            shadertest::ReportRegistry::Take();
        });
    }
    RecordProperty("cases", std::to_string(cases));
}
