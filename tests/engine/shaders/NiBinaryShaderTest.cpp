/*
 * Builds NSBShader descriptions by hand, turns each into a NiBinaryShader through the fixture's
 * Make(), and checks which implementation was taken and what its passes, stages, constant maps and
 * vertex declaration hold. A description stays editable after a shader has been made from it, so
 * several tests change one detail and call Make() again to see the outcome flip between a shader
 * and null. The renderer's capability profile decides what fits, and the fixture fixes that
 * profile when it is constructed. Where messages matter, they are read through
 * ReportRegistry::Take().
 */
#include <gtest/gtest.h>

#include "NSBTestSupport.h"
#include "ShaderConstantTestSupport.h"
#include "ShaderPassTestSupport.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NiBinaryShader.h"
#include "engine/shaders/NiD3DShaderDeclaration.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DStateList.h"
#include "platform/d3d9/CapabilityProfile.h"

using namespace nsbtest;
using shadertest::ReportRegistry;

namespace
{
// Both limits get the same number, so eight is the boundary whichever of the two a check consults.
D3DCapabilityProfile EightStagesNoPixelShader2()
{
    D3DCapabilityProfile profile = d3d9::ShaderModel1Profile();
    profile.caps.MaxTextureBlendStages = 8;
    profile.caps.MaxSimultaneousTextures = 8;
    return profile;
}

class BinaryShaderFixture : public shadertest::PassFixture
{
public:
    explicit BinaryShaderFixture(const D3DCapabilityProfile& profile = d3d9::ShaderModel3Profile())
        : PassFixture(profile)
    {
    }
    // The default asks for no particular implementation. The number passed here is also what the
    // finished shader returns from GetImplementation(), even when another implementation was used.
    NiRefPtr<NiBinaryShader> Make(NSBShader& shader, std::uint32_t implementation = 0xFFFFFFFFu)
    {
        return shader.GetD3DShader(m_kRenderer.Get(), implementation);
    }
    ReportRegistry m_kReports;
};

// TEST_F default-constructs its fixture, so running on another profile takes a class of its own.
class BinaryShaderOnOldCard : public BinaryShaderFixture
{
public:
    BinaryShaderOnOldCard() : BinaryShaderFixture(EightStagesNoPixelShader2()) {}
};
} // namespace

TEST_F(BinaryShaderFixture, PassesStatesStagesAndDeclarationComeFromTheChosenImplementation)
{
    NiRefPtr<NSBShader> description = BuildFullShader();
    NiRefPtr<NiBinaryShader> shader = Make(*description);
    ASSERT_NE(shader, nullptr);
    EXPECT_STREQ(shader->GetName(), "Everything");
    EXPECT_EQ(shader->GetImplementation(), 0xFFFFFFFFu);
    // "High" (position 2) asks for pixel shader 2.0 but is the second filled place; "Low"
    // is the first that fits.
    EXPECT_EQ(shader->GetBonesPerPartition(), 0u);
    EXPECT_TRUE(shader->GetUsesPropertyStates());
    // Filled places 0 and 2 make consecutive passes.
    ASSERT_EQ(shader->GetPassCount(), 2u);
    EXPECT_NE(shader->GetPassUserDefinedDataSet(0), nullptr);
    EXPECT_EQ(shader->GetPassUserDefinedDataSet(1), nullptr);
    EXPECT_NE(shader->GetShaderUserDefinedDataSet(), nullptr);

    // Both variables are overwritten by the GetState, GetStageState and GetSamplerState calls
    // below, so an expectation on them has to follow its own call directly.
    std::uint32_t value = 0;
    bool restore = false;
    ASSERT_NE(shader->GetRenderStateList(), nullptr);
    EXPECT_TRUE(shader->GetRenderStateList()->GetState(D3DRS_ALPHABLENDENABLE, value, restore));
    EXPECT_TRUE(restore);
    EXPECT_TRUE(shader->GetRenderStateList()->GetState(D3DRS_SRCBLEND, value, restore));
    EXPECT_EQ(value, 2u);
    NiD3DRenderPass* pass = shader->GetPass(0);
    EXPECT_TRUE(pass->GetRenderStateList()->GetState(D3DRS_DESTBLEND, value, restore));
    EXPECT_STREQ(pass->GetVertexShaderProgramFileName(), "glow.vsh");
    EXPECT_STREQ(pass->GetPixelShaderProgramEntryPoint(), "PSMain");
    EXPECT_NE(pass->GetVertexConstantMap()->GetEntry("World"), nullptr);
    // A null entry is the expected answer here: the name must not turn up in the pass's vertex
    // map.
    EXPECT_EQ(pass->GetVertexConstantMap()->GetEntry("pvOld"), nullptr);
    EXPECT_NE(shader->GetPixelConstantMap()->GetEntry("ipNew"), nullptr);
    NiD3DPassStage* stage = pass->GetStage(1);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetTextureSource(), 0x00030000u);
    EXPECT_TRUE(stage->GetStateSet().GetStageState(D3DTSS_COLOROP, value, restore));
    EXPECT_EQ(value, 4u);
    EXPECT_TRUE(stage->GetStateSet().GetSamplerState(4, value, restore));
    EXPECT_EQ(value, 2u);
    EXPECT_TRUE(restore);
    // This is the last of the sixteen elements, so a matrix that was copied short would show up
    // here.
    EXPECT_EQ(stage->GetMatrix().m[3][3], 16.0f);

    // Streams 0, 0, 1 (and an extra-data entry on 1): two streams of at most two entries.
    NiD3DShaderDeclaration* declaration = shader->GetShaderDeclaration();
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->GetStreamCount(), 2u);
    EXPECT_EQ(declaration->GetEntriesPerStream(), 2u);
    EXPECT_EQ(declaration->GetEntry(0, 1)->m_uiShaderRegister, 3u);
    EXPECT_EQ(declaration->GetEntry(1, 0)->m_uiShaderRegister, 7u);
    // This build is expected to leave no message behind. Each one found becomes a separate
    // failure, so its text appears in the test output.
    for (const std::string& report : ReportRegistry::Take())
        ADD_FAILURE() << report;
}

