/*
 * Exercises the in-memory shader description directly: state groups, passes and stages,
 * implementations, attributes, constant maps, packing definitions, user data and the summary drawn
 * from them. Most tests build a small object through its own calls and read it back, while two
 * also go through a memory stream to pin down the saved form. Where a repeated key should be
 * reported, a ReportRegistry is set up before the first call that might report, and its Take gives
 * the messages to check.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "NSBTestSupport.h"
#include "ShaderConstantTestSupport.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/shaders/NSBAttributeList.h"
#include "engine/shaders/NSBShader.h"

using namespace nsbtest;
using shadertest::ReportRegistry;

TEST(NSBShaderModel, SettingAStateAgainKeepsOneRecordWithTheSecondValueAndSaveBit)
{
    ReportRegistry registry;
    NSBStateGroup group;
    group.SetState(7, 1, true);
    group.SetState(9, 4, false);
    // The repeat replaces value and flags together, so the SAVE bit from the first call is gone,
    // and state 7 stays at position 0 ahead of 9.
    group.SetState(7, 0, false);
    ASSERT_EQ(group.GetStateCount(), 2u);
    EXPECT_EQ(group.GetStateAt(0)->m_uiState, 7u);
    EXPECT_EQ(group.GetStateAt(0)->m_uiValue, 0u);
    EXPECT_EQ(group.GetStateAt(0)->m_uiFlags, 0u);
    group.SetState(9, 5, true);
    EXPECT_EQ(group.GetStateAt(1)->m_uiFlags, std::uint32_t{NSBStateGroup::SAVE});
    const auto reports = ReportRegistry::Take();
    // One report for each repeated state: 7 in the third call and 9 in the fourth. The first
    // setting of a state reports nothing.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("Overwriting State 0x00000007"), std::string::npos);
}

// Asking for stage 3 with creation on fills places 0 to 3, so the count becomes 4 and position and
// stage number agree. Without creation a lookup leaves the pass as it was and gives null.
TEST(NSBShaderModel, StagesAreMadeUpToTheAskedOneAndNumberedByPosition)
{
    NSBPassDesc pass;
    EXPECT_EQ(pass.GetStage(3, false), nullptr);
    NSBStageDesc* stage = pass.GetStage(3, true);
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(pass.GetStageCount(), 4u);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(pass.GetStage(i, false)->GetStage(), i);
    EXPECT_EQ(pass.GetStage(3, true), stage);
    // The limit is exclusive and holds even when creation is asked for, so callers must be ready
    // for null from a creating call.
    EXPECT_EQ(pass.GetStage(NSBPassDesc::kMaxStages, true), nullptr);
}

TEST(NSBShaderModel, AnImplementationStaysAtItsIndexAndEmptyPlacesAreSkipped)
{
    NiRefPtr<NSBShader> shader = new NSBShader;
    // The index fixes the place in the array: index 5 on an empty shader gives an array of 6 whose
    // first five places are null. Code that walks the array has to test each place.
    NSBImplementationDesc* x = shader->GetImplementation("x", true, 5);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(shader->GetImplementationArraySize(), 6u);
    EXPECT_EQ(shader->GetImplementationAt(5), x);
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(shader->GetImplementationAt(i), nullptr);
    // An existing name wins over the index passed with it: asking for "x" at 1 returns the one at
    // 5 and moves nothing. Names of implementations compare with case, unlike attribute names.
    EXPECT_EQ(shader->GetImplementation("x", true, 1), x);
    EXPECT_EQ(shader->GetImplementationByName("X"), nullptr);
    EXPECT_EQ(shader->GetImplementation("huge", true, NSBShader::kMaxImplementations), nullptr);

    NiShaderInfo* summary = shader->GetSummary();
    // The summary counts filled places, 1 here and not 6, but is still asked by the original index
    // 5.
    EXPECT_EQ(summary->GetImplementationCount(), 1u);
    EXPECT_NE(summary->GetImplementation(5), nullptr);
    EXPECT_EQ(shader->GetSummary(), summary);

    NiRefPtr<NSBShader> loaded = Load(Save(*shader));
    ASSERT_NE(loaded, nullptr);
    // Saving drops the empty places, so after a load the array position (0) and the stored index
    // (5) differ. Use GetIndex, not the position, to identify a loaded implementation.
    ASSERT_EQ(loaded->GetImplementationArraySize(), 1u);
    EXPECT_STREQ(loaded->GetImplementationAt(0)->GetName(), "x");
    EXPECT_EQ(loaded->GetImplementationAt(0)->GetIndex(), 5u);
}

TEST(NSBShaderModel, AttributeNamesAreUniqueWithoutRegardToCase)
{
    NSBAttributeList list;
    EXPECT_TRUE(list.AddAttribDesc_Float("scale", false, 1.0f, 0.0f, 0.0f));
    // The refused calls would have given a maximum of 4 or changed the type. That the entry is
    // still unranged below shows that a refusal leaves the first description as it was.
    EXPECT_FALSE(list.AddAttribDesc_Float("Scale", false, 2.0f, 0.0f, 4.0f));
    EXPECT_FALSE(list.AddAttribDesc_Bool("SCALE", true, true));
    ASSERT_EQ(list.GetAttributeCount(), 1u);
    EXPECT_EQ(list.FindAttribute("SCALE"), list.GetAttributeAt(0));
    EXPECT_FALSE(list.GetAttributeAt(0)->IsRanged());
}

TEST(NSBShaderModel, AnAttributeCutShortLeavesAFreshDescriptionInItsListAndTheLoadFails)
{
    NSBAttributeList saved;
    saved.AddAttribDesc_Float("first", false, 1.5f, 0.0f, 0.0f);
    saved.AddAttribDesc_Texture("second", false, 3, "texture.dds");
    NiMemoryStream out;
    ASSERT_TRUE(saved.SaveBinary(out));
    // Cut inside the second's file name: its name, flags and type were read already.
    NiMemoryStream in(out.GetBuffer(), out.GetSize() - 4);
    NSBAttributeList loaded;
    EXPECT_FALSE(loaded.LoadBinary(in));
    // A failed load does not empty the list: the complete first attribute stays and the broken one
    // still takes a place, so the return value has to be checked, not the count.
    ASSERT_EQ(loaded.GetAttributeCount(), 2u);
    EXPECT_STREQ(loaded.GetAttributeAt(0)->GetName(), "first");
    const NSBAttributeDesc* cut = loaded.GetAttributeAt(1);
    // The parts that were read before the cut do not reach the list's entry, which keeps a null
    // name and zero type and flags.
    EXPECT_EQ(cut->GetName(), nullptr);
    EXPECT_EQ(cut->GetType(), 0u);
    EXPECT_EQ(cut->GetFlags(), 0u);
}

// A range counts when its maximum is not zero; the minimum has no say. So u0 with 5 to 0 is
// unranged and u1 with 0 to 9 is ranged, and for vectors and colours one nonzero component of the
// maximum is enough, as the 0.5 in the third place shows.
TEST(NSBShaderModel, AttributesAreRangedAsTheirMaximumsSay)
{
    const float zero[4] = {};
    const float some[4] = {0, 0, 0.5f, 0};
    NSBAttributeList list;
    list.AddAttribDesc_UnsignedInt("u0", false, 1, 5, 0);
    list.AddAttribDesc_UnsignedInt("u1", false, 1, 0, 9);
    list.AddAttribDesc_Point3("p0", false, zero, some, zero);
    list.AddAttribDesc_Point3("p1", true, zero, zero, some);
    list.AddAttribDesc_Color("c0", false, some);
    list.AddAttribDesc_Color("c1", false, some, zero, some);
    const bool ranged[] = {false, true, false, true, false, true};
    for (std::uint32_t i = 0; i < list.GetAttributeCount(); ++i)
        EXPECT_EQ(list.GetAttributeAt(i)->IsRanged(), ranged[i]) << list.GetAttributeAt(i)->GetName();
    EXPECT_TRUE(list.FindAttribute("p1")->IsHidden());
    float colour[4];
    ASSERT_TRUE(list.FindAttribute("c0")->GetColorValue(colour));
    // The source array has 0 in its fourth place, yet a colour without alpha reads back as opaque.
    EXPECT_EQ(colour[3], 1.0f);
}

// The first argument is a bit mask of platforms: 2 selects the DX9 list, and 6 selects DX9 and the
// console list.
TEST(NSBShaderModel, PlatformEntriesGoToEachAskedListThatLacksTheKey)
{
    ReportRegistry registry;
    const float value = 1.0f;
    NSBConstantMap map(NSBConstantMap::PROGRAM_VERTEX);
    EXPECT_TRUE(map.AddPlatformSpecificEntry(2, "k", 0x10000004, 0, 1, 1, nullptr, 4, 4, &value, true));
    // A false result does not mean that nothing was added. DX9 already has "k" and keeps its
    // entry, while the console list takes the new one with register 2.
    EXPECT_FALSE(map.AddPlatformSpecificEntry(6, "k", 0x10000004, 0, 2, 1, nullptr, 4, 4, &value, true));
    EXPECT_EQ(map.GetEntryCount(NSBConstantMap::LIST_DX8), 0u);
    EXPECT_EQ(map.GetEntryCount(NSBConstantMap::LIST_DX9), 1u);
    ASSERT_EQ(map.GetEntryCount(NSBConstantMap::LIST_CONSOLE), 1u);
    EXPECT_EQ(map.GetEntryAt(0, NSBConstantMap::LIST_CONSOLE)->GetShaderRegister(), 2u);
    EXPECT_EQ(map.GetEntryCount(NSBConstantMap::LIST_MAIN), 0u);
    EXPECT_TRUE(ReportRegistry::Take().empty());

    // The main list keeps its own keys, so "k" is still free there. A second AddEntry is refused
    // and reported, whereas the platform call above refused silently.
    EXPECT_TRUE(map.AddEntry("k", 0x10000004, 0, 3, 1, nullptr, 4, 4, &value, true));
    EXPECT_FALSE(map.AddEntry("k", 0x10000004, 0, 3, 1, nullptr, 4, 4, &value, true));
    EXPECT_EQ(map.GetEntryIndex("k"), 0);
    EXPECT_EQ(map.GetEntryIndex("K"), -1);
    ASSERT_EQ(ReportRegistry::Take().size(), 1u);
}

TEST(NSBShaderModel, EntriesCopyTheirDataOnlyWhenAsked)
{
    float shared[4] = {1, 2, 3, 4};
    NSBConstantMap map;
    // Without copying, the entry points at the caller's array, which then has to outlive the
    // entry's use of it. A later write to the array shows through "kept" but not through "copied".
    map.AddEntry("kept", 0x10000007, 0, 0, 1, nullptr, 16, 4, shared, false);
    map.AddEntry("copied", 0x10000007, 0, 1, 1, nullptr, 16, 4, shared, true);
    EXPECT_EQ(map.FindEntry("kept")->GetData(), shared);
    EXPECT_FALSE(map.FindEntry("kept")->OwnsData());
    EXPECT_NE(map.FindEntry("copied")->GetData(), shared);
    shared[0] = 9;
    EXPECT_EQ(static_cast<const float*>(map.FindEntry("copied")->GetData())[0], 1.0f);
}

TEST(NSBShaderModel, PackingEntriesOfOneStreamAndRegisterAreOverwrittenInPlace)
{
    ReportRegistry registry;
    NSBPackingDef packing("Def");
    packing.AddPackingEntry(0, 0, 0, 2, 0, 0, 0);
    packing.AddPackingEntry(0, 1, 3, 2, 0, 3, 0);
    // Stream 0 and register 0 match the first entry, so this one replaces its input, type and
    // usage at position 0. The entry for register 1 is untouched, and the overwrite is reported
    // once.
    packing.AddPackingEntry(0, 0, 4, 4, 0, 10, 1);
    ASSERT_EQ(packing.GetEntryCount(), 2u);
    EXPECT_EQ(packing.GetEntryAt(0)->m_uiInput, 4u);
    EXPECT_EQ(packing.GetEntryAt(0)->m_uiUsageIndex, 1u);
    EXPECT_EQ(ReportRegistry::Take().size(), 1u);
}

TEST(NSBShaderModel, PackingNamesAndDeclarationTypes)
{
    struct Case
    {
        std::uint32_t m_uiNumber;
        const char* m_pcType;
        int m_iDecl;
        const char* m_pcInput;
    };
    // One number is looked up in three unrelated tables, so a hit in one says nothing about the
    // others: 19 has a type name but no declaration type (-1), and 20 has a declaration type but
    // no name.
    const Case cases[] = {{0, "Float1", 0, "NiPosition"},      {4, "UByteColor", 4, "NiColor"},
                          {6, "Short1", -1, "NiTexCoord1"},   {13, "NormShort4", 10, "NiTangent"},
                          {19, "Float2H", -1, "UNKNOWN"},     {20, "UNKNOWN", 8, "UNKNOWN"},
                          {26, "UNKNOWN", 16, "UNKNOWN"},     {27, "UNKNOWN", -1, "UNKNOWN"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(NSBPackingDef::GetTypeName(c.m_uiNumber), c.m_pcType) << c.m_uiNumber;
        EXPECT_EQ(NSBPackingDef::GetD3DDeclType(c.m_uiNumber), c.m_iDecl) << c.m_uiNumber;
        EXPECT_STREQ(NSBPackingDef::GetInputName(c.m_uiNumber), c.m_pcInput) << c.m_uiNumber;
    }
    EXPECT_STREQ(NSBPackingDef::GetInputName(14), "NiBinormal");
    EXPECT_STREQ(NSBPackingDef::GetInputName(15), "UNKNOWN");
    // The top bit marks extra data, and the name is the same whatever index the low bits hold.
    EXPECT_STREQ(NSBPackingDef::GetInputName(0x80000003u), "ExtraData");
}

TEST(NSBShaderModel, UserDataBlocksAreFoundWithoutCaseAndRefuseDuplicateKeys)
{
    ReportRegistry registry;
    NiRefPtr<NSBUserDefinedDataSet> set = new NSBUserDefinedDataSet;
    EXPECT_EQ(set->GetBlock("Block", false), nullptr);
    NSBUserDefinedDataBlock* block = set->GetBlock("Block", true);
    EXPECT_EQ(set->GetBlock("BLOCK", false), block);
    EXPECT_TRUE(ReportRegistry::Take().empty());
    // Asking to create an existing block returns that block and reports a possible overwrite; a
    // plain lookup does not report.
    EXPECT_EQ(set->GetBlock("block", true), block);
    EXPECT_EQ(set->GetBlockCount(), 1u);
    EXPECT_NE(ReportRegistry::Take().at(0).find("POTENTIAL OVERWRITE"), std::string::npos);

    const std::uint32_t value = 3;
    EXPECT_TRUE(block->AddEntry("n", 0x10000003, 4, 4, &value, true));
    EXPECT_FALSE(block->AddEntry("n", 0x10000003, 4, 4, &value, true));
    const NiD3DConstantMapEntry* entry = block->FindEntry("n");
    // User data is not bound to a shader register, so its entries get the all-ones register, a
    // count of 1 and no variable name.
    EXPECT_EQ(entry->GetShaderRegister(), 0xFFFFFFFFu);
    EXPECT_EQ(entry->GetRegisterCount(), 1u);
    EXPECT_EQ(entry->GetVariableName(), nullptr);
}

TEST(NSBShaderModel, TheSummaryCarriesRangesAttributesAndImplementations)
{
    NiRefPtr<NSBShader> shader = BuildFullShader();
    shader->GetRanges().AddPixelShaderVersion(0xFFFF0101);
    shader->GetRanges().AddPixelShaderVersion(0xFFFF0200);
    shader->GetRanges().AddPlatforms(2);
    NiShaderInfo* summary = shader->GetSummary();
    EXPECT_STREQ(summary->GetName(), "Everything");
    // The limits come from the ranges added above, not from the implementations: Low asks for
    // 0xFFFF0000, which is below this minimum.
    EXPECT_EQ(summary->GetMinPixelShaderVersion(), 0xFFFF0101u);
    EXPECT_EQ(summary->GetMaxPixelShaderVersion(), 0xFFFF0200u);
    EXPECT_TRUE(summary->IsDX9());
    EXPECT_NE(summary->FindAttribute("Scale"), nullptr);
    // Global attributes are left out of the summary; the shader's own ones are in it.
    EXPECT_EQ(summary->FindAttribute("gTexTransform"), nullptr);
    EXPECT_EQ(summary->GetImplementationCount(), 2u);
    // Position 0 gives the shader's skinning settings.
    EXPECT_EQ(summary->GetBonesPerPartition(), 0u);
    EXPECT_EQ(summary->GetBinormalTangentMethod(), 2u);
    const NiShaderRequirementInfo* high = summary->GetImplementation(2);
    ASSERT_NE(high, nullptr);
    EXPECT_STREQ(high->GetName(), "High");
    EXPECT_EQ(high->GetMinPixelShaderVersion(), 0xFFFF0200u);
    EXPECT_EQ(high->GetBonesPerPartition(), 8u);
    EXPECT_TRUE(high->GetSoftwareVPFallback());
}
