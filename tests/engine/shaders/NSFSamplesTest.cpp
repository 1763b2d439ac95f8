#include <gtest/gtest.h>

#include <string>

#include "NSBTestSupport.h"
#include "engine/shaders/NSBImplementationDesc.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSFParseContext.h"
#include "support/TestSupport.h"

namespace
{
std::string Samples()
{
    return testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/shader/samples.nsf");
}

int ParseQuietly(NSFParseContext& context, const std::string& text)
{
    testing::internal::CaptureStdout();
    const int errors = context.Parse(text.data(), text.size());
    testing::internal::GetCapturedStdout();
    return errors;
}

TEST(NSFSamples, TheThreeSampleShadersBuildAndSaveToIdenticalBytes)
{
    NSFParseContext context("samples.nsf");
    ASSERT_EQ(ParseQuietly(context, Samples()), 0) << testing::PrintToString(context.GetErrors());
    ASSERT_EQ(context.GetShaderCount(), 3u);
    const char* const names[] = {"UnlitTextured", "LitTextured", "Glow"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        NSBShader* shader = context.GetShader(i);
        EXPECT_STREQ(shader->GetName(), names[i]);
        const nsbtest::Bytes saved = nsbtest::Save(*shader);
        NiRefPtr<NSBShader> loaded = nsbtest::Load(saved);
        ASSERT_TRUE(loaded) << names[i];
        EXPECT_EQ(nsbtest::Save(*loaded), saved) << names[i];
    }
    EXPECT_EQ(context.GetShader(0)->GetImplementationCount(), 2u);
    EXPECT_EQ(context.GetShader(0)->GetImplementationByName("FixedFunction")->GetIndex(), 1u);
}

TEST(NSFSamples, TruncationsAndByteChangesNeverEndTheProcess)
{
    const std::string text = Samples();
    int failed = 0;
    for (std::size_t length = 0; length < text.size(); length += 7)
    {
        NSFParseContext context("cut.nsf");
        failed += ParseQuietly(context, text.substr(0, length)) != 0 ? 1 : 0;
    }
    // Every cut before the last closing brace leaves a shader open.
    EXPECT_GT(failed, 0);
    const char replacements[] = {'\0', '\xff', '{', '}', '"', '/', '*', 'x', '\n', '<'};
    for (std::size_t at = 0; at < text.size(); at += 5)
    {
        std::string changed = text;
        changed[at] = replacements[at % sizeof replacements];
        NSFParseContext context("changed.nsf");
        ParseQuietly(context, changed);
        EXPECT_EQ(context.GetErrorCount(), static_cast<int>(context.GetErrors().size()));
    }
}
} // namespace
