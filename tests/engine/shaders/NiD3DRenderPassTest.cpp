/*
 * Drives render passes, their texture stages and their state lists against a renderer that records
 * its device calls, then checks what reached the device. Results are read in two ways: Cache() and
 * StageState show the value now in force, while the transcript shows which calls were actually
 * sent, so it can prove that a redundant call was left out. Taking the transcript also empties it,
 * which is why tests drain it before the step they measure. State lists and stage state sets are
 * held by raw pointer and must be handed back with Release, whereas passes and stages mostly live
 * in NiRefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShaderPassTestSupport.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiPropertySet.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/shaders/NSBImplementationDesc.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSBStateGroup.h"
#include "engine/shaders/NSFParseContext.h"
#include "engine/shaders/NiD3DPassStage.h"
#include "engine/shaders/NiD3DShaderFactory.h"
#include "engine/shaders/NiD3DStageStateSet.h"
#include "engine/shaders/NiD3DStateList.h"
#include "engine/shaders/NiD3DVertexProgram.h"

namespace
{
using shadertest::PassFixture;
using shadertest::PlainTexture;

// Engine sampler-state numbers.
constexpr std::uint32_t kAddressU = 0;
// Both numbers are one below Direct3D 9's own D3DSAMP_ values (ADDRESSU is 1 and MIPFILTER is 7
// there), so the D3DSAMP_ constants cannot be passed in their place.
constexpr std::uint32_t kMipFilter = 6;

// Called without a texture it gives a stage that still counts in GetStageCount but not in
// GetTexturedStageCount, which several tests below depend on.
NiRefPtr<NiD3DPassStage> NewStage(NiTexture* texture = nullptr)
{
    NiRefPtr<NiD3DPassStage> stage = NiD3DPassStage::Create();
    stage->SetTexture(texture);
    return stage;
}

// The save flag decides which bank holds a state. Setting the same state with the other flag must
// move it, so a lookup never finds an old value in the bank it left.
TEST(NiD3DStageStateSet, AStateLivesInOneBankAndOutOfRangeStatesAreIgnored)
{
    // A raw pointer with no reference counting: the test has to hand the set back itself before it
    // asks the pool to free its objects.
    NiD3DStageStateSet* set = NiD3DStageStateSet::Create();
    std::uint32_t value = 0;
    bool save = true;

    // COLOROP goes in as ADD with save, then MODULATE without, then ADD with save again. The two
    // lookups between them cover the move in both directions, checking value and flag together.
    EXPECT_TRUE(set->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD, true));
    EXPECT_TRUE(set->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE, false));
    ASSERT_TRUE(set->GetStageState(D3DTSS_COLOROP, value, save));
    EXPECT_EQ(value, D3DTOP_MODULATE);
    EXPECT_FALSE(save);
    EXPECT_TRUE(set->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD, true));
    ASSERT_TRUE(set->GetStageState(D3DTSS_COLOROP, value, save));
    EXPECT_EQ(value, D3DTOP_ADD);
    EXPECT_TRUE(save);

    // The counts are one past the last valid index, so passing the count itself tests the first
    // number that must be refused.
    EXPECT_FALSE(set->SetStageState(NiD3DStageStateSet::kStageStateCount, 1, false));
    EXPECT_FALSE(set->SetSamplerState(NiD3DStageStateSet::kSamplerStateCount, 1, false));
    EXPECT_FALSE(set->GetSamplerState(NiD3DStageStateSet::kSamplerStateCount, value, save));
    set->ClearStageStates();
    EXPECT_FALSE(set->GetStageState(D3DTSS_COLOROP, value, save));
    NiD3DStageStateSet::Release(set);
    EXPECT_TRUE(NiD3DStageStateSet::FreePool());
}

// Adds nothing to PassFixture; it gives the state list tests a suite name of their own while they
// use the same renderer and cache.
struct StateLists : PassFixture
{
};

TEST_F(StateLists, RestoredStatesComeBackAndAStateMovesBetweenLists)
{
    // SRCBLEND is first set without restore and then with it. It has to leave the plain list for
    // the restoring one, so the counts end at 0 and 2, not 1 and 2.
    NiD3DStateList* list = NiD3DStateList::Create();
    list->SetState(D3DRS_SRCBLEND, D3DBLEND_ZERO, false);
    list->SetState(D3DRS_ALPHABLENDENABLE, 1, true);
    list->SetState(D3DRS_SRCBLEND, D3DBLEND_ONE, true);
    EXPECT_EQ(list->GetSetCount(), 0u);
    EXPECT_EQ(list->GetRestoreCount(), 2u);
    std::uint32_t value = 0;
    bool restore = false;
    ASSERT_TRUE(list->GetState(D3DRS_SRCBLEND, value, restore));
    EXPECT_EQ(value, static_cast<std::uint32_t>(D3DBLEND_ONE));
    EXPECT_TRUE(restore);
    EXPECT_FALSE(list->GetState(D3DRS_DESTBLEND, value, restore));

    // The cache is given values that differ from the list's, so Apply has to change both states
    // and Restore has something to bring back: ALPHABLENDENABLE goes 0, 1, 0 and SRCBLEND goes
    // SRCALPHA, ONE, SRCALPHA.
    Cache().SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    Cache().SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    list->Apply();
    EXPECT_EQ(Cache().GetRenderState(D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(Cache().GetRenderState(D3DRS_SRCBLEND), static_cast<std::uint32_t>(D3DBLEND_ONE));
    list->Restore();
    EXPECT_EQ(Cache().GetRenderState(D3DRS_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(Cache().GetRenderState(D3DRS_SRCBLEND), static_cast<std::uint32_t>(D3DBLEND_SRCALPHA));
    NiD3DStateList::Release(list);
}

TEST_F(StateLists, AStateBoundToAGlobalConstantFollowsItAtEachApply)
{
    NiRefPtr<NiD3DShaderFactory> factory = new NiD3DShaderFactory;
    // Four assignments to three states: FillMode is bound and saved, ZWriteEnable is bound and
    // then overwritten by a plain false, and ZEnable is bound to a name that no attribute
    // declares.
    const std::string text = "NSFShader S { Global_Attributes { Attrib_UInt FILL Hidden 3 } Implementation I { "
                             "RenderStates { FillMode = <FILL> SAVE ZWriteEnable = <FILL> ZWriteEnable = false "
                             "ZEnable = <NoSuchAttribute> } } }";
    NSFParseContext context("bound.nsf");
    // Whatever the parser prints is captured and dropped, here and in the colour test, to keep it
    // out of the test log.
    testing::internal::CaptureStdout();
    ASSERT_EQ(context.Parse(text.data(), text.size()), 0);
    testing::internal::GetCapturedStdout();
    const NSBStateGroup* group = context.GetShader(0)->GetImplementationByName("I")->GetRenderStateGroup();
    NiD3DStateList* list = NiD3DStateList::Create();
    ASSERT_TRUE(group->ApplyRenderStates(*list));
    // A plain value written over a bound one is plain again; the unknown attribute binds
    // a constant of its own with the value 0.
    EXPECT_EQ(list->GetBoundCount(), 2u);
    // Starts at 1 so that the 0 expected below must have been written by GetState.
    std::uint32_t value = 1;
    bool restore = true;
    ASSERT_TRUE(list->GetState(D3DRS_ZWRITEENABLE, value, restore));
    EXPECT_EQ(value, 0u);
    ASSERT_NE(NiD3DShaderFactory::FindGlobalShaderConstant("FILL"), nullptr);

    // Returns the fill mode lines recorded since the last call, because taking the transcript
    // empties it. Comparing with rfind at position 0 accepts a line only when it begins with the
    // text.
    const auto fillLines = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : m_kRenderer.TakeTranscript())
            if (line.rfind("SetRenderState FILLMODE", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    // Three different fill modes show where a value came from: POINT is 1 and stands for the state
    // before the list, 3 is the attribute's own value, and WIREFRAME is 2 and is set through the
    // constant later. The transcript is then emptied so that this set-up call is not counted.
    Cache().SetRenderState(D3DRS_FILLMODE, D3DFILL_POINT);
    m_kRenderer.TakeTranscript();
    // Unset, the constant holds the attribute's value; then each Apply reads the current one.
    list->Apply();
    EXPECT_EQ(fillLines(), std::vector<std::string>{"SetRenderState FILLMODE 3"});
    list->Restore();
    EXPECT_EQ(fillLines(), std::vector<std::string>{"SetRenderState FILLMODE 1"});
    // The constant is written as raw bytes with their size, so the variable has to be exactly the
    // 32-bit width that the bound state reads.
    const std::uint32_t wireframe = D3DFILL_WIREFRAME;
    ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("FILL", sizeof wireframe, &wireframe));
    list->Apply();
    EXPECT_EQ(fillLines(), std::vector<std::string>{"SetRenderState FILLMODE 2"});
    // The value comes from the constant made for the undeclared name, which holds 0.
    EXPECT_EQ(Cache().GetRenderState(D3DRS_ZENABLE), 0u);
    list->Restore();
    EXPECT_EQ(Cache().GetRenderState(D3DRS_FILLMODE), static_cast<std::uint32_t>(D3DFILL_POINT));

    // The list's registration goes with it.
    NiD3DStateList::Release(list);
    EXPECT_EQ(NiD3DShaderFactory::FindGlobalShaderConstant("FILL"), nullptr);
    EXPECT_EQ(NiD3DShaderFactory::FindGlobalShaderConstant("NoSuchAttribute"), nullptr);
}

// Four RGBA floats bound to a 32-bit colour state are clamped to 0..1, scaled to 255, rounded and
// packed with alpha in the top byte, then red, green and blue.
TEST_F(StateLists, AStateBoundToAColourTakesItsDeviceWord)
{
    NiRefPtr<NiD3DShaderFactory> factory = new NiD3DShaderFactory;
    const std::string text = "NSFShader S { Global_Attributes { Attrib_Point4 PICK Hidden 0.0, 0.0, 0.0, 1.0 } "
                             "Implementation I { RenderStates { TextureFactor = <PICK> } } }";
    NSFParseContext context("colour.nsf");
    testing::internal::CaptureStdout();
    ASSERT_EQ(context.Parse(text.data(), text.size()), 0);
    testing::internal::GetCapturedStdout();
    const NSBStateGroup* group = context.GetShader(0)->GetImplementationByName("I")->GetRenderStateGroup();
    NiD3DStateList* list = NiD3DStateList::Create();
    ASSERT_TRUE(group->ApplyRenderStates(*list));
    // Works like the fill mode filter above: it drains the transcript, so each call sees the
    // factor lines since the one before.
    const auto factorLines = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : m_kRenderer.TakeTranscript())
            if (line.rfind("SetRenderState TEXTUREFACTOR", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    m_kRenderer.TakeTranscript();
    // Unset, the attribute's own colour; then pick colours come out exactly, rounded.
    list->Apply();
    EXPECT_EQ(factorLines().size(), 1u);
    EXPECT_EQ(Cache().GetRenderState(D3DRS_TEXTUREFACTOR), 0xFF000000u);
    // In the last row red 2.0 clamps to FF, green -1.0 clamps to 00, blue 0.5 becomes 127.5 and
    // rounds up to 80 hex, and alpha 0 leaves the top byte 00, giving 0x00FF0080. In the first row
    // 4/255 must come back as exactly 4, which truncation after a small float error could turn
    // into 3.
    const struct
    {
        float rgba[4];
        std::uint32_t word;
    } cases[] = {{{0.0f, 0.0f, 4.0f / 255.0f, 1.0f}, 0xFF000004u},
                 {{1.0f / 255.0f, 2.0f / 255.0f, 252.0f / 255.0f, 1.0f}, 0xFF0102FCu},
                 {{2.0f, -1.0f, 0.5f, 0.0f}, 0x00FF0080u}};
    for (const auto& c : cases)
    {
        // The conversion is checked alone first and then through the bound state, so a failure
        // shows which of the two went wrong. Each word differs from the one before it, hence one
        // recorded line per Apply.
        EXPECT_EQ(NiD3DStateList::ColourWord(c.rgba), c.word);
        ASSERT_TRUE(NiD3DShaderFactory::SetGlobalShaderConstant("PICK", sizeof c.rgba, c.rgba));
        list->Apply();
        EXPECT_EQ(factorLines().size(), 1u);
        EXPECT_EQ(Cache().GetRenderState(D3DRS_TEXTUREFACTOR), c.word);
    }
    NiD3DStateList::Release(list);
}

// The tests on this profile rely on 8 blend stages and 16 samplers, and assert both numbers before
// using them.
struct PixelShader2Passes : PassFixture
{
    PixelShader2Passes() : PassFixture(d3d9::MixedVertexProcessingProfile()) {}
};

// On this profile a pass takes stages 0 and 1 and refuses index 2.
struct FixedFunctionPasses : PassFixture
{
    FixedFunctionPasses() : PassFixture(d3d9::FixedFunctionProfile()) {}
};

// A stage between the blend stage count and the sampler count can hold a texture and sampler
// states, but its texture stage states must be held back, since the fixed-function blend stages
// end at index 7.
TEST_F(PixelShader2Passes, StagesReachEverySamplerButStageStatesOnlyTheBlendStages)
{
    ASSERT_EQ(NiD3DRenderPass::GetMaxTextureBlendStages(), 8u);
    ASSERT_EQ(NiD3DRenderPass::GetMaxSamplers(), 16u);
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    NiRefPtr<NiTexture> texture = new PlainTexture;

    NiRefPtr<NiD3DPassStage> stage = NewStage(texture);
    stage->SetStageState(D3DTSS_COLOROP, D3DTOP_ADD);
    stage->SetClampMode(NiTexturingProperty::CLAMP_S_CLAMP_T);
    // SetStage returns 0 on success and 1 on refusal. Index 12 lies within the 16 samplers; 16 is
    // the first index past them.
    EXPECT_EQ(pass->SetStage(12, stage), 0u);
    EXPECT_EQ(pass->SetStage(16, NewStage()), 1u);
    EXPECT_EQ(pass->GetStage(12), stage.Get());
    EXPECT_EQ(stage->GetStageIndex(), 12u);
    EXPECT_EQ(pass->GetStageCount(), 1u);
    EXPECT_EQ(pass->GetTexturedStageCount(), 1u);
    // Not set in ascending order, so the next index stays.
    EXPECT_EQ(pass->GetNextStageIndex(), 0u);

    // Apply uses the index that SetStage stored in the stage, so the stage must be placed in a
    // pass before it is applied.
    stage->Apply(pass, nullptr);
    EXPECT_EQ(Cache().GetTexture(12), DeviceTexture(texture));
    EXPECT_EQ(Cache().GetSamplerState(12, kAddressU), static_cast<std::uint32_t>(D3DTADDRESS_CLAMP));
    // Compared with NE because what stage 12 holds does not matter, as long as the stage's ADD was
    // not sent there.
    EXPECT_NE(Cache().GetTextureStageState(12, D3DTSS_COLOROP), static_cast<std::uint32_t>(D3DTOP_ADD));
}

TEST_F(FixedFunctionPasses, StagesBeyondTheSamplerCountAreRefused)
{
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    // Index 2 is the first one past this device's limit and 12 is far past it. A refused stage
    // leaves the pass empty, and asking for it gives null.
    EXPECT_EQ(pass->SetStage(2, NewStage()), 1u);
    EXPECT_EQ(pass->SetStage(12, NewStage()), 1u);
    EXPECT_EQ(pass->GetStageCount(), 0u);
    EXPECT_EQ(pass->GetStage(12), nullptr);
}

// Setting stages 0 and 1 in order moves the next index to 2. Clearing the last one moves it back
// to 1, so another stage can be appended there.
TEST_F(FixedFunctionPasses, NextStageIndexFollowsAscendingSetsAndNullAtTheEnd)
{
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    NiRefPtr<NiTexture> texture = new PlainTexture;
    pass->SetStage(0, NewStage(texture));
    pass->SetStage(1, NewStage());
    EXPECT_EQ(pass->GetNextStageIndex(), 2u);
    EXPECT_EQ(pass->GetStageCount(), 2u);
    EXPECT_EQ(pass->GetTexturedStageCount(), 1u);
    pass->SetStage(1, nullptr);
    EXPECT_EQ(pass->GetNextStageIndex(), 1u);
    EXPECT_EQ(pass->GetStageCount(), 1u);
    // Replacing a textured stage has to take its texture out of the count: one textured stage
    // becomes none while the stage itself remains.
    pass->SetStage(0, NewStage());
    EXPECT_EQ(pass->GetTexturedStageCount(), 0u);
}

// A pass with one stage is asked whether more stages and textures fit. Both limits must hold: with
// 2 blend stages, 1 in use plus 2 asked makes 3 and is refused even though no more textures are
// wanted.
TEST_F(FixedFunctionPasses, CanAddStagesChecksBlendStagesAndSimultaneousTextures)
{
    NiRefPtr<NiTexture> texture = new PlainTexture;
    // The first two numbers are the device limits, firstTextured describes the stage already in
    // the pass, and stages and more are what is asked for.
    struct Case
    {
        std::uint32_t blendStages, textures;
        bool firstTextured;
        std::uint32_t stages, more;
        bool fits;
    };
    // The last row is refused although the first stage has no texture: with a limit of 1, leaving
    // that stage untextured does not make room for another texture.
    const Case cases[] = {
        {2, 2, true, 1, 1, true},   {2, 2, true, 2, 0, false}, // blend stages run out
        {3, 2, true, 1, 1, true},   {3, 1, true, 1, 1, false}, // textures run out
        {3, 2, false, 1, 0, true},  {3, 1, false, 1, 1, false},
    };
    for (const Case& c : cases)
    {
        // The limits are static and shared by all passes, so each row sets them again before its
        // pass is created.
        NiD3DRenderPass::SetDeviceLimits(c.blendStages, c.textures, 16);
        NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
        pass->SetStage(0, NewStage(c.firstTextured ? texture.Get() : nullptr));
        EXPECT_EQ(pass->CanAddStages(c.stages, c.more), c.fits)
            << c.blendStages << " stages, " << c.textures << " textures, asking " << c.stages << "/" << c.more;
    }
}

// A pass that filters between mip levels over a texture without levels sets the mip filter
// none, once: not its own filter and then none at every draw, which a device takes for a
// change of the texture's sampling each time. A texture with levels keeps the pass's filter.
TEST_F(PassFixture, AStageSendsItsMipFilterOnceWhetherItsTextureHasLevelsOrNot)
{
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    NiRefPtr<NiTexture> flat = new PlainTexture(false);
    NiRefPtr<NiTexture> levels = new PlainTexture(true);
    // Stage 0 gets the texture without levels and stage 1 the one with levels. Both get the same
    // filter mode, so a difference in the result can come only from the texture.
    for (std::uint32_t i = 0; i < 2; ++i)
    {
        NiRefPtr<NiD3DPassStage> stage = NewStage(i == 0 ? flat.Get() : levels.Get());
        stage->SetFilterMode(2);
        pass->SetStage(i, stage);
    }
    const auto mipFilterLines = [&]() {
        std::vector<std::string> lines;
        for (const std::string& line : m_kRenderer.TakeTranscript())
            if (line.find("MIPFILTER") != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    // Drops what set-up recorded, so that the lines compared below come from the first draw alone.
    m_kRenderer.TakeTranscript();
    pass->SetupRenderingPass(nullptr, nullptr, nullptr, nullptr, nullptr, NiPlacement(), NiBoundSphere());
    // Stage 0 adds no line: none is what its sampler already held, so nothing had to be sent. A
    // line for sampler 0 here would mean that the pass's own filter went out first.
    EXPECT_EQ(mipFilterLines(), (std::vector<std::string>{"SetSamplerState 1 MIPFILTER 2"}));
    EXPECT_EQ(Cache().GetSamplerState(0, kMipFilter), static_cast<std::uint32_t>(D3DTEXF_NONE));
    EXPECT_EQ(Cache().GetSamplerState(1, kMipFilter), static_cast<std::uint32_t>(D3DTEXF_LINEAR));
    // Three further draws with nothing changed must record no mip filter line at all, which the
    // cached values alone could not show.
    for (int draw = 0; draw < 3; ++draw)
    {
        pass->SetupRenderingPass(nullptr, nullptr, nullptr, nullptr, nullptr, NiPlacement(), NiBoundSphere());
        EXPECT_TRUE(mipFilterLines().empty()) << draw;
    }
}

TEST_F(PassFixture, StagesAfterThePassAreSwitchedOffAndStateListsRestoreAfterIt)
{
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    NiRefPtr<NiTexture> texture = new PlainTexture(false);
    for (std::uint32_t i = 0; i < 2; ++i)
    {
        NiRefPtr<NiD3DPassStage> stage = NewStage(texture);
        stage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
        stage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        pass->SetStage(i, stage);
    }
    // The true flag asks for the old cull mode back after the pass.
    pass->GetOrCreateRenderStateList()->SetState(D3DRS_CULLMODE, D3DCULL_NONE, true);
    // Gives all eight blend stages a working operation beforehand. Without this, stages 2 to 7
    // might already be disabled and the check below would pass without the pass doing anything.
    for (std::uint32_t i = 0; i < 8; ++i)
        Cache().SetTextureStageState(i, D3DTSS_COLOROP, D3DTOP_ADD);
    // The old mode is kept to compare with after the pass, and the assertion makes sure that the
    // list really changes it; otherwise the restore check would prove nothing.
    const std::uint32_t cull = Cache().GetRenderState(D3DRS_CULLMODE);
    ASSERT_NE(cull, static_cast<std::uint32_t>(D3DCULL_NONE));

    pass->SetupRenderingPass(nullptr, nullptr, nullptr, nullptr, nullptr, NiPlacement(), NiBoundSphere());
    for (std::uint32_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(StageState(i, D3DTSS_COLOROP), static_cast<std::uint32_t>(D3DTOP_MODULATE));
        EXPECT_EQ(Cache().GetTexture(i), DeviceTexture(texture));
        // Without mipmaps nothing between levels is filtered.
        EXPECT_EQ(Cache().GetSamplerState(i, kMipFilter), static_cast<std::uint32_t>(D3DTEXF_NONE));
    }
    // Every blend stage past the two in the pass loses its colour operation, alpha operation and
    // texture, so leftovers from an earlier pass cannot blend in.
    for (std::uint32_t i = 2; i < 8; ++i)
    {
        EXPECT_EQ(StageState(i, D3DTSS_COLOROP), static_cast<std::uint32_t>(D3DTOP_DISABLE)) << i;
        EXPECT_EQ(StageState(i, D3DTSS_ALPHAOP), static_cast<std::uint32_t>(D3DTOP_DISABLE)) << i;
        EXPECT_EQ(Cache().GetTexture(i), nullptr);
    }
    EXPECT_EQ(Cache().GetRenderState(D3DRS_CULLMODE), static_cast<std::uint32_t>(D3DCULL_NONE));
    // Restoring happens here and not during set-up, so the draw itself still sees the pass's cull
    // mode.
    pass->PostProcessRenderingPass(0);
    EXPECT_EQ(Cache().GetRenderState(D3DRS_CULLMODE), cull);
}

// Texture coordinate generation and transforms belong to fixed-function vertex processing. The
// same pass is drawn without and then with a vertex program, and only the second draw may override
// what its stages set.
TEST_F(PassFixture, OnlyAVertexProgramResetsTheStagesCoordinatesAndTransforms)
{
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    NiRefPtr<NiTexture> texture = new PlainTexture;
    NiRefPtr<NiD3DPassStage> projected = NewStage(texture);
    // Joins a coordinate count with the projection bit, so the test can see the count go and the
    // bit stay once a vertex program is set.
    projected->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED);
    NiRefPtr<NiD3DPassStage> generated = NewStage(texture);
    generated->SetTexCoordIndex(D3DTSS_TCI_CAMERASPACEPOSITION, false);
    generated->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    generated->SetTransformEnabled(true);
    pass->SetStage(0, projected);
    pass->SetStage(1, generated);
    const NiPlacement world;
    const NiBoundSphere bound;
    // A draw needs both calls in this order: the first applies the stages, the second sets up the
    // programs. The checks read the state after both.
    auto draw = [&] {
        pass->SetupRenderingPass(nullptr, nullptr, nullptr, nullptr, nullptr, world, bound);
        pass->SetupShaderPrograms(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, world, bound, 0);
    };

    // Fixed function: the stages' own coordinate generation and transforms stand.
    draw();
    EXPECT_EQ(StageState(1, D3DTSS_TEXCOORDINDEX), static_cast<std::uint32_t>(D3DTSS_TCI_CAMERASPACEPOSITION));
    EXPECT_EQ(StageState(1, D3DTSS_TEXTURETRANSFORMFLAGS), static_cast<std::uint32_t>(D3DTTFF_COUNT2));

    // A vertex program reads set i at stage i; only projection survives.
    pass->SetVertexShaderProgram(new NiD3DVertexProgram(m_kRenderer.Get()));
    draw();
    // COUNT3 with PROJECTED is reduced to PROJECTED, while the COUNT2 of stage 1, which has no
    // projection bit, becomes DISABLE.
    EXPECT_EQ(StageState(0, D3DTSS_TEXTURETRANSFORMFLAGS), static_cast<std::uint32_t>(D3DTTFF_PROJECTED));
    EXPECT_EQ(StageState(1, D3DTSS_TEXCOORDINDEX), 1u);
    EXPECT_EQ(StageState(1, D3DTSS_TEXTURETRANSFORMFLAGS), static_cast<std::uint32_t>(D3DTTFF_DISABLE));
    // The pass has no stage 5, yet its coordinate index is still set to its own number.
    EXPECT_EQ(StageState(5, D3DTSS_TEXCOORDINDEX), 5u);
}

TEST_F(PassFixture, AStageTakesTheMapItsSourceNamesAndDrawsUntexturedWithoutIt)
{
    NiRefPtr<NiTexture> base = new PlainTexture;
    NiRefPtr<NiTexture> decal = new PlainTexture;
    NiRefPtr<NiTexture> own = new PlainTexture;
    NiRefPtr<NiTexturingProperty> texturing = new NiTexturingProperty;
    // The base map uses coordinate set 0 and the decal set 3; the 3 shows up again in the last
    // check of this test.
    texturing->SetMap(NiTexturingProperty::BASE_INDEX, new NiTexturingProperty::Map(base, 0));
    texturing->SetMap(NiTexturingProperty::DECAL_BASE, new NiTexturingProperty::Map(decal, 3));

    struct Case
    {
        std::uint32_t source;
        NiTexture* expected;
    };
    // Decal and shader sources carry the map's number in their low bits, so MAP_DECAL with 1 asks
    // for a second decal. The property has none, and the result must be no texture, not a fallback
    // to the stage's own.
    const Case cases[] = {
        {NiD3DPassStage::SOURCE_OWN, own},
        {NiD3DPassStage::MAP_BASE, base},
        {NiD3DPassStage::MAP_GLOW, nullptr},
        {NiD3DPassStage::MAP_DECAL | 0, decal},
        {NiD3DPassStage::MAP_DECAL | 1, nullptr},
        {NiD3DPassStage::MAP_SHADER | 0, nullptr},
    };
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    for (const Case& c : cases)
    {
        NiRefPtr<NiD3DPassStage> stage = NewStage(own);
        stage->SetTextureSource(c.source);
        pass->SetStage(1, stage);
        // Puts the stage's own texture in place first, so a null result proves that Apply cleared
        // the slot.
        Cache().SetTexture(1, DeviceTexture(own));
        stage->Apply(pass, texturing);
        EXPECT_EQ(Cache().GetTexture(1), c.expected ? DeviceTexture(c.expected) : nullptr) << std::hex << c.source;
    }

    // The map's own coordinate set replaces the low half of the stage's value.
    NiRefPtr<NiD3DPassStage> stage = NewStage();
    stage->SetTextureSource(NiD3DPassStage::MAP_DECAL | NiD3DPassStage::USE_MAP_TEXCOORDS);
    // The upper half asks for generated camera-space positions and the lower half names set 1.
    // After Apply the set is the decal's 3, with the generation flag still in place.
    stage->SetTexCoordIndex(D3DTSS_TCI_CAMERASPACEPOSITION | 1, false);
    pass->SetStage(1, stage);
    stage->Apply(pass, texturing);
    EXPECT_EQ(StageState(1, D3DTSS_TEXCOORDINDEX), static_cast<std::uint32_t>(D3DTSS_TCI_CAMERASPACEPOSITION | 3));
}

// The SetTransform line the device records for a matrix.
std::string TransformLine(testsupport::RecordingRenderer& renderer, std::uint32_t stage, const D3DMATRIX& matrix)
{
    // Lets the device write the expected line itself, so tests need not know how a matrix is
    // printed. Emptying the transcript first puts that line at index 0, and taking it leaves the
    // transcript empty for the caller.
    renderer.TakeTranscript();
    renderer.Device().SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + stage), &matrix);
    return renderer.TakeTranscript().at(0);
}

// Keeps the transform calls in their order and drops the rest, since Apply also records texture
// and sampler calls.
std::vector<std::string> TransformLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find("SetTransform") != std::string::npos)
            found.push_back(line);
    return found;
}

TEST_F(PassFixture, TextureTransformsComeFromTheirSourceCombinedWithTheCamera)
{
    NiRefPtr<NiTexture> texture = new PlainTexture;
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    NiRefPtr<NiD3DPassStage> stage = NewStage(texture);
    pass->SetStage(1, stage);
    // Filled with 3 to 18, so no entry is zero and any use of the stage's own matrix would show in
    // the recorded line.
    D3DMATRIX junk;
    for (int i = 0; i < 16; ++i)
        junk.m[i / 4][i % 4] = static_cast<float>(i + 3);
    stage->SetMatrix(junk);

    // The sphere map ignores the stage's own matrix.
    D3DMATRIX sphere = {};
    // With row vectors this gives u = 0.5 z + 0.5 and v = 0.5 y + 0.5, which takes a direction's
    // range of -1..1 to texture coordinates 0..1.
    sphere.m[1][1] = sphere.m[2][0] = sphere.m[3][0] = sphere.m[3][1] = 0.5f;
    const std::string sphereLine = TransformLine(m_kRenderer, 1, sphere);
    stage->SetTransformSource(NiD3DPassStage::TRANSFORM_OWN_KIND | 4, nullptr);
    // Choosing a source is enough; the caller need not enable the transform separately.
    EXPECT_TRUE(stage->GetTransformEnabled());
    stage->Apply(pass, nullptr);
    EXPECT_EQ(TransformLines(m_kRenderer.TakeTranscript()), std::vector<std::string>{sphereLine});

    // An unknown kind leaves the transform alone; a disabled one clears the flags.
    stage->SetTransformSource(NiD3DPassStage::TRANSFORM_OWN_KIND | 7, nullptr);
    stage->Apply(pass, nullptr);
    EXPECT_TRUE(TransformLines(m_kRenderer.TakeTranscript()).empty());
    // Sets a non-zero flag value directly, so the DISABLE expected below must have been written by
    // Apply.
    Cache().SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    stage->SetTransformEnabled(false);
    stage->Apply(pass, nullptr);
    EXPECT_EQ(StageState(1, D3DTSS_TEXTURETRANSFORMFLAGS), static_cast<std::uint32_t>(D3DTTFF_DISABLE));
}

// Checks the matrix arithmetic on its own, with no renderer or pass, for the kinds that exist and
// for two numbers that do not.
TEST(NiD3DPassStage, TransformKindsCombineTheCameraAndTheSource)
{
    // Camera-to-world rows (right, up, direction, location) and a source with a translation.
    const D3DMATRIX camera = {{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {5, 6, 7, 1}}};
    // The different scales 2, 3 and 4 and the offsets 1, 2 and 3 make swapped axes or a reversed
    // multiplication order visible.
    const D3DMATRIX source = {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {1, 2, 3, 1}}};
    struct Case
    {
        std::uint32_t kind;
        D3DMATRIX expected;
    };
    // Kinds 1 and 2 are camera times source: the last row is 5*2+1, 6*3+2, 7*4+3, or 11, 20, 31.
    // Kinds 3 and 6 leave out the camera's location, so the source's own 1, 2, 3 remains. Kind 4
    // takes nothing from the source. The fourth column is zero throughout.
    const Case cases[] = {
        {1, {{{0, 0, 4, 0}, {0, 3, 0, 0}, {-2, 0, 0, 0}, {11, 20, 31, 0}}}},
        {2, {{{0, 0, 4, 0}, {0, 3, 0, 0}, {-2, 0, 0, 0}, {11, 20, 31, 0}}}},
        {3, {{{0, 0, 4, 0}, {0, 3, 0, 0}, {-2, 0, 0, 0}, {1, 2, 3, 0}}}},
        {6, {{{0, 0, 4, 0}, {0, 3, 0, 0}, {-2, 0, 0, 0}, {1, 2, 3, 0}}}},
        {4, {{{0, 0, 0, 0}, {0, 0.5f, 0, 0}, {0.5f, 0, 0, 0}, {0.5f, 0.5f, 0, 0}}}},
    };
    for (const Case& c : cases)
    {
        // Left unset on purpose to the compiler's view, so ComputeTransform has to write all
        // sixteen entries for the comparison to hold.
        D3DMATRIX result;
        ASSERT_TRUE(NiD3DPassStage::ComputeTransform(c.kind, camera, source, result)) << c.kind;
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(result.m[i / 4][i % 4], c.expected.m[i / 4][i % 4]) << "kind " << c.kind << " entry " << i;
    }
    D3DMATRIX result;
    EXPECT_FALSE(NiD3DPassStage::ComputeTransform(0, camera, source, result));
    EXPECT_FALSE(NiD3DPassStage::ComputeTransform(7, camera, source, result));
}

TEST_F(PassFixture, AGlobalTransformHoldsOneRegistrationAndAnUnknownNameSetsNothing)
{
    NiRefPtr<NiD3DShaderFactory> factory = new NiD3DShaderFactory;
    const D3DMATRIX matrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0.25f, 0.5f, 0, 1}}};
    // This makes the first registration; a stage that names the constant adds another, which
    // explains the 2 and then the 1 expected below.
    ASSERT_TRUE(NiD3DShaderFactory::AddGlobalShaderConstant("Scroll", 9, sizeof(matrix), &matrix));
    NiRefPtr<NiTexture> texture = new PlainTexture;
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    NiRefPtr<NiD3DPassStage> stage = NewStage(texture);
    pass->SetStage(0, stage);

    // A name that was never added is accepted here but gives no matrix, so Apply leaves the
    // device's transform alone.
    stage->SetTransformSource(NiD3DPassStage::TRANSFORM_GLOBAL, "Missing");
    stage->Apply(pass, nullptr);
    EXPECT_TRUE(TransformLines(m_kRenderer.TakeTranscript()).empty());

    stage->SetTransformSource(NiD3DPassStage::TRANSFORM_GLOBAL, "Scroll");
    EXPECT_EQ(NiD3DShaderFactory::FindGlobalShaderConstant("Scroll")->GetRegistrations(), 2u);
    const std::string expected = TransformLine(m_kRenderer, 0, matrix);
    stage->Apply(pass, nullptr);
    EXPECT_EQ(TransformLines(m_kRenderer.TakeTranscript()), std::vector<std::string>{expected});

    // Switching to another source gives the stage's registration back at once, without waiting for
    // the stage to go. The one left is the test's own, which it then drops itself.
    stage->SetTransformSource(NiD3DPassStage::TRANSFORM_OWN, nullptr);
    EXPECT_EQ(NiD3DShaderFactory::FindGlobalShaderConstant("Scroll")->GetRegistrations(), 1u);
    EXPECT_TRUE(NiD3DShaderFactory::DropGlobalShaderConstant("Scroll"));
}

TEST(NiD3DRenderPassPool, PassesComeBackToThePoolAndMadePassesAreDeleted)
{
    // Created with no reference held, so the test counts by hand: while its one reference stands,
    // the pool refuses to be freed, and dropping it returns the pass.
    NiD3DRenderPass* pooled = NiD3DRenderPass::Create();
    EXPECT_TRUE(pooled->IsPooled());
    pooled->AddReference();
    EXPECT_FALSE(NiD3DRenderPass::FreePools());
    pooled->DropReference();
    // The same object is handed out next.
    NiRefPtr<NiD3DRenderPass> again = NiD3DRenderPass::Create();
    EXPECT_EQ(again.Get(), pooled);
    EXPECT_EQ(again->GetStageCount(), 0u);
    // Gives the pass back so that the final FreePools finds nothing in use.
    again = nullptr;

    NiRefPtr<NiD3DRenderPass> made = new NiD3DRenderPass;
    made->SetVertexShaderProgramFileName("");
    EXPECT_EQ(made->GetVertexShaderProgramFileName(), nullptr);
    made->SetVertexShaderProgramFileName("skin.vert.glsl");
    EXPECT_STREQ(made->GetVertexShaderProgramFileName(), "skin.vert.glsl");
    made = nullptr;
    EXPECT_TRUE(NiD3DRenderPass::FreePools());
}
} // namespace
