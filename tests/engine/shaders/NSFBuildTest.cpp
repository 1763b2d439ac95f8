/*
 * Parses short shader texts and checks the description that the parser builds from them. Build
 * runs a text through a fresh parse context; the tests first require an empty error list and then
 * walk from the context's first shader down to the state, entry or program in question. Numbers
 * are compared in the engine's own encoding, before any conversion to Direct3D. Broken texts are
 * checked by their exact list of errors, and two tests call the context's own functions without
 * any text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>

#include "engine/shaders/NSBAttributeDesc.h"
#include "engine/shaders/NSBConstantMap.h"
#include "engine/shaders/NSBImplementationDesc.h"
#include "engine/shaders/NSBPackingDef.h"
#include "engine/shaders/NSBPassDesc.h"
#include "engine/shaders/NSBRequirementSet.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBStageDesc.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSBUserDefinedDataBlock.h"
#include "engine/shaders/NSBUserDefinedDataSet.h"
#include "engine/shaders/NSFParseContext.h"
#include "engine/shaders/NiD3DConstantMapEntry.h"

namespace
{
// Returns the context, not a success flag, so callers judge the parse by GetErrors. Keep the
// context while using pointers taken from it.
std::unique_ptr<NSFParseContext> Build(const std::string& text)
{
    auto context = std::make_unique<NSFParseContext>("build.nsf");
    // Keeps the parser's printed messages out of the test output. The capture has to be ended
    // before another one starts, hence the matching call right after parsing, whose text is
    // dropped.
    testing::internal::CaptureStdout();
    context->Parse(text.data(), text.size());
    testing::internal::GetCapturedStdout();
    return context;
}

// A shader with one implementation and one pass around the given pass text.
std::string InPass(const std::string& body)
{
    // FirstPass finds the result by the name "I". The texture attribute is there so that a body
    // can refer to it as <tex>; its number 3 turns up again in the stage's texture flags.
    return "NSFShader S { Attributes { Attrib_Texture tex Artist 3 a.dds } Implementation I { Pass P { " + body +
           " } } }";
}

// Gives null if the shader, the implementation or the pass is absent. Tests use the result
// unchecked, so they assert an empty error list first.
NSBPassDesc* FirstPass(const NSFParseContext& context)
{
    NSBShader* shader = context.GetShader(0);
    NSBImplementationDesc* implementation = shader ? shader->GetImplementationByName("I") : nullptr;
    return implementation ? implementation->GetPass(0, false) : nullptr;
}

TEST(NSFBuild, RenderStatesKeepTheirSaveFlagAndUnknownNames)
{
    // Mixes the ways of writing a value: a word, a named constant, a hexadecimal number, a bound
    // attribute and a float. SAVE belongs to the state before it, so ZFunc does not inherit it.
    const auto context = Build(InPass("RenderStates { AlphaBlendEnable = true SAVE ZFunc = LessEqual "
                                      "SrcBlend = 0x5 NoSuchState = 1 ZWriteEnable = <attr> FogStart = 0.5 }"));
    ASSERT_EQ(context->GetErrors(), std::vector<std::string>{});
    const NSBStateGroup* group = FirstPass(*context)->PeekRenderStateGroup();
    ASSERT_NE(group, nullptr);
    const NSBStateRecord* blend = group->FindState(2);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->m_uiValue, 1u);
    EXPECT_TRUE(blend->m_uiFlags & NSBStateGroup::SAVE);
    const NSBStateRecord* zfunc = group->FindState(0);
    ASSERT_NE(zfunc, nullptr);
    EXPECT_EQ(zfunc->m_uiValue, 3u);
    EXPECT_FALSE(zfunc->m_uiFlags & NSBStateGroup::SAVE);
    EXPECT_EQ(group->FindState(5)->m_uiValue, 5u);
    // A state name the parser does not know is no error. It is kept under 0x7FFFFFFF, a number
    // that the Direct3D conversion refuses.
    EXPECT_NE(group->FindState(0x7FFFFFFFu), nullptr);
    // A state bound to an attribute is kept with its name; unknown, it falls back to 0.
    const NSBStateRecord* bound = group->FindState(7);
    ASSERT_NE(bound, nullptr);
    // The comparison is exact: a bound state carries the attribute flag and no save flag.
    EXPECT_EQ(bound->m_uiFlags, static_cast<std::uint32_t>(NSBStateGroup::ATTRIBUTE));
    EXPECT_EQ(bound->m_kName, "attr");
    EXPECT_EQ(bound->m_uiValue, 0u);
    // Float states are stored as their bit pattern, so 0.5 is held as 0x3F000000 and not as a
    // rounded integer.
    EXPECT_EQ(group->FindState(29)->m_uiValue, std::bit_cast<std::uint32_t>(0.5f));
}

TEST(NSFBuild, AttributesTakeRangesOnlyInTheLocalTable)
{
    const auto context = Build("NSFShader S { Attributes { Attrib_UInt u Artist 4 [0.9 9.9] "
                               "Attrib_Point2 p Hidden 1.0, 2.0 [(0.0, 0.0) (5.0, 6.0)] "
                               "Attrib_Color c Artist 1.0, 0.5, 0.25, 1.0 } "
                               "Global_Attributes { Attrib_Float g Artist 2.0 [1.0 3.0] } }");
    ASSERT_EQ(context->GetErrors(), std::vector<std::string>{});
    NSBShader* shader = context->GetShader(0);
    const NSBAttributeDesc* u = shader->GetAttributeList().FindAttribute("u");
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->IsRanged());
    // Range limits of an integer attribute are cut to whole numbers, 0.9 to 0 and 9.9 to 9, and
    // their bits are placed in the float array. Read as a float, the 9 would be a tiny fraction,
    // hence the bit_cast.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(u->GetLow()[0]), 0u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(u->GetHigh()[0]), 9u);
    const NSBAttributeDesc* p = shader->GetAttributeList().FindAttribute("p");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsHidden());
    EXPECT_EQ(p->GetHigh()[1], 6.0f);
    // Four numbers are written, but the keyword decides the type: Attrib_Color gives 10.
    EXPECT_EQ(shader->GetAttributeList().FindAttribute("c")->GetType(), 10u);
    const NSBAttributeDesc* g = shader->GetGlobalAttributeList().FindAttribute("g");
    ASSERT_NE(g, nullptr);
    // The range in the global table is accepted by the grammar and then has no effect, so the text
    // loads without an error.
    EXPECT_FALSE(g->IsRanged());
}

// Pushes one value more than the list keeps. The 64th push is harmless and does not raise the
// count, so a longer list is shortened without a sign from this call.
TEST(NSFBuild, FloatListsKeepSixtyThreeValues)
{
    NSFParseContext context;
    for (int i = 0; i < 64; ++i)
        context.PushFloat(static_cast<float>(i));
    EXPECT_EQ(context.GetFloatCount(), 63u);
}

TEST(NSFBuild, PackingEntriesTakeTheKeywordValuesAndTheLastStream)
{
    // Definition B names no stream and J names a packing definition that does not exist; neither
    // is an error.
    const auto context = Build("NSFShader S { PackingDef A { PD_Stream 2 PDP_Position 0 PDT_Float3 } "
                               "PackingDef B { PDP_COLOR2 1 PDT_FLOAT4 PDP_ExtraData 7 3 PDT_UByteColor "
                               "PDTESS_UV PDU_Color 1 PDP_TexCoord7 4 } "
                               "Implementation I { PackingDef B } Implementation J { PackingDef Missing } }");
    ASSERT_EQ(context->GetErrors(), std::vector<std::string>{});
    NSBPackingDef* b = context->GetShader(0)->GetPackingDef("B", false);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetEntryCount(), 3u);
    const NSBPackingEntry* color2 = b->GetEntryAt(0);
    // The stream set in A is still in force in B. A definition without PD_Stream therefore depends
    // on the ones written before it.
    EXPECT_EQ(color2->m_uiStream, 2u);
    EXPECT_EQ(color2->m_uiInput, 0u);
    EXPECT_EQ(color2->m_uiType, 3u);
    EXPECT_EQ(color2->m_uiUsage, 14u);
    const NSBPackingEntry* extra = b->GetEntryAt(1);
    // The extra data number 7 is combined with the top bit, the form for which GetInputName
    // answers "ExtraData". The 3 after it is the register.
    EXPECT_EQ(extra->m_uiInput, 0x80000007u);
    EXPECT_EQ(extra->m_uiRegister, 3u);
    EXPECT_EQ(extra->m_uiTesselator, 4u);
    EXPECT_EQ(extra->m_uiUsage, 10u);
    // The last entry gives no type, and the gap is marked with 0x7FFFFFFF, not with 0, which would
    // mean Float1.
    EXPECT_EQ(b->GetEntryAt(2)->m_uiType, 0x7FFFFFFFu);
}

// Naming an implementation again continues the first one: A has its requirements from the first
// block and its pass from the second, and B gets index 1, not 2.
TEST(NSFBuild, ImplementationsReopenByNameAndRequirementsWidenTheShader)
{
    const auto context = Build("NSFShader S { Implementation A { Requirements { VSVersion = v1.1 PSVersion = v2.0 "
                               "Platform = DX9|XBOX UsesNiRenderState = true BonesPerPartition = 4 } } "
                               "Implementation A { Pass { RenderStates { ZFunc = Less } } } Implementation B { Requirements { VSVersion = v3.0 "
                               "BinormalTangentMethod = NBTMETHOD_MAX } } }");
    ASSERT_EQ(context->GetErrors(), std::vector<std::string>{});
    NSBShader* shader = context->GetShader(0);
    EXPECT_EQ(shader->GetImplementationCount(), 2u);
    EXPECT_EQ(shader->GetImplementationByName("B")->GetIndex(), 1u);
    EXPECT_EQ(shader->GetImplementationByName("A")->GetPassCount(), 1u);
    const NSBRequirementSet* requirements = shader->GetImplementationByName("A")->PeekRequirements();
    ASSERT_NE(requirements, nullptr);
    // Version v2.0 becomes 0xFFFF0200, with major and minor number in the two low bytes.
    EXPECT_EQ(requirements->GetPSVersion(), 0xFFFF0200u);
    // DX9 is bit 2 and XBOX bit 4, joined to 6. The shader's ranges take up the same bits, and B,
    // which names no platform, does not narrow them.
    EXPECT_EQ(requirements->GetPlatformFlags(), 6u);
    EXPECT_TRUE(requirements->UsesNiRenderState());
    EXPECT_EQ(requirements->GetBonesPerPartition(), 4u);
    EXPECT_EQ(shader->GetImplementationByName("B")->PeekRequirements()->GetBinormalTangentMethod(), 0x2000u);
    EXPECT_EQ(shader->GetRanges().GetPlatforms(), 6u);
}

TEST(NSFBuild, StagesSamplersAndTheMendedMapField)
{
    const auto context = Build(InPass(
        "Stage 1 { TSS_Texture = NTM_Glow TSS_Texture = NTM_Base TSS_ColorOp = TOP_Modulate "
        "TSS_ColorArg1 = TA_Texture TA_Complement TA_AlphaReplicate SAVE TSS_TexCoordIndex = TCI_SphereMap 2 "
        "TSS_TextureTransformFlags = TTFF_Count2 TTFF_Projected TSS_BumpEnvMat00 = 0.5 } "
        "Sampler 1 { TSAMP_ColorSign = RGB TSAMP_MinFilter = TEXF_QUASSIANQUAD TSAMP_AddressU = TADDR_Clamp } "
        "Sampler 0 { TSS_Texture = <tex> } Stage 2 { TSS_Texture = NTM_Decal 5 TSS_TexCoordIndex = UseMapIndex } "
        "Sampler 3 { TSAMP_ColorSign = a }"));
    ASSERT_EQ(context->GetErrors(), std::vector<std::string>{});
    NSBPassDesc* pass = FirstPass(*context);
    // Blocks may come in any order; the highest number used is 3, so there are four stages.
    ASSERT_EQ(pass->GetStageCount(), 4u);
    NSBStageDesc* one = pass->GetStage(1, false);
    // TSS_Texture is given twice, and the later map replaces the earlier one instead of being
    // joined to it.
    EXPECT_EQ(one->GetTextureFlags(), 0x200000u);
    // No keyword asks for the transform by name; the other stage settings in the text turn it on.
    EXPECT_TRUE(one->GetUseTextureTransform());
    const NSBStateGroup* stage = one->PeekStageStateGroup();
    EXPECT_EQ(stage->FindState(0)->m_uiValue, 3u);
    // Texture is 5, complement adds 0x80000000 and alpha replicate 0x40000000, which together make
    // 0xC0000005.
    EXPECT_EQ(stage->FindState(2)->m_uiValue, 0xC0000005u);
    EXPECT_TRUE(stage->FindState(2)->m_uiFlags & NSBStateGroup::SAVE);
    // The sphere map mode is in the top bits and the coordinate set 2 in the low ones.
    EXPECT_EQ(stage->FindState(16)->m_uiValue, 0x40000002u);
    // Count2 gives 2 and Projected adds 0x100.
    EXPECT_EQ(stage->FindState(17)->m_uiValue, 0x102u);
    EXPECT_EQ(stage->FindState(10)->m_uiValue, std::bit_cast<std::uint32_t>(0.5f));
    // Stage 1 and Sampler 1 fill the same stage object, in separate state groups. State numbers
    // overlap between the groups: 5 here is the minification filter.
    const NSBStateGroup* sampler = one->PeekSamplerStateGroup();
    // There is one bit for each channel in the top four: red, green and blue give 0xE, and alpha
    // alone, checked on stage 3 below, gives 0x1.
    EXPECT_EQ(sampler->FindState(15)->m_uiValue, 0xE0000000u);
    EXPECT_EQ(sampler->FindState(5)->m_uiValue, 5u);
    EXPECT_EQ(sampler->FindState(0)->m_uiValue, 2u);
    NSBStageDesc* zero = pass->GetStage(0, false);
    // The bound attribute's texture number 3 is in the low bits, beneath the bit that marks such a
    // binding.
    EXPECT_EQ(zero->GetTextureFlags(), 0x02000003u);
    // A texture set inside a Sampler block goes to the stage's texture flags, so no sampler group
    // is made for it.
    EXPECT_EQ(zero->PeekSamplerStateGroup(), nullptr);
    // The map number 5 written after NTM_Decal is kept in the low bits.
    EXPECT_EQ(pass->GetStage(2, false)->GetTextureFlags(), 0x11000005u);
    EXPECT_EQ(pass->GetStage(3, false)->PeekSamplerStateGroup()->FindState(15)->m_uiValue, 0x10000000u);
}

TEST(NSFBuild, ProgramsFillTheirPlatformSlots)
{
    // Covers the short form without a platform and the block form with one. Quotes let a file name
    // contain a space, as in the pixel program.
    const auto context = Build(InPass("VSProgram \"lit.vert.glsl\" main vs_3_0 "
                                      "PSProgram { Platform = DX9 Program = \"lit frag.glsl\" EntryPoint = ps } "
                                      "VSProgram { Platform = DX8 Program = old.vsh SoftwareVP = true }"));
    ASSERT_EQ(context->GetErrors(), std::vector<std::string>{});
    NSBPassDesc* pass = FirstPass(*context);
    EXPECT_STREQ(pass->GetVertexShaderProgramFile(NSBPassDesc::PROGRAM_DX9), "lit.vert.glsl");
    EXPECT_STREQ(pass->GetVertexShaderProgramFile(NSBPassDesc::PROGRAM_DX8), "old.vsh");
    // The short form names no platform and its file ends up in the DX9 and console slots. The
    // later DX8 block changes its own slot and leaves these two alone.
    EXPECT_STREQ(pass->GetVertexShaderProgramFile(NSBPassDesc::PROGRAM_CONSOLE), "lit.vert.glsl");
    // Entry point and target are kept once for the pass, not per platform; the DX8 block gives
    // neither, so the earlier ones stand.
    EXPECT_STREQ(pass->GetVertexShaderEntryPoint(), "main");
    EXPECT_STREQ(pass->GetVertexShaderTarget(), "vs_3_0");
    EXPECT_STREQ(pass->GetPixelShaderProgramFile(NSBPassDesc::PROGRAM_DX9), "lit frag.glsl");
    // A block that names DX9 leaves the other slots null, unlike the short form.
    EXPECT_EQ(pass->GetPixelShaderProgramFile(NSBPassDesc::PROGRAM_DX8), nullptr);
    EXPECT_STREQ(pass->GetPixelShaderEntryPoint(), "ps");
    EXPECT_EQ(pass->m_ucSoftwareVP, 1u);
}

TEST(NSFBuild, UserDataTypesByFloatCount)
{
    const auto context = Build("NSFShader S { UserDefinedData U { i = 3 b = true f8 = 1.0, 2.0, 3.0, 4.0, 5.0, "
                               "6.0, 7.0, 8.0 t = \"hello\" } "
                               "UserDefinedData u { i2 = 1 } }");
    ASSERT_EQ(context->GetErrors(), std::vector<std::string>{});
    NSBUserDefinedDataSet* set = context->GetShader(0)->GetUserDefinedDataSet();
    ASSERT_NE(set, nullptr);
    // Block names compare without case: the second block adds to the first.
    EXPECT_EQ(set->GetBlockCount(), 1u);
    NSBUserDefinedDataBlock* block = set->GetBlock("U", false);
    // The low digit is the data type: 3 for an integer, 1 for a boolean. For float lists the type
    // follows from the number of values, so eight of them give 0xC and 32 bytes.
    EXPECT_EQ(block->FindEntry("i")->GetFlags(), 0x30000003u);
    EXPECT_EQ(block->FindEntry("b")->GetFlags(), 0x30000001u);
    EXPECT_EQ(block->FindEntry("f8")->GetFlags(), 0x3000000Cu);
    EXPECT_EQ(block->FindEntry("f8")->GetDataSize(), 32u);
    // The text is stored without its terminator, so "hello" takes 5 bytes.
    EXPECT_EQ(block->FindEntry("t")->GetDataSize(), 5u);
    EXPECT_NE(block->FindEntry("i2"), nullptr);
    // No float list of five values exists: the file fails.
    EXPECT_EQ(Build("NSFShader S { UserDefinedData U { f5 = 1.0, 2.0, 3.0, 4.0, 5.0 } }")->GetErrors(),
              std::vector<std::string>{"syntax error, unexpected R_ACCOLADE, expecting COMMA"});
}

// One question to the type rules: which type does A combined with B have? The types are the
// numbers found in the low bits of constant map entries, such as 4 for a float and 6 for a
// three-part vector. A result of 0 means the combination is not allowed.
struct OperatorCase
{
    std::uint32_t m_uiOperator;
    std::uint32_t m_uiA;
    std::uint32_t m_uiB;
    std::uint32_t m_uiResult;
};

TEST(NSFBuild, OperatorResultTypes)
{
    constexpr std::uint32_t MUL = 0x10000000u, DIV = 0x20000000u, ADD = 0x30000000u, SUB = 0x40000000u;
    // Operand order and operator both matter. A float times matrix 8 gives the matrix, but
    // dividing that matrix by a float is refused; two integers divided give a float (4), while
    // their sum stays an integer (3). Vectors of different sizes, such as 5 and 6, do not
    // multiply, and an operator of 0 yields no type.
    const OperatorCase cases[] = {
        {MUL, 4, 8, 8},  {MUL, 6, 8, 6},   {DIV, 8, 4, 0},  {DIV, 3, 3, 4},  {ADD, 3, 3, 3},  {SUB, 3, 4, 4},
        {MUL, 9, 7, 7},  {MUL, 9, 10, 10}, {MUL, 7, 9, 7},  {MUL, 5, 6, 0},  {DIV, 10, 4, 10}, {ADD, 8, 8, 8},
        {ADD, 9, 8, 0},  {MUL, 3, 10, 10}, {DIV, 9, 9, 0},  {MUL, 12, 12, 0}, {0, 4, 4, 0},
    };
    for (const OperatorCase& c : cases)
        EXPECT_EQ(NSFParseContext::OperatorResultType(c.m_uiOperator, c.m_uiA, c.m_uiB), c.m_uiResult)
            << std::hex << c.m_uiOperator << " " << c.m_uiA << " " << c.m_uiB;
}

TEST(NSFBuild, ConstantMapEntriesAndTheirCountedFailures)
{
    const std::string globals = "Global_Attributes { Attrib_Point3 LightDir Artist 0.0, 0.0, 1.0 "
                                "Attrib_Texture gt Artist 0 } Attributes { Attrib_Float local Artist 1.0 } ";
    // Operators refer to entries that were added before them, so the order of this text matters:
    // local and LightDir have to precede prod.
    const auto good = Build("NSFShader S { " + globals + "Implementation I { VS_ConstantMap { "
                            "CM_Defined WorldViewProjTranspose 0 0 CM_Constant k 4 1 1.0, 2.0 "
                            "CM_Global LightDir 5 1 CM_Global local 6 1 CM_Attribute local 7 1 0 "
                            "CM_Operator prod 8 1 local * LightDir "
                            "CM_Defined BoneMatrix3 10 0 20 { PLATFORM = DX9 CM_Constant d 9 1 3.0 } } } }");
    ASSERT_EQ(good->GetErrors(), std::vector<std::string>{});
    NSBImplementationDesc* implementation = good->GetShader(0)->GetImplementationByName("I");
    NSBConstantMap* map = implementation->GetVertexConstantMap();
    // The top digit tells where the value comes from: 4 for a global attribute here, 3 for the
    // shader's own attribute local and 5 for an operator result. The low digit is the type, and a
    // three-part vector takes 12 bytes.
    EXPECT_EQ(map->FindEntry("LightDir")->GetFlags(), 0x40000006u);
    EXPECT_EQ(map->FindEntry("LightDir")->GetDataSize(), 12u);
    EXPECT_EQ(map->FindEntry("local"), map->FindEntry("local"));
    EXPECT_EQ(map->FindEntry("local")->GetFlags(), 0x30000004u);
    EXPECT_EQ(map->FindEntry("k")->GetDataSize(), 8u);
    EXPECT_EQ(map->FindEntry("prod")->GetFlags(), 0x50000006u);
    // The operands are stored as positions in the map: local is entry 3 in the low 12 bits,
    // LightDir entry 2 in the next 12, and multiplication is 0x10000000, together 0x10002003.
    // Moving or removing an entry would break these references.
    EXPECT_EQ(map->FindEntry("prod")->GetExtra(), (3u | (2u << 12) | 0x10000000u));
    // The 20 at the end of the bone entry is kept in the upper half of the word.
    EXPECT_EQ(map->FindEntry("BoneMatrix3")->GetExtra(), 20u << 16);
    // The map entry also reaches into the implementation's requirements: BoneMatrix3 sets three
    // rows there, without a Requirements block in the text.
    EXPECT_EQ(implementation->PeekRequirements()->GetBoneMatrixRows(), 3u);
    // The entry stands in a platform block and so goes to the DX9 list; a lookup that names no
    // list does not see it.
    EXPECT_EQ(map->FindEntry("d"), nullptr);

    // Texts that parse far enough to reach the failing entry, with the messages they leave. They
    // show that an operand must already exist, that an operator's result cannot be an operand in
    // turn, that the combined type must be valid, that a texture cannot be a global entry and that
    // platform blocks do not nest.
    const struct
    {
        const char* m_pcEntries;
        std::vector<std::string> m_kErrors;
    } failures[] = {
        // A failed entry without TRANSPOSE drops the token read behind it.
        {"CM_Operator p 0 1 k * later CM_Constant later 1 1 1.0",
         {"CM_Operator operand not found\n", "Syntax Error: SetupOperatorEntry!", "syntax error, unexpected N_STRING"}},
        {"CM_Global LightDir 0 1 CM_Attribute local 1 1 0 CM_Operator p 2 1 local * LightDir "
         "CM_Operator q 3 1 p * LightDir TRANSPOSE",
         {"CM_Operator operand INVALID TYPE\n", "Syntax Error: SetupOperatorEntry!"}},
        {"CM_Constant k 0 1 1.0 CM_Operator p 1 1 k * k INVERSE TRANSPOSE",
         {"Invalid Operator Type", "Syntax Error: SetupOperatorEntry!"}},
        {"CM_Global LightDir 0 1 CM_Attribute local 1 1 0 CM_Operator p 2 1 LightDir / local TRANSPOSE "
         "CM_Operator q 3 1 LightDir - local TRANSPOSE",
         {"Invalid Operator - Result was invalid", "Syntax Error: SetupOperatorEntry!"}},
        {"CM_Global gt 0 1", {"Syntax Error: AddGlobalAttributeToConstantMap!"}},
        {"{ PLATFORM = DX9 { PLATFORM = DX8 CM_Constant c 0 1 1.0 } }",
         {"Syntax Error: Embedded ConstantMap Platform-block"}},
    };
    for (const auto& failure : failures)
    {
        const auto context =
            Build("NSFShader S { " + globals + "Implementation I { PS_ConstantMap { " + failure.m_pcEntries + " } } }");
        // Compares the whole list, so number and order of the messages count. In the fourth text p
        // divides a vector by a float without complaint, and the two messages come from q, which
        // subtracts a float from a vector.
        EXPECT_EQ(context->GetErrors(), failure.m_kErrors) << failure.m_pcEntries;
    }
}
} // namespace
