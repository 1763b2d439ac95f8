/*
 * Takes NiD3DShader through the steps a renderer performs for one object and checks pass order,
 * restored render states, pass storage, object placement and the lists of per-object constants.
 * Shaders::Run plays the renderer: it prepares the pipeline, loops over the passes and finishes,
 * and the tests then read the state cache or the recorded device calls. TakeTranscript also
 * empties the record, so tests call it just before a run to count that run alone.
 */
#include <gtest/gtest.h>

#include "ShaderPassTestSupport.h"
#include "engine/dx9renderer/NiDX9GroupData.h"
#include "engine/main/NiBoundSphere.h"
#include "engine/main/NiFloatExtraData.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSCMExtraData.h"
#include "engine/main/NiTriShape.h"
#include "engine/shaders/NiD3DShader.h"
#include "engine/shaders/NiD3DStateList.h"
#include "engine/shaders/NiD3DVertexConstantMap.h"

namespace
{
using shadertest::PassFixture;

// A multi-pass shader with the passes a test gives it.
class PassShader : public NiD3DShader
{
public:
    void AddPass(NiD3DRenderPass* pass)
    {
        // The current count is the index of the first free slot, so it is raised after the pass is
        // stored: the first pass goes to slot 0, the next to slot 1.
        SetPass(m_uiPassCount, pass);
        ++m_uiPassCount;
    }
};

struct Shaders : PassFixture
{
    // Draws one object and returns the first nonzero result or that of FinishPipeline. If
    // passesLeft is given, it collects what each AdvancePass returned.
    std::uint32_t Run(NiD3DShaderInterface& shader, std::vector<std::uint32_t>* passesLeft = nullptr)
    {
        NiPlacement world;
        NiBoundSphere bound;
        const std::uint32_t result =
            shader.PreProcessPipeline(nullptr, nullptr, &m_kData, nullptr, nullptr, world, bound);
        // A nonzero result, such as kSkipObject, ends the draw before ConfigurePipeline, so there
        // is nothing for FinishPipeline to undo.
        if (result)
            return result;
        shader.ConfigurePipeline(nullptr, nullptr, &m_kData, nullptr, nullptr, world, bound);
        // FirstPass returns the number of passes to run. With 0 the loop is skipped, but the
        // configure and finish steps around it still run.
        for (std::uint32_t left = shader.FirstPass(); left;)
        {
            shader.SetupRenderingPass(nullptr, nullptr, &m_kData, nullptr, nullptr, world, bound);
            shader.SetupTransformations(nullptr, nullptr, nullptr, &m_kData, nullptr, nullptr, world, bound);
            shader.PrepareGeometryBuffers(nullptr, nullptr, &m_kData, nullptr);
            shader.SetupShaderPrograms(nullptr, nullptr, nullptr, &m_kData, nullptr, nullptr, world, bound);
            shader.PostRender(nullptr, nullptr, nullptr, &m_kData, nullptr, nullptr, world, bound);
            left = shader.AdvancePass();
            if (passesLeft)
                passesLeft->push_back(left);
        }
        return shader.FinishPipeline(nullptr, nullptr, &m_kData, nullptr, nullptr, world, bound);
    }

