/*
 * Fills one vertex constant map with defined, attribute, global, constant and operator entries,
 * evaluates it for a skinned draw, and compares the resulting device calls with a golden file. The
 * entries take adjoining registers, so one Commit() covers them together. The inputs come from
 * different places: the renderer's model transform, the skin and partition, extra data on the
 * geometry, and the factory's global constants.
 */
#include <gtest/gtest.h>

#include "engine/main/NiColorExtraData.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSCMExtraData.h"
#include "engine/main/NiSkinInstance.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "ShaderConstantTestSupport.h"
#include "support/GoldenFile.h"

using namespace shadertest;

// One skinned pass of a vertex map: every kind of entry, then one commit of the registers.
TEST(NiD3DConstantUploads, OnePassReachesTheDevice)
{
    Fixture f;
    NiD3DShaderFactory factory;
    NiPlacement world;
    world.m_kTranslate = NiPoint3(1.0f, 2.0f, 3.0f);
    world.m_fScale = 2.0f;
    f.renderer.Get()->SetModelTransform(world, false);

    // Twenty bones of three registers, the palette in reverse.
    std::vector<std::uint16_t> palette(20);
    // Entry 0 names bone 19 and entry 19 names bone 0, so ignoring the palette would change the
    // upload.
    for (std::uint16_t i = 0; i < 20; ++i)
        palette[i] = static_cast<std::uint16_t>(19 - i);
    ThreeRowBones bones(20, palette);
    f.draw.m_pkSkin = bones.skin;
    f.draw.m_pkPartition = &bones.partition;

    NiFloatExtraData* time = new NiFloatExtraData;
    time->SetValue(0.0f);
    f.geometry->AddExtraData(Map::kUpdateTimeName, time);
    NiColorExtraData* named = new NiColorExtraData;
    named->SetValue(0.5f, 0.5f, 0.5f, 1.0f);
    f.geometry->AddExtraData("Tint", named);
    NiRefPtr<NiColorExtraData> cached = new NiColorExtraData;
    cached->SetValue(0.25f, 0.5f, 0.75f, 1.0f);
    NiSCMExtraData* cache = new NiSCMExtraData(NiSCMExtraData::kName, 1, 0);
    // The key carries register 68, the register that the "Cached" entry uses below.
    cache->AddEntry(0, NiSCMExtraData::MakeKey(0, 68, false), cached);
    f.geometry->AddExtraData(NiSCMExtraData::kName, cache);
    const float fog[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("FogColor", Entry::TYPE_POINT4, 16, fog));

    Map& map = *f.vertex;
    // ASSERT_EQ leaves only this lambda when it fails; the test itself carries on.
    const auto defined = [&](const char* key, std::uint32_t reg, std::uint32_t extra = 0) {
        ASSERT_EQ(map.AddEntry(key, Entry::DEFINED, extra, reg, 0, nullptr, 0, 0, nullptr, false), Map::Ok) << key;
    };
    // The registers are packed without gaps: four from 0, three from 4, then 20 bones * 3 rows =
    // 60 from 7, so the next free one is 67.
    defined("WorldViewProj", 0);
    defined("World_3", 4);
    defined("BoneMatrix3", 7, 20u << 16);
    defined("time_sin_cos_tan", 67);
    map.AddEntry("Cached", Entry::ATTRIBUTE | Entry::TYPE_COLOR, 0, 68, 1, nullptr, 0, 0, nullptr, false);
    map.AddEntry("Tint", Entry::ATTRIBUTE | Entry::TYPE_COLOR, 0, 69, 1, nullptr, 0, 0, nullptr, false);
    map.AddEntry("FogColor", Entry::GLOBAL | Entry::TYPE_POINT4, 0, 70, 1, nullptr, 16, 16, fog, false);
    AddFloats(map, "Gain", Entry::CONSTANT, Entry::TYPE_FLOAT, 71, {4.0f});
    // The 6 and the 7 are the positions of "FogColor" and "Gain", counted from zero in the order
    // added. Inserting an entry before them means changing these numbers.
    map.AddEntry("FoggedGain", Entry::OPERATOR | Entry::TYPE_POINT4, (1u << 28) | 6 | (7u << 12), 72, 1, nullptr, 0,
                 0, nullptr, false);

    ASSERT_EQ(f.RunVertex(), 0u) << testing::PrintToString(ReportRegistry::Take());
    f.Registers().Commit();
    EXPECT_TRUE(testsupport::MatchesGolden("engine/shaders", "constant_uploads.txt", f.renderer.TakeTranscript()));

    // The fixture outlives the bones, which are destroyed first, so the pointers to the skin and
    // partition are cleared here.
    f.draw = {};
}