TEST_F(BinaryShaderFixture, ImplementationRequestsOutOfRangeOrUnusableFallBackToTheBest)
{
    NiRefPtr<NSBShader> description = new NSBShader;
    description->SetName("Three");
    // Positions 0, 1 and 2 become "First", "Usable" and "Third" with platform flags 1, 2 and 1.
    // Only the flags of position 1 are acceptable to this renderer.
    for (std::uint32_t i = 0; i < 3; ++i)
        description->GetImplementation(i == 1 ? "Usable" : (i ? "Third" : "First"), true, i)
            ->GetRequirements()
            ->SetPlatformFlags(i == 1 ? 2 : 1);
    // Position 7 is past the three that exist, and position 0 exists but is unusable. Both
    // requests still give a shader built from "Usable", and it reports the requested number rather
    // than 1.
    NiRefPtr<NiBinaryShader> seventh = Make(*description, 7);
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->GetImplementation(), 7u);
    NiRefPtr<NiBinaryShader> first = Make(*description, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetImplementation(), 0u);

    // With flags 1 on all three nothing is left to fall back to, so the result is null and exactly
    // one error is reported.
    description->GetImplementationAt(1)->GetRequirements()->SetPlatformFlags(1);
    EXPECT_EQ(Make(*description), nullptr);
    EXPECT_EQ(ReportRegistry::Take(), (std::vector<std::string>{"* ERROR: Unable to find usable implementation for Three\n"}));
}

TEST_F(BinaryShaderFixture, StreamsPastTheTableAndMissingPackingsMakeNoShader)
{
    NiRefPtr<NSBShader> description = new NSBShader;
    NSBImplementationDesc* implementation = description->GetImplementation("i", true, 0);
    implementation->GetPass(0, true);
    // The name refers to a packing the description does not hold yet, which is enough to refuse
    // the shader.
    implementation->SetPackingDef("Missing");
    EXPECT_EQ(Make(*description), nullptr);
    // The packing now exists, but its entry asks for stream 64, past the end of the stream table,
    // so there is still no shader.
    description->GetPackingDef("Missing", true)->AddPackingEntry(64, 0, 0, 2, 0, 0, 0);
    EXPECT_EQ(Make(*description), nullptr);
    // A further entry on stream 0 does not rescue the packing: one stream out of range spoils the
    // whole declaration.
    description->GetPackingDef("Missing", false)->AddPackingEntry(0, 1, 3, 2, 0, 14, 0);
    EXPECT_EQ(description->GetPackingDef("Missing", false)->GetShaderDeclaration(m_kRenderer.Get()), nullptr);
    // Passing null removes the reference. A shader without any packing is valid and simply has no
    // declaration.
    implementation->SetPackingDef(nullptr);
    NiRefPtr<NiBinaryShader> plain = Make(*description);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetShaderDeclaration(), nullptr);
}

TEST_F(BinaryShaderOnOldCard, NineStagesDoNotFitEightSamplers)
{
    NiRefPtr<NSBShader> description = new NSBShader;
    NSBPassDesc* pass = description->GetImplementation("i", true, 0)->GetPass(0, true);
    // Index 7 makes eight stages, the most this card takes. Adding index 8 to the same pass makes
    // nine, and that alone turns the result into null.
    pass->GetStage(7, true);
    EXPECT_NE(Make(*description), nullptr);
    pass->GetStage(8, true);
    EXPECT_EQ(Make(*description), nullptr);
}

TEST_F(BinaryShaderFixture, SoftwareVertexProcessingReachesEveryPass)
{
    NiRefPtr<NSBShader> description = new NSBShader;
    NSBImplementationDesc* implementation = description->GetImplementation("i", true, 0);
    implementation->GetPass(0, true);
    // The second pass is there so that a flag handed to the first pass alone would be noticed.
    implementation->GetPass(1, true);
    implementation->SetSoftwareVP(true);
    NiRefPtr<NiBinaryShader> shader = Make(*description);
    ASSERT_NE(shader, nullptr);
    EXPECT_TRUE(shader->GetPass(0)->GetSoftwareVertexProcessing());
    EXPECT_TRUE(shader->GetPass(1)->GetSoftwareVertexProcessing());
}
