#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTargaFileReader.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "tools/envgen/EnvBuilders.h"

namespace
{
std::vector<std::uint8_t> ReadGround(const std::string& name)
{
    std::ifstream file(std::string(SKYROUTE_BINARY_DIR) + "/data/cast/ground/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class EnvGenTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { EngineStartup(); }
    static void TearDownTestSuite() { EngineShutdown(); }
};
} // namespace

TEST_F(EnvGenTest, EveryImageIsWrittenAsBuiltAndReadsAs64By64)
{
    for (const envgen::GroundImage& image : envgen::GetGroundImages())
    {
        const std::vector<std::uint8_t> bytes = ReadGround(std::string(image.m_pcName) + ".tga");
        EXPECT_EQ(bytes, envgen::BuildImage(image)) << image.m_pcName;
        NiMemoryStream stream(bytes.data(), bytes.size());
        NiRefPtr<NiTargaFileReader> reader = new NiTargaFileReader;
        NiRefPtr<NiPixelData> pixels = reader->ReadFile(stream, nullptr);
        ASSERT_NE(pixels, nullptr) << image.m_pcName;
        EXPECT_EQ(pixels->GetWidth(), 64u);
        EXPECT_EQ(pixels->GetHeight(), 64u);
    }
}

TEST_F(EnvGenTest, SurfaceHuesAreFarApartAndNormalMapsPointOutward)
{
    const std::vector<envgen::GroundImage>& images = envgen::GetGroundImages();
    ASSERT_GE(images.size(), envgen::kSurfaceCount);
    for (std::size_t a = 0; a < envgen::kSurfaceCount; ++a)
    {
        ASSERT_FALSE(images[a].m_bNormalMap) << images[a].m_pcName;
        for (std::size_t b = a + 1; b < envgen::kSurfaceCount; ++b)
        {
            int widest = 0;
            for (int c = 0; c < 3; ++c)
                widest = std::max(widest, std::abs(images[a].m_rgb[c] - images[b].m_rgb[c]));
            // Two probes of +-8 never meet.
            EXPECT_GT(widest, 16) << images[a].m_pcName << " and " << images[b].m_pcName;
        }
    }
    for (const envgen::GroundImage& image : images)
    {
        if (!image.m_bNormalMap)
            continue;
        const std::vector<std::uint8_t> bytes = envgen::BuildImage(image);
        // Blue (the outward axis) leads in every pixel.
        for (std::size_t at = 18; at + 2 < bytes.size(); at += 3)
            ASSERT_GT(bytes[at], 200) << image.m_pcName << " byte " << at;
    }
}

TEST_F(EnvGenTest, TheSheetHoldsOneTexturedQuadPerSurfaceInListOrder)
{
    NiSceneStream stream;
    const std::vector<std::uint8_t> bytes = ReadGround(envgen::kSheetFileName);
    ASSERT_TRUE(stream.Load(bytes.data(), bytes.size())) << stream.GetErrorText();
    ASSERT_EQ(stream.GetTopLevelObjectCount(), 1u);
    auto* sheet = NiDynamicCast<NiNode>(stream.GetTopLevelObject(0));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->IsEqual(envgen::BuildSurfaceSheet().Get()));
    ASSERT_EQ(sheet->GetArrayCount(), envgen::kSurfaceCount);
    for (std::size_t i = 0; i < envgen::kSurfaceCount; ++i)
    {
        const char* name = envgen::GetGroundImages()[i].m_pcName;
        auto* quad = NiDynamicCast<NiTriShape>(sheet->GetAt(static_cast<std::uint32_t>(i)));
        ASSERT_NE(quad, nullptr);
        EXPECT_STREQ(quad->GetName(), name);
        auto* texturing = static_cast<NiTexturingProperty*>(quad->GetProperty(NiProperty::TEXTURING));
        ASSERT_NE(texturing, nullptr);
        auto* texture = static_cast<const NiSourceTexture*>(texturing->GetBaseMap()->GetTexture());
        EXPECT_EQ(std::string(texture->GetFileName()), std::string(name) + ".tga");
    }
}
