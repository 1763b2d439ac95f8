/*
 * Pins down the functions that turn one shader number into a related one, such as its picking,
 * shadow map or reduced form, and the predicates that sort the numbers into groups. The first test
 * holds the expected tables as bare numbers and sweeps past both ends of the catalogue. The second
 * compares the deep water forms by name, and the last takes single cases by enumerator. The tests
 * share nothing but the range of numbers tried.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/ShaderVariants.h"

namespace
{
// Every argument tried: the catalogue and a few numbers on either side of it.
constexpr int kFirstTried = -2;
// The last number is tried too: with 135 shaders the sweep runs from -2 to 137, so the functions
// also have to answer for values that are no enumerator.
constexpr int kLastTried = kShaderCount + 2;

// A variant function as the render effects list it, by number: the rows (target, sources);
// every other shader gives itself or none.
struct NumericMapping
{
    const char* function;
    EShader (*variant)(EShader);
    // What a number missing from the rows must give: itself when true, 0 when false.
    bool keepOthers;
    std::vector<std::pair<int, std::vector<int>>> rows;
};

// A predicate as the render effects list it, by number.
struct NumericSet
{
    const char* function;
    bool (*predicate)(EShader);
    std::vector<int> members;
};

TEST(ShaderVariants, TheRenderEffectsNumbersAgreeWithTheVariantTables)
{
    // Bare numbers tie the check to the values themselves. Written with enumerators, the rows
    // would move along with an enumerator that changes its value, and the shift would go
    // unnoticed.
    const NumericMapping mappings[] = {
        {"GetShadowMapShader",
         &GetShadowMapShader,
         false,
         {{116, {1, 2, 3, 16, 107, 108, 111, 112}},
          {115, {11, 105, 106, 109, 110}},
          {119, {12}},
          {120, {15}},
          {117, {22, 23, 25, 26}},
          {128, {27}},
          {129, {28}},
          {118, {29, 30}},
          {121, {31}},
          {124, {38}},
          {125, {39}},
          {127, {41}},
          {126, {44}}}},
        {"GetPickingShader",
         &GetPickingShader,
         false,
         {{8, {0, 11, 105, 106, 109, 110}},
          {6, {1, 2, 16, 28, 107, 108, 111, 112}},
          {7, {3}},
          {9, {12}},
          {18, {15}},
          {20, {22, 23, 25, 26}},
          {10, {27}},
          {21, {29, 30}},
          {19, {31}},
          {100, {96, 97}},
          {101, {98}},
          {104, {102, 103}}}},
        {"GetNormalMappedShader", &GetNormalMappedShader, true, {{15, {1}}, {17, {4}}, {22, {11}}}},
        {"GetSpecialShader", &GetSpecialShader, true, {{28, {1}}, {27, {11}}, {31, {15}}, {29, {22}}, {30, {25}}}},
        {"GetLodShader reduced",
         [](EShader shader) { return GetLodShader(shader, true); },
         true,
         {{16, {15}}, {23, {22}}, {26, {25}}, {103, {102}}, {106, {105}}, {108, {107}}, {110, {109}}, {112, {111}}}},
        {"GetLodShader full",
         [](EShader shader) { return GetLodShader(shader, false); },
         true,
         {{15, {16}}, {22, {23}}, {25, {26}}, {102, {103}}, {105, {106}}, {107, {108}}, {109, {110}}, {111, {112}}}},
    };
    for (const NumericMapping& mapping : mappings)
    {
        // The rows are turned round into source and target: {116, {1, 2, 3, ...}} becomes 1 to
        // 116, 2 to 116 and so on. A source must stand in one row only, since a later row would
        // overwrite the earlier one.
        std::map<int, int> expected;
        for (const auto& [to, froms] : mapping.rows)
            for (int from : froms)
                expected[from] = to;
        for (int value = kFirstTried; value <= kLastTried; ++value)
        {
            const auto found = expected.find(value);
            // GetSpecialShader keeps the others, so 11 gives 27 and 12 gives 12. GetPickingShader
            // does not, so 12 gives 9 and 5 gives 0. A 0 within a row is a real source: picking
            // turns 0 into 8.
            const int wanted = found != expected.end() ? found->second : mapping.keepOthers ? value : 0;
            EXPECT_EQ(mapping.variant(EShader(value)), wanted) << mapping.function << "(" << value << ")";
        }
    }

    // IsLodShader holds exactly the targets of the reduced table above. IsSpecialShader holds the
    // targets of GetSpecialShader and some picking and shadow map forms made from those, so a row
    // changed there may have to be followed here.
    const NumericSet sets[] = {
        {"IsLodShader", &IsLodShader, {16, 23, 26, 103, 106, 108, 110, 112}},
        {"IsNormalMappedShader", &IsNormalMappedShader, {15, 16, 17, 18, 20, 22, 23, 24, 25, 26, 29, 30, 31, 102, 103, 104}},
        {"IsSpecialShader", &IsSpecialShader, {10, 19, 21, 27, 28, 29, 30, 31, 118, 121, 128, 129}},
    };
    for (const NumericSet& set : sets)
        for (int value = kFirstTried; value <= kLastTried; ++value)
        {
            // The sweep also calls the predicate for the numbers not listed, so one that accepts
            // too much fails as well.
            const bool member = std::find(set.members.begin(), set.members.end(), value) != set.members.end();
            EXPECT_EQ(set.predicate(EShader(value)), member) << set.function << "(" << value << ")";
        }
}

TEST(ShaderVariants, DeepWaterGivesEachGroundTileShaderItsNamedForm)
{
    const std::pair<EShader (*)(EShader), std::string> variants[] = {{&DeepSeaVariant, "DeepSea"},
                                                                      {&DeepSeaNormalVariant, "DeepSeaNormal"}};
    for (const auto& [variant, suffix] : variants)
    {
        int mapped = 0;
        for (int value = kFirstTried; value <= kLastTried; ++value)
        {
            const EShader result = variant(EShader(value));
            if (value >= kShaderGroundTileSingleSet && value <= kShaderGroundTileDecSet)
            {
                // The form is checked by its name, which must be the ground tile's own name with
                // the suffix added; its number does not matter here.
                EXPECT_EQ(CShaderSystem::GetShaderName(result), CShaderSystem::GetShaderName(value) + suffix);
                ++mapped;
            }
            else
            {
                EXPECT_EQ(result, kShaderNone) << suffix << " " << value;
            }
        }
        // Checks the range itself: if its two end enumerators moved, fewer or more numbers would
        // be mapped, and with none at all the loop would pass without having tested a form.
        EXPECT_EQ(mapped, 10) << suffix;
    }
}

TEST(ShaderVariants, OneCasePerTable)
{
    // The calls are made while this table is built, and the loop only compares. The kShaderNone
    // cases count as much as the others: a deep water form, for one, has no deep water form of its
    // own, so that function can't be applied twice.
    const struct
    {
        const char* call;
        EShader result;
        EShader expected;
    } cases[] = {
        {"LoDVariant(StandardNBTLoD, set)", LoDVariant(kShaderStandardNBTLoD, true), kShaderStandardNBTLoD},
        {"LoDVariant(StandardNBTLoD, clear)", LoDVariant(kShaderStandardNBTLoD, false), kShaderStandardNBT},
        {"LoDVariant(Standard, set)", LoDVariant(kShaderStandard, true), kShaderStandard},
        {"PickingVariant(Branch)", PickingVariant(kShaderBranch), kShaderFrondPick},
        {"ShadowMapVariant(LitSkinningNBTLoD)", ShadowMapVariant(kShaderLitSkinningNBTLoD),
         kShaderShadowMapGeneration_Skinning},
        {"DeepSeaNormalVariant(GroundTileQuadSet)", DeepSeaNormalVariant(kShaderGroundTileQuadSet),
         kShaderGroundTileQuadSetDeepSeaNormal},
        {"DeepSeaVariant(GroundTileQuadSetDeepSea)", DeepSeaVariant(kShaderGroundTileQuadSetDeepSea), kShaderNone},
        {"ShadowVariant(LitSkinning_4Tex_4Sets)", ShadowVariant(kShaderLitSkinning_4Tex_4Sets),
         kShaderUnlitSkinning_4Tex},
        {"ShadowVariant(FurLoD)", ShadowVariant(kShaderFurLoD), kShaderStandardShadow},
        {"ShadowVariant(LitSkinningNBT_Special)", ShadowVariant(kShaderLitSkinningNBT_Special),
         kShaderUnlitSkinningNBT},
        {"ShadowVariant(Grass)", ShadowVariant(kShaderGrass), kShaderNone},
        {"HighlightVariant(LitSkinningNBT_Special)", HighlightVariant(kShaderLitSkinningNBT_Special),
         kShaderHighlight_Skinning},
        {"HighlightVariant(Standard_NoTex)", HighlightVariant(kShaderStandard_NoTex), kShaderHighlight},
        {"HighlightVariant(StandardNBTLoD)", HighlightVariant(kShaderStandardNBTLoD), kShaderNone},
        {"SpecialVariant(StandardNBTParallax)", SpecialVariant(kShaderStandardNBTParallax),
         kShaderStandardNBTParallax_Special},
        {"NBTVariant(UnlitSkinning)", NBTVariant(kShaderUnlitSkinning), kShaderUnlitSkinningNBT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.call;
}
} // namespace
