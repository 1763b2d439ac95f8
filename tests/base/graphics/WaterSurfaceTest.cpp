/*
 * Checks how a water surface picks its normal maps, places its quad or a custom mesh, makes its
 * noise texture and sets its shader constants. No renderer is made: a trace function installed in
 * SetUp copies each constant into a shared map by name, and the tests read that map after a draw.
 * Geometry and properties are read straight from the quad. Initialize must come before a draw,
 * while the noise is made later, when the normal maps are loaded or the first draw needs it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/WaterSettings.h"
#include "base/graphics/WaterSurface.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPixelLayout.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriStrips.h"
#include "engine/main/NiTriStripsData.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
// Shared by the trace function and the tests, because the trace is a plain function pointer that
// carries no context. SetUp empties it, so a missing constant cannot be hidden by another test's
// value.
std::map<std::string, std::vector<float>>& WaterConstants()
{
    static std::map<std::string, std::vector<float>> constants;
    return constants;
}
void TraceWaterConstant(const char* name, uint32 size, const void* data)
{
    // The size is in bytes, so 12 bytes become three floats. The bits are copied unchanged, even
    // for integer constants, and a later value under the same name replaces the earlier one.
    std::vector<float> values(size / 4);
    std::memcpy(values.data(), data, values.size() * 4);
    WaterConstants()[name] = values;
}

// Makes a new texture on each call, so comparing pointers is enough to tell which one a slot took.
NiRefPtr<NiTexture> WaterTexture()
{
    NiRefPtr<NiPixelData> pixels = new NiPixelData(2, 2, NiPixelLayout::Rgba8888, 1);
    return NiSourceTexture::Create(pixels).Get();
}

class WaterSurfaceTest : public objecttest::ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        NiD3DShaderFramework::Startup();
        WaterConstants().clear();
        GraphicSystemImpl::SetConstantTrace(&TraceWaterConstant);
        m_spCamera = new NiCamera;
        m_spCamera->SetTranslate(NiPoint3(0.0f, 0.0f, 500.0f));
        // Brings the world position up to date; it is what the camera constant is expected to hold
        // after a draw.
        m_spCamera->Update(0.0f);
    }
    void TearDown() override
    {
        // The trace is removed first, so nothing that runs during the rest of the teardown can
        // write to the map.
        GraphicSystemImpl::SetConstantTrace(nullptr);
        m_spCamera = nullptr;
        NiD3DShaderFramework::Shutdown();
        ObjectTest::TearDown();
    }
    NiRefPtr<NiCamera> m_spCamera;
};

// Without "water_n1" and "water_n2" both slots take "w_normal"; with only the first, both
// take it.
TEST_F(WaterSurfaceTest, NormalMapsFallBackInOrder)
{
    WaterSurface water;
    NiRefPtr<NiTexture> base = WaterTexture(), first = WaterTexture(), second = WaterTexture();
    const struct
    {
        bool first, second;
        // Plain pointers are enough here because base, first and second hold the references for
        // the whole test.
        NiTexture *slot1, *slot2;
    } cases[] = {
        {false, false, base, base},
        {true, false, first, first},
        {false, true, base, second},
        {true, true, first, second},
    };
    water.m_spBaseNormal = base;
    for (const auto& c : cases)
    {
        // Slot 1 tries the first map, then the base; slot 2 tries the second, the first, then the
        // base. With only the second map set, slot 1 therefore takes the base and not the second.
        water.m_spNormal1 = c.first ? first : nullptr;
        water.m_spNormal2 = c.second ? second : nullptr;
        EXPECT_EQ(water.GetNormalMap(1), c.slot1) << c.first << c.second;
        EXPECT_EQ(water.GetNormalMap(2), c.slot2) << c.first << c.second;
    }
}

// A draw of 100 x 50 at (10, 20, -200): the quad's corners and texture repeats, the
// reflection as base map, the noise as shader map 0, and the water's constants.
TEST_F(WaterSurfaceTest, DrawPlacesTheQuadAndSetsTheConstants)
{
    WaterSurface water;
    ASSERT_TRUE(water.Initialize());
    NiTriStrips* quad = water.GetQuad();
    ASSERT_TRUE(quad);
    EXPECT_EQ(water.GetCurrentGeometry(), quad);
    NiRefPtr<NiTexture> reflection = WaterTexture();
    water.Draw(m_spCamera, 100.0f, 50.0f, NiPoint3(10.0f, 20.0f, -200.0f), 4.0f, reflection);

    auto& data = *static_cast<NiTriStripsData*>(quad->GetModelData());
    // The position is the centre: x = 10 - 50 .. 10 + 50 and y = 20 - 25 .. 20 + 25.
    const NiPoint3 corners[4] = {{-40, -5, -200}, {60, -5, -200}, {60, 45, -200}, {-40, 45, -200}};
    // The repeat count of 4 spans the quad in both directions, with v falling as y rises.
    const float uvs[4][2] = {{0, 4}, {4, 4}, {4, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(data.GetVertices()[i], corners[i]) << i;
        EXPECT_EQ(data.GetTextures()[i].u, uvs[i][0]) << i;
        EXPECT_EQ(data.GetTextures()[i].v, uvs[i][1]) << i;
    }
    const uint16* strip = data.GetStripLists();
    // The corners run around the edge, so a strip has to swap the last two: 0 1 3 and 1 3 2 cover
    // the quad, while 0 1 2 3 would overlap and leave a gap.
    EXPECT_EQ(std::vector<uint16>(strip, strip + 4), (std::vector<uint16>{0, 1, 3, 2}));
    auto* texturing = static_cast<NiTexturingProperty*>(quad->GetProperty(NiProperty::TEXTURING));
    ASSERT_TRUE(texturing);
    EXPECT_EQ(texturing->GetBaseMap()->GetTexture(), reflection.Get());
    // Initialize does not make the noise, so by this point the draw must have.
    ASSERT_TRUE(water.m_spNoise);
    EXPECT_EQ(texturing->GetShaderMap(0)->GetTexture(), water.m_spNoise.Get());
    EXPECT_EQ(texturing->GetApplyMode(), 0u);
    EXPECT_EQ(static_cast<NiAlphaProperty*>(quad->GetProperty(NiProperty::ALPHA))->GetFlags(), 0x00ED);

    auto& constants = WaterConstants();
    // Compared with the active setting and not a fixed number, so a changed default does not break
    // the test.
    EXPECT_EQ(constants["WaterAlpha"], std::vector<float>{WaterSettings::GetActive(WaterSettings::kAlpha)});
    EXPECT_EQ(constants["r1"], std::vector<float>{WaterSettings::GetActive(WaterSettings::kReflectOne)});
    EXPECT_EQ(constants["CAMERA_POS_WS"], (std::vector<float>{0.0f, 0.0f, 500.0f}));
    ASSERT_EQ(constants["WIND_AND_TIME"].size(), 3u);
    EXPECT_EQ(constants["WIND_AND_TIME"][0], 0.4f);
    ASSERT_EQ(constants["EW_CULL_MODE"].size(), 1u);
    // This constant is an integer whose bits the trace stored as a float; copying them back gives
    // 2, while reading the float would give a value close to zero.
    uint32 cull = 0;
    std::memcpy(&cull, constants["EW_CULL_MODE"].data(), 4);
    EXPECT_EQ(cull, 2u);
    // In reflection mode the bump matrix keeps its value.
    EXPECT_EQ(constants["matBump"][0], 1.0f);
    EXPECT_EQ(constants["matBump"].size(), 16u);
}

// Nothing happens without a camera or a reflection texture.
// The noise is made with the location, long after the start, from the place in the random
// sequence the start gave it: its texels are the draws that followed that place, the draws
// after the start go on as though the noise had been made then, and making it puts back
// whatever place the sequence has reached.
TEST_F(WaterSurfaceTest, NoiseMadeLaterIsTheStartsDrawsAndLeavesTheSequenceWhereItWas)
{
    // Records the reference run: two draws for each of the 256 x 256 texels, then the one draw
    // that follows them.
    NiRandom::Seed(7);
    std::vector<uint8> expected;
    for (uint32 i = 0; i < 2 * 256 * 256; ++i)
        expected.push_back(static_cast<uint8>(NiRandom::Next()));
    const int32 afterNoise = NiRandom::Next();

    NiRandom::Seed(7);
    WaterSurface water;
    ASSERT_TRUE(water.Initialize());
    EXPECT_FALSE(water.m_spNoise);
    // Initialize has moved the sequence past the noise without making it, so the next draw already
    // equals the one after the 131072 noise draws.
    EXPECT_EQ(NiRandom::Next(), afterNoise);
    // Taken after a further draw, so restoring the place where the noise began would not pass for
    // restoring the current one.
    const uint32 reached = NiRandom::State();
    water.LoadNormalMaps();
    EXPECT_EQ(NiRandom::State(), reached);

    ASSERT_TRUE(water.m_spNoise);
    const auto* source = NiDynamicCast<NiSourceTexture>(water.m_spNoise.Get());
    ASSERT_TRUE(source && source->GetPixelData());
    const uint8* texels = source->GetPixelData()->GetPixels();
    std::size_t wrong = 0;
    // Each texel has four bytes: the first two are consecutive draws, the others zero. Mismatches
    // are counted so that a failure prints one number and not thousands of lines.
    for (uint32 i = 0; i < 256 * 256; ++i)
        wrong += texels[4 * i] != expected[2 * i] || texels[4 * i + 1] != expected[2 * i + 1] ||
                 texels[4 * i + 2] != 0 || texels[4 * i + 3] != 0;
    EXPECT_EQ(wrong, 0u);
    auto* texturing = static_cast<NiTexturingProperty*>(water.GetQuad()->GetProperty(NiProperty::TEXTURING));
    ASSERT_TRUE(texturing && texturing->GetShaderMap(0));
    EXPECT_EQ(texturing->GetShaderMap(0)->GetTexture(), water.m_spNoise.Get());
}

TEST_F(WaterSurfaceTest, DrawNeedsCameraAndReflection)
{
    WaterSurface water;
    ASSERT_TRUE(water.Initialize());
    NiRefPtr<NiTexture> reflection = WaterTexture();
    water.Draw(nullptr, 100.0f, 50.0f, NiPoint3(10.0f, 20.0f, -200.0f), 4.0f, reflection);
    water.Draw(m_spCamera, 100.0f, 50.0f, NiPoint3(10.0f, 20.0f, -200.0f), 4.0f, nullptr);
    auto& data = *static_cast<NiTriStripsData*>(water.GetQuad()->GetModelData());
    // A draw that went ahead with these arguments would have moved this corner to (60, -5, -200).
    EXPECT_EQ(data.GetVertices()[1], NiPoint3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(WaterConstants().empty());
}

// A custom mesh keeps x and y and follows the water height; its blending becomes source
// alpha over inverse source alpha while an alpha-test bit stays; the quad comes back.
TEST_F(WaterSurfaceTest, CustomMeshFollowsOnlyTheHeight)
{
    WaterSurface water;
    ASSERT_TRUE(water.Initialize());
    NiRefPtr<NiNode> mesh = new NiNode;
    // The shape gets no texturing property here, so the one found after SetCustomMesh was added by
    // that call.
    auto* shape = new NiTriShape(3, new NiPoint3[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, nullptr, nullptr, nullptr, 0,
                                 0, 1, new uint16[3]{0, 1, 2});
    auto* alpha = new NiAlphaProperty;
    alpha->SetFlags(0x0200); // alpha test on, no blending
    shape->AddProperty(alpha);
    mesh->AttachChild(shape);
    mesh->SetTranslate(NiPoint3(300.0f, 400.0f, 5.0f));
    water.SetCustomMesh(mesh);
    EXPECT_TRUE(water.m_bCustomMesh);
    // The bits are merged, not replaced: 0x0200 and 0x00ED give 0x02ED.
    EXPECT_EQ(alpha->GetFlags(), 0x0200 | 0x00ED);
    ASSERT_TRUE(shape->GetProperty(NiProperty::TEXTURING));
    NiRefPtr<NiTexture> reflection = WaterTexture();
    water.Draw(m_spCamera, 100.0f, 50.0f, NiPoint3(10.0f, 20.0f, -200.0f), 4.0f, reflection);
    // Only z takes the draw's -200 in place of 5; x and y do not move to 10 and 20 as the quad's
    // centre would.
    EXPECT_EQ(mesh->GetTranslate(), NiPoint3(300.0f, 400.0f, -200.0f));
    water.SetCustomMesh(nullptr);
    EXPECT_FALSE(water.m_bCustomMesh);
    EXPECT_EQ(water.GetCurrentGeometry(), water.GetQuad());
}
} // namespace
