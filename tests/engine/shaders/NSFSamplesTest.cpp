/*
 * Parses the shader sources in data/shader and checks the objects built from them, so an edit to
 * those files can fail here. Each test reads a file, parses it quietly into an NSFParseContext and
 * then inspects the shaders that the context holds. Two tests also save a shader, load the bytes
 * and save again, which compares everything the binary format stores without naming each field.
 * The last test damages the sample text in many places and asks only that parsing returns with
 * consistent errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NSBTestSupport.h"
#include "engine/dx9renderer/RecordingRendererSupport.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NSBImplementationDesc.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPassDesc.h"
#include "engine/shaders/NSBRequirementSet.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSFParseContext.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "support/TestSupport.h"

namespace
{
// Reads from the source tree given at build time by SKYROUTE_SOURCE_DIR, so the tests see the
// files as they are there and not a copy.
std::string ShaderFile(const char* name)
{
    return testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/shader/" + name);
}

std::string Samples()
{
    return ShaderFile("samples.nsf");
}

// Returns the number of errors; the messages and the shaders stay in the caller's context, which
// must therefore outlive any use of them.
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
    // A failure prints the parser's messages, which the captured output would otherwise hide.
    ASSERT_EQ(ParseQuietly(context, Samples()), 0) << testing::PrintToString(context.GetErrors());
    ASSERT_EQ(context.GetShaderCount(), 3u);
    const char* const names[] = {"UnlitTextured", "LitTextured", "Glow"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        NSBShader* shader = context.GetShader(i);
        EXPECT_STREQ(shader->GetName(), names[i]);
        // Equal bytes from the second save mean that loading lost or changed nothing that saving
        // writes.
        const nsbtest::Bytes saved = nsbtest::Save(*shader);
        NiRefPtr<NSBShader> loaded = nsbtest::Load(saved);
        ASSERT_TRUE(loaded) << names[i];
        EXPECT_EQ(nsbtest::Save(*loaded), saved) << names[i];
    }
    EXPECT_EQ(context.GetShader(0)->GetImplementationCount(), 2u);
    // Indices count from zero in the order of the source, so FixedFunction is the second of the
    // two implementations.
    EXPECT_EQ(context.GetShader(0)->GetImplementationByName("FixedFunction")->GetIndex(), 1u);
}

// The sprite pages keep their vertices packed: the billboard shaders declare the same layout,
// so the pages go up without being unpacked and packed again.
TEST(NSFSamples, TheBillboardShadersTakeTheSpritePagesPackedVertices)
{
    NSFParseContext context("billboard.nsf");
    ASSERT_EQ(ParseQuietly(context, ShaderFile("billboard.nsf")), 0) << testing::PrintToString(context.GetErrors());
    // The declaration is made for a renderer, so one with a Shader Model 3 profile stands ready
    // without real hardware.
    testsupport::RecordingRenderer renderer(d3d9::ShaderModel3Profile());
    for (const char* name : {"Billboard", "BillboardUnlit", "BillboardPick"})
    {
        NSBShader* shader = nullptr;
        // Looks the shader up by name, so the order of shaders in the file is free; the pointer
        // stays null when the name is missing.
        for (std::size_t i = 0; i < context.GetShaderCount(); ++i)
            if (std::string(context.GetShader(i)->GetName()) == name)
                shader = context.GetShader(i);
        ASSERT_NE(shader, nullptr) << name;
        NSBPackingDef* packing = shader->GetPackingDef("PosColourTex", false);
        ASSERT_NE(packing, nullptr) << name;
        NiRefPtr<NiD3DShaderDeclaration> declaration = packing->GetShaderDeclaration(renderer.Get());
        ASSERT_TRUE(declaration) << name;
        EXPECT_TRUE(declaration->TakesPackedVertices()) << name;
    }
}

// The actors' shaders: the bone palette in a program first, then the device's vertex
// blending, then skinning on the processor; picking without the last.
TEST(NSFSamples, TheSkinningShadersFallBackFromThePaletteProgram)
{
    NSFParseContext context("skinning.nsf");
    ASSERT_EQ(ParseQuietly(context, ShaderFile("skinning.nsf")), 0) << testing::PrintToString(context.GetErrors());
    ASSERT_EQ(context.GetShaderCount(), 2u);
    // Both levels are in file order: the shaders are matched by position, and each
    // implementation's place in its list is the index it must have.
    const struct
    {
        const char* name;
        std::vector<std::string> implementations;
    } shaders[] = {{"LitSkinning", {"GLSL", "FixedFunction", "Software"}},
                   {"SkinnedPicking", {"GLSL", "FixedFunction"}}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        NSBShader* shader = context.GetShader(i);
        ASSERT_STREQ(shader->GetName(), shaders[i].name);
        // Must hold before the loop below, which uses the shader's own count to index the expected
        // names.
        ASSERT_EQ(shader->GetImplementationCount(), shaders[i].implementations.size());
        for (std::uint32_t k = 0; k < shader->GetImplementationCount(); ++k)
        {
            NSBImplementationDesc* implementation = shader->GetImplementationByName(shaders[i].implementations[k].c_str());
            ASSERT_NE(implementation, nullptr) << shaders[i].implementations[k];
            // The index carries the order of preference, so swapping two implementations in the
            // file fails here even though both names are still found.
            EXPECT_EQ(implementation->GetIndex(), k);
        }
        NSBImplementationDesc* program = shader->GetImplementationByName("GLSL");
        EXPECT_EQ(program->PeekRequirements()->GetBoneMatrixRows(), 3u) << "a palette of three rows a bone";
        EXPECT_EQ(program->PeekRequirements()->GetBonesPerPartition(), 20u);
        NSBPassDesc* pass = program->GetPass(0, false);
        ASSERT_NE(pass, nullptr);
        const NiD3DConstantMapEntry* palette = pass->GetVertexConstantMap()->FindEntry("BoneMatrix3");
        ASSERT_NE(palette, nullptr);
        // The entry keeps the number of bones in the upper 16 bits: 20 << 16 is 0x00140000, and
        // the lower half stays zero. It has to agree with the 20 bones per partition required
        // above.
        EXPECT_EQ(palette->GetExtra(), 20u << 16) << "twenty bones from register 10";
        EXPECT_EQ(palette->GetShaderRegister(), 10u);
        // The device's own blending takes far smaller partitions than the program: 4 bones against
        // 20.
        EXPECT_EQ(shader->GetImplementationByName("FixedFunction")->PeekRequirements()->GetBonesPerPartition(), 4u);
        const nsbtest::Bytes saved = nsbtest::Save(*shader);
        NiRefPtr<NSBShader> loaded = nsbtest::Load(saved);
        ASSERT_TRUE(loaded) << shaders[i].name;
        EXPECT_EQ(nsbtest::Save(*loaded), saved) << shaders[i].name;
    }
}

TEST(NSFSamples, TruncationsAndByteChangesNeverEndTheProcess)
{
    const std::string text = Samples();
    int failed = 0;
    // The first cut is the empty text, which is a syntax error by itself; the following ones are
    // seven characters longer each time, so they fall inside words, strings and blocks alike.
    for (std::size_t length = 0; length < text.size(); length += 7)
    {
        NSFParseContext context("cut.nsf");
        // Adds one for each text that fails, however many errors it has.
        failed += ParseQuietly(context, text.substr(0, length)) != 0 ? 1 : 0;
    }
    // Every cut before the last closing brace leaves a shader open.
    EXPECT_GT(failed, 0);
    const char replacements[] = {'\0', '\xff', '{', '}', '"', '/', '*', 'x', '\n', '<'};
    for (std::size_t at = 0; at < text.size(); at += 5)
    {
        // Starts from the intact text each time, so a single byte differs and changes don't pile
        // up.
        std::string changed = text;
        changed[at] = replacements[at % sizeof replacements];
        NSFParseContext context("changed.nsf");
        ParseQuietly(context, changed);
        // A changed text may still be valid, for instance when the byte lies in a comment, so no
        // error is demanded; only the counter and the list must agree.
        EXPECT_EQ(context.GetErrorCount(), static_cast<int>(context.GetErrors().size()));
    }
}
} // namespace
