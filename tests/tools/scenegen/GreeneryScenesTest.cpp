#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/main/NiProperty.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriBasedGeomData.h"
#include "engine/main/NiTriShape.h"
#include "tests/tools/scenegen/GeneratedSample.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
struct Bounds
{
    NiPoint3 low{1e9f, 1e9f, 1e9f};
    NiPoint3 high{-1e9f, -1e9f, -1e9f};
};

Bounds PartBounds(const NiTriShape& part)
{
    Bounds b;
    const NiGeometryData* data = part.GetModelData();
    for (std::uint16_t v = 0; v < data->GetVertexCount(); ++v)
    {
        const NiPoint3 p = data->GetVertices()[v] + part.GetTranslate();
        b.low = NiPoint3(std::min(b.low.x, p.x), std::min(b.low.y, p.y), std::min(b.low.z, p.z));
        b.high = NiPoint3(std::max(b.high.x, p.x), std::max(b.high.y, p.y), std::max(b.high.z, p.z));
    }
    return b;
}

// The drawn size of a scenery entry of the sample data: its size over its graphic scale.
bool DeclaredModelSize(const std::string& entry, float (&size)[3])
{
    std::ifstream file(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/scenery/" + entry + ".ini");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"(\nsize = ([0-9.]+), ([0-9.]+), ([0-9.]+))")))
        return false;
    float scale = 1.0f;
    std::smatch s;
    if (std::regex_search(text, s, std::regex(R"(\ngraphicscale = ([0-9.]+))")))
        scale = std::stof(s[1]);
    for (int i = 0; i < 3; ++i)
        size[i] = std::stof(m[i + 1]) / scale;
    return true;
}
} // namespace

// Each model as the build wrote it stands on its origin and fills the box its entries declare
// (the young and the large ones the same model scaled), in few opaque draws over solid paints: a part
// without a base map would draw black beside textured ones, a blended one would cost overdraw.
TEST(GreeneryScenesTest, EachModelStandsInItsDeclaredBoxInFewOpaquePaintedDraws)
{
    const struct
    {
        const char* file;
        std::vector<const char*> entries;
        std::vector<std::string> parts;
    } cases[] = {{"tree.nif", {"tree", "tree_small", "tree_large"}, {"TreeTrunk", "TreeCrown"}},
                 {"bush.nif", {"bush"}, {"BushLeaves"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        NiRefPtr<NiNode> model = scenegentest::LoadGeneratedSample(c.file);
        ASSERT_TRUE(model);
        ASSERT_EQ(model->GetArrayCount(), c.parts.size());
        Bounds all;
        std::uint32_t triangles = 0;
        for (std::uint32_t i = 0; i < model->GetArrayCount(); ++i)
        {
            auto* part = NiDynamicCast<NiTriShape>(model->GetAt(i));
            ASSERT_TRUE(part);
            EXPECT_EQ(part->GetName(), c.parts[i]);
            const Bounds b = PartBounds(*part);
            all.low = NiPoint3(std::min(all.low.x, b.low.x), std::min(all.low.y, b.low.y), std::min(all.low.z, b.low.z));
            all.high =
                NiPoint3(std::max(all.high.x, b.high.x), std::max(all.high.y, b.high.y), std::max(all.high.z, b.high.z));
            triangles += static_cast<const NiTriBasedGeomData*>(part->GetModelData())->GetTriangleCount();
            const auto* texturing = static_cast<const NiTexturingProperty*>(part->GetProperty(NiProperty::TEXTURING));
            ASSERT_TRUE(texturing && texturing->GetBaseMap());
            const auto* paint = NiDynamicCast<NiSourceTexture>(texturing->GetBaseMap()->GetTexture());
            ASSERT_TRUE(paint && paint->GetFileName());
            EXPECT_TRUE(std::filesystem::exists(std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/" +
                                                paint->GetFileName()))
                << paint->GetFileName();
            EXPECT_EQ(part->GetProperty(NiProperty::ALPHA), nullptr);
            EXPECT_NE(part->GetProperty(NiProperty::MATERIAL), nullptr);
        }
        EXPECT_LE(triangles, 200u) << "cheap on a software renderer";
        for (const char* entry : c.entries)
        {
            SCOPED_TRACE(entry);
            float size[3];
            ASSERT_TRUE(DeclaredModelSize(entry, size));
            const float low[3] = {all.low.x, all.low.y, all.low.z}, high[3] = {all.high.x, all.high.y, all.high.z};
            // Within the box about the foot, and filling it to a tenth along each axis.
            for (int axis = 0; axis < 2; ++axis)
            {
                EXPECT_GE(low[axis], -0.5f * size[axis] - 1e-3f) << axis;
                EXPECT_LE(high[axis], 0.5f * size[axis] + 1e-3f) << axis;
                EXPECT_GE(high[axis] - low[axis], 0.9f * size[axis]) << axis;
            }
            EXPECT_NEAR(low[2], 0.0f, 1e-4f) << "standing on its foot";
            EXPECT_NEAR(high[2], size[2], 1e-3f);
        }
    }
}

// The trunk reaches the ground and rises into the crown, which starts high enough over the
// ground for a person to see the trunk under it, and spreads wider than the trunk all round.
TEST(GreeneryScenesTest, TheTreesTrunkStandsUnderItsCrownAndRisesIntoIt)
{
    NiRefPtr<NiNode> tree = scenegentest::LoadGeneratedSample("tree.nif");
    ASSERT_TRUE(tree);
    auto* trunk = NiDynamicCast<NiTriShape>(tree->FindByName("TreeTrunk"));
    auto* crown = NiDynamicCast<NiTriShape>(tree->FindByName("TreeCrown"));
    ASSERT_TRUE(trunk && crown);
    const Bounds t = PartBounds(*trunk), c = PartBounds(*crown);
    EXPECT_NEAR(t.low.z, 0.0f, 1e-4f);
    EXPECT_NEAR(c.low.z, scenegen::kTreeCrownBottom, 1e-4f);
    EXPECT_GT(t.high.z, c.low.z + 1.0f) << "the trunk ends inside the crown";
    EXPECT_LT(t.high.z, c.high.z);
    EXPECT_GT(c.low.z, 0.25f * scenegen::kTreeEdges[2]);
    EXPECT_LT(c.low.x, t.low.x - 4.0f);
    EXPECT_GT(c.high.x, t.high.x + 4.0f);
    EXPECT_LT(c.low.y, t.low.y - 4.0f);
    EXPECT_GT(c.high.y, t.high.y + 4.0f);
}
