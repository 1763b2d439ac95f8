/*
 * Checks how an NSBConstantMap turns into the constant map used on the device. The first test
 * fills one vertex map with defined, attribute, global and platform entries, converts it against a
 * shader's attributes and looks at each result, including the error reported for a name used
 * twice. The second covers input that yields an empty map or none at all.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ShaderConstantTestSupport.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "platform/d3d9/CapabilityProfile.h"

namespace nsbconstantmapconversiontest
{
using shadertest::ReportRegistry;
using Entry = NiD3DConstantMapEntry;

TEST(NSBConstantMapConversion, MainAndDX9EntriesBecomeDeviceEntries)
{
    NiD3DShaderFactory factory;
    ReportRegistry registry;
    testsupport::RecordingRenderer renderer(d3d9::ShaderModel3Profile());
    NiRefPtr<NSBShader> shader = new NSBShader;
    const float tint[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    shader->GetAttributeList().AddAttribDesc_ColorA("Tint", false, tint);
    shader->GetAttributeList().AddAttribDesc_Texture("Detail", false, 1, "detail.dds");
    const float glow[4] = {2, 2, 2, 2};

    NSBConstantMap map(NSBConstantMap::PROGRAM_VERTEX);
    map.AddEntry("WorldViewProj", Entry::DEFINED, 11, 0, 4, nullptr, 0, 0, nullptr, true);
    // Attribute entries carry no data of their own; the value has to come from the attribute of
    // the same name in the shader's summary.
    map.AddEntry("Tint", Entry::ATTRIBUTE | Entry::TYPE_COLOR, 0, 4, 1, nullptr, 0, 0, nullptr, true);
    map.AddEntry("Detail", Entry::ATTRIBUTE | Entry::TYPE_TEXTURE, 0, 5, 1, nullptr, 0, 0, nullptr, true);
    map.AddEntry("GlowColor", Entry::GLOBAL | Entry::TYPE_POINT4, 0, 6, 1, nullptr, 16, 16, glow, true);
    map.AddPlatformSpecificEntry(2, "Scale", Entry::CONSTANT | Entry::TYPE_FLOAT, 0, 7, 1, nullptr, 4, 4, glow, true);
    map.AddPlatformSpecificEntry(2, "Tint", Entry::CONSTANT | Entry::TYPE_FLOAT, 0, 8, 1, nullptr, 4, 4, glow, true);
    // Differs from the two entries above in its platform number, 5 instead of 2, and is expected
    // to be left out.
    map.AddPlatformSpecificEntry(5, "Old", Entry::CONSTANT | Entry::TYPE_FLOAT, 0, 9, 1, nullptr, 4, 4, glow, true);

    // A vertex map gives no pixel constants, and a missing renderer gives no map.
    EXPECT_EQ(map.GetD3DSCM_Pixel(renderer.Get(), shader->GetSummary()), nullptr);
    EXPECT_EQ(map.GetD3DSCM_Vertex(nullptr, shader->GetSummary()), nullptr);
    NiRefPtr<NiD3DShaderConstantMap> device = map.GetD3DSCM_Vertex(renderer.Get(), shader->GetSummary());
    ASSERT_NE(device, nullptr);
    EXPECT_NE(device->GetEntry("WorldViewProj"), nullptr);
    EXPECT_NE(device->GetEntry("Scale"), nullptr);
    EXPECT_EQ(device->GetEntry("Old"), nullptr);
    // The DX9 "Tint" clashes with the main one: reported, and the walk goes on.
    EXPECT_EQ(ReportRegistry::Take(),
              (std::vector<std::string>{"* ERROR: NSBConstantMap::GetD3DSCM_Vertex\n    Failed processing of entry Tint\n"}));

    const Entry* attribute = device->GetEntry("Tint");
    // Four floats of 4 bytes each. An ASSERT, because the memcmp below reads that many bytes.
    ASSERT_EQ(attribute->GetDataSize(), 16u);
    EXPECT_EQ(std::memcmp(attribute->GetData(), tint, 16), 0);
    // The texture attribute gets an entry, but no constant data.
    EXPECT_EQ(device->GetEntry("Detail")->GetData(), nullptr);

    // The global is the factory's constant, whose later values the entry follows.
    NiGlobalShaderConstant* global = NiD3DShaderFactory::FindGlobalShaderConstant("GlowColor");
    ASSERT_NE(global, nullptr);
    const float brighter[4] = {3, 3, 3, 3};
    NiD3DShaderFactory::SetGlobalShaderConstant("GlowColor", 16, brighter);
    // The entry was added with 2s and now reads 3s, without a second conversion.
    EXPECT_EQ(std::memcmp(device->GetEntry("GlowColor")->GetData(), brighter, 16), 0);
}

TEST(NSBConstantMapConversion, PlatformOnlyMapsAndUserDataGiveNoDeviceEntries)
{
    testsupport::RecordingRenderer renderer(d3d9::ShaderModel3Profile());
    const float one = 1.0f;
    NSBConstantMap dx8Only(NSBConstantMap::PROGRAM_PIXEL);
    dx8Only.AddPlatformSpecificEntry(1, "k", Entry::CONSTANT | Entry::TYPE_FLOAT, 0, 0, 1, nullptr, 4, 4, &one, true);
    NiRefPtr<NiD3DShaderConstantMap> device = dx8Only.GetD3DSCM_Pixel(renderer.Get(), nullptr);
    // A map whose entries are all for another platform still converts, into a map without entries;
    // the one with no entries at all, below, gives null.
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetEntryAt(0), nullptr);
    EXPECT_EQ(NSBConstantMap(NSBConstantMap::PROGRAM_PIXEL).GetD3DSCM_Pixel(renderer.Get(), nullptr), nullptr);

    NiRefPtr<NSBUserDefinedDataBlock> block = new NSBUserDefinedDataBlock("b");
    block->SetProgramType(NSBConstantMap::PROGRAM_PIXEL);
    block->AddEntry("k", Entry::CONSTANT | Entry::TYPE_FLOAT, 4, 4, &one, true);
    // The block has an entry and the matching program type, so the null result does not come from
    // missing content.
    EXPECT_EQ(block->GetD3DSCM_Pixel(renderer.Get(), nullptr), nullptr);
}
} // namespace nsbconstantmapconversiontest
