/*
 * Checks how implementations are rated against a graphics device and which one a shader picks. A
 * recording renderer is built from a capability profile, its limits are read into a hardware
 * window, and the rating needs just that window and the implementation. A rating of 0 means
 * unusable, 2 goes with versions equal to the device's own, and 1 with other usable cases. Rating
 * also sets the implementation's software vertex processing flag, so the flag is read after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ShaderConstantTestSupport.h"
#include "engine/shaders/NSBShader.h"
#include "platform/d3d9/CapabilityProfile.h"

using shadertest::ReportRegistry;
using testsupport::RecordingRenderer;

namespace
{
// Builds the version word Direct3D uses for pixel shaders: PS(3, 0) is 0xFFFF0000 | 0x300 =
// 0xFFFF0300. The minor number is not masked, so it must stay below 256 or it would run into the
// major byte.
constexpr std::uint32_t PS(std::uint32_t major, std::uint32_t minor)
{
    return 0xFFFF0000u | (major << 8) | minor;
}
// The same layout with the vertex shader prefix: VS(3, 0) is 0xFFFE0300.
constexpr std::uint32_t VS(std::uint32_t major, std::uint32_t minor)
{
    return 0xFFFE0000u | (major << 8) | minor;
}

enum class Card
{
    ShaderModel3,  // pure device: no software vertex processing
    NoShaders,     // versions at their lowest
    ShaderModel2,  // pixel shader 2.0, vertex shader 1.1, mixed vertex processing
};

std::unique_ptr<RecordingRenderer> MakeRenderer(Card card)
{
    switch (card)
    {
    case Card::ShaderModel3: return std::make_unique<RecordingRenderer>(d3d9::ShaderModel3Profile());
    case Card::NoShaders:
    {
        // A local copy of the profile is changed, with just the two versions lowered. The other
        // capabilities stay as they are, so a different rating comes from the versions.
        D3DCapabilityProfile profile = d3d9::ShaderModel3Profile();
        profile.caps.PixelShaderVersion = PS(0, 0);
        profile.caps.VertexShaderVersion = VS(0, 0);
        return std::make_unique<RecordingRenderer>(profile);
    }
    case Card::ShaderModel2:
        // The device description matters as much as the profile: the cases that expect software
        // vertex processing run on this mixed device.
        return std::make_unique<RecordingRenderer>(d3d9::MixedVertexProcessingProfile(),
                                                   NiDX9Renderer::DEVDESC_HAL_MIXEDVERTEX);
    }
    return nullptr;
}

struct RatingCase
{
    const char* m_pcWhat;
    Card m_eCard;
    // Edits the requirement set of a new implementation before it is rated. An empty function
    // leaves the set as constructed, which rates 1 on the shader model 3 card and 2 where the
    // versions are at their lowest.
    std::function<void(NSBRequirementSet&)> m_kRequire;
    std::uint32_t m_uiRating;
    bool m_bSoftwareVP;
};
} // namespace

TEST(NSBRating, ImplementationsAreRatedAgainstTheDevice)
{
    const RatingCase cases[] = {
        {"no requirements", Card::ShaderModel3, [](NSBRequirementSet&) {}, 1, false},
        {"no requirements, lowest versions", Card::NoShaders, [](NSBRequirementSet&) {}, 2, false},
        {"pixel shader 3.0 on 2.0", Card::ShaderModel2, [](NSBRequirementSet& r) { r.SetPSVersion(PS(3, 0)); }, 0,
         false},
        {"vertex shader 3.0 with software fallback", Card::ShaderModel2,
         [](NSBRequirementSet& r) {
             // The card offers vertex shader 1.1, so 3.0 is out of reach in hardware. With the
             // fallback allowed the rating is 1 and the software flag is set; the next case drops
             // the fallback and gets 0.
             r.SetVSVersion(VS(3, 0));
             r.SetSoftwareVPFallback(true);
         },
         1, true},
        {"vertex shader 3.0 without fallback", Card::ShaderModel2,
         [](NSBRequirementSet& r) { r.SetVSVersion(VS(3, 0)); }, 0, false},
        {"software required, pure device", Card::ShaderModel3,
         [](NSBRequirementSet& r) { r.SetSoftwareVPRequired(true); }, 0, false},
        {"software required, mixed device", Card::ShaderModel2,
         [](NSBRequirementSet& r) { r.SetSoftwareVPRequired(true); }, 1, true},
        {"DX8 only", Card::ShaderModel3, [](NSBRequirementSet& r) { r.SetPlatformFlags(1); }, 0, false},
        {"DX8 or DX9", Card::ShaderModel3, [](NSBRequirementSet& r) { r.SetPlatformFlags(3); }, 1, false},
        {"user version above the maximum", Card::ShaderModel3,
         [](NSBRequirementSet& r) { r.SetUserVersion(0xFFFE0001u); }, 0, false},
        {"exactly the current versions", Card::ShaderModel3,
         [](NSBRequirementSet& r) {
             r.SetPSVersion(PS(3, 0));
             r.SetVSVersion(VS(3, 0));
         },
         2, false},
    };
    for (const RatingCase& c : cases)
    {
        std::unique_ptr<RecordingRenderer> renderer = MakeRenderer(c.m_eCard);
        NSBHardwareWindow window;
        NSBShader::ReadHardwareWindow(renderer->Get(), window);
        // Made anew for each case, because rating writes the software flag into the implementation
        // and a reused one could carry over an earlier result.
        NSBImplementationDesc implementation("i", 0);
        c.m_kRequire(*implementation.GetRequirements());
        EXPECT_EQ(NSBShader::RateImplementation(&implementation, window), c.m_uiRating) << c.m_pcWhat;
        EXPECT_EQ(implementation.GetSoftwareVP(), c.m_bSoftwareVP) << c.m_pcWhat;
    }
    // No implementation rates as unusable, whatever the window holds.
    EXPECT_EQ(NSBShader::RateImplementation(nullptr, NSBHardwareWindow{}), 0u);
}

TEST(NSBRating, TheBestImplementationIsTheFirstThatFitsTheCurrentVersions)
{
    ReportRegistry registry;
    NiRefPtr<NSBShader> shader = new NSBShader;
    shader->SetName("Layered");
    shader->GetImplementation("High", true, 0)->GetRequirements()->SetPSVersion(PS(3, 0));
    shader->GetImplementation("Middle", true, 2)->GetRequirements()->SetPSVersion(PS(2, 0));
    {
        // High asks for pixel shader 3.0 and this card has 2.0, so the search has to pass over it
        // and go on to Middle.
        std::unique_ptr<RecordingRenderer> renderer = MakeRenderer(Card::ShaderModel2);
        EXPECT_STREQ(shader->FindBestImplementation(renderer->Get())->GetName(), "Middle");
    }
    {
        std::unique_ptr<RecordingRenderer> renderer = MakeRenderer(Card::ShaderModel3);
        EXPECT_STREQ(shader->FindBestImplementation(renderer->Get())->GetName(), "High");
    }
    // Shows that the two successful searches reported nothing, so the message taken at the end
    // belongs to the failing one.
    EXPECT_TRUE(ReportRegistry::Take().empty());
    std::unique_ptr<RecordingRenderer> renderer = MakeRenderer(Card::NoShaders);
    EXPECT_EQ(shader->FindBestImplementation(renderer->Get()), nullptr);
    EXPECT_EQ(ReportRegistry::Take(), (std::vector<std::string>{"* ERROR: Unable to find usable implementation for Layered\n"}));
}
