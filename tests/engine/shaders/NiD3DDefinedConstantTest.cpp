/*
 * Checks how predefined keys are looked up in the vertex and pixel constant maps, and which values
 * they bring to the registers at a draw. The first test stops at the lookup; the others add
 * DEFINED entries to a Fixture's maps, call RunVertex or RunPixel, and read the registers back.
 * Both calls return 0 when no constant failed. Texture and material values come from the draw's
 * property set and time from extra data on the geometry, so a test attaches these before the run
 * that should see them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiTexMapTransform.h"
#include "engine/main/NiTexturingProperty.h"
#include "ShaderConstantTestSupport.h"

using namespace shadertest;

TEST(NiD3DDefinedConstants, KeysResolveToIdsTypesAndCounts)
{
    Fixture f;
    struct Case
    {
        bool pixel;
        const char* key;
        // The bone cases carry a count in the upper 16 bits: 20 << 16 gives 20 * 4 = 80 registers
        // for BoneMatrix4 and 20 * 3 = 60 for SkinBoneMatrix3.
        std::uint32_t extra;
        std::uint32_t result;
        std::uint32_t id;
        std::uint32_t type;
        std::uint32_t count;
    };
    // Case does not matter in a key, and a suffix counts only where the key takes one: World_3
    // narrows the matrix to three registers, SkinWorldViewProj_3 keeps four, World_12 and a bare
    // World_ are refused. The two maps have separate keys and ids, so Emissive is known to the
    // pixel map alone and World to the vertex map alone.
    const Case cases[] = {
        {false, "WORLD", 0, Map::Ok, 5, Entry::TYPE_MATRIX4, 4},
        {false, "world", 0, Map::Ok, 5, Entry::TYPE_MATRIX4, 4},
        {false, "World_3", 0, Map::Ok, 5, Entry::TYPE_MATRIX3, 3},
        {false, "World_12", 0, Map::InvalidMapping, 0, 0, 0},
        {false, "World_", 0, Map::InvalidMapping, 0, 0, 0},
        {false, "Invalid", 0, Map::InvalidMapping, 0, 0, 0},
        {false, "InvWorldViewProjectionTranspose", 0, Map::Ok, 24, Entry::TYPE_MATRIX4, 4},
        {false, "SkinWorldViewProj_3", 0, Map::Ok, 29, Entry::TYPE_MATRIX4, 4},
        {false, "BoneMatrix4", 20u << 16, Map::Ok, 34, Entry::TYPE_MATRIX4, 80},
        {false, "SkinBoneMatrix3", 20u << 16, Map::Ok, 35, Entry::TYPE_MATRIX3, 60},
        {false, "InvTexTransformDecalTranspose", 0, Map::Ok, 64, Entry::TYPE_MATRIX4, 4},
        {false, "LightPosWS", 0, Map::Ok, 69, Entry::TYPE_POINT4, 0},
        {false, "Emissive", 0, Map::InvalidMapping, 0, 0, 0},
        {false, "MaterialEmissive", 0, Map::Ok, 76, Entry::TYPE_POINT4, 0},
        {false, "time_sin_cos_tan", 0, Map::Ok, 86, Entry::TYPE_POINT4, 0},
        {true, "Emissive", 0, Map::Ok, 11, Entry::TYPE_POINT4, 0},
        {true, "time", 0, Map::Ok, 3, Entry::TYPE_POINT4, 0},
        {true, "World", 0, Map::InvalidMapping, 0, 0, 0},
        {true, "Diffuse_3", 0, Map::InvalidMapping, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.pixel ? "pixel " : "vertex ") << c.key);
        // The two maps have different classes, so both branches are cast to the common base to
        // give the conditional one type.
        Map& map = c.pixel ? static_cast<Map&>(*f.pixel) : static_cast<Map&>(*f.vertex);
        // The register count passed in is 0; the count checked below therefore comes from the
        // key's mapping.
        ASSERT_EQ(map.AddEntry(c.key, Entry::DEFINED, c.extra, 0, 0, nullptr, 0, 0, nullptr, false), c.result);
        // A refused key leaves no entry to inspect or remove.
        if (c.result != Map::Ok)
            continue;
        const Entry* entry = map.GetEntry(c.key);
        EXPECT_EQ(entry->GetInternal(), c.id);
        EXPECT_EQ(entry->GetAttributeType(), c.type);
        EXPECT_EQ(entry->GetRegisterCount(), c.count);
        map.RemoveEntry(c.key);
    }

    std::uint32_t mapping, extra;
    // This key accepts a number that World refuses: the 12 after the underscore comes back in
    // extra, and the mapping stays that of the plain key.
    EXPECT_TRUE(NiD3DVertexConstantMap::FindPredefinedMapping("TexTransformShader_12", mapping, extra));
    EXPECT_EQ(mapping, 65u);
    EXPECT_EQ(extra, 12u);
    EXPECT_TRUE(NiD3DVertexConstantMap::FindPredefinedMapping("sin_time", mapping, extra));
    EXPECT_EQ(mapping, 83u);
    EXPECT_FALSE(NiD3DVertexConstantMap::FindPredefinedMapping("Nothing_2", mapping, extra));
}

TEST(NiD3DDefinedConstants, SeriesTablesHoldTheTrueCoefficients)
{
    Fixture f;
    ASSERT_EQ(f.vertex->AddEntry("TaylorSin", Entry::DEFINED, 0, 0, 0, nullptr, 0, 0, nullptr, false), Map::Ok);
    ASSERT_EQ(f.pixel->AddEntry("TaylorCos", Entry::DEFINED, 0, 1, 0, nullptr, 0, 0, nullptr, false), Map::Ok);
    // Comparing bit patterns makes the check exact, so a coefficient that differs in its last bit
    // fails.
    const auto bits = [](const Vec4& v) {
        return std::array<std::uint32_t, 4>{std::bit_cast<std::uint32_t>(v[0]), std::bit_cast<std::uint32_t>(v[1]),
                                            std::bit_cast<std::uint32_t>(v[2]), std::bit_cast<std::uint32_t>(v[3])};
    };
    ASSERT_EQ(f.RunVertex(), 0u);
    ASSERT_EQ(f.RunPixel(), 0u);
    EXPECT_EQ(bits(f.VertexFloats(0)), (std::array<std::uint32_t, 4>{0x3F800000, 0xBE2AAAAB, 0x3C088865, 0xB9500C47}));
    // The cosine table leaves out the leading 1 and starts at the square term: -1/2, 1/24, -1/720,
    // 1/40320.
    EXPECT_EQ(bits(f.PixelFloats(1)), (std::array<std::uint32_t, 4>{0xBF000000, 0x3D2AAAAB, 0xBAB60B61, 0x37D00D01}));
}

TEST(NiD3DDefinedConstants, TextureTransformsAndMaterialsFollowTheProperties)
{
    Fixture f;
    NiRefPtr<NiPropertySet> properties = new NiPropertySet;
    const char* keys[] = {"TexTransformBase", "InvTexTransformBase", "InvTexTransformBaseTranspose",
                          "TexTransformDecal", "MaterialDiffuse", "LightPosWS"};
    // Keys are spaced four registers apart, enough for a 4 x 4 matrix each: key i starts at
    // register 4 * i, so MaterialDiffuse is at 16 and LightPosWS at 20.
    for (std::uint32_t i = 0; i < 6; ++i)
        ASSERT_EQ(f.vertex->AddEntry(keys[i], Entry::DEFINED, 0, i * 4, 0, nullptr, 0, 0, nullptr, false), Map::Ok);

    // Without properties: identity transforms, materials and lights untouched.
    ASSERT_EQ(f.RunVertex(), 0u);
    EXPECT_EQ(f.VertexFloats(0), (Vec4{1, 0, 0, 0}));
    EXPECT_EQ(f.VertexFloats(15), (Vec4{0, 0, 0, 1}));
    EXPECT_EQ(f.VertexFloats(16), (Vec4{0, 0, 0, 0}));

    // A pure translation: no rotation and unit scale, so the inverse only has to change the signs
    // of u and v.
    NiTexMapTransform* shift = new NiTexMapTransform({0.25f, 0.5f}, 0.0f, {1.0f, 1.0f}, {0.5f, 0.5f}, 0);
    shift->UpdateMatrix();
    const float u = shift->GetMatrix()[0][2];
    const float v = shift->GetMatrix()[1][2];
    // With u at zero the matrix and its inverse would look alike in this component, and the sign
    // checks below would prove nothing.
    ASSERT_NE(u, 0.0f);
    f.draw.m_pkProperties = properties;
    NiTexturingProperty* texturing = new NiTexturingProperty;
    // The map has no texture; the transform alone is enough to feed the constants.
    texturing->SetMap(NiTexturingProperty::BASE_INDEX, new NiTexturingProperty::Map(nullptr, 0, 0, 0, shift));
    properties->SetProperty(texturing);
    NiMaterialProperty* material = new NiMaterialProperty;
    material->SetDiffuseColor(NiColor(0.5f, 0.25f, 0.125f));
    material->SetAlpha(0.75f);
    properties->SetProperty(material);
    ASSERT_EQ(f.RunVertex(), 0u);
    EXPECT_EQ(f.VertexFloats(3), (Vec4{u, v, 0, 0})) << "the translation row";
    EXPECT_EQ(f.VertexFloats(7), (Vec4{-u, -v, 0, 0})) << "the inverse undoes the translation";
    // Transposing moves the translation from the fourth row to the fourth column, so the first
    // register ends in -u.
    EXPECT_EQ(f.VertexFloats(8), (Vec4{1, 0, 0, -u})) << "inverse, then transpose";
    EXPECT_EQ(f.VertexFloats(12), (Vec4{1, 0, 0, 0})) << "no decal map: identity";
    // The alpha, set apart from the colour, arrives as the fourth component.
    EXPECT_EQ(f.VertexFloats(16), (Vec4{0.5f, 0.25f, 0.125f, 0.75f}));
    // The property set brings no light, so these registers still hold their zeros.
    EXPECT_EQ(f.VertexFloats(20), (Vec4{0, 0, 0, 0}));
}

TEST(NiD3DDefinedConstants, TimeNeedsTheGeometrysRecord)
{
    Fixture f;
    ASSERT_EQ(f.pixel->AddEntry("sin_time", Entry::DEFINED, 0, 0, 0, nullptr, 0, 0, nullptr, false), Map::Ok);
    // The geometry has no time record yet, so the one constant fails and is reported by name.
    EXPECT_EQ(f.RunPixel(), 1u);
    EXPECT_EQ(ReportRegistry::Take(),
              (std::vector<std::string>{
                  "NiD3DShaderConstantMap::SetShaderConstants - Constant sin_time has unknown entry 0x       4\n"}));
    NiFloatExtraData* time = new NiFloatExtraData;
    time->SetValue(0.5f);
    // The record is found by this name; the same entry then succeeds without being added again.
    f.geometry->AddExtraData(Map::kUpdateTimeName, time);
    EXPECT_EQ(f.RunPixel(), 0u);
    // The sine is read from the fourth component, not the first.
    EXPECT_EQ(f.PixelFloats(0)[3], std::sin(0.5f));
}