    NiDX9GroupData m_kData{nullptr};
};

TEST_F(Shaders, AShaderWithoutPassesRunsItsSetUpAndCleanUpOnly)
{
    NiRefPtr<PassShader> shader = new PassShader;
    // Without a renderer the initialisation fails, and drawing with the shader skips the object.
    EXPECT_FALSE(shader->Initialize(nullptr));
    EXPECT_EQ(Run(*shader), NiD3DShaderInterface::kSkipObject);

    ASSERT_TRUE(shader->Initialize(m_kRenderer.Get()));
    NiD3DStateList* list = NiD3DStateList::Create();
    list->SetState(D3DRS_CULLMODE, D3DCULL_NONE, true);
    shader->SetRenderStateList(list);
    // Read before the run, so the check at the end compares with the value the list replaced.
    const std::uint32_t cull = Cache().GetRenderState(D3DRS_CULLMODE);
    m_kRenderer.TakeTranscript();
    EXPECT_EQ(Run(*shader), 0u);
    EXPECT_EQ(shader->FirstPass(), 0u);
    // The shader-wide list was applied and put back: the device saw both.
    std::uint32_t cullSets = 0;
    for (const std::string& line : m_kRenderer.TakeTranscript())
        cullSets += line.find("CULLMODE") != std::string::npos ? 1 : 0;
    // One call sets D3DCULL_NONE and one puts the earlier mode back. The cache alone could not
    // show this, since it ends where it began.
    EXPECT_EQ(cullSets, 2u);
    EXPECT_EQ(Cache().GetRenderState(D3DRS_CULLMODE), cull);

    // With no passes, "all have one" holds trivially while "any has one" does not. Callers must
    // not read the first as proof that a program exists.
    EXPECT_TRUE(shader->AllPassesHaveVertexPrograms());
    EXPECT_FALSE(shader->AnyPassHasVertexProgram());
    EXPECT_TRUE(shader->AllPassesHavePixelPrograms());
    EXPECT_FALSE(shader->AnyPassHasPixelProgram());
}

TEST_F(Shaders, PassesRunInOrderAndTheLastStaysCurrentAfterTheLoop)
{
    NiRefPtr<PassShader> shader = new PassShader;
    ASSERT_TRUE(shader->Initialize(m_kRenderer.Get()));
    NiRefPtr<NiD3DRenderPass> passes[3] = {NiD3DRenderPass::Create(), NiD3DRenderPass::Create(),
                                           NiD3DRenderPass::Create()};
    for (NiD3DRenderPass* pass : passes)
    {
        pass->GetOrCreateRenderStateList()->SetState(D3DRS_CULLMODE, D3DCULL_NONE, true);
        shader->AddPass(pass);
    }
    std::vector<std::uint32_t> left;
    EXPECT_EQ(Run(*shader, &left), 0u);
    // AdvancePass returns the passes still to run, so three passes give 2, 1 and 0.
    EXPECT_EQ(left, (std::vector<std::uint32_t>{2, 1, 0}));
    EXPECT_EQ(shader->GetCurrentPass(), passes[2].Get());
    // Advancing past the end returns 0 again and does not move the current pass.
    EXPECT_EQ(shader->AdvancePass(), 0u);
    EXPECT_EQ(shader->GetCurrentPass(), passes[2].Get());
    // Each pass put its cull mode back.
    EXPECT_NE(Cache().GetRenderState(D3DRS_CULLMODE), static_cast<std::uint32_t>(D3DCULL_NONE));
}

TEST_F(Shaders, ThePassArrayGrowsAndShrinks)
{
    NiRefPtr<PassShader> shader = new PassShader;
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    // Storing at index 5 in an empty array makes its size 6, while the count covers filled slots
    // and is 1.
    shader->SetPass(5, pass);
    EXPECT_EQ(shader->GetPassArraySize(), 6u);
    EXPECT_EQ(shader->GetPassArrayCount(), 1u);
    EXPECT_EQ(shader->GetPass(5), pass.Get());
    // An empty slot and an index past the end both give null, so a caller cannot tell them apart
    // by the result.
    EXPECT_EQ(shader->GetPass(2), nullptr);
    EXPECT_EQ(shader->GetPass(40), nullptr);
    shader->SetPass(1, pass);
    // Shrinking to 3 drops slot 5 together with its reference; the same pass in slot 1 stays.
    shader->ResizePassArray(3);
    EXPECT_EQ(shader->GetPass(5), nullptr);
    EXPECT_EQ(shader->GetPassArrayCount(), 1u);
    EXPECT_EQ(shader->GetPass(1), pass.Get());
    shader->ClearPasses();
    EXPECT_EQ(shader->GetPassArrayCount(), 0u);
    // The remaining reference is the test's own, so clearing released what the array held.
    EXPECT_EQ(pass->GetRefCount(), 1u);
}

TEST_F(Shaders, OnlyTheFirstPassPlacesTheObject)
{
    NiRefPtr<PassShader> shader = new PassShader;
    ASSERT_TRUE(shader->Initialize(m_kRenderer.Get()));
    shader->AddPass(NiD3DRenderPass::Create());
    shader->AddPass(NiD3DRenderPass::Create());
    m_kRenderer.TakeTranscript();
    Run(*shader);
    std::uint32_t worlds = 0;
    // The comparison adds 1 for a line that names both words. Two passes ran, yet the world matrix
    // was sent once.
    for (const std::string& line : m_kRenderer.TakeTranscript())
        worlds += line.find("SetTransform") != std::string::npos && line.find("WORLD") != std::string::npos;
    EXPECT_EQ(worlds, 1u);
    EXPECT_EQ(shader->GetCurrentPassIndex(), 1u);
}

TEST_F(Shaders, PerObjectConstantsAreListedOnlyWhenTheGeometryFeedsThem)
{
    NiRefPtr<NiTriShape> geometry = new NiTriShape;
    // Puts an outdated list on the geometry, so the first setup has something to remove.
    geometry->AddExtraData(NiSCMExtraData::kName, new NiSCMExtraData(NiSCMExtraData::kName, 1, 1));
    NiRefPtr<PassShader> shader = new PassShader;
    NiRefPtr<NiD3DRenderPass> pass = NiD3DRenderPass::Create();
    shader->AddPass(pass);

    // No entry takes its value from the object: an old list goes and none is made.
    EXPECT_TRUE(shader->SetupGeometry(geometry));
    EXPECT_EQ(geometry->FindExtraData(NiSCMExtraData::kName), nullptr);

    const float value = 1.0f;
    NiRefPtr<NiD3DShaderConstantMap> perPass = new NiD3DVertexConstantMap(m_kRenderer.Get());
    perPass->AddEntry("Glow", NiD3DConstantMapEntry::ATTRIBUTE | NiD3DConstantMapEntry::TYPE_FLOAT, 0, 5, 1,
                      nullptr, 4, 4, &value, true);
    // The geometry has no extra data named "Absent", so this entry is not listed: three entries in
    // two maps give a list of 2.
    perPass->AddEntry("Absent", NiD3DConstantMapEntry::ATTRIBUTE | NiD3DConstantMapEntry::TYPE_FLOAT, 0, 6, 1,
                      nullptr, 4, 4, &value, true);
    NiRefPtr<NiD3DShaderConstantMap> wide = new NiD3DVertexConstantMap(m_kRenderer.Get());
    wide->AddEntry("Glow", NiD3DConstantMapEntry::ATTRIBUTE | NiD3DConstantMapEntry::TYPE_FLOAT, 0, 9, 1, nullptr,
                   4, 4, &value, true);
    pass->SetVertexConstantMap(perPass);
    shader->SetVertexConstantMap(wide);
    NiRefPtr<NiFloatExtraData> glow = new NiFloatExtraData(0.5f);
    geometry->AddExtraData("Glow", glow);

    EXPECT_TRUE(shader->SetupGeometry(geometry));
    auto* cache = static_cast<NiSCMExtraData*>(geometry->FindExtraData(NiSCMExtraData::kName));
    ASSERT_NE(cache, nullptr);
    ASSERT_EQ(cache->GetEntryCount(0), 2u);
    EXPECT_EQ(cache->GetEntryCount(1), 0u);
    // The pass's entry comes first, with register 5 and false in its key; the shader-wide one
    // follows, with 9 and true.
    EXPECT_EQ(cache->GetEntries(0)[0].m_uiKey, NiSCMExtraData::MakeKey(0, 5, false));
    EXPECT_EQ(cache->GetEntries(0)[1].m_uiKey, NiSCMExtraData::MakeKey(0, 9, true));
    // The listed entry refers to the geometry's own extra data object, not to a copy.
    EXPECT_EQ(cache->GetEntries(0)[1].m_pkSource, glow.Get());
}
} // namespace
